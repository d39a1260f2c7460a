// Slot records as bytes, spelled out apart from the code under test: a record
// as it stands in memory, as a file image holds it, and as an untouched
// window stores it; records, file images and tables made for a test.
#pragma once

#include <array>
#include <cstring>

#include "count.h"
#include "save_slot.h"
#include "temp_dir.h"
#include "vars.h"

namespace vmx::testing {

inline Bytes BytesOf(const SaveSlot& s) {
    Bytes b(SaveSlot::Size);
    std::memcpy(b.data(), &s, b.size());
    return b;
}

// The 48 bytes of slot n's record in a file image (block n - 1), 0 past the
// end of a short file.
inline Bytes RecordInFile(const Bytes& file, int n) {
    Bytes b(SaveSlot::Size, 0);
    const std::size_t from = 128 * static_cast<std::size_t>(n - 1);
    for (std::size_t i = 0; i < b.size() && from + i < file.size(); ++i) b[i] = file[from + i];
    return b;
}

// The defaults taken into slot n: what an untouched window stores into a
// zeroed record (byte 1, which the window keeps as it finds it, stays 0).
inline Bytes DefaultRecord(int n) {
    return {255, 0, 0, 24, 1, 111, 18, static_cast<std::uint8_t>(51 + n), 0, 1, 0, 2,
            0, 100,                 // armour
            0, 100,                 // health
            0, 0, 0, 0, 1, 1,       // plasma rifle, rocket launcher, chaingun, shotgun, pistol, fists
            9, 1,                   // fixed, weapon in hand: pistol
            0, 0, 0, 0, 0, 100,     // cells, shells, bullets
            0, 0,                   // chainsaw, BFG 9000
            0, 100, 0, 50, 0, 100,  // maximum cells, shells, bullets
            0, 0,                   // rockets
            0, 0, 0, 0, 0, 0,
            0, 50};                 // maximum rockets
}

// A record whose 48 bytes are all `byte`.
inline SaveSlot Filled(std::uint8_t byte) {
    SaveSlot r;
    std::memset(&r, byte, sizeof r);
    return r;
}

// An empty slot that still holds old bytes: all `seed` but the marker.
inline SaveSlot Leftover(std::uint8_t seed) {
    SaveSlot r = Filled(seed);
    r.marker = 0;
    return r;
}

// A game in slot n, its other bytes `seed`. The 255s in the blocks after the
// record's first would read as a marker the other way round: only a record's
// first block tells the block order.
inline SaveSlot Game(int n, std::uint8_t seed) {
    SaveSlot r = Filled(seed);
    r.marker = 255;
    r.slotCode = static_cast<std::uint8_t>(n + 51);
    r.rockets = {0, 255};
    r.cells = {255, 255};
    r.maxRockets = {1, 255};
    return r;
}

// A record that holds a game, with every interpreted field set apart from
// the defaults, and byte 1 marked.
inline SaveSlot SampleRecord(int seed) {
    SaveSlot r{};
    r.marker = 255;
    r.opaque1 = static_cast<std::uint8_t>(7 + seed);
    r.difficulty = static_cast<std::uint8_t>(seed % 4);
    r.fixed3 = 24;
    r.level = static_cast<std::uint8_t>(10 + seed);
    r.options = static_cast<std::uint8_t>(0b101'10110 - seed);
    r.fixed6 = 18;
    r.slotCode = 0;
    r.fixed9 = 1;
    r.fixed11 = 2;
    const std::array<UInt16BE SaveSlot::*, 10> counts{&SaveSlot::health, &SaveSlot::armour, &SaveSlot::bullets,
        &SaveSlot::maxBullets, &SaveSlot::shells, &SaveSlot::maxShells, &SaveSlot::rockets,
        &SaveSlot::maxRockets, &SaveSlot::cells, &SaveSlot::maxCells};
    for (std::size_t i = 0; i < counts.size(); ++i)
        (r.*counts[i]).setLittleEndianWord(CountToWord(static_cast<std::int32_t>(1000 * seed + 37 * i + 200)));
    r.ownsPlasmaRifle = 1;
    r.ownsRocketLauncher = 0;
    r.ownsChaingun = 2;
    r.ownsShotgun = 1;
    r.ownsPistol = 0;
    r.ownsFists = 1;
    r.fixed22 = 9;
    r.currentWeapon = static_cast<std::uint8_t>(seed % 8);
    r.ownsChainsaw = 1;
    r.ownsBfg9000 = 0;
    return r;
}

// A save file image with the given four records at their blocks.
inline Bytes FileWith(const std::array<SaveSlot, 4>& records, std::size_t size = 512) {
    Bytes b = RandomBytes(size, 42);
    for (std::size_t n = 0; n < 4; ++n) std::memcpy(b.data() + 128 * n, &records[n], 48);
    return b;
}

// Four records of random bytes.
inline SlotTable RandomSlots(unsigned seed) {
    const Bytes b = RandomBytes(SlotCount * SaveSlot::Size, seed);
    SlotTable t;
    std::memcpy(t.records.data(), b.data(), b.size());
    return t;
}

} // namespace vmx::testing
