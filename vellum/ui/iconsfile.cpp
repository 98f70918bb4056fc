#include "iconsfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QStorageInfo>

namespace {

constexpr int kMaxEditors = 99;

QString folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString slotPath(int slot) {
    return folder() +
           (slot == 1 ? QStringLiteral("/aif.mbm") : QStringLiteral("/aif-%1.mbm").arg(slot));
}

// Why nothing could be written in the folder: QDir and QLockFile do not say.
QString whyNotWritable(const QString& path, QLockFile::LockError error) {
    QFileInfo existing(path);
    while (!existing.exists() && !existing.isRoot())
        existing = QFileInfo(existing.path());
    const QStorageInfo disk(existing.filePath());
    if (disk.isValid() && disk.bytesAvailable() == 0)
        return QCoreApplication::translate("ExtractedIconsFile", "the disk is full");
    if (error == QLockFile::PermissionError)
        return QCoreApplication::translate("ExtractedIconsFile",
                                           "you have no permission to write there");
    return QCoreApplication::translate("ExtractedIconsFile", "the system refused it");
}

} // namespace

QString ExtractedIconsFile::sharedPath() {
    return slotPath(1);
}

ExtractedIconsFile::ExtractedIconsFile() {
    claim();
}

bool ExtractedIconsFile::claim() {
    if (m_lock)
        return true;
    m_problem.clear();
    if (!QDir().mkpath(folder())) {
        m_problem = QCoreApplication::translate("ExtractedIconsFile",
                                                "The folder %1 cannot be created: %2.")
                        .arg(QDir::toNativeSeparators(folder()),
                             whyNotWritable(folder(), QLockFile::UnknownError));
        return false;
    }
    for (int slot = 1; slot <= kMaxEditors; ++slot) {
        const QString lockPath = slotPath(slot) + QStringLiteral(".lock");
        auto lock = std::make_unique<QLockFile>(lockPath);
        // Only a lock whose editor no longer runs is stale, however old it is.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
            m_path = slotPath(slot);
            m_slot = slot;
            return true;
        }
        if (lock->error() != QLockFile::LockFailedError) {
            m_problem = QCoreApplication::translate("ExtractedIconsFile",
                                                    "The lock file %1 cannot be written: %2.")
                            .arg(QDir::toNativeSeparators(lockPath),
                                 whyNotWritable(lockPath, lock->error()));
            return false;
        }
    }
    m_problem = QCoreApplication::translate("ExtractedIconsFile", "%1 editors are running already.")
                    .arg(kMaxEditors);
    return false;
}

ExtractedIconsFile::~ExtractedIconsFile() {
    // aif.mbm stays, as the icons file a later editor's save may still name.
    if (m_lock && m_slot != 1)
        QFile::remove(m_path);
}
