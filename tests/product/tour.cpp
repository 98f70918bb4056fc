// Walks through the wizard with sample icons and takes a picture of every page, for the user's
// guide. Run by scripts/screenshots under Xvfb; it leaves the built AIF and MBM files beside the
// pictures so that the script can show them in the editor and the viewer too.

#include "WizardDriver.h"
#include "frame/Application.h"
#include "frame/Dialogs.h"
#include "masks/PictureHolder.h"
#include "translations.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

QString out;

void shoot(QWidget* widget, const char* name) {
    QTest::qWait(150);
    widget->grab().save(out + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// A small clock face: the kind of program icon a user draws, on a plain background colour.
QImage sampleIcon(QSize size, QColor background) {
    QImage image(size, QImage::Format_RGB888);
    image.fill(background);
    QPainter p(&image);
    const int d = qMin(size.width(), size.height()) - 4;
    const QRect face((size.width() - d) / 2, (size.height() - d) / 2, d, d);
    p.setPen(QPen(QColor(20, 60, 140), 2));
    p.setBrush(QColor(250, 220, 60));
    p.drawEllipse(face);
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.drawLine(face.center(), face.center() + QPoint(0, -d / 3));
    p.drawLine(face.center(), face.center() + QPoint(d / 4, 0));
    return image;
}

bool copyOut(const QString& from, const QString& name) {
    QFile::remove(out + QLatin1Char('/') + name);
    return QFile::copy(from, out + QLatin1Char('/') + name);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Series 60 Pictor"));
    if (argc < 3) {
        std::fprintf(stderr, "usage: pictor-tour <tools folder> <picture folder>\n");
        return 2;
    }
    const QString tools = QString::fromLocal8Bit(argv[1]);
    out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    QStandardPaths::setTestModeEnabled(true);
    pictor::LoadTranslations(translations::userLocale()); // as the program does

    // The pictures show the user's own folders, so the icons lie where a user keeps pictures.
    QTemporaryDir programDir;
    const QDir home = QDir::home();
    home.mkpath(QStringLiteral("Pictures"));
    home.mkpath(QStringLiteral(".cache"));
    for (auto [shipped, name] :
         {std::pair{"mbm.dll", "bmconv"}, {"aif.dll", "genaif"}, {"sis.dll", "makesis"}})
        QFile::copy(tools + QLatin1Char('/') + QLatin1String(name),
                    programDir.filePath(QLatin1String(shipped)));
    const QString menuIcon = home.filePath(QStringLiteral("Pictures/clock-menu.bmp"));
    const QString programIcon = home.filePath(QStringLiteral("Pictures/clock.bmp"));
    sampleIcon({42, 29}, Qt::white).save(menuIcon, "BMP");
    sampleIcon({44, 44}, Qt::white).save(programIcon, "BMP");

    ScriptedSeam seam;
    seam.reallyStart = true;
    seam.installDir = QStringLiteral("/opt/widcomm/"); // shows the send button at the finish
    TWizardMain w({programDir.path(), home.filePath(QStringLiteral(".cache/Pictor_Temp"))});
    WizardMain = &w;
    if (!w.FormCreate())
        return 1;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;
    WizardDriver user_{w, seam};

    shoot(&w, "1-welcome");
    user_.newIcon();
    user_.typeDetails(QStringLiteral("101f7bf1"), QStringLiteral("Clock"),
                      QStringLiteral("My Clock"));
    shoot(&w, "2-details-hint"); // the blank in the caption was refused
    QTest::qWait(2600);
    shoot(&w, "2-details");
    user_.next();
    user_.chooseIcons(menuIcon, programIcon);
    shoot(&w, "3-icons");
    {
        // The dialog behind the Select buttons, with its preview of the highlighted file.
        const auto dialog = pictor::NewPictureDialog(&w, PictureFileFilter());
        dialog->setDirectory(home.filePath(QStringLiteral("Pictures")));
        dialog->show();
        if (QTest::qWaitForWindowExposed(dialog.get())) {
            dialog->selectFile(menuIcon);
            QTest::qWait(300);
            dialog->grab().save(out + QStringLiteral("/3-open-picture-preview.png"));
        }
        dialog->close();
    }
    user_.next();
    QTest::qWait(60); // the first sample tick paints the transparent pixels magenta
    shoot(&w, "4-masks");
    user_.next();
    shoot(&w, "5-result");
    user_.build();
    if (!QTest::qWaitFor([&] { return user_.result()->BtBluetooth->isVisible(); }, 30000)) {
        std::fprintf(stderr, "the build did not finish\n");
        return 1;
    }
    shoot(&w, "5-result-finished");
    copyOut(w.WorkFile(QStringLiteral("icon.mbm")), QStringLiteral("icon.mbm"));
    copyOut(w.WorkFile(QStringLiteral("Clock.aif")), QStringLiteral("Clock.aif"));

    seam.onMenu = [&](QMenu* menu) {
        menu->popup(w.HelpMenuPosition());
        QTest::qWait(300);
        // The menu opens below the window's edge: the picture takes in both.
        const QRect menuArea(w.mapFromGlobal(menu->geometry().topLeft()), menu->size());
        QImage shot(QRect(QPoint(0, 0), w.size()).united(menuArea).size(), QImage::Format_RGB32);
        shot.fill(QColor(64, 64, 64));
        QPainter painter(&shot);
        painter.drawPixmap(0, 0, w.grab());
        painter.drawPixmap(menuArea.topLeft(), menu->grab());
        painter.end();
        shot.save(out + QStringLiteral("/help-menu.png"));
        menu->hide();
    };
    w.BtHelpClick();

    user_.exit();
    WizardMain = nullptr;
    return 0;
}
