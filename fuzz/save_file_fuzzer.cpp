// Any file, 0 to 70,000 bytes long, through a read, a write and a second
// read. Nothing may crash, and the write may change nothing but the 512-byte
// image: the records come back as they were read, bytes from 512 on and the
// length stay as they were.
#include <algorithm>
#include <cstring>

#include "fuzz_support.h"
#include "save_file.h"

namespace {

using namespace vmx;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t MaxFileSize = 70'000;

// The record of slot n as the file holds it, 0 past the end of a short file.
SaveSlot RecordInFile(const Bytes& file, int n) {
    std::array<std::uint8_t, SaveSlot::Size> bytes{};
    const std::size_t from = BlockSize * static_cast<std::size_t>(n - 1);
    for (std::size_t i = 0; i < bytes.size() && from + i < file.size(); ++i) bytes[i] = file[from + i];
    SaveSlot slot;
    std::memcpy(&slot, bytes.data(), sizeof slot);
    return slot;
}

// Bytes 0..511 after a write, worked out here from the file's layout.
Bytes ExpectedImage(const SlotTable& slots) {
    Bytes image(512, 0xFF);
    for (int n = 1; n <= 4; ++n)
        std::memcpy(image.data() + 128 * static_cast<std::size_t>(n - 1), &slots(n), 48);
    static const char signature[] = "Modified with Velmorandix written by Orbelandrimuskov";
    static_assert(sizeof signature - 1 == 53);
    std::memcpy(image.data() + 448, signature, 53);
    return image;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)fuzz::ScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes original(data, data + std::min(size, MaxFileSize));
    const std::filesystem::path path = fuzz::ScratchFolder() / "Doom.sav";
    fuzz::PutFile(path, original);

    SlotTable slots;
    try {
        ReadSaveFile(path, slots);
    } catch (const SaveFileError& e) {
        fuzz::Fail(std::string("ReadSaveFile: ") + e.what());
    }
    for (int n = 1; n <= SlotCount; ++n) FUZZ_CHECK(slots(n) == RecordInFile(original, n));
    FUZZ_CHECK(fuzz::GetFile(path) == original); // a read changes nothing

    try {
        WriteSaveFile(path, slots);
    } catch (const SaveFileError& e) {
        fuzz::Fail(std::string("WriteSaveFile: ") + e.what());
    }
    const Bytes written = fuzz::GetFile(path);
    FUZZ_CHECK(written.size() == std::max<std::size_t>(512, original.size()));
    const Bytes image = ExpectedImage(slots);
    FUZZ_CHECK(std::equal(image.begin(), image.end(), written.begin()));
    if (original.size() > 512)
        FUZZ_CHECK(std::equal(original.begin() + 512, original.end(), written.begin() + 512));

    SlotTable again;
    try {
        ReadSaveFile(path, again);
    } catch (const SaveFileError& e) {
        fuzz::Fail(std::string("ReadSaveFile after the write: ") + e.what());
    }
    for (int n = 1; n <= SlotCount; ++n) FUZZ_CHECK(again(n) == RecordInFile(original, n));
    return 0;
}
