// What the commands share: the options they take, the command line as a
// command's own parser read it, the refusal that stops a command, and the
// commands themselves, each in a file of its own (show.cpp, diff.cpp,
// set.cpp, convert.cpp).
#pragma once

#include <stdexcept>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace vmx::cli {

// A command line or a value that is refused, with the message that says why.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Every option of the commands; each command's parser is given its own.
struct Options {
    QCommandLineOption slot;
    QCommandLineOption json;
    QCommandLineOption to;
    QCommandLineOption output;
    QCommandLineOption rom;
    QCommandLineOption size;
    QCommandLineOption force;
};

// A command line, read by the command's own parser.
struct CommandLine {
    const QCommandLineParser& parser;
    const Options& options;
    QStringList positional; // the command's own name first
};

// The option's one value: given twice, it is refused rather than the last taken.
QString OneValue(const QCommandLineParser& parser, const QCommandLineOption& option);
// --slot's number, 1 to 4.
int SlotOption(const QCommandLineParser& parser, const QCommandLineOption& option);
// Refuses a command line that names other than `count` files.
void ExpectFiles(const QStringList& positional, qsizetype count, const QString& command);

// The commands; each gives the exit status, or throws a Refusal or a
// SaveFileError, which Run prints.
int Show(const CommandLine& line);
int Diff(const CommandLine& line);
int Set(const CommandLine& line);
int Convert(const CommandLine& line);

} // namespace vmx::cli
