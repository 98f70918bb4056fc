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
// must end with the last row. `done` hears of the stored data read, a few megabytes at a time.
common::Failure unpackRowsFrom(PixelReader& reader, QByteArrayView stored, int width, int height,
                               Depth depth, bool exact,
                               const std::function<void(int, const Rgb*)>& take,
                               const std::function<void(QByteArrayView)>& done) {
    constexpr qint64 kReleaseBytes = 4 << 20;
    std::vector<std::uint8_t> row(static_cast<size_t>(rowBytes(width, depth.bpp)));
    std::vector<Rgb> line(static_cast<size_t>(width));
    qint64 released = 0;
    for (int y = 0; y < height; ++y) {
        if (!reader.read(row.data(), qint64(row.size())) ||
            (exact && y == height - 1 && !reader.endsCleanly()))
            return common::Failure(common::Problem::BitmapDamaged);
        decodeRow(row.data(), width, depth, line.data());
        take(y, line.data());
        if (done && (reader.consumed() - released >= kReleaseBytes || y == height - 1)) {
            done(stored.sliced(released, reader.consumed() - released));
            released = reader.consumed();
        }
    }
    return {};
}

} // namespace

common::Result<Compression> appendRecord(QByteArray& out, const BitmapInput& input,
                                         bool compressed) {
    PixelRows* rows = input.rows.get();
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
    auto failed = [&]() -> common::Result<Compression> {
        out.truncate(start);
        return rows->failure();
    };
    // The rows are packed once, straight into the record; the packing itself says when the
    // bitmap is to be stored raw, and then the rows are read again and stored as they are.
    Compression scheme = compressed ? compressionFor(input.depth.bpp) : NoCompression;
    if (scheme != NoCompression) {
        RleWriter writer(scheme, rawBytes, out);
        std::vector<std::uint8_t> row(stride);
        for (int y = 0; y < height && !writer.storesRaw(); ++y) {
            const Rgb* pixels = rows->row(y);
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
            const Rgb* line = rows->row(y);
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
    (void)appendRecord(out, input, compressed);
    return out;
}

QByteArray mbmHead() {
    QByteArray head = uidHeader(KDirectFileStoreUid, KMultiBitmapFileUid, 0);
    LeWriter(head).u32(0); // the trailer's offset, filled in by finishMbm
    return head;
}

void finishMbm(QByteArray& file, const QList<std::uint32_t>& offsets) {
    LeWriter w(file);
    w.patch32(16, std::uint32_t(file.size()));
    w.u32(std::uint32_t(offsets.size()));
    for (const std::uint32_t offset : offsets)
        w.u32(offset);
}

MbmBuilder::MbmBuilder(qint64 maxBytes) : m_maxBytes(maxBytes), m_bytes(mbmHead()) {}

common::Result<Compression> MbmBuilder::add(const BitmapInput& input, bool compressed) {
    const qsizetype offset = m_bytes.size();
    auto scheme = appendRecord(m_bytes, input, compressed);
    if (!scheme)
        return scheme;
    // The bitmap table that ends the file: its count and an offset for every bitmap.
    const qint64 table = 4 + 4 * (m_offsets.size() + 1);
    if (m_bytes.size() + table > m_maxBytes) {
        m_bytes.truncate(offset);
        return common::Failure(common::Problem::MbmTooLarge).quoting(m_maxBytes);
    }
    m_offsets.append(std::uint32_t(offset));
    return scheme;
}

QByteArray MbmBuilder::finish() {
    finishMbm(m_bytes, m_offsets);
    return std::exchange(m_bytes, {});
}

QByteArray makeMbm(const QList<QByteArray>& records) {
    QByteArray out = mbmHead();
    QList<std::uint32_t> offsets;
    for (const QByteArray& record : records) {
        offsets.append(std::uint32_t(out.size()));
        out.append(record);
    }
    finishMbm(out, offsets);
    return out;
}

bool isMbmFile(QByteArrayView file) {
    return LeReader(file).u32At(4) == KMultiBitmapFileUid;
}

common::Result<MbmFile> parseMbm(QByteArrayView file) {
    using common::Failure;
    using common::Problem;
    const LeReader r(file);
    if (file.size() < kMbmHeaderLength)
        return Failure(Problem::MbmTooShort);
    if (*r.u32At(0) != KDirectFileStoreUid || *r.u32At(4) != KMultiBitmapFileUid)
        return Failure(Problem::MbmWrongUids);
    MbmFile mbm;
    mbm.trailer = *r.u32At(16);
    const auto count = r.u32At(mbm.trailer);
    if (mbm.trailer < kMbmHeaderLength || !count)
        return Failure(Problem::MbmTrailerOutside).quoting(mbm.trailer);
    const qint64 table = qint64(mbm.trailer) + 4;
    if (!r.contains(table, qint64(*count) * 4))
        return Failure(Problem::MbmTableOutside).quoting(*count);
    // Records lie between the header and the trailer.
    const LeReader records(file.first(mbm.trailer));
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::uint32_t offset = *r.u32At(table + 4 * qint64(i));
        const auto damaged = [i](Problem problem, qint64 value = 0) {
            return Failure(problem).item(i).quoting(value);
        };
        if (offset < kMbmHeaderLength || !records.contains(offset, kRecordHeaderLength))
            return damaged(Problem::MbmBitmapOutside);
        const auto field = [&](int at) { return *records.u32At(qint64(offset) + at); };
        MbmBitmap b;
        b.offset = offset;
        b.length = field(0);
        b.width = field(8);
        b.height = field(12);
        b.twipsWidth = field(16);
        b.twipsHeight = field(20);
        const std::uint32_t bpp = field(24), colour = field(28), compression = field(36);
        // Field 32, the palette entries, is always 0: the palettes are fixed.
        if (field(4) != kRecordHeaderLength || b.length < kRecordHeaderLength ||
            !records.contains(offset, b.length))
            return damaged(Problem::MbmBadRecordLength);
        const auto depth =
            depthFromName((colour == 1 ? QStringLiteral("c") : QString()) + QString::number(bpp));
        if (colour > 1 || !depth)
            return damaged(Problem::MbmUnknownDepth, bpp);
        b.depth = *depth;
        if (compression != NoCompression && compression != compressionFor(int(bpp)))
            return damaged(Problem::MbmUnknownCompression, compression);
        b.compression = static_cast<Compression>(compression);
        b.data =
            *records.bytesAt(qint64(offset) + kRecordHeaderLength, b.length - kRecordHeaderLength);
        mbm.bitmaps.append(b);
    }
    return mbm;
}

common::Failure checkBitmapSize(const MbmBitmap& bitmap) {
    const qint64 stride = rowBytes(bitmap.width, bitmap.depth.bpp);
    // No RLE scheme here expands a byte to more than 128, which bounds what a record can claim.
    const qint64 limit =
        bitmap.compression == NoCompression ? bitmap.data.size() : bitmap.data.size() * 128;
    if (bitmap.width == 0 || bitmap.height == 0 || bitmap.width > 0x7FFFFFFF ||
        bitmap.height > 0x7FFFFFFF || stride > limit || qint64(bitmap.height) > limit / stride)
        return common::Failure(common::Problem::BitmapSizeMismatch);
    if (qint64(bitmap.width) * bitmap.height > kMaxBitmapPixels)
        return common::Failure(common::Problem::BitmapTooLarge)
            .quoting(bitmap.width, bitmap.height);
    return {};
}

common::Failure checkBitmap(const MbmBitmap& bitmap) {
    if (common::Failure failure = checkBitmapSize(bitmap))
        return failure;
    if (bitmap.compression == NoCompression)
        return {}; // the size check found every row in the data
    PixelReader reader(bitmap.data, bitmap.compression);
    if (!reader.skip(rowBytes(bitmap.width, bitmap.depth.bpp) * bitmap.height) ||
        !reader.endsCleanly())
        return common::Failure(common::Problem::BitmapDamaged);
    return {};
}

common::Failure checkBitmaps(const MbmFile& mbm) {
    for (qsizetype i = 0; i < mbm.bitmaps.size(); ++i) {
        if (common::Failure failure = checkBitmap(mbm.bitmaps[i]))
            return failure.item(i);
    }
    return {};
}

common::Failure unpackRows(const MbmBitmap& bitmap,
                           const std::function<void(int, const Rgb*)>& take,
                           const std::function<void(QByteArrayView)>& done) {
    if (common::Failure failure = checkBitmapSize(bitmap))
        return failure;
    PixelReader reader(bitmap.data, bitmap.compression);
    return unpackRowsFrom(reader, bitmap.data, int(bitmap.width), int(bitmap.height), bitmap.depth,
                          bitmap.compression != NoCompression, take, done);
}

common::Failure openMbmFile(common::MappedFile& file, const QString& path) {
    return file.open(path, kMaxMbmBytes);
}

} // namespace sdk
