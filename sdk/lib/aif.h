#pragma once

#include "error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace sdk {

struct AifCaption {
    std::uint16_t language = 0;
    QByteArray text; // one byte a character, as the .aifb file holds it
};

struct AifSpec {
    QString mbmFile;
    QList<AifCaption> captions;
    std::uint32_t hidden = 0;
    std::uint32_t embeddability = 0;
    std::uint32_t newfile = 0;
};

// The Symbian language code of a name such as "ELangGerman", ignoring case.
std::optional<std::uint16_t> languageCode(QStringView name);

std::optional<AifSpec> parseAifSpec(QByteArrayView text, Error* error);

// The AIF of `spec` with the icons of `mbm`, laid out so that the MBM's bitmap records keep their
// offsets. `unicode` selects the Symbian 6 layout, otherwise that of EPOC release 5.
std::optional<QByteArray> makeAif(const AifSpec& spec, QByteArrayView mbm, std::uint32_t uid,
                                  bool unicode, QString* error);

} // namespace sdk
