#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace sdk {

inline constexpr std::uint32_t KDirectFileStoreUid = 0x10000037;
inline constexpr std::uint32_t KMultiBitmapFileUid = 0x10000042;
inline constexpr std::uint32_t KAifUnicodeUid = 0x10003A38;
inline constexpr std::uint32_t KAifEpocR5Uid = 0x1000006A;
inline constexpr std::uint32_t KSisEpocR6Uid = 0x10003A12;
inline constexpr std::uint32_t KInstallerUid = 0x10000419;

// CRC-16/XMODEM: polynomial 0x1021, initial 0, no reflection, no final XOR.
std::uint16_t crc16(QByteArrayView data, std::uint16_t crc = 0);

// The Symbian UID checksum: CRC of the even-offset bytes in the low half, of the odd-offset bytes
// in the high half.
std::uint32_t uidChecksum(std::uint32_t uid1, std::uint32_t uid2, std::uint32_t uid3);

// The 16 bytes that start every file here: three UIDs and their checksum.
QByteArray uidHeader(std::uint32_t uid1, std::uint32_t uid2, std::uint32_t uid3);

} // namespace sdk
