#include "bmp.h"

#include "failuretext.h"
#include "lereader.h"
#include "readfile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cstring>
#include <memory>

namespace sdk {

namespace {

using common::Failure;
using common::Problem;

constexpr qint64 kTwipsScale = 1'440'000;
// Headers and palettes up to this size are read once and given to Qt again with every strip.
constexpr qint64 kMaxStripHeadBytes = 64 * 1024;

Failure failed(Problem problem, qint64 value = 0, qint64 limit = 0) {
    Failure f(problem);
    f.quoting(value, limit);
    return f;
}

bool compressionFits(std::uint32_t compression, int bpp) {
    switch (compression) {
    case BmpRgb:
        return true;
    case BmpRle8:
        return bpp == 8;
    case BmpRle4:
        return bpp == 4;
    case BmpBitFields:
        return bpp == 16 || bpp == 32;
    }
    return false;
}

// Reads the bit masks of a bit-field bitmap: none may be all ones, which leaves no colour.
Failure readMasks(const LeReader& r, BmpHeader& h) {
    const qint64 at = h.headerSize >= 108 ? 14 + 40 : 14 + h.headerSize;
    for (int i = 0; i < 3; ++i) {
        if (r.u32At(at + 4 * i) == 0xFFFFFFFFu)
            return failed(Problem::BmpHeaderDamaged);
    }
    const std::uint32_t alpha = h.headerSize >= 108 ? r.u32At(at + 12).value_or(0) : 0;
    if (alpha == 0xFFFFFFFFu)
        return failed(Problem::BmpHeaderDamaged);
    h.alpha = alpha != 0;
    return {};
}

Failure tooLarge(const BmpHeader& h, qint64 maxPixels) {
    return h.width * h.height > maxPixels ? failed(Problem::BmpTooLarge, h.width, h.height)
                                          : Failure();
}

// The form Qt decodes a bitmap into.
QImage::Format decodedFormat(const BmpHeader& h) {
    if (h.bpp == 1)
        return QImage::Format_Mono;
    if (h.bpp <= 8)
        return QImage::Format_Indexed8;
    return h.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

// Decodes the BMP that `device` holds from its current position. Qt is given an image of the
// right size and form to read into, so that its own allocation limit (128 MB in Qt 6.4), which
// would refuse bitmaps the tools take, never applies; and every byte of it is 0 first, so that
// pixels a run-length stream skips are colour 0 and no row ends in stale memory.
common::Result<QImage> decode(QIODevice* device, const BmpHeader& h) {
    QImage image(int(h.width), int(h.height), decodedFormat(h));
    if (image.isNull())
        return failed(Problem::BmpUndecodable);
    if (h.bpp <= 8)
        std::memset(image.bits(), 0, size_t(image.sizeInBytes()));
    QImageReader reader(device, "BMP");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    if (!reader.read(&image) || image.width() != h.width || image.height() != h.height)
        return failed(Problem::BmpUndecodable);
    return image;
}

common::Result<QImage> decode(QByteArrayView bytes, const BmpHeader& h) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return decode(&buffer, h);
}

void setTwips(BitmapInput& input, const BmpHeader& h) {
    input.twipsWidth = twipsOf(input.width(), h.xPixelsPerMetre);
    input.twipsHeight = twipsOf(input.height(), h.yPixelsPerMetre);
}

// A file that passed the checks, open, with its opening bytes; a run-length coded one is read
// whole, since its stream has to be walked.
struct OpenBmp {
    std::unique_ptr<QFile> file;
    QByteArray head;
    QByteArray whole;
    BmpHeader header;
};

common::Result<OpenBmp> openBmp(const QString& path) {
    OpenBmp bmp;
    bmp.file = std::make_unique<QFile>();
    if (Failure f = common::openFile(*bmp.file, path, kMaxBmpBytes)) {
        if (f.is(Problem::TooLarge))
            return failed(Problem::BmpFileTooLarge, f.value).of(path);
        return f;
    }
    const qint64 size = bmp.file->size();
    bmp.head = bmp.file->peek(kMaxStripHeadBytes);
    auto header = parseBmpHeader(bmp.head, size);
    if (!header)
        return header.failure().of(path);
    bmp.header = *header;
    if (bmp.header.runLength()) {
        bmp.whole = bmp.file->readAll();
        if (bmp.whole.size() != size)
            return Failure(Problem::Changed).of(path);
        if (Failure f = checkBmpStream(bmp.header, bmp.whole))
            return f.of(path);
    }
    return bmp;
}

common::Result<QImage> decode(OpenBmp& bmp) {
    if (bmp.header.runLength())
        return decode(QByteArrayView(bmp.whole), bmp.header);
    if (!bmp.file->seek(0))
        return failed(Problem::BmpUndecodable);
    return decode(bmp.file.get(), bmp.header);
}

// A large BMP read a strip of rows at a time: each strip goes to Qt as a BMP of its own, with the
// file's own headers and palette, so Qt still does all the decoding while only a strip is held.
class StripRows : public PixelRows {
public:
    static constexpr int kStripRows = 256;

    StripRows(std::unique_ptr<QFile> file, const QByteArray& head, const BmpHeader& header)
        : m_file(std::move(file)), m_head(head.first(header.rowsAt)), m_header(header) {}

    int width() const override { return int(m_header.width); }
    int height() const override { return int(m_header.height); }
    QString error() const override { return m_error; }

    const QRgb* row(int y) override {
        if (!m_rows || y < m_top || y >= m_top + m_rows->height()) {
            m_rows.reset();
            m_top = y - y % kStripRows;
            const QImage strip = readStrip(m_top, std::min(kStripRows, height() - m_top));
            if (strip.isNull())
                return nullptr;
            m_rows.emplace(strip);
        }
        return m_rows->row(y - m_top);
    }

private:
    QImage readStrip(int top, int rows) {
        const qint64 stride = m_header.stride();
        // Stored bottom up, the strip's rows are the file rows from height - top - rows on.
        const qint64 first = m_header.topDown ? top : height() - top - rows;
        QByteArray bmp = m_head;
        LeWriter w(bmp);
        w.patch32(2, std::uint32_t(m_head.size() + rows * stride));
        if (m_header.headerSize == 12) {
            w.patch16(20, rows);
        } else {
            w.patch32(22, std::uint32_t(m_header.topDown ? -rows : rows));
            w.patch32(34, std::uint32_t(rows * stride));
        }
        if (!m_file->seek(m_header.rowsAt + first * stride)) {
            m_error = QStringLiteral("cannot read: %1").arg(m_file->errorString());
            return {};
        }
        const QByteArray data = m_file->read(rows * stride);
        if (data.size() != rows * stride) {
            m_error = QStringLiteral("damaged BMP file: its pixel data is cut short");
            return {};
        }
        bmp += data;
        BmpHeader strip = m_header;
        strip.height = rows;
        auto image = decode(QByteArrayView(bmp), strip);
        if (!image) {
            m_error = QStringLiteral("damaged BMP file: its pixel data cannot be decoded");
            return {};
        }
        return *image;
    }

    std::unique_ptr<QFile> m_file;
    QByteArray m_head;
    BmpHeader m_header;
    std::optional<ImageRows> m_rows;
    int m_top = 0;
    QString m_error;
};

} // namespace

common::Result<BmpHeader> parseBmpHeader(QByteArrayView head, qint64 fileSize) {
    const LeReader r(head);
    if (head.size() < 2 || head.first(2) != QByteArrayView("BM"))
        return failed(Problem::BmpNotBmp);
    const auto headerSize = r.u32At(14);
    if (!headerSize || *headerSize < 12)
        return failed(Problem::BmpHeaderDamaged);
    BmpHeader h;
    h.headerSize = *headerSize;
    if (h.headerSize != 12 && h.headerSize != 40 && h.headerSize != 64 && h.headerSize != 108 &&
        h.headerSize != 124)
        return failed(Problem::BmpHeaderUnsupported, h.headerSize);
    const qint64 headerEnd = 14 + qint64(h.headerSize);
    if (headerEnd > fileSize || headerEnd > head.size())
        return failed(Problem::BmpHeaderDamaged);

    // From here on every field of the headers lies inside `head`.
    qint64 height = 0, colours = 0, entryBytes = 4;
    std::uint16_t planes = 0;
    if (h.headerSize == 12) {
        h.width = *r.u16At(18);
        height = *r.u16At(20);
        planes = *r.u16At(22);
        h.bpp = *r.u16At(24);
        entryBytes = 3;
    } else {
        h.width = std::int32_t(*r.u32At(18));
        height = std::int32_t(*r.u32At(22));
        planes = *r.u16At(26);
        h.bpp = *r.u16At(28);
        h.compression = *r.u32At(30);
        h.xPixelsPerMetre = std::int32_t(*r.u32At(38));
        h.yPixelsPerMetre = std::int32_t(*r.u32At(42));
        colours = *r.u32At(46);
    }
    h.topDown = height < 0;
    h.height = height < 0 ? -height : height;
    if (h.width <= 0 || h.height == 0 || planes != 1)
        return failed(Problem::BmpHeaderDamaged);
    if (h.bpp != 1 && h.bpp != 4 && h.bpp != 8 && h.bpp != 16 && h.bpp != 24 && h.bpp != 32)
        return failed(Problem::BmpDepthUnsupported, h.bpp);
    if (!compressionFits(h.compression, h.bpp))
        return failed(Problem::BmpCompressionUnsupported, h.compression, h.bpp);

    // Bit masks follow a short info header; the longer ones hold them.
    qint64 maskBytes = 0;
    if (h.compression == BmpBitFields) {
        maskBytes = h.headerSize >= 108 ? 0 : 12;
        if (headerEnd + maskBytes > fileSize)
            return failed(Problem::BmpTablesCut);
        if (Failure f = readMasks(r, h))
            return f;
    }
    if (h.bpp <= 8) {
        h.paletteEntries = colours == 0 ? qint64(1) << h.bpp : colours;
        if (h.paletteEntries > 256)
            return failed(Problem::BmpHeaderDamaged);
    }
    h.tablesEnd = headerEnd + maskBytes + h.paletteEntries * entryBytes;
    if (h.tablesEnd > fileSize)
        return failed(Problem::BmpTablesCut);

    // Rows never start inside the tables, whatever the file header's offset says.
    h.rowsAt = std::max<qint64>(*r.u32At(10), h.tablesEnd);
    if (h.rowsAt > fileSize)
        return failed(Problem::BmpPixelsCut);
    // Divided rather than multiplied: a damaged header's rows times their length passes 64 bits.
    if (!h.runLength() && (fileSize - h.rowsAt) / h.stride() < h.height)
        return failed(Problem::BmpPixelsCut);
    return h;
}

common::Failure checkBmpStream(const BmpHeader& h, QByteArrayView file) {
    if (!h.runLength())
        return {};
    const bool rle4 = h.compression == BmpRle4;
    LeReader in(file);
    if (!in.seek(h.rowsAt))
        return failed(Problem::BmpPixelsCut);
    qint64 x = 0, y = 0;
    while (y < h.height) {
        const auto count = in.u8();
        const auto code = in.u8();
        if (!count || !code) { // the stream has ended: whole only if its last row is
            return y == h.height - 1 && x >= h.width ? Failure() : failed(Problem::BmpPixelsCut);
        }
        if (*count > 0) { // a run of one value
            x += *count;
            continue;
        }
        if (*code == 0) { // end of line
            x = 0;
            ++y;
        } else if (*code == 1) { // end of bitmap
            return {};
        } else if (*code == 2) { // a move right and down
            const auto dx = in.u8();
            const auto dy = in.u8();
            if (!dx || !dy)
                return failed(Problem::BmpPixelsCut);
            x += *dx;
            y += *dy;
        } else { // that many values stored one by one, padded to a whole 16-bit word
            const qint64 bytes = rle4 ? (*code + 1) / 2 : *code;
            if (!in.seek(in.pos() + bytes + (bytes & 1)))
                return failed(Problem::BmpPixelsCut);
            x += *code;
        }
    }
    return {};
}

std::uint32_t twipsOf(int pixels, qint64 pixelsPerMetre) {
    if (pixelsPerMetre <= 0 || pixels <= 0)
        return 0;
    return std::uint32_t(qint64(pixels) * kTwipsScale / 254 / pixelsPerMetre);
}

common::Result<BitmapInput> readBmp(QByteArrayView bytes) {
    const auto header =
        parseBmpHeader(bytes.first(std::min(bytes.size(), kBmpHeadBytes)), bytes.size());
    if (!header)
        return header.failure();
    if (Failure f = checkBmpStream(*header, bytes))
        return f;
    if (Failure f = tooLarge(*header, kMaxBitmapPixels))
        return f;
    auto image = decode(bytes, *header);
    if (!image)
        return image.failure();
    BitmapInput input;
    input.image = std::move(*image);
    setTwips(input, *header);
    return input;
}

common::Result<BitmapInput> readBmpFile(const QString& path) {
    auto bmp = openBmp(path);
    if (!bmp)
        return bmp.failure();
    const BmpHeader& h = bmp->header;
    if (Failure f = tooLarge(h, kMaxBitmapPixels))
        return f.of(path);
    BitmapInput input;
    if (!h.runLength() && h.rowsAt <= bmp->head.size() && h.height > StripRows::kStripRows) {
        input.rows = std::make_shared<StripRows>(std::move(bmp->file), bmp->head, h);
        // The first strip shows whether Qt takes the file at all.
        if (!input.rows->row(0))
            return failed(Problem::BmpUndecodable).of(path);
    } else {
        auto image = decode(*bmp);
        if (!image)
            return image.failure().of(path);
        input.image = std::move(*image);
    }
    setTwips(input, h);
    return input;
}

common::Result<BmpPicture> readBmpPicture(const QString& path, qint64 maxPixels) {
    auto bmp = openBmp(path);
    if (!bmp)
        return bmp.failure();
    BmpPicture picture;
    picture.header = bmp->header;
    if (tooLarge(bmp->header, std::min(maxPixels, kMaxBitmapPixels)))
        return picture;
    auto image = decode(*bmp);
    if (!image)
        return image.failure().of(path);
    picture.image = std::move(*image);
    return picture;
}

} // namespace sdk
