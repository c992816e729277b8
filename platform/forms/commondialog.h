#pragma once
// The common file dialog control: open, save and folder dialogs set up with
// the members the forms set (CancelError, DefaultExt, Filter as a VB filter
// string, FilterIndex, Flags, InitDir, FileName) and read back (FileName,
// FileTitle). The dialog itself is the one installed behind common/msgbox.h,
// so tests answer it with ScopedMsgBoxAnswerer.
//
// A dialog with events (the preview dialogs) raises InitDialog when it
// opens, FileChange with the selected path whenever the selection moves,
// DialogOK(Cancel) when OK is pressed (Cancel keeps the dialog open) and
// DialogClose when it goes, and shows PreviewPanel beside its file list.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace forms {

// Flags (OFN_*) that change what the dialog does.
constexpr int cdlOFNReadOnly = 0x1, cdlOFNOverwritePrompt = 0x2, cdlOFNHideReadOnly = 0x4, cdlOFNNoChangeDir = 0x8,
              cdlOFNPathMustExist = 0x800, cdlOFNFileMustExist = 0x1000, cdlOFNExplorer = 0x80000,
              cdlOFNEnableSizing = 0x800000;
// Error numbers of a cancelled dialog: the standard control, and the dialog
// with events.
constexpr int cdlCancel = 32755;
constexpr int cdlCancelEvents = 20001;

class CommonDialog : public QObject {
    Q_OBJECT
public:
    explicit CommonDialog(QObject* parent = nullptr, const QString& name = QStringLiteral("CommonDialog"));

    bool CancelError() const { return cancelError_; }
    void SetCancelError(bool on) { cancelError_ = on; }
    // The number a cancel raises (cdlCancel unless changed).
    int CancelErrorNumber() const { return cancelNumber_; }
    void SetCancelErrorNumber(int n) { cancelNumber_ = n; }
    QString DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const QString& e);
    QString Filter() const { return filter_; }
    void SetFilter(const QString& vbFilter) { filter_ = vbFilter; }
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int i) { filterIndex_ = i; }
    int Flags() const { return flags_; }
    void SetFlags(int f) { flags_ = f; }
    QString InitDir() const { return initDir_; }
    void SetInitDir(const QString& d) { initDir_ = d; }
    QString FileName() const { return fileName_; }
    void SetFileName(const QString& f);
    QString FileTitle() const { return fileTitle_; }
    QString DialogTitle() const { return title_; }
    void SetDialogTitle(const QString& t) { title_ = t; }
    // The window the dialog stays above; without one the active window.
    QWidget* Owner() const { return owner_; }
    void SetOwner(QWidget* w) { owner_ = w; }
    QWidget* PreviewPanel() const { return panel_; }
    void SetPreviewPanel(QWidget* w) { panel_ = w; }

    // True when a name was chosen (FileName and FileTitle then hold it).
    // A cancel leaves FileName as it was and, with CancelError, raises
    // vb::Error(CancelErrorNumber()).
    bool ShowOpen();
    bool ShowSave();
    // A folder; FileName gets its path.
    bool ShowFolder();

signals:
    void InitDialog();
    void FileChange(const QString& path);
    void DialogOK(bool& Cancel);
    void DialogClose();

private:
    bool Run(bool save, bool folder);
    bool cancelError_ = false;
    int cancelNumber_ = cdlCancel;
    QString defaultExt_;
    QString filter_;
    int filterIndex_ = 1;
    int flags_ = 0;
    QString initDir_;
    QString fileName_;
    QString fileTitle_;
    QString title_;
    QPointer<QWidget> owner_;
    QPointer<QWidget> panel_;
};

} // namespace forms
