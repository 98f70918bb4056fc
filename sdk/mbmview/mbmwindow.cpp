#include "mbmwindow.h"

#include "mbmcontents.h"
#include "mbmtext.h"
#include "readfile.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int kZoom = 4;
constexpr int kChecker = 8;

QPixmap enlarged(const QImage& image, bool checkerboard) {
    QPixmap pixmap(image.size() * mbmview::zoomFor(image.size()));
    QPainter p(&pixmap);
    if (checkerboard) {
        for (int y = 0; y < pixmap.height(); y += kChecker)
            for (int x = 0; x < pixmap.width(); x += kChecker)
                p.fillRect(x, y, kChecker, kChecker,
                           ((x + y) / kChecker) % 2 ? QColor(0xCC, 0xCC, 0xCC) : Qt::white);
    }
    p.drawImage(pixmap.rect(), image);
    return pixmap;
}

// The screen's area that windows may take. A Wayland compositor does not tell its clients where
// its panels are, so there the room of a panel is kept free as well.
QRect availableArea(const QScreen& screen) {
    QRect area = screen.availableGeometry();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        area.setHeight(area.height() - 48);
    return area;
}

QLabel* imageLabel(const QImage& image, bool checkerboard) {
    auto* label = new QLabel;
    label->setPixmap(enlarged(image, checkerboard));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

MbmWindow::MbmWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(tr("MBM Viewer"));
    setWindowIcon(QIcon(QStringLiteral(":/mbmview/mbmview.svg")));
    // Until the window has a frame, the style's title bar stands for it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(firstGeometry(availableArea(*screen),
                                  {0, style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0}));
    else
        resize(640, 720);

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open..."), QKeySequence::Open, this, &MbmWindow::OpenClick);
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, qApp, &QApplication::quit);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    setCentralWidget(m_scroll);

    m_status = new QLabel;
    // A line longer than the window (a long path, the German words) goes on in a second one.
    m_status->setWordWrap(true);
    statusBar()->addWidget(m_status, 1);
    showMessage(tr("File > Open chooses an MBM or AIF file."));
}

QRect MbmWindow::firstGeometry(const QRect& available, const QMargins& frame) {
    const QRect room = available - frame;
    const int width = std::min(640, std::max(0, room.width()));
    const int height = std::min(720, std::max(0, room.height()));
    return {room.left() + (room.width() - width) / 2, room.top() + (room.height() - height) / 2,
            width, height};
}

void MbmWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_placed || event->spontaneous())
        return;
    m_placed = true;
    // Where the frame is known by now (drawn by the program itself, as on Wayland), it counts
    // as it is.
    const QMargins frame(x() - frameGeometry().x(), y() - frameGeometry().y(),
                         frameGeometry().right() - geometry().right(),
                         frameGeometry().bottom() - geometry().bottom());
    if (frame.top() <= 0 || !screen())
        return;
    const QRect fitted = firstGeometry(availableArea(*screen()), frame);
    if (fitted.height() < height() || fitted.width() < width())
        setGeometry(fitted);
}

void MbmWindow::OpenClick() {
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Open MBM or AIF file"), QString(),
        tr("Multi-bitmap and AIF files (*.mbm *.MBM *.aif *.AIF);;Multi-bitmap files "
           "(*.mbm *.MBM);;AIF files (*.aif *.AIF);;All files (*)"));
    if (!path.isEmpty())
        openFile(path);
}

void MbmWindow::showMessage(const QString& text) {
    m_status->setText(text);
}

bool MbmWindow::openFile(const QString& path) {
    const common::Result<QByteArray> bytes = common::readFile(path);
    common::Result<QList<mbmview::BitmapView>> views = bytes.failure();
    if (bytes)
        views = mbmview::readContents(*bytes);
    if (!views) {
        const QString text = mbmview::failureText(common::Failure(views.failure()).of(path));
        showMessage(text);
        QMessageBox::warning(this, windowTitle(), tr("Cannot show the file.\n\n") + text);
        return false;
    }

    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->setHorizontalSpacing(16);
    int row = 0;
    for (const mbmview::BitmapView& v : *views) {
        auto* caption = new QLabel(tr("Bitmap %1: %2 x %3 pixels, %4, compression %5")
                                       .arg(v.index)
                                       .arg(v.size.width())
                                       .arg(v.size.height())
                                       .arg(v.depth, v.compression));
        if (const int zoom = mbmview::zoomFor(v.size); zoom != kZoom)
            caption->setText(caption->text() + tr(", shown at %1x for its size").arg(zoom));
        caption->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(caption, row++, 0, 1, 2);
        if (v.image.isNull()) {
            auto* damaged =
                new QLabel(tr("Cannot show this bitmap: ") + mbmview::failureText(v.error));
            damaged->setStyleSheet(QStringLiteral("color: #b00000"));
            grid->addWidget(damaged, row++, 0, 1, 2);
            continue;
        }
        grid->addWidget(imageLabel(v.image, false), row, 0);
        if (!v.composite.isNull())
            grid->addWidget(imageLabel(v.composite, true), row, 1);
        ++row;
    }
    m_scroll->setWidget(page);
    setWindowTitle(tr("MBM Viewer - %1").arg(QFileInfo(path).fileName()));
    showMessage(tr("%1: %2 bitmaps, shown at %3x; beside each icon its mask applied")
                    .arg(path)
                    .arg(views->size())
                    .arg(kZoom));
    return true;
}
