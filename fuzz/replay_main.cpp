// Runs a fuzz target over saved inputs without libFuzzer, so that the seed
// corpus and every input that once failed are checked by the ordinary test
// suite. Arguments: files or folders (taken in name order); a folder that
// does not exist holds no inputs. A failed check aborts the run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Optional: releases what the target made for all inputs.
#ifndef _WIN32
extern "C" void VmxFuzzTeardown() __attribute__((weak));
#endif

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path arg = argv[i];
        if (fs::is_directory(arg)) {
            for (const auto& entry : fs::directory_iterator(arg))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else if (fs::exists(arg)) {
            inputs.push_back(arg);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    for (const auto& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        std::printf("%s (%zu bytes)\n", input.string().c_str(), bytes.size());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
#ifndef _WIN32
    // Frees what Qt holds, for the leak checker of the sanitizer build. There
    // is none on Windows, and a weak symbol is not dependable there.
    if (VmxFuzzTeardown) VmxFuzzTeardown();
#endif
    std::printf("%zu inputs replayed, none failed\n", inputs.size());
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs found\n");
        return 1;
    }
    return 0;
}
