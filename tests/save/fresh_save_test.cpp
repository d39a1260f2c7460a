// A save file that the game never wrote (all 0xFF, as an emulator makes a
// new one) reads as four empty slots; and which files a Save asks about
// before it writes into them.
#include <cstring>

#include <gtest/gtest.h>

#include "expected_image.h"
#include "records.h"
#include "reversed_blocks.h"
#include "rom_like.h"
#include "save_file.h"
#include "sharkport.h"
#include "slot_values.h"
#include "srm.h"
#include "temp_dir.h"

namespace vmx {
namespace {

using testing::Bytes;
using testing::BytesOf;
using testing::DefaultRecord;
using testing::Filled;
using testing::ReadAll;
using testing::ReversedBlocks;
using testing::RomLike;
using testing::SaveAt;
using testing::SrmSaveAt;
using testing::SrmWith;
using testing::TempDir;
using testing::WriteAll;

// The marker byte alone would say that a game is there; a record that is 0xFF throughout is the
// exception and counts as empty.
TEST(NeverWrittenRecord, IsEmptyAndShowsTheDefaults) {
    const SaveSlot fresh = Filled(0xFF);
    EXPECT_FALSE(fresh.holdsGame());
    EXPECT_EQ(ShownValues(fresh), DefaultValues);
    EXPECT_FALSE(FirstUnshowable(fresh));
}

TEST(NeverWrittenRecord, AnyOtherByteMakesTheMarkerAGameAgain) {
    // One byte other than 0xFF anywhere, the marker still 255: a game, and
    // with the level at 255 one that cannot be shown.
    for (std::size_t at = 1; at < SaveSlot::Size; ++at) {
        SaveSlot r = Filled(0xFF);
        // Byte 0 is the marker, so the loop starts at 1 and leaves it at 255 while it changes one
        // other byte at a time.
        reinterpret_cast<std::uint8_t*>(&r)[at] = 0xFE;
        EXPECT_TRUE(r.holdsGame()) << at;
        EXPECT_TRUE(FirstUnshowable(r)) << at;
    }
    // The reverse case: with all other bytes 0xFF and the marker at 254, the record is empty
    // because of the marker itself.
    SaveSlot r = Filled(0xFF);
    r.marker = 0xFE;
    EXPECT_FALSE(r.holdsGame());
}

// One kind of blank file: its name and length, whether it has the .srm layout, and the offset
// where its save must be found.
struct FreshFile {
    const char* name;
    std::size_t length;
    bool srm;
    std::size_t saveAt;
    // GoogleTest finds this by argument-dependent lookup and prints the name and length; without
    // it a failure would show the struct as raw bytes.
    friend void PrintTo(const FreshFile& f, std::ostream* os) { *os << f.name << ", " << f.length << " bytes"; }
};

class FreshFiles : public ::testing::TestWithParam<FreshFile> {};

TEST_P(FreshFiles, TakeAGameInSlot3AndKeepTheOtherRecords) {
    const FreshFile& f = GetParam();
    TempDir dir;
    const auto path = dir / f.name;
    const Bytes before = f.srm ? SrmWith(Bytes(8192, 0xFF)) : Bytes(f.length, 0xFF);
    WriteAll(path, before);

    SlotTable table;
    const SavePlace place = ReadSaveFile(path, table).place;
    EXPECT_EQ(place.at, f.saveAt);
    EXPECT_EQ(place.order, BlockOrder::Usual);
    for (int n = 1; n <= SlotCount; ++n) {
        EXPECT_EQ(ShownValues(table(n)), DefaultValues) << n;
        EXPECT_FALSE(FirstUnshowable(table(n))) << n;
    }
    EXPECT_EQ(AsksBeforeSaving(path, nullptr), SaveQuestion::None);

    StoreValues(table(3), 3, DefaultValues);
    WriteSaveFile(path, table, place.order);

    const Bytes after = ReadAll(path);
    ASSERT_EQ(after.size(), before.size());
    const Bytes save = SaveAt(after, f.saveAt);
    Bytes slot3 = DefaultRecord(3);
    slot3[1] = 0xFF; // byte 1 keeps what the file held
    Bytes expected(512, 0xFF);
    std::copy(slot3.begin(), slot3.end(), expected.begin() + 256);
    std::memcpy(expected.data() + 448, "Modified with Velmorandix written by Orbelandrimuskov", 53);
    EXPECT_EQ(save, expected);
    Bytes outside = after;
    outside.erase(outside.begin() + static_cast<std::ptrdiff_t>(f.saveAt),
                  outside.begin() + static_cast<std::ptrdiff_t>(f.saveAt + 512));
    EXPECT_EQ(outside, Bytes(before.size() - 512, 0xFF));

    // Read again: slot 3 holds the game, the others are still fresh.
    ReadSaveFile(path, table);
    EXPECT_TRUE(table(3).holdsGame());
    for (int n : {1, 2, 4}) EXPECT_EQ(BytesOf(table(n)), Bytes(48, 0xFF)) << n;
}

INSTANTIATE_TEST_SUITE_P(Sizes, FreshFiles,
                         ::testing::Values(FreshFile{"Doom.sav", 512, false, 0}, FreshFile{"Doom.sav", 8192, false, 0},
                                           FreshFile{"Doom.srm", SrmSaveAt + 8192, true, SrmSaveAt}),
                         [](const auto& info) {
                             // Two of the files share a name, so the length keeps the test names
                             // apart: Plain512, Plain8192 and Srm139264.
                             return std::string(info.param.srm ? "Srm" : "Plain") + std::to_string(info.param.length);
                         });

TEST(FreshFiles, ASavedSlotBesideFreshOnesLeavesThemEmpty) {
    SlotTable game;
    StoreValues(game(1), 1, DefaultValues);
    Image image = SaveImage(game);
    // Makes slots 2 to 4 look never written by filling the 48 record bytes at 128, 256 and 384.
    // The last of these ends at 431, so the signature at 448 stays whole.
    for (std::size_t at = 128; at < 512; at += 128) std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(at), 48, 0xFF);
    const SaveContents contents = ContentsOf(image);
    EXPECT_TRUE(contents.table(1).holdsGame());
    for (int n = 2; n <= SlotCount; ++n) {
        EXPECT_FALSE(contents.table(n).holdsGame()) << n;
        EXPECT_FALSE(FirstUnshowable(contents.table(n))) << n;
    }
}

// Works on its own copy of the file and returns it with a save, whose only game is in slot 2, laid
// over 512 bytes from at. The file must reach that far, as nothing is lengthened here.
Bytes WithGame(Bytes file, std::size_t at, bool reversed) {
    SlotTable t;
    StoreValues(t(2), 2, DefaultValues);
    Bytes image(512);
    const Image made = SaveImage(t);
    std::copy(made.begin(), made.end(), image.begin());
    if (reversed) image = ReversedBlocks(image);
    std::copy(image.begin(), image.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
    return file;
}

// An image whose four records are zero, so that the signature is the one thing that can mark it as
// a save.
Bytes SignatureOnly() {
    Bytes b(512, 0);
    std::memcpy(b.data() + 448, "Modified with Velmorandix written by Orbelandrimuskov", 53);
    return b;
}

// Another game's 64 KiB save: its first 512 bytes all 0xFF, its data
// higher up.
Bytes AnotherGame() {
    Bytes b(65'536, 0xFF);
    const Bytes data = RomLike(3000);
    std::copy(data.begin(), data.end(), b.begin() + 20'000);
    return b;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct AskCase {
    const char* what;
    Bytes file;
    SaveQuestion asks; // with no Load of the file
};

TEST(AsksBeforeSaving, AFileThatHoldsNoSaveOrGamesNotShown) {
    const Bytes rom = RomLike(16384);
    Bytes srmRom = SrmWith(RomLike(8192));
    const AskCase cases[] = {
        {"a ROM typed for its save", rom, SaveQuestion::NoGame},
        {"a short text file", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}, SaveQuestion::NoGame},
        {"an .srm whose save area holds no save", srmRom, SaveQuestion::NoGame},
        {"a save", WithGame(RomLike(512), 0, false), SaveQuestion::OtherGames},
        {"a save in the reversed order", WithGame(RomLike(512), 0, true), SaveQuestion::OtherGames},
        {"a save inside an .srm", SrmWith(WithGame(RomLike(8192), 0, false)), SaveQuestion::OtherGames},
        {"the signature alone", SignatureOnly(), SaveQuestion::OtherGames},
        {"the signature alone, reversed", ReversedBlocks(SignatureOnly()), SaveQuestion::OtherGames},
        {"512 bytes of 0x00", Bytes(512, 0x00), SaveQuestion::None},
        {"8 KiB of 0xFF", Bytes(8192, 0xFF), SaveQuestion::None},
        {"a blank .srm", SrmWith(Bytes(8192, 0xFF)), SaveQuestion::None},
        {"an empty file", Bytes{}, SaveQuestion::None},
        // Never written whatever the answer: refused at once, with its reason.
        {"a GameShark SP file that holds no save", testing::GameSharkSpFile(RomLike(512)), SaveQuestion::None},
        {"a SharkPort file cut short, holding no save", [] {
             testing::SharkPort sps;
             sps.payload = RomLike(512);
             Bytes b = sps.file();
             b.resize(b.size() - 2);
             return b;
         }(), SaveQuestion::None},
        // Blank is all of a file or a payload, not its save area alone:
        // another game may keep its data higher up.
        {"blank where the save lies, other bytes behind it", [] {
             Bytes b = RomLike(4096);
             std::fill_n(b.begin(), 512, 0x00);
             return b;
         }(), SaveQuestion::NoGame},
        {"another game's 64 KiB save, 0xFF in its first 512 bytes", AnotherGame(), SaveQuestion::NoGame},
        {"a SharkPort file of another game's 64 KiB", [] {
             testing::SharkPort sps;
             sps.payload = AnotherGame();
             return sps.file();
         }(), SaveQuestion::NoGame},
        {"a blank 64 KiB SharkPort payload", [] {
             testing::SharkPort sps;
             sps.payload = Bytes(65'536, 0xFF);
             return sps.file();
         }(), SaveQuestion::None},
        {"an .srm whose 8 KiB hold another game's data past 512", SrmWith(SaveAt(AnotherGame(), 0) + Bytes(100, 0x42)),
         SaveQuestion::NoGame},
        {"0xFF, then 0x00", [] {
             Bytes b(8192, 0xFF);
             std::fill(b.begin() + 4096, b.end(), 0x00);
             return b;
         }(), SaveQuestion::NoGame},
        {"one byte other than 0xFF at the end", [] {
             Bytes b(32768, 0xFF);
             b.back() = 0xFE;
             return b;
         }(), SaveQuestion::NoGame},
        {"200 bytes of 0xFF", Bytes(200, 0xFF), SaveQuestion::None},
        // A save stays a save whatever follows it.
        {"a save, then another game's bytes", [] {
             Bytes b = AnotherGame();
             const Bytes save = WithGame(Bytes(512, 0xFF), 0, false);
             std::copy(save.begin(), save.end(), b.begin());
             return b;
         }(), SaveQuestion::OtherGames},
    };
    TempDir dir;
    for (const AskCase& c : cases) {
        const auto path = dir / "file";
        WriteAll(path, c.file);
        EXPECT_EQ(AsksBeforeSaving(path, nullptr), c.asks) << c.what;
        const FoundSave found = FindSave(c.file);
        EXPECT_EQ(AsksBeforeSaving(found, nullptr), c.asks) << c.what << ", in memory";
        // Loaded and unchanged since: only a file that holds no save is asked about.
        SlotTable slots;
        const FoundSave loaded = ReadSaveFile(path, slots);
        EXPECT_EQ(AsksBeforeSaving(path, &loaded.bytes),
                  c.asks == SaveQuestion::OtherGames ? SaveQuestion::None : c.asks) << c.what << ", loaded";
    }
}

// A reader that holds only a file's first bytes, as the page's module
// holds at most 131,584 of them: the blank check stops there, and takes the
// rest in chunks to the same judgement.
TEST(AsksBeforeSaving, TheBlankCheckFedInChunks) {
    constexpr std::uint64_t Holds = 131'584;
    Bytes huge(4 << 20, 0xFF);
    Bytes hugeOther = huge;
    hugeOther[3'000'000] = 0;
    const std::vector<Bytes> files{huge, hugeOther, AnotherGame(), SrmWith({}), SrmWith(Bytes(600, 0xFF) + Bytes{0x42}),
                                   Bytes(200, 0xFF), Bytes{}};
    for (const Bytes& file : files) {
        SCOPED_TRACE(file.size());
        const ReadBytes whole = MemoryReader(file);
        FoundSave found = FindSave(file.size(), [&](std::span<std::uint8_t> buffer, std::uint64_t offset) {
            EXPECT_LE(offset + buffer.size(), Holds) << "a read past what the reader holds";
            return whole(buffer, offset);
        }, nullptr, Holds);
        while (BlankCheckWants(found)) {
            Bytes chunk(70'001);
            chunk.resize(whole(chunk, found.checkedTo));
            ASSERT_FALSE(chunk.empty());
            ContinueBlankCheck(found, chunk);
        }
        EXPECT_EQ(found.kind, FindSave(file).kind);
        EXPECT_EQ(AsksBeforeSaving(found, nullptr), AsksBeforeSaving(FindSave(file), nullptr));
    }
}

// The slots shown came from a Load of the file, and the emulator wrote it
// since: its games are not the ones shown.
TEST(AsksBeforeSaving, AFileWrittenSinceItsLoad) {
    TempDir dir;
    const auto path = dir / "Doom.sav";
    WriteAll(path, WithGame(RomLike(8192), 0, false));
    SlotTable slots;
    const FoundSave loaded = ReadSaveFile(path, slots);
    EXPECT_EQ(AsksBeforeSaving(path, &loaded.bytes), SaveQuestion::None);
    // Bytes outside the save are no game of the player's.
    Bytes file = ReadAll(path);
    file[4000] ^= 1;
    WriteAll(path, file);
    EXPECT_EQ(AsksBeforeSaving(path, &loaded.bytes), SaveQuestion::None);
    file[300] ^= 1;
    WriteAll(path, file);
    EXPECT_EQ(AsksBeforeSaving(path, &loaded.bytes), SaveQuestion::OtherGames);
}

TEST(AsksBeforeSaving, NotWhereThereIsNoFileToDestroy) {
    TempDir dir;
    const Image loaded{};
    for (const Image* l : {static_cast<const Image*>(nullptr), &loaded}) {
        EXPECT_EQ(AsksBeforeSaving(dir / "Doom.sav", l), SaveQuestion::None);
        // Those the write refuses with the system's reason: no question first.
        EXPECT_EQ(AsksBeforeSaving(dir / "no folder" / "Doom.sav", l), SaveQuestion::None);
        EXPECT_EQ(AsksBeforeSaving(dir.path(), l), SaveQuestion::None);
        EXPECT_EQ(AsksBeforeSaving(std::filesystem::path(), l), SaveQuestion::None);
    }
    SlotTable slots;
    const FoundSave none = ReadSaveFile(dir / "Doom.sav", slots);
    EXPECT_FALSE(none.exists);
    EXPECT_EQ(AsksBeforeSaving(none, nullptr), SaveQuestion::None);
}

} // namespace
} // namespace vmx
