#include "bmp.h"

#include "failuretext.h"
#include "lereader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace sdk {

namespace {

constexpr qint64 kTwipsScale = 1'440'000;
constexpr int kBmpHeaderBytes = 14 + 40;
// Headers and palettes up to this size are read once and given to Qt again with every strip.
constexpr int kMaxStripHeadBytes = 64 * 1024;

// The pixels per metre that give back `twips` through twipsOf, or 0 when there are none.
qint64 pixelsPerMetre(std::uint32_t twips, int pixels) {
    if (twips == 0)
        return 0;
    const qint64 scaled = qint64(pixels) * kTwipsScale / 254;
    qint64 ppm = std::max<qint64>(1, scaled / twips);
    // The division truncates, so the nearest values either side are tried too.
    for (const qint64 candidate : {ppm, ppm + 1, ppm - 1}) {
        if (candidate > 0 && candidate <= 0x7FFFFFFF && twipsOf(pixels, candidate) == twips)
            return candidate;
    }
    return ppm <= 0x7FFFFFFF ? ppm : 0;
}

// The fields of a BMP header that say where its rows lie.
struct Layout {
    qint64 dataOffset = 0;
    qint64 headerSize = 0;
    qint64 width = 0;
    qint64 height = 0; // negative for rows stored top down
    qint64 bpp = 0;
    std::uint32_t compression = 0;
    qint64 colours = 0; // palette entries the header announces (0: as many as the depth has)
    qint64 stride() const { return ((width * bpp + 31) / 32) * 4; }
    qint64 rowsStart() const { return std::max<qint64>(dataOffset, 14 + headerSize); }
    // RLE data has no fixed length; bit fields and plain rows do.
    bool fixedRows() const { return compression == 0 || compression == 3; }
    // Where header, bit masks and palette end. A file whose rows start before that shares bytes
    // between them, so its rows cannot be handed to Qt apart from the rest.
    qint64 tablesEnd() const {
        const qint64 masks = compression == 3 && headerSize == 40 ? 12 : 0;
        const qint64 entries = bpp <= 8 ? (colours > 0 ? colours : qint64(1) << bpp) : 0;
        return 14 + headerSize + masks + entries * (headerSize == 12 ? 3 : 4);
    }
};

std::optional<Layout> layoutOf(const LeReader& r) {
    const auto dataOffset = r.u32At(10), headerSize = r.u32At(14);
    if (!dataOffset || !headerSize)
        return std::nullopt;
    Layout l;
    l.dataOffset = *dataOffset;
    l.headerSize = *headerSize;
    LeReader h(r);
    h.seek(18);
    if (*headerSize == 12) {
        l.width = h.u16().value_or(0);
        l.height = h.u16().value_or(0);
        h.u16();
        l.bpp = h.u16().value_or(0);
    } else {
        l.width = std::int32_t(h.u32().value_or(0));
        l.height = std::int32_t(h.u32().value_or(0));
        h.u16();
        l.bpp = h.u16().value_or(0);
        l.compression = h.u32().value_or(0);
        l.colours = r.u32At(46).value_or(0);
    }
    return l;
}

// Qt fills the rows missing from a cut-short file with whatever it has, so an uncompressed
// file's length is checked against what its header promises.
bool pixelDataComplete(const LeReader& r, qint64 fileSize) {
    const auto l = layoutOf(r);
    if (!l)
        return false;
    if (!l->fixedRows() || l->width <= 0 || l->bpp <= 0 || l->bpp > 32)
        return true; // Qt refuses a bad header itself
    return l->rowsStart() <= fileSize &&
           std::abs(l->height) <= (fileSize - l->rowsStart()) / l->stride();
}

// A large BMP read a strip of rows at a time: each strip goes to Qt as a BMP of its own, with the
// file's own header and palette, so Qt still does all the decoding while only a strip is held.
class StripRows : public PixelRows {
public:
    static constexpr int kStripRows = 256;

    StripRows(std::unique_ptr<QFile> file, const QByteArray& head, const Layout& layout)
        : m_file(std::move(file)), m_head(head.first(layout.rowsStart())), m_layout(layout) {}

    int width() const override { return int(m_layout.width); }
    int height() const override { return int(std::abs(m_layout.height)); }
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
        const bool topDown = m_layout.height < 0;
        const qint64 stride = m_layout.stride();
        // Stored bottom up, the strip's rows are the file rows from height - top - rows on.
        const qint64 first = topDown ? top : height() - top - rows;
        QByteArray bmp = m_head;
        LeWriter w(bmp);
        w.patch32(2, std::uint32_t(m_head.size() + rows * stride));
        if (m_layout.headerSize == 12) {
            w.patch16(20, rows);
        } else {
            w.patch32(22, std::uint32_t(topDown ? -rows : rows));
            w.patch32(34, std::uint32_t(rows * stride));
        }
        if (!m_file->seek(m_layout.rowsStart() + first * stride)) {
            m_error = QStringLiteral("cannot read: %1").arg(m_file->errorString());
            return {};
        }
        const QByteArray data = m_file->read(rows * stride);
        if (data.size() != rows * stride) {
            m_error = QStringLiteral("damaged BMP file: its pixel data is cut short");
            return {};
        }
        bmp += data;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "bmp");
        reader.setDecideFormatFromContent(false);
        const QImage image = reader.read();
        if (image.isNull() || image.width() != width() || image.height() != rows)
            m_error = QStringLiteral("damaged BMP file: %1").arg(reader.errorString());
        return image;
    }

    std::unique_ptr<QFile> m_file;
    QByteArray m_head;
    Layout m_layout;
    std::optional<ImageRows> m_rows;
    int m_top = 0;
    QString m_error;
};

// Decodes from `device`, whose first bytes are `head` and whose whole length is `size`. A large
// file of fixed-length rows whose header and palette lie in `head` is read in strips instead.
std::optional<BitmapInput> decode(QIODevice* device, const QByteArray& head, qint64 size,
                                  QString* error, std::unique_ptr<QFile> file = {}) {
    LeReader r(head);
    const auto magic = r.bytes(2);
    if (!magic || *magic != QByteArrayView("BM")) {
        *error = QStringLiteral("not a BMP file");
        return std::nullopt;
    }
    // Qt's own limit (256 MB by default) would refuse a valid bitmap of the tools' largest size
    // as damaged; the size is checked against that limit here instead.
    QImageReader::setAllocationLimit(int(kMaxBitmapPixels * 4 / (1024 * 1024)) * 2);
    QImageReader reader(device, "bmp");
    reader.setDecideFormatFromContent(false);
    // The header's own size, since Qt gives none for rows stored top down.
    const auto layout = layoutOf(r);
    const qint64 width = layout ? std::abs(layout->width) : reader.size().width();
    const qint64 height = layout ? std::abs(layout->height) : reader.size().height();
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF || width * height > kMaxBitmapPixels) {
        *error = QStringLiteral("BMP too large: %1 x %2 pixels, at most %3 pixels")
                     .arg(width)
                     .arg(height)
                     .arg(kMaxBitmapPixels);
        return std::nullopt;
    }
    if (!pixelDataComplete(r, size)) {
        *error = QStringLiteral("damaged BMP file: its pixel data is cut short");
        return std::nullopt;
    }
    BitmapInput input;
    if (file && layout && layout->fixedRows() && layout->width > 0 && layout->bpp > 0 &&
        layout->dataOffset >= layout->tablesEnd() && layout->rowsStart() <= head.size() &&
        height > StripRows::kStripRows) {
        input.rows = std::make_shared<StripRows>(std::move(file), head, *layout);
        // The first strip shows whether Qt takes the header at all.
        if (!input.rows->row(0)) {
            *error = input.rows->error();
            return std::nullopt;
        }
    } else {
        input.image = reader.read();
        if (input.image.isNull()) {
            *error = QStringLiteral("damaged BMP file: %1").arg(reader.errorString());
            return std::nullopt;
        }
    }
    // Only a Windows info header (40 bytes or more) carries a resolution.
    qint64 xPpm = 0, yPpm = 0;
    if (const auto headerSize = r.u32At(14); headerSize && *headerSize >= 40) {
        xPpm = static_cast<std::int32_t>(r.u32At(38).value_or(0));
        yPpm = static_cast<std::int32_t>(r.u32At(42).value_or(0));
    }
    input.twipsWidth = twipsOf(input.width(), xPpm);
    input.twipsHeight = twipsOf(input.height(), yPpm);
    return input;
}

} // namespace

std::uint32_t twipsOf(int pixels, qint64 pixelsPerMetre) {
    if (pixelsPerMetre <= 0 || pixels <= 0)
        return 0;
    return std::uint32_t(qint64(pixels) * kTwipsScale / 254 / pixelsPerMetre);
}

std::optional<BitmapInput> readBmp(const QByteArray& bytes, QString* error) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(&buffer, bytes.first(std::min<qsizetype>(bytes.size(), kBmpHeaderBytes)),
                  bytes.size(), error);
}

std::optional<BitmapInput> readBmpFile(const QString& path, QString* error) {
    auto fail = [&](const QString& why) -> std::optional<BitmapInput> {
        *error = QStringLiteral("%1: %2").arg(path, why);
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (info.isDir())
        return fail(QStringLiteral("is a folder, not a file"));
    // Opening a pipe that no one writes to would block, so that is asked before the open too.
    if (info.exists() && !info.isFile())
        return fail(QStringLiteral("is not a regular file"));
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open: %1").arg(file->errorString()));
    if (file->isSequential() || !QFileInfo(path).isFile())
        return fail(QStringLiteral("is not a regular file"));
    const qint64 size = file->size();
    if (size > kMaxBmpBytes)
        return fail(QStringLiteral("is too large for a BMP of at most %1 x %1 pixels (%2 bytes)")
                        .arg(kMaxBitmapSide)
                        .arg(size));
    const QByteArray head = file->peek(kMaxStripHeadBytes);
    QFile* device = file.get();
    const auto input = decode(device, head, size, error, std::move(file));
    if (!input)
        return fail(*error);
    return input;
}

QByteArray bmpOfBitmap(const MbmBitmap& bitmap, QString* error) {
    QByteArray out;
    const bool written = writeBmpOfBitmap(
        bitmap,
        [&](QByteArrayView piece) {
            out.append(piece);
            return true;
        },
        error);
    return written ? out : QByteArray();
}

bool writeBmpOfBitmap(const MbmBitmap& bitmap, const std::function<bool(QByteArrayView)>& put,
                      QString* error) {
    if (const common::Failure failure = checkBitmapSize(bitmap)) {
        *error = englishText(failure);
        return false;
    }
    const int width = int(bitmap.width), height = int(bitmap.height);
    const bool grey = !bitmap.depth.colour;
    const int bpp = grey ? 8 : 24;
    const qint64 stride = ((qint64(width) * bpp + 31) / 32) * 4;
    const qint64 paletteBytes = grey ? 256 * 4 : 0;
    const qint64 dataAt = kBmpHeaderBytes + paletteBytes;
    const qint64 total = dataAt + stride * height;
    if (total > 0xFFFFFFFF) {
        *error = QStringLiteral("bitmap too large for a BMP file");
        return false;
    }

    // The MBM's rows run top down and the BMP's bottom up: a first pass notes where each band of
    // rows starts in the packed data (and that it all unpacks), then the bands are unpacked from
    // the last to the first.
    constexpr int kBandRows = 64;
    const qint64 mbmStride = rowBytes(width, bitmap.depth.bpp);
    const bool exact = bitmap.compression != NoCompression;
    PixelReader reader(bitmap.data, bitmap.compression);
    std::vector<PixelReader> bandStarts;
    bool unpacks = true;
    for (int top = 0; top < height && unpacks; top += kBandRows) {
        bandStarts.push_back(reader);
        unpacks = reader.skip(mbmStride * std::min(kBandRows, height - top));
    }
    const QString damaged = QStringLiteral("damaged bitmap: its compressed data does not unpack");
    if (!unpacks || (exact && !reader.endsCleanly())) {
        *error = damaged;
        return false;
    }

    QByteArray head;
    head.reserve(dataAt);
    LeWriter w(head);
    w.bytes("BM");
    w.u32(std::uint32_t(total));
    w.u32(0);
    w.u32(std::uint32_t(dataAt));
    w.u32(40);
    w.u32(width);
    w.u32(height); // bottom row first
    w.u16(1);
    w.u16(bpp);
    w.u32(0);
    w.u32(std::uint32_t(stride * height));
    w.u32(std::uint32_t(pixelsPerMetre(bitmap.twipsWidth, width)));
    w.u32(std::uint32_t(pixelsPerMetre(bitmap.twipsHeight, height)));
    w.u32(grey ? 256 : 0);
    w.u32(0);
    for (int i = 0; grey && i < 256; ++i)
        w.u32(std::uint32_t(qRgb(i, i, i)) & 0xFFFFFF);
    if (!put(head))
        return false;

    QByteArray band(stride * std::min(kBandRows, height), '\0');
    QByteArray raw(mbmStride, Qt::Uninitialized);
    std::vector<QRgb> line(width);
    for (qsizetype b = bandStarts.size() - 1; b >= 0; --b) {
        PixelReader rows = bandStarts[b];
        const int count = std::min(kBandRows, height - int(b) * kBandRows);
        for (int i = 0; i < count; ++i) {
            auto* packed = reinterpret_cast<std::uint8_t*>(raw.data());
            if (!rows.read(packed, mbmStride)) { // the first pass passed over the same data
                *error = damaged;
                return false;
            }
            decodeRow(packed, width, bitmap.depth, line.data());
            auto* dst = reinterpret_cast<std::uint8_t*>(band.data()) + stride * (count - 1 - i);
            for (int x = 0; x < width; ++x) {
                if (grey) {
                    dst[x] = std::uint8_t(qRed(line[x]));
                } else {
                    dst[3 * x] = std::uint8_t(qBlue(line[x]));
                    dst[3 * x + 1] = std::uint8_t(qGreen(line[x]));
                    dst[3 * x + 2] = std::uint8_t(qRed(line[x]));
                }
            }
        }
        if (!put(QByteArrayView(band).first(stride * count)))
            return false;
    }
    return true;
}

} // namespace sdk
