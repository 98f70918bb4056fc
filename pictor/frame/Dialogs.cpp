#include "Dialogs.h"

#include "PicturePreview.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>

namespace pictor {

namespace {

QString settingsKey(DialogUse use) {
    return use == DialogUse::OpenPicture ? QStringLiteral("Dialogs/PictureFolder")
                                         : QStringLiteral("Dialogs/SaveFolder");
}

QSettings settings() {
    return QSettings(QStringLiteral("Pictor"), QStringLiteral("pictor"));
}

// Qt's detail view gives its columns fixed widths, which cut a size or a type in the middle
// ("23…iB", "Win…ild"). Each folder read sizes them to what they show; the name column takes the
// room that is left, or what its names need, with a scroll bar then.
void FitDetailColumns(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = dialog.findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model"));
    if (!view || !model)
        return;
    const auto fit = [view] {
        QHeaderView* header = view->header();
        int others = 0;
        for (int column = 1; column < header->count(); ++column) {
            view->resizeColumnToContents(column);
            others += header->sectionSize(column);
        }
        view->resizeColumnToContents(0);
        const int left = view->viewport()->width() - others;
        if (header->sectionSize(0) < left)
            header->resizeSection(0, left);
    };
    // Sizes and types arrive after the names, a few at a time: the columns are fitted once the
    // view has laid out what came.
    auto* later = new QTimer(view);
    later->setSingleShot(true);
    later->setInterval(50);
    QObject::connect(later, &QTimer::timeout, view, fit);
    const auto refit = [later] { later->start(); };
    QObject::connect(model, &QFileSystemModel::directoryLoaded, later, refit);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, later, refit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, later, refit);
}

} // namespace

QString StartFolder(DialogUse use) {
    const QString last = settings().value(settingsKey(use)).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString standard = QStandardPaths::writableLocation(
        use == DialogUse::OpenPicture ? QStandardPaths::PicturesLocation
                                      : QStandardPaths::DocumentsLocation);
    if (!standard.isEmpty() && QFileInfo(standard).isDir())
        return standard;
    return QDir::homePath();
}

void RememberFolder(DialogUse use, const QString& chosenFile) {
    if (chosenFile.isEmpty())
        return;
    settings().setValue(settingsKey(use), QFileInfo(chosenFile).absolutePath());
}

std::unique_ptr<QFileDialog> NewPictureDialog(QWidget* parent, const QString& filter) {
    auto dialog = std::make_unique<QFileDialog>(parent, QString(),
                                                StartFolder(DialogUse::OpenPicture), filter);
    // The preview lives in Qt's own dialog; a desktop's dialog has no room for it.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    auto* preview = new PicturePreview(dialog.get());
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
        grid->addWidget(preview, 1, grid->columnCount(), grid->rowCount() - 1, 1);
    QObject::connect(dialog.get(), &QFileDialog::currentChanged, preview,
                     &PicturePreview::showFile);
    // A name typed into the dialog's name box is shown as well, once it names a file.
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        QFileDialog* owner = dialog.get();
        QObject::connect(name, &QLineEdit::textChanged, preview,
                         [owner, preview](const QString& text) {
                             const QString path = owner->directory().absoluteFilePath(text);
                             if (!text.isEmpty() && QFileInfo(path).isFile())
                                 preview->showFile(path);
                         });
    }
    // Room for the list of files beside the preview, but never more than the screen holds: on a
    // scaled desktop a wider dialog puts the preview and its buttons out of reach.
    QSize size = dialog->sizeHint().expandedTo(QSize(760, 440));
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    dialog->resize(size);
    FitDetailColumns(*dialog);
    return dialog;
}

std::unique_ptr<QFileDialog> NewSaveDialog(QWidget* parent, const QString& proposedName,
                                           const QString& filter) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // "Text (*.sis)" lists the .sis files and shows only "Text".
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->setOption(QFileDialog::ReadOnly, false);
    dialog->setNameFilter(filter);
    // A name typed without its extension is saved as an installation file all the same, so that
    // the phone and this very dialog know it as one.
    dialog->setDefaultSuffix(QStringLiteral("sis"));
    dialog->setDirectory(StartFolder(DialogUse::SaveInstallation));
    dialog->selectFile(proposedName);
    FitDetailColumns(*dialog);
    return dialog;
}

} // namespace pictor
