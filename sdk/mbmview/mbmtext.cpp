/*
 * Puts a failure into a translated sentence. failureText asks why() for the reason and sets the
 * file's path before it when there is one. The failure's number fields have no fixed meaning: the
 * problem decides what they hold, so each case must read them as the code that raised it filled
 * them.
 */
#include "mbmtext.h"

#include "pixels.h"

#include <QCoreApplication>
#include <QLocale>

namespace mbmview {

namespace {

using common::Problem;

// The context of the translations.
struct MbmText {
    // Supplies the tr() that the free functions below lack, with the struct's name as context;
    // renaming it would detach the existing translations.
    Q_DECLARE_TR_FUNCTIONS(MbmText)
};

QString why(const common::Failure& f) {
    // Only the cases for opening and reading use this text.
    const QString system = f.system.isEmpty() ? MbmText::tr("the system gave no reason") : f.system;
    switch (f.problem) {
    case Problem::None:
        return {};
    case Problem::Missing:
        return MbmText::tr("there is no such file");
    case Problem::Folder:
        return MbmText::tr("it is a folder");
    case Problem::NotRegular:
        return MbmText::tr("it is not a regular file but a pipe, a device or a socket");
    // Here `value` is the file's size and `limit` the largest size accepted, both in bytes.
    case Problem::TooLarge:
        return MbmText::tr("it is too large (%1; at most %2 are read)")
            .arg(QLocale().formattedDataSize(f.value), QLocale().formattedDataSize(f.limit));
    case Problem::CannotOpen:
        return MbmText::tr("it cannot be opened: %1").arg(system);
    case Problem::CannotRead:
        return MbmText::tr("it cannot be read: %1").arg(system);
    case Problem::Changed:
        return MbmText::tr("it changed while it was read");

    case Problem::MbmTooShort:
        return MbmText::tr("not an MBM file: shorter than its header");
    case Problem::MbmWrongUids:
        return MbmText::tr("not an MBM file: wrong UIDs");
    case Problem::MbmTrailerOutside:
        return MbmText::tr("damaged MBM file: its bitmap table lies outside the file");
    case Problem::MbmTableOutside:
        return MbmText::tr("damaged MBM file: its bitmap table runs past the end");
    case Problem::MbmBitmapOutside:
        return MbmText::tr("damaged file: bitmap %1 lies outside the bitmap data").arg(f.index);
    case Problem::MbmBadRecordLength:
        return MbmText::tr("damaged file: bitmap %1 has a wrong record length").arg(f.index);
    case Problem::MbmUnknownDepth:
        return MbmText::tr("damaged file: bitmap %1 has an unknown colour depth").arg(f.index);
    case Problem::MbmUnknownCompression:
        return MbmText::tr("damaged file: bitmap %1 has an unknown compression").arg(f.index);
    // Said of bitmap `index` of a file, or of the one bitmap shown.
    case Problem::BitmapSizeMismatch:
        // 0 is a real index, so only a negative one means that the failure names no bitmap.
        if (f.index >= 0)
            return MbmText::tr("damaged file: bitmap %1 is larger than its data").arg(f.index);
        return MbmText::tr("damaged bitmap: its size does not match its data");
    // Here `value` and `limit` are the width and the height, and the maximum comes from the
    // constant: index 2 with 9000 and 8000 reads "bitmap 2 is too large to show: 9000 x 8000
    // pixels". Each arg() fills the lowest marker left, so the calls must keep this order.
    case Problem::BitmapTooLarge:
        if (f.index >= 0)
            return MbmText::tr("bitmap %1 is too large to show: %2 x %3 pixels, at most %4 pixels")
                .arg(f.index)
                .arg(f.value)
                .arg(f.limit)
                .arg(sdk::kMaxBitmapPixels);
        return MbmText::tr("the bitmap is too large to show: %1 x %2 pixels, at most %3 pixels")
            .arg(f.value)
            .arg(f.limit)
            .arg(sdk::kMaxBitmapPixels);
    case Problem::BitmapDamaged:
        if (f.index >= 0)
            return MbmText::tr("damaged file: the data of bitmap %1 does not unpack").arg(f.index);
        return MbmText::tr("damaged bitmap: its compressed data does not unpack");

    // readContents tries as an AIF file whatever is not an MBM file, so this failure rules out
    // both.
    case Problem::AifNotFileStore:
        return MbmText::tr("neither an MBM file nor an AIF file");
    case Problem::AifResourceFile:
        return MbmText::tr(
            "an AIF file of a later Series 60 version (a compiled resource file), which "
            "is not supported");
    case Problem::AifRootInHeader:
    case Problem::AifRootOutside:
        return MbmText::tr("damaged AIF file: its root stream lies outside the file");
    case Problem::AifCaptionTableOutside:
        return MbmText::tr("damaged AIF file: its caption table runs past the end");
    case Problem::AifIconTableOutside:
        return MbmText::tr("damaged AIF file: its icon table runs past the end");
    // Captions and icons are counted from 1 in the text, so index 0 reads "caption 1"; the bitmap
    // numbers above are printed unchanged, as in the window's captions, which start at 0.
    case Problem::AifCaptionInHeader:
    case Problem::AifCaptionOutside:
    case Problem::AifCaptionPastEnd:
        return MbmText::tr("damaged AIF file: caption %1 lies outside the file").arg(f.index + 1);
    case Problem::AifIconOutside:
        return MbmText::tr("damaged AIF file: icon %1 lies outside the icon data").arg(f.index + 1);
    case Problem::AifMaskOutside:
        return MbmText::tr("damaged AIF file: the mask of icon %1 lies outside the icon data")
            .arg(f.index + 1);
    // Catches every problem without words of its own. A new one also lands here, and because of
    // this label the compiler does not warn that its case is missing.
    default:
        return MbmText::tr("the file cannot be read");
    }
}

} // namespace

QString failureText(const common::Failure& failure) {
    const QString reason = why(failure);
    // Both markers are filled in one call, so a path that itself contains "%2" stays as it is; two
    // chained calls would put the reason inside the path.
    return failure.path.isEmpty() ? reason : QStringLiteral("%1: %2").arg(failure.path, reason);
}

} // namespace mbmview
