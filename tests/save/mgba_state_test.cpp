// mGBA's save states: the save found by walking the raw form's extdata table
// or the PNG form's chunks in any order, read, and written in place (the
// raw item's 512 bytes; the PNG item's chunk alone, recompressed with its
// length and CRC); a state saved without its save holds none, and a damaged
// one is neither read nor written.
#include <algorithm>

#include <gtest/gtest.h>

#include "mgba_state.h"
#include "mgba_states.h"
#include "save_file.h"
#include "temp_dir.h"
#include "zlib_codec.h"

namespace vmx {
namespace {

using testing::Bytes;
using testing::mgba::Extdata;
using testing::mgba::Idat;
using testing::mgba::Iend;
using testing::mgba::Ihdr;
using testing::mgba::ItemChunk;
using testing::mgba::MetaTime;
using testing::mgba::PngChunk;
using testing::mgba::PngFile;
using testing::RandomBytes;
using testing::mgba::RawState;
using testing::mgba::StateChunk;
using testing::Zlib;
using mgba_state::Form;
using mgba_state::Problem;

Image ImageOf(const Bytes& b) {
    Image i{};
    std::copy_n(b.begin(), i.size(), i.begin());
    return i;
}

// A save item: the save, then (for a larger chip) more of its bytes.
Bytes SaveItemBytes(std::size_t size, unsigned seed) { return RandomBytes(size, seed); }

const Bytes Cheats = {'#', ' ', 'n', 'o', 'n', 'e', '\n'};

// ---- The raw form ----

struct RawCase {
    const char* label;
    std::vector<Extdata> items;
    std::size_t saveIndex;
};
void PrintTo(const RawCase& c, std::ostream* os) { *os << c.label; }

class RawStateSave : public ::testing::TestWithParam<RawCase> {};

TEST_P(RawStateSave, IsFoundByItsEntryReadAndWrittenAloneInPlace) {
    RawState state;
    state.items = GetParam().items;
    const Bytes before = state.file();
    const std::size_t saveAt = state.itemAt(GetParam().saveIndex);
    const Bytes& item = state.items[GetParam().saveIndex].bytes;

    ASSERT_EQ(mgba_state::FormOf(before), Form::Raw);
    const mgba_state::SaveItem found = mgba_state::Find(before, Form::Raw);
    EXPECT_EQ(found.problem, Problem::None);
    EXPECT_EQ(found.at, saveAt);
    EXPECT_EQ(found.size, item.size());
    const mgba_state::ReadSave read = mgba_state::Read(before, ZlibCodec());
    EXPECT_EQ(read.problem, Problem::None);
    EXPECT_EQ(Bytes(read.save.begin(), read.save.end()), Bytes(item.begin(), item.begin() + 512));

    const Bytes edited = RandomBytes(512, 99);
    Bytes file = before;
    ASSERT_EQ(mgba_state::PutSave(file, ImageOf(edited), ZlibCodec()), Problem::None);
    Bytes expected = before;
    std::copy(edited.begin(), edited.end(), expected.begin() + static_cast<std::ptrdiff_t>(saveAt));
    EXPECT_EQ(file, expected);
}

INSTANTIATE_TEST_SUITE_P(Tables, RawStateSave, ::testing::Values(
    RawCase{"SaveAlone", {{2, SaveItemBytes(512, 1)}}, 0},
    RawCase{"AsMgbaWritesIt", {{2, SaveItemBytes(512, 2)}, {3, Cheats}, MetaTime()}, 0},
    // The item's place comes from its entry, whatever lies before it.
    RawCase{"AfterOtherItems", {{1, RandomBytes(1000, 3)}, {2, SaveItemBytes(512, 4)}, MetaTime()}, 1},
    // A larger EEPROM's 8 KiB: the save is its first 512, the rest stays.
    RawCase{"EightKiBChip", {{2, SaveItemBytes(8192, 5)}, MetaTime()}, 0},
    // A tag given twice counts as its last, as mGBA reads the table.
    RawCase{"TagTwice", {{2, SaveItemBytes(512, 6)}, {2, SaveItemBytes(512, 7)}}, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RawState, SavedWithoutItsSaveHoldsNoneAndIsNeverWritten) {
    RawState metaOnly;
    metaOnly.items = {{3, Cheats}, MetaTime()};
    RawState noExtdata; // mGBA writes no table at all then
    for (const Bytes& before : {metaOnly.file(), noExtdata.file()}) {
        ASSERT_EQ(mgba_state::FormOf(before), Form::Raw);
        EXPECT_EQ(mgba_state::Find(before, Form::Raw).problem, Problem::NoSave);
        EXPECT_EQ(mgba_state::Read(before, ZlibCodec()).problem, Problem::NoSave);
        Bytes file = before;
        EXPECT_EQ(mgba_state::PutSave(file, ImageOf(RandomBytes(512, 9)), ZlibCodec()), Problem::NoSave);
        EXPECT_EQ(file, before);
    }
}

struct BrokenRaw {
    const char* label;
    RawState state;
    std::size_t cut = 0; // bytes cut off the end
};
void PrintTo(const BrokenRaw& c, std::ostream* os) { *os << c.label; }

RawState WithSave(std::size_t size = 512) {
    RawState s;
    s.items = {{2, SaveItemBytes(size, 11)}, MetaTime()};
    return s;
}

std::vector<BrokenRaw> BrokenRawStates() {
    std::vector<BrokenRaw> cases;
    auto add = [&](const char* label, auto change, std::size_t cut = 0) {
        BrokenRaw c{label, WithSave(), cut};
        change(c.state);
        cases.push_back(c);
    };
    add("NoTableEnd", [](RawState& s) { s.terminated = false; s.items = {{2, SaveItemBytes(512, 12)}}; });
    add("TableCutShort", [](RawState& s) { s.items = {{2, SaveItemBytes(512, 13)}}; }, 512 + 16 + 8);
    add("SaveCutShort", [](RawState&) {}, 8 + 300); // the meta item and part of the save
    add("SavePastTheEnd", [](RawState& s) { s.broken = 0; s.brokenOffset = 0x7000'0000; });
    add("NegativeOffset", [](RawState& s) { s.broken = 0; s.brokenOffset = -16; });
    add("NegativeSize", [](RawState& s) { s.broken = 0; s.brokenSize = -512; });
    add("ShorterThanASave", [](RawState& s) { s.broken = 0; s.brokenSize = 511; });
    // A save over the table, or the machine state, would be written into them.
    add("SaveOverTheTable", [](RawState& s) { s.broken = 0; s.brokenOffset = 0x61000 + 16; });
    add("SaveInTheMachineState", [](RawState& s) { s.broken = 0; s.brokenOffset = 0x1000; });
    return cases;
}

class DamagedRawState : public ::testing::TestWithParam<BrokenRaw> {};

TEST_P(DamagedRawState, IsNeitherReadNorWritten) {
    Bytes before = GetParam().state.file();
    before.resize(before.size() - GetParam().cut);
    ASSERT_EQ(mgba_state::FormOf(before), Form::Raw);
    EXPECT_EQ(mgba_state::Find(before, Form::Raw).problem, Problem::Damaged);
    EXPECT_EQ(mgba_state::Read(before, ZlibCodec()).problem, Problem::Damaged);
    Bytes file = before;
    EXPECT_EQ(mgba_state::PutSave(file, ImageOf(RandomBytes(512, 9)), ZlibCodec()), Problem::Damaged);
    EXPECT_EQ(file, before);
}

INSTANTIATE_TEST_SUITE_P(Broken, DamagedRawState, ::testing::ValuesIn(BrokenRawStates()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(StateForm, IsToldByTheMagicAndLengthOrByAGbAsChunk) {
    const Bytes raw = WithSave().file();
    Bytes otherMagic = raw;
    otherMagic[2] = 0x01; // 0x01010006: no GBA state of mGBA's
    // Shorter than a machine state, a raw state is one cut short, once it is
    // longer than any file that holds a plain save.
    const Bytes cut(raw.begin(), raw.begin() + 0x60FFF);
    const Bytes asLongAsAPlainFile(raw.begin(), raw.begin() + mgba_state::LongestPlainFile);
    const Bytes picture = PngFile({Ihdr(), Idat(), Iend()});
    const Bytes state = PngFile({Ihdr(), Idat(), StateChunk(testing::mgba::MachineStateBytes()), Iend()});
    EXPECT_EQ(mgba_state::FormOf(raw), Form::Raw);
    EXPECT_EQ(mgba_state::FormOf(otherMagic), std::nullopt);
    EXPECT_EQ(mgba_state::FormOf(cut), Form::Raw);
    EXPECT_EQ(mgba_state::Find(cut, Form::Raw).problem, Problem::Damaged);
    EXPECT_EQ(mgba_state::FormOf(asLongAsAPlainFile), std::nullopt);
    EXPECT_EQ(mgba_state::FormOf(picture), std::nullopt);
    EXPECT_EQ(mgba_state::FormOf(state), Form::Png);
    EXPECT_EQ(mgba_state::FormOf(Bytes(512, 0xFF)), std::nullopt);
    EXPECT_EQ(mgba_state::FormOf(Bytes{}), std::nullopt);
}

// ---- The PNG form ----

// Each chunk of a PNG state, by name, so that a case can order them.
struct Parts {
    Bytes save = SaveItemBytes(512, 21);
    PngChunk ihdr = Ihdr(), idat = Idat(), iend = Iend();
    PngChunk state = StateChunk(testing::mgba::MachineStateBytes());
    PngChunk saveChunk = ItemChunk({2, save});
    PngChunk meta = ItemChunk(MetaTime());
    PngChunk text = {"tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'm', 'G', 'B', 'A'}, {}};

    // The chunks in the order of the letters: h IHDR, d IDAT, s gbAs, x the
    // save's gbAx, m the time's gbAx, t tEXt, e IEND.
    std::vector<PngChunk> in(std::string_view order) const {
        std::vector<PngChunk> out;
        for (char c : order) {
            switch (c) {
            case 'h': out.push_back(ihdr); break;
            case 'd': out.push_back(idat); break;
            case 's': out.push_back(state); break;
            case 'x': out.push_back(saveChunk); break;
            case 'm': out.push_back(meta); break;
            case 't': out.push_back(text); break;
            case 'e': out.push_back(iend); break;
            }
        }
        return out;
    }
};

class PngStateSave : public ::testing::TestWithParam<const char*> {};

TEST_P(PngStateSave, IsReadAndItsChunkAloneMadeAnew) {
    Parts parts;
    const Bytes before = PngFile(parts.in(GetParam()));
    ASSERT_EQ(mgba_state::FormOf(before), Form::Png);
    const mgba_state::ReadSave read = mgba_state::Read(before, ZlibCodec());
    EXPECT_EQ(read.problem, Problem::None);
    EXPECT_EQ(Bytes(read.save.begin(), read.save.end()), parts.save);

    const Bytes edited = RandomBytes(512, 98);
    Bytes file = before;
    ASSERT_EQ(mgba_state::PutSave(file, ImageOf(edited), ZlibCodec()), Problem::None);
    // The same file with the save's chunk alone made of the new item: its
    // stream zlib's at the default level, its length and CRC anew.
    parts.saveChunk = ItemChunk({2, edited});
    EXPECT_EQ(file, PngFile(parts.in(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(ChunkOrders, PngStateSave,
                         ::testing::Values("hdsxme",     // as mGBA writes it
                                           "hxsde",      // its chunks before the image data
                                           "hdtmsxe",    // among others, the save last
                                           "hxdse"));

TEST(PngState, AnEightKiBItemKeepsAllButItsFirst512Bytes) {
    Parts parts;
    const Bytes item = SaveItemBytes(8192, 31);
    parts.saveChunk = ItemChunk({2, item});
    Bytes file = PngFile(parts.in("hdsxe"));
    const Bytes edited = RandomBytes(512, 32);
    ASSERT_EQ(mgba_state::PutSave(file, ImageOf(edited), ZlibCodec()), Problem::None);
    Bytes changed = item;
    std::copy(edited.begin(), edited.end(), changed.begin());
    parts.saveChunk = ItemChunk({2, changed});
    EXPECT_EQ(file, PngFile(parts.in("hdsxe")));
}

// The page's way: the module says which stream to inflate, the browser
// inflates and deflates, the module puts the new stream in.
TEST(PngState, StepByStepGivesTheSameFileAsTheCodecInOneCall) {
    Parts parts;
    const Bytes before = PngFile(parts.in("hdsmxe"));
    const Bytes edited = RandomBytes(512, 41);
    const mgba_state::SaveItem item = mgba_state::Find(before, Form::Png);
    ASSERT_EQ(item.problem, Problem::None);
    ASSERT_TRUE(item.packed());
    EXPECT_EQ(item.stream.size, 512u);

    // Inflated here by zlib's own uncompress, as the browser would.
    Bytes inflated(item.stream.size);
    uLongf n = static_cast<uLongf>(inflated.size());
    ASSERT_EQ(uncompress(inflated.data(), &n, before.data() + item.stream.at, static_cast<uLong>(item.stream.length)), Z_OK);
    const Image save = mgba_state::SaveOf(inflated);
    EXPECT_EQ(Bytes(save.begin(), save.end()), parts.save);
    const Bytes stepped = mgba_state::WithStream(before, item, Zlib(mgba_state::WithSave(inflated, ImageOf(edited))));

    Bytes whole = before;
    ASSERT_EQ(mgba_state::PutSave(whole, ImageOf(edited), ZlibCodec()), Problem::None);
    EXPECT_EQ(stepped, whole);
}

TEST(PngState, SavedWithoutItsSaveHoldsNoneAndIsNeverWritten) {
    Parts parts;
    for (const char* order : {"hdse", "hdsme"}) {
        const Bytes before = PngFile(parts.in(order));
        EXPECT_EQ(mgba_state::Read(before, ZlibCodec()).problem, Problem::NoSave) << order;
        Bytes file = before;
        EXPECT_EQ(mgba_state::PutSave(file, ImageOf(RandomBytes(512, 9)), ZlibCodec()), Problem::NoSave);
        EXPECT_EQ(file, before);
    }
}

struct BrokenPng {
    const char* label;
    Bytes file;
};
void PrintTo(const BrokenPng& c, std::ostream* os) { *os << c.label; }

std::vector<BrokenPng> BrokenPngStates() {
    std::vector<BrokenPng> cases;
    auto add = [&](const char* label, auto change, const char* order = "hdsxme") {
        Parts p;
        change(p);
        cases.push_back({label, PngFile(p.in(order))});
    };
    add("ImageDataCrcWrong", [](Parts& p) { p.idat.crc = 0; });
    add("HeaderCrcWrong", [](Parts& p) { p.ihdr.crc = 0; });
    add("EndCrcWrong", [](Parts& p) { p.iend.crc = 0; });
    add("NoEnd", [](Parts&) {}, "hdsxm");
    add("SizeLargerThanTheStreamGives", [](Parts& p) { p.saveChunk = ItemChunk({2, p.save}, 513); });
    add("SizeSmallerThanTheStreamGives", [](Parts& p) { p.saveChunk = ItemChunk({2, SaveItemBytes(600, 22)}, 512); });
    add("ShorterThanASave", [](Parts& p) { p.saveChunk = ItemChunk({2, Bytes(256, 0xFF)}); });
    add("LargerThanAnySave", [](Parts& p) { p.saveChunk = ItemChunk({2, p.save}, 0x2'0001); });
    add("StreamBroken", [](Parts& p) { p.saveChunk.data[8 + 5] ^= 0xFF; });
    add("StreamWithJunkAfter", [](Parts& p) { p.saveChunk.data.push_back(0); });
    add("NoMachineState", [](Parts&) {}, "hdxe");
    // The last chunk's length runs past the end.
    Parts p;
    Bytes cut = PngFile(p.in("hdsxme"));
    cut.resize(cut.size() - 1);
    cases.push_back({"LastChunkCutShort", cut});
    return cases;
}

class DamagedPngState : public ::testing::TestWithParam<BrokenPng> {};

TEST_P(DamagedPngState, IsNeitherReadNorWritten) {
    const Bytes& before = GetParam().file;
    EXPECT_EQ(mgba_state::Read(before, ZlibCodec()).problem, Problem::Damaged);
    Bytes file = before;
    EXPECT_EQ(mgba_state::PutSave(file, ImageOf(RandomBytes(512, 9)), ZlibCodec()), Problem::Damaged);
    EXPECT_EQ(file, before);
}

INSTANTIATE_TEST_SUITE_P(Broken, DamagedPngState, ::testing::ValuesIn(BrokenPngStates()),
                         [](const auto& info) { return std::string(info.param.label); });

// An ancillary chunk with a wrong CRC gives mGBA's PNG reader a warning and
// is read all the same, mGBA's own chunks too: the state loads, so its save
// is read and written, the save's chunk with its CRC made right and every
// other chunk kept as it was.
TEST(PngState, AWrongCrcOnAnAncillaryChunkDoesNotMatter) {
    Parts parts;
    parts.text.crc = 0;
    parts.meta.crc = 0;
    parts.state.crc = 0;
    parts.saveChunk.crc = 0x1234'5678;
    Bytes file = PngFile(parts.in("hdtsmxe"));
    const mgba_state::ReadSave read = mgba_state::Read(file, ZlibCodec());
    EXPECT_EQ(read.problem, Problem::None);
    EXPECT_EQ(Bytes(read.save.begin(), read.save.end()), parts.save);
    const Bytes edited = RandomBytes(512, 51);
    ASSERT_EQ(mgba_state::PutSave(file, ImageOf(edited), ZlibCodec()), Problem::None);
    parts.saveChunk = ItemChunk({2, edited});
    EXPECT_EQ(file, PngFile(parts.in("hdtsmxe")));
}

} // namespace
} // namespace vmx
