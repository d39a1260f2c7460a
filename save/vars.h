// The program's state: the four slot records and the number of the one shown.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "block_order.h"
#include "save_slot.h"

namespace vmx {

inline constexpr int SlotCount = 4;

// The four records, numbered 1 to 4; every byte is zero until a file is read.
struct SlotTable {
    std::array<SaveSlot, SlotCount> records{};

    SaveSlot& operator()(int n) {
        assert(n >= 1 && n <= SlotCount);
        return records[static_cast<std::size_t>(n - 1)];
    }
    const SaveSlot& operator()(int n) const {
        assert(n >= 1 && n <= SlotCount);
        return records[static_cast<std::size_t>(n - 1)];
    }

    friend bool operator==(const SlotTable&, const SlotTable&) = default;
};

struct Vars {
    SlotTable Slots;
    std::int16_t CurrentSlot = 0; // 1..4 once the window has started
    BlockOrder Order = BlockOrder::Usual; // that of the file last loaded
};

} // namespace vmx
