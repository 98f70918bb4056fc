#pragma once
// One table of odd and damaged files, with the verdict that every reader of their kind gives:
// taken, or refused with one clear message. bmconv, genaif, the wizard's pages 3 and 4, Vellum,
// mbmview and the thumbnailer each run the rows of the kinds they read, so that no two programs
// take and refuse a file differently; the format core's own code for each refusal stands beside
// it. Rows that are no file at all (a pipe, a folder, a device) go to every reader of every
// kind, and each must refuse them at once.

#include "BmpFixtures.h"
#include "aiffixtures.h"
#include "failure.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QTest>

#include <initializer_list>
#include <sys/stat.h>

namespace oddfiles {

// What a reader takes: bitmaps (.bmp), multi-bitmap files (.mbm), AIF files (.aif), and the
// scripts and lists of the programs (command files, .aifb and package scripts, extrauids.txt).
enum class Kind { Bmp, Mbm, Aif, Script };

// What stands at a row's path.
enum class Thing {
    Bytes,  // a regular file of these bytes
    Pipe,   // a named pipe no one writes to: a reader that opened it would wait for good
    Folder, // a folder
    Device, // a link to /dev/zero, which never ends
    Sparse, // a file of `size` bytes that starts with `bytes` and holds nothing else
};

using common::Problem;

struct Row {
    QByteArray name;
    Thing thing = Thing::Bytes;
    QByteArray bytes;
    qint64 size = 0;
    // The core's verdict: None for a file that is taken, else the code of its refusal, and the
    // bitmap, caption or icon that the refusal names (-1 for none).
    Problem problem = Problem::None;
    qint64 index = -1;
    // A multi-bitmap or AIF file that is taken: the bitmaps it holds.
    int bitmaps = 0;

    bool accepted() const { return problem == Problem::None; }
    bool isFile() const { return thing == Thing::Bytes || thing == Thing::Sparse; }
};

// A reader must be done with what is no file in well under a second; one that opened a pipe
// would never be.
inline constexpr qint64 kAtOnceMs = 1000;

namespace detail {

inline Row taken(const QByteArray& name, const QByteArray& bytes, int bitmaps = 0) {
    return {name, Thing::Bytes, bytes, 0, Problem::None, -1, bitmaps};
}
inline Row refused(const QByteArray& name, const QByteArray& bytes, Problem problem,
                   qint64 index = -1) {
    return {name, Thing::Bytes, bytes, 0, problem, index};
}
// A file of 3 GB that holds nothing but its first bytes: read whole, it would take the memory.
inline Row sparse(const QByteArray& head, Problem problem) {
    return {"a sparse file of 3 GB", Thing::Sparse, head, qint64(3) << 30, problem};
}
// A whole MBM or AIF file followed by nothing up to 100 MB: larger than most inputs may be, but
// every reader of these files takes what bmconv -u and the viewer take.
inline Row padded(const QByteArray& whole, int bitmaps) {
    return {"a whole file followed by 100 MB of nothing", Thing::Sparse, whole, qint64(100) << 20,
            Problem::None, -1, bitmaps};
}
inline Row noFile(const char* name, Thing thing, Problem problem) {
    return {name, thing, {}, 0, problem};
}

inline QByteArray patched(QByteArray bytes, qsizetype at, std::uint32_t value) {
    fixture::put32(bytes, at, value);
    return bytes;
}
inline QByteArray patchedByte(QByteArray bytes, qsizetype at, char value) {
    bytes[at] = value;
    return bytes;
}

// A PNG picture, which a reader of BMP files must not take for one whatever its name says.
inline QByteArray png() {
    QImage image(42, 29, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Bitmaps that are taken have the menu icon's size, so that the wizard's pages take them whole.
constexpr int kWidth = 42, kHeight = 29;
// The bytes of a 42-pixel row of 8 bits, padded to 32 bits.
constexpr qint64 kRowBytes = 44;

// An RLE8 stream whose rows each end in a literal of an odd number of values, the last one
// without the byte that pads it to a whole word and without an end mark: the rows are complete.
inline QByteArray lastLiteralUnpadded() {
    QByteArray stream;
    for (int y = 0; y < kHeight; ++y) {
        stream += QByteArray::fromHex("0101") + char(0) + char(kWidth - 1);
        stream += QByteArray(kWidth - 1, char(y % 2));
        if (y + 1 < kHeight)
            stream += QByteArray::fromHex("00") + QByteArray::fromHex("0000");
    }
    return bmp::File(kWidth, kHeight, 8, bmp::Rle8, bmp::Palette(2), stream);
}

inline QList<Row> bmpRows() {
    using bmp::File;
    const QByteArray rgb = bmp::Uncompressed(kWidth, kHeight, 24);
    const QByteArray palette = bmp::Uncompressed(kWidth, kHeight, 8, 256);
    const QByteArray bitFields =
        File(kWidth, kHeight, 16, bmp::BitFields, {},
             QByteArray::fromHex("00f80000 e0070000 1f000000") + QByteArray(84 * kHeight, 'Z'));
    // A damaged header whose claimed pixel data would not fit in 64 bits.
    QByteArray huge = rgb.first(54);
    huge.replace(18, 8, QByteArray::fromHex("ffffff7fffffff7f")); // width, height 2^31 - 1
    huge.replace(28, 2, QByteArray::fromHex("2000"));             // 32 bits per pixel
    QList<Row> rows = {
        taken("24 bits", rgb),
        taken("top down", patched(rgb, 22, std::uint32_t(-kHeight))),
        taken("OS/2 core header", bmp::CoreHeader(kWidth, kHeight)),
        taken("16-bit bit fields", bitFields),
        refused("0 bytes", {}, Problem::BmpNotBmp),
        refused("a GIF", "GIF89a", Problem::BmpNotBmp),
        refused("a PNG", png(), Problem::BmpNotBmp),
        refused("the mark alone", "BM", Problem::BmpHeaderDamaged),
        refused("cut in the info header", rgb.first(30), Problem::BmpHeaderDamaged),
        refused("no width", patched(rgb, 18, 0), Problem::BmpHeaderDamaged),
        refused("no height", patched(rgb, 22, 0), Problem::BmpHeaderDamaged),
        refused("two planes", patched(rgb, 26, 0x00180002), Problem::BmpHeaderDamaged),
        refused("257 colours", patched(palette, 46, 257), Problem::BmpHeaderDamaged),
        refused("a header of 56 bytes", patched(rgb, 14, 56), Problem::BmpHeaderUnsupported),
        refused("2 bits per pixel", patched(rgb, 26, 0x00020001), Problem::BmpDepthUnsupported),
        refused("JPEG inside", patched(rgb, 30, 4), Problem::BmpCompressionUnsupported),
        refused("RLE8 at 24 bits", patched(rgb, 30, bmp::Rle8), Problem::BmpCompressionUnsupported),
        refused("bit masks past the end", bitFields.first(60), Problem::BmpTablesCut),
        refused("a bit mask of all ones", patched(bitFields, 54, 0xFFFFFFFF),
                Problem::BmpHeaderDamaged),
        refused("palette past the end", palette.first(60), Problem::BmpTablesCut),
        refused("rows start past the end", patched(rgb, 10, std::uint32_t(rgb.size() + 1)),
                Problem::BmpPixelsCut),
        refused("last row cut short", rgb.chopped(1), Problem::BmpPixelsCut),
        refused("a header claiming 2^62 bytes", huge, Problem::BmpPixelsCut),
        // Larger than any reader takes: the pages know it by its header as the wrong size.
        refused("9000 x 9000, complete",
                File(9000, 9000, 8, bmp::Rle8, bmp::Palette(2), QByteArray::fromHex("0001")),
                Problem::BmpTooLarge),
        refused("9000 x 9000, cut short",
                File(9000, 9000, 8, bmp::Rle8, bmp::Palette(2), QByteArray::fromHex("ff01")),
                Problem::BmpPixelsCut),
        taken("RLE8 ending after its first row", bmp::EndsAfterFirstRow(kWidth, kHeight)),
        // The stream is judged by the walk that decodes it: a move past the top stops at the top
        // row, and what follows must still be whole.
        refused("RLE8: a move past the top, then a run without its value",
                File(4, 2, 8, bmp::Rle8, bmp::Palette(2), QByteArray::fromHex("0002000504")),
                Problem::BmpPixelsCut),
        refused("RLE4: a move past the top, then a run without its value",
                File(4, 2, 4, bmp::Rle4, bmp::Palette(16), QByteArray::fromHex("0002000504")),
                Problem::BmpPixelsCut),
        taken("RLE8: a last literal without its pad byte and end mark", lastLiteralUnpadded()),
        sparse(rgb.first(54), Problem::BmpFileTooLarge),
    };
    // A run-length stream is whole when it reaches its end-of-bitmap mark, or when every row is
    // complete although the mark is missing.
    const qsizetype valuesAt = 14 + 40 + 16 * 4;
    for (const bool rle4 : {false, true}) {
        const QByteArray stream = bmp::RunLength(kWidth, kHeight, rle4);
        const QByteArray kind = rle4 ? "RLE4 " : "RLE8 ";
        rows += {
            taken(kind + "whole", stream),
            taken(kind + "without its end mark", stream.chopped(2)),
            taken(kind + "without its last end of line", stream.chopped(4)),
            refused(kind + "last run cut", stream.chopped(5), Problem::BmpPixelsCut),
            refused(kind + "half the rows", stream.chopped(200), Problem::BmpPixelsCut),
            refused(kind + "cut in the stored values", stream.first(valuesAt + 10),
                    Problem::BmpPixelsCut),
            refused(kind + "without a stream", stream.first(valuesAt), Problem::BmpPixelsCut),
        };
    }
    return rows;
}

// An icon and its mask, each 42 x 29 pixels of 8 bits, packed or not.
inline fixture::Mbm iconPair(bool packed) {
    using fixture::bitmapRecord;
    if (!packed)
        return fixture::mbmFile(
            {bitmapRecord(kWidth, kHeight, 0x21), bitmapRecord(kWidth, kHeight, 0x00)});
    return fixture::mbmFile(
        {bitmapRecord(kWidth, kHeight, 1, fixture::byteRuns(kRowBytes * kHeight, 0x21)),
         bitmapRecord(kWidth, kHeight, 1, fixture::byteRuns(kRowBytes * kHeight, 0x00))});
}

// An icon whose packed data stops a row before its last, and its mask.
inline fixture::Mbm iconCutShort() {
    return fixture::mbmFile(
        {fixture::bitmapRecord(kWidth, kHeight, 1,
                               fixture::byteRuns(kRowBytes * (kHeight - 1), 0x21)),
         fixture::bitmapRecord(kWidth, kHeight, 0x00)});
}

inline QList<Row> mbmRows() {
    const fixture::Mbm pair = iconPair(false);
    const QByteArray& bytes = pair.bytes;
    const std::uint32_t icon = pair.offsets[0], mask = pair.offsets[1], trailer = pair.trailer;
    // An icon of 9000 x 9000 pixels, packed into a file of a megabyte or so.
    const fixture::Mbm vast = fixture::mbmFile(
        {fixture::bitmapRecord(9000, 9000, 1, fixture::byteRuns(qint64(9000) * 9000, 0x21)),
         fixture::bitmapRecord(kWidth, kHeight, 0x00)});
    return {
        taken("an icon and its mask", bytes, 2),
        taken("two icons with their masks", fixture::twoIconMbm().bytes, 4),
        taken("an icon and its mask, packed", iconPair(true).bytes, 2),
        refused("0 bytes", {}, Problem::MbmTooShort),
        refused("shorter than its header", bytes.first(19), Problem::MbmTooShort),
        refused("a wrong first UID", patched(bytes, 0, 0x10000099), Problem::MbmWrongUids),
        refused("a BMP file", bmp::Uncompressed(kWidth, kHeight, 24), Problem::MbmWrongUids),
        refused("trailer offset past the end", patched(bytes, 16, std::uint32_t(bytes.size() + 1)),
                Problem::MbmTrailerOutside),
        refused("trailer offset in the header", patched(bytes, 16, 8), Problem::MbmTrailerOutside),
        refused("cut before its bitmap table", bytes.first(trailer), Problem::MbmTrailerOutside),
        refused("cut in half", bytes.first(bytes.size() / 2), Problem::MbmTrailerOutside),
        refused("bitmap table past the end", patched(bytes, trailer, 100),
                Problem::MbmTableOutside),
        refused("bitmap offset in the header", patched(bytes, trailer + 4, 4),
                Problem::MbmBitmapOutside, 0),
        refused("bitmap record past the trailer", patched(bytes, trailer + 4, trailer - 10),
                Problem::MbmBitmapOutside, 0),
        refused("bitmap offset past the end", patched(bytes, trailer + 8, trailer + 50),
                Problem::MbmBitmapOutside, 1),
        refused("record longer than the file", patched(bytes, icon, 0x7FFFFFFF),
                Problem::MbmBadRecordLength, 0),
        refused("record shorter than its header", patched(bytes, icon, 12),
                Problem::MbmBadRecordLength, 0),
        refused("a record header of 41 bytes", patched(bytes, icon + 4, 41),
                Problem::MbmBadRecordLength, 0),
        refused("7 bits a pixel", patched(bytes, mask + 24, 7), Problem::MbmUnknownDepth, 1),
        refused("12 bits of grey", patched(patched(bytes, icon + 24, 12), icon + 28, 0),
                Problem::MbmUnknownDepth, 0),
        refused("an unknown compression", patched(bytes, icon + 36, 9),
                Problem::MbmUnknownCompression, 0),
        refused("the compression of another depth", patched(bytes, icon + 36, 2),
                Problem::MbmUnknownCompression, 0),
        refused("an icon of no width", patched(bytes, icon + 8, 0), Problem::BitmapSizeMismatch, 0),
        refused("an icon 2^32 - 1 pixels wide", patched(bytes, icon + 8, 0xFFFFFFFF),
                Problem::BitmapSizeMismatch, 0),
        refused("an icon 2^30 pixels high", patched(bytes, icon + 12, 0x40000000),
                Problem::BitmapSizeMismatch, 0),
        refused("an icon higher than its data", patched(bytes, icon + 12, 5000),
                Problem::BitmapSizeMismatch, 0),
        refused("an icon whose packed data stops early", iconCutShort().bytes,
                Problem::BitmapDamaged, 0),
        refused("an icon of 9000 x 9000 pixels", vast.bytes, Problem::BitmapTooLarge, 0),
        padded(bytes, 2),
        sparse(bytes.first(20), Problem::TooLarge),
    };
}

// An AIF file of `icons` with two captions, and a MIME text where asked.
inline fixture::Aif aifOf(const fixture::Mbm& icons, const QByteArray& mime = {},
                          int bitmapCount = -1) {
    fixture::AifLayout layout = fixture::layoutWithIcons(icons);
    layout.captions = {{"Clock", 1}, {"Uhr", 3}};
    layout.mime = mime;
    if (bitmapCount >= 0)
        layout.bitmapCount = bitmapCount;
    return fixture::aifFile(layout);
}

inline QList<Row> aifRows() {
    const fixture::Mbm icons = fixture::twoIconMbm();
    const fixture::Aif good = aifOf(icons);
    const QByteArray& bytes = good.bytes;
    const std::uint32_t root = good.root;
    const std::uint32_t iconTable = root + 1 + 6 * 2 + 1;
    fixture::AifLayout epoc5 = fixture::layoutWithIcons(iconPair(false));
    epoc5.uid2 = fixture::hex("6A000010");
    epoc5.captions = {{"Clock", 1, 4 * 5 + 2}};
    const QByteArray resourceHeader =
        fixture::hex("32B01F10F17B1F1000000000") + QByteArray(64, 'r');
    QByteArray pastEnd = patched(bytes, root + 1 + 6, std::uint32_t(bytes.size() - 3));
    pastEnd[pastEnd.size() - 3] = char(0xFC);
    return {
        taken("two icons with their masks", bytes, 4),
        taken("an icon and its mask, with a MIME text", aifOf(iconPair(false), "text/plain").bytes,
              2),
        taken("packed icons", aifOf(iconPair(true)).bytes, 2),
        taken("EPOC release 5 captions", fixture::aifFile(epoc5).bytes, 2),
        taken("no captions", fixture::aifFile(fixture::layoutWithIcons(iconPair(false))).bytes, 2),
        // The count byte counts bitmaps; an odd one reads as the icons it holds whole.
        taken("an icon count byte of 5", aifOf(icons, {}, 5).bytes, 4),
        refused("0 bytes", {}, Problem::AifNotFileStore),
        refused("19 bytes", bytes.first(19), Problem::AifNotFileStore),
        refused("UID1 byte-swapped", fixture::hex("10000037") + bytes.mid(4),
                Problem::AifNotFileStore),
        refused("a compiled resource file", fixture::hex("6B4A1F10") + resourceHeader,
                Problem::AifResourceFile),
        refused("a dictionary-compressed resource file", fixture::hex("10501F10") + resourceHeader,
                Problem::AifResourceFile),
        refused("root at the end", patched(bytes, 16, std::uint32_t(bytes.size())),
                Problem::AifRootOutside),
        refused("root far outside", patched(bytes, 16, 0xFFFFFFF0u), Problem::AifRootOutside),
        refused("root inside the header", patched(bytes, 16, 4), Problem::AifRootInHeader),
        refused("cut in half", bytes.first(bytes.size() / 2), Problem::AifRootOutside),
        refused("caption table past the end", patchedByte(bytes, root, char(0xFE)),
                Problem::AifCaptionTableOutside),
        refused("icon table past the end", patchedByte(bytes, iconTable - 1, char(0xFE)),
                Problem::AifIconTableOutside),
        refused("caption outside", patched(bytes, root + 1 + 6, 0xFFFFFFFFu),
                Problem::AifCaptionOutside, 1),
        refused("caption inside the header", patched(bytes, root + 1, 2),
                Problem::AifCaptionInHeader, 0),
        refused("caption length past the end", pastEnd, Problem::AifCaptionPastEnd, 1),
        refused("bitmap outside the file", patched(bytes, iconTable, 0x7FFFFFFFu),
                Problem::AifIconOutside, 0),
        refused("bitmap in the captions", patched(bytes, iconTable + 6, good.captionOffsets[0]),
                Problem::AifIconOutside, 1),
        refused("bitmap inside the header", patched(bytes, iconTable, 8), Problem::AifIconOutside,
                0),
        refused("mask length past the icon data", patched(bytes, icons.offsets[2], 0xFFFFFFF0u),
                Problem::AifMaskOutside, 1),
        // The icons taken out must be bitmaps that the MBM reader takes whole.
        refused("a record of another header length", patched(bytes, icons.offsets[1] + 4, 41),
                Problem::MbmBadRecordLength, 1),
        refused("a record of an unknown depth", patched(bytes, icons.offsets[2] + 24, 13),
                Problem::MbmUnknownDepth, 2),
        refused("an icon whose packed data stops early", aifOf(iconCutShort()).bytes,
                Problem::BitmapDamaged, 0),
        refused("a mask higher than its data", patched(bytes, icons.offsets[1] + 12, 5000),
                Problem::BitmapSizeMismatch, 1),
        padded(bytes, 4),
        sparse(bytes.first(20), Problem::TooLarge),
    };
}

inline QList<Row> build(Kind kind) {
    QList<Row> list;
    switch (kind) {
    case Kind::Bmp:
        list = bmpRows();
        break;
    case Kind::Mbm:
        list = mbmRows();
        break;
    case Kind::Aif:
        list = aifRows();
        break;
    case Kind::Script:
        list = {sparse("x", Problem::TooLarge)};
        break;
    }
    list += {
        noFile("a named pipe", Thing::Pipe, Problem::NotRegular),
        noFile("a folder", Thing::Folder, Problem::Folder),
        noFile("a device", Thing::Device, Problem::NotRegular),
    };
    return list;
}

} // namespace detail

// The rows every reader of `kind` is given: the files of that kind, and what is no file at all.
inline const QList<Row>& rows(Kind kind) {
    static const QList<Row> all[] = {detail::build(Kind::Bmp), detail::build(Kind::Mbm),
                                     detail::build(Kind::Aif), detail::build(Kind::Script)};
    return all[int(kind)];
}

// The name a row's file has for a reader of `kind`: "odd.bmp", "odd.mbm", "odd.aif", "odd.txt".
inline QString fileName(Kind kind) {
    static const char* const kNames[] = {"odd.bmp", "odd.mbm", "odd.aif", "odd.txt"};
    return QLatin1String(kNames[int(kind)]);
}

// The data rows of a test over the rows of `kinds`, each once in every language of `languages`
// (once without one when none are given), in the columns "kind", "row" and "language".
inline void addRows(std::initializer_list<Kind> kinds, const QStringList& languages = {}) {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("language");
    for (const Kind kind : kinds) {
        const QList<Row> list = rows(kind);
        for (int i = 0; i < list.size(); ++i) {
            for (const QString& language :
                 languages.isEmpty() ? QStringList{QString()} : languages) {
                QString tag = QString::fromLatin1(list[i].name);
                if (kinds.size() > 1)
                    tag = fileName(kind).section(u'.', 1) + QStringLiteral(": ") + tag;
                if (!language.isEmpty())
                    tag += QStringLiteral(" (%1)").arg(language);
                QTest::newRow(qPrintable(tag)) << int(kind) << i << language;
            }
        }
    }
}

// The current test's row, as addRows put it there.
struct Current {
    Kind kind;
    Row row;
    QString language; // empty, "C" or a language such as "de"
};
inline Current current() {
    QFETCH(int, kind);
    QFETCH(int, row);
    QFETCH(QString, language);
    return {Kind(kind), rows(Kind(kind)).value(row), language};
}

// Puts the row's thing at `path`; false when it cannot.
inline bool make(const Row& row, const QString& path) {
    QFile::remove(path);
    QDir(path).removeRecursively();
    switch (row.thing) {
    case Thing::Pipe:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Thing::Folder:
        return QDir().mkpath(path);
    case Thing::Device:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Thing::Bytes:
    case Thing::Sparse: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(row.bytes) == row.bytes.size() &&
               (row.thing == Thing::Bytes || file.resize(row.size));
    }
    }
    return false;
}

// Removes what make() put there; a sparse file of gigabytes is not left behind.
inline void unmake(const QString& path) {
    QFile::remove(path);
    QDir(path).removeRecursively();
}

// Why `messages`, all that a reader showed about a refused file, are not one clear message:
// empty when they are exactly one that is neither empty nor vague.
inline QString notOneClearMessage(const QStringList& messages) {
    if (messages.size() != 1)
        return QStringLiteral("%1 messages instead of one: %2")
            .arg(messages.size())
            .arg(messages.join(QStringLiteral(" | ")));
    const QString& text = messages.first();
    if (text.trimmed().isEmpty())
        return QStringLiteral("an empty message");
    for (const char* vague : {"Unknown error", "Unbekannter Fehler", "unexpected error"}) {
        if (text.contains(QLatin1String(vague), Qt::CaseInsensitive))
            return QStringLiteral("a message that says nothing: ") + text;
    }
    return {};
}

// Times a reader's look at a row, and says when it took longer than something that is no file
// may take.
class Clock {
public:
    Clock() { m_timer.start(); }
    // Empty when the row is a file, or when the reader was done at once.
    QString tooSlowFor(const Row& row) const {
        if (row.isFile() || m_timer.elapsed() < kAtOnceMs)
            return {};
        return QStringLiteral("%1 ms for %2: the reader waited on what is no file")
            .arg(m_timer.elapsed())
            .arg(QString::fromLatin1(row.name));
    }

private:
    QElapsedTimer m_timer;
};

} // namespace oddfiles
