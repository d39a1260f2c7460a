// Showing a slot in the window, taking it back, and switching slots.
#include "gui.h"

using namespace vmx;
using namespace vmx::gui;

class SlotsTest : public QObject {
    Q_OBJECT
private slots:
    void aRecordShowsEveryFieldInItsControl();
    void showingAndStoringUneditedKeepsEveryInterpretedField();
    void aRecordWithItsOwnConstantsComesBackByteForByte();
    void aSlotWithoutAGameShowsTheDefaultsWhateverItHolds_data();
    void aSlotWithoutAGameShowsTheDefaultsWhateverItHolds();
    void leavingASlotStoresTheWindowIntoIt();
    void switchingKeepsEveryEdit();
    void arrowKeysChooseASlotLikeAClick();
    void storingWritesTheSlotCodeOfTheSlot();
    void optionsAndBrightnessShowAndStoreBack();
    void greyedWeaponShowsGreyedAndStoresBackAsTwo();
    void theUserOnlyEverChecksOrUnchecks();
    void countsAtTheEndsShowAsDigits();
    void aSlotThatCannotBeShownIsRefusedWhole_data();
    void aSlotThatCannotBeShownIsRefusedWhole();
};

void SlotsTest::aRecordShowsEveryFieldInItsControl() {
    SaveSlot r = SampleRecord(2);
    r.level = 24;
    r.difficulty = 3;
    r.currentWeapon = 6;
    r.options = 0b011'01001; // brightness 3, messages, dynamic lighting
    Loaded e({r, {}, {}, {}});
    QCOMPARE(e.text("txtHealth"), QString::number(WordToCount(r.health.littleEndianWord())));
    QCOMPARE(e.text("txtArmour"), QString::number(WordToCount(r.armour.littleEndianWord())));
    QCOMPARE(e.text("txtRockets_m"), QString::number(WordToCount(r.maxRockets.littleEndianWord())));
    QCOMPARE(e.text("txtCells_c"), QString::number(WordToCount(r.cells.littleEndianWord())));
    QCOMPARE(e[ "cmbLevel"]->property("currentText").toString(), QString("24 - Military Base"));
    QCOMPARE(e["cmbDifficulty"]->property("currentText").toString(), QString("Nightmare!"));
    QCOMPARE(e["cmbWeapon"]->property("currentText").toString(), QString("BFG 9000"));
    QCOMPARE(e["cmbBrightness"]->property("currentText").toString(), QString(" 4"));
    QCOMPARE(e.check("chkMessages"), Qt::Checked);
    QCOMPARE(e.check("chkMusic"), Qt::Unchecked);
    QCOMPARE(e.check("chkSFX"), Qt::Unchecked);
    QCOMPARE(e.check("chkLight"), Qt::Checked);
    QCOMPARE(e.check("chkAutorun"), Qt::Unchecked);
    QCOMPARE(e.check("chkPlasma"), Qt::Checked);
    QCOMPARE(e.check("chkRcktLnch"), Qt::Unchecked);
    QCOMPARE(e.check("chkChaingun"), Qt::PartiallyChecked);
    QCOMPARE(e.check("chkShotgun"), Qt::Checked);
    QCOMPARE(e.check("chkPistol"), Qt::Unchecked);
    QCOMPARE(e.check("chkFists"), Qt::Checked);
    QCOMPARE(e.check("chkChainsaw"), Qt::Checked);
    QCOMPARE(e.check("chkBfg9000"), Qt::Unchecked);
}

// Through a switch away and back, every interpreted field and byte 1 stay;
// only the constants and the slot code are written anew.
void SlotsTest::showingAndStoringUneditedKeepsEveryInterpretedField() {
    SaveSlot r = SampleRecord(1);
    r.fixed3 = 99;
    r.fixed45 = 7;
    r.slotCode = 1;
    Loaded e({r, {}, {}, {}});
    e.click("optSlot1");
    SaveSlot expected = r;
    WriteConstants(expected, 1);
    QCOMPARE(BytesOf(e.vars.Slots(1)), BytesOf(expected));
    QCOMPARE(int(e.vars.Slots(1).opaque1), 8);
}

void SlotsTest::aRecordWithItsOwnConstantsComesBackByteForByte() {
    std::array<SaveSlot, 4> records{SampleRecord(0), SampleRecord(1), SampleRecord(2), SampleRecord(3)};
    for (int n = 1; n <= 4; ++n) WriteConstants(records[static_cast<std::size_t>(n - 1)], n);
    Loaded e(records);
    for (const char* option : {"optSlot1", "optSlot2", "optSlot3", "optSlot0"}) e.click(option);
    e.click("cmdSave");
    const Bytes saved = testing::ReadAll(e.path);
    for (int n = 1; n <= 4; ++n) QCOMPARE(RecordInFile(saved, n), BytesOf(records[static_cast<std::size_t>(n - 1)]));
}

void SlotsTest::aSlotWithoutAGameShowsTheDefaultsWhateverItHolds_data() {
    QTest::addColumn<int>("marker");
    QTest::newRow("0") << 0;
    QTest::newRow("1") << 1;
    QTest::newRow("254") << 254;
}

void SlotsTest::aSlotWithoutAGameShowsTheDefaultsWhateverItHolds() {
    QFETCH(int, marker);
    SaveSlot empty = SampleRecord(3);
    empty.marker = static_cast<std::uint8_t>(marker);
    empty.level = 200; // no such level: never looked at
    Loaded e({SampleRecord(1), {}, empty, {}});
    e.click("optSlot2");
    QCOMPARE(e.vars.CurrentSlot, 3);
    QCOMPARE(e.text("txtHealth"), QString("100"));
    QCOMPARE(e.text("txtShells_c"), QString("0"));
    QCOMPARE(e.text("txtShells_m"), QString("50"));
    QCOMPARE(e[ "cmbLevel"]->property("currentText").toString(), QString("01 - Hanger"));
    QCOMPARE(e.check("chkChaingun"), Qt::Unchecked);
    QCOMPARE(BytesOf(e.vars.Slots(3)), BytesOf(empty)); // showing changes no record

    // Stored without edits, it holds the defaults as a game; byte 1 stays.
    e.click("optSlot0");
    Bytes expected = DefaultRecord(3);
    expected[1] = empty.opaque1;
    QCOMPARE(BytesOf(e.vars.Slots(3)), expected);
}

void SlotsTest::leavingASlotStoresTheWindowIntoIt() {
    Editor e;
    e.click("optSlot2");
    QCOMPARE(e.vars.CurrentSlot, 3);
    QCOMPARE(BytesOf(e.vars.Slots(1)), DefaultRecord(1));
    QCOMPARE(BytesOf(e.vars.Slots(3)), Bytes(48, 0));
    QCOMPARE(e.text("txtHealth"), QString("100"));
    QVERIFY(e["optSlot2"]->property("checked").toBool());

    // Back on slot 1, its values come from its record now.
    e.vars.Slots(1).health.setLittleEndianWord(CountToWord(77));
    e.click("optSlot0");
    QCOMPARE(e.text("txtHealth"), QString("77"));
    QCOMPARE(BytesOf(e.vars.Slots(3)), DefaultRecord(3));
}

void SlotsTest::switchingKeepsEveryEdit() {
    Editor e;
    e.click("optSlot1");
    e.type("txtHealth", "50");
    e.click("chkShotgun");
    auto* level = static_cast<QComboBox*>(e["cmbLevel"]);
    level->setFocus(Qt::TabFocusReason);
    QTest::keyClick(level, Qt::Key_Down);
    e.click("optSlot3");
    QCOMPARE(e.text("txtHealth"), QString("100"));
    QCOMPARE(e.check("chkShotgun"), Qt::Unchecked);
    e.click("optSlot1");
    QCOMPARE(e.vars.CurrentSlot, 2);
    QCOMPARE(e.text("txtHealth"), QString("50"));
    QCOMPARE(e.check("chkShotgun"), Qt::Checked);
    QCOMPARE(level->currentIndex(), 2);
}

void SlotsTest::arrowKeysChooseASlotLikeAClick() {
    Editor e;
    e.type("txtHealth", "42");
    e.click("optSlot0");
    QTest::keyClick(e["optSlot0"], Qt::Key_Right);
    QCOMPARE(e.vars.CurrentSlot, 2);
    QVERIFY(e["optSlot1"]->property("checked").toBool());
    QCOMPARE(e.focused(), QString("optSlot1"));
    QCOMPARE(WordToCount(e.vars.Slots(1).health.littleEndianWord()), 42);
}

void SlotsTest::storingWritesTheSlotCodeOfTheSlot() {
    Editor e;
    for (const char* option : {"optSlot1", "optSlot2", "optSlot3", "optSlot0"}) e.click(option);
    for (int n = 1; n <= 4; ++n) QCOMPARE(int(e.vars.Slots(n).slotCode), 51 + n);
}

void SlotsTest::optionsAndBrightnessShowAndStoreBack() {
    SaveSlot all = SampleRecord(0), none = SampleRecord(0);
    all.options = 255;
    none.options = 32;
    Loaded e({all, none, {}, {}});
    for (const char* name : {"chkMessages", "chkMusic", "chkSFX", "chkLight", "chkAutorun"})
        QCOMPARE(e.check(name), Qt::Checked);
    QCOMPARE(e["cmbBrightness"]->property("currentText").toString(), QString(" 8"));
    e.click("optSlot1");
    QCOMPARE(int(e.vars.Slots(1).options), 255);
    for (const char* name : {"chkMessages", "chkMusic", "chkSFX", "chkLight", "chkAutorun"})
        QCOMPARE(e.check(name), Qt::Unchecked);
    QCOMPARE(e.position("cmbBrightness"), 1);

    // Picking an entry gives its position.
    auto* brightness = static_cast<QComboBox*>(e["cmbBrightness"]);
    brightness->setFocus(Qt::TabFocusReason);
    QTest::keyClick(brightness, Qt::Key_Home);
    e.click("chkAutorun");
    e.click("optSlot0");
    QCOMPARE(int(e.vars.Slots(2).options), 16);
}

void SlotsTest::greyedWeaponShowsGreyedAndStoresBackAsTwo() {
    SaveSlot r = SampleRecord(0);
    r.ownsBfg9000 = 2;
    r.ownsFists = 2;
    Loaded e({r, {}, {}, {}});
    QCOMPARE(e.check("chkBfg9000"), Qt::PartiallyChecked);
    e.click("optSlot1");
    QCOMPARE(int(e.vars.Slots(1).ownsBfg9000), 2);
    QCOMPARE(int(e.vars.Slots(1).ownsFists), 2);
    QCOMPARE(int(e.vars.Slots(1).ownsChaingun), 2);
}

void SlotsTest::theUserOnlyEverChecksOrUnchecks() {
    SaveSlot r = SampleRecord(0);
    r.ownsBfg9000 = 2;
    Loaded e({r, {}, {}, {}});
    QStringList seen;
    auto* bfg = e["chkBfg9000"];
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(bfg, Qt::LeftButton);
        seen << QString::number(e.check("chkBfg9000"));
    }
    QTest::keyClick(bfg, Qt::Key_Space);
    seen << QString::number(e.check("chkBfg9000"));
    // Greyed goes to checked, then the box moves between unchecked and checked only.
    QCOMPARE(seen, QStringList({"2", "0", "2", "0", "2"}));
    e.click("optSlot1");
    QCOMPARE(int(e.vars.Slots(1).ownsBfg9000), 1);
}

void SlotsTest::countsAtTheEndsShowAsDigits() {
    SaveSlot r = SampleRecord(0);
    r.health = {255, 255};
    r.armour = {0, 0};
    r.bullets = {128, 0};
    r.shells = {0, 1};
    Loaded e({r, {}, {}, {}});
    QCOMPARE(e.text("txtHealth"), QString("65535"));
    QCOMPARE(e.text("txtArmour"), QString("0"));
    QCOMPARE(e.text("txtBullets_c"), QString("32768"));
    QCOMPARE(e.text("txtShells_c"), QString("1"));
}

void SlotsTest::aSlotThatCannotBeShownIsRefusedWhole_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::newRow("level 25") << 4 << 25;
    QTest::newRow("difficulty 4") << 2 << 4;
    QTest::newRow("weapon in hand 8") << 23 << 8;
    QTest::newRow("plasma rifle 3") << 16 << 3;
    QTest::newRow("BFG 9000 255") << 31 << 255;
}

void SlotsTest::aSlotThatCannotBeShownIsRefusedWhole() {
    QFETCH(int, offset);
    QFETCH(int, value);
    SaveSlot odd = SampleRecord(2);
    reinterpret_cast<std::uint8_t*>(&odd)[offset] = static_cast<std::uint8_t>(value);
    Loaded e({SampleRecord(0), {}, odd, {}});

    e.type("txtHealth", "321");
    const QString level = e[ "cmbLevel"]->property("currentText").toString();
    ModalWatcher watcher;
    e.click("optSlot2");

    // The slot left was stored; the window stays on it.
    QCOMPARE(watcher.boxes().size(), std::size_t{1});
    QCOMPARE(watcher.boxes()[0].title, QString("Velmorandix"));
    QCOMPARE(watcher.boxes()[0].text, QString("Slot 3 holds values that cannot be shown."));
    QCOMPARE(e.vars.CurrentSlot, 1);
    QVERIFY(e["optSlot0"]->property("checked").toBool());
    QVERIFY(!e["optSlot2"]->property("checked").toBool());
    QCOMPARE(e.text("txtHealth"), QString("321"));
    QCOMPARE(e[ "cmbLevel"]->property("currentText").toString(), level);
    QCOMPARE(WordToCount(e.vars.Slots(1).health.littleEndianWord()), 321);
    QCOMPARE(BytesOf(e.vars.Slots(3)), BytesOf(odd));

    // Save writes the refused record back unchanged.
    e.click("cmdSave");
    QCOMPARE(RecordInFile(testing::ReadAll(e.path), 3), BytesOf(odd));
}

QTEST_MAIN(SlotsTest)
#include "slots_test.moc"
