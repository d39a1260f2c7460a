// The window's layout: every control in tab order, with its kind, frame,
// caption, place, size and font; a value control's row names the slot value
// it shows (SlotValues), from which a list takes its entries, and a label's
// row names the control it labels. Plain constant data, checked while
// compiling below, that every front end can read.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "slot_values.h"
#include "table_checks.h"

// Marks a caption for translation under the context TranslationContext,
// where lupdate files it; the window translates it when it builds the control.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif
// The same, for a text told apart from another of the same source by its
// disambiguation: {text, disambiguation}, as Qt has it.
#ifndef QT_TRANSLATE_NOOP3
#define QT_TRANSLATE_NOOP3(context, text, disambiguation) {text, disambiguation}
#endif

namespace vmx::layout {

enum class Kind { TextBox, CountBox, Label, Button, OptionButton, DropDownList, Frame, CheckBox };
enum class Font { Default, Pt9_75, Pt12 };

// The families of the window's fonts, in order of preference: MS Sans Serif,
// else a sans serif of similar width. Microsoft Sans Serif is its scalable
// twin on Windows; Liberation Sans is Debian's. The window and the page both
// take them from here.
inline constexpr std::array<std::string_view, 4> FontFamilies{"MS Sans Serif", "Microsoft Sans Serif",
                                                              "Liberation Sans", "Arial"};

// The point size of each Font, in its order.
inline constexpr std::array<double, 3> FontPoints{8.0, 9.75, 12.0};
constexpr double PointsOf(Font font) { return FontPoints[static_cast<std::size_t>(font)]; }
static_assert(PointsOf(Font::Default) == 8.0 && PointsOf(Font::Pt9_75) == 9.75 && PointsOf(Font::Pt12) == 12.0);

// Places and sizes are in twips; a control in a frame is placed relative to
// the frame's top-left corner.
inline constexpr int TwipsPerPixel = 15; // at 96 dpi
inline constexpr int ClientWidth = 7755;
inline constexpr int ClientHeight = 6855;

// A count box takes at most this many characters from the user.
inline constexpr int CountBoxMaxLength = 6;

// A caption's full form, for a layout that has room for it (the page on a
// touch screen): the window's caption may be cut short to fit its control in
// a language, the full form never is. The same English source as the caption
// where English needs no short form, told apart for the translators by the
// disambiguation FullForm.
struct FullCaption {
    std::string_view text;
    std::string_view disambiguation;
};
inline constexpr std::string_view FullForm = "full form";

struct Control {
    std::string_view name;
    Kind kind;
    std::string_view in;      // the frame that holds it; empty: the window
    std::string_view caption; // caption or initial text
    bool translated;          // the caption is translated (Tr), or shown as it stands (AsIs)
    int left, top, width, height;
    Font font;
    std::string_view shows = {};    // a count box, list or check box: the name of the slot value it shows
    std::string_view labelFor = {}; // a label: the control it names
    FullCaption full = {};          // a caption that a language cuts short: its full form
};

using enum Kind;
using enum Font;
inline constexpr bool Tr = true;
inline constexpr bool AsIs = false;

// The context under which lupdate files the captions marked here.
inline constexpr const char* TranslationContext = "vmx::layout";

// In tab order. The option buttons share the name optSlot with their index.
// The file dialog (Common_Dialog) has no place on the window: it is made
// when Browse runs. The game's own names (the list entries and "BFG 9000"),
// the file name and "..." are not translated (AsIs).
inline constexpr std::array<Control, 56> Controls{{
//   name             kind          in        caption                                                    tr     left   top width height font     shows / label for / full form
    {"txt_FileName",  TextBox,      "",       "Doom.sav",                                                AsIs,   960,  120, 4575,  285, Default},
    {"Label1",        Label,        "",       QT_TRANSLATE_NOOP("vmx::layout", "File:"),                 Tr,     120,  120,  615,  255, Pt9_75,  "",                   "txt_FileName",  QT_TRANSLATE_NOOP3("vmx::layout", "File:", "full form")},
    {"cmdBrowse",     Button,       "",       "...",                                                     AsIs,  5640,  120,  375,  255, Default},
    {"cmdLoad",       Button,       "",       QT_TRANSLATE_NOOP("vmx::layout", "Load"),                  Tr,    6120,  120,  735,  375, Pt9_75,  "",                   "",              QT_TRANSLATE_NOOP3("vmx::layout", "Load", "full form")},
    {"cmdSave",       Button,       "",       QT_TRANSLATE_NOOP("vmx::layout", "Save"),                  Tr,    6960,  120,  735,  375, Pt9_75},
    {"Label2",        Label,        "",       QT_TRANSLATE_NOOP("vmx::layout", "Save Slot:"),            Tr,     120,  600,  975,  255, Pt9_75},
    {"optSlot0",      OptionButton, "",       QT_TRANSLATE_NOOP("vmx::layout", "Slot 1"),                Tr,    1440,  600,  855,  255, Pt9_75},
    {"optSlot1",      OptionButton, "",       QT_TRANSLATE_NOOP("vmx::layout", "Slot 2"),                Tr,    2520,  600,  855,  255, Pt9_75},
    {"optSlot2",      OptionButton, "",       QT_TRANSLATE_NOOP("vmx::layout", "Slot 3"),                Tr,    3600,  600,  855,  255, Pt9_75},
    {"optSlot3",      OptionButton, "",       QT_TRANSLATE_NOOP("vmx::layout", "Slot 4"),                Tr,    4680,  600,  855,  255, Pt9_75},
    {"Label3",        Label,        "",       QT_TRANSLATE_NOOP("vmx::layout", "Difficulty"),            Tr,     120, 1080,  735,  255, Pt9_75,  "",                   "cmbDifficulty", QT_TRANSLATE_NOOP3("vmx::layout", "Difficulty", "full form")},
    {"cmbDifficulty", DropDownList, "",       "",                                                        AsIs,   960, 1080, 2055,  315, Default, "difficulty"},
    {"Label4",        Label,        "",       QT_TRANSLATE_NOOP("vmx::layout", "Level"),                 Tr,    3360, 1080,  495,  255, Pt9_75,  "",                   "cmbLevel",      QT_TRANSLATE_NOOP3("vmx::layout", "Level", "full form")},
    {"cmbLevel",      DropDownList, "",       "",                                                        AsIs,  3960, 1080, 2415,  315, Default, "level"},
    {"Label5",        Label,        "",       QT_TRANSLATE_NOOP("vmx::layout", "Health"),                Tr,     120, 1560,  615,  255, Pt9_75,  "", "txtHealth"},
    {"Label6",        Label,        "",       QT_TRANSLATE_NOOP("vmx::layout", "Armour"),                Tr,    1920, 1560,  735,  255, Pt9_75,  "", "txtArmour"},
    {"txtHealth",     CountBox,     "",       "100",                                                     AsIs,   840, 1560,  735,  285, Default, "health"},
    {"txtArmour",     CountBox,     "",       "100",                                                     AsIs,  2760, 1560,  735,  285, Default, "armour"},
    {"Label7",        Label,        "",       QT_TRANSLATE_NOOP("vmx::layout", "Weapon"),                Tr,    3720, 1560,  855,  255, Pt9_75,  "", "cmbWeapon"},
    {"cmbWeapon",     DropDownList, "",       "",                                                        AsIs,  4680, 1560, 1575,  315, Default, "weapon"},
    {"Frame1",        Frame,        "",       QT_TRANSLATE_NOOP("vmx::layout", "Options"),               Tr,     120, 2040, 6135, 1215, Pt9_75},
    {"chkMessages",   CheckBox,     "Frame1", QT_TRANSLATE_NOOP("vmx::layout", "Messages"),              Tr,     240,  360, 1455,  255, Pt9_75,  "messages"},
    {"chkMusic",      CheckBox,     "Frame1", QT_TRANSLATE_NOOP("vmx::layout", "Music"),                 Tr,    1920,  360,  975,  255, Pt9_75,  "music",              "",              QT_TRANSLATE_NOOP3("vmx::layout", "Music", "full form")},
    {"chkSFX",        CheckBox,     "Frame1", QT_TRANSLATE_NOOP("vmx::layout", "SFX"),                   Tr,    3000,  360,  855,  255, Pt9_75,  "soundEffects",       "",              QT_TRANSLATE_NOOP3("vmx::layout", "Sound Effects", "full form")},
    {"chkLight",      CheckBox,     "Frame1", QT_TRANSLATE_NOOP("vmx::layout", "Dynamic Lighting"),      Tr,    4080,  360, 1935,  255, Pt9_75,  "dynamicLighting"},
    {"chkAutorun",    CheckBox,     "Frame1", QT_TRANSLATE_NOOP("vmx::layout", "Autorun"),               Tr,     240,  720, 1095,  255, Pt9_75,  "autorun",            "",              QT_TRANSLATE_NOOP3("vmx::layout", "Autorun", "full form")},
    {"Label8",        Label,        "Frame1", QT_TRANSLATE_NOOP("vmx::layout", "Brightness"),            Tr,    1920,  720, 1215,  255, Pt9_75,  "", "cmbBrightness"},
    {"Frame2",        Frame,        "",       QT_TRANSLATE_NOOP("vmx::layout", "Weapons"),               Tr,     120, 3360, 6135, 1095, Pt9_75},
    {"chkFists",      CheckBox,     "Frame2", QT_TRANSLATE_NOOP("vmx::layout", "Fists"),                 Tr,     120,  360, 1095,  255, Pt9_75,  "ownsFists"},
    {"chkPistol",     CheckBox,     "Frame2", QT_TRANSLATE_NOOP("vmx::layout", "Pistol"),                Tr,    1080,  360, 1095,  255, Pt9_75,  "ownsPistol"},
    {"chkShotgun",    CheckBox,     "Frame2", QT_TRANSLATE_NOOP("vmx::layout", "Shotgun"),               Tr,    2160,  360, 1095,  255, Pt9_75,  "ownsShotgun",        "",              QT_TRANSLATE_NOOP3("vmx::layout", "Shotgun", "full form")},
    {"chkChaingun",   CheckBox,     "Frame2", QT_TRANSLATE_NOOP("vmx::layout", "Chaingun"),              Tr,    3360,  360, 1215,  255, Pt9_75,  "ownsChaingun",       "",              QT_TRANSLATE_NOOP3("vmx::layout", "Chaingun", "full form")},
    {"chkRcktLnch",   CheckBox,     "Frame2", QT_TRANSLATE_NOOP("vmx::layout", "Rocket Launcher"),       Tr,     120,  720, 1935,  255, Pt9_75,  "ownsRocketLauncher"},
    {"chkPlasma",     CheckBox,     "Frame2", QT_TRANSLATE_NOOP("vmx::layout", "Plasma Rifle"),          Tr,    2160,  720, 1455,  255, Pt9_75,  "ownsPlasmaRifle",    "",              QT_TRANSLATE_NOOP3("vmx::layout", "Plasma Rifle", "full form")},
    {"chkBfg9000",    CheckBox,     "Frame2", "BFG 9000",                                                AsIs,  3840,  720, 1215,  255, Pt9_75,  "ownsBfg9000"},
    {"chkChainsaw",   CheckBox,     "Frame2", QT_TRANSLATE_NOOP("vmx::layout", "Chainsaw"),              Tr,    4800,  360, 1215,  255, Pt9_75,  "ownsChainsaw",       "",              QT_TRANSLATE_NOOP3("vmx::layout", "Chainsaw", "full form")},
    {"cmbBrightness", DropDownList, "Frame1", "",                                                        AsIs,  3120,  720,  615,  315, Default, "brightness"},
    {"cmdExit",       Button,       "",       QT_TRANSLATE_NOOP("vmx::layout", "Exit"),                  Tr,    6360, 6120, 1215,  495, Pt12},
    {"Frame3",        Frame,        "",       QT_TRANSLATE_NOOP("vmx::layout", "Ammunition"),            Tr,     120, 4560, 6135, 2175, Pt9_75},
    {"txtCells_c",    CountBox,     "Frame3", "100",                                                     AsIs,  1800, 1800,  735,  285, Default, "cells"},
    {"txtCells_m",    CountBox,     "Frame3", "100",                                                     AsIs,  5280, 1800,  735,  285, Default, "maxCells"},
    {"txtRockets_c",  CountBox,     "Frame3", "100",                                                     AsIs,  1800, 1320,  735,  285, Default, "rockets"},
    {"txtRockets_m",  CountBox,     "Frame3", "100",                                                     AsIs,  5280, 1320,  735,  285, Default, "maxRockets"},
    {"txtShells_c",   CountBox,     "Frame3", "100",                                                     AsIs,  1800,  840,  735,  285, Default, "shells"},
    {"txtShells_m",   CountBox,     "Frame3", "100",                                                     AsIs,  5280,  840,  735,  285, Default, "maxShells"},
    {"txtBullets_m",  CountBox,     "Frame3", "100",                                                     AsIs,  5280,  360,  735,  285, Default, "maxBullets"},
    {"txtBullets_c",  CountBox,     "Frame3", "100",                                                     AsIs,  1800,  360,  735,  285, Default, "bullets"},
    {"Label16",       Label,        "Frame3", QT_TRANSLATE_NOOP("vmx::layout", "Current Cells"),         Tr,     120, 1800, 1455,  255, Pt9_75,  "",                   "txtCells_c",    QT_TRANSLATE_NOOP3("vmx::layout", "Current Cells", "full form")},
    {"Label15",       Label,        "Frame3", QT_TRANSLATE_NOOP("vmx::layout", "Maximum Cells"),         Tr,    3480, 1800, 1695,  255, Pt9_75,  "",                   "txtCells_m",    QT_TRANSLATE_NOOP3("vmx::layout", "Maximum Cells", "full form")},
    {"Label14",       Label,        "Frame3", QT_TRANSLATE_NOOP("vmx::layout", "Current Rockets"),       Tr,     120, 1320, 1455,  255, Pt9_75,  "",                   "txtRockets_c",  QT_TRANSLATE_NOOP3("vmx::layout", "Current Rockets", "full form")},
    {"Label13",       Label,        "Frame3", QT_TRANSLATE_NOOP("vmx::layout", "Maximum Rockets"),       Tr,    3480, 1320, 1695,  255, Pt9_75,  "",                   "txtRockets_m",  QT_TRANSLATE_NOOP3("vmx::layout", "Maximum Rockets", "full form")},
    {"Label12",       Label,        "Frame3", QT_TRANSLATE_NOOP("vmx::layout", "Current Shells"),        Tr,     120,  840, 1455,  255, Pt9_75,  "",                   "txtShells_c",   QT_TRANSLATE_NOOP3("vmx::layout", "Current Shells", "full form")},
    {"Label11",       Label,        "Frame3", QT_TRANSLATE_NOOP("vmx::layout", "Maximum Shells"),        Tr,    3480,  840, 1695,  255, Pt9_75,  "",                   "txtShells_m",   QT_TRANSLATE_NOOP3("vmx::layout", "Maximum Shells", "full form")},
    {"Label10",       Label,        "Frame3", QT_TRANSLATE_NOOP("vmx::layout", "Maximum Bullets"),       Tr,    3480,  360, 1695,  255, Pt9_75,  "",                   "txtBullets_m",  QT_TRANSLATE_NOOP3("vmx::layout", "Maximum Bullets", "full form")},
    {"Label9",        Label,        "Frame3", QT_TRANSLATE_NOOP("vmx::layout", "Current Bullets"),       Tr,     120,  360, 1455,  255, Pt9_75,  "",                   "txtBullets_c",  QT_TRANSLATE_NOOP3("vmx::layout", "Current Bullets", "full form")},
    {"cmdAbout",      Button,       "",       QT_TRANSLATE_NOOP("vmx::layout", "About"),                 Tr,    6360, 5400, 1215,  495, Pt12},
}};

// The row of the control with this name; no such name does not compile
// where the row is needed while compiling.
consteval std::size_t Row(std::string_view name) {
    for (std::size_t i = 0; i < Controls.size(); ++i)
        if (Controls[i].name == name) return i;
    throw "no control of that name";
}

// The place in SlotValues of the value with this name; SlotValues.size()
// where none has it.
constexpr std::size_t ValueIndex(std::string_view name) {
    return FindSlotValue(name).value_or(SlotValues.size());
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

// A list's entries: those of the value it shows.
constexpr std::span<const std::string_view> EntriesOf(const Control& c) {
    const std::size_t v = ValueIndex(c.shows);
    return v < SlotValues.size() ? vmx::EntriesOf(SlotValues[v].field) : std::span<const std::string_view>{};
}

// The row of the control that shows each value of SlotValues, in its order;
// the table's size where none does.
constexpr auto ValueRowsOf(std::span<const Control> controls) {
    std::array<std::size_t, SlotValues.size()> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = controls.size();
        for (std::size_t r = 0; r < controls.size(); ++r)
            if (controls[r].shows == SlotValues[i].name) rows[i] = r;
    }
    return rows;
}
inline constexpr auto ValueRows = ValueRowsOf(Controls);

// A stop of the tab order: a control that takes the focus, or a group of
// option buttons (the rows from `row`, `count` of them), which is one stop,
// entered at the selected button.
struct TabStop {
    std::size_t row;
    std::size_t count = 1;
};

constexpr bool TakesFocus(const Control& c) { return c.kind != Label && c.kind != Frame; }

// The tab order: the table's order, each run of option buttons one stop.
// Gives the number of stops where `stops` is empty, else fills it.
constexpr std::size_t TabStopsOf(std::span<const Control> controls, std::span<TabStop> stops = {}) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!TakesFocus(controls[i])) continue;
        TabStop stop{i};
        if (controls[i].kind == OptionButton)
            while (i + 1 < controls.size() && controls[i + 1].kind == OptionButton) ++i, ++stop.count;
        if (!stops.empty()) stops[n] = stop;
        ++n;
    }
    return n;
}
inline constexpr auto TabStops = [] {
    std::array<TabStop, TabStopsOf(Controls)> stops{};
    TabStopsOf(Controls, stops);
    return stops;
}();

// Each check takes the table, so that a test can show it refusing a broken one.
namespace checks {
constexpr bool NamesAreUnique(std::span<const Control> controls) { return ui::NoTwoRowsAlike(controls, &Control::name); }
// A frame comes before the controls it holds, so it is built first.
constexpr bool FramesComeFirst(std::span<const Control> controls) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].in.empty()) continue;
        bool found = false;
        for (std::size_t j = 0; j < i; ++j) found = found || (controls[j].name == controls[i].in && controls[j].kind == Frame);
        if (!found) return false;
    }
    return true;
}
// A label names a control that takes the focus (not a label or a frame).
constexpr bool LabelsNameControls(std::span<const Control> controls) {
    for (const auto& c : controls) {
        if (c.labelFor.empty()) continue;
        if (c.kind != Label) return false;
        bool found = false;
        for (const auto& d : controls) found = found || (d.name == c.labelFor && d.kind != Label && d.kind != Frame);
        if (!found) return false;
    }
    return true;
}
// Exactly the count boxes, lists and check boxes show a value, each one
// that exists, with a control of the kind the value needs.
constexpr bool ValueControlsShowValues(std::span<const Control> controls) {
    for (const auto& c : controls) {
        const bool valueKind = c.kind == CountBox || c.kind == DropDownList || c.kind == CheckBox;
        if (valueKind != !c.shows.empty()) return false;
        if (c.shows.empty()) continue;
        const std::size_t v = ValueIndex(c.shows);
        if (v == SlotValues.size() || c.kind != KindFor(SlotValues[v].field)) return false;
    }
    return true;
}
// Every slot value is shown by exactly one control, so that a slot is shown
// and stored whole.
constexpr bool EveryValueShownOnce(std::span<const Control> controls) {
    for (const auto& v : SlotValues) {
        int shown = 0;
        for (const auto& c : controls) shown += c.shows == v.name;
        if (shown != 1) return false;
    }
    return true;
}
// Only a caption that is the program's own words is translated: not a box's
// text or an empty one.
constexpr bool OnlyCaptionsTranslated(std::span<const Control> controls) {
    for (const auto& c : controls)
        if (c.translated && (c.caption.empty() || c.kind == TextBox || c.kind == CountBox || c.kind == DropDownList))
            return false;
    return true;
}
// A full form belongs to a caption that is translated and shown as words
// (not a box's text), and is told apart by FullForm alone.
constexpr bool FullFormsOfCaptions(std::span<const Control> controls) {
    for (const auto& c : controls) {
        if (c.full.text.empty() && c.full.disambiguation.empty()) continue;
        if (!c.translated || c.full.text.empty() || c.full.disambiguation != FullForm) return false;
        if (c.kind == TextBox || c.kind == CountBox || c.kind == DropDownList) return false;
    }
    return true;
}
constexpr bool FitsTheWindow(std::span<const Control> controls) {
    for (const auto& c : controls)
        if (c.in.empty() && (c.left + c.width > ClientWidth || c.top + c.height > ClientHeight)) return false;
    return true;
}
static_assert(NamesAreUnique(Controls));
static_assert(FramesComeFirst(Controls));
static_assert(LabelsNameControls(Controls));
static_assert(ValueControlsShowValues(Controls));
static_assert(EveryValueShownOnce(Controls));
static_assert(OnlyCaptionsTranslated(Controls));
static_assert(FullFormsOfCaptions(Controls));
static_assert(FitsTheWindow(Controls));
} // namespace checks

} // namespace vmx::layout
