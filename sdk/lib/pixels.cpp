#include "pixels.h"

#include "palette.h"

#include <algorithm>
#include <cstring>

namespace sdk {

namespace {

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

ImageRows::ImageRows(QImage image) : m_image(std::move(image)) {
    switch (m_image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        m_mode = Direct;
        return;
    case QImage::Format_Indexed8:
        m_mode = Indexed;
        break;
    case QImage::Format_Mono:
        m_mode = MonoMsb;
        break;
    case QImage::Format_MonoLSB:
        m_mode = MonoLsb;
        break;
    default:
        m_mode = Converted;
    }
    m_line.resize(m_image.width());
    if (m_mode == Converted)
        return;
    // Entries missing from the table are black, but for a two-colour image's second colour,
    // white, as Qt's own conversion has them.
    const QList<QRgb> table = m_image.colorTable();
    m_table.fill(0xFF000000u);
    if (m_mode != Indexed)
        m_table[1] = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < table.size() && i < 256; ++i)
        m_table[i] = table[i];
}

const QRgb* ImageRows::row(int y) {
    const std::uint8_t* in = m_image.constScanLine(y);
    const int width = m_image.width();
    switch (m_mode) {
    case Direct:
        return reinterpret_cast<const QRgb*>(in);
    case Indexed:
        for (int x = 0; x < width; ++x)
            m_line[x] = m_table[in[x]];
        break;
    case MonoMsb:
        for (int x = 0; x < width; ++x)
            m_line[x] = m_table[(in[x >> 3] >> (7 - (x & 7))) & 1];
        break;
    case MonoLsb:
        for (int x = 0; x < width; ++x)
            m_line[x] = m_table[(in[x >> 3] >> (x & 7)) & 1];
        break;
    case Converted: {
        // The row as an image of its own over the image's data: only that row is converted.
        const QImage source(in, width, 1, m_image.bytesPerLine(), m_image.format());
        const QImage line = source.convertToFormat(QImage::Format_ARGB32);
        std::memcpy(m_line.data(), line.constScanLine(0), std::size_t(width) * sizeof(QRgb));
        break;
    }
    }
    return m_line.data();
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

} // namespace sdk
