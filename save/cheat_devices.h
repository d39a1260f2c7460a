// The files that the PC software of cheat devices exports from a cartridge:
// the SharkPort file of GameShark and Action Replay (.sps, and .xps where it
// starts with the same header) and the GameShark SP file (.gsv). Both wrap
// the save in a header of their own; all integers in them are 32-bit
// little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "save_file.h"

namespace vmx {

struct FileView;
struct WriteInput;
struct NewFileParts;

// ---- SharkPort ----
//
// | Offset | Field                                                    |
// |--------|----------------------------------------------------------|
// | 0      | 13, then the 13 bytes "SharkPortSave"                    |
// | 17     | platform: 0x000F0000 for the GBA                         |
// | 21     | length, then the title                                   |
// | ...    | length, then a date or description                       |
// | ...    | length, then notes                                       |
// | ...    | P: the length of what follows (28 + the payload)         |
// | +0     | 28 bytes, a copy of the cartridge's header               |
// | +28    | the payload: the save first, then whatever the chip held |
// | +P     | the checksum of the P bytes                              |
namespace sharkport {

inline constexpr std::string_view Magic = "SharkPortSave";
inline constexpr std::uint64_t MagicLengthAt = 0;
inline constexpr std::uint64_t MagicAt = 4;
inline constexpr std::uint64_t PlatformAt = MagicAt + Magic.size(); // 17
inline constexpr std::uint32_t GbaPlatform = 0x000F'0000; // a file of any other is refused, as mGBA's import does
inline constexpr std::uint64_t TitleLengthAt = PlatformAt + 4;      // 21
inline constexpr int StringCount = 3;                               // title, date, notes
inline constexpr std::size_t CartHeaderSize = 28;
inline constexpr std::size_t TitleSize = 12; // the cartridge's title, ROM 0xA0 to 0xAB
static_assert(PlatformAt == 17 && TitleLengthAt == 21);

// Where the 28 bytes of the cartridge header's copy come from in the ROM;
// byte 20 is 1 and the rest 0.
struct FromRom {
    std::size_t at;
    std::size_t romAt;
    std::size_t length;
};
inline constexpr std::array<FromRom, 4> CartHeaderFromRom{{
    {0, 0xA0, 16},  // title and game code
    {16, 0xBE, 2},  // reserved bytes
    {18, 0xBD, 1},  // header checksum
    {19, 0xB0, 1},  // maker code, first byte
}};
inline constexpr std::size_t CartHeaderOneAt = 20;
inline constexpr std::size_t RomHeaderEnd = 0xC0; // a ROM image shorter than this has no header
static_assert(CartHeaderFromRom[3].at + CartHeaderFromRom[3].length == CartHeaderOneAt);

// How the checksum takes each byte. The GameShark software's export and
// mGBA's take it as a signed 8-bit value, sign-extended; other software
// that writes these files (an Action Replay .xps of a public test suite)
// takes it unsigned, and so does mGBA's check on import. A stored checksum
// made by either rule is right; a Save writes it back by the rule the file
// used, and a new file, or one whose checksum is wrong, gets the signed one.
enum class ChecksumRule { Signed, Unsigned };

// The checksum of a run of bytes, carried on from `c`: each byte, taken by
// the rule, shifted left by c mod 24 and added.
constexpr std::uint32_t Checksum(std::span<const std::uint8_t> bytes, std::uint32_t c = 0,
                                 ChecksumRule rule = ChecksumRule::Signed) {
    for (const std::uint8_t b : bytes) {
        const std::uint32_t v = rule == ChecksumRule::Signed
                                    ? static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(b)))
                                    : std::uint32_t{b};
        c += v << (c % 24);
    }
    return c;
}

// A checksum under way: its rule and what it has come to.
struct Sum {
    ChecksumRule rule = ChecksumRule::Signed;
    std::uint32_t c = 0;
};

// Carries every sum on over a file's bytes from `from` up to `to`, read once
// in chunks; false where the file ends before `to`.
bool CarryOn(const ReadBytes& read, std::uint64_t from, std::uint64_t to, std::span<Sum> sums);

// The checksum of a file's bytes from `from` up to `to`, carried on from
// `c` and read in chunks; empty where the file ends before `to`.
std::optional<std::uint32_t> ChecksumOf(const ReadBytes& read, std::uint64_t from, std::uint64_t to,
                                        std::uint32_t c = 0, ChecksumRule rule = ChecksumRule::Signed);

// The copy of the cartridge's header that a new file carries, from a ROM
// image of at least RomHeaderEnd bytes.
std::array<std::uint8_t, CartHeaderSize> CartHeaderOf(std::span<const std::uint8_t> rom);

// A new SharkPort file that holds the save as its payload, with the strings
// given (the date as text, no terminator) and no notes. A payload longer
// than the save, as a device exports a small EEPROM's, has zeros after it.
std::vector<std::uint8_t> NewFile(const Image& save, std::span<const std::uint8_t, CartHeaderSize> cartHeader,
                                  std::string_view title, std::string_view date,
                                  std::size_t payloadLength = ImageSize);

// The layout's entry (layouts.h). A file with the magic is a SharkPort
// file; its lengths lead to the save, and a file whose lengths run past its
// end or leave no room for a save is never written, nor one of another
// console, which holds no GBA save to read.
std::optional<SavePlace> Find(const FileView& file);
// The save and the checksum anew, by the rule by which the stored one was made.
bool Write(const WriteInput& in, std::vector<Edit>& edits);
// NewFile, with the cartridge header's copy, the title and the date of the parts.
std::optional<std::vector<std::uint8_t>> Make(const Image& save, const NewFileParts& parts);

} // namespace sharkport

// ---- GameShark SP ----
//
// | Offset | Field                                                      |
// |--------|------------------------------------------------------------|
// | 0x000  | "ADVSAVEG"                                                 |
// | 0x008  | a checksum whose rule is not published                     |
// | 0x00C  | the cartridge's 12-byte title                              |
// | 0x01C  | the save's type: 3 a 512-byte EEPROM, 4 an 8 KiB EEPROM    |
// | 0x02C  | notes, 0x400 bytes                                         |
// | 0x42C  | 78 56 34 12                                                |
// | 0x430  | the payload                                                |
// Only the magic and the payload are read: the file is told by the one
// and holds the save at the start of the other, whatever its type says.
namespace gamesharksp {

inline constexpr std::string_view Magic = "ADVSAVEG";
inline constexpr std::uint64_t PayloadAt = 0x430;

// The layout's entry (layouts.h): the save at the payload, never written,
// since the checksum cannot be made.
std::optional<SavePlace> Find(const FileView& file);

} // namespace gamesharksp

// A SharkPort file's stored checksum against the bytes it covers: right,
// and by which rule (the signed one where both rules give the same sum), or
// wrong; empty for another layout, or where the file does not hold them.
struct ChecksumCheck {
    bool right = false;
    sharkport::ChecksumRule rule = sharkport::ChecksumRule::Signed;
};
std::optional<ChecksumCheck> CheckChecksum(const FoundSave& found, const ReadBytes& read);
// Whether it is right, by either rule.
std::optional<bool> ChecksumHolds(const FoundSave& found, const ReadBytes& read);
std::optional<bool> ChecksumHolds(const FoundSave& found, std::span<const std::uint8_t> file);

} // namespace vmx
