// CRC-32 as PNG chunks and zlib's crc32 compute it (the reflected
// polynomial 0xEDB88320, starting from and ending with all ones): the PNG
// form of a save state checks every chunk it reads with it, and a Retron 5
// file its data. Ours, so that the web module needs no zlib for it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace vmx {

namespace detail {
inline constexpr std::array<std::uint32_t, 256> Crc32Table = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB8'8320 ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();
} // namespace detail

// The CRC of `bytes`, carried on from the CRC `crc` of the bytes before them
// (0 for none), as zlib's crc32(crc, bytes, length).
constexpr std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0) {
    std::uint32_t c = ~crc;
    for (const std::uint8_t b : bytes) c = detail::Crc32Table[(c ^ b) & 0xFF] ^ (c >> 8);
    return ~c;
}

} // namespace vmx
