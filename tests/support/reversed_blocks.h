// A file in the other block order, spelled out apart from the code under
// test: byte k of each whole 8-byte block in the first 512 bytes swapped
// with byte 7 - k; the bytes from 512 on as they were.
#pragma once

#include <algorithm>

#include "temp_dir.h"

namespace vmx::testing {

inline Bytes ReversedBlocks(Bytes b) {
    for (std::size_t at = 0; at + 8 <= std::min<std::size_t>(b.size(), 512); at += 8)
        std::reverse(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + 8));
    return b;
}

} // namespace vmx::testing
