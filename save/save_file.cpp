#include "save_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include "file_io.h"
#include "layouts.h"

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

SaveFileError::SaveFileError(std::filesystem::path path, std::error_code code, FileLayout layout, ForeignFile foreign)
    : std::runtime_error(Message(path, code)), path_(std::move(path)), code_(code), layout_(layout), foreign_(foreign) {}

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
        const auto index = static_cast<std::size_t>(value);
        if (value <= 0 || index >= RefusalNames.size()) return "written";
        return "not written (" + std::string(RefusalNames[index]) + ")";
    }
};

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

bool BlankCheckWants(const FoundSave& found) {
    return found.kind == SaveKind::Blank && found.checkedTo < found.place.contentTo;
}

void ContinueBlankCheck(FoundSave& found, std::span<const std::uint8_t> bytes) {
    if (!BlankCheckWants(found)) return;
    const SavePlace& place = found.place;
    bytes = bytes.first(static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), place.contentTo - found.checkedTo)));
    if (bytes.empty()) return;
    // The content's first byte, wherever it is, sets the one value.
    const std::uint8_t value = found.checkedTo == place.contentFrom ? bytes[0] : found.bytes[0];
    if ((value != 0x00 && value != 0xFF) || !AllOf(bytes, value)) found.kind = SaveKind::Other;
    found.checkedTo += bytes.size();
}

namespace {

// A packed save's stream as the file holds it; empty where it does not.
std::optional<std::vector<std::uint8_t>> StreamOf(const SavePlace& place, const ReadBytes& read) {
    std::vector<std::uint8_t> stream(static_cast<std::size_t>(place.stream.length));
    if (read(stream, place.stream.at) != stream.size()) return std::nullopt;
    return stream;
}

// The bytes that the stream inflates to; empty where it does not inflate.
std::optional<std::vector<std::uint8_t>> Inflated(const SavePlace& place, const ReadBytes& read, const Codec& codec) {
    const std::optional<std::vector<std::uint8_t>> stream = StreamOf(place, read);
    if (!stream) return std::nullopt;
    return codec.inflate(*stream, static_cast<std::size_t>(place.stream.size));
}

// A packed save that does not inflate to its size: the container is damaged.
void MarkDamaged(SavePlace& place) {
    place.refusal = WriteRefusal::Damaged;
    place.held = 0;
}

} // namespace

void TakeInflated(FoundSave& found, std::optional<std::span<const std::uint8_t>> inflated) {
    SavePlace& place = found.place;
    found.awaitsStream = false;
    found.bytes = {};
    if (!inflated || inflated->size() != place.stream.size || inflated->size() < place.at + place.held) {
        MarkDamaged(place);
        return;
    }
    std::copy_n(inflated->begin() + static_cast<std::ptrdiff_t>(place.at), place.held, found.bytes.begin());
    place.order = FindBlockOrder(found.bytes);
    // All of the bytes are the content, and they are all at hand.
    const std::uint8_t first = inflated->empty() ? 0 : (*inflated)[0];
    found.kind = KindOf(found.bytes) == SaveKind::Game                          ? SaveKind::Game
                 : (first == 0x00 || first == 0xFF) && AllOf(*inflated, first) ? SaveKind::Blank
                                                                               : SaveKind::Other;
}

FoundSave FindSave(std::uint64_t length, const ReadBytes& read, const Codec* codec, std::uint64_t limit) {
    FoundSave found;
    found.length = length;
    Image head{};
    const std::span<const std::uint8_t> headRead = HeadOf(head, read);
    found.place = Locate(length, headRead, read);
    SavePlace& place = found.place;
    if (place.packed && place.refusal == WriteRefusal::None) {
        found.awaitsStream = true;
        if (!codec) return found;
        const std::optional<std::vector<std::uint8_t>> inflated = Inflated(place, read, *codec);
        TakeInflated(found, inflated ? std::optional<std::span<const std::uint8_t>>(*inflated) : std::nullopt);
        return found;
    }
    // A short file reads as if zeros followed it. Zeros are no evidence of
    // either order, so the bytes it has decide, and a block cut short by the
    // end is turned with zeros in the place of its missing bytes. A save at
    // 0 is the head, read once.
    // Whether the reader gave every byte asked for: one that holds only the
    // file's first bytes may not have them yet, and is asked again.
    bool whole = headRead.size() == std::min<std::uint64_t>(length, ImageSize);
    if (place.at == 0)
        std::copy_n(head.begin(), place.held, found.bytes.begin());
    else
        whole = read(std::span(found.bytes.data(), static_cast<std::size_t>(place.held)), place.at) == place.held && whole;
    place.order = FindBlockOrder(found.bytes);
    found.kind = KindOf(found.bytes) == SaveKind::Game ? SaveKind::Game : SaveKind::Blank;
    // Blank so far: the save's own bytes (those the file holds, not the
    // zeros past its end) first, then the rest of the content in chunks.
    place.contentTo = std::max(place.contentTo, place.contentFrom);
    found.checkedTo = place.contentFrom;
    ContinueBlankCheck(found, std::span(found.bytes.data(), static_cast<std::size_t>(place.held)));
    std::array<std::uint8_t, 16'384> chunk;
    while (whole && BlankCheckWants(found) && found.checkedTo < limit) {
        const auto want = static_cast<std::size_t>(
            std::min<std::uint64_t>({chunk.size(), place.contentTo - found.checkedTo, limit - found.checkedTo}));
        const std::size_t got = read(std::span(chunk.data(), want), found.checkedTo);
        if (got == 0) { // the file grew shorter while it was read: what it held was blank
            place.contentTo = found.checkedTo;
            break;
        }
        ContinueBlankCheck(found, std::span(chunk.data(), got));
    }
    return found;
}

namespace {

// The writer's edits, or the refusal of a file that turned out shorter than
// its finder saw it.
void WriteWith(SaveWrite& plan, const WriteInput& in) {
    if (LayoutOf(plan.place.layout).write(in, plan.edits)) return;
    plan.place.refusal = plan.place.packed ? WriteRefusal::Damaged : WriteRefusal::LengthsPastEnd;
    plan.edits.clear();
}

} // namespace

SaveWrite PlanWrite(std::uint64_t length, const ReadBytes& read, const Image& save, const Codec* codec) {
    Image head;
    const FileView file{length, HeadOf(head, read), read};
    SaveWrite plan;
    plan.place = Locate(length, file.head, read);
    if (plan.place.refusal != WriteRefusal::None) return plan;
    if (!plan.place.packed) {
        WriteWith(plan, WriteInput{file, plan.place, save});
        return plan;
    }
    plan.awaitsStream = true;
    if (!codec) return plan;
    const std::optional<std::vector<std::uint8_t>> inflated = Inflated(plan.place, read, *codec);
    const std::optional<std::vector<std::uint8_t>> data =
        inflated ? RepackedData(plan.place, *inflated, save) : std::nullopt;
    if (!data) {
        plan.awaitsStream = false;
        MarkDamaged(plan.place);
        return plan;
    }
    Repack(plan, length, read, save, *data, codec->deflate(*data));
    return plan;
}

std::optional<std::vector<std::uint8_t>> RepackedData(const SavePlace& place, std::span<const std::uint8_t> inflated,
                                                      const Image& save) {
    if (inflated.size() != place.stream.size || inflated.size() < place.at + ImageSize) return std::nullopt;
    std::vector<std::uint8_t> data(inflated.begin(), inflated.end());
    std::copy(save.begin(), save.end(), data.begin() + static_cast<std::ptrdiff_t>(place.at));
    return data;
}

void Repack(SaveWrite& plan, std::uint64_t length, const ReadBytes& read, const Image& save,
            std::span<const std::uint8_t> data, std::span<const std::uint8_t> stream) {
    Image head;
    const FileView file{length, HeadOf(head, read), read};
    plan.awaitsStream = false;
    WriteWith(plan, WriteInput{file, plan.place, save, data, stream});
}

bool InPlace(const SaveWrite& plan, std::uint64_t length) {
    return std::all_of(plan.edits.begin(), plan.edits.end(), [length](const Edit& e) {
        return e.bytes.size() == e.length || (e.at + e.length == length && e.bytes.size() > e.length);
    });
}

void ApplyEdits(std::vector<std::uint8_t>& file, const std::vector<Edit>& edits) {
    // From the last, so that each edit's offset still holds.
    for (auto e = edits.rbegin(); e != edits.rend(); ++e) {
        const auto at = static_cast<std::size_t>(std::min<std::uint64_t>(e->at, file.size()));
        const auto end = static_cast<std::size_t>(std::min<std::uint64_t>(e->at + e->length, file.size()));
        if (e->at > file.size()) file.resize(static_cast<std::size_t>(e->at)); // not made by any writer
        file.erase(file.begin() + static_cast<std::ptrdiff_t>(at), file.begin() + static_cast<std::ptrdiff_t>(end));
        file.insert(file.begin() + static_cast<std::ptrdiff_t>(at), e->bytes.begin(), e->bytes.end());
    }
}

ReadBytes MemoryReader(std::span<const std::uint8_t> file) {
    return [file](std::span<std::uint8_t> buffer, std::uint64_t offset) -> std::size_t {
        if (offset >= file.size()) return 0;
        const std::size_t n = std::min<std::size_t>(buffer.size(), file.size() - static_cast<std::size_t>(offset));
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset), n, buffer.begin());
        return n;
    };
}

FoundSave FindSave(std::span<const std::uint8_t> file, const Codec* codec) {
    return FindSave(file.size(), MemoryReader(file), codec);
}

namespace {

// A native front end always has a codec: without one, a packed save can be
// neither read nor written.
void NeedsNoStream(bool awaits) {
    if (awaits) throw std::logic_error("a packed save needs a Codec");
}

} // namespace

WriteRefusal PutSave(std::vector<std::uint8_t>& file, const Image& save, const Codec* codec) {
    const SaveWrite plan = PlanWrite(file.size(), MemoryReader(file), save, codec);
    NeedsNoStream(plan.awaitsStream);
    if (plan.place.refusal == WriteRefusal::None) ApplyEdits(file, plan.edits);
    return plan.place.refusal;
}

namespace {

ReadBytes ReaderOf(detail::File& file) {
    return [&file](std::span<std::uint8_t> buffer, std::uint64_t offset) { return file.readAt(buffer, offset); };
}

// Empty where the path names no file in an existing folder.
std::optional<FoundSave> FindIn(const std::filesystem::path& path, const Codec* codec) {
    std::optional<detail::File> file = detail::File::openForReading(path);
    if (!file) return std::nullopt;
    const FoundSave found = FindSave(file->length(), ReaderOf(*file), codec);
    file->close();
    NeedsNoStream(found.awaitsStream);
    return found;
}

} // namespace

FoundSave FindSaveInFile(const std::filesystem::path& path, const Codec* codec) {
    std::optional<FoundSave> found = FindIn(path, codec);
    if (!found) throw SaveFileError(path, std::make_error_code(std::errc::no_such_file_or_directory));
    return *found;
}

bool EndsBeforeSave(const FoundSave& found) { return found.place.endsBeforeSave; }

bool HoldsNoSave(const FoundSave& found) { return EndsBeforeSave(found) || StopsTheRead(found.place.refusal); }

SaveQuestion AsksBeforeSaving(const FoundSave& found, const Image* loaded) {
    if (!found.exists || found.place.refusal != WriteRefusal::None) return SaveQuestion::None;
    switch (found.kind) {
    case SaveKind::Blank: return SaveQuestion::None;
    case SaveKind::Other: return SaveQuestion::NoGame;
    case SaveKind::Game: return loaded && *loaded == found.bytes ? SaveQuestion::None : SaveQuestion::OtherGames;
    }
    return SaveQuestion::None;
}

SaveQuestion AsksBeforeSaving(const std::filesystem::path& path, const Image* loaded, const Codec* codec) {
    try {
        const std::optional<FoundSave> found = FindIn(path, codec);
        return found ? AsksBeforeSaving(*found, loaded) : SaveQuestion::None;
    } catch (const SaveFileError&) {
        return SaveQuestion::None;
    }
}

FoundSave ReadSaveFile(const std::filesystem::path& path, SlotTable& slots, const Codec* codec) {
    std::optional<FoundSave> found = FindIn(path, codec);
    if (!found) { // no file there: four empty records, and nothing made on disk
        slots = SlotTable{};
        FoundSave none;
        none.exists = false;
        return none;
    }
    slots = RecordsOf(found->bytes, found->place.order);
    return *found;
}

SavePlace WriteSaveBytes(const std::filesystem::path& path, const Image& save, const Codec* codec) {
    detail::File file = detail::File::openForWriting(path);
    try {
        // Where to write is seen through the handle that writes: the file as
        // it stands now, whatever it was when it was read.
        // A file that may be written but not read shows no header: its
        // save is taken to lie at 0.
        const ReadBytes read = file.readable() ? ReaderOf(file) : ReadBytes([](std::span<std::uint8_t>, std::uint64_t) -> std::size_t { return 0; });
        const std::uint64_t length = file.length();
        const SaveWrite plan = PlanWrite(length, read, save, codec);
        NeedsNoStream(plan.awaitsStream);
        const SavePlace& place = plan.place;
        if (place.refusal != WriteRefusal::None)
            throw SaveFileError(path, make_error_code(place.refusal), place.layout, place.foreign);
        if (!InPlace(plan, length)) {
            // A container whose length changes is written whole, as a new
            // file renamed over it, from the bytes read through this handle.
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
            if (read(bytes, 0) != bytes.size())
                throw SaveFileError(path, make_error_code(WriteRefusal::LengthsPastEnd), place.layout);
            file.close();
            ApplyEdits(bytes, plan.edits);
            ReplaceFile(path, bytes);
            return place;
        }
        for (const Edit& e : plan.edits) file.writeAt(e.bytes, e.at);
        file.sync();
        file.close();
        return place;
    } catch (...) {
        file.removeCreated(); // a new file that failed leaves nothing half-made
        throw;
    }
}

SavePlace WriteSaveFile(const std::filesystem::path& path, const SlotTable& slots, BlockOrder order, const Codec* codec) {
    return WriteSaveBytes(path, SaveImage(slots, order), codec);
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
