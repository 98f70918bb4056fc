#include "iconsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QStorageInfo>

#include <cerrno>

namespace {

constexpr int kMaxEditors = 99;

QString folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString slotPath(int slot) {
    return folder() +
           (slot == 1 ? QStringLiteral("/aif.mbm") : QStringLiteral("/aif-%1.mbm").arg(slot));
}

// Why nothing could be written in the folder, as an error number: QDir and QLockFile do not say.
int whyNotWritable(const QString& path, QLockFile::LockError error) {
    QFileInfo existing(path);
    while (!existing.exists() && !existing.isRoot())
        existing = QFileInfo(existing.path());
    const QStorageInfo disk(existing.filePath());
    if (disk.isValid() && disk.bytesAvailable() == 0)
        return ENOSPC;
    return error == QLockFile::PermissionError ? EACCES : 0;
}

common::Failure notWritable(common::Problem problem, const QString& path,
                            QLockFile::LockError error) {
    common::Failure failure(problem);
    failure.path = path;
    failure.error = whyNotWritable(path, error);
    return failure;
}

} // namespace

QString ExtractedIconsFile::sharedPath() {
    return slotPath(1);
}

ExtractedIconsFile::ExtractedIconsFile() {
    claim();
}

common::Failure ExtractedIconsFile::claim() {
    if (m_lock)
        return {};
    if (!QDir().mkpath(folder()))
        return notWritable(common::Problem::FolderNotMade, folder(), QLockFile::UnknownError);
    for (int slot = 1; slot <= kMaxEditors; ++slot) {
        const QString lockPath = slotPath(slot) + QStringLiteral(".lock");
        auto lock = std::make_unique<QLockFile>(lockPath);
        // Only a lock whose editor no longer runs is stale, however old it is.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
            m_path = slotPath(slot);
            m_slot = slot;
            return {};
        }
        if (lock->error() != QLockFile::LockFailedError)
            return notWritable(common::Problem::LockNotWritten, lockPath, lock->error());
    }
    return common::Failure(common::Problem::AllClaimed).quoting(0, kMaxEditors);
}

ExtractedIconsFile::~ExtractedIconsFile() {
    // aif.mbm stays, as the icons file a later editor's save may still name.
    if (m_lock && m_slot != 1)
        QFile::remove(m_path);
}
