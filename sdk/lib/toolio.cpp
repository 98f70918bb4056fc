#include "toolio.h"

#include <QtGlobal>
#include <cstdio>

namespace sdk {

QStringList toolArguments(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

bool isSwitch(const QString& arg, char letter) {
    return arg.size() == 2 && (arg[0] == u'-' || arg[0] == u'/') &&
           arg[1].toLower() == QLatin1Char(letter);
}

bool asksForUsage(const QStringList& args) {
    return !args.isEmpty() &&
           (isSwitch(args.first(), 'h') || args.first() == QLatin1String("--help"));
}

void silenceQtMessages() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

void reportError(const char* tool, const QString& message) {
    QString line = message;
    line.replace(u'\n', u' ').replace(u'\r', u' ');
    std::fprintf(stderr, "%s: %s\n", tool, line.toLocal8Bit().constData());
}

void printText(const QString& text, bool toError) {
    std::fputs(text.toLocal8Bit().constData(), toError ? stderr : stdout);
}

} // namespace sdk
