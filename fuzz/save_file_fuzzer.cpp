// Any file, 0 to 70,000 bytes long, and the same file with the 8-byte blocks
// of its first 512 bytes reversed; and both again as the save inside a
// RetroArch .srm (the flash area's 131,072 bytes of 0xFF, then the input at
// 131,072 as far as the EEPROM's 8 KiB take it), and once inside a file that
// is an .srm but for one byte of its flash area, whose save lies at 0. Each
// is read into the editor's slots; every slot shown in the window (or
// refused) and stored again; the slots written back in the order found and
// read again. Nothing may crash, and no byte may be lost: a slot that was
// shown and stored comes back with every interpreted field and byte 1 as
// they were, a refused slot comes back byte for byte, and every byte outside
// the save's 512 and the file's length stay as they were.
#include <algorithm>
#include <cstring>

#include "expected_image.h"
#include "fuzz_window.h"
#include "records.h"
#include "reversed_blocks.h"
#include "save_file.h"
#include "srm.h"

namespace {

using namespace vmx;
using testing::Bytes;
using testing::BytesOf;
using testing::DefaultRecord;
using testing::ExpectedImage;
using testing::RecordInFile;
using testing::ReversedBlocks;
using testing::SaveAt;
using testing::SrmSaveAt;
using testing::SrmWith;

constexpr std::size_t MaxFileSize = 70'000;


// Whether the save's own 512 bytes show the reversed order: more records
// whose first block reads as a game (marker 255, slot code not 255) back to
// front than front to back, the signature at 448 counting as one more either way.
bool ShowsReversed(const Bytes& usual) {
    const Bytes turned = ReversedBlocks(usual);
    int forward = 0, backward = 0;
    for (std::size_t at = 0; at < 512; at += 128) {
        forward += usual[at] == 255 && usual[at + 7] != 255;
        backward += usual[at + 7] == 255 && usual[at] != 255;
    }
    forward += std::memcmp(usual.data() + 448, Signature.data(), Signature.size()) == 0;
    backward += std::memcmp(turned.data() + 448, Signature.data(), Signature.size()) == 0;
    return backward > forward;
}

// A value that no control of the window can take.
bool Unshowable(const SaveSlot& r) {
    if (!r.holdsGame()) return false;
    const std::uint8_t flags[] = {r.ownsFists, r.ownsPistol, r.ownsShotgun, r.ownsChaingun,
                                  r.ownsRocketLauncher, r.ownsPlasmaRifle, r.ownsBfg9000, r.ownsChainsaw};
    return r.level > 24 || r.difficulty > 3 || r.currentWeapon > 7 ||
           std::any_of(std::begin(flags), std::end(flags), [](std::uint8_t f) { return f > 2; });
}

// What showing slot n of `record` and storing it again must leave.
SaveSlot Stored(const SaveSlot& record, int n) {
    SaveSlot r = record;
    if (!record.holdsGame()) { // the defaults of an empty slot, byte 1 kept
        const Bytes defaults = DefaultRecord(n);
        std::memcpy(&r, defaults.data(), sizeof r);
        r.opaque1 = record.opaque1;
    }
    r.marker = 255;
    r.fixed3 = 24;
    r.fixed6 = 18;
    r.slotCode = static_cast<std::uint8_t>(n + 51);
    r.fixed8 = 0;
    r.fixed9 = 1;
    r.fixed10 = 0;
    r.fixed11 = 2;
    r.fixed22 = 9;
    r.fixed40 = r.fixed41 = r.fixed42 = r.fixed43 = r.fixed44 = r.fixed45 = 0;
    return r;
}

void Read(const std::filesystem::path& path, SlotTable& table, const char* when) {
    try {
        ReadSaveFile(path, table);
    } catch (const SaveFileError& e) {
        fuzz::Fail(std::string("ReadSaveFile ") + when + ": " + e.what());
    }
}

// `at`: where the save lies in `original`.
void RoundTrip(fuzz::Window& w, const Bytes& original, std::size_t at) {
    const std::filesystem::path path = fuzz::ScratchFolder() / "Doom.sav";
    fuzz::PutFile(path, original);
    const Bytes save = SaveAt(original, at);
    const bool reversed = ShowsReversed(save);
    const BlockOrder order = reversed ? BlockOrder::Reversed : BlockOrder::Usual;
    const Bytes inOrder = reversed ? ReversedBlocks(save) : save;

    SavePlace found{};
    try {
        found = ReadSaveFile(path, w.vars.Slots);
    } catch (const SaveFileError& e) {
        fuzz::Fail(std::string("ReadSaveFile of the file: ") + e.what());
    }
    FUZZ_CHECK(found.order == order);
    FUZZ_CHECK(found.offset() == at);
    FUZZ_CHECK(FindSave(original).place == found); // in memory as on disk
    for (int n = 1; n <= SlotCount; ++n) FUZZ_CHECK(BytesOf(w.vars.Slots(n)) == RecordInFile(inOrder, n));
    FUZZ_CHECK(fuzz::GetFile(path) == original); // a read changes nothing
    const SlotTable read = w.vars.Slots;

    SlotTable expected = read;
    for (int n = 1; n <= SlotCount; ++n) {
        const fuzz::Shown before = fuzz::WhatIsShown(w);
        bool shown = true;
        try {
            w.main.ShowSlot(n);
        } catch (const SlotDisplayError&) {
            shown = false;
        }
        FUZZ_CHECK(shown == !Unshowable(read(n)));
        if (!shown) {
            FUZZ_CHECK(fuzz::WhatIsShown(w) == before); // never half shown
            continue;
        }
        w.main.StoreSlot(n);
        expected(n) = Stored(read(n), n);
        FUZZ_CHECK(w.vars.Slots(n) == expected(n));
    }
    FUZZ_CHECK(w.vars.Slots == expected);

    try {
        WriteSaveFile(path, w.vars.Slots, order);
    } catch (const SaveFileError& e) {
        fuzz::Fail(std::string("WriteSaveFile: ") + e.what());
    }
    const Bytes written = fuzz::GetFile(path);
    FUZZ_CHECK(written.size() == std::max<std::size_t>(at + 512, original.size()));
    const Bytes image = reversed ? ReversedBlocks(ExpectedImage(expected)) : ExpectedImage(expected);
    FUZZ_CHECK(SaveAt(written, at) == image);
    // Whole ranges at once: byte by byte, each comparison is traced.
    const auto from = [](const Bytes& b, std::size_t i) { return b.begin() + static_cast<std::ptrdiff_t>(std::min(i, b.size())); };
    FUZZ_CHECK(std::equal(original.begin(), from(original, at), written.begin()));
    FUZZ_CHECK(std::equal(from(original, at + 512), original.end(), from(written, at + 512)));

    SlotTable again;
    Read(path, again, "after the write");
    FUZZ_CHECK(again == expected);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)fuzz::ScratchFolder();
    (void)fuzz::TheWindow(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Window& w = fuzz::TheWindow();
    const Bytes original(data, data + std::min(size, MaxFileSize));
    const Bytes reversed = ReversedBlocks(original);
    RoundTrip(w, original, 0);
    RoundTrip(w, reversed, 0);
    RoundTrip(w, SrmWith(original), SrmSaveAt);
    RoundTrip(w, SrmWith(reversed), SrmSaveAt);
    // One byte of the flash area other than 0xFF, where the input says.
    Bytes lookAlike = SrmWith(original);
    std::size_t where = 0;
    for (std::size_t i = 0; i < std::min<std::size_t>(original.size(), 4); ++i) where = where * 256 + original[i];
    lookAlike[where % SrmSaveAt] = 0xFE;
    RoundTrip(w, lookAlike, 0);
    fuzz::Settle();
    return 0;
}
