/*
 * Turns failure records into the translated sentences a user reads. Refused AIF and icons files go
 * through refusalText, which picks the opening or the saving wording; trouble with the file system
 * goes through fileFailureText, which takes its reason clause from failureReason for general write
 * failures. Nothing is stored between calls: the problem code selects the sentence, and it also
 * decides what index, value, limit and other mean in it. The helpers build sentences in layers, so
 * the inner ones return lower-case clauses without a full stop and the outer ones add the rest.
 */
#include "messages.h"

#include "aifformat.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include <cerrno>

namespace vellum {

namespace {

using common::Failure;
using common::Problem;

// The contexts of the translations: what the words are about.
struct SaveFile {
    // The macro gives the struct a static tr() that looks texts up under the name in the brackets.
    // That name is the key in the translation catalogues, so renaming it, here or in the structs
    // below, makes translated texts fall back to English.
    Q_DECLARE_TR_FUNCTIONS(SaveFile)
};
struct AifReader {
    Q_DECLARE_TR_FUNCTIONS(AifReader)
};
struct AifWriter {
    Q_DECLARE_TR_FUNCTIONS(AifWriter)
};

// What is wrong with a bitmap record, said of the bitmap numbered `bitmap` from 0.
QString recordFault(const Failure& f) {
    // Bitmaps are numbered from 0 here, so index goes in unchanged, unlike the captions and icons
    // below. A problem that is no record fault gives an empty string, which damage() tests for.
    switch (f.problem) {
    case Problem::MbmBitmapOutside:
        return AifWriter::tr("bitmap %1 lies outside its bitmap data").arg(f.index);
    case Problem::MbmBadRecordLength:
        return AifWriter::tr("bitmap %1 has a wrong record length").arg(f.index);
    case Problem::MbmUnknownDepth:
        return AifWriter::tr("bitmap %1 has an unknown colour depth").arg(f.index);
    case Problem::MbmUnknownCompression:
        return AifWriter::tr("bitmap %1 has an unknown compression").arg(f.index);
    case Problem::BitmapSizeMismatch:
        return AifWriter::tr("bitmap %1 is larger than its data").arg(f.index);
    // Here value and limit are the two sides of the bitmap in pixels, not a value and the most
    // allowed.
    case Problem::BitmapTooLarge:
        return AifWriter::tr("bitmap %1 is too large: %2 x %3 pixels")
            .arg(f.index)
            .arg(f.value)
            .arg(f.limit);
    case Problem::BitmapDamaged:
        return AifWriter::tr("the data of bitmap %1 does not unpack").arg(f.index);
    default:
        return {};
    }
}

// What is wrong with an AIF file that points outside itself, or whose icons are no bitmaps.
QString damage(const Failure& f) {
    // Captions and icons are counted from 1 for the user: index 0 reads "caption 1".
    const qint64 n = f.index + 1;
    switch (f.problem) {
    case Problem::AifRootInHeader:
        return AifReader::tr("the root stream lies inside the header");
    case Problem::AifRootOutside:
        return AifReader::tr("the root stream lies outside the file");
    case Problem::AifCaptionTableOutside:
        return AifReader::tr("the caption table runs past the end of the file");
    case Problem::AifIconTableOutside:
        return AifReader::tr("the icon table runs past the end of the file");
    case Problem::AifCaptionInHeader:
        return AifReader::tr("caption %1 lies inside the header").arg(n);
    case Problem::AifCaptionOutside:
        return AifReader::tr("caption %1 lies outside the file").arg(n);
    case Problem::AifCaptionPastEnd:
        return AifReader::tr("caption %1 runs past the end of the file").arg(n);
    case Problem::AifIconOutside:
        return AifReader::tr("icon %1 lies outside the icon data").arg(n);
    case Problem::AifMaskOutside:
        return AifReader::tr("the mask of icon %1 lies outside the icon data").arg(n);
    default:
        // A record fault is wrapped as the detail in brackets: an unknown depth at index 3 gives
        // "its icon data holds no whole bitmaps (bitmap 3 has an unknown colour depth)". An empty
        // answer means recordFault() does not know the problem either, and the general clause
        // below is used.
        if (const QString record = recordFault(f); !record.isEmpty())
            return AifReader::tr("its icon data holds no whole bitmaps (%1)").arg(record);
        return AifReader::tr("its data cannot be read");
    }
}

QString openRefusal(const Failure& f) {
    switch (f.problem) {
    case Problem::AifNotFileStore:
        return AifReader::tr("Wrong file format!");
    case Problem::AifIsMbm:
        return AifReader::tr(
            "This is an MBM file (a multi-bitmap file), not an AIF file. To take its icons into "
            "the next save, choose it with the folder button beside the icons file; mbmview "
            "shows its bitmaps.");
    // For this problem value carries the file's first UID, which is 32 bits wide and is shown in
    // hexadecimal.
    case Problem::AifResourceFile:
        return AifReader::tr(
                   "This kind of AIF file is not supported. It is a compiled resource file "
                   "(first UID %1), as later Series 60 versions write them; Vellum reads "
                   "the AIF files of Symbian OS 6.1 and EPOC (first UID 0x10000037).")
            .arg(hexNumber(std::uint32_t(f.value), 8));
    default:
        // Whatever has no sentence of its own above counts as damage; damage() always returns some
        // clause, so the text never ends at the colon.
        return AifReader::tr("Wrong file format! The file is damaged: %1.").arg(damage(f));
    }
}

// Expects a single UTF-16 code unit, 0 to 0xFFFF, as the cast keeps 16 bits: 0x20AC gives the euro
// sign.
QString character(qint64 unicode) {
    return QString(QChar(char16_t(unicode)));
}

QString saveRefusal(const Failure& f) {
    // For captions and icons, counted from 1. The bitmap sentences use index itself, and two cases
    // below give index another meaning.
    const qint64 n = f.index + 1;
    switch (f.problem) {
    case Problem::MbmTooShort:
    case Problem::MbmWrongUids:
        return AifWriter::tr("Wrong icons file!");
    case Problem::MbmTrailerOutside:
        return AifWriter::tr("The icons file is damaged: its bitmap table lies outside the file.");
    case Problem::MbmTableOutside:
        return AifWriter::tr(
            "The icons file is damaged: its bitmap table runs past the end of the file.");
    // Each problem in this group must also have a case in recordFault(); without one the sentence
    // would end in an empty reason.
    case Problem::MbmBitmapOutside:
    case Problem::MbmBadRecordLength:
    case Problem::MbmUnknownDepth:
    case Problem::MbmUnknownCompression:
    case Problem::BitmapSizeMismatch:
    case Problem::BitmapTooLarge:
    case Problem::BitmapDamaged:
        return AifWriter::tr("The icons file is damaged: %1.").arg(recordFault(f));
    case Problem::AifBitmapCount:
        // One problem code covers two faults, and the odd count is tested first: 5 bitmaps are
        // reported as lacking a mask, whatever the limit, and only an even count gets the sentence
        // about the maximum.
        if (f.value % 2 != 0)
            return AifWriter::tr(
                       "The icons file holds %1 bitmaps. An AIF file needs an even number "
                       "of them: each icon followed by its mask.")
                .arg(f.value);
        return AifWriter::tr("The icons file holds %1 bitmaps. An AIF file can hold at most %2.")
            .arg(f.value)
            .arg(f.limit);
    // The index counts pairs of icon and mask, so the icon is bitmap 2 * index, counted from 0:
    // pair 3 is bitmap 6, with its mask expected as bitmap 7.
    case Problem::AifMaskApart:
        return AifWriter::tr("The icons file is damaged: the mask of bitmap %1 does not follow it.")
            .arg(2 * f.index);
    case Problem::AifIconTooWide:
        return AifWriter::tr(
                   "Icon %1 of the icons file is %2 pixels wide. An AIF file can hold icons "
                   "up to %3 pixels wide.")
            .arg(n)
            .arg(f.value)
            .arg(f.limit);
    case Problem::AifTooLarge:
        return AifWriter::tr("The icons file is too large for an AIF file.");
    // The index tells which field was wrong: 0 for the AIF ID, anything else for the App ID. Both
    // texts go into one arg() call, which replaces in a single pass, so a "%1" or "%2" typed by
    // the user stays as typed.
    case Problem::AifUidNotHex:
        return AifWriter::tr("The %1 \"%2\" is not a hexadecimal number. Enter up to eight "
                             "hexadecimal digits in file byte order, for example 383A0010.")
            .arg(f.index == 0 ? AifWriter::tr("AIF ID") : AifWriter::tr("App ID"), f.other);
    case Problem::AifTooManyCaptions:
        return AifWriter::tr("There are %1 captions. An AIF file can hold at most %2.")
            .arg(f.value)
            .arg(f.limit);
    case Problem::AifCaptionEmpty:
        return AifWriter::tr("Caption %1 is empty.").arg(n);
    case Problem::AifCaptionTooLong:
        return AifWriter::tr("Caption %1 \"%2\" has %3 characters. A caption can have at most %4.")
            .arg(n)
            .arg(f.other)
            .arg(f.value)
            .arg(f.limit);
    case Problem::AifTextBeyond8Bit:
        // A negative index means the MIME text, which has no caption number. This must be settled
        // before n is used, since index -1 would read "Caption 0".
        if (f.index < 0)
            return AifWriter::tr(
                       "The MIME text holds the character \"%1\", which 8-bit text cannot hold.")
                .arg(character(f.value));
        return AifWriter::tr(
                   "Caption %1 \"%2\" holds the character \"%3\", which 8-bit text cannot hold.")
            .arg(n)
            .arg(f.other, character(f.value));
    case Problem::AifCaptionCommand:
        return AifWriter::tr(
                   "Caption %1 \"%2\" holds the control character %3, which the phone would "
                   "read as a command of its compressed text, not as a character.")
            .arg(n)
            .arg(f.other)
            .arg(hexNumber(std::uint32_t(f.value), 2));
    case Problem::AifMimeTooLong:
        return AifWriter::tr("The MIME text has %1 characters. It can have at most %2.")
            .arg(f.value)
            .arg(f.limit);
    case Problem::AifMimeWithoutCaption:
        return AifWriter::tr("The MIME text \"%1\" can only be kept in a file with at least one "
                             "caption. Add a caption, or leave the MIME text empty.")
            .arg(f.other);
    case Problem::AifMimeTooShort:
        return AifWriter::tr(
                   "The MIME text \"%1\" has one character. An AIF file keeps a MIME text "
                   "of at least two characters; make it longer, or leave it empty.")
            .arg(f.other);
    default:
        return AifWriter::tr("The AIF file cannot be built from these icons and texts.");
    }
}

} // namespace

// Returns a clause to stand after a colon, not a sentence. Problems with a known cause get
// translated words; for others the system's own text is preferred where there is one.
QString failureReason(const Failure& failure) {
    switch (failure.problem) {
    case Problem::Missing:
        return SaveFile::tr("there is no such file");
    case Problem::Folder:
        return SaveFile::tr("it is a folder");
    case Problem::FolderInPlace:
        return SaveFile::tr("a folder stands in its place");
    case Problem::NotRegular:
        return SaveFile::tr("it is not a regular file");
    case Problem::TooLarge:
        return SaveFile::tr("it is too large (%1; at most %2 are read)")
            .arg(QLocale().formattedDataSize(failure.value),
                 QLocale().formattedDataSize(failure.limit));
    case Problem::LinkInPlace:
        return SaveFile::tr("a link in its place cannot be removed");
    case Problem::Changed:
        return SaveFile::tr("it changed while it was read");
    case Problem::DiskFull:
        return SaveFile::tr("the disk is full");
    // Leaves the switch without looking at the system's text, so an incomplete write always gets
    // the sentence at the end.
    case Problem::Incomplete:
        break;
    case Problem::CannotOpen:
    case Problem::CannotRead:
        // These need a fallback of their own, because the closing sentence speaks of writing and
        // would be wrong for a file that could not be opened or read.
        if (failure.system.isEmpty())
            return SaveFile::tr("the system refused it");
        return failure.system;
    default:
        // Without a text from the system this falls out of the switch to the general sentence
        // about writing.
        if (!failure.system.isEmpty())
            return failure.system;
    }
    return SaveFile::tr("the data could not be written completely");
}

QString fileFailureText(const Failure& failure) {
    const QString file = QDir::toNativeSeparators(failure.path);
    // Why the icons file's folder or lock file could not be written: QDir and QLockFile give
    // no reason of the system's own.
    const auto notWritable = [&] {
        // For the two problems that use this, ExtractedIconsFile::claim() fills error with ENOSPC,
        // EACCES or 0; 0 means the cause is not known and takes the default.
        switch (failure.error) {
        case ENOSPC:
            return QCoreApplication::translate("ExtractedIconsFile", "the disk is full");
        case EACCES:
            return QCoreApplication::translate("ExtractedIconsFile",
                                               "you have no permission to write there");
        default:
            return QCoreApplication::translate("ExtractedIconsFile", "the system refused it");
        }
    };
    switch (failure.problem) {
    case Problem::FolderNotMade:
        // Path and reason are filled in by one arg() call, so a folder name that contains "%2" is
        // not taken for a placeholder. The same holds for the other sentences here that join a
        // path and a reason.
        return QCoreApplication::translate("ExtractedIconsFile",
                                           "The folder %1 cannot be created: %2.")
            .arg(file, notWritable());
    case Problem::LockNotWritten:
        return QCoreApplication::translate("ExtractedIconsFile",
                                           "The lock file %1 cannot be written: %2.")
            .arg(file, notWritable());
    // No path belongs to this failure; the limit is the number of names claim() tried, 99.
    case Problem::AllClaimed:
        return QCoreApplication::translate("ExtractedIconsFile", "%1 editors are running already.")
            .arg(failure.limit);
    case Problem::DiskFull:
        return SaveFile::tr("The file %1 could not be written: the disk is full. The file as it "
                            "was before is kept.")
            .arg(file);
    default:
        // Every remaining problem is worded as a failed write, whatever clause failureReason()
        // supplies, so this function suits failures of saving and of claiming the icons file.
        return SaveFile::tr("The file %1 could not be written: %2. The file as it was before is "
                            "kept.")
            .arg(file, failureReason(failure));
    }
}

QString refusalText(const Failure& failure, Refused where) {
    // The caller must say which file was refused, because the same problem can arise on both
    // sides. An unknown depth in bitmap 0 reads "Wrong file format! The file is damaged: ..." for
    // an opened AIF file, but "The icons file is damaged: ..." when saving.
    return where == Refused::OpenedFile ? openRefusal(failure) : saveRefusal(failure);
}

} // namespace vellum
