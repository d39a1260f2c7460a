// The command-line companion: show, compare, change and convert save files
// with the same save library as the window.
#pragma once

#include <QStringList>

namespace vmx::cli {

// What the program gives back to its caller.
enum Exit {
    Success = 0,
    Differences = 1, // diff: the saves differ
    Trouble = 2,     // a refused command line or value, or a file that failed
};

// Runs one command line, the program's name first, printing to standard
// output and standard error; gives the exit status.
int Run(const QStringList& arguments);

} // namespace vmx::cli
