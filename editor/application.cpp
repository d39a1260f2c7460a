#include "application.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#ifdef _WIN32
#include <QMessageBox>
#include <windows.h>
#endif

#include "main_window.h"
#include "translations.h"
#include "version.h"

namespace vmx {

namespace {

// Tells what is wrong with the command line on stderr. A Windows program
// without a console has nowhere to print, so there it shows a message box,
// as Qt's own parser does.
void ReportMistake(const QString& text) {
#ifdef _WIN32
    if (!::GetConsoleWindow()) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral(VELMORANDIX_APP_NAME), text, QMessageBox::Ok);
        box.exec();
        return;
    }
#endif
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

} // namespace

void SetUpApplication() {
    QCoreApplication::setApplicationName(QStringLiteral(VELMORANDIX_APP_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORANDIX_VERSION_TEXT));
    // Wayland takes the window's application id from this.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELMORANDIX_APP_ID));
    QApplication::setWindowIcon(WindowIcon());
    InstallTranslations();
}

QIcon WindowIcon() { return QIcon(QStringLiteral(":/icons/velmorandix-64.png")); }

CommandLine ReadCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Edits the four save slots of a Game Boy Advance Doom save file."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QCoreApplication::translate("CommandLine", "The save file to load at start."),
                                 QStringLiteral("[file]"));
    // --help, --help-all, --version and an unknown option end the program
    // here, as in any Qt program: help and version on stdout with code 0, a
    // mistake on stderr with code 1.
    parser.process(arguments);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        // Quoted, so that a path split at its spaces shows as such.
        const QString given = QLatin1Char('"') + files.join(QStringLiteral("\", \"")) + QLatin1Char('"');
        ReportMistake(QCoreApplication::translate("CommandLine", "%1: Only one save file can be given, not %2: %3\n")
                          .arg(QCoreApplication::applicationName())
                          .arg(files.size())
                          .arg(given));
        return {EXIT_FAILURE, std::nullopt};
    }
    if (files.isEmpty()) return {};
    return {std::nullopt, files.first()};
}

void ShowWindow(Main& window, const std::optional<QString>& file) {
    window.show();
    if (file) window.OpenFileLater(*file);
}

} // namespace vmx
