// The .aifb parser of genaif, and the AIF it writes from what it accepts.

#include "aif.h"
#include "mbm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QByteArray mbm = [] {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QByteArray record = sdk::makeRecord({image, 0, 0, sdk::Depth{2, false}}, true);
        return sdk::makeMbm({record, record});
    }();
    sdk::Error error;
    const auto spec = sdk::parseAifSpec(QByteArrayView(data, qsizetype(size)), &error);
    if (!spec)
        return 0;
    QString message;
    for (const bool unicode : {true, false}) {
        if (!sdk::makeAif(*spec, mbm, 0x101F7BF1, unicode, &message))
            std::abort(); // an .aifb that parses gives an AIF
    }
    return 0;
}
