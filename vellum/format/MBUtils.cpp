#include "MBUtils.h"

namespace {

constexpr std::array<std::uint16_t, 256> makeCrcTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) : (crc << 1);
        table[i] = static_cast<std::uint16_t>(crc & 0xFFFF);
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> kCrcTable = makeCrcTable();

} // namespace

std::uint16_t UidCrc16(const std::uint8_t* data, std::ptrdiff_t length) {
    unsigned crc = 0;
    for (std::ptrdiff_t i = 0; i < length; ++i)
        crc = ((crc << 8) & 0xFFFF) ^ kCrcTable[((crc >> 8) ^ data[i]) & 0xFF];
    return static_cast<std::uint16_t>(crc);
}

std::array<std::uint8_t, 4> UidChecksum(std::span<const std::uint8_t, 12> uids) {
    std::array<std::uint8_t, 6> even{};
    std::array<std::uint8_t, 6> odd{};
    for (std::size_t i = 0; i < 6; ++i) {
        even[i] = uids[2 * i];
        odd[i] = uids[2 * i + 1];
    }
    const std::uint16_t cE = UidCrc16(even.data(), even.size());
    const std::uint16_t cO = UidCrc16(odd.data(), odd.size());
    return {static_cast<std::uint8_t>(cE & 0xFF), static_cast<std::uint8_t>(cE >> 8),
            static_cast<std::uint8_t>(cO & 0xFF), static_cast<std::uint8_t>(cO >> 8)};
}
