// The save file: four 128-byte blocks, each opening with one slot record,
// the rest of each block a fill of 0xFF, with a signature inside block 4.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "block_order.h"
#include "vars.h"

namespace vmx {

inline constexpr std::size_t BlockSize = 128;
inline constexpr std::size_t FillLength = BlockSize - SaveSlot::Size; // 80
inline constexpr std::uint8_t FillByte = 0xFF;
inline constexpr std::size_t SignatureOffset = 448;
inline constexpr std::string_view Signature = "Modified with Velmorandix written by Orbelandrimuskov";
inline constexpr std::size_t ImageSize = SlotCount * BlockSize; // 512

static_assert(Signature.size() == 53);
static_assert(SignatureOffset + Signature.size() <= ImageSize);
static_assert(SignatureOffset >= 3 * BlockSize + SaveSlot::Size, "signature stays in block 4's fill");

using Image = std::array<std::uint8_t, ImageSize>;

// The chip is read and written in blocks of this many bytes.
inline constexpr std::size_t ChipBlockSize = 8;
static_assert(ImageSize % ChipBlockSize == 0 && BlockSize % ChipBlockSize == 0,
              "the records begin on a chip block, so reversal moves none into another");

// A failure of the save file's access: the path and the system's reason.
class SaveFileError : public std::runtime_error {
public:
    SaveFileError(std::filesystem::path path, std::error_code code);

    const std::filesystem::path& path() const noexcept { return path_; }
    std::error_code code() const noexcept { return code_; }
    std::string pathText() const; // UTF-8
    std::string reason() const { return code_.message(); }

private:
    std::filesystem::path path_;
    std::error_code code_;
};

// Swaps byte k of every 8-byte block with byte 7 - k; applied twice, it
// gives back the bytes it was given.
void ReverseBlocks(Image& image);

// The order in which the image's own bytes lie. A record that holds a game
// has the marker 255 and a slot code that is not 255; each record found so
// read the usual way or reversed, and the signature found either way, is one
// piece of evidence. More evidence wins; none, or a tie, is the usual order.
BlockOrder FindBlockOrder(const Image& fileStart);

// What the first 512 bytes of a file hold: the four records, read in the
// order found.
struct SaveContents {
    SlotTable table; // not "slots": a Qt keyword
    BlockOrder order = BlockOrder::Usual;
};
SaveContents ContentsOf(const Image& fileStart);

// The 512 bytes that a write puts at the start of the file, in that order.
Image SaveImage(const SlotTable& slots, BlockOrder order = BlockOrder::Usual);

// The file's first 512 bytes as they stand, 0 past the end of a short file.
// A missing file is a failure here.
Image ReadFileStart(const std::filesystem::path& path);

// Replaces `slots` with the four records of the file, read in the order that
// the file's bytes show, and gives that order; where the path names no file
// in an existing folder, four empty records and the usual order. Never
// creates, changes or deletes a file; on failure `slots` is left as it was.
BlockOrder ReadSaveFile(const std::filesystem::path& path, SlotTable& slots);

// Writes the 512 bytes in place over the start of the file and flushes them
// to stable storage; bytes from 512 on, the length and the permissions stay
// as they were. A file that this call created is removed again if the write
// fails.
void WriteFileStart(const std::filesystem::path& path, const Image& image);

// WriteFileStart with the image of the four records, the fill and the
// signature, all in the given order.
void WriteSaveFile(const std::filesystem::path& path, const SlotTable& slots,
                   BlockOrder order = BlockOrder::Usual);

} // namespace vmx
