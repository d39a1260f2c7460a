// Files that plainly are no save files, told by their opening bytes: a
// picture, a GBA ROM, an archive. Each is read (its first bytes taken for a
// save, as before) but said to be what it is, and never written, whatever a
// front end asks; files that merely look like one stay save files.
#include <gtest/gtest.h>

#include "expected_image.h"
#include "foreign_file.h"
#include "foreign_files.h"
#include "records.h"
#include "reversed_blocks.h"
#include "save_file.h"
#include "temp_dir.h"

namespace vmx {
namespace {

using testing::Bytes;
using testing::PngChunk;
using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

struct Case {
    const char* what;
    Bytes file;
    ForeignFile foreign;
};

SlotTable Games() {
    SlotTable t;
    for (int n = 1; n <= SlotCount; ++n) t(n) = testing::Game(n, static_cast<std::uint8_t>(n));
    return t;
}

Bytes WithByte(Bytes b, std::size_t at, std::uint8_t value) {
    b[at] = value;
    return b;
}

std::vector<Case> Cases() {
    const Bytes state(2000, 0x11);
    return {
        {"a PNG", testing::Png(), ForeignFile::Picture},
        {"a PNG of a screenshot's full size", testing::Png(116'000), ForeignFile::Picture},
        {"a JPEG", testing::Jpeg(), ForeignFile::Picture},
        {"a JPEG's first three bytes", Bytes{0xFF, 0xD8, 0xFF}, ForeignFile::Picture},
        {"a GIF", testing::Gif(), ForeignFile::Picture},
        {"a GIF87a", [] { Bytes g = testing::Gif(); g[4] = '7'; return g; }(), ForeignFile::Picture},
        {"a WebP", testing::Webp(), ForeignFile::Picture},
        {"a GBA ROM", testing::GbaRom(), ForeignFile::GameRom},
        {"a 4 MiB GBA ROM", testing::GbaRom(4 << 20), ForeignFile::GameRom},
        {"a ROM's header alone", [] { Bytes r = testing::GbaRom(); r.resize(0xC0); return r; }(), ForeignFile::GameRom},
        {"a zip", testing::Zip(), ForeignFile::Archive},
        {"an empty zip", Bytes{'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, ForeignFile::Archive},
        {"a 7z archive", testing::SevenZip(), ForeignFile::Archive},
        // An mGBA save state is a PNG with the state in chunks after the screenshot's.
        {"a PNG with a save state's gbAs chunk", testing::Png(20'000, {{"gbAs", state}}), ForeignFile::None},
        {"a PNG with a save state's gbAx chunk", testing::Png(20'000, {{"gbAx", state}}), ForeignFile::None},
        {"a PNG with gbAs behind other chunks", testing::Png(60'000, {{"tEXt", Bytes(40, 'a')}, {"gbAs", state}}),
         ForeignFile::None},
        {"a PNG whose gbAs lies past where it is looked for", testing::Png(140'000, {{"gbAs", state}}), ForeignFile::Picture},
        {"a PNG with another chunk of its own", testing::Png(1000, {{"gbAz", state}}), ForeignFile::Picture},
        // Look-alikes, and saves.
        {"a ROM's logo without the fixed byte", WithByte(testing::GbaRom(), 0xB2, 0x00), ForeignFile::None},
        {"a ROM's logo with one byte changed", WithByte(testing::GbaRom(), 4 + 155, 0x06), ForeignFile::None},
        {"RIFF of a sound", [] { Bytes w = testing::Webp(); std::copy_n("WAVE", 4, w.begin() + 8); return w; }(), ForeignFile::None},
        {"GIF88a", [] { Bytes g = testing::Gif(); g[4] = '8'; return g; }(), ForeignFile::None},
        {"a PNG signature cut short", Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A}, ForeignFile::None},
        {"a save", testing::ExpectedImage(Games()), ForeignFile::None},
        {"a save in the reversed order", testing::ReversedBlocks(testing::ExpectedImage(Games())), ForeignFile::None},
        {"a fresh save", Bytes(8192, 0xFF), ForeignFile::None},
    };
}

TEST(ForeignFile, ToldByItsOpeningBytes) {
    TempDir dir;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        const FoundSave found = FindSave(c.file);
        EXPECT_EQ(found.place.foreign, c.foreign);
        // A PNG with a save state's own chunks is a state, here one that
        // holds no save or is damaged, which its refusal tells.
        const bool state = c.foreign == ForeignFile::None && c.file.size() >= 8 && c.file[1] == 'P' && c.file[0] == 0x89;
        EXPECT_EQ(found.place.layout, state ? FileLayout::MgbaStatePng : FileLayout::Plain);
        if (state)
            EXPECT_TRUE(HoldsNoSave(found)) << static_cast<int>(found.place.refusal);
        else
            EXPECT_EQ(found.place.refusal, c.foreign == ForeignFile::None ? WriteRefusal::None : WriteRefusal::ForeignFile);
        const auto path = dir / "file";
        WriteAll(path, c.file);
        SlotTable slots;
        EXPECT_EQ(ReadSaveFile(path, slots).place.foreign, c.foreign);
    }
}

// Never written, whatever a front end asks: the refusal names what it is.
TEST(ForeignFile, NeverWritten) {
    TempDir dir;
    const Image save = SaveImage(Games());
    for (const Case& c : Cases()) {
        if (c.foreign == ForeignFile::None) continue;
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AsksBeforeSaving(FindSave(c.file), nullptr), SaveQuestion::None) << "the refusal comes at once";
        const SaveWrite plan = PlanWrite(c.file.size(), MemoryReader(c.file), save);
        EXPECT_EQ(plan.place.refusal, WriteRefusal::ForeignFile);
        EXPECT_EQ(plan.place.foreign, c.foreign);
        EXPECT_TRUE(plan.edits.empty());
        Bytes inMemory = c.file;
        EXPECT_EQ(PutSave(inMemory, save), WriteRefusal::ForeignFile);
        EXPECT_EQ(inMemory, c.file);

        const auto path = dir / "file";
        WriteAll(path, c.file);
        try {
            WriteSaveFile(path, Games());
            ADD_FAILURE() << "written";
        } catch (const SaveFileError& e) {
            EXPECT_EQ(e.code(), make_error_code(WriteRefusal::ForeignFile));
            EXPECT_EQ(e.foreign(), c.foreign);
        }
        EXPECT_EQ(ReadAll(path), c.file);
    }
}

} // namespace
} // namespace vmx
