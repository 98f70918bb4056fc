// Any bytes as the icons file of a save: the writer must refuse or build a file without
// reading outside them, and what it builds must read back with the same captions and icons.
#include "aifreader.h"
#include "aifwriter.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vellum::AifWriteInput input;
    input.uid2Text = QStringLiteral("383A0010");
    input.uid3Text = QStringLiteral("CDAB0010");
    input.captions = {{QStringLiteral("Clock"), 1}, {QStringLiteral("Uhr"), 3}};
    input.mime = QStringLiteral("text/plain");
    input.iconsFile = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto written = vellum::writeAif(input);
    if (!written)
        return 0;
    const auto read = vellum::readAif(*written);
    if (!read || read->captions != input.captions || read->mime != input.mime)
        std::abort();
    // Saving what was opened writes the same file again.
    vellum::AifWriteInput again = input;
    again.iconsFile = read->mbm;
    again.capabilities = read->capabilities;
    const auto second = vellum::writeAif(again);
    if (!second || *second != *written)
        std::abort();
    return 0;
}
