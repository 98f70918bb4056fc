#pragma once

// Small AIF and MBM files built byte by byte from the layout, independent of the code under
// test, so that a test can show exactly the file that exposes a fault.

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstdint>

namespace fixture {

inline void u8(QByteArray& out, std::uint32_t v) {
    out.append(static_cast<char>(v & 0xFF));
}
inline void u16(QByteArray& out, std::uint32_t v) {
    u8(out, v);
    u8(out, v >> 8);
}
inline void u32(QByteArray& out, std::uint32_t v) {
    u16(out, v & 0xFFFF);
    u16(out, v >> 16);
}
inline void put32(QByteArray& out, qsizetype at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// A bitmap record of an 8-bit colour bitmap: the 40-byte header, then its pixel data as stored
// with `compression` (0: none, 1: byte RLE).
inline QByteArray bitmapRecord(std::uint32_t width, std::uint32_t height, std::uint32_t compression,
                               const QByteArray& data) {
    QByteArray r;
    const auto length = static_cast<std::uint32_t>(40 + data.size());
    for (std::uint32_t v : {length, 40u, width, height, 0u, 0u, 8u, 1u, 0u, compression})
        u32(r, v);
    return r + data;
}

// An uncompressed one, every pixel `fill`.
inline QByteArray bitmapRecord(std::uint32_t width, std::uint32_t height, char fill = 0x11) {
    const std::uint32_t pixels = ((width + 3) / 4 * 4) * height;
    return bitmapRecord(width, height, 0, QByteArray(static_cast<qsizetype>(pixels), fill));
}

// A byte RLE stream of `count` bytes of `value`: runs of up to 128.
inline QByteArray byteRuns(qint64 count, char value) {
    QByteArray stream;
    for (; count > 0; count -= 128) {
        u8(stream, static_cast<std::uint32_t>(std::min<qint64>(count, 128) - 1));
        stream.append(value);
    }
    return stream;
}

struct Mbm {
    QByteArray bytes;
    QList<std::uint32_t> offsets; // of each bitmap record
    std::uint32_t trailer = 0;
};

inline Mbm mbmFile(const QList<QByteArray>& records) {
    Mbm m;
    m.bytes = hex("37000010420000100000000039643947");
    u32(m.bytes, 0);
    for (const QByteArray& r : records) {
        m.offsets.append(static_cast<std::uint32_t>(m.bytes.size()));
        m.bytes.append(r);
    }
    m.trailer = static_cast<std::uint32_t>(m.bytes.size());
    put32(m.bytes, 16, m.trailer);
    u32(m.bytes, static_cast<std::uint32_t>(records.size()));
    for (std::uint32_t o : m.offsets)
        u32(m.bytes, o);
    return m;
}

// Two icons, each a bitmap followed by its mask.
inline Mbm twoIconMbm() {
    return mbmFile({bitmapRecord(42, 29, 0x21), bitmapRecord(42, 29, 0x00),
                    bitmapRecord(44, 44, 0x33), bitmapRecord(44, 44, 0x00)});
}

struct CaptionEntry {
    QByteArray text;
    std::uint16_t language;
    int lengthByte = -1; // -1: 4 x length, as the writer and genaif -u write it
};

struct AifLayout {
    QByteArray uid2 = hex("383A0010");
    QByteArray uid3 = hex("78563412");
    QByteArray iconData;              // bytes 20 to F - 1
    QList<std::uint32_t> iconOffsets; // icon entries
    int bitmapCount = -1;             // -1: two per icon entry
    QList<CaptionEntry> captions;
    QByteArray mime;
    QByteArray beforeRoot;     // extra bytes between the regions and the root
    int captionCountByte = -1; // -1: 2 x n
};

struct Aif {
    QByteArray bytes;
    std::uint32_t root = 0;
    QList<std::uint32_t> captionOffsets;
};

// An AIF file in the editor's arrangement: header, icon data, captions, MIME text, root stream.
inline Aif aifFile(const AifLayout& s) {
    Aif a;
    a.bytes = hex("37000010") + s.uid2 + s.uid3 + hex("00000000");
    u32(a.bytes, 0);
    a.bytes.append(s.iconData);
    for (const CaptionEntry& c : s.captions) {
        a.captionOffsets.append(static_cast<std::uint32_t>(a.bytes.size()));
        u8(a.bytes, c.lengthByte < 0 ? 4 * c.text.size() : c.lengthByte);
        a.bytes.append(c.text);
    }
    a.bytes.append(s.mime);
    a.bytes.append(s.beforeRoot);
    a.root = static_cast<std::uint32_t>(a.bytes.size());
    put32(a.bytes, 16, a.root);
    u8(a.bytes, s.captionCountByte < 0 ? 2 * s.captions.size() : s.captionCountByte);
    for (qsizetype i = 0; i < s.captions.size(); ++i) {
        u32(a.bytes, a.captionOffsets[i]);
        u16(a.bytes, s.captions[i].language);
    }
    u8(a.bytes, s.bitmapCount < 0 ? 2 * s.iconOffsets.size() : s.bitmapCount);
    for (std::uint32_t o : s.iconOffsets) {
        u32(a.bytes, o);
        u16(a.bytes, 0x2A);
    }
    u8(a.bytes, 1);
    a.bytes.append(QByteArray(20, '\0'));
    return a;
}

// An AIF file holding the icons of `mbm`, at the same offsets, as genaif arranges it.
inline AifLayout layoutWithIcons(const Mbm& mbm) {
    AifLayout s;
    s.iconData = mbm.bytes.mid(20, mbm.trailer - 20);
    for (qsizetype i = 0; i + 1 < mbm.offsets.size(); i += 2)
        s.iconOffsets.append(mbm.offsets[i]);
    s.bitmapCount = static_cast<int>(mbm.offsets.size());
    return s;
}

inline std::uint32_t le32(const QByteArray& b, qsizetype at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

} // namespace fixture
