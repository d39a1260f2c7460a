// Any text a count box can hold (up to 6 UTF-16 units of any Unicode), pasted
// into a real count box, then NormalizeCount. The box must
// be left with the decimal text of a number from 0 to 65535, which a second
// NormalizeCount leaves as it is and StoreSlot takes, rounded half to even.
//
// Input: byte 0 picks the box (bits 1..) and the decoding of the rest
// (bit 0: UTF-8 or UTF-16 in little-endian order).
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include <QClipboard>
#include <QKeyEvent>
#include <QRegularExpression>

#include "count.h"
#include "count_text.h"
#include "controls.h"
#include "fuzz_window.h"

namespace {

using namespace vmx;

constexpr int BoxCount = 10; // the count boxes lead the table of value controls

QString Decode(const std::uint8_t* data, std::size_t size, bool utf16) {
    if (!utf16) return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString text;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text.append(QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8))));
    return text;
}

// The value of a text in the plain form that every reader of count texts
// agrees on: an optional sign, digits with at most one point, then anything
// that cannot go on a number. Nothing for other texts (blanks, other digits,
// exponents and such are the reader's own choice).
std::optional<double> PlainValue(const QString& text) {
    const std::string s = text.toStdString();
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
              c == ',' || c == '+' || c == '-'))
            return std::nullopt;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t start = i;
    bool point = false, digit = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') digit = true;
        else if (s[i] == '.' && !point) point = true;
        else break;
    }
    if (!digit) return start == 0 || i == start ? std::optional<double>(0.0) : std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'x' || s[i] == 'X')) return std::nullopt;
    return std::strtod(s.substr(0, i).c_str(), nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)fuzz::TheWindow(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::Window& w = fuzz::TheWindow();
    const std::size_t index = static_cast<std::size_t>((data[0] >> 1) % BoxCount);
    auto* box = qobject_cast<CountBox*>(w.values[index]);
    const auto* field = std::get_if<CountField>(&SlotValues[index].field);
    FUZZ_CHECK(box && field);
    const QString typed = Decode(data + 1, size - 1, data[0] & 1);

    // Pasted into the emptied box with Ctrl+V: the box keeps at most 6 units.
    box->clear();
    QGuiApplication::clipboard()->setText(typed);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(box, &paste);
    const QString held = box->text();
    FUZZ_CHECK(held.size() <= 6);
    FUZZ_CHECK(held == typed.left(held.size()));
    FUZZ_CHECK(held.size() == std::min<qsizetype>(typed.size(), 6) ||
               (held.size() == 5 && typed.size() > 6 && typed[5].isHighSurrogate())); // no pair split

    w.main.NormalizeCount(box);
    const QString text = box->text();
    static const QRegularExpression decimal(QStringLiteral("^(0|[1-9][0-9]*)(\\.[0-9]*[1-9])?$"));
    if (!decimal.match(text).hasMatch()) fuzz::Fail("not a decimal text: \"" + text.toStdString() + "\"");
    const double value = ReadNumber(text.toStdString());
    FUZZ_CHECK(value >= 0 && value <= 65535);
    FUZZ_CHECK(WriteNumber(value) == text.toStdString());

    const double before = ReadNumber(held.toStdString());
    const double kept = !(before > 0) ? 0.0 : before > 65535 ? 65535.0 : before;
    FUZZ_CHECK(value == kept);
    if (const auto plain = PlainValue(held)) {
        const double plainKept = !(*plain > 0) ? 0.0 : *plain > 65535 ? 65535.0 : *plain;
        if (value != plainKept)
            fuzz::Fail("\"" + held.toStdString() + "\" left \"" + text.toStdString() + "\"");
    }

    w.main.NormalizeCount(box);
    FUZZ_CHECK(box->text() == text); // normalising again changes nothing

    const int n = w.vars.CurrentSlot;
    w.main.StoreSlot(n);
    const std::int32_t stored = WordToCount((w.vars.Slots(n).*field->field).littleEndianWord());
    std::fesetround(FE_TONEAREST); // nearbyint rounds halves to even
    FUZZ_CHECK(stored == static_cast<std::int32_t>(std::nearbyint(value)));
    FUZZ_CHECK(stored == RoundHalfEven(value));
    fuzz::Settle();
    return 0;
}
