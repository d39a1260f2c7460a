// Saves whose 8-byte blocks lie in reverse: found, read and written back so.
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "expected_image.h"
#include "records.h"
#include "reversed_blocks.h"
#include "save_file.h"
#include "temp_dir.h"

namespace vmx {
namespace {

using testing::Bytes;
using testing::ExpectedImage;
using testing::Filled;
using testing::Game;
using testing::Leftover;
using testing::RandomBytes;
using testing::ReadAll;
using testing::ReversedBlocks;
using testing::TempDir;
using testing::WriteAll;
namespace fs = std::filesystem;

// Checks that a save is read to the same slots whichever way its 8-byte blocks lie, and that a
// save goes back to disk in the order given to the writer. Each FileCase row is turned into file
// bytes, the slots a reader should find, and whether those bytes reveal their order at all. The
// parameterised test runs the rows at several file sizes and only reads. The tests after it cover
// rewriting, new files, conflicting evidence and the reversal itself.
struct FileCase {
    const char* label;
    std::array<SaveSlot, 4> records;
    bool signature;
    std::uint8_t filler; // every other byte of the first 512
};

// The file in the usual order, its tail from 512 on random.
Bytes UsualFile(const FileCase& c, std::size_t size) {
    Bytes b = RandomBytes(size, static_cast<unsigned>(size));
    // The smaller of the two lengths keeps the fill inside a 200-byte file.
    std::fill(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(size, 512)), c.filler);
    // Slots start 128 bytes apart and a record takes the first 48. At size 200, record 2 fits
    // whole at 128 to 175, while records 3 and 4, from 256 and 384, are left out.
    for (std::size_t n = 0; n < 4; ++n)
        for (std::size_t i = 0; i < 48 && 128 * n + i < size; ++i)
            b[128 * n + i] = reinterpret_cast<const std::uint8_t*>(&c.records[n])[i];
    // Record 4 ends at byte 431, so the signature at 448 replaces filler only.
    if (c.signature && size >= 512) std::memcpy(b.data() + 448, Signature.data(), Signature.size());
    return b;
}

// Takes the bytes as they stand, without looking for an order. Bytes past the end count as zero,
// so a 200-byte file gives all-zero slots 3 and 4.
SlotTable TableOf(const Bytes& usual) {
    SlotTable t;
    for (int n = 1; n <= 4; ++n)
        for (std::size_t i = 0; i < 48; ++i) {
            const std::size_t at = 128 * static_cast<std::size_t>(n - 1) + i;
            reinterpret_cast<std::uint8_t*>(&t(n))[i] = at < usual.size() ? usual[at] : 0;
        }
    return t;
}

// Whether the file, cut to `size` bytes, has anything that tells its order.
bool Telling(const FileCase& c, std::size_t size) {
    bool telling = c.signature && size >= 512;
    for (std::size_t n = 0; n < 4; ++n) {
        const SaveSlot& r = c.records[n];
        // A record counts only if its first 8-byte block is in the file: slot 4 needs 392 bytes,
        // so its game tells nothing at size 200. A slot code of 255 reads the same from both ends
        // of the block and is left out.
        if (128 * n + 8 <= size && r.holdsGame() && r.slotCode != 255) telling = true;
    }
    return telling;
}

// The first row must keep a game in slot 1 or 3, because the rewrite test below takes Cases[0] and
// needs its order to be found.
const FileCase Cases[] = {
    {"GamesInSlotsOneAndThree", {Game(1, 3), SaveSlot{}, Game(3, 9), SaveSlot{}}, false, 0xFF},
    {"GameInSlotFourLeftoversElsewhere", {Leftover(5), Leftover(6), Leftover(7), Game(4, 2)}, false, 0xFF},
    {"EditorsOwnWithFourGames", {Game(1, 1), Game(2, 2), Game(3, 3), Game(4, 4)}, true, 0xFF},
    {"SignatureOnlyLeftoversInEverySlot", {Leftover(1), Leftover(2), Leftover(3), Leftover(4)}, true, 0xFF},
    {"FreshChipAllFF", {Filled(0xFF), Filled(0xFF), Filled(0xFF), Filled(0xFF)}, false, 0xFF},
    // An all-0xFF record has the marker at both ends: evidence of neither order.
    {"GameInSlotOneFreshChipElsewhere", {Game(1, 3), Filled(0xFF), Filled(0xFF), Filled(0xFF)}, false, 0xFF},
    {"AllZero", {}, false, 0x00},
};

class BothOrders : public ::testing::TestWithParam<std::tuple<FileCase, std::size_t>> {
protected:
    TempDir dir;
};

TEST_P(BothOrders, ReadToTheSameRecordsAndChangeNothing) {
    const auto& [c, size] = GetParam();
    const Bytes usual = UsualFile(c, size);
    const Bytes reversed = ReversedBlocks(usual);
    // Built from the file's bytes and not from c.records, since a short file cuts records off.
    const SlotTable expected = TableOf(usual);

    WriteAll(dir / "usual.sav", usual);
    WriteAll(dir / "reversed.sav", reversed);
    SlotTable fromUsual, fromReversed;
    EXPECT_EQ(ReadSaveFile(dir / "usual.sav", fromUsual).place.order, BlockOrder::Usual);
    const BlockOrder found = ReadSaveFile(dir / "reversed.sav", fromReversed).place.order;
    EXPECT_EQ(fromUsual, expected);
    EXPECT_EQ(found, Telling(c, size) ? BlockOrder::Reversed : BlockOrder::Usual);
    // A file that tells nothing (all 0xFF, all zero, or its evidence cut off
    // by its end) is read as it stands.
    EXPECT_EQ(fromReversed, found == BlockOrder::Reversed ? expected : TableOf(reversed));
    EXPECT_EQ(ReadAll(dir / "reversed.sav"), reversed) << "a read changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Files, BothOrders,
    ::testing::Combine(::testing::ValuesIn(Cases), ::testing::Values(200, 512, 528, 8192, 8208)),
    [](const auto& info) {
        // GoogleTest wants unique names of letters, digits and underscores, so labels hold no
        // spaces; the first is GamesInSlotsOneAndThree_200.
        return std::string(std::get<0>(info.param).label) + "_" + std::to_string(std::get<1>(info.param));
    });

TEST(BlockOrder, ReversedFileIsSavedReversedWithItsTailKept) {
    TempDir dir;
    const fs::path p = dir / "Doom.sav";
    const Bytes usual = UsualFile(Cases[0], 8208);
    const Bytes before = ReversedBlocks(usual);
    WriteAll(p, before);

    SlotTable slots;
    const BlockOrder order = ReadSaveFile(p, slots).place.order;
    ASSERT_EQ(order, BlockOrder::Reversed);
    // Slot 2 was empty in this row, so the write has a real change to carry.
    slots(2) = Game(2, 0x40);
    WriteSaveFile(p, slots, order);

    const Bytes after = ReadAll(p);
    // Must stop the test on a mismatch: the std::equal below takes no end for its second range.
    ASSERT_EQ(after.size(), before.size());
    const Bytes turnedBack = ReversedBlocks(after);
    EXPECT_EQ(Bytes(turnedBack.begin(), turnedBack.begin() + 512), ExpectedImage(slots));
    // Compared with the raw bytes from before, not with the copy turned back.
    EXPECT_TRUE(std::equal(after.begin() + 512, after.end(), before.begin() + 512)) << "tail untouched";

    SlotTable again;
    EXPECT_EQ(ReadSaveFile(p, again).place.order, BlockOrder::Reversed);
    EXPECT_EQ(again, slots);
}

TEST(BlockOrder, NewFileWrittenReversedIsTheImageReversed) {
    TempDir dir;
    SlotTable slots;
    slots(3) = Game(3, 0x11);
    // There is no file yet to take an order from, so the argument alone decides it.
    WriteSaveFile(dir / "new.sav", slots, BlockOrder::Reversed);
    EXPECT_EQ(ReadAll(dir / "new.sav"), ReversedBlocks(ExpectedImage(slots)));
}

// Files that could be either: read as they stand.
TEST(BlockOrder, AmbiguousFilesAreReadInTheUsualOrder) {
    TempDir dir;
    struct Case {
        const char* label;
        Bytes file;
    };
    // Slots 3 and 4 stay all 0xFF and favour neither order, leaving one vote each way.
    Bytes tie(512, 0xFF);
    tie[0] = 255, tie[7] = 52;             // slot 1: a game the usual way
    tie[128 + 0] = 53, tie[128 + 7] = 255; // slot 2: a game reversed
    Bytes signatureAgainstGame(512, 0xFF);
    std::memcpy(signatureAgainstGame.data() + 448, Signature.data(), Signature.size());
    signatureAgainstGame[0] = 52, signatureAgainstGame[7] = 255; // slot 1: a game reversed
    Bytes noMarker = RandomBytes(8192, 3);
    // Zeroes both ends of each slot's first block, such as bytes 128 and 135 for slot 2, so that
    // no random byte can pass for a marker.
    for (std::size_t n = 0; n < 4; ++n) noMarker[128 * n] = noMarker[128 * n + 7] = 0;
    for (const Case& c : {Case{"one game each way", tie},
                          Case{"the signature one way, a game the other", signatureAgainstGame},
                          Case{"no marker either way", noMarker}}) {
        WriteAll(dir / "a.sav", c.file);
        SlotTable slots;
        EXPECT_EQ(ReadSaveFile(dir / "a.sav", slots).place.order, BlockOrder::Usual) << c.label;
        EXPECT_EQ(slots, TableOf(c.file)) << c.label;
    }
}

TEST(BlockOrder, ReversingTwiceGivesTheBytesBack) {
    const Bytes random = RandomBytes(512, 5);
    Image image;
    std::copy(random.begin(), random.end(), image.begin());
    const Image original = image;
    ReverseBlocks(image);
    // Without this check against the separate helper, a ReverseBlocks that did nothing would still
    // pass the round trip.
    EXPECT_EQ(Bytes(image.begin(), image.end()), ReversedBlocks(random));
    ReverseBlocks(image);
    EXPECT_EQ(image, original);
}

} // namespace
} // namespace vmx
