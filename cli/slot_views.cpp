#include "slot_views.h"

#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

#include "printing.h"

namespace vmx::cli {

namespace {

// A list's entry, or none where the position lies past its entries.
std::optional<QString> EntryText(const SlotValue& v, int position) {
    const std::span<const std::string_view> entries = EntriesOf(v.field);
    if (position < 0 || static_cast<std::size_t>(position) >= entries.size()) return std::nullopt;
    // The window pads the brightness digits with a blank; the value is the digit.
    return Text(entries[static_cast<std::size_t>(position)]).trimmed();
}

} // namespace

QString StateName(State s) {
    switch (s) {
    case State::Game: return QStringLiteral("game");
    case State::Empty: return QStringLiteral("empty");
    case State::Unshowable: return QStringLiteral("cannot be shown");
    }
    return {};
}

SlotView ViewOf(const SlotTable& table, int n) {
    const SaveSlot& record = table(n);
    SlotView v{n, State::Empty, ShownValues(record), FirstUnshowable(record)};
    if (record.holdsGame()) v.state = v.unshowable ? State::Unshowable : State::Game;
    return v;
}

int ShownOffset(const SlotValue& v) { return std::holds_alternative<BrightnessBits>(v.field) ? 1 : 0; }

QString RangeText(const SlotValue& v) {
    const ValueRange r = RangeOf(v);
    const int offset = ShownOffset(v);
    return QStringLiteral("%1 to %2").arg(r.min + offset).arg(r.max + offset);
}

QString UnshowableReason(const SlotView& v) {
    const SlotValue& s = SlotValues[*v.unshowable];
    return QStringLiteral("%1 is %2, outside %3").arg(Text(s.name)).arg(v.values[*v.unshowable]).arg(RangeText(s));
}

QString ValueText(std::size_t row, int value) {
    const SlotValue& v = SlotValues[row];
    return std::visit(
        [&](const auto& field) -> QString {
            using Field = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, CountField>) {
                return QString::number(value);
            } else if constexpr (std::is_same_v<Field, ListField>) {
                const auto entry = EntryText(v, value);
                return QStringLiteral("%1 (%2)").arg(entry.value_or(QStringLiteral("no such entry"))).arg(value);
            } else if constexpr (std::is_same_v<Field, BrightnessBits>) {
                return EntryText(v, value).value_or(QString::number(value + 1));
            } else if constexpr (std::is_same_v<Field, WeaponFlag>) {
                switch (value) {
                case 0: return QStringLiteral("no");
                case 1: return QStringLiteral("yes");
                case 2: return QStringLiteral("greyed");
                }
                return QString::number(value);
            } else {
                return value ? QStringLiteral("on") : QStringLiteral("off");
            }
        },
        v.field);
}

QJsonValue ValueJson(std::size_t row, int value) {
    const SlotValue& v = SlotValues[row];
    if (std::holds_alternative<BrightnessBits>(v.field)) return value + ShownOffset(v);
    if (std::holds_alternative<ListField>(v.field)) {
        const auto entry = EntryText(v, value);
        return QJsonObject{{QStringLiteral("position"), value},
                           {QStringLiteral("text"), entry ? QJsonValue(*entry) : QJsonValue()}};
    }
    return value;
}

QJsonObject SlotJson(const SlotView& v) {
    QJsonObject o{{QStringLiteral("slot"), v.number}, {QStringLiteral("state"), StateName(v.state)}};
    if (v.state == State::Unshowable) {
        o.insert(QStringLiteral("reason"), UnshowableReason(v));
        return o;
    }
    QJsonObject values;
    for (std::size_t i = 0; i < SlotValues.size(); ++i) values.insert(Text(SlotValues[i].name), ValueJson(i, v.values[i]));
    o.insert(QStringLiteral("values"), values);
    return o;
}

} // namespace vmx::cli
