#pragma once
// A wizard on its result page, in temporary folders, with the program values of "Abc" and the
// four bitmaps the earlier pages leave in the working folder.

#include "../ScriptedSeam.h"
#include "frame/Wizard.h"
#include "pages/Page_5_Build.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A 24-bit bitmap of one background colour with a filled square on it.
inline bool writeIcon(const QString& path, QSize size, QColor background, QRect square,
                      QColor colour) {
    QImage image(size, QImage::Format_RGB888);
    image.fill(background);
    QPainter(&image).fillRect(square, colour);
    return image.save(path, "BMP");
}

// A tool stand-in: records its working folder and arguments in <name>.args, then creates the
// file that its argument number `output` names.
inline bool writeStandIn(const QString& path, int output) {
    const QByteArray script =
        "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > \"$(basename \"$0\").args\"\n"
        ": > \"$" +
        QByteArray::number(output) + "\"\n";
    QFile::remove(path);
    return writeBytes(path, script) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A desktop's send tool on PATH, as a script, on a desktop that has no Widcomm stack; PATH,
// the desktop and the stack's INI file are put back when it goes. Make it before the wizard.
struct SendToolOnPath {
    QTemporaryDir bin;
    QTemporaryDir system; // holds no Widcomm/Install.ini
    QByteArray path = qgetenv("PATH");
    QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");

    SendToolOnPath(const char* name, const char* runningDesktop, const QByteArray& script) {
        const QString program = bin.filePath(QLatin1String(name));
        writeBytes(program, "#!/bin/sh\n" + script);
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
        qputenv("XDG_CURRENT_DESKTOP", runningDesktop);
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, system.path());
    }
    ~SendToolOnPath() {
        qputenv("PATH", path);
        qputenv("XDG_CURRENT_DESKTOP", desktop);
    }
    QString file(const char* name) const { return bin.filePath(QLatin1String(name)); }
};

struct BuildWizard {
    QTemporaryDir programDir;
    QTemporaryDir home;
    ScriptedSeam seam;
    std::unique_ptr<TWizardMain> w;

    // toolsDir: where our own bmconv, genaif and makesis are; without it the shipped files are
    // dummies and the tests stand in for the tools.
    // prepare sets up the seam before the wizard starts, e.g. the desktop's send tools.
    explicit BuildWizard(const QString& installDir = QString(), const QString& toolsDir = {},
                         const std::function<void(ScriptedSeam&)>& prepare = {}) {
        QStandardPaths::setTestModeEnabled(true);
        const char* const shipped[][2] = {
            {"mbm.dll", "bmconv"}, {"aif.dll", "genaif"}, {"sis.dll", "makesis"}};
        for (const auto& [name, tool] : shipped) {
            const QString target = programDir.filePath(QLatin1String(name));
            if (toolsDir.isEmpty())
                writeBytes(target, "tool");
            else
                QFile::copy(toolsDir + QLatin1Char('/') + QLatin1String(tool), target);
        }
        seam.installDir = installDir;
        if (prepare)
            prepare(seam);
        w = std::make_unique<TWizardMain>(
            TWizardMain::Places{programDir.path(), home.filePath(QStringLiteral("Pictor_Temp"))});
        WizardMain = w.get();
        w->FormCreate();
        w->show();
        w->ProgUID = QStringLiteral("101F7BF1");
        w->ProgCaption = QStringLiteral("Abc");
        w->ProgDir = QStringLiteral("Abc");
        writeIcon(file("menui.bmp"), {42, 29}, Qt::white, {10, 5, 20, 18}, Qt::red);
        writeIcon(file("progi.bmp"), {44, 44}, Qt::white, {10, 10, 24, 24}, Qt::blue);
        writeIcon(file("menum.bmp"), {42, 29}, Qt::white, {10, 5, 20, 18}, Qt::black);
        writeIcon(file("progm.bmp"), {44, 44}, Qt::white, {10, 10, 24, 24}, Qt::black);
        writeIcon(file("menu.bmp"), {42, 29}, Qt::magenta, {10, 5, 20, 18}, Qt::red);
        writeIcon(file("prog.bmp"), {44, 44}, Qt::green, {10, 10, 24, 24}, Qt::blue);
        w->ShowPage(5);
        // The tests tick by hand; the real timer must not tick in between.
        w->TiCreated->setInterval(24 * 3600 * 1000);
    }
    ~BuildWizard() {
        w.reset();
        WizardMain = nullptr;
    }

    QString file(const char* name) const { return w->WorkFile(QLatin1String(name)); }
    TPageBuild* page() const { return qobject_cast<TPageBuild*>(w->Pages[5].data()); }
    int progress() const { return page()->ProgressBar1->value(); }
    QString status() const { return page()->LbBuildStatus->text(); }
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i)
            w->TiCreatedTimer();
    }
    // Exit, Build and Next share one place; the one in front is the one the user sees.
    QPushButton* rightHandButton() const {
        return qobject_cast<QPushButton*>(w->PanButtons->childAt(w->BtBuild->geometry().center()));
    }
};
