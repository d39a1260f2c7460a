#include "save_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include "cheat_devices.h"
#include "file_io.h"
#include "foreign_file.h"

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

SaveFileError::SaveFileError(std::filesystem::path path, std::error_code code, ForeignFile foreign)
    : std::runtime_error(Message(path, code)), path_(std::move(path)), code_(code), foreign_(foreign) {}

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

namespace {

class RefusalCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "vmx.write"; }
    std::string message(int value) const override {
        switch (static_cast<WriteRefusal>(value)) {
        case WriteRefusal::None: return "written";
        case WriteRefusal::LengthsPastEnd: return "a SharkPort file whose lengths run past its end is not written";
        case WriteRefusal::PayloadTooShort: return "a SharkPort file whose payload is shorter than a save is not written";
        case WriteRefusal::ChecksumUnknown: return "a GameShark SP file is not written, since its checksum cannot be made";
        case WriteRefusal::ForeignFile: return "a picture, a game's ROM or an archive is no save file, and is not written";
        }
        return "not written";
    }
};

// Where a file holds its save, from its first bytes (`head`, already read)
// on: a cheat device's file by its magic, a RetroArch .srm by its length and
// its flash room all 0xFF, anything else at 0.
DeviceFilePlace PlaceOf(std::uint64_t length, std::span<const std::uint8_t> head, const ReadBytes& read) {
    if (std::optional<DeviceFilePlace> device = FindDeviceFile(length, head, read)) return *device;
    DeviceFilePlace plain;
    plain.saveBytes = std::min<std::uint64_t>(length, ImageSize);
    if (length != SrmLength || head.size() != ImageSize || !AllOf(head, FillByte)) return plain;
    static constexpr std::size_t Chunk = 16'384;
    static constexpr auto Blank = [] {
        std::array<std::uint8_t, Chunk> b{};
        b.fill(FillByte);
        return b;
    }();
    std::array<std::uint8_t, Chunk> chunk;
    // The head is a short first read, so that a file that merely has the
    // length is told at once.
    for (std::uint64_t at = ImageSize; at < SrmFlashLength;) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(Chunk, SrmFlashLength - at));
        if (read(std::span(chunk.data(), want), at) != want || std::memcmp(chunk.data(), Blank.data(), want) != 0)
            return plain;
        at += want;
    }
    DeviceFilePlace srm;
    srm.layout = FileLayout::RetroArchSrm;
    srm.saveAt = SrmSaveOffset;
    srm.saveBytes = ImageSize;
    return srm;
}

// Where a file holds its save, and whether it plainly is no save file at
// all, which is then never written. A cheat device's file or an .srm is
// told by its own bytes first.
struct Located {
    DeviceFilePlace place;
    ForeignFile foreign = ForeignFile::None;
};

Located Locate(std::uint64_t length, std::span<const std::uint8_t> head, const ReadBytes& read) {
    Located l{PlaceOf(length, head, read)};
    if (l.place.layout != FileLayout::Plain) return l;
    l.foreign = ForeignFileOf(length, head, read);
    if (l.foreign != ForeignFile::None) l.place.refusal = WriteRefusal::ForeignFile;
    return l;
}

// The first 512 bytes of the file, fewer where it is shorter.
std::span<const std::uint8_t> HeadOf(Image& buffer, const ReadBytes& read) {
    return std::span(buffer.data(), read(buffer, 0));
}

} // namespace

const std::error_category& WriteRefusalCategory() noexcept {
    static const RefusalCategory category;
    return category;
}

std::error_code make_error_code(WriteRefusal refusal) { return {static_cast<int>(refusal), WriteRefusalCategory()}; }

FileLayout FindLayout(std::uint64_t length, const ReadBytes& read) {
    Image head;
    return Locate(length, HeadOf(head, read), read).place.layout;
}

namespace {

// The content whose blankness decides whether a file is blank (FoundSave).
void SetContent(FoundSave& found, const DeviceFilePlace& place) {
    switch (place.layout) {
    case FileLayout::Plain: found.contentFrom = 0; break;
    case FileLayout::RetroArchSrm: found.contentFrom = SrmSaveOffset; break;
    case FileLayout::SharkPort:
    case FileLayout::GameSharkSp: found.contentFrom = place.saveAt; break;
    }
    found.contentTo = found.length;
    // A SharkPort payload ends where P says, if it says so within the file.
    if (place.checksumLength > 0) found.contentTo = std::min(found.contentTo, place.checksumFrom + place.checksumLength);
    found.contentTo = std::max(found.contentTo, found.contentFrom);
    found.checkedTo = found.contentFrom;
}

} // namespace

bool BlankCheckWants(const FoundSave& found) {
    return found.kind == SaveKind::Blank && found.checkedTo < found.contentTo;
}

void ContinueBlankCheck(FoundSave& found, std::span<const std::uint8_t> bytes) {
    if (!BlankCheckWants(found)) return;
    bytes = bytes.first(static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), found.contentTo - found.checkedTo)));
    if (bytes.empty()) return;
    // The content's first byte, wherever it is, sets the one value.
    const std::uint8_t value = found.checkedTo == found.contentFrom ? bytes[0] : found.bytes[0];
    if ((value != 0x00 && value != 0xFF) || !AllOf(bytes, value)) found.kind = SaveKind::Other;
    found.checkedTo += bytes.size();
}

FoundSave FindSave(std::uint64_t length, const ReadBytes& read) {
    return FindSave(length, read, std::numeric_limits<std::uint64_t>::max());
}

FoundSave FindSave(std::uint64_t length, const ReadBytes& read, std::uint64_t limit) {
    FoundSave found;
    found.length = length;
    Image head{};
    const std::span<const std::uint8_t> headRead = HeadOf(head, read);
    const Located located = Locate(length, headRead, read);
    const DeviceFilePlace& place = located.place;
    found.foreign = located.foreign;
    found.place.layout = place.layout;
    found.place.at = place.saveAt;
    found.held = place.saveBytes;
    found.refusal = place.refusal;
    found.checksumFrom = place.checksumFrom;
    found.checksumLength = place.checksumLength;
    found.checksumAt = place.checksumAt;
    // A short file reads as if zeros followed it. Zeros are no evidence of
    // either order, so the bytes it has decide, and a block cut short by the
    // end is turned with zeros in the place of its missing bytes. A plain
    // file's save is its head, read once.
    // Whether the reader gave every byte asked for: one that holds only the
    // file's first bytes may not have them yet, and is asked again.
    bool whole = headRead.size() == std::min<std::uint64_t>(length, ImageSize);
    if (place.layout == FileLayout::Plain)
        found.bytes = head;
    else
        whole = read(std::span(found.bytes.data(), static_cast<std::size_t>(place.saveBytes)), place.saveAt) == place.saveBytes &&
                whole;
    found.place.order = FindBlockOrder(found.bytes);
    found.kind = KindOf(found.bytes) == SaveKind::Game ? SaveKind::Game : SaveKind::Blank;
    // Blank so far: the save's own bytes (those the file holds, not the
    // zeros past its end) first, then the rest of the content in chunks.
    SetContent(found, place);
    ContinueBlankCheck(found, std::span(found.bytes.data(), static_cast<std::size_t>(found.held)));
    std::array<std::uint8_t, 16'384> chunk;
    while (whole && BlankCheckWants(found) && found.checkedTo < limit) {
        const auto want = static_cast<std::size_t>(
            std::min<std::uint64_t>({chunk.size(), found.contentTo - found.checkedTo, limit - found.checkedTo}));
        const std::size_t got = read(std::span(chunk.data(), want), found.checkedTo);
        if (got == 0) { // the file grew shorter while it was read: what it held was blank
            found.contentTo = found.checkedTo;
            break;
        }
        ContinueBlankCheck(found, std::span(chunk.data(), got));
    }
    return found;
}

SaveWrite PlanWrite(std::uint64_t length, const ReadBytes& read, const Image& save) {
    Image head;
    const Located located = Locate(length, HeadOf(head, read), read);
    const DeviceFilePlace& place = located.place;
    SaveWrite plan;
    plan.saveAt = place.saveAt;
    plan.refusal = place.refusal;
    plan.foreign = located.foreign;
    if (place.refusal != WriteRefusal::None || place.layout != FileLayout::SharkPort) return plan;
    // The checksum runs over the cartridge's header, the new save and the
    // rest of the payload as it stands, by the rule by which the stored one
    // was made: the rule whose sum of the old bytes it is, else the signed
    // one. One read of the payload carries every sum on.
    using sharkport::ChecksumRule;
    using sharkport::Sum;
    std::array<Sum, 2> before{{{ChecksumRule::Signed}, {ChecksumRule::Unsigned}}};
    Image old{};
    std::array<std::uint8_t, 4> stored{};
    bool whole = sharkport::CarryOn(read, place.checksumFrom, place.saveAt, before) && read(old, place.saveAt) == old.size();
    std::array<Sum, 4> sums{};
    for (std::size_t i = 0; i < before.size(); ++i) {
        sums[i] = {before[i].rule, sharkport::Checksum(old, before[i].c, before[i].rule)};
        sums[2 + i] = {before[i].rule, sharkport::Checksum(save, before[i].c, before[i].rule)};
    }
    whole = whole && sharkport::CarryOn(read, place.saveAt + ImageSize, place.checksumFrom + place.checksumLength, sums) &&
            read(stored, place.checksumAt) == stored.size();
    if (!whole) { // the file grew shorter while it was read
        plan.refusal = WriteRefusal::LengthsPastEnd;
        return plan;
    }
    const std::uint32_t was = std::uint32_t{stored[0]} | std::uint32_t{stored[1]} << 8 | std::uint32_t{stored[2]} << 16 |
                              std::uint32_t{stored[3]} << 24;
    const bool unsignedRule = was != sums[0].c && was == sums[1].c;
    const std::uint32_t c = sums[unsignedRule ? 3 : 2].c;
    plan.checksum = true;
    plan.checksumAt = place.checksumAt;
    for (std::size_t i = 0; i < plan.checksumBytes.size(); ++i) plan.checksumBytes[i] = static_cast<std::uint8_t>(c >> (8 * i));
    return plan;
}

ReadBytes MemoryReader(std::span<const std::uint8_t> file) {
    return [file](std::span<std::uint8_t> buffer, std::uint64_t offset) -> std::size_t {
        if (offset >= file.size()) return 0;
        const std::size_t n = std::min<std::size_t>(buffer.size(), file.size() - static_cast<std::size_t>(offset));
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset), n, buffer.begin());
        return n;
    };
}

FoundSave FindSave(std::span<const std::uint8_t> file) { return FindSave(file.size(), MemoryReader(file)); }

WriteRefusal PutSave(std::vector<std::uint8_t>& file, const Image& save) {
    const SaveWrite plan = PlanWrite(file.size(), MemoryReader(file), save);
    if (plan.refusal != WriteRefusal::None) return plan.refusal;
    const auto put = [&file](std::span<const std::uint8_t> bytes, std::uint64_t at) {
        if (file.size() < at + bytes.size()) file.resize(static_cast<std::size_t>(at + bytes.size()));
        std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
    };
    put(save, plan.saveAt);
    if (plan.checksum) put(plan.checksumBytes, plan.checksumAt);
    return WriteRefusal::None;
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

bool EndsBeforeSave(const FoundSave& found) {
    if (found.held > 0) return false;
    switch (found.place.layout) {
    case FileLayout::SharkPort: return found.refusal == WriteRefusal::LengthsPastEnd; // before the lengths that lead to it end
    case FileLayout::GameSharkSp: return true; // at or before its payload
    case FileLayout::Plain:
    case FileLayout::RetroArchSrm: break;
    }
    return false;
}

SaveQuestion AsksBeforeSaving(const FoundSave& found, const Image* loaded) {
    if (!found.exists || found.refusal != WriteRefusal::None) return SaveQuestion::None;
    switch (found.kind) {
    case SaveKind::Blank: return SaveQuestion::None;
    case SaveKind::Other: return SaveQuestion::NoGame;
    case SaveKind::Game: return loaded && *loaded == found.bytes ? SaveQuestion::None : SaveQuestion::OtherGames;
    }
    return SaveQuestion::None;
}

SaveQuestion AsksBeforeSaving(const std::filesystem::path& path, const Image* loaded) {
    try {
        const std::optional<FoundSave> found = FindIn(path);
        return found ? AsksBeforeSaving(*found, loaded) : SaveQuestion::None;
    } catch (const SaveFileError&) {
        return SaveQuestion::None;
    }
}

FoundSave ReadSaveFile(const std::filesystem::path& path, SlotTable& slots) {
    std::optional<FoundSave> found = FindIn(path);
    if (!found) { // no file there: four empty records, and nothing made on disk
        slots = SlotTable{};
        FoundSave none;
        none.exists = false;
        return none;
    }
    slots = RecordsOf(found->bytes, found->place.order);
    return *found;
}

void WriteSaveBytes(const std::filesystem::path& path, const Image& save) {
    detail::File file = detail::File::openForWriting(path);
    try {
        // Where to write is seen through the handle that writes: the file as
        // it stands now, whatever it was when it was read.
        // A file that may be written but not read shows no header: its
        // save is taken to lie at 0.
        const ReadBytes read = file.readable() ? ReaderOf(file) : ReadBytes([](std::span<std::uint8_t>, std::uint64_t) -> std::size_t { return 0; });
        const SaveWrite plan = PlanWrite(file.length(), read, save);
        if (plan.refusal != WriteRefusal::None) throw SaveFileError(path, make_error_code(plan.refusal), plan.foreign);
        file.writeAt(save, plan.saveAt);
        if (plan.checksum) file.writeAt(plan.checksumBytes, plan.checksumAt);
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

std::vector<std::uint8_t> NewFile(FileLayout layout, const Image& save, std::size_t length) {
    if (layout == FileLayout::Plain) {
        std::vector<std::uint8_t> file(std::max(length, save.size()), FillByte);
        std::copy(save.begin(), save.end(), file.begin());
        return file;
    }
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
