// mbmview's window on the desktop: its icon, and a first place within the screen's available
// area, however small or scaled the screen.

#include "mbmwindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTest>

// Checks the place a window gets at first, once as plain arithmetic and once on a real window. The
// table feeds MbmWindow::firstGeometry with a screen's free area and a frame, so no such screen
// has to exist. The rectangles expected are the window without its frame, and the last test shows
// a window to see that the result holds on the screen at hand.
class TestMbmViewWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void windowCarriesTheProgramsIcon() {
        MbmWindow window;
        // An icon object can exist and still have no image to give, so the test asks for a real
        // pixmap.
        QVERIFY(!window.windowIcon().pixmap(QSize(32, 32)).isNull());
    }

    void opensWithinTheAvailableArea_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("expected");
        const QMargins bar(0, 30, 0, 0);
        // The frame is taken off first and the window centred in what is left: 1080 - 30 = 1050,
        // and (1050 - 720) / 2 = 165 below the bar gives y = 195.
        QTest::newRow("room enough: 640 x 720 in the middle")
            << QRect(0, 0, 1920, 1080) << bar << QRect(640, 30 + (1050 - 720) / 2, 640, 720);
        QTest::newRow("1024 x 768 under a panel: as high as there is room")
            << QRect(0, 28, 1024, 740) << bar << QRect(192, 28 + 30, 640, 740 - 30);
        QTest::newRow("scale 2 on 1024 x 768: as large as the screen")
            << QRect(0, 0, 512, 384) << bar << QRect(0, 30, 512, 384 - 30);
        QTest::newRow("a second screen to the right")
            << QRect(1920, 0, 1280, 1024) << bar
            << QRect(1920 + 320, 30 + (994 - 720) / 2, 640, 720);
        // Side borders count too: 1000 - 20 = 980, (980 - 640) / 2 = 170, plus the left 10 gives x
        // = 180. The height is 720 - 37 - 10 = 673.
        QTest::newRow("a frame the program draws itself, on a 1000 x 720 output")
            << QRect(0, 0, 1000, 720) << QMargins(10, 37, 10, 10) << QRect(180, 37, 640, 673);
    }
    void opensWithinTheAvailableArea() {
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(QRect, expected);
        const QRect place = MbmWindow::firstGeometry(available, frame);
        QCOMPARE(place, expected);
        QVERIFY(available.contains(place + frame));
    }

    // The offscreen screen is 800 x 600, lower than the window would like to be.
    void realWindowFitsTheScreen() {
        MbmWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        const int bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // geometry() leaves the frame out, so the style's title bar height is added on top.
        QVERIFY2(available.contains(window.geometry().adjusted(0, -bar, 0, 0)),
                 qPrintable(QStringLiteral("%1,%2 %3 x %4 does not fit in %5 x %6")
                                .arg(window.x())
                                .arg(window.y())
                                .arg(window.width())
                                .arg(window.height())
                                .arg(available.width())
                                .arg(available.height())));
    }
};

QTEST_MAIN(TestMbmViewWindow)
#include "tst_mbmview_window.moc"
