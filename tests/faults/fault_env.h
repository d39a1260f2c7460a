// Faults of the file system made for real: a private mount namespace for the
// test process, in which a small tmpfs can be filled to the brim and a file
// can be made read-only by a bind mount (root may write a file that has no
// write permission, but not one on a read-only mount).
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace vmx::faults {

// Why mounts cannot be made here; empty where they can.
inline std::string& MountsUnavailable() {
    static std::string reason = "the private mount namespace was not set up";
    return reason;
}

namespace detail {
inline bool WriteText(const char* file, const std::string& text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}
} // namespace detail

// Moves this process into a mount namespace of its own, whose mounts no other
// process sees and which vanish with it. Call first thing in main(), before
// any thread starts. As root a new mount namespace is enough; an ordinary
// user needs a user namespace around it (where the system allows one).
inline void EnterPrivateMountNamespace() {
    std::string& reason = MountsUnavailable();
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) != 0) {
            reason = std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
            return;
        }
    } else {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            reason = std::string("not root, and no user namespace: ") + std::strerror(errno);
            return;
        }
        if (!detail::WriteText("/proc/self/setgroups", "deny") ||
            !detail::WriteText("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
            !detail::WriteText("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
            reason = "could not map the user into the user namespace";
            return;
        }
    }
    // Nothing mounted here may reach the system's own mount table.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        reason = std::string("making / private: ") + std::strerror(errno);
        return;
    }
    reason.clear();
}

inline void Unmount(const std::filesystem::path& where) { ::umount2(where.c_str(), MNT_DETACH); }

// A tmpfs of `size` bytes mounted on `where` (made if missing).
class Tmpfs {
public:
    Tmpfs(const std::filesystem::path& where, std::size_t size) : where_(where) {
        std::filesystem::create_directories(where);
        const std::string options = "size=" + std::to_string(size) + ",mode=0755";
        if (::mount("tmpfs", where.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
            throw std::system_error(errno, std::generic_category(), "mount tmpfs on " + where.string());
    }
    ~Tmpfs() { Unmount(where_); }
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;

private:
    std::filesystem::path where_;
};

// `file` seen through a read-only bind mount of itself: every open for
// writing fails with EROFS, whoever asks.
class ReadOnlyBind {
public:
    explicit ReadOnlyBind(const std::filesystem::path& file) : file_(file) {
        if (::mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0)
            throw std::system_error(errno, std::generic_category(), "bind mount " + file.string());
        if (::mount(nullptr, file.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            const int error = errno;
            Unmount(file);
            throw std::system_error(error, std::generic_category(), "read-only remount " + file.string());
        }
    }
    ~ReadOnlyBind() { Unmount(file_); }
    ReadOnlyBind(const ReadOnlyBind&) = delete;
    ReadOnlyBind& operator=(const ReadOnlyBind&) = delete;

private:
    std::filesystem::path file_;
};

// Fills the file system that holds `folder` until not one more byte fits,
// with a file named `name`. Returns the free bytes left (0 when full).
inline unsigned long long FillToTheBrim(const std::filesystem::path& folder, const char* name = "filler") {
    const std::filesystem::path filler = folder / name;
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "open " + filler.string());
    static const char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {}
    while (::write(fd, block, 1) > 0) {} // the last bytes of a partly used block
    ::fsync(fd);
    ::close(fd);
    struct statvfs s {};
    if (::statvfs(folder.c_str(), &s) != 0) throw std::system_error(errno, std::generic_category(), "statvfs");
    return static_cast<unsigned long long>(s.f_bavail) * s.f_frsize;
}

} // namespace vmx::faults
