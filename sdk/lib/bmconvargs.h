#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace sdk {

// bmconv's command line: options, then the MBM file, then the bitmaps with their depth options.
struct BmconvOptions {
    bool compressed = true;
    bool unpacking = false;
    bool verbose = false;
    QString header; // as written, for the header's own first line
    QString mbm;
    QStringList bitmaps;
};

// Options are refused when unknown or not supported, with a one-line message.
std::optional<BmconvOptions> parseBmconvArguments(QStringList args, QString* error);

// Whether the arguments name a command file: the only argument, an existing file whose name does
// not end in .mbm.
bool isCommandFile(const QStringList& args);

// The arguments of a command file: blanks and line breaks separate them, "..." keeps blanks.
QStringList commandFileArguments(QStringView text);

} // namespace sdk
