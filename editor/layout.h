// The window's layout: every control with its kind, frame, caption, place,
// size, font and tab position, and the entries of the four lists.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace vmx::layout {

enum class Kind { TextBox, CountBox, Label, Button, OptionButton, DropDownList, Frame, CheckBox };
enum class Font { Default, Pt9_75, Pt12 };

// Places and sizes are in twips; a control in a frame is placed relative to
// the frame's top-left corner.
inline constexpr int TwipsPerPixel = 15; // at 96 dpi
inline constexpr int ClientWidth = 7755;
inline constexpr int ClientHeight = 6855;

struct Control {
    int tab;
    std::string_view name;
    Kind kind;
    std::string_view in; // the frame that holds it; empty: the window
    std::string_view caption; // caption or initial text
    int left, top, width, height;
    Font font;
};

using enum Kind;
using enum Font;

// In tab order. The option buttons share the name optSlot with their index.
// The file dialog (Common_Dialog) has no place on the window: it is made
// when Browse runs.
inline constexpr std::array<Control, 56> Controls{{
//  tab  name             kind          in        caption               left   top  width height font
    { 0, "txt_FileName",  TextBox,      "",       "Doom.sav",            960,  120, 4575,  285, Default},
    { 1, "Label1",        Label,        "",       "File:",               120,  120,  615,  255, Pt9_75},
    { 2, "cmdBrowse",     Button,       "",       "...",                5640,  120,  375,  255, Default},
    { 3, "cmdLoad",       Button,       "",       "Load",               6120,  120,  735,  375, Pt9_75},
    { 4, "cmdSave",       Button,       "",       "Save",               6960,  120,  735,  375, Pt9_75},
    { 5, "Label2",        Label,        "",       "Save Slot:",          120,  600,  975,  255, Pt9_75},
    { 6, "optSlot0",      OptionButton, "",       "Slot 1",             1440,  600,  855,  255, Pt9_75},
    { 7, "optSlot1",      OptionButton, "",       "Slot 2",             2520,  600,  855,  255, Pt9_75},
    { 8, "optSlot2",      OptionButton, "",       "Slot 3",             3600,  600,  855,  255, Pt9_75},
    { 9, "optSlot3",      OptionButton, "",       "Slot 4",             4680,  600,  855,  255, Pt9_75},
    {10, "Label3",        Label,        "",       "Difficulty",          120, 1080,  735,  255, Pt9_75},
    {11, "cmbDifficulty", DropDownList, "",       "",                    960, 1080, 2055,  315, Default},
    {12, "Label4",        Label,        "",       "Level",              3360, 1080,  495,  255, Pt9_75},
    {13, "cmbLevel",      DropDownList, "",       "",                   3960, 1080, 2415,  315, Default},
    {14, "Label5",        Label,        "",       "Health",              120, 1560,  615,  255, Pt9_75},
    {15, "Label6",        Label,        "",       "Armour",             1920, 1560,  735,  255, Pt9_75},
    {16, "txtHealth",     CountBox,     "",       "100",                 840, 1560,  735,  285, Default},
    {17, "txtArmour",     CountBox,     "",       "100",                2760, 1560,  735,  285, Default},
    {18, "Label7",        Label,        "",       "Weapon",             3720, 1560,  855,  255, Pt9_75},
    {19, "cmbWeapon",     DropDownList, "",       "",                   4680, 1560, 1575,  315, Default},
    {20, "Frame1",        Frame,        "",       "Options",             120, 2040, 6135, 1215, Pt9_75},
    {21, "chkMessages",   CheckBox,     "Frame1", "Messages",            240,  360, 1455,  255, Pt9_75},
    {22, "chkMusic",      CheckBox,     "Frame1", "Music",              1920,  360,  975,  255, Pt9_75},
    {23, "chkSFX",        CheckBox,     "Frame1", "SFX",                3000,  360,  855,  255, Pt9_75},
    {24, "chkLight",      CheckBox,     "Frame1", "Dynamic Lighting",   4080,  360, 1935,  255, Pt9_75},
    {25, "chkAutorun",    CheckBox,     "Frame1", "Autorun",             240,  720, 1095,  255, Pt9_75},
    {26, "Label8",        Label,        "Frame1", "Brightness",         1920,  720, 1215,  255, Pt9_75},
    {27, "Frame2",        Frame,        "",       "Weapons",             120, 3360, 6135, 1095, Pt9_75},
    {28, "chkFists",      CheckBox,     "Frame2", "Fists",               120,  360, 1095,  255, Pt9_75},
    {29, "chkPistol",     CheckBox,     "Frame2", "Pistol",             1080,  360, 1095,  255, Pt9_75},
    {30, "chkShotgun",    CheckBox,     "Frame2", "Shotgun",            2160,  360, 1095,  255, Pt9_75},
    {31, "chkChaingun",   CheckBox,     "Frame2", "Chaingun",           3360,  360, 1215,  255, Pt9_75},
    {32, "chkRcktLnch",   CheckBox,     "Frame2", "Rocket Launcher",     120,  720, 1935,  255, Pt9_75},
    {33, "chkPlasma",     CheckBox,     "Frame2", "Plasma Rifle",       2160,  720, 1455,  255, Pt9_75},
    {34, "chkBfg9000",    CheckBox,     "Frame2", "BFG 9000",           3840,  720, 1215,  255, Pt9_75},
    {35, "chkChainsaw",   CheckBox,     "Frame2", "Chainsaw",           4800,  360, 1215,  255, Pt9_75},
    {36, "cmbBrightness", DropDownList, "Frame1", "",                   3120,  720,  615,  315, Default},
    {37, "cmdExit",       Button,       "",       "Exit",               6360, 6120, 1215,  495, Pt12},
    {38, "Frame3",        Frame,        "",       "Ammunition",          120, 4560, 6135, 2175, Pt9_75},
    {39, "txtCells_c",    CountBox,     "Frame3", "100",                1800, 1800,  735,  285, Default},
    {40, "txtCells_m",    CountBox,     "Frame3", "100",                5280, 1800,  735,  285, Default},
    {41, "txtRockets_c",  CountBox,     "Frame3", "100",                1800, 1320,  735,  285, Default},
    {42, "txtRockets_m",  CountBox,     "Frame3", "100",                5280, 1320,  735,  285, Default},
    {43, "txtShells_c",   CountBox,     "Frame3", "100",                1800,  840,  735,  285, Default},
    {44, "txtShells_m",   CountBox,     "Frame3", "100",                5280,  840,  735,  285, Default},
    {45, "txtBullets_m",  CountBox,     "Frame3", "100",                5280,  360,  735,  285, Default},
    {46, "txtBullets_c",  CountBox,     "Frame3", "100",                1800,  360,  735,  285, Default},
    {47, "Label16",       Label,        "Frame3", "Current Cells",       120, 1800, 1455,  255, Pt9_75},
    {48, "Label15",       Label,        "Frame3", "Maximum Cells",      3480, 1800, 1695,  255, Pt9_75},
    {49, "Label14",       Label,        "Frame3", "Current Rockets",     120, 1320, 1455,  255, Pt9_75},
    {50, "Label13",       Label,        "Frame3", "Maximum Rockets",    3480, 1320, 1695,  255, Pt9_75},
    {51, "Label12",       Label,        "Frame3", "Current Shells",      120,  840, 1455,  255, Pt9_75},
    {52, "Label11",       Label,        "Frame3", "Maximum Shells",     3480,  840, 1695,  255, Pt9_75},
    {53, "Label10",       Label,        "Frame3", "Maximum Bullets",    3480,  360, 1695,  255, Pt9_75},
    {54, "Label9",        Label,        "Frame3", "Current Bullets",     120,  360, 1455,  255, Pt9_75},
    {55, "cmdAbout",      Button,       "",       "About",              6360, 5400, 1215,  495, Pt12},
}};

// Which control each label names, for screen readers and label buddies.
// "Save Slot:" names the option buttons as a group and has no single control.
struct LabelFor {
    std::string_view label;
    std::string_view control;
};
inline constexpr std::array<LabelFor, 15> Labels{{
    {"Label1", "txt_FileName"},  {"Label3", "cmbDifficulty"}, {"Label4", "cmbLevel"},
    {"Label5", "txtHealth"},     {"Label6", "txtArmour"},     {"Label7", "cmbWeapon"},
    {"Label8", "cmbBrightness"}, {"Label9", "txtBullets_c"},  {"Label10", "txtBullets_m"},
    {"Label11", "txtShells_m"},  {"Label12", "txtShells_c"},  {"Label13", "txtRockets_m"},
    {"Label14", "txtRockets_c"}, {"Label15", "txtCells_m"},   {"Label16", "txtCells_c"},
}};

// The lists' entries in order: an entry's position is the value a record stores.
inline constexpr std::array<std::string_view, 4> DifficultyEntries{
    "I'm Too Young To Die", "Not Too Rough", "Hurt Me Plenty", "Nightmare!"};

inline constexpr std::array<std::string_view, 25> LevelEntries{
    "00 - Hanger Bug",          "01 - Hanger",             "02 - Nuclear Plant",
    "03 - Toxin Refinery",      "04 - Command Control",    "05 - Phobos Lab",
    "06 - Central Processing",  "07 - Computer Station",   "08 - Phobos Anomaly",
    "09 - Deimos Anomaly",      "10 - Containment Area",   "11 - Refinery",
    "12 - Deimos Lab",          "13 - Command Center",     "14 - Halls Of The Damned",
    "15 - Spawning Vats",       "16 - Tower Of Babel",     "17 - Hells' Keep",
    "18 - Pandemonium",         "19 - House Of Pain",      "20 - Unholy Cathedral",
    "21 - Mount Erebus",        "22 - Limbo",              "23 - Dis",
    "24 - Military Base"};

inline constexpr std::array<std::string_view, 8> WeaponEntries{
    "Fists", "Pistol", "Shotgun", "Chaingun", "Rocket Launcher", "Plasma Rifle", "BFG 9000", "Chain Saw"};

// A blank before each digit, as the game's menu shows it.
inline constexpr std::array<std::string_view, 8> BrightnessEntries{
    " 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8"};

struct ListEntries {
    std::string_view list;
    std::span<const std::string_view> entries;
};
inline constexpr std::array<ListEntries, 4> Lists{{
    {"cmbDifficulty", DifficultyEntries},
    {"cmbLevel", LevelEntries},
    {"cmbWeapon", WeaponEntries},
    {"cmbBrightness", BrightnessEntries},
}};

} // namespace vmx::layout
