#pragma once

#include "failure.h"

#include <QString>

#include <memory>

class QLockFile;

// The file into which one running editor takes the icons of the AIF files it opens. The first
// editor owns aif.mbm in the per-user data folder; every further one that runs at the same time
// owns a file of its own beside it (aif-2.mbm, aif-3.mbm, ...), which it removes when it ends.
// Ownership is a lock file next to each; the lock of an editor that crashed is taken over.
class ExtractedIconsFile {
public:
    ExtractedIconsFile();
    ~ExtractedIconsFile();
    ExtractedIconsFile(const ExtractedIconsFile&) = delete;
    ExtractedIconsFile& operator=(const ExtractedIconsFile&) = delete;

    // Claims a file unless one is claimed already; the failure when none can be: the folder
    // cannot be made (FolderNotMade), a lock file cannot be written (LockNotWritten) or every
    // name is taken (AllClaimed). The constructor tries once; a later try may succeed once the
    // disk has room.
    common::Failure claim();

    // The path this editor writes; empty while no file is claimed.
    QString path() const { return m_path; }
    // Which of the editors running at the same time this one is: 1 for the first, 2 for the
    // next, ...; 0 while no file is claimed.
    int slot() const { return m_slot; }

    // Where the first editor keeps its icons.
    static QString sharedPath();

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
    int m_slot = 0;
};
