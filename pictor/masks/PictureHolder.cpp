#include "PictureHolder.h"

#include "bmpimage.h"
#include "lereader.h"
#include "readfile.h"
#include "safefile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// Icons and metafile headers are read whole up to this size; any real one is far smaller.
constexpr qint64 kMaxPictureBytes = common::kMaxInputBytes;

// Qt cannot draw metafiles, so they are only recognised by their headers.
bool IsEnhancedMetafile(const sdk::LeReader& r) {
    // The first record is EMR_HEADER (type 1), whose dSignature at offset 40 reads " EMF".
    return r.u32At(0) == 1u && r.u32At(40) == 0x464D4520u;
}

bool IsWindowsMetafile(const sdk::LeReader& r) {
    if (r.u32At(0) == 0x9AC6CDD7u) // the placeable header's key
        return true;
    // METAHEADER: type 1 (memory) or 2 (disk), a header of 9 words, version 1.00 or 3.00.
    const auto type = r.u16At(0);
    const auto version = r.u16At(4);
    return (type == 1u || type == 2u) && r.u16At(2) == 9u &&
           (version == 0x100u || version == 0x300u);
}

std::optional<QImage> ReadIcon(const QString& path) {
    auto bytes = common::readFile(path, kMaxPictureBytes);
    if (!bytes)
        return std::nullopt;
    // The format is named and guessing switched off, so content is never sniffed.
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ICO");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    return image;
}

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

} // namespace

bool TPictureHolder::loadFromFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bmp")) {
        const auto read = sdk::readBmpPicture(path, kMaxDecodedPixels);
        if (!read)
            return false;
        clear();
        kind_ = Kind::Bitmap;
        image_ = read->image;
        fileBits_ = read->header.bpp;
        if (image_.isNull()) {
            constexpr qint64 most = std::numeric_limits<int>::max();
            unreadSize_ = QSize(int(std::min(read->header.width, most)),
                                int(std::min(read->header.height, most)));
        }
        return true;
    }
    if (suffix == QLatin1String("ico")) {
        const auto icon = ReadIcon(path);
        if (!icon)
            return false;
        clear();
        kind_ = Kind::Icon;
        image_ = *icon;
        return true;
    }
    if (suffix == QLatin1String("emf") || suffix == QLatin1String("wmf")) {
        const auto head = common::readFileHead(path, 64, kMaxPictureBytes);
        if (!head)
            return false;
        const sdk::LeReader reader(*head);
        if (!(suffix == QLatin1String("emf") ? IsEnhancedMetafile(reader)
                                             : IsWindowsMetafile(reader)))
            return false;
        clear();
        kind_ = Kind::Metafile;
        return true;
    }
    return false;
}

common::Result<QByteArray> TPictureHolder::encoded() const {
    if (kind_ != Kind::Bitmap || image_.isNull())
        return common::Problem::NothingToWrite;
    const int bits = BitsToWrite(image_, fileBits_);
    // Files of up to 8 bits have always named all their colours important and kept their rows'
    // padding, but for 8-bit files of at most 16 colours: they name none and pad with zeros.
    if (bits == 8 && image_.colorCount() <= 16) {
        QImage padded = image_;
        for (int y = 0; y < padded.height(); ++y)
            std::fill(padded.scanLine(y) + padded.width(),
                      padded.scanLine(y) + padded.bytesPerLine(), 0);
        return sdk::encodeBmp(padded, bits, 0);
    }
    return sdk::encodeBmp(image_, bits, bits <= 8 ? std::uint32_t(image_.colorCount()) : 0);
}

QByteArray TPictureHolder::toBmp() const {
    common::Result<QByteArray> bytes = encoded();
    return bytes ? std::move(*bytes) : QByteArray();
}

common::Failure TPictureHolder::saveToFile(const QString& path) const {
    const common::Result<QByteArray> bytes = encoded();
    if (!bytes)
        return common::Failure(bytes.failure()).of(path);
    return safefile::write(path, *bytes, safefile::Links::Replace);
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
