// A Save that cannot destroy a file, and Load's messages that say why: a
// fresh save file (all 0xFF) is four empty slots; Save asks before it writes
// into a file that holds no save; Load's message carries its reason.
#include <cerrno>
#include <system_error>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "expected_image.h"
#include "foreign_files.h"
#include "gui.h"
#include "mgba_states.h"
#include "retron5_files.h"
#include "reversed_blocks.h"
#include "rom_like.h"
#include "sharkport.h"
#include "srm.h"

using namespace vmx;
using namespace vmx::gui;
namespace fs = std::filesystem;
using testing::RomLike;

namespace {

std::array<SaveSlot, 4> Records() { return {SampleRecord(0), SampleRecord(1), SampleRecord(2), SampleRecord(3)}; }

QString Text(const fs::path& p) { return QString::fromStdString(p.string()); }

// What the window shows of a slot, beside the option buttons.
QStringList Values(const Editor& e) {
    QStringList v = Shown(e);
    // The option buttons and the file name differ between an untouched editor and one that has
    // loaded a file or changed slot. Without them the two lists can be compared directly.
    v.erase(std::remove_if(v.begin(), v.end(),
                           [](const QString& s) { return s.startsWith("optSlot") || s.startsWith("txt_FileName"); }),
            v.end());
    return v;
}

// Slot n's record as the window stores the defaults into it, byte 1 as the file had it.
Bytes DefaultsIn(int n, std::uint8_t byte1) {
    // Storing values leaves byte 1 of a record alone. A record that was all 0xFF therefore keeps
    // 0xFF there after the defaults are stored, which a plain DefaultRecord need not have.
    Bytes r = DefaultRecord(n);
    r[1] = byte1;
    return r;
}

// The ways a test answers the question that Save asks. Enter names no button and so depends on
// which one is the default.
enum class Answer { Escape, Enter, Cancel, Write };

// The answer given to the question as a player gives it: a key or a click.
void Give(QMessageBox* box, Answer answer) {
    switch (answer) {
    case Answer::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
    case Answer::Enter: QTest::keyClick(box, Qt::Key_Return); break;
    case Answer::Cancel: QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton); break;
    case Answer::Write: QTest::mouseClick(box->findChild<QPushButton*>("writeButton"), Qt::LeftButton); break;
    }
}

// How the window comes to show slots that are not those of the file it saves into.
enum class Way { StartUp, Browse, EmulatorWrote, AnotherLoaded };

// A path to try Load on, made in the test's scratch folder.
using MakePath = std::function<fs::path(const testing::TempDir&)>;
// A file's bytes, made when its case runs.
using MakeFile = std::function<Bytes()>;

} // namespace

Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(MakePath)
Q_DECLARE_METATYPE(MakeFile)
Q_DECLARE_METATYPE(std::optional<vmx::testing::Bytes>)

class SaveSafetyTest : public QObject {
    Q_OBJECT
private slots:
    void freshFileShowsTheDefaultsInEverySlot_data();
    void freshFileShowsTheDefaultsInEverySlot();
    void freshSlotBesideASavedOneShowsTheDefaults();
    void freshFileTakesAGameAndKeepsTheOtherRecords_data();
    void freshFileTakesAGameAndKeepsTheOtherRecords();
    void saveIntoAFileWithoutASaveAsksFirst_data();
    void saveIntoAFileWithoutASaveAsksFirst();
    void saveNeverAsksAboutABlankANewOrAJustLoadedFile_data();
    void saveNeverAsksAboutABlankANewOrAJustLoadedFile();
    void saveOverGamesNotShownAsksFirst_data();
    void saveOverGamesNotShownAsksFirst();
    void saveIntoAFileNeverWrittenRefusesWithoutAsking_data();
    void saveIntoAFileNeverWrittenRefusesWithoutAsking();
    void loadFailureSaysWhy_data();
    void loadFailureSaysWhy();
    void aLongReasonKeepsALineOfAboutFortyCharacters();
    void saveNeverWritesAFileWhoseLoadFailed();
    void aFileThatIsNoSaveFileSaysWhatItIs_data();
    void aFileThatIsNoSaveFileSaysWhatItIs();
    void aFileThatHoldsNoSaveSaysWhy_data();
    void aFileThatHoldsNoSaveSaysWhy();

private:
    // Shared by two _data slots. It is not a slot itself, or Qt Test would run it as a test.
    void freshFiles();
};

void SaveSafetyTest::freshFiles() {
    QTest::addColumn<Bytes>("file");
    // The offset of the 512 save bytes in the file: 0 for a plain save, and further in for a .srm,
    // which holds other data before them.
    QTest::addColumn<std::size_t>("saveAt");
    QTest::newRow("512 bytes") << Bytes(512, 0xFF) << std::size_t{0};
    QTest::newRow("8 KiB") << Bytes(8192, 0xFF) << std::size_t{0};
    QTest::newRow(".srm") << testing::SrmWith(Bytes(8192, 0xFF)) << testing::SrmSaveAt;
}

void SaveSafetyTest::freshFileShowsTheDefaultsInEverySlot_data() { freshFiles(); }

void SaveSafetyTest::freshFileShowsTheDefaultsInEverySlot() {
    QFETCH(Bytes, file);
    testing::TempDir dir;
    testing::WriteAll(dir / "Doom.sav", file);
    // The expected values come from an untouched editor, so this test does not repeat the defaults
    // and follows them if they change.
    const QStringList defaults = Values(Editor{});
    Editor e;
    e.setFileName(dir / "Doom.sav");
    ModalWatcher watcher;
    e.click("cmdLoad");
    QCOMPARE(Values(e), defaults);
    for (const char* option : {"optSlot1", "optSlot2", "optSlot3"}) {
        e.click(option);
        QCOMPARE(Values(e), defaults);
    }
    QVERIFY(watcher.boxes().empty());
    // Load and the change of slots work in memory, so the file must still be as it was.
    QCOMPARE(testing::ReadAll(dir / "Doom.sav"), file);
}

// Slot 1 saved by the game, slots 2 to 4 never written: slot 3 is picked as
// an empty slot, with no message.
void SaveSafetyTest::freshSlotBesideASavedOneShowsTheDefaults() {
    testing::TempDir dir;
    Bytes file(8192, 0xFF);
    const SaveSlot game = SampleRecord(0);
    // Slot 1 starts at byte 0, so the record is copied to the start and the bytes after it stay
    // 0xFF as never written.
    std::memcpy(file.data(), &game, sizeof game);
    testing::WriteAll(dir / "Doom.sav", file);
    const QStringList defaults = Values(Editor{});
    Editor e;
    e.setFileName(dir / "Doom.sav");
    ModalWatcher watcher;
    e.click("cmdLoad");
    // The record keeps health as a high and a low byte: high 1 and low 44 would show as 256 + 44 =
    // 300.
    QCOMPARE(e.text("txtHealth"), QString::number(256 * game.health.high + game.health.low));
    e.click("optSlot2");
    QVERIFY(watcher.boxes().empty());
    QCOMPARE(e.vars.CurrentSlot, 3);
    QCOMPARE(Values(e), defaults);
}

void SaveSafetyTest::freshFileTakesAGameAndKeepsTheOtherRecords_data() { freshFiles(); }

void SaveSafetyTest::freshFileTakesAGameAndKeepsTheOtherRecords() {
    QFETCH(Bytes, file);
    QFETCH(std::size_t, saveAt);
    testing::TempDir dir;
    testing::WriteAll(dir / "Doom.sav", file);
    Editor e;
    e.setFileName(dir / "Doom.sav");
    ModalWatcher watcher;
    e.click("cmdLoad");
    // Both slot 1 and slot 3 now hold default values in memory, while slots 2 and 4 were not
    // visited and must reach the file unchanged.
    e.click("optSlot2"); // slot 1, shown at Load, is stored on the way
    e.type("txtHealth", "42");
    e.click("cmdSave");
    QVERIFY(watcher.boxes().empty()); // a fresh file is no file to ask about

    const Bytes after = testing::ReadAll(dir / "Doom.sav");
    QCOMPARE(after.size(), file.size());
    // Health sits in bytes 14 and 15 with the high byte first, so 42 is stored as 0 and 42.
    Bytes slot3 = DefaultsIn(3, 0xFF);
    slot3[14] = 0;
    slot3[15] = 42; // health
    Bytes image(512, 0xFF);
    std::ranges::copy(DefaultsIn(1, 0xFF), image.begin());
    // Records start 128 bytes apart, so slot 3 begins at 2 * 128 = 256.
    std::ranges::copy(slot3, image.begin() + 256);
    // The copy takes 53 characters without the closing zero. They fill bytes 448 to 500, and bytes
    // 501 to 511 stay 0xFF.
    std::memcpy(image.data() + 448, "Modified with Velmorandix written by Orbelandrimuskov", 53);
    Bytes expected = file;
    // Only the 512 bytes at saveAt may differ from the old file, so for a .srm the data around the
    // save must survive.
    std::ranges::copy(image, expected.begin() + static_cast<std::ptrdiff_t>(saveAt));
    QCOMPARE(after, expected); // slots 2 and 4 as they were, every byte
}

void SaveSafetyTest::saveIntoAFileWithoutASaveAsksFirst_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("writes");
    QTest::newRow("Escape") << Answer::Escape << false;
    QTest::newRow("Enter, on Cancel") << Answer::Enter << false;
    QTest::newRow("Cancel") << Answer::Cancel << false;
    QTest::newRow("Write") << Answer::Write << true;
}

void SaveSafetyTest::saveIntoAFileWithoutASaveAsksFirst() {
    QFETCH(Answer, answer);
    QFETCH(bool, writes);
    testing::TempDir dir;
    const fs::path rom = dir / "Doom.gba";
    const Bytes original = RomLike(16384);
    testing::WriteAll(rom, original);
    Editor e;
    e.setFileName(rom);
    ModalWatcher watcher;
    e.click("cmdLoad"); // no saved game in it: four empty slots, no message
    QVERIFY(watcher.boxes().empty());
    e.type("txtHealth", "55");
    e.click("txtArmour");
    const QStringList shown = Shown(e);
    const SlotTable table = e.vars.Slots;

    watcher.answerWith([answer](QMessageBox* box) { Give(box, answer); });
    e.click("cmdSave");
    QCOMPARE(watcher.boxes().size(), std::size_t{1});
    const Box& question = watcher.boxes()[0];
    QCOMPARE(question.title, QString("Velmorandix"));
    QCOMPARE(question.text, Text(rom) + " holds no saved game. Write the four slots into it?");
    QCOMPARE(question.buttons, (QStringList{"Write", "Cancel"}));
    QCOMPARE(question.defaultButton, QString("Cancel"));
    QCOMPARE(question.accessible, question.text);

    const Bytes after = testing::ReadAll(rom);
    if (!writes) {
        QCOMPARE(after, original); // every byte
        QCOMPARE(e.vars.Slots, table);
        QCOMPARE(Shown(e), shown);
        return;
    }
    // Slot 1 with the window's values, byte 1 and the other records as the file gave them.
    SlotTable saved = table;
    ValueSet values = DefaultValues;
    values[*FindSlotValue("health")] = 55;
    StoreValues(saved(1), 1, values);
    Bytes expected = original;
    const Bytes image = testing::ExpectedImage(saved);
    std::ranges::copy(image, expected.begin());
    QCOMPARE(after, expected);
    QCOMPARE(e.vars.Slots, saved);
    QCOMPARE(Shown(e), shown);
}

void SaveSafetyTest::saveNeverAsksAboutABlankANewOrAJustLoadedFile_data() {
    QTest::addColumn<std::optional<Bytes>>("file");
    QTest::addColumn<bool>("load");
    QTest::newRow("512 bytes of 0x00") << std::optional(Bytes(512, 0x00)) << false;
    QTest::newRow("8 KiB of 0xFF") << std::optional(Bytes(8192, 0xFF)) << false;
    QTest::newRow("an empty file") << std::optional(Bytes{}) << false;
    QTest::newRow("no file yet") << std::optional<Bytes>() << false;
    QTest::newRow("a save, just loaded") << std::optional(FileWith(Records(), 8192)) << true;
    QTest::newRow("a save in the reversed order, just loaded")
        << std::optional(testing::ReversedBlocks(FileWith(Records()))) << true;
    QTest::newRow("a save, just loaded, saved under another name for it") << std::optional(FileWith(Records())) << true;
}

void SaveSafetyTest::saveNeverAsksAboutABlankANewOrAJustLoadedFile() {
    QFETCH(std::optional<Bytes>, file);
    QFETCH(bool, load);
    testing::TempDir dir;
    const fs::path p = dir / "Doom.sav";
    if (file) testing::WriteAll(p, *file);
    Editor e;
    e.setFileName(p);
    ModalWatcher watcher;
    if (load) e.click("cmdLoad");
    if (QString(QTest::currentDataTag()).endsWith("another name for it")) e.setFileName(dir / "." / "Doom.sav");
    e.click("cmdSave");
    QVERIFY(watcher.boxes().empty());
    const Bytes after = testing::ReadAll(p);
    QCOMPARE(after.size(), std::max<std::size_t>(512, file ? file->size() : 0));
    const Bytes image = testing::ExpectedImage(e.vars.Slots);
    QCOMPARE(Bytes(after.begin(), after.begin() + 512), e.vars.Order == BlockOrder::Usual ? image : testing::ReversedBlocks(image));
    if (file && file->size() > 512) QVERIFY(std::equal(file->begin() + 512, file->end(), after.begin() + 512));
    if (load) return;
    QCOMPARE(e.vars.Slots(1), [] {
        SaveSlot r{};
        StoreValues(r, 1, DefaultValues);
        return r;
    }());
}

void SaveSafetyTest::saveOverGamesNotShownAsksFirst_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<Answer>("answer");
    const std::vector<std::pair<const char*, Way>> ways{
        {"at start-up, no Load", Way::StartUp},
#ifndef _WIN32 // Qt's own dialog; Windows shows its native one
        {"picked with ..., no Load", Way::Browse},
#endif
        {"written by the emulator after Load", Way::EmulatorWrote},
        {"another file loaded", Way::AnotherLoaded},
    };
    const std::vector<std::pair<const char*, Answer>> answers{
        {"Escape", Answer::Escape}, {"Enter, on Cancel", Answer::Enter}, {"Cancel", Answer::Cancel}, {"Write", Answer::Write}};
    for (const auto& [way, w] : ways)
        for (const auto& [answer, a] : answers) QTest::addRow("%s, %s", way, answer) << w << a;
}

// Doom.sav holds games, and the slots shown are not them: Save asks, and
// only Write writes. Once written, the file holds the slots shown, and the
// next Save asks nothing; after Cancel it asks again.
void SaveSafetyTest::saveOverGamesNotShownAsksFirst() {
    QFETCH(Way, way);
    QFETCH(Answer, answer);
    testing::TempDir dir;
    const fs::path p = dir / "Doom.sav";
    testing::WriteAll(p, FileWith(Records(), 8192));
    InFolder inFolder(dir.path());
    Editor e;
    ModalWatcher watcher([](QDialog* d) {
        auto* name = d->findChild<QLineEdit*>("fileNameEdit");
        TypeText(name, "Doom.sav");
        QTest::keyClick(name, Qt::Key_Return);
    });
    switch (way) {
    case Way::StartUp: break; // File: shows Doom.sav, in the folder the program started from
    case Way::Browse:
        qputenv("HOME", QByteArray::fromStdString(dir.path().string()));
        e.click("cmdBrowse");
        QCOMPARE(e.text("txt_FileName"), Text(p));
        break;
    case Way::EmulatorWrote:
        e.click("cmdLoad");
        break;
    case Way::AnotherLoaded:
        testing::WriteAll(dir / "Other.sav", FileWith({SampleRecord(5), SampleRecord(6), SampleRecord(7), SampleRecord(8)}));
        e.setFileName(dir / "Other.sav");
        e.click("cmdLoad");
        e.setFileName(p);
        break;
    }
    e.type("txtHealth", "150");
    e.click("txtArmour");
    if (way == Way::EmulatorWrote) // the player saved in the game
        testing::WriteAll(p, FileWith({SampleRecord(4), SampleRecord(3), SampleRecord(2), SampleRecord(1)}, 8192));
    const Bytes before = testing::ReadAll(p);
    const QStringList shown = Shown(e);
    const SlotTable table = e.vars.Slots;
    QVERIFY(watcher.boxes().empty());

    watcher.answerWith([answer](QMessageBox* box) { Give(box, answer); });
    e.click("cmdSave");
    QCOMPARE(watcher.boxes().size(), std::size_t{1});
    const Box& question = watcher.boxes()[0];
    QCOMPARE(question.title, QString("Velmorandix"));
    QCOMPARE(question.text,
             e.text("txt_FileName") + " holds saved games that are not the ones shown. Write the four slots over them?");
    QCOMPARE(question.buttons, (QStringList{"Write", "Cancel"}));
    QCOMPARE(question.defaultButton, QString("Cancel"));
    QCOMPARE(question.accessible, question.text);

    if (answer != Answer::Write) {
        QCOMPARE(testing::ReadAll(p), before); // every byte
        QCOMPARE(e.vars.Slots, table);
        QCOMPARE(Shown(e), shown);
        e.click("cmdSave");
        QCOMPARE(watcher.boxes().size(), std::size_t{2});
        QCOMPARE(testing::ReadAll(p), before);
        return;
    }
    QCOMPARE(WordToCount(e.vars.Slots(1).health.littleEndianWord()), 150);
    Bytes expected = before;
    const Bytes image = testing::ExpectedImage(e.vars.Slots);
    std::ranges::copy(image, expected.begin());
    QCOMPARE(testing::ReadAll(p), expected);
    QCOMPARE(Shown(e), shown);
    e.type("txtHealth", "151");
    e.click("cmdSave");
    QCOMPARE(watcher.boxes().size(), std::size_t{1});
    QCOMPARE(int(testing::ReadAll(p)[15]), 151);
}

void SaveSafetyTest::saveIntoAFileNeverWrittenRefusesWithoutAsking_data() {
    QTest::addColumn<MakeFile>("make");
    QTest::addColumn<QString>("reason");
    const QString gsv = "A GameShark SP file (.gsv) is not written, since its checksum cannot be made: save under a .sav "
                        "name, or convert it with the companion's convert --to sav.";
    const QString sharkPort = "This SharkPort file is not written, since its lengths are broken: they run past its end "
                              "or leave less than 512 bytes for the save.";
    QTest::newRow(".gsv") << MakeFile([] { return testing::GameSharkSpFile(RomLike(512)); }) << gsv;
    QTest::newRow(".gsv with a save") << MakeFile([] { return testing::GameSharkSpFile(FileWith(Records())); }) << gsv;
    // P leaves 484 or 511 bytes for the save: too short, though every record fits.
    for (const std::size_t room : {std::size_t{484}, std::size_t{511}})
        QTest::newRow(qPrintable(QString("SharkPort, %1 bytes for the save").arg(room))) << MakeFile([room] {
            testing::SharkPort file;
            file.payload = FileWith(Records(), room);
            return file.file();
        }) << sharkPort;
    QTest::newRow("SharkPort, P past its end") << MakeFile([] {
        testing::SharkPort file;
        file.payload = FileWith(Records());
        file.p = 28 + 4096;
        return file.file();
    }) << sharkPort;
}

// A file that is never written gets its reason at once, rather than a
// question whose Write would be refused; with a Load first or not.
void SaveSafetyTest::saveIntoAFileNeverWrittenRefusesWithoutAsking() {
    QFETCH(MakeFile, make);
    QFETCH(QString, reason);
    testing::TempDir dir;
    const fs::path p = dir / "Doom.sps";
    const Bytes original = make();
    testing::WriteAll(p, original);
    for (const bool load : {false, true}) {
        Editor e;
        e.setFileName(p);
        ModalWatcher watcher;
        if (load) e.click("cmdLoad");
        const std::size_t before = watcher.boxes().size();
        e.click("cmdSave");
        QCOMPARE(watcher.boxes().size(), before + 1);
        QCOMPARE(watcher.boxes().back().text, "Error saving file\n" + Text(p) + ": " + reason);
        QCOMPARE(testing::ReadAll(p), original);
    }
}

void SaveSafetyTest::loadFailureSaysWhy_data() {
    // A row holds a function and not a path, because the scratch folder is made later, when the
    // test itself runs.
    QTest::addColumn<MakePath>("make");
    QTest::addColumn<QString>("reason"); // %1: the path
    // The expected wording comes from the system's own text for the error code, so the test does
    // not depend on how a platform phrases it.
    const auto system = [](int error) {
        return "%1: " + QString::fromStdString(std::error_code(error, std::generic_category()).message());
    };
#ifdef _WIN32
    const auto windows = [](int error) {
        return "%1: " + QString::fromStdString(std::error_code(error, std::system_category()).message());
    };
    QTest::newRow("no such folder") << MakePath([](const testing::TempDir& d) { return d / "no-folder" / "Doom.sav"; })
                                    << windows(3); // ERROR_PATH_NOT_FOUND
    QTest::newRow("a folder") << MakePath([](const testing::TempDir& d) { return d.path(); }) << windows(5);
#else
    QTest::newRow("no such folder") << MakePath([](const testing::TempDir& d) { return d / "no-folder" / "Doom.sav"; })
                                    << system(ENOENT);
    QTest::newRow("a folder") << MakePath([](const testing::TempDir& d) { return d.path(); }) << system(EISDIR);
    // The path goes through a regular file as if it were a folder, which fails with a different
    // error than a missing folder does.
    QTest::newRow("a file for a folder") << MakePath([](const testing::TempDir& d) {
        testing::WriteAll(d / "Doom.sav", FileWith(Records()));
        return d / "Doom.sav" / "Doom.sav";
    }) << system(ENOTDIR);
    if (::geteuid() != 0) // root reads any file
        QTest::newRow("permission denied") << MakePath([](const testing::TempDir& d) {
            // The file has to be written before its mode is set to 0, since that mode keeps its
            // owner from writing as well.
            testing::WriteAll(d / "locked.sav", FileWith(Records()));
            ::chmod((d / "locked.sav").c_str(), 0);
            return d / "locked.sav";
        }) << system(EACCES);
#endif
    (void)system;
    // Builds a path maker for a save in which one field of slot 1 is changed. The other fields
    // come from a valid sample, so the message must name the changed field and its value.
    const auto slotOne = [](auto change) {
        return MakePath([change](const testing::TempDir& d) {
            auto records = Records();
            change(records[0]);
            testing::WriteAll(d / "odd.sav", FileWith(records));
            return d / "odd.sav";
        });
    };
    QTest::newRow("level 30") << slotOne([](SaveSlot& r) { r.level = 30; })
                              << QString("Slot 1 holds values that cannot be shown (level 30).");
    QTest::newRow("difficulty 4") << slotOne([](SaveSlot& r) { r.difficulty = 4; })
                                  << QString("Slot 1 holds values that cannot be shown (difficulty 4).");
    QTest::newRow("weapon 8") << slotOne([](SaveSlot& r) { r.currentWeapon = 8; })
                              << QString("Slot 1 holds values that cannot be shown (weapon 8).");
    // Here the text gives the name of the owned item and then its value, unlike the rows above,
    // which name the field.
    QTest::newRow("fists 3") << slotOne([](SaveSlot& r) { r.ownsFists = 3; })
                             << QString("Slot 1 holds values that cannot be shown (Fists: 3).");
}

void SaveSafetyTest::loadFailureSaysWhy() {
    QFETCH(MakePath, make);
    QFETCH(QString, reason);
    testing::TempDir dir;
    const fs::path p = make(dir);
    Editor e;
    e.setFileName(p);
    ModalWatcher watcher;
    e.click("cmdLoad");
    QCOMPARE(watcher.boxes().size(), std::size_t{1});
    const Box& box = watcher.boxes()[0];
    // QString::arg needs a place marker in the text, and the reasons about slot values have none,
    // so the path is filled in only where %1 stands.
    const QString why = reason.contains("%1") ? reason.arg(Text(p)) : reason;
    QCOMPARE(box.text, QString("Error in file name"));
    QCOMPARE(box.informative, why);
    // The accessible text joins the message and its reason, so a screen reader gets both.
    QCOMPARE(box.accessible, "Error in file name\n" + why);
    QCOMPARE(box.buttons, QStringList{"OK"});
}

// The box takes the width of its short message; a long reason under it gets
// a line of about 40 characters, neither one word a line nor one line of
// all (which the box's widest, some 108 characters here, would cut).
// Windows' message box wraps its reason at up to 80 characters of its own.
void SaveSafetyTest::aLongReasonKeepsALineOfAboutFortyCharacters() {
    testing::TempDir dir;
    // A folder of many words, which does not exist, in the system's reason.
    std::string folder = "saves";
    for (int i = 0; i < 24; ++i) folder += " of the emulator";
    Editor e;
    e.setFileName(dir / folder / "Doom.sav");
    ModalWatcher watcher;
    e.click("cmdLoad");
    QCOMPARE(watcher.boxes().size(), std::size_t{1});
    const Box& box = watcher.boxes()[0];
    QVERIFY(box.informative.size() > 400);
    const double characters = double(box.reasonWidth) / box.averageChar;
#ifdef _WIN32
    const double most = 81;
#else
    const double most = 50;
#endif
    QVERIFY2(characters >= 35 && characters <= most, qPrintable(QString::number(characters)));
}

// A song begins with 0xFF (an MP3 frame's sync), so its slot 1 looks like a
// game that cannot be shown: Load fails, and Save then writes nothing into
// it, until a Load of that name succeeds. Another name is written as always.
void SaveSafetyTest::saveNeverWritesAFileWhoseLoadFailed() {
    testing::TempDir dir;
    const fs::path song = dir / "song.mp3";
    Bytes mp3(4176, 0x5A);
    const Bytes head{0xFF, 0xFB, 0x90, 0x64, 0x00, 0x0F, 0xF0, 0x00};
    std::copy(head.begin(), head.end(), mp3.begin());
    testing::WriteAll(song, mp3);
    Editor e;
    e.setFileName(song);
    ModalWatcher watcher;
    e.click("cmdLoad");
    QCOMPARE(watcher.boxes().size(), std::size_t{1});
    QCOMPARE(watcher.boxes()[0].informative, QString("Slot 1 holds values that cannot be shown (difficulty 144)."));
    e.type("txtHealth", "77");
    e.click("cmdSave");
    QCOMPARE(watcher.boxes().size(), std::size_t{2});
    QCOMPARE(watcher.boxes()[1].text, "Error saving file\n" + Text(song) +
                                          ": Its save could not be read, so Save writes nothing into it.");
    QCOMPARE(testing::ReadAll(song), mp3);

    const fs::path copy = dir / "Copy.sav";
    e.setFileName(copy);
    e.click("cmdSave");
    QCOMPARE(watcher.boxes().size(), std::size_t{2});
    QCOMPARE(testing::ReadAll(copy).size(), std::size_t{512});

    // A successful Load forgets the failed one.
    testing::WriteAll(song, FileWith(Records()));
    e.setFileName(song);
    e.click("cmdLoad");
    e.type("txtHealth", "77");
    e.click("cmdSave");
    QCOMPARE(watcher.boxes().size(), std::size_t{2});
    const Bytes saved = testing::ReadAll(song);
    QCOMPARE(saved.size(), std::size_t{512});
    QCOMPARE((Bytes{saved[14], saved[15]}), (Bytes{0, 77}));
}

void SaveSafetyTest::aFileThatIsNoSaveFileSaysWhatItIs_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<MakeFile>("make");
    QTest::addColumn<QString>("what"); // %1: the file's name
    const QString picture = "%1 is a picture, not a save file.";
    QTest::newRow("PNG") << "Screenshot.png" << MakeFile([] { return testing::Png(); }) << picture;
    QTest::newRow("JPEG") << "photo.jpg" << MakeFile([] { return testing::Jpeg(); }) << picture;
    QTest::newRow("GIF") << "anim.gif" << MakeFile([] { return testing::Gif(); }) << picture;
    QTest::newRow("WebP") << "shot.webp" << MakeFile([] { return testing::Webp(); }) << picture;
    QTest::newRow("GBA ROM, 4 MiB") << "Doom.gba" << MakeFile([] { return testing::GbaRom(4 << 20); })
                                    << "%1 is a game's ROM, not its save file.";
    QTest::newRow("zip") << "saves.zip" << MakeFile([] { return testing::Zip(); }) << "%1 is an archive, not a save file.";
    QTest::newRow("7z") << "saves.7z" << MakeFile([] { return testing::SevenZip(); }) << "%1 is an archive, not a save file.";
}

// A picture, a ROM or an archive: Load says what it is, in place of any
// slot reason, and changes nothing; Save never writes into it, with no
// question, loaded first or not, and after a Load of a save of that name
// that the file has since replaced.
void SaveSafetyTest::aFileThatIsNoSaveFileSaysWhatItIs() {
    QFETCH(QString, name);
    QFETCH(MakeFile, make);
    QFETCH(QString, what);
    testing::TempDir dir;
    const fs::path p = dir / name.toStdString();
    const Bytes original = make();
    const QString reason = what.arg(name);

    Editor e;
    e.setFileName(dir / "Doom.sav");
    testing::WriteAll(dir / "Doom.sav", FileWith(Records()));
    ModalWatcher watcher;
    watcher.answerWith([](QMessageBox* box) {
        // Write, were it asked; OK otherwise.
        auto* write = box->findChild<QPushButton*>("writeButton");
        QTest::mouseClick(write ? write : box->buttons().first(), Qt::LeftButton);
    });
    e.click("cmdLoad");
    e.click("optSlot2");
    e.type("txtHealth", "66");
    const SlotTable table = e.vars.Slots;
    const QStringList shown = Values(e);

    testing::WriteAll(p, original);
    e.setFileName(p);
    e.click("cmdLoad");
    QCOMPARE(watcher.boxes().size(), std::size_t{1});
    QCOMPARE(watcher.boxes()[0].text, QString("Error in file name"));
    QCOMPARE(watcher.boxes()[0].informative, reason);
    QCOMPARE(e.vars.Slots, table);
    QCOMPARE(Values(e), shown);
    QCOMPARE(e.vars.CurrentSlot, 3); // optSlot2
    QCOMPARE(e.operator[]<QLabel>("lblStatus")->text(), QString());

    // The words name the file: no path stands before them.
    const QString refused = "Error saving file\n" + reason;
    e.click("cmdSave");
    QCOMPARE(watcher.boxes().size(), std::size_t{2});
    QCOMPARE(watcher.boxes()[1].text, refused);
    QCOMPARE(testing::ReadAll(p), original);

    // Loaded as a save, then replaced by the picture, the ROM or the archive.
    testing::WriteAll(p, FileWith(Records()));
    e.click("cmdLoad");
    QCOMPARE(watcher.boxes().size(), std::size_t{2});
    testing::WriteAll(p, original);
    e.click("cmdSave");
    QCOMPARE(watcher.boxes().size(), std::size_t{3});
    QCOMPARE(watcher.boxes()[2].text, refused);
    QCOMPARE(testing::ReadAll(p), original);
}

// A file that holds no save to show: a SharkPort file cut short before its
// save, or one of another console. Load says why rather than show four
// empty slots, and Save does not write into it.
void SaveSafetyTest::aFileThatHoldsNoSaveSaysWhy_data() {
    QTest::addColumn<Bytes>("file");
    QTest::addColumn<QString>("loadReason"); // %1: the file's name, %2: its length
    QTest::addColumn<QString>("saveReason");
    testing::SharkPort whole;
    whole.payload = FileWith(Records());
    Bytes cut = whole.file();
    cut.resize(whole.saveAt() - 10);
    const QString lengths = "This SharkPort file is not written, since its lengths are broken: they run past its end "
                            "or leave less than 512 bytes for the save.";
    QTest::newRow("a SharkPort file cut before its save") << cut << "%1 ends at byte %2, before its save." << lengths;
    testing::SharkPort other = whole;
    other.platform = 0x0001'0000;
    const QString console = "This SharkPort file holds a save of another console, not of the GBA, so it is neither read "
                            "nor written.";
    QTest::newRow("a SharkPort file of another console") << other.file() << console << console;
    testing::mgba::RawState noSave;
    noSave.items = {testing::mgba::MetaTime()};
    const QString holdsNoSave = "This mGBA save state holds no save: it was made without its save data, so it is neither "
                                "read nor written.";
    QTest::newRow("an mGBA state without its save") << noSave.file() << holdsNoSave << holdsNoSave;
    testing::mgba::PngChunk notZlib = testing::mgba::ItemChunk({2, FileWith(Records())});
    notZlib.data.back() ^= 0x40;
    const Bytes png = testing::mgba::PngFile({testing::mgba::Ihdr(), testing::mgba::Idat(),
                                              testing::mgba::StateChunk(testing::mgba::MachineStateBytes()), notZlib,
                                              testing::mgba::Iend()});
    const QString state = "This mGBA save state is damaged (cut short, or a part of it broken), so its save is neither "
                          "read nor written.";
    QTest::newRow("a PNG state whose save does not inflate") << png << state << state;
    // Cut within its machine state, a state is no plain save that holds no game: Save never asks to write into it.
    Bytes shortState = noSave.file();
    shortState.resize(200'000);
    QTest::newRow("a raw state cut within its machine state") << shortState << state << state;
    testing::Retron5 cutRetron5;
    cutRetron5.data = FileWith(Records());
    Bytes cut5 = cutRetron5.file();
    cut5.resize(cut5.size() - 1);
    const QString retron5 = "This Retron 5 file is damaged (cut short, or a part of it broken), so its save is neither "
                            "read nor written.";
    QTest::newRow("a Retron 5 file cut short") << cut5 << retron5 << retron5;
}

void SaveSafetyTest::aFileThatHoldsNoSaveSaysWhy() {
    QFETCH(Bytes, file);
    QFETCH(QString, loadReason);
    QFETCH(QString, saveReason);
    testing::TempDir dir;
    const fs::path p = dir / "Doom.sps";
    testing::WriteAll(p, file);
    Editor e;
    e.setFileName(p);
    ModalWatcher watcher;
    e.click("cmdLoad");
    QCOMPARE(watcher.boxes().size(), std::size_t{1});
    QCOMPARE(watcher.boxes()[0].text, QString("Error in file name"));
    QCOMPARE(watcher.boxes()[0].informative, loadReason.replace("%1", "Doom.sps").replace("%2", QString::number(file.size())));
    QCOMPARE(e.vars.Slots, SlotTable{});
    e.click("cmdSave");
    QCOMPARE(watcher.boxes().size(), std::size_t{2});
    QCOMPARE(watcher.boxes()[1].text, "Error saving file\n" + Text(p) + ": " + saveReason);
    QCOMPARE(testing::ReadAll(p), file);
}

// Supplies main() for this test program. The .moc file is included below because the Q_OBJECT
// class is defined in a .cpp file, where its generated code needs to see the class.
QTEST_MAIN(SaveSafetyTest)
#include "save_safety_test.moc"
