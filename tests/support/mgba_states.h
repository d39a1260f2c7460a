// mGBA's save states, spelled out apart from the code under test: a raw
// state (the machine state, then the extdata table and its items) and a PNG
// state (chunks in any order, mGBA's own among them, with zlib's streams and
// CRCs), with fields that a test may break.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "zlib_bytes.h"

namespace vmx::testing::mgba {

inline constexpr std::size_t MachineState = 0x61000;

// A machine state: the magic and version of mGBA 0.10, then bytes that
// differ from place to place.
inline Bytes MachineStateBytes() {
    Bytes s(MachineState);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::uint8_t>((i * 7 + i / 4096) & 0xFF);
    s[0] = 0x06, s[1] = 0x00, s[2] = 0x00, s[3] = 0x01;
    return s;
}

struct Extdata {
    std::uint32_t tag;
    Bytes bytes;
};

// A raw state: entries in the order given (mGBA's is ascending), their items
// after the table in the same order.
struct RawState {
    Bytes machine = MachineStateBytes();
    std::vector<Extdata> items;
    bool terminated = true;
    // Overrides of one entry's fields: its index, and the size or offset.
    std::optional<std::size_t> broken;
    std::optional<std::int32_t> brokenSize;
    std::optional<std::int64_t> brokenOffset;

    std::size_t tableEnd() const { return MachineState + 16 * (items.size() + (terminated ? 1 : 0)); }
    // Where item i lies.
    std::size_t itemAt(std::size_t i) const {
        std::size_t at = tableEnd();
        for (std::size_t k = 0; k < i; ++k) at += items[k].bytes.size();
        return at;
    }

    Bytes file() const {
        Bytes f = machine;
        if (items.empty()) return f;
        for (std::size_t i = 0; i < items.size(); ++i) {
            PutLe(f, items[i].tag, 4);
            const bool b = broken == i;
            PutLe(f, static_cast<std::uint32_t>(b && brokenSize ? *brokenSize : static_cast<std::int32_t>(items[i].bytes.size())), 4);
            PutLe(f, static_cast<std::uint64_t>(b && brokenOffset ? *brokenOffset : static_cast<std::int64_t>(itemAt(i))), 8);
        }
        if (terminated) f.resize(f.size() + 16, 0);
        for (const Extdata& item : items) f.insert(f.end(), item.bytes.begin(), item.bytes.end());
        return f;
    }
};

struct PngChunk {
    std::string type;
    Bytes data;
    std::optional<std::uint32_t> crc; // the right one where not given
};

inline Bytes ChunkBytes(const PngChunk& c) {
    Bytes f;
    PutBe32(f, static_cast<std::uint32_t>(c.data.size()));
    Bytes typeAndData(c.type.begin(), c.type.end());
    typeAndData.insert(typeAndData.end(), c.data.begin(), c.data.end());
    f.insert(f.end(), typeAndData.begin(), typeAndData.end());
    PutBe32(f, c.crc.value_or(ZlibCrc(typeAndData)));
    return f;
}

// A 2 x 1 picture: IHDR's fields, and the image data of its two rows of
// RGB, each row after its filter byte.
inline PngChunk Ihdr() {
    Bytes d;
    PutBe32(d, 2);
    PutBe32(d, 1);
    d.insert(d.end(), {8, 2, 0, 0, 0});
    return {"IHDR", d, {}};
}
inline PngChunk Idat() { return {"IDAT", Zlib({0, 0x20, 0x40, 0x60, 0x80, 0xA0, 0xC0}), {}}; }
inline PngChunk Iend() { return {"IEND", {}, {}}; }
inline PngChunk StateChunk(const Bytes& machine) { return {"gbAs", Zlib(machine), {}}; }
// A gbAx chunk; `size` stands in the chunk where given, else the item's own.
inline PngChunk ItemChunk(const Extdata& item, std::optional<std::uint32_t> size = std::nullopt) {
    Bytes d;
    PutLe(d, item.tag, 4);
    PutLe(d, size.value_or(static_cast<std::uint32_t>(item.bytes.size())), 4);
    const Bytes z = Zlib(item.bytes);
    d.insert(d.end(), z.begin(), z.end());
    return {"gbAx", d, {}};
}

inline Bytes PngFile(const std::vector<PngChunk>& chunks) {
    Bytes f{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const PngChunk& c : chunks) {
        const Bytes b = ChunkBytes(c);
        f.insert(f.end(), b.begin(), b.end());
    }
    return f;
}

// mGBA's metadata item: the time the state was made, in microseconds.
inline Extdata MetaTime() {
    Bytes t;
    PutLe(t, 1'767'000'000'000'000ull, 8);
    return {0x101, t};
}

} // namespace vmx::testing::mgba
