// Four slots that hold games, with values that differ by variant, so that
// loading variant 0 after variant 1 changes every control that shows a slot.
#pragma once

#include "count.h"
#include "vars.h"

namespace vmx::bench {

inline SlotTable SampleSlots(int variant) {
    SlotTable table;
    for (int n = 1; n <= SlotCount; ++n) {
        SaveSlot& s = table(n);
        WriteConstants(s, n);
        const int v = (variant + n - 1) % 2; // slot 1 is the variant itself
        auto count = [](UInt16BE& field, int c) { field.setLittleEndianWord(CountToWord(c)); };
        s.difficulty = static_cast<std::uint8_t>(v ? 3 : 1);
        s.level = static_cast<std::uint8_t>(v ? 24 : 7);
        Options o;
        o.flags = v ? std::array<int, 5>{1, 0, 1, 0, 1} : std::array<int, 5>{0, 1, 0, 1, 0};
        o.brightness = v ? 7 : 2;
        s.options = EncodeOptions(o);
        count(s.health, v ? 200 : 57);
        count(s.armour, v ? 150 : 3);
        count(s.bullets, v ? 400 : 120);
        count(s.maxBullets, v ? 400 : 200);
        count(s.shells, v ? 100 : 8);
        count(s.maxShells, v ? 100 : 50);
        count(s.rockets, v ? 65535 : 12);
        count(s.maxRockets, v ? 100 : 50);
        count(s.cells, v ? 600 : 40);
        count(s.maxCells, v ? 600 : 300);
        const std::uint8_t owns = v ? 1 : 0;
        s.ownsFists = 1;
        s.ownsPistol = 1;
        s.ownsShotgun = owns;
        s.ownsChaingun = owns;
        s.ownsRocketLauncher = owns;
        s.ownsPlasmaRifle = static_cast<std::uint8_t>(1 - owns);
        s.ownsBfg9000 = owns;
        s.ownsChainsaw = static_cast<std::uint8_t>(1 - owns);
        s.currentWeapon = static_cast<std::uint8_t>(v ? 6 : 2);
    }
    return table;
}

} // namespace vmx::bench
