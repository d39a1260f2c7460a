// Shared by the fuzz targets: a check that stops the run with a clear
// message (libFuzzer records the input as a crash), and a scratch file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <fstream>
#include <iterator>
#include <random>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#define FUZZ_CHECK(condition)                                                            \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "check failed: %s\n  at %s:%d\n", #condition, __FILE__,  \
                         __LINE__);                                                      \
            std::abort();                                                                \
        }                                                                                \
    } while (0)

namespace vmx::fuzz {

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "failure: %s\n", what.c_str());
    std::abort();
}

// Removes its folder when the process ends normally. A destructor, not an
// atexit handler registered while the folder's path is made: such a handler
// runs after that path is destroyed.
struct ScratchHolder {
    std::filesystem::path folder;
    ~ScratchHolder() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

#ifdef _WIN32
// A folder of its own for this process, under the temporary folder.
inline const std::filesystem::path& ScratchFolder() {
    static const ScratchHolder scratch{[] {
        std::mt19937_64 gen(std::random_device{}());
        for (int tries = 0; tries < 100; ++tries) {
            auto p = std::filesystem::temp_directory_path() / ("vmx-fuzz-" + std::to_string(gen()));
            if (std::filesystem::create_directory(p)) return p;
        }
        Fail("no scratch folder");
    }()};
    return scratch.folder;
}

// Makes `path` hold exactly `bytes`.
inline void PutFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) Fail("write " + path.string());
}

inline std::vector<std::uint8_t> GetFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("open " + path.string());
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void GetFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) { bytes = GetFile(path); }

#else
// A folder of its own for this process, in memory where the system has a
// tmpfs at /dev/shm, so that the flush of every write costs next to nothing.
inline const std::filesystem::path& ScratchFolder() {
    static const ScratchHolder scratch{[] {
        std::string base = "/dev/shm";
        if (::access(base.c_str(), W_OK) != 0) base = std::filesystem::temp_directory_path().string();
        std::string name = base + "/vmx-fuzz-XXXXXX";
        if (!::mkdtemp(name.data())) Fail("mkdtemp in " + base);
        return std::filesystem::path(name);
    }()};
    return scratch.folder;
}

// Makes `path` hold exactly `bytes`: written over what it held and cut to
// their length, so that a tmpfs keeps the pages of a file written again and again.
inline void PutFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) Fail("open " + path.string());
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n <= 0) Fail("write " + path.string());
        done += static_cast<std::size_t>(n);
    }
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) Fail("truncate " + path.string());
    ::close(fd);
}

// The whole file, into `bytes`, whose buffer is reused.
inline void GetFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("open " + path.string());
    const off_t length = ::lseek(fd, 0, SEEK_END);
    if (length < 0) Fail("seek " + path.string());
    bytes.resize(static_cast<std::size_t>(length));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n <= 0) Fail("read " + path.string());
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

inline std::vector<std::uint8_t> GetFile(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("open " + path.string());
    std::uint8_t buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) Fail("read " + path.string());
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

#endif

// The one scratch file of this process, in its scratch folder.
inline const std::filesystem::path& ScratchFile() {
    static const std::filesystem::path file = ScratchFolder() / "Doom.sav";
    return file;
}

} // namespace vmx::fuzz
