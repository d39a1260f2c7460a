// What bytes 0..511 of a save file must hold after a write of `table`,
// spelled out apart from the code under test: records, 0xFF fill, signature.
#pragma once

#include <cstring>

#include "temp_dir.h"
#include "vars.h"

namespace vmx::testing {

inline Bytes ExpectedImage(const SlotTable& table) { // not "slots": a Qt keyword
    Bytes image(512, 0xFF);
    for (int n = 1; n <= 4; ++n) std::memcpy(image.data() + 128 * (n - 1), &table(n), 48);
    std::memcpy(image.data() + 448, "Modified with Velmorandix written by Orbelandrimuskov", 53);
    return image;
}

} // namespace vmx::testing
