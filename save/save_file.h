// The save and the files that hold it. The save is an image of 512 bytes:
// four 128-byte blocks, each opening with one slot record, the rest of each
// block a fill of 0xFF, with a signature inside block 4, in one of two block
// orders. A file holds it in one of the layouts of the table in layouts.h
// (a plain .sav, a RetroArch .srm, a cheat device's or an emulator's
// container); this header finds it there, reads it, and writes it back in
// place, on disk or in memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "block_order.h"
#include "codec.h"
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

// The layouts of file that hold a save, each an entry of the table in
// layouts.h, which says how each is found, read, written and made new. The
// numbers are those the web page gets.
enum class FileLayout {
    Plain,        // the save at offset 0
    RetroArchSrm, // SrmLength bytes, the first SrmFlashLength all 0xFF, the save at SrmSaveOffset
    SharkPort,    // .sps/.xps: a header, three strings, the cartridge's header, the save, a checksum
    GameSharkSp,  // .gsv: a header with a checksum whose rule is not known, the save at 0x430
    MgbaState,    // an mGBA save state, raw: the save in its extdata item of tag 2
    MgbaStatePng, // an mGBA save state, PNG: that item zlib-compressed in a chunk of its own
    Retron5,      // a Retron 5 file: a header, then the save, zlib-compressed where it says so
};

// Why a file's save may not be written (and, for some, not read either:
// StopsTheRead). Each layout's entry lists those it gives; the words for
// each are the front ends' (ui/texts.h), by the layout and the refusal. The
// numbers are those the web page gets.
enum class WriteRefusal {
    None,
    LengthsPastEnd,  // a SharkPort file whose lengths run past its end
    PayloadTooShort, // a SharkPort file whose payload is too short for a save
    ChecksumUnknown, // a GameShark SP file: its checksum cannot be made
    ForeignFile,     // a picture, a ROM or an archive (SavePlace::foreign says which)
    OtherConsole,    // a SharkPort file of another console than the GBA
    StateWithoutSave, // an mGBA save state saved without its save data
    Damaged,         // a container cut short, a part of it broken, or its save not inflating to its size
};
// Whether the file then holds no save to read either: there is nothing to show.
constexpr bool StopsTheRead(WriteRefusal refusal) {
    return refusal == WriteRefusal::OtherConsole || refusal == WriteRefusal::StateWithoutSave ||
           refusal == WriteRefusal::Damaged;
}

// A failure of the save file's access: the path and the system's reason;
// for a write that the library refuses, the refusal as the code (of
// WriteRefusalCategory), the file's layout, and, for a file that is no save
// file, what it is instead.
class SaveFileError : public std::runtime_error {
public:
    SaveFileError(std::filesystem::path path, std::error_code code, FileLayout layout = FileLayout::Plain,
                  ForeignFile foreign = ForeignFile::None);

    const std::filesystem::path& path() const noexcept { return path_; }
    std::error_code code() const noexcept { return code_; }
    FileLayout layout() const noexcept { return layout_; }
    ForeignFile foreign() const noexcept { return foreign_; }
    std::string pathText() const; // UTF-8
    std::string reason() const { return code_.message(); }

private:
    std::filesystem::path path_;
    std::error_code code_;
    FileLayout layout_;
    ForeignFile foreign_;
};

// The refusal as an error code, for a SaveFileError. Its message is no
// sentence, only the refusal's name (RefusalNames in layouts.h): the words
// are the front ends'.
std::error_code make_error_code(WriteRefusal refusal);
const std::error_category& WriteRefusalCategory() noexcept;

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
// the game's 512 bytes at its start.
inline constexpr std::uint64_t SrmFlashLength = 131'072;
inline constexpr std::uint64_t SrmSaveOffset = SrmFlashLength;
inline constexpr std::uint64_t SrmLength = SrmFlashLength + 8'192; // 139,264

// Where a file holds its save, as its layout's entry finds it, and whether
// it may be written there: what every reader and writer goes by.
struct SavePlace {
    FileLayout layout = FileLayout::Plain;
    BlockOrder order = BlockOrder::Usual; // of the save's bytes, once read
    std::uint64_t at = 0;                 // the file offset of the save's first byte
    std::uint64_t held = 0;               // of the 512 bytes from there, those the file holds (0 past its end)
    WriteRefusal refusal = WriteRefusal::None;
    ForeignFile foreign = ForeignFile::None; // what a file refused as no save file is
    // The content whose bytes decide whether the file is blank (FoundSave):
    // the whole of a plain file, a container's payload as the file holds it.
    std::uint64_t contentFrom = 0;
    std::uint64_t contentTo = 0;
    // A checksum that covers the save, made anew by a write: the sumLength
    // bytes from sumFrom, stored at sumAt (a SharkPort file's); none where
    // sumLength is 0.
    std::uint64_t sumFrom = 0;
    std::uint64_t sumLength = 0;
    std::uint64_t sumAt = 0;
    // A save kept in a zlib stream (packed): the stream. `at` and `held`
    // then count in the bytes it inflates to, which are all of the content.
    bool packed = false;
    PackedStream stream;
    // The container's own part around its save, which its writer makes anew:
    // a PNG state's chunk; a Retron 5 file's header (at partFrom) and data.
    std::uint64_t partFrom = 0;
    std::uint64_t partTo = 0;
    // The file ends before its save begins, so that it holds none of it (a
    // cheat device's file cut short within its header).
    bool endsBeforeSave = false;

    friend constexpr bool operator==(const SavePlace&, const SavePlace&) = default;
};

// A way to look at a file's bytes, on disk or in memory: fills the buffer
// from `offset` on and gives how many bytes it put there, fewer only where
// the file ends.
using ReadBytes = std::function<std::size_t(std::span<std::uint8_t> buffer, std::uint64_t offset)>;

// Where the file of `length` bytes holds its save: each layout's entry is
// asked in turn (layouts.h), from the file's first bytes (`head`, at most
// ImageSize of them, already read) and whatever further bytes it needs.
SavePlace Locate(std::uint64_t length, std::span<const std::uint8_t> head, const ReadBytes& read);

// A file's save as found: where it lies, and its 512 bytes as they stand
// there (0 past the end of a short file, or of a container whose payload
// ends early).
struct FoundSave {
    SavePlace place;
    Image bytes{};
    std::uint64_t length = 0; // the whole file's
    bool exists = true; // false: the path names no file, and these are four empty records
    // What the file holds, as a tool that writes into it must know: a game
    // where its save area shows one (KindOf), whatever follows it; else
    // blank only where all of its content (place.contentFrom to contentTo)
    // is blank (all 0x00 or all 0xFF, not only its save area: another game's
    // save may keep its data higher up); else another file.
    SaveKind kind = SaveKind::Blank;
    // How far the check has read the content: to its end, unless a reader
    // that holds only the file's first bytes stopped it (FindSave's limit),
    // while every byte so far is blank.
    std::uint64_t checkedTo = 0;
    // A packed save found without a Codec: its bytes wait for the stream
    // inflated (TakeInflated).
    bool awaitsStream = false;
};

// Takes the bytes that a packed save's stream inflates to, or none where
// it does not inflate (the file is then damaged): the save is their first
// 512, and the file blank only where all of them are.
void TakeInflated(FoundSave& found, std::optional<std::span<const std::uint8_t>> inflated);

// Whether the blank check still wants bytes: from found.checkedTo up to
// found.place.contentTo.
bool BlankCheckWants(const FoundSave& found);
// Takes the next of those bytes, from found.checkedTo on, and moves it on.
void ContinueBlankCheck(FoundSave& found, std::span<const std::uint8_t> bytes);

// Whether the file ends before its save begins, so that it holds none of
// it: a SharkPort file cut short within its header or its lengths, a
// GameShark SP file within its own header (found.length is where it ends).
bool EndsBeforeSave(const FoundSave& found);
// Whether the file holds no save to show at all: it ends before it
// (EndsBeforeSave), or its refusal stops the read (StopsTheRead). A front
// end says why instead of showing four empty slots.
bool HoldsNoSave(const FoundSave& found);

// The one way every reader finds the save: where it lies (Locate), then
// the 512 bytes there, and their block order. A plain file whose save area
// holds a game or is not blank costs one read of 512 bytes; a blank one is
// read on in chunks, as far as its content is blank. A packed save's
// stream is inflated by the codec; with none, the found save awaits it.
// A reader that holds only the file's first `limit` bytes stops the blank
// check there, for ContinueBlankCheck to take on.
FoundSave FindSave(std::uint64_t length, const ReadBytes& read, const Codec* codec = nullptr,
                   std::uint64_t limit = std::numeric_limits<std::uint64_t>::max());
// The same for a file held in memory.
FoundSave FindSave(std::span<const std::uint8_t> file, const Codec* codec = nullptr);
// A way to look at a file held in memory, which must outlive it.
ReadBytes MemoryReader(std::span<const std::uint8_t> file);
// The same for the file at the path; a missing file is a failure here.
FoundSave FindSaveInFile(const std::filesystem::path& path, const Codec* codec = nullptr);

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
SaveQuestion AsksBeforeSaving(const std::filesystem::path& path, const Image* loaded, const Codec* codec = nullptr);

// ---- Reading and writing a save file ----

// Replaces `slots` with the four records of the file's save, read in the
// order that its bytes show, and gives the save as found (where it lies, in
// which order, its 512 bytes); where the path names no file in an existing
// folder, four empty records and a plain file in the usual order that does
// not exist. Never creates, changes or deletes a file; on failure `slots` is
// left as it was.
FoundSave ReadSaveFile(const std::filesystem::path& path, SlotTable& slots, const Codec* codec = nullptr);

// One change that a write makes in a file: the `length` bytes from `at`
// replaced by `bytes`; past the file's end, the file grows.
struct Edit {
    std::uint64_t at = 0;
    std::uint64_t length = 0;
    std::vector<std::uint8_t> bytes;

    friend bool operator==(const Edit&, const Edit&) = default;
};

// What a write of `save` changes in a file of `length` bytes as it stands:
// where its save lies (with the refusal of a file that may not be written,
// which then has no edits), and the edits, in ascending order and apart:
// the 512 bytes where the save lies and, in a SharkPort file, the checksum,
// made anew over the bytes it covers with the new save among them; in a
// packed container, its part around the stream made anew. A packed save
// is inflated and deflated by the codec; with none, the plan awaits the
// new stream (Repack).
struct SaveWrite {
    SavePlace place;
    std::vector<Edit> edits;
    bool awaitsStream = false;
};
SaveWrite PlanWrite(std::uint64_t length, const ReadBytes& read, const Image& save, const Codec* codec = nullptr);
// A packed save's bytes with the new save in place of their first 512, for
// the new stream to be made of: `inflated`, its stream as the file now holds
// it, inflated; empty where they are not the stream's size (damaged).
std::optional<std::vector<std::uint8_t>> RepackedData(const SavePlace& place, std::span<const std::uint8_t> inflated,
                                                      const Image& save);
// The plan that awaits the stream, with the edits of `data` (RepackedData's)
// and `stream`, their zlib stream.
void Repack(SaveWrite& plan, std::uint64_t length, const ReadBytes& read, const Image& save,
            std::span<const std::uint8_t> data, std::span<const std::uint8_t> stream);
// Whether the edits leave the file's length as it was, but for a file that
// grows at its end: written in place, not rewritten whole.
bool InPlace(const SaveWrite& plan, std::uint64_t length);
// The edits made in a whole file held in memory.
void ApplyEdits(std::vector<std::uint8_t>& file, const std::vector<Edit>& edits);
// The same write into a whole file held in memory; gives the refusal, and
// then leaves the bytes as they were.
WriteRefusal PutSave(std::vector<std::uint8_t>& file, const Image& save, const Codec* codec = nullptr);

// Writes the save where the file holds it, as Locate finds it in the file
// as it then stands (a new file is plain), with a SharkPort file's checksum
// anew, and flushes them to stable storage. Every other byte, the
// permissions and the length stay as they were, except that a file shorter
// than 512 bytes grows to 512, and a packed container whose stream changes
// its length is written whole, as a new file renamed over it. A file whose
// save may not be written is refused with a SaveFileError whose code is its
// WriteRefusal, with its layout and, for a file that is no save file, what
// it is. A file that this call created is removed again if the write
// fails. Gives where the save was written.
SavePlace WriteSaveBytes(const std::filesystem::path& path, const Image& save, const Codec* codec = nullptr);

// WriteSaveBytes with the image of the four records, the fill and the
// signature, all in the given order.
SavePlace WriteSaveFile(const std::filesystem::path& path, const SlotTable& slots, BlockOrder order = BlockOrder::Usual,
                        const Codec* codec = nullptr);

// ---- Whole files, for tools that make new ones (NewFile: layouts.h) ----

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
