// The window with the containers that keep a save inside them: an mGBA save
// state, raw and PNG, and a Retron 5 file, packed and not. Load shows the
// slots they hold, as the same save in a plain file shows them, and says
// what the file is; Save writes the edited slots where the file keeps its
// save, every other byte and part as it was; after a Save into a state the
// status line says what loading it in mGBA does.
#include <functional>

#include <QRegularExpression>

#include "gui.h"
#include "mgba_states.h"
#include "retron5_files.h"
#include "zlib_codec.h"

using namespace vmx;
using namespace vmx::gui;
namespace fs = std::filesystem;
namespace mgba = vmx::testing::mgba;

namespace {

QString Text(const fs::path& p) { return QString::fromStdString(p.string()); }

// The file around a save item (or a Retron 5 file's data) of these bytes.
using MakeFile = std::function<Bytes(const Bytes& item)>;

Bytes RawState(const Bytes& item) {
    mgba::RawState s;
    s.items = {{2, item}, {3, {'#', '\n'}}, mgba::MetaTime()};
    return s.file();
}

Bytes PngState(const Bytes& item) {
    return mgba::PngFile({mgba::Ihdr(), mgba::Idat(), mgba::StateChunk(mgba::MachineStateBytes()), mgba::ItemChunk({2, item}),
                          mgba::ItemChunk(mgba::MetaTime()), mgba::Iend()});
}

Bytes Retron5(const Bytes& data, bool packed) {
    testing::Retron5 r;
    r.data = data;
    r.packed = packed;
    r.tail = {'e', 'n', 'd'};
    return r.file();
}

std::array<SaveSlot, 4> Records() {
    std::array<SaveSlot, 4> r{SampleRecord(1), SampleRecord(2), SampleRecord(3), SampleRecord(4)};
    r[1].marker = 0; // slot 2 holds no game
    return r;
}

// The item with the first 512 bytes replaced by the save that the window holds.
Bytes WithSaveOf(const Editor& e, Bytes item) {
    const Image save = SaveImage(e.vars.Slots, e.vars.Order);
    std::copy(save.begin(), save.end(), item.begin());
    return item;
}

} // namespace

Q_DECLARE_METATYPE(MakeFile)

class ContainersTest : public QObject {
    Q_OBJECT
private slots:
    void loadShowsTheSlotsAndSaveWritesOnlyTheSave_data();
    void loadShowsTheSlotsAndSaveWritesOnlyTheSave();
};

void ContainersTest::loadShowsTheSlotsAndSaveWritesOnlyTheSave_data() {
    QTest::addColumn<MakeFile>("make");
    QTest::addColumn<int>("itemSize");
    QTest::addColumn<QString>("loaded"); // %1: the path
    QTest::addColumn<QString>("saved");
    const QString note = "Saved into %1. Load the state in mGBA, then a slot in the game: it shows the edited games; "
                         "the running level is the state's.";
    QTest::newRow("raw state") << MakeFile(RawState) << 512 << "%1: slots 1, 3 and 4 hold games – mGBA save state" << note;
    QTest::newRow("raw state of 8 KiB") << MakeFile(RawState) << 8192
                                        << "%1: slots 1, 3 and 4 hold games – mGBA save state" << note;
    QTest::newRow("PNG state") << MakeFile(PngState) << 512 << "%1: slots 1, 3 and 4 hold games – mGBA save state (PNG)"
                               << note;
    QTest::newRow("Retron 5") << MakeFile([](const Bytes& d) { return Retron5(d, true); }) << 512
                              << "%1: slots 1, 3 and 4 hold games – Retron 5" << "Saved into %1";
    QTest::newRow("Retron 5 unpacked") << MakeFile([](const Bytes& d) { return Retron5(d, false); }) << 8192
                                       << "%1: slots 1, 3 and 4 hold games – Retron 5" << "Saved into %1";
}

void ContainersTest::loadShowsTheSlotsAndSaveWritesOnlyTheSave() {
    QFETCH(MakeFile, make);
    QFETCH(int, itemSize);
    QFETCH(QString, loaded);
    QFETCH(QString, saved);
    testing::TempDir dir;
    const Bytes item = FileWith(Records(), static_cast<std::size_t>(itemSize));
    const fs::path p = dir / "Doom.ss1";
    testing::WriteAll(p, make(item));
    const fs::path plain = dir / "Doom.sav";
    testing::WriteAll(plain, item);

    Editor asPlain;
    asPlain.setFileName(plain);
    asPlain.click("cmdLoad");
    Editor e;
    e.setFileName(p);
    ModalWatcher watcher;
    e.click("cmdLoad");
    QVERIFY(watcher.boxes().empty());
    const auto values = [](const Editor& of) { return Shown(of).filter(QRegularExpression("^(?!txt_FileName=)")); };
    QCOMPARE(values(e), values(asPlain));
    QCOMPARE(e.vars.Slots, asPlain.vars.Slots);
    auto* line = e.operator[]<QLabel>("lblStatus");
    QCOMPARE(line->accessibleName(), loaded.arg(Text(p)));

    e.type("txtHealth", "432");
    e.click("optSlot2");
    e.type("txtShells_c", "17");
    e.click("cmdSave");
    QVERIFY(watcher.boxes().empty());
    QCOMPARE(line->accessibleName(), saved.arg(Text(p)));
    QCOMPARE(testing::ReadAll(p), make(WithSaveOf(e, item)));

    // Loaded again, the file shows what was saved.
    Editor again;
    again.setFileName(p);
    again.click("cmdLoad");
    QCOMPARE(again.text("txtHealth"), QString("432"));
    again.click("optSlot2");
    QCOMPARE(again.text("txtShells_c"), QString("17"));
}

QTEST_MAIN(ContainersTest)
#include "containers_test.moc"
