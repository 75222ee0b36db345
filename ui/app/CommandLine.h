#pragma once

#include <optional>

// The program's own options, --help and --version, read before the application
// object exists so that both work without a display. Qt's own options
// (-platform, -style, -reverse, ...) are left for the application object to
// take; anything else is reported on standard error as a usage error.
//
// Returns the status to exit with when the program should end here, or
// nothing when it should go on and open its window.
std::optional<int> HandleCommandLine(int argc, char** argv);
