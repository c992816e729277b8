// Shows one window of the small programs in a given state and writes the
// screen to a PNG file:
//   utilita_screenshot <scene> <program folder> <out.png> [file]
// scenes: pannello-esistente (the panel's second screen, a project chosen),
// utility-aperta (a project opened, detail view shown; file = the project),
// utility-convertita (the same, then converted: the success message shows),
// viewer-cartelle (the viewer setup's folder chooser), pannello-documenti
// (the panel's guide and local page: what opens, or the message, is printed).

#include "utilities/InfoViewer64/Form1.h"
#include "utilities/InfoViewer64/Form2.h"
#include "utilities/KYKLO_Wizard/frmKYKLO_AVVIO.h"
#include "utilities/KYKLO_Wizard/frmKYKLO_AVVIO_2.h"
#include "utilities/KykloFilesUtility/frmMain.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "platform/system/msgbox_widgets.h"
#include "platform/system/shell.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) return 2;
    InstallWidgetDialogs();
    const QString scena = QString::fromLocal8Bit(argv[1]);
    SetProgramFolderForTests(QString::fromLocal8Bit(argv[2]));
    const QString out = QString::fromLocal8Bit(argv[3]);
    const QString file = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    ScopedMsgBoxAnswerer risposte;
    if (scena == u"pannello-esistente") {
        wizard::FrmKykloAvvio->Show();
        wizard::FrmKykloAvvio->Image3_Click();
        auto& s = *wizard::FrmKykloAvvio2;
        if (s.FileKYK->ListCount() > 0) s.FileKYK->SetListIndex(0);
        s.optKYKLOCAD->SetValue(true);
    } else if (scena == u"utility-aperta" || scena == u"utility-convertita") {
        auto* f = new kfu::frmMain();
        f->LoadForm();
        f->Show();
        risposte.PushFile({true, file, FileNameOf(file)});
        f->cmdAPRI_Click();
        f->cmdDettaglio_Click();
        if (scena == u"utility-convertita") {
            // The real message box, over the window, until the grab.
            SetMsgBoxHandler({});
            InstallWidgetDialogs();
            QTimer::singleShot(0, f, [f] { f->Command1_Click(); });
        }
    } else if (scena == u"pannello-documenti") {
        SetDocumentLauncher([](const DesktopApplication& app, const QString& p) {
            std::printf("apre %s con %s\n", qPrintable(p), qPrintable(app.id));
            return true;
        });
        wizard::FrmKykloAvvio->Show();
        wizard::FrmKykloAvvio->Image4_Click();
        wizard::FrmKykloAvvio->Image9_Click();
        for (const MsgBoxRequest& r : risposte.Shown()) std::printf("messaggio: %s\n", qPrintable(r.prompt));
    } else if (scena == u"viewer-cartelle") {
        infoviewer::FrmForm1->Show();
        infoviewer::FrmForm2->Show();
    } else {
        return 2;
    }
    QTimer::singleShot(1500, [&] {
        QApplication::primaryScreen()->grabWindow(0).save(out);
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}
