#include "foreign_file.h"

#include <algorithm>

namespace vmx {

namespace {

bool Holds(std::span<const std::uint8_t> head, const foreign::Part& part) {
    return head.size() >= part.at + part.bytes.size() &&
           std::equal(part.bytes.begin(), part.bytes.end(), head.begin() + static_cast<std::ptrdiff_t>(part.at));
}

template <std::size_t N>
bool Is(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& name) {
    return std::equal(name.begin(), name.end(), bytes.begin());
}

} // namespace

// Walks a PNG's chunks, each a 4-byte big-endian length, its 4-byte type,
// its data and a 4-byte CRC, for a save state's own.
bool HoldsStateChunks(std::uint64_t length, const ReadBytes& read) {
    const std::uint64_t end = std::min(length, foreign::PngChunksEnd);
    for (std::uint64_t at = foreign::PngSignature.size(); at + 8 <= end;) {
        std::array<std::uint8_t, 8> header{};
        if (read(header, at) != header.size()) return false;
        const std::span type(header.data() + 4, 4);
        if (Is(type, foreign::StateChunk) || Is(type, foreign::StateExtraChunk)) return true;
        if (Is(type, foreign::EndChunk)) return false;
        const std::uint64_t dataLength = std::uint64_t{header[0]} << 24 | std::uint64_t{header[1]} << 16 |
                                         std::uint64_t{header[2]} << 8 | header[3];
        at += 12 + dataLength;
    }
    return false;
}

ForeignFile ForeignFileOf(std::uint64_t length, std::span<const std::uint8_t> head, const ReadBytes& read) {
    for (const foreign::Opening& o : foreign::Openings) {
        if (!std::all_of(o.parts.begin(), o.parts.end(), [head](const foreign::Part& p) { return Holds(head, p); }))
            continue;
        if (o.name == "PNG" && HoldsStateChunks(length, read)) return ForeignFile::None;
        return o.kind;
    }
    return ForeignFile::None;
}

} // namespace vmx
