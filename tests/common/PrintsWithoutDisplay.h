#pragma once

// Runs a window program with only a help or version option and no display at all, as a user
// does on a console, and gives what it printed; empty when it failed or did not end.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTest>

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

// The rows of a test that a window program's --help and --version print and end without a
// window: the "option", and what its output "says" (the usage, or `name` and its version).
inline void helpAndVersionRows(const QString& name) {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("says");
    QTest::newRow("--help") << QStringLiteral("--help") << QStringLiteral("Usage:");
    QTest::newRow("--version") << QStringLiteral("--version") << name + QLatin1Char(' ');
}
// The program at `program` given the current row of helpAndVersionRows.
inline void checkHelpOrVersion(const QString& program) {
    QFETCH(QString, option);
    QFETCH(QString, says);
    const QString out = printsWithoutDisplay(program, option);
    QVERIFY2(out.contains(says), qPrintable(out));
}

} // namespace test
