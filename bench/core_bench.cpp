// ReadSaveFile and WriteSaveFile beside the fewest system calls that do the
// same job: open, fstat (the length tells where the save lies), one pread of
// the 512-byte image, close; open, fstat, one pwrite of the 512-byte image,
// fsync, close. Each pair runs in the same
// process, its repetitions interleaved at random, and the medians are compared.
//
// The files lie in VMX_BENCH_DIR (a regular folder; the current folder if
// unset). Writes run there, each in a fresh tick of the file timestamp clock
// as a user's save is, and, where VMX_BENCH_TMPFS names a tmpfs folder, there
// too, back to back: on tmpfs fsync costs next to nothing, so those rows show
// what the library adds to the system calls themselves.

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <linux/magic.h>
#include <map>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "report.h"
#include "sample_slots.h"
#include "cheat_devices.h"
#include "save_file.h"

namespace fs = std::filesystem;
using namespace vmx;

namespace {

constexpr int Repetitions = 30;

bool IsTmpfs(const fs::path& folder) {
    struct statfs info;
    return ::statfs(folder.c_str(), &info) == 0 && info.f_type == TMPFS_MAGIC;
}

// A save file of `size` bytes: the image, then other bytes up to the length.
void MakeFile(const fs::path& path, std::size_t size) {
    const Image image = SaveImage(bench::SampleSlots(0));
    std::vector<std::uint8_t> bytes(size, 0x5A);
    std::memcpy(bytes.data(), image.data(), image.size());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::pwrite(fd, bytes.data(), size, 0) != static_cast<ssize_t>(size) || ::fsync(fd) != 0) {
        std::fprintf(stderr, "cannot make %s: %s\n", path.c_str(), std::strerror(errno));
        std::exit(1);
    }
    ::close(fd);
}

// A SharkPort file as a device exports it: the save in a 64 KiB payload.
void MakeSharkPort(const fs::path& path) {
    std::array<std::uint8_t, sharkport::CartHeaderSize> header{};
    const std::vector<std::uint8_t> bytes = sharkport::NewFile(SaveImage(bench::SampleSlots(0)), header,
                                                               "DOOM", "12/25/2026 05:22:53 PM", 65'536);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0) {
        std::fprintf(stderr, "cannot make %s: %s\n", path.c_str(), std::strerror(errno));
        std::exit(1);
    }
    ::close(fd);
}

void ReadLibrary(benchmark::State& state, fs::path path) {
    SlotTable slots;
    for (auto _ : state) {
        ReadSaveFile(path, slots);
        benchmark::DoNotOptimize(slots);
    }
    if (!slots(1).holdsGame()) state.SkipWithError("the file did not read back");
}

void ReadFloor(benchmark::State& state, fs::path path) {
    std::array<std::uint8_t, ImageSize> bytes{}; // the read takes the whole image, to tell its order
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        struct stat st;
        const bool stated = ::fstat(fd, &st) == 0;
        const ssize_t n = ::pread(fd, bytes.data(), bytes.size(), 0);
        if (fd < 0 || !stated || n != static_cast<ssize_t>(bytes.size()) || ::close(fd) != 0) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(bytes);
    }
}

// The same bytes by hand: the first 512 (the magic and the strings' lengths
// tell where the save lies), then the save's 512.
void ReadFloorSharkPort(benchmark::State& state, fs::path path) {
    std::array<std::uint8_t, ImageSize> head{}, bytes{};
    const auto u32At = [&head](std::size_t at) {
        return static_cast<std::uint32_t>(head[at]) | head[at + 1] << 8 | head[at + 2] << 16 |
               static_cast<std::uint32_t>(head[at + 3]) << 24;
    };
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        struct stat st;
        const bool stated = ::fstat(fd, &st) == 0;
        const ssize_t h = ::pread(fd, head.data(), head.size(), 0);
        std::size_t at = sharkport::TitleLengthAt;
        for (int s = 0; s < sharkport::StringCount && at + 4 <= head.size(); ++s) at += 4 + u32At(at);
        const ssize_t n = ::pread(fd, bytes.data(), bytes.size(), static_cast<off_t>(at + 4 + sharkport::CartHeaderSize));
        if (fd < 0 || !stated || h != static_cast<ssize_t>(head.size()) || n != static_cast<ssize_t>(bytes.size()) ||
            ::close(fd) != 0) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(bytes);
    }
}

bool WriteByHand(const fs::path& path, const Image& image) {
    const int fd = ::open(path.c_str(), O_RDWR);
    struct stat st;
    const bool stated = ::fstat(fd, &st) == 0;
    const ssize_t n = ::pwrite(fd, image.data(), image.size(), 0);
    return fd >= 0 && stated && n == static_cast<ssize_t>(image.size()) && ::fsync(fd) == 0 && ::close(fd) == 0;
}

// Back to back, timed by the library.
void WriteLibrary(benchmark::State& state, fs::path path) {
    const SlotTable slots = bench::SampleSlots(0);
    for (auto _ : state) WriteSaveFile(path, slots);
}

void WriteFloor(benchmark::State& state, fs::path path) {
    const Image image = SaveImage(bench::SampleSlots(0));
    for (auto _ : state)
        if (!WriteByHand(path, image)) {
            state.SkipWithError("write failed");
            break;
        }
}

// Each write in a fresh timestamp tick; only the write itself is timed.
void WriteLibraryFresh(benchmark::State& state, fs::path path) {
    const SlotTable slots = bench::SampleSlots(0);
    for (auto _ : state) {
        bench::WaitForFreshTimestamp();
        const std::int64_t t0 = bench::MonotonicNs();
        WriteSaveFile(path, slots);
        state.SetIterationTime(static_cast<double>(bench::MonotonicNs() - t0) / 1e9);
    }
}

void WriteFloorFresh(benchmark::State& state, fs::path path) {
    const Image image = SaveImage(bench::SampleSlots(0));
    for (auto _ : state) {
        bench::WaitForFreshTimestamp();
        const std::int64_t t0 = bench::MonotonicNs();
        if (!WriteByHand(path, image)) {
            state.SkipWithError("write failed");
            break;
        }
        state.SetIterationTime(static_cast<double>(bench::MonotonicNs() - t0) / 1e9);
    }
}

// Keeps Google Benchmark's own table (on stderr) and notes each median.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians; // benchmark name -> ns per call

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred)
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

struct Pair {
    std::string figure, floor; // benchmark names
    std::string row, floorRow; // as the table shows them
};

} // namespace

int main(int argc, char** argv) {
    bench::PinToOneCpu();

    // Interleave the repetitions of all benchmarks at random, so that a slow
    // spell of the machine falls on figure and floor alike.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());

    const char* dirEnv = std::getenv("VMX_BENCH_DIR");
    const fs::path regular = fs::absolute(dirEnv && *dirEnv ? dirEnv : ".");
    const char* tmpfsEnv = std::getenv("VMX_BENCH_TMPFS");
    std::vector<std::pair<std::string, fs::path>> writeFolders{{"disk", regular}};
    if (tmpfsEnv && *tmpfsEnv && IsTmpfs(tmpfsEnv)) writeFolders.emplace_back("tmpfs", fs::absolute(tmpfsEnv));
    if (IsTmpfs(regular)) writeFolders.front().first = "tmpfs";

    std::vector<Pair> pairs;
    using Body = void (*)(benchmark::State&, fs::path);
    auto add = [&](const std::string& name, Body fn, const fs::path& path) {
        benchmark::RegisterBenchmark(name.c_str(), fn, path)
            ->Unit(benchmark::kNanosecond)
            ->UseRealTime()
            ->MinTime(0.05)
            ->Repetitions(Repetitions)
            ->ReportAggregatesOnly(true);
    };
    // A few milliseconds a write, nearly all of it spent waiting for the next tick.
    auto addFresh = [&](const std::string& name, Body fn, const fs::path& path) {
        benchmark::RegisterBenchmark(name.c_str(), fn, path)
            ->Unit(benchmark::kNanosecond)
            ->UseManualTime()
            ->Iterations(50)
            ->Repetitions(20)
            ->ReportAggregatesOnly(true);
    };
    for (std::size_t size : {std::size_t{512}, std::size_t{32768}}) {
        const std::string s = std::to_string(size);
        const fs::path readFile = regular / ("read-" + s + ".sav");
        MakeFile(readFile, size);
        add("ReadSaveFile/" + s, ReadLibrary, readFile);
        add("ReadFloor/" + s, ReadFloor, readFile);
        pairs.push_back({"ReadSaveFile/" + s, "ReadFloor/" + s, "ReadSaveFile, " + s + " B file",
                         "open, fstat, pread 512 B, close"});
        for (const auto& [label, folder] : writeFolders) {
            const fs::path writeFile = folder / ("write-" + s + ".sav");
            MakeFile(writeFile, size);
            const std::string tag = s + "/" + label;
            if (label == "tmpfs") {
                add("WriteSaveFile/" + tag, WriteLibrary, writeFile);
                add("WriteFloor/" + tag, WriteFloor, writeFile);
            } else {
                addFresh("WriteSaveFile/" + tag, WriteLibraryFresh, writeFile);
                addFresh("WriteFloor/" + tag, WriteFloorFresh, writeFile);
            }
            pairs.push_back({"WriteSaveFile/" + tag, "WriteFloor/" + tag,
                             "WriteSaveFile, " + s + " B file, " + label,
                             "open, fstat, pwrite 512 B, fsync, close"});
        }
    }

    const fs::path sps = regular / "read-64k.sps";
    MakeSharkPort(sps);
    add("ReadSaveFile/sps", ReadLibrary, sps);
    add("ReadFloor/sps", ReadFloorSharkPort, sps);
    pairs.push_back({"ReadSaveFile/sps", "ReadFloor/sps", "ReadSaveFile, 64 KiB SharkPort .sps",
                     "open, fstat, pread 512 B at 0 and at the save, close"});

    MedianCollector reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::fprintf(stderr, "read files in %s; writes in", regular.c_str());
    for (const auto& [label, folder] : writeFolders) std::fprintf(stderr, " %s (%s)", folder.c_str(), label.c_str());
    std::fprintf(stderr, "\n");
    int missing = 0;
    for (const Pair& p : pairs) {
        const auto f = reporter.medians.find(p.figure), g = reporter.medians.find(p.floor);
        if (f == reporter.medians.end() || g == reporter.medians.end()) {
            ++missing; // filtered out, or failed: nothing to compare
            continue;
        }
        bench::PrintRow(p.row, f->second, "ns", p.floorRow, g->second, 1.3);
    }
    return missing == static_cast<int>(pairs.size()) ? 1 : 0;
}
