// On a screen scaled by two, the icons, masks and samples are enlarged pixel for pixel, and the
// picture dialog stays within the screen.

#include "MaskFixtures.h"
#include "frame/Dialogs.h"
#include "masks/Page_3_Icon.h"
#include "masks/Page_4_Mask.h"
#include "masks/PictureLabel.h"

#include <QApplication>
#include <QFileDialog>
#include <QScreen>
#include <QTimer>

namespace {

// An icon whose neighbouring pixels all differ, so that any blending shows.
QImage Checkered(int w, int h) {
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(200, 0, x * 5));
    return image;
}

} // namespace

class TestScaled : public QObject {
    Q_OBJECT
private slots:
    void picturesAreEnlargedPixelForPixel() {
        WizardFixture f;
        QVERIFY(f.ready);
        QCOMPARE(f.wizard->devicePixelRatio(), 2.0);
        QVERIFY(WriteAll(f.workFile("menui.bmp"), Encode(Checkered(42, 29), "BMP")));
        QVERIFY(WriteAll(f.workFile("progi.bmp"), Encode(Checkered(44, 44), "BMP")));
        f.wizard->ShowPage(3);
        auto* icons = qobject_cast<TPageIcon*>(f.wizard->Pages[3].data());
        QVERIFY(icons);
        QList<TPictureLabel*> images{icons->ImMenu, icons->ImProg};
        const auto check = [&](const QList<TPictureLabel*>& labels) {
            for (TPictureLabel* label : labels) {
                const QImage picture =
                    label->Picture.picture().convertToFormat(QImage::Format_RGB32);
                QVERIFY2(!picture.isNull(), qPrintable(label->objectName()));
                const QImage shown = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
                QCOMPARE(shown.size(), label->size() * 2);
                for (int y = 0; y < picture.height() * 2; ++y)
                    for (int x = 0; x < picture.width() * 2; ++x)
                        if (shown.pixel(x, y) != picture.pixel(x / 2, y / 2))
                            QFAIL(qPrintable(QStringLiteral("%1: device pixel %2, %3 is blended")
                                                 .arg(label->objectName())
                                                 .arg(x)
                                                 .arg(y)));
            }
        };
        check(images);
        if (QTest::currentTestFailed())
            return;
        f.wizard->ShowPage(4);
        auto* masks = qobject_cast<TPageMask*>(f.wizard->Pages[4].data());
        QVERIFY(masks);
        masks->TiTrans->stop();
        masks->TiTransTimer();
        check({masks->ImMenu, masks->ImMenuMask, masks->ImProg, masks->ImProgMask});
    }

    // The dialog is wide enough for the preview beside the list, yet on a scaled screen it must
    // not reach beyond the screen, which would put the preview and the buttons out of sight.
    void pictureDialogFitsTheScreen() {
        WizardFixture f;
        QVERIFY(f.ready);
        const auto dialog =
            pictor::NewPictureDialog(f.wizard.get(), QStringLiteral("Bitmaps (*.bmp)"));
        const QSize room = f.wizard->screen()->availableSize();
        QVERIFY2(dialog->width() <= room.width() && dialog->height() <= room.height(),
                 qPrintable(QStringLiteral("%1 x %2 on a screen of %3 x %4")
                                .arg(dialog->width())
                                .arg(dialog->height())
                                .arg(room.width())
                                .arg(room.height())));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestScaled test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaled.moc"
