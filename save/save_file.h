// The save file: four 128-byte blocks, each opening with one slot record,
// the rest of each block a fill of 0xFF, with a signature inside block 4.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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

// A file that plainly is no save file, told by its opening bytes.
enum class ForeignFile {
    None,
    Picture, // PNG (but not an emulator's save state, a PNG with its own chunks), JPEG, GIF, WebP
    GameRom, // a GBA cartridge's ROM image: the logo at 4 and the fixed byte 0x96 at 0xB2
    Archive, // zip, 7z
};

// A failure of the save file's access: the path and the system's reason;
// for a write refused since the file is no save file, what it is instead.
class SaveFileError : public std::runtime_error {
public:
    SaveFileError(std::filesystem::path path, std::error_code code, ForeignFile foreign = ForeignFile::None);

    const std::filesystem::path& path() const noexcept { return path_; }
    std::error_code code() const noexcept { return code_; }
    ForeignFile foreign() const noexcept { return foreign_; }
    std::string pathText() const; // UTF-8
    std::string reason() const { return code_.message(); }

private:
    std::filesystem::path path_;
    std::error_code code_;
    ForeignFile foreign_;
};

// Swaps byte k of every 8-byte block with byte 7 - k; applied twice, it
// gives back the bytes it was given.
void ReverseBlocks(Image& image);

// The order in which the image's own bytes lie. A record that holds a game
// has the marker 255 and a slot code that is not 255; each record found so
// read the usual way or reversed, and the signature found either way, is one
// piece of evidence. More evidence wins; none, or a tie, is the usual order.
BlockOrder FindBlockOrder(const Image& save);

// What 512 bytes hold, as a tool that writes into a file must know.
enum class SaveKind {
    Game,  // a record that holds a game, or the signature, in either order (the evidence above)
    Blank, // nothing yet: all 0x00 or all 0xFF, as a new chip
    Other, // neither: most likely some other file
};
SaveKind KindOf(const Image& save);

// What the 512 bytes of a save hold: the four records, read in the order found.
struct SaveContents {
    SlotTable table; // not "slots": a Qt keyword
    BlockOrder order = BlockOrder::Usual;
};
SaveContents ContentsOf(const Image& save);

// The 512 bytes that a write puts where the save lies, in that order.
Image SaveImage(const SlotTable& slots, BlockOrder order = BlockOrder::Usual);

// ---- Where the save lies in a file ----

// RetroArch's VBA-Next and 44vba cores (and older VBA-M cores) keep one
// buffer for every kind of save chip: room for a 128 KiB flash chip, all
// 0xFF for a game that uses the EEPROM, then the EEPROM's 8 KiB, which holds
// the game's 512 bytes at its start. The PC software of GameShark and Action
// Replay exports a save wrapped in a header of its own, told by its magic
// (cheat_devices.h). Every other file holds the save at 0.
enum class FileLayout {
    Plain,        // the save at offset 0
    RetroArchSrm, // SrmLength bytes, the first SrmFlashLength all 0xFF, the save at SrmSaveOffset
    SharkPort,    // .sps/.xps: a header, three strings, the cartridge's header, the save, a checksum
    GameSharkSp,  // .gsv: a header with a checksum whose rule is not known, the save at 0x430
};

inline constexpr std::uint64_t SrmFlashLength = 131'072;
inline constexpr std::uint64_t SrmSaveOffset = SrmFlashLength;
inline constexpr std::uint64_t SrmLength = SrmFlashLength + 8'192; // 139,264

// Why a file's save may be read but not written.
enum class WriteRefusal {
    None,
    LengthsPastEnd,  // a SharkPort file whose lengths run past its end
    PayloadTooShort, // a SharkPort file whose payload is too short for a save
    ChecksumUnknown, // a GameShark SP file: its checksum cannot be made
    ForeignFile,     // a picture, a ROM or an archive (FoundSave::foreign says which)
};
// The refusal as an error code, for a SaveFileError; its message is English.
std::error_code make_error_code(WriteRefusal refusal);
const std::error_category& WriteRefusalCategory() noexcept;

struct SavePlace {
    FileLayout layout = FileLayout::Plain;
    BlockOrder order = BlockOrder::Usual;
    std::uint64_t at = 0; // the file offset of the save's first byte

    constexpr std::uint64_t offset() const { return at; }
    friend constexpr bool operator==(const SavePlace&, const SavePlace&) = default;
};

// A way to look at a file's bytes, on disk or in memory: fills the buffer
// from `offset` on and gives how many bytes it put there, fewer only where
// the file ends.
using ReadBytes = std::function<std::size_t(std::span<std::uint8_t> buffer, std::uint64_t offset)>;

// The layout of a file of `length` bytes. A file is first told by the magic
// at its start, in its first 512 bytes; only a file of exactly SrmLength
// bytes is read further, and only as far as its first byte other than 0xFF,
// and a PNG as far as its chunks tell whether it is a save state
// (foreign_file.h).
FileLayout FindLayout(std::uint64_t length, const ReadBytes& read);

// A file's save as found: where it lies, in which order, and its 512 bytes
// as they stand there (0 past the end of a short file, or of a container
// whose payload ends early).
struct FoundSave {
    SavePlace place;
    Image bytes{};
    std::uint64_t length = 0; // the whole file's
    std::uint64_t held = 0; // of the 512 bytes, those that the file holds
    WriteRefusal refusal = WriteRefusal::None;
    // A SharkPort file's checksum covers the ChecksumLength bytes from
    // ChecksumFrom and is stored at ChecksumAt; all 0 for other layouts.
    std::uint64_t checksumFrom = 0;
    std::uint64_t checksumLength = 0;
    std::uint64_t checksumAt = 0;
    bool exists = true; // false: the path names no file, and these are four empty records
    ForeignFile foreign = ForeignFile::None;
    // What the file holds, as a tool that writes into it must know: a game
    // where its save area shows one (KindOf), whatever follows it; else
    // blank only where all of its content is blank (all 0x00 or all 0xFF,
    // not only its save area: another game's save may keep its data higher
    // up); else another file.
    SaveKind kind = SaveKind::Blank;
    // The content whose bytes decide that: the whole of a plain file, a
    // container's payload as the file holds it (an .srm's 8 KiB, a cheat
    // device's payload). The check has read it up to checkedTo: to its end,
    // unless a reader that holds only the file's first bytes stopped it
    // (FindSave's limit), while every byte so far is blank.
    std::uint64_t contentFrom = 0;
    std::uint64_t contentTo = 0;
    std::uint64_t checkedTo = 0;
};

// Whether the blank check still wants bytes: from found.checkedTo up to
// found.contentTo.
bool BlankCheckWants(const FoundSave& found);
// Takes the next of those bytes, from found.checkedTo on, and moves it on.
void ContinueBlankCheck(FoundSave& found, std::span<const std::uint8_t> bytes);

// Whether a cheat device's file ends before its save begins, so that it
// holds none of it: a SharkPort file cut short within its header or its
// lengths, a GameShark SP file within its own header (found.length is
// where it ends).
bool EndsBeforeSave(const FoundSave& found);

// The one way every reader finds the save: the layout from FindLayout, then
// the 512 bytes where that layout puts them, and their block order. A plain
// file whose save area holds a game or is not blank costs one read of 512
// bytes; a blank one is read on in chunks, as far as its content is blank.
FoundSave FindSave(std::uint64_t length, const ReadBytes& read);
// The same through a reader that holds only the file's first `limit` bytes:
// the blank check stops there, for ContinueBlankCheck to take on.
FoundSave FindSave(std::uint64_t length, const ReadBytes& read, std::uint64_t limit);
// The same for a file held in memory.
FoundSave FindSave(std::span<const std::uint8_t> file);
// A way to look at a file held in memory, which must outlive it.
ReadBytes MemoryReader(std::span<const std::uint8_t> file);
// The same for the file at the path; a missing file is a failure here.
FoundSave FindSaveInFile(const std::filesystem::path& path);

// Whether a Save into an existing file asks the user first, and what:
// - OtherGames: its save holds a saved game, and the slots shown are not
//   the ones it holds: `loaded`, the 512 bytes that the front end's last
//   Load of this same file read (FoundSave::bytes), is null or differs from
//   the bytes there now (the slots never came from it, or the emulator has
//   written it since). The write would replace games the player never saw.
// - NoGame: its save area holds no saved game in either order and no
//   signature, and is not blank (KindOf gives Other): most likely another
//   file, named by a slip, whose bytes the write would destroy. Asked
//   whatever `loaded` is: a Load does not make such a file a save.
// - None: a new file, a blank one, a file just loaded and unchanged, and a
//   file that is never written (found.refusal): the refusal and its reason
//   come at once, as no answer could make the write happen.
// Every front end asks by this rule.
enum class SaveQuestion { None, NoGame, OtherGames };
SaveQuestion AsksBeforeSaving(const FoundSave& found, const Image* loaded);
// The same for the file at the path: no question where the path names no
// file (the write makes one), nor where the file cannot be read, since the
// write then fails with the system's reason.
SaveQuestion AsksBeforeSaving(const std::filesystem::path& path, const Image* loaded);

// ---- Reading and writing a save file ----

// Replaces `slots` with the four records of the file's save, read in the
// order that its bytes show, and gives the save as found (where it lies, in
// which order, its 512 bytes); where the path names no file in an existing
// folder, four empty records and a plain file in the usual order that does
// not exist. Never creates, changes or deletes a file; on failure `slots` is
// left as it was.
FoundSave ReadSaveFile(const std::filesystem::path& path, SlotTable& slots);

// What a write of `save` changes in a file of `length` bytes as it stands:
// the 512 bytes where its save lies and, in a SharkPort file, the checksum,
// made anew over the bytes it covers with the new save among them. A file
// whose save may not be written gives its refusal and nothing to write.
struct SaveWrite {
    std::uint64_t saveAt = 0;
    WriteRefusal refusal = WriteRefusal::None;
    ForeignFile foreign = ForeignFile::None; // what a file refused as no save file is
    bool checksum = false; // whether the checksum is written
    std::uint64_t checksumAt = 0;
    std::array<std::uint8_t, 4> checksumBytes{}; // little-endian
};
SaveWrite PlanWrite(std::uint64_t length, const ReadBytes& read, const Image& save);
// The same write into a whole file held in memory; gives the refusal, and
// then leaves the bytes as they were.
WriteRefusal PutSave(std::vector<std::uint8_t>& file, const Image& save);

// Writes the 512 bytes in place where the file's save lies, as FindLayout
// finds it in the file as it then stands (a new file is plain), with a
// SharkPort file's checksum anew, and flushes them to stable storage. Every
// other byte, the permissions and the length stay as they were, except that
// a file shorter than 512 bytes grows to 512. A file whose save may not be
// written is refused with a SaveFileError whose code is its WriteRefusal
// (and, for a file that is no save file, whose foreign() says what it is).
// A file that this call created is removed again if the write fails.
void WriteSaveBytes(const std::filesystem::path& path, const Image& save);

// WriteSaveBytes with the image of the four records, the fill and the
// signature, all in the given order.
void WriteSaveFile(const std::filesystem::path& path, const SlotTable& slots,
                   BlockOrder order = BlockOrder::Usual);

// ---- Whole files, for tools that make new ones ----

// A new file of the layout that holds the save: the 512 bytes alone (or
// followed by 0xFF up to `length`, for machines that want the whole 8 KiB
// of the larger EEPROM), or placed in a RetroArch .srm with 0xFF all around
// them. A SharkPort file is made by sharkport::NewFile (cheat_devices.h).
std::vector<std::uint8_t> NewFile(FileLayout layout, const Image& save, std::size_t length = ImageSize);
// The plain file's length that MiSTer's and the Analogue Pocket's GBA cores take.
inline constexpr std::size_t EepromLength = 8'192;

// The whole file.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);

// Makes `bytes` the whole content of the file at the path: written into a
// new file beside it, flushed, and renamed over it, so that a failure leaves
// whatever stood there before. An existing file must be writable, and keeps
// its permissions; a symbolic link is followed, so the link stays.
void ReplaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace vmx

template <>
struct std::is_error_code_enum<vmx::WriteRefusal> : std::true_type {};
