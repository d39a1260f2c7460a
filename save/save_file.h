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

#include "vars.h"

namespace vmx {

inline constexpr std::size_t BlockSize = 128;
inline constexpr std::size_t FillLength = BlockSize - SaveSlot::Size; // 80
inline constexpr std::uint8_t FillByte = 0xFF;
inline constexpr std::size_t SignatureOffset = 448;
inline constexpr std::string_view Signature = "Modified with Velmorandix written by Orbelandrimuskov";
inline constexpr std::size_t ImageSize = SlotCount * BlockSize; // 512
// The four records lie in the first 432 bytes: one read takes them all.
inline constexpr std::size_t RecordsSpan = (SlotCount - 1) * BlockSize + SaveSlot::Size;

static_assert(Signature.size() == 53);
static_assert(SignatureOffset + Signature.size() <= ImageSize);
static_assert(SignatureOffset >= 3 * BlockSize + SaveSlot::Size, "signature stays in block 4's fill");

using Image = std::array<std::uint8_t, ImageSize>;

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

// The 512 bytes that a write puts at the start of the file.
Image SaveImage(const SlotTable& slots);

// Replaces `slots` with the four records of the file, or with four empty
// records where the path names no file in an existing folder. Never creates,
// changes or deletes a file; on failure `slots` is left as it was.
void ReadSaveFile(const std::filesystem::path& path, SlotTable& slots);

// Writes the image in place over bytes 0..511 and flushes it to stable
// storage; bytes from 512 on, the length and the permissions stay as they
// were. A file that this call created is removed again if the write fails.
void WriteSaveFile(const std::filesystem::path& path, const SlotTable& slots);

} // namespace vmx
