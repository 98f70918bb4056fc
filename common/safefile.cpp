#include "safefile.h"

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

qint64 g_faultBudget = -1; // bytes still allowed before the injected fault, counted over all writes
int g_faultErrno = 0;

bool isDiskFull(int error) {
#ifdef EDQUOT
    if (error == EDQUOT)
        return true;
#endif
    return error == ENOSPC;
}

Failure failure(const QString& path, const QString& reason, int error = 0) {
    Failure f;
    f.path = path;
    f.diskFull = isDiskFull(error);
    if (f.diskFull)
        f.reason = QString::fromLocal8Bit(std::strerror(error));
    else if (!reason.isEmpty() && reason != QLatin1String("Unknown error"))
        f.reason = reason;
    else if (error != 0)
        f.reason = QString::fromLocal8Bit(std::strerror(error));
    else
        f.reason = QStringLiteral("the data could not be written completely");
    return f;
}

} // namespace

Stream::Stream() = default;
Stream::Stream(Stream&&) noexcept = default;
Stream& Stream::operator=(Stream&&) noexcept = default;
Stream::~Stream() = default; // an uncommitted QSaveFile removes its temporary file

Failure Stream::open(const QString& path, Links links) {
    m_file.reset();
    m_failure = {};
    m_synced = false;
    const QFileInfo info(path);
    if (info.isDir())
        return m_failure = failure(path, QStringLiteral("it is a folder"));
    if (links == Links::Replace && info.isSymLink() && !QFile::remove(path))
        return m_failure = failure(path, QStringLiteral("a link in its place cannot be removed"));
    auto out = std::make_unique<QSaveFile>(path);
    errno = 0;
    // Unbuffered, so that every failure shows up in write() or sync() rather than in the flush
    // that QSaveFile::commit() does not check.
    if (!out->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return m_failure = failure(path, out->errorString(), errno);
    m_file = std::move(out);
    return {};
}

Failure Stream::write(QByteArrayView data) {
    if (m_failure)
        return m_failure;
    if (!m_file)
        return m_failure = failure(QStringLiteral("(no file)"), QStringLiteral("not open"));
    QSaveFile& out = *m_file;
    const char* p = data.data();
    qint64 left = data.size();
    while (left > 0) {
        qint64 chunk = std::min<qint64>(left, 1 << 20);
        if (g_faultBudget >= 0) {
            chunk = std::min(chunk, g_faultBudget);
            if (chunk <= 0)
                return m_failure = failure(out.fileName(), {}, g_faultErrno);
            g_faultBudget -= chunk;
        }
        errno = 0;
        const qint64 n = out.write(p, chunk);
        const int error = errno;
        if (n <= 0)
            return m_failure = failure(out.fileName(), out.errorString(), error ? error : ENOSPC);
        p += n;
        left -= n;
    }
    m_synced = false;
    return {};
}

Failure Stream::sync() {
    if (m_failure || m_synced)
        return m_failure;
    if (!m_file)
        return m_failure = failure(QStringLiteral("(no file)"), QStringLiteral("not open"));
    QSaveFile& out = *m_file;
    if (!out.flush() || out.error() != QFileDevice::NoError)
        return m_failure = failure(out.fileName(), out.errorString(), errno);
#ifdef Q_OS_UNIX
    if (::fsync(out.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return m_failure = failure(out.fileName(), {}, errno);
#endif
    m_synced = true;
    return {};
}

Failure Stream::commit() {
    if (sync()) {
        m_file.reset(); // removes the temporary file
        return m_failure;
    }
    QSaveFile& out = *m_file;
    errno = 0;
    if (!out.commit())
        m_failure = failure(out.fileName(), out.errorString(), errno);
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
    const QFileInfo info(from);
    if (!info.exists())
        return failure(from, QStringLiteral("no such file"), ENOENT);
    if (!info.isFile())
        return failure(from, QStringLiteral("not a regular file"));
    if (info.size() > maxBytes)
        return failure(from, QStringLiteral("the file is too large"));
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return failure(from, in.errorString(), errno);
    const QByteArray data = in.read(maxBytes + 1);
    if (in.error() != QFileDevice::NoError)
        return failure(from, in.errorString(), errno);
    if (data.size() > maxBytes)
        return failure(from, QStringLiteral("the file is too large"));
    return write(to, data, links);
}

QString describe(const Failure& f) {
    if (!f)
        return {};
    return QStringLiteral("%1: %2").arg(
        f.path, f.diskFull ? QStringLiteral("the disk is full (%1)").arg(f.reason) : f.reason);
}

namespace testing {
void failWritesAfter(qint64 bytes, int error) {
    g_faultBudget = bytes;
    g_faultErrno = error;
}
} // namespace testing

} // namespace safefile
