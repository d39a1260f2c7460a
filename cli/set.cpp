// set FILE --slot N NAME=VALUE...: changes values of one slot, as the
// window's Save writes them.
#include <optional>
#include <vector>

#include <QRegularExpression>

#include "command.h"
#include "companion.h"
#include "printing.h"
#include "save_reading.h"
#include "slot_views.h"
#include "zlib_codec.h"

namespace vmx::cli {

namespace {

// A whole number in decimal digits, with an optional minus sign.
std::optional<long long> WholeNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,18}$"));
    if (!digits.match(text).hasMatch()) return std::nullopt;
    return text.toLongLong();
}

struct Assignment {
    std::size_t row;
    int value; // as the record holds it: brightness 0..7
};

Assignment ParseAssignment(const QString& text) {
    const qsizetype eq = text.indexOf('=');
    if (eq < 0) throw Refusal(QStringLiteral("%1: give a value as NAME=VALUE").arg(text));
    const QString name = text.left(eq);
    const auto row = FindSlotValue(name.toStdString());
    if (!row) throw Refusal(QStringLiteral("%1: no value is named %2 (velmorandix-cli --help lists them)").arg(text, name));
    const SlotValue& v = SlotValues[*row];
    const auto number = WholeNumber(text.mid(eq + 1));
    const ValueRange r = RangeOf(v);
    const int offset = ShownOffset(v);
    if (!number || *number < r.min + offset || *number > r.max + offset)
        throw Refusal(QStringLiteral("%1: %2 takes a whole number from %3").arg(text, name, RangeText(v)));
    return {*row, static_cast<int>(*number - offset)};
}

} // namespace

int Set(const CommandLine& line) {
    const QStringList& positional = line.positional;
    const QCommandLineParser& parser = line.parser;
    const Options& o = line.options;
    if (positional.size() < 3) throw Refusal(QStringLiteral("set takes a file and at least one NAME=VALUE"));
    if (!parser.isSet(o.slot)) throw Refusal(QStringLiteral("set needs --slot N, the slot to change"));
    const int n = SlotOption(parser, o.slot);
    // Every name and value is checked before the file is touched.
    std::vector<Assignment> assignments;
    std::vector<bool> given(SlotValues.size());
    for (qsizetype i = 2; i < positional.size(); ++i) {
        const Assignment a = ParseAssignment(positional[i]);
        if (given[a.row])
            throw Refusal(QStringLiteral("%1: %2 is given twice; give each value once")
                              .arg(positional[i], Text(SlotValues[a.row].name)));
        given[a.row] = true;
        assignments.push_back(a);
    }

    Save save = ReadSave(positional[1]);
    CheckWritable(save);
    CheckIsSave(save, parser.isSet(o.force));
    SlotTable& table = save.contents.table;
    const SlotView view = ViewOf(table, n);
    if (view.state == State::Unshowable)
        throw Refusal(QStringLiteral("%1: slot %2 cannot be shown (%3); nothing written")
                          .arg(save.name, QString::number(n), UnshowableReason(view)));
    ValueSet values = view.values;
    for (const Assignment& a : assignments) values[a.row] = a.value;
    // As the window's Save: the slot taken in with its constant bytes and
    // slot code, byte 1 kept, the other records as read, in the save's
    // order, where the save lies.
    StoreValues(table(n), n, values);
    WriteSaveFile(save.path, table, save.contents.order, &ZlibCodec());
    return Success;
}

} // namespace vmx::cli
