#include "number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "count.h"

namespace vmx {

double ReadNumber(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';

    std::string whole, fraction;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            (point ? fraction : whole).push_back(static_cast<char>(c));
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (whole.empty() && fraction.empty()) return 0.0;

    const std::string digits = (whole.empty() ? "0" : whole) + (fraction.empty() ? "" : "." + fraction);
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too many digits for a double: huge if the whole part has a non-zero digit, else tiny.
        value = whole.find_first_not_of('0') != std::string::npos ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

QString WriteNumber(double value) {
    if (value == 0.0) return QStringLiteral("0"); // also for -0
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc()) return QStringLiteral("0");
    return QString::fromLatin1(buffer, end - buffer);
}

std::int32_t RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (value <= lo) return std::numeric_limits<std::int32_t>::min();
    if (value >= hi) return std::numeric_limits<std::int32_t>::max();
    const double down = std::floor(value);
    const double rest = value - down; // exact in this range
    double result = down;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) result = down + 1.0;
    return static_cast<std::int32_t>(result);
}

QString NormalizeCountText(QStringView text) {
    // The steps "0 if not above 0, then 65535 if above it, then write it
    // afresh" each read the text the step before left; "0" and "65535" read
    // back as 0 and 65535, so one read and one clamp give the same text.
    const double value = ReadNumber(text);
    if (!(value > 0)) return WriteNumber(0);
    return WriteNumber(value > MaxCount ? MaxCount : value);
}

std::int32_t CountFromText(QStringView text) {
    const std::int32_t n = RoundHalfEven(ReadNumber(text));
    return n < 0 ? 0 : (n > MaxCount ? MaxCount : n);
}

} // namespace vmx
