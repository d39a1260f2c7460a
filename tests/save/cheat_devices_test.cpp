// Saves exported by the PC software of cheat devices: a SharkPort file is
// found by its magic, read and written in place with its checksum anew, and
// never written where its lengths are broken; a GameShark SP file is read
// and never written.
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "cheat_devices.h"
#include "expected_image.h"
#include "layouts.h"
#include "records.h"
#include "reversed_blocks.h"
#include "save_file.h"
#include "save_place.h"
#include "sharkport.h"
#include "temp_dir.h"

namespace vmx {
namespace {

using testing::Bytes;
using testing::ExpectedImage;
using testing::Filled;
using testing::Game;
using testing::Le32At;
using testing::Lies;
using testing::LiesOf;
using testing::ReadAll;
using testing::ReversedBlocks;
using testing::SharkPortSum;
using testing::TempDir;
using testing::WriteAll;
namespace fs = std::filesystem;

// ---- The checksum ----

constexpr auto Rising = [] {
    // The length is a 28-byte cartridge header and 512 bytes of save. The rising part is easy to
    // follow by hand: 0 leaves the sum at 0, 1 makes it 1, 2 shifted by 1 makes it 5, and 3
    // shifted by 5 makes it 101. Each 0xFF after that counts as -1.
    std::array<std::uint8_t, 540> b{};
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = i < 28 ? static_cast<std::uint8_t>(i) : 0xFF;
    return b;
}();
constexpr auto HighThenZeros = [] {
    std::array<std::uint8_t, 540> b{};
    // The bytes 0x80 to 0x9B all have the top bit set, so they are negative when read as signed.
    // The zeros behind them must leave the sum as it is.
    for (std::size_t i = 0; i < 28; ++i) b[i] = static_cast<std::uint8_t>(0x80 + i);
    return b;
}();
constexpr auto Stepped = [] {
    std::array<std::uint8_t, 540> b{};
    // 37 is odd, so the step passes through all 256 byte values before it repeats: 11, 48, 85 and
    // so on. Positive and negative bytes mix here at many shift counts.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>((37 * i + 11) % 256);
    return b;
}();
// Evaluated while compiling, so a wrong sum stops the build, and so would undefined behaviour
// inside the function, such as a signed overflow.
static_assert(sharkport::Checksum(Rising) == 0xEA9A4A05);
static_assert(sharkport::Checksum(HighThenZeros) == 0xF800F480);
static_assert(sharkport::Checksum(Stepped) == 0xE95AAA6B);

TEST(SharkPortChecksum, VectorsAndTheFixturesSumAgree) {
    // The braces make a list of one element type, so the three arrays must keep the same length.
    for (const auto& run : {Rising, HighThenZeros, Stepped}) {
        const Bytes b(run.begin(), run.end());
        EXPECT_EQ(sharkport::Checksum(b), SharkPortSum(b));
        // Carried on over pieces, as a write sums a file chunk by chunk.
        EXPECT_EQ(sharkport::Checksum(std::span(b).subspan(100), sharkport::Checksum(std::span(b).first(100))),
                  SharkPortSum(b));
    }
    // Taken unsigned, the second vector gives another sum: the sign counts.
    std::uint32_t unsignedSum = 0;
    // Each byte is shifted by the running sum modulo 24, so the order of the bytes matters. Here
    // 0x80 makes the sum 128, and 128 % 24 is 8, so 0x81 is shifted by 8. Read as signed, the
    // first byte would give 0xFFFFFF80 instead, and every later shift would follow from that.
    for (std::uint8_t b : HighThenZeros) unsignedSum += static_cast<std::uint32_t>(b) << (unsignedSum % 24);
    EXPECT_EQ(unsignedSum, 0x24688403u);
}

// ---- Slots ----

SlotTable FourSlots() {
    SlotTable t;
    t(1) = Game(1, 0x11);
    t(2) = Game(2, 0x22);
    // The slot left empty is the one that the write test fills later, so its change can be told
    // from the three games around it.
    t(3) = Filled(0);
    t(4) = Game(4, 0x44);
    return t;
}

// The slots a save's first bytes hold, in the usual order, zeros after them.
SlotTable TableOf(Bytes save) {
    // Cuts or pads this function's own copy, so the four copies below stay within 512 bytes even
    // when a broken file held fewer or none.
    save.resize(512, 0);
    SlotTable t;
    for (int n = 1; n <= 4; ++n) std::memcpy(&t(n), save.data() + 128 * (n - 1), 48);
    return t;
}

// The range must lie inside the bytes: nothing here checks that at + n is within the size.
Bytes Slice(const Bytes& b, std::size_t at, std::size_t n) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
}

class CheatDeviceFile : public ::testing::Test {
protected:
    // Must stay declared before the path, which is built from it. Each test gets a new fixture and
    // so a directory of its own, with no file in it until the test writes one.
    TempDir dir;
    const fs::path p = dir / "Doom.sps";
};

// ---- SharkPort, read and written ----

struct SharkPortCase {
    const char* label;
    bool reversed;
    bool devicePayload; // 64 KiB, as the device exports it; else the 512 bytes alone
    std::size_t notes;
};

// Takes its parameter through the interface class because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class SharkPortFile : public CheatDeviceFile, public ::testing::WithParamInterface<SharkPortCase> {};

TEST_P(SharkPortFile, IsReadAndWrittenInPlaceWithItsChecksumAnew) {
    const SharkPortCase& c = GetParam();
    const auto ordered = [&](const Bytes& image) { return c.reversed ? ReversedBlocks(image) : image; };
    testing::SharkPort sps;
    sps.notes = std::string(c.notes, 'n'); // long notes push the save past the first 512 bytes
    sps.payload = c.devicePayload ? testing::DevicePayload(ordered(ExpectedImage(FourSlots()))) : ordered(ExpectedImage(FourSlots()));
    const Bytes before = sps.file();
    WriteAll(p, before);

    SlotTable slots;
    const SavePlace place = ReadSaveFile(p, slots).place;
    EXPECT_EQ(LiesOf(place), (Lies{FileLayout::SharkPort, c.reversed ? BlockOrder::Reversed : BlockOrder::Usual, sps.saveAt()}));
    EXPECT_EQ(place.held, 512u);
    EXPECT_EQ(slots, FourSlots());
    const FoundSave found = FindSave(before);
    EXPECT_EQ(found.place, place);
    EXPECT_EQ(found.place.refusal, WriteRefusal::None);
    EXPECT_EQ(ChecksumHolds(found, before), true);
    EXPECT_EQ(ReadAll(p), before) << "a read changes nothing";

    slots(3) = Game(3, 0x5A);
    WriteSaveFile(p, slots, place.order);
    const Bytes after = ReadAll(p);
    ASSERT_EQ(after.size(), before.size());
    testing::SharkPort expected = sps;
    std::copy_n(ordered(ExpectedImage(slots)).begin(), 512, expected.payload.begin());
    EXPECT_EQ(after, expected.file()) << "the 512 bytes and the checksum, all else as it was";
    Bytes inMemory = before;
    Image image;
    std::copy_n(after.begin() + static_cast<std::ptrdiff_t>(sps.saveAt()), 512, image.begin());
    EXPECT_EQ(PutSave(inMemory, image), WriteRefusal::None);
    EXPECT_EQ(inMemory, after) << "in memory as on disk";
    EXPECT_NE(Le32At(after, sps.checksumAt()), Le32At(before, sps.checksumAt()));

    SlotTable again;
    EXPECT_EQ(ReadSaveFile(p, again).place, place);
    EXPECT_EQ(again, slots);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SharkPortFile,
                         ::testing::Values(SharkPortCase{"Usual512", false, false, 0},
                                           SharkPortCase{"Reversed512", true, false, 0},
                                           SharkPortCase{"Usual64KiB", false, true, 0},
                                           SharkPortCase{"Reversed64KiB", true, true, 0},
                                           SharkPortCase{"LongNotes", false, true, 900}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CheatDeviceFile, WrongChecksumIsReadAndASaveMakesItRight) {
    testing::SharkPort sps;
    sps.payload = testing::DevicePayload(ExpectedImage(FourSlots()));
    const std::uint32_t right = SharkPortSum(sps.run());
    sps.checksum = right ^ 0x00010000;
    WriteAll(p, sps.file());
    const FoundSave found = FindSaveInFile(p);
    EXPECT_EQ(found.place.refusal, WriteRefusal::None);
    EXPECT_EQ(ChecksumHolds(found, sps.file()), false);
    SlotTable slots;
    ReadSaveFile(p, slots);
    EXPECT_EQ(slots, FourSlots());

    WriteSaveFile(p, slots);
    sps.checksum.reset();
    EXPECT_EQ(ReadAll(p), sps.file());
    EXPECT_EQ(ChecksumHolds(FindSaveInFile(p), ReadAll(p)), true);
}

// A stored checksum made by either rule is right, and a Save writes it back
// by that rule; a wrong one is made right by the signed rule. The payload is
// a chip's dump, with the chip's other bytes after the save, which the new
// checksum covers as well.
TEST_F(CheatDeviceFile, AChecksumByEitherRuleIsRightAndASaveKeepsItsRule) {
    using sharkport::ChecksumRule;
    testing::SharkPort sps;
    sps.payload = ExpectedImage(FourSlots());
    const Bytes rest = testing::RandomBytes(65'536 - 512, 5);
    sps.payload.insert(sps.payload.end(), rest.begin(), rest.end());
    const Bytes run = sps.run();
    ASSERT_NE(SharkPortSum(run), testing::SharkPortSumUnsigned(run));
    const struct {
        const char* what;
        std::uint32_t stored;
        bool right;
        ChecksumRule written;
    } cases[] = {
        {"signed", SharkPortSum(run), true, ChecksumRule::Signed},
        {"unsigned", testing::SharkPortSumUnsigned(run), true, ChecksumRule::Unsigned},
        {"neither", SharkPortSum(run) ^ 0x00800001, false, ChecksumRule::Signed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::SharkPort file = sps;
        file.checksum = c.stored;
        const Bytes before = file.file();
        const FoundSave found = FindSave(before);
        EXPECT_EQ(ChecksumHolds(found, before), c.right);
        const std::optional<ChecksumCheck> check = CheckChecksum(found, MemoryReader(before));
        ASSERT_TRUE(check);
        EXPECT_EQ(check->right, c.right);
        if (c.right) {
            EXPECT_EQ(check->rule, c.written);
        }

        SlotTable slots = FourSlots();
        slots(2) = Game(2, 0x77);
        WriteAll(p, before);
        WriteSaveFile(p, slots);
        testing::SharkPort expected = file;
        std::copy_n(ExpectedImage(slots).begin(), 512, expected.payload.begin());
        const Bytes newRun = expected.run();
        expected.checksum = c.written == ChecksumRule::Signed ? SharkPortSum(newRun) : testing::SharkPortSumUnsigned(newRun);
        EXPECT_EQ(ReadAll(p), expected.file());
        Bytes inMemory = before;
        Image image;
        const Bytes saved = ExpectedImage(slots);
        std::copy(saved.begin(), saved.end(), image.begin());
        EXPECT_EQ(PutSave(inMemory, image), WriteRefusal::None);
        EXPECT_EQ(inMemory, expected.file());
        EXPECT_EQ(ChecksumHolds(FindSave(inMemory), inMemory), true);
    }
}

// ---- Broken lengths: read as far as a save is held, never written ----

struct Broken {
    std::string label;
    Bytes file;
    Bytes held; // the save's bytes that the file holds, from its start
    WriteRefusal refusal;
};

std::vector<Broken> BrokenFiles() {
    const Bytes save = ExpectedImage(FourSlots());
    testing::SharkPort sps;
    sps.payload = testing::DevicePayload(save);
    const Bytes whole = sps.file();
    const auto cut = [&](std::size_t n) { return Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)); };
    const auto withLe32 = [](Bytes b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
        return b;
    };
    std::vector<Broken> cases{
        {"the title's length past the end", withLe32(whole, 21, 0x7FFFFFF0), {}, WriteRefusal::LengthsPastEnd},
        {"the notes' length past the end", withLe32(whole, sps.pAt() - 4, 0xFFFFFFFF), {}, WriteRefusal::LengthsPastEnd},
        {"cut inside the strings", cut(30), {}, WriteRefusal::LengthsPastEnd},
        {"cut inside P", cut(sps.pAt() + 2), {}, WriteRefusal::LengthsPastEnd},
        {"cut inside the save", cut(sps.saveAt() + 200), Slice(save, 0, 200), WriteRefusal::LengthsPastEnd},
        {"cut inside the checksum", cut(whole.size() - 1), save, WriteRefusal::LengthsPastEnd},
        {"P past the end", withLe32(whole, sps.pAt(), 0xFFFFFFFF), save, WriteRefusal::LengthsPastEnd},
    };
    // P too short for a save: what it holds of one is read. Up to 511 bytes
    // left for it: a P short of the cartridge's header's 28 bytes alone.
    testing::SharkPort shortP;
    for (const std::size_t left : {300, 484, 511}) {
        shortP.payload = Slice(save, 0, left);
        cases.push_back({"P leaving " + std::to_string(left) + " bytes for the save", shortP.file(), Slice(save, 0, left),
                         WriteRefusal::PayloadTooShort});
    }
    shortP.payload.clear();
    cases.push_back({"P of the cartridge's header alone", shortP.file(), {}, WriteRefusal::PayloadTooShort});
    return cases;
}

TEST_F(CheatDeviceFile, BrokenLengthsAreReadWhereASaveIsHeldAndNeverWritten) {
    for (const Broken& c : BrokenFiles()) {
        SCOPED_TRACE(c.label);
        WriteAll(p, c.file);
        const FoundSave found = FindSaveInFile(p);
        EXPECT_EQ(found.place.layout, FileLayout::SharkPort);
        EXPECT_EQ(found.place.refusal, c.refusal);
        Bytes held = c.held;
        held.resize(512, 0);
        EXPECT_EQ(Bytes(found.bytes.begin(), found.bytes.end()), held);
        SlotTable slots;
        ReadSaveFile(p, slots);
        EXPECT_EQ(slots, TableOf(c.held));
        EXPECT_EQ(found.place.held, c.held.size());
        EXPECT_EQ(FindSave(c.file).place.refusal, c.refusal) << "in memory as on disk";
        Bytes inMemory = c.file;
        EXPECT_EQ(PutSave(inMemory, found.bytes), c.refusal);
        EXPECT_EQ(inMemory, c.file);

        try {
            WriteSaveFile(p, FourSlots());
            ADD_FAILURE() << "written";
        } catch (const SaveFileError& e) {
            EXPECT_EQ(e.code(), make_error_code(c.refusal));
            EXPECT_EQ(e.path(), p);
            EXPECT_EQ(e.layout(), FileLayout::SharkPort);
        }
        EXPECT_EQ(ReadAll(p), c.file);
    }
}

// A SharkPort file for another console than the GBA holds no GBA save: it
// is found, but nothing of it is read as a save, and it is never written.
TEST_F(CheatDeviceFile, SharkPortOfAnotherConsoleHoldsNoSaveAndIsNeverWritten) {
    testing::SharkPort sps;
    sps.payload = ExpectedImage(FourSlots());
    sps.platform = 0x0001'0000;
    const Bytes file = sps.file();
    WriteAll(p, file);
    const FoundSave found = FindSaveInFile(p);
    EXPECT_EQ(found.place.layout, FileLayout::SharkPort);
    EXPECT_EQ(found.place.refusal, WriteRefusal::OtherConsole);
    EXPECT_EQ(found.place.held, 0u);
    EXPECT_EQ(found.bytes, Image{});
    EXPECT_TRUE(HoldsNoSave(found));
    EXPECT_FALSE(EndsBeforeSave(found));
    EXPECT_EQ(ChecksumHolds(found, file), std::nullopt);
    Bytes inMemory = file;
    EXPECT_EQ(PutSave(inMemory, SaveImage(FourSlots())), WriteRefusal::OtherConsole);
    EXPECT_EQ(inMemory, file);
    try {
        WriteSaveFile(p, FourSlots());
        ADD_FAILURE() << "written";
    } catch (const SaveFileError& e) {
        EXPECT_EQ(e.code(), make_error_code(WriteRefusal::OtherConsole));
        EXPECT_EQ(e.layout(), FileLayout::SharkPort);
    }
    EXPECT_EQ(ReadAll(p), file);
    // The GBA's, and the same file is a save again.
    sps.platform = 0x000F'0000;
    EXPECT_EQ(FindSave(sps.file()).place.refusal, WriteRefusal::None);
}

// ---- GameShark SP: read, never written ----

TEST_F(CheatDeviceFile, GameSharkSpIsReadAndNeverWritten) {
    const Bytes save = ReversedBlocks(ExpectedImage(FourSlots()));
    for (const Bytes& file : {testing::GameSharkSpFile(testing::DevicePayload(save)), testing::GameSharkSpFile(save, 4),
                              testing::GameSharkSpFile(Slice(save, 0, 130))}) {
        WriteAll(p, file);
        SlotTable slots;
        const SavePlace place = ReadSaveFile(p, slots).place;
        EXPECT_EQ(LiesOf(place), (Lies{FileLayout::GameSharkSp, BlockOrder::Reversed, 0x430}));
        Bytes held = Slice(file, 0x430, std::min<std::size_t>(512, file.size() - 0x430));
        held.resize(512, 0);
        EXPECT_EQ(slots, TableOf(ReversedBlocks(held)));
        EXPECT_EQ(FindSave(file).place.refusal, WriteRefusal::ChecksumUnknown);
        EXPECT_EQ(ChecksumHolds(FindSave(file), file), std::nullopt);
        try {
            WriteSaveFile(p, FourSlots(), BlockOrder::Reversed);
            ADD_FAILURE() << "written";
        } catch (const SaveFileError& e) {
            EXPECT_EQ(e.code(), make_error_code(WriteRefusal::ChecksumUnknown));
            EXPECT_EQ(e.layout(), FileLayout::GameSharkSp);
        }
        EXPECT_EQ(ReadAll(p), file);
    }
}

// The question before a Save looks at the save inside, not at the header:
// a SharkPort file whose save area holds no game and is not blank, or holds
// games not loaded, is asked about, a blank one is not.
TEST(CheatDeviceSave, AsksBeforeSavingByTheSaveInside) {
    testing::SharkPort sps;
    sps.payload = testing::DevicePayload(ExpectedImage(FourSlots()));
    EXPECT_EQ(AsksBeforeSaving(FindSave(sps.file()), nullptr), SaveQuestion::OtherGames);
    sps.payload = Bytes(512, 0xFF);
    EXPECT_EQ(AsksBeforeSaving(FindSave(sps.file()), nullptr), SaveQuestion::None);
    sps.payload = testing::RandomBytes(512, 7);
    sps.payload[0] = sps.payload[128] = sps.payload[256] = sps.payload[384] = 0; // no marker either way
    sps.payload[7] = sps.payload[135] = sps.payload[263] = sps.payload[391] = 0;
    EXPECT_EQ(AsksBeforeSaving(FindSave(sps.file()), nullptr), SaveQuestion::NoGame);
}

// Files that only look like one: the save stays at 0 and is written there.
TEST_F(CheatDeviceFile, LookAlikesArePlain) {
    const Bytes sps = testing::SharkPort{}.file();
    std::vector<Bytes> files{
        ExpectedImage(FourSlots()), // an .xps that is a raw save
        [&] { Bytes b = sps; b[0] = 12; return b; }(),
        [&] { Bytes b = sps; b[16] = 'E'; return b; }(),
        Bytes(sps.begin(), sps.begin() + 16), // too short for its magic
        [] { Bytes b = testing::GameSharkSpFile({}); b[7] = 'g'; return b; }(),
    };
    for (const Bytes& file : files) {
        WriteAll(p, file);
        EXPECT_EQ(FindSaveInFile(p).place.layout, FileLayout::Plain);
        EXPECT_EQ(FindSave(file).place.at, 0u);
        WriteSaveFile(p, FourSlots());
        // One of these files has only 16 bytes, so the write must also have made it longer for
        // this slice to be valid.
        EXPECT_EQ(Slice(ReadAll(p), 0, 512), ExpectedImage(FourSlots()));
    }
}

// ---- New files ----

TEST(NewSharkPortFile, HoldsTheSaveWithTheCartridgesHeaderAndReadsBack) {
    Bytes rom(0xC0, 0);
    for (std::size_t i = 0; i < rom.size(); ++i) rom[i] = static_cast<std::uint8_t>(i);
    const auto header = sharkport::CartHeaderOf(rom);
    Bytes expectedHeader;
    for (std::size_t i = 0xA0; i < 0xB0; ++i) expectedHeader.push_back(static_cast<std::uint8_t>(i));
    expectedHeader.insert(expectedHeader.end(), {0xBE, 0xBF, 0xBD, 0xB0, 1, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Bytes(header.begin(), header.end()), expectedHeader);

    Image image;
    const Bytes save = ReversedBlocks(ExpectedImage(FourSlots()));
    std::copy(save.begin(), save.end(), image.begin());
    const std::string title(reinterpret_cast<const char*>(rom.data()) + 0xA0, 12);
    const Bytes file = sharkport::NewFile(image, header, title, "01/02/2027 03:04:05 PM");
    testing::SharkPort expected;
    expected.title = title;
    expected.date = "01/02/2027 03:04:05 PM";
    expected.cartHeader = expectedHeader;
    expected.payload = save;
    EXPECT_EQ(file, expected.file());
    const FoundSave found = FindSave(file);
    EXPECT_EQ(LiesOf(found.place), (Lies{FileLayout::SharkPort, BlockOrder::Reversed, expected.saveAt()}));
    EXPECT_EQ(ChecksumHolds(found, file), true);

    // As a device exports a small EEPROM: 64 KiB, zeros after the save.
    expected.payload = testing::DevicePayload(save);
    EXPECT_EQ(sharkport::NewFile(image, header, title, "01/02/2027 03:04:05 PM", 65536), expected.file());
}

TEST(NewPlainFile, PadsTo8KiBWith0xFF) {
    Image image;
    image.fill(0x12);
    const Bytes file = NewFile(FileLayout::Plain, image, {.length = EepromLength}).value();
    ASSERT_EQ(file.size(), 8192u);
    EXPECT_TRUE(std::all_of(file.begin(), file.begin() + 512, [](std::uint8_t b) { return b == 0x12; }));
    EXPECT_TRUE(std::all_of(file.begin() + 512, file.end(), [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(LiesOf(FindSave(file).place), (Lies{FileLayout::Plain, BlockOrder::Usual, 0}));
}

} // namespace
} // namespace vmx
