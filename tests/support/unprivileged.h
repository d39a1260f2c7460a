// Runs a check as an ordinary user, so that file permissions bite even when
// the tests run as root (who may write a file without write permission).
#pragma once

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace vmx::testing {

inline constexpr uid_t NobodyId = 65534;

// Returns the check's result: run in a child that has dropped to "nobody"
// when the tests run as root, in this process otherwise. -1: it crashed.
inline int RunUnprivileged(const std::function<int()>& check) {
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0) ::_exit(125);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace vmx::testing
