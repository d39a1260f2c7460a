// Count boxes: what they take from the user, and what leaving them makes of
// their text.
#include <clocale>
#include <string>

#include <QClipboard>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QScopeGuard>

#include "controls.h"
#include "german_locale.h"
#include "gui.h"

using namespace vmx;
using namespace vmx::gui;

namespace {

const std::array<const char*, 10> CountBoxes{"txtHealth", "txtArmour", "txtBullets_c", "txtBullets_m",
                                             "txtShells_c", "txtShells_m", "txtRockets_c", "txtRockets_m",
                                             "txtCells_c", "txtCells_m"};

// The count that slot n's record holds in the field of a count box.
std::int32_t StoredCount(const Editor& e, int n, UInt16BE SaveSlot::*field) {
    return WordToCount((e.vars.Slots(n).*field).littleEndianWord());
}

} // namespace

class CountsTest : public QObject {
    Q_OBJECT
private slots:
    void leavingABoxNormalisesItsText_data();
    void leavingABoxNormalisesItsText();
    void everyBoxNormalisesItsOwnText();
    void boxesDoNotLimitEachOther();
    void a65536TypedThenSaveSaves65535();
    void unreadableTextStoresZeroOnSlotSwitch();
    void halvesStoreToTheEvenNeighbour_data();
    void halvesStoreToTheEvenNeighbour();
    void aDecimalCommaLocaleChangesNothing();
    void onlyAMoveToAnotherControlNormalises_data();
    void onlyAMoveToAnotherControlNormalises();
    void anotherWindowOrAPopupTakingTheFocusDoesNotNormalise();
    void theUserTypesOrPastesAtMostSixCharacters();
    void textFromCodeIsNeverCut();
};

// The rule is one function for all ten boxes: the table of texts goes
// through one box, and every box is checked once below.
void CountsTest::leavingABoxNormalisesItsText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    const std::vector<std::pair<const char*, const char*>> cases{
        {"", "0"}, {"0", "0"}, {"-5", "0"}, {"-0.5", "0"}, {"abc", "0"}, {"12abc", "12"}, {"007", "7"},
        {"1,000", "1"}, {"12.5", "12.5"}, {"0.5", "0.5"}, {"100", "100"}, {"65535", "65535"},
        {"65535.5", "65535"}, {"65536", "65535"}, {" 42", "42"}, {"+3", "3"}, {".25", "0.25"}, {"5.", "5"},
        {"1.5.6", "1.5"}, {"999999", "65535"}, {"٣", "0"}};
    for (auto [typed, after] : cases) QTest::addRow("<%s>", typed) << QString::fromUtf8(typed) << QString(after);
}

void CountsTest::leavingABoxNormalisesItsText() {
    QFETCH(QString, typed);
    QFETCH(QString, after);
    Editor e;
    if (typed.size() <= CountBox::MaxLength) {
        e.type("txtHealth", typed);
    } else { // too long to type: set as the program would
        e.click("txtHealth");
        static_cast<QLineEdit*>(e["txtHealth"])->setText(typed);
    }
    QCOMPARE(e.text("txtHealth"), typed); // nothing filters the keys
    QTest::keyClick(e["txtHealth"], Qt::Key_Tab);
    QVERIFY(!e["txtHealth"]->hasFocus());
    QCOMPARE(e.text("txtHealth"), after);
}

// Each box normalises its own text when the focus leaves it, and no other.
void CountsTest::everyBoxNormalisesItsOwnText() {
    Editor e;
    for (std::size_t i = 0; i < CountBoxes.size(); ++i) {
        e.type(CountBoxes[i], QString::number(101 + i) + ".0x");
        QTest::keyClick(e[CountBoxes[i]], Qt::Key_Tab);
        QCOMPARE(e.text(CountBoxes[i]), QString::number(101 + i));
    }
    for (std::size_t i = 0; i < CountBoxes.size(); ++i) QCOMPARE(e.text(CountBoxes[i]), QString::number(101 + i));
}

void CountsTest::boxesDoNotLimitEachOther() {
    testing::TempDir dir;
    Editor e;
    e.setFileName(dir / "limits.sav");
    e.type("txtShells_c", "500");
    e.type("txtShells_m", "50");
    e.click("cmdSave");
    QCOMPARE(e.text("txtShells_c"), QString("500"));
    QCOMPARE(e.text("txtShells_m"), QString("50"));
    QCOMPARE(StoredCount(e, 1, &SaveSlot::shells), 500);
    QCOMPARE(StoredCount(e, 1, &SaveSlot::maxShells), 50);
}

void CountsTest::a65536TypedThenSaveSaves65535() {
    testing::TempDir dir;
    Editor e;
    e.setFileName(dir / "max.sav");
    e.type("txtHealth", "65536");
    e.click("cmdSave");
    QCOMPARE(e.text("txtHealth"), QString("65535"));
    const Bytes file = testing::ReadAll(dir / "max.sav");
    QCOMPARE(file.size(), std::size_t{512});
    QCOMPARE(int(file[14]), 255);
    QCOMPARE(int(file[15]), 255);
}

void CountsTest::unreadableTextStoresZeroOnSlotSwitch() {
    Editor e;
    e.type("txtShells_c", "abc");
    e.click("optSlot1");
    QCOMPARE(e.vars.CurrentSlot, 2);
    QCOMPARE(StoredCount(e, 1, &SaveSlot::shells), 0);
    e.click("optSlot0");
    QCOMPARE(e.text("txtShells_c"), QString("0"));
}

void CountsTest::halvesStoreToTheEvenNeighbour_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("2.5") << "2.5" << 2;
    QTest::newRow("3.5") << "3.5" << 4;
    QTest::newRow("0.5") << "0.5" << 0;
    QTest::newRow("1.5") << "1.5" << 2;
    QTest::newRow("2.51") << "2.51" << 3;
    QTest::newRow("65534.5 cut to six") << "65534.5" << 65534; // the seventh character is refused: 65534.
    QTest::newRow("12.49") << "12.49" << 12;
}

void CountsTest::halvesStoreToTheEvenNeighbour() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    testing::TempDir dir;
    Editor e;
    e.setFileName(dir / "half.sav");
    e.type("txtArmour", typed);
    e.click("cmdSave");
    QCOMPARE(StoredCount(e, 1, &SaveSlot::armour), stored);
    const Bytes file = testing::ReadAll(dir / "half.sav");
    QCOMPARE(int(file[12]), stored / 256);
    QCOMPARE(int(file[13]), stored % 256);
}

// In Qt and in the C library alike: "." is the decimal point, "," ends a number.
void CountsTest::aDecimalCommaLocaleChangesNothing() {
    const QLocale before;
    const std::string cBefore = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const bool switched = std::setlocale(LC_ALL, testing::GermanLocale) != nullptr;
    const auto restore = qScopeGuard([&] {
        QLocale::setDefault(before);
        std::setlocale(LC_ALL, cBefore.c_str());
    });
    QVERIFY2(switched, testing::GermanLocale);
    testing::TempDir dir;
    Editor e;
    e.setFileName(dir / "de.sav");
    e.type("txtHealth", "3,5");
    e.type("txtArmour", "3.5");
    e.click("cmdSave");
    QCOMPARE(e.text("txtHealth"), QString("3"));
    QCOMPARE(e.text("txtArmour"), QString("3.5"));
    QCOMPARE(StoredCount(e, 1, &SaveSlot::health), 3);
    QCOMPARE(StoredCount(e, 1, &SaveSlot::armour), 4);
}

void CountsTest::onlyAMoveToAnotherControlNormalises_data() {
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("normalises");
    QTest::newRow("a label beside it") << "Label5" << false;
    QTest::newRow("a label in the frame") << "Label16" << false;
    QTest::newRow("the frame Ammunition") << "Frame3" << false;
    QTest::newRow("the frame Options") << "Frame1" << false;
    QTest::newRow("a check box") << "chkShotgun" << true;
    QTest::newRow("an option check box") << "chkAutorun" << true;
    QTest::newRow("another count box") << "txtCells_m" << true;
    QTest::newRow("the file name box") << "txt_FileName" << true;
    QTest::newRow("a list") << "cmbWeapon" << true;
}

void CountsTest::onlyAMoveToAnotherControlNormalises() {
    QFETCH(QString, clicked);
    QFETCH(bool, normalises);
    Editor e;
    e.type("txtHealth", "12abc");
    QWidget* target = e[clicked.toLatin1()];
    // Frames are clicked on their border, away from the controls inside.
    const QPoint at = qobject_cast<QLabel*>(target) ? target->rect().center() : QPoint(3, target->height() - 3);
    QTest::mouseClick(target, Qt::LeftButton, {}, qobject_cast<QComboBox*>(target) ? QPoint() : at);
    if (auto* list = qobject_cast<QComboBox*>(target)) list->hidePopup();
    QCOMPARE(e.text("txtHealth"), normalises ? QString("12") : QString("12abc"));
    QCOMPARE(e["txtHealth"]->hasFocus(), !normalises);
    if (clicked == "chkShotgun") QCOMPARE(e.check("chkShotgun"), Qt::Checked); // the click itself went through
}

void CountsTest::anotherWindowOrAPopupTakingTheFocusDoesNotNormalise() {
    Editor e;
    e.type("txtHealth", "abc");

    // The box's own context menu is a popup.
    QTimer::singleShot(50, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
    });
    auto* box = e["txtHealth"];
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, box->rect().center(), box->mapToGlobal(box->rect().center()));
    QApplication::sendEvent(box, &menu);
    QCOMPARE(e.text("txtHealth"), QString("abc"));

    // Another window taking the focus.
    QWidget other;
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(e.text("txtHealth"), QString("abc"));

    // A message box taking the focus while the box has it.
    e.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.window));
    QTRY_VERIFY(box->hasFocus());
    ModalWatcher watcher;
    QMessageBox(QMessageBox::NoIcon, "x", "y", QMessageBox::Ok, &e.window).exec();
    QCOMPARE(watcher.boxes().size(), std::size_t{1});
    QCOMPARE(e.text("txtHealth"), QString("abc"));

    // Code moving the focus is no user's move either.
    e.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.window));
    QTRY_VERIFY(box->hasFocus());
    e["txtArmour"]->setFocus(Qt::OtherFocusReason);
    QCOMPARE(e.text("txtHealth"), QString("abc"));

    // Leaving it for another control at last does.
    box->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(e.text("txtHealth"), QString("0"));
}

void CountsTest::theUserTypesOrPastesAtMostSixCharacters() {
    Editor e;
    auto* box = e["txtBullets_c"];
    auto* edit = static_cast<QLineEdit*>(box);
    e.type("txtBullets_c", "1234567");
    QCOMPARE(edit->text(), QString("123456"));

    // Full: a key in the middle is refused, the text and cursor stay.
    edit->setCursorPosition(2);
    QTest::keyClick(box, Qt::Key_9);
    QCOMPARE(edit->text(), QString("123456"));

    // Paste: as much as there is room for.
    QGuiApplication::clipboard()->setText("abcdefgh");
    edit->setText("12");
    edit->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString("1abcd2"));

    // Over a selection, the selection's room counts.
    edit->setSelection(1, 4); // "abcd"
    QGuiApplication::clipboard()->setText("XYZWVUT");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString("1XYZW2"));

    // A pair of UTF-16 units is not split at the limit.
    edit->setText("12345");
    edit->setCursorPosition(5);
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\xF0\x9F\x98\x80"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString("12345"));

    // The file name box takes a path of any length.
    const QString longPath = QString(300, 'p');
    QGuiApplication::clipboard()->setText(longPath);
    e.click("txt_FileName");
    static_cast<QLineEdit*>(e["txt_FileName"])->clear();
    QTest::keyClick(e["txt_FileName"], Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e.text("txt_FileName"), longPath);
}

void CountsTest::textFromCodeIsNeverCut() {
    Editor e;
    e.type("txtCells_c", ".12345");
    QTest::keyClick(e["txtCells_c"], Qt::Key_Tab);
    QCOMPARE(e.text("txtCells_c"), QString("0.12345")); // seven characters, written by the program

    // The user cannot add to it, but can take away.
    auto* edit = static_cast<QLineEdit*>(e["txtCells_c"]);
    e.click("txtCells_c");
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_7);
    QCOMPARE(edit->text(), QString("0.12345"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString("0.123"));
    QTest::keyClick(edit, Qt::Key_7);
    QTest::keyClick(edit, Qt::Key_8);
    QCOMPARE(edit->text(), QString("0.1237"));

    // Normalising what normalising wrote changes nothing.
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(edit->text(), QString("0.1237"));
    edit->setText(".00001");
    e.click("txtCells_c");
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(edit->text(), QString("0.00001"));
    e.click("txtCells_c");
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(edit->text(), QString("0.00001"));
}

QTEST_MAIN(CountsTest)
#include "counts_test.moc"
