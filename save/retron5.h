// The save files of the Retron 5: a header, then the save's data, zlib-
// compressed where a flag says so. Integers are little-endian.
//
// | Offset | Field                                                     |
// |--------|-----------------------------------------------------------|
// | 0      | "RTN5"                                                    |
// | 4      | u16 version: 1                                            |
// | 6      | u16 flags: bit 0, the data is a zlib stream               |
// | 8      | u32 original size: the data's, uncompressed               |
// | 12     | u32 packed size: the zlib stream's                        |
// | 16     | u32 data offset, from the header's start: 24              |
// | 20     | u32 CRC-32 of the data, uncompressed                      |
// | 24     | the data: the save as a .sav holds it                     |
//
// One file in the wild has 0x20000 zero bytes before its header; they are
// read past and kept. So is whatever follows the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "codec.h"
#include "save_file.h"

namespace vmx {
struct FileView;
struct WriteInput;
struct NewFileParts;
} // namespace vmx

namespace vmx::retron5 {

inline constexpr std::string_view Magic = "RTN5";
inline constexpr std::size_t MagicAt = 0;
inline constexpr std::size_t VersionAt = 4;      // u16
inline constexpr std::size_t FlagsAt = 6;        // u16
inline constexpr std::size_t OriginalSizeAt = 8; // u32
inline constexpr std::size_t PackedSizeAt = 12;  // u32
inline constexpr std::size_t DataOffsetAt = 16;  // u32
inline constexpr std::size_t CrcAt = 20;         // u32
inline constexpr std::size_t HeaderSize = 24;
inline constexpr std::uint16_t Version = 1;
inline constexpr std::uint16_t ZlibFlag = 1;
inline constexpr std::uint64_t PaddedHeaderAt = 0x2'0000; // after that many zero bytes
static_assert(CrcAt + 4 == HeaderSize);

enum class Problem {
    None,
    Damaged, // cut short, another version, a data offset inside the header, data past the end, or shorter than a save
};

// A Retron 5 file's header as it stands, and where its data lie.
struct Place {
    Problem problem = Problem::None;
    std::uint64_t headerAt = 0; // 0, or PaddedHeaderAt
    std::uint16_t version = 0;
    std::uint16_t flags = 0;
    std::uint32_t originalSize = 0;
    std::uint32_t packedSize = 0;
    std::uint32_t dataOffset = 0;
    std::uint32_t crc = 0;

    bool packed() const { return (flags & ZlibFlag) != 0; }
    std::uint64_t dataAt() const { return headerAt + dataOffset; }
    // Where the data end in the file: the stream's end, where packed.
    std::uint64_t dataEnd() const { return dataAt() + (packed() ? packedSize : originalSize); }
    PackedStream stream() const { return {dataAt(), packedSize, originalSize}; }
};

// A Retron 5 file, told by its magic at 0, or at PaddedHeaderAt after zero
// bytes alone; empty for any other file. Nothing is inflated here.
std::optional<Place> Find(std::span<const std::uint8_t> file);

// The save, from the data uncompressed (at least 512 bytes, as Find sees
// to): an unpacked file's lie at dataAt(), a packed one's are its stream
// inflated.
Image SaveOf(std::span<const std::uint8_t> data);
// Whether the header's CRC is that of the data, uncompressed.
bool CrcHolds(const Place& place, std::span<const std::uint8_t> data);
// The data with the save in place of their first 512 bytes.
std::vector<std::uint8_t> WithSave(std::span<const std::uint8_t> data, const Image& save);

// The file with new data: `data` uncompressed, and where the place is
// packed `stream`, the zlib stream made of them. The header's sizes and CRC
// are those of the new data; every byte before the header, the rest of it,
// and every byte after the old data stay as they were.
std::vector<std::uint8_t> WithData(std::span<const std::uint8_t> file, const Place& place,
                                   std::span<const std::uint8_t> data, std::span<const std::uint8_t> stream = {});

// A new file of version 1 that holds `data` (the save, or a save followed
// by more), packed where `stream` (the data's zlib stream) is given.
std::vector<std::uint8_t> NewFile(std::span<const std::uint8_t> data,
                                  std::optional<std::span<const std::uint8_t>> stream = std::nullopt);

// ---- All of it at once, with a Codec that inflates and deflates ----

struct ReadSave {
    Problem problem = Problem::None;
    Image save{};          // all zero where there is a problem
    bool crcHolds = false; // a wrong CRC is told, and made anew by a write
};
// The save of a file that Find finds a Retron 5 file.
ReadSave Read(std::span<const std::uint8_t> file, const Codec& codec);
// Writes the save into the file in memory, packed as it was, or gives the
// problem and leaves the file as it was.
Problem PutSave(std::vector<std::uint8_t>& file, const Image& save, const Codec& codec);
// A new file holding the save, packed unless asked otherwise, its data the
// save followed by 0xFF up to `length` where that is more.
std::vector<std::uint8_t> NewFile(const Image& save, const Codec& codec, bool packed = true,
                                  std::size_t length = ImageSize);

// ---- The layout's entry (layouts.h) ----

// A file with the magic at 0, or at PaddedHeaderAt after zeros alone, read
// whole: the save at the data's start, in the file or packed in the stream,
// or the refusal of a damaged one.
std::optional<SavePlace> FindFile(const FileView& file);
// The save, and the header's CRC anew (and its sizes, where packed, with
// the new stream in place of the old).
bool WriteFile(const WriteInput& in, std::vector<Edit>& edits);
// A packed NewFile, with the parts' codec (none: refused).
std::optional<std::vector<std::uint8_t>> MakeFile(const Image& save, const NewFileParts& parts);

} // namespace vmx::retron5
