#pragma once
// What the program answers from its command line alone, before the toolkit starts, so that
// --help and --version work without a display. Everything else on the line is left to GTK.

#include <cstdio>
#include <optional>

namespace tavolen::app {

// Prints the help or the version to `out` and gives the exit status when the arguments ask for
// one of them; nothing when the program should start.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::FILE* out);

// The one line said when no graphical desktop can be reached, in the locale's language.
const char* NoDesktopMessage();

}  // namespace tavolen::app
