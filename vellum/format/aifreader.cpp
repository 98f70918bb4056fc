/*
 * Turns the SDK reader's result into the editor's form: 8-bit strings become QString through
 * Latin-1, one character per byte, while the icon and capability blocks are moved across.
 */
#include "aifreader.h"

#include "aif.h"

namespace vellum {

QString uidText(std::uint32_t uid) {
    // 0x10005B8F swaps to 0x8F5B0010, and mid(2) drops the "0x", leaving "8F5B0010".
    return hexNumber(byteSwapped(uid), 8).mid(2);
}

common::Result<AifContents> readAif(QByteArrayView file) {
    common::Result<sdk::AifFile> read = sdk::readAif(file);
    if (!read)
        return read.failure();
    AifContents aif;
    aif.uid2 = read->uid2;
    aif.uid3 = read->uid3;
    for (const sdk::AifCaption& caption : read->captions)
        aif.captions.append({QString::fromLatin1(caption.text), caption.language});
    aif.mime = QString::fromLatin1(read->mime);
    aif.bitmapCount = read->bitmaps;
    aif.mbm = std::move(read->icons);
    aif.capabilities = std::move(read->capabilities);
    return aif;
}

} // namespace vellum
