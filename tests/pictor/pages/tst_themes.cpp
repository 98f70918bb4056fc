// The wizard under a dark desktop theme: its pages stand on white artwork, so their text must
// stay dark whatever the desktop's colours.
#include "build_fixture.h"

#include "frame/Art.h"
#include "pages/Page_1_Welcome.h"
#include "pages/Page_2_New.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTableWidget>
#include <QtTest>

namespace {

// Sets each role without naming a colour group, so the active, inactive and disabled states of a
// widget all get the dark theme.
QPalette darkPalette() {
    QPalette p;
    const QColor dark(45, 45, 45), text(230, 230, 230);
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        p.setColor(role, dark);
    for (auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        p.setColor(role, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    return p;
}

// The darkest pixel that a widget shows of itself within the page.
int darkestLightness(QWidget* page, QWidget* widget) {
    // Grabbing the whole page rather than the widget keeps what lies behind a widget that paints
    // no background of its own.
    const QImage shot = page->grab().toImage();
    // The rectangle is in the page's logical coordinates but serves as pixel positions in the
    // picture, so it relies on a device pixel ratio of 1.
    const QRect area(widget->mapTo(page, QPoint(0, 0)), widget->size());
    // Starts at white, so pixels can only lower it; an empty area gives 255 and fails the checks
    // for dark text.
    int darkest = 255;
    // QRect's bottom() and right() are the last row and column inside, hence the <=: a widget at y
    // 10 with height 20 covers rows 10 to 29.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = std::min(darkest, shot.pixelColor(x, y).lightness());
    return darkest;
}

} // namespace

class TestThemes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Fusion paints from the palette on every platform, so the dark colours below really reach
        // the widgets.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }

    void darkDesktopKeepsTextDark() {
        BuildWizard b;
        b.w->ShowPage(1);
        auto* welcome = qobject_cast<TPageWelcome*>(b.w->Pages[1].data());
        QVERIFY(welcome);
        const int title = darkestLightness(welcome, welcome->GroupBox1);
        // The theme's own text colour has lightness 230, so text that follows the desktop misses
        // the limit by far, while 80 leaves room for smoothed letter edges.
        QVERIFY2(title < 80, qPrintable(QString("group title lightness %1").arg(title)));

        b.w->ShowPage(2);
        auto* details = qobject_cast<TPageNew*>(b.w->Pages[2].data());
        QVERIFY(details);
        // An empty box would have no text to measure.
        details->EdDir->setText(QStringLiteral("zapp"));
        // The element type is spelled out because the controls have different classes, from which
        // no common list type could be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{details->Label1, details->Label4,
                                                          details->EdDir, details->ListView}) {
            const int l = darkestLightness(details, w);
            QVERIFY2(l < 80, qPrintable(QString("%1 lightness %2").arg(w->objectName()).arg(l)));
        }
        // The boxes and the list stay white behind their text.
        const QImage shot = details->grab().toImage();
        // A point 10 pixels in from the right edge and 10 down, clear of text that starts at the
        // left. This check is needed beside the ones above: a dark background of lightness 45
        // would pass their limit of 80 as well.
        const QPoint inside =
            details->EdName->mapTo(details, QPoint(details->EdName->width() - 10, 10));
        QCOMPARE(shot.pixelColor(inside), QColor(Qt::white));

        b.w->ShowPage(3);
        b.w->ShowPage(4);
        b.w->ShowPage(5);
        TPageBuild* result = b.page();
        QVERIFY(result);
        for (QWidget* w : std::initializer_list<QWidget*>{result->Label2, result->LbName,
                                                          result->Label3, result->LbBuildStatus}) {
            const int l = darkestLightness(result, w);
            QVERIFY2(l < 80, qPrintable(QString("%1 lightness %2").arg(w->objectName()).arg(l)));
        }
    }

    // The wizard's boxes stand over its light window: they keep its light colours, and show the
    // icon that says what kind of box it is.
    void messageBoxesStayLightWithTheirIcon_data() {
        // The kind picks the seam's call in the test; the icon is the one that its box has to
        // carry.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon");
        QTest::newRow("message") << 0 << int(QMessageBox::Warning);
        QTest::newRow("question") << 1 << int(QMessageBox::Question);
        QTest::newRow("error") << 2 << int(QMessageBox::Critical);
    }
    void messageBoxesStayLightWithTheirIcon() {
        QFETCH(int, kind);
        QFETCH(int, icon);
        // The real seam: no scripted one is installed here.
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        bool hasPicture = false;
        // Values that no box can have: if none is ever seen, the checks at the end fail instead of
        // passing on leftovers.
        int window = -1, text = -1;
        // A modal box holds up the call that opens it, so it is examined from a timer that runs in
        // the box's own event loop.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Stopped first, so that no later tick examines or closes a box again.
            poll.stop();
            shownIcon = box->icon();
            hasPicture = !box->iconPixmap().isNull();
            window = box->palette().color(QPalette::Window).lightness();
            text = box->palette().color(QPalette::WindowText).lightness();
            // Closes the box, which lets the waiting call below return.
            box->done(0);
        });
        // Has to run before the box opens, since the next lines get no turn until it is closed.
        poll.start();
        if (kind == 0)
            pictor::seam().showMessage(nullptr, QStringLiteral("Kein BMP"));
        else if (kind == 1)
            pictor::seam().ask(nullptr, QStringLiteral("Trotzdem beenden?"));
        else
            pictor::seam().showError(nullptr, QStringLiteral("Unbekannter Fehler."));
        QCOMPARE(int(shownIcon), icon);
        QVERIFY2(hasPicture, "the box shows no icon");
        QVERIFY2(
            window > 200 && text < 80,
            qPrintable(QString("window lightness %1, text lightness %2").arg(window).arg(text)));
    }

    // On a desktop scaled by 2 an icon becomes blocks of 2 x 2 equal pixels, not a blur.
    void iconsAreEnlargedPixelForPixel() {
        // Neighbouring pixels differ in both directions, so any blending while scaling would show
        // as a mixed colour.
        QImage checker(2, 2, QImage::Format_RGB32);
        checker.setPixel(0, 0, qRgb(255, 0, 0));
        checker.setPixel(1, 0, qRgb(0, 0, 255));
        checker.setPixel(0, 1, qRgb(0, 0, 255));
        checker.setPixel(1, 1, qRgb(255, 0, 0));
        const QPixmap large = pictor::pixelForPixel(QPixmap::fromImage(checker), 2.0);
        // The icon still takes up 2 x 2 units on the screen but holds 4 x 4 pixels, so its device
        // pixel ratio has to be 2.
        QCOMPARE(large.deviceIndependentSize().toSize(), QSize(2, 2));
        const QImage pixels = large.toImage();
        QCOMPARE(pixels.size(), QSize(4, 4));
        // Integer division maps each block to its source pixel: 0 and 1 give 0, 2 and 3 give 1. So
        // pixel (3, 1) must equal checker (1, 0), which is blue.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                QCOMPARE(pixels.pixel(x, y), checker.pixel(x / 2, y / 2));
    }
};

QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
