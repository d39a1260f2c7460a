// The 27 values of a saved game that the editor shows and changes: each one's
// name, where it lives in the record, its range (a list's entries, which are
// kept here alone) and its value for a slot that holds no game. Every front
// end walks this one table; each names a value by its name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "count.h"
#include "save_slot.h"

namespace vmx {

// The game's own names for the list values, in the game's order: a list
// value is the position of its entry. The value table below is the one place
// that gives a list its entries; every control takes them from there.
inline constexpr std::array<std::string_view, 4> DifficultyNames{
    "I'm Too Young To Die", "Not Too Rough", "Hurt Me Plenty", "Nightmare!"};

inline constexpr std::array<std::string_view, 25> LevelNames{
    "00 - Hanger Bug",          "01 - Hanger",             "02 - Nuclear Plant",
    "03 - Toxin Refinery",      "04 - Command Control",    "05 - Phobos Lab",
    "06 - Central Processing",  "07 - Computer Station",   "08 - Phobos Anomaly",
    "09 - Deimos Anomaly",      "10 - Containment Area",   "11 - Refinery",
    "12 - Deimos Lab",          "13 - Command Center",     "14 - Halls Of The Damned",
    "15 - Spawning Vats",       "16 - Tower Of Babel",     "17 - Hells' Keep",
    "18 - Pandemonium",         "19 - House Of Pain",      "20 - Unholy Cathedral",
    "21 - Mount Erebus",        "22 - Limbo",              "23 - Dis",
    "24 - Military Base"};

inline constexpr std::array<std::string_view, 8> WeaponNames{
    "Fists", "Pistol", "Shotgun", "Chaingun", "Rocket Launcher", "Plasma Rifle", "BFG 9000", "Chain Saw"};

// A blank before each digit, as the game's menu shows it. Position 0 is the
// brightness the game calls 1.
inline constexpr std::array<std::string_view, 8> BrightnessNames{
    " 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8"};

// Where a value lives, one kind per alternative.
struct CountField { UInt16BE SaveSlot::*field; };                                          // 0..65535
struct ListField { std::uint8_t SaveSlot::*field; std::span<const std::string_view> entries; }; // a position
struct WeaponFlag { std::uint8_t SaveSlot::*field; };                                        // 0, 1, 2 (greyed)
struct OptionFlag { int bit; };                                                              // bit of `options`
struct BrightnessBits { std::span<const std::string_view> entries; };                        // bits 5..7

using ValueField = std::variant<CountField, ListField, WeaponFlag, OptionFlag, BrightnessBits>;

struct SlotValue {
    std::string_view name; // stable: front ends and scripts name the value by it
    ValueField field;
    int defaultValue;      // a count, a list position or a check state
};

// In the order in which a slot is shown and stored.
inline constexpr std::array<SlotValue, 27> SlotValues{{
    // name                field                                              default
    {"health",             CountField{&SaveSlot::health},                     100},
    {"armour",             CountField{&SaveSlot::armour},                     100},
    {"bullets",            CountField{&SaveSlot::bullets},                    100},
    {"maxBullets",         CountField{&SaveSlot::maxBullets},                 100},
    {"shells",             CountField{&SaveSlot::shells},                       0},
    {"maxShells",          CountField{&SaveSlot::maxShells},                   50},
    {"rockets",            CountField{&SaveSlot::rockets},                      0},
    {"maxRockets",         CountField{&SaveSlot::maxRockets},                  50},
    {"cells",              CountField{&SaveSlot::cells},                        0},
    {"maxCells",           CountField{&SaveSlot::maxCells},                   100},
    {"level",              ListField{&SaveSlot::level, LevelNames},             1}, // "01 - Hanger"
    {"difficulty",         ListField{&SaveSlot::difficulty, DifficultyNames},   0},
    {"weapon",             ListField{&SaveSlot::currentWeapon, WeaponNames},    1}, // "Pistol"
    {"ownsFists",          WeaponFlag{&SaveSlot::ownsFists},                    1},
    {"ownsPistol",         WeaponFlag{&SaveSlot::ownsPistol},                   1},
    {"ownsShotgun",        WeaponFlag{&SaveSlot::ownsShotgun},                  0},
    {"ownsChaingun",       WeaponFlag{&SaveSlot::ownsChaingun},                 0},
    {"ownsRocketLauncher", WeaponFlag{&SaveSlot::ownsRocketLauncher},           0},
    {"ownsPlasmaRifle",    WeaponFlag{&SaveSlot::ownsPlasmaRifle},              0},
    {"ownsBfg9000",        WeaponFlag{&SaveSlot::ownsBfg9000},                  0},
    {"ownsChainsaw",       WeaponFlag{&SaveSlot::ownsChainsaw},                 0},
    {"messages",           OptionFlag{0},                                       1},
    {"music",              OptionFlag{1},                                       1},
    {"soundEffects",       OptionFlag{2},                                       1},
    {"dynamicLighting",    OptionFlag{3},                                       1},
    {"autorun",            OptionFlag{4},                                       0},
    {"brightness",         BrightnessBits{BrightnessNames},                     3}, // " 4"
}};

// One value per row of SlotValues, in its order.
using ValueSet = std::array<int, SlotValues.size()>;

// A list value's entries, in order; none for a value of any other kind.
constexpr std::span<const std::string_view> EntriesOf(const ValueField& field) {
    if (std::holds_alternative<ListField>(field)) return std::get<ListField>(field).entries;
    if (std::holds_alternative<BrightnessBits>(field)) return std::get<BrightnessBits>(field).entries;
    return {};
}

// The smallest and largest value that a row can hold.
struct ValueRange {
    int min, max;
};
constexpr ValueRange RangeOf(const SlotValue& v) {
    struct {
        constexpr ValueRange operator()(const CountField&) const { return {0, MaxCount}; }
        constexpr ValueRange operator()(const ListField& f) const { return {0, static_cast<int>(f.entries.size()) - 1}; }
        constexpr ValueRange operator()(const WeaponFlag&) const { return {0, 2}; }
        constexpr ValueRange operator()(const OptionFlag&) const { return {0, 1}; }
        constexpr ValueRange operator()(const BrightnessBits& f) const { return {0, static_cast<int>(f.entries.size()) - 1}; }
    } range;
    return std::visit(range, v.field);
}

// The row of the value with this name, if there is one.
constexpr std::optional<std::size_t> FindSlotValue(std::string_view name) {
    for (std::size_t i = 0; i < SlotValues.size(); ++i)
        if (SlotValues[i].name == name) return i;
    return std::nullopt;
}

inline constexpr ValueSet DefaultValues = [] {
    ValueSet v{};
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = SlotValues[i].defaultValue;
    return v;
}();

// The values as the record holds them, read without any check: a list byte
// or weapon flag may lie outside its range (see FirstOutOfRange).
constexpr ValueSet UncheckedValuesOf(const SaveSlot& record) {
    const Options options = DecodeOptions(record.options);
    ValueSet v{};
    for (std::size_t i = 0; i < v.size(); ++i) {
        struct {
            const SaveSlot& r;
            const Options& o;
            constexpr int operator()(const CountField& f) const { return WordToCount((r.*f.field).littleEndianWord()); }
            constexpr int operator()(const ListField& f) const { return r.*f.field; }
            constexpr int operator()(const WeaponFlag& f) const { return r.*f.field; }
            constexpr int operator()(const OptionFlag& f) const { return o.flags[static_cast<std::size_t>(f.bit)]; }
            constexpr int operator()(const BrightnessBits&) const { return o.brightness; }
        } read{record, options};
        v[i] = std::visit(read, SlotValues[i].field);
    }
    return v;
}

// The first row whose value lies outside its range.
constexpr std::optional<std::size_t> FirstOutOfRange(const ValueSet& v) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        const ValueRange r = RangeOf(SlotValues[i]);
        if (v[i] < r.min || v[i] > r.max) return i;
    }
    return std::nullopt;
}

// The values that the window shows for a record: its own where it holds a
// game, the defaults of a new game where it does not.
constexpr ValueSet ShownValues(const SaveSlot& record) {
    return record.holdsGame() ? UncheckedValuesOf(record) : DefaultValues;
}

// The first value that the window cannot show, where the record holds one:
// a list position past its entries or a weapon flag above 2. Such a slot is
// refused whole, by the window and by the command-line companion alike.
constexpr std::optional<std::size_t> FirstUnshowable(const SaveSlot& record) {
    return FirstOutOfRange(ShownValues(record));
}

// Takes a full set of values into slot n's record, as the window's capture
// does: the marker and the constant bytes first, the slot code, then every
// value. Byte 1 keeps what it held. The values must lie in their ranges.
constexpr void StoreValues(SaveSlot& record, int slotNumber, const ValueSet& v) {
    WriteConstants(record, slotNumber);
    Options options;
    for (std::size_t i = 0; i < v.size(); ++i) {
        struct {
            SaveSlot& r;
            Options& o;
            int value;
            constexpr void operator()(const CountField& f) const { (r.*f.field).setLittleEndianWord(CountToWord(value)); }
            constexpr void operator()(const ListField& f) const { r.*f.field = static_cast<std::uint8_t>(value); }
            constexpr void operator()(const WeaponFlag& f) const { r.*f.field = static_cast<std::uint8_t>(value); }
            constexpr void operator()(const OptionFlag& f) const { o.flags[static_cast<std::size_t>(f.bit)] = value; }
            constexpr void operator()(const BrightnessBits&) const { o.brightness = value; }
        } write{record, options, v[i]};
        std::visit(write, SlotValues[i].field);
    }
    record.options = EncodeOptions(options);
}

namespace slot_values_checks {
constexpr bool NamesAreUnique() {
    for (std::size_t i = 0; i < SlotValues.size(); ++i)
        for (std::size_t j = i + 1; j < SlotValues.size(); ++j)
            if (SlotValues[i].name == SlotValues[j].name) return false;
    return true;
}
// A list has entries, as many as its byte can give positions; the brightness
// list has one for each of the eight values of its three bits, so that every
// options byte can be shown.
constexpr bool ListsFitTheirBytes() {
    for (const auto& v : SlotValues) {
        const std::size_t n = EntriesOf(v.field).size();
        if (std::holds_alternative<ListField>(v.field) && (n == 0 || n > 256)) return false;
        if (std::holds_alternative<BrightnessBits>(v.field) && n != 8) return false;
    }
    return true;
}
constexpr bool DefaultsInRange() { return !FirstOutOfRange(DefaultValues); }
// Exactly five option flags, on the bits 0 to 4, one each. Takes the table,
// so that a test can show it refusing a broken one.
constexpr bool EveryOptionBitOnce(std::span<const SlotValue> values) {
    int bits = 0, flags = 0;
    // holds_alternative and get, not get_if: GCC 12 with -fsanitize=undefined
    // does not take get_if's pointer as a constant expression.
    for (const auto& v : values) {
        if (!std::holds_alternative<OptionFlag>(v.field)) continue;
        const int bit = std::get<OptionFlag>(v.field).bit;
        if (bit < 0 || bit > 4) return false;
        bits |= 1 << bit;
        ++flags;
    }
    return flags == 5 && bits == 0b11111;
}
static_assert(NamesAreUnique());
static_assert(ListsFitTheirBytes());
static_assert(DefaultsInRange());
static_assert(EveryOptionBitOnce(SlotValues));
// Stored unchanged, the defaults are the options byte 111.
static_assert([] { SaveSlot s{}; StoreValues(s, 1, DefaultValues); return s.options == 111; }());
} // namespace slot_values_checks

} // namespace vmx
