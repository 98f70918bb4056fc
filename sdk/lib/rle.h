#pragma once
// The run-length schemes of MBM bitmap data: packing a stream of pixel data and unpacking it.

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <cstring>
#include <optional>

namespace sdk {

enum Compression : std::uint32_t {
    NoCompression = 0,
    ByteRle = 1,
    TwelveBitRle = 2,
    SixteenBitRle = 3,
    TwentyFourBitRle = 4,
};

// The scheme of a bitmap of `bpp` bits per pixel.
Compression compressionFor(int bpp);
// The bytes a scheme counts its runs in: 1, 2 or 3.
int unitSize(Compression scheme);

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

QByteArray compress(QByteArrayView raw, Compression scheme);
// Unpacks exactly `expected` bytes; nullopt when the data ends early or overruns.
std::optional<QByteArray> decompress(QByteArrayView packed, Compression scheme, qint64 expected);

// Whether a bitmap keeps its compressed form: byte RLE only when it is at most 3/4 of the raw
// data, 16- and 24-bit RLE at most 7/8; 12-bit RLE always.
bool keepsCompression(Compression scheme, qint64 packedBytes, qint64 rawBytes);

// Reads a bitmap's stored pixel data piece by piece, unpacking it on the way, so that a large
// bitmap never needs a second whole copy.
class PixelReader {
public:
    PixelReader(QByteArrayView stored, Compression scheme);
    // The next `count` bytes of unpacked pixel data; false when the data ends early.
    bool read(std::uint8_t* out, qint64 count);
    // Passes over the next `count` bytes of unpacked pixel data without unpacking them; a copy
    // of the reader taken before goes on from there.
    bool skip(qint64 count);
    // Whether the last read ended on the end of a run rather than inside one.
    bool endsCleanly() const { return m_left == 0; }

private:
    bool nextSegment();

    QByteArrayView m_data;
    qint64 m_pos = 0;
    Compression m_scheme;
    int m_unit = 1;
    qint64 m_left = 0;    // bytes left in the current run or literal
    bool m_run = false;   // a run repeats m_value; a literal copies from the data
    char m_value[3] = {}; // one pixel of the run
    int m_phase = 0;      // byte of m_value that comes next
};

} // namespace sdk
