#include "save_file.h"

#include <algorithm>
#include <cstring>
#include <optional>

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

namespace {

// The pieces of evidence for each order (see FindBlockOrder).
struct Evidence {
    int usual = 0;
    int reversed = 0;
};

Evidence EvidenceOf(const Image& save) {
    constexpr std::size_t Last = ChipBlockSize - 1;
    Evidence e;
    // Only the block that opens a record holds its marker (byte 0) and slot
    // code (byte 7); the blocks inside a record hold counts and flags, whose
    // 255s say nothing about the order.
    for (int n = 1; n <= SlotCount; ++n) {
        const std::uint8_t* block = save.data() + BlockSize * static_cast<std::size_t>(n - 1);
        if (block[0] == SaveSlot::GameMarker && block[Last] != SaveSlot::GameMarker) ++e.usual;
        if (block[Last] == SaveSlot::GameMarker && block[0] != SaveSlot::GameMarker) ++e.reversed;
    }
    const auto signatureAt = [](const Image& image) {
        return std::equal(Signature.begin(), Signature.end(), image.begin() + SignatureOffset,
                          [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
    };
    Image turned = save;
    ReverseBlocks(turned);
    if (signatureAt(save)) ++e.usual;
    if (signatureAt(turned)) ++e.reversed;
    return e;
}

bool AllOf(std::span<const std::uint8_t> bytes, std::uint8_t value) {
    return std::all_of(bytes.begin(), bytes.end(), [value](std::uint8_t b) { return b == value; });
}

} // namespace

BlockOrder FindBlockOrder(const Image& save) {
    const Evidence e = EvidenceOf(save);
    return e.reversed > e.usual ? BlockOrder::Reversed : BlockOrder::Usual;
}

SaveKind KindOf(const Image& save) {
    const Evidence e = EvidenceOf(save);
    if (e.usual > 0 || e.reversed > 0) return SaveKind::Game;
    if (AllOf(save, 0x00) || AllOf(save, 0xFF)) return SaveKind::Blank;
    return SaveKind::Other;
}

namespace {

SlotTable RecordsOf(const Image& save, BlockOrder order) {
    Image image = save;
    if (order == BlockOrder::Reversed) ReverseBlocks(image);
    SlotTable table;
    for (int n = 1; n <= SlotCount; ++n)
        std::memcpy(&table(n), image.data() + BlockSize * static_cast<std::size_t>(n - 1), SaveSlot::Size);
    return table;
}

} // namespace

SaveContents ContentsOf(const Image& save) {
    const BlockOrder order = FindBlockOrder(save);
    return {RecordsOf(save, order), order};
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

FileLayout FindLayout(std::uint64_t length, const ReadBytes& read) {
    if (length != SrmLength) return FileLayout::Plain;
    static constexpr std::size_t Chunk = 16'384;
    static constexpr auto Blank = [] {
        std::array<std::uint8_t, Chunk> b{};
        b.fill(FillByte);
        return b;
    }();
    std::array<std::uint8_t, Chunk> chunk;
    // The first read is short, so that a file that merely has the length is
    // told at once.
    for (std::uint64_t at = 0; at < SrmFlashLength;) {
        const std::size_t want = at == 0 ? ImageSize : static_cast<std::size_t>(std::min<std::uint64_t>(Chunk, SrmFlashLength - at));
        if (read(std::span(chunk.data(), want), at) != want || std::memcmp(chunk.data(), Blank.data(), want) != 0)
            return FileLayout::Plain;
        at += want;
    }
    return FileLayout::RetroArchSrm;
}

FoundSave FindSave(std::uint64_t length, const ReadBytes& read) {
    FoundSave found;
    found.length = length;
    found.place.layout = FindLayout(length, read);
    // A short file reads as if zeros followed it. Zeros are no evidence of
    // either order, so the bytes it has decide, and a block cut short by the
    // end is turned with zeros in the place of its missing bytes.
    read(found.bytes, found.place.offset());
    found.place.order = FindBlockOrder(found.bytes);
    return found;
}

FoundSave FindSave(std::span<const std::uint8_t> file) {
    return FindSave(file.size(), [file](std::span<std::uint8_t> buffer, std::uint64_t offset) -> std::size_t {
        if (offset >= file.size()) return 0;
        const std::size_t n = std::min<std::size_t>(buffer.size(), file.size() - static_cast<std::size_t>(offset));
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset), n, buffer.begin());
        return n;
    });
}

namespace {

ReadBytes ReaderOf(detail::File& file) {
    return [&file](std::span<std::uint8_t> buffer, std::uint64_t offset) { return file.readAt(buffer, offset); };
}

// Empty where the path names no file in an existing folder.
std::optional<FoundSave> FindIn(const std::filesystem::path& path) {
    std::optional<detail::File> file = detail::File::openForReading(path);
    if (!file) return std::nullopt;
    const FoundSave found = FindSave(file->length(), ReaderOf(*file));
    file->close();
    return found;
}

} // namespace

FoundSave FindSaveInFile(const std::filesystem::path& path) {
    std::optional<FoundSave> found = FindIn(path);
    if (!found) throw SaveFileError(path, std::make_error_code(std::errc::no_such_file_or_directory));
    return *found;
}

bool AsksBeforeSaving(const FoundSave& found) { return KindOf(found.bytes) == SaveKind::Other; }

bool AsksBeforeSaving(const std::filesystem::path& path) {
    try {
        const std::optional<FoundSave> found = FindIn(path);
        return found && AsksBeforeSaving(*found);
    } catch (const SaveFileError&) {
        return false;
    }
}

SavePlace ReadSaveFile(const std::filesystem::path& path, SlotTable& slots) {
    const std::optional<FoundSave> found = FindIn(path);
    if (!found) { // no file there: four empty records, and nothing made on disk
        slots = SlotTable{};
        return {};
    }
    slots = RecordsOf(found->bytes, found->place.order);
    return found->place;
}

void WriteSaveBytes(const std::filesystem::path& path, const Image& save) {
    detail::File file = detail::File::openForWriting(path);
    try {
        // Where to write is seen through the handle that writes: the file as
        // it stands now, whatever it was when it was read.
        const FileLayout layout = FindLayout(file.length(), ReaderOf(file));
        file.writeAt(save, SaveOffset(layout));
        file.sync();
        file.close();
    } catch (...) {
        file.removeCreated(); // a new file that failed leaves nothing half-made
        throw;
    }
}

void WriteSaveFile(const std::filesystem::path& path, const SlotTable& slots, BlockOrder order) {
    WriteSaveBytes(path, SaveImage(slots, order));
}

std::vector<std::uint8_t> NewFile(FileLayout layout, const Image& save) {
    if (layout == FileLayout::Plain) return {save.begin(), save.end()};
    std::vector<std::uint8_t> file(SrmLength, FillByte);
    std::copy(save.begin(), save.end(), file.begin() + static_cast<std::ptrdiff_t>(SrmSaveOffset));
    return file;
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::optional<detail::File> file = detail::File::openForReading(path);
    if (!file) throw SaveFileError(path, std::make_error_code(std::errc::no_such_file_or_directory));
    // The length is a first guess: a pipe has none, and a file may grow.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file->length()) + 1);
    std::size_t have = 0;
    for (;;) {
        const std::size_t n = file->readAt(std::span(bytes).subspan(have), have);
        have += n;
        if (have < bytes.size()) break;
        bytes.resize(bytes.size() * 2);
    }
    file->close();
    bytes.resize(have);
    return bytes;
}

void ReplaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    detail::ReplaceWhole(path, bytes);
}

} // namespace vmx
