#include "mgba_state.h"

#include <algorithm>

#include "crc32.h"
#include "foreign_file.h"
#include "layouts.h"

namespace vmx::mgba_state {

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t Le32(Bytes b, std::uint64_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | b[static_cast<std::size_t>(at) + static_cast<std::size_t>(i)];
    return v;
}

std::uint64_t Le64(Bytes b, std::uint64_t at) { return Le32(b, at) | std::uint64_t{Le32(b, at + 4)} << 32; }

std::uint32_t Be32(Bytes b, std::uint64_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | b[static_cast<std::size_t>(at) + i];
    return v;
}

void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

bool TypeIs(Bytes file, std::uint64_t chunkAt, std::string_view type) {
    return std::equal(type.begin(), type.end(), file.begin() + static_cast<std::ptrdiff_t>(chunkAt + ChunkTypeAt),
                      [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

// One PNG chunk as it stands in the file.
struct Chunk {
    std::uint64_t at = 0;
    std::uint32_t length = 0;

    std::uint64_t dataAt() const { return at + ChunkDataAt; }
    std::uint64_t end() const { return at + ChunkOverhead + length; }
};

// The chunks after the signature, one at a time, up to and with IEND.
class Chunks {
public:
    explicit Chunks(Bytes file) : file_(file) {}

    // The next chunk; empty at the end, where broken() says whether the
    // file ended or a length ran past it before IEND.
    std::optional<Chunk> next() {
        if (done_) return std::nullopt;
        if (at_ + ChunkOverhead > file_.size()) return stop(true);
        const Chunk c{at_, Be32(file_, at_ + ChunkLengthAt)};
        if (c.length > LongestChunk || c.end() > file_.size()) return stop(true);
        at_ = c.end();
        if (TypeIs(file_, c.at, EndChunk)) done_ = true;
        return c;
    }
    bool broken() const { return broken_; }

private:
    std::optional<Chunk> stop(bool broken) {
        done_ = true;
        broken_ = broken;
        return std::nullopt;
    }

    Bytes file_;
    std::uint64_t at_ = PngSignature.size();
    bool done_ = false;
    bool broken_ = false;
};

bool CrcHolds(Bytes file, const Chunk& c) {
    const Bytes typeAndData = file.subspan(static_cast<std::size_t>(c.at + ChunkTypeAt), 4 + std::size_t{c.length});
    return Be32(file, c.dataAt() + c.length) == Crc32(typeAndData);
}

bool IsPng(Bytes file) { return file.size() >= PngSignature.size() && std::equal(PngSignature.begin(), PngSignature.end(), file.begin()); }

// A critical chunk (its type's first letter upper case: IHDR, IDAT, IEND)
// with a wrong CRC fails mGBA's whole read of the state; an ancillary one,
// its own chunks among them, only gives a warning and is read all the same.
bool Critical(Bytes file, const Chunk& c) { return (file[static_cast<std::size_t>(c.at + ChunkTypeAt)] & 0x20) == 0; }

SaveItem Damaged(Form form) {
    SaveItem item;
    item.form = form;
    item.problem = Problem::Damaged;
    return item;
}

// Whether the item can hold the save, and is no larger than any save.
bool SizeFits(std::uint64_t size) { return size >= ImageSize && size <= LargestSave; }

SaveItem FindRawItem(Bytes file) {
    SaveItem found;
    found.form = Form::Raw;
    if (file.size() < MachineStateSize) return Damaged(Form::Raw);
    found.problem = Problem::NoSave;
    if (file.size() == MachineStateSize) return found; // saved with no extdata
    std::uint64_t at = TableAt;
    for (;; at += EntrySize) {
        if (at + EntrySize > file.size()) return Damaged(Form::Raw);
        const std::uint32_t tag = Le32(file, at + EntryTagAt);
        if (tag == 0) break;
        if (tag != SaveTag) continue;
        const auto size = static_cast<std::int32_t>(Le32(file, at + EntrySizeAt));
        const auto offset = static_cast<std::int64_t>(Le64(file, at + EntryOffsetAt));
        // The save is read here in place, so it needs no upper bound.
        if (size < static_cast<std::int32_t>(ImageSize) || offset < 0 ||
            static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(size) > file.size())
            return Damaged(Form::Raw);
        found.problem = Problem::None;
        found.at = static_cast<std::uint64_t>(offset);
        found.size = static_cast<std::uint64_t>(size);
    }
    // mGBA puts every item after the table; a save that lies over the table
    // or the machine state would be written into them.
    if (found.problem == Problem::None && found.at < at + EntrySize) return Damaged(Form::Raw);
    return found;
}

SaveItem FindPngItem(Bytes file) {
    SaveItem found;
    found.form = Form::Png;
    found.problem = Problem::NoSave;
    bool state = false;
    Chunks chunks(file);
    while (const std::optional<Chunk> c = chunks.next()) {
        const bool isState = TypeIs(file, c->at, StateChunk);
        const bool isSave = TypeIs(file, c->at, ItemChunk) && c->length >= ItemStreamAt &&
                            Le32(file, c->dataAt() + ItemTagAt) == SaveTag;
        if (Critical(file, *c) && !CrcHolds(file, *c)) return Damaged(Form::Png);
        state = state || isState;
        if (!isSave) continue;
        const std::uint32_t size = Le32(file, c->dataAt() + ItemSizeAt);
        if (!SizeFits(size)) return Damaged(Form::Png);
        found.problem = Problem::None;
        found.size = size;
        found.chunkAt = c->at;
        found.chunkEnd = c->end();
        found.stream = {c->dataAt() + ItemStreamAt, c->length - ItemStreamAt, size};
    }
    if (chunks.broken() || !state) return Damaged(Form::Png);
    return found;
}

// Whether a file of `length` bytes that opens with `head` is a raw state:
// its magic, and longer than any plain file.
bool OpensRaw(std::uint64_t length, Bytes head) {
    return length > LongestPlainFile && head.size() >= 4 && (Le32(head, 0) & 0xFFFF'0000) == Magic;
}

} // namespace

std::optional<Form> FormOf(std::span<const std::uint8_t> file) {
    if (OpensRaw(file.size(), file)) return Form::Raw;
    if (!IsPng(file)) return std::nullopt;
    Chunks chunks(file);
    while (const std::optional<Chunk> c = chunks.next())
        if (TypeIs(file, c->at, StateChunk)) return Form::Png;
    return std::nullopt;
}

SaveItem Find(std::span<const std::uint8_t> file, Form form) { return form == Form::Raw ? FindRawItem(file) : FindPngItem(file); }

Image SaveOf(std::span<const std::uint8_t> item) {
    Image save{};
    std::copy_n(item.begin(), std::min(item.size(), save.size()), save.begin());
    return save;
}

std::vector<std::uint8_t> WithSave(std::span<const std::uint8_t> item, const Image& save) {
    std::vector<std::uint8_t> out(item.begin(), item.end());
    if (out.size() < save.size()) out.resize(save.size());
    std::copy(save.begin(), save.end(), out.begin());
    return out;
}

void PutRawSave(std::span<std::uint8_t> file, const SaveItem& item, const Image& save) {
    std::copy(save.begin(), save.end(), file.begin() + static_cast<std::ptrdiff_t>(item.at));
}

std::vector<std::uint8_t> SaveChunk(std::span<const std::uint8_t, ChunkHeadSize> typeTagAndSize,
                                    std::span<const std::uint8_t> stream) {
    std::vector<std::uint8_t> out;
    PutBe32(out, static_cast<std::uint32_t>(ItemStreamAt + stream.size()));
    out.insert(out.end(), typeTagAndSize.begin(), typeTagAndSize.end());
    out.insert(out.end(), stream.begin(), stream.end());
    PutBe32(out, Crc32(std::span(out).subspan(ChunkTypeAt)));
    return out;
}

std::vector<std::uint8_t> WithStream(std::span<const std::uint8_t> file, const SaveItem& item,
                                     std::span<const std::uint8_t> stream) {
    const auto at = [&file](std::uint64_t offset) { return file.begin() + static_cast<std::ptrdiff_t>(offset); };
    std::vector<std::uint8_t> out(file.begin(), at(item.chunkAt));
    // The type, tag and size as they were.
    const std::vector<std::uint8_t> chunk =
        SaveChunk(file.subspan(static_cast<std::size_t>(item.chunkAt + ChunkTypeAt)).first<ChunkHeadSize>(), stream);
    out.insert(out.end(), chunk.begin(), chunk.end());
    out.insert(out.end(), at(item.chunkEnd), file.end());
    return out;
}

namespace {

// Where a state's save item lies, as the layouts' table says it: in place
// in a raw state, packed in its chunk in a PNG one.
SavePlace PlaceOf(FileLayout layout, const SaveItem& item) {
    SavePlace place;
    place.layout = layout;
    switch (item.problem) {
    case Problem::NoSave: place.refusal = WriteRefusal::StateWithoutSave; return place;
    case Problem::Damaged: place.refusal = WriteRefusal::Damaged; return place;
    case Problem::None: break;
    }
    place.held = ImageSize;
    if (!item.packed()) {
        place.at = item.at;
        place.contentFrom = item.at;
        place.contentTo = item.at + item.size;
        return place;
    }
    place.packed = true;
    place.stream = item.stream;
    place.partFrom = item.chunkAt;
    place.partTo = item.chunkEnd;
    return place;
}

std::optional<SavePlace> FindWhole(const FileView& file, FileLayout layout, Form form) {
    const std::optional<std::vector<std::uint8_t>> whole = ReadWhole(file);
    if (!whole) return PlaceOf(layout, Damaged(form));
    return PlaceOf(layout, Find(*whole, form));
}

} // namespace

std::optional<SavePlace> FindRawState(const FileView& file) {
    if (!OpensRaw(file.length, file.head)) return std::nullopt;
    return FindWhole(file, FileLayout::MgbaState, Form::Raw);
}

std::optional<SavePlace> FindPngState(const FileView& file) {
    if (!IsPng(file.head) || !HoldsStateChunks(file.length, file.read)) return std::nullopt;
    return FindWhole(file, FileLayout::MgbaStatePng, Form::Png);
}

bool WritePngState(const WriteInput& in, std::vector<Edit>& edits) {
    const SavePlace& place = in.place;
    std::array<std::uint8_t, ChunkHeadSize> head{};
    if (in.file.read(head, place.partFrom + ChunkTypeAt) != head.size()) return false;
    edits.push_back({place.partFrom, place.partTo - place.partFrom, SaveChunk(head, in.stream)});
    return true;
}

namespace {

// A PNG state's save item inflated; empty where its stream is broken.
std::optional<std::vector<std::uint8_t>> Inflated(std::span<const std::uint8_t> file, const SaveItem& item,
                                                  const Codec& codec) {
    return codec.inflate(file.subspan(static_cast<std::size_t>(item.stream.at), static_cast<std::size_t>(item.stream.length)),
                         static_cast<std::size_t>(item.stream.size));
}

} // namespace

ReadSave Read(std::span<const std::uint8_t> file, const Codec& codec) {
    const std::optional<Form> form = FormOf(file);
    if (!form) return {Problem::Damaged};
    const SaveItem item = Find(file, *form);
    if (item.problem != Problem::None) return {item.problem};
    if (!item.packed()) return {Problem::None, SaveOf(file.subspan(static_cast<std::size_t>(item.at), ImageSize))};
    const std::optional<std::vector<std::uint8_t>> bytes = Inflated(file, item, codec);
    if (!bytes) return {Problem::Damaged};
    return {Problem::None, SaveOf(*bytes)};
}

Problem PutSave(std::vector<std::uint8_t>& file, const Image& save, const Codec& codec) {
    const std::optional<Form> form = FormOf(file);
    if (!form) return Problem::Damaged;
    const SaveItem item = Find(file, *form);
    if (item.problem != Problem::None) return item.problem;
    if (!item.packed()) {
        PutRawSave(file, item, save);
        return Problem::None;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = Inflated(file, item, codec);
    if (!bytes) return Problem::Damaged;
    file = WithStream(file, item, codec.deflate(WithSave(*bytes, save)));
    return Problem::None;
}

} // namespace vmx::mgba_state
