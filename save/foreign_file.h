// Files that plainly are not save files, told by their opening bytes: a
// picture, a GBA cartridge's ROM image, an archive. Each kind's bytes are
// those its own format fixes at its start, so no save of the game's (whose
// first record opens with its marker and a difficulty of 0 to 3, or, back to
// front, with slot 1's code) can open with them. Such a file is never
// written: a slip of the name would cost its bytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "save_file.h"

namespace vmx {

namespace foreign {

// What one kind of file holds at fixed offsets: all of its parts, each at its own offset.
struct Part {
    std::uint64_t at;
    std::span<const std::uint8_t> bytes;
};
struct Opening {
    ForeignFile kind;
    std::string_view name;
    std::array<Part, 2> parts; // an empty second part matches anything
};

inline constexpr std::array<std::uint8_t, 8> PngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
inline constexpr std::array<std::uint8_t, 3> JpegStart{0xFF, 0xD8, 0xFF}; // SOI, then the next marker's 0xFF
inline constexpr std::array<std::uint8_t, 6> Gif87a{'G', 'I', 'F', '8', '7', 'a'};
inline constexpr std::array<std::uint8_t, 6> Gif89a{'G', 'I', 'F', '8', '9', 'a'};
inline constexpr std::array<std::uint8_t, 4> Riff{'R', 'I', 'F', 'F'};
inline constexpr std::array<std::uint8_t, 4> Webp{'W', 'E', 'B', 'P'};
inline constexpr std::uint64_t WebpAt = 8; // after RIFF's length
inline constexpr std::array<std::uint8_t, 4> ZipEntry{'P', 'K', 0x03, 0x04};
inline constexpr std::array<std::uint8_t, 4> ZipEmpty{'P', 'K', 0x05, 0x06}; // an archive of no entries: its end record alone
inline constexpr std::array<std::uint8_t, 6> SevenZip{'7', 'z', 0xBC, 0xAF, 0x27, 0x1C};

// The logo that every GBA cartridge's header holds at 4, which the console
// checks before it starts the game, and the header's fixed byte.
inline constexpr std::uint64_t GbaLogoAt = 4;
inline constexpr std::array<std::uint8_t, 156> GbaLogo{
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
inline constexpr std::uint64_t GbaFixedAt = 0xB2;
inline constexpr std::array<std::uint8_t, 1> GbaFixed{0x96};

inline constexpr std::array Openings{
    Opening{ForeignFile::Picture, "PNG", {{{0, PngSignature}, {}}}},
    Opening{ForeignFile::Picture, "JPEG", {{{0, JpegStart}, {}}}},
    Opening{ForeignFile::Picture, "GIF", {{{0, Gif87a}, {}}}},
    Opening{ForeignFile::Picture, "GIF", {{{0, Gif89a}, {}}}},
    Opening{ForeignFile::Picture, "WebP", {{{0, Riff}, {WebpAt, Webp}}}},
    Opening{ForeignFile::GameRom, "GBA ROM", {{{GbaLogoAt, GbaLogo}, {GbaFixedAt, GbaFixed}}}},
    Opening{ForeignFile::Archive, "zip", {{{0, ZipEntry}, {}}}},
    Opening{ForeignFile::Archive, "zip", {{{0, ZipEmpty}, {}}}},
    Opening{ForeignFile::Archive, "7z", {{{0, SevenZip}, {}}}},
};

// Every opening lies within the head that every reader takes first.
constexpr bool WithinTheHead() {
    for (const Opening& o : Openings)
        for (const Part& p : o.parts)
            if (p.at + p.bytes.size() > ImageSize) return false;
    return true;
}
static_assert(WithinTheHead());

// An mGBA save state is a PNG, its screenshot, with the state in chunks of
// its own after the picture's: such a PNG is no picture. Its chunks are
// looked for as far as a chunk header lies within the first PngChunksEnd
// bytes, past a screenshot's pixels (240 by 160, some 116 KB at most
// deflated).
inline constexpr std::array<std::uint8_t, 4> StateChunk{'g', 'b', 'A', 's'};
inline constexpr std::array<std::uint8_t, 4> StateExtraChunk{'g', 'b', 'A', 'x'};
inline constexpr std::array<std::uint8_t, 4> EndChunk{'I', 'E', 'N', 'D'};
inline constexpr std::uint64_t PngChunksEnd = 131'072;

} // namespace foreign

// Whether a PNG (its signature already seen) carries an mGBA save state's
// own chunks, walked as far as PngChunksEnd.
bool HoldsStateChunks(std::uint64_t length, const ReadBytes& read);

// What the file of `length` bytes is, if it plainly is no save file: its
// head (at most ImageSize bytes) already read, `read` for a PNG's chunks.
ForeignFile ForeignFileOf(std::uint64_t length, std::span<const std::uint8_t> head, const ReadBytes& read);

} // namespace vmx
