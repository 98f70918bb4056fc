/*
 * Passes the bytes to the shared safe writer and turns a failure it reports into one translated
 * sentence for the user.
 */
#include "savefile.h"

#include "messages.h"

#include <QCoreApplication>
#include <QDir>

namespace vellum {

QString saveFile(const QString& path, const QByteArray& data, safefile::Links links) {
    const safefile::Failure failure = safefile::write(path, data, links);
    if (!failure)
        return {};
    // Taken from the failure, not from the path argument, so the message names the file the writer
    // reported.
    const QString file = QDir::toNativeSeparators(failure.path);
    if (failure.is(common::Problem::DiskFull))
        return QCoreApplication::translate(
                   "SaveFile", "The file %1 could not be written: the disk is full. The file as it "
                               "was before is kept.")
            .arg(file);
    // Both values go into one arg call, which fills the places in a single pass: with chained
    // calls, a file named "a%2.txt" would have the reason put inside its name.
    return QCoreApplication::translate(
               "SaveFile", "The file %1 could not be written: %2. The file as it was before is "
                           "kept.")
        .arg(file, failureReason(failure));
}

} // namespace vellum
