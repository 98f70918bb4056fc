// genaif: an .aifb file and the MBM it names to a Symbian AIF file.

#include "aifb.h"
#include "failuretext.h"
#include "fileio.h"
#include "mbm.h"
#include "readfile.h"
#include "safefile.h"
#include "toolio.h"

namespace {

// Builds an AIF file from a UID, a spec file and the MBM that the spec names, in one straight run
// through main. The MBM's path is known only after the spec has been parsed, so the check that the
// output replaces neither input sits between parsing and opening the MBM. The first step that
// fails reports its reason and ends with exit code 1. The output is touched only in the last step,
// when the whole AIF is in memory.
const char kTool[] = "genaif";

const char kUsage[] =
    "Usage: genaif [-u] UID specfile aiffile\n"
    "\n"
    "Builds the application information file aiffile for the application UID (0x and\n"
    "hexadecimal digits, or decimal digits: 0x3039 and 12345 are the same; at most 32 bits)\n"
    "from the .aifb file specfile and the MBM file that its mbmfile= line names (relative to\n"
    "the current folder). The MBM holds icon and mask pairs.\n"
    "  -u         the Symbian 6 (Unicode) layout; without it the EPOC release 5 layout\n"
    "  -h, --help show this text;  --version  show the version\n"
    "\n"
    "specfile lines, keyword=value, keywords in any case, nothing trimmed but the line end:\n"
    "  mbmfile=icons.mbm    the MBM file\n"
    "  hidden=, embeddability=, newfile=   numbers, default 0\n"
    "  ELangEnglish=Caption and every other language of Symbian's TLanguage (ELangTest,\n"
    "       ELangEnglish ... ELangThai, ELangAfrikaans ... ELangZulu): that language's caption,\n"
    "       1 to 63 characters, none of the control characters 0x01-0x08, 0x0B, 0x0C and\n"
    "       0x0E-0x1F (the phone reads them as commands of its compressed Unicode)\n"
    "       A caption may be written in Latin-1 or UTF-8; it is stored as Latin-1, which is\n"
    "       what the phone reads, so characters beyond Latin-1 are refused.\n"
    "Lines starting with # are comments; empty lines are skipped.\n"
    "In every path \"\\\" is a folder separator too, and a name that does not exist as written\n"
    "is looked up in its folder ignoring case.\n"
    "\n"
    "Exit code 0 on success, 1 on any error. The AIF file appears complete or not at all.\n";

} // namespace

int main(int argc, char** argv) {
    QStringList args = sdk::toolArguments(argc, argv);
    sdk::silenceQtMessages();
    if (sdk::answeredUsageOrVersion(args, kTool, kUsage))
        return 0;
    bool unicode = false;
    // Recognised only in first place. Anywhere else it counts as an ordinary argument, and the
    // test for exactly three refuses the call.
    if (!args.isEmpty() && sdk::isSwitch(args.first(), 'u')) {
        unicode = true;
        args.removeFirst();
    }
    if (args.size() != 3) {
        sdk::reportError(kTool, QStringLiteral("a UID, an .aifb file and an AIF file are "
                                               "needed (genaif -h shows the usage)"));
        return 1;
    }
    // Hexadecimal after 0x, else decimal, as makesis takes it.
    bool tooLarge = false;
    // tooLarge separates the two messages: 0x100000000 needs 33 bits and is called too large,
    // while a text that is no number gets the expected forms.
    const auto uid = sdk::parseNumber(args[0], 32, &tooLarge);
    if (!uid) {
        sdk::reportError(kTool, tooLarge ? QStringLiteral("bad UID \"%1\": it does not fit 32 bits")
                                               .arg(sdk::excerpt(args[0]))
                                         : QStringLiteral("bad UID \"%1\": expected 0x and "
                                                          "hexadecimal digits, or decimal digits")
                                               .arg(sdk::excerpt(args[0])));
        return 1;
    }
    const QString specPath = sdk::localPath(args[1]), aifPath = sdk::localPath(args[2]);
    const auto fail = [](const common::Failure& failure) {
        sdk::reportError(kTool, sdk::englishText(failure));
        return 1;
    };

    const auto specText = common::readFile(specPath);
    if (!specText)
        return fail(specText.failure());
    auto spec = sdk::parseAifSpec(*specText);
    // The parser sees only bytes, so the spec's path is added to its failure here; readFile's
    // failure above is passed on as it is.
    if (!spec)
        return fail(spec.failure().of(specPath));
    // Relative to the current folder, not to the folder of the spec file; makesis differs here and
    // starts from its script's folder.
    const QString mbmPath = sdk::localPath(spec->mbmFile);
    if (const common::Failure refused = sdk::outputOverInput(aifPath, {specPath, mbmPath}))
        return fail(refused);
    // Declared outside the if, because makeAif still reads the mapped bytes after openMbmFile has
    // returned.
    common::MappedFile mbm;
    if (const common::Failure refused = sdk::openMbmFile(mbm, mbmPath))
        return fail(refused);
    auto aif = sdk::makeAif(*spec, mbm.bytes(), *uid, unicode);
    // makeAif gets bytes without a name, so its failures are reported under the MBM's path.
    if (!aif)
        return fail(aif.failure().of(mbmPath));
    if (const common::Failure written = safefile::write(aifPath, *aif))
        return fail(written);
    return 0;
}
