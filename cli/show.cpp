// show FILE [--slot N] [--json]: the slots as the window shows them, with
// what the file is.
#include <algorithm>
#include <optional>
#include <vector>

#include <QJsonArray>

#include "cheat_devices.h"
#include "command.h"
#include "companion.h"
#include "printing.h"
#include "save_reading.h"
#include "slot_views.h"

namespace vmx::cli {

namespace {

// A SharkPort file's checksum, which covers its whole payload: "right",
// "wrong", or null where the file does not hold what it covers; for a right
// one, the rule that made it, "signed" or "unsigned".
struct Checksum {
    QJsonValue state;
    QJsonValue rule;
};

Checksum ChecksumOf(const Save& save) {
    Checksum sum;
    if (save.found.place.layout != FileLayout::SharkPort) return sum;
    const std::vector<std::uint8_t> file = ReadFileBytes(save.path); // read for the checksum alone
    const std::optional<ChecksumCheck> check = CheckChecksum(save.found, MemoryReader(file));
    if (!check) return sum;
    sum.state = check->right ? QStringLiteral("right") : QStringLiteral("wrong");
    if (check->right)
        sum.rule = check->rule == sharkport::ChecksumRule::Signed ? QStringLiteral("signed") : QStringLiteral("unsigned");
    return sum;
}

void PrintJson(const Save& save, const std::vector<SlotView>& views, const Checksum& checksum) {
    const SavePlace& place = save.found.place;
    QJsonArray shown;
    for (const SlotView& v : views) shown.append(SlotJson(v));
    QJsonObject o{{QStringLiteral("file"), save.name},
                  {QStringLiteral("length"), static_cast<qint64>(save.found.length)},
                  {QStringLiteral("layout"), LayoutName(place.layout)},
                  {QStringLiteral("layoutName"), LayoutText(place.layout)},
                  {QStringLiteral("saveOffset"), static_cast<qint64>(place.packed ? place.stream.at : place.at)},
                  {QStringLiteral("packed"), place.packed},
                  {QStringLiteral("blockOrder"), OrderName(place.order)},
                  {QStringLiteral("content"), KindName(save.found.kind)},
                  {QStringLiteral("writable"), place.refusal == WriteRefusal::None},
                  {QStringLiteral("slots"), shown}};
    if (place.refusal != WriteRefusal::None) o.insert(QStringLiteral("notWritten"), Text(RefusalName(place.refusal)));
    if (place.layout == FileLayout::SharkPort) {
        o.insert(QStringLiteral("checksum"), checksum.state);
        o.insert(QStringLiteral("checksumRule"), checksum.rule);
    }
    Print(Json(o));
}

// The values in a column for each slot, a value to a row.
std::vector<QStringList> SlotRows(const std::vector<SlotView>& views) {
    std::vector<QStringList> rows(2 + SlotValues.size());
    rows[0] << QString();
    rows[1] << QString();
    for (std::size_t i = 0; i < SlotValues.size(); ++i) rows[2 + i] << Text(SlotValues[i].name);
    for (const SlotView& v : views) {
        rows[0] << QStringLiteral("Slot %1").arg(v.number);
        rows[1] << StateName(v.state);
        for (std::size_t i = 0; i < SlotValues.size(); ++i)
            rows[2 + i] << (v.state == State::Unshowable ? QString() : ValueText(i, v.values[i]));
    }
    return rows;
}

// What the table does not say: the slots that cannot be shown, what an
// empty slot shows, and what the file is where it is no plain save.
QStringList Notes(const Save& save, const std::vector<SlotView>& views, const Checksum& checksum) {
    const SavePlace& place = save.found.place;
    QStringList notes;
    for (const SlotView& v : views)
        if (v.state == State::Unshowable)
            notes << QStringLiteral("Slot %1 cannot be shown: %2.").arg(v.number).arg(UnshowableReason(v));
    if (std::any_of(views.begin(), views.end(), [](const SlotView& v) { return v.state == State::Empty; }))
        notes << QStringLiteral("An empty slot shows the values of a new game.");
    if (save.found.kind == SaveKind::Other)
        notes << QStringLiteral("No saved game was found in it: no game and no signature in either block order, "
                                "and not blank. set and convert write into it only with --force.");
    // Only a file that set may write gets its checksum made right.
    if (checksum.state == QStringLiteral("wrong"))
        notes << (place.refusal == WriteRefusal::None ? QStringLiteral("Its checksum is wrong; set writes it right.")
                                                      : QStringLiteral("Its checksum is wrong."));
    if (place.refusal != WriteRefusal::None) notes << Words(ui::RefusalTextOf(place.layout, place.refusal));
    if (const std::string_view note = ui::NoteKey(place.layout); !note.empty()) notes << Words(note);
    return notes;
}

void PrintTable(const Save& save, const std::vector<SlotView>& views, const Checksum& checksum) {
    const SavePlace& place = save.found.place;
    const QStringList notes = Notes(save, views, checksum);
    // A plain file, the usual kind, says only its length and order.
    // A packed save lies in a zlib stream, which starts there.
    QString layout;
    if (place.layout != FileLayout::Plain)
        layout = (place.packed ? QStringLiteral("%1, save packed at byte %2, ") : QStringLiteral("%1, save at byte %2, "))
                     .arg(LayoutText(place.layout))
                     .arg(place.packed ? place.stream.at : place.at);
    // One arg() for all, so that a "%1" in the file's name stays as it is.
    Print(QStringLiteral("%1: %2 bytes, %3%4 block order\n\n")
              .arg(save.name, QString::number(save.found.length), layout, OrderName(place.order)) +
          Table(SlotRows(views)) + (notes.isEmpty() ? QString() : '\n' + notes.join('\n') + '\n'));
}

} // namespace

int Show(const CommandLine& line) {
    const Options& o = line.options;
    ExpectFiles(line.positional, 1, QStringLiteral("show"));
    std::vector<int> numbers{1, 2, 3, 4};
    if (line.parser.isSet(o.slot)) numbers = {SlotOption(line.parser, o.slot)};
    const Save save = ReadSave(line.positional[1]);
    const Checksum checksum = ChecksumOf(save);
    std::vector<SlotView> views;
    for (int n : numbers) views.push_back(ViewOf(save.contents.table, n));
    if (line.parser.isSet(o.json))
        PrintJson(save, views, checksum);
    else
        PrintTable(save, views, checksum);
    return Success;
}

} // namespace vmx::cli
