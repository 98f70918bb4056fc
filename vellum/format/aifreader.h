#pragma once

#include "aifformat.h"

#include <QByteArray>
#include <QByteArrayView>

namespace vellum {

inline constexpr char kWrongFileFormat[] = "Wrong file format!";

struct AifContents {
    std::array<std::uint8_t, 4> uid2{}; // bytes 4 to 7, in file order
    std::array<std::uint8_t, 4> uid3{}; // bytes 8 to 11, in file order
    QList<Caption> captions;            // in the order of the root stream's entries
    QString mime;
    int bitmapCount = 0; // the icon count byte: bitmaps, two per icon
    QByteArray mbm;      // the icons taken out as a multi-bitmap file
    // Everything behind the icon entries: the application's capabilities (version,
    // embeddability, new-file support, hidden flag, and more in files of the SDK's tools),
    // which the editor does not show and a save writes back as it stands.
    QByteArray capabilities;
};

struct AifReadResult {
    QString error; // empty on success; otherwise the text to show, and `aif` is empty
    AifContents aif;

    bool ok() const { return error.isEmpty(); }
};

// Interprets a whole AIF file. Every offset and length taken from the file is checked against
// it before use; a file that points outside itself is refused like one of the wrong format.
AifReadResult readAif(QByteArrayView file);

// Eight upper-case hexadecimal digits spelling the four bytes in file order.
QString uidText(const std::array<std::uint8_t, 4>& uid);

} // namespace vellum
