// ReadSaveFile and WriteSaveFile beside the fewest system calls that do the
// same job: open, one pread of the four records' 432 bytes, close; open, one
// pwrite of the 512-byte image, fsync, close. Each pair runs in the same
// process, its repetitions interleaved at random, and the medians are compared.
//
// The files lie in VMX_BENCH_DIR (a regular folder; the current folder if
// unset). Writes run there and, where VMX_BENCH_TMPFS names a tmpfs folder,
// there too: on tmpfs fsync costs next to nothing, so those rows show what the
// library adds to the system calls themselves.

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <linux/magic.h>
#include <map>
#include <sys/vfs.h>
#include <unistd.h>

#include "report.h"
#include "sample_slots.h"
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

void ReadLibrary(benchmark::State& state, fs::path path) {
    SlotTable slots;
    for (auto _ : state) {
        ReadSaveFile(path, slots);
        benchmark::DoNotOptimize(slots);
    }
    if (!slots(1).holdsGame()) state.SkipWithError("the file did not read back");
}

void ReadFloor(benchmark::State& state, fs::path path) {
    std::array<std::uint8_t, RecordsSpan> bytes{};
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        const ssize_t n = ::pread(fd, bytes.data(), bytes.size(), 0);
        if (fd < 0 || n != static_cast<ssize_t>(bytes.size()) || ::close(fd) != 0) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(bytes);
    }
}

void WriteLibrary(benchmark::State& state, fs::path path) {
    const SlotTable slots = bench::SampleSlots(0);
    for (auto _ : state) WriteSaveFile(path, slots);
}

void WriteFloor(benchmark::State& state, fs::path path) {
    const Image image = SaveImage(bench::SampleSlots(0));
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY);
        const ssize_t n = ::pwrite(fd, image.data(), image.size(), 0);
        if (fd < 0 || n != static_cast<ssize_t>(image.size()) || ::fsync(fd) != 0 || ::close(fd) != 0) {
            state.SkipWithError("write failed");
            break;
        }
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
    auto add = [&](const std::string& name, void (*fn)(benchmark::State&, fs::path), const fs::path& path,
                   double minTime) {
        benchmark::RegisterBenchmark(name.c_str(), fn, path)
            ->Unit(benchmark::kNanosecond)
            ->UseRealTime()
            ->MinTime(minTime)
            ->Repetitions(Repetitions)
            ->ReportAggregatesOnly(true);
    };
    for (std::size_t size : {std::size_t{512}, std::size_t{32768}}) {
        const std::string s = std::to_string(size);
        const fs::path readFile = regular / ("read-" + s + ".sav");
        MakeFile(readFile, size);
        add("ReadSaveFile/" + s, ReadLibrary, readFile, 0.05);
        add("ReadFloor/" + s, ReadFloor, readFile, 0.05);
        pairs.push_back({"ReadSaveFile/" + s, "ReadFloor/" + s, "ReadSaveFile, " + s + " B file",
                         "open, pread 432 B, close"});
        for (const auto& [label, folder] : writeFolders) {
            const fs::path writeFile = folder / ("write-" + s + ".sav");
            MakeFile(writeFile, size);
            const double minTime = label == "tmpfs" ? 0.05 : 0.2;
            const std::string tag = s + "/" + label;
            add("WriteSaveFile/" + tag, WriteLibrary, writeFile, minTime);
            add("WriteFloor/" + tag, WriteFloor, writeFile, minTime);
            pairs.push_back({"WriteSaveFile/" + tag, "WriteFloor/" + tag,
                             "WriteSaveFile, " + s + " B file, " + label,
                             "open, pwrite 512 B, fsync, close"});
        }
    }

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
