// What the shared tables' compile-time checks have in common.
#pragma once

#include <cstddef>
#include <span>

namespace vmx::ui {

// Whether no two rows of a table hold the same value in the field `key`.
template <typename Row, typename Key>
constexpr bool NoTwoRowsAlike(std::span<const Row> rows, Key Row::*key) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[i].*key == rows[j].*key) return false;
    return true;
}

} // namespace vmx::ui
