#pragma once

#include "aifformat.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace vellum {

inline constexpr char kWrongIconsFile[] = "Wrong icons file!";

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

struct AifWriteResult {
    QString error; // empty on success; otherwise why nothing can be written
    QByteArray bytes;

    bool ok() const { return error.isEmpty(); }
};

// Builds a whole AIF file afresh. Values that the layout cannot hold are refused, never cut.
// Captions are written as the text of a Symbian 6 AIF (length byte 4 x L), or as 8-bit texts
// (4 x L + 2) when the AIF ID is that of EPOC release 5, as genaif writes each.
AifWriteResult writeAif(const AifWriteInput& input);

// The editor's hexadecimal text rule: without a "$" one is put in front; the text must then be
// the "$" (after optional leading blanks and a sign) and one or more hexadecimal digits whose
// value fits in 32 bits. Anything else does not convert.
std::optional<std::uint32_t> hexTextValue(const QString& text);

} // namespace vellum
