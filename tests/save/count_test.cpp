/*
 * Checks two conversions of a save slot's fields: a count from 0 to 65535 kept as two bytes, most
 * significant first, and a byte that packs five flags below a three-bit brightness. A count passes
 * through a signed 16-bit word on its way between the number and the two bytes. Fixed values check
 * each direction against known results, and loops over every value then show that the directions
 * undo each other.
 */
#include <gtest/gtest.h>

#include "count.h"
#include "save_slot.h"

namespace vmx {
namespace {

// The word a field's two bytes make, in field order.
std::int16_t WordOf(std::uint8_t first, std::uint8_t second) {
    UInt16BE f{first, second};
    return f.littleEndianWord();
}

struct CountBytes {
    std::uint8_t first, second; // in field order
    std::int32_t count;
};

class CountEncoding : public ::testing::TestWithParam<CountBytes> {};

TEST_P(CountEncoding, BytesReadAsCountAndCountStoresAsBytes) {
    const auto& c = GetParam();
    EXPECT_EQ(WordToCount(WordOf(c.first, c.second)), c.count);

    UInt16BE field{};
    field.setLittleEndianWord(CountToWord(c.count));
    EXPECT_EQ(field.high, c.first);
    EXPECT_EQ(field.low, c.second);
}

INSTANTIATE_TEST_SUITE_P(MostSignificantFirst, CountEncoding, ::testing::Values(
    CountBytes{0, 100, 100}, CountBytes{1, 0, 256}, CountBytes{255, 255, 65535},
    CountBytes{128, 0, 32768}, CountBytes{0, 0, 0}, CountBytes{0, 1, 1},
    CountBytes{0, 128, 128}, CountBytes{127, 255, 32767}));

TEST(CountEncoding, EveryCountRoundTripsThroughItsTwoBytes) {
    // The counter is 32 bits wide, so it can pass 65535 and end the loop. A count of 258 must give
    // the bytes 1 and 2.
    for (std::int32_t c = 0; c <= MaxCount; ++c) {
        UInt16BE field{};
        field.setLittleEndianWord(CountToWord(c));
        ASSERT_EQ(field.high, c / 256) << c;
        ASSERT_EQ(field.low, c % 256) << c;
        ASSERT_EQ(WordToCount(field.littleEndianWord()), c) << c;
    }
}

TEST(CountEncoding, EveryBytePairRoundTripsThroughItsCount) {
    for (int first = 0; first < 256; ++first)
        for (int second = 0; second < 256; ++second) {
            const std::int32_t count = WordToCount(WordOf(static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)));
            ASSERT_GE(count, 0);
            ASSERT_LE(count, MaxCount);
            UInt16BE field{};
            field.setLittleEndianWord(CountToWord(count));
            ASSERT_EQ(field.high, first);
            ASSERT_EQ(field.low, second);
        }
}

// Clamping happens before the number is narrowed to a word; otherwise 65536 would wrap to 0 and -1
// to 65535.
TEST(CountEncoding, CountsOutsideTheRangeAreClamped) {
    EXPECT_EQ(WordToCount(CountToWord(-1)), 0);
    EXPECT_EQ(WordToCount(CountToWord(65536)), 65535);
    EXPECT_EQ(WordToCount(CountToWord(INT32_MIN)), 0);
    EXPECT_EQ(WordToCount(CountToWord(INT32_MAX)), 65535);
}

struct OptionsCase {
    std::uint8_t byte;
    Options decoded;
};

class OptionsByte : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OptionsByte, DecodesAndEncodesBack) {
    const auto& c = GetParam();
    EXPECT_EQ(DecodeOptions(c.byte), c.decoded);
    EXPECT_EQ(EncodeOptions(c.decoded), c.byte);
}

// The first flag is bit 0 and the brightness is the top three bits: 111 is 64 + 32 + 15, so
// brightness 3 with the first four flags set.
INSTANTIATE_TEST_SUITE_P(FlagsAndBrightness, OptionsByte, ::testing::Values(
    OptionsCase{255, {{1, 1, 1, 1, 1}, 7}},
    OptionsCase{32, {{0, 0, 0, 0, 0}, 1}},
    OptionsCase{0, {{0, 0, 0, 0, 0}, 0}},
    OptionsCase{111, {{1, 1, 1, 1, 0}, 3}}, // the defaults of an empty slot
    OptionsCase{16 + 2, {{0, 1, 0, 0, 1}, 0}},
    OptionsCase{224 + 4, {{0, 0, 1, 0, 0}, 7}}));

TEST(OptionsByte, EveryByteRoundTrips) {
    for (int b = 0; b < 256; ++b)
        ASSERT_EQ(EncodeOptions(DecodeOptions(static_cast<std::uint8_t>(b))), b);
}

} // namespace
} // namespace vmx
