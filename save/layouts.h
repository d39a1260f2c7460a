// The layouts of file that hold a save, one entry each, the way every part
// of the program tells them apart: the layout's name and the endings of the
// files kept in it, the refusals it can give, how it is found, written in
// place and made new, and whether it is ever written. Locate, the write
// plan and NewFile walk this table; the companion takes its names from it,
// the front ends' texts (ui/texts.h) are keyed by its layouts and refusals,
// and the web page's picker lists its endings. A new layout is one entry
// here, with the finder and writer it names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "cheat_devices.h"
#include "codec.h"
#include "mgba_state.h"
#include "retron5.h"
#include "save_file.h"

namespace vmx {

// A file as a layout's finder sees it: its length, its first bytes (at
// most ImageSize of them, fewer only where it is shorter), and a reader for
// whatever else the finder needs.
struct FileView {
    std::uint64_t length;
    std::span<const std::uint8_t> head;
    const ReadBytes& read;
};

// What a writer takes: the file as it stands, where its finder put the
// save (with no refusal), and the new save; for a packed save, the bytes
// its stream inflates to with the new save among them, and their new
// stream, made by a Codec.
struct WriteInput {
    const FileView& file;
    const SavePlace& place;
    const Image& save;
    std::span<const std::uint8_t> data{};
    std::span<const std::uint8_t> stream{};
};

// The largest container that a finder reads whole: far past any save state
// or Retron 5 file; a larger one is damaged.
inline constexpr std::uint64_t LargestContainer = 16 << 20;
// The whole file, for a container whose finder needs all of it; empty
// where it is larger than LargestContainer or turns out shorter.
std::optional<std::vector<std::uint8_t>> ReadWhole(const FileView& file);

// How a file of the layout is made from a save.
enum class MadeNew {
    FromSave,            // from the save alone
    WithCartridgeHeader, // with a copy of the cartridge's header, from the player's own ROM image
    Never,               // it cannot be made: refused
};

// What a new file takes beside the save.
struct NewFileParts {
    // A plain file's length: the save, then 0xFF up to it (EepromLength for
    // the machines that want the whole 8 KiB of the larger EEPROM).
    std::size_t length = ImageSize;
    // A SharkPort file's copy of the cartridge's header (CartHeaderSize
    // bytes; none: the file is refused), its title and its date.
    std::span<const std::uint8_t> cartHeader{};
    std::string_view title{};
    std::string_view date{};
    // A Retron 5 file's stream (none: the file is refused).
    const Codec* codec = nullptr;
};
// The plain file's length that MiSTer's and the Analogue Pocket's GBA cores take.
inline constexpr std::size_t EepromLength = 8'192;

struct LayoutEntry {
    FileLayout layout;
    std::string_view name;                     // as the companion's --to and its JSON name it
    std::span<const std::string_view> endings; // of the names that such files have, the first the usual one
    std::span<const WriteRefusal> refusals;    // every refusal that its finder can give
    // Where such a file holds its save: empty where the file is of another
    // layout. Its save is read as the place says: the `held` bytes from
    // `at`, in the file or, where it is packed, in what its stream inflates to.
    std::optional<SavePlace> (*find)(const FileView& file);
    // The edits of a write in place; false where the file turns out shorter
    // than its finder saw it. None: never written.
    bool (*write)(const WriteInput& in, std::vector<Edit>& edits);
    MadeNew madeNew;
    // A new file that holds the save; empty where the parts it needs are
    // missing. None where it is never made.
    std::optional<std::vector<std::uint8_t>> (*make)(const Image& save, const NewFileParts& parts);
    // The machine that reads such a file takes its save as it stands, in
    // the usual block order, which is the only one it writes: a reversed
    // save in it would give the game garbled slots, so none is made.
    bool usualOrderOnly = false;

    constexpr bool written() const { return write != nullptr; }
};

// The finders, writers and makers of the layouts that save_file.cpp keeps.
namespace plain {
// Any file: its save at 0, and never written where it opens as a file that
// is no save file (foreign_file.h).
std::optional<SavePlace> Find(const FileView& file);
// The held bytes from `at` replaced by the save: a short plain file grows to 512.
bool Write(const WriteInput& in, std::vector<Edit>& edits);
std::optional<std::vector<std::uint8_t>> Make(const Image& save, const NewFileParts& parts);
} // namespace plain
namespace srm {
// A file of exactly SrmLength bytes whose flash room is all 0xFF.
std::optional<SavePlace> Find(const FileView& file);
std::optional<std::vector<std::uint8_t>> Make(const Image& save, const NewFileParts& parts);
} // namespace srm

namespace layout_rows {
using R = WriteRefusal;
inline constexpr std::array<std::string_view, 1> PlainEndings{".sav"};
inline constexpr std::array<std::string_view, 2> SrmEndings{".srm", ".4gs"};
inline constexpr std::array<std::string_view, 2> SharkPortEndings{".sps", ".xps"};
inline constexpr std::array<std::string_view, 1> GameSharkSpEndings{".gsv"};
inline constexpr std::array PlainRefusals{R::ForeignFile};
inline constexpr std::array<R, 0> NoRefusals{};
inline constexpr std::array SharkPortRefusals{R::LengthsPastEnd, R::PayloadTooShort, R::OtherConsole};
inline constexpr std::array GameSharkSpRefusals{R::ChecksumUnknown};
// mGBA names a state after the game and its slot, raw or PNG alike.
inline constexpr std::array<std::string_view, 10> StateEndings{".ss0", ".ss1", ".ss2", ".ss3", ".ss4",
                                                               ".ss5", ".ss6", ".ss7", ".ss8", ".ss9"};
inline constexpr std::array StateRefusals{R::StateWithoutSave, R::Damaged};
inline constexpr std::array<std::string_view, 1> Retron5Endings{".sav"};
inline constexpr std::array Retron5Refusals{R::Damaged};
} // namespace layout_rows

// Each layout at its own number. Locate asks every entry but the plain
// one in this order, and the plain one, which takes any file, last.
inline constexpr std::array FileLayouts{
    LayoutEntry{FileLayout::Plain, "sav", layout_rows::PlainEndings, layout_rows::PlainRefusals,
                plain::Find, plain::Write, MadeNew::FromSave, plain::Make},
    LayoutEntry{FileLayout::RetroArchSrm, "srm", layout_rows::SrmEndings, layout_rows::NoRefusals,
                srm::Find, plain::Write, MadeNew::FromSave, srm::Make},
    LayoutEntry{FileLayout::SharkPort, "sps", layout_rows::SharkPortEndings, layout_rows::SharkPortRefusals,
                sharkport::Find, sharkport::Write, MadeNew::WithCartridgeHeader, sharkport::Make},
    // Its checksum's rule is not known, so it is never written, nor made.
    LayoutEntry{FileLayout::GameSharkSp, "gsv", layout_rows::GameSharkSpEndings, layout_rows::GameSharkSpRefusals,
                gamesharksp::Find, nullptr, MadeNew::Never, nullptr},
    // A state is a whole machine: it cannot be made from a save alone.
    // mGBA restores its save as it stands, and writes it in the usual order.
    LayoutEntry{FileLayout::MgbaState, "state", layout_rows::StateEndings, layout_rows::StateRefusals,
                mgba_state::FindRawState, plain::Write, MadeNew::Never, nullptr, true},
    LayoutEntry{FileLayout::MgbaStatePng, "pngState", layout_rows::StateEndings, layout_rows::StateRefusals,
                mgba_state::FindPngState, mgba_state::WritePngState, MadeNew::Never, nullptr, true},
    // The Retron 5 holds the chip's bytes as it reads them from the
    // cartridge, in the usual order; no file of it in another is known.
    LayoutEntry{FileLayout::Retron5, "retron5", layout_rows::Retron5Endings, layout_rows::Retron5Refusals,
                retron5::FindFile, retron5::WriteFile, MadeNew::FromSave, retron5::MakeFile, true},
};

constexpr const LayoutEntry& LayoutOf(FileLayout layout) { return FileLayouts[static_cast<std::size_t>(layout)]; }

// The entry whose name this is; empty for none.
constexpr const LayoutEntry* LayoutNamed(std::string_view name) {
    for (const LayoutEntry& e : FileLayouts)
        if (e.name == name) return &e;
    return nullptr;
}

// Each refusal's name, by its number: stable, for scripts and messages
// (the words are the front ends').
inline constexpr std::array<std::string_view, 8> RefusalNames{
    "", "lengthsPastEnd", "payloadTooShort", "checksumUnknown", "foreignFile", "otherConsole", "stateWithoutSave", "damaged",
};
static_assert(static_cast<std::size_t>(WriteRefusal::Damaged) + 1 == RefusalNames.size());
constexpr std::string_view RefusalName(WriteRefusal refusal) { return RefusalNames[static_cast<std::size_t>(refusal)]; }

namespace layout_checks {
constexpr bool EachAtItsNumber(std::span<const LayoutEntry> table) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (static_cast<std::size_t>(table[i].layout) != i) return false;
    return true;
}
// Names are unique; an ending may be shared, as each file is found by its content.
constexpr bool NamesAreUnique(std::span<const LayoutEntry> table) {
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t k = i + 1; k < table.size(); ++k)
            if (table[i].name == table[k].name) return false;
    return true;
}
// Every entry is found and has a name and an ending; one that is never
// written says why, one that is made has a maker, and one never made has none.
constexpr bool EntriesAreWhole(std::span<const LayoutEntry> table) {
    for (const LayoutEntry& e : table) {
        if (!e.find || e.endings.empty() || e.name.empty()) return false;
        if (!e.written() && e.refusals.empty()) return false;
        if ((e.madeNew == MadeNew::Never) != (e.make == nullptr)) return false;
        for (WriteRefusal r : e.refusals)
            if (r == WriteRefusal::None) return false;
    }
    return true;
}
// Every refusal is given by some layout.
constexpr bool EachRefusalHasALayout(std::span<const LayoutEntry> table) {
    for (std::size_t r = 1; r < RefusalNames.size(); ++r) {
        bool given = false;
        for (const LayoutEntry& e : table)
            for (WriteRefusal g : e.refusals) given = given || static_cast<std::size_t>(g) == r;
        if (!given) return false;
    }
    return true;
}
static_assert(EachAtItsNumber(FileLayouts));
static_assert(NamesAreUnique(FileLayouts));
// GCC cannot compare a function's address with null while compiling under
// AddressSanitizer, so there the suite's table test checks this at run time.
#ifndef __SANITIZE_ADDRESS__
static_assert(EntriesAreWhole(FileLayouts));
#endif
static_assert(EachRefusalHasALayout(FileLayouts));
} // namespace layout_checks

// A new file of the layout that holds the save (NewFileParts says what
// else it takes); empty for a layout that is never made new, or where a
// part it needs is missing.
std::optional<std::vector<std::uint8_t>> NewFile(FileLayout layout, const Image& save, const NewFileParts& parts = {});

} // namespace vmx
