#include "bmconvargs.h"

#include "toolio.h"

#include <QFileInfo>

namespace sdk {

namespace {

using common::Failure;
using common::Problem;

// Before the MBM file, "-" always starts an option and "/" does unless the argument is a path
// whose first folder exists (/home/me/icons.mbm); "//" starts a path.
bool isOptionLike(const QString& arg) {
    if (arg.startsWith(u'-'))
        return true;
    if (arg.size() < 2 || !arg.startsWith(u'/') || arg.startsWith(QLatin1String("//")))
        return false;
    return !QFileInfo::exists(arg.section(u'/', 0, 1));
}

Failure refusal(Problem problem, const QString& quoted = {}) {
    Failure f(problem);
    f.other = excerpt(quoted);
    return f;
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// An option of bmconv's, as the options before the MBM file are written.
bool isOption(const QString& arg) {
    if (!isOptionLike(arg) || arg.size() < 2)
        return false;
    const QChar letter = arg[1].toLower();
    if (letter == u'h' || letter == u'p')
        return true;
    return arg.size() == 2 && QStringLiteral("nqrsuv").contains(letter);
}

// "/c12menu.bmp": a "/" or "-", then a digit or a "c" and a digit, is a depth option; the
// longest depth that fits is taken and the rest is the file's name, so /2menum.bmp is menum.bmp
// at 2 bits. No depth fits /c13menu.bmp.
common::Result<BitmapArgument> bitmapArgument(const QString& arg) {
    const bool marked = arg.size() >= 2 && (arg[0] == u'/' || arg[0] == u'-');
    const bool depthLike =
        marked && (isAsciiDigit(arg[1]) ||
                   (arg[1].toLower() == u'c' && arg.size() >= 3 && isAsciiDigit(arg[2])));
    if (!depthLike) {
        if (marked && isOption(arg))
            return refusal(Problem::BmconvOptionAfterMbm, arg);
        return BitmapArgument{Depth{2, false}, arg};
    }
    static const char* const kLongestFirst[] = {"c12", "c16", "c24", "c4", "c8",
                                                "1",   "2",   "4",   "8"};
    for (const char* option : kLongestFirst) {
        const QLatin1String name(option);
        if (arg.mid(1, name.size()).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (arg.size() == 1 + name.size())
            return refusal(Problem::BmconvDepthWithoutName, arg);
        return BitmapArgument{*depthFromName(QString(name)), arg.mid(1 + name.size())};
    }
    qsizetype end = arg[1].toLower() == u'c' ? 2 : 1;
    while (end < arg.size() && isAsciiDigit(arg[end]))
        ++end;
    Failure f = refusal(Problem::BmconvUnknownDepth, arg.left(end));
    f.path = excerpt(arg);
    return f;
}

} // namespace

bool asksBmconvForUsageOrVersion(const QStringList& args) {
    if (args.isEmpty())
        return false;
    return (args.size() == 1 && asksForUsage(args)) || args.first() == QLatin1String("--help") ||
           asksForVersion(args);
}

common::Result<BmconvOptions> parseBmconvArguments(QStringList args) {
    BmconvOptions o;
    while (!args.isEmpty() && isOptionLike(args.first())) {
        const QString arg = args.takeFirst();
        const QChar letter = arg.size() > 1 ? arg[1].toLower() : QChar();
        const QString rest = arg.mid(2);
        if (letter == u'h') {
            if (rest.isEmpty())
                return refusal(Problem::BmconvHeaderWithoutName, arg);
            if (!o.header.isEmpty())
                return refusal(Problem::BmconvHeaderTwice);
            o.header = rest;
        } else if (letter == u'p') {
            return refusal(Problem::BmconvPaletteFile, arg);
        } else if ((letter == u'r' || letter == u's') && rest.isEmpty()) {
            return refusal(Problem::BmconvRomImage, arg);
        } else if (rest.isEmpty() && letter == u'n') {
            o.compressed = false;
        } else if (rest.isEmpty() && letter == u'u') {
            o.unpacking = true;
        } else if (rest.isEmpty() && letter == u'v') {
            o.verbose = true;
        } else if (rest.isEmpty() && letter == u'q') {
        } else {
            return refusal(Problem::BmconvUnknownOption, arg);
        }
    }
    if (args.size() < 2)
        return refusal(Problem::BmconvNoFiles);
    if (o.unpacking && !o.header.isEmpty())
        return refusal(Problem::BmconvHeaderWithUnpack);
    o.mbm = args.takeFirst();
    for (const QString& arg : std::as_const(args)) {
        auto bitmap = bitmapArgument(arg);
        if (!bitmap)
            return bitmap.failure();
        o.bitmaps.append(*bitmap);
    }
    return o;
}

QStringList commandFileArguments(QStringView text) {
    QStringList args;
    QString current;
    bool quoted = false, any = false;
    for (const QChar c : text) {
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
    if (any)
        args.append(current);
    return args;
}

bool isCommandFile(const QStringList& args) {
    if (args.size() != 1 || args.first().endsWith(QLatin1String(".mbm"), Qt::CaseInsensitive))
        return false;
    // Whatever stands there is read as the command file, so that a folder or a pipe is refused
    // as what it is rather than taken for an MBM file without bitmaps.
    return QFileInfo::exists(localPath(args.first()));
}

} // namespace sdk
