// BMP decoding as bmconv does it, then every depth through encoding and RLE and back.

#include "bmp.h"
#include "mbm.h"
#include "toolio.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sdk::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const auto input = sdk::readBmp(bytes, &error);
    if (!input || qint64(input->image.width()) * input->image.height() > 256 * 256)
        return 0;
    for (const char* name : {"1", "2", "4", "8", "c4", "c8", "c12", "c16", "c24"}) {
        const sdk::Depth depth = *sdk::depthFromName(QString::fromLatin1(name));
        const QByteArray raw = sdk::encodePixels(input->image, depth);
        const sdk::Compression scheme = sdk::compressionFor(depth.bpp);
        const auto back = sdk::decompress(sdk::compress(raw, scheme), scheme, raw.size());
        if (!back || *back != raw)
            std::abort(); // the RLE must give back exactly what it packed
    }
    return 0;
}
