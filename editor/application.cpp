#include "application.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#ifdef _WIN32
#include <windows.h>
#endif

#include "main_window.h"
#include "translations.h"
#include "version.h"

namespace vmx {

namespace {

// Qt's own options, which QGuiApplication and QApplication take out of the
// command line, with their values, when they start. The command line is read
// before that, so it skips them too; --help-all lists those that Qt's own
// parser lists, in Qt's words (and so in Qt's translations).
struct ToolkitOption {
    const char* name;
    const char* valueName;   // nullptr: a switch
    const char* description; // Qt's text, in its QGuiApplication context; nullptr: not listed
    bool x11;                // only the X11 platform's
};

constexpr ToolkitOption ToolkitOptions[] = {
    // name               value                     description
    {"platform",          "platformName[:options]", "QPA plugin. See QGuiApplication documentation for available options for each plugin.", false},
    {"platformpluginpath", "path",                  "Path to the platform plugins.", false},
    {"platformtheme",     "theme",                  "Platform theme.", false},
    {"plugin",            "plugin",                 "Additional plugins to load, can be specified multiple times.", false},
    {"qwindowgeometry",   "geometry",               "Window geometry for the main window, using the X11-syntax, like 100x100+50+50.", false},
    {"qwindowicon",       "icon",                   "Default window icon.", false},
    {"qwindowtitle",      "title",                  "Title of the first window.", false},
    {"reverse",           nullptr,                  "Sets the application's layout direction to Qt::RightToLeft (debugging helper).", false},
    {"session",           "session",                "Restores the application from an earlier session.", false},
    {"display",           "display",                "Display name, overrides $DISPLAY.", true},
    {"name",              "name",                   "Instance name according to ICCCM 4.1.2.5.", true},
    {"nograb",            nullptr,                  "Disable mouse grabbing (useful in debuggers).", true},
    {"dograb",            nullptr,                  "Force mouse grabbing (even when running in a debugger).", true},
    {"visual",            "id",                     "ID of the X11 Visual to use.", true},
    {"geometry",          "geometry",               "Alias for --qwindowgeometry.", true},
    {"icon",              "icon",                   "Alias for --qwindowicon.", true},
    {"title",             "title",                  "Alias for --qwindowtitle.", true},
    // Taken by Qt, but not listed in its help.
    {"style",             "style",                  nullptr, false},
    {"stylesheet",        "stylesheet",             nullptr, false},
    {"testability",       nullptr,                  nullptr, false},
    {"widgetcount",       nullptr,                  nullptr, false},
};

// Only the X11 platform takes its options, and Qt lists them where the
// session is an X11 one.
#ifdef _WIN32
constexpr bool X11Options = false;
#else
constexpr bool X11Options = true;
#endif
bool X11Session() { return X11Options && qgetenv("XDG_SESSION_TYPE") == "x11"; }

// The program's options and argument, and Qt's; `listQt`: Qt's shown in the
// help, as --help-all shows them.
void Describe(QCommandLineParser& parser, bool listQt) {
    // Qt's options are single-dash words (-platform, -style).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Edits the four save slots of a Game Boy Advance Doom save file."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QCoreApplication::translate("CommandLine", "file"),
                                 QCoreApplication::translate("CommandLine", "The save file to load at start."),
                                 QCoreApplication::translate("CommandLine", "[file]"));
    for (const ToolkitOption& qt : ToolkitOptions) {
        if (qt.x11 && !X11Options) continue;
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.valueName) option.setValueName(QString::fromLatin1(qt.valueName));
        if (qt.description) option.setDescription(QCoreApplication::translate("QGuiApplication", qt.description));
        if (!listQt || !qt.description || (qt.x11 && !X11Session())) option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Tells what is wrong with the command line on stderr. A Windows program
// without a console has nowhere to print, so there it shows a message box,
// as Qt's own parser does.
void ReportMistake(const QString& text) {
#ifdef _WIN32
    if (!::GetConsoleWindow()) {
        ::MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()),
                      reinterpret_cast<const wchar_t*>(QCoreApplication::applicationName().utf16()),
                      MB_OK | MB_TOPMOST | MB_SETFOREGROUND | MB_ICONERROR);
        return;
    }
#endif
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

void SetUpNames() {
    QCoreApplication::setApplicationName(QStringLiteral(VELMORANDIX_APP_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORANDIX_VERSION_TEXT));
}

} // namespace

void SetUpApplication() {
    SetUpNames();
    // Wayland takes the window's application id from this.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELMORANDIX_APP_ID));
    QApplication::setWindowIcon(WindowIcon());
    InstallTranslations();
}

QIcon WindowIcon() { return QIcon(QStringLiteral(":/icons/velmorandix-64.png")); }

CommandLine ReadCommandLine(int& argc, char** argv) {
    // Qt Core alone, for the names and the translations: it needs no display.
    QCoreApplication core(argc, argv);
    SetUpNames();
    InstallTranslations();
    const QStringList arguments = QCoreApplication::arguments();

    // --help-all lists Qt's options too, as Qt's own does; --help (and so
    // --version and a mistake, which go before it) does not.
    QCommandLineParser first;
    Describe(first, false);
    const bool listQt = first.parse(arguments) && first.isSet(QStringLiteral("help-all")) &&
                        !first.isSet(QStringLiteral("help")) && !first.isSet(QStringLiteral("version"));
    QCommandLineParser parser;
    Describe(parser, listQt);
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

int RunEditor(int argc, char** argv, const std::function<void(Main&)>& beforeShow) {
    // Before the window system: --help, --version and a mistake need no display.
    const CommandLine line = ReadCommandLine(argc, argv);
    if (line.exitCode) return *line.exitCode;
    QApplication app(argc, argv);
    SetUpApplication();
    Vars vars;
    Main window(vars);
    if (beforeShow) beforeShow(window);
    ShowWindow(window, line.file);
    return app.exec();
}

} // namespace vmx
