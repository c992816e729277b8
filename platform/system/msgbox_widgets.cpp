#include "platform/system/msgbox_widgets.h"

#include "common/msgbox.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::StandardButton ToQt(int vb) {
    switch (vb) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// Italian captions for the standard buttons.
QString Caption(int vb) {
    switch (vb) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return QStringLiteral("Annulla");
    case vbAbort: return QStringLiteral("Interrompi");
    case vbRetry: return QStringLiteral("Riprova");
    case vbIgnore: return QStringLiteral("Ignora");
    case vbYes: return QStringLiteral("Sì");
    case vbNo: return QStringLiteral("No");
    }
    return QString();
}

int ShowBox(const MsgBoxRequest& r) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(r.title.isEmpty() ? QApplication::applicationName() : r.title);
    box.setText(r.prompt);
    switch (r.Icon()) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    int result = r.DefaultAnswer();
    std::vector<std::pair<QAbstractButton*, int>> map;
    for (int b : r.Offered()) {
        QPushButton* btn = box.addButton(ToQt(b));
        btn->setText(Caption(b));
        map.emplace_back(btn, b);
        if (b == r.DefaultAnswer()) box.setDefaultButton(btn);
    }
    // Above the forms that stay on top.
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
    for (const auto& [btn, b] : map)
        if (box.clickedButton() == btn) result = b;
    // Closing with Esc: Cancel where offered, else the default.
    if (!box.clickedButton()) {
        const auto offered = r.Offered();
        if (std::find(offered.begin(), offered.end(), int(vbCancel)) != offered.end()) result = vbCancel;
    }
    return result;
}

FileDialogResult ShowDialog(const FileDialogRequest& r) {
    QWidget* parent = QApplication::activeWindow();
    QString start = r.initDir;
    if (!r.fileName.isEmpty()) start = r.initDir.isEmpty() ? r.fileName : r.initDir + '/' + r.fileName;
    QString picked;
    if (r.folder) {
        picked = QFileDialog::getExistingDirectory(parent, r.title, start);
    } else {
        QFileDialog dlg(parent, r.title, start, VbFilterToQt(r.filter));
        dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dlg.setFileMode(r.save ? QFileDialog::AnyFile : (r.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
        if (!r.defaultExt.isEmpty()) dlg.setDefaultSuffix(r.defaultExt);
        if (!r.overwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite);
        const QStringList filters = dlg.nameFilters();
        if (r.filterIndex >= 1 && r.filterIndex <= filters.size()) dlg.selectNameFilter(filters[r.filterIndex - 1]);
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) picked = dlg.selectedFiles().first();
    }
    if (picked.isEmpty()) return {};
    return {true, picked, QFileInfo(picked).fileName()};
}

} // namespace

void InstallWidgetDialogs() {
    SetMsgBoxHandler(ShowBox);
    SetFileDialogHandler(ShowDialog);
    SetBeepHandler([] { QApplication::beep(); });
}
