#include "PictureHolder.h"

#include "frame/SaveFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <cstdint>
#include <limits>
#include <optional>

namespace {

// Bounds-checked little-endian reads of a file's opening bytes.
class LeReader {
public:
    explicit LeReader(const QByteArray& bytes) : bytes_(bytes) {}
    std::optional<std::uint32_t> u16(qint64 offset) const { return value(offset, 2); }
    std::optional<std::uint32_t> u32(qint64 offset) const { return value(offset, 4); }

private:
    std::optional<std::uint32_t> value(qint64 offset, qint64 size) const {
        if (offset < 0 || offset + size > qint64(bytes_.size()))
            return std::nullopt;
        std::uint32_t v = 0;
        for (qint64 i = size - 1; i >= 0; --i)
            v = (v << 8) | std::uint8_t(bytes_[qsizetype(offset + i)]);
        return v;
    }
    const QByteArray& bytes_;
};

// Bounds-checked reads that walk through a file's bytes from an offset.
class ByteCursor {
public:
    ByteCursor(const QByteArray& bytes, std::int64_t offset) : bytes_(bytes), at_(offset) {}
    std::optional<std::uint32_t> u8() {
        if (at_ < 0 || at_ >= std::int64_t(bytes_.size()))
            return std::nullopt;
        return std::uint8_t(bytes_[qsizetype(at_++)]);
    }
    bool skip(std::int64_t n) {
        if (at_ < 0 || n > std::int64_t(bytes_.size()) - at_)
            return false;
        at_ += n;
        return true;
    }

private:
    const QByteArray& bytes_;
    std::int64_t at_;
};

// Qt cannot draw metafiles, so they are only recognised by their headers.
bool IsEnhancedMetafile(const LeReader& r) {
    // The first record is EMR_HEADER (type 1), whose dSignature at offset 40 reads " EMF".
    return r.u32(0) == 1u && r.u32(40) == 0x464D4520u;
}

bool IsWindowsMetafile(const LeReader& r) {
    if (r.u32(0) == 0x9AC6CDD7u) // the placeable header's key
        return true;
    // METAHEADER: type 1 (memory) or 2 (disk), a header of 9 words, version 1.00 or 3.00.
    const auto type = r.u16(0);
    const auto version = r.u16(4);
    return (type == 1u || type == 2u) && r.u16(2) == 9u && (version == 0x100u || version == 0x300u);
}

// The parts of a BMP header that tell where its pixels lie and how many there are.
struct BmpLayout {
    std::int64_t offBits = 0, width = 0, height = 0, bitCount = 0, compression = 0;
};
constexpr std::int64_t BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3, BiAlphaBitfields = 6;

std::optional<BmpLayout> ReadLayout(const QByteArray& bytes) {
    const LeReader r(bytes);
    const auto offBits = r.u32(10);
    const auto infoSize = r.u32(14);
    if (!bytes.startsWith("BM") || !offBits || !infoSize)
        return std::nullopt;
    BmpLayout layout;
    layout.offBits = *offBits;
    if (*infoSize == 12) { // OS/2 core header: never compressed
        const auto w = r.u16(18), h = r.u16(20), b = r.u16(24);
        if (!w || !h || !b)
            return std::nullopt;
        layout.width = *w, layout.height = *h, layout.bitCount = *b;
    } else {
        const auto w = r.u32(18), h = r.u32(22), b = r.u16(28), compression = r.u32(30);
        if (!w || !h || !b || !compression)
            return std::nullopt;
        layout.width = std::int32_t(*w), layout.height = std::int32_t(*h);
        layout.bitCount = *b, layout.compression = *compression;
    }
    if (layout.width <= 0 || layout.bitCount <= 0)
        return std::nullopt;
    return layout;
}

// Walks a run-length coded pixel stream as far as its end-of-bitmap mark, or until its rows are
// all there, and tells whether it gets that far inside the file.
bool RlePixelsComplete(const QByteArray& bytes, const BmpLayout& layout) {
    const bool rle4 = layout.compression == BiRle4;
    const std::int64_t rows = layout.height < 0 ? -layout.height : layout.height;
    ByteCursor in(bytes, layout.offBits);
    std::int64_t x = 0, y = 0;
    while (y < rows) {
        const auto count = in.u8();
        const auto code = in.u8();
        if (!count || !code) // the stream has ended: complete only if the last row is full
            return y == rows - 1 && x >= layout.width;
        if (*count > 0) { // a run of one value
            x += *count;
            continue;
        }
        if (*code == 0) { // end of line
            x = 0, ++y;
        } else if (*code == 1) { // end of bitmap
            return true;
        } else if (*code == 2) { // a move right and down
            const auto dx = in.u8();
            const auto dy = in.u8();
            if (!dx || !dy)
                return false;
            x += *dx, y += *dy;
        } else { // that many values stored one by one, padded to a whole 16-bit word
            const std::int64_t n = rle4 ? (*code + 1) / 2 : *code;
            if (!in.skip(n + (n & 1)))
                return false;
            x += *code;
        }
    }
    return true;
}

// Qt's BMP reader accepts a file whose pixels stop early, uncompressed or run-length coded, and
// fills in the rest; such a file is damaged. Other compressions are the reader's to refuse.
bool BmpPixelsComplete(const QByteArray& bytes, const BmpLayout& layout) {
    if ((layout.compression == BiRle8 && layout.bitCount == 8) ||
        (layout.compression == BiRle4 && layout.bitCount == 4))
        return RlePixelsComplete(bytes, layout);
    if (layout.compression != BiRgb && layout.compression != BiBitfields &&
        layout.compression != BiAlphaBitfields)
        return true;
    const std::int64_t rowBytes = (layout.width * layout.bitCount + 31) / 32 * 4;
    const std::int64_t rows = layout.height < 0 ? -layout.height : layout.height;
    const std::int64_t available = std::int64_t(bytes.size()) - layout.offBits;
    // Divided rather than multiplied: a damaged header's rows times row length passes 64 bits.
    return available >= 0 && (rows == 0 || rowBytes <= available / rows);
}

struct ReadResult {
    QImage image;
    int fileBits = 0;       // a BMP file's bits per pixel
    QSize unreadSize{0, 0}; // a complete BMP that is too large to be held in memory
};

std::optional<ReadResult> ReadImage(const QString& path, const char* format) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    file.close();
    ReadResult result;
    const bool bmp = qstrcmp(format, "BMP") == 0;
    if (bmp) {
        const auto layout = ReadLayout(bytes);
        if (!layout || !BmpPixelsComplete(bytes, *layout))
            return std::nullopt;
        result.fileBits = int(layout->bitCount);
    }
    // The format is named and guessing switched off, so content is never sniffed.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    if (reader.read(&result.image) && !result.image.isNull())
        return result;
    // Qt refuses pictures above its allocation limit as if they were damaged.
    const QSize size = reader.size();
    const std::int64_t limit = std::int64_t(QImageReader::allocationLimit()) << 20;
    if (bmp && size.isValid() && limit > 0 &&
        std::int64_t(size.width()) * size.height() * 4 > limit) {
        result.image = QImage();
        result.unreadSize = size;
        return result;
    }
    return std::nullopt;
}

// Little-endian values appended to a byte array.
class LeWriter {
public:
    explicit LeWriter(QByteArray& out) : out_(out) {}
    void u8(std::uint32_t v) { out_.append(char(v & 0xFF)); }
    void u16(std::uint32_t v) { u8(v), u8(v >> 8); }
    void u32(std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); }

private:
    QByteArray& out_;
};

// The depth a bitmap is written in: its file's, as long as it still holds that file's pixels.
int BitsToWrite(const QImage& image, int fileBits) {
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
        return fileBits == 4 && image.colorCount() <= 16 ? 4 : 8;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        return fileBits == 16 || fileBits == 32 ? fileBits : 24;
    default:
        return 24;
    }
}

// The depths Qt's writer does not keep: 8 bits with a palette of at most 16 colours (Qt writes
// 4), 16 bits (as 5-6-5 bit fields, which hold 5-5-5 pixels too) and 32 bits (Qt writes 24).
QByteArray EncodeOwnBmp(const QImage& image, int bits) {
    const bool palette = bits == 8;
    const QImage pixels = palette ? image : image.convertToFormat(QImage::Format_RGB32);
    const std::int64_t width = image.width(), height = image.height();
    const std::int64_t colours = palette ? image.colorCount() : 0;
    const std::int64_t masks = bits == 16 ? 3 * 4 : 0;
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    const std::int64_t offBits = 14 + 40 + masks + colours * 4;
    const std::int64_t fileSize = offBits + rowBytes * height;
    if (fileSize > std::numeric_limits<std::int32_t>::max())
        return {};
    QByteArray out;
    out.reserve(qsizetype(fileSize));
    LeWriter w(out);
    w.u8('B'), w.u8('M'), w.u32(fileSize), w.u32(0), w.u32(offBits);
    w.u32(40), w.u32(width), w.u32(height), w.u16(1), w.u16(bits);
    w.u32(bits == 16 ? BiBitfields : BiRgb), w.u32(rowBytes * height);
    w.u32(image.dotsPerMeterX()), w.u32(image.dotsPerMeterY()), w.u32(colours), w.u32(0);
    if (bits == 16)
        w.u32(0xF800), w.u32(0x07E0), w.u32(0x001F);
    for (const QRgb c : image.colorTable())
        w.u8(qBlue(c)), w.u8(qGreen(c)), w.u8(qRed(c)), w.u8(0);
    for (int y = int(height) - 1; y >= 0; --y) { // bottom row first
        const qsizetype rowStart = out.size();
        for (int x = 0; x < width; ++x) {
            if (palette) {
                w.u8(pixels.pixelIndex(x, y));
                continue;
            }
            const QRgb p = pixels.pixel(x, y);
            if (bits == 16)
                w.u16((qRed(p) >> 3) << 11 | (qGreen(p) >> 2) << 5 | qBlue(p) >> 3);
            else
                w.u8(qBlue(p)), w.u8(qGreen(p)), w.u8(qRed(p)), w.u8(0);
        }
        while (out.size() - rowStart < rowBytes)
            w.u8(0);
    }
    return out;
}

} // namespace

bool TPictureHolder::loadFromFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bmp") || suffix == QLatin1String("ico")) {
        const bool bitmap = suffix == QLatin1String("bmp");
        const auto read = ReadImage(path, bitmap ? "BMP" : "ICO");
        if (!read)
            return false;
        kind_ = bitmap ? Kind::Bitmap : Kind::Icon;
        image_ = read->image;
        fileBits_ = read->fileBits;
        unreadSize_ = read->unreadSize;
        return true;
    }
    if (suffix == QLatin1String("emf") || suffix == QLatin1String("wmf")) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray head = file.read(64);
        const LeReader reader(head);
        if (!(suffix == QLatin1String("emf") ? IsEnhancedMetafile(reader)
                                             : IsWindowsMetafile(reader)))
            return false;
        clear();
        kind_ = Kind::Metafile;
        return true;
    }
    return false;
}

QByteArray TPictureHolder::toBmp() const {
    if (kind_ != Kind::Bitmap || image_.isNull())
        return {};
    const int bits = BitsToWrite(image_, fileBits_);
    if ((bits == 8 && image_.colorCount() <= 16) || bits == 16 || bits == 32)
        return EncodeOwnBmp(image_, bits);
    // Qt writes 1 bit for a mono image, 4 or 8 for a palette and 24 for the rest.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "BMP");
    return writer.write(image_) ? bytes : QByteArray();
}

QString TPictureHolder::saveToFile(const QString& path) const {
    const QByteArray bytes = toBmp();
    if (bytes.isEmpty()) {
        return QCoreApplication::translate("Pictor",
                                           "Die Datei %1 konnte nicht geschrieben werden: %2")
            .arg(QDir::toNativeSeparators(path),
                 QCoreApplication::translate("Pictor", "Es ist kein Bild geladen."));
    }
    return pictor::SaveFile(path, bytes, safefile::Links::Replace);
}

QImage& TPictureHolder::bitmap() {
    if (kind_ != Kind::Bitmap)
        setBitmap(QImage());
    return image_;
}

void TPictureHolder::setBitmap(const QImage& image) {
    clear();
    kind_ = Kind::Bitmap;
    image_ = image;
}

void TPictureHolder::clear() {
    kind_ = Kind::Nothing;
    image_ = QImage();
    fileBits_ = 0;
    unreadSize_ = QSize(0, 0);
}

QString PictureFileFilter() {
    // Upper-case patterns too, since file names are case-sensitive on Linux.
    return QCoreApplication::translate(
        "Pictor", "All pictures (*.bmp *.BMP *.ico *.ICO *.emf *.EMF *.wmf *.WMF);;"
                  "Bitmaps (*.bmp *.BMP);;"
                  "Icons (*.ico *.ICO);;"
                  "Enhanced Metafiles (*.emf *.EMF);;"
                  "Metafiles (*.wmf *.WMF)");
}
