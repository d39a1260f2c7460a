// The control table's compile-time checks refuse a table broken in the ways
// that matter; the real table passes them, or it would not compile.
#include <array>
#include <functional>
#include <span>

#include <gtest/gtest.h>

#include "layout.h"

namespace vmx::layout {
namespace {

using Table = std::array<Control, Controls.size()>;
using Check = bool (*)(std::span<const Control>);

struct Broken {
    const char* what;
    std::function<void(Table&)> breakIt;
    Check check;
};

const Broken Cases[] = {
    {"cmbWeapon shows the brightness", [](Table& t) { t[Row("cmbWeapon")].shows = "brightness"; },
     checks::EveryValueShownOnce},
    {"a value shown by no control", [](Table& t) { t[Row("cmbWeapon")].shows = "level"; t[Row("cmbLevel")].shows = ""; },
     checks::EveryValueShownOnce},
    {"a check box shows a list value", [](Table& t) { t[Row("chkFists")].shows = "weapon"; t[Row("cmbWeapon")].shows = "ownsFists"; },
     checks::ValueControlsShowValues},
    {"a count box shows a check box's value", [](Table& t) { t[Row("txtHealth")].shows = "ownsFists"; t[Row("chkFists")].shows = "health"; },
     checks::ValueControlsShowValues},
    {"a count box shows nothing", [](Table& t) { t[Row("txtHealth")].shows = ""; }, checks::ValueControlsShowValues},
    {"a value that does not exist", [](Table& t) { t[Row("txtHealth")].shows = "hp"; }, checks::ValueControlsShowValues},
    {"a label shows a value", [](Table& t) { t[Row("Label5")].shows = "health"; }, checks::ValueControlsShowValues},
    {"a label names a frame", [](Table& t) { t[Row("Label16")].labelFor = "Frame3"; }, checks::LabelsNameControls},
    {"a label names no control", [](Table& t) { t[Row("Label16")].labelFor = "txtCells"; }, checks::LabelsNameControls},
    {"a control before its frame", [](Table& t) { t[Row("chkMessages")].in = "Frame2"; }, checks::FramesComeFirst},
    {"two controls of one name", [](Table& t) { t[Row("Label2")].name = "Label1"; }, checks::NamesAreUnique},
    {"a button past the window's edge", [](Table& t) { t[Row("cmdExit")].left += 200; }, checks::FitsTheWindow},
    {"a count box's number translated", [](Table& t) { t[Row("txtHealth")].translated = true; }, checks::OnlyCaptionsTranslated},
    {"a full form of a caption shown as it stands", [](Table& t) { t[Row("chkBfg9000")].full = {"BFG 9000", FullForm}; },
     checks::FullFormsOfCaptions},
    {"a full form without its disambiguation", [](Table& t) { t[Row("Label3")].full.disambiguation = ""; },
     checks::FullFormsOfCaptions},
    {"an empty caption translated", [](Table& t) { t[Row("cmbLevel")].translated = true; }, checks::OnlyCaptionsTranslated},
};

TEST(LayoutChecks, RefuseABrokenTable) {
    for (const Broken& c : Cases) {
        Table t = Controls;
        ASSERT_TRUE(c.check(t)) << c.what;
        c.breakIt(t);
        EXPECT_FALSE(c.check(t)) << c.what;
    }
}

// The option buttons are one stop between Save and the first list; every
// other control that takes the focus is one.
TEST(TabStops, OneForEachControlAndOneForTheSlotGroup) {
    ASSERT_EQ(TabStops.size(), 34u);
    EXPECT_EQ(Controls[TabStops[0].row].name, "txt_FileName");
    EXPECT_EQ(Controls[TabStops[3].row].name, "cmdSave");
    EXPECT_EQ(Controls[TabStops[4].row].name, "optSlot0");
    EXPECT_EQ(TabStops[4].count, 4u);
    EXPECT_EQ(Controls[TabStops[5].row].name, "cmbDifficulty");
    EXPECT_EQ(Controls[TabStops.back().row].name, "cmdAbout");
}

} // namespace
} // namespace vmx::layout
