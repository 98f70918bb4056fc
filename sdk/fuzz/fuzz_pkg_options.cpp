// Options lines and file options: the input follows an options line's "!(" and, as a second
// try, a file line's first comma, inside a valid script.

#include "pkgfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray head("&EN,GE,FR\n#{\"A\",\"B\",\"C\"},(0x1),1,0,0,TYPE=SA\n");
    parseAndLayOut(head + "!(" + input + "\nIF option1 \"a\"-\"c:\\a\" ENDIF\n");
    parseAndLayOut(head + "\"a\"-\"!:\\a\"," + input + "\n");
    return 0;
}
