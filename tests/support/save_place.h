// Where a save lies, as a test names it: the layout, the block order and
// the offset, beside all else that the library's SavePlace says.
#pragma once

#include <cstdint>
#include <ostream>

#include "save_file.h"

namespace vmx::testing {

struct Lies {
    FileLayout layout;
    BlockOrder order;
    std::uint64_t at;

    friend bool operator==(const Lies&, const Lies&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Lies& l) {
        return os << "layout " << static_cast<int>(l.layout) << ", order " << static_cast<int>(l.order) << ", at " << l.at;
    }
};

inline Lies LiesOf(const SavePlace& p) { return {p.layout, p.order, p.at}; }

} // namespace vmx::testing
