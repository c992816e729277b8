#include "platform/system/msgbox_widgets.h"

#include "common/msgbox.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>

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

// The file dialog with the hooks of a dialog with events: the selection
// reported as it changes, an OK the caller may refuse, a panel beside the
// list.
class HookedFileDialog : public QFileDialog {
public:
    HookedFileDialog(const FileDialogRequest& r, QWidget* parent, const QString& start)
        : QFileDialog(parent, r.title, start, VbFilterToQt(r.filter)), req_(r) {}
    void accept() override {
        const QStringList files = selectedFiles();
        // The preview follows the name about to be taken, even one typed in.
        if (!files.isEmpty()) Changed(files.first());
        if (req_.onOk && !files.isEmpty() && !req_.onOk(files.first())) return;
        QFileDialog::accept();
    }
    void Changed(const QString& path) {
        if (path == reported_ || !req_.onFileChange) return;
        reported_ = path;
        req_.onFileChange(path);
    }

private:
    const FileDialogRequest& req_;
    QString reported_;
};

FileDialogResult ShowDialog(const FileDialogRequest& r) {
    QWidget* parent = r.owner ? r.owner->window() : QApplication::activeWindow();
    QString start = r.initDir;
    if (!r.fileName.isEmpty()) start = r.initDir.isEmpty() ? r.fileName : r.initDir + '/' + r.fileName;
    QString picked;
    if (r.folder) {
        picked = QFileDialog::getExistingDirectory(parent, r.title, start);
    } else {
        HookedFileDialog dlg(r, parent, start);
        dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dlg.setFileMode(r.save ? QFileDialog::AnyFile
                               : (r.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
        if (!r.defaultExt.isEmpty()) dlg.setDefaultSuffix(r.defaultExt);
        if (!r.overwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite);
        // Patterns match whatever the case: "*.KYK" also lists "x.kyk".
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setFilter(dlg.filter() & ~QDir::CaseSensitive);
        const QStringList filters = dlg.nameFilters();
        if (r.filterIndex >= 1 && r.filterIndex <= filters.size()) dlg.selectNameFilter(filters[r.filterIndex - 1]);
        QPointer<QWidget> panel = r.panel;
        QPointer<QWidget> panelParent = panel ? panel->parentWidget() : nullptr;
        const QRect panelGeometry = panel ? panel->geometry() : QRect();
        const bool panelVisible = panel && !panel->isHidden();
        if (panel) {
            if (auto* grid = qobject_cast<QGridLayout*>(dlg.layout())) {
                grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
                panel->show();
            }
        }
        if (r.onFileChange)
            QObject::connect(&dlg, &QFileDialog::currentChanged, &dlg,
                             [&dlg](const QString& path) { dlg.Changed(path); });
        if (r.onInit) r.onInit();
        const bool ok = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
        if (ok) picked = dlg.selectedFiles().first();
        if (panel) {
            // The panel goes back to its own window.
            panel->setParent(panelParent);
            panel->setGeometry(panelGeometry);
            panel->setVisible(panelVisible);
        }
        if (r.onClose) r.onClose();
    }
    if (picked.isEmpty()) return {};
    return {true, picked, QFileInfo(picked).fileName()};
}

} // namespace

void InstallWidgetDialogs() {
    // Qt's own texts in the dialogs (the file dialog and its question before
    // a file is replaced) in Italian, as the rest of the interface.
    static QPointer<QTranslator> testiQt;
    if (!testiQt && QCoreApplication::instance()) {
        auto* t = new QTranslator(QCoreApplication::instance());
        if (t->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(t);
            testiQt = t;
        } else {
            delete t;
        }
    }
    SetMsgBoxHandler(ShowBox);
    SetFileDialogHandler(ShowDialog);
    SetBeepHandler([] { QApplication::beep(); });
}
