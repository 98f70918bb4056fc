#pragma once
// The file dialogs of the wizard, as the seam shows them: Qt's own dialogs speaking the wizard's
// language, starting in the user's pictures or documents folder and then in the folder used
// last, which is remembered across runs.

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

namespace pictor {

enum class DialogUse { OpenPicture, SaveInstallation };

// The folder a dialog starts in: the one last used, else the user's pictures (open) or
// documents (save) folder, else the home folder.
QString StartFolder(DialogUse use);
// Remembers the folder of a chosen file for the next dialog of that use.
void RememberFolder(DialogUse use, const QString& chosenFile);

// The open-picture dialog, with the picture preview beside its list of files.
std::unique_ptr<QFileDialog> NewPictureDialog(QWidget* parent, const QString& filter);
// The save dialog: it asks before replacing a file and shows the filter's description alone.
std::unique_ptr<QFileDialog> NewSaveDialog(QWidget* parent, const QString& proposedName,
                                           const QString& filter);

} // namespace pictor
