#pragma once

// The program's command line, read before any window opens or any display is reached, so that
// --help and --version answer over SSH too.

#include <optional>

// The status to end with when the command line asked for the help or the version (printed on
// standard output) or holds an option the program does not know (said on standard error, with a
// hint); nothing when the window is to open. Qt's own options (-platform, -style...) are left to
// QApplication. The application's name and version are set before.
std::optional<int> AnswerCommandLine(int argc, char *argv[]);

// The status of a command line that holds an unknown option, as sysexits.h numbers a usage
// error.
constexpr int CommandLineUsageError = 64;

// The status of a help or a version that could not be written, as sysexits.h numbers an output
// error.
constexpr int CommandLineWriteError = 74;
