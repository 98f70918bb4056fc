#include "failuretext.h"

#include "pixels.h"

namespace sdk {

namespace {

using common::Problem;

QString why(const common::Failure& f) {
    const QString system =
        f.system.isEmpty() ? QStringLiteral("the system gave no reason") : f.system;
    switch (f.problem) {
    case Problem::None:
        return {};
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
    case Problem::BmpNotBmp:
        return QStringLiteral("not a BMP file");
    case Problem::BmpFileTooLarge:
        return QStringLiteral("is too large for a BMP of at most %1 x %1 pixels (%2 bytes)")
            .arg(kMaxBitmapSide)
            .arg(f.value);
    case Problem::BmpHeaderDamaged:
        return QStringLiteral("damaged BMP file: its header is cut short or impossible");
    case Problem::BmpHeaderUnsupported:
        return QStringLiteral("BMP files with a header of %1 bytes are not supported").arg(f.value);
    case Problem::BmpDepthUnsupported:
        return QStringLiteral("BMP files of %1 bits per pixel are not supported").arg(f.value);
    case Problem::BmpCompressionUnsupported:
        return QStringLiteral("BMP compression %1 is not supported at %2 bits per pixel")
            .arg(f.value)
            .arg(f.limit);
    case Problem::BmpTablesCut:
        return QStringLiteral("damaged BMP file: its palette or bit masks are cut short");
    case Problem::BmpPixelsCut:
        return QStringLiteral("damaged BMP file: its pixel data is cut short");
    case Problem::BmpTooLarge:
        return QStringLiteral("BMP too large: %1 x %2 pixels, at most %3 pixels")
            .arg(f.value)
            .arg(f.limit)
            .arg(kMaxBitmapPixels);
    case Problem::BmpUndecodable:
        return QStringLiteral("damaged BMP file: its pixel data cannot be decoded");
    case Problem::BmpTooLargeToWrite:
        return QStringLiteral("bitmap too large for a BMP file");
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
