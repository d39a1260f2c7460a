// A thin, checked wrapper over the platform's file calls. Every failure is
// thrown as a SaveFileError with the path and the system's reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace vmx::detail {

class File {
public:
    // Opens for reading only. Empty where the path names no file in an
    // existing folder; a missing folder or an empty path is a failure, with
    // the reason the system gives for it.
    static std::optional<File> openForReading(const std::filesystem::path& path);
    // Opens for writing without truncating, creating the file where the path
    // names none (created() then tells). It is opened for reading too where
    // the system allows, so that a writer can see where the save lies.
    static File openForWriting(const std::filesystem::path& path);

    File(File&& other) noexcept;
    File& operator=(File&&) = delete;
    File(const File&) = delete;
    ~File(); // closes, unchecked, if close() was not reached

    // Reads until `buffer` is full or the file ends; returns the bytes read.
    std::size_t readAt(std::span<std::uint8_t> buffer, std::uint64_t offset);
    // The length of a regular file; 0 for a device or a pipe.
    std::uint64_t length();
    // Writes the whole buffer, however many calls it takes.
    void writeAt(std::span<const std::uint8_t> buffer, std::uint64_t offset);
    // Flushes written data to stable storage (devices that cannot sync pass).
    void sync();
    void close();

    bool created() const noexcept { return created_; }
    bool readable() const noexcept { return readable_; }
    // Closes and deletes the file this handle created; errors are dropped,
    // since this only tidies up after a failure already being reported.
    void removeCreated() noexcept;

private:
    friend void ReplaceWhole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
#ifdef _WIN32
    using Handle = void*;
#else
    using Handle = int;
#endif
    File(const std::filesystem::path& path, Handle handle, bool created, bool readable = true);
    [[noreturn]] void fail(int error) const;

    std::filesystem::path path_; // a copy: the caller's path need not outlive the handle
    Handle handle_;
    bool open_;
    bool created_;
    bool readable_; // false where the system let the file be opened for writing only
};

// Makes `bytes` the whole content of the file at the path, as ReplaceFile
// (save_file.h) says; failures name the path given, not the new file's.
void ReplaceWhole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
// The file a symbolic link leads to, however many links deep; the path
// itself where it is no link.
std::filesystem::path Target(const std::filesystem::path& path);

// Whether the folder that would hold the file exists.
bool FolderExists(const std::filesystem::path& path);
// Refuses a name with a NUL inside, which the system would cut short.
void CheckName(const std::filesystem::path& path);
// A name for a new file beside `path` that no file is likely to have.
std::filesystem::path NameBeside(const std::filesystem::path& path);

} // namespace vmx::detail
