// mGBA's own code (Debian's libmgba, mGBA 0.10.1) as the judge of the files
// the save library reads and writes: the SharkPort files that mGBA exports
// are read with their slots and checksum, the ones the library writes are
// imported; the save states that mGBA saves with their save data, raw and
// PNG, are read, and a state the library edited loads with exactly the
// edited save. Where mGBA 0.10.1 does something odd, the test says what, so
// that a later mGBA that changes it is noticed.
#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "cheat_devices.h"
#include "layouts.h"
#include "mgba_core.h"
#include "mgba_state.h"
#include "records.h"
#include "reversed_blocks.h"
#include "save_file.h"
#include "temp_dir.h"
#include "zlib_codec.h"

namespace vmx {
namespace {

using testing::Bytes;
using testing::MgbaCore;
using testing::ReversedBlocks;
using testing::TempDir;
using testing::TinyRom;

SlotTable FourSlots() {
    SlotTable t;
    t(1) = testing::Game(1, 0x11);
    t(2) = testing::Game(2, 0x22);
    t(3) = testing::Filled(0);
    t(4) = testing::Game(4, 0x44);
    return t;
}

SlotTable OtherSlots() {
    SlotTable t;
    t(1) = testing::Game(1, 0x51);
    t(2) = testing::Filled(0);
    t(3) = testing::Game(3, 0x53);
    t(4) = testing::Game(4, 0x54);
    return t;
}

Image ImageOf(const Bytes& b) {
    Image i{};
    std::copy_n(b.begin(), std::min(b.size(), i.size()), i.begin());
    return i;
}

Bytes ImageBytes(const SlotTable& t) {
    const Image i = SaveImage(t);
    return Bytes(i.begin(), i.end());
}

// ---- SharkPort ----

TEST(MgbaSharkPort, ItsExportIsReadWithItsSlotsAndAChecksumThatHolds) {
    MgbaCore core;
    core.setSave(ImageBytes(FourSlots()));
    const std::optional<Bytes> sps = core.exportSharkPort();
    ASSERT_TRUE(sps);
    const FoundSave found = FindSave(*sps);
    EXPECT_EQ(found.place.layout, FileLayout::SharkPort);
    EXPECT_EQ(found.place.refusal, WriteRefusal::None);
    EXPECT_EQ(found.place.held, 512u);
    EXPECT_EQ(ChecksumHolds(found, *sps), true);
    // mGBA 0.10.1 exports a 512-byte EEPROM in the order it holds it.
    EXPECT_EQ(found.place.order, BlockOrder::Usual);
    EXPECT_EQ(ContentsOf(found.bytes).table, FourSlots());
    // The .sav a conversion makes holds the save that mGBA held.
    EXPECT_EQ(NewFile(FileLayout::Plain, found.bytes), core.save());
}

TEST(MgbaSharkPort, AFileTheLibraryMakesIsImported) {
    MgbaCore core;
    const Bytes ours = sharkport::NewFile(SaveImage(FourSlots()), sharkport::CartHeaderOf(core.rom()),
                                          std::string("DOOM\0\0\0\0\0\0\0\0", 12), "01/02/2027 09:30:00 AM");
    ASSERT_TRUE(core.importSharkPort(ours));
    // mGBA 0.10.1 turns each 8-byte block of a 512-byte payload back to
    // front as it imports it: the core holds the save reversed.
    EXPECT_EQ(core.save(), ReversedBlocks(ImageBytes(FourSlots())));
}

TEST(MgbaSharkPort, ItsExportWrittenInPlaceIsImported) {
    MgbaCore core;
    core.setSave(ImageBytes(FourSlots()));
    const TempDir dir;
    const auto path = dir / "Doom.sps";
    testing::WriteAll(path, *core.exportSharkPort());
    WriteSaveFile(path, OtherSlots());
    const Bytes written = testing::ReadAll(path);
    EXPECT_EQ(ChecksumHolds(FindSave(written), written), true);
    ASSERT_TRUE(core.importSharkPort(written));
    EXPECT_EQ(core.save(), ReversedBlocks(ImageBytes(OtherSlots())));
}

// The platform after the magic: mGBA's import takes the GBA's alone, and
// the library holds a file of any other to hold no save.
TEST(MgbaSharkPort, AFileOfAnotherPlatformIsRefusedByBoth) {
    MgbaCore core;
    Bytes ours = sharkport::NewFile(SaveImage(FourSlots()), sharkport::CartHeaderOf(core.rom()),
                                    std::string("DOOM\0\0\0\0\0\0\0\0", 12), "01/02/2027 09:30:00 AM");
    ASSERT_TRUE(core.importSharkPort(ours));
    ours[sharkport::PlatformAt + 2] = 0x01; // 0x00010000; the checksum does not cover it
    EXPECT_FALSE(core.importSharkPort(ours, false));
    EXPECT_EQ(FindSave(ours).place.refusal, WriteRefusal::OtherConsole);
}

// What mGBA 0.10.1 does with its own export: imports it reversed, so that
// an export and an import turn the save around.
TEST(MgbaSharkPort, Mgba0101ReversesItsOwnExportOnImport) {
    MgbaCore core;
    const Bytes save = ImageBytes(FourSlots());
    core.setSave(save);
    ASSERT_TRUE(core.importSharkPort(*core.exportSharkPort()));
    EXPECT_EQ(core.save(), ReversedBlocks(save));
}

// mGBA 0.10.1's import sums the cartridge header's copy with its bytes read
// unsigned, where its export (and every SharkPort file) sums them signed: a
// header byte of 0x80 or more, such as a real ROM's checksum byte, makes it
// refuse even its own export unless it is told not to check. The library
// sums as the export does.
TEST(MgbaSharkPort, Mgba0101RefusesItsOwnExportWhenAHeaderByteIsFrom0x80) {
    MgbaCore core(TinyRom(0xC5));
    core.setSave(ImageBytes(FourSlots()));
    const Bytes sps = *core.exportSharkPort();
    EXPECT_EQ(ChecksumHolds(FindSave(sps), sps), true);
    EXPECT_FALSE(core.importSharkPort(sps, true));
    EXPECT_TRUE(core.importSharkPort(sps, false));

    const Bytes ours = sharkport::NewFile(SaveImage(OtherSlots()), sharkport::CartHeaderOf(core.rom()),
                                          std::string("DOOM\0\0\0\0\0\0\0\0", 12), "01/02/2027 09:30:00 AM");
    EXPECT_FALSE(core.importSharkPort(ours, true));
    EXPECT_TRUE(core.importSharkPort(ours, false));
    EXPECT_EQ(core.save(), ReversedBlocks(ImageBytes(OtherSlots())));
}

// ---- Save states ----

struct StateCase {
    const char* label;
    int flags;
    mgba_state::Form form;
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.label; }

const StateCase StateCases[] = {
    {"Raw", SAVESTATE_SAVEDATA, mgba_state::Form::Raw},
    {"RawWithAllItsExtdata", SAVESTATE_ALL & ~SAVESTATE_SCREENSHOT, mgba_state::Form::Raw},
    {"Png", SAVESTATE_SAVEDATA | SAVESTATE_SCREENSHOT, mgba_state::Form::Png},
    {"PngWithAllItsExtdata", SAVESTATE_ALL, mgba_state::Form::Png},
};

class MgbaState : public ::testing::TestWithParam<StateCase> {};

TEST_P(MgbaState, ItsStateIsReadWithTheSaveItHeld) {
    MgbaCore core;
    core.setSave(ImageBytes(FourSlots()));
    const Bytes state = core.saveState(GetParam().flags);
    ASSERT_EQ(mgba_state::FormOf(state), GetParam().form);
    const mgba_state::ReadSave read = mgba_state::Read(state, ZlibCodec());
    ASSERT_EQ(read.problem, mgba_state::Problem::None);
    EXPECT_EQ(Bytes(read.save.begin(), read.save.end()), core.save());
    EXPECT_EQ(ContentsOf(read.save).table, FourSlots());
}

TEST_P(MgbaState, AStateTheLibraryEditedLoadsWithExactlyTheEditedSave) {
    MgbaCore core;
    core.setSave(ImageBytes(FourSlots()));
    Bytes state = core.saveState(GetParam().flags);
    const Bytes before = state;
    ASSERT_EQ(mgba_state::PutSave(state, SaveImage(OtherSlots()), ZlibCodec()), mgba_state::Problem::None);
    ASSERT_NE(state, before);

    const mgba_state::ReadSave ours = mgba_state::Read(state, ZlibCodec());
    EXPECT_EQ(ours.problem, mgba_state::Problem::None);
    EXPECT_EQ(ContentsOf(ours.save).table, OtherSlots());

    core.setSave(Bytes(512, 0xFF)); // so that only the load can bring the edited save
    ASSERT_TRUE(core.loadState(state, SAVESTATE_SAVEDATA));
    EXPECT_EQ(core.save(), ImageBytes(OtherSlots()));
}

// The way the window and the companion write a state: found on disk
// through the table of layouts and written there (a raw state in place, a
// PNG one whole), then loaded in mGBA with exactly the save written.
TEST_P(MgbaState, AStateWrittenOnDiskAsTheFrontEndsWriteItLoadsWithThatSave) {
    MgbaCore core;
    core.setSave(ImageBytes(FourSlots()));
    const TempDir dir;
    const auto path = dir / "Doom.ss1";
    testing::WriteAll(path, core.saveState(GetParam().flags));
    SlotTable slots;
    const FoundSave found = ReadSaveFile(path, slots, &ZlibCodec());
    EXPECT_EQ(found.place.layout,
              GetParam().form == mgba_state::Form::Raw ? FileLayout::MgbaState : FileLayout::MgbaStatePng);
    EXPECT_EQ(slots, FourSlots());
    WriteSaveFile(path, OtherSlots(), found.place.order, &ZlibCodec());
    core.setSave(Bytes(512, 0xFF));
    ASSERT_TRUE(core.loadState(testing::ReadAll(path), SAVESTATE_SAVEDATA));
    EXPECT_EQ(core.save(), ImageBytes(OtherSlots()));

#ifdef VELMORANDIX_CLI
    // The companion's set, as a player runs it.
    const std::string set = std::string(VELMORANDIX_CLI) + " set " + path.string() + " --slot 2 level=5 >/dev/null 2>&1";
    ASSERT_EQ(std::system(set.c_str()), 0);
    core.setSave(Bytes(512, 0xFF));
    ASSERT_TRUE(core.loadState(testing::ReadAll(path), SAVESTATE_SAVEDATA));
    const SlotTable loaded = ContentsOf(ImageOf(core.save())).table;
    EXPECT_EQ(loaded(2).level, 5);
    EXPECT_EQ(loaded(1), OtherSlots()(1));
    const Image written = ReadSaveFile(path, slots, &ZlibCodec()).bytes;
    EXPECT_EQ(core.save(), Bytes(written.begin(), written.end()));
#endif
}

INSTANTIATE_TEST_SUITE_P(Forms, MgbaState, ::testing::ValuesIn(StateCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A PNG state with one chunk's CRC wrong, each chunk in turn: mGBA loads
// it, with its save, exactly where the library reads its save. (mGBA's PNG
// reader fails on its image's own chunks, IHDR, IDAT and IEND, and only
// warns on its own gbAs and gbAx.) A wrong CRC on IEND is left out of
// mGBA's run: it fails there too, but only after reading the extdata, which
// it then never frees, and the sanitizer build would report that leak.
TEST(MgbaState, AWrongChunkCrcIsReadWhereMgbaLoadsTheState) {
    MgbaCore core;
    const Bytes save = ImageBytes(FourSlots());
    core.setSave(save);
    const Bytes state = core.saveState(SAVESTATE_ALL);
    int chunks = 0, loaded = 0;
    for (std::size_t at = 8; at + 12 <= state.size(); ++chunks) {
        const std::size_t length = std::size_t{state[at]} << 24 | std::size_t{state[at + 1]} << 16 |
                                   std::size_t{state[at + 2]} << 8 | state[at + 3];
        const std::string type(state.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               state.begin() + static_cast<std::ptrdiff_t>(at + 8));
        Bytes broken = state;
        broken[at + 8 + length] ^= 0x01;
        core.setSave(Bytes(512, 0xFF));
        const bool mgbaLoads = type != "IEND" && core.loadState(broken, SAVESTATE_SAVEDATA) && core.save() == save;
        const mgba_state::ReadSave read = mgba_state::Read(broken, ZlibCodec());
        EXPECT_EQ(read.problem == mgba_state::Problem::None, mgbaLoads) << type;
        if (read.problem == mgba_state::Problem::None) {
            EXPECT_EQ(Bytes(read.save.begin(), read.save.end()), save) << type;
        }
        loaded += mgbaLoads;
        at += 12 + length;
    }
    // The image's three kinds of chunk, mGBA's state and at least its save.
    EXPECT_GE(chunks, 5);
    EXPECT_GE(loaded, 2);
    EXPECT_LT(loaded, chunks);
}

TEST(MgbaState, AStateSavedWithoutItsSaveHoldsNone) {
    MgbaCore core;
    core.setSave(ImageBytes(FourSlots()));
    for (const int flags : {0, SAVESTATE_METADATA, SAVESTATE_SCREENSHOT, SAVESTATE_SCREENSHOT | SAVESTATE_METADATA}) {
        Bytes state = core.saveState(flags);
        ASSERT_TRUE(mgba_state::FormOf(state)) << flags;
        EXPECT_EQ(mgba_state::Read(state, ZlibCodec()).problem, mgba_state::Problem::NoSave) << flags;
        EXPECT_EQ(FindSave(state, &ZlibCodec()).place.refusal, WriteRefusal::StateWithoutSave) << flags;
        const Bytes before = state;
        EXPECT_EQ(mgba_state::PutSave(state, SaveImage(OtherSlots()), ZlibCodec()), mgba_state::Problem::NoSave);
        EXPECT_EQ(state, before);
    }
}

} // namespace
} // namespace vmx
