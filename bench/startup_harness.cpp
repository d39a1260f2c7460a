// Starts two programs the same way, again and again, interleaved, and
// compares the medians of their start-up (process start to first completed
// frame, as the programs' first-frame hook reports it) and of their peak
// resident memory (wait4's ru_maxrss of each child).
//
// usage: vmx_bench_startup [--runs N] [--warmup N] [--label TEXT] [--log FILE]
//                          PROGRAM FLOOR_PROGRAM
// The children inherit the environment (QT_QPA_PLATFORM, DISPLAY) and get
// VMX_BENCH_T0_NS, the CLOCK_MONOTONIC time taken just before each spawn.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "report.h"

extern char** environ;

namespace {

struct Sample {
    double startNs = 0;
    double peakKiB = 0;
};

[[noreturn]] void Die(const std::string& what) {
    std::fprintf(stderr, "vmx_bench_startup: %s\n", what.c_str());
    std::exit(1);
}

Sample RunOnce(const char* program, int logFd) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) Die("pipe: " + std::string(std::strerror(errno)));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, logFd, STDERR_FILENO);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "VMX_BENCH_T0_NS=", 16) != 0) env.emplace_back(*e);
    env.emplace_back("VMX_BENCH_T0_NS=00000000000000000000");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};

    // The clock is read last, into the slot made for it, right before spawning.
    std::string& t0 = env.back();
    std::snprintf(t0.data() + 16, 21, "%020lld", static_cast<long long>(vmx::bench::MonotonicNs()));
    pid_t pid;
    const int rc = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) Die(std::string("cannot start ") + program + ": " + std::strerror(rc));

    std::string output;
    char buffer[256];
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        const int ready = poll(&p, 1, 60'000);
        if (ready == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            Die(std::string(program) + " painted nothing within 60 s");
        }
        if (ready < 0 && errno == EINTR) continue;
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);

    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {}
    const std::size_t at = output.find("first-frame-ns ");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos)
        Die(std::string(program) + " ended without reporting a frame (see the log)");
    Sample s;
    s.startNs = std::strtod(output.c_str() + at + 15, nullptr);
    s.peakKiB = static_cast<double>(usage.ru_maxrss);
    return s;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 21, warmup = 3;
    std::string label = "offscreen", log = "/dev/null";
    std::vector<const char*> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) runs = std::atoi(argv[++i]);
        else if (a == "--warmup" && i + 1 < argc) warmup = std::atoi(argv[++i]);
        else if (a == "--label" && i + 1 < argc) label = argv[++i];
        else if (a == "--log" && i + 1 < argc) log = argv[++i];
        else programs.push_back(argv[i]);
    }
    if (programs.size() != 2 || runs < 1) Die("usage: vmx_bench_startup [--runs N] [--warmup N] [--label TEXT] [--log FILE] PROGRAM FLOOR_PROGRAM");
    const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (logFd < 0) Die("cannot open " + log);

    std::vector<double> start[2], peak[2];
    for (int round = 0; round < warmup + runs; ++round) {
        // Alternate which goes first, so that neither always follows the other.
        for (int k = 0; k < 2; ++k) {
            const int which = round % 2 ? 1 - k : k;
            const Sample s = RunOnce(programs[static_cast<std::size_t>(which)], logFd);
            if (round < warmup) continue;
            start[which].push_back(s.startNs);
            peak[which].push_back(s.peakKiB);
        }
    }
    for (int which = 0; which < 2; ++which) {
        std::vector<double> sorted = start[which];
        std::sort(sorted.begin(), sorted.end());
        std::fprintf(stderr, "%s (%s): %d runs, start-up min %.2f ms, median %.2f ms, max %.2f ms; peak %.0f KiB\n",
                     programs[static_cast<std::size_t>(which)], label.c_str(), runs, sorted.front() / 1e6,
                     vmx::bench::Median(sorted) / 1e6, sorted.back() / 1e6, vmx::bench::Median(peak[which]));
    }
    const std::string floorName = "bare window, one label";
    vmx::bench::PrintRow("start-up to first frame, " + label, vmx::bench::Median(start[0]), "ns", floorName,
                         vmx::bench::Median(start[1]), 1.10);
    vmx::bench::PrintRow("peak resident memory, " + label, vmx::bench::Median(peak[0]), "KiB", floorName,
                         vmx::bench::Median(peak[1]), 1.10);
    return 0;
}
