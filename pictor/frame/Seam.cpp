#include "Seam.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>

namespace pictor {

Seam::~Seam() = default;

namespace {

class QtSeam final : public Seam {
public:
    void showMessage(QWidget* parent, const QString& text) override {
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                        QMessageBox::Ok, parent);
        box.exec();
    }
    void showError(QWidget* parent, const QString& text) override {
        QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                        QMessageBox::Ok, parent);
        box.exec();
    }
    QString openPicture(QWidget* parent, const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
    }
    QString saveFile(QWidget* parent, const QString& proposedName, const QString& filter) override {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(filter);
        dialog.selectFile(proposedName);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        dialog.setOption(QFileDialog::ReadOnly, false);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingFolder) override {
        return QProcess::startDetached(program, arguments, workingFolder);
    }
    QString bluetoothInstallDir() override {
#ifdef Q_OS_WIN
        QSettings key(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Widcomm\\Install"),
                      QSettings::NativeFormat);
#else
        // Linux has no registry: an INI file stands in for the key.
        QSettings key(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Widcomm"),
                      QStringLiteral("Install"));
#endif
        const QVariant value = key.value(QStringLiteral("INSTALLDIR"));
        return value.typeId() == QMetaType::QString ? value.toString() : QString();
    }
    void popupMenu(QMenu* menu, const QPoint& at) override {
        menu->exec(at);
    }
    void showModal(QDialog* dialog) override {
        dialog->exec();
    }
};

QtSeam realSeam;
Seam* current = &realSeam;

} // namespace

Seam& seam() {
    return *current;
}
void installSeam(Seam* replacement) {
    current = replacement ? replacement : &realSeam;
}

void reportUnexpected(QWidget* parent, const char* what) {
    seam().showError(parent, what && *what ? QString::fromUtf8(what)
                                           : QStringLiteral("Unbekannter Fehler."));
}

} // namespace pictor
