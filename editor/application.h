#pragma once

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

// Reads the arguments that QApplication left once it took Qt's own options
// (-platform, -style, ...). --help, --version and an unknown option end the
// program inside, as Qt's own parser does; a second file is reported on
// stderr and gives a non-zero exit code.
CommandLine ReadCommandLine(const QStringList& arguments);

// Shows the window; with a file, opens it as soon as the event loop runs.
void ShowWindow(Main& window, const std::optional<QString>& file);

} // namespace vmx
