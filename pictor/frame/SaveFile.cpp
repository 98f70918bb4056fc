/*
 * Writes and copies files through safefile and turns a reported failure into a message. An empty
 * string means success, so callers test the text itself. The public functions all end in
 * failureText, which must be told whether reading or writing failed: SaveFailureText and
 * ReadFailureText fix the answer, SaveFile uses the former, and CopyFile derives it from the path
 * in the failure.
 */
#include "SaveFile.h"

#include <QCoreApplication>
#include <QDir>

namespace pictor {

namespace {

// Why a file could not be read or written, in the wizard's language. The system's own words
// come in the system's language already.
QString reasonText(const safefile::Failure& failure) {
    using common::Problem;
    switch (failure.problem) {
    case Problem::Missing:
        return QCoreApplication::translate("Pictor", "Die Datei ist nicht vorhanden.");
    case Problem::NotRegular:
        return QCoreApplication::translate("Pictor", "Das ist keine gewöhnliche Datei.");
    case Problem::TooLarge:
        return QCoreApplication::translate("Pictor", "Die Datei ist zu groß.");
    case Problem::Folder:
    case Problem::FolderInPlace:
        return QCoreApplication::translate("Pictor", "An ihrer Stelle steht ein Ordner.");
    case Problem::LinkInPlace:
        return QCoreApplication::translate(
            "Pictor", "Eine Verknüpfung an ihrer Stelle kann nicht entfernt werden.");
    case Problem::Changed:
        return QCoreApplication::translate("Pictor", "Die Datei hat sich beim Lesen verändert.");
    // Skips the system text on purpose of the break, so the general sentence below is used
    // whatever failure.system holds.
    case Problem::Incomplete:
        break;
    default:
        if (!failure.system.isEmpty())
            return failure.system;
    }
    return QCoreApplication::translate("Pictor",
                                       "Die Daten konnten nicht vollständig geschrieben werden.");
}

QString failureText(const safefile::Failure& failure, bool reading) {
    if (!failure)
        return {};
    const QString file = QDir::toNativeSeparators(failure.path);
    // Comes before the flag is looked at, so a full disk is worded as a write failure whichever
    // value the caller passed.
    if (failure.is(common::Problem::DiskFull))
        return QCoreApplication::translate("Pictor",
                                           "Die Datei %1 konnte nicht geschrieben werden: "
                                           "Der Datenträger ist voll.")
            .arg(file);
    const QString reason = reasonText(failure);
    // One arg call with both values keeps a "%2" inside a file name from being taken for the place
    // of the reason.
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

QString ReadFailureText(const common::Failure& failure) {
    return failureText(failure, true);
}

QString SaveFile(const QString& path, const QByteArray& data, safefile::Links links) {
    return SaveFailureText(safefile::write(path, data, links));
}

QString CopyFile(const QString& from, const QString& to, safefile::Links links) {
    const safefile::Failure failure = safefile::copy(from, to, links);
    // A copy can fail at either end. Copying "a.sis" to "b.sis", a failure that carries "a.sis" is
    // worded as not read, one that carries "b.sis" as not written. The paths are compared as plain
    // text, so a source reported in another spelling would count as a write failure.
    return failureText(failure, failure && failure.path == from);
}

} // namespace pictor
