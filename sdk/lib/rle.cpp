#include "rle.h"

#include <algorithm>
#include <cstring>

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

RleWriter::RleWriter(Compression scheme, qint64 totalBytes, QByteArray& out, bool wholeStream)
    : m_scheme(scheme), m_unit(unitSize(scheme)), m_units(totalBytes / m_unit),
      m_decides(!wholeStream && scheme != TwelveBitRle), m_out(out) {
    if (scheme == ByteRle) {
        // The SDK's tool leaves the last max(4, n / 64) bytes out of its walk.
        m_walkEnd = m_units - std::max<qint64>(4, m_units / 64);
        m_threshold = totalBytes / 2 + totalBytes / 4;
    } else {
        m_walkEnd = m_units - 1;
        m_threshold = 7 * totalBytes / 8;
    }
}

void RleWriter::feed(const std::uint8_t* data, qint64 size) {
    if (m_raw || m_step == Step::Done || size <= 0)
        return;
    if (m_scheme == TwelveBitRle) {
        feedTwelveBit(data, size);
        return;
    }
    m_pending.insert(m_pending.end(), data, data + size);
    switch (m_unit) {
    case 1:
        walk<1>();
        break;
    case 2:
        walk<2>();
        break;
    default:
        walk<3>();
    }
    // Only the current literal, or where the walk stands, is still needed.
    qint64 keep = m_step == Step::Run                                           ? m_next
                  : m_step == Step::Literal || m_step == Step::FirstLiteralTest ? m_unsent
                                                                                : m_at;
    keep = std::min(keep, m_base + qint64(m_pending.size()) / m_unit);
    if (keep > m_base) {
        m_pending.erase(m_pending.begin(), m_pending.begin() + (keep - m_base) * m_unit);
        m_base = keep;
    }
}

void RleWriter::finish() {
    // The walk reached its end with the last byte fed; only a 12-bit run is still counting.
    if (m_wordRun > 0)
        putTwelveBitRun();
    m_wordRun = 0;
    flush();
}

template <int Unit> unsigned RleWriter::unitAt(qint64 i) const {
    const std::uint8_t* p = m_pending.data() + (i - m_base) * Unit;
    if constexpr (Unit == 1)
        return p[0];
    else if constexpr (Unit == 2)
        return p[0] | (p[1] << 8);
    else
        return p[0] | (p[1] << 8) | (unsigned(p[2]) << 16);
}

// The walk of the SDK's tool over units of 1, 2 or 3 bytes. Byte RLE starts a run at three equal
// bytes, ends runs and literals at the end of its walk and leaves the bytes after that to one
// last literal; the pixel schemes start a run at two equal pixels, and 24-bit RLE ends a literal
// by a first test of the groups one and three after its start. It stops, holding its place,
// where it would look past the bytes fed so far, and so ends only once every byte is fed.
template <int Unit> void RleWriter::walk() {
    constexpr bool byteRle = Unit == 1;
    const qint64 fed = m_base + qint64(m_pending.size()) / Unit;
    const bool all = fed >= m_units;
    const qint64 end = m_walkEnd;
    // A unit and the next one or two: the start of a run.
    auto runStartsAt = [&](qint64 i) {
        const unsigned v = unitAt<Unit>(i);
        return unitAt<Unit>(i + 1) == v && (!byteRle || unitAt<Unit>(i + 2) == v);
    };
    const qint64 lookahead = byteRle ? 2 : 1;
    // A run or literal is written: the walk goes on after it, unless the threshold is passed.
    auto blockWritten = [&] {
        m_at = m_next;
        m_step = Step::Walk;
        return passedThreshold();
    };
    for (;;) {
        switch (m_step) {
        case Step::Walk:
            if (m_at >= end) {
                m_step = Step::Tail;
                break;
            }
            if (m_at + lookahead >= fed)
                return;
            if (runStartsAt(m_at)) {
                m_step = Step::Run;
                m_runValue = unitAt<Unit>(m_at);
                std::memcpy(m_runUnit, m_pending.data() + (m_at - m_base) * Unit, Unit);
                m_runCount = int(lookahead) + 1;
                m_next = m_at + m_runCount;
            } else {
                m_step = Unit == 3 ? Step::FirstLiteralTest : Step::Literal;
                m_unsent = m_at;
                m_next = m_at + (Unit == 3 ? 2 : 1);
            }
            break;
        case Step::Run: {
            // A byte run stops at the end of the walk, a pixel run only at the end of the data.
            const qint64 runEnd = byteRle ? end : m_units;
            while (m_next < runEnd) {
                if (m_next >= fed)
                    return;
                if (unitAt<Unit>(m_next) != m_runValue)
                    break;
                ++m_next;
                if (++m_runCount == 128) {
                    putRun(128);
                    m_runCount = 0;
                    if (passedThreshold())
                        return;
                }
            }
            if (m_runCount > 0)
                putRun(m_runCount);
            m_runCount = 0;
            if (blockWritten())
                return;
            break;
        }
        case Step::FirstLiteralTest:
            // 24-bit RLE: the literal from m_at ends before m_at + 2 when group m_at + 3 equals
            // group m_at + 1, or when m_at + 2 is already at the last group.
            if (m_next < end) {
                if (m_next + 1 >= fed)
                    return;
                if (unitAt<Unit>(m_next + 1) != unitAt<Unit>(m_next - 1)) {
                    ++m_next;
                    m_step = Step::Literal;
                    break;
                }
            }
            putLiteral(m_unsent, m_next - m_unsent);
            if (blockWritten())
                return;
            break;
        case Step::Literal:
            while (m_next < end) {
                if (m_next + lookahead >= fed)
                    return;
                if (byteRle ? runStartsAt(m_next)
                            : unitAt<Unit>(m_next + 1) == unitAt<Unit>(m_next))
                    break;
                ++m_next;
                if (m_next - m_unsent == 128) {
                    putLiteral(m_unsent, 128);
                    m_unsent = m_next;
                    if (passedThreshold())
                        return;
                }
            }
            if (m_next > m_unsent)
                putLiteral(m_unsent, m_next - m_unsent);
            if (blockWritten())
                return;
            break;
        case Step::Tail:
            if (!all)
                return;
            // Byte RLE asks before its last literal whether the bytes left would pass the
            // threshold, and not again after it; the pixel schemes ask at the end.
            if (byteRle && m_decides && m_written + (m_units - m_at) > m_threshold) {
                m_raw = true;
                m_step = Step::Done;
                return;
            }
            for (qint64 from = m_at; from < m_units; from += 128)
                putLiteral(from, std::min<qint64>(128, m_units - from));
            m_at = m_units;
            m_step = Step::Done;
            if (!byteRle)
                passedThreshold();
            return;
        case Step::Done:
            return;
        }
    }
}

bool RleWriter::passedThreshold() {
    if (m_decides && m_written > m_threshold) {
        m_raw = true;
        m_step = Step::Done;
    }
    return m_raw;
}

void RleWriter::putRun(int count) {
    const std::uint8_t control = std::uint8_t(count - 1);
    put(&control, 1);
    put(m_runUnit, m_unit);
}

void RleWriter::putLiteral(qint64 from, qint64 count) {
    const std::uint8_t control = std::uint8_t(256 - count);
    put(&control, 1);
    put(m_pending.data() + (from - m_base) * m_unit, count * m_unit);
}

// Every run of equal words is one 12-bit word of up to 16 pixels. The words compare whole, so
// the padding's FFFF never joins a white pixel's 0FFF.
void RleWriter::feedTwelveBit(const std::uint8_t* data, qint64 size) {
    qint64 k = 0;
    auto take = [&](unsigned word) {
        if (m_wordRun > 0 && word == m_word && m_wordRun < 16) {
            ++m_wordRun;
            return;
        }
        if (m_wordRun > 0)
            putTwelveBitRun();
        m_word = word;
        m_wordRun = 1;
    };
    if (m_halfWord >= 0) {
        take(unsigned(m_halfWord) | (unsigned(data[0]) << 8));
        m_halfWord = -1;
        k = 1;
    }
    for (; k + 1 < size; k += 2)
        take(data[k] | (unsigned(data[k + 1]) << 8));
    if (k < size)
        m_halfWord = data[k];
}

void RleWriter::putTwelveBitRun() {
    const unsigned word = (m_word & 0x0FFF) | (unsigned(m_wordRun - 1) << 12);
    const std::uint8_t bytes[2] = {std::uint8_t(word), std::uint8_t(word >> 8)};
    put(bytes, 2);
}

// Packed bytes gather in a small block and reach `out` a block at a time.
void RleWriter::put(const std::uint8_t* data, qint64 size) {
    if (m_used + size > kBlock)
        flush();
    std::memcpy(m_block + m_used, data, size);
    m_used += int(size);
    m_written += size;
}

void RleWriter::flush() {
    m_out.append(reinterpret_cast<const char*>(m_block), m_used);
    m_used = 0;
}

namespace {

QByteArray packWhole(QByteArrayView raw, Compression scheme, bool wholeStream, bool* storedRaw) {
    QByteArray out;
    RleWriter writer(scheme, raw.size(), out, wholeStream);
    writer.feed(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size());
    writer.finish();
    *storedRaw = writer.storesRaw();
    return out;
}

} // namespace

QByteArray compress(QByteArrayView raw, Compression scheme) {
    if (scheme == NoCompression)
        return raw.toByteArray();
    bool storedRaw = false;
    return packWhole(raw, scheme, true, &storedRaw);
}

std::optional<QByteArray> compressedForm(QByteArrayView raw, Compression scheme) {
    if (scheme == NoCompression)
        return std::nullopt;
    bool storedRaw = false;
    QByteArray packed = packWhole(raw, scheme, false, &storedRaw);
    if (storedRaw)
        return std::nullopt;
    return packed;
}

PixelReader::PixelReader(QByteArrayView stored, Compression scheme)
    : m_in(stored), m_scheme(scheme), m_unit(unitSize(scheme)) {}

bool PixelReader::nextSegment() {
    m_phase = 0;
    if (m_scheme == NoCompression) {
        m_run = false;
        m_left = m_in.remaining();
        m_literal = *m_in.bytes(m_left);
    } else if (m_scheme == TwelveBitRle) {
        const auto word = m_in.u16();
        if (!word)
            return false;
        m_run = true;
        m_value[0] = std::uint8_t(*word & 0xFF);
        m_value[1] = std::uint8_t((*word >> 8) & 0x0F);
        m_left = 2 * (qint64(*word >> 12) + 1);
    } else {
        const auto control = m_in.u8();
        if (!control)
            return false;
        m_run = *control <= 0x7F;
        const qint64 count = m_run ? *control + 1 : 256 - *control;
        const auto bytes = m_in.bytes(m_run ? m_unit : count * m_unit);
        if (!bytes)
            return false;
        if (m_run)
            std::memcpy(m_value, bytes->data(), m_unit);
        else
            m_literal = *bytes;
        m_left = count * m_unit;
    }
    return m_left > 0;
}

// Unpacks whole 12-bit words straight from one checked piece of the data, as long as whole
// pixels are asked for, into `out` (or only passes over them without it); returns the bytes
// done. A word that reaches past `count` becomes the current run.
qint64 PixelReader::twelveBitWords(std::uint8_t* out, qint64 count) {
    // Every word gives at least one pixel, so no more words than pixels are needed.
    const qint64 words = std::min(m_in.remaining() / 2, count / 2);
    const qint64 start = m_in.pos();
    const auto piece = m_in.bytes(2 * words);
    if (!piece || words == 0)
        return 0;
    const auto* in = reinterpret_cast<const std::uint8_t*>(piece->data());
    qint64 done = 0, used = 0;
    // While a whole word surely fits (one gives at most 16 pixels), nothing needs cutting.
    if (out) {
        while (used < words && count - done >= 32) {
            const std::uint8_t lo = in[2 * used], hi = in[2 * used + 1] & 0x0F;
            const int pixels = (in[2 * used + 1] >> 4) + 1;
            ++used;
            std::uint8_t* o = out + done;
            for (int i = 0; i < pixels; ++i) {
                o[2 * i] = lo;
                o[2 * i + 1] = hi;
            }
            done += 2 * pixels;
        }
    } else {
        while (used < words && count - done >= 32)
            done += 2 * ((in[2 * used++ + 1] >> 4) + 1);
    }
    while (used < words && count - done >= 2) {
        const std::uint8_t lo = in[2 * used], hi = in[2 * used + 1] & 0x0F;
        const qint64 length = 2 * (qint64(in[2 * used + 1] >> 4) + 1);
        ++used;
        const qint64 n = std::min(length, count - done);
        if (out) {
            std::uint8_t* o = out + done;
            for (qint64 i = 0; i + 1 < n; i += 2) {
                o[i] = lo;
                o[i + 1] = hi;
            }
            if (n % 2)
                o[n - 1] = lo;
        }
        done += n;
        if (n < length) {
            m_run = true;
            m_value[0] = lo;
            m_value[1] = hi;
            m_phase = int(n % 2);
            m_left = length - n;
        }
    }
    m_in.seek(start + 2 * used);
    return done;
}

// The next `n` bytes of the current segment, at most what it has left.
void PixelReader::take(std::uint8_t* out, qint64 n) {
    if (!m_run) {
        if (out)
            std::memcpy(out, m_literal.data(), n);
        m_literal = m_literal.sliced(n);
    } else if (!out) {
        m_phase = int((m_phase + n) % m_unit);
    } else if (m_unit == 1) {
        std::memset(out, m_value[0], n);
    } else {
        for (qint64 i = 0; i < n; ++i) {
            out[i] = m_value[m_phase];
            m_phase = m_phase + 1 == m_unit ? 0 : m_phase + 1;
        }
    }
    m_left -= n;
}

bool PixelReader::read(std::uint8_t* out, qint64 count) {
    while (count > 0) {
        if (m_left == 0 && m_scheme == TwelveBitRle) {
            const qint64 done = twelveBitWords(out, count);
            if (out)
                out += done;
            count -= done;
            if (count == 0)
                break;
        }
        if (m_left == 0 && !nextSegment())
            return false;
        const qint64 n = std::min(count, m_left);
        take(out, n);
        if (out)
            out += n;
        count -= n;
    }
    return true;
}

bool PixelReader::skip(qint64 count) {
    return read(nullptr, count);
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

} // namespace sdk
