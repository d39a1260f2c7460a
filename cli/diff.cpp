// diff A B [--json]: the values that differ between two files, slot by slot.
#include <vector>

#include <QJsonArray>

#include "command.h"
#include "companion.h"
#include "printing.h"
#include "save_reading.h"
#include "slot_views.h"

namespace vmx::cli {

// Both files are read before anything is printed, so a refusal of either leaves standard output
// empty.
int Diff(const CommandLine& line) {
    ExpectFiles(line.positional, 2, QStringLiteral("diff"));
    const Save a = ReadSave(line.positional[1]);
    const Save b = ReadSave(line.positional[2]);

    // The heading is there from the start, so rows is never empty; whether anything differs is
    // told by the differences array, which is filled for both kinds of output.
    std::vector<QStringList> rows{{QStringLiteral("Slot"), QStringLiteral("Value"), a.name, b.name}};
    QJsonArray differences;
    for (int n = 1; n <= SlotCount; ++n) {
        const SlotView va = ViewOf(a.contents.table, n);
        const SlotView vb = ViewOf(b.contents.table, n);
        // A differing state does not end the slot's comparison: its values are compared as well
        // and may add rows of their own.
        if (va.state != vb.state) {
            rows.push_back({QString::number(n), QStringLiteral("state"), StateName(va.state), StateName(vb.state)});
            differences.append(QJsonObject{{QStringLiteral("slot"), n}, {QStringLiteral("name"), QStringLiteral("state")},
                                           {QStringLiteral("a"), StateName(va.state)},
                                           {QStringLiteral("b"), StateName(vb.state)}});
        }
        for (std::size_t i = 0; i < SlotValues.size(); ++i) {
            if (va.values[i] == vb.values[i]) continue;
            rows.push_back({QString::number(n), Text(SlotValues[i].name), ValueText(i, va.values[i]),
                            ValueText(i, vb.values[i])});
            differences.append(QJsonObject{{QStringLiteral("slot"), n}, {QStringLiteral("name"), Text(SlotValues[i].name)},
                                           {QStringLiteral("a"), ValueJson(i, va.values[i])},
                                           {QStringLiteral("b"), ValueJson(i, vb.values[i])}});
        }
    }
    // JSON is printed even for equal files, with an empty array, so a script has something to
    // parse. The table is left out then, heading included.
    if (line.parser.isSet(line.options.json))
        Print(Json({{QStringLiteral("a"), a.name}, {QStringLiteral("b"), b.name},
                    {QStringLiteral("differences"), differences}}));
    else if (!differences.isEmpty())
        Print(Table(rows));
    return differences.isEmpty() ? Success : Differences;
}

} // namespace vmx::cli
