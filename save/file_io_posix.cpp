#include "file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "save_file.h"

namespace vmx::detail {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, int error) {
    throw SaveFileError(path, std::error_code(error, std::generic_category()));
}

// O_NONBLOCK keeps a FIFO or a terminal named as the save file from hanging
// the window; it changes nothing for regular files.
constexpr int CommonFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

int OpenRetrying(const char* name, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::open(name, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

File::~File() {
    if (open_) ::close(handle_);
}

void File::fail(int error) const { Fail(path_, error); }

std::optional<File> File::openForReading(const std::filesystem::path& path) {
    CheckName(path);
    const int fd = OpenRetrying(path.c_str(), O_RDONLY | CommonFlags);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT && FolderExists(path)) return std::nullopt;
        Fail(path, error);
    }
    return File(path, fd, false);
}

File File::openForWriting(const std::filesystem::path& path) {
    CheckName(path);
    int fd = OpenRetrying(path.c_str(), O_WRONLY | CommonFlags);
    bool created = false;
    if (fd < 0 && errno == ENOENT) {
        // O_EXCL: this call made the file, so a failed write may remove it.
        fd = OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | CommonFlags, 0666);
        created = fd >= 0;
        // O_EXCL does not follow a symbolic link whose target is missing;
        // make the target, as any open for writing would, but leave it be
        // on failure: removing the path would remove the link instead.
        if (fd < 0 && errno == EEXIST) fd = OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | CommonFlags, 0666);
    }
    if (fd < 0) Fail(path, errno);
    return File(path, fd, created);
}

std::size_t File::readAt(std::span<std::uint8_t> buffer, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t n = ::pread(handle_, buffer.data() + done, buffer.size() - done,
                                  static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        if (n == 0) break; // end of file
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void File::writeAt(std::span<const std::uint8_t> buffer, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t n = ::pwrite(handle_, buffer.data() + done, buffer.size() - done,
                                   static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        if (n == 0) fail(EIO);
        done += static_cast<std::size_t>(n);
    }
}

void File::sync() {
#ifdef __APPLE__
    // fsync on macOS leaves the data in the drive's cache.
    if (::fcntl(handle_, F_FULLFSYNC) == 0) return;
#endif
    // EINVAL: a pipe or device that has nothing to flush.
    if (::fsync(handle_) != 0 && errno != EINVAL) fail(errno);
}

void File::close() {
    open_ = false;
    // Linux releases the descriptor even when close fails, so no retry.
    if (::close(handle_) != 0) fail(errno);
}

void File::removeCreated() noexcept {
    if (open_) {
        open_ = false;
        ::close(handle_);
    }
    if (created_) ::unlink(path_.c_str());
}

} // namespace vmx::detail
