// Ways into Load besides the button: a file named on the command line and a
// file dropped on the window.
#include <QMimeData>
#include <QProcess>
#include <QUrl>
#include <QWindow>

#include "application.h"
#include "gui.h"

using namespace vmx;
using namespace vmx::gui;
namespace fs = std::filesystem;

namespace {

// Each record comes from its own seed, so the four slots use seed to seed + 3. Records(4) shares
// no seed with Records(), which lets a test tell a newly loaded file from the one loaded before.
std::array<SaveSlot, 4> Records(int seed = 0) {
    return {SampleRecord(seed), SampleRecord(seed + 1), SampleRecord(seed + 2), SampleRecord(seed + 3)};
}

QString Native(const fs::path& p) { return QString::fromStdString(p.string()); }

// Runs every queued call: a Load the window put off has run on return.
void RunQueued() { QCoreApplication::sendPostedEvents(); }

QString HealthOf(const SaveSlot& record) { return QString::number(WordToCount(record.health.littleEndianWord())); }

// The first message box that opens: what it said and what stood under it.
// Closes it with its button.
class FirstBox {
public:
    // A modal box runs its own event loop and holds up the code that opened it, so the test cannot
    // close it in line. The timer fires inside that loop and does it instead. Build this before
    // the step that may open a box, and keep the window alive as long as this object, which holds
    // a reference to it.
    explicit FirstBox(const QWidget& window) : window_(window) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }
    bool seen = false;
    QString text;
    bool overShownWindow = false;

private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || seen) return;
        // Set before the click, so that a timer tick during the closing does not handle the box
        // twice. The text and the parent are also read first, while the box is certain to be open.
        seen = true;
        text = box->text();
        overShownWindow = box->parentWidget() == &window_ && window_.isVisible();
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    }
    const QWidget& window_;
    QTimer timer_;
};

// What the platform hears back from a drag that enters the window at a point
// and moves there, and whether the window took the drop that follows.
struct DragAnswer {
    // These defaults describe a refused drag: action stays IgnoreAction unless both the enter and
    // the move were accepted.
    bool accepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
    bool dropped = false;
};

// Drags the data onto the named control (or, with none, onto the window's
// bare background) and drops it, sending the events to the window's QWindow
// as the platform's drag does, so that Qt picks the widget under the point.
DragAnswer DragAndDrop(Editor& e, const char* onto, const QMimeData& data, Qt::DropActions offered) {
    // A point 4 pixels in from the lower left corner, where the window is expected to be bare.
    QPoint at(4, e.window.height() - 4);
    if (onto) {
        QWidget* target = e[onto];
        // The events go to the top-level window, so the control's centre is converted to the
        // window's coordinates.
        at = target->mapTo(&e.window, target->rect().center());
    } else if (e.window.childAt(at)) {
        // A control at this point would receive the drop in place of the background, and the
        // result would say nothing about the window itself, so the run ends here.
        qFatal("the window's background point holds a control");
    }
    // A widget has a QWindow only once its native window has been created, so the editor's window
    // must have been created by now.
    QWindow* window = e.window.windowHandle();
    // Shift held asks for a move where the source offers one.
    const Qt::KeyboardModifiers keys = offered & Qt::MoveAction ? Qt::ShiftModifier : Qt::NoModifier;
    // Proposing a move whenever one is offered makes the window's own choice visible: a copy in
    // the answer can then only come from the code that handled the drag.
    const Qt::DropAction proposed = offered & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction;
    DragAnswer answer;

    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, keys);
    enter.setDropAction(proposed);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, keys);
    // The move starts from the action the enter settled on, so a change from move to copy carries
    // over. After a refused enter it starts from the first proposal again.
    move.setDropAction(enter.isAccepted() ? enter.dropAction() : proposed);
    QCoreApplication::sendEvent(window, &move);
    answer.accepted = enter.isAccepted() && move.isAccepted();
    answer.action = answer.accepted ? move.dropAction() : Qt::IgnoreAction;

    // A refused drag is dropped all the same, to show that nothing takes it.
    QDropEvent drop(at, offered, &data, Qt::NoButton, keys);
    drop.setDropAction(answer.accepted ? answer.action : proposed);
    QCoreApplication::sendEvent(window, &drop);
    answer.dropped = drop.isAccepted();
    return answer;
}

// Drag data as a file manager sends it: the addresses, and the same as text.
void SetUrls(QMimeData& data, const QList<QUrl>& urls) {
    data.setUrls(urls);
    QStringList text;
    for (const QUrl& url : urls) text << url.toString();
    // A line edit takes dropped text by itself. With the addresses present as text too, a drop on
    // such a box shows whether the window handles the file or the box just inserts its address.
    data.setText(text.join(QLatin1Char('\n')));
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table for the
// test of the same name, which then runs once for each row and reads its columns with QFETCH.
class OpeningTest : public QObject {
    Q_OBJECT
private slots:
    void fileOnTheCommandLineIsLoadedOverTheShownWindow_data();
    void fileOnTheCommandLineIsLoadedOverTheShownWindow();
    void optionsAndMistakesEndWithoutAWindow_data();
    void optionsAndMistakesEndWithoutAWindow();
    void aDroppedFileIsLoaded_data();
    void aDroppedFileIsLoaded();
    void otherDragsAreRefusedAndChangeNothing_data();
    void otherDragsAreRefusedAndChangeNothing();
    void textDroppedOnABoxStaysTheBoxs();
};

void OpeningTest::fileOnTheCommandLineIsLoadedOverTheShownWindow_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a save file") << "good";
    QTest::newRow("a file in a missing folder") << "missing";
    QTest::newRow("no file") << "none";
}

void OpeningTest::fileOnTheCommandLineIsLoadedOverTheShownWindow() {
    QFETCH(QString, kind);
    testing::TempDir dir;
    const Bytes file = FileWith(Records(), 8192);
    testing::WriteAll(dir / "Doom.sav", file);
    // Left empty for the row "none", which stands for a start without a file and differs from a
    // file with an empty name.
    std::optional<QString> argument;
    if (kind == "good") argument = Native(dir / "Doom.sav");
    if (kind == "missing") argument = Native(dir / "no-folder" / "Doom.sav");

    Vars vars;
    Main window(vars);
    // Made before ShowWindow, so the timer is already running when a failed Load opens its
    // message.
    FirstBox box(window);
    ShowWindow(window, argument);
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* name = Find<QLineEdit>(window, "txt_FileName");
    auto* health = Find<QLineEdit>(window, "txtHealth");
    if (kind == "good") {
        // The Load runs from the event loop after the window is shown, so this check is repeated
        // until the value arrives or the time runs out. The checks after it can then look once.
        QTRY_COMPARE(health->text(), HealthOf(SampleRecord(0)));
        for (int n = 1; n <= 4; ++n) QCOMPARE(BytesOf(vars.Slots(n)), RecordInFile(file, n));
        QCOMPARE(name->text(), *argument);
        QVERIFY(!box.seen);
    } else if (kind == "missing") {
        // Waiting here runs the event loop, in which the message opens and FirstBox closes it.
        QTRY_VERIFY(box.seen);
        QCOMPARE(box.text, QString("Error in file name"));
        QVERIFY(box.overShownWindow);
        QCOMPARE(name->text(), *argument);
        // A failed Load leaves the slot table empty and the boxes at their defaults, here 100 for
        // health, while the name box keeps the name that failed.
        QCOMPARE(vars.Slots, SlotTable{});
        QCOMPARE(health->text(), QString("100"));
    } else {
        // Any Load that was put off runs now, so the missing message and the empty table are real
        // results and not just early ones.
        RunQueued();
        QVERIFY(!box.seen);
        QCOMPARE(name->text(), QString("Doom.sav"));
        QCOMPARE(vars.Slots, SlotTable{});
    }
    QVERIFY(window.isVisible());
    QCOMPARE(vars.CurrentSlot, 1);
    QCOMPARE(testing::ReadAll(dir / "Doom.sav"), file);

    // The window goes on working: a click on Load reads the box's text again.
    name->setText(Native(dir / "Doom.sav"));
    // After the row "missing" this also shows that a failed start does not stop a later Load.
    QTest::mouseClick(Find(window, "cmdLoad"), Qt::LeftButton);
    QCOMPARE(health->text(), HealthOf(SampleRecord(0)));
}

void OpeningTest::optionsAndMistakesEndWithoutAWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // the whole of stdout, or what it starts with where it ends in "..."
    QTest::addColumn<QString>("err"); // a line that stderr holds
    QTest::addColumn<QString>("line"); // a line that stdout holds
    const QString version = "Velmorandix 1.00\n";
    const QString twoFiles = "Velmorandix: Only one save file can be given, not 2: \"a.sav\", \"b c.sav\"";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString() << QString();
    QTest::newRow("-v") << QStringList{"-v"} << 0 << version << QString() << QString();
    // The value after -platform belongs to that option, so "offscreen" must not be taken for a
    // save file.
    QTest::newRow("Qt's own options first") << QStringList{"-platform", "offscreen", "-style=fusion", "--version"}
                                            << 0 << version << QString() << QString();
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: ..." << QString()
                            << "  file           The save file to load at start.";
    QTest::newRow("--help-all lists Qt's options")
        << QStringList{"--help-all"} << 0 << "Usage: ..." << QString()
        << "  --platform <platformName[:options]>  QPA plugin. See QGuiApplication";
    QTest::newRow("an unknown option") << QStringList{"--bogus", "Doom.sav"} << 1 << QString()
                                       << "Velmorandix: Unknown option 'bogus'." << QString();
    // A single dash before several letters is read as one long name. The message says 'bogus', not
    // 'b', which a reading as joined one-letter options would give.
    QTest::newRow("an unknown single-dash word") << QStringList{"-bogus"} << 1 << QString()
                                                 << "Velmorandix: Unknown option 'bogus'." << QString();
    QTest::newRow("a Qt option without its value") << QStringList{"a.sav", "-platform"} << 1 << QString()
                                                   << "Velmorandix: Missing value after '-platform'." << QString();
    // The message puts each name in quotes, so a name with a space, such as "b c.sav", still reads
    // as one file.
    QTest::newRow("two files") << QStringList{"a.sav", "b c.sav"} << 1 << QString() << twoFiles << QString();
    // Five arguments but two files: "fusion" is the value of -style, and -reverse takes no value.
    QTest::newRow("two files among Qt's options")
        << QStringList{"-style", "fusion", "a.sav", "-reverse", "b c.sav"} << 1 << QString() << twoFiles << QString();
}

// Run with no display at all: none of these needs one.
void OpeningTest::optionsAndMistakesEndWithoutAWindow() {
#ifdef _WIN32
    QSKIP("a Windows program with a window has no console of its own: its messages and line ends there differ");
#endif
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QString, line);
    testing::TempDir dir;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these variables the program cannot find a display or a forced platform in its
    // environment, so a row that passes did not depend on one.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) env.remove(name);
    program.setProcessEnvironment(env);
    // The scratch folder starts empty and is checked at the end, which shows that the program left
    // no file where it ran.
    program.setWorkingDirectory(Native(dir.path()));
    program.start(QStringLiteral(VELMORANDIX_EXECUTABLE), arguments);
    QVERIFY(program.waitForStarted());
    // With a window the program would run until closed.
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        QFAIL("the program kept running");
    }
    const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QStringList stdErr = QString::fromLocal8Bit(program.readAllStandardError()).split('\n');
    // An exit code means something only after a normal exit, so a crash is ruled out first and
    // stderr is shown as the reason.
    QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(stdErr.join('\n')));
    QCOMPARE(program.exitCode(), exitCode);
    // For "Usage: ..." the three dots are cut off and stdout must start with "Usage: ". Its first
    // line must also end with the options and the file, while the rest of the help may vary with
    // the Qt version.
    if (out.endsWith("..."))
        QVERIFY2(stdOut.startsWith(out.chopped(3)) && stdOut.section('\n', 0, 0).endsWith(" [options] [file]"),
                 qPrintable(stdOut));
    else
        QCOMPARE(stdOut, out);
    if (!line.isEmpty()) QVERIFY2(stdOut.split('\n').contains(line), qPrintable(stdOut));
    // Looks for one whole line, so other lines on stderr do not matter.
    if (!err.isEmpty()) QVERIFY2(stdErr.contains(err), qPrintable(stdErr.join('\n')));
    QVERIFY(fs::is_empty(dir.path()));
}

void OpeningTest::aDroppedFileIsLoaded_data() {
    QTest::addColumn<QString>("onto"); // empty: the window's background
    QTest::newRow("the window") << QString();
    QTest::newRow("the file name box") << "txt_FileName";
    QTest::newRow("a count box") << "txtHealth";
    QTest::newRow("a list") << "cmbLevel";
    QTest::newRow("a button") << "cmdSave";
}

void OpeningTest::aDroppedFileIsLoaded() {
    QFETCH(QString, onto);
    Loaded e(Records());
    // Slot 3 and an unsaved edit are set up so that the Load has something to undo: afterwards
    // slot 1 must be current and the edit gone.
    e.click("optSlot2");
    e.type("txtArmour", "999"); // an unsaved edit, dropped as by Load
    const Bytes other = FileWith(Records(4), 528);
    const fs::path path = e.dir / "other file.sav";
    testing::WriteAll(path, other);

    QMimeData data;
    SetUrls(data, {QUrl::fromLocalFile(Native(path))});
    ModalWatcher watcher;
    // The bytes from qPrintable live only until the end of this statement, so the pointer must not
    // be stored for later use. An empty name becomes nullptr, which means the background.
    const DragAnswer answer = DragAndDrop(e, onto.isEmpty() ? nullptr : qPrintable(onto), data,
                                          Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    QVERIFY(answer.accepted);
    QCOMPARE(answer.action, Qt::CopyAction); // never a move: the file stays where it is
    QVERIFY(answer.dropped);

    // The drop has been answered before its Load has run, so the new values are waited for.
    QTRY_COMPARE(e.text("txtHealth"), HealthOf(SampleRecord(4)));
    QCOMPARE(e.text("txt_FileName"), Native(path));
    for (int n = 1; n <= 4; ++n) QCOMPARE(BytesOf(e.vars.Slots(n)), RecordInFile(other, n));
    QCOMPARE(e.vars.CurrentSlot, 1);
    // The option buttons count from 0 and CurrentSlot from 1, so optSlot0 belongs to slot 1.
    QVERIFY(e["optSlot0"]->property("checked").toBool());
    QVERIFY(watcher.boxes().empty());
    QCOMPARE(testing::ReadAll(path), other);
    // The file that was open before is unchanged too, so the edit was dropped and not saved on the
    // way.
    QCOMPARE(testing::ReadAll(e.path), e.file);
}

void OpeningTest::otherDragsAreRefusedAndChangeNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("onto");
    QTest::newRow("two files on a count box") << "two files" << "txtHealth";
    QTest::newRow("two files on the file name box") << "two files" << "txt_FileName";
    QTest::newRow("a folder") << "folder" << "txtHealth";
    QTest::newRow("a web address") << "web" << "txt_FileName";
    QTest::newRow("text on the window") << "text" << QString();
    QTest::newRow("a file offered only as a move") << "move only" << QString();
}

void OpeningTest::otherDragsAreRefusedAndChangeNothing() {
    QFETCH(QString, kind);
    QFETCH(QString, onto);
    Loaded e(Records());
    e.click("optSlot2");
    e.type("txtHealth", "4321");
    const fs::path second = e.dir / "b.sav";
    testing::WriteAll(second, FileWith(Records(4)));
    // A folder whose name ends like a save file, so the name alone cannot decide whether the drag
    // is taken.
    fs::create_directory(e.dir / "folder.sav");

    QMimeData data;
    Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    if (kind == "two files")
        SetUrls(data, {QUrl::fromLocalFile(Native(second)), QUrl::fromLocalFile(Native(e.path))});
    if (kind == "folder") SetUrls(data, {QUrl::fromLocalFile(Native(e.dir / "folder.sav"))});
    if (kind == "web") SetUrls(data, {QUrl("https://example.org/Doom.sav")});
    // The text is the path of a real save file, but without a URL it is plain text and the window
    // must not load it.
    if (kind == "text") data.setText(Native(second));
    if (kind == "move only") {
        SetUrls(data, {QUrl::fromLocalFile(Native(second))});
        // The window answers a file drag with a copy, which this source does not offer, so the
        // drag has to be refused.
        offered = Qt::MoveAction;
    }
    // Taken after the edit and the change of slot, so the comparison below covers all that was
    // done before the drag.
    const SlotTable table = e.vars.Slots;
    const QString name = e.text("txt_FileName");

    ModalWatcher watcher;
    const DragAnswer answer = DragAndDrop(e, onto.isEmpty() ? nullptr : qPrintable(onto), data, offered);
    QVERIFY(!answer.accepted);
    QCOMPARE(answer.action, Qt::IgnoreAction);
    QVERIFY(!answer.dropped);
    // A Load queued by mistake would run here and show up in the checks that follow.
    RunQueued();
    QCOMPARE(e.text("txt_FileName"), name);
    QCOMPARE(e.text("txtHealth"), QString("4321"));
    QCOMPARE(e.vars.Slots, table);
    QCOMPARE(e.vars.CurrentSlot, 3);
    QVERIFY(watcher.boxes().empty());
}

void OpeningTest::textDroppedOnABoxStaysTheBoxs() {
    Editor e;
    QMimeData data;
    data.setText("250");
    auto* box = static_cast<QLineEdit*>(e["txtArmour"]);
    box->selectAll();
    // Only a copy is offered, so DragAndDrop holds no Shift and proposes a copy.
    const DragAnswer answer = DragAndDrop(e, "txtArmour", data, Qt::CopyAction);
    QVERIFY(answer.dropped);
    // The test asks only that the text arrived, not where in the box it landed or what became of
    // the selected text.
    QVERIFY(box->text().contains("250"));
    QCOMPARE(e.text("txt_FileName"), QString("Doom.sav"));
    QCOMPARE(e.vars.Slots, SlotTable{});
}

QTEST_MAIN(OpeningTest)
#include "opening_test.moc"
