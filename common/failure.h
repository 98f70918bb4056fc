#pragma once

// What went wrong, as a value that travels up to the program that shows it. It carries a code,
// the file it concerns and the system's own error; it carries no sentence. Each program words it
// once, in its own language: the command-line tools in English, the windows through their
// translators. Nothing ever recognises a failure by its words.

#include <QString>

#include <optional>
#include <utility>

namespace common {

enum class Problem {
    None,

    // Reading a file.
    Missing,    // no file by that name
    Folder,     // a folder stands there
    NotRegular, // a pipe, a device or a socket: refused before it is opened, so nothing blocks
    TooLarge,   // larger than the reader takes: `value` its size, `limit` the most that is read
    CannotOpen, // the system refused to open it (`error`, `system`)
    CannotRead, // a read failed (`error`, `system`)
    Changed,    // it grew or shrank while it was read

    // Writing a file.
    CannotWrite,    // the system refused to write it (`error`, `system`)
    DiskFull,       // the disk or the user's quota is full
    FolderInPlace,  // a folder stands where the file would go
    LinkInPlace,    // a link in the file's place cannot be removed
    Incomplete,     // the data could not be written completely, and the system said nothing
    OutputIsInput,  // the output would replace one of its own inputs (`other` names it)
    NothingToWrite, // a picture holds no bitmap to write
    TextBeyond8Bit, // a text file's text holds the character `value`, which 8-bit text cannot hold

    // Claiming a file that one running program owns, beside those of the others.
    FolderNotMade,  // its folder could not be made (`error`: ENOSPC, EACCES, or 0 for no reason)
    LockNotWritten, // its lock file could not be written (`error` likewise)
    AllClaimed,     // all `limit` names are claimed by programs that run

    // Starting a program.
    CannotStart, // the program could not be started (`system` says why)

    // bmconv's command line, as given or read from its command file; `other` quotes an option.
    BmconvNoFiles,              // no MBM file, or no bitmap after it
    BmconvHeaderWithoutName,    // the header option `other` without the header file's name
    BmconvHeaderTwice,          // the header option given twice
    BmconvHeaderWithUnpack,     // the header option with the option to unpack
    BmconvPaletteFile,          // a palette file (`other`), which is not supported
    BmconvRomImage,             // a ROM image form (`other`), which is not supported
    BmconvUnknownOption,        // `other`, before the MBM file, is no option of bmconv's
    BmconvOptionAfterMbm,       // the option `other` stands after the MBM file
    BmconvUnknownDepth,         // the bitmap argument `path` starts with `other`, no depth
    BmconvDepthWithoutName,     // the depth option `other` without a bitmap file's name
    BmconvNoArguments,          // the command file `path` holds no arguments
    BmconvHeaderOverMbm,        // the header file `path` would replace the MBM file
    BmconvOutputTwice,          // the bitmap file `path` is named twice as an output
    BmconvMoreNamesThanBitmaps, // the MBM file `path` holds `value` bitmaps, `limit` names given

    // A script or command file that the tools cannot read (the package script, the .aifb file,
    // bmconv's command file): `line` says where, `other` holds the tool's own English words,
    // since such diagnostics are only ever shown by the tools themselves.
    ScriptError,

    // The formats' refusals of bytes they cannot take follow here, a group for each format.

    // An MBM file's container: its header, its trailer and the headers of its bitmap records.
    MbmTooShort,           // shorter than its 20-byte header
    MbmWrongUids,          // its first two UIDs are not those of a multi-bitmap file
    MbmTrailerOutside,     // the trailer offset `value` lies outside the file or in its header
    MbmTableOutside,       // the bitmap table of `value` entries runs past the end of the file
    MbmBitmapOutside,      // bitmap `index` lies outside the bitmap records
    MbmBadRecordLength,    // bitmap `index` has a record length that does not fit it
    MbmUnknownDepth,       // bitmap `index` has `value` bits a pixel, or a colour flag, unknown
    MbmUnknownCompression, // bitmap `index` has compression `value`, not one of its depth
    MbmTooLarge,           // the file being written would pass `value` bytes
    // A bitmap's pixels.
    BitmapSizeMismatch, // its width and height do not fit its data
    BitmapTooLarge,     // `value` x `limit` pixels: more than the programs unpack
    BitmapDamaged,      // its compressed data does not unpack to its rows

    // An AIF file as it is read.
    AifNotFileStore,        // shorter than its 20-byte header, or its first UID is not 0x10000037
    AifIsMbm,               // a multi-bitmap file, not an AIF file
    AifResourceFile,        // a compiled resource file (first UID `value`), as later Series 60 has
    AifRootInHeader,        // the root stream's offset lies inside the header
    AifRootOutside,         // the root stream lies outside the file
    AifCaptionTableOutside, // the caption table runs past the end of the file
    AifIconTableOutside,    // the icon table runs past the end of the file
    AifCaptionInHeader,     // caption `index` lies inside the header
    AifCaptionOutside,      // caption `index` lies outside the file
    AifCaptionPastEnd,      // caption `index` runs past the end of the file
    AifIconOutside,         // icon `index` lies outside the icon data
    AifMaskOutside,         // the mask of icon `index` lies outside the icon data
    // An AIF file as it is written, from its icons file and its texts. A refusal of a caption or
    // of the MIME text quotes that text in `other`.
    AifBitmapCount,        // `value` bitmaps: not icon and mask pairs, or more than `limit`
    AifMaskApart,          // the mask of icon `index` does not lie right behind its icon
    AifIconTooWide,        // icon `index` is `value` pixels wide, more than `limit`
    AifTooManyCaptions,    // `value` captions, more than `limit`
    AifCaptionEmpty,       // caption `index` has no character
    AifCaptionTooLong,     // caption `index` has `value` characters, more than `limit`
    AifCaptionCommand,     // caption `index` holds `value`, a command of compressed Unicode
    AifTextBeyond8Bit,     // caption `index`, or the MIME text for -1, holds character `value`
    AifMimeTooLong,        // the MIME text has `value` bytes, more than `limit`
    AifMimeWithoutCaption, // a MIME text is read back only from a file with a caption
    AifMimeTooShort,       // a MIME text of one character is not read back
    AifUidNotHex,          // the UID text `other` (`index` 0: UID2, 1: UID3) does not convert
    AifTooLarge,           // the file would pass the 4 GB that its offsets reach

    // SIS.
    SisNotSis,          // an embedded file is no SIS file
    SisOtherUid,        // an embedded SIS's UID (`value`) is not its line's (`limit`)
    SisTooLarge,        // the package would pass the 4 GB that its 32-bit offsets reach
    SisInstallsTooMuch, // its files would install more than 4 GB
    SisTooManyRecords,  // more than 65535 (`limit`) records of one kind: `value` of them
    CannotCompress,     // zlib refused to compress (`value` its error code)
    // BMP files.
    BmpNotBmp,                 // no BMP mark at its start (an empty file too)
    BmpFileTooLarge,           // larger than any BMP that is read (`value` its size)
    BmpHeaderDamaged,          // the headers end early or hold impossible values
    BmpHeaderUnsupported,      // an info header of a length that is not read (`value`)
    BmpDepthUnsupported,       // `value` bits per pixel
    BmpCompressionUnsupported, // compression `value` at `limit` bits per pixel
    BmpTablesCut,              // the bit masks or the palette reach past the end of the file
    BmpPixelsCut,              // the pixel data starts past the end or stops before its last row
    BmpTooLarge,               // more pixels than are read: `value` wide, `limit` high
    BmpUndecodable,            // passed every check, yet the pixels cannot be decoded
    BmpTooLargeToWrite,        // a bitmap whose BMP file would pass the format's 2 GB
};

struct Failure {
    Problem problem = Problem::None;
    QString path;      // the file it concerns; empty for a refusal of bytes in memory
    int error = 0;     // the system's error number (errno); 0 when the system gave none
    QString system;    // the system's own words for `error`, in the system's language; may be empty
    qint64 index = -1; // the bitmap, caption or icon it concerns, counted from 0; -1 for none
    qint64 value = 0;  // a size, count or number that the words quote
    qint64 limit = 0;  // the largest (or the needed) value
    QString other;     // a second file or a name that the words quote
    int line = 0;      // the line of a script it concerns, counted from 1; 0 for none

    Failure() = default;
    explicit Failure(Problem p) : problem(p) {}

    // True when something went wrong.
    explicit operator bool() const { return problem != Problem::None; }
    bool is(Problem p) const { return problem == p; }

    // The same failure, said of `file`: format code refuses bytes, the caller knows their file.
    Failure& of(const QString& file) {
        path = file;
        return *this;
    }
    Failure& item(qint64 i) {
        index = i;
        return *this;
    }
    Failure& quoting(qint64 v, qint64 l = 0) {
        value = v;
        limit = l;
        return *this;
    }
};

// A script's own diagnostic (ScriptError) in the tool's words, at one of its lines.
inline Failure scriptError(const QString& words, int line) {
    Failure f(Problem::ScriptError);
    f.line = line;
    f.other = words;
    return f;
}

// A value, or the failure that kept it from being made.
template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_failure(std::move(failure)) {}
    Result(Problem problem) : m_failure(problem) {}

    // True when it holds a value.
    explicit operator bool() const { return m_value.has_value(); }
    bool ok() const { return m_value.has_value(); }

    T& operator*() & { return *m_value; }
    const T& operator*() const& { return *m_value; }
    T&& operator*() && { return std::move(*m_value); }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }

    const Failure& failure() const { return m_failure; }
    Failure& failure() { return m_failure; }

private:
    std::optional<T> m_value;
    Failure m_failure;
};

} // namespace common
