// Bad paths and failing disks, met through the window's own Load and Save:
// each case checks the message the window shows, what the window and the
// table hold afterwards and the exact bytes on disk.
#include <algorithm>
#include <cstring>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "expected_image.h"
#include "fault_env.h"
#include "gui.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace vmx {
namespace {

namespace fs = std::filesystem;
using gui::Box;
using gui::Editor;
using gui::ModalWatcher;
using gui::Shown;
using testing::Bytes;
using testing::FileWith;
using testing::ReadAll;
using testing::SampleRecord;
using testing::TempDir;
using testing::WriteAll;

const std::array<SaveSlot, 4> Records{SampleRecord(1), SampleRecord(2), SampleRecord(3), SampleRecord(4)};

SlotTable TableOf(const std::array<SaveSlot, 4>& records) {
    SlotTable t;
    for (int n = 1; n <= 4; ++n) t(n) = records[static_cast<std::size_t>(n - 1)];
    return t;
}

// The file after a save over `before`: the image in front, the rest kept.
Bytes Saved(const SlotTable& table, const Bytes& before = {}) {
    Bytes after = before;
    if (after.size() < 512) after.resize(512);
    const Bytes image = testing::ExpectedImage(table);
    std::copy(image.begin(), image.end(), after.begin());
    return after;
}

// Record `r` of slot n as storing it from the window leaves it.
SaveSlot Stored(SaveSlot r, int n) {
    WriteConstants(r, n);
    return r;
}

QString Text(const fs::path& p) { return QString::fromStdString(p.string()); }

std::string Reason(int error) { return std::generic_category().message(error); }

std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class Faults : public ::testing::Test {
protected:
    void SetUp() override { e.emplace(); }
    void TearDown() override { e.reset(); }

    // Clicks a command button and gives back the message boxes it showed.
    std::vector<Box> Click(const char* button) {
        ModalWatcher watcher;
        e->click(button);
        return watcher.boxes();
    }

    void SetPath(const QString& text) { e->window.findChild<QLineEdit*>("txt_FileName")->setText(text); }
    void SetPath(const fs::path& p) { SetPath(Text(p)); }

    // Loads `p`, which must work, and checks that slot 1 shows the file's.
    void Load(const fs::path& p, const std::array<SaveSlot, 4>& records = Records) {
        SetPath(p);
        ASSERT_TRUE(Click("cmdLoad").empty());
        ASSERT_EQ(e->vars.Slots, TableOf(records));
        ASSERT_EQ(e->vars.CurrentSlot, 1);
        const SaveSlot& r = records[0];
        EXPECT_EQ(e->text("txtHealth"), QString::number(WordToCount(r.health.littleEndianWord())));
        EXPECT_EQ(e->position("cmbLevel"), r.level);
        const Qt::CheckState states[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
        EXPECT_EQ(e->check("chkChaingun"), states[r.ownsChaingun]);
    }

    // Types a count into a box and leaves it with Tab, as the user would.
    void Edit(const char* box, const QString& text) {
        e->type(box, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    // Save fails with the system's reason `error`; the window, the table and
    // the slot shown are as they were.
    void ExpectSaveRefused(const QString& path, int error) {
        const auto shown = Shown(*e);
        const SlotTable table = e->vars.Slots;
        const auto current = e->vars.CurrentSlot;
        const std::vector<Box> boxes = Click("cmdSave");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, QString("Velmorandix"));
        EXPECT_EQ(boxes[0].text, "Error saving file\n" + path + ": " + QString::fromStdString(Reason(error)));
        EXPECT_EQ(Shown(*e), shown);
        EXPECT_EQ(e->vars.Slots, table);
        EXPECT_EQ(e->vars.CurrentSlot, current);
    }

    // Load fails with its one message; nothing has changed.
    void ExpectLoadRefused() {
        const auto shown = Shown(*e);
        const SlotTable table = e->vars.Slots;
        const auto current = e->vars.CurrentSlot;
        const std::vector<Box> boxes = Click("cmdLoad");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, QString("Velmorandix"));
        EXPECT_EQ(boxes[0].text, QString("Error in file name"));
        EXPECT_EQ(Shown(*e), shown);
        EXPECT_EQ(e->vars.Slots, table);
        EXPECT_EQ(e->vars.CurrentSlot, current);
    }

    // A save that works and writes exactly `expected`.
    void ExpectSaved(const fs::path& p, const Bytes& expected) {
        const auto shown = Shown(*e);
        ASSERT_TRUE(Click("cmdSave").empty());
        EXPECT_EQ(Shown(*e), shown);
        EXPECT_EQ(ReadAll(p), expected);
    }

    TempDir dir;
    std::optional<Editor> e;
};

// Cases that mount file systems; skipped, with the reason, where this
// process may not.
class MountFaults : public Faults {
protected:
    void SetUp() override {
        if (!faults::MountsUnavailable().empty())
            GTEST_SKIP() << "needs a private mount namespace: " << faults::MountsUnavailable();
        Faults::SetUp();
    }
};

TEST_F(MountFaults, ReadOnlyFileLoadsAndItsSaveFailsWithEverythingKept) {
    const fs::path p = dir / "Doom.sav";
    const Bytes original = FileWith(Records, 8208);
    WriteAll(p, original);
    faults::ReadOnlyBind readOnly(p);

    Load(p);
    Edit("txtArmour", "777");
    ExpectSaveRefused(Text(p), EROFS);
    EXPECT_EQ(e->text("txtArmour"), QString("777"));
    EXPECT_EQ(ReadAll(p), original);

    // The edit is still there to be saved elsewhere.
    const fs::path elsewhere = dir / "Elsewhere.sav";
    SetPath(elsewhere);
    SlotTable expected = TableOf(Records);
    expected(1).armour.setLittleEndianWord(CountToWord(777));
    expected(1) = Stored(expected(1), 1);
    ExpectSaved(elsewhere, Saved(expected));
    EXPECT_EQ(e->vars.Slots, expected);
}

TEST_F(Faults, FolderAsThePathFailsBothWaysAndMakesNothing) {
    SetPath(dir.path());
    ExpectLoadRefused();
    ExpectSaveRefused(Text(dir.path()), EISDIR);
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_EQ(e->vars.Slots, SlotTable{});
}

TEST_F(Faults, MissingFolderFailsBothWaysAndMakesNothing) {
    const fs::path p = dir / "Missing" / "Doom.sav";
    SetPath(p);
    ExpectLoadRefused();
    ExpectSaveRefused(Text(p), ENOENT);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(Faults, FullDeviceSaveReportsNoSpaceWithEverythingKept) {
    if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
    const fs::path p = dir / "Doom.sav";
    WriteAll(p, FileWith(Records, 512));
    Load(p);
    Edit("txtHealth", "4321");
    SetPath(fs::path("/dev/full"));
    ExpectSaveRefused("/dev/full", ENOSPC);
    EXPECT_EQ(e->text("txtHealth"), QString("4321"));
}

// A 64 KiB tmpfs that holds one 512-byte save file and is then filled.
class FullDisk : public MountFaults {
protected:
    void SetUp() override {
        MountFaults::SetUp();
        if (IsSkipped()) return;
        disk.emplace(folder, 64 * 1024);
        WriteAll(save, original);
        ASSERT_EQ(faults::FillToTheBrim(folder), 0u);
    }
    void TearDown() override {
        MountFaults::TearDown();
        disk.reset();
    }

    const fs::path folder = dir / "disk";
    const fs::path save = folder / "Doom.sav";
    const Bytes original = FileWith(Records, 512);
    std::optional<faults::Tmpfs> disk;
};

TEST_F(FullDisk, SaveThatNeedsANewFileFailsAndLeavesNoFile) {
    Load(save);
    const auto before = Listing(folder);
    const fs::path p = folder / "New.sav";
    SetPath(p);
    ExpectSaveRefused(Text(p), ENOSPC);
    EXPECT_FALSE(fs::exists(p));
    EXPECT_EQ(Listing(folder), before);
    EXPECT_EQ(ReadAll(save), original);
}

TEST_F(FullDisk, SaveOverAnExistingFileStillWritesInPlace) {
    Load(save);
    Edit("txtHealth", "4321");
    SlotTable expected = TableOf(Records);
    expected(1).health.setLittleEndianWord(CountToWord(4321));
    expected(1) = Stored(expected(1), 1);
    ExpectSaved(save, Saved(expected));
    EXPECT_EQ(e->vars.Slots, expected);
}

TEST_F(FullDisk, SaveOverAnEmptyFileThatCannotGrowFailsAndKeepsIt) {
    Load(save);
    const fs::path p = folder / "Empty.sav"; // an empty file takes no block
    WriteAll(p, {});
    SetPath(p);
    ExpectSaveRefused(Text(p), ENOSPC);
    ASSERT_TRUE(fs::exists(p));
    EXPECT_EQ(fs::file_size(p), 0u);
    EXPECT_EQ(ReadAll(save), original);
}

// Save through a link whose target does not exist yet makes the target, as
// any program writing through the link would; when the write then fails,
// the user's link stays, since the link is not what this Save made.
TEST_F(FullDisk, SaveThroughADanglingLinkThatFailsKeepsTheLink) {
    Load(save);
    const fs::path link = folder / "Link.sav";
    fs::create_symlink("Target.sav", link);
    SetPath(link);
    ExpectSaveRefused(Text(link), ENOSPC);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), fs::path("Target.sav"));
    EXPECT_EQ(ReadAll(save), original);
}

TEST_F(Faults, FileDeletedBetweenLoadAndSaveIsMadeAgain) {
    const fs::path p = dir / "Doom.sav";
    WriteAll(p, FileWith(Records, 8208));
    Load(p);
    fs::remove(p);
    SlotTable expected = TableOf(Records);
    expected(1) = Stored(expected(1), 1);
    ExpectSaved(p, Saved(expected));
    EXPECT_EQ(fs::file_size(p), 512u);
}

TEST_F(Faults, FileReplacedByALongerOneBetweenLoadAndSaveKeepsItsTail) {
    const fs::path p = dir / "Doom.sav";
    WriteAll(p, FileWith(Records, 512));
    Load(p);
    // Another save, longer: a file that holds no save would be asked about first.
    Bytes longer = testing::RandomBytes(20000, 7);
    const Bytes other = FileWith(Records, 512);
    std::copy(other.begin(), other.end(), longer.begin());
    WriteAll(dir / "new", longer);
    fs::rename(dir / "new", p);
    SlotTable expected = TableOf(Records);
    expected(1) = Stored(expected(1), 1);
    ExpectSaved(p, Saved(expected, longer));
}

// The emulator saves after the window's Load, writing a new file and
// renaming it over the old one: Save asks before it puts back the older
// games, and Cancel keeps the new ones, every byte.
TEST_F(Faults, FileReplacedByNewerGamesBetweenLoadAndSaveAsksFirst) {
    const fs::path p = dir / "Doom.sav";
    WriteAll(p, FileWith(Records, 8192));
    Load(p);
    Edit("txtHealth", "150");
    const Bytes newer = FileWith({SampleRecord(7), SampleRecord(8), SampleRecord(9), SampleRecord(10)}, 8192);
    WriteAll(dir / "new", newer);
    fs::rename(dir / "new", p);
    const auto shown = Shown(*e);
    ModalWatcher watcher;
    watcher.answerWith([](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton); });
    e->click("cmdSave");
    ASSERT_EQ(watcher.boxes().size(), 1u);
    EXPECT_EQ(watcher.boxes()[0].text,
              Text(p) + " holds saved games that are not the ones shown. Write the four slots over them?");
    EXPECT_EQ(ReadAll(p), newer);
    EXPECT_EQ(Shown(*e), shown);
    EXPECT_EQ(e->vars.Slots, TableOf(Records));
}

TEST_F(Faults, SaveKeepsTheFilesPermissionsOwnerAndIdentity) {
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0604), fs::perms(0660),
                                 fs::perms(0755), fs::perms(0666)}) {
        SCOPED_TRACE(::testing::PrintToString(static_cast<int>(mode)));
        const fs::path p = dir / "Doom.sav";
        const Bytes original = FileWith(Records, 8192);
        WriteAll(p, original);
        fs::permissions(p, mode);
        struct stat before {};
        ASSERT_EQ(::stat(p.c_str(), &before), 0);

        Load(p);
        SlotTable expected = TableOf(Records);
        expected(1) = Stored(expected(1), 1);
        ExpectSaved(p, Saved(expected, original));

        struct stat after {};
        ASSERT_EQ(::stat(p.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_ino, before.st_ino);
        fs::remove(p);
    }
}

TEST_F(Faults, PathOf4000CharactersWorksBothWays) {
    // Nested folders of 200 characters each, every one within NAME_MAX, and
    // a file name that brings the whole path to 4,000 characters.
    fs::path folder = dir.path();
    int level = 0;
    while (folder.string().size() + 1 + 200 + 1 + 20 <= 4000)
        folder /= std::string(200, static_cast<char>('a' + level++ % 26));
    fs::create_directories(folder);
    const std::size_t rest = 4000 - folder.string().size() - 1;
    ASSERT_LE(rest, 255u);
    const fs::path p = folder / (std::string(rest - 4, 's') + ".sav");
    ASSERT_EQ(p.string().size(), 4000u);

    const Bytes original = FileWith(Records, 528);
    WriteAll(p, original);
    Load(p);
    EXPECT_EQ(e->text("txt_FileName").size(), 4000);
    Edit("txtCells_c", "12.5");
    SlotTable expected = TableOf(Records);
    expected(1).cells.setLittleEndianWord(CountToWord(12)); // 12.5 rounds to the even 12
    expected(1) = Stored(expected(1), 1);
    ExpectSaved(p, Saved(expected, original));
}

TEST_F(Faults, NameOrPathLongerThanTheSystemAllowsFailsCleanly) {
    // One name past NAME_MAX; a whole path past PATH_MAX.
    fs::path tooLongPath = dir.path();
    while (tooLongPath.string().size() <= 5000) tooLongPath /= std::string(200, 'p');
    for (const fs::path& p : {dir / (std::string(300, 'n') + ".sav"), tooLongPath / "Doom.sav"}) {
        SCOPED_TRACE(p.string().size());
        SetPath(p);
        ExpectLoadRefused();
        ExpectSaveRefused(Text(p), ENAMETOOLONG);
        EXPECT_TRUE(fs::is_empty(dir.path()));
    }
}

TEST_F(Faults, PipeAsThePathFailsBothWaysAndNeverWaits) {
    const fs::path p = dir / "Doom.sav";
    ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
    SetPath(p);
    ExpectLoadRefused();
    ExpectSaveRefused(Text(p), ENXIO); // no reader at the other end
    EXPECT_TRUE(fs::is_fifo(p));
}

TEST_F(Faults, NonAsciiPathWorksAndAFailureNamesItAsItStands) {
    const fs::path folder = dir / fs::path(u8"Spielstände ü");
    fs::create_directories(folder);
    const fs::path p = folder / fs::path(u8"Dööm セーブ.sav");
    const Bytes original = FileWith(Records, 8208);
    WriteAll(p, original);
    Load(p);
    SlotTable expected = TableOf(Records);
    expected(1) = Stored(expected(1), 1);
    ExpectSaved(p, Saved(expected, original));
    EXPECT_EQ(Listing(folder), std::set<std::string>{reinterpret_cast<const char*>(u8"Dööm セーブ.sav")});

    const QString missing = Text(dir.path()) + QString::fromUtf8(u8"/Fehlt ö/セーブ.sav");
    SetPath(missing);
    ExpectSaveRefused(missing, ENOENT);
}

TEST_F(Faults, BlanksAtBothEndsBelongToTheName) {
    // A relative name, from the process's current folder.
    struct InFolder {
        const fs::path back = fs::current_path();
        explicit InFolder(const fs::path& p) { fs::current_path(p); }
        ~InFolder() { fs::current_path(back); }
    } inFolder(dir.path());
    const Bytes plain = FileWith({SampleRecord(5), SampleRecord(6), SampleRecord(7), SampleRecord(8)}, 512);
    WriteAll("Doom.sav", plain);
    const Bytes blanked = FileWith(Records, 512);
    WriteAll("  Doom.sav  ", blanked);

    Load("  Doom.sav  ");
    Edit("txtBullets_c", "65536");
    SlotTable expected = TableOf(Records);
    expected(1).bullets.setLittleEndianWord(CountToWord(65535));
    expected(1) = Stored(expected(1), 1);
    ExpectSaved("  Doom.sav  ", Saved(expected));
    EXPECT_EQ(e->text("txtBullets_c"), QString("65535"));
    EXPECT_EQ(ReadAll("Doom.sav"), plain);
    EXPECT_EQ(Listing("."), (std::set<std::string>{"Doom.sav", "  Doom.sav  "}));
}

} // namespace
} // namespace vmx

int main(int argc, char** argv) {
    // Before Qt starts any thread.
    vmx::faults::EnterPrivateMountNamespace();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
