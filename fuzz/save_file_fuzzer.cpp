// Any file, 0 to 70,000 bytes long, and the same file with the 8-byte blocks
// of its first 512 bytes reversed, each read into the editor's slots; every
// slot shown in the window (or refused) and stored again; the slots written
// back in the order found and read again. Nothing may crash, and no byte may
// be lost: a slot that was shown and stored comes back with every interpreted
// field and byte 1 as they were, a refused slot comes back byte for byte, and
// bytes from 512 on and the file's length stay as they were.
#include <algorithm>
#include <cstring>

#include "expected_image.h"
#include "fuzz_window.h"
#include "records.h"
#include "reversed_blocks.h"
#include "save_file.h"

namespace {

using namespace vmx;
using testing::Bytes;
using testing::BytesOf;
using testing::DefaultRecord;
using testing::ExpectedImage;
using testing::RecordInFile;
using testing::ReversedBlocks;

constexpr std::size_t MaxFileSize = 70'000;

// The first 512 bytes, 0 past the end of a short file.
Bytes Start(const Bytes& file) {
    Bytes b(512, 0);
    std::copy_n(file.begin(), std::min<std::size_t>(file.size(), 512), b.begin());
    return b;
}

constexpr char SignatureText[] = "Modified with Velmorandix written by Orbelandrimuskov";
static_assert(sizeof SignatureText - 1 == 53);

// Whether the file's own bytes show the reversed order: more records whose
// first block reads as a game (marker 255, slot code not 255) back to front
// than front to back, the signature at 448 counting as one more either way.
bool ShowsReversed(const Bytes& file) {
    const Bytes usual = Start(file);
    const Bytes turned = ReversedBlocks(usual);
    int forward = 0, backward = 0;
    for (std::size_t at = 0; at < 512; at += 128) {
        forward += usual[at] == 255 && usual[at + 7] != 255;
        backward += usual[at + 7] == 255 && usual[at] != 255;
    }
    forward += std::memcmp(usual.data() + 448, SignatureText, 53) == 0;
    backward += std::memcmp(turned.data() + 448, SignatureText, 53) == 0;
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

void RoundTrip(fuzz::Window& w, const Bytes& original) {
    const std::filesystem::path path = fuzz::ScratchFolder() / "Doom.sav";
    fuzz::PutFile(path, original);
    const bool reversed = ShowsReversed(original);
    const BlockOrder order = reversed ? BlockOrder::Reversed : BlockOrder::Usual;
    const Bytes inOrder = reversed ? ReversedBlocks(Start(original)) : original;

    BlockOrder found{};
    try {
        found = ReadSaveFile(path, w.vars.Slots);
    } catch (const SaveFileError& e) {
        fuzz::Fail(std::string("ReadSaveFile of the file: ") + e.what());
    }
    FUZZ_CHECK(found == order);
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
    FUZZ_CHECK(written.size() == std::max<std::size_t>(512, original.size()));
    const Bytes image = reversed ? ReversedBlocks(ExpectedImage(expected)) : ExpectedImage(expected);
    FUZZ_CHECK(std::equal(image.begin(), image.end(), written.begin()));
    if (original.size() > 512)
        FUZZ_CHECK(std::equal(original.begin() + 512, original.end(), written.begin() + 512));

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
    RoundTrip(w, original);
    RoundTrip(w, ReversedBlocks(original));
    fuzz::Settle();
    return 0;
}
