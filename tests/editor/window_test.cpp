// The window as it first appears: its controls, fonts, focus and tab order.
#include "gui.h"
#include "layout.h"
#include "window_font.h"

using namespace vmx;
using namespace vmx::gui;

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void startsOnSlotOneWithTheDefaults();
    void isFixedSizeWithoutMinimiseOrMaximise();
    void hasItsIconOf64By64In24BitColour();
    void everyControlStandsAsLaidOut();
    void listsHoldTheirEntriesInOrder();
    void everyCaptionFitsItsControl();
    void everyControlHasAnAccessibleName();
    void tabVisitsEveryStopInOrderAndWraps();
    void shiftTabGoesBackward();
    void optionButtonsAreOneStopEnteredAtTheSelectedOne();
    void enterAndEscapeTriggerNoCommand_data();
    void enterAndEscapeTriggerNoCommand();
};

void WindowTest::startsOnSlotOneWithTheDefaults() {
    Editor e;
    QCOMPARE(e.vars.CurrentSlot, 1);
    QCOMPARE(e.vars.Slots, SlotTable{});
    QVERIFY(e["optSlot0"]->property("checked").toBool());
    QCOMPARE(e.window.windowTitle(), QString("Velmorandix"));
    QCOMPARE(e.text("txt_FileName"), QString("Doom.sav"));
    QTRY_COMPARE(e.focused(), QString("txt_FileName"));

    const std::vector<std::pair<const char*, const char*>> counts{
        {"txtHealth", "100"}, {"txtArmour", "100"}, {"txtBullets_c", "100"}, {"txtBullets_m", "100"},
        {"txtShells_c", "0"}, {"txtShells_m", "50"}, {"txtRockets_c", "0"}, {"txtRockets_m", "50"},
        {"txtCells_c", "0"}, {"txtCells_m", "100"}};
    for (auto [name, text] : counts) QCOMPARE(e.text(name), QString(text));

    QCOMPARE(e[ "cmbLevel"]->property("currentText").toString(), QString("01 - Hanger"));
    QCOMPARE(e["cmbDifficulty"]->property("currentText").toString(), QString("I'm Too Young To Die"));
    QCOMPARE(e["cmbWeapon"]->property("currentText").toString(), QString("Pistol"));
    QCOMPARE(e["cmbBrightness"]->property("currentText").toString(), QString(" 4"));

    const std::vector<std::pair<const char*, Qt::CheckState>> checks{
        {"chkFists", Qt::Checked}, {"chkPistol", Qt::Checked}, {"chkShotgun", Qt::Unchecked},
        {"chkChaingun", Qt::Unchecked}, {"chkRcktLnch", Qt::Unchecked}, {"chkPlasma", Qt::Unchecked},
        {"chkBfg9000", Qt::Unchecked}, {"chkChainsaw", Qt::Unchecked}, {"chkMessages", Qt::Checked},
        {"chkMusic", Qt::Checked}, {"chkSFX", Qt::Checked}, {"chkLight", Qt::Checked},
        {"chkAutorun", Qt::Unchecked}};
    for (auto [name, state] : checks) QCOMPARE(e.check(name), state);
}

void WindowTest::isFixedSizeWithoutMinimiseOrMaximise() {
    Editor e;
    QCOMPARE(e.window.size(), QSize(517, 495)); // the controls' 457, and the status line under them
    QCOMPARE(e.window.minimumSize(), e.window.maximumSize());
    const Qt::WindowFlags f = e.window.windowFlags();
    QVERIFY(f & Qt::WindowCloseButtonHint);
    QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
    QCOMPARE(f & Qt::WindowType_Mask, Qt::Window);
}

void WindowTest::hasItsIconOf64By64In24BitColour() {
    Editor e;
    const QIcon icon = e.window.windowIcon();
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(64, 64)});
    const QImage image = icon.pixmap(64, 64).toImage();
    QCOMPARE(image.size(), QSize(64, 64));
    QVERIFY(!image.hasAlphaChannel());
    QVERIFY(image.depth() >= 24);
}

void WindowTest::everyControlStandsAsLaidOut() {
    Editor e;
    for (const auto& c : layout::Controls) {
        const QString name = QString::fromLatin1(c.name.data(), c.name.size());
        QWidget* w = Find(e.window, name.toLatin1().constData());
        QCOMPARE(w->geometry(), QRect(c.left / 15, c.top / 15, c.width / 15, c.height / 15));
        const QWidget* expectedParent = c.in.empty() ? &e.window
            : Find(e.window, QByteArray(c.in.data(), c.in.size()).constData());
        QCOMPARE(w->parentWidget(), expectedParent);
        // A control with the default font has the window's, in a frame too.
        QCOMPARE(w->font().pointSizeF(), WindowFont(c.font).pointSizeF());
        QCOMPARE(w->font().pointSizeF(), c.font == layout::Font::Pt12 ? 12.0 : c.font == layout::Font::Pt9_75 ? 9.75 : 8.0);
        QCOMPARE(w->font().weight(), QFont::Normal);
        QVERIFY(!w->font().italic() && !w->font().underline() && !w->font().strikeOut());
    }
}

void WindowTest::listsHoldTheirEntriesInOrder() {
    Editor e;
    auto entries = [&](const char* name) {
        QStringList out;
        auto* list = e[name];
        auto* combo = static_cast<QComboBox*>(list);
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    };
    QCOMPARE(entries("cmbDifficulty"),
             QStringList({"I'm Too Young To Die", "Not Too Rough", "Hurt Me Plenty", "Nightmare!"}));
    QCOMPARE(entries("cmbWeapon"), QStringList({"Fists", "Pistol", "Shotgun", "Chaingun", "Rocket Launcher",
                                                "Plasma Rifle", "BFG 9000", "Chain Saw"}));
    QCOMPARE(entries("cmbBrightness"), QStringList({" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8"}));
    const QStringList levels = entries("cmbLevel");
    QCOMPARE(levels.size(), 25);
    QCOMPARE(levels.first(), QString("00 - Hanger Bug"));
    QCOMPARE(levels.at(17), QString("17 - Hells' Keep"));
    QCOMPARE(levels.last(), QString("24 - Military Base"));
    for (auto* combo : e.window.findChildren<QComboBox*>()) QVERIFY(!combo->isEditable());
}

// Each control shows its caption from the layout, and the caption fits.
void WindowTest::everyCaptionFitsItsControl() {
    Editor e;
    for (const auto& c : layout::Controls) {
        if (c.caption.empty()) continue;
        QWidget* w = Find(e.window, QByteArray(c.name.data(), c.name.size()).constData());
        // Start-up has put the defaults of slot 1 into the count boxes.
        if (c.kind != layout::Kind::CountBox) QCOMPARE(ShownText(w), QString::fromUtf8(c.caption.data(), c.caption.size()));
        const QString overflow = CaptionOverflow(w);
        QVERIFY2(overflow.isEmpty(), qPrintable(overflow));
    }
    // The closed lists show one entry at a time: each of them must fit.
    for (const char* name : {"cmbLevel", "cmbDifficulty", "cmbWeapon", "cmbBrightness"}) {
        const auto* list = Find<DropDownList>(e.window, name);
        QVERIFY(list->count() > 0);
        const QString overflow = EntryOverflow(list);
        QVERIFY2(overflow.isEmpty(), qPrintable(overflow));
    }
    // The fallback font is a real sans serif of the expected size, not a guess of the system's.
    const QFontInfo info(WindowFont(layout::Font::Pt9_75));
    QVERIFY2(info.family() != "DejaVu Sans" || QFontInfo(QFont("MS Sans Serif")).exactMatch(),
             qPrintable(info.family()));
    QCOMPARE(info.pixelSize(), 13);
}

void WindowTest::everyControlHasAnAccessibleName() {
    Editor e;
    const std::vector<std::pair<const char*, const char*>> expected{
        {"txt_FileName", "File:"}, {"cmdBrowse", "..."}, {"cmdLoad", "Load"}, {"cmdSave", "Save"},
        {"optSlot0", "Slot 1"}, {"optSlot3", "Slot 4"}, {"cmbDifficulty", "Difficulty"}, {"cmbLevel", "Level"},
        {"txtHealth", "Health"}, {"txtArmour", "Armour"}, {"cmbWeapon", "Weapon"}, {"chkLight", "Dynamic Lighting"},
        {"cmbBrightness", "Brightness"}, {"chkRcktLnch", "Rocket Launcher"}, {"cmdExit", "Exit"},
        {"txtCells_c", "Current Cells"}, {"txtCells_m", "Maximum Cells"}, {"txtBullets_m", "Maximum Bullets"},
        {"txtBullets_c", "Current Bullets"}, {"txtShells_c", "Current Shells"}, {"txtRockets_m", "Maximum Rockets"},
        {"cmdAbout", "About"}};
    for (auto [name, accessible] : expected) QCOMPARE(e[name]->accessibleName(), QString(accessible));
    for (const auto& c : layout::Controls) {
        QWidget* w = Find(e.window, QByteArray(c.name.data(), c.name.size()).constData());
        if (w->focusPolicy() != Qt::NoFocus) QVERIFY2(!w->accessibleName().isEmpty(), c.name.data());
    }
}

static const QStringList TabOrder{
    "txt_FileName", "cmdBrowse", "cmdLoad", "cmdSave", "optSlot0", "cmbDifficulty", "cmbLevel", "txtHealth",
    "txtArmour", "cmbWeapon", "chkMessages", "chkMusic", "chkSFX", "chkLight", "chkAutorun", "chkFists",
    "chkPistol", "chkShotgun", "chkChaingun", "chkRcktLnch", "chkPlasma", "chkBfg9000", "chkChainsaw",
    "cmbBrightness", "cmdExit", "txtCells_c", "txtCells_m", "txtRockets_c", "txtRockets_m", "txtShells_c",
    "txtShells_m", "txtBullets_m", "txtBullets_c", "cmdAbout"};

void WindowTest::tabVisitsEveryStopInOrderAndWraps() {
    Editor e;
    QTRY_COMPARE(e.focused(), QString("txt_FileName"));
    QStringList visited{e.focused()};
    for (int i = 0; i < TabOrder.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << e.focused();
    }
    QCOMPARE(visited, TabOrder + QStringList{"txt_FileName"});
}

void WindowTest::shiftTabGoesBackward() {
    Editor e;
    QTRY_COMPARE(e.focused(), QString("txt_FileName"));
    QStringList visited;
    for (int i = 0; i < TabOrder.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        visited.prepend(e.focused());
    }
    QCOMPARE(visited, TabOrder);
}

void WindowTest::optionButtonsAreOneStopEnteredAtTheSelectedOne() {
    testing::TempDir dir;
    Editor e;
    e.setFileName(dir / "none.sav");
    e.click("optSlot2");
    QCOMPARE(e.vars.CurrentSlot, 3);
    e.click("txt_FileName");
    // Leave the group from another button than the selected one, as Qt remembers that.
    e["optSlot1"]->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(e.focused(), QString("cmbDifficulty"));

    e.click("cmdLoad"); // no such file: four empty slots, and back to slot 1
    QCOMPARE(e.vars.CurrentSlot, 1);
    e.click("cmdSave");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(e.focused(), QString("optSlot0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(e.focused(), QString("cmbDifficulty"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(e.focused(), QString("optSlot0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(e.focused(), QString("cmdSave"));
}

void WindowTest::enterAndEscapeTriggerNoCommand_data() {
    QTest::addColumn<QString>("control");
    for (const char* name : {"txt_FileName", "txtHealth", "txtCells_c", "cmbLevel", "cmbBrightness", "chkFists",
                             "chkMessages", "optSlot0"})
        QTest::newRow(name) << QString(name);
}

void WindowTest::enterAndEscapeTriggerNoCommand() {
    QFETCH(QString, control);
    testing::TempDir dir;
    Editor e;
    e.setFileName(dir / "enter.sav");
    QWidget* w = e[control.toLatin1().constData()];
    w->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w->hasFocus());
    ModalWatcher watcher;
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(w, static_cast<Qt::Key>(key));
    QTest::qWait(50);
    QVERIFY(watcher.boxes().empty());
    QVERIFY(e.window.isVisible());
    QVERIFY(!std::filesystem::exists(dir / "enter.sav"));
    QCOMPARE(e.vars.Slots, SlotTable{});
    QCOMPARE(e.vars.CurrentSlot, 1);
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
