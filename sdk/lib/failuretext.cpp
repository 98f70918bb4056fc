#include "failuretext.h"

namespace sdk {

namespace {

using common::Problem;

QString why(const common::Failure& f) {
    const QString system =
        f.system.isEmpty() ? QStringLiteral("the system gave no reason") : f.system;
    switch (f.problem) {
    case Problem::None:
        return {};
    case Problem::BmconvNoFiles:
        return QStringLiteral("an MBM file and at least one BMP file are needed (bmconv -h shows "
                              "the usage)");
    case Problem::BmconvHeaderWithoutName:
        return QStringLiteral("%1 needs the header file's name right after it (/hicons.mbg)")
            .arg(f.other);
    case Problem::BmconvHeaderTwice:
        return QStringLiteral("the header file is given twice");
    case Problem::BmconvHeaderWithUnpack:
        return QStringLiteral("/h writes the header of a new MBM file; it cannot be used with /u");
    case Problem::BmconvPaletteFile:
        return QStringLiteral("palette files (%1) are not supported; nothing was written")
            .arg(f.other);
    case Problem::BmconvRomImage:
        return QStringLiteral("ROM image bitmaps (%1) are not supported; nothing was written")
            .arg(f.other);
    case Problem::BmconvUnknownOption:
        return QStringLiteral("unknown option \"%1\" (bmconv -h lists the options)").arg(f.other);
    case Problem::BmconvOptionAfterMbm:
        return QStringLiteral("\"%1\" is an option, and options come before the MBM file "
                              "(bmconv -h shows the usage)")
            .arg(f.other);
    case Problem::BmconvUnknownDepth:
        return QStringLiteral("unknown depth \"%1\" (the depths are /1 /2 /4 /8 /c4 /c8 /c12 "
                              "/c16 /c24)")
            .arg(f.other);
    case Problem::BmconvDepthWithoutName:
        return QStringLiteral("%1 needs the BMP file's name right after it (%1menu.bmp)")
            .arg(f.other);
    case Problem::BmconvNoArguments:
        return QStringLiteral("the command file holds no arguments");
    case Problem::BmconvHeaderOverMbm:
        return QStringLiteral("the header file would replace the MBM file; nothing was written");
    case Problem::BmconvOutputTwice:
        return QStringLiteral("named twice as an output; nothing was written");
    case Problem::BmconvMoreNamesThanBitmaps:
        return QStringLiteral("holds %1 %2, %3 file %4 given")
            .arg(f.value)
            .arg(f.value == 1 ? QStringLiteral("bitmap") : QStringLiteral("bitmaps"))
            .arg(f.limit)
            .arg(f.limit == 1 ? QStringLiteral("name") : QStringLiteral("names"));
    case Problem::Missing:
    case Problem::CannotOpen:
        return QStringLiteral("cannot open: %1").arg(system);
    case Problem::Folder:
        return QStringLiteral("is a folder, not a file");
    case Problem::NotRegular:
        return QStringLiteral("is not a regular file");
    case Problem::TooLarge:
        return QStringLiteral("is too large (%1 bytes; at most %2 are read)")
            .arg(f.value)
            .arg(f.limit);
    case Problem::CannotRead:
        return QStringLiteral("cannot read: %1").arg(system);
    case Problem::Changed:
        return QStringLiteral("changed while it was read");
    case Problem::CannotWrite:
        return QStringLiteral("cannot write: %1").arg(system);
    case Problem::DiskFull:
        return QStringLiteral("cannot write: the disk is full");
    case Problem::FolderInPlace:
        return QStringLiteral("cannot write: a folder stands in its place");
    case Problem::LinkInPlace:
        return QStringLiteral("cannot write: a link in its place cannot be removed");
    case Problem::Incomplete:
        return QStringLiteral("cannot write: the data could not be written completely");
    case Problem::ScriptError:
        return f.other;
    case Problem::OutputIsInput:
        return QStringLiteral("the output would replace the input %1; nothing was written")
            .arg(f.other);
    }
    return QStringLiteral("failed");
}

} // namespace

QString englishText(const common::Failure& failure) {
    const QString text = why(failure);
    return failure.path.isEmpty() || text.isEmpty()
               ? text
               : QStringLiteral("%1: %2").arg(failure.path, text);
}

} // namespace sdk
