// The 27 controls that show a slot, with the record field each one holds and
// its value for a slot that holds no game. Showing and storing a slot both
// walk this table in order.
#pragma once

#include <array>
#include <string_view>

#include "save_slot.h"

namespace vmx {

enum class ValueKind { Count, List, WeaponFlag, OptionFlag, Brightness };

struct ValueControl {
    std::string_view name;
    ValueKind kind;
    Int16LE SaveSlot::*count;   // Count
    std::uint8_t SaveSlot::*byte; // List, WeaponFlag
    int bit;                    // OptionFlag: the bit of the options byte
    int defaultValue;           // a count, a list position or a check state
};

namespace value_controls {
constexpr ValueControl Count(std::string_view n, Int16LE SaveSlot::*f, int d) { return {n, ValueKind::Count, f, nullptr, 0, d}; }
constexpr ValueControl List(std::string_view n, std::uint8_t SaveSlot::*f, int d) { return {n, ValueKind::List, nullptr, f, 0, d}; }
constexpr ValueControl Weapon(std::string_view n, std::uint8_t SaveSlot::*f, int d) { return {n, ValueKind::WeaponFlag, nullptr, f, 0, d}; }
constexpr ValueControl Option(std::string_view n, int bit, int d) { return {n, ValueKind::OptionFlag, nullptr, nullptr, bit, d}; }
constexpr ValueControl Brightness(std::string_view n, int d) { return {n, ValueKind::Brightness, nullptr, nullptr, 0, d}; }
} // namespace value_controls

inline constexpr std::array<ValueControl, 27> ValueControls = [] {
    using namespace value_controls;
    using S = SaveSlot;
    return std::array<ValueControl, 27>{{
    //         control          field                    default
        Count ("txtHealth",     &S::health,              100),
        Count ("txtArmour",     &S::armour,              100),
        Count ("txtBullets_c",  &S::bullets,             100),
        Count ("txtBullets_m",  &S::maxBullets,          100),
        Count ("txtShells_c",   &S::shells,                0),
        Count ("txtShells_m",   &S::maxShells,            50),
        Count ("txtRockets_c",  &S::rockets,               0),
        Count ("txtRockets_m",  &S::maxRockets,           50),
        Count ("txtCells_c",    &S::cells,                 0),
        Count ("txtCells_m",    &S::maxCells,            100),
        List  ("cmbLevel",      &S::level,                 1), // "01 - Hanger"
        List  ("cmbDifficulty", &S::difficulty,            0), // "I'm Too Young To Die"
        List  ("cmbWeapon",     &S::currentWeapon,         1), // "Pistol"
        Weapon("chkFists",      &S::ownsFists,             1),
        Weapon("chkPistol",     &S::ownsPistol,            1),
        Weapon("chkShotgun",    &S::ownsShotgun,           0),
        Weapon("chkChaingun",   &S::ownsChaingun,          0),
        Weapon("chkRcktLnch",   &S::ownsRocketLauncher,    0),
        Weapon("chkPlasma",     &S::ownsPlasmaRifle,       0),
        Weapon("chkBfg9000",    &S::ownsBfg9000,           0),
        Weapon("chkChainsaw",   &S::ownsChainsaw,          0),
        Option("chkMessages",   0,                         1),
        Option("chkMusic",      1,                         1),
        Option("chkSFX",        2,                         1),
        Option("chkLight",      3,                         1),
        Option("chkAutorun",    4,                         0),
        Brightness("cmbBrightness",                        3), // " 4"
    }};
}();

} // namespace vmx
