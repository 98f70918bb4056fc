/*
 * Hands a raw byte range to the library CRC without copying it.
 */
#include "MBUtils.h"

#include "uidcrc.h"

std::uint16_t UidCrc16(const std::uint8_t* data, std::ptrdiff_t length) {
    if (length <= 0)
        return 0;
    return sdk::crc16(QByteArrayView(data, length));
}
