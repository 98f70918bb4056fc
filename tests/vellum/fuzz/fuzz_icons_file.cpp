// Any bytes as the icons file of a save: the writer must refuse or build a file without
// reading outside them, and what it builds must read back with the same captions.
#include "aifreader.h"
#include "aifwriter.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vellum::AifWriteInput input;
    input.uid2Text = QStringLiteral("10003A38");
    input.uid3Text = QStringLiteral("1000ABCD");
    input.captions = {{QStringLiteral("Clock"), 1}, {QStringLiteral("Uhr"), 3}};
    input.mime = QStringLiteral("text/plain");
    input.iconsFile = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const vellum::AifWriteResult written = vellum::writeAif(input);
    if (!written.ok())
        return 0;
    const vellum::AifReadResult read = vellum::readAif(written.bytes);
    if (!read.ok() || read.aif.captions != input.captions || read.aif.mime != input.mime)
        std::abort();
    return 0;
}
