#include "mbm.h"

#include "lereader.h"
#include "uidcrc.h"

#include <array>
#include <cstring>
#include <limits>
#include <vector>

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

// The palette entry nearest to a colour by the sum of the component differences, the lower
// index on a tie.
int nearestEntry(int r, int g, int b, int paletteSize) {
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < paletteSize; ++i) {
        const QRgb p = paletteColour(i, paletteSize);
        const int d = std::abs(r - qRed(p)) + std::abs(g - qGreen(p)) + std::abs(b - qBlue(p));
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// 8 bpp: cells of 16 levels a component, each matched at the cell's own level times 17.
const std::array<std::uint8_t, 4096>& cells256() {
    static const auto table = [] {
        std::array<std::uint8_t, 4096> t{};
        for (int c = 0; c < 4096; ++c)
            t[c] =
                std::uint8_t(nearestEntry((c >> 8) * 17, ((c >> 4) & 15) * 17, (c & 15) * 17, 256));
        return t;
    }();
    return table;
}

// 4 bpp: cells of 32 levels a component, matched at round(cell * 255 / 7).
const std::array<std::uint8_t, 512>& cells16() {
    static const auto table = [] {
        auto level = [](int cell) { return (cell * 255 * 2 + 7) / 14; };
        std::array<std::uint8_t, 512> t{};
        for (int c = 0; c < 512; ++c)
            t[c] = std::uint8_t(nearestEntry(level(c >> 6), level((c >> 3) & 7), level(c & 7), 16));
        return t;
    }();
    return table;
}

int grey256(QRgb c) {
    return (2 * qRed(c) + 5 * qGreen(c) + qBlue(c)) / 8;
}

int unitSize(Compression scheme) {
    switch (scheme) {
    case SixteenBitRle:
    case TwelveBitRle:
        return 2;
    case TwentyFourBitRle:
        return 3;
    default:
        return 1;
    }
}

// Packs a stream of pixel data as it arrives, row by row, into `out`. Byte, 16-bit and 24-bit
// RLE share one control-byte scheme over units of 1, 2 or 3 bytes; every decision looks at most
// 131 units ahead, so holding that much back gives the same bytes as packing the whole buffer.
// Without `out` the packed bytes are only counted; packing stops once they pass `limit`.
class RleWriter {
public:
    RleWriter(Compression scheme, QByteArray* out, qint64 limit)
        : m_scheme(scheme), m_unit(unitSize(scheme)), m_out(out), m_limit(limit) {}

    void feed(const char* data, qint64 size) {
        if (overLimit())
            return;
        if (m_scheme == TwelveBitRle) {
            feedTwelveBit(data, size);
        } else {
            m_pending.append(data, size);
            packUnits(false);
        }
    }
    void finish() {
        if (!overLimit()) {
            if (m_scheme == TwelveBitRle) {
                if (m_run > 0)
                    emitTwelveBit();
            } else {
                packUnits(true);
            }
        }
        flush();
    }
    bool overLimit() const { return m_written > m_limit; }
    qint64 written() const { return m_written; }

private:
    static constexpr qint64 kLookahead = 131;

    void packUnits(bool final) {
        const int unit = m_unit;
        const char* raw = m_pending.constData();
        const qint64 n = m_pending.size() / unit;
        auto same = [&](qint64 a, qint64 b) {
            return std::memcmp(raw + a * unit, raw + b * unit, unit) == 0;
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
        while (i < n && (final || n - i >= kLookahead)) {
            const qint64 run = runAt(i, 128);
            if (run >= minRun) {
                put(static_cast<char>(run - 1));
                put(raw + i * unit, unit);
                i += run;
                continue;
            }
            const qint64 start = i;
            while (i < n && i - start < 128 && runAt(i, minRun) < minRun)
                ++i;
            put(static_cast<char>(256 - (i - start)));
            put(raw + start * unit, (i - start) * unit);
        }
        m_pending.remove(0, i * unit);
    }

    void feedTwelveBit(const char* data, qint64 size) {
        for (qint64 k = 0; k + 1 < size; k += 2) {
            const unsigned value =
                (std::uint8_t(data[k]) | (std::uint8_t(data[k + 1]) << 8)) & 0x0FFF;
            if (m_run > 0 && value == m_value && m_run < 16) {
                ++m_run;
                continue;
            }
            if (m_run > 0)
                emitTwelveBit();
            m_value = value;
            m_run = 1;
        }
    }
    void emitTwelveBit() {
        const unsigned word = (unsigned(m_run - 1) << 12) | m_value;
        put(static_cast<char>(word & 0xFF));
        put(static_cast<char>(word >> 8));
    }

    // Packed bytes gather in a small buffer and reach `out` in blocks.
    void put(char c) {
        if (m_used == kBlock)
            flush();
        m_block[m_used++] = c;
        ++m_written;
    }
    void put(const char* data, qint64 size) {
        if (m_used + size > kBlock)
            flush();
        if (size > kBlock) {
            if (m_out)
                m_out->append(data, size);
        } else {
            std::memcpy(m_block + m_used, data, size);
            m_used += int(size);
        }
        m_written += size;
    }
    void flush() {
        if (m_out)
            m_out->append(m_block, m_used);
        m_used = 0;
    }

    static constexpr int kBlock = 16 * 1024;
    char m_block[kBlock];
    int m_used = 0;
    Compression m_scheme;
    int m_unit;
    QByteArray* m_out;
    qint64 m_written = 0;
    qint64 m_limit;
    QByteArray m_pending;
    unsigned m_value = 0;
    int m_run = 0;
};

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

// Writes a pixel value of `bpp` bits per pixel into a row, leftmost pixel in the low bits.
class BitPacker {
public:
    BitPacker(std::uint8_t* out, int bpp) : m_out(out), m_bpp(bpp) {}
    void put(unsigned v) {
        m_acc |= v << m_bits;
        m_bits += m_bpp;
        if (m_bits == 8) {
            *m_out++ = std::uint8_t(m_acc);
            m_acc = 0;
            m_bits = 0;
        }
    }
    // Fills the unused bits of the last byte with ones; returns the first byte not written.
    std::uint8_t* finish() {
        if (m_bits)
            *m_out++ = std::uint8_t(m_acc | (0xFFu << m_bits));
        return m_out;
    }

private:
    std::uint8_t* m_out;
    int m_bpp;
    unsigned m_acc = 0;
    int m_bits = 0;
};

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

int paletteIndex(QRgb c, int paletteSize) {
    if (paletteSize == 16)
        return cells16()[((qRed(c) >> 5) << 6) | ((qGreen(c) >> 5) << 3) | (qBlue(c) >> 5)];
    return cells256()[((qRed(c) >> 4) << 8) | ((qGreen(c) >> 4) << 4) | (qBlue(c) >> 4)];
}

ImageRows::ImageRows(QImage image) : m_image(std::move(image)) {
    switch (m_image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        m_mode = Direct;
        break;
    case QImage::Format_Indexed8: {
        m_mode = Indexed;
        const QList<QRgb> table = m_image.colorTable();
        m_table.fill(0xFF000000u);
        for (qsizetype i = 0; i < table.size() && i < 256; ++i)
            m_table[i] = table[i];
        m_line.resize(m_image.width());
        break;
    }
    default:
        m_mode = Converted;
    }
}

const QRgb* ImageRows::row(int y) {
    switch (m_mode) {
    case Direct:
        return reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
    case Indexed: {
        const std::uint8_t* in = m_image.constScanLine(y);
        for (int x = 0; x < m_image.width(); ++x)
            m_line[x] = m_table[in[x]];
        return m_line.data();
    }
    case Converted:
        break;
    }
    // Other formats are converted a band of rows at a time.
    constexpr int kBand = 64;
    if (m_band.isNull() || y < m_bandTop || y >= m_bandTop + m_band.height()) {
        m_bandTop = y - y % kBand;
        const int rows = std::min(kBand, m_image.height() - m_bandTop);
        m_band = m_image.copy(0, m_bandTop, m_image.width(), rows)
                     .convertToFormat(QImage::Format_ARGB32);
    }
    return reinterpret_cast<const QRgb*>(m_band.constScanLine(y - m_bandTop));
}

void encodeRow(const QRgb* pixels, int width, Depth depth, std::uint8_t* row) {
    std::uint8_t* const end = row + rowBytes(width, depth.bpp);
    std::uint8_t* out = row;
    switch (depth.bpp) {
    case 24:
        for (int x = 0; x < width; ++x) {
            const QRgb c = sourceColour(pixels[x]);
            *out++ = std::uint8_t(qBlue(c));
            *out++ = std::uint8_t(qGreen(c));
            *out++ = std::uint8_t(qRed(c));
        }
        break;
    case 16:
    case 12:
        for (int x = 0; x < width; ++x) {
            const QRgb c = sourceColour(pixels[x]);
            const unsigned r = qRed(c), g = qGreen(c), b = qBlue(c);
            const unsigned v = depth.bpp == 16 ? ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)
                                               : ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
            *out++ = std::uint8_t(v);
            *out++ = std::uint8_t(v >> 8);
        }
        break;
    case 8:
        for (int x = 0; x < width; ++x) {
            const QRgb c = sourceColour(pixels[x]);
            *out++ = std::uint8_t(depth.colour ? paletteIndex(c, 256) : grey256(c));
        }
        break;
    default: {
        BitPacker packer(out, depth.bpp);
        for (int x = 0; x < width; ++x) {
            const QRgb c = sourceColour(pixels[x]);
            packer.put(depth.colour ? paletteIndex(c, 16)
                                    : unsigned(grey256(c)) >> (8 - depth.bpp));
        }
        out = packer.finish();
    }
    }
    std::memset(out, 0xFF, end - out);
}

void decodeRow(const std::uint8_t* row, int width, Depth depth, QRgb* pixels) {
    const unsigned maxLevel = (1u << std::min(depth.bpp, 8)) - 1;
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
            if (!depth.colour) {
                r = g = b = v * 255 / maxLevel;
                break;
            }
            const QRgb c = paletteColour(int(v), depth.bpp == 4 ? 16 : 256);
            r = qRed(c), g = qGreen(c), b = qBlue(c);
        }
        }
        pixels[x] = qRgb(int(r), int(g), int(b));
    }
}

QByteArray encodePixels(const QImage& image, Depth depth) {
    const int width = image.width(), height = image.height();
    const qint64 stride = rowBytes(width, depth.bpp);
    QByteArray out(stride * height, Qt::Uninitialized);
    ImageRows rows(image);
    for (int y = 0; y < height; ++y)
        encodeRow(rows.row(y), width, depth,
                  reinterpret_cast<std::uint8_t*>(out.data()) + stride * y);
    return out;
}

QImage decodePixels(QByteArrayView pixels, int width, int height, Depth depth) {
    if (width <= 0 || height <= 0 || pixels.size() < rowBytes(width, depth.bpp) * height)
        return {};
    PixelReader reader(pixels, NoCompression);
    QString error;
    return unpackImage(reader, width, height, depth, false, &error);
}

QByteArray compress(QByteArrayView raw, Compression scheme) {
    if (scheme == NoCompression)
        return raw.toByteArray();
    QByteArray out;
    RleWriter writer(scheme, &out, std::numeric_limits<qint64>::max());
    writer.feed(raw.data(), raw.size());
    writer.finish();
    return out;
}

PixelReader::PixelReader(QByteArrayView stored, Compression scheme)
    : m_data(stored), m_scheme(scheme), m_unit(unitSize(scheme)) {}

bool PixelReader::nextSegment() {
    LeReader r(m_data);
    r.seek(m_pos);
    m_phase = 0;
    if (m_scheme == NoCompression) {
        m_run = false;
        m_left = r.remaining();
    } else if (m_scheme == TwelveBitRle) {
        const auto word = r.u16();
        if (!word)
            return false;
        m_run = true;
        m_value[0] = static_cast<char>(*word & 0xFF);
        m_value[1] = static_cast<char>((*word >> 8) & 0x0F);
        m_left = 2 * (qint64(*word >> 12) + 1);
    } else {
        const auto control = r.u8();
        if (!control)
            return false;
        m_run = *control <= 0x7F;
        const qint64 count = m_run ? *control + 1 : 256 - *control;
        if (m_run) {
            const auto value = r.bytes(m_unit);
            if (!value)
                return false;
            std::memcpy(m_value, value->data(), m_unit);
        } else if (!r.has(count * m_unit)) {
            return false;
        }
        m_left = count * m_unit;
    }
    m_pos = r.pos();
    return m_left > 0;
}

bool PixelReader::read(std::uint8_t* out, qint64 count) {
    while (count > 0) {
        if (m_left == 0 && !nextSegment())
            return false;
        const qint64 n = std::min(count, m_left);
        if (!m_run) {
            std::memcpy(out, m_data.data() + m_pos, n);
            m_pos += n;
        } else if (m_unit == 1) {
            std::memset(out, m_value[0], n);
        } else {
            for (qint64 i = 0; i < n; ++i) {
                out[i] = std::uint8_t(m_value[m_phase]);
                m_phase = m_phase + 1 == m_unit ? 0 : m_phase + 1;
            }
        }
        out += n;
        count -= n;
        m_left -= n;
    }
    return true;
}

bool PixelReader::skip(qint64 count) {
    while (count > 0) {
        if (m_left == 0 && !nextSegment())
            return false;
        const qint64 n = std::min(count, m_left);
        if (!m_run)
            m_pos += n;
        else
            m_phase = int((m_phase + n) % m_unit);
        count -= n;
        m_left -= n;
    }
    return true;
}

std::optional<QByteArray> decompress(QByteArrayView packed, Compression scheme, qint64 expected) {
    if (scheme == NoCompression)
        return packed.size() < expected ? std::nullopt
                                        : std::optional(packed.first(expected).toByteArray());
    QByteArray out(expected, Qt::Uninitialized);
    PixelReader reader(packed, scheme);
    if (!reader.read(reinterpret_cast<std::uint8_t*>(out.data()), expected) ||
        !reader.endsCleanly())
        return std::nullopt;
    return out;
}

bool keepsCompression(Compression scheme, qint64 packedBytes, qint64 rawBytes) {
    switch (scheme) {
    case NoCompression:
        return false;
    case TwelveBitRle:
        return true;
    case ByteRle:
        return 4 * packedBytes <= 3 * rawBytes;
    default:
        return 8 * packedBytes <= 7 * rawBytes;
    }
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
        w.u32(0); // the compression, known once the packed size is
    }
    const qint64 dataStart = out.size();
    Compression scheme = compressed ? compressionFor(input.depth.bpp) : NoCompression;
    // Whether the packed form is kept is known before anything is stored: the rows are packed
    // once only to count (stopping as soon as the count is too large) unless 12-bit RLE, which
    // is always kept, and then once more into the file.
    bool complete = true;
    auto pack = [&](QByteArray* into, qint64 limit) {
        RleWriter writer(scheme, into, limit);
        QByteArray row(stride, Qt::Uninitialized);
        for (int y = 0; y < height && !writer.overLimit(); ++y) {
            const QRgb* pixels = rows->row(y);
            if (!pixels) {
                complete = false;
                break;
            }
            encodeRow(pixels, width, input.depth, reinterpret_cast<std::uint8_t*>(row.data()));
            writer.feed(row.constData(), stride);
        }
        writer.finish();
        return writer;
    };
    if (scheme != NoCompression && scheme != TwelveBitRle) {
        const qint64 limit = scheme == ByteRle ? rawBytes * 3 / 4 : rawBytes * 7 / 8;
        const RleWriter counted = pack(nullptr, limit);
        if (counted.overLimit() || !keepsCompression(scheme, counted.written(), rawBytes))
            scheme = NoCompression;
    }
    if (scheme != NoCompression) {
        pack(&out, std::numeric_limits<qint64>::max());
    } else {
        out.resize(dataStart + rawBytes);
        auto* pixels = reinterpret_cast<std::uint8_t*>(out.data() + dataStart);
        for (int y = 0; y < height && complete; ++y) {
            const QRgb* line = rows->row(y);
            if (line)
                encodeRow(line, width, input.depth, pixels + stride * y);
            complete = line != nullptr;
        }
    }
    if (!complete) {
        out.truncate(start);
        *error = rows->error();
        return std::nullopt;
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
