#include "savefile.h"

#include <QCoreApplication>

#include <QDir>

namespace vellum {

QString failureReason(const safefile::Failure& failure) {
    using common::Problem;
    switch (failure.problem) {
    case Problem::Missing:
        return QCoreApplication::translate("SaveFile", "there is no such file");
    case Problem::Folder:
    case Problem::FolderInPlace:
        return QCoreApplication::translate("SaveFile", "a folder stands in its place");
    case Problem::NotRegular:
        return QCoreApplication::translate("SaveFile", "it is not a regular file");
    case Problem::LinkInPlace:
        return QCoreApplication::translate("SaveFile", "a link in its place cannot be removed");
    case Problem::Changed:
        return QCoreApplication::translate("SaveFile", "it changed while it was read");
    case Problem::DiskFull:
        return QCoreApplication::translate("SaveFile", "the disk is full");
    case Problem::Incomplete:
        break;
    default:
        if (!failure.system.isEmpty())
            return failure.system;
    }
    return QCoreApplication::translate("SaveFile", "the data could not be written completely");
}

QString saveFile(const QString& path, const QByteArray& data, safefile::Links links) {
    const safefile::Failure failure = safefile::write(path, data, links);
    if (!failure)
        return {};
    const QString file = QDir::toNativeSeparators(failure.path);
    if (failure.is(common::Problem::DiskFull))
        return QCoreApplication::translate(
                   "SaveFile", "The file %1 could not be written: the disk is full. The file as it "
                               "was before is kept.")
            .arg(file);
    return QCoreApplication::translate(
               "SaveFile", "The file %1 could not be written: %2. The file as it was before is "
                           "kept.")
        .arg(file, failureReason(failure));
}

} // namespace vellum
