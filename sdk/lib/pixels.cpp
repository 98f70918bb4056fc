/*
 * Converts rows of pixels between 0xAARRGGBB and the stored depths of 1 to 24 bits, and computes
 * how many bytes a row takes. encodeRow passes each pixel through sourceColour, reduces it to the
 * depth and fills the row to its padded length; decodeRow reads that layout back, spreading the
 * reduced levels over 0 to 255. RowColours does a similar job for rows of in-memory images,
 * looking indexed and one-bit pixels up in a colour table. Callers supply the buffers and must
 * size them with rowBytes.
 */
#include "pixels.h"

#include "palette.h"

#include <algorithm>
#include <cstring>

namespace sdk {

namespace {

// Writes a pixel value of `bpp` bits per pixel into a row, leftmost pixel in the low bits.
class BitPacker {
public:
    // `bpp` must divide 8, since a byte is written only when exactly 8 bits have gathered.
    BitPacker(std::uint8_t* out, int bpp) : m_out(out), m_bpp(bpp) {}
    void put(unsigned v) {
        // The value is not masked, so it must fit in `bpp` bits or it would spill into the next
        // pixel. At 4 bpp, 3 and then 10 make the byte 0xA3.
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
        // After the pixels 1, 0, 1 at 1 bpp the byte is 0x05 with three bits used, and is written
        // as 0xFD. A row that ends on a full byte adds nothing.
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

// Also decides which pairs of depth and colour parseMbm accepts: "c2" or "12" has no entry and is
// refused.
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

// The width is 64-bit because checkBitmapSize passes widths straight from a file's header, before
// any limit is applied.
qint64 rowBytes(qint64 width, int bpp) {
    switch (bpp) {
    case 12:
    // 12 bpp takes two bytes a pixel like 16 bpp, and rows end on a multiple of 4 bytes.
    case 16:
        return ((width * 2 + 3) / 4) * 4;
    case 24:
        // Rows end on a multiple of 12 bytes, or four pixels: a width of 5 needs 15 bytes and
        // takes 24.
        return ((width * 3 + 11) / 12) * 12;
    default:
        return ((width * bpp + 31) / 32) * 4;
    }
}

qint64 formRowBytes(PixelForm form, qint64 width) {
    switch (form) {
    case PixelForm::Mono:
    case PixelForm::MonoLsb:
        return (width + 31) / 32 * 4;
    case PixelForm::Indexed8:
        return (width + 3) / 4 * 4;
    default:
        return width * 4;
    }
}

RowColours::RowColours(PixelForm form, const std::vector<Rgb>& table, int width)
    : m_form(form), m_width(width) {
    // 32-bit rows are handed on as they are, so they need neither table nor line.
    if (form == PixelForm::Rgb32 || form == PixelForm::Argb32)
        return;
    m_line.resize(std::size_t(width));
    // An index that a short table does not define comes out opaque black.
    m_table.fill(0xFF000000u);
    // One-bit rows without a table are black for 0 and white for 1; a given table overrides both.
    if (form != PixelForm::Indexed8)
        m_table[1] = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < table.size() && i < 256; ++i)
        m_table[i] = table[i];
}

const Rgb* RowColours::row(const std::uint8_t* in) {
    switch (m_form) {
    case PixelForm::Rgb32:
    case PixelForm::Argb32:
        // No copy: the result points into the caller's row and lives only as long as that does.
        // The other forms return m_line, which the next call overwrites.
        return reinterpret_cast<const Rgb*>(in);
    case PixelForm::Indexed8:
        for (int x = 0; x < m_width; ++x)
            m_line[x] = m_table[in[x]];
        break;
    case PixelForm::Mono:
        // The leftmost pixel is the top bit: pixel 10 is bit 5 of byte 1. In MonoLsb below it is
        // bit 2.
        for (int x = 0; x < m_width; ++x)
            m_line[x] = m_table[(in[x >> 3] >> (7 - (x & 7))) & 1];
        break;
    case PixelForm::MonoLsb:
        for (int x = 0; x < m_width; ++x)
            m_line[x] = m_table[(in[x >> 3] >> (x & 7)) & 1];
        break;
    }
    return m_line.data();
}

void encodeRow(const Rgb* pixels, int width, Depth depth, std::uint8_t* row) {
    std::uint8_t* const end = row + rowBytes(width, depth.bpp);
    std::uint8_t* out = row;
    switch (depth.bpp) {
    case 24:
        for (int x = 0; x < width; ++x) {
            const Rgb c = sourceColour(pixels[x]);
            *out++ = std::uint8_t(blueOf(c));
            *out++ = std::uint8_t(greenOf(c));
            *out++ = std::uint8_t(redOf(c));
        }
        break;
    case 16:
    case 12:
        for (int x = 0; x < width; ++x) {
            const Rgb c = sourceColour(pixels[x]);
            const unsigned r = redOf(c), g = greenOf(c), b = blueOf(c);
            // The low bits of each component are dropped: 0xFF8000 becomes 0xFC00 at 16 bpp and
            // 0xF80 at 12 bpp. The low byte is stored first.
            const unsigned v = depth.bpp == 16 ? ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)
                                               : ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
            *out++ = std::uint8_t(v);
            *out++ = std::uint8_t(v >> 8);
        }
        break;
    case 8:
        for (int x = 0; x < width; ++x) {
            const Rgb c = sourceColour(pixels[x]);
            *out++ = std::uint8_t(depth.colour ? paletteIndex(c, 256) : grey256(c));
        }
        break;
    default: {
        BitPacker packer(out, depth.bpp);
        for (int x = 0; x < width; ++x) {
            const Rgb c = sourceColour(pixels[x]);
            // Grey keeps its top bits: level 200 becomes 12 at 4 bpp and 3 at 2 bpp. Colour yields
            // indices up to 15, which fit only 4 bpp.
            packer.put(depth.colour ? paletteIndex(c, 16)
                                    : unsigned(grey256(c)) >> (8 - depth.bpp));
        }
        out = packer.finish();
    }
    }
    // Padding is always 0xFF, so a row's bytes depend on its pixels alone and not on what the
    // buffer held before.
    std::memset(out, 0xFF, end - out);
}

void decodeRow(const std::uint8_t* row, int width, Depth depth, Rgb* pixels) {
    // One loop for each depth: a bitmap of millions of pixels passes through here row by row.
    switch (depth.bpp) {
    case 24:
        for (int x = 0; x < width; ++x, row += 3)
            pixels[x] = rgbOf(row[2], row[1], row[0]);
        return;
    case 16:
        for (int x = 0; x < width; ++x, row += 2) {
            const unsigned v = row[0] | (row[1] << 8);
            // Repeating the top bits in the low ones makes the full level reach 255: 31 becomes
            // 248 | 7. A plain shift would leave white at 248.
            const unsigned r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
            pixels[x] =
                rgbOf(int((r << 3) | (r >> 2)), int((g << 2) | (g >> 4)), int((b << 3) | (b >> 2)));
        }
        return;
    case 12:
        for (int x = 0; x < width; ++x, row += 2) {
            // Each 4-bit level times 17, so 0..15 spread over 0..255: the nibble doubled.
            const Rgb v = Rgb(row[0] | (row[1] << 8));
            // Moves each nibble into a byte of its own: 0xF80 spreads to 0x0F0800, and the shifted
            // copy makes it 0xFF8800.
            const Rgb spread = (v & 0x00F) | ((v & 0x0F0) << 4) | ((v & 0xF00) << 8);
            pixels[x] = 0xFF000000u | spread | (spread << 4);
        }
        return;
    default:
        break;
    }
    const unsigned maxLevel = (1u << depth.bpp) - 1;
    const int paletteSize = depth.bpp == 4 ? 16 : 256;
    for (int x = 0; x < width; ++x) {
        // Counted in 64 bits, since the bit position of a wide row can exceed an int.
        const qint64 bit = qint64(x) * depth.bpp;
        // Depths here divide 8, so a value never straddles two bytes: pixel 3 at 4 bpp is the high
        // half of byte 1.
        const unsigned v = (row[bit / 8] >> (bit % 8)) & maxLevel;
        if (!depth.colour) {
            // Stretches the levels over the whole range: at 2 bpp they become 0, 85, 170 and 255.
            const int level = int(v * 255 / maxLevel);
            pixels[x] = rgbOf(level, level, level);
        } else {
            pixels[x] = paletteColour(int(v), paletteSize);
        }
    }
}

} // namespace sdk
