// Text and number conversions of the count boxes, the same in every locale:
// the decimal point is always ".".
#pragma once

#include <cstdint>

#include <QString>
#include <QStringView>

namespace vmx {

// The number the text begins with: blanks, an optional sign, then digits
// with at most one ".". 0 where the text begins with no number.
double ReadNumber(QStringView text);

// The shortest decimal text that ReadNumber reads back as the same number:
// no sign for zero, no exponent, no group separators, no leading zeros.
QString WriteNumber(double value);

// The nearest whole number, an exact half going to the even neighbour;
// saturates at the ends of the 32-bit range, NaN gives 0.
std::int32_t RoundHalfEven(double value);

// What leaving a count box makes of its text: "0" for a value of 0 or less,
// "65535" for one above 65535, otherwise the value written afresh.
QString NormalizeCountText(QStringView text);

// The count that a count box's text stands for, kept to 0..65535.
std::int32_t CountFromText(QStringView text);

} // namespace vmx
