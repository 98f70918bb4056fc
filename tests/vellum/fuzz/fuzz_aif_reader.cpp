// Any bytes as an AIF file: the reader must refuse or succeed without reading outside them, and
// a file it accepts must give icons that the MBM reader takes, with as many bitmaps as it says.
#include "aifreader.h"
#include "mbm.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray copy(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto read = vellum::readAif(copy);
    if (!read)
        return 0;
    const auto icons = sdk::parseMbm(read->mbm);
    if (!icons || icons->bitmaps.size() != read->bitmapCount || read->bitmapCount % 2 != 0)
        std::abort();
    return 0;
}
