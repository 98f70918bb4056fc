/*
 * Replaces files by way of a temporary one that is renamed at the end. A Stream goes through
 * open(), write() with an optional seek(), and commit(), which syncs before it renames. Its first
 * failure is kept in m_failure and returned by the later calls until the next open(), so a caller
 * may check late without losing the cause. writeAll() runs one Stream for each target, and write()
 * and copy() are both built on it.
 */
#include "safefile.h"

#include "readfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace safefile {

namespace {

// Shared by all streams. With 10 bytes allowed, a write of 6 leaves 4; the next write of 6 puts
// down 4 and then fails, as do later writes of any data until the budget is set anew.
qint64 g_faultBudget = -1; // bytes still allowed before the injected fault, counted over all writes
int g_faultErrno = 0;

// A used-up quota counts as a full disk; EDQUOT is not defined on every platform.
bool isDiskFull(int error) {
#ifdef EDQUOT
    if (error == EDQUOT)
        return true;
#endif
    return error == ENOSPC;
}

// A failed write of `path`; the system's error when it gave one.
Failure failure(const QString& path, int error) {
    // systemFailure() lives in namespace common and is found through its Problem argument. ENOSPC
    // gives DiskFull, EACCES gives CannotWrite, and 0 gives Incomplete.
    return systemFailure(isDiskFull(error) ? Problem::DiskFull
                         : error != 0      ? Problem::CannotWrite
                                           : Problem::Incomplete,
                         path, error);
}

} // namespace

// Defined here, where QSaveFile is a complete type: the header only declares it, and unique_ptr
// needs the whole type to delete it.
Stream::Stream() = default;
Stream::Stream(Stream&&) noexcept = default;
Stream& Stream::operator=(Stream&&) noexcept = default;
Stream::~Stream() = default; // an uncommitted QSaveFile removes its temporary file

Failure Stream::open(const QString& path, Links links) {
    // Dropping an unfinished earlier file removes its temporary file, and clearing the failure
    // makes the stream usable again.
    m_file.reset();
    m_failure = {};
    m_synced = false;
    const QFileInfo info(path);
    if (info.isDir())
        return m_failure = Failure(Problem::FolderInPlace).of(path);
    // QSaveFile would write through the link to the file it points at, so the link has to go
    // before the open.
    if (links == Links::Replace && info.isSymLink() && !QFile::remove(path))
        return m_failure = Failure(Problem::LinkInPlace).of(path);
    auto out = std::make_unique<QSaveFile>(path);
    // Cleared so that a number left by some earlier call is not taken for the cause of this one.
    errno = 0;
    // Unbuffered, so that every failure shows up in write() or sync() rather than in the flush
    // that QSaveFile::commit() does not check.
    if (!out->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (errno != 0)
            return m_failure = failure(path, errno);
        m_failure = Failure(Problem::CannotWrite).of(path);
        m_failure.system = out->errorString(); // Qt's own words when the system gave no error
        return m_failure;
    }
    m_file = std::move(out);
    return {};
}

QSaveFile* Stream::usable() {
    // Writing to a stream that was never opened becomes a lasting failure too, one without a path.
    if (!m_failure && !m_file)
        m_failure = Failure(Problem::CannotWrite);
    return m_failure ? nullptr : m_file.get();
}

Failure Stream::write(QByteArrayView data) {
    QSaveFile* file = usable();
    if (!file)
        return m_failure;
    QSaveFile& out = *file;
    const char* p = data.data();
    qint64 left = data.size();
    while (left > 0) {
        // At most 1 MiB goes out at a time: 2.5 MiB takes three writes if none of them falls
        // short.
        qint64 chunk = std::min<qint64>(left, 1 << 20);
        if (g_faultBudget >= 0) {
            chunk = std::min(chunk, g_faultBudget);
            if (chunk <= 0)
                return m_failure = failure(out.fileName(), g_faultErrno);
            g_faultBudget -= chunk;
        }
        errno = 0;
        const qint64 n = out.write(p, chunk);
        const int error = errno;
        // A write that takes nothing and gives no error number is reported as a full disk; going
        // round again could loop forever.
        if (n <= 0)
            return m_failure = failure(out.fileName(), error ? error : ENOSPC);
        // A short write is no failure yet: the rest is tried again, and that try brings the error
        // if there is one.
        p += n;
        left -= n;
    }
    // New data makes the last sync() worthless, so commit() has to sync once more.
    m_synced = false;
    return {};
}

Failure Stream::seek(qint64 position) {
    QSaveFile* file = usable();
    if (!file)
        return m_failure;
    QSaveFile& out = *file;
    // The end itself is allowed. A position outside the range fails the whole stream, so that
    // commit() will not rename it.
    if (position < 0 || position > out.size())
        return m_failure = failure(out.fileName(), EINVAL);
    errno = 0;
    if (!out.seek(position))
        return m_failure = failure(out.fileName(), errno ? errno : EIO);
    return {};
}

Failure Stream::sync() {
    // writeAll() syncs each stream before its first rename, and the sync inside commit() then
    // costs nothing.
    if (m_synced && !m_failure)
        return {};
    QSaveFile* file = usable();
    if (!file)
        return m_failure;
    QSaveFile& out = *file;
    if (!out.flush() || out.error() != QFileDevice::NoError)
        return m_failure = failure(out.fileName(), errno);
#ifdef Q_OS_UNIX
    // EINVAL and EROFS mean that this kind of file cannot be synced, which does not make the
    // written data wrong.
    if (::fsync(out.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return m_failure = failure(out.fileName(), errno);
#endif
    m_synced = true;
    return {};
}

Failure Stream::commit() {
    // A Failure is true when something went wrong, so this branch is the failed one and nothing
    // has been renamed.
    if (sync()) {
        m_file.reset(); // removes the temporary file
        return m_failure;
    }
    QSaveFile& out = *m_file;
    errno = 0;
    if (!out.commit())
        m_failure = failure(out.fileName(), errno);
    m_file.reset();
    return m_failure;
}

Failure writeAll(const QList<Target>& targets, Links links) {
    std::vector<Stream> pending(targets.size());
    for (qsizetype i = 0; i < targets.size(); ++i) {
        Stream& out = pending[i];
        Failure f = out.open(targets[i].path, links);
        if (!f)
            f = out.write(targets[i].data);
        if (!f)
            f = out.sync();
        if (f)
            return f; // the uncommitted streams remove their temporary files
    }
    // Renamed in list order, so a file that others wait for belongs last. The first failure ends
    // the loop, and the streams still uncommitted drop their temporary files.
    for (Stream& out : pending) {
        if (const Failure f = out.commit())
            return f;
    }
    return {};
}

Failure write(const QString& path, const QByteArray& data, Links links) {
    return writeAll({Target{path, data}}, links);
}

Failure copy(const QString& from, const QString& to, Links links, qint64 maxBytes) {
    // The source is read whole before the target is touched, so a failed read leaves the target as
    // it was, and its failure names the source.
    const common::Result<QByteArray> data = common::readFile(from, maxBytes);
    if (!data)
        return data.failure();
    return write(to, *data, links);
}

namespace testing {
void failWritesAfter(qint64 bytes, int error) {
    g_faultBudget = bytes;
    g_faultErrno = error;
}
} // namespace testing

} // namespace safefile
