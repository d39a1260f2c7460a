// A slot as the window would show it, and its values as the commands print
// them: in words for a reader, as JSON in the form that set takes back.
#pragma once

#include <cstddef>
#include <optional>

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "slot_values.h"
#include "vars.h"

namespace vmx::cli {

enum class State { Game, Empty, Unshowable };

QString StateName(State s);

struct SlotView {
    int number;
    State state;
    // What the window shows; for a slot it refuses, the record's own values.
    ValueSet values;
    std::optional<std::size_t> unshowable; // the first value it cannot show
};

SlotView ViewOf(const SlotTable& table, int n);

// The shown range of a value: brightness is shown and set as 1..8.
int ShownOffset(const SlotValue& v);
QString RangeText(const SlotValue& v); // "0 to 65535", as set takes it
// Why a slot cannot be shown: its first value that the window refuses.
QString UnshowableReason(const SlotView& v);

// A value as the table shows it: counts as numbers, list entries as their
// text with the position that `set` takes, check boxes as words.
QString ValueText(std::size_t row, int value);
// A value for scripts, in the form that `set` takes back: counts and check
// states as numbers, the brightness as the number the game shows (1 to 8),
// list entries as their position and their text.
QJsonValue ValueJson(std::size_t row, int value);
QJsonObject SlotJson(const SlotView& v);

} // namespace vmx::cli
