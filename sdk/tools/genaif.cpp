// genaif: an AIF specification file and the MBM it names to a Symbian AIF file.

#include "aif.h"
#include "fileio.h"
#include "toolio.h"

#include <QRegularExpression>

namespace {

const char kTool[] = "genaif";

const char kUsage[] =
    "Usage: genaif [-u] UID specfile aiffile\n"
    "\n"
    "Builds the application information file aiffile for the application UID (0x followed by\n"
    "1 to 8 hexadecimal digits) from the AIF specification specfile and the MBM file that its\n"
    "mbmfile= line names (relative to the current folder). The MBM holds icon and mask pairs.\n"
    "  -u  the Symbian 6 (Unicode) layout; without it the EPOC release 5 layout\n"
    "  -h  show this text\n"
    "\n"
    "specfile lines: mbmfile=, hidden=, embeddability=, newfile= (numbers, default 0) and a\n"
    "language name such as ELangEnglish= with that language's caption (1 to 63 characters).\n"
    "Lines starting with # are comments.\n"
    "\n"
    "Exit code 0 on success, 1 on any error. The AIF file appears complete or not at all.\n";

} // namespace

int main(int argc, char** argv) {
    QStringList args = sdk::toolArguments(argc, argv);
    sdk::silenceQtMessages();
    if (sdk::asksForUsage(args)) {
        sdk::printText(QString::fromLatin1(kUsage), false);
        return 0;
    }
    bool unicode = false;
    if (!args.isEmpty() && sdk::isSwitch(args.first(), 'u')) {
        unicode = true;
        args.removeFirst();
    }
    if (args.size() != 3) {
        sdk::reportError(kTool, QStringLiteral("a UID, a specification file and an AIF file are "
                                               "needed (genaif -h shows the usage)"));
        return 1;
    }
    static const QRegularExpression uidPattern(QStringLiteral("^0[xX][0-9a-fA-F]{1,8}$"));
    if (!uidPattern.match(args[0]).hasMatch()) {
        sdk::reportError(kTool, QStringLiteral("bad UID \"%1\": expected 0x and 1 to 8 "
                                               "hexadecimal digits")
                                    .arg(args[0]));
        return 1;
    }
    const std::uint32_t uid = args[0].mid(2).toUInt(nullptr, 16);
    const QString specPath = args[1], aifPath = args[2];

    QString message;
    const auto specText = sdk::readWholeFile(specPath, &message);
    if (!specText) {
        sdk::reportError(kTool, message);
        return 1;
    }
    sdk::Error error;
    const auto spec = sdk::parseAifSpec(*specText, &error);
    if (!spec) {
        sdk::reportError(
            kTool,
            error.line
                ? QStringLiteral("%1:%2: %3").arg(specPath).arg(error.line).arg(error.message)
                : QStringLiteral("%1: %2").arg(specPath, error.message));
        return 1;
    }
    const auto mbm = sdk::readWholeFile(spec->mbmFile, &message);
    if (!mbm) {
        sdk::reportError(kTool, message);
        return 1;
    }
    const auto aif = sdk::makeAif(*spec, *mbm, uid, unicode, &message);
    if (!aif) {
        sdk::reportError(kTool, QStringLiteral("%1: %2").arg(spec->mbmFile, message));
        return 1;
    }
    message = sdk::writeFileAtomically(aifPath, *aif);
    if (!message.isEmpty()) {
        sdk::reportError(kTool, message);
        return 1;
    }
    return 0;
}
