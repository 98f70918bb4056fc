#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace translations {

namespace {

// Owned by the application object, so that a program that replaces its application object
// (a console one for --help, then the window one) starts afresh with the new one.
QTranslator* installed(QPointer<QTranslator>& slot) {
    if (slot) {
        QCoreApplication::removeTranslator(slot);
    } else {
        slot = new QTranslator(QCoreApplication::instance());
    }
    return slot;
}

} // namespace

QLocale userLocale() {
#ifdef Q_OS_UNIX
    QByteArray messages;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = qgetenv(name);
        if (!messages.isEmpty())
            break;
    }
    if (messages.isEmpty() || messages == "C" || messages == "POSIX" || messages.startsWith("C."))
        return QLocale::c();
#endif
    return QLocale::system();
}

QString install(const QString& catalogue, const QLocale& locale, const QLocale& qtFallback) {
    static QPointer<QTranslator> ours;
    static QPointer<QTranslator> qts;
    QTranslator* own = installed(ours);
    QTranslator* qt = installed(qts);

    QString language;
    QLocale qtLocale = qtFallback;
    if (own->load(locale, catalogue, QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(own);
        language = own->language();
        qtLocale = QLocale(language);
    }
    if (qtLocale.language() != QLocale::C &&
        qt->load(qtLocale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    return language;
}

} // namespace translations
