// The table of layouts: every new file that an entry makes is found again as
// its own layout with the save where its finder says, and may be written
// there; an entry that is never made makes nothing, and one that needs the
// cartridge's header makes nothing without it.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "expected_image.h"
#include "layouts.h"
#include "records.h"
#include "save_file.h"
#include "sharkport.h"
#include "zlib_codec.h"

namespace vmx {
namespace {

using testing::Bytes;

Image FourGames() {
    SlotTable t;
    for (int n = 1; n <= 4; ++n) t(n) = testing::Game(n, static_cast<std::uint8_t>(0x10 * n));
    return SaveImage(t, BlockOrder::Reversed);
}

NewFileParts AllParts(const Bytes& header) {
    NewFileParts parts;
    parts.cartHeader = header;
    parts.title = "DOOM";
    parts.date = "01/02/2027 03:04:05 PM";
    parts.codec = &ZlibCodec();
    return parts;
}

TEST(LayoutTable, EachNewFileIsFoundAsItsOwnLayoutAndTakesAnotherSave) {
    const Image save = FourGames();
    const Bytes header = testing::DoomCartHeader();
    for (const LayoutEntry& e : FileLayouts) {
        SCOPED_TRACE(std::string(e.name));
        const std::optional<Bytes> made = NewFile(e.layout, save, AllParts(header));
        ASSERT_EQ(made.has_value(), e.madeNew != MadeNew::Never);
        if (!made) continue;
        const FoundSave found = FindSave(*made, &ZlibCodec());
        EXPECT_EQ(found.place.layout, e.layout);
        EXPECT_EQ(found.place.refusal, WriteRefusal::None);
        EXPECT_EQ(found.place.order, BlockOrder::Reversed);
        EXPECT_EQ(found.bytes, save);
        EXPECT_EQ(found.kind, SaveKind::Game);
        Bytes again = *made;
        const Image other = SaveImage(SlotTable{}, BlockOrder::Usual);
        EXPECT_EQ(PutSave(again, other, &ZlibCodec()), WriteRefusal::None);
        EXPECT_EQ(FindSave(again, &ZlibCodec()).bytes, other);
        EXPECT_EQ(FindSave(again, &ZlibCodec()).place.layout, e.layout);
    }
}

TEST(LayoutTable, AFileIsMadeOnlyWithThePartsItNeeds) {
    const Image save = FourGames();
    EXPECT_EQ(NewFile(FileLayout::SharkPort, save), std::nullopt);
    const Bytes header = testing::DoomCartHeader();
    EXPECT_EQ(NewFile(FileLayout::SharkPort, save, AllParts(Bytes(header.begin(), header.end() - 1))), std::nullopt);
    EXPECT_EQ(NewFile(FileLayout::SharkPort, save, AllParts(header)),
              sharkport::NewFile(save, std::span<const std::uint8_t, 28>(header.data(), 28), "DOOM", "01/02/2027 03:04:05 PM"));
    EXPECT_EQ(NewFile(FileLayout::GameSharkSp, save, AllParts(header)), std::nullopt);
    // A Retron 5 file's stream is made by the codec, which it needs.
    NewFileParts noCodec = AllParts(header);
    noCodec.codec = nullptr;
    EXPECT_EQ(NewFile(FileLayout::Retron5, save, noCodec), std::nullopt);
}

// The table's checks refuse a table broken in the ways that matter.
TEST(LayoutTable, ChecksRefuseABrokenTable) {
    using Table = std::vector<LayoutEntry>;
    const struct {
        const char* what;
        std::function<void(Table&)> breakIt;
        bool (*check)(std::span<const LayoutEntry>);
    } cases[] = {
        {"an entry at another's number", [](Table& t) { std::swap(t[1], t[2]); }, layout_checks::EachAtItsNumber},
        {"two entries of one name", [](Table& t) { t[2].name = t[1].name; }, layout_checks::NamesAreUnique},
        {"an entry never written that says not why",
         [](Table& t) { t[1].write = nullptr; }, layout_checks::EntriesAreWhole},
        {"an entry made new without a maker", [](Table& t) { t[2].make = nullptr; }, layout_checks::EntriesAreWhole},
        {"an entry with no ending", [](Table& t) { t[0].endings = {}; }, layout_checks::EntriesAreWhole},
        {"a refusal that no entry gives", [](Table& t) { t[3].refusals = {}; }, layout_checks::EachRefusalHasALayout},
    };
    for (const auto& c : cases) {
        Table t(FileLayouts.begin(), FileLayouts.end());
        ASSERT_TRUE(c.check(t)) << c.what;
        c.breakIt(t);
        EXPECT_FALSE(c.check(t)) << c.what;
    }
}

} // namespace
} // namespace vmx
