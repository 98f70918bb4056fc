#pragma once
// genaif's .aifb file: the captions, capabilities and MBM file of an AIF to build.

#include "aif.h"
#include "failure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <cstdint>

namespace sdk {

struct AifSpec {
    QString mbmFile;
    QList<AifCaption> captions;
    std::uint32_t hidden = 0;
    std::uint32_t embeddability = 0;
    std::uint32_t newfile = 0;
};

// The .aifb file's lines; a refusal is a ScriptError with its line and the tool's words.
common::Result<AifSpec> parseAifSpec(QByteArrayView text);

// The AIF of `spec` with the icons of `mbm`, laid out so that the MBM's bitmap records keep their
// offsets. `unicode` selects the Symbian 6 layout, otherwise that of EPOC release 5.
common::Result<QByteArray> makeAif(const AifSpec& spec, QByteArrayView mbm, std::uint32_t uid,
                                   bool unicode);

} // namespace sdk
