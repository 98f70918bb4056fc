#include "rle.h"

#include "lereader.h"

#include <cstring>
#include <limits>

namespace sdk {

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

} // namespace sdk
