// Load, Save, Browse, About and Exit, as the user clicks them.
#include <system_error>

#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QSignalSpy>

#include "expected_image.h"
#include "reversed_blocks.h"
#include "srm.h"
#include "gui.h"

using namespace vmx;
using namespace vmx::gui;
namespace fs = std::filesystem;

namespace {

// Index 0 is slot 1, index 3 is slot 4. The array is returned by value, so a test can spoil its
// own copy (marker, level) before writing it to a file.
std::array<SaveSlot, 4> Records() { return {SampleRecord(0), SampleRecord(1), SampleRecord(2), SampleRecord(3)}; }

// A path that Load cannot take, made in the test's scratch folder.
using BadFile = std::function<fs::path(const testing::TempDir&)>;

} // namespace

// QTest::addColumn and QFETCH carry row values in a QVariant, which needs the type declared as a
// metatype. The macro specialises a Qt template, so it has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(BadFile)

class CommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in the order declared. A slot whose name ends in _data is not
    // a test: it fills the table for the test of the same name, which then runs once for each row.
    void loadShowsSlotOneOfTheFile();
    void loadOfAFileWithoutAGameInSlotOneShowsTheDefaults();
    void loadOfAPathThatNamesNoFileLeavesNoFile();
    void loadDropsUnsavedEdits();
    void loadThatFailsChangesNothing_data();
    void loadThatFailsChangesNothing();
    void saveRightAfterStartUpWritesTheDefaultsIntoSlotOne();
    void saveStoresTheShownSlotAndStaysOnIt();
    void twoSavesInARowWriteTheSameBytes();
    void saveThenLoadGivesTheFourSlotsBack();
    void saveOverALongerFileChangesOnlyTheImage();
    void saveKeepsTheBlockOrderOfTheLoadedFile();
    void retroArchSrmIsShownAndSavedWhereItsSaveLies();
    void saveToAPathOfAnyTextWorks();
    void saveThatFailsReportsItAndChangesNothing();
    void ctrlSSavesWhereverTheFocusIs_data();
    void ctrlSSavesWhereverTheFocusIs();
    void ctrlSInACountBoxSavesItsNumber();
    void browseCancelKeepsTheFileName();
#ifndef _WIN32
    void browsePutsTheChosenFullPathIntoTheBox();
    void browseAllFilesListsNamesWithoutADot();
    void browseLayoutsFilterListsEveryLayoutsFiles();
#endif
    void aboutShowsItsThreeLines();
    void exitAndTheCloseBoxEndWithoutWriting_data();
    void exitAndTheCloseBoxEndWithoutWriting();
};

void CommandsTest::loadShowsSlotOneOfTheFile() {
    testing::TempDir dir;
    const Bytes file = FileWith(Records(), 8192);
    testing::WriteAll(dir / "Doom.sav", file);
    Editor e;
    e.setFileName(dir / "Doom.sav");
    ModalWatcher watcher;
    e.click("cmdLoad");
    QVERIFY(watcher.boxes().empty());
    // Load reads all four records into the table at once, though the window shows only slot 1.
    // Slots() counts from 1.
    for (int n = 1; n <= 4; ++n) QCOMPARE(BytesOf(e.vars.Slots(n)), RecordInFile(file, n));
    QCOMPARE(e.vars.CurrentSlot, 1);
    QCOMPARE(e.text("txtHealth"), QString::number(WordToCount(SampleRecord(0).health.littleEndianWord())));
    QCOMPARE(e.check("chkChaingun"), Qt::PartiallyChecked);
    // Load must leave the file as it was, so its bytes are read back and compared whole.
    QCOMPARE(testing::ReadAll(dir / "Doom.sav"), file);
}

void CommandsTest::loadOfAFileWithoutAGameInSlotOneShowsTheDefaults() {
    testing::TempDir dir;
    auto records = Records();
    // A stored game has 255 as its first byte. 254 is one off, so the slot counts as holding no
    // game even though the rest of the record is filled.
    records[0].marker = 254;
    testing::WriteAll(dir / "a.sav", FileWith(records));
    Editor e;
    // The box is moved off its start-up value first. Otherwise a Load that left the window alone
    // would also end with 100 in it.
    e.type("txtHealth", "5");
    e.setFileName(dir / "a.sav");
    e.click("cmdLoad");
    QCOMPARE(e.text("txtHealth"), QString("100"));
    QCOMPARE(e.text("txtShells_m"), QString("50"));
    // The defaults appear in the window only. The table keeps the record as it was read, with its
    // marker of 254.
    QCOMPARE(BytesOf(e.vars.Slots(1)), BytesOf(records[0]));
}

// A missing file in a folder that exists is no error: Load empties the table, goes back to slot 1
// and creates nothing. A missing folder is an error, tested in loadThatFailsChangesNothing.
void CommandsTest::loadOfAPathThatNamesNoFileLeavesNoFile() {
    testing::TempDir dir;
    Editor e;
    e.click("optSlot2"); // slot 1 now holds the defaults as a game
    e.setFileName(dir / "new.sav");
    ModalWatcher watcher;
    e.click("cmdLoad");
    QVERIFY(watcher.boxes().empty());
    QVERIFY(!fs::exists(dir / "new.sav"));
    QCOMPARE(e.vars.Slots, SlotTable{});
    QCOMPARE(e.vars.CurrentSlot, 1);
    QVERIFY(e["optSlot0"]->property("checked").toBool());
}

void CommandsTest::loadDropsUnsavedEdits() {
    Loaded e(Records());
    const Bytes& file = e.file;
    // The slot buttons count from 0 and the table from 1, so optSlot2 shows slot 3.
    e.click("optSlot2");
    e.type("txtArmour", "999");
    e.click("cmdLoad");
    QCOMPARE(e.vars.CurrentSlot, 1);
    QVERIFY(e["optSlot0"]->property("checked").toBool());
    // Had Load first stored the shown slot, as a switch of slots does, 999 would be in this record
    // unless the file's record replaced it.
    QCOMPARE(BytesOf(e.vars.Slots(3)), RecordInFile(file, 3));
    QCOMPARE(BytesOf(e.vars.Slots(1)), RecordInFile(file, 1)); // nothing of the window reached slot 1

    // This time the edit is in slot 1, the slot Load returns to. The slot number does not change,
    // yet the boxes must be filled again from the file.
    e.type("txtArmour", "888");
    e.click("cmdLoad");
    QCOMPARE(e.text("txtArmour"), QString::number(WordToCount(SampleRecord(0).armour.littleEndianWord())));
}

void CommandsTest::loadThatFailsChangesNothing_data() {
    // Each row holds a function and not a path, because the scratch folder belongs to the test and
    // does not exist yet while this table is filled.
    QTest::addColumn<BadFile>("make");
    QTest::newRow("empty path") << BadFile([](const testing::TempDir&) { return fs::path(); });
    QTest::newRow("missing folder") << BadFile([](const testing::TempDir& d) { return d / "no-folder" / "Doom.sav"; });
    // The path exists but names a folder, so a check for mere existence would let it through.
    QTest::newRow("a folder") << BadFile([](const testing::TempDir& d) { return d.path(); });
    QTest::newRow("slot 1 cannot be shown") << BadFile([](const testing::TempDir& d) {
        auto records = Records();
        // The file can be read and has the right form, but slot 1 has a level the window cannot
        // show. The whole load is refused, the other three records included.
        records[0].level = 25;
        testing::WriteAll(d / "odd.sav", FileWith(records));
        return d / "odd.sav";
    });
}

void CommandsTest::loadThatFailsChangesNothing() {
    QFETCH(BadFile, make);
    Loaded e(Records());
    const testing::TempDir& dir = e.dir;
    // Leaving slot 1 stores it in the table and shows slot 2. The two edits that follow are in the
    // window alone, so the test covers both stored and unstored state.
    e.click("optSlot1");
    e.type("txtHealth", "4321");
    e.click("chkPistol");

    // The bad file is made before the snapshots below, since the last row writes odd.sav into the
    // folder that is counted. Made later, it would look like a file that Load had left behind.
    e.setFileName(make(dir));
    const SlotTable table = e.vars.Slots;
    const QStringList shown = Shown(e);
    const auto filesBefore = std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{});

    ModalWatcher watcher;
    e.click("cmdLoad");
    QCOMPARE(watcher.boxes().size(), std::size_t{1});
    // The rows fail for different reasons, but the user gets the same message for each of them.
    QCOMPARE(watcher.boxes()[0].text, QString("Error in file name"));
    QCOMPARE(watcher.boxes()[0].title, QString("Velmorandix"));
    QCOMPARE(watcher.boxes()[0].icon, QMessageBox::NoIcon);
    QCOMPARE(e.vars.Slots, table);
    QCOMPARE(e.vars.CurrentSlot, 2);
    QCOMPARE(Shown(e), shown);
    QCOMPARE(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), filesBefore);
}

void CommandsTest::saveRightAfterStartUpWritesTheDefaultsIntoSlotOne() {
    testing::TempDir dir;
    Editor e;
    e.setFileName(dir / "first.sav");
    e.click("cmdSave");
    const Bytes file = testing::ReadAll(dir / "first.sav");
    QCOMPARE(file.size(), std::size_t{512});
    QCOMPARE(RecordInFile(file, 1), DefaultRecord(1));
    // Slots that were never shown are written as 48 zero bytes. Only the shown slot gets the
    // defaults.
    for (int n = 2; n <= 4; ++n) QCOMPARE(RecordInFile(file, n), Bytes(48, 0));
    // The credit text is 53 bytes long and fills bytes 448 to 500. The file has no terminating
    // zero to rely on, so the length is given here.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(file.data()) + 448, 53),
             QByteArray("Modified with Velmorandix written by Orbelandrimuskov"));
    // Bytes 447 and 511 lie just before the text and at the end of the image. Both hold the fill
    // value 0xFF, which shows that the text has not run over its place.
    QCOMPARE(int(file[447]), 0xFF);
    QCOMPARE(int(file[511]), 0xFF);
}

void CommandsTest::saveStoresTheShownSlotAndStaysOnIt() {
    testing::TempDir dir;
    Editor e;
    e.setFileName(dir / "two.sav");
    e.click("optSlot1");
    e.type("txtCells_m", "300");
    e.click("cmdSave");
    QCOMPARE(e.vars.CurrentSlot, 2);
    QVERIFY(e["optSlot1"]->property("checked").toBool());
    const Bytes file = testing::ReadAll(dir / "two.sav");
    QCOMPARE(int(file[0]), 255); // slot 1 was stored on the switch
    // Slots start 128 bytes apart, so slot 2 begins at 128 and slot 3 at 256.
    QCOMPARE(int(file[128]), 255);
    QCOMPARE(int(file[128 + 7]), 53);
    // Counts are stored high byte first: 300 is 1 * 256 + 44, so bytes 32 and 33 of the record
    // hold 1 and 44.
    QCOMPARE(int(file[128 + 32]) * 256 + int(file[128 + 33]), 300);
    // Slot 3 was never shown, so its marker stays 0 and it holds no game.
    QCOMPARE(int(file[256]), 0);
}

void CommandsTest::twoSavesInARowWriteTheSameBytes() {
    Loaded e(Records(), 32768);
    e.type("txtHealth", "12.5");
    e.click("cmdSave");
    const Bytes first = testing::ReadAll(e.path);
    e.click("cmdSave");
    QCOMPARE(testing::ReadAll(e.path), first);
    QCOMPARE(e.text("txtHealth"), QString("12.5")); // the box keeps its text; the record holds 12
    // Health takes bytes 14 and 15 of the record, high byte first. 12 fits in the low byte, so
    // byte 15 is enough to check.
    QCOMPARE(int(first[15]), 12);
}

void CommandsTest::saveThenLoadGivesTheFourSlotsBack() {
    testing::TempDir dir;
    Editor e;
    e.setFileName(dir / "Doom.sav");
    const std::array<const char*, 4> health{"11", "22", "33", "44"};
    for (int i = 0; i < 4; ++i) {
        // A click on the next button stores the slot being left. Slots 1 to 3 reach the table that
        // way, and slot 4, still shown at the end, gets there through Save.
        e.click(QByteArray("optSlot") + char('0' + i));
        e.type("txtHealth", health[static_cast<std::size_t>(i)]);
    }
    e.click("cmdSave");
    // The copy is taken after Save because slot 4 is not in the table before it.
    const SlotTable saved = e.vars.Slots;
    // A second editor starts with an empty table, so what it shows can only have come from the
    // file.
    Editor other;
    other.setFileName(dir / "Doom.sav");
    other.click("cmdLoad");
    QCOMPARE(other.vars.Slots, saved);
    QCOMPARE(other.text("txtHealth"), QString("11"));
    for (int i = 1; i < 4; ++i) {
        other.click(QByteArray("optSlot") + char('0' + i));
        QCOMPARE(other.text("txtHealth"), QString(health[static_cast<std::size_t>(i)]));
    }
}

void CommandsTest::saveOverALongerFileChangesOnlyTheImage() {
    Loaded e(Records(), 8208);
    const Bytes& before = e.file;
    e.click("cmdSave");
    const Bytes after = testing::ReadAll(e.path);
    QCOMPARE(after.size(), before.size());
    // The image is the first 512 bytes. The 7696 bytes after it in this 8208-byte file must come
    // through unchanged.
    QVERIFY(std::equal(after.begin() + 512, after.end(), before.begin() + 512));
    // Byte 48 is the first one after slot 1's 48-byte record. The image fills such gaps with 0xFF.
    QCOMPARE(int(after[48]), 0xFF);
}

void CommandsTest::saveKeepsTheBlockOrderOfTheLoadedFile() {
    testing::TempDir dir;
    const Bytes usual = FileWith(Records(), 8208);
    const Bytes before = testing::ReversedBlocks(usual);
    testing::WriteAll(dir / "Doom.sav", before);
    Editor e;
    e.setFileName(dir / "Doom.sav");
    e.click("cmdLoad");
    // Load recognises the reversed order by itself: the box shows the same number as for a file in
    // the usual order.
    QCOMPARE(e.text("txtHealth"), QString::number(WordToCount(SampleRecord(0).health.littleEndianWord())));
    e.type("txtHealth", "4321");
    e.click("cmdSave");

    const Bytes after = testing::ReadAll(dir / "Doom.sav");
    QCOMPARE(after.size(), before.size());
    QVERIFY(std::equal(after.begin() + 512, after.end(), before.begin() + 512));
    SlotTable expected = e.vars.Slots;
    // 4321 is 16 * 256 + 225, high byte first. This makes sure the edit is in the table before the
    // table serves as the expected result.
    QCOMPARE(int(expected(1).health.high) * 256 + expected(1).health.low, 4321);
    // Reversing the blocks a second time restores the usual order, so the saved file can be
    // compared with an ordinary image.
    const Bytes turned = testing::ReversedBlocks(after);
    QCOMPARE(Bytes(turned.begin(), turned.begin() + 512), testing::ExpectedImage(expected));

    // The order is the loaded save's, whatever path Save then writes to.
    e.setFileName(dir / "copy.sav");
    e.click("cmdSave");
    // No file was at this path, so there is no tail to keep and only the 512 bytes of the image
    // are written, still reversed.
    QCOMPARE(testing::ReadAll(dir / "copy.sav"), Bytes(after.begin(), after.begin() + 512));

    // A path that names no file loads four empty slots in the usual order.
    e.setFileName(dir / "none.sav");
    e.click("cmdLoad");
    e.setFileName(dir / "fresh.sav");
    e.click("cmdSave");
    // The order is reset by loading, not by saving: after the load of none.sav a new file comes
    // out in the usual order.
    QCOMPARE(testing::ReadAll(dir / "fresh.sav"), testing::ExpectedImage(e.vars.Slots));
}

void CommandsTest::retroArchSrmIsShownAndSavedWhereItsSaveLies() {
    testing::TempDir dir;
    auto records = Records();
    // With a marker of 0 the slot must show the defaults, 100 health and 50 for txtShells_m,
    // although its other fields still hold sample numbers.
    records[2].marker = 0; // slot 3 holds no game
    const Bytes before = testing::SrmWith(FileWith(records));
    testing::WriteAll(dir / "Doom.srm", before);
    Editor e;
    e.setFileName(dir / "Doom.srm");
    ModalWatcher watcher;
    e.click("cmdLoad");
    QVERIFY(watcher.boxes().empty());
    for (int n = 1; n <= 4; ++n) {
        e.click(QByteArray("optSlot") + char('0' + n - 1));
        const int health = n == 3 ? 100 : WordToCount(records[static_cast<std::size_t>(n - 1)].health.littleEndianWord());
        QCOMPARE(e.text("txtHealth"), QString::number(health));
        QCOMPARE(e.text("txtShells_m"), n == 3 ? QString("50") : QString::number(WordToCount(records[static_cast<std::size_t>(n - 1)].maxShells.littleEndianWord())));
    }

    e.click("optSlot1");
    e.type("txtHealth", "4321");
    e.click("cmdSave");
    QVERIFY(watcher.boxes().empty());
    const Bytes after = testing::ReadAll(dir / "Doom.srm");
    QCOMPARE(after.size(), before.size());
    // Save may touch only the 512 bytes from SrmSaveAt on. Comparing byte by byte stops the test
    // at the first byte outside that range which changed.
    for (std::size_t i = 0; i < after.size(); ++i)
        if (i < testing::SrmSaveAt || i >= testing::SrmSaveAt + 512) QCOMPARE(after[i], before[i]);
    QCOMPARE(e.vars.Slots(2).health, (UInt16BE{16, 225}));
    // The expected image is built from the table and not from records, because walking through the
    // slots above has stored the shown values in it.
    QCOMPARE(testing::SaveAt(after, testing::SrmSaveAt), testing::ExpectedImage(e.vars.Slots));
}

void CommandsTest::saveToAPathOfAnyTextWorks() {
    testing::TempDir dir;
    Editor e;
    // The name has a space at each end and letters outside ASCII. It goes into the box with
    // setText, exactly as it is, and neither command may trim or alter it.
    const QString name = QString::fromStdString(dir.path().string()) + QString::fromUtf8("/ Dööm セーブ.sav ");
    static_cast<QLineEdit*>(e["txt_FileName"])->setText(name);
    e.click("cmdSave");
    QVERIFY(fs::exists(dir / u8" Dööm セーブ.sav "));
    e.click("cmdLoad");
    QCOMPARE(e.vars.CurrentSlot, 1);
    // A Load that looked for a different name would find no file and empty the table, and this
    // byte would not be 255.
    QCOMPARE(BytesOf(e.vars.Slots(1))[0], std::uint8_t{255});
}

void CommandsTest::saveThatFailsReportsItAndChangesNothing() {
    testing::TempDir dir;
    Editor e;
    const fs::path bad = dir / "no-folder" / "Doom.sav";
    e.setFileName(bad);
    e.type("txtHealth", "77");
    const QStringList shown = Shown(e);
    ModalWatcher watcher;
    e.click("cmdSave");
    QCOMPARE(watcher.boxes().size(), std::size_t{1});
    QCOMPARE(watcher.boxes()[0].title, QString("Velmorandix"));
#ifdef _WIN32
    // Windows words this message in the language of the system, so the test asks for the text
    // instead of spelling it out.
    const QString reason = QString::fromStdString(std::system_category().message(3)); // ERROR_PATH_NOT_FOUND
#else
    const QString reason = QStringLiteral("No such file or directory");
#endif
    QCOMPARE(watcher.boxes()[0].text,
             QString("Error saving file\n%1: %2").arg(QString::fromStdString(bad.string()), reason));
    // The window shows 77 but the table is still empty: Save puts the shown slot into the table
    // only once the file has been written.
    QCOMPARE(e.vars.Slots, SlotTable{});
    QCOMPARE(e.vars.CurrentSlot, 1);
    QCOMPARE(Shown(e), shown);
    QVERIFY(e.window.isVisible());
    QVERIFY(e["cmdSave"]->updatesEnabled()); // the button paints again after its command

    // The user can save elsewhere, with everything still in the window.
    e.setFileName(dir / "Doom.sav");
    e.click("cmdSave");
    // The count is still one, so the second Save raised no box of its own.
    QCOMPARE(watcher.boxes().size(), std::size_t{1});
    QCOMPARE(int(testing::ReadAll(dir / "Doom.sav")[15]), 77);
}

void CommandsTest::ctrlSSavesWhereverTheFocusIs_data() {
    QTest::addColumn<QString>("control");
    // The list takes text boxes, a combo box, a check box, a slot button and command buttons,
    // since each kind of widget handles keys in its own way. With the focus on cmdLoad or
    // cmdAbout, the shortcut must save and not press that button.
    for (const char* name : {"txt_FileName", "txtHealth", "txtBullets_c", "cmbLevel", "chkFists", "optSlot0",
                             "cmdLoad", "cmdAbout"})
        QTest::newRow(name) << QString(name);
}

// As a click on Save, from any control: the shown slot goes into the file,
// and the focus stays where it was.
void CommandsTest::ctrlSSavesWhereverTheFocusIs() {
    QFETCH(QString, control);
    testing::TempDir dir;
    Editor e;
    e.setFileName(dir / "Doom.sav");
    e.type("txtArmour", "77abc");
    // Tab moves the focus out of the armour box, which cuts "77abc" down to its number, 77.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* w = e[control.toLatin1().constData()];
    w->setFocus(Qt::TabFocusReason);
    // A change of focus may arrive only after events are processed, so this waits for it. A key
    // sent earlier could go to the wrong state.
    QTRY_VERIFY(w->hasFocus());
    ModalWatcher watcher;
    QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(watcher.boxes().empty());
    const Bytes file = testing::ReadAll(dir / "Doom.sav");
    // The expected record is the defaults with one count replaced: armour is bytes 12 and 13, high
    // byte first, so 77 is 0 and 77.
    Bytes slot1 = DefaultRecord(1);
    slot1[12] = 0;
    slot1[13] = 77; // armour
    QCOMPARE(RecordInFile(file, 1), slot1);
    QCOMPARE(e.text("txtArmour"), QString("77"));
    QCOMPARE(e.focused(), control);
    QCOMPARE(e.vars.CurrentSlot, 1);
}

// Typed into a box and saved at once: the box shows the number it saved,
// as it does when a click on Save takes the focus from it.
void CommandsTest::ctrlSInACountBoxSavesItsNumber() {
    testing::TempDir dir;
    Editor e;
    e.setFileName(dir / "Doom.sav");
    e.type("txtHealth", "150 points");
    QCOMPARE(e.focused(), QString("txtHealth"));
    // The focus never leaves the box here, so the shortcut itself has to turn "150 points" into
    // 150, both in the file and in the box.
    QTest::keyClick(e["txtHealth"], Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(int(testing::ReadAll(dir / "Doom.sav")[15]), 150);
    QCOMPARE(e.text("txtHealth"), QString("150"));
    QCOMPARE(e.focused(), QString("txtHealth"));
}

void CommandsTest::browseCancelKeepsTheFileName() {
    Editor e;
    ModalWatcher watcher([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    e.click("cmdBrowse");
    // boxes() lists message boxes; the file dialog closed by the callback is not among them.
    QVERIFY(watcher.boxes().empty());
    QCOMPARE(e.text("txt_FileName"), QString("Doom.sav"));
}

#ifndef _WIN32 // Qt's own dialog; Windows shows its native one
// Every ending of the table of layouts, in its order, each once.
static const char* const LayoutPatterns = "*.sav *.srm *.4gs *.sps *.xps *.gsv *.ss0 *.ss1 *.ss2 *.ss3 *.ss4 *.ss5 "
                                          "*.ss6 *.ss7 *.ss8 *.ss9";

void CommandsTest::browsePutsTheChosenFullPathIntoTheBox() {
    testing::TempDir home;
    testing::WriteAll(home / "exists.sav", Bytes(512, 1));
    // The dialog opens in the home folder, so HOME is pointed at the scratch folder before the
    // editor is made.
    qputenv("HOME", QByteArray::fromStdString(home.path().string()));
    Editor e;
    // The box names another folder and file, to show that the dialog takes neither from it: it
    // opens in the home folder with an empty name.
    static_cast<QLineEdit*>(e["txt_FileName"])->setText("elsewhere/other.sav");

    for (const char* chosen : {"new.sav", "exists.sav"}) {
        // A QCOMPARE that fails inside the lambda returns from the lambda only, not from the test.
        // The flag then stays false, which the watcher and the QVERIFY after the click both look
        // at.
        bool checked = false;
        const auto inspect = [&](QFileDialog* dialog) {
            QCOMPARE(dialog->objectName(), QString("Common_Dialog"));
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            QCOMPARE(dialog->nameFilters(),
                     QStringList({"All Files(*.*)", "GBA Save Files(*.sav)", QString("Save states and other save files(") + LayoutPatterns + ")"}));
            // The dialog opens on the second of the three entries. The two tests below rely on
            // this order: one Up key reaches "All Files(*.*)" and one Down key the layouts.
            QCOMPARE(dialog->selectedNameFilter(), QString("GBA Save Files(*.sav)"));
            // The scratch folder may be reached through a symbolic link, so both paths are
            // resolved before they are compared.
            QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(QString::fromStdString(home.path().string())).canonicalPath());
            QCOMPARE(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), QString());
            checked = true;
        };
        ModalWatcher watcher([&](QDialog* d) {
            auto* dialog = qobject_cast<QFileDialog*>(d);
            if (dialog) inspect(dialog);
            // When a check has failed, the dialog must still be closed. Left open, it would keep
            // the modal click on Browse from returning and the test would hang.
            if (!checked) return d->reject();
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            TypeText(name, chosen);
            QTest::keyClick(name, Qt::Key_Return);
        });
        e.click("cmdBrowse");
        QVERIFY(checked);
        QVERIFY(watcher.boxes().empty()); // no question about replacing a file
        // A path that equals its own absolute form is already full, with no relative part left.
        QCOMPARE(QDir(e.text("txt_FileName")).absolutePath(), e.text("txt_FileName"));
        QCOMPARE(e.text("txt_FileName"), QString::fromStdString((home.path() / chosen).string()));
    }
    // Browse only fills the box. It neither creates the chosen new file nor touches the one that
    // exists, and it loads nothing.
    QVERIFY(!fs::exists(home / "new.sav"));
    QCOMPARE(testing::ReadAll(home / "exists.sav"), Bytes(512, 1));
    QCOMPARE(e.vars.Slots, SlotTable{});
}

// The files a dialog lists and lets the user pick, once its model has read them.
static QStringList Listed(QFileDialog* dialog, int expected) {
    auto* model = dialog->findChild<QFileSystemModel*>();
    const QModelIndex root = model->index(dialog->directory().absolutePath());
    QStringList out;
    (void)QTest::qWaitFor([&] {
        out.clear();
        for (int i = 0; i < model->rowCount(root); ++i) {
            const QModelIndex index = model->index(i, 0, root);
            // A file that the filter rejects can stay in the model as a disabled row, so rows are
            // counted only if they are enabled.
            if (model->flags(index) & Qt::ItemIsEnabled) out << index.data().toString();
        }
        return out.size() == expected;
    });
    // Sorting makes the result independent of the dialog's own order. It goes by character code,
    // so "Doom.xps" comes before "a.sav".
    out.sort();
    return out;
}

void CommandsTest::browseAllFilesListsNamesWithoutADot() {
    testing::TempDir home;
    testing::WriteAll(home / "a.sav", {});
    testing::WriteAll(home / "noext", {});
    qputenv("HOME", QByteArray::fromStdString(home.path().string()));
    Editor e;
    // The callback only collects its findings here, and they are compared after the click has
    // returned. A failed check inside it would leave before the key that closes the dialog.
    QStringList withSaveFilter, withAllFiles;
    QString nameAfterSwitch;
    ModalWatcher watcher([&](QDialog* d) {
        auto* dialog = static_cast<QFileDialog*>(d);
        withSaveFilter = Listed(dialog, 1);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        TypeText(name, "mine.sav");
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        types->setFocus(Qt::TabFocusReason);
        QTest::keyClick(types, Qt::Key_Up); // to "All Files(*.*)"
        // The expected count differs from the one before the switch, so a list left over from the
        // old filter cannot end the wait. Read literally, *.* would miss "noext", which has no
        // dot.
        withAllFiles = Listed(dialog, 2);
        nameAfterSwitch = name->text();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    e.click("cmdBrowse");
    QCOMPARE(withSaveFilter, QStringList({"a.sav"}));
    QCOMPARE(withAllFiles, QStringList({"a.sav", "noext"}));
    QCOMPARE(nameAfterSwitch, QString("mine.sav"));
    QCOMPARE(e.text("txt_FileName"), QString("Doom.sav"));
}

// The third entry lists a state and every other layout's file, none else,
// and keeps a typed name's ending, where Qt would make it the first
// pattern's (.sav). The dialog still opens on the .sav entry.
void CommandsTest::browseLayoutsFilterListsEveryLayoutsFiles() {
    testing::TempDir home;
    // Eleven files: eight belong in the layouts' list, while notes.txt, Doom.gba and noext must
    // stay out of it.
    for (const char* file : {"a.sav", "Doom.ss1", "Doom.ss9", "Doom.srm", "Doom.4gs", "Doom.sps", "Doom.xps", "Doom.gsv",
                             "notes.txt", "Doom.gba", "noext"})
        testing::WriteAll(home / file, {});
    qputenv("HOME", QByteArray::fromStdString(home.path().string()));
    Editor e;
    QStringList withSaveFilter, withLayouts;
    QString nameAfterSwitch;
    ModalWatcher watcher([&](QDialog* d) {
        auto* dialog = static_cast<QFileDialog*>(d);
        withSaveFilter = Listed(dialog, 1);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        TypeText(name, "mine.ss2");
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        types->setFocus(Qt::TabFocusReason);
        QTest::keyClick(types, Qt::Key_Down); // to the layouts' entry
        withLayouts = Listed(dialog, 8);
        nameAfterSwitch = name->text();
        // Return accepts the dialog, so the name passes through Qt's handling of endings once more
        // before it reaches the box.
        QTest::keyClick(name, Qt::Key_Return);
    });
    e.click("cmdBrowse");
    QCOMPARE(withSaveFilter, QStringList({"a.sav"}));
    QCOMPARE(withLayouts,
             QStringList({"Doom.4gs", "Doom.gsv", "Doom.sps", "Doom.srm", "Doom.ss1", "Doom.ss9", "Doom.xps", "a.sav"}));
    QCOMPARE(nameAfterSwitch, QString("mine.ss2"));
    QCOMPARE(e.text("txt_FileName"), QString::fromStdString((home.path() / "mine.ss2").string()));
}

#endif

void CommandsTest::aboutShowsItsThreeLines() {
    Editor e;
    ModalWatcher watcher;
    e.click("cmdAbout");
    QCOMPARE(watcher.boxes().size(), std::size_t{1});
    const Box& box = watcher.boxes()[0];
    QCOMPARE(box.title, QString("About"));
    QCOMPARE(box.icon, QMessageBox::Information);
    const QStringList lines = box.text.split('\n');
    QCOMPARE(lines.size(), 3);
    // The space after the full stop is part of the text, and the comparison is exact.
    QCOMPARE(lines[0], QString("Velmorandix. "));
    QCOMPARE(lines[1], QString("By Orbelandrimuskov."));
    // The address is not compared word for word, only by how it starts and for blanks around it.
    QVERIFY(lines[2].startsWith("https://"));
    QVERIFY(!lines[2].trimmed().isEmpty() && lines[2] == lines[2].trimmed());
    QCOMPARE(e.vars.Slots, SlotTable{});
}

void CommandsTest::exitAndTheCloseBoxEndWithoutWriting_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Exit") << false;
    QTest::newRow("close box") << true;
}

void CommandsTest::exitAndTheCloseBoxEndWithoutWriting() {
    QFETCH(bool, closeBox);
    Loaded e(Records());
    e.type("txtHealth", "1");
    // The switch stores the edited slot 1 in the table, so there are unsaved changes when the
    // window closes. Even so, no question is asked and nothing is written.
    e.click("optSlot3");
    ModalWatcher watcher;
    if (closeBox)
        e.window.close();
    else
        e.click("cmdExit");
    // The window may be hidden only after events have run, so this waits instead of checking once.
    QTRY_VERIFY(!e.window.isVisible());
    QVERIFY(watcher.boxes().empty());
    QCOMPARE(testing::ReadAll(e.path), e.file);
}

// The macro supplies main with a QApplication and runs the slots. The class with Q_OBJECT is
// declared in this .cpp, so its moc output is included at the end, where the class is already
// known.
QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
