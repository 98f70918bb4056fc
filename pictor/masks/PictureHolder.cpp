#include "PictureHolder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdint>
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

// Qt's BMP reader accepts a file whose pixel rows stop early and fills in the rest; such a file
// is damaged. Only uncompressed layouts have a size to check; the rest is the reader's.
bool BmpPixelsComplete(const QByteArray& bytes) {
    const LeReader r(bytes);
    const auto offBits = r.u32(10);
    const auto infoSize = r.u32(14);
    if (!bytes.startsWith("BM") || !offBits || !infoSize)
        return false;
    std::int64_t width = 0, height = 0, bitCount = 0;
    if (*infoSize == 12) { // OS/2 core header: never compressed
        const auto w = r.u16(18), h = r.u16(20), b = r.u16(24);
        if (!w || !h || !b)
            return false;
        width = *w, height = *h, bitCount = *b;
    } else {
        const auto w = r.u32(18), h = r.u32(22), b = r.u16(28), compression = r.u32(30);
        if (!w || !h || !b || !compression)
            return false;
        constexpr std::uint32_t BiRgb = 0, BiBitfields = 3, BiAlphaBitfields = 6;
        if (*compression != BiRgb && *compression != BiBitfields &&
            *compression != BiAlphaBitfields)
            return true;
        width = std::int32_t(*w), height = std::int32_t(*h), bitCount = *b;
    }
    if (width <= 0 || bitCount <= 0)
        return false;
    const std::int64_t rowBytes = (width * bitCount + 31) / 32 * 4;
    const std::int64_t rows = height < 0 ? -height : height;
    const std::int64_t available = std::int64_t(bytes.size()) - std::int64_t(*offBits);
    // Divided rather than multiplied: a damaged header's rows times row length passes 64 bits.
    return available >= 0 && (rows == 0 || rowBytes <= available / rows);
}

std::optional<QImage> ReadImage(const QString& path, const char* format) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    file.close();
    if (qstrcmp(format, "BMP") == 0 && !BmpPixelsComplete(bytes))
        return std::nullopt;
    // The format is named and guessing switched off, so content is never sniffed.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    return image;
}

} // namespace

bool TPictureHolder::loadFromFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bmp") || suffix == QLatin1String("ico")) {
        const bool bitmap = suffix == QLatin1String("bmp");
        const auto image = ReadImage(path, bitmap ? "BMP" : "ICO");
        if (!image)
            return false;
        kind_ = bitmap ? Kind::Bitmap : Kind::Icon;
        image_ = *image;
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
        kind_ = Kind::Metafile;
        image_ = QImage();
        return true;
    }
    return false;
}

bool TPictureHolder::saveToFile(const QString& path) const {
    if (kind_ != Kind::Bitmap || image_.isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "BMP");
    if (!writer.write(image_)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QImage& TPictureHolder::bitmap() {
    if (kind_ != Kind::Bitmap) {
        kind_ = Kind::Bitmap;
        image_ = QImage();
    }
    return image_;
}

void TPictureHolder::setBitmap(const QImage& image) {
    kind_ = Kind::Bitmap;
    image_ = image;
}

void TPictureHolder::clear() {
    kind_ = Kind::Nothing;
    image_ = QImage();
}

QString PictureFileFilter() {
    // Upper-case patterns too, since file names are case-sensitive on Linux.
    return QStringLiteral("All pictures (*.bmp *.BMP *.ico *.ICO *.emf *.EMF *.wmf *.WMF);;"
                          "Bitmaps (*.bmp *.BMP);;"
                          "Icons (*.ico *.ICO);;"
                          "Enhanced Metafiles (*.emf *.EMF);;"
                          "Metafiles (*.wmf *.WMF)");
}
