// The program's command line: finds the command, reads its own options with
// its own help, runs it, and prints what stopped it.
#include "companion.h"

#include <vector>

#include <QCoreApplication>
#include <QRegularExpression>

#include "command.h"
#include "layouts.h"
#include "printing.h"
#include "save_file.h"
#include "save_reading.h"
#include "slot_views.h"
#include "texts.h"
#include "version.h"

namespace vmx::cli {

namespace {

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

Options MakeOptions() {
    return {
        .slot{QStringLiteral("slot"), QStringLiteral("The slot, 1 to 4."), QStringLiteral("N")},
        .json{QStringLiteral("json"), QStringLiteral("Print JSON for scripts.")},
        .to{QStringLiteral("to"),
            QStringLiteral("The block order to write, usual or reversed, or the layout, %1.").arg(MadeLayoutNames()),
            QStringLiteral("target")},
        .output{{QStringLiteral("o"), QStringLiteral("output")},
                QStringLiteral("Write the converted file here; FILE stays as it is."),
                QStringLiteral("OUT")},
        .rom{QStringLiteral("rom"),
             QStringLiteral("For --to sps: your own image of the cartridge, whose header the file carries."),
             QStringLiteral("ROM")},
        .size{QStringLiteral("size"),
              QStringLiteral("For --to sav: the file's length, 512 or 8192 (0xFF after the save)."),
              QStringLiteral("bytes")},
        .force{QStringLiteral("force"),
               QStringLiteral("Write even into a file in which no saved game was found, or replace "
                              "an --output that holds saved games or is not blank.")},
    };
}

// A command: its name, its line in its own --help, and the options it takes.
struct Command {
    const char* name;
    const char* description;
    const char* syntax;
    std::vector<QCommandLineOption Options::*> options;
    int (*run)(const CommandLine& line);
};

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands{
        {"show", "Show the slots of FILE.", "show FILE", {&Options::slot, &Options::json}, Show},
        {"diff", "Compare the slots of A and B.", "diff A B", {&Options::json}, Diff},
        {"set", "Change values of one slot of FILE.", "set FILE NAME=VALUE...", {&Options::slot, &Options::force}, Set},
        {"convert", "Write FILE's save in the other block order or layout.", "convert FILE",
         {&Options::to, &Options::output, &Options::force, &Options::rom, &Options::size}, Convert},
    };
    return commands;
}

const Command* CommandNamed(const QString& name) {
    for (const Command& c : Commands())
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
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
    const QString name = first.isEmpty() ? QString() : first.first();
    const Command* command = CommandNamed(name);

    // Then again with the command's own options, which its --help lists.
    const Options options = MakeOptions();
    parser.clearPositionalArguments();
    if (command) {
        parser.addPositionalArgument(QLatin1String(command->name), QString::fromLatin1(command->description),
                                     QString::fromLatin1(command->syntax));
        for (QCommandLineOption Options::*option : command->options) parser.addOption(options.*option);
    } else {
        parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("show, diff, set or convert"));
    }
    if (!parser.parse(arguments)) {
        PrintError(ParserError(parser, name));
        return Trouble;
    }
    if (parser.isSet(help)) parser.showHelp(Success);
    if (parser.isSet(version)) parser.showVersion();
    try {
        if (command) return command->run({parser, options, parser.positionalArguments()});
        throw Refusal(name.isEmpty() ? QStringLiteral("name a command: show, diff, set or convert (see --help)")
                                     : QStringLiteral("%1: no such command; the commands are show, diff, set and convert").arg(name));
    } catch (const SaveFileError& e) {
        // An empty argument names no file: the system's reason would follow no name.
        PrintError(e.path().empty() ? Words(ui::TextOf("fileNameEmpty")) : QString::fromStdString(e.what()));
    } catch (const Refusal& e) {
        PrintError(QString::fromStdString(e.what()));
    }
    return Trouble;
}

} // namespace vmx::cli
