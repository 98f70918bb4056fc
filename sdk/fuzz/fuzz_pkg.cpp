// The package script parser of makesis, and the SIS layout of whatever it accepts.

#include "pkgfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    parseAndLayOut(QByteArrayView(data, qsizetype(size)));
    return 0;
}
