#pragma once
// The wizard's main window: header, page area, the bottom row of buttons, the values the pages
// share, start-up and shut-down with the working folder, and the timer-driven build.

#include "SendTool.h"
#include "failure.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QLockFile;
class QMenu;
class QPushButton;
class QTimer;
class TWizardPage;
namespace pictor {
class ProgramRun;
class ToolRun;
} // namespace pictor

class TWizardMain : public QWidget {
    Q_OBJECT
public:
    // Where the program's files are; tests point both at temporary folders.
    struct Places {
        QString programDir; // holds mbm.dll, aif.dll, sis.dll and extrauids.txt
        QString workDir;    // the private working folder
    };
    static Places defaultPlaces();

    explicit TWizardMain(const Places& places = defaultPlaces(), QWidget* parent = nullptr);
    ~TWizardMain() override;

    // Shared values, in this order; texts start empty and numbers at 0.
    std::array<QPointer<TWizardPage>, 6> Pages; // slots 1 to 5; slot 0 unused
    qint32 BuildTicks = 0;
    QString BuildStage;
    QString WorkDir;
    QString SendToolDir;
    QString ProgUID;
    QString ProgCaption;
    QString ProgDir;
    qint32 PreviousPage = 0;
    qint32 CurrentPage = 0;

    // The folder that holds the program and the files shipped with it.
    QString ProgramDir;
    // A built installation file that was neither saved nor sent: leaving asks first.
    bool SisUnsaved = false;
    // Only a send counts the file as kept: should the send fail, leaving asks again.
    bool SisKeptBySend = false;
    // The Bluetooth stack's send tool, found with SendToolDir, and how it takes the file.
    pictor::BluetoothSendTool SendTool;

    // Controls.
    QWidget* PanHeader = nullptr;
    QWidget* PanContainer = nullptr;
    QWidget* PanButtons = nullptr;
    QPushButton* BtHelp = nullptr;
    QPushButton* BtZur = nullptr;
    QPushButton* BtSend = nullptr;
    QPushButton* BtVor = nullptr;
    QPushButton* BtClose = nullptr;
    QPushButton* BtBuild = nullptr;
    QMenu* PopmHelp = nullptr;
    QTimer* TiCreated = nullptr;
    QPixmap ImBg;        // the page background, copied by every page
    QString SDFilter;    // the save dialog's stored filter
    QStringList MemAIFB; // template of icon.aifb, one entry a line
    QStringList MemPkg;  // template of icon.pkg, one entry a line
    // The header's pictures and the button row's red line.
    QLabel* ImHeaderBg = nullptr;
    QLabel* ImLogo = nullptr;
    QLabel* ImBeta = nullptr;
    QWidget* ShRedLine = nullptr;

    // The path of a file in the working folder.
    QString WorkFile(const QString& name) const;

    // Start-up: creates the working folder and puts the tools in place. False when a shipped
    // tool is missing: the message was shown and the program must end without showing the window.
    bool FormCreate();
    // Shut-down: deletes the known working files and removes the working folder.
    void FormDestroy();
    bool DeleteWorkFiles();
    // Whether this instance holds the working folder: only then does shut-down remove it.
    bool OwnsWorkDir() const { return ownsWorkDir_; }

    // Navigation.
    void ShowPage(int n);
    void FreePreviousPage();
    void BtVorClick();
    void BtZurClick();
    void BtCloseClick();
    void BtHelpClick();
    // Asks before a built installation file that was neither saved nor sent is thrown away;
    // true when the wizard may end.
    bool ConfirmLeaving();
    // Where the help menu opens: the bottom left corner of the Help button, on screen.
    QPoint HelpMenuPosition() const;

    // The build.
    void BtBuildClick();
    void TiCreatedTimer();
    // Start a stage's tool. bmconv always starts, and a failing one ends without its file; a
    // missing genaif or makesis starts nothing, and its stage runs into the time-out.
    void RunBmconv();
    void RunGenaif();
    void RunMakesis();
    // Fills MemAIFB and MemPkg; the constructor calls it.
    void InitTemplates();
    // Write a stage's script; a failure when it cannot be written.
    common::Failure WriteAifSpec();
    common::Failure WritePkgScript();
    // Sending.
    // Finds the Bluetooth stack: the registry's folder, else the desktop's own send tool.
    void FindBluetoothStack();
    // Whether the send tool started last by this run still runs.
    bool SendRunning();
    // Starts the send tool with the copy to send, detached; a failure when it cannot be started.
    common::Failure StartSend(const QString& copy);
    // One look at a send tool that has just started: one that ends at once having said something
    // has failed, and its last line is shown. Stops looking after a few seconds.
    void SendWatchTick();
    QTimer* TiSend = nullptr;

    // Stops a running build without a message, e.g. when the result page is left; a tool
    // still running is ended, so that it cannot write its file into a later build.
    void StopBuild();

    // A line a tool wrote, as a message shows it: at most 300 characters.
    static QString ToolLine(const QString& line);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Starts a tool of the working folder for the current stage.
    void StartTool(const QString& name, const QStringList& arguments);
    // Ends the build in the failed state: the message box, the status line, Build again.
    void FailBuild(const QString& message, const QString& status);
    // Why the current stage's tool ended without writing `awaited`.
    QString ToolFailureText(const QString& awaited);
    // The tool of the current stage, while its file is awaited.
    std::unique_ptr<pictor::ToolRun> toolRun_;
    QString toolName_;
    QPointer<TWizardPage> previousForm_;
    TWizardPage* CreatePage(int n);
    void BuildHeader();
    void BuildButtons();
    void ShowAbout();
    // Takes the lock and makes sure the working folder is a private folder of this user; the
    // message for the user when it cannot be used, or an empty text.
    QString ClaimWorkDir();
    bool destroyed_ = false;
    bool ownsWorkDir_ = false;
    bool centred_ = false;
    std::unique_ptr<QLockFile> lock_;
    // Removes the working folder; the copy a running send tool reads and its output stay.
    void RemoveWorkFolder();
    // Asks before leaving while a send tool still runs; true when the wizard may end.
    bool ConfirmLeavingSend();
    std::unique_ptr<pictor::ProgramRun> sendRun_;
    QString sendCopy_;
    int sendTicks_ = 0;
    bool leaveWhileSending_ = false;
};

// The one main window; set before its start-up runs.
extern TWizardMain* WizardMain;

// Removes a folder with everything in it; true when that succeeded.
bool RemoveFolder(const QString& path);
