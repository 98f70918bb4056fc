#include "SaveFile.h"

#include <QCoreApplication>
#include <QDir>

namespace pictor {

namespace {

// The shared writer's own reasons, in the wizard's language; the system's reasons come in the
// language of the system already.
QString germanReason(const QString& reason) {
    static const char* const words[][2] = {
        {"no such file", QT_TRANSLATE_NOOP("Pictor", "Die Datei ist nicht vorhanden.")},
        {"not a regular file", QT_TRANSLATE_NOOP("Pictor", "Das ist keine gewöhnliche Datei.")},
        {"the file is too large", QT_TRANSLATE_NOOP("Pictor", "Die Datei ist zu groß.")},
        {"it is a folder", QT_TRANSLATE_NOOP("Pictor", "An ihrer Stelle steht ein Ordner.")},
        {"a link in its place cannot be removed",
         QT_TRANSLATE_NOOP("Pictor",
                           "Eine Verknüpfung an ihrer Stelle kann nicht entfernt werden.")},
        {"the data could not be written completely",
         QT_TRANSLATE_NOOP("Pictor", "Die Daten konnten nicht vollständig geschrieben werden.")},
    };
    for (const auto& [english, german] : words)
        if (reason == QLatin1String(english))
            return QCoreApplication::translate("Pictor", german);
    return reason;
}

QString failureText(const safefile::Failure& failure, bool reading) {
    if (!failure)
        return {};
    const QString file = QDir::toNativeSeparators(failure.path);
    if (failure.diskFull)
        return QCoreApplication::translate("Pictor",
                                           "Die Datei %1 konnte nicht geschrieben werden: "
                                           "Der Datenträger ist voll.")
            .arg(file);
    const QString reason = germanReason(failure.reason);
    if (reading)
        return QCoreApplication::translate("Pictor", "Die Datei %1 konnte nicht gelesen werden: %2")
            .arg(file, reason);
    return QCoreApplication::translate("Pictor", "Die Datei %1 konnte nicht geschrieben werden: %2")
        .arg(file, reason);
}

} // namespace

QString SaveFailureText(const safefile::Failure& failure) {
    return failureText(failure, false);
}

QString SaveFile(const QString& path, const QByteArray& data, safefile::Links links) {
    return SaveFailureText(safefile::write(path, data, links));
}

QString CopyFile(const QString& from, const QString& to, safefile::Links links) {
    const safefile::Failure failure = safefile::copy(from, to, links);
    return failureText(failure, failure && failure.path == from);
}

} // namespace pictor
