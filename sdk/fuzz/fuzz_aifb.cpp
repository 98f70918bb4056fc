// The .aifb parser of genaif, and the AIF it writes from what it accepts.

#include "aifb.h"
#include "mbmimage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QByteArray mbm = [] {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QByteArray record = sdk::makeRecord({image, 0, 0, sdk::Depth{2, false}}, true);
        return sdk::makeMbm({record, record});
    }();
    const auto spec = sdk::parseAifSpec(QByteArrayView(data, qsizetype(size)));
    if (!spec)
        return 0;
    for (const bool unicode : {true, false}) {
        const auto aif = sdk::makeAif(*spec, mbm, 0x101F7BF1, unicode);
        if (!aif)
            std::abort(); // an .aifb that parses gives an AIF
        const auto back = sdk::readAif(*aif);
        if (!back || back->captions.size() != spec->captions.size())
            std::abort(); // and the AIF reads back with its captions
    }
    return 0;
}
