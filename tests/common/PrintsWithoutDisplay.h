#pragma once

// Runs a window program with only a help or version option and no display at all, as a user
// does on a console, and gives what it printed; empty when it failed or did not end.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace test {

inline QString printsWithoutDisplay(const QString& program, const QString& option) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(program, {option});
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

} // namespace test
