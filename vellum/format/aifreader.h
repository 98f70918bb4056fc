#pragma once

#include "aifformat.h"
#include "failure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace vellum {

// An AIF file as the editor shows it.
struct AifContents {
    std::uint32_t uid2 = 0; // as the phone reads it
    std::uint32_t uid3 = 0;
    QList<Caption> captions; // in the order of the root stream's entries
    QString mime;
    int bitmapCount = 0; // the bitmaps taken out, two per icon
    QByteArray mbm;      // the icons taken out as a multi-bitmap file
    // Everything behind the icon entries, which the editor does not show and a save writes back
    // as it stands.
    QByteArray capabilities;
};

// Interprets a whole AIF file through the SDK library's reader; its refusals are the reader's.
common::Result<AifContents> readAif(QByteArrayView file);

// Eight upper-case hexadecimal digits spelling the UID's four bytes in file order.
QString uidText(std::uint32_t uid);

} // namespace vellum
