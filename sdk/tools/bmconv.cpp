// bmconv: BMP files to a Symbian multi-bitmap file, and back.

#include "bmp.h"
#include "fileio.h"
#include "mbm.h"
#include "toolio.h"

#include <optional>

namespace {

const char kTool[] = "bmconv";

const char kUsage[] =
    "Usage: bmconv [-n] mbmfile [OPT]bmpfile ...\n"
    "       bmconv -u mbmfile bmpfile ...\n"
    "\n"
    "Converts BMP files into one Symbian multi-bitmap (MBM) file, one bitmap each, in order.\n"
    "OPT gives the bitmap's depth in the MBM:\n"
    "  /1 /2 /4 /8          grey levels of 1, 2, 4 or 8 bits (no OPT means /2)\n"
    "  /c4 /c8 /c12 /c16 /c24  colour of 4, 8, 12, 16 or 24 bits\n"
    "A \"-\" may stand for the \"/\".\n"
    "  -n  store the bitmaps uncompressed\n"
    "  -u  write the MBM file's bitmaps out as BMP files instead (24-bit for colour,\n"
    "      8-bit grey for grey); an OPT before a name is ignored there\n"
    "  -h  show this text\n"
    "\n"
    "An argument that starts with a depth option and has more after it is always read as that\n"
    "option and a file name, so /2menum.bmp is menum.bmp at 2 bits. To name an absolute path\n"
    "that itself begins with such characters, put an option before it (/c24/1data/icon.bmp)\n"
    "or double its first slash (//1data/icon.bmp).\n"
    "\n"
    "Exit code 0 on success, 1 on any error. The MBM file appears complete or not at all.\n";

struct BitmapArg {
    sdk::Depth depth;
    QString path;
};

BitmapArg splitDepth(const QString& arg) {
    static const char* const kOptions[] = {"c12", "c16", "c24", "c4", "c8", "1", "2", "4", "8"};
    if (arg.startsWith(u'/') || arg.startsWith(u'-')) {
        for (const char* option : kOptions) {
            const QLatin1String name(option);
            if (arg.size() > 1 + name.size() &&
                arg.mid(1, name.size()).compare(name, Qt::CaseInsensitive) == 0)
                return {*sdk::depthFromName(QString(name)), arg.mid(1 + name.size())};
        }
    }
    return {sdk::Depth{2, false}, arg};
}

int convert(const QString& mbmPath, const QStringList& bitmaps, bool compressed) {
    QList<QByteArray> records;
    for (const QString& arg : bitmaps) {
        const BitmapArg bitmap = splitDepth(arg);
        QString error;
        const auto bytes = sdk::readWholeFile(bitmap.path, &error);
        if (!bytes) {
            sdk::reportError(kTool, error);
            return 1;
        }
        auto input = sdk::readBmp(*bytes, &error);
        if (!input) {
            sdk::reportError(kTool, QStringLiteral("%1: %2").arg(bitmap.path, error));
            return 1;
        }
        input->depth = bitmap.depth;
        records.append(sdk::makeRecord(*input, compressed));
    }
    const QString error = sdk::writeFileAtomically(mbmPath, sdk::makeMbm(records));
    if (!error.isEmpty()) {
        sdk::reportError(kTool, error);
        return 1;
    }
    return 0;
}

int unpack(const QString& mbmPath, const QStringList& bitmaps) {
    QString error;
    const auto bytes = sdk::readWholeFile(mbmPath, &error);
    if (!bytes) {
        sdk::reportError(kTool, error);
        return 1;
    }
    const auto mbm = sdk::parseMbm(*bytes, &error);
    if (!mbm) {
        sdk::reportError(kTool, QStringLiteral("%1: %2").arg(mbmPath, error));
        return 1;
    }
    if (bitmaps.size() > mbm->bitmaps.size()) {
        sdk::reportError(kTool, QStringLiteral("%1: holds %2 bitmaps, %3 file names given")
                                    .arg(mbmPath)
                                    .arg(mbm->bitmaps.size())
                                    .arg(bitmaps.size()));
        return 1;
    }
    QList<sdk::OutputFile> outputs;
    for (qsizetype i = 0; i < bitmaps.size(); ++i) {
        const sdk::MbmBitmap& bitmap = mbm->bitmaps[i];
        const QImage image = sdk::decodeBitmap(bitmap, &error);
        if (image.isNull()) {
            sdk::reportError(kTool,
                             QStringLiteral("%1: bitmap %2: %3").arg(mbmPath).arg(i).arg(error));
            return 1;
        }
        const QByteArray bmp = sdk::writeBmp(image, bitmap.twipsWidth, bitmap.twipsHeight);
        if (bmp.isEmpty()) {
            sdk::reportError(
                kTool,
                QStringLiteral("%1: bitmap %2: cannot encode it as BMP").arg(mbmPath).arg(i));
            return 1;
        }
        outputs.append({splitDepth(bitmaps[i]).path, bmp});
    }
    error = sdk::writeFilesAtomically(outputs);
    if (!error.isEmpty()) {
        sdk::reportError(kTool, error);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QStringList args = sdk::toolArguments(argc, argv);
    sdk::silenceQtMessages();
    if (sdk::asksForUsage(args)) {
        sdk::printText(QString::fromLatin1(kUsage), false);
        return 0;
    }
    bool compressed = true, unpacking = false;
    while (!args.isEmpty() &&
           (sdk::isSwitch(args.first(), 'n') || sdk::isSwitch(args.first(), 'u'))) {
        if (sdk::isSwitch(args.first(), 'n'))
            compressed = false;
        else
            unpacking = true;
        args.removeFirst();
    }
    if (args.size() < 2) {
        sdk::reportError(kTool, QStringLiteral("an MBM file and at least one BMP file are needed "
                                               "(bmconv -h shows the usage)"));
        return 1;
    }
    const QString mbmPath = args.takeFirst();
    return unpacking ? unpack(mbmPath, args) : convert(mbmPath, args, compressed);
}
