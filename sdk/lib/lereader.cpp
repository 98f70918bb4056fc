#include "lereader.h"

namespace sdk {

bool LeReader::seek(qint64 offset) {
    if (!contains(offset, 0))
        return false;
    m_pos = offset;
    return true;
}

std::optional<std::uint8_t> LeReader::u8() {
    return advanced(u8At(m_pos), 1);
}

std::optional<std::uint16_t> LeReader::u16() {
    return advanced(u16At(m_pos), 2);
}

std::optional<std::uint32_t> LeReader::u32() {
    return advanced(u32At(m_pos), 4);
}

std::optional<QByteArrayView> LeReader::bytes(qint64 count) {
    return advanced(bytesAt(m_pos, count), count);
}

std::optional<std::uint8_t> LeReader::u8At(qint64 offset) const {
    if (!contains(offset, 1))
        return std::nullopt;
    return static_cast<std::uint8_t>(m_data[offset]);
}

std::optional<std::uint16_t> LeReader::u16At(qint64 offset) const {
    if (!contains(offset, 2))
        return std::nullopt;
    return static_cast<std::uint16_t>(*u8At(offset) | (*u8At(offset + 1) << 8));
}

std::optional<std::uint32_t> LeReader::u32At(qint64 offset) const {
    if (!contains(offset, 4))
        return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | *u8At(offset + i);
    return v;
}

std::optional<QByteArrayView> LeReader::bytesAt(qint64 offset, qint64 count) const {
    if (!contains(offset, count))
        return std::nullopt;
    return m_data.sliced(offset, count);
}

void LeWriter::u8(std::uint32_t v) {
    m_out.append(static_cast<char>(v & 0xFF));
}

void LeWriter::u16(std::uint32_t v) {
    u8(v);
    u8(v >> 8);
}

void LeWriter::u32(std::uint32_t v) {
    u16(v);
    u16(v >> 16);
}

void LeWriter::patch16(qint64 offset, std::uint32_t v) {
    m_out[offset] = static_cast<char>(v & 0xFF);
    m_out[offset + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void LeWriter::patch32(qint64 offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        m_out[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

} // namespace sdk
