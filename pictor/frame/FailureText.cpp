/*
 * Words a failed file access as one sentence for the user. FailureText answers directly for no
 * failure, a full disk and an unwritable character. Any other problem gets its reason from
 * reasonText, set into a "not read" or "not written" sentence that whileReading selects. The fixed
 * texts are looked up at the moment of the call, so a translation has to be installed by then to
 * take effect.
 */
#include "FailureText.h"

#include <QCoreApplication>
#include <QDir>

namespace pictor {

namespace {

using common::Problem;

// Whether a failure happened while the file was read rather than written.
bool whileReading(Problem problem) {
    // A problem not listed here counts as a write failure, so a new reading problem needs its own
    // case. Folder and FolderInPlace share one reason text but differ here: only Folder is
    // reported as "not read".
    switch (problem) {
    case Problem::Missing:
    case Problem::Folder:
    case Problem::NotRegular:
    case Problem::TooLarge:
    case Problem::CannotOpen:
    case Problem::CannotRead:
    case Problem::Changed:
        return true;
    default:
        return false;
    }
}

// Why a file could not be read or written, in the wizard's language. The system's own words
// come in the system's language already.
QString reasonText(const common::Failure& failure) {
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
    case Problem::NothingToWrite:
        return QCoreApplication::translate("Pictor", "Es ist kein Bild geladen.");
    case Problem::BmpTooLargeToWrite:
        return QCoreApplication::translate("Pictor", "Das Bild ist zu groß für eine BMP-Datei.");
    // Leaves the switch without looking at failure.system, so this problem gets the general
    // sentence even when a system text is present.
    case Problem::Incomplete:
        break;
    default:
        // An empty system text falls through to the general sentence; returned as it is, it would
        // leave the message ending at its colon.
        if (!failure.system.isEmpty())
            return failure.system;
    }
    return QCoreApplication::translate("Pictor",
                                       "Die Daten konnten nicht vollständig geschrieben werden.");
}

} // namespace

QString FailureText(const common::Failure& failure) {
    if (!failure)
        return {};
    const QString file = QDir::toNativeSeparators(failure.path);
    // Decided before whileReading is asked, because this sentence already contains both the "not
    // written" wording and the reason.
    if (failure.is(Problem::DiskFull))
        return QCoreApplication::translate("Pictor",
                                           "Die Datei %1 konnte nicht geschrieben werden: "
                                           "Der Datenträger ist voll.")
            .arg(file);
    // The wizard's scripts are 8-bit text; a character beyond it would reach the tools as '?'.
    if (failure.is(Problem::TextBeyond8Bit))
        return QCoreApplication::translate("Pictor",
                                           "%1: das Zeichen \"%2\" kann nicht geschrieben werden.")
            .arg(file, QString(QChar(char16_t(failure.value))));
    const QString reason = reasonText(failure);
    // Both values go into one arg call, which fills the places in a single pass. With chained
    // calls, a file named "a%2.bmp" would have the reason inserted into its name.
    if (whileReading(failure.problem))
        return QCoreApplication::translate("Pictor", "Die Datei %1 konnte nicht gelesen werden: %2")
            .arg(file, reason);
    return QCoreApplication::translate("Pictor", "Die Datei %1 konnte nicht geschrieben werden: %2")
        .arg(file, reason);
}

} // namespace pictor
