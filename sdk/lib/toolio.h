#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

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
// Whether the first argument is --version.
bool asksForVersion(const QStringList& args);
// "bmconv 1.2.1" and a line end.
QString versionText(const char* tool);
// Prints the usage text or the version line when the arguments ask for one; true when it did,
// and the tool then ends with 0.
bool answeredUsageOrVersion(const QStringList& args, const char* tool, const char* usage);

// One line on standard error, prefixed with the tool's name. A message longer than a screen
// line or two is cut, so that no input echoed in it floods the terminal.
void reportError(const char* tool, const QString& message);
void printText(const QString& text, bool toError);

// A piece of input quoted in a message: at most `limit` characters, the rest left out, control
// characters as blanks, so that a hostile line of megabytes never becomes the message.
QString excerpt(QStringView text, qsizetype limit = 40);

// "1 name", "2 names": a count with the word that agrees with it.
QString counted(qint64 count, const char* one, const char* many);

// A number as the tools take it, in a script or on a command line: decimal digits, or 0x and
// hexadecimal digits. Nothing when it is neither, and nothing with `tooLarge` set when it does
// not fit `bits` bits: a number is refused rather than cut.
std::optional<std::uint32_t> parseNumber(QStringView text, int bits, bool* tooLarge);

// The text when `bytes` are valid UTF-8 to their very end, else nullopt. A multi-byte sequence
// cut off by the end counts as invalid, so that a Latin-1 text ending in a letter such as "ß"
// is never taken as UTF-8 without that letter.
std::optional<QString> validUtf8(QByteArrayView bytes);

// A path as a Windows project writes it, for this system: "\" is a folder separator, and a
// name that does not exist as written is looked up in its folder ignoring case. When several
// spellings exist, the first in name order is taken; or, given `ambiguous`, they are put there
// and nothing is returned. Names still missing are kept as written.
QString localPath(const QString& path, QStringList* ambiguous = nullptr);

} // namespace sdk
