#pragma once

// A disk that really fills up, for tests of what a program does when a save cannot be written.
// As root it is a 64 KiB tmpfs mounted for the test; otherwise the process's file size limit
// stands in for it (writes past it fail with EFBIG, enforced by the kernel for every user).
// fill() makes it full; release() gives the space back.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace test {

class FullDisk {
public:
    // The rows of a test that runs once with a write fault injected (column "real" false) and
    // once on a disk that is really full.
    static void rows() {
        QTest::addColumn<bool>("real");
        QTest::newRow("write fault") << false;
        QTest::newRow("real full disk") << true;
    }

    FullDisk() {
        if (!m_dir.isValid()) {
            m_why = QStringLiteral("no temporary folder");
            return;
        }
        if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("PICTOR_NO_TMPFS")) {
            const QByteArray where = QFile::encodeName(m_dir.path());
            if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") == 0) {
                m_mounted = true;
                m_ready = true;
                return;
            }
        }
        std::signal(SIGXFSZ, SIG_IGN);
        m_ready = ::getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        if (!m_ready)
            m_why = QStringLiteral("neither a tmpfs nor a file size limit is available here");
    }
    ~FullDisk() {
        release();
        if (m_mounted) {
            const QByteArray where = QFile::encodeName(m_dir.path());
            ::umount2(where.constData(), MNT_DETACH);
        }
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool ready() const { return m_ready; }
    QString whyNot() const { return m_why; }
    bool isTmpfs() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    bool prepareOldFile(const QString& path, const QByteArray& data) const {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
    }

    void fill() {
        if (m_mounted) {
            QFile f(filePath(QStringLiteral(".fill")));
            if (f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
                const QByteArray block(4096, '\0');
                while (f.write(block) > 0) {
                }
            }
        } else {
            struct rlimit none = m_old;
            none.rlim_cur = 0;
            ::setrlimit(RLIMIT_FSIZE, &none);
        }
        m_full = true;
    }

    void release() {
        if (!m_full)
            return;
        if (m_mounted)
            QFile::remove(filePath(QStringLiteral(".fill")));
        else
            ::setrlimit(RLIMIT_FSIZE, &m_old);
        m_full = false;
    }

private:
    QTemporaryDir m_dir;
    bool m_ready = false;
    bool m_mounted = false;
    bool m_full = false;
    struct rlimit m_old {};
    QString m_why;
};

} // namespace test
