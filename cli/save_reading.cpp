/*
 * Reads a save file for the commands and words the reasons for which one is refused. A file goes
 * through the checks on reading first; whether it may be written is asked separately, so that a
 * command that only reads can still use a file that cannot be written.
 */
#include "save_reading.h"

#include <QStringList>

#include "command.h"
#include "path_text.h"
#include "printing.h"
#include "texts.h"
#include "zlib_codec.h"

namespace vmx::cli {

// Takes a search already made, so that convert can search bytes it has in memory. The contents are
// decoded only after all three refusals have been passed.
Save SaveOf(const QString& name, const FoundSave& found) {
    const SavePlace& place = found.place;
    if (place.foreign != ForeignFile::None) throw Refusal(Words(ui::ForeignTextOf(place.foreign)).arg(name));
    if (EndsBeforeSave(found)) throw Refusal(Words(ui::TextOf("endsBeforeSave")).arg(name, QString::number(found.length)));
    if (HoldsNoSave(found)) throw Refusal(QStringLiteral("%1: %2").arg(name, Words(ui::RefusalTextOf(place.layout, place.refusal))));
    return {name, PathFromText(name), found, ContentsOf(found.bytes)};
}

Save ReadSave(const QString& name) { return SaveOf(name, FindSaveInFile(PathFromText(name), &ZlibCodec())); }

QString OrderName(BlockOrder order) {
    return order == BlockOrder::Reversed ? QStringLiteral("reversed") : QStringLiteral("usual");
}

QString LayoutName(FileLayout layout) { return Text(LayoutOf(layout).name); }
QString LayoutText(FileLayout layout) { return Words(ui::LayoutTextKey(layout)); }

// For three names a, b and c this gives "a, b or c". takeLast needs at least one layout in the
// table that can be made new.
QString MadeLayoutNames() {
    QStringList names;
    for (const LayoutEntry& e : FileLayouts)
        if (e.madeNew != MadeNew::Never) names << Text(e.name);
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

QString RefusalText(const Save& save, WriteRefusal refusal) {
    const QString& name = save.name;
    const SavePlace& place = save.found.place;
    if (refusal == WriteRefusal::ForeignFile) return Words(ui::ForeignTextOf(place.foreign)).arg(name);
    // Left without its full stop, because the two returns below end the sentence differently.
    const QString words = QStringLiteral("%1: %2 Nothing written").arg(name, Words(ui::RefusalTextOf(place.layout, refusal)));
    // convert takes a whole save out, and refuses a file that holds less, or
    // whose words send the player there already.
    if (place.held < ImageSize) return words + '.';
    return words + QStringLiteral(" (convert %1 --to sav --output OUT takes the save it holds).").arg(name);
}

// Goes by the refusal stored when the save was found; the file is not read again.
void CheckWritable(const Save& save) {
    if (save.found.place.refusal != WriteRefusal::None) throw Refusal(RefusalText(save, save.found.place.refusal));
}

QString KindName(SaveKind kind) {
    switch (kind) {
    case SaveKind::Game: return QStringLiteral("save");
    case SaveKind::Blank: return QStringLiteral("blank");
    case SaveKind::Other: return QStringLiteral("other");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

// A blank file passes without force; only the kind Other is stopped.
void CheckIsSave(const Save& save, bool force) {
    if (force || save.found.kind != SaveKind::Other) return;
    throw Refusal(QStringLiteral("%1: no saved game was found in it, so it may be no save file; "
                                 "nothing written (--force writes it all the same)")
                      .arg(save.name));
}

} // namespace vmx::cli
