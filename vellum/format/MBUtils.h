#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// CRC-16/XMODEM (polynomial 0x1021, initial 0, no reflection, no final XOR), the Symbian UID
// checksum's building block. A length of 0 or less gives 0.
std::uint16_t UidCrc16(const std::uint8_t* data, std::ptrdiff_t length);

// The four checksum bytes (file order) for the first 12 bytes of a file-store header: the CRC
// of the even-offset bytes, low byte first, then the CRC of the odd-offset bytes.
std::array<std::uint8_t, 4> UidChecksum(std::span<const std::uint8_t, 12> uids);
