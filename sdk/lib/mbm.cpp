#include "mbm.h"

#include "lereader.h"
#include "uidcrc.h"

#include <QHash>
#include <array>
#include <cstring>

namespace sdk {

namespace {

constexpr int kRecordHeaderLength = 40;
constexpr int kMbmHeaderLength = 20;

constexpr std::array<QRgb, 16> kPalette16 = {
    0x000000, 0x555555, 0x800000, 0x808000, 0x008000, 0xFF0000, 0xFFFF00, 0x00FF00,
    0xFF00FF, 0x0000FF, 0x00FFFF, 0x800080, 0x000080, 0x008080, 0xAAAAAA, 0xFFFFFF,
};

constexpr std::array<QRgb, 40> kPalette256Greys = {
    0x111111, 0x222222, 0x444444, 0x555555, 0x777777, 0x110000, 0x220000, 0x440000,
    0x550000, 0x770000, 0x001100, 0x002200, 0x004400, 0x005500, 0x007700, 0x000011,
    0x000022, 0x000044, 0x000055, 0x000077, 0x000088, 0x0000AA, 0x0000BB, 0x0000DD,
    0x0000EE, 0x008800, 0x00AA00, 0x00BB00, 0x00DD00, 0x00EE00, 0x880000, 0xAA0000,
    0xBB0000, 0xDD0000, 0xEE0000, 0x888888, 0xAAAAAA, 0xBBBBBB, 0xDDDDDD, 0xEEEEEE,
};

constexpr std::array<QRgb, 256> makePalette256() {
    std::array<QRgb, 256> p{};
    for (int k = 0; k < 256; ++k) {
        if (k >= 108 && k <= 147) {
            p[k] = kPalette256Greys[k - 108];
            continue;
        }
        const int x = k < 108 ? k : k - 40;
        const unsigned r = (x % 6) * 0x33, g = ((x / 6) % 6) * 0x33, b = (x / 36) * 0x33;
        p[k] = (r << 16) | (g << 8) | b;
    }
    return p;
}

constexpr auto kPalette256 = makePalette256();

int grey256(QRgb c) {
    return (2 * qRed(c) + 5 * qGreen(c) + qBlue(c)) / 8;
}

int unitSize(Compression scheme) {
    switch (scheme) {
    case SixteenBitRle:
        return 2;
    case TwentyFourBitRle:
        return 3;
    default:
        return 1;
    }
}

// Byte, 16-bit and 24-bit RLE share one control-byte scheme over units of 1, 2 or 3 bytes.
QByteArray compressUnits(QByteArrayView raw, int unit) {
    QByteArray out;
    const qint64 n = raw.size() / unit;
    auto same = [&](qint64 a, qint64 b) {
        return std::memcmp(raw.data() + a * unit, raw.data() + b * unit, unit) == 0;
    };
    auto runAt = [&](qint64 i, qint64 limit) {
        qint64 run = 1;
        while (i + run < n && run < limit && same(i, i + run))
            ++run;
        return run;
    };
    // A run of two single bytes saves nothing; a run of two pixels does.
    const qint64 minRun = unit == 1 ? 3 : 2;
    qint64 i = 0;
    while (i < n) {
        const qint64 run = runAt(i, 128);
        if (run >= minRun) {
            out.append(static_cast<char>(run - 1));
            out.append(raw.data() + i * unit, unit);
            i += run;
            continue;
        }
        const qint64 start = i;
        while (i < n && i - start < 128 && runAt(i, minRun) < minRun)
            ++i;
        out.append(static_cast<char>(256 - (i - start)));
        out.append(raw.data() + start * unit, (i - start) * unit);
    }
    return out;
}

QByteArray compressTwelveBit(QByteArrayView raw) {
    QByteArray out;
    LeWriter w(out);
    LeReader r(raw);
    std::optional<std::uint16_t> word = r.u16();
    while (word) {
        const std::uint16_t value = *word & 0x0FFF;
        int run = 1;
        while ((word = r.u16()) && (*word & 0x0FFF) == value && run < 16)
            ++run;
        w.u16((std::uint32_t(run - 1) << 12) | value);
    }
    return out;
}

} // namespace

std::optional<Depth> depthFromName(QStringView name) {
    static const struct {
        const char* name;
        Depth depth;
    } kNames[] = {
        {"1", {1, false}},   {"2", {2, false}},   {"4", {4, false}},
        {"8", {8, false}},   {"c4", {4, true}},   {"c8", {8, true}},
        {"c12", {12, true}}, {"c16", {16, true}}, {"c24", {24, true}},
    };
    for (const auto& n : kNames) {
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.depth;
    }
    return std::nullopt;
}

QString depthName(Depth depth) {
    return (depth.colour ? QStringLiteral("c") : QString()) + QString::number(depth.bpp);
}

Compression compressionFor(int bpp) {
    switch (bpp) {
    case 12:
        return TwelveBitRle;
    case 16:
        return SixteenBitRle;
    case 24:
        return TwentyFourBitRle;
    default:
        return ByteRle;
    }
}

qint64 rowBytes(qint64 width, int bpp) {
    switch (bpp) {
    case 12:
    case 16:
        return ((width * 2 + 3) / 4) * 4;
    case 24:
        return ((width * 3 + 11) / 12) * 12;
    default:
        return ((width * bpp + 31) / 32) * 4;
    }
}

QRgb paletteColour(int index, int paletteSize) {
    return 0xFF000000u | (paletteSize == 16 ? kPalette16[index & 15] : kPalette256[index & 255]);
}

int nearestPaletteIndex(QRgb colour, int paletteSize) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < paletteSize; ++i) {
        const QRgb p = paletteColour(i, paletteSize);
        const long dr = qRed(colour) - qRed(p), dg = qGreen(colour) - qGreen(p),
                   db = qBlue(colour) - qBlue(p);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

QByteArray encodePixels(const QImage& source, Depth depth) {
    // ARGB32 keeps each pixel's colour unblended; the alpha channel plays no part in an MBM.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width(), height = image.height();
    const qint64 stride = rowBytes(width, depth.bpp);
    QByteArray out(stride * height, '\0');
    QHash<QRgb, int> nearest;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* row = reinterpret_cast<std::uint8_t*>(out.data() + stride * y);
        for (int x = 0; x < width; ++x) {
            const QRgb c = line[x];
            const unsigned r = qRed(c), g = qGreen(c), b = qBlue(c);
            switch (depth.bpp) {
            case 24:
                row[3 * x] = b;
                row[3 * x + 1] = g;
                row[3 * x + 2] = r;
                break;
            case 16:
            case 12: {
                const unsigned v = depth.bpp == 16 ? ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)
                                                   : ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
                row[2 * x] = v & 0xFF;
                row[2 * x + 1] = v >> 8;
                break;
            }
            default: {
                unsigned v;
                if (depth.colour) {
                    const int size = depth.bpp == 4 ? 16 : 256;
                    const QRgb key = c | 0xFF000000u;
                    auto it = nearest.constFind(key);
                    if (it == nearest.constEnd())
                        it = nearest.insert(key, nearestPaletteIndex(key, size));
                    v = *it;
                } else {
                    v = grey256(c) >> (8 - depth.bpp);
                }
                const qint64 bit = qint64(x) * depth.bpp;
                row[bit / 8] |= static_cast<std::uint8_t>(v << (bit % 8));
            }
            }
        }
    }
    return out;
}

QImage decodePixels(QByteArrayView pixels, int width, int height, Depth depth) {
    const qint64 stride = rowBytes(width, depth.bpp);
    if (width <= 0 || height <= 0 || pixels.size() < stride * height)
        return {};
    const bool grey = !depth.colour;
    QImage image(width, height, grey ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    if (image.isNull())
        return {};
    if (grey) {
        QList<QRgb> greys(256);
        for (int i = 0; i < 256; ++i)
            greys[i] = qRgb(i, i, i);
        image.setColorTable(greys);
    }
    const unsigned maxLevel = (1u << depth.bpp) - 1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(pixels.data() + stride * y);
        std::uint8_t* line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            unsigned r = 0, g = 0, b = 0;
            switch (depth.bpp) {
            case 24:
                b = row[3 * x];
                g = row[3 * x + 1];
                r = row[3 * x + 2];
                break;
            case 16:
            case 12: {
                const unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
                if (depth.bpp == 16) {
                    r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
                    r = (r << 3) | (r >> 2), g = (g << 2) | (g >> 4), b = (b << 3) | (b >> 2);
                } else {
                    r = ((v >> 8) & 15) * 17, g = ((v >> 4) & 15) * 17, b = (v & 15) * 17;
                }
                break;
            }
            default: {
                const qint64 bit = qint64(x) * depth.bpp;
                const unsigned v = (row[bit / 8] >> (bit % 8)) & maxLevel;
                if (grey) {
                    line[x] = static_cast<std::uint8_t>(v * 255 / maxLevel);
                    continue;
                }
                const QRgb c = paletteColour(v, depth.bpp == 4 ? 16 : 256);
                r = qRed(c), g = qGreen(c), b = qBlue(c);
            }
            }
            line[3 * x] = r;
            line[3 * x + 1] = g;
            line[3 * x + 2] = b;
        }
    }
    return image;
}

QByteArray compress(QByteArrayView raw, Compression scheme) {
    switch (scheme) {
    case NoCompression:
        return raw.toByteArray();
    case TwelveBitRle:
        return compressTwelveBit(raw);
    default:
        return compressUnits(raw, unitSize(scheme));
    }
}

std::optional<QByteArray> decompress(QByteArrayView packed, Compression scheme, qint64 expected) {
    if (scheme == NoCompression) {
        if (packed.size() < expected)
            return std::nullopt;
        return packed.first(expected).toByteArray();
    }
    QByteArray out;
    out.reserve(expected);
    LeReader r(packed);
    if (scheme == TwelveBitRle) {
        while (out.size() < expected) {
            const auto word = r.u16();
            if (!word || out.size() + 2 * (qint64(*word >> 12) + 1) > expected)
                return std::nullopt;
            for (unsigned i = 0; i <= (*word >> 12); ++i) {
                out.append(static_cast<char>(*word & 0xFF));
                out.append(static_cast<char>((*word >> 8) & 0x0F));
            }
        }
        return out;
    }
    const int unit = unitSize(scheme);
    while (out.size() < expected) {
        const auto control = r.u8();
        if (!control)
            return std::nullopt;
        if (*control <= 0x7F) {
            const qint64 count = *control + 1;
            const auto value = r.bytes(unit);
            if (!value || out.size() + count * unit > expected)
                return std::nullopt;
            for (qint64 i = 0; i < count; ++i)
                out.append(value->data(), unit);
        } else {
            const qint64 count = 256 - *control;
            const auto values = r.bytes(count * unit);
            if (!values || out.size() + count * unit > expected)
                return std::nullopt;
            out.append(values->data(), values->size());
        }
    }
    return out;
}

QByteArray makeRecord(const BitmapInput& input, bool compressed) {
    const QByteArray raw = encodePixels(input.image, input.depth);
    const Compression scheme = compressed ? compressionFor(input.depth.bpp) : NoCompression;
    const QByteArray stored = compress(raw, scheme);
    QByteArray out;
    LeWriter w(out);
    w.u32(kRecordHeaderLength + stored.size());
    w.u32(kRecordHeaderLength);
    w.u32(input.image.width());
    w.u32(input.image.height());
    w.u32(input.twipsWidth);
    w.u32(input.twipsHeight);
    w.u32(input.depth.bpp);
    w.u32(input.depth.colour ? 1 : 0);
    w.u32(0);
    w.u32(scheme);
    w.bytes(stored);
    return out;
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

QImage decodeBitmap(const MbmBitmap& bitmap, QString* error) {
    const qint64 stride = rowBytes(bitmap.width, bitmap.depth.bpp);
    // No RLE scheme here expands a byte to more than 128, which bounds what a record can claim.
    const qint64 limit =
        bitmap.compression == NoCompression ? bitmap.data.size() : bitmap.data.size() * 128;
    if (bitmap.width == 0 || bitmap.height == 0 || bitmap.width > 0x7FFFFFFF ||
        bitmap.height > 0x7FFFFFFF || stride > limit || qint64(bitmap.height) > limit / stride) {
        *error = QStringLiteral("damaged bitmap: its size does not match its data");
        return {};
    }
    if (qint64(bitmap.width) * bitmap.height > kMaxBitmapPixels) {
        *error = QStringLiteral("bitmap too large to unpack: %1 x %2 pixels, at most %3 pixels")
                     .arg(bitmap.width)
                     .arg(bitmap.height)
                     .arg(kMaxBitmapPixels);
        return {};
    }
    const auto pixels = decompress(bitmap.data, bitmap.compression, stride * bitmap.height);
    if (!pixels) {
        *error = QStringLiteral("damaged bitmap: its compressed data does not unpack");
        return {};
    }
    QImage image = decodePixels(*pixels, int(bitmap.width), int(bitmap.height), bitmap.depth);
    if (image.isNull())
        *error = QStringLiteral("bitmap too large to unpack");
    return image;
}

} // namespace sdk
