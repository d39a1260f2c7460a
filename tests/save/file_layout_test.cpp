// Where the save lies in a file: at 0, or at 131,072 in the .srm of
// RetroArch's VBA cores; found the same way on disk and in memory, read and
// written there alone. And the whole-file reads and writes that tools use.
#include <algorithm>
#include <cstring>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include "expected_image.h"
#include "layouts.h"
#include "records.h"
#include "reversed_blocks.h"
#include "save_file.h"
#include "save_place.h"
#include "srm.h"
#include "temp_dir.h"
#ifndef _WIN32
#include "unprivileged.h"
#endif

namespace vmx {
namespace {

using testing::Bytes;
using testing::ExpectedImage;
using testing::Filled;
using testing::Game;
using testing::Leftover;
using testing::Lies;
using testing::LiesOf;
using testing::RandomBytes;
using testing::ReadAll;
using testing::ReversedBlocks;
using testing::SaveAt;
using testing::SrmSaveAt;
using testing::SrmWith;
using testing::TempDir;
using testing::WriteAll;
namespace fs = std::filesystem;

// Four different slots, the third empty though it still holds old bytes.
SlotTable FourSlots() {
    SlotTable t;
    t(1) = Game(1, 0x11);
    t(2) = Game(2, 0x22);
    t(3) = Leftover(0x33);
    t(4) = Game(4, 0x44);
    return t;
}

// Copies the raw 48-byte records out of their 128-byte blocks, slot 3 for example from byte 256,
// so the expected slots do not come from the reader under test. It undoes no block reversal, so it
// fits a save in the usual order.
SlotTable TableAt(const Bytes& file, std::size_t at) {
    const Bytes save = SaveAt(file, at);
    SlotTable t;
    for (int n = 1; n <= 4; ++n) std::memcpy(&t(n), save.data() + 128 * (n - 1), 48);
    return t;
}

// Every byte outside [from, from + 512) as it was, and the length too.
void ExpectOnlySaveChanged(const Bytes& before, const Bytes& after, std::size_t from) {
    // A failed ASSERT leaves this helper but not the test that called it. It is needed here
    // because the loop indexes both vectors by the length of one.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        if ((i < from || i >= from + 512) && after[i] != before[i]) {
            // Stops at the first difference, so a shifted file gives one failure and not one for
            // each byte.
            ADD_FAILURE() << "byte " << i << " changed";
            return;
        }
}

class Srm : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so dir has to stand before p, which
    // is built from it.
    TempDir dir;
    const fs::path p = dir / "Doom.srm";
};

TEST_F(Srm, SaveAt131072IsReadAndWrittenThereAlone) {
    const Bytes before = SrmWith(ExpectedImage(FourSlots()));
    WriteAll(p, before);
    SlotTable slots;
    const SavePlace place = ReadSaveFile(p, slots).place;
    EXPECT_EQ(LiesOf(place), (Lies{FileLayout::RetroArchSrm, BlockOrder::Usual, 131072}));
    EXPECT_EQ(place.held, 512u);
    EXPECT_EQ(slots, FourSlots());
    EXPECT_EQ(ReadAll(p), before) << "a read changes nothing";

    slots(3) = Game(3, 0x5A);
    // The write is given the order that was read but not the position, so it has to find 131,072
    // again from the file itself.
    WriteSaveFile(p, slots, place.order);
    const Bytes after = ReadAll(p);
    ExpectOnlySaveChanged(before, after, SrmSaveAt);
    // The check above looks outside the 512 bytes, this one inside them; it takes both to pin down
    // the whole file.
    EXPECT_EQ(SaveAt(after, SrmSaveAt), ExpectedImage(slots));
    SlotTable again;
    EXPECT_EQ(ReadSaveFile(p, again).place, place);
    EXPECT_EQ(again, slots);
}

TEST_F(Srm, ReversedSaveInsideKeepsItsOrder) {
    const Bytes before = SrmWith(ReversedBlocks(ExpectedImage(FourSlots())));
    WriteAll(p, before);
    SlotTable slots;
    const SavePlace place = ReadSaveFile(p, slots).place;
    EXPECT_EQ(LiesOf(place), (Lies{FileLayout::RetroArchSrm, BlockOrder::Reversed, 131072}));
    EXPECT_EQ(slots, FourSlots());

    slots(1) = Game(1, 0x66);
    // Passing place.order back is what keeps the blocks reversed: the slots are the same in either
    // order, so the table itself cannot tell the write which one the file had.
    WriteSaveFile(p, slots, place.order);
    const Bytes after = ReadAll(p);
    ExpectOnlySaveChanged(before, after, SrmSaveAt);
    EXPECT_EQ(SaveAt(after, SrmSaveAt), ReversedBlocks(ExpectedImage(slots)));
}

// A core's buffer before the game first saved: the layout, its chip blank.
TEST_F(Srm, BlankSrmIsTheLayoutAndTakesTheSaveAt131072) {
    // 139,264 is 131,072 + 8,192, the full length of the layout. All 0xFF reads the same in either
    // block order, and the place is then expected to say Usual.
    const Bytes blank(139264, 0xFF);
    WriteAll(p, blank);
    SlotTable slots;
    EXPECT_EQ(LiesOf(ReadSaveFile(p, slots).place), (Lies{FileLayout::RetroArchSrm, BlockOrder::Usual, 131072}));
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(slots(n), Filled(0xFF));
    WriteSaveFile(p, FourSlots());
    ExpectOnlySaveChanged(blank, ReadAll(p), SrmSaveAt);
    EXPECT_EQ(SaveAt(ReadAll(p), SrmSaveAt), ExpectedImage(FourSlots()));
}

// Files that are no .srm, though close to one: the save stays at 0.
TEST_F(Srm, LookAlikesHoldTheirSaveAtZero) {
    struct LookAlike {
        std::string label;
        Bytes file;
    };
    const Bytes srm = SrmWith(ExpectedImage(FourSlots()));
    std::vector<LookAlike> cases{
        {"131,072 bytes, all 0xFF (gpSP's .srm of a blank chip)", Bytes(131072, 0xFF)},
        {"139,263 bytes", Bytes(srm.begin(), srm.end() - 1)},
        {"139,265 bytes", [&] { Bytes b = srm; b.push_back(0xFF); return b; }()},
    };
    // One byte other than 0xFF in the first 131,072, at each edge of the reads.
    for (std::size_t at : {1, 511, 512, 513, 16895, 16896, 65536, 131071}) {
        // Each case changes one byte in a fresh copy. 511 and 512 are the two sides of the first
        // 512 bytes, and 131,071 is the last byte before the save, so a check that stops one byte
        // short fails here.
        Bytes b = srm;
        b[at] = 0xFE;
        cases.push_back({"139,264 bytes, byte " + std::to_string(at) + " not 0xFF", b});
    }
    for (const LookAlike& c : cases) {
        SCOPED_TRACE(c.label);
        WriteAll(p, c.file);
        SlotTable slots;
        EXPECT_EQ(ReadSaveFile(p, slots).place.layout, FileLayout::Plain);
        // In each case but the first, games still lie at 131,072, so a reader that went there
        // would return them and not the bytes at 0.
        EXPECT_EQ(slots, TableAt(c.file, 0));
        const FoundSave inMemory = FindSave(c.file);
        EXPECT_EQ(inMemory.place.layout, FileLayout::Plain);
        EXPECT_EQ(Bytes(inMemory.bytes.begin(), inMemory.bytes.end()), SaveAt(c.file, 0));

        WriteSaveFile(p, FourSlots());
        const Bytes after = ReadAll(p);
        // Counting from 0 also proves that the games at 131,072 come through the write untouched.
        ExpectOnlySaveChanged(c.file, after, 0);
        EXPECT_EQ(SaveAt(after, 0), ExpectedImage(FourSlots()));
    }
}

// On disk and in memory, the one function finds the same save.
TEST_F(Srm, FileAndMemoryAgree) {
    for (const Bytes& file : {SrmWith(ReversedBlocks(ExpectedImage(FourSlots()))), SrmWith({}),
                              ExpectedImage(FourSlots()), RandomBytes(8208, 4), Bytes{}}) {
        WriteAll(p, file);
        const FoundSave onDisk = FindSaveInFile(p);
        const FoundSave inMemory = FindSave(file);
        EXPECT_EQ(onDisk.place, inMemory.place);
        // This holds for the empty file too, where none of the 512 bytes come from the file, so
        // both ways must fill what is missing alike.
        EXPECT_EQ(onDisk.bytes, inMemory.bytes);
        EXPECT_EQ(onDisk.length, file.size());
        EXPECT_EQ(inMemory.length, file.size());
    }
}

// The in-memory writer puts the same bytes where the file's writer does,
// a short file grown to 512 bytes alike.
TEST_F(Srm, FileAndMemoryAreWrittenAlike) {
    Bytes lookAlike = SrmWith({});
    // One zero byte in the 0xFF area makes this a look-alike, so both writers must put its save at
    // 0 although the length is that of an .srm.
    lookAlike[77] = 0;
    // Both writers take finished bytes and no order, so a reversed image must arrive exactly as it
    // is.
    const Image save = SaveImage(FourSlots(), BlockOrder::Reversed);
    for (const Bytes& file : {SrmWith(ExpectedImage(FourSlots())), SrmWith({}), lookAlike, RandomBytes(8208, 5),
                              RandomBytes(200, 6), Bytes{}}) {
        WriteAll(p, file);
        WriteSaveBytes(p, save);
        // PutSave changes the vector it is given, so it works on a copy, while the file on disk
        // starts from the same content.
        Bytes inMemory = file;
        EXPECT_EQ(PutSave(inMemory, save), WriteRefusal::None);
        EXPECT_EQ(inMemory, ReadAll(p)) << file.size() << " bytes";
    }
}

// A plain file is told by its length alone, and costs one read of its 512 bytes.
TEST_F(Srm, ReadsOnlyWhatTheLayoutNeeds) {
    struct Read {
        std::size_t size;
        std::uint64_t offset;
    };
    // Runs FindSave over a reader that notes each request before serving it from the vector, and
    // returns the requests with the sum of their sizes. The sizes are those asked for, not those
    // delivered.
    const auto reads = [](const Bytes& file) {
        std::vector<Read> done;
        FindSave(file.size(), [&](std::span<std::uint8_t> buffer, std::uint64_t offset) {
            done.push_back({buffer.size(), offset});
            // The offset is compared first because the unsigned subtraction would wrap for one
            // past the end. A read of 512 at 8,000 in a file of 8,208 bytes gives 208.
            const std::size_t n = offset >= file.size() ? 0 : std::min(buffer.size(), file.size() - offset);
            std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset), n, buffer.begin());
            return n;
        });
        std::size_t total = 0;
        for (const Read& r : done) total += r.size;
        return std::pair{done, total};
    };
    const auto [plain, plainTotal] = reads(RandomBytes(8208, 1));
    // Has to be an ASSERT, as the next lines index the first read.
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].size, 512u);
    EXPECT_EQ(plain[0].offset, 0u);
    Bytes lookAlike = SrmWith({});
    lookAlike[3] = 0;
    EXPECT_EQ(reads(lookAlike).second, 512u) << "its first 512 bytes tell it is none, and are its save";
    // The 131,072 bytes before the save must all prove to be 0xFF, then come its own 512. A game
    // there settles the matter, so the last 7,680 bytes are not asked for.
    EXPECT_EQ(reads(SrmWith(ExpectedImage(FourSlots()))).second, 131072u + 512u);
    // A blank save area: the rest of the 8 KiB decides whether it is blank.
    EXPECT_EQ(reads(SrmWith({})).second, 139264u);
}

TEST(NewFile, HoldsTheSaveInEachLayout) {
    Image image;
    const Bytes expected = ExpectedImage(FourSlots());
    std::copy(expected.begin(), expected.end(), image.begin());
    // A new plain file is the bare 512-byte image with nothing after it.
    EXPECT_EQ(NewFile(FileLayout::Plain, image), expected);
    EXPECT_EQ(NewFile(FileLayout::RetroArchSrm, image), SrmWith(expected));
    // Closes the circle: what NewFile builds must be recognised by the finder, or the next save
    // would go to 0.
    EXPECT_EQ(FindSave(*NewFile(FileLayout::RetroArchSrm, image)).place.layout, FileLayout::RetroArchSrm);
}

class WholeFile : public ::testing::Test {
protected:
    TempDir dir;
    // The folder's names, to see that no part file is left behind.
    std::vector<std::string> names() const {
        // Sorted because a directory iterator promises no order. Folders are listed too, but not
        // what they contain.
        std::vector<std::string> all;
        for (const auto& entry : fs::directory_iterator(dir.path())) all.push_back(entry.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
    }
};

TEST_F(WholeFile, ReadFileBytesGivesEveryByte) {
    // One byte longer than an .srm, so a read capped at the largest layout would lose the last
    // byte.
    const Bytes content = RandomBytes(139265, 3);
    WriteAll(dir / "a.sav", content);
    EXPECT_EQ(ReadFileBytes(dir / "a.sav"), content);
    WriteAll(dir / "empty.sav", {});
    // An empty file gives no bytes while a missing one throws, so a caller can tell the two apart.
    EXPECT_EQ(ReadFileBytes(dir / "empty.sav"), Bytes{});
    EXPECT_THROW(ReadFileBytes(dir / "none.sav"), SaveFileError);
}

TEST_F(WholeFile, ReplaceFileWritesTheWholeNewContentAndLeavesNothingElse) {
    WriteAll(dir / "a.sav", RandomBytes(20000, 1));
    // Shorter than the 20,000 bytes it replaces, so writing over the old file without cutting it
    // would leave a tail.
    const Bytes shorter = RandomBytes(512, 2);
    ReplaceFile(dir / "a.sav", shorter);
    EXPECT_EQ(ReadAll(dir / "a.sav"), shorter);
    ReplaceFile(dir / "new.sav", shorter);
    EXPECT_EQ(ReadAll(dir / "new.sav"), shorter);
    EXPECT_EQ(names(), (std::vector<std::string>{"a.sav", "new.sav"}));

    // A failure names the path given and leaves what stood there.
    fs::create_directory(dir / "sub");
    try {
        ReplaceFile(dir / "sub", shorter);
        ADD_FAILURE() << "a folder was replaced";
    } catch (const SaveFileError& e) {
        EXPECT_EQ(e.path(), dir / "sub");
    }
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
    EXPECT_THROW(ReplaceFile(dir / "no-folder" / "x.sav", shorter), SaveFileError);
    // After both failures there is neither a stray file nor a newly made "no-folder".
    EXPECT_EQ(names(), (std::vector<std::string>{"a.sav", "new.sav", "sub"}));
}

#ifndef _WIN32
TEST_F(WholeFile, ReplaceFileKeepsPermissionsAndLinksAndRefusesWhatMayNotBeWritten) {
    const fs::path p = dir / "a.sav";
    WriteAll(p, RandomBytes(100, 1));
    ASSERT_EQ(::chmod(p.c_str(), 0640), 0);
    // The relative target is resolved from the folder the link lies in, so it leads to p.
    fs::create_symlink("a.sav", dir / "link.sav");
    const Bytes content = RandomBytes(300, 2);
    // Goes through the link: renaming a new file onto the link's own name would turn it into a
    // regular file and leave a.sav with its old content.
    ReplaceFile(dir / "link.sav", content);
    EXPECT_TRUE(fs::is_symlink(dir / "link.sav"));
    EXPECT_EQ(ReadAll(p), content);
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms(0640));

    ASSERT_EQ(::chmod(p.c_str(), 0444), 0);
    // With the folder open to all, a rename over the read-only file would succeed, since that asks
    // for rights on the folder. The refusal must therefore come from the file's own mode.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    // Root is not held back by mode bits, so the attempt runs without privileges. An empty string
    // means it was refused as expected.
    const std::string fault = testing::RunUnprivileged([&]() -> std::string {
        try {
            ReplaceFile(p, RandomBytes(10, 3));
            return "a read-only file was replaced";
        } catch (const SaveFileError& e) {
            if (e.code() != std::errc::permission_denied) return std::string("it failed otherwise: ") + e.what();
        }
        return {};
    });
    EXPECT_EQ(fault, "");
    EXPECT_EQ(ReadAll(p), content);
    EXPECT_EQ(names(), (std::vector<std::string>{"a.sav", "link.sav"}));
}

// A file that may be written but not read is saved as before: its length
// alone says that it is plain.
TEST(WriteOnly, FileIsSavedAtZero) {
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const fs::path p = dir / "wo.sav";
    const std::string fault = testing::RunUnprivileged([&]() -> std::string {
        // Made inside the unprivileged run, so the file belongs to the user who then changes its
        // mode and is bound by it.
        WriteAll(p, Bytes(8192, 0x11));
        // Mode 0200 lets the owner write but not read. The length of 8,192 is not an .srm's, so
        // the write can settle on 0 without reading.
        if (::chmod(p.c_str(), 0200) != 0) return "no chmod";
        try {
            WriteSaveFile(p, FourSlots());
        } catch (const SaveFileError& e) {
            return std::string("the write failed: ") + e.what();
        }
        return {};
    });
    EXPECT_EQ(fault, "");
    // Gives reading back to the owner before the test looks at the result.
    ASSERT_EQ(::chmod(p.c_str(), 0600), 0);
    const Bytes after = ReadAll(p);
    ASSERT_EQ(after.size(), 8192u);
    EXPECT_EQ(SaveAt(after, 0), ExpectedImage(FourSlots()));
}
#endif

} // namespace
} // namespace vmx
