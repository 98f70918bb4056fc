// bmconv's command files: split into arguments, then read as its command line.

#include "bmconvargs.h"
#include "failuretext.h"
#include "toolio.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sdk::silenceQtMessages(); // Qt complains about names holding a zero byte
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList args = sdk::commandFileArguments(text);
    const auto options = sdk::parseBmconvArguments(args);
    if (!options && sdk::englishText(options.failure()).isEmpty())
        std::abort(); // every refusal says why
    if (options && options->bitmaps.isEmpty())
        std::abort(); // an accepted command line names at least one bitmap
    return 0;
}
