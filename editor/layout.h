// The window's layout: every control in tab order, with its kind, frame,
// caption, place, size and font; a label's row names the control it labels,
// a list's row holds its entries. Checked while compiling below.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "slot_values.h"

// Marks a caption for translation under the context TranslationContext,
// where lupdate files it; the window translates it when it builds the control.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace vmx::layout {

enum class Kind { TextBox, CountBox, Label, Button, OptionButton, DropDownList, Frame, CheckBox };
enum class Font { Default, Pt9_75, Pt12 };

// Places and sizes are in twips; a control in a frame is placed relative to
// the frame's top-left corner.
inline constexpr int TwipsPerPixel = 15; // at 96 dpi
inline constexpr int ClientWidth = 7755;
inline constexpr int ClientHeight = 6855;

struct Control {
    std::string_view name;
    Kind kind;
    std::string_view in;      // the frame that holds it; empty: the window
    std::string_view caption; // caption or initial text
    int left, top, width, height;
    Font font;
    std::string_view labelFor = {};                  // a label: the control it names
    std::span<const std::string_view> entries = {};  // a list: its entries in order
};

using enum Kind;
using enum Font;

// The context under which lupdate files the captions marked here.
inline constexpr const char* TranslationContext = "vmx::layout";

// In tab order. The option buttons share the name optSlot with their index.
// The file dialog (Common_Dialog) has no place on the window: it is made
// when Browse runs. The game's own names (the list entries and "BFG 9000"),
// the file name and "..." are not translated.
inline constexpr std::array<Control, 56> Controls{{
//   name             kind          in        caption                                                left   top width height font   label for / entries
    {"txt_FileName",  TextBox,      "",       "Doom.sav",                                             960,  120, 4575,  285, Default},
    {"Label1",        Label,        "",       QT_TRANSLATE_NOOP("vmx::layout", "File:"),              120,  120,  615,  255, Pt9_75, "txt_FileName"},
    {"cmdBrowse",     Button,       "",       "...",                                                 5640,  120,  375,  255, Default},
    {"cmdLoad",       Button,       "",       QT_TRANSLATE_NOOP("vmx::layout", "Load"),              6120,  120,  735,  375, Pt9_75},
    {"cmdSave",       Button,       "",       QT_TRANSLATE_NOOP("vmx::layout", "Save"),              6960,  120,  735,  375, Pt9_75},
    {"Label2",        Label,        "",       QT_TRANSLATE_NOOP("vmx::layout", "Save Slot:"),         120,  600,  975,  255, Pt9_75},
    {"optSlot0",      OptionButton, "",       QT_TRANSLATE_NOOP("vmx::layout", "Slot 1"),            1440,  600,  855,  255, Pt9_75},
    {"optSlot1",      OptionButton, "",       QT_TRANSLATE_NOOP("vmx::layout", "Slot 2"),            2520,  600,  855,  255, Pt9_75},
    {"optSlot2",      OptionButton, "",       QT_TRANSLATE_NOOP("vmx::layout", "Slot 3"),            3600,  600,  855,  255, Pt9_75},
    {"optSlot3",      OptionButton, "",       QT_TRANSLATE_NOOP("vmx::layout", "Slot 4"),            4680,  600,  855,  255, Pt9_75},
    {"Label3",        Label,        "",       QT_TRANSLATE_NOOP("vmx::layout", "Difficulty"),         120, 1080,  735,  255, Pt9_75, "cmbDifficulty"},
    {"cmbDifficulty", DropDownList, "",       "",                                                     960, 1080, 2055,  315, Default, "", DifficultyNames},
    {"Label4",        Label,        "",       QT_TRANSLATE_NOOP("vmx::layout", "Level"),             3360, 1080,  495,  255, Pt9_75, "cmbLevel"},
    {"cmbLevel",      DropDownList, "",       "",                                                    3960, 1080, 2415,  315, Default, "", LevelNames},
    {"Label5",        Label,        "",       QT_TRANSLATE_NOOP("vmx::layout", "Health"),             120, 1560,  615,  255, Pt9_75, "txtHealth"},
    {"Label6",        Label,        "",       QT_TRANSLATE_NOOP("vmx::layout", "Armour"),            1920, 1560,  735,  255, Pt9_75, "txtArmour"},
    {"txtHealth",     CountBox,     "",       "100",                                                  840, 1560,  735,  285, Default},
    {"txtArmour",     CountBox,     "",       "100",                                                 2760, 1560,  735,  285, Default},
    {"Label7",        Label,        "",       QT_TRANSLATE_NOOP("vmx::layout", "Weapon"),            3720, 1560,  855,  255, Pt9_75, "cmbWeapon"},
    {"cmbWeapon",     DropDownList, "",       "",                                                    4680, 1560, 1575,  315, Default, "", WeaponNames},
    {"Frame1",        Frame,        "",       QT_TRANSLATE_NOOP("vmx::layout", "Options"),            120, 2040, 6135, 1215, Pt9_75},
    {"chkMessages",   CheckBox,     "Frame1", QT_TRANSLATE_NOOP("vmx::layout", "Messages"),           240,  360, 1455,  255, Pt9_75},
    {"chkMusic",      CheckBox,     "Frame1", QT_TRANSLATE_NOOP("vmx::layout", "Music"),             1920,  360,  975,  255, Pt9_75},
    {"chkSFX",        CheckBox,     "Frame1", QT_TRANSLATE_NOOP("vmx::layout", "SFX"),               3000,  360,  855,  255, Pt9_75},
    {"chkLight",      CheckBox,     "Frame1", QT_TRANSLATE_NOOP("vmx::layout", "Dynamic Lighting"),  4080,  360, 1935,  255, Pt9_75},
    {"chkAutorun",    CheckBox,     "Frame1", QT_TRANSLATE_NOOP("vmx::layout", "Autorun"),            240,  720, 1095,  255, Pt9_75},
    {"Label8",        Label,        "Frame1", QT_TRANSLATE_NOOP("vmx::layout", "Brightness"),        1920,  720, 1215,  255, Pt9_75, "cmbBrightness"},
    {"Frame2",        Frame,        "",       QT_TRANSLATE_NOOP("vmx::layout", "Weapons"),            120, 3360, 6135, 1095, Pt9_75},
    {"chkFists",      CheckBox,     "Frame2", QT_TRANSLATE_NOOP("vmx::layout", "Fists"),              120,  360, 1095,  255, Pt9_75},
    {"chkPistol",     CheckBox,     "Frame2", QT_TRANSLATE_NOOP("vmx::layout", "Pistol"),            1080,  360, 1095,  255, Pt9_75},
    {"chkShotgun",    CheckBox,     "Frame2", QT_TRANSLATE_NOOP("vmx::layout", "Shotgun"),           2160,  360, 1095,  255, Pt9_75},
    {"chkChaingun",   CheckBox,     "Frame2", QT_TRANSLATE_NOOP("vmx::layout", "Chaingun"),          3360,  360, 1215,  255, Pt9_75},
    {"chkRcktLnch",   CheckBox,     "Frame2", QT_TRANSLATE_NOOP("vmx::layout", "Rocket Launcher"),    120,  720, 1935,  255, Pt9_75},
    {"chkPlasma",     CheckBox,     "Frame2", QT_TRANSLATE_NOOP("vmx::layout", "Plasma Rifle"),      2160,  720, 1455,  255, Pt9_75},
    {"chkBfg9000",    CheckBox,     "Frame2", "BFG 9000",                                            3840,  720, 1215,  255, Pt9_75},
    {"chkChainsaw",   CheckBox,     "Frame2", QT_TRANSLATE_NOOP("vmx::layout", "Chainsaw"),          4800,  360, 1215,  255, Pt9_75},
    {"cmbBrightness", DropDownList, "Frame1", "",                                                    3120,  720,  615,  315, Default, "", BrightnessNames},
    {"cmdExit",       Button,       "",       QT_TRANSLATE_NOOP("vmx::layout", "Exit"),              6360, 6120, 1215,  495, Pt12},
    {"Frame3",        Frame,        "",       QT_TRANSLATE_NOOP("vmx::layout", "Ammunition"),         120, 4560, 6135, 2175, Pt9_75},
    {"txtCells_c",    CountBox,     "Frame3", "100",                                                 1800, 1800,  735,  285, Default},
    {"txtCells_m",    CountBox,     "Frame3", "100",                                                 5280, 1800,  735,  285, Default},
    {"txtRockets_c",  CountBox,     "Frame3", "100",                                                 1800, 1320,  735,  285, Default},
    {"txtRockets_m",  CountBox,     "Frame3", "100",                                                 5280, 1320,  735,  285, Default},
    {"txtShells_c",   CountBox,     "Frame3", "100",                                                 1800,  840,  735,  285, Default},
    {"txtShells_m",   CountBox,     "Frame3", "100",                                                 5280,  840,  735,  285, Default},
    {"txtBullets_m",  CountBox,     "Frame3", "100",                                                 5280,  360,  735,  285, Default},
    {"txtBullets_c",  CountBox,     "Frame3", "100",                                                 1800,  360,  735,  285, Default},
    {"Label16",       Label,        "Frame3", QT_TRANSLATE_NOOP("vmx::layout", "Current Cells"),      120, 1800, 1455,  255, Pt9_75, "txtCells_c"},
    {"Label15",       Label,        "Frame3", QT_TRANSLATE_NOOP("vmx::layout", "Maximum Cells"),     3480, 1800, 1695,  255, Pt9_75, "txtCells_m"},
    {"Label14",       Label,        "Frame3", QT_TRANSLATE_NOOP("vmx::layout", "Current Rockets"),    120, 1320, 1455,  255, Pt9_75, "txtRockets_c"},
    {"Label13",       Label,        "Frame3", QT_TRANSLATE_NOOP("vmx::layout", "Maximum Rockets"),   3480, 1320, 1695,  255, Pt9_75, "txtRockets_m"},
    {"Label12",       Label,        "Frame3", QT_TRANSLATE_NOOP("vmx::layout", "Current Shells"),     120,  840, 1455,  255, Pt9_75, "txtShells_c"},
    {"Label11",       Label,        "Frame3", QT_TRANSLATE_NOOP("vmx::layout", "Maximum Shells"),    3480,  840, 1695,  255, Pt9_75, "txtShells_m"},
    {"Label10",       Label,        "Frame3", QT_TRANSLATE_NOOP("vmx::layout", "Maximum Bullets"),   3480,  360, 1695,  255, Pt9_75, "txtBullets_m"},
    {"Label9",        Label,        "Frame3", QT_TRANSLATE_NOOP("vmx::layout", "Current Bullets"),    120,  360, 1455,  255, Pt9_75, "txtBullets_c"},
    {"cmdAbout",      Button,       "",       QT_TRANSLATE_NOOP("vmx::layout", "About"),             6360, 5400, 1215,  495, Pt12},
}};

// The row of the control with this name; no such name does not compile
// where the row is needed while compiling.
consteval std::size_t Row(std::string_view name) {
    for (std::size_t i = 0; i < Controls.size(); ++i)
        if (Controls[i].name == name) return i;
    throw "no control of that name";
}

constexpr bool IsKind(std::string_view name, Kind kind) {
    for (const auto& c : Controls)
        if (c.name == name) return c.kind == kind;
    return false;
}

// The kind of control that shows each kind of slot value.
constexpr Kind KindFor(const ValueField& field) {
    struct {
        constexpr Kind operator()(const CountField&) const { return CountBox; }
        constexpr Kind operator()(const ListField&) const { return DropDownList; }
        constexpr Kind operator()(const WeaponFlag&) const { return CheckBox; }
        constexpr Kind operator()(const OptionFlag&) const { return CheckBox; }
        constexpr Kind operator()(const BrightnessBits&) const { return DropDownList; }
    } kind;
    return std::visit(kind, field);
}

// The rows of the 27 value controls, in the order of SlotValues.
inline constexpr auto ValueRows = [] {
    std::array<std::size_t, SlotValues.size()> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = Controls.size();
        for (std::size_t r = 0; r < Controls.size(); ++r)
            if (Controls[r].name == SlotValues[i].control) rows[i] = r;
    }
    return rows;
}();

namespace checks {
constexpr bool NamesAreUnique() {
    for (std::size_t i = 0; i < Controls.size(); ++i)
        for (std::size_t j = i + 1; j < Controls.size(); ++j)
            if (Controls[i].name == Controls[j].name) return false;
    return true;
}
// A frame comes before the controls it holds, so it is built first.
constexpr bool FramesComeFirst() {
    for (std::size_t i = 0; i < Controls.size(); ++i) {
        if (Controls[i].in.empty()) continue;
        bool found = false;
        for (std::size_t j = 0; j < i; ++j) found = found || (Controls[j].name == Controls[i].in && Controls[j].kind == Frame);
        if (!found) return false;
    }
    return true;
}
constexpr bool LabelsNameControls() {
    for (const auto& c : Controls) {
        if (c.labelFor.empty()) continue;
        if (c.kind != Label || IsKind(c.labelFor, Label) || IsKind(c.labelFor, Frame)) return false;
        bool found = false;
        for (const auto& d : Controls) found = found || d.name == c.labelFor;
        if (!found) return false;
    }
    return true;
}
constexpr bool OnlyListsHaveEntries() {
    for (const auto& c : Controls)
        if ((c.kind == DropDownList) == c.entries.empty()) return false;
    return true;
}
// Every slot value is shown by a control of the kind it needs, whose list
// (if any) has exactly the value's entries.
constexpr bool ValueControlsMatch() {
    for (std::size_t i = 0; i < SlotValues.size(); ++i) {
        if (ValueRows[i] == Controls.size()) return false;
        const Control& c = Controls[ValueRows[i]];
        if (c.kind != KindFor(SlotValues[i].field)) return false;
        if (c.kind == DropDownList && static_cast<int>(c.entries.size()) != RangeOf(SlotValues[i]).max + 1) return false;
    }
    return true;
}
constexpr bool FitsTheWindow() {
    for (const auto& c : Controls)
        if (c.in.empty() && (c.left + c.width > ClientWidth || c.top + c.height > ClientHeight)) return false;
    return true;
}
static_assert(NamesAreUnique());
static_assert(FramesComeFirst());
static_assert(LabelsNameControls());
static_assert(OnlyListsHaveEntries());
static_assert(ValueControlsMatch());
static_assert(FitsTheWindow());
} // namespace checks

} // namespace vmx::layout
