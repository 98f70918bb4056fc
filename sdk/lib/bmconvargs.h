#pragma once

#include "failure.h"
#include "pixels.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sdk {

// A bitmap on bmconv's command line: its depth option (none means /2) and its file's name as
// written after it.
struct BitmapArgument {
    Depth depth;
    QString name;
};

// bmconv's command line: options, then the MBM file, then the bitmaps with their depth options.
struct BmconvOptions {
    bool compressed = true;
    bool unpacking = false;
    bool verbose = false;
    QString header; // as written, for the header's own first line
    QString mbm;
    QList<BitmapArgument> bitmaps;
};

// Whether the arguments ask only for the usage or the version: -h or /h as the only argument
// (before others it is the header option without its file's name), --help or --version first.
bool asksBmconvForUsageOrVersion(const QStringList& args);

// Options are refused when unknown or not supported, and so are an option after the MBM file
// and an unknown depth, each with its own code.
common::Result<BmconvOptions> parseBmconvArguments(QStringList args);

// Whether the arguments name a command file: the only argument, naming something that exists
// (a file, or a folder or pipe to refuse as one) whose name does not end in .mbm.
bool isCommandFile(const QStringList& args);

// The arguments of a command file: blanks and line breaks separate them, "..." keeps blanks.
QStringList commandFileArguments(QStringView text);

} // namespace sdk
