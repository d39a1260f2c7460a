// Files that are no save files, with the opening bytes that their formats
// fix, written out here apart from the code under test: a PNG (signature,
// IHDR, IDAT and IEND with their CRCs), a JPEG (SOI, a JFIF APP0), a GIF89a,
// a WebP (RIFF, its length, WEBP, a VP8L chunk), a GBA ROM (an ARM branch, the
// Nintendo logo, a title, the fixed 0x96 at 0xB2), a zip (a local file
// header) and a 7z archive (its signature header).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "temp_dir.h"

namespace vmx::testing {

inline void Append(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }
inline void AppendBe32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
inline void AppendLe(Bytes& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// CRC-32 as PNG and zip take it (reflected 0xEDB88320), bit by bit.
inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t n) {
    std::uint32_t c = 0xFFFF'FFFF;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB8'8320 : c >> 1;
    }
    return ~c;
}

// One PNG chunk: its length, type, data and the CRC of type and data.
inline void AppendPngChunk(Bytes& png, std::string_view type, const Bytes& data) {
    AppendBe32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t from = png.size();
    Append(png, type);
    png.insert(png.end(), data.begin(), data.end());
    AppendBe32(png, Crc32(png.data() + from, png.size() - from));
}

// A 240 by 160 PNG, a GBA screen's size, whose IDAT holds `pixels` bytes
// (not a real deflate stream: no reader here inflates it), with the chunks
// given after it (an mGBA save state's gbAs and gbAx) before IEND.
struct PngChunk {
    std::string type;
    Bytes data;
};
inline Bytes Png(std::size_t pixels = 1000, const std::vector<PngChunk>& after = {}) {
    Bytes png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes ihdr;
    AppendBe32(ihdr, 240);
    AppendBe32(ihdr, 160);
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, adaptive filters, not interlaced
    AppendPngChunk(png, "IHDR", ihdr);
    Bytes idat{0x78, 0x9C};
    idat.resize(pixels, 0x5A);
    AppendPngChunk(png, "IDAT", idat);
    for (const PngChunk& c : after) AppendPngChunk(png, c.type, c.data);
    AppendPngChunk(png, "IEND", {});
    return png;
}

inline Bytes Jpeg() {
    Bytes j{0xFF, 0xD8,                                      // SOI
            0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, // APP0, its length, JFIF
            0x01, 0x01, 0x00, 0x00, 0x48, 0x00, 0x48, 0x00, 0x00,
            0xFF, 0xDB, 0x00, 0x43, 0x00};                   // then a quantisation table
    j.resize(700, 0x10);
    j.insert(j.end(), {0xFF, 0xD9});                          // EOI
    return j;
}

inline Bytes Gif() {
    Bytes g;
    Append(g, "GIF89a");
    g.insert(g.end(), {0xF0, 0x00, 0xA0, 0x00, 0xF7, 0x00, 0x00}); // 240 by 160, a global colour table
    g.resize(800, 0x33);
    g.push_back(0x3B); // the trailer
    return g;
}

inline Bytes Webp() {
    Bytes chunk;
    Append(chunk, "VP8L");
    AppendLe(chunk, 600, 4);
    chunk.push_back(0x2F); // the lossless signature
    chunk.resize(8 + 600, 0x47);
    Bytes w;
    Append(w, "RIFF");
    AppendLe(w, 4 + chunk.size(), 4);
    Append(w, "WEBP");
    w.insert(w.end(), chunk.begin(), chunk.end());
    return w;
}

inline constexpr std::array<std::uint8_t, 156> NintendoLogo{
    0x24, 0xFF, 0xAE, 0x51, 0x69, 0x9A, 0xA2, 0x21, 0x3D, 0x84, 0x82, 0x0A, 0x84, 0xE4, 0x09, 0xAD,
    0x11, 0x24, 0x8B, 0x98, 0xC0, 0x81, 0x7F, 0x21, 0xA3, 0x52, 0xBE, 0x19, 0x93, 0x09, 0xCE, 0x20,
    0x10, 0x46, 0x4A, 0x4A, 0xF8, 0x27, 0x31, 0xEC, 0x58, 0xC7, 0xE8, 0x33, 0x82, 0xE3, 0xCE, 0xBF,
    0x85, 0xF4, 0xDF, 0x94, 0xCE, 0x4B, 0x09, 0xC1, 0x94, 0x56, 0x8A, 0xC0, 0x13, 0x72, 0xA7, 0xFC,
    0x9F, 0x84, 0x4D, 0x73, 0xA3, 0xCA, 0x9A, 0x61, 0x58, 0x97, 0xA3, 0x27, 0xFC, 0x03, 0x98, 0x76,
    0x23, 0x1D, 0xC7, 0x61, 0x03, 0x04, 0xAE, 0x56, 0xBF, 0x38, 0x84, 0x00, 0x40, 0xA7, 0x0E, 0xFD,
    0xFF, 0x52, 0xFE, 0x03, 0x6F, 0x95, 0x30, 0xF1, 0x97, 0xFB, 0xC0, 0x85, 0x60, 0xD6, 0x80, 0x25,
    0xA9, 0x63, 0xBE, 0x03, 0x01, 0x4E, 0x38, 0xE2, 0xF9, 0xA2, 0x34, 0xFF, 0xBB, 0x3E, 0x03, 0x44,
    0x78, 0x00, 0x90, 0xCB, 0x88, 0x11, 0x3A, 0x94, 0x65, 0xC0, 0x7C, 0x63, 0x87, 0xF0, 0x3C, 0xAF,
    0xD6, 0x25, 0xE4, 0x8B, 0x38, 0x0A, 0xAC, 0x72, 0x21, 0xD4, 0xF8, 0x07,
};

// A GBA ROM image of `length` bytes: a branch over the header, the logo, the
// title DOOM, game code ADME, maker 70, the fixed byte, the header's
// checksum, then code-like bytes.
inline Bytes GbaRom(std::size_t length = 4096) {
    Bytes rom(length);
    for (std::size_t i = 0xC0; i < length; ++i) rom[i] = static_cast<std::uint8_t>((i * 13 + 5) % 253);
    const std::array<std::uint8_t, 4> branch{0x2E, 0x00, 0x00, 0xEA}; // b 0xC0
    std::copy(branch.begin(), branch.end(), rom.begin());
    std::copy(NintendoLogo.begin(), NintendoLogo.end(), rom.begin() + 4);
    std::fill(rom.begin() + 0xA0, rom.begin() + 0xC0, 0);
    constexpr char id[] = "DOOM\0\0\0\0\0\0\0\0ADME70"; // the title, the game code, the maker
    std::copy(id, id + sizeof id - 1, rom.begin() + 0xA0);
    rom[0xB2] = 0x96;
    std::uint8_t sum = 0;
    for (std::size_t i = 0xA0; i < 0xBD; ++i) sum = static_cast<std::uint8_t>(sum - rom[i]);
    rom[0xBD] = static_cast<std::uint8_t>(sum - 0x19);
    return rom;
}

// A zip of one stored file, notes.txt.
inline Bytes Zip() {
    const std::string_view name = "notes.txt", text = "Level 3 password? Ask Ian.\n";
    const std::uint32_t crc = Crc32(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    Bytes z;
    Append(z, "PK\x03\x04");
    AppendLe(z, 10, 2); // version needed
    AppendLe(z, 0, 2);  // flags
    AppendLe(z, 0, 2);  // stored
    AppendLe(z, 0, 4);  // time, date
    AppendLe(z, crc, 4);
    AppendLe(z, text.size(), 4);
    AppendLe(z, text.size(), 4);
    AppendLe(z, name.size(), 2);
    AppendLe(z, 0, 2);
    Append(z, name);
    Append(z, text);
    const std::size_t central = z.size();
    Append(z, "PK\x01\x02");
    AppendLe(z, 20, 2);
    AppendLe(z, 10, 2);
    AppendLe(z, 0, 8);
    AppendLe(z, crc, 4);
    AppendLe(z, text.size(), 4);
    AppendLe(z, text.size(), 4);
    AppendLe(z, name.size(), 2);
    z.insert(z.end(), 2 + 2 + 2 + 2 + 4 + 4, 0); // extra, comment, disk, attributes, offset 0
    Append(z, name);
    const std::size_t centralSize = z.size() - central;
    Append(z, "PK\x05\x06");
    AppendLe(z, 0, 4);
    AppendLe(z, 1, 2);
    AppendLe(z, 1, 2);
    AppendLe(z, centralSize, 4);
    AppendLe(z, central, 4);
    AppendLe(z, 0, 2);
    return z;
}

// A 7z archive's signature header: the signature, version 0.4, then the
// start header's CRC and the next header's place (zeros here).
inline Bytes SevenZip() {
    Bytes s{'7', 'z', 0xBC, 0xAF, 0x27, 0x1C, 0x00, 0x04};
    s.resize(32 + 100, 0);
    return s;
}

} // namespace vmx::testing
