// Retron 5 files: the save read from the data, as they are or inflated, with
// or without the zero bytes before the header; written in place with the
// sizes and CRC anew, packed as the file was, every other byte kept; made
// new; and a damaged file neither read nor written.
#include <algorithm>

#include <gtest/gtest.h>

#include "retron5.h"
#include "retron5_files.h"
#include "save_file.h"
#include "temp_dir.h"
#include "zlib_codec.h"

namespace vmx {
namespace {

using testing::Bytes;
using testing::RandomBytes;
using testing::Retron5;
using testing::Zlib;
using retron5::Problem;

// Copies exactly the image's 512 bytes whatever the length of b, so a caller must pass at least
// that many.
Image ImageOf(const Bytes& b) {
    Image i{};
    std::copy_n(b.begin(), i.size(), i.begin());
    return i;
}

// One well-formed file to build: `zeros` counts the zero bytes before the header, `dataSize` is
// the length of the data once unpacked, and `tail` holds the bytes that follow the data.
struct Retron5Case {
    const char* label;
    bool packed;
    std::size_t zeros;
    std::size_t dataSize;
    Bytes tail;
};
// GoogleTest finds this by argument-dependent lookup and prints the label in place of a dump of
// the struct.
void PrintTo(const Retron5Case& c, std::ostream* os) { *os << c.label; }

class Retron5File : public ::testing::TestWithParam<Retron5Case> {};

// The helper builds the file twice from one description, before and after the edit, so the
// expected bytes never come from the code under test.
TEST_P(Retron5File, IsReadAndWrittenWithItsSizesAndCrcAnew) {
    const Retron5Case& c = GetParam();
    Retron5 r5;
    r5.packed = c.packed;
    r5.zeros = c.zeros;
    r5.tail = c.tail;
    r5.data = RandomBytes(c.dataSize, 7);
    const Bytes before = r5.file();

    const std::optional<retron5::Place> place = retron5::Find(before);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->problem, Problem::None);
    EXPECT_EQ(place->headerAt, c.zeros);
    EXPECT_EQ(place->packed(), c.packed);
    const retron5::ReadSave read = retron5::Read(before, ZlibCodec());
    EXPECT_EQ(read.problem, Problem::None);
    EXPECT_TRUE(read.crcHolds);
    // Only the first 512 bytes are the save; in the 8 KiB case the other 7680 must come through
    // the write below unchanged.
    EXPECT_EQ(Bytes(read.save.begin(), read.save.end()), Bytes(r5.data.begin(), r5.data.begin() + 512));

    const Bytes edited = RandomBytes(512, 8);
    Bytes file = before;
    ASSERT_EQ(retron5::PutSave(file, ImageOf(edited), ZlibCodec()), Problem::None);
    // The same file around the new data: zeros, header, tail as they were.
    std::copy(edited.begin(), edited.end(), r5.data.begin());
    EXPECT_EQ(file, r5.file());
}

// The labels become test names, so they must be unique and made of letters, digits and underscores
// only.
INSTANTIATE_TEST_SUITE_P(Files, Retron5File, ::testing::Values(
    Retron5Case{"Packed", true, 0, 512, {}},
    Retron5Case{"Unpacked", false, 0, 512, {}},
    Retron5Case{"PackedAfterZeros", true, 0x20000, 512, {}},
    Retron5Case{"UnpackedAfterZeros", false, 0x20000, 512, {}},
    Retron5Case{"PackedEightKiB", true, 0, 8192, {}},
    Retron5Case{"PackedWithATail", true, 0, 512, {1, 2, 3, 4, 5}},
    Retron5Case{"UnpackedWithATail", false, 0, 512, {9, 8, 7}}),
    [](const auto& info) { return std::string(info.param.label); });

// A wrong CRC is no damage: the save is still read with Problem::None, and only crcHolds tells of
// it.
TEST(Retron5, AWrongCrcIsToldAndAWriteMakesItAnew) {
    for (const bool packed : {true, false}) {
        Retron5 r5;
        r5.packed = packed;
        r5.data = RandomBytes(512, 3);
        r5.crc = 0xDEAD'BEEF;
        Bytes file = r5.file();
        const retron5::ReadSave read = retron5::Read(file, ZlibCodec());
        EXPECT_EQ(read.problem, Problem::None);
        EXPECT_FALSE(read.crcHolds);
        EXPECT_EQ(Bytes(read.save.begin(), read.save.end()), r5.data);
        // The save goes back just as it was read, so the CRC is all that may differ in the file
        // afterwards.
        ASSERT_EQ(retron5::PutSave(file, read.save, ZlibCodec()), Problem::None);
        // With no CRC forced, the helper works out the right one for the expected file.
        r5.crc.reset();
        EXPECT_EQ(file, r5.file());
        EXPECT_TRUE(retron5::Read(file, ZlibCodec()).crcHolds);
    }
}

// The page's way: the module names the stream, the browser inflates and
// deflates, the module lays out the file around the new data.
TEST(Retron5, StepByStepGivesTheSameFileAsTheCodecInOneCall) {
    Retron5 r5;
    r5.data = RandomBytes(512, 5);
    const Bytes before = r5.file();
    const Bytes edited = RandomBytes(512, 6);
    const retron5::Place place = *retron5::Find(before);
    const PackedStream s = place.stream();
    // No zeros come before this header, so the stream starts right after its 24 bytes.
    EXPECT_EQ(s.at, 24u);
    EXPECT_EQ(s.size, 512u);
    Bytes inflated(s.size);
    // uncompress takes the buffer's room in n and puts the count of bytes written there, so n must
    // be set beforehand.
    uLongf n = static_cast<uLongf>(inflated.size());
    ASSERT_EQ(uncompress(inflated.data(), &n, before.data() + s.at, static_cast<uLong>(s.length)), Z_OK);
    const Bytes data = retron5::WithSave(inflated, ImageOf(edited));
    // The files are compared byte for byte, so Zlib has to pack as ZlibCodec does; another
    // compression level could fail the test with the same save inside.
    const Bytes stepped = retron5::WithData(before, place, data, Zlib(data));
    Bytes whole = before;
    ASSERT_EQ(retron5::PutSave(whole, ImageOf(edited), ZlibCodec()), Problem::None);
    EXPECT_EQ(stepped, whole);
}

TEST(Retron5, ANewFileHoldsTheSavePackedOrNot) {
    const Bytes save = RandomBytes(512, 4);
    for (const bool packed : {true, false}) {
        for (const std::size_t length : {std::size_t{512}, std::size_t{8192}}) {
            Retron5 r5;
            r5.packed = packed;
            r5.data = save;
            // The save fills the start and 0xFF the rest: a length of 8192 gives 512 bytes of save
            // and 7680 of fill, while 512 adds nothing.
            r5.data.resize(length, 0xFF);
            const Bytes made = retron5::NewFile(ImageOf(save), ZlibCodec(), packed, length);
            EXPECT_EQ(made, r5.file()) << packed << " " << length;
            const retron5::ReadSave read = retron5::Read(made, ZlibCodec());
            EXPECT_TRUE(read.crcHolds);
            EXPECT_EQ(Bytes(read.save.begin(), read.save.end()), save);
        }
    }
}

TEST(Retron5, OtherFilesAreNoRetron5Files) {
    Retron5 r5;
    r5.zeros = 0x20000;
    Bytes notZeros = r5.file();
    notZeros[0x1FFFF] = 1; // the magic after other bytes than zeros
    Retron5 early;
    // A header after 256 zeros is not looked for, though the bytes before it are all zero.
    early.zeros = 0x100;
    EXPECT_FALSE(retron5::Find(notZeros));
    EXPECT_FALSE(retron5::Find(early.file()));
    EXPECT_FALSE(retron5::Find(Bytes(512, 0xFF)));
    EXPECT_FALSE(retron5::Find(Bytes{'R', 'T', 'N'}));
}

struct BrokenRetron5 {
    const char* label;
    Bytes file;
};
void PrintTo(const BrokenRetron5& c, std::ostream* os) { *os << c.label; }

std::vector<BrokenRetron5> BrokenFiles() {
    std::vector<BrokenRetron5> cases;
    // Each case starts from a sound file with 512 bytes of data and makes its change last, so the
    // named fault is the only one.
    auto add = [&](const char* label, auto change) {
        Retron5 r5;
        r5.data = RandomBytes(512, 12);
        change(r5);
        cases.push_back({label, r5.file()});
    };
    add("Version2", [](Retron5& r) { r.version = 2; });
    add("DataOffsetInTheHeader", [](Retron5& r) { r.dataOffset = 20; });
    // Offset 100 lies within the file, but the stream then starts 76 bytes late and its packed
    // size carries it past the end.
    add("DataOffsetPastTheEnd", [](Retron5& r) { r.dataOffset = 100; });
    add("PackedSizePastTheEnd", [](Retron5& r) { r.packedSize = 4000; });
    add("UnpackedSizePastTheEnd", [](Retron5& r) { r.packed = false; r.originalSize = 513; });
    // The sizes agree with the data here; 256 bytes are just too few to hold a save.
    add("ShorterThanASave", [](Retron5& r) { r.data = Bytes(256, 0xFF); });
    add("OriginalSizeLargerThanTheStreamGives", [](Retron5& r) { r.originalSize = 1024; });
    add("OriginalSizeSmallerThanTheStreamGives", [](Retron5& r) { r.data = RandomBytes(600, 1); r.originalSize = 512; });
    // 0x20001 is 131073, one byte more than 128 KiB.
    add("LargerThanAnySave", [](Retron5& r) { r.originalSize = 0x2'0001; });
    // Byte 4 lies past zlib's two-byte header, in the deflate data. Setting `stream` keeps the
    // helper from packing the data soundly again.
    add("StreamBroken", [](Retron5& r) { Bytes z = Zlib(r.data); z[4] ^= 0xFF; r.stream = z; });
    // One byte less cuts into the checksum that ends a zlib stream, so the data may inflate whole
    // and the stream still be incomplete.
    add("PackedSizeShorterThanTheStream", [](Retron5& r) { r.packedSize = static_cast<std::uint32_t>(Zlib(r.data).size() - 1); });
    Retron5 r5;
    const Bytes whole = r5.file();
    cases.push_back({"HeaderCutShort", Bytes(whole.begin(), whole.begin() + 20)});
    r5.zeros = 0x20000;
    const Bytes padded = r5.file();
    // One byte short of a whole header: 23 of its 24 bytes follow the zeros.
    cases.push_back({"HeaderAfterZerosCutShort", Bytes(padded.begin(), padded.begin() + 0x20000 + 23)});
    return cases;
}

class DamagedRetron5 : public ::testing::TestWithParam<BrokenRetron5> {};

TEST_P(DamagedRetron5, IsNeitherReadNorWritten) {
    const Bytes& before = GetParam().file;
    // The file must still be known as a Retron 5 file, or the test would pass over the difference
    // between a damaged file and a foreign one.
    ASSERT_TRUE(retron5::Find(before));
    // Read is asked, not Find alone, because some of these faults show only once the stream is
    // inflated.
    EXPECT_EQ(retron5::Read(before, ZlibCodec()).problem, Problem::Damaged);
    Bytes file = before;
    EXPECT_EQ(retron5::PutSave(file, ImageOf(RandomBytes(512, 9)), ZlibCodec()), Problem::Damaged);
    EXPECT_EQ(file, before);
}

INSTANTIATE_TEST_SUITE_P(Broken, DamagedRetron5, ::testing::ValuesIn(BrokenFiles()),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace vmx
