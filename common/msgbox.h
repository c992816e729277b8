#pragma once
// Message boxes, file dialogs and beeps as the programs call them, with VB's
// button and icon sets and the programs' own titles. The interface lives here so
// that logic (the logger among it) can ask; the widget implementation is
// installed by each program (platform/system), and tests install answerers.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

enum VbMsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbApplicationModal = 0,
    vbSystemModal = 4096,
    vbMsgBoxSetForeground = 0x10000,
};

enum VbMsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

inline const QString kTitoloInformazione = QStringLiteral(" Informazione");
inline const QString kTitoloAttenzione = QStringLiteral(" Attenzione");
inline const QString kTitoloRichiesta = QStringLiteral(" Richiesta");
inline const QString kTitoloErroreFatale = QStringLiteral("Errore fatale.");

struct MsgBoxRequest {
    QString prompt;
    int buttons = vbOKOnly;
    QString title;
    // The buttons the style offers, in order, and the default one.
    std::vector<int> Offered() const;
    int DefaultAnswer() const;
    int Icon() const { return buttons & 0x70; }
};

// Shows a message box and returns the button pressed (VbMsgBoxResult).
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString());

// VB filter string: "Progetti Kyklo (*.kyk)|*.kyk|Tutti i file (*.*)|*.*".
struct FileDialogRequest {
    bool save = false;
    bool folder = false; // choose a folder
    QString title;
    QString filter;
    int filterIndex = 1;
    QString initDir;
    QString fileName;
    QString defaultExt;
    bool overwritePrompt = true;
    bool fileMustExist = true;
    int flags = 0; // the common dialog's Flags, as the caller set them
    QWidget* owner = nullptr; // the window the dialog stays above (else the active one)
    // A panel shown beside the file list while the dialog is open (a preview).
    QWidget* panel = nullptr;
    // Hooks of a dialog with events: opened, the selection changed (full
    // path), OK pressed (return false to refuse: the dialog stays open),
    // closed by any way.
    std::function<void()> onInit;
    std::function<void(const QString&)> onFileChange;
    std::function<bool(const QString&)> onOk;
    std::function<void()> onClose;
};
struct FileDialogResult {
    bool accepted = false; // false: the user cancelled (CancelError)
    QString fileName; // full path
    QString fileTitle; // name without folder
};
FileDialogResult ShowFileDialog(const FileDialogRequest& req);

void Beep();

// Handlers. Without one, MsgBox writes the box to standard error and answers
// its default button, a file dialog is cancelled and a beep is silent.
using MsgBoxHandler = std::function<int(const MsgBoxRequest&)>;
using FileDialogHandler = std::function<FileDialogResult(const FileDialogRequest&)>;
MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler h);
FileDialogHandler SetFileDialogHandler(FileDialogHandler h);
std::function<void()> SetBeepHandler(std::function<void()> h);

// For tests: answers boxes from a queue (default button when empty) and
// records what was shown; restores the previous handlers when destroyed.
// A queued file answer passes through the request's hooks as a user's pick
// does (init, the selection, OK); an OK the hook refuses takes the next
// queued answer, and with none left the dialog is cancelled.
class ScopedMsgBoxAnswerer {
public:
    explicit ScopedMsgBoxAnswerer(std::vector<int> answers = {});
    ~ScopedMsgBoxAnswerer();
    ScopedMsgBoxAnswerer(const ScopedMsgBoxAnswerer&) = delete;
    ScopedMsgBoxAnswerer& operator=(const ScopedMsgBoxAnswerer&) = delete;
    void Push(int answer) { answers_.push_back(answer); }
    void PushFile(FileDialogResult r) { files_.push_back(std::move(r)); }
    const std::vector<MsgBoxRequest>& Shown() const { return shown_; }
    const std::vector<FileDialogRequest>& Dialogs() const { return dialogs_; }
    int Beeps() const { return beeps_; }
    void Clear() {
        shown_.clear();
        dialogs_.clear();
        beeps_ = 0;
    }

private:
    std::vector<int> answers_;
    std::vector<FileDialogResult> files_;
    std::vector<MsgBoxRequest> shown_;
    std::vector<FileDialogRequest> dialogs_;
    int beeps_ = 0;
    MsgBoxHandler prevBox_;
    FileDialogHandler prevFile_;
    std::function<void()> prevBeep_;
};

// Splits a VB filter string into Qt's form: "Name (*.a;*.b);;Other (*.*)".
QString VbFilterToQt(const QString& vbFilter);
