#pragma once

#include "aifformat.h"
#include "failure.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace vellum {

struct AifWriteInput {
    QString uid2Text; // "AIF ID:", eight hexadecimal digits in file order
    QString uid3Text; // "App ID:"
    QList<Caption> captions;
    QString mime;
    QByteArray iconsFile; // the whole MBM file whose icons the AIF file takes
    // The root stream's closing block, written as it stands: what the opened file held, or the
    // default block for a file made from scratch.
    QByteArray capabilities = defaultCapabilities();
};

// Builds a whole AIF file afresh through the SDK library's writer, from the editor's texts:
// first the icons file, then the UID texts, then the texts' characters, then what the layout
// holds. Values that it cannot hold are refused, never cut.
common::Result<QByteArray> writeAif(const AifWriteInput& input);

// The editor's hexadecimal text rule: without a "$" one is put in front; the text must then be
// the "$" (after optional leading blanks and a sign) and one or more hexadecimal digits whose
// value fits in 32 bits. Anything else does not convert.
std::optional<std::uint32_t> hexTextValue(const QString& text);

// The UID that a UID field's text names, as the phone reads it. The field spells the four bytes
// in file order ("8F5B0010", by the rule above); a text in the form the SDK and the phone name a
// UID by ("0x10005B8F", hexadecimal digits after the "0x" that fit in 32 bits, as the tools read
// it) is taken as that UID, so 0x10005B8F and 8F5B0010 write the same bytes.
std::optional<std::uint32_t> uidOfText(const QString& text);

} // namespace vellum
