#include "command.h"

#include "vars.h"

namespace vmx::cli {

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

void ExpectFiles(const QStringList& positional, qsizetype count, const QString& command) {
    // The command's own name stands first.
    if (positional.size() - 1 != count)
        throw Refusal(QStringLiteral("%1 takes %2; see velmorandix-cli %1 --help")
                          .arg(command, count == 1 ? QStringLiteral("one file") : QStringLiteral("two files")));
}

} // namespace vmx::cli
