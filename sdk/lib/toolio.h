#pragma once

#include <QString>
#include <QStringList>

namespace sdk {

// The command line as the tools see it: the arguments after the program's own name, which plays
// no part since the wizard runs the tools under other names.
QStringList toolArguments(int argc, char** argv);

// Qt's own warnings (a damaged BMP makes its reader complain) would break the one-line error
// message that callers read; the tools report every failure themselves.
void silenceQtMessages();

// A switch of one letter, written -x or /x in either case, as the whole argument.
bool isSwitch(const QString& arg, char letter);
// Whether the first argument asks for the usage text (-h, /h or --help).
bool asksForUsage(const QStringList& args);

// One line on standard error, prefixed with the tool's name.
void reportError(const char* tool, const QString& message);
void printText(const QString& text, bool toError);

} // namespace sdk
