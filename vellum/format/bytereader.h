/*
 * Reads and appends little-endian integers. Multi-byte reads check their whole range once and then
 * dereference u8 without testing it; the append functions emit the same low-byte-first order. The
 * reader keeps only a view, so the underlying bytes must outlive it and whatever bytes() returns.
 */
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>

// The one way format code reads file data: every access checks, in 64 bits, that the bytes
// asked for lie inside the data, and answers nothing when they do not.
class ByteReader {
public:
    explicit ByteReader(QByteArrayView data) : m_data(data) {}

    std::uint64_t size() const { return static_cast<std::uint64_t>(m_data.size()); }

    bool contains(std::uint64_t offset, std::uint64_t length) const {
        // Subtracting instead of adding offset and length avoids wraparound, and the first test
        // keeps the subtraction from underflowing. With 10 bytes, offset 8 and length 4 fail as 4
        // > 2; offset 10 with length 0 passes.
        return offset <= size() && length <= size() - offset;
    }

    std::optional<std::uint8_t> u8(std::uint64_t offset) const {
        if (!contains(offset, 1))
            return std::nullopt;
        return static_cast<std::uint8_t>(m_data[static_cast<qsizetype>(offset)]);
    }

    std::optional<std::uint16_t> u16(std::uint64_t offset) const {
        if (!contains(offset, 2))
            return std::nullopt;
        return static_cast<std::uint16_t>(*u8(offset) | (*u8(offset + 1) << 8));
    }

    std::optional<std::uint32_t> u32(std::uint64_t offset) const {
        if (!contains(offset, 4))
            return std::nullopt;
        std::uint32_t value = 0;
        // Starts at the highest byte so the first one ends up lowest: 8F 5B 00 10 gives
        // 0x10005B8F.
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | *u8(offset + static_cast<std::uint64_t>(i));
        return value;
    }

    std::optional<QByteArrayView> bytes(std::uint64_t offset, std::uint64_t length) const {
        if (!contains(offset, length))
            return std::nullopt;
        return m_data.sliced(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
    }

private:
    QByteArrayView m_data;
};

inline void appendU8(QByteArray& out, std::uint8_t value) {
    out.append(static_cast<char>(value));
}

inline void appendU16(QByteArray& out, std::uint16_t value) {
    appendU8(out, value & 0xFF);
    appendU8(out, value >> 8);
}

inline void appendU32(QByteArray& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        appendU8(out, (value >> (8 * i)) & 0xFF);
}
