#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

class QIcon;

namespace vmx {

class Main;

// The application's name, version, desktop file name and window icon, and
// the translations of the user's language (translations.h).
void SetUpApplication();

// The program's icon: one image of 64 x 64 pixels.
QIcon WindowIcon();

// What the command line asks for: velmorandix [FILE].
struct CommandLine {
    std::optional<int> exitCode; // end at once with this code, without a window
    std::optional<QString> file; // the save file to open, as given
};

// Reads the command line on Qt Core alone, before QApplication is made, so
// that --help, --version and a mistake need no display; call it first in
// main, with no application object alive. Qt's own options (-platform,
// -style, ...) and their values are skipped: QApplication takes them later.
// --help, --version and an unknown option end the program inside, as Qt's
// own parser does, in the user's language; a second file is reported on
// stderr and gives a non-zero exit code.
CommandLine ReadCommandLine(int& argc, char** argv);

// Shows the window; with a file, opens it as soon as the event loop runs.
void ShowWindow(Main& window, const std::optional<QString>& file);

// The program, as its entry runs it: reads the command line, sets up the
// application, builds the window, hands it to `beforeShow` (the start-up
// benchmark's probe; nothing for the program itself), shows it and runs the
// event loop. Gives the exit code.
int RunEditor(int argc, char** argv, const std::function<void(Main&)>& beforeShow = {});

} // namespace vmx
