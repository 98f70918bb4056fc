#include "iconsfile.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>

namespace {

constexpr int kMaxEditors = 99;

QString folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString slotPath(int slot) {
    return folder() +
           (slot == 1 ? QStringLiteral("/aif.mbm") : QStringLiteral("/aif-%1.mbm").arg(slot));
}

} // namespace

QString ExtractedIconsFile::sharedPath() {
    return slotPath(1);
}

ExtractedIconsFile::ExtractedIconsFile() {
    if (!QDir().mkpath(folder())) {
        m_problem = QStringLiteral("The folder %1 cannot be created.")
                        .arg(QDir::toNativeSeparators(folder()));
        return;
    }
    for (int slot = 1; slot <= kMaxEditors; ++slot) {
        auto lock = std::make_unique<QLockFile>(slotPath(slot) + QStringLiteral(".lock"));
        // Only a lock whose editor no longer runs is stale, however old it is.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
            m_path = slotPath(slot);
            m_first = slot == 1;
            return;
        }
        if (lock->error() != QLockFile::LockFailedError) {
            m_problem = QStringLiteral("The lock file %1 cannot be written.")
                            .arg(QDir::toNativeSeparators(slotPath(slot) + ".lock"));
            return;
        }
    }
    m_problem = QStringLiteral("%1 editors are running already.").arg(kMaxEditors);
}

ExtractedIconsFile::~ExtractedIconsFile() {
    // aif.mbm stays, as the icons file a later editor's save may still name.
    if (m_lock && !m_first)
        QFile::remove(m_path);
}
