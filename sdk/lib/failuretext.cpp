/*
 * Turns a failure into the one line of English that a command-line tool prints. englishText asks
 * why for the reason, a switch over the problem that fills the failure's numbers and strings into
 * a sentence, then puts the bitmap's number before it and the file's path and line before that.
 * The fields value, limit, index and other have no fixed meaning across problems: the case that
 * prints them decides what they stand for, so it must be changed together with the code that fills
 * the failure. Nothing is kept between calls.
 */
#include "failuretext.h"

#include "aif.h"
#include "pixels.h"

namespace sdk {

namespace {

using common::Problem;

// Upper-case hexadecimal of at least `digits` digits: hex(0xE9, 4) gives "00E9". A longer number
// keeps its digits, as rightJustified only pads here: hex(0x1F600, 4) gives "1F600".
QString hex(qint64 value, int digits) {
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

// The reason alone, without path or line, which englishText adds. The switch has no default, so a
// compiler that warns of unhandled enumerators points at a problem that was added without a text.
QString why(const common::Failure& f) {
    // Worked out ahead of the switch because several cases quote the system's message; an empty
    // f.system would otherwise leave a line that ends at "cannot open: ".
    const QString system =
        f.system.isEmpty() ? QStringLiteral("the system gave no reason") : f.system;
    switch (f.problem) {
    // No failure gives an empty text, which englishText hands on as it is.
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
    // One arg call fills both places of %1: "/c8" gives "/c8 needs the BMP file's name right after
    // it (/c8menu.bmp)".
    case Problem::BmconvDepthWithoutName:
        return QStringLiteral("%1 needs the BMP file's name right after it (%1menu.bmp)")
            .arg(f.other);
    case Problem::BmconvNoArguments:
        return QStringLiteral("the command file holds no arguments");
    case Problem::BmconvHeaderOverMbm:
        return QStringLiteral("the header file would replace the MBM file; nothing was written");
    // The sentence lacks a subject on purpose of form: the path that englishText puts before it is
    // the subject, as also in "holds 2 bitmaps" or "is a folder, not a file".
    case Problem::BmconvOutputTwice:
        return QStringLiteral("named twice as an output; nothing was written");
    // Here value counts the bitmaps and limit the names given, and each picks its own singular or
    // plural: 1 and 3 give "holds 1 bitmap, 3 file names given".
    case Problem::BmconvMoreNamesThanBitmaps:
        return QStringLiteral("holds %1 %2, %3 file %4 given")
            .arg(f.value)
            .arg(f.value == 1 ? QStringLiteral("bitmap") : QStringLiteral("bitmaps"))
            .arg(f.limit)
            .arg(f.limit == 1 ? QStringLiteral("name") : QStringLiteral("names"));
    // Both problems share one text; telling them apart is left to the system's message after the
    // colon.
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
    // Here other is the whole text, not a part to fill in. Were it empty, englishText would return
    // an empty line without the path.
    case Problem::ScriptError:
        return f.other;
    case Problem::SisNotSis:
        return QStringLiteral("not a SIS file");
    // value is the UID found in the file and limit the one the script names, each padded to eight
    // digits: 0x1234 prints as 0x00001234. The digits come out in lower case, unlike those of hex.
    case Problem::SisOtherUid:
        return QStringLiteral("its UID is 0x%1, not 0x%2 as the script says")
            .arg(f.value, 8, 16, QLatin1Char('0'))
            .arg(f.limit, 8, 16, QLatin1Char('0'));
    case Problem::SisTooLarge:
        return QStringLiteral("the package would exceed 4 GB");
    case Problem::SisInstallsTooMuch:
        return QStringLiteral("the package would install more than 4 GB");
    case Problem::SisTooManyRecords:
        return QStringLiteral("%1 records of one kind; a SIS holds at most %2")
            .arg(f.value)
            .arg(f.limit);
    case Problem::CannotCompress:
        return QStringLiteral("cannot compress (zlib error %1)").arg(f.value);
    case Problem::BmpNotBmp:
        return QStringLiteral("not a BMP file");
    // value is the file's size in bytes. The side comes from the constant and fills both places of
    // %1.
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
    // value is the number of the compression and limit the depth it came with, not a bound.
    case Problem::BmpCompressionUnsupported:
        return QStringLiteral("BMP compression %1 is not supported at %2 bits per pixel")
            .arg(f.value)
            .arg(f.limit);
    case Problem::BmpTablesCut:
        return QStringLiteral("damaged BMP file: its palette or bit masks are cut short");
    case Problem::BmpPixelsCut:
        return QStringLiteral("damaged BMP file: its pixel data is cut short");
    // value and limit are the width and the height. The bound is not carried by the failure but
    // comes from kMaxBitmapPixels; BitmapTooLarge below is read the same way.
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
    case Problem::NothingToWrite:
        return QStringLiteral("cannot write: there is no picture to write");
    case Problem::TextBeyond8Bit:
        return QStringLiteral("cannot write the character U+%1, which 8-bit text cannot hold")
            .arg(hex(f.value, 4));
    case Problem::FolderNotMade:
        return QStringLiteral("cannot make the folder: %1").arg(system);
    case Problem::LockNotWritten:
        return QStringLiteral("cannot write the lock file: %1").arg(system);
    case Problem::AllClaimed:
        return QStringLiteral("all %1 names are taken by programs that run").arg(f.limit);
    case Problem::CannotStart:
        return QStringLiteral("cannot start: %1").arg(system);

    case Problem::MbmTooShort:
        return QStringLiteral("not an MBM file: shorter than its header");
    case Problem::MbmWrongUids:
        return QStringLiteral("not an MBM file: wrong UIDs");
    case Problem::MbmTrailerOutside:
        return QStringLiteral("damaged MBM file: trailer offset %1 outside the file").arg(f.value);
    case Problem::MbmTableOutside:
        return QStringLiteral("damaged MBM file: bitmap table runs past the end");
    // index goes in as it is, so 0 prints as "bitmap 0". The sentence names its bitmap itself, as
    // do the three after it, which is why concernsBitmap leaves them out.
    case Problem::MbmBitmapOutside:
        return QStringLiteral("damaged MBM file: bitmap %1 lies outside the bitmap area")
            .arg(f.index);
    case Problem::MbmBadRecordLength:
        return QStringLiteral("damaged MBM file: bitmap %1 has a wrong record length").arg(f.index);
    case Problem::MbmUnknownDepth:
        return QStringLiteral("damaged MBM file: bitmap %1 has an unknown depth").arg(f.index);
    case Problem::MbmUnknownCompression:
        return QStringLiteral("damaged MBM file: bitmap %1 has an unknown compression")
            .arg(f.index);
    // Said of bitmap `index` of a file, or of the one bitmap being unpacked.
    case Problem::BitmapSizeMismatch:
        return QStringLiteral("damaged bitmap: its size does not match its data");
    case Problem::BitmapTooLarge:
        return QStringLiteral("bitmap too large to unpack: %1 x %2 pixels, at most %3 pixels")
            .arg(f.value)
            .arg(f.limit)
            .arg(kMaxBitmapPixels);
    case Problem::BitmapDamaged:
        return QStringLiteral("damaged bitmap: its compressed data does not unpack");

    case Problem::AifNotFileStore:
        return QStringLiteral("not an AIF file: shorter than its header or wrong UIDs");
    case Problem::AifIsMbm:
        return QStringLiteral("an MBM file, not an AIF file");
    case Problem::AifResourceFile:
        return QStringLiteral("a compiled resource file (first UID 0x%1), an AIF file of a later "
                              "Series 60 version, which is not supported")
            .arg(hex(f.value, 8));
    case Problem::AifRootInHeader:
        return QStringLiteral("damaged AIF file: root stream inside the header");
    case Problem::AifRootOutside:
        return QStringLiteral("damaged AIF file: root stream outside the file");
    case Problem::AifCaptionTableOutside:
        return QStringLiteral("damaged AIF file: caption table runs past the end");
    case Problem::AifIconTableOutside:
        return QStringLiteral("damaged AIF file: icon table runs past the end");
    // From here to AifMaskOutside the text counts captions and icons from 1: index 0 prints as
    // "caption 1" or "icon 1".
    case Problem::AifCaptionInHeader:
        return QStringLiteral("damaged AIF file: caption %1 lies inside the header")
            .arg(f.index + 1);
    case Problem::AifCaptionOutside:
        return QStringLiteral("damaged AIF file: caption %1 lies outside the file")
            .arg(f.index + 1);
    case Problem::AifCaptionPastEnd:
        return QStringLiteral("damaged AIF file: caption %1 runs past the end").arg(f.index + 1);
    case Problem::AifIconOutside:
        return QStringLiteral("damaged AIF file: icon %1 lies outside the icon data")
            .arg(f.index + 1);
    case Problem::AifMaskOutside:
        return QStringLiteral("damaged AIF file: the mask of icon %1 lies outside the icon data")
            .arg(f.index + 1);
    case Problem::AifBitmapCount:
        return QStringLiteral("%1 bitmaps: an AIF needs icon and mask pairs, at most %2 bitmaps")
            .arg(f.value)
            .arg(f.limit);
    // index goes in without the 1 that is added above. Bitmaps come in pairs, the icon and then
    // its mask, so icon 2 is bitmap 4 and its mask is bitmap 2 * 2 + 1 = 5.
    case Problem::AifMaskApart:
        return QStringLiteral("the mask of icon %1 (bitmap %2) does not lie right behind it, "
                              "where an AIF file finds it")
            .arg(f.index)
            .arg(2 * f.index + 1);
    case Problem::AifIconTooWide:
        return QStringLiteral("icon %1 is %2 pixels wide, at most %3")
            .arg(f.index)
            .arg(f.value)
            .arg(f.limit);
    case Problem::AifTooManyCaptions:
        return QStringLiteral("%1 captions: an AIF holds at most %2").arg(f.value).arg(f.limit);
    case Problem::AifCaptionEmpty:
        // A negative index means that there is no caption number to print. The words then follow
        // those of AifCaptionTooLong, but the bound is taken from kMaxCaptionLength and not from
        // limit. With index 0 the text is "caption 1 is empty".
        if (f.index < 0) // a caption of a script line
            return QStringLiteral("caption of 0 characters: a caption has 1 to %1")
                .arg(kMaxCaptionLength);
        return QStringLiteral("caption %1 is empty").arg(f.index + 1);
    case Problem::AifCaptionTooLong:
        return QStringLiteral("caption of %1 characters: a caption has 1 to %2")
            .arg(f.value)
            .arg(f.limit);
    case Problem::AifCaptionCommand:
        return QStringLiteral("the caption holds the character 0x%1, which the phone reads as a "
                              "command of its compressed Unicode")
            .arg(hex(f.value, 2));
    // The sign of index chooses the words: below 0 the MIME text is meant, from 0 up a caption,
    // whose number is not printed. value is the character's code.
    case Problem::AifTextBeyond8Bit:
        return QStringLiteral("the %1 holds the character U+%2, which 8-bit text cannot hold")
            .arg(f.index < 0 ? QStringLiteral("MIME text") : QStringLiteral("caption"),
                 hex(f.value, 4));
    case Problem::AifMimeTooLong:
        return QStringLiteral("MIME text of %1 bytes: at most %2").arg(f.value).arg(f.limit);
    case Problem::AifMimeWithoutCaption:
        return QStringLiteral("a MIME text is kept only in a file with a caption");
    case Problem::AifMimeTooShort:
        return QStringLiteral("a MIME text of one character is not kept");
    case Problem::AifUidNotHex:
        return QStringLiteral("the UID \"%1\" is not a hexadecimal number").arg(f.other);
    // value is the greatest size allowed, in bytes, not the size that was reached. It is shown in
    // whole MB, any rest dropped: 67108864 / (1024 * 1024) = 64.
    case Problem::MbmTooLarge:
        return QStringLiteral("the MBM file would be larger than %1 MB, the most that is read "
                              "back; nothing was written")
            .arg(f.value / (1024 * 1024));
    case Problem::AifTooLarge:
        return QStringLiteral("the AIF file would be larger than 4 GB");
    }
    // Reached only when no case matches. The text must not be empty, since an empty one stands for
    // no failure.
    return QStringLiteral("failed");
}

// A bitmap's own refusal, said of the bitmap it concerns where that is known: "bitmap 2: ...".
bool concernsBitmap(Problem p) {
    // The texts of these four problems hold no bitmap number, so englishText may put one before
    // them. A problem whose own text prints index must stay out, or the number would be said
    // twice.
    return p == Problem::BitmapSizeMismatch || p == Problem::BitmapTooLarge ||
           p == Problem::BitmapDamaged || p == Problem::BmpTooLargeToWrite;
}

} // namespace

// Builds the line from the inside out: the reason, then the bitmap, then the path. A
// BitmapSizeMismatch with index 2 and path icons.mbm becomes "icons.mbm: bitmap 2: damaged bitmap:
// its size does not match its data".
QString englishText(const common::Failure& failure) {
    QString text = why(failure);
    // Index 0 is a bitmap like the others; only a negative index means that no number is known,
    // and the reason then stands alone.
    if (failure.index >= 0 && concernsBitmap(failure.problem))
        text = QStringLiteral("bitmap %1: %2").arg(failure.index).arg(text);
    // An empty text has to stay empty even when a path is set, or no failure at all would print as
    // "file: ".
    if (failure.path.isEmpty() || text.isEmpty())
        return text;
    // Lines count from 1, so a line of 0 means that the failure belongs to the file as a whole and
    // the number is left out.
    if (failure.line > 0)
        return QStringLiteral("%1:%2: %3").arg(failure.path).arg(failure.line).arg(text);
    return QStringLiteral("%1: %2").arg(failure.path, text);
}

} // namespace sdk
