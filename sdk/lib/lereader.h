#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

namespace sdk {

// Every read of file data goes through this reader: each access checks the remaining length
// first, so no offset taken from a file ever reaches a pointer unchecked.
class LeReader {
public:
    explicit LeReader(QByteArrayView data) : m_data(data) {}

    qint64 size() const { return m_data.size(); }
    qint64 pos() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    qint64 remaining() const { return m_data.size() - m_pos; }

    // Moves to an absolute offset; false (and no move) when it lies outside the data.
    bool seek(qint64 offset);
    bool has(qint64 count) const { return count >= 0 && count <= remaining(); }

    std::optional<std::uint8_t> u8();
    std::optional<std::uint16_t> u16();
    std::optional<std::uint32_t> u32();
    std::optional<QByteArrayView> bytes(qint64 count);

    // Reads at an absolute offset without moving.
    std::optional<std::uint32_t> u32At(qint64 offset) const;
    std::optional<std::uint16_t> u16At(qint64 offset) const;

private:
    QByteArrayView m_data;
    qint64 m_pos = 0;
};

// Appends little-endian integers to a byte buffer.
class LeWriter {
public:
    explicit LeWriter(QByteArray& out) : m_out(out) {}

    void u8(std::uint32_t v);
    void u16(std::uint32_t v);
    void u32(std::uint32_t v);
    void bytes(QByteArrayView data) { m_out.append(data.data(), data.size()); }
    qint64 pos() const { return m_out.size(); }
    // Overwrite bytes already written.
    void patch16(qint64 offset, std::uint32_t v);
    void patch32(qint64 offset, std::uint32_t v);

private:
    QByteArray& m_out;
};

} // namespace sdk
