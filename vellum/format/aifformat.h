#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace vellum {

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

// The editor writes one byte of each icon's width (and a zero byte after it).
inline constexpr std::uint32_t kMaxIconWidth = 255;

// The closing block of the root stream that the editor writes for a file it did not open: the
// capability version 1 followed by twenty zero bytes.
inline QByteArray defaultCapabilities() {
    QByteArray block(21, '\0');
    block[0] = 1;
    return block;
}

// A caption with the language code of its entry in the root stream. Text is 8-bit: each
// character is one byte, mapped through Latin-1.
struct Caption {
    QString text;
    std::uint16_t language = 0;

    bool operator==(const Caption&) const = default;
};

} // namespace vellum
