#include "mbm.h"

#include "lereader.h"
#include "uidcrc.h"

#include <algorithm>
#include <vector>

namespace sdk {

namespace {

constexpr int kRecordHeaderLength = 40;
constexpr int kMbmHeaderLength = 20;

// Unpacks rows from `reader` and hands each on as 0xAARRGGBB pixels; with `exact`, the data
// must end with the last row.
bool unpackRowsFrom(PixelReader& reader, int width, int height, Depth depth, bool exact,
                    QString* error, const std::function<void(int, const QRgb*)>& take) {
    QByteArray row(rowBytes(width, depth.bpp), Qt::Uninitialized);
    std::vector<QRgb> line(width);
    for (int y = 0; y < height; ++y) {
        auto* raw = reinterpret_cast<std::uint8_t*>(row.data());
        if (!reader.read(raw, row.size()) || (exact && y == height - 1 && !reader.endsCleanly())) {
            *error = QStringLiteral("damaged bitmap: its compressed data does not unpack");
            return false;
        }
        decodeRow(raw, width, depth, line.data());
        take(y, line.data());
    }
    return true;
}

// 8-bit grey with a 256-level palette for grey depths, else RGB888.
QImage unpackImage(PixelReader& reader, int width, int height, Depth depth, bool exact,
                   QString* error) {
    const bool grey = !depth.colour;
    QImage image(width, height, grey ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    if (image.isNull()) {
        *error = QStringLiteral("bitmap too large to unpack");
        return {};
    }
    if (grey) {
        QList<QRgb> greys(256);
        for (int i = 0; i < 256; ++i)
            greys[i] = qRgb(i, i, i);
        image.setColorTable(greys);
    }
    const bool unpacked =
        unpackRowsFrom(reader, width, height, depth, exact, error, [&](int y, const QRgb* line) {
            std::uint8_t* out = image.scanLine(y);
            for (int x = 0; x < width; ++x) {
                if (grey) {
                    out[x] = std::uint8_t(qRed(line[x]));
                } else {
                    out[3 * x] = std::uint8_t(qRed(line[x]));
                    out[3 * x + 1] = std::uint8_t(qGreen(line[x]));
                    out[3 * x + 2] = std::uint8_t(qBlue(line[x]));
                }
            }
        });
    return unpacked ? image : QImage();
}

} // namespace

QImage decodePixels(QByteArrayView pixels, int width, int height, Depth depth) {
    if (width <= 0 || height <= 0 || pixels.size() < rowBytes(width, depth.bpp) * height)
        return {};
    PixelReader reader(pixels, NoCompression);
    QString error;
    return unpackImage(reader, width, height, depth, false, &error);
}

std::optional<Compression> appendRecord(QByteArray& out, const BitmapInput& input, bool compressed,
                                        QString* error) {
    std::optional<ImageRows> imageRows;
    PixelRows* rows = input.rows.get();
    if (!rows)
        rows = &imageRows.emplace(input.image);
    const int width = rows->width(), height = rows->height();
    const qint64 stride = rowBytes(width, input.depth.bpp);
    const qint64 rawBytes = stride * height;
    const qint64 start = out.size();
    // Room for the record stored raw, so that packing never copies what it has written; what
    // the packed form leaves unused is never touched. Growing at least twofold keeps a file of
    // many records from being copied for each.
    const qint64 room = start + kRecordHeaderLength + rawBytes;
    if (out.capacity() < room)
        out.reserve(std::max(room, 2 * out.capacity()));
    {
        LeWriter w(out);
        w.u32(0); // the record's length, known once its data is written
        w.u32(kRecordHeaderLength);
        w.u32(width);
        w.u32(height);
        w.u32(input.twipsWidth);
        w.u32(input.twipsHeight);
        w.u32(input.depth.bpp);
        w.u32(input.depth.colour ? 1 : 0);
        w.u32(0);
        w.u32(0); // the compression, known once the rows are packed
    }
    const qint64 dataStart = out.size();
    auto failed = [&]() -> std::optional<Compression> {
        out.truncate(start);
        *error = rows->error();
        return std::nullopt;
    };
    // The rows are packed once, straight into the record; the packing itself says when the
    // bitmap is to be stored raw, and then the rows are read again and stored as they are.
    Compression scheme = compressed ? compressionFor(input.depth.bpp) : NoCompression;
    if (scheme != NoCompression) {
        RleWriter writer(scheme, rawBytes, out);
        std::vector<std::uint8_t> row(stride);
        for (int y = 0; y < height && !writer.storesRaw(); ++y) {
            const QRgb* pixels = rows->row(y);
            if (!pixels)
                return failed();
            encodeRow(pixels, width, input.depth, row.data());
            writer.feed(row.data(), stride);
        }
        writer.finish();
        if (writer.storesRaw())
            scheme = NoCompression;
    }
    if (scheme == NoCompression) {
        out.resize(dataStart + rawBytes);
        auto* pixels = reinterpret_cast<std::uint8_t*>(out.data() + dataStart);
        for (int y = 0; y < height; ++y) {
            const QRgb* line = rows->row(y);
            if (!line)
                return failed();
            encodeRow(line, width, input.depth, pixels + stride * y);
        }
    }
    LeWriter w(out);
    w.patch32(start, std::uint32_t(out.size() - start));
    w.patch32(start + 36, scheme);
    return scheme;
}

QByteArray makeRecord(const BitmapInput& input, bool compressed) {
    QByteArray out;
    QString error;
    appendRecord(out, input, compressed, &error);
    return out;
}

MbmBuilder::MbmBuilder() : m_bytes(uidHeader(KDirectFileStoreUid, KMultiBitmapFileUid, 0)) {
    LeWriter(m_bytes).u32(0); // the trailer's offset
}

std::optional<Compression> MbmBuilder::add(const BitmapInput& input, bool compressed,
                                           QString* error) {
    const auto offset = std::uint32_t(m_bytes.size());
    const auto scheme = appendRecord(m_bytes, input, compressed, error);
    if (scheme)
        m_offsets.append(offset);
    return scheme;
}

QByteArray MbmBuilder::finish() {
    LeWriter w(m_bytes);
    w.patch32(16, std::uint32_t(m_bytes.size()));
    w.u32(std::uint32_t(m_offsets.size()));
    for (const std::uint32_t offset : m_offsets)
        w.u32(offset);
    return std::exchange(m_bytes, {});
}

QByteArray makeMbm(const QList<QByteArray>& records) {
    QByteArray out = uidHeader(KDirectFileStoreUid, KMultiBitmapFileUid, 0);
    LeWriter w(out);
    w.u32(0);
    QList<std::uint32_t> offsets;
    for (const QByteArray& record : records) {
        offsets.append(static_cast<std::uint32_t>(w.pos()));
        w.bytes(record);
    }
    w.patch32(16, static_cast<std::uint32_t>(w.pos()));
    w.u32(static_cast<std::uint32_t>(records.size()));
    for (const std::uint32_t offset : offsets)
        w.u32(offset);
    return out;
}

std::optional<MbmFile> parseMbm(QByteArrayView file, QString* error) {
    auto fail = [&](const QString& message) -> std::optional<MbmFile> {
        *error = message;
        return std::nullopt;
    };
    LeReader r(file);
    const auto uid1 = r.u32(), uid2 = r.u32(), uid3 = r.u32(), check = r.u32(), trailer = r.u32();
    if (!trailer)
        return fail(QStringLiteral("not an MBM file: shorter than its header"));
    if (*uid1 != KDirectFileStoreUid || *uid2 != KMultiBitmapFileUid)
        return fail(QStringLiteral("not an MBM file: wrong UIDs"));
    Q_UNUSED(uid3);
    Q_UNUSED(check);
    MbmFile mbm;
    mbm.trailer = *trailer;
    if (*trailer < kMbmHeaderLength || !r.seek(*trailer))
        return fail(
            QStringLiteral("damaged MBM file: trailer offset %1 outside the file").arg(*trailer));
    const auto count = r.u32();
    if (!count || !r.has(qint64(*count) * 4))
        return fail(QStringLiteral("damaged MBM file: bitmap table runs past the end"));
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::uint32_t offset = *r.u32();
        auto damaged = [&](const QString& what) {
            return fail(QStringLiteral("damaged MBM file: bitmap %1 %2").arg(i).arg(what));
        };
        LeReader rec(file.first(*trailer));
        if (offset < kMbmHeaderLength || !rec.seek(offset) || !rec.has(kRecordHeaderLength))
            return damaged(QStringLiteral("lies outside the bitmap area"));
        MbmBitmap b;
        b.offset = offset;
        b.length = *rec.u32();
        const std::uint32_t headerLength = *rec.u32();
        b.width = *rec.u32();
        b.height = *rec.u32();
        b.twipsWidth = *rec.u32();
        b.twipsHeight = *rec.u32();
        const std::uint32_t bpp = *rec.u32();
        const std::uint32_t colour = *rec.u32();
        rec.u32(); // palette entries: the palettes are fixed
        const std::uint32_t compression = *rec.u32();
        if (headerLength != kRecordHeaderLength || b.length < headerLength ||
            qint64(offset) + b.length > *trailer)
            return damaged(QStringLiteral("has a wrong record length"));
        const auto depth =
            depthFromName((colour == 1 ? QStringLiteral("c") : QString()) + QString::number(bpp));
        if (colour > 1 || !depth)
            return damaged(QStringLiteral("has an unknown depth"));
        b.depth = *depth;
        if (compression != NoCompression && compression != compressionFor(bpp))
            return damaged(QStringLiteral("has an unknown compression"));
        b.compression = static_cast<Compression>(compression);
        if (!rec.seek(offset + kRecordHeaderLength))
            return damaged(QStringLiteral("has a wrong record length"));
        b.data = *rec.bytes(b.length - kRecordHeaderLength);
        mbm.bitmaps.append(b);
    }
    return mbm;
}

bool checkBitmapSize(const MbmBitmap& bitmap, QString* error) {
    const qint64 stride = rowBytes(bitmap.width, bitmap.depth.bpp);
    // No RLE scheme here expands a byte to more than 128, which bounds what a record can claim.
    const qint64 limit =
        bitmap.compression == NoCompression ? bitmap.data.size() : bitmap.data.size() * 128;
    if (bitmap.width == 0 || bitmap.height == 0 || bitmap.width > 0x7FFFFFFF ||
        bitmap.height > 0x7FFFFFFF || stride > limit || qint64(bitmap.height) > limit / stride) {
        *error = QStringLiteral("damaged bitmap: its size does not match its data");
        return false;
    }
    if (qint64(bitmap.width) * bitmap.height > kMaxBitmapPixels) {
        *error = QStringLiteral("bitmap too large to unpack: %1 x %2 pixels, at most %3 pixels")
                     .arg(bitmap.width)
                     .arg(bitmap.height)
                     .arg(kMaxBitmapPixels);
        return false;
    }
    return true;
}

bool unpackRows(const MbmBitmap& bitmap, QString* error,
                const std::function<void(int, const QRgb*)>& take) {
    if (!checkBitmapSize(bitmap, error))
        return false;
    PixelReader reader(bitmap.data, bitmap.compression);
    return unpackRowsFrom(reader, int(bitmap.width), int(bitmap.height), bitmap.depth,
                          bitmap.compression != NoCompression, error, take);
}

QImage decodeBitmap(const MbmBitmap& bitmap, QString* error) {
    if (!checkBitmapSize(bitmap, error))
        return {};
    PixelReader reader(bitmap.data, bitmap.compression);
    return unpackImage(reader, int(bitmap.width), int(bitmap.height), bitmap.depth,
                       bitmap.compression != NoCompression, error);
}

} // namespace sdk
