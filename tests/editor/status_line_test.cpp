// The window's status line: what Load found and what Save did, under the
// controls, as a screen reader hears it.
#include <QAccessible>

#include "gui.h"
#include "mgba_states.h"
#include "retron5_files.h"
#include "reversed_blocks.h"
#include "sharkport.h"
#include "srm.h"

using namespace vmx;
using namespace vmx::gui;
namespace fs = std::filesystem;

namespace {

QString Text(const fs::path& p) { return QString::fromStdString(p.string()); }

// Records with a game in the slots given, from 1, and none in the others.
std::array<SaveSlot, 4> GamesIn(std::initializer_list<int> games) {
    std::array<SaveSlot, 4> records{};
    for (int n = 1; n <= 4; ++n) {
        records[static_cast<std::size_t>(n - 1)] = SampleRecord(n);
        if (std::find(games.begin(), games.end(), n) == games.end()) records[static_cast<std::size_t>(n - 1)].marker = 0;
    }
    return records;
}

// The words that a screen reader was given for the status line: its name at
// each event that says the name changed.
std::vector<QString>* heard = nullptr;
void Listen(QAccessibleEvent* event) {
    if (heard && event->type() == QAccessible::NameChanged && event->object() &&
        event->object()->objectName() == "lblStatus")
        heard->push_back(event->accessibleInterface()->text(QAccessible::Name));
}
// Events go out only while a screen reader listens: on a bus of its own
// (the suite's screen reader entry), not offscreen or on a bare X server,
// where only what the line shows and its name are checked.
struct Listener {
    std::vector<QString> words;
    Listener() {
        heard = &words;
        QAccessible::installUpdateHandler(Listen);
    }
    ~Listener() {
        QAccessible::installUpdateHandler(nullptr);
        heard = nullptr;
    }
};
#define COMPARE_HEARD(listener, ...)                                                                                  \
    do {                                                                                                               \
        if (QAccessible::isActive()) QCOMPARE((listener).words, (std::vector<QString>{__VA_ARGS__}));                 \
    } while (false)

// What the line shows and what a screen reader reads from it.
struct Line {
    QString shown, name;
    QAccessible::Role role;
};
Line LineOf(const Editor& e) {
    auto* label = e.operator[]<QLabel>("lblStatus");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
    return {label->text(), a->text(QAccessible::Name), a->role()};
}

using MakeFile = std::function<Bytes()>;

Bytes RawStateWith(const Bytes& save) {
    testing::mgba::RawState s;
    s.items = {{2, save}, testing::mgba::MetaTime()};
    return s.file();
}

} // namespace

Q_DECLARE_METATYPE(MakeFile)

class StatusLineTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void standsUnderTheControlsAndTheWindowGrowsByIt();
    void isEmptyAtStartUp();
    void saysWhatLoadFound_data();
    void saysWhatLoadFound();
    void saysThatANewNameNamesNoFileYet();
    void saysSavedAtEverySave();
    void saysWhatLoadingAnEditedStateDoes();
    void aFailedLoadOrSaveClearsIt();
    void aCancelledQuestionLeavesIt();
    void aLongNameIsCutInItsMiddleAndReadWhole();
};

void StatusLineTest::initTestCase() {
    // Qt takes a moment to find the screen reader's bus.
    if (qEnvironmentVariableIsSet("VMX_SCREEN_READER_BUS"))
        QVERIFY2(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000), "no screen reader's bus found");
}

void StatusLineTest::standsUnderTheControlsAndTheWindowGrowsByIt() {
    Editor e;
    // 517 by 457 for the controls, as the table lays them out, and 38 more.
    QCOMPARE(e.window.size(), QSize(517, 495));
    auto* line = e.operator[]<QLabel>("lblStatus");
    QCOMPARE(line->parentWidget(), &e.window);
    QCOMPARE(line->geometry(), QRect(8, 457, 501, 30));
    QVERIFY(line->isVisible());
    QCOMPARE(line->font(), e.window.font());
    QCOMPARE(line->focusPolicy(), Qt::NoFocus);
    // Two lines of the window's font fit.
    QVERIFY2(line->contentsRect().height() >= 2 * line->fontMetrics().lineSpacing(),
             qPrintable(QString::number(line->contentsRect().height())));
    for (const auto& c : layout::Controls) {
        if (!c.in.empty()) continue;
        const QWidget* w = e[QByteArray(c.name.data(), c.name.size()).constData()];
        QVERIFY2(w->geometry().bottom() < line->geometry().top(), c.name.data());
    }
}

void StatusLineTest::isEmptyAtStartUp() {
    Editor e;
    const Line line = LineOf(e);
    QCOMPARE(line.shown, QString());
    QCOMPARE(line.name, QString());
    QCOMPARE(line.role, QAccessible::StatusBar);
}

void StatusLineTest::saysWhatLoadFound_data() {
    QTest::addColumn<MakeFile>("make");
    QTest::addColumn<QString>("words"); // %1: the path
    const auto plain = [](std::initializer_list<int> games) {
        return MakeFile([records = GamesIn(games)] { return FileWith(records); });
    };
    QTest::newRow("no game") << MakeFile([] { return Bytes(512, 0x00); }) << "%1: no slot holds a game";
    QTest::newRow("slot 3") << plain({3}) << "%1: slot 3 holds a game";
    QTest::newRow("slots 2 and 4") << plain({2, 4}) << "%1: slots 2 and 4 hold games";
    QTest::newRow("slots 1, 2 and 4") << plain({1, 2, 4}) << "%1: slots 1, 2 and 4 hold games";
    QTest::newRow("all four") << plain({1, 2, 3, 4}) << "%1: slots 1, 2, 3 and 4 hold games";
    QTest::newRow("reversed") << MakeFile([] { return testing::ReversedBlocks(FileWith(GamesIn({1}), 8192)); })
                              << "%1: slot 1 holds a game – reversed block order";
    QTest::newRow(".srm") << MakeFile([] { return testing::SrmWith(FileWith(GamesIn({1, 2}))); })
                          << "%1: slots 1 and 2 hold games – RetroArch .srm";
    QTest::newRow(".srm reversed")
        << MakeFile([] { return testing::SrmWith(testing::ReversedBlocks(FileWith(GamesIn({4})))); })
        << "%1: slot 4 holds a game – RetroArch .srm, reversed block order";
    QTest::newRow("SharkPort") << MakeFile([] {
        testing::SharkPort file;
        file.payload = FileWith(GamesIn({1, 3}));
        return file.file();
    }) << "%1: slots 1 and 3 hold games – SharkPort (GameShark / Action Replay)";
    QTest::newRow("fresh") << MakeFile([] { return Bytes(8192, 0xFF); }) << "%1: no slot holds a game";
    QTest::newRow("mGBA state") << MakeFile([] { return RawStateWith(FileWith(GamesIn({2}))); })
                                << "%1: slot 2 holds a game – mGBA save state";
    QTest::newRow("Retron 5") << MakeFile([] {
        testing::Retron5 r;
        r.data = FileWith(GamesIn({1, 4}));
        return r.file();
    }) << "%1: slots 1 and 4 hold games – Retron 5";
}

void StatusLineTest::saysWhatLoadFound() {
    QFETCH(MakeFile, make);
    QFETCH(QString, words);
    testing::TempDir dir;
    const fs::path p = dir / "Doom.sav";
    testing::WriteAll(p, make());
    Editor e;
    e.setFileName(p);
    Listener listener;
    ModalWatcher watcher;
    e.click("cmdLoad");
    QVERIFY(watcher.boxes().empty());
    const QString expected = words.arg(Text(p));
    const Line line = LineOf(e);
    QCOMPARE(line.shown, expected);
    QCOMPARE(line.name, expected);
    COMPARE_HEARD(listener, expected);
}

void StatusLineTest::saysThatANewNameNamesNoFileYet() {
    testing::TempDir dir;
    Editor e;
    // As typed: a slip in the name, in the folder the program started from.
    InFolder inFolder(dir.path());
    testing::WriteAll("Doom.sav", FileWith(GamesIn({1})));
    e.type("txt_FileName", "Dom.sav");
    Listener listener;
    e.click("cmdLoad");
    const QString expected = "Dom.sav does not exist yet: four empty slots; Save makes it.";
    QCOMPARE(LineOf(e).shown, expected);
    QCOMPARE(LineOf(e).name, expected);
    COMPARE_HEARD(listener, expected);
    QVERIFY(!fs::exists("Dom.sav"));
}

// A screen reader hears each Save, the second with the same words too.
void StatusLineTest::saysSavedAtEverySave() {
    testing::TempDir dir;
    Editor e;
    const fs::path p = dir / "Doom.sav";
    e.setFileName(p);
    Listener listener;
    ModalWatcher watcher;
    e.click("cmdSave");
    e.type("txtHealth", "150");
    e.click("cmdSave");
    QVERIFY(watcher.boxes().empty());
    const QString expected = "Saved into " + Text(p);
    QCOMPARE(LineOf(e).shown, expected);
    QCOMPARE(LineOf(e).name, expected);
    COMPARE_HEARD(listener, expected, expected);
    QCOMPARE(int(testing::ReadAll(p)[15]), 150);
}

// After a Save into an mGBA state: what loading it in mGBA does, whole in
// the line's two lines beside the file's name.
void StatusLineTest::saysWhatLoadingAnEditedStateDoes() {
    testing::TempDir dir;
    InFolder inFolder(dir.path());
    const Bytes state = RawStateWith(Bytes(512, 0xFF));
    testing::WriteAll("Doom.ss1", state);
    Editor e;
    e.type("txt_FileName", "Doom.ss1");
    Listener listener;
    ModalWatcher watcher;
    e.click("cmdSave");
    QVERIFY(watcher.boxes().empty());
    const QString expected = "Saved into Doom.ss1. Load the state in mGBA, then a slot in the game: it shows the edited "
                             "games; the running level is the state's.";
    QCOMPARE(LineOf(e).shown, expected);
    QCOMPARE(LineOf(e).name, expected);
    COMPARE_HEARD(listener, expected);
    QCOMPARE(testing::ReadAll("Doom.ss1").size(), state.size());
    QVERIFY(testing::ReadAll("Doom.ss1") != state);
}

void StatusLineTest::aFailedLoadOrSaveClearsIt() {
    testing::TempDir dir;
    testing::WriteAll(dir / "Doom.sav", FileWith(GamesIn({1})));
    for (const char* command : {"cmdLoad", "cmdSave"}) {
        Editor e;
        e.setFileName(dir / "Doom.sav");
        e.click("cmdLoad");
        QVERIFY(!LineOf(e).shown.isEmpty());
        e.setFileName(dir / "no-folder" / "Doom.sav");
        Listener listener;
        ModalWatcher watcher;
        e.click(command);
        QCOMPARE(watcher.boxes().size(), std::size_t{1});
        QCOMPARE(LineOf(e).shown, QString());
        QCOMPARE(LineOf(e).name, QString());
        COMPARE_HEARD(listener, QString());
    }
}

// Cancel writes nothing and says nothing: the line still tells what Load found.
void StatusLineTest::aCancelledQuestionLeavesIt() {
    testing::TempDir dir;
    const fs::path rom = dir / "Doom.gba";
    testing::WriteAll(rom, Bytes(4096, 0x5A));
    Editor e;
    e.setFileName(rom);
    e.click("cmdLoad");
    const Line before = LineOf(e);
    QCOMPARE(before.shown, Text(rom) + ": no slot holds a game");
    ModalWatcher watcher;
    watcher.answerWith([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    e.click("cmdSave");
    QCOMPARE(watcher.boxes().size(), std::size_t{1});
    QCOMPARE(LineOf(e).shown, before.shown);
    QCOMPARE(testing::ReadAll(rom), Bytes(4096, 0x5A));
}

// A cartridge dump's long name: the line keeps what Load found and cuts
// the name in its middle; a screen reader and the tooltip get it whole.
void StatusLineTest::aLongNameIsCutInItsMiddleAndReadWhole() {
    testing::TempDir dir;
    const fs::path p = dir / (std::string(60, 'a') + " " + std::string(60, 'b') + " " + std::string(60, 'c') + ".sav");
    testing::WriteAll(p, testing::ReversedBlocks(FileWith(GamesIn({1, 2, 4}))));
    Editor e;
    e.setFileName(p);
    e.click("cmdLoad");
    const QString whole = Text(p) + ": slots 1, 2 and 4 hold games – reversed block order";
    auto* label = e.operator[]<QLabel>("lblStatus");
    const Line line = LineOf(e);
    QCOMPARE(line.name, whole);
    QCOMPARE(label->toolTip(), whole);
    // The name's start and end, with an ellipsis between, then the words whole.
    const QString words = ": slots 1, 2 and 4 hold games – reversed block order";
    QVERIFY2(line.shown.endsWith(words), qPrintable(line.shown));
    const QStringList parts = line.shown.chopped(words.size()).split(QChar(0x2026));
    QCOMPARE(parts.size(), 2);
    QVERIFY2(!parts[0].isEmpty() && Text(p).startsWith(parts[0]), qPrintable(line.shown));
    QVERIFY2(parts[1].endsWith(".sav") && Text(p).endsWith(parts[1]), qPrintable(line.shown));
    // Within its two lines, as the line lays them out and paints them.
    const QStringList lines = static_cast<StatusLine*>(label)->shownLines();
    QVERIFY2(lines.size() <= 2, qPrintable(lines.join(u'|')));
    QCOMPARE(lines.join(QString()), line.shown);

    // A short name again: shown whole, with no tooltip.
    e.setFileName(dir / "Doom.sav");
    e.click("cmdLoad");
    QCOMPARE(LineOf(e).shown, Text(dir / "Doom.sav") + " does not exist yet: four empty slots; Save makes it.");
    QCOMPARE(label->toolTip(), QString());
}

QTEST_MAIN(StatusLineTest)
#include "status_line_test.moc"
