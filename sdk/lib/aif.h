#pragma once
// The AIF file of Symbian OS 6.1 and EPOC release 5: a 20-byte header, the icons and their masks
// as MBM bitmap records at their own offsets, the caption streams, the MIME text and the root
// stream (caption table, icon table, capabilities). Read and written here for every program.

#include "failure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstdint>

namespace sdk {

// What the layout's fields can hold.
inline constexpr int kMaxAifCaptions = 127;  // the count byte holds 2 x n
inline constexpr int kMaxCaptionLength = 63; // the length byte holds 4 x L (+ 2)
inline constexpr int kMaxMimeLength = 255;   // as the editor writes it
inline constexpr int kMaxAifBitmaps = 254;   // the icon count byte holds 2 x icons
inline constexpr int kAifHeaderLength = 20;  // UIDs, checksum and the root offset

struct AifCaption {
    std::uint16_t language = 0;
    QByteArray text; // one byte a character: Latin-1, which is what the phone shows
};

// Bytes that Symbian's compressed Unicode reads as commands rather than as characters (0x01 to
// 0x08, 0x0B, 0x0C, 0x0E to 0x1F); a caption holding one would read as something else on the
// phone.
bool isCompressionCommand(std::uint8_t c);
// Whether a caption can stand in an AIF file: 1 to kMaxCaptionLength characters, none of which
// the phone reads as a command of its compressed Unicode.
common::Failure checkCaption(QByteArrayView text);

// An AIF file as read.
struct AifFile {
    std::uint32_t uid2 = 0; // as the phone reads it: bytes 4 to 7, little-endian
    std::uint32_t uid3 = 0; // the application's UID, bytes 8 to 11
    QList<AifCaption> captions;
    QByteArray mime;
    // The icons and their masks as an MBM file: the bitmap records at the offsets they have in
    // the AIF file, and a trailer that lists each icon and the mask behind it.
    QByteArray icons;
    int bitmaps = 0; // in `icons`: two for each icon
    // Everything behind the icon table: the application's capabilities (version,
    // embeddability, new-file support, hidden, and more in files of the SDK's tools).
    QByteArray capabilities;
};

// Reads a whole AIF file. Every offset and length is checked against the file before it is used,
// and the icons taken out must be whole bitmaps (checkBitmaps), or the file is refused as damaged.
//
// A caption's length byte h gives (h - 2) div 4 + 1 characters, or (h - 2) / 4 when its bit 1
// marks an 8-bit text; an odd caption count byte 2n + 1 gives n captions, and an odd icon count
// byte 2n + 1 gives n icons. The MIME text is the bytes between the last caption and the root
// stream, read only when they are at least two (they begin one byte behind the last caption).
common::Result<AifFile> readAif(QByteArrayView file);

// The icons of an MBM file as an AIF file takes them: each icon's bitmap, with its mask lying
// right behind it.
struct AifIcons {
    struct Icon {
        std::uint32_t offset = 0; // of its bitmap record, the same in the MBM and the AIF file
        std::uint32_t width = 0;  // in pixels
    };
    QByteArrayView records; // the MBM's bytes 20 up to its trailer
    std::uint32_t trailer = 0;
    int bitmaps = 0;
    QList<Icon> icons;
};

// Takes the icons of `mbm` (which must outlive the result): an even number of whole bitmaps up
// to kMaxAifBitmaps, none only where `allowNone`, each icon at most `maxWidth` pixels wide (and
// never more than the 65535 of its two bytes).
common::Result<AifIcons> aifIconsOf(QByteArrayView mbm, std::uint32_t maxWidth, bool allowNone);

// What a new AIF file holds besides its icons.
struct AifContents {
    std::uint32_t uid2 = 0;
    std::uint32_t uid3 = 0;
    QList<AifCaption> captions;
    QByteArray mime;
    QByteArray capabilities; // the root stream's closing block, written as it stands
};

// The whole AIF file. Captions are written as 8-bit texts (length byte 4 x L + 2) when UID2 is
// that of EPOC release 5, else as the Symbian 6 texts (4 x L). What the layout cannot hold, or
// the reader would not give back, is refused, never cut.
common::Result<QByteArray> writeAif(const AifContents& contents, const AifIcons& icons);

} // namespace sdk
