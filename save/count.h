// The encoding of the ten counts and the packing of the options byte.
#pragma once

#include <array>
#include <cstdint>

namespace vmx {

inline constexpr std::int32_t MaxCount = 65535;

// A count is stored most significant byte first, but its field is read as a
// little-endian word, so the word's low byte is the count's high byte.
constexpr std::int32_t WordToCount(std::int16_t w) {
    const std::int32_t low = w & 255;
    std::int32_t high = w >> 8; // rounds toward minus infinity
    if (high < 0) high += 256;
    return 256 * low + high;
}

// Counts outside 0..65535 are clamped into it first; no caller passes one.
constexpr std::int16_t CountToWord(std::int32_t c) {
    c = c < 0 ? 0 : (c > MaxCount ? MaxCount : c);
    const std::int32_t q = c / 256;
    std::int32_t m = c % 256;
    if (m > 127) m -= 256;
    return static_cast<std::int16_t>(256 * m + q);
}

// The options byte: bits 0..4 are messages, music, sound effects, dynamic
// lighting and autorun; bits 5..7 the brightness 0..7.
struct Options {
    std::array<int, 5> flags{};
    int brightness = 0;

    friend constexpr bool operator==(const Options&, const Options&) = default;
};

constexpr Options DecodeOptions(std::uint8_t options) {
    Options o;
    for (int k = 0; k < 5; ++k) o.flags[static_cast<std::size_t>(k)] = (options >> k) & 1;
    o.brightness = options / 32;
    return o;
}

// The flags and the brightness occupy separate bits, so their weighted sum
// is the byte itself: at most 255.
constexpr std::uint8_t EncodeOptions(const Options& o) {
    int sum = 32 * o.brightness;
    for (int k = 0; k < 5; ++k) sum += o.flags[static_cast<std::size_t>(k)] << k;
    return static_cast<std::uint8_t>(sum);
}

} // namespace vmx
