/*
 * Checks how text becomes a number, how a number becomes text, and how text becomes a whole count
 * from 0 to 65535. A table covers single texts for ReadNumber, and further tests cover locales,
 * huge inputs, plain-digit output and the rounding of halves. Two tests run seeded random input: a
 * written number must read back as the same double, and normalised count text must not change when
 * it is normalised again.
 */
#include <clocale>
#include <cmath>
#include <limits>
#include <random>

#include <QLocale>
#include <gtest/gtest.h>

#include "number_text.h"

namespace vmx {
namespace {

struct Read {
    const char* text;
    double value;
};

class ReadNumberTest : public ::testing::TestWithParam<Read> {};

TEST_P(ReadNumberTest, GivesTheNumberTheTextBeginsWith) {
    EXPECT_EQ(ReadNumber(QString::fromUtf8(GetParam().text)), GetParam().value) << GetParam().text;
}

// Reading stops at the first character that cannot continue the number, so "1.2.3" gives 1.2,
// "1e5" gives 1 and "0x10" gives 0. Text with no number at its start gives 0, and so do digits
// outside ASCII.
INSTANTIATE_TEST_SUITE_P(Texts, ReadNumberTest, ::testing::Values(
    Read{"12abc", 12}, Read{"-5", -5}, Read{"12.5", 12.5}, Read{"abc", 0}, Read{"", 0},
    Read{"1.2.3", 1.2}, Read{"+7", 7}, Read{"  3", 3}, Read{"\t4", 4}, Read{"-", 0}, Read{".", 0},
    Read{"-.5", -0.5}, Read{"5.", 5}, Read{"007", 7}, Read{"1,000", 1}, Read{"1e5", 1},
    Read{"0x10", 0}, Read{"1 2", 1}, Read{"٣", 0}, Read{"１２", 0}, Read{"65535.5", 65535.5}));

TEST(ReadNumber, IsTheSameInEveryLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // where the machine has it
    EXPECT_EQ(ReadNumber(u"12,5"), 12);
    EXPECT_EQ(ReadNumber(u"12.5"), 12.5);
    EXPECT_EQ(WriteNumber(12.5), QString("12.5"));
    // Both locales belong to the whole process, so they are put back for later tests. The checks
    // above are EXPECT, not ASSERT, so a failed one still reaches these lines.
    QLocale::setDefault(before);
    std::setlocale(LC_ALL, "C");
}

TEST(ReadNumber, TooManyDigitsForADoubleStillGiveANumber) {
    EXPECT_EQ(ReadNumber(QString(400, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadNumber("-" + QString(400, '9')), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadNumber("0." + QString(400, '0') + "1"), 0.0);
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
}

TEST(WriteNumber, ReadsBackAsTheSameNumber) {
    std::mt19937_64 gen(1);
    std::uniform_real_distribution<double> any(0, 65535);
    for (int i = 0; i < 100000; ++i) {
        // Odd rounds use the draw as it is. Even rounds divide it by a power of two from 2^0 to
        // 2^58, which gives tiny values with many digits after the point.
        const double v = i % 2 ? any(gen) : std::ldexp(any(gen), -(i % 60));
        ASSERT_EQ(ReadNumber(WriteNumber(v)), v) << WriteNumber(v).toStdString();
    }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const std::vector<std::pair<double, std::int32_t>> cases{
        {2.5, 2}, {3.5, 4}, {0.5, 0}, {1.5, 2}, {65534.5, 65534}, {65535.5, 65536}, {2.4999, 2},
        {2.5001, 3}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {7, 7}, {0, 0}};
    for (auto [v, n] : cases) EXPECT_EQ(RoundHalfEven(v), n) << v;
    // Values outside the int32 range stop at its ends, as a plain cast of them would be undefined
    // behaviour, and NaN gives 0.
    EXPECT_EQ(RoundHalfEven(1e300), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(RoundHalfEven(-std::numeric_limits<double>::infinity()), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(CountFromText, AlwaysGivesACount) {
    // RoundHalfEven takes 65535.5 to 65536, one past the largest count, yet the count from that
    // text must be 65535.
    const std::vector<std::pair<const char*, std::int32_t>> cases{
        {"abc", 0}, {"-5", 0}, {"70000", 65535}, {"65535.5", 65535}, {"3.5", 4}, {"2.5", 2}, {"", 0},
        {"100", 100}};
    for (auto [text, count] : cases) EXPECT_EQ(CountFromText(QString(text)), count) << text;
    EXPECT_EQ(CountFromText(QString(400, '9')), 65535);
}

// Any text of up to six characters from the box's alphabet normalises to a
// count text that normalises to itself and stores as the count it reads.
TEST(NormalizeCountText, IsStableAndAlwaysACount) {
    const QString alphabet = "0123456789.-+ ,e";
    std::mt19937 gen(2);
    for (int i = 0; i < 200000; ++i) {
        QString t;
        for (int n = static_cast<int>(gen() % 7); n > 0; --n) t += alphabet[static_cast<qsizetype>(gen() % alphabet.size())];
        const QString once = NormalizeCountText(t);
        ASSERT_EQ(NormalizeCountText(once), once) << t.toStdString();
        const double v = ReadNumber(once);
        ASSERT_TRUE(v >= 0 && v <= 65535) << t.toStdString();
        ASSERT_EQ(CountFromText(once), RoundHalfEven(v));
    }
}

} // namespace
} // namespace vmx
