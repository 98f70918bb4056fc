#pragma once

#include "bytereader.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>

namespace vellum {

// Bytes 0 to 3 of every AIF and MBM file: UID1, the direct-file-store UID 0x10000037.
inline constexpr std::array<std::uint8_t, 4> kFileStoreUid = {0x37, 0x00, 0x00, 0x10};

// UIDs 0x10000037, 0x10000042, 0 and their checksum: the header of the extracted icons file.
inline constexpr std::array<std::uint8_t, 16> kMbmHeader = {
    0x37, 0x00, 0x00, 0x10, 0x42, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x39, 0x64, 0x39, 0x47};

inline constexpr int kHeaderSize = 20;

// "0x" and the value in upper-case hexadecimal digits, at least `digits` of them.
inline QString hexNumber(std::uint32_t value, int digits) {
    return QStringLiteral("0x") +
           QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

// A UID text's value spells the four bytes in file order, most significant first; the phone reads
// those bytes as a little-endian number. This turns one into the other.
inline constexpr std::uint32_t byteSwapped(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

// UID2 of the AIF files of EPOC release 5, whose captions are 8-bit texts.
inline constexpr std::uint32_t kEpocR5AifUid = 0x1000006A;

// The closing block of the root stream that the editor writes for a file it did not open: the
// capability version 1 followed by twenty zero bytes.
inline QByteArray defaultCapabilities() {
    QByteArray block(21, '\0');
    block[0] = 1;
    return block;
}

// What both the AIF reader and the icons-file reader ask first: a whole header with UID1.
inline bool hasFileStoreHeader(const ByteReader& in) {
    const auto uid1 = in.bytes(0, kFileStoreUid.size());
    return in.size() >= kHeaderSize &&
           std::equal(kFileStoreUid.begin(), kFileStoreUid.end(), uid1->begin(),
                      [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
}
inline constexpr int kMaxCaptions = 127;
inline constexpr int kMaxCaptionLength = 63;
inline constexpr int kMaxMimeLength = 255;
inline constexpr int kMaxBitmaps = 254;
inline constexpr int kMaxIconWidth = 255;

// A caption with the language code of its entry in the root stream. Text is 8-bit: each
// character is one byte, mapped through Latin-1.
struct Caption {
    QString text;
    std::uint16_t language = 0;

    bool operator==(const Caption&) const = default;
};

} // namespace vellum
