// What every benchmark program prints for tools/bench.sh: one ROW line per
// figure, tab-separated, with its floor and target beside it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <sched.h>
#include <string>
#include <vector>

namespace vmx::bench {

// unit is "ns" for times and "KiB" for memory. The ratio value / floor is
// met when it is at most target.
inline void PrintRow(const std::string& figure, double value, const char* unit,
                     const std::string& floorName, double floorValue, double target) {
    std::printf("ROW\t%s\t%.6g\t%s\t%s\t%.6g\t%.2f\n", figure.c_str(), value, unit,
                floorName.c_str(), floorValue, target);
    std::fflush(stdout);
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

inline std::int64_t MonotonicNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

// Waits until the kernel's coarse clock, which stamps a file's modification
// time, has moved on. A write after that changes the inode's timestamps, so
// fsync commits them to the journal too, as it does for a save that the user
// makes seconds after the last one; writes that follow each other within one
// tick of that clock (a few milliseconds) skip that, and on ext4 cost about a
// quarter as much.
inline void WaitForFreshTimestamp() {
    timespec a, b;
    clock_gettime(CLOCK_REALTIME_COARSE, &a);
    do clock_gettime(CLOCK_REALTIME_COARSE, &b);
    while (a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec);
}

// Keeps this process (and the threads it starts later) on one CPU, the last
// it may use: a timing then moves with no migration between CPUs, and its
// spread on a shared machine drops to a few percent.
inline void PinToOneCpu() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
        return;
    }
}

} // namespace vmx::bench
