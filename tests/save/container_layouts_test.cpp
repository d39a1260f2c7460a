// mGBA's save states and Retron 5 files as entries of the table of layouts:
// found by every reader (in memory and on disk), their save read, written
// through the table's write plan with exactly the bytes a write must change
// (a raw state's 512 bytes, a PNG state's chunk anew, a Retron 5 file's
// save with its sizes and CRC), the same on disk, and refused where the
// state holds no save or the file is damaged. Without a codec, as in the
// web page, the packed save waits for its stream, inflated and deflated by
// the caller, and comes to the same bytes.
#include <algorithm>

#include <gtest/gtest.h>

#include "layouts.h"
#include "mgba_states.h"
#include "records.h"
#include "retron5_files.h"
#include "save_file.h"
#include "temp_dir.h"
#include "zlib_codec.h"

namespace vmx {
namespace {

using testing::Bytes;
using testing::RandomBytes;
using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;
using testing::Zlib;
namespace mgba = testing::mgba;
namespace fs = std::filesystem;

const Codec* const Zlib_ = &ZlibCodec();

SlotTable Games() {
    SlotTable t;
    t(1) = testing::Game(1, 0x31);
    t(2) = testing::Filled(0);
    t(3) = testing::Game(3, 0x33);
    t(4) = testing::Game(4, 0x34);
    return t;
}

Bytes ImageBytes(const SlotTable& t, BlockOrder order = BlockOrder::Usual) {
    const Image i = SaveImage(t, order);
    return Bytes(i.begin(), i.end());
}

// An item holding the save and, for a larger chip, more of its bytes after it.
Bytes WithTail(const Bytes& save, std::size_t size) {
    Bytes b = save;
    const Bytes rest = RandomBytes(size - save.size(), 5);
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

// What a container becomes when its save is replaced: made again by the
// fixture with the new save in its item or data.
struct Case {
    const char* label;
    FileLayout layout;
    std::function<Bytes(const Bytes& item)> make; // the file around an item (or data) of bytes
    std::size_t itemSize;
    bool packed;
    std::optional<bool> inPlace; // the write leaves the length as it was; none: as the new stream's length falls
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

Bytes RawStateWith(const Bytes& item) {
    mgba::RawState s;
    s.items = {{1, RandomBytes(300, 1)}, {2, item}, {3, {'#', '\n'}}, mgba::MetaTime()};
    return s.file();
}

// A PNG state as mGBA writes it, but for its save's chunk before the image.
Bytes PngStateWith(const Bytes& item) {
    return mgba::PngFile({mgba::Ihdr(), mgba::ItemChunk({2, item}), mgba::Idat(), mgba::StateChunk(mgba::MachineStateBytes()),
                          mgba::ItemChunk(mgba::MetaTime()), mgba::Iend()});
}

Bytes Retron5With(const Bytes& data, bool packed, std::size_t zeros, const Bytes& tail) {
    testing::Retron5 r;
    r.data = data;
    r.packed = packed;
    r.zeros = zeros;
    r.tail = tail;
    return r.file();
}

const Case Cases[] = {
    {"RawState", FileLayout::MgbaState, RawStateWith, 512, false, true},
    {"RawStateOf8KiB", FileLayout::MgbaState, RawStateWith, 8192, false, true},
    {"PngState", FileLayout::MgbaStatePng, PngStateWith, 512, true, false},
    {"PngStateOf8KiB", FileLayout::MgbaStatePng, PngStateWith, 8192, true, false},
    // Its stream ends the file, which grows in place where the new one is longer.
    {"Retron5", FileLayout::Retron5, [](const Bytes& d) { return Retron5With(d, true, 0, {}); }, 512, true, std::nullopt},
    {"Retron5WithZerosAndATail", FileLayout::Retron5,
     [](const Bytes& d) { return Retron5With(d, true, 0x20000, {'t', 'a', 'i', 'l'}); }, 8192, true, false},
    {"Retron5Unpacked", FileLayout::Retron5, [](const Bytes& d) { return Retron5With(d, false, 0, {1, 2, 3}); }, 512,
     false, true},
    {"Retron5UnpackedWithZeros", FileLayout::Retron5, [](const Bytes& d) { return Retron5With(d, false, 0x20000, {}); },
     8192, false, true},
};

class Container : public ::testing::TestWithParam<Case> {};

TEST_P(Container, IsFoundReadAndWrittenWithExactlyTheBytesItsWriteChanges) {
    const Case& c = GetParam();
    const Bytes oldSave = ImageBytes(Games(), BlockOrder::Reversed);
    const Bytes item = WithTail(oldSave, c.itemSize);
    const Bytes before = c.make(item);

    const FoundSave found = FindSave(before, Zlib_);
    EXPECT_EQ(found.place.layout, c.layout);
    EXPECT_EQ(found.place.refusal, WriteRefusal::None);
    EXPECT_EQ(found.place.packed, c.packed);
    EXPECT_EQ(found.place.held, 512u);
    EXPECT_EQ(found.place.order, BlockOrder::Reversed);
    EXPECT_EQ(Bytes(found.bytes.begin(), found.bytes.end()), oldSave);
    EXPECT_EQ(found.kind, SaveKind::Game);
    EXPECT_FALSE(HoldsNoSave(found));

    // The new save in place of the old, in its own order; the rest of the
    // item or data, and every other part of the container, as it was.
    SlotTable edited = Games();
    edited(2) = testing::Game(2, 0x77);
    const Image save = SaveImage(edited, BlockOrder::Reversed);
    Bytes newItem = item;
    std::copy(save.begin(), save.end(), newItem.begin());
    const Bytes expected = c.make(newItem);
    Bytes inMemory = before;
    ASSERT_EQ(PutSave(inMemory, save, Zlib_), WriteRefusal::None);
    EXPECT_EQ(inMemory, expected);
    const SaveWrite plan = PlanWrite(before.size(), MemoryReader(before), save, Zlib_);
    if (c.inPlace) {
        EXPECT_EQ(InPlace(plan, before.size()), *c.inPlace);
    }

    // On disk, through the same plan: in place or written whole.
    TempDir dir;
    const fs::path p = dir / "Doom.ss1";
    WriteAll(p, before);
    SlotTable slots;
    EXPECT_EQ(ReadSaveFile(p, slots, Zlib_).place, found.place);
    EXPECT_EQ(slots, Games());
    EXPECT_EQ(WriteSaveFile(p, edited, BlockOrder::Reversed, Zlib_).layout, c.layout);
    EXPECT_EQ(ReadAll(p), expected);
    EXPECT_EQ(ReadSaveFile(p, slots, Zlib_).place.layout, c.layout);
    EXPECT_EQ(slots, edited);
}

// As the web page does it, with no codec of the library's: the packed save
// waits for its stream, which the caller inflates, and the write for the
// new stream, which the caller deflates; the same bytes come of it.
TEST_P(Container, WithoutACodecThePackedSaveWaitsForItsStream) {
    const Case& c = GetParam();
    const Bytes oldSave = ImageBytes(Games());
    const Bytes item = WithTail(oldSave, c.itemSize);
    const Bytes before = c.make(item);
    FoundSave found = FindSave(before);
    EXPECT_EQ(found.awaitsStream, c.packed);
    const Image save = SaveImage(SlotTable{});
    SaveWrite plan = PlanWrite(before.size(), MemoryReader(before), save);
    EXPECT_EQ(plan.awaitsStream, c.packed);
    if (!c.packed) {
        EXPECT_EQ(Bytes(found.bytes.begin(), found.bytes.end()), oldSave);
        return;
    }
    EXPECT_EQ(found.bytes, Image{});
    EXPECT_TRUE(plan.edits.empty());
    const PackedStream& s = found.place.stream;
    const Bytes stream(before.begin() + static_cast<std::ptrdiff_t>(s.at),
                       before.begin() + static_cast<std::ptrdiff_t>(s.at + s.length));
    const std::optional<std::vector<std::uint8_t>> inflated = ZlibCodec().inflate(stream, static_cast<std::size_t>(s.size));
    ASSERT_TRUE(inflated);
    EXPECT_EQ(*inflated, item);
    TakeInflated(found, std::span<const std::uint8_t>(*inflated));
    EXPECT_FALSE(found.awaitsStream);
    EXPECT_EQ(found.place.refusal, WriteRefusal::None);
    EXPECT_EQ(Bytes(found.bytes.begin(), found.bytes.end()), oldSave);
    EXPECT_EQ(found.kind, SaveKind::Game);

    const std::optional<std::vector<std::uint8_t>> data = RepackedData(plan.place, *inflated, save);
    ASSERT_TRUE(data);
    Repack(plan, before.size(), MemoryReader(before), save, *data, Zlib(*data));
    EXPECT_FALSE(plan.awaitsStream);
    Bytes file = before;
    ApplyEdits(file, plan.edits);
    Bytes withCodec = before;
    ASSERT_EQ(PutSave(withCodec, save, Zlib_), WriteRefusal::None);
    EXPECT_EQ(file, withCodec);

    // Bytes of another length than the stream's are no inflation of it.
    FoundSave again = FindSave(before);
    const Bytes shortOfOne(inflated->begin(), inflated->end() - 1);
    EXPECT_EQ(RepackedData(plan.place, shortOfOne, save), std::nullopt);
    TakeInflated(again, std::span<const std::uint8_t>(shortOfOne));
    EXPECT_EQ(again.place.refusal, WriteRefusal::Damaged);
    EXPECT_TRUE(HoldsNoSave(again));
}

INSTANTIATE_TEST_SUITE_P(Layouts, Container, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.label); });

// The blank check over a container's content: all of the item or data.
TEST(Container, IsBlankOnlyWhereAllOfItsContentIs) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.label);
        Bytes blank(c.itemSize, 0xFF);
        EXPECT_EQ(FindSave(c.make(blank), Zlib_).kind, SaveKind::Blank);
        blank.back() = 0x00;
        EXPECT_EQ(FindSave(c.make(blank), Zlib_).kind, SaveKind::Other);
        EXPECT_EQ(AsksBeforeSaving(FindSave(c.make(blank), Zlib_), nullptr), SaveQuestion::NoGame);
    }
}

// A state saved without its save holds none; a damaged one, or a Retron 5
// file, is neither read nor written: each says why, and keeps every byte.
TEST(Container, ThatHoldsNoSaveOrIsDamagedIsNeverWritten) {
    mgba::RawState noSave;
    noSave.items = {{3, {'#', '\n'}}, mgba::MetaTime()};
    Bytes cutRaw = RawStateWith(Bytes(512, 0xFF));
    cutRaw.resize(cutRaw.size() - 600);
    // Cut within the machine state, it is no plain save: its first 512
    // bytes are mGBA's magic and registers.
    const auto rawCutAt = [](std::size_t length) {
        Bytes b = RawStateWith(Bytes(512, 0xFF));
        b.resize(length);
        return b;
    };
    const Bytes pngNoSave = mgba::PngFile({mgba::Ihdr(), mgba::Idat(), mgba::StateChunk(mgba::MachineStateBytes()),
                                           mgba::ItemChunk(mgba::MetaTime()), mgba::Iend()});
    mgba::PngChunk notZlib = mgba::ItemChunk({2, Bytes(512, 0xFF)});
    std::fill(notZlib.data.begin() + 8, notZlib.data.end(), 0x5A);
    const Bytes pngNotInflating =
        mgba::PngFile({mgba::Ihdr(), mgba::Idat(), mgba::StateChunk(mgba::MachineStateBytes()), notZlib, mgba::Iend()});
    mgba::PngChunk badIdat = mgba::Idat();
    badIdat.crc = 0;
    const Bytes pngBadImage = mgba::PngFile(
        {mgba::Ihdr(), badIdat, mgba::StateChunk(mgba::MachineStateBytes()), mgba::ItemChunk({2, Bytes(512, 0xFF)}), mgba::Iend()});
    testing::Retron5 otherVersion;
    otherVersion.version = 2;
    testing::Retron5 badStream;
    badStream.stream = Bytes(40, 0x5A);
    const struct {
        const char* label;
        Bytes file;
        FileLayout layout;
        WriteRefusal refusal;
    } cases[] = {
        {"a raw state without its save", noSave.file(), FileLayout::MgbaState, WriteRefusal::StateWithoutSave},
        {"a raw state with no extdata at all", mgba::RawState{}.file(), FileLayout::MgbaState, WriteRefusal::StateWithoutSave},
        {"a raw state cut short", cutRaw, FileLayout::MgbaState, WriteRefusal::Damaged},
        {"a raw state cut before its table", rawCutAt(0x60FFF), FileLayout::MgbaState, WriteRefusal::Damaged},
        {"a raw state cut to 200,000 bytes", rawCutAt(200'000), FileLayout::MgbaState, WriteRefusal::Damaged},
        {"a raw state cut just past the longest plain file", rawCutAt(mgba_state::LongestPlainFile + 1),
         FileLayout::MgbaState, WriteRefusal::Damaged},
        {"a PNG state without its save", pngNoSave, FileLayout::MgbaStatePng, WriteRefusal::StateWithoutSave},
        {"a PNG state whose save does not inflate", pngNotInflating, FileLayout::MgbaStatePng, WriteRefusal::Damaged},
        {"a PNG state whose image's CRC is wrong", pngBadImage, FileLayout::MgbaStatePng, WriteRefusal::Damaged},
        {"a Retron 5 file of another version", otherVersion.file(), FileLayout::Retron5, WriteRefusal::Damaged},
        {"a Retron 5 file whose data do not inflate", badStream.file(), FileLayout::Retron5, WriteRefusal::Damaged},
        {"a Retron 5 file cut short", [] { Bytes b = testing::Retron5{}.file(); b.resize(30); return b; }(),
         FileLayout::Retron5, WriteRefusal::Damaged},
    };
    TempDir dir;
    const fs::path p = dir / "Doom.ss1";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const FoundSave found = FindSave(c.file, Zlib_);
        EXPECT_EQ(found.place.layout, c.layout);
        EXPECT_EQ(found.place.refusal, c.refusal);
        EXPECT_EQ(found.place.held, 0u);
        EXPECT_EQ(found.bytes, Image{});
        EXPECT_TRUE(HoldsNoSave(found));
        EXPECT_FALSE(EndsBeforeSave(found));
        Bytes inMemory = c.file;
        EXPECT_EQ(PutSave(inMemory, SaveImage(Games()), Zlib_), c.refusal);
        EXPECT_EQ(inMemory, c.file);
        WriteAll(p, c.file);
        try {
            WriteSaveFile(p, Games(), BlockOrder::Usual, Zlib_);
            ADD_FAILURE() << "written";
        } catch (const SaveFileError& e) {
            EXPECT_EQ(e.code(), make_error_code(c.refusal));
            EXPECT_EQ(e.layout(), c.layout);
        }
        EXPECT_EQ(ReadAll(p), c.file);
    }
}

// What is no container stays what it was: a picture, zeros with no header
// behind them, and a file no longer than a plain one that opens with a raw
// state's magic, as a reversed save does where its first slot's options
// are 0 and its level 1.
TEST(Container, LookAlikesAreNone) {
    Bytes zerosThenOther(0x20000 + 64, 0);
    std::copy_n("RTN4", 4, zerosThenOther.begin() + 0x20000);
    Bytes notAllZeros = testing::Retron5{}.file();
    notAllZeros.insert(notAllZeros.begin(), 0x20000, 0);
    notAllZeros[5000] = 1; // past the first 512 bytes, which are zeros
    SlotTable reversed = Games();
    reversed(1).options = 0;
    reversed(1).level = 1;
    const Bytes game = ImageBytes(reversed, BlockOrder::Reversed);
    ASSERT_EQ(game[2], 0x00); // the magic's high half, 0x0100
    ASSERT_EQ(game[3], 0x01);
    const auto plainOf = [&game](std::size_t length) {
        Bytes b(length, 0xFF);
        std::copy(game.begin(), game.end(), b.begin());
        return b;
    };
    Bytes rawAsLongAsAPlainFile = RawStateWith(Bytes(512, 0xFF));
    rawAsLongAsAPlainFile.resize(mgba_state::LongestPlainFile);
    const struct {
        const char* label;
        Bytes file;
        FileLayout layout;
        ForeignFile foreign;
    } cases[] = {
        {"a picture", mgba::PngFile({mgba::Ihdr(), mgba::Idat(), mgba::Iend()}), FileLayout::Plain, ForeignFile::Picture},
        {"zeros and another magic", zerosThenOther, FileLayout::Plain, ForeignFile::None},
        {"a Retron 5 file after bytes not all zero", notAllZeros, FileLayout::Plain, ForeignFile::None},
        {"a reversed save whose first bytes are the magic", plainOf(512), FileLayout::Plain, ForeignFile::None},
        {"the same in 8 KiB", plainOf(8192), FileLayout::Plain, ForeignFile::None},
        {"a state's start as long as the longest plain file", rawAsLongAsAPlainFile, FileLayout::Plain,
         ForeignFile::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const FoundSave found = FindSave(c.file, Zlib_);
        EXPECT_EQ(found.place.layout, c.layout);
        EXPECT_EQ(found.place.foreign, c.foreign);
    }
}

} // namespace
} // namespace vmx
