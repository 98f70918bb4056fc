#pragma once
// A command-line program run as a user or a file manager runs it, in a folder of the test's.

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace test {

struct ToolRun {
    int exitCode = -1; // -1 when it crashed or did not end in time
    bool ended = false;
    QString error;     // what it wrote to its error output
    QByteArray output; // and to its output
    qint64 ms = 0;     // how long it took
};

inline ToolRun runTool(const QString& program, const QStringList& args, const QString& folder,
                       int timeoutMs = 30000) {
    QProcess p;
    p.setWorkingDirectory(folder);
    QElapsedTimer clock;
    clock.start();
    p.start(program, args);
    ToolRun r;
    r.ended = p.waitForFinished(timeoutMs);
    r.ms = clock.elapsed();
    if (!r.ended) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.error = QString::fromLocal8Bit(p.readAllStandardError());
    r.output = p.readAllStandardOutput();
    return r;
}

} // namespace test
