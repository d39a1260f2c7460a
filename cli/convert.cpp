// convert FILE --to ...: the save turned into the other block order, in
// place or into a copy, or put into a new file of another layout.
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QLocale>

#include "cheat_devices.h"
#include "command.h"
#include "companion.h"
#include "path_text.h"
#include "printing.h"
#include "save_reading.h"
#include "zlib_codec.h"

namespace vmx::cli {

namespace {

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

// What --to names: a block order to turn the save into, or a layout to put
// it into a new file of.
struct Target {
    QString text;
    std::optional<BlockOrder> order;
    const LayoutEntry* layout = nullptr;
};

Target TargetOf(const CommandLine& line) {
    if (!line.parser.isSet(line.options.to))
        throw Refusal(QStringLiteral("convert needs --to usual, reversed, %1").arg(MadeLayoutNames()));
    Target target;
    target.text = OneValue(line.parser, line.options.to);
    if (target.text == QLatin1String("usual")) target.order = BlockOrder::Usual;
    else if (target.text == QLatin1String("reversed")) target.order = BlockOrder::Reversed;
    else target.layout = LayoutNamed(target.text.toStdString());
    if (!target.order && !target.layout)
        throw Refusal(QStringLiteral("--to %1: give a block order, usual or reversed, or a layout, %2")
                          .arg(target.text, MadeLayoutNames()));
    if (target.layout && target.layout->madeNew == MadeNew::Never)
        throw Refusal(QStringLiteral("--to %1: %2 Give %3.")
                          .arg(target.text, Words(ui::TextOf("cannotBeMadeNew")).arg(LayoutText(target.layout->layout)),
                               MadeLayoutNames()));
    return target;
}

// A conversion as its command line asks for it, every option checked before
// a file is read.
struct Request {
    Target target;
    QString input;          // FILE
    bool toOutput = false;  // into --output OUT; else FILE in place
    QString written;        // OUT, or FILE
    bool force = false;
    bool withHeader = false; // a new file that carries the cartridge's header: --rom
    QString rom;
    std::size_t length = ImageSize; // of a new plain file
};

Request RequestOf(const CommandLine& line) {
    const QCommandLineParser& parser = line.parser;
    const Options& o = line.options;
    ExpectFiles(line.positional, 1, QStringLiteral("convert"));
    Request r;
    r.target = TargetOf(line);
    r.input = line.positional[1];
    r.toOutput = parser.isSet(o.output);
    r.written = r.toOutput ? OneValue(parser, o.output) : r.input;
    r.force = parser.isSet(o.force);
    const LayoutEntry* layout = r.target.layout;
    // The length changes, and a file is rewritten in place only where its
    // save lies: a new layout is a new file.
    if (layout && !r.toOutput)
        throw Refusal(QStringLiteral("--to %1 makes a file of another length: give --output OUT; FILE stays as it is")
                          .arg(r.target.text));
    r.withHeader = layout && layout->madeNew == MadeNew::WithCartridgeHeader;
    if (r.withHeader && !parser.isSet(o.rom))
        throw Refusal(QStringLiteral("--to %1: %2 Give --rom ROM.")
                          .arg(r.target.text, Words(ui::TextOf("needsCartridge")).arg(LayoutText(layout->layout))));
    if (parser.isSet(o.rom) && !r.withHeader) throw Refusal(QStringLiteral("--rom is for --to sps alone"));
    r.rom = parser.value(o.rom);
    if (parser.isSet(o.size)) {
        const QString sizeText = OneValue(parser, o.size);
        if (!layout || layout->layout != FileLayout::Plain) throw Refusal(QStringLiteral("--size is for --to sav alone"));
        if (sizeText != QLatin1String("512") && sizeText != QLatin1String("8192"))
            throw Refusal(QStringLiteral("--size %1: give 512, the save alone, or 8192, the 8 KiB that MiSTer and the "
                                         "Analogue Pocket take").arg(sizeText));
        r.length = sizeText.toULongLong();
    }
    return r;
}

// The file to convert. A copy to another file takes the whole input, read
// once; a file that holds less than a whole save is refused.
struct Input {
    std::vector<std::uint8_t> whole; // read for a copy alone
    Save save;
};

Input ReadInput(const Request& r) {
    std::vector<std::uint8_t> whole = r.toOutput ? ReadFileBytes(PathFromText(r.input)) : std::vector<std::uint8_t>{};
    Save save = r.toOutput ? SaveOf(r.input, FindSave(whole, &ZlibCodec())) : ReadSave(r.input);
    const SavePlace& place = save.found.place;
    if (place.held < ImageSize)
        throw Refusal(save.found.length < place.at + ImageSize
                          ? QStringLiteral("%1: %2 bytes, shorter than a save's 512 from byte %3; nothing converted")
                                .arg(save.name, QString::number(save.found.length), QString::number(place.at))
                          : QStringLiteral("%1: it holds %2 of a save's 512 bytes; nothing converted")
                                .arg(save.name, QString::number(place.held)));
    CheckIsSave(save, r.force);
    if (r.toOutput) CheckOutput(r.written, r.force);
    return {std::move(whole), std::move(save)};
}

// --to LAYOUT: a new file of that layout around the save, or a copy of a
// file that is one already.
int ToLayout(const Request& r, const Input& in) {
    const Save& save = in.save;
    const SavePlace& place = save.found.place;
    const FileLayout layout = r.target.layout->layout;
    if (layout == place.layout && r.length == ImageSize) {
        ReplaceFile(PathFromText(r.written), in.whole);
        Print(QStringLiteral("%1: already a %2; %3 is a copy of it\n").arg(save.name, LayoutText(layout), r.written));
        return Success;
    }
    Parts parts;
    parts.parts.codec = &ZlibCodec();
    parts.parts.length = r.length;
    if (r.withHeader) TakeRom(parts, r.rom);
    const std::optional<std::vector<std::uint8_t>> made = NewFile(layout, save.found.bytes, parts.parts);
    ReplaceFile(PathFromText(r.written), *made); // every part it needs was given above
    // A file that is the chip's image loses the other bytes it holds; a
    // container's header and the rest of its payload are no part of the save.
    const bool chipImage = place.layout == FileLayout::Plain || place.layout == FileLayout::RetroArchSrm;
    if (chipImage && OtherBytesOutside(in.whole, place))
        PrintError(QStringLiteral("%1: note: %2 takes its save alone; the other bytes, not all 0xFF, are left out")
                       .arg(save.name, r.written));
    // The 8 KiB file is for machines that read only the usual order. The
    // way there goes through a new file: turned in place, the player's
    // own file would no longer suit the emulator that made it.
    if (r.length != ImageSize && place.order == BlockOrder::Reversed)
        PrintError(QStringLiteral("%1: note: its save is in the reversed block order, which MiSTer and the Analogue "
                                  "Pocket do not read; convert %1 --to usual --output NEW first, then convert NEW "
                                  "--to sav --size 8192 --output OUT")
                       .arg(save.name));
    return Success;
}

// --to usual or reversed: the save's blocks turned, in place or in a copy
// of the whole file.
int ToOrder(const Request& r, Input& in) {
    const Save& save = in.save;
    const BlockOrder order = *r.target.order;
    if (order == BlockOrder::Reversed && LayoutOf(save.found.place.layout).usualOrderOnly)
        throw Refusal(QStringLiteral("--to reversed: %1 Nothing converted (--to usual mends a reversed one).")
                          .arg(Words(ui::TextOf("usualOrderOnly")).arg(save.name)));
    Image image = save.found.bytes;
    const bool turn = save.found.place.order != order;
    if (turn) ReverseBlocks(image);
    if (r.toOutput) {
        if (const WriteRefusal refusal = PutSave(in.whole, image, &ZlibCodec()); refusal != WriteRefusal::None)
            throw Refusal(RefusalText(save, refusal));
        ReplaceFile(PathFromText(r.written), in.whole);
    } else if (turn) {
        CheckWritable(save);
        WriteSaveBytes(save.path, image, &ZlibCodec());
    }
    if (!turn)
        Print(r.toOutput ? QStringLiteral("%1: already in the %2 block order; %3 is a copy of it\n")
                               .arg(save.name, r.target.text, r.written)
                         : QStringLiteral("%1: already in the %2 block order; nothing changed\n").arg(save.name, r.target.text));
    if (FindBlockOrder(image) != order)
        PrintError(QStringLiteral("%1: note: nothing in it tells its block order, so it is read as usual").arg(r.written));
    return Success;
}

} // namespace

int Convert(const CommandLine& line) {
    const Request request = RequestOf(line);
    Input input = ReadInput(request);
    return request.target.layout ? ToLayout(request, input) : ToOrder(request, input);
}

} // namespace vmx::cli
