// Looks at the check-up window as a user would: starts the program on a
// project with errors, points to verify and information, runs the check-up
// and writes the screen of each face to a PNG file.
//   traffic_analizzatore_screenshot <program folder> <output folder>

#include "common/paths.h"
#include "common/regional.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/treeview.h"
#include "platform/system/msgbox_widgets.h"
#include "traffic/analysis/RegistraFinestreAnalisi.h"
#include "traffic/analysis/TabelleRisultati.h"
#include "traffic/analysis/frmANALIZZATORE.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/input/RegistraFinestreTraffico.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"
#include "traffic/testsupport/progetti.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

#include <functional>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    InstallWidgetDialogs();
    SetProgramSeparators(NumberSeparators{',', '.'});
    SetProgramFolderForTests(QString::fromLocal8Bit(argv[1]));
    RegistraFinestreShell();
    RegistraFinestreTraffico();
    RegistraFinestreDati();
    RegistraFinestreAnalisi();
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    ImpostaApriFileTesto([](const QString&) { return true; });
    const QString uscita = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(uscita);
    auto r = analisitest::Progetto(4, 2);
    const char* nomi[4] = {"SP12 Nord", "Ramo B", "SP12 Sud", "Ramo D"};
    for (int i = 1; i <= 4; ++i) {
        r->Ramo(i).NomeRamo(QString::fromLatin1(nomi[i - 1]));
        r->Ramo(i).MisuraRamo06(i == 4 ? 36 : 40);
    }
    r->Ramo(1).MisuraRamo01(11);
    r->Ramo(3).ComposizioneTraffico().Autotreni(4);
    r->Ramo(3).ComposizioneTraffico().Autovetture(96);
    r->NomeProgetto(QStringLiteral("Rotatoria SP12"));
    r->Comune(QStringLiteral("Chivasso"));
    const QString progetto = QDir(uscita).filePath(QStringLiteral("checkup.kyk"));
    r->Salva(progetto);
    QTimer::singleShot(
        4000, [uscita] { QApplication::primaryScreen()->grabWindow(0).save(uscita + QStringLiteral("/avvio.png")); });
    if (!Main({progetto})) return 1;

    auto finestra = [] { return qobject_cast<frmANALIZZATORE*>(FinestraCaricata(QStringLiteral("frmANALIZZATORE"))); };
    auto foto = [uscita](const char* nome) {
        QApplication::primaryScreen()->grabWindow(0).save(uscita + QLatin1Char('/') + QString::fromLatin1(nome) +
                                                          QStringLiteral(".png"));
    };
    struct Passo {
        const char* file;
        std::function<void()> azione;
    };
    static std::vector<Passo> passi = {
        {"checkup-report",
         [=] {
             if (auto* t = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")))) {
                 t->SelezionaNodo(QStringLiteral("keyAnalizzatore"));
                 t->UserClick(QStringLiteral("keyAnalizzatore"));
             }
             if (auto* f = finestra()) f->ctlToolbar->Buttons(QStringLiteral("keyAnalizza"))->Action()->trigger();
         }},
        {"checkup-verifica", [=] { finestra()->TabStrip1->SetSelectedItem(3); }},
        {"checkup-dettaglio-chiuso",
         [=] {
             // The detail is modal: the picture is taken while it is open, then it closes.
             frmANALIZZATORE* f = finestra();
             f->TabStrip1->SetSelectedItem(1);
             f->ctlTreeAnalizzatore->SetSelectedItem(f->ctlTreeAnalizzatore->Nodes().front());
             QTimer::singleShot(700, [=] {
                 foto("checkup-dettaglio");
                 if (forms::Form* m = FinestraCaricata(QStringLiteral("frmCheckUpMessaggio"))) m->Unload();
             });
             f->MostraMessaggio(f->ctlTreeAnalizzatore);
         }},
        {"checkup-checklist",
         [=] {
             frmANALIZZATORE* f = finestra();
             f->TabStrip2->SetSelectedItem(2);
             // Section 1 answered, one NO, the rest open.
             for (int r = 3; r <= 8; ++r) {
                 f->ctlGrid->SetRow(r);
                 f->ctlGrid->SetCol(r == 5 ? 2 : 1);
                 f->ctlGrid_Click();
             }
         }},
        {"checkup-livello",
         [=] {
             frmANALIZZATORE* f = finestra();
             for (const checklist::Domanda& d : checklist::Domande()) {
                 if (d.riga <= 8) continue;
                 f->ctlGrid->SetRow(d.riga);
                 f->ctlGrid->SetCol(d.riga % 4 == 0 ? 2 : 1);
                 f->ctlGrid_Click();
             }
             f->cmdAVANTIsezione_Click();
             f->cmdAVANTIsezione_Click();
         }},
    };
    static size_t i = 0;
    static std::function<void()> prossimo;
    prossimo = [foto] {
        if (i == passi.size()) {
            QCoreApplication::exit(0);
            return;
        }
        const Passo& p = passi[i++];
        p.azione();
        QTimer::singleShot(900, [foto, &p] {
            foto(p.file);
            prossimo();
        });
    };
    QTimer::singleShot(1500, [] { prossimo(); });
    const int rc = QApplication::exec();
    RilasciaIstanza();
    return rc;
}
