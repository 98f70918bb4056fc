// symbian-thumbnailer: the picture of an MBM or AIF file as a PNG, for file managers.

#include "failuretext.h"
#include "mappedfile.h"
#include "mbm.h"
#include "safefile.h"
#include "thumbnail.h"
#include "toolio.h"

#include <QBuffer>
#include <QCoreApplication>

namespace {

const char kTool[] = "symbian-thumbnailer";

const char kUsage[] =
    "Usage: symbian-thumbnailer [-s SIZE] input output.png\n"
    "\n"
    "Writes the picture of a Symbian file as a PNG of at most SIZE x SIZE pixels (default 128):\n"
    "for an MBM file its first bitmap, for an AIF file its largest icon with its mask.\n"
    "A small icon is enlarged by a whole factor, pixel for pixel.\n"
    "  -s SIZE  the largest width and height, 1 to 4096\n"
    "  -h       show this text\n"
    "\n"
    "Exit code 0 on success, 1 on any error. A damaged or unknown file gives no output and\n"
    "no message; the PNG appears complete or not at all.\n";

constexpr int kDefaultSize = 128;
constexpr int kMaxSize = 4096;

} // namespace

int main(int argc, char** argv) {
    // The PNG writer is Qt's own: no image plugin needs to be loaded or even looked for.
    QCoreApplication::setLibraryPaths({});
    QStringList args = sdk::toolArguments(argc, argv);
    sdk::silenceQtMessages();
    if (sdk::answeredUsageOrVersion(args, "symbian-thumbnailer", kUsage))
        return 0;
    int size = kDefaultSize;
    if (args.size() == 4 && args.first() == QLatin1String("-s")) {
        bool ok = false;
        size = args.at(1).toInt(&ok);
        if (!ok || size < 1 || size > kMaxSize) {
            sdk::reportError(
                kTool,
                QStringLiteral("bad size \"%1\": expected 1 to %2").arg(args.at(1)).arg(kMaxSize));
            return 1;
        }
        args.remove(0, 2);
    }
    if (args.size() != 2) {
        sdk::reportError(kTool, QStringLiteral("an input file and an output file are needed "
                                               "(symbian-thumbnailer -h shows the usage)"));
        return 1;
    }

    // File managers hand over any file of the right type; a damaged one simply has no picture.
    common::MappedFile file;
    if (sdk::openMbmFile(file, args.at(0)))
        return 1;
    const QImage picture = thumbnailer::pictureOf(
        file.bytes(), size, [&file](QByteArrayView read) { file.release(read); });
    if (picture.isNull())
        return 1;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return 1;
    if (const common::Failure failed = safefile::write(args.at(1), png)) {
        sdk::reportError(kTool, sdk::englishText(failed));
        return 1;
    }
    return 0;
}
