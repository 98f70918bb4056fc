// MBM reading as genaif and bmconv -u do it.

#include "aif.h"
#include "mbm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    QString error;
    if (const auto mbm = sdk::parseMbm(bytes, &error)) {
        for (const sdk::MbmBitmap& bitmap : mbm->bitmaps)
            sdk::decodeBitmap(bitmap, &error);
    }
    sdk::AifSpec spec;
    spec.captions = {{1, "Abc"}, {3, "Abc"}};
    sdk::makeAif(spec, bytes, 0x101F7BF1, true, &error);
    return 0;
}
