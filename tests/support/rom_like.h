// A file that is no save, much as a GBA ROM's first bytes are: no marker of
// 255 where a record would begin or end, no signature, and not blank. A Save
// into such a file asks first.
#pragma once

#include "temp_dir.h"

namespace vmx::testing {

inline Bytes RomLike(std::size_t length) {
    Bytes b(length);
    for (std::size_t i = 0; i < length; ++i) b[i] = static_cast<std::uint8_t>((i * 7 + 3) % 251);
    return b;
}

} // namespace vmx::testing
