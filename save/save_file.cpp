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

void ReverseBlocks(Image& image) {
    for (std::size_t at = 0; at < image.size(); at += ChipBlockSize)
        std::reverse(image.begin() + static_cast<std::ptrdiff_t>(at),
                     image.begin() + static_cast<std::ptrdiff_t>(at + ChipBlockSize));
}

BlockOrder FindBlockOrder(const Image& fileStart) {
    constexpr std::size_t Last = ChipBlockSize - 1;
    int usual = 0;
    int reversed = 0;
    // Only the block that opens a record holds its marker (byte 0) and slot
    // code (byte 7); the blocks inside a record hold counts and flags, whose
    // 255s say nothing about the order.
    for (int n = 1; n <= SlotCount; ++n) {
        const std::uint8_t* block = fileStart.data() + BlockSize * static_cast<std::size_t>(n - 1);
        if (block[0] == SaveSlot::GameMarker && block[Last] != SaveSlot::GameMarker) ++usual;
        if (block[Last] == SaveSlot::GameMarker && block[0] != SaveSlot::GameMarker) ++reversed;
    }
    const auto signatureAt = [](const Image& image) {
        return std::equal(Signature.begin(), Signature.end(), image.begin() + SignatureOffset,
                          [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
    };
    Image turned = fileStart;
    ReverseBlocks(turned);
    if (signatureAt(fileStart)) ++usual;
    if (signatureAt(turned)) ++reversed;
    return reversed > usual ? BlockOrder::Reversed : BlockOrder::Usual;
}

SaveContents ContentsOf(const Image& fileStart) {
    SaveContents contents;
    contents.order = FindBlockOrder(fileStart);
    Image image = fileStart;
    if (contents.order == BlockOrder::Reversed) ReverseBlocks(image);
    for (int n = 1; n <= SlotCount; ++n)
        std::memcpy(&contents.table(n), image.data() + BlockSize * static_cast<std::size_t>(n - 1), SaveSlot::Size);
    return contents;
}

Image SaveImage(const SlotTable& slots, BlockOrder order) {
    Image image;
    image.fill(FillByte);
    for (int n = 1; n <= SlotCount; ++n)
        std::memcpy(image.data() + BlockSize * static_cast<std::size_t>(n - 1), &slots(n), SaveSlot::Size);
    std::copy(Signature.begin(), Signature.end(), image.begin() + SignatureOffset);
    if (order == BlockOrder::Reversed) ReverseBlocks(image);
    return image;
}

namespace {

// Empty where the path names no file in an existing folder.
std::optional<Image> ReadStart(const std::filesystem::path& path) {
    std::optional<detail::File> file = detail::File::openForReading(path);
    if (!file) return std::nullopt;
    // A short file is read as if zeros followed it. Zeros are no evidence of
    // either order, so the bytes it has decide, and a block cut short by the
    // end is turned with zeros in the place of its missing bytes.
    Image bytes{};
    file->readAt(bytes, 0);
    file->close();
    return bytes;
}

} // namespace

Image ReadFileStart(const std::filesystem::path& path) {
    std::optional<Image> bytes = ReadStart(path);
    if (!bytes) throw SaveFileError(path, std::make_error_code(std::errc::no_such_file_or_directory));
    return *bytes;
}

BlockOrder ReadSaveFile(const std::filesystem::path& path, SlotTable& slots) {
    const std::optional<Image> bytes = ReadStart(path);
    if (!bytes) { // no file there: four empty records, and nothing made on disk
        slots = SlotTable{};
        return BlockOrder::Usual;
    }
    const SaveContents contents = ContentsOf(*bytes);
    slots = contents.table;
    return contents.order;
}

void WriteFileStart(const std::filesystem::path& path, const Image& image) {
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

void WriteSaveFile(const std::filesystem::path& path, const SlotTable& slots, BlockOrder order) {
    WriteFileStart(path, SaveImage(slots, order));
}

} // namespace vmx
