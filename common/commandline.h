#pragma once

// Shared by the window programs' entries.

#include <QByteArray>

namespace commandline {

// Whether the arguments ask only for the help or the version text, which print and end without
// a window, so that they need no display.
inline bool asksOnlyForText(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all" || arg == "-v" ||
            arg == "--version")
            return true;
    }
    return false;
}

} // namespace commandline
