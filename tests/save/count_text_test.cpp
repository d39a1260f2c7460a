// The count box's text rule, as every front end takes it from the library.
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "count_text.h"
#include "german_locale.h"

namespace vmx {
namespace {

struct Read {
    const char* text; // UTF-8
    double value;
};
void PrintTo(const Read& r, std::ostream* os) { *os << '"' << r.text << '"'; }

class ReadNumberTest : public ::testing::TestWithParam<Read> {};

TEST_P(ReadNumberTest, GivesTheNumberTheTextBeginsWith) {
    EXPECT_EQ(ReadNumber(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadNumberTest, ::testing::Values(
    Read{"12abc", 12}, Read{"-5", -5}, Read{"12.5", 12.5}, Read{"abc", 0}, Read{"", 0},
    Read{"1.2.3", 1.2}, Read{"+7", 7}, Read{"  3", 3}, Read{"\t4", 4}, Read{"-", 0}, Read{".", 0},
    Read{"-.5", -0.5}, Read{"5.", 5}, Read{"007", 7}, Read{"1,000", 1}, Read{"1e5", 1},
    Read{"0x10", 0}, Read{"1 2", 1}, Read{"65535.5", 65535.5}, Read{"0.1", 0.1},
    // Only ASCII digits are digits, and only blanks and tabs lead.
    Read{"٣", 0}, Read{"１２", 0}, Read{"7٣", 7}, Read{"\u00a07", 0}, Read{"7\u00a08", 7},
    // Past the digits a double holds exactly: the nearest, a tie to the even one.
    Read{"9007199254740993", 9007199254740992.0}, Read{"9007199254740995", 9007199254740996.0},
    Read{"9007199254740993.0000000000000000000001", 9007199254740994.0},
    Read{"0.30000000000000001665", 0.3}, Read{"0.30000000000000001666", 0.30000000000000004}));

// The decimal point is "." and a comma ends a number in every locale, here
// one with a decimal comma, which the test command installs.
TEST(ReadNumber, IsTheSameInEveryLocale) {
    const char* german = testing::GermanLocale;
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, german), nullptr) << german << " is not installed (tools/deps.sh test)";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
#ifndef _WIN32
    const std::locale global = std::locale::global(std::locale(german));
#endif
    EXPECT_EQ(ReadNumber("12,5"), 12);
    EXPECT_EQ(ReadNumber("12.5"), 12.5);
    EXPECT_EQ(ReadNumber("0.30000000000000001666"), 0.30000000000000004);
    EXPECT_EQ(WriteNumber(12.5), "12.5");
    EXPECT_EQ(WriteNumber(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(NormalizeCountText("1.000,5"), "1");
    EXPECT_EQ(CountFromText("3,5"), 3);
#ifndef _WIN32
    std::locale::global(global);
#endif
    std::setlocale(LC_ALL, before.c_str());
}

TEST(ReadNumber, TooManyDigitsForADoubleStillGiveANumber) {
    EXPECT_EQ(ReadNumber(std::string(400, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadNumber("-" + std::string(400, '9')), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadNumber("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(ReadNumber("1." + std::string(2000, '0') + "1"), 1.0);
}

TEST(WriteNumber, GivesDigitsAloneForWholeNumbersAndNoExponent) {
    EXPECT_EQ(WriteNumber(7), "7");
    EXPECT_EQ(WriteNumber(0), "0");
    EXPECT_EQ(WriteNumber(-0.0), "0");
    EXPECT_EQ(WriteNumber(65535), "65535");
    EXPECT_EQ(WriteNumber(12.5), "12.5");
    EXPECT_EQ(WriteNumber(0.1), "0.1");
    EXPECT_EQ(WriteNumber(0.00001), "0.00001");
    EXPECT_EQ(WriteNumber(1e21), "1000000000000000000000");
    EXPECT_EQ(WriteNumber(1e23), "99999999999999991611392");
}

TEST(WriteNumber, ReadsBackAsTheSameNumber) {
    std::mt19937_64 gen(1);
    std::uniform_real_distribution<double> any(0, 65535);
    for (int i = 0; i < 100000; ++i) {
        const double v = i % 2 ? any(gen) : std::ldexp(any(gen), -(i % 60));
        ASSERT_EQ(ReadNumber(WriteNumber(v)), v) << WriteNumber(v);
    }
}

// The conversions are written out here so that every platform gives the
// same texts; where the standard library has its own, they agree with it to
// the bit and to the character, across the whole range of doubles.
TEST(CountText, AgreesWithTheStandardLibrary) {
    std::mt19937_64 gen(3);
    for (int i = 0; i < 20000; ++i) {
        double v = 0;
        const std::uint64_t bits = gen();
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v) || v == 0) continue;
        char text[1200];
        const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed).ptr;
        ASSERT_EQ(WriteNumber(v), std::string(text, end)) << std::hexfloat << v;
    }
    for (int i = 0; i < 20000; ++i) {
        const int length = 1 + static_cast<int>(gen() % 30), point = static_cast<int>(gen() % (length + 1));
        std::string digits;
        for (int n = 0; n <= length; ++n) digits += n == point ? '.' : static_cast<char>('0' + gen() % 10);
        if (i % 3 == 1) digits = "0." + std::string(gen() % 330, '0') + digits;
        if (i % 3 == 2) digits += std::string(gen() % 300, '0');
        double expected = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), expected);
        if (error == std::errc::result_out_of_range) continue;
        ASSERT_EQ(ReadNumber(digits), expected) << digits;
    }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const std::vector<std::pair<double, std::int32_t>> cases{
        {2.5, 2}, {3.5, 4}, {0.5, 0}, {1.5, 2}, {65534.5, 65534}, {65535.5, 65536}, {2.4999, 2},
        {2.5001, 3}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {7, 7}, {0, 0}};
    for (auto [v, n] : cases) EXPECT_EQ(RoundHalfEven(v), n) << v;
    EXPECT_EQ(RoundHalfEven(1e300), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(RoundHalfEven(-std::numeric_limits<double>::infinity()), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(CountFromText, AlwaysGivesACount) {
    const std::vector<std::pair<const char*, std::int32_t>> cases{
        {"abc", 0}, {"-5", 0}, {"70000", 65535}, {"65535.5", 65535}, {"3.5", 4}, {"2.5", 2}, {"", 0},
        {"100", 100}, {"٣", 0}};
    for (auto [text, count] : cases) EXPECT_EQ(CountFromText(text), count) << text;
    EXPECT_EQ(CountFromText(std::string(400, '9')), 65535);
}

// What leaving a count box makes of its text: a number kept to 0..65535
// (65535.5 too, which CountFromText would round past it), written shortest.
TEST(NormalizeCountText, KeepsTheNumberItReadsWithinACount) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"", "0"}, {"-5", "0"}, {"-0.5", "0"}, {"abc", "0"}, {"12abc", "12"}, {"007", "7"}, {"1,000", "1"},
        {"12.5", "12.5"}, {"65535", "65535"}, {"65535.5", "65535"}, {"65536", "65535"}, {"999999", "65535"},
        {" 42", "42"}, {"+3", "3"}, {".25", "0.25"}, {"5.", "5"}, {"1.5.6", "1.5"}, {"٣", "0"}};
    for (auto [text, normal] : cases) EXPECT_EQ(NormalizeCountText(text), normal) << text;
}

// Any text of up to six characters from the box's alphabet normalises to a
// count text that normalises to itself and stores as the count it reads.
TEST(NormalizeCountText, IsStableAndAlwaysACount) {
    const std::string alphabet = "0123456789.-+ ,e";
    std::mt19937 gen(2);
    for (int i = 0; i < 200000; ++i) {
        std::string t;
        for (int n = static_cast<int>(gen() % 7); n > 0; --n) t += alphabet[gen() % alphabet.size()];
        const std::string once = NormalizeCountText(t);
        ASSERT_EQ(NormalizeCountText(once), once) << t;
        const double v = ReadNumber(once);
        ASSERT_TRUE(v >= 0 && v <= 65535) << t;
        ASSERT_EQ(CountFromText(once), RoundHalfEven(v));
    }
}

} // namespace
} // namespace vmx
