// Runs a check as an ordinary user, so that file permissions bite even when
// the tests run as root (who may write a file without write permission).
#pragma once

#include <cerrno>
#include <exception>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace vmx::testing {

inline constexpr uid_t NobodyId = 65534;

// The check returns what went wrong, or an empty text when all is well. As
// root it runs in a child that has dropped to "nobody", which sends the text
// back through a pipe; otherwise it runs in this process. Returns the text,
// or why the check did not run to its end.
inline std::string RunUnprivileged(const std::function<std::string()>& check) {
    if (::geteuid() != 0) return check();
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe to the child";
    const pid_t child = ::fork();
    if (child < 0) return "no child process";
    if (child == 0) {
        ::close(fds[0]);
        std::string fault;
        if (::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0) {
            fault = "could not become nobody";
        } else {
            try {
                fault = check();
            } catch (const std::exception& e) {
                fault = std::string("the check threw: ") + e.what();
            }
        }
        for (std::size_t done = 0; done < fault.size();) {
            const ssize_t n = ::write(fds[1], fault.data() + done, fault.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0); // the parent's tests must not run on in the child
    }
    ::close(fds[1]);
    std::string fault;
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        fault.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return fault + "the check did not run to its end";
    return fault;
}

} // namespace vmx::testing
