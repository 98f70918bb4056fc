// Any bytes as an AIF file: the reader must refuse or succeed without reading outside them,
// and a file it accepts must give an extracted icons file whose trailer lies inside it.
#include "aifreader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray copy(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const vellum::AifReadResult result = vellum::readAif(copy);
    if (!result.ok())
        return 0;
    const QByteArray& mbm = result.aif.mbm;
    if (mbm.size() < 20)
        std::abort();
    const auto trailer = static_cast<std::uint32_t>(static_cast<std::uint8_t>(mbm[16])) |
                         static_cast<std::uint32_t>(static_cast<std::uint8_t>(mbm[17])) << 8 |
                         static_cast<std::uint32_t>(static_cast<std::uint8_t>(mbm[18])) << 16 |
                         static_cast<std::uint32_t>(static_cast<std::uint8_t>(mbm[19])) << 24;
    if (std::uint64_t{trailer} + 4 + 4 * std::uint64_t(result.aif.bitmapCount) !=
        static_cast<std::uint64_t>(mbm.size()))
        std::abort();
    return 0;
}
