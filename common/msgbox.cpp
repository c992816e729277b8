/*
 * Routes boxes, file dialogs and beeps to replaceable handlers, with a plain answer for each when
 * none is installed. Each setter hands back the handler it replaces, and the test answerer relies
 * on this: it puts its own three in place when built and restores the earlier ones when destroyed.
 */
#include "common/msgbox.h"

#include <QTextStream>
#include <cstdio>

namespace {
MsgBoxHandler& BoxH() {
    static MsgBoxHandler h;
    return h;
}
FileDialogHandler& FileH() {
    static FileDialogHandler h;
    return h;
}
std::function<void()>& BeepH() {
    static std::function<void()> h;
    return h;
}
} // namespace

std::vector<int> MsgBoxRequest::Offered() const {
    // The low three bits choose the button set: vbYesNo + vbCritical + vbDefaultButton2 is 276,
    // and 276 & 7 is 4, vbYesNo.
    switch (buttons & 0x7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int MsgBoxRequest::DefaultAnswer() const {
    const std::vector<int> b = Offered();
    size_t i = 0;
    if (buttons & vbDefaultButton3)
        i = 2;
    else if (buttons & vbDefaultButton2)
        i = 1;
    // A default past the last button falls back to the first: vbYesNo with vbDefaultButton3
    // answers vbYes.
    return i < b.size() ? b[i] : b.front();
}

int MsgBox(const QString& prompt, int buttons, const QString& title) {
    MsgBoxRequest r{prompt, buttons, title};
    if (BoxH()) return BoxH()(r);
    std::fprintf(stderr, "[%s] %s\n", title.toUtf8().constData(), prompt.toUtf8().constData());
    return r.DefaultAnswer();
}

FileDialogResult ShowFileDialog(const FileDialogRequest& req) {
    if (FileH()) return FileH()(req);
    return {};
}

void Beep() {
    if (BeepH()) BeepH()();
}

MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler h) {
    // After the swap `h` holds the previous handler, which the caller can keep and put back.
    std::swap(BoxH(), h);
    return h;
}
FileDialogHandler SetFileDialogHandler(FileDialogHandler h) {
    std::swap(FileH(), h);
    return h;
}
std::function<void()> SetBeepHandler(std::function<void()> h) {
    std::swap(BeepH(), h);
    return h;
}

ScopedMsgBoxAnswerer::ScopedMsgBoxAnswerer(std::vector<int> answers) : answers_(std::move(answers)) {
    // The handlers hold `this`, so the object must stay where it is while they are installed.
    prevBox_ = SetMsgBoxHandler([this](const MsgBoxRequest& r) {
        shown_.push_back(r);
        if (answers_.empty()) return r.DefaultAnswer();
        const int a = answers_.front();
        answers_.erase(answers_.begin());
        return a;
    });
    prevFile_ = SetFileDialogHandler([this](const FileDialogRequest& r) {
        dialogs_.push_back(r);
        if (r.onInit) r.onInit();
        FileDialogResult out;
        while (!files_.empty()) {
            FileDialogResult a = files_.front();
            files_.erase(files_.begin());
            // A queued cancel ends the dialog without asking the OK hook, and `out` stays not
            // accepted.
            if (!a.accepted) break;
            if (r.onFileChange) r.onFileChange(a.fileName);
            if (!r.onOk || r.onOk(a.fileName)) {
                out = a;
                break;
            }
        }
        // Runs however the loop ended: accepted, cancelled or out of answers.
        if (r.onClose) r.onClose();
        return out;
    });
    prevBeep_ = SetBeepHandler([this] { ++beeps_; });
}

// Nested answerers must go in reverse order of creation, or a handler of a destroyed one would be
// put back.
ScopedMsgBoxAnswerer::~ScopedMsgBoxAnswerer() {
    SetMsgBoxHandler(prevBox_);
    SetFileDialogHandler(prevFile_);
    SetBeepHandler(prevBeep_);
}

QString VbFilterToQt(const QString& vbFilter) {
    const QStringList parts = vbFilter.split('|');
    QStringList out;
    // Parts are taken in pairs; a last name without patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        QString pats = parts[i + 1];
        pats.replace(';', ' ');
        // The patterns in the name are cut, as they are added again below: "Disegni
        // (*.dxf)|*.dxf;*.dwg" becomes "Disegni (*.dxf *.dwg)".
        if (name.contains('(')) name = name.left(name.indexOf('(')).trimmed();
        out << QStringLiteral("%1 (%2)").arg(name, pats);
    }
    return out.join(QStringLiteral(";;"));
}
