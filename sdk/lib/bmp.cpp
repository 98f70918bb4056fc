#include "bmp.h"

#include "lereader.h"
#include "readfile.h"

#include <QFile>
#include <algorithm>
#include <bit>
#include <cstring>

namespace sdk {

namespace {

using common::Failure;
using common::Problem;

constexpr qint64 kTwipsScale = 1'440'000;
// Headers and palettes up to this size are read with the file's opening.
constexpr qint64 kMaxHeadBytes = 64 * 1024;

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

// The masks of 16 and 32 bits a pixel, and the form they decode into. Bit fields come after a
// short info header and inside the longer ones, none of them all ones, which leaves no colour;
// the longer headers give an alpha mask too. Without bit fields the masks are the defaults of the
// depth, and a 32-bit bitmap with a long header is read with alpha only when that header's alpha
// mask is exactly the top byte.
Failure readMasks(const LeReader& r, BmpHeader& h) {
    h.form = PixelForm::Rgb32;
    const qint64 at = h.headerSize >= 108 ? 14 + 40 : 14 + h.headerSize;
    const std::uint32_t headerAlpha = h.headerSize >= 108 ? r.u32At(14 + 40 + 12).value_or(0) : 0;
    if (h.compression != BmpBitFields) {
        h.masks = h.bpp == 16 ? std::array<std::uint32_t, 4>{0x7C00, 0x03E0, 0x001F, 0}
                              : std::array<std::uint32_t, 4>{0xFF0000, 0xFF00, 0xFF, 0};
        if (h.bpp == 32 && headerAlpha == 0xFF000000u) {
            h.masks[3] = headerAlpha;
            h.form = PixelForm::Argb32;
        }
        return {};
    }
    for (int i = 0; i < 3; ++i) {
        h.masks[i] = r.u32At(at + 4 * i).value_or(0);
        if (h.masks[i] == 0xFFFFFFFFu)
            return failed(Problem::BmpHeaderDamaged);
    }
    if (headerAlpha == 0xFFFFFFFFu)
        return failed(Problem::BmpHeaderDamaged);
    h.masks[3] = headerAlpha;
    if (headerAlpha != 0)
        h.form = PixelForm::Argb32;
    return {};
}

Failure tooLarge(const BmpHeader& h, qint64 maxPixels) {
    return h.width * h.height > maxPixels ? failed(Problem::BmpTooLarge, h.width, h.height)
                                          : Failure();
}

// A mask's place and the factor that brings its values to 0..255: a value of n bits is shifted
// up to the top of a byte; one of more than 8 bits, or not in one piece, gives 0.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t scale = 0;
    explicit Channel(std::uint32_t m) : mask(m) {
        shift = m == 0 ? 0 : std::countr_zero(m);
        scale = 256 / ((m >> shift) + 1);
    }
    int of(std::uint32_t pixel) const { return int(((pixel & mask) >> shift) * scale) & 0xFF; }
};

void decodeMasked(const BmpHeader& h, const std::uint8_t* in, Rgb* out) {
    const Channel r(h.masks[0]), g(h.masks[1]), b(h.masks[2]), a(h.masks[3]);
    const bool alpha = h.form == PixelForm::Argb32;
    const int bytes = h.bpp / 8;
    for (qint64 x = 0; x < h.width; ++x, in += bytes) {
        const std::uint32_t c =
            bytes == 2 ? in[0] | (in[1] << 8)
                       : in[0] | (in[1] << 8) | (in[2] << 16) | (std::uint32_t(in[3]) << 24);
        out[x] = rgbaOf(r.of(c), g.of(c), b.of(c), alpha ? a.of(c) : 0xFF);
    }
}

// A run-length stream walked the way Qt's BMP decoder walked it, so that a damaged stream gives
// the pixels it gave there, and, where `data` is given, decoded into rows laid out bottom row
// first, as the file stores them. Writes are cut only where they would pass the end of the bottom
// row's pixels, so a run or literal too long for a higher row goes on into the rows below it; a
// move past the right edge or the top stops at the last column or row. The one completeness rule:
// the stream is whole when it reaches its end-of-bitmap mark, or when it ends once every row is
// complete (the mark missing); it is refused when it ends before that, and when a run's value
// or a literal's values are missing: what those pixels would be is not known.
Failure walkRunLength(const BmpHeader& h, QByteArrayView file, std::uint8_t* data) {
    const qint64 w = h.width, height = h.height, bpl = h.decodedStride();
    const bool rle4 = h.compression == BmpRle4;
    LeReader in(file);
    if (!in.seek(h.rowsAt))
        return failed(Problem::BmpPixelsCut);
    const qint64 end = (height - 1) * bpl + w; // no write passes this
    // Where the writes go, and how far the stream has come, moves not stopped at the edges.
    qint64 x = 0, y = 0, p = (height - 1) * bpl;
    qint64 cameX = 0, cameY = 0;
    auto room = [&](qint64 n) { return std::min(n, end - p); };
    // The stream has ended without its mark: whole only once its last row is.
    const auto ended = [&] {
        return cameY >= height || (cameY == height - 1 && cameX >= w)
                   ? Failure()
                   : failed(Problem::BmpPixelsCut);
    };
    const Failure walked = [&]() -> Failure {
        while (y < height) {
            const auto first = in.u8();
            if (!first)
                return ended();
            if (*first != 0) { // a run of one value, or of two 4-bit values in turn
                const qint64 n = room(*first);
                const auto value = in.u8();
                if (!value)
                    return failed(Problem::BmpPixelsCut);
                if (data && rle4) {
                    for (qint64 i = 0; i < n; ++i)
                        data[p + i] = std::uint8_t(i % 2 == 0 ? *value >> 4 : *value & 0x0F);
                } else if (data) {
                    std::memset(data + p, *value, size_t(n));
                }
                p += n;
                x += n;
                cameX += *first;
                continue;
            }
            const auto code = in.u8();
            if (!code)
                return ended();
            if (*code == 1) // end of bitmap
                return {};
            if (*code == 0) { // end of line
                x = cameX = 0;
                ++y;
                ++cameY;
                p = (height - y - 1) * bpl;
            } else if (*code == 2) { // a move right and up
                const auto dx = in.u8();
                const auto dy = in.u8();
                if (!dx || !dy)
                    return ended();
                x += *dx;
                y += *dy;
                cameX += *dx;
                cameY += *dy;
                if (x >= w)
                    x = w - 1;
                if (y >= height)
                    y = height - 1;
                p = (height - y - 1) * bpl + x;
            } else if (!rle4) { // that many values as they stand, then a byte to a whole word
                const qint64 n = room(*code);
                const auto values = in.bytes(n);
                if (!values)
                    return failed(Problem::BmpPixelsCut);
                if (data)
                    std::memcpy(data + p, values->data(), size_t(n));
                if (n % 2)
                    in.u8();
                p += n;
                x += n;
                cameX += *code;
            } else { // 4-bit values two to a byte
                const qint64 n = room(*code);
                const qint64 bytes = (n + 1) / 2;
                const auto values = in.bytes(bytes);
                if (!values)
                    return failed(Problem::BmpPixelsCut);
                if (data) {
                    for (qint64 i = 0; i < n; ++i) {
                        const auto b = std::uint8_t((*values)[i / 2]);
                        data[p + i] = i % 2 == 0 ? b >> 4 : b & 0x0F;
                    }
                }
                if (bytes % 2)
                    in.u8();
                p += n;
                x += n;
                cameX += *code;
            }
        }
        return Failure();
    }();
    if (walked || !data)
        return walked;
    if (h.topDown) { // the stream's first row is the top one: the rows go the other way round
        std::vector<std::uint8_t> row(static_cast<size_t>(bpl));
        for (qint64 top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
            std::memcpy(row.data(), data + top * bpl, size_t(bpl));
            std::memcpy(data + top * bpl, data + bottom * bpl, size_t(bpl));
            std::memcpy(data + bottom * bpl, row.data(), size_t(bpl));
        }
    }
    return {};
}

// The row of the file that holds image row `y` of uncompressed pixels.
qint64 storedRow(const BmpHeader& h, qint64 y) {
    return h.topDown ? y : h.height - 1 - y;
}

// The rows of a decoded bitmap held in memory.
class DecodedRows : public PixelRows {
public:
    DecodedRows(const BmpHeader& h, const BmpColours& colours, QByteArray rows)
        : m_header(h), m_rows(std::move(rows)), m_colours(h.form, colours.table, int(h.width)) {}
    int width() const override { return int(m_header.width); }
    int height() const override { return int(m_header.height); }
    const Rgb* row(int y) override {
        return m_colours.row(reinterpret_cast<const std::uint8_t*>(m_rows.constData()) +
                             y * m_header.decodedStride());
    }

private:
    BmpHeader m_header;
    QByteArray m_rows;
    RowColours m_colours;
};

// Uncompressed rows read from the disk a strip of stored rows at a time, always into the same
// buffer, so that only a strip is ever held.
class StoredRows {
public:
    static constexpr int kStripRows = 256;

    StoredRows(std::shared_ptr<QFile> file, const QString& path, const BmpHeader& h)
        : m_file(std::move(file)), m_path(path), m_header(h),
          m_strip(size_t(std::min<qint64>(kStripRows, h.height) * h.stride())) {}

    // The stored bytes of image row `y`; null, with failure() saying why, when the file cannot be
    // read.
    const std::uint8_t* row(qint64 y) {
        const qint64 stored = storedRow(m_header, y);
        const qint64 first = stored - stored % kStripRows;
        if (first != m_first && !readStrip(first))
            return nullptr;
        return m_strip.data() + (stored - first) * m_header.stride();
    }
    const Failure& failure() const { return m_failure; }

private:
    bool readStrip(qint64 first) {
        const qint64 bytes =
            std::min<qint64>(kStripRows, m_header.height - first) * m_header.stride();
        m_first = -1;
        qint64 got = -1;
        if (m_file->seek(m_header.rowsAt + first * m_header.stride()))
            got = m_file->read(reinterpret_cast<char*>(m_strip.data()), bytes);
        if (got < 0) {
            m_failure = Failure(Problem::CannotRead).of(m_path);
            m_failure.system = m_file->errorString();
            return false;
        }
        if (got != bytes) { // shorter than when it was checked
            m_failure = Failure(Problem::Changed).of(m_path);
            return false;
        }
        m_first = first;
        return true;
    }

    std::shared_ptr<QFile> m_file;
    QString m_path;
    BmpHeader m_header;
    std::vector<std::uint8_t> m_strip;
    qint64 m_first = -1;
    Failure m_failure;
};

// The rows of a large uncompressed file, each decoded when it is asked for.
class StripRows : public PixelRows {
public:
    StripRows(std::shared_ptr<QFile> file, const QString& path, const BmpHeader& h,
              const BmpColours& colours)
        : m_stored(std::move(file), path, h), m_header(h), m_colours(colours),
          m_rowColours(h.form, colours.table, int(h.width)), m_decoded(size_t(h.decodedStride())) {}

    int width() const override { return int(m_header.width); }
    int height() const override { return int(m_header.height); }
    Failure failure() const override { return m_stored.failure(); }

    const Rgb* row(int y) override {
        const std::uint8_t* stored = m_stored.row(y);
        if (!stored)
            return nullptr;
        decodeBmpRow(m_header, m_colours, stored, m_decoded.data());
        return m_rowColours.row(m_decoded.data());
    }

private:
    StoredRows m_stored;
    BmpHeader m_header;
    BmpColours m_colours;
    RowColours m_rowColours;
    std::vector<std::uint8_t> m_decoded;
};

void setTwips(BitmapInput& input, const BmpHeader& h) {
    input.twipsWidth = twipsOf(input.width(), h.xPixelsPerMetre);
    input.twipsHeight = twipsOf(input.height(), h.yPixelsPerMetre);
}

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

    qint64 maskBytes = 0;
    if (h.bpp == 1) {
        h.form = PixelForm::Mono;
    } else if (h.bpp <= 8) {
        h.form = PixelForm::Indexed8;
    } else if (h.bpp == 16 || h.bpp == 32) {
        if (h.compression == BmpBitFields) {
            maskBytes = h.headerSize >= 108 ? 0 : 12;
            if (headerEnd + maskBytes > fileSize)
                return failed(Problem::BmpTablesCut);
        }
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
    return h.runLength() ? walkRunLength(h, file, nullptr) : Failure();
}

BmpColours bmpColours(const BmpHeader& h, QByteArrayView head) {
    BmpColours colours;
    if (h.bpp > 8)
        return colours;
    const LeReader r(head);
    const int entryBytes = h.headerSize == 12 ? 3 : 4;
    const qint64 at = 14 + h.headerSize;
    colours.table.resize(size_t(h.paletteEntries));
    // A one-bit image holds only its first two colours; the others stay 0.
    const qint64 held =
        h.form == PixelForm::Mono ? std::min<qint64>(2, h.paletteEntries) : h.paletteEntries;
    for (qint64 i = 0; i < held; ++i) {
        const auto bgr = r.bytesAt(at + i * entryBytes, 3);
        if (!bgr)
            break;
        const auto* c = reinterpret_cast<const std::uint8_t*>(bgr->data());
        colours.table[size_t(i)] = rgbOf(c[2], c[1], c[0]);
    }
    if (h.form == PixelForm::Mono && colours.table.size() == 2 &&
        greyOf(colours.table[0]) < greyOf(colours.table[1])) {
        std::swap(colours.table[0], colours.table[1]);
        colours.inverted = true;
    }
    return colours;
}

void decodeBmpRow(const BmpHeader& h, const BmpColours& colours, const std::uint8_t* stored,
                  std::uint8_t* row) {
    const qint64 w = h.width;
    switch (h.bpp) {
    case 1:
    case 8: // the stored row is the decoded one, padding included
        for (qint64 i = 0, n = h.decodedStride(); i < n; ++i)
            row[i] = colours.inverted ? std::uint8_t(~stored[i]) : stored[i];
        break;
    case 4:
        for (qint64 x = 0; x < w; ++x)
            row[x] = x % 2 == 0 ? stored[x / 2] >> 4 : stored[x / 2] & 0x0F;
        std::memset(row + w, 0, size_t(h.decodedStride() - w));
        break;
    case 24: {
        auto* out = reinterpret_cast<Rgb*>(row);
        for (qint64 x = 0; x < w; ++x, stored += 3)
            out[x] = rgbOf(stored[2], stored[1], stored[0]);
        break;
    }
    default:
        decodeMasked(h, stored, reinterpret_cast<Rgb*>(row));
    }
}

common::Failure decodeBmpPixels(const BmpHeader& h, const BmpColours& colours, QByteArrayView file,
                                std::uint8_t* rows) {
    const qint64 decoded = h.decodedStride();
    if (h.runLength()) {
        std::memset(rows, 0, size_t(decoded * h.height));
        return walkRunLength(h, file, rows);
    }
    const auto* stored = reinterpret_cast<const std::uint8_t*>(file.data()) + h.rowsAt;
    for (qint64 y = 0; y < h.height; ++y)
        decodeBmpRow(h, colours, stored + storedRow(h, y) * h.stride(), rows + y * decoded);
    return {};
}

common::Result<BmpFile> BmpFile::open(const QString& path) {
    BmpFile bmp;
    bmp.m_path = path;
    bmp.m_file = std::make_shared<QFile>();
    if (Failure f = common::openFile(*bmp.m_file, path, kMaxBmpBytes)) {
        if (f.is(Problem::TooLarge))
            return failed(Problem::BmpFileTooLarge, f.value).of(path);
        return f;
    }
    const qint64 size = bmp.m_file->size();
    bmp.m_head = bmp.m_file->peek(kMaxHeadBytes);
    auto header = parseBmpHeader(bmp.m_head, size);
    if (!header)
        return header.failure().of(path);
    bmp.m_header = *header;
    if (bmp.m_header.runLength()) {
        bmp.m_whole = bmp.m_file->readAll();
        if (bmp.m_file->error() != QFileDevice::NoError) {
            Failure f = Failure(Problem::CannotRead).of(path);
            f.system = bmp.m_file->errorString();
            return f;
        }
        if (bmp.m_whole.size() != size)
            return Failure(Problem::Changed).of(path);
        if (Failure f = checkBmpStream(bmp.m_header, bmp.m_whole))
            return f.of(path);
        bmp.m_head = bmp.m_whole;
    }
    bmp.m_colours = bmpColours(bmp.m_header, bmp.m_head);
    return bmp;
}

common::Failure BmpFile::decode(std::uint8_t* rows) {
    const BmpHeader& h = m_header;
    if (h.runLength()) {
        Failure f = decodeBmpPixels(h, m_colours, m_whole, rows);
        return f ? f.of(m_path) : f;
    }
    StoredRows stored(m_file, m_path, h);
    for (qint64 y = 0; y < h.height; ++y) {
        const std::uint8_t* row = stored.row(y);
        if (!row)
            return stored.failure();
        decodeBmpRow(h, m_colours, row, rows + y * h.decodedStride());
    }
    return {};
}

common::Result<std::shared_ptr<PixelRows>> BmpFile::pixelRows() && {
    if (!m_header.runLength())
        return std::shared_ptr<PixelRows>(
            std::make_shared<StripRows>(std::move(m_file), m_path, m_header, m_colours));
    QByteArray rows(m_header.decodedStride() * m_header.height, Qt::Uninitialized);
    if (Failure f = decode(reinterpret_cast<std::uint8_t*>(rows.data())))
        return f;
    return std::shared_ptr<PixelRows>(
        std::make_shared<DecodedRows>(m_header, m_colours, std::move(rows)));
}

std::uint32_t twipsOf(int pixels, qint64 pixelsPerMetre) {
    if (pixelsPerMetre <= 0 || pixels <= 0)
        return 0;
    return std::uint32_t(qint64(pixels) * kTwipsScale / 254 / pixelsPerMetre);
}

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

qint64 bmpStride(qint64 width, int bpp) {
    return (width * bpp + 31) / 32 * 4;
}

common::Result<BmpHeader> checkBmpBytes(QByteArrayView bytes) {
    auto header = parseBmpHeader(bytes, bytes.size());
    if (!header)
        return header;
    if (Failure f = checkBmpStream(*header, bytes))
        return f;
    if (Failure f = tooLarge(*header, kMaxBitmapPixels))
        return f;
    return header;
}

common::Result<BitmapInput> readBmp(QByteArrayView bytes) {
    const auto header = checkBmpBytes(bytes);
    if (!header)
        return header.failure();
    const BmpColours colours = bmpColours(*header, bytes);
    QByteArray rows(header->decodedStride() * header->height, Qt::Uninitialized);
    if (Failure f =
            decodeBmpPixels(*header, colours, bytes, reinterpret_cast<std::uint8_t*>(rows.data())))
        return f;
    BitmapInput input;
    input.rows = std::make_shared<DecodedRows>(*header, colours, std::move(rows));
    setTwips(input, *header);
    return input;
}

common::Result<BitmapInput> readBmpFile(const QString& path) {
    auto bmp = BmpFile::open(path);
    if (!bmp)
        return bmp.failure();
    const BmpHeader h = bmp->header();
    if (Failure f = tooLarge(h, kMaxBitmapPixels))
        return f.of(path);
    auto rows = std::move(*bmp).pixelRows();
    if (!rows)
        return rows.failure();
    BitmapInput input;
    input.rows = std::move(*rows);
    setTwips(input, h);
    return input;
}

} // namespace sdk
