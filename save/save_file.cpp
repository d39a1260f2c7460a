#include "save_file.h"

#include <algorithm>
#include <cstring>

#include "file_io.h"

namespace vmx {

namespace {

std::string Utf8(const std::filesystem::path& path) {
    const std::u8string s = path.u8string();
    return {s.begin(), s.end()};
}

// The message shows a NUL in the name, which would otherwise end it early.
std::string Message(const std::filesystem::path& path, std::error_code code) {
    std::string name;
    for (char c : Utf8(path)) c == '\0' ? name += "\\0" : name += c;
    return name + ": " + code.message();
}

} // namespace

SaveFileError::SaveFileError(std::filesystem::path path, std::error_code code)
    : std::runtime_error(Message(path, code)), path_(std::move(path)), code_(code) {}

std::string SaveFileError::pathText() const { return Utf8(path_); }

Image SaveImage(const SlotTable& slots) {
    Image image;
    image.fill(FillByte);
    for (int n = 1; n <= SlotCount; ++n)
        std::memcpy(image.data() + BlockSize * static_cast<std::size_t>(n - 1), &slots(n), SaveSlot::Size);
    std::copy(Signature.begin(), Signature.end(), image.begin() + SignatureOffset);
    return image;
}

void ReadSaveFile(const std::filesystem::path& path, SlotTable& slots) {
    std::optional<detail::File> file = detail::File::openForReading(path);
    if (!file) { // no file there: four empty records, and nothing made on disk
        slots = SlotTable{};
        return;
    }
    // Bytes past the end of a short file stay 0.
    std::array<std::uint8_t, RecordsSpan> bytes{};
    file->readAt(bytes, 0);
    file->close();

    SlotTable read;
    for (int n = 1; n <= SlotCount; ++n)
        std::memcpy(&read(n), bytes.data() + BlockSize * static_cast<std::size_t>(n - 1), SaveSlot::Size);
    slots = read;
}

void WriteSaveFile(const std::filesystem::path& path, const SlotTable& slots) {
    const Image image = SaveImage(slots);
    detail::File file = detail::File::openForWriting(path);
    try {
        file.writeAt(image, 0);
        file.sync();
        file.close();
    } catch (...) {
        file.removeCreated(); // a new file that failed leaves nothing half-made
        throw;
    }
}

} // namespace vmx
