#include "companion.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

#include "cheat_devices.h"
#include "layouts.h"
#include "path_text.h"
#include "save_file.h"
#include "slot_values.h"
#include "texts.h"
#include "version.h"
#include "zlib_codec.h"

namespace vmx::cli {

namespace {

// A command line or a value that is refused, with the message that says why.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const QString& message) : std::runtime_error(message.toStdString()) {}
};

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

void Print(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

void PrintError(const QString& text) {
    const QByteArray bytes = (QCoreApplication::applicationName() + QStringLiteral(": ") + text + '\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

// ---- A save file as read, and its slots as the window would show them ----

struct Save {
    QString name; // as the command line gave it
    std::filesystem::path path;
    FoundSave found; // where the save lies, and its 512 bytes as they stand
    SaveContents contents;
};

// The words of the table of texts, in English: the companion is not translated.
QString Words(const ui::Text& text) { return QString::fromUtf8(text.source); }
QString Words(std::string_view key) {
    for (const ui::Text& t : ui::Texts)
        if (t.key == key) return Words(t);
    return {};
}

// A file that plainly is no save file, or one that holds no save to show
// (a cheat device's file that ends before its save, or one whose refusal
// stops the read), has no slots to show, compare or change: every command
// refuses it, saying why, and no --force writes it.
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

// As --to and the JSON name it (the layout table's name), and as the
// table of texts tells it.
QString LayoutName(FileLayout layout) { return Text(LayoutOf(layout).name); }
QString LayoutText(FileLayout layout) { return Words(ui::LayoutTextKey(layout)); }

// The layouts' names that --to takes, made new from a save: "sav, srm or sps".
QString MadeLayoutNames() {
    QStringList names;
    for (const LayoutEntry& e : FileLayouts)
        if (e.madeNew != MadeNew::Never) names << Text(e.name);
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// Why a file is not written: the table's words, and, where its whole save
// can be taken out, how.
QString RefusalText(const Save& save, WriteRefusal refusal) {
    const QString& name = save.name;
    const SavePlace& place = save.found.place;
    if (refusal == WriteRefusal::ForeignFile) return Words(ui::ForeignTextOf(place.foreign)).arg(name);
    const QString words = QStringLiteral("%1: %2 Nothing written").arg(name, Words(ui::RefusalTextOf(place.layout, refusal)));
    // convert takes a whole save out, and refuses a file that holds less, or
    // whose words send the player there already.
    if (place.held < ImageSize) return words + '.';
    return words + QStringLiteral(" (convert %1 --to sav --output OUT takes the save it holds).").arg(name);
}

void CheckWritable(const Save& save) {
    if (save.found.place.refusal != WriteRefusal::None) throw Refusal(RefusalText(save, save.found.place.refusal));
}

QString KindName(SaveKind kind) {
    switch (kind) {
    case SaveKind::Game: return QStringLiteral("save");
    case SaveKind::Blank: return QStringLiteral("blank");
    case SaveKind::Other: return QStringLiteral("other");
    }
    return {};
}

// A slip of the path should not turn some other file into a save, nor its
// bytes into a new one: the rule by which a Save asks, whether or not the
// file itself may be written (convert --to sav of a .gsv writes elsewhere).
void CheckIsSave(const Save& save, bool force) {
    if (force || save.found.kind != SaveKind::Other) return;
    throw Refusal(QStringLiteral("%1: no saved game was found in it, so it may be no save file; "
                                 "nothing written (--force writes it all the same)")
                      .arg(save.name));
}

// convert --output replaces the whole file that stands there, so it is
// judged as a Save judges a file before it asks: a picture, a ROM or an
// archive is never replaced; a file that holds saved games, or that is not
// blank, only with --force. This goes by what the file holds, also where a
// write in place would be refused (a .gsv that holds games): a new file
// takes all of its bytes. A new path, a blank file, and one that cannot be
// read are left to the write, which says why where it fails.
void CheckOutput(const QString& name, bool force) {
    FoundSave found;
    try {
        found = FindSaveInFile(PathFromText(name), &ZlibCodec());
    } catch (const SaveFileError&) {
        return;
    }
    if (found.place.foreign != ForeignFile::None) throw Refusal(Words(ui::ForeignTextOf(found.place.foreign)).arg(name));
    if (force) return;
    switch (found.kind) {
    case SaveKind::Blank: return;
    case SaveKind::Game:
        throw Refusal(QStringLiteral("%1: it holds saved games, which the new file would replace; nothing written "
                                     "(--force replaces it all the same)").arg(name));
    case SaveKind::Other:
        throw Refusal(QStringLiteral("%1: no saved game was found in it, so it may be no save file; nothing written "
                                     "(--force replaces it all the same)").arg(name));
    }
}

enum class State { Game, Empty, Unshowable };

QString StateName(State s) {
    switch (s) {
    case State::Game: return QStringLiteral("game");
    case State::Empty: return QStringLiteral("empty");
    case State::Unshowable: return QStringLiteral("cannot be shown");
    }
    return {};
}

struct SlotView {
    int number;
    State state;
    // What the window shows; for a slot it refuses, the record's own values.
    ValueSet values;
    std::optional<std::size_t> unshowable; // the first value it cannot show
};

SlotView ViewOf(const SlotTable& table, int n) {
    const SaveSlot& record = table(n);
    SlotView v{n, State::Empty, ShownValues(record), FirstUnshowable(record)};
    if (record.holdsGame()) v.state = v.unshowable ? State::Unshowable : State::Game;
    return v;
}

// The shown range of a value: brightness is shown and set as 1..8.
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

// A list's entry, or none where the position lies past its entries.
std::optional<QString> EntryText(const SlotValue& v, int position) {
    const std::span<const std::string_view> entries = EntriesOf(v.field);
    if (position < 0 || static_cast<std::size_t>(position) >= entries.size()) return std::nullopt;
    // The window pads the brightness digits with a blank; the value is the digit.
    return Text(entries[static_cast<std::size_t>(position)]).trimmed();
}

// A value as the table shows it: counts as numbers, list entries as their
// text with the position that `set` takes, check boxes as words.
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

// A value for scripts, in the form that `set` takes back: counts and check
// states as numbers, the brightness as the number the game shows (1 to 8),
// list entries as their position and their text.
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

QString Json(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)); }

// Rows of cells, each column as wide as its widest cell, two blanks apart.
QString Table(const std::vector<QStringList>& rows) {
    std::vector<qsizetype> widths;
    for (const QStringList& row : rows)
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (static_cast<std::size_t>(c) >= widths.size()) widths.push_back(0);
            widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)], row[c].size());
        }
    QString out;
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype c = 0; c < row.size(); ++c)
            line += c + 1 < row.size() ? row[c].leftJustified(widths[static_cast<std::size_t>(c)] + 2) : row[c];
        while (line.endsWith(' ')) line.chop(1);
        out += line + '\n';
    }
    return out;
}

// ---- Reading the command line ----

// The option's one value: given twice, it is refused rather than the last taken.
QString OneValue(const QCommandLineParser& parser, const QCommandLineOption& option) {
    const QStringList values = parser.values(option);
    if (values.size() > 1)
        throw Refusal(QStringLiteral("--%1 is given %2 times (%3); give it once")
                          .arg(option.names().last(), QString::number(values.size()), values.join(QStringLiteral(", "))));
    return values.value(0);
}

int SlotOption(const QCommandLineParser& parser, const QCommandLineOption& option) {
    bool ok = false;
    const QString text = OneValue(parser, option);
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > SlotCount) throw Refusal(QStringLiteral("--slot %1: slots run from 1 to 4").arg(text));
    return n;
}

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

void ExpectFiles(const QStringList& positional, qsizetype count, const QString& command) {
    // The command's own name stands first.
    if (positional.size() - 1 != count)
        throw Refusal(QStringLiteral("%1 takes %2; see velmorandix-cli %1 --help")
                          .arg(command, count == 1 ? QStringLiteral("one file") : QStringLiteral("two files")));
}

// ---- The commands ----

int Show(const QStringList& positional, const QCommandLineParser& parser, const QCommandLineOption& slot,
         const QCommandLineOption& json) {
    ExpectFiles(positional, 1, QStringLiteral("show"));
    std::vector<int> numbers{1, 2, 3, 4};
    if (parser.isSet(slot)) numbers = {SlotOption(parser, slot)};
    const Save save = ReadSave(positional[1]);
    const SavePlace place = save.found.place;
    const SaveKind kind = save.found.kind;
    // A SharkPort file's checksum covers its whole payload: read for it alone.
    QJsonValue checksum; // "right", "wrong", or null where the file does not hold what it covers
    QJsonValue checksumRule; // for a right one, the rule that made it: "signed" or "unsigned"
    if (place.layout == FileLayout::SharkPort) {
        const std::vector<std::uint8_t> file = ReadFileBytes(save.path);
        if (const std::optional<ChecksumCheck> check = CheckChecksum(save.found, MemoryReader(file))) {
            checksum = check->right ? QStringLiteral("right") : QStringLiteral("wrong");
            if (check->right)
                checksumRule = check->rule == sharkport::ChecksumRule::Signed ? QStringLiteral("signed") : QStringLiteral("unsigned");
        }
    }
    std::vector<SlotView> views;
    for (int n : numbers) views.push_back(ViewOf(save.contents.table, n));

    if (parser.isSet(json)) {
        QJsonArray shown;
        for (const SlotView& v : views) shown.append(SlotJson(v));
        QJsonObject o{{QStringLiteral("file"), save.name},
                      {QStringLiteral("length"), static_cast<qint64>(save.found.length)},
                      {QStringLiteral("layout"), LayoutName(place.layout)},
                      {QStringLiteral("layoutName"), LayoutText(place.layout)},
                      {QStringLiteral("saveOffset"), static_cast<qint64>(place.packed ? place.stream.at : place.at)},
                      {QStringLiteral("packed"), place.packed},
                      {QStringLiteral("blockOrder"), OrderName(place.order)},
                      {QStringLiteral("content"), KindName(kind)},
                      {QStringLiteral("writable"), place.refusal == WriteRefusal::None},
                      {QStringLiteral("slots"), shown}};
        if (place.refusal != WriteRefusal::None) o.insert(QStringLiteral("notWritten"), Text(RefusalName(place.refusal)));
        if (place.layout == FileLayout::SharkPort) {
            o.insert(QStringLiteral("checksum"), checksum);
            o.insert(QStringLiteral("checksumRule"), checksumRule);
        }
        Print(Json(o));
        return Success;
    }

    std::vector<QStringList> rows(2 + SlotValues.size());
    rows[0] << QString();
    rows[1] << QString();
    for (std::size_t i = 0; i < SlotValues.size(); ++i) rows[2 + i] << Text(SlotValues[i].name);
    QStringList notes;
    for (const SlotView& v : views) {
        rows[0] << QStringLiteral("Slot %1").arg(v.number);
        rows[1] << StateName(v.state);
        for (std::size_t i = 0; i < SlotValues.size(); ++i)
            rows[2 + i] << (v.state == State::Unshowable ? QString() : ValueText(i, v.values[i]));
        if (v.state == State::Unshowable)
            notes << QStringLiteral("Slot %1 cannot be shown: %2.").arg(v.number).arg(UnshowableReason(v));
    }
    if (std::any_of(views.begin(), views.end(), [](const SlotView& v) { return v.state == State::Empty; }))
        notes << QStringLiteral("An empty slot shows the values of a new game.");
    if (kind == SaveKind::Other)
        notes << QStringLiteral("No saved game was found in it: no game and no signature in either block order, "
                                "and not blank. set and convert write into it only with --force.");
    // Only a file that set may write gets its checksum made right.
    if (checksum == QStringLiteral("wrong"))
        notes << (place.refusal == WriteRefusal::None ? QStringLiteral("Its checksum is wrong; set writes it right.")
                                                      : QStringLiteral("Its checksum is wrong."));
    if (place.refusal != WriteRefusal::None) notes << Words(ui::RefusalTextOf(place.layout, place.refusal));
    if (const std::string_view note = ui::NoteKey(place.layout); !note.empty()) notes << Words(note);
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
          Table(rows) + (notes.isEmpty() ? QString() : '\n' + notes.join('\n') + '\n'));
    return Success;
}

int Diff(const QStringList& positional, const QCommandLineParser& parser, const QCommandLineOption& json) {
    ExpectFiles(positional, 2, QStringLiteral("diff"));
    const Save a = ReadSave(positional[1]);
    const Save b = ReadSave(positional[2]);

    std::vector<QStringList> rows{{QStringLiteral("Slot"), QStringLiteral("Value"), a.name, b.name}};
    QJsonArray differences;
    for (int n = 1; n <= SlotCount; ++n) {
        const SlotView va = ViewOf(a.contents.table, n);
        const SlotView vb = ViewOf(b.contents.table, n);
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
    if (parser.isSet(json))
        Print(Json({{QStringLiteral("a"), a.name}, {QStringLiteral("b"), b.name},
                    {QStringLiteral("differences"), differences}}));
    else if (!differences.isEmpty())
        Print(Table(rows));
    return differences.isEmpty() ? Success : Differences;
}

int Set(const QStringList& positional, const QCommandLineParser& parser, const QCommandLineOption& slot,
        const QCommandLineOption& force) {
    if (positional.size() < 3) throw Refusal(QStringLiteral("set takes a file and at least one NAME=VALUE"));
    if (!parser.isSet(slot)) throw Refusal(QStringLiteral("set needs --slot N, the slot to change"));
    const int n = SlotOption(parser, slot);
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
    CheckIsSave(save, parser.isSet(force));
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

// Whether any byte outside the file's save is other than 0xFF: bytes that a
// conversion into the other layout leaves out.
bool OtherBytesOutside(const std::vector<std::uint8_t>& file, const SavePlace& place) {
    const auto offset = static_cast<std::ptrdiff_t>(place.at);
    const auto notFill = [](std::uint8_t b) { return b != FillByte; };
    const auto end = offset + static_cast<std::ptrdiff_t>(ImageSize);
    return std::any_of(file.begin(), file.begin() + std::min<std::ptrdiff_t>(offset, std::ssize(file)), notFill) ||
           (end < std::ssize(file) && std::any_of(file.begin() + end, file.end(), notFill));
}

// The time a new SharkPort file is dated: now, or, for tests, the local
// time that VELMORANDIX_CLOCK gives (ISO 8601, as 2027-01-02T15:04:05).
QDateTime ConversionTime() {
    const QString clock = qEnvironmentVariable("VELMORANDIX_CLOCK");
    if (clock.isEmpty()) return QDateTime::currentDateTime();
    const QDateTime t = QDateTime::fromString(clock, Qt::ISODate);
    if (!t.isValid()) throw Refusal(QStringLiteral("VELMORANDIX_CLOCK=%1: give a time as 2027-01-02T15:04:05").arg(clock));
    return t;
}

// The parts of a new file beside its save: for a SharkPort file the
// cartridge header's copy and the title from the player's own ROM image,
// dated as mGBA dates its exports (%m/%d/%Y %I:%M:%S %p), no notes. It
// holds what the parts point into.
struct Parts {
    NewFileParts parts;
    std::vector<std::uint8_t> rom;
    std::array<std::uint8_t, sharkport::CartHeaderSize> header{};
    QByteArray date;
};

void TakeRom(Parts& p, const QString& romName) {
    p.rom = ReadFileBytes(PathFromText(romName));
    // A slip of the arguments (the save for the ROM, a picture) would put
    // bytes that are no cartridge's into the header's copy.
    const FoundSave what = FindSave(p.rom, &ZlibCodec());
    if (what.place.foreign == ForeignFile::Picture)
        throw Refusal(QStringLiteral("--rom %1: it is a picture, not an image of the cartridge; nothing converted").arg(romName));
    if (what.place.foreign == ForeignFile::Archive)
        throw Refusal(QStringLiteral("--rom %1: it is an archive, not an image of the cartridge (take the .gba out of it "
                                     "first); nothing converted").arg(romName));
    if (what.place.foreign == ForeignFile::None && what.kind == SaveKind::Game)
        throw Refusal(QStringLiteral("--rom %1: a saved game was found in it, so it is a save file, not an image of the "
                                     "cartridge; nothing converted").arg(romName));
    if (p.rom.size() < sharkport::RomHeaderEnd)
        throw Refusal(QStringLiteral("--rom %1: %2 bytes, too short for a cartridge's header; nothing converted")
                          .arg(romName, QString::number(p.rom.size())));
    p.header = sharkport::CartHeaderOf(p.rom);
    p.date = QLocale::c().toString(ConversionTime(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")).toLatin1();
    p.parts.cartHeader = p.header;
    p.parts.title = std::string_view(reinterpret_cast<const char*>(p.rom.data()) + sharkport::CartHeaderFromRom[0].romAt,
                                     sharkport::TitleSize);
    p.parts.date = std::string_view(p.date.constData(), static_cast<std::size_t>(p.date.size()));
}

int Convert(const QStringList& positional, const QCommandLineParser& parser, const QCommandLineOption& to,
            const QCommandLineOption& output, const QCommandLineOption& force, const QCommandLineOption& rom,
            const QCommandLineOption& size) {
    ExpectFiles(positional, 1, QStringLiteral("convert"));
    if (!parser.isSet(to)) throw Refusal(QStringLiteral("convert needs --to usual, reversed, %1").arg(MadeLayoutNames()));
    const QString toText = OneValue(parser, to);
    std::optional<BlockOrder> order;
    const LayoutEntry* layout = nullptr;
    if (toText == QLatin1String("usual")) order = BlockOrder::Usual;
    else if (toText == QLatin1String("reversed")) order = BlockOrder::Reversed;
    else if (!(layout = LayoutNamed(toText.toStdString())))
        throw Refusal(QStringLiteral("--to %1: give a block order, usual or reversed, or a layout, %2").arg(toText, MadeLayoutNames()));
    if (layout && layout->madeNew == MadeNew::Never)
        throw Refusal(QStringLiteral("--to %1: a new %2 cannot be made from a save alone; give %3")
                          .arg(toText, LayoutText(layout->layout), MadeLayoutNames()));
    const bool toOutput = parser.isSet(output);
    const QString written = toOutput ? OneValue(parser, output) : positional[1];
    // The length changes, and a file is rewritten in place only where its
    // save lies: a new layout is a new file.
    if (layout && !toOutput)
        throw Refusal(QStringLiteral("--to %1 makes a file of another length: give --output OUT; FILE stays as it is").arg(toText));
    const bool withHeader = layout && layout->madeNew == MadeNew::WithCartridgeHeader;
    if (withHeader && !parser.isSet(rom))
        throw Refusal(QStringLiteral("--to %1 needs --rom ROM, your own image of the cartridge: "
                                     "the file carries a copy of its header").arg(toText));
    if (parser.isSet(rom) && !withHeader) throw Refusal(QStringLiteral("--rom is for --to sps alone"));
    Parts parts;
    parts.parts.codec = &ZlibCodec();
    if (parser.isSet(size)) {
        const QString sizeText = OneValue(parser, size);
        if (!layout || layout->layout != FileLayout::Plain) throw Refusal(QStringLiteral("--size is for --to sav alone"));
        if (sizeText != QLatin1String("512") && sizeText != QLatin1String("8192"))
            throw Refusal(QStringLiteral("--size %1: give 512, the save alone, or 8192, the 8 KiB that MiSTer and the "
                                         "Analogue Pocket take").arg(sizeText));
        parts.parts.length = sizeText.toULongLong();
    }
    const std::size_t length = parts.parts.length;

    // A copy to another file takes the whole input, read once.
    std::vector<std::uint8_t> whole;
    const Save save = toOutput ? SaveOf(positional[1], FindSave(whole = ReadFileBytes(PathFromText(positional[1])), &ZlibCodec()))
                               : ReadSave(positional[1]);
    const SavePlace place = save.found.place;
    if (place.held < ImageSize)
        throw Refusal(save.found.length < place.at + ImageSize
                          ? QStringLiteral("%1: %2 bytes, shorter than a save's 512 from byte %3; nothing converted")
                                .arg(save.name, QString::number(save.found.length), QString::number(place.at))
                          : QStringLiteral("%1: it holds %2 of a save's 512 bytes; nothing converted")
                                .arg(save.name, QString::number(place.held)));
    CheckIsSave(save, parser.isSet(force));
    if (toOutput) CheckOutput(written, parser.isSet(force));

    if (layout) {
        if (layout->layout == place.layout && length == ImageSize) {
            ReplaceFile(PathFromText(written), whole);
            Print(QStringLiteral("%1: already a %2; %3 is a copy of it\n").arg(save.name, LayoutText(layout->layout), written));
            return Success;
        }
        if (withHeader) TakeRom(parts, parser.value(rom));
        const std::optional<std::vector<std::uint8_t>> made = NewFile(layout->layout, save.found.bytes, parts.parts);
        ReplaceFile(PathFromText(written), *made); // every part it needs was given above
        // A file that is the chip's image loses the other bytes it holds; a
        // container's header and the rest of its payload are no part of the save.
        const bool chipImage = place.layout == FileLayout::Plain || place.layout == FileLayout::RetroArchSrm;
        if (chipImage && OtherBytesOutside(whole, place))
            PrintError(QStringLiteral("%1: note: %2 takes its save alone; the other bytes, not all 0xFF, are left out")
                           .arg(save.name, written));
        // The 8 KiB file is for machines that read only the usual order. The
        // way there goes through a new file: turned in place, the player's
        // own file would no longer suit the emulator that made it.
        if (length != ImageSize && place.order == BlockOrder::Reversed)
            PrintError(QStringLiteral("%1: note: its save is in the reversed block order, which MiSTer and the Analogue "
                                      "Pocket do not read; convert %1 --to usual --output NEW first, then convert NEW "
                                      "--to sav --size 8192 --output OUT")
                           .arg(save.name));
        return Success;
    }

    Image image = save.found.bytes;
    const bool turn = place.order != *order;
    if (turn) ReverseBlocks(image);
    if (toOutput) {
        if (const WriteRefusal refusal = PutSave(whole, image, &ZlibCodec()); refusal != WriteRefusal::None)
            throw Refusal(RefusalText(save, refusal));
        ReplaceFile(PathFromText(written), whole);
    } else if (turn) {
        CheckWritable(save);
        WriteSaveBytes(save.path, image, &ZlibCodec());
    }
    if (!turn)
        Print(toOutput ? QStringLiteral("%1: already in the %2 block order; %3 is a copy of it\n").arg(save.name, toText, written)
                       : QStringLiteral("%1: already in the %2 block order; nothing changed\n").arg(save.name, toText));
    if (FindBlockOrder(image) != *order)
        PrintError(QStringLiteral("%1: note: nothing in it tells its block order, so it is read as usual").arg(written));
    return Success;
}

// Each layout of the table: its words, the endings of its files, and
// whether it is written and made new.
QString LayoutLines() {
    std::vector<QStringList> rows;
    for (const LayoutEntry& e : FileLayouts) {
        QStringList endings;
        for (std::string_view ending : e.endings) endings << Text(ending);
        // A run of them, as a state's .ss0 to .ss9, by its ends.
        if (endings.size() > 3) endings = QStringList{endings.first(), QStringLiteral("to"), endings.last()};
        QString how;
        if (!e.written()) how = QStringLiteral("read, never written");
        else if (e.madeNew == MadeNew::Never) how = QStringLiteral("read and written, never made new");
        rows.push_back({QStringLiteral(" "), LayoutText(e.layout), Text(e.name), endings.join(' '), how});
    }
    return Table(rows);
}

QString Description() {
    QString names;
    for (const SlotValue& v : SlotValues)
        names += QStringLiteral("  %1 %2\n").arg(Text(v.name).leftJustified(20)).arg(RangeText(v));
    return QStringLiteral(
               "Shows, compares, changes and converts the save file of the Game Boy Advance Doom, found by its\n"
               "content in any of these layouts (words, --to name, usual endings):\n") +
           LayoutLines() +
           QStringLiteral(
               "\n"
               "Commands:\n"
               "  show FILE [--slot N] [--json]          the four slots, as the window shows them\n"
               "  diff A B [--json]                      the values that differ; exit 1 if any do\n"
               "  set FILE --slot N NAME=VALUE...        change values, as the window's Save writes them\n"
               "  convert FILE --to usual|reversed [--output OUT]\n"
               "                                         turn the 8-byte blocks of the save's 512 bytes\n"
               "  convert FILE --to LAYOUT --output OUT\n"
               "                                         put the save into a new file of a layout: %1\n"
               "  convert FILE --to sav --size 8192 --output OUT\n"
               "                                         a .sav of 8 KiB, 0xFF after the save, for MiSTer and\n"
               "                                         the Analogue Pocket\n"
               "  convert FILE --to sps --rom ROM --output OUT\n"
               "                                         a SharkPort file (GameShark / Action Replay) with the\n"
               "                                         header of your own cartridge image ROM\n"
               "\n"
               "set and convert write into a file in which no saved game was found only with --force, and\n"
               "convert --output replaces a file that holds saved games or is not blank only with --force; a\n"
               "picture, a game's ROM or an archive is never written.\n"
               "\n"
               "Values for set, as show --json gives them (counts, list positions, check states 0 off,\n"
               "1 on, 2 greyed, the brightness as the game shows it):\n").arg(MadeLayoutNames()) +
           names +
           QStringLiteral("\nExit status: 0 done, 1 diff found differences, 2 refused or failed.");
}

// The parser's refusal in the form of every other message: what, a colon, why.
QString ParserError(const QCommandLineParser& parser, const QString& command) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString option = (unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + unknown.first();
        return command.isEmpty() ? QStringLiteral("%1: no such option (see velmorandix-cli --help)").arg(option)
                                 : QStringLiteral("%1: %2 takes no such option (see velmorandix-cli %2 --help)").arg(option, command);
    }
    // Qt's other refusals name the option in quotes: a value missing, or one too many.
    static const QRegularExpression quoted(QStringLiteral("^(Missing|Unexpected) value after '([^']*)'"));
    const QRegularExpressionMatch m = quoted.match(parser.errorText());
    if (m.hasMatch())
        return m.captured(1) == QLatin1String("Missing") ? QStringLiteral("%1: give it a value").arg(m.captured(2))
                                                         : QStringLiteral("%1: takes no value").arg(m.captured(2));
    return parser.errorText();
}

} // namespace

int Run(const QStringList& arguments) {
    QCoreApplication::setApplicationName(QStringLiteral("velmorandix-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORANDIX_VERSION_TEXT));

    QCommandLineParser parser;
    parser.setApplicationDescription(Description());
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("show, diff, set or convert"));
    // First only to find the command: its own options are not known yet.
    parser.parse(arguments);
    const QStringList first = parser.positionalArguments();
    const QString command = first.isEmpty() ? QString() : first.first();

    const QCommandLineOption slot(QStringLiteral("slot"), QStringLiteral("The slot, 1 to 4."), QStringLiteral("N"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print JSON for scripts."));
    const QCommandLineOption to(QStringLiteral("to"),
                                QStringLiteral("The block order to write, usual or reversed, or the layout, %1.").arg(MadeLayoutNames()),
                                QStringLiteral("target"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Write the converted file here; FILE stays as it is."),
                                    QStringLiteral("OUT"));
    const QCommandLineOption rom(QStringLiteral("rom"),
                                 QStringLiteral("For --to sps: your own image of the cartridge, whose header the file carries."),
                                 QStringLiteral("ROM"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("For --to sav: the file's length, 512 or 8192 (0xFF after the save)."),
                                  QStringLiteral("bytes"));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Write even into a file in which no saved game was found, or replace "
                                                  "an --output that holds saved games or is not blank."));
    parser.clearPositionalArguments();
    if (command == QLatin1String("show")) {
        parser.addPositionalArgument(QStringLiteral("show"), QStringLiteral("Show the slots of FILE."), QStringLiteral("show FILE"));
        parser.addOptions({slot, json});
    } else if (command == QLatin1String("diff")) {
        parser.addPositionalArgument(QStringLiteral("diff"), QStringLiteral("Compare the slots of A and B."), QStringLiteral("diff A B"));
        parser.addOption(json);
    } else if (command == QLatin1String("set")) {
        parser.addPositionalArgument(QStringLiteral("set"), QStringLiteral("Change values of one slot of FILE."),
                                     QStringLiteral("set FILE NAME=VALUE..."));
        parser.addOptions({slot, force});
    } else if (command == QLatin1String("convert")) {
        parser.addPositionalArgument(QStringLiteral("convert"),
                                     QStringLiteral("Write FILE's save in the other block order or layout."),
                                     QStringLiteral("convert FILE"));
        parser.addOptions({to, output, force, rom, size});
    } else {
        parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("show, diff, set or convert"));
    }

    if (!parser.parse(arguments)) {
        PrintError(ParserError(parser, command));
        return Trouble;
    }
    if (parser.isSet(help)) parser.showHelp(Success);
    if (parser.isSet(version)) parser.showVersion();
    const QStringList positional = parser.positionalArguments();
    try {
        if (command == QLatin1String("show")) return Show(positional, parser, slot, json);
        if (command == QLatin1String("diff")) return Diff(positional, parser, json);
        if (command == QLatin1String("set")) return Set(positional, parser, slot, force);
        if (command == QLatin1String("convert")) return Convert(positional, parser, to, output, force, rom, size);
        throw Refusal(command.isEmpty() ? QStringLiteral("name a command: show, diff, set or convert (see --help)")
                                        : QStringLiteral("%1: no such command; the commands are show, diff, set and convert").arg(command));
    } catch (const SaveFileError& e) {
        // An empty argument names no file: the system's reason would follow no name.
        PrintError(e.path().empty() ? QString::fromUtf8(ui::TextOf("fileNameEmpty").source) : QString::fromStdString(e.what()));
    } catch (const Refusal& e) {
        PrintError(QString::fromStdString(e.what()));
    }
    return Trouble;
}

} // namespace vmx::cli
