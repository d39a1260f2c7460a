// The 48-byte record of one saved game, held exactly as it stands in the file.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vmx {

// A count field: the count's two bytes, most significant first.
// littleEndianWord() is those bytes read as a little-endian signed word, the
// form that WordToCount takes and CountToWord gives, so its low byte is the
// count's high byte.
struct UInt16BE {
    std::uint8_t high; // the count divided by 256
    std::uint8_t low;  // the count modulo 256

    constexpr std::int16_t littleEndianWord() const {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(high | (low << 8)));
    }
    constexpr void setLittleEndianWord(std::int16_t w) {
        const auto u = static_cast<std::uint16_t>(w);
        high = static_cast<std::uint8_t>(u & 0xFF);
        low = static_cast<std::uint8_t>(u >> 8);
    }

    friend constexpr bool operator==(const UInt16BE&, const UInt16BE&) = default;
};

struct SaveSlot {
    //  offset  field                          meaning
    std::uint8_t marker;             //  0  255: the slot holds a game
    std::uint8_t opaque1;            //  1  never written by the editor
    std::uint8_t difficulty;         //  2  position in the difficulty list
    std::uint8_t fixed3;             //  3
    std::uint8_t level;              //  4  position in the level list
    std::uint8_t options;            //  5  five flags and the brightness
    std::uint8_t fixed6;             //  6
    std::uint8_t slotCode;           //  7  slot number + 51
    std::uint8_t fixed8;             //  8
    std::uint8_t fixed9;             //  9
    std::uint8_t fixed10;            // 10
    std::uint8_t fixed11;            // 11
    UInt16BE     armour;             // 12
    UInt16BE     health;             // 14
    std::uint8_t ownsPlasmaRifle;    // 16  weapon flags: 0, 1 (or 2, kept)
    std::uint8_t ownsRocketLauncher; // 17
    std::uint8_t ownsChaingun;       // 18
    std::uint8_t ownsShotgun;        // 19
    std::uint8_t ownsPistol;         // 20
    std::uint8_t ownsFists;          // 21
    std::uint8_t fixed22;            // 22
    std::uint8_t currentWeapon;      // 23  position in the weapon list
    UInt16BE     cells;              // 24
    UInt16BE     shells;             // 26
    UInt16BE     bullets;            // 28
    std::uint8_t ownsChainsaw;       // 30
    std::uint8_t ownsBfg9000;        // 31
    UInt16BE     maxCells;           // 32
    UInt16BE     maxShells;          // 34
    UInt16BE     maxBullets;         // 36
    UInt16BE     rockets;            // 38
    std::uint8_t fixed40;            // 40
    std::uint8_t fixed41;            // 41
    std::uint8_t fixed42;            // 42
    std::uint8_t fixed43;            // 43
    std::uint8_t fixed44;            // 44
    std::uint8_t fixed45;            // 45
    UInt16BE     maxRockets;         // 46

    static constexpr std::size_t Size = 48;
    static constexpr std::uint8_t GameMarker = 255;

    // Every byte 0xFF: a record that the game never wrote, as a new chip
    // (and an emulator's new save file) holds it. Its marker alone would read
    // as a game whose values cannot be shown; it is an empty slot instead.
    constexpr bool neverWritten() const {
        // std::bit_cast by its builtin: the web build's C++ library lacks it.
        const auto bytes = __builtin_bit_cast(std::array<std::uint8_t, Size>, *this);
        return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0xFF; });
    }
    constexpr bool holdsGame() const { return marker == GameMarker && !neverWritten(); }

    friend constexpr bool operator==(const SaveSlot&, const SaveSlot&) = default;
};

static_assert(std::is_standard_layout_v<SaveSlot> && std::is_trivially_copyable_v<SaveSlot>);
static_assert(sizeof(SaveSlot) == SaveSlot::Size && alignof(SaveSlot) == 1);
static_assert(offsetof(SaveSlot, marker) == 0);
static_assert(offsetof(SaveSlot, opaque1) == 1);
static_assert(offsetof(SaveSlot, difficulty) == 2);
static_assert(offsetof(SaveSlot, fixed3) == 3);
static_assert(offsetof(SaveSlot, level) == 4);
static_assert(offsetof(SaveSlot, options) == 5);
static_assert(offsetof(SaveSlot, fixed6) == 6);
static_assert(offsetof(SaveSlot, slotCode) == 7);
static_assert(offsetof(SaveSlot, fixed8) == 8);
static_assert(offsetof(SaveSlot, fixed11) == 11);
static_assert(offsetof(SaveSlot, armour) == 12);
static_assert(offsetof(SaveSlot, health) == 14);
static_assert(offsetof(SaveSlot, ownsPlasmaRifle) == 16);
static_assert(offsetof(SaveSlot, ownsRocketLauncher) == 17);
static_assert(offsetof(SaveSlot, ownsChaingun) == 18);
static_assert(offsetof(SaveSlot, ownsShotgun) == 19);
static_assert(offsetof(SaveSlot, ownsPistol) == 20);
static_assert(offsetof(SaveSlot, ownsFists) == 21);
static_assert(offsetof(SaveSlot, fixed22) == 22);
static_assert(offsetof(SaveSlot, currentWeapon) == 23);
static_assert(offsetof(SaveSlot, cells) == 24);
static_assert(offsetof(SaveSlot, shells) == 26);
static_assert(offsetof(SaveSlot, bullets) == 28);
static_assert(offsetof(SaveSlot, ownsChainsaw) == 30);
static_assert(offsetof(SaveSlot, ownsBfg9000) == 31);
static_assert(offsetof(SaveSlot, maxCells) == 32);
static_assert(offsetof(SaveSlot, maxShells) == 34);
static_assert(offsetof(SaveSlot, maxBullets) == 36);
static_assert(offsetof(SaveSlot, rockets) == 38);
static_assert(offsetof(SaveSlot, fixed40) == 40);
static_assert(offsetof(SaveSlot, fixed45) == 45);
static_assert(offsetof(SaveSlot, maxRockets) == 46);

// The bytes that taking the window into a record always writes, before any
// control is read. slotCode is written beside them from the slot number.
struct ConstantByte {
    std::uint8_t SaveSlot::*field;
    std::uint8_t value;
};
inline constexpr std::array<ConstantByte, 14> ConstantBytes{{
    {&SaveSlot::marker,  255},
    {&SaveSlot::fixed3,   24},
    {&SaveSlot::fixed6,   18},
    {&SaveSlot::fixed8,    0},
    {&SaveSlot::fixed9,    1},
    {&SaveSlot::fixed10,   0},
    {&SaveSlot::fixed11,   2},
    {&SaveSlot::fixed22,   9},
    {&SaveSlot::fixed40,   0},
    {&SaveSlot::fixed41,   0},
    {&SaveSlot::fixed42,   0},
    {&SaveSlot::fixed43,   0},
    {&SaveSlot::fixed44,   0},
    {&SaveSlot::fixed45,   0},
}};

constexpr std::uint8_t SlotCodeFor(int slotNumber) {
    return static_cast<std::uint8_t>(slotNumber + 51);
}

// Writes the constant bytes and the slot code; every other byte is left alone.
constexpr void WriteConstants(SaveSlot& slot, int slotNumber) {
    for (const auto& c : ConstantBytes) slot.*c.field = c.value;
    slot.slotCode = SlotCodeFor(slotNumber);
}

} // namespace vmx
