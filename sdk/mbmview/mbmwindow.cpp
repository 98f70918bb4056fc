#include "mbmwindow.h"

#include "mappedfile.h"
#include "mbmcontents.h"
#include "mbmtext.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int kZoom = 4;

// The screen's area that windows may take. A Wayland compositor does not tell its clients where
// its panels are, so there the room of a panel is kept free as well.
QRect availableArea(const QScreen& screen) {
    QRect area = screen.availableGeometry();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        area.setHeight(area.height() - 48);
    return area;
}

// The picture is handed over, not copied: the pixmap shown takes its memory.
QLabel* imageLabel(QImage&& picture) {
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(std::move(picture)));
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
    // Mapped, and each part of the bitmaps' data given back once it is unpacked, so that what
    // the file takes never adds to the pictures shown.
    common::MappedFile file;
    const common::Failure refused = sdk::openMbmFile(file, path);
    common::Result<mbmview::Contents> contents = refused;
    if (!refused)
        contents = mbmview::readContents(file.bytes());
    if (!contents) {
        const QString text = mbmview::failureText(common::Failure(contents.failure()).of(path));
        showMessage(text);
        QMessageBox::warning(this, windowTitle(), tr("Cannot show the file.\n\n") + text);
        return false;
    }

    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->setHorizontalSpacing(16);
    int row = 0;
    const auto release = [&file](QByteArrayView read) { file.release(read); };
    const QList<mbmview::BitmapView>& views = contents->bitmaps;
    // A mask unpacked for its icon's composite is shown as it is, not unpacked again.
    QImage unpackedMask;
    for (const mbmview::BitmapView& v : views) {
        auto* caption = new QLabel(tr("Bitmap %1: %2 x %3 pixels, %4, compression %5")
                                       .arg(v.index)
                                       .arg(v.size.width())
                                       .arg(v.size.height())
                                       .arg(v.depth, v.compression));
        if (const int zoom = mbmview::zoomFor(v.size); zoom != kZoom)
            caption->setText(caption->text() + tr(", shown at %1x for its size").arg(zoom));
        caption->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(caption, row++, 0, 1, 2);
        common::Result<QImage> picture =
            unpackedMask.isNull() ? mbmview::shownPicture(v, release)
                                  : common::Result<QImage>(std::exchange(unpackedMask, {}));
        if (!picture) {
            auto* damaged = new QLabel(tr("Cannot show this bitmap: ") +
                                       mbmview::failureText(picture.failure()));
            damaged->setObjectName(QStringLiteral("damagedBitmap"));
            damaged->setStyleSheet(QStringLiteral("color: #b00000"));
            damaged->setWordWrap(true);
            grid->addWidget(damaged, row++, 0, 1, 2);
            continue;
        }
        QImage composite;
        if (v.mask >= 0) {
            if (common::Result<QImage> mask = mbmview::shownPicture(views[v.mask], release)) {
                composite = mbmview::maskedOverCheckerboard(*picture, *mask);
                unpackedMask = std::move(*mask);
            }
        }
        grid->addWidget(imageLabel(std::move(*picture)), row, 0);
        if (!composite.isNull())
            grid->addWidget(imageLabel(std::move(composite)), row, 1);
        ++row;
    }
    m_scroll->setWidget(page);
    setWindowTitle(tr("MBM Viewer - %1").arg(QFileInfo(path).fileName()));
    showMessage(tr("%1: %2 bitmaps, shown at %3x; beside each icon its mask applied")
                    .arg(path)
                    .arg(views.size())
                    .arg(kZoom));
    return true;
}
