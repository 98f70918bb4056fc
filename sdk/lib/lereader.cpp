/*
 * Reads and writes little-endian numbers in a block of bytes. A read first asks has for enough
 * bytes and otherwise returns nullopt with the position unmoved; the writer appends, and its patch
 * methods overwrite bytes already there.
 */
#include "lereader.h"

namespace sdk {

bool LeReader::seek(qint64 offset) {
    // The end itself is allowed, as the position after the last byte.
    if (offset < 0 || offset > m_data.size())
        return false;
    m_pos = offset;
    return true;
}

std::optional<std::uint8_t> LeReader::u8() {
    if (!has(1))
        return std::nullopt;
    return static_cast<std::uint8_t>(m_data[m_pos++]);
}

std::optional<std::uint16_t> LeReader::u16() {
    if (!has(2))
        return std::nullopt;
    const auto b0 = static_cast<std::uint8_t>(m_data[m_pos]);
    const auto b1 = static_cast<std::uint8_t>(m_data[m_pos + 1]);
    m_pos += 2;
    return static_cast<std::uint16_t>(b0 | (b1 << 8));
}

std::optional<std::uint32_t> LeReader::u32() {
    if (!has(4))
        return std::nullopt;
    std::uint32_t v = 0;
    // From the highest byte down: 78 56 34 12 gives 0x12345678.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(m_data[m_pos + i]);
    m_pos += 4;
    return v;
}

std::optional<QByteArrayView> LeReader::bytes(qint64 count) {
    if (!has(count))
        return std::nullopt;
    // Shares the reader's bytes without copying, so they must outlive the view.
    const QByteArrayView view = m_data.sliced(m_pos, count);
    m_pos += count;
    return view;
}

std::optional<std::uint32_t> LeReader::u32At(qint64 offset) const {
    // A second reader does the seeking, which keeps this one's position.
    LeReader r(m_data);
    if (!r.seek(offset))
        return std::nullopt;
    return r.u32();
}

std::optional<std::uint16_t> LeReader::u16At(qint64 offset) const {
    LeReader r(m_data);
    if (!r.seek(offset))
        return std::nullopt;
    return r.u16();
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

// Both bytes must already have been written.
void LeWriter::patch16(qint64 offset, std::uint32_t v) {
    m_out[offset] = static_cast<char>(v & 0xFF);
    m_out[offset + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void LeWriter::patch32(qint64 offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        m_out[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

} // namespace sdk
