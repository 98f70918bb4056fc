// bmconv: BMP files to a Symbian multi-bitmap file, and back.

#include "bmp.h"
#include "fileio.h"
#include "mbm.h"
#include "toolio.h"

#include <QFileInfo>
#include <cstdio>
#include <optional>

namespace {

// Packs BMP files into one MBM file, or writes an MBM's bitmaps out as BMP files. main collects
// the arguments, swaps them for the contents of a command file when the only argument names one,
// and lets parseOptions turn them into an Options that convert or unpack carries out. Both
// directions check every path for clashes before they read a file, keep the finished output in
// memory and hand it to one writeFilesAtomically call at the very end, so a failure on the way
// leaves nothing written. Bitmap arguments keep their depth prefix inside Options; each direction
// takes it off with splitDepth.
const char kTool[] = "bmconv";

// An MBM that -u unpacks may hold several bitmaps of the largest size.
constexpr qint64 kMaxMbmBytes = 512 * 1024 * 1024;

// main decodes this with fromLatin1, so characters beyond Latin-1 would print wrongly. The depths
// listed must match kOptions in splitDepth, and the letters must match the branches of
// parseOptions.
const char kUsage[] =
    "Usage: bmconv [options] mbmfile [OPT]bmpfile ...\n"
    "       bmconv -u [options] mbmfile bmpfile ...\n"
    "       bmconv commandfile\n"
    "\n"
    "Converts BMP files into one Symbian multi-bitmap (MBM) file, one bitmap each, in order.\n"
    "OPT gives the bitmap's depth in the MBM:\n"
    "  /1 /2 /4 /8             grey levels of 1, 2, 4 or 8 bits (no OPT means /2)\n"
    "  /c4 /c8 /c12 /c16 /c24  colour of 4, 8, 12, 16 or 24 bits\n"
    "\n"
    "Options, before the MBM file, each its own argument:\n"
    "  /h<file>  also write the C++ header of the bitmap ids (enum TMbm<Name>) to <file>\n"
    "  /n        store the bitmaps uncompressed (otherwise each bitmap is compressed\n"
    "            where that makes it small enough)\n"
    "  /q        quiet (nothing is printed anyway)\n"
    "  /v        print one line for each bitmap: name, size, depth, compression\n"
    "  /u        write the MBM file's bitmaps out as BMP files instead (24-bit for colour,\n"
    "            8-bit grey for grey); an OPT before a name is ignored there\n"
    "  /r /s /p<file>  ROM image forms and palette files: not supported\n"
    "  -h, --help      show this text;  --version  show the version\n"
    "A \"-\" may stand for every \"/\". Before the MBM file, an argument that starts with \"-\"\n"
    "is an option, and so is one that starts with \"/\" unless its first folder exists: so\n"
    "/home/me/icons.mbm is a file name and /hicons.mbg an option. An unknown option is\n"
    "refused. Write a new file in the root folder as //icons.mbm.\n"
    "\n"
    "A command file (the only argument, an existing file not ending in .mbm) holds the same\n"
    "arguments, separated by blanks or line breaks; \"...\" keeps blanks in a name.\n"
    "\n"
    "In every path \"\\\" is a folder separator too, and a name that does not exist as written\n"
    "is looked up in its folder ignoring case.\n"
    "\n"
    "An argument that starts with a depth option and has more after it is always read as that\n"
    "option and a file name, so /2menum.bmp is menum.bmp at 2 bits. To name an absolute path\n"
    "that itself begins with such characters, put an option before it (/c24/1data/icon.bmp)\n"
    "or double its first slash (//1data/icon.bmp).\n"
    "\n"
    "Exit code 0 on success, 1 on any error. The MBM file (and the header file) appear complete\n"
    "or not at all.\n";

// One bitmap argument taken apart. The path has already been through localPath; unpack uses the
// path and drops the depth.
struct BitmapArg {
    sdk::Depth depth;
    QString path;
};

// "/c24icon.bmp" matches "c24" and gives 24-bit colour with the path "icon.bmp". Colour needs its
// "c": "/16icon.bmp" is read as /1 and the file "6icon.bmp".
BitmapArg splitDepth(const QString& arg) {
    // No entry is the beginning of another, so their order does not matter. A new entry that
    // begins like a longer one would have to come after it.
    static const char* const kOptions[] = {"c12", "c16", "c24", "c4", "c8", "1", "2", "4", "8"};
    if (arg.startsWith(u'/') || arg.startsWith(u'-')) {
        for (const char* option : kOptions) {
            const QLatin1String name(option);
            // The size must exceed the option's, so that a file name is left over: "/2" alone does
            // not match and is taken as a path. The result of depthFromName is dereferenced
            // unchecked, so each entry of kOptions has to be a name it knows.
            if (arg.size() > 1 + name.size() &&
                arg.mid(1, name.size()).compare(name, Qt::CaseInsensitive) == 0)
                return {*sdk::depthFromName(QString(name)),
                        sdk::localPath(arg.mid(1 + name.size()))};
        }
    }
    return {sdk::Depth{2, false}, sdk::localPath(arg)};
}

// What parseOptions understood, with the paths still as typed: convert and unpack run localPath
// themselves, and headerText needs the typed forms for the names it writes.
struct Options {
    bool compressed = true;
    bool unpacking = false;
    bool verbose = false;
    QString header; // as written, for the header's own first line
    QString mbm;
    // Each may still begin with a depth option such as /c8.
    QStringList bitmaps;
};

// Before the MBM file, "-" always starts an option and "/" does unless the argument is a path
// whose first folder exists (/home/me/icons.mbm); "//" starts a path.
bool isOptionLike(const QString& arg) {
    if (arg.startsWith(u'-'))
        return true;
    // An empty argument and a lone "/" count as paths, and so end the options.
    if (arg.size() < 2 || !arg.startsWith(u'/') || arg.startsWith(QLatin1String("//")))
        return false;
    // Sections 0 to 1 of "/home/me/icons.mbm" are "/home", which exists, so it is a path.
    // "/hicons.mbg" has no second slash, so the whole argument is looked up and, when absent, is
    // an option.
    return !QFileInfo::exists(arg.section(u'/', 0, 1));
}

// Works on its own copy of the list, because it takes arguments off the front. *error is set only
// when the result is empty.
std::optional<Options> parseOptions(QStringList args, QString* error) {
    Options o;
    auto fail = [&](const QString& message) -> std::optional<Options> {
        *error = message;
        return std::nullopt;
    };
    // Stops at the first argument that is not an option, which is the MBM file. The depth prefixes
    // of the bitmaps after it are therefore never mistaken for options here.
    while (!args.isEmpty() && isOptionLike(args.first())) {
        const QString arg = args.takeFirst();
        // A lone "-" has no letter; the null character matches no branch and ends as an unknown
        // option.
        const QChar letter = arg.size() > 1 ? arg[1].toLower() : QChar();
        // "/hicons.mbg" leaves "icons.mbg". The plain switches demand an empty rest, so "/nx" is
        // refused instead of being read as /n, and so is /h without a file name.
        const QString rest = arg.mid(2);
        if (letter == u'h' && !rest.isEmpty()) {
            if (!o.header.isEmpty())
                return fail(QStringLiteral("the header file is given twice"));
            o.header = rest;
        } else if (letter == u'p') {
            return fail(QStringLiteral("palette files (%1) are not supported; nothing was written")
                            .arg(sdk::excerpt(arg)));
        } else if ((letter == u'r' || letter == u's') && rest.isEmpty()) {
            return fail(QStringLiteral("ROM image bitmaps (%1) are not supported; nothing was "
                                       "written")
                            .arg(arg));
        } else if (rest.isEmpty() && letter == u'n') {
            o.compressed = false;
        } else if (rest.isEmpty() && letter == u'u') {
            o.unpacking = true;
        } else if (rest.isEmpty() && letter == u'v') {
            o.verbose = true;
        } else if (rest.isEmpty() && letter == u'q') {
        } else {
            return fail(QStringLiteral("unknown option \"%1\" (bmconv -h lists the options)")
                            .arg(sdk::excerpt(arg)));
        }
    }
    // Holds for both directions: one MBM and at least one BMP name must remain.
    if (args.size() < 2)
        return fail(QStringLiteral("an MBM file and at least one BMP file are needed "
                                   "(bmconv -h shows the usage)"));
    if (o.unpacking && !o.header.isEmpty())
        return fail(QStringLiteral("/h writes the header of a new MBM file; it cannot be used "
                                   "with /u"));
    o.mbm = args.takeFirst();
    o.bitmaps = args;
    return o;
}

// The arguments of a command file: blanks and line breaks separate them, "..." keeps blanks.
QStringList commandFileArguments(const QString& text) {
    QStringList args;
    QString current;
    // any tells an argument that has begun from the gap between two: "" gives an empty argument,
    // while a run of blanks gives none.
    bool quoted = false, any = false;
    for (const QChar c : text) {
        // A quote only switches the mode and is dropped, wherever it stands: /h"my icons.mbg"
        // becomes the single argument "/hmy icons.mbg". There is no escape, so a name cannot
        // contain a quote.
        if (c == u'"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')) {
            if (any)
                args.append(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    // The last argument has no blank after it when the text ends right there.
    if (any)
        args.append(current);
    return args;
}

// A lone .mbm name is kept out so that it reaches parseOptions and gets the message about missing
// BMP files. A name that is no existing file goes the same way.
bool isCommandFile(const QStringList& args) {
    if (args.size() != 1 || args.first().endsWith(QLatin1String(".mbm"), Qt::CaseInsensitive))
        return false;
    return QFileInfo(sdk::localPath(args.first())).isFile();
}

// A name of the header: first character upper case, the others lower, without folder and
// extension.
QString idName(const QString& path) {
    // Cuts at both separators, since the path may be as typed: "art\MENU_bar.bmp" becomes
    // "Menu_bar". The test dot > 0 keeps a name that only begins with a dot, such as ".bmp", from
    // becoming empty.
    QString name = path.section(u'/', -1).section(u'\\', -1);
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot > 0)
        name.truncate(dot);
    return name.left(1).toUpper() + name.mid(1).toLower();
}

// For icons.mbm with menu.bmp and exit.bmp this gives enum TMbmIcons with EMbmIconsMenu and
// EMbmIconsExit. The bitmaps must come without depth prefixes and in the order in which they were
// added to the MBM.
QByteArray headerText(const QString& headerArg, const QString& mbmArg, const QStringList& bitmaps) {
    const QString mbm = idName(mbmArg);
    QStringList lines = {
        QStringLiteral("// ") + headerArg.section(u'/', -1).section(u'\\', -1),
        QStringLiteral("// Generated by bmconv"),
        QStringLiteral("//"),
        QString(),
        QStringLiteral("enum TMbm") + mbm,
        QStringLiteral("\t{"),
    };
    // The enumerators count from 0 by the rules of C++, so each one's value is the position of its
    // bitmap in the MBM. The last one gets no comma.
    for (qsizetype i = 0; i < bitmaps.size(); ++i)
        lines.append(QStringLiteral("\tEMbm") + mbm + idName(bitmaps[i]) +
                     (i + 1 < bitmaps.size() ? QStringLiteral(",") : QString()));
    lines.append(QStringLiteral("\t};"));
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLocal8Bit();
}

// Comparing absolute paths works for files that do not exist yet but does not follow links; any
// refusal by refuseOutputOverInput counts as the same file too.
bool samePath(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath() ||
           sdk::refuseOutputOverInput(a, {b}).size() > 0;
}

// Returns the exit code, so that callers can report and leave in one statement.
int fail(const QString& message) {
    sdk::reportError(kTool, message);
    return 1;
}

// Without a default label, compilers can warn about an enumerator that has no case. The empty text
// at the end is for values outside the enumeration.
QString compressionText(sdk::Compression c) {
    switch (c) {
    case sdk::NoCompression:
        return QStringLiteral("uncompressed");
    case sdk::ByteRle:
        return QStringLiteral("byte RLE");
    case sdk::TwelveBitRle:
        return QStringLiteral("12-bit RLE");
    case sdk::SixteenBitRle:
        return QStringLiteral("16-bit RLE");
    case sdk::TwentyFourBitRle:
        return QStringLiteral("24-bit RLE");
    }
    return {};
}

int convert(const Options& o) {
    const QString mbmPath = sdk::localPath(o.mbm);
    QList<BitmapArg> bitmaps;
    QStringList inputs, names;
    for (const QString& arg : o.bitmaps) {
        bitmaps.append(splitDepth(arg));
        inputs.append(bitmaps.last().path);
        names.append(bitmaps.last().path);
    }
    // An empty message means no objection. The header is checked against the MBM and the BMP files
    // only once the MBM path itself has passed.
    QString message = sdk::refuseOutputOverInput(mbmPath, inputs);
    const QString headerPath = o.header.isEmpty() ? QString() : sdk::localPath(o.header);
    if (message.isEmpty() && !headerPath.isEmpty()) {
        message = samePath(headerPath, mbmPath)
                      ? QStringLiteral("%1: the header file would replace the MBM file; nothing "
                                       "was written")
                            .arg(headerPath)
                      : sdk::refuseOutputOverInput(headerPath, inputs);
    }
    if (!message.isEmpty())
        return fail(message);

    // The order of the add calls fixes each bitmap's position, and with it the value of its id in
    // the header.
    sdk::MbmBuilder mbm;
    for (const BitmapArg& bitmap : bitmaps) {
        QString error;
        auto input = sdk::readBmpFile(bitmap.path, &error);
        if (!input)
            return fail(error);
        // Has to come before add, which takes the depth from the input: the argument decides it,
        // not the BMP file.
        input->depth = bitmap.depth;
        const sdk::Compression stored = mbm.add(*input, o.compressed);
        if (o.verbose)
            sdk::printText(QStringLiteral("%1: %2 x %3 pixels, %4, %5\n")
                               .arg(bitmap.path)
                               .arg(input->image.width())
                               .arg(input->image.height())
                               .arg(sdk::depthName(bitmap.depth), compressionText(stored)),
                           false);
    }
    // The MBM and its header go into the same write, so that the ids cannot end up beside an MBM
    // they do not describe. The header's names come from the arguments as typed.
    QList<sdk::OutputFile> outputs = {{mbmPath, mbm.finish()}};
    if (!headerPath.isEmpty())
        outputs.append({headerPath, headerText(o.header, o.mbm, names)});
    message = sdk::writeFilesAtomically(outputs);
    return message.isEmpty() ? 0 : fail(message);
}

// Pairs names with bitmaps by position. Each output is compared with the earlier ones and with the
// MBM before anything is read.
int unpack(const Options& o) {
    const QString mbmPath = sdk::localPath(o.mbm);
    QStringList outputs;
    for (const QString& arg : o.bitmaps) {
        const QString path = splitDepth(arg).path;
        for (const QString& earlier : outputs) {
            if (samePath(path, earlier))
                return fail(
                    QStringLiteral("%1: named twice as an output; nothing was written").arg(path));
        }
        if (const QString refused = sdk::refuseOutputOverInput(path, {mbmPath}); !refused.isEmpty())
            return fail(refused);
        outputs.append(path);
    }
    QString error;
    const auto bytes = sdk::readWholeFile(mbmPath, &error, kMaxMbmBytes);
    if (!bytes)
        return fail(error);
    const auto mbm = sdk::parseMbm(*bytes, &error);
    if (!mbm)
        return fail(QStringLiteral("%1: %2").arg(mbmPath, error));
    // Fewer names than bitmaps is fine: two names for an MBM of three write the first two. More
    // names are refused, which also keeps the index below in range.
    if (outputs.size() > mbm->bitmaps.size())
        return fail(QStringLiteral("%1: holds %2 bitmaps, %3 file names given")
                        .arg(mbmPath)
                        .arg(mbm->bitmaps.size())
                        .arg(outputs.size()));
    QList<sdk::OutputFile> files;
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        const sdk::MbmBitmap& bitmap = mbm->bitmaps[i];
        QByteArray bmp = sdk::bmpOfBitmap(bitmap, &error);
        // An empty array is the sign of failure, with the reason in error. The bitmap number
        // counts from 0, like the ids in a header.
        if (bmp.isEmpty())
            return fail(QStringLiteral("%1: bitmap %2: %3").arg(mbmPath).arg(i).arg(error));
        if (o.verbose)
            sdk::printText(
                QStringLiteral("%1: %2 x %3 pixels, %4, %5\n")
                    .arg(outputs[i])
                    .arg(bitmap.width)
                    .arg(bitmap.height)
                    .arg(sdk::depthName(bitmap.depth), compressionText(bitmap.compression)),
                false);
        files.append({outputs[i], std::move(bmp)});
    }
    error = sdk::writeFilesAtomically(files);
    return error.isEmpty() ? 0 : fail(error);
}

} // namespace

int main(int argc, char** argv) {
    QStringList args = sdk::toolArguments(argc, argv);
    sdk::silenceQtMessages();
    if (sdk::asksForUsage(args)) {
        sdk::printText(QString::fromLatin1(kUsage), false);
        return 0;
    }
    if (sdk::asksForVersion(args)) {
        sdk::printText(sdk::versionText(kTool), false);
        return 0;
    }
    if (isCommandFile(args)) {
        const QString path = sdk::localPath(args.first());
        QString error;
        const auto text = sdk::readWholeFile(path, &error);
        if (!text)
            return fail(error);
        // These replace the command line entirely and are not tested again for help, version or
        // another command file: a "-h" in the file is an unknown option.
        args = commandFileArguments(QString::fromLocal8Bit(*text));
        if (args.isEmpty())
            return fail(QStringLiteral("%1: the command file holds no arguments").arg(path));
    }
    QString error;
    const auto options = parseOptions(args, &error);
    if (!options)
        return fail(error);
    return options->unpacking ? unpack(*options) : convert(*options);
}
