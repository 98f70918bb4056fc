#pragma once

#include <cstddef>
#include <cstdint>

// CRC-16/XMODEM (polynomial 0x1021, initial 0, no reflection, no final XOR), the Symbian UID
// checksum's building block: the SDK library's one, under the name the editor knows it by. A
// length of 0 or less gives 0.
std::uint16_t UidCrc16(const std::uint8_t* data, std::ptrdiff_t length);
