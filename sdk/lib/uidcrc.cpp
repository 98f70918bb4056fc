/*
 * Computes a 16-bit CRC byte by byte from a table built at compile time, and uses it to guard
 * three UIDs: uidHeader writes them, then the checksum, for which uidChecksum runs crc16 over two
 * halves of the same twelve bytes.
 */
#include "uidcrc.h"

#include "lereader.h"

#include <array>

namespace sdk {

namespace {

constexpr std::array<std::uint16_t, 256> makeTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) : (crc << 1);
        table[i] = static_cast<std::uint16_t>(crc & 0xFFFF);
    }
    return table;
}

constexpr auto kTable = makeTable();

} // namespace

std::uint16_t crc16(QByteArrayView data, std::uint16_t crc) {
    for (const char c : data) {
        const auto b = static_cast<std::uint8_t>(c);
        // One lookup stands for eight single-bit steps: from crc 0, byte 0x01 picks entry 1 and
        // gives 0x1021.
        crc = static_cast<std::uint16_t>((crc << 8) ^ kTable[((crc >> 8) ^ b) & 0xFF]);
    }
    return crc;
}

std::uint32_t uidChecksum(std::uint32_t uid1, std::uint32_t uid2, std::uint32_t uid3) {
    QByteArray uids;
    LeWriter w(uids);
    w.u32(uid1);
    w.u32(uid2);
    w.u32(uid3);
    QByteArray even, odd;
    for (int i = 0; i < uids.size(); ++i)
        (i % 2 == 0 ? even : odd).append(uids[i]);
    return (std::uint32_t{crc16(odd)} << 16) | crc16(even);
}

QByteArray uidHeader(std::uint32_t uid1, std::uint32_t uid2, std::uint32_t uid3) {
    QByteArray out;
    LeWriter w(out);
    w.u32(uid1);
    w.u32(uid2);
    w.u32(uid3);
    w.u32(uidChecksum(uid1, uid2, uid3));
    return out;
}

} // namespace sdk
