// The AIF specification file parser of genaif.

#include "aif.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sdk::Error error;
    sdk::parseAifSpec(QByteArrayView(data, qsizetype(size)), &error);
    return 0;
}
