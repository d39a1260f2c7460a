// mGBA's save states (GAME.ss0 to GAME.ss9), which carry the cartridge's
// save inside them, in either of the two forms mGBA writes. All of it is read
// and written in memory: a state is a few hundred KiB.
//
// The raw form; integers little-endian:
// | Offset  | Field                                                       |
// |---------|-------------------------------------------------------------|
// | 0       | the machine state, 0x61000 bytes; its first u32 is          |
// |         | 0x01000000 plus the state's version                         |
// | 0x61000 | the extdata table: 16-byte entries (below) in ascending tag |
// |         | order, ended by an entry of tag 0, all zero                 |
// | ...     | each entry's bytes, at its offset                           |
// A state saved with no extdata at all ends at 0x61000.
//
// The PNG form, which mGBA's Qt front end writes by default: a PNG whose
// picture is the screenshot, with chunks of mGBA's own beside the image
// data. Each chunk is a u32 length (big-endian), its type, its data and a
// CRC-32 (big-endian) of the type and data. mGBA writes its chunks after
// the image data and reads them wherever they stand.
// | Chunk | Data                                                         |
// |-------|--------------------------------------------------------------|
// | gbAs  | the machine state, zlib-compressed                           |
// | gbAx  | one extdata item: u32 tag, u32 size uncompressed (both       |
// |       | little-endian), then the item's bytes as a zlib stream       |
//
// Extdata tag 2 is the cartridge's save as a .sav holds it, the game's 512
// bytes at its start. A tag that comes twice counts as its last, as mGBA
// reads it.
#pragma once

#include <array>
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
} // namespace vmx

namespace vmx::mgba_state {

// ---- The raw form ----
inline constexpr std::uint64_t MachineStateSize = 0x6'1000;
inline constexpr std::uint32_t Magic = 0x0100'0000; // plus the version, which stays below 0x10000
// A file that opens with the magic is a raw state, cut short where it is
// shorter than a machine state, once it is longer than any file that holds
// a plain save: a save chip holds 128 KiB at most, a .srm (SrmLength) is
// the longest file of the table with a save at a fixed place, and emulators
// add no more than a clock's few bytes after a chip's. Up to that length
// the magic alone proves nothing: a reversed save of the game opens with
// its bytes where the first slot's options are 0 and its level 1.
inline constexpr std::uint64_t LongestPlainFile = SrmLength;
static_assert(LongestPlainFile >= LargestSave && LongestPlainFile < MachineStateSize);
inline constexpr std::uint64_t TableAt = MachineStateSize;
// An extdata entry.
inline constexpr std::size_t EntrySize = 16;
inline constexpr std::size_t EntryTagAt = 0;    // u32
inline constexpr std::size_t EntrySizeAt = 4;   // s32
inline constexpr std::size_t EntryOffsetAt = 8; // s64, from the file's start
inline constexpr std::uint32_t SaveTag = 2;

// ---- The PNG form ----
inline constexpr std::array<std::uint8_t, 8> PngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
inline constexpr std::size_t ChunkLengthAt = 0; // u32 big-endian: the data's length
inline constexpr std::size_t ChunkTypeAt = 4;
inline constexpr std::size_t ChunkDataAt = 8;   // then the CRC-32 of the type and data
inline constexpr std::size_t ChunkOverhead = 12;
inline constexpr std::uint32_t LongestChunk = 0x7FFF'FFFF; // the PNG limit of a chunk's length
inline constexpr std::string_view StateChunk = "gbAs";
inline constexpr std::string_view ItemChunk = "gbAx";
inline constexpr std::string_view EndChunk = "IEND";
// Within a gbAx chunk's data.
inline constexpr std::size_t ItemTagAt = 0;    // u32 little-endian
inline constexpr std::size_t ItemSizeAt = 4;   // u32 little-endian
inline constexpr std::size_t ItemStreamAt = 8; // the zlib stream, to the end of the data

enum class Form { Raw, Png };

// The form of a state: a raw one by its magic and a length past
// LongestPlainFile (shorter than a machine state, it is damaged), a PNG one
// by its signature and a gbAs chunk; empty for any other file, such as a
// PNG that is only a picture.
std::optional<Form> FormOf(std::span<const std::uint8_t> file);

// Why a state's save cannot be read or written.
enum class Problem {
    None,
    NoSave,  // saved without its save data: no extdata item of tag 2
    Damaged, // cut short, an image chunk's CRC wrong, a save shorter than 512 bytes or that does not inflate to its size
};

// Where a state keeps its save: the extdata item of tag 2.
struct SaveItem {
    Form form = Form::Raw;
    Problem problem = Problem::None;
    std::uint64_t size = 0; // the item's bytes uncompressed, the save the first 512 of them
    // The raw form: the item's first byte in the file.
    std::uint64_t at = 0;
    // The PNG form: the gbAx chunk, from its length to the end of its CRC,
    // and the zlib stream inside it (stream.size is `size`).
    std::uint64_t chunkAt = 0;
    std::uint64_t chunkEnd = 0;
    PackedStream stream;

    bool packed() const { return form == Form::Png; }
};

// The save item of a state of the form given (as FormOf tells it). Nothing
// is inflated here: a packed item's stream is found and left to the caller.
// A PNG state is read as mGBA reads it: a wrong CRC on one of the image's
// own chunks (IHDR, IDAT, IEND) fails it, one on mGBA's chunks or another
// ancillary chunk does not (a write of the save's chunk makes its CRC anew).
SaveItem Find(std::span<const std::uint8_t> file, Form form);

// The save, from the item's bytes uncompressed (at least 512 of them, as
// Find sees to): a raw state's lie in the file at `at`, a PNG state's are its
// stream inflated.
Image SaveOf(std::span<const std::uint8_t> item);
// The item's bytes with the save in place of their first 512.
std::vector<std::uint8_t> WithSave(std::span<const std::uint8_t> item, const Image& save);

// A raw state's save written in place: the 512 bytes of the item, nothing
// else. The item is Find's, with no problem.
void PutRawSave(std::span<std::uint8_t> file, const SaveItem& item, const Image& save);
// A PNG state with its save item's chunk made anew around `stream` (the new
// item bytes deflated): the same tag and size, the new length and CRC. Every
// other byte and chunk stays as it was.
std::vector<std::uint8_t> WithStream(std::span<const std::uint8_t> file, const SaveItem& item,
                                     std::span<const std::uint8_t> stream);
// That chunk alone: `typeTagAndSize` the 12 bytes from its type on as they
// stand, then the stream, with its length and CRC.
inline constexpr std::size_t ChunkHeadSize = 4 + ItemStreamAt; // the type, the tag and the size
std::vector<std::uint8_t> SaveChunk(std::span<const std::uint8_t, ChunkHeadSize> typeTagAndSize,
                                    std::span<const std::uint8_t> stream);

// ---- The layouts' entries (layouts.h) ----

// A raw state, told by its magic and length, and a PNG one, told by its
// signature and mGBA's own chunks, each read whole: the save where its item
// lies (a PNG state's packed in the item's stream), or the refusal of a
// state saved without it or damaged.
std::optional<SavePlace> FindRawState(const FileView& file);
std::optional<SavePlace> FindPngState(const FileView& file);
// The PNG state's save chunk made anew around the new stream.
bool WritePngState(const WriteInput& in, std::vector<Edit>& edits);

// ---- All of it at once, with a Codec that inflates and deflates ----

struct ReadSave {
    Problem problem = Problem::None;
    Image save{}; // all zero where there is a problem
};
// The save of a file that FormOf finds a state.
ReadSave Read(std::span<const std::uint8_t> file, const Codec& codec);
// Writes the save into the state in memory, or gives the problem and leaves
// the file as it was.
Problem PutSave(std::vector<std::uint8_t>& file, const Image& save, const Codec& codec);

} // namespace vmx::mgba_state
