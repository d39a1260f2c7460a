/*
 * Parses, rewrites and builds Retron 5 save containers. Find turns the header into a Place, and
 * the code for existing files takes its offsets from that, so the Place has to be free of a
 * problem before its data are touched. Read and PutSave handle a whole file in memory with a
 * Codec. FindFile and WriteFile instead describe offsets and edits, and leave inflating, deflating
 * and applying the edits to the caller. On both paths the CRC covers the uncompressed data, not
 * the packed stream.
 */
#include "retron5.h"

#include <algorithm>

#include "crc32.h"
#include "layouts.h"

namespace vmx::retron5 {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Starts from the highest byte, so the byte at `at` ends up lowest: 18 00 00 00 (hex) gives 0x18,
// 24. There is no bounds check; the caller's span must hold at + bytes, with bytes at most 4.
std::uint32_t LeAt(Bytes b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

void PutLe(std::span<std::uint8_t> b, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

bool MagicAtOffset(Bytes file, std::uint64_t at) {
    // The size test comes first, so a short or empty file gives false before an iterator past its
    // end is formed.
    return file.size() >= at + Magic.size() &&
           std::equal(Magic.begin(), Magic.end(), file.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

std::optional<std::uint64_t> HeaderAt(Bytes file) {
    if (MagicAtOffset(file, 0)) return 0;
    // The magic is tested before the zeros, so the long scan runs only for a file that has the
    // magic there.
    if (MagicAtOffset(file, PaddedHeaderAt) &&
        std::all_of(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(PaddedHeaderAt), [](std::uint8_t b) { return b == 0; }))
        return PaddedHeaderAt;
    return std::nullopt;
}

// The sums behind dataEnd() are 64-bit, so large 32-bit offsets and sizes cannot wrap round and
// pass. An unpacked file with its header at 0, data offset 24 and size 512 must be at least 536
// bytes long.
bool Sound(const Place& p, std::uint64_t length) {
    // An unpacked file's data are read in place and need no upper bound.
    return p.version == Version && p.dataOffset >= HeaderSize && p.originalSize >= ImageSize &&
           (!p.packed() || p.originalSize <= LargestSave) && p.dataEnd() <= length;
}

} // namespace

// An empty result means another kind of file; a Place with a problem means the magic was found but
// the rest cannot be used.
std::optional<Place> Find(std::span<const std::uint8_t> file) {
    const std::optional<std::uint64_t> headerAt = HeaderAt(file);
    if (!headerAt) return std::nullopt;
    Place p;
    p.headerAt = *headerAt;
    // Without a full header the subspan below would be out of range, so only headerAt is set in
    // this case.
    if (file.size() < p.headerAt + HeaderSize) {
        p.problem = Problem::Damaged;
        return p;
    }
    const Bytes h = file.subspan(static_cast<std::size_t>(p.headerAt), HeaderSize);
    p.version = static_cast<std::uint16_t>(LeAt(h, VersionAt, 2));
    p.flags = static_cast<std::uint16_t>(LeAt(h, FlagsAt, 2));
    p.originalSize = LeAt(h, OriginalSizeAt, 4);
    p.packedSize = LeAt(h, PackedSizeAt, 4);
    p.dataOffset = LeAt(h, DataOffsetAt, 4);
    p.crc = LeAt(h, CrcAt, 4);
    if (!Sound(p, file.size())) p.problem = Problem::Damaged;
    return p;
}

Image SaveOf(std::span<const std::uint8_t> data) {
    Image save{};
    std::copy_n(data.begin(), std::min(data.size(), save.size()), save.begin());
    return save;
}

bool CrcHolds(const Place& place, std::span<const std::uint8_t> data) { return Crc32(data) == place.crc; }

// Data shorter than a save grow to its size; bytes past the save are kept.
std::vector<std::uint8_t> WithSave(std::span<const std::uint8_t> data, const Image& save) {
    std::vector<std::uint8_t> out(data.begin(), data.end());
    if (out.size() < save.size()) out.resize(save.size());
    std::copy(save.begin(), save.end(), out.begin());
    return out;
}

// The place must be one that Find gave without a problem for this same file, since its offsets
// become iterators unchecked.
std::vector<std::uint8_t> WithData(std::span<const std::uint8_t> file, const Place& place,
                                   std::span<const std::uint8_t> data, std::span<const std::uint8_t> stream) {
    const auto at = [&file](std::uint64_t offset) { return file.begin() + static_cast<std::ptrdiff_t>(offset); };
    const Bytes stored = place.packed() ? stream : data;
    // Copying up to dataAt() also keeps the padding before the header and any gap between header
    // and data.
    std::vector<std::uint8_t> out(file.begin(), at(place.dataAt()));
    // This span points into `out`, so the header has to be patched before the inserts below, which
    // may reallocate.
    const auto header = std::span(out).subspan(static_cast<std::size_t>(place.headerAt), HeaderSize);
    PutLe(header, OriginalSizeAt, static_cast<std::uint32_t>(data.size()), 4);
    if (place.packed()) PutLe(header, PackedSizeAt, static_cast<std::uint32_t>(stream.size()), 4);
    PutLe(header, CrcAt, Crc32(data), 4);
    out.insert(out.end(), stored.begin(), stored.end());
    // The tail starts at the old end of the data: if a 100-byte stream at 24 becomes 120 bytes,
    // what stood at 124 moves to 144.
    out.insert(out.end(), at(place.dataEnd()), file.end());
    return out;
}

std::vector<std::uint8_t> NewFile(std::span<const std::uint8_t> data, std::optional<std::span<const std::uint8_t>> stream) {
    std::vector<std::uint8_t> out(HeaderSize);
    std::copy(Magic.begin(), Magic.end(), out.begin() + MagicAt);
    PutLe(out, VersionAt, Version, 2);
    PutLe(out, FlagsAt, stream ? ZlibFlag : 0, 2);
    PutLe(out, OriginalSizeAt, static_cast<std::uint32_t>(data.size()), 4);
    // Unpacked, both size fields hold the data's length.
    PutLe(out, PackedSizeAt, static_cast<std::uint32_t>(stream ? stream->size() : data.size()), 4);
    PutLe(out, DataOffsetAt, HeaderSize, 4);
    PutLe(out, CrcAt, Crc32(data), 4);
    const Bytes stored = stream ? *stream : data;
    out.insert(out.end(), stored.begin(), stored.end());
    return out;
}

namespace {

// The data uncompressed; empty where the stream is broken.
std::optional<std::vector<std::uint8_t>> DataOf(Bytes file, const Place& p, const Codec& codec) {
    // Find has already checked that dataEnd() lies within the file, so neither branch reaches past
    // it.
    if (!p.packed()) {
        const auto from = file.begin() + static_cast<std::ptrdiff_t>(p.dataAt());
        return std::vector<std::uint8_t>(from, from + static_cast<std::ptrdiff_t>(p.originalSize));
    }
    return codec.inflate(file.subspan(static_cast<std::size_t>(p.dataAt()), p.packedSize), p.originalSize);
}

} // namespace

ReadSave Read(std::span<const std::uint8_t> file, const Codec& codec) {
    const std::optional<Place> place = Find(file);
    if (!place || place->problem != Problem::None) return {Problem::Damaged};
    const std::optional<std::vector<std::uint8_t>> data = DataOf(file, *place, codec);
    if (!data) return {Problem::Damaged};
    // A wrong CRC is reported beside the save and does not make the read fail.
    return {Problem::None, SaveOf(*data), CrcHolds(*place, *data)};
}

Problem PutSave(std::vector<std::uint8_t>& file, const Image& save, const Codec& codec) {
    const std::optional<Place> place = Find(file);
    if (!place || place->problem != Problem::None) return Problem::Damaged;
    const std::optional<std::vector<std::uint8_t>> data = DataOf(file, *place, codec);
    if (!data) return Problem::Damaged;
    const std::vector<std::uint8_t> changed = WithSave(*data, save);
    if (!place->packed()) {
        // WithData builds a separate vector from the old bytes, so `file` is replaced only once
        // the result is complete.
        file = WithData(file, *place, changed);
        return Problem::None;
    }
    file = WithData(file, *place, changed, codec.deflate(changed));
    return Problem::None;
}

std::vector<std::uint8_t> NewFile(const Image& save, const Codec& codec, bool packed, std::size_t length) {
    // A `length` below the save's size is raised to it; 8192 gives the 512 bytes of the save and
    // 7680 of fill.
    std::vector<std::uint8_t> data(std::max(length, save.size()), FillByte);
    std::copy(save.begin(), save.end(), data.begin());
    if (!packed) return NewFile(data);
    const std::vector<std::uint8_t> stream = codec.deflate(data);
    return NewFile(data, std::span<const std::uint8_t>(stream));
}

namespace {

std::vector<std::uint8_t> Le32Bytes(std::initializer_list<std::uint32_t> values) {
    std::vector<std::uint8_t> out(4 * values.size());
    std::size_t at = 0;
    for (std::uint32_t v : values) PutLe(out, (at++) * 4, v, 4);
    return out;
}

} // namespace

std::optional<SavePlace> FindFile(const FileView& file) {
    const auto magicAt = [&file](std::uint64_t at) {
        std::array<std::uint8_t, Magic.size()> b{};
        return file.read(b, at) == b.size() && MagicAtOffset(b, 0);
    };
    // A cheap test on the head and four more bytes, made before the whole file is read; Find then
    // checks the rest of the zeros.
    const bool padded = file.head.size() == ImageSize &&
                        std::all_of(file.head.begin(), file.head.end(), [](std::uint8_t b) { return b == 0; }) &&
                        file.length >= PaddedHeaderAt + Magic.size() && magicAt(PaddedHeaderAt);
    if (!MagicAtOffset(file.head, 0) && !padded) return std::nullopt;
    SavePlace place;
    place.layout = FileLayout::Retron5;
    const std::optional<std::vector<std::uint8_t>> whole = ReadWhole(file);
    const std::optional<Place> found = whole ? Find(*whole) : std::nullopt;
    if (!found && padded) return std::nullopt; // the bytes before the magic are not all zero
    // With the magic at 0, a file that cannot be read whole is also claimed here and refused as
    // damaged.
    if (!found || found->problem != Problem::None) {
        place.refusal = WriteRefusal::Damaged;
        return place;
    }
    const Place& p = *found;
    place.held = ImageSize;
    // WriteFile takes the header's position from partFrom.
    place.partFrom = p.headerAt;
    place.partTo = p.dataEnd();
    place.sumAt = p.headerAt + CrcAt;
    // For a packed save `at` counts within the inflated bytes, so the file offsets below are not
    // set.
    if (p.packed()) {
        place.packed = true;
        place.stream = p.stream();
        return place;
    }
    place.at = p.dataAt();
    place.contentFrom = place.sumFrom = p.dataAt();
    place.sumLength = p.originalSize;
    // The content is all of the data, so the blank check also sees bytes past the save. With the
    // header at 0, offset 24 and size 8192, it runs from 24 to 8216.
    place.contentTo = p.dataAt() + p.originalSize;
    return place;
}

// Edits use offsets in the old file and are added in ascending order, because ApplyEdits works
// from the last back.
bool WriteFile(const WriteInput& in, std::vector<Edit>& edits) {
    const SavePlace& place = in.place;
    const std::uint64_t headerAt = place.partFrom;
    if (place.packed) {
        // The two sizes are neighbours in the header, so one 8-byte edit covers both.
        edits.push_back({headerAt + OriginalSizeAt, 8,
                         Le32Bytes({static_cast<std::uint32_t>(in.data.size()), static_cast<std::uint32_t>(in.stream.size())})});
        edits.push_back({place.sumAt, 4, Le32Bytes({Crc32(in.data)})});
        // The length is the old stream's, so a new stream of another size changes the file's
        // length.
        edits.push_back({place.stream.at, place.stream.length, {in.stream.begin(), in.stream.end()}});
        return true;
    }
    // The CRC of the data with the new save at their start and the rest as
    // they stand, read in chunks.
    std::uint32_t crc = Crc32(in.save);
    std::array<std::uint8_t, 16'384> chunk;
    // Starts after the old save, which is about to be replaced; data of exactly 512 bytes skip the
    // loop.
    for (std::uint64_t at = place.at + ImageSize; at < place.sumFrom + place.sumLength;) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), place.sumFrom + place.sumLength - at));
        // Fails before an edit is added; the caller turns this into a refusal.
        if (in.file.read(std::span(chunk.data(), want), at) != want) return false;
        crc = Crc32(std::span(chunk.data(), want), crc);
        at += want;
    }
    edits.push_back({place.sumAt, 4, Le32Bytes({crc})});
    edits.push_back({place.at, ImageSize, {in.save.begin(), in.save.end()}});
    return true;
}

std::optional<std::vector<std::uint8_t>> MakeFile(const Image& save, const NewFileParts& parts) {
    if (!parts.codec) return std::nullopt;
    return NewFile(save, *parts.codec);
}

} // namespace vmx::retron5
