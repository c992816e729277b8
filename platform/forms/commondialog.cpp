/*
 * Turns the dialog's settings into one request, passes it to ShowFileDialog and stores the chosen
 * name back. The public Show methods differ only in the two booleans they give to Run. Signals
 * with a listener travel along as callbacks, and these hold a guarded pointer because a listener
 * may delete the dialog object.
 */
#include "platform/forms/commondialog.h"

#include "common/msgbox.h"
#include "common/vbnum.h"

#include <QFileInfo>
#include <QMetaMethod>

namespace forms {

CommonDialog::CommonDialog(QObject* parent, const QString& name) : QObject(parent) { setObjectName(name); }

// Kept without its leading dot because Run adds one: ".txt" and "txt" both give "txt".
void CommonDialog::SetDefaultExt(const QString& e) { defaultExt_ = e.startsWith('.') ? e.mid(1) : e; }

void CommonDialog::SetFileName(const QString& f) {
    fileName_ = f;
    fileTitle_ = QFileInfo(f).fileName();
}

bool CommonDialog::ShowOpen() { return Run(false, false); }
bool CommonDialog::ShowSave() { return Run(true, false); }
bool CommonDialog::ShowFolder() { return Run(false, true); }

bool CommonDialog::Run(bool save, bool folder) {
    FileDialogRequest r;
    r.save = save;
    r.folder = folder;
    r.title = title_;
    r.filter = filter_;
    r.filterIndex = filterIndex_;
    r.initDir = initDir_;
    // A name with its folder starts the dialog there, as the control does.
    const QFileInfo fi(fileName_);
    r.fileName = fileName_.isEmpty() ? QString() : fi.fileName();
    // A relative name leaves InitDir in force.
    if (fi.isAbsolute()) r.initDir = fi.path();
    r.defaultExt = defaultExt_;
    r.flags = flags_;
    r.overwritePrompt = (flags_ & cdlOFNOverwritePrompt) != 0;
    r.fileMustExist = !save && (flags_ & cdlOFNFileMustExist) != 0;
    r.owner = owner_;
    r.panel = panel_;
    QPointer<CommonDialog> self(this);
    // The hooks run only where someone listens, so that a plain dialog
    // stays a plain one.
    if (isSignalConnected(QMetaMethod::fromSignal(&CommonDialog::InitDialog)))
        r.onInit = [self] {
            if (self) emit self->InitDialog();
        };
    if (isSignalConnected(QMetaMethod::fromSignal(&CommonDialog::FileChange)))
        r.onFileChange = [self](const QString& p) {
            if (self) emit self->FileChange(p);
        };
    if (isSignalConnected(QMetaMethod::fromSignal(&CommonDialog::DialogOK)))
        r.onOk = [self](const QString&) {
            // A listener that leaves Cancel alone accepts the choice; the hook returns the
            // opposite of Cancel.
            bool cancel = false;
            if (self) emit self->DialogOK(cancel);
            return !cancel;
        };
    if (isSignalConnected(QMetaMethod::fromSignal(&CommonDialog::DialogClose)))
        r.onClose = [self] {
            if (self) emit self->DialogClose();
        };

    const FileDialogResult res = ShowFileDialog(r);
    // The object may be gone by now, so no member may be touched before this test.
    if (!self) return false;
    // An accepted result with an empty name counts as a cancel too.
    if (!res.accepted || res.fileName.isEmpty()) {
        if (cancelError_) throw vb::Error(cancelNumber_, QStringLiteral("Annullato."));
        return false;
    }
    QString name = res.fileName;
    // Only a name without a suffix is completed: with "txt", "report" becomes "report.txt" but
    // "report.v2" stays.
    if (!folder && !defaultExt_.isEmpty() && QFileInfo(name).suffix().isEmpty()) name += '.' + defaultExt_;
    fileName_ = name;
    fileTitle_ = QFileInfo(name).fileName();
    return true;
}

} // namespace forms
