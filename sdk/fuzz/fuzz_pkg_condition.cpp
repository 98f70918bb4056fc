// The condition grammar: the input stands as the expression of an IF inside a valid script, with
// an ELSEIF, an ELSE and options around it, so that every run reaches the expression parser.

#include "pkgfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray script("&EN,GE\n#{\"A\",\"B\"},(0x1),1,0,0\n!({\"o\",\"p\"},{\"q\",\"r\"})\nIF ");
    script += QByteArrayView(data, qsizetype(size));
    script += "\n\"a\"-\"c:\\a\"\nELSEIF option2\n{\"b\" \"c\"}-\"c:\\b\"\nELSE\n@\"x.sis\",(0x2)\n"
              "ENDIF\n";
    parseAndLayOut(script);
    return 0;
}
