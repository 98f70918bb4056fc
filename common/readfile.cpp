/*
 * Turns a path into an open, checked file, and from there into its bytes or a Failure. openFile()
 * makes the checks that readFile() and readFileHead() both rely on, so neither repeats them. On
 * Unix the open descriptor is examined and then handed to the QFile; elsewhere Qt opens the file
 * and is asked afterwards. System errors become failures through systemFailure(), which needs the
 * error number saved before another call can change errno.
 */
#include "readfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace common {

namespace {

// The system reported no error here, so `error` stays 0 and `system` empty; the size and the limit
// tell the story.
Failure tooLarge(const QString& path, qint64 size, qint64 maxBytes) {
    Failure f = systemFailure(Problem::TooLarge, path);
    f.quoting(size, maxBytes);
    return f;
}

} // namespace

Failure systemFailure(Problem problem, const QString& path, int error) {
    Failure f(problem);
    f.path = path;
    f.error = error;
    if (error != 0)
        f.system = systemText(error);
    return f;
}

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

Failure openFile(QFile& file, const QString& path, qint64 maxBytes) {
    file.close();
    // Asked of the name first, for a clear answer without touching the file.
    const QFileInfo info(path);
    if (info.isDir())
        return systemFailure(Problem::Folder, path);
    if (info.exists() && !info.isFile())
        return systemFailure(Problem::NotRegular, path);
#ifdef Q_OS_UNIX
    // Opened without waiting, so that a pipe put in the file's place after the question above
    // cannot block either; then the open file itself is asked what it is.
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK lets a pipe without a writer open at once, O_CLOEXEC keeps the descriptor out of
    // programs started later, and O_NOCTTY stops a terminal from becoming the controlling one.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, since building the failure may itself change errno.
        const int error = errno;
        return systemFailure(error == ENOENT ? Problem::Missing : Problem::CannotOpen, path, error);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return systemFailure(Problem::CannotOpen, path, error);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return systemFailure(S_ISDIR(st.st_mode) ? Problem::Folder : Problem::NotRegular, path);
    }
    // A file of exactly `maxBytes` still passes.
    if (st.st_size > maxBytes) {
        ::close(fd);
        return tooLarge(path, st.st_size, maxBytes);
    }
    // Waiting was only to be avoided while the kind of file was unknown; a regular file is read in
    // the ordinary mode.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file.setFileName(path);
    // From a successful open on, the QFile owns the descriptor and closes it; until then each way
    // out has to close it here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return systemFailure(Problem::CannotOpen, path, EIO);
    }
#else
    if (!info.exists())
        return systemFailure(Problem::Missing, path, ENOENT);
    file.setFileName(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        Failure f = systemFailure(Problem::CannotOpen, path, errno);
        if (f.system.isEmpty())
            f.system = file.errorString();
        return f;
    }
    if (file.isSequential() || !QFileInfo(path).isFile()) {
        file.close();
        return systemFailure(Problem::NotRegular, path);
    }
    if (file.size() > maxBytes) {
        const qint64 size = file.size();
        file.close();
        return tooLarge(path, size, maxBytes);
    }
#endif
    return {};
}

Result<QByteArray> readFile(const QString& path, qint64 maxBytes) {
    QFile file;
    if (Failure f = openFile(file, path, maxBytes))
        return f;
    const qint64 size = file.size();
    QByteArray data(size, Qt::Uninitialized);
    qint64 got = 0;
    // One read may bring less than was asked for, so the loop goes on until the size taken at the
    // start is reached.
    while (got < size) {
        errno = 0;
        const qint64 n = file.read(data.data() + got, size - got);
        if (n < 0)
            return systemFailure(Problem::CannotRead, path, errno ? errno : EIO);
        if (n == 0)
            return systemFailure(Problem::Changed, path); // shorter than when it was opened
        got += n;
    }
    // Grown since it was opened: what was read may be half of something else.
    char extra;
    // This also refuses a file that reports size 0 and yields bytes all the same.
    if (file.read(&extra, 1) > 0)
        return systemFailure(Problem::Changed, path);
    return data;
}

Result<QByteArray> readFileHead(const QString& path, qint64 count, qint64 maxBytes) {
    QFile file;
    if (Failure f = openFile(file, path, maxBytes))
        return f;
    errno = 0;
    // Asking for 20 bytes of a 12-byte file returns 12 and is no failure, so a caller must check
    // the length; only file.error() tells a failed read from a short file.
    QByteArray head = file.read(std::min(count, file.size()));
    if (file.error() != QFileDevice::NoError)
        return systemFailure(Problem::CannotRead, path, errno ? errno : EIO);
    return head;
}

} // namespace common
