// Looks at the check-up window as a user would: starts the program on a
// project with errors (written to --project, by default in the output
// folder), points to verify and information, runs the check-up and writes
// the screen of each face to a PNG file.

#include "common/regional.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/treeview.h"
#include "platform/testsupport/screenshotdriver.h"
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
#include <QTimer>

namespace {

// Looks the window up by name at each call, so every step works on the form loaded at that moment.
// The cast gives null when the lookup returns nothing or a form of another class.
frmANALIZZATORE* Finestra() {
    return qobject_cast<frmANALIZZATORE*>(FinestraCaricata(QStringLiteral("frmANALIZZATORE")));
}

// Sets up the program's hooks and windows, writes the project to disk and hands its path to Main.
// The program works from the saved file, so a change to r after Salva would not reach it.
bool Avvia(screenshot::Run& run) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    RegistraFinestreShell();
    RegistraFinestreTraffico();
    RegistraFinestreDati();
    RegistraFinestreAnalisi();
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    ImpostaApriFileTesto([](const QString&) { return true; });
    // Four legs with the default hour, 480 to 540 in steps of 15, which makes four segments. The
    // values set below come after Progetto has filled in its own, so they are the ones saved.
    auto r = analisitest::Progetto(4, 2);
    const char* nomi[4] = {"SP12 Nord", "Ramo B", "SP12 Sud", "Ramo D"};
    for (int i = 1; i <= 4; ++i) {
        r->Ramo(i).NomeRamo(QString::fromLatin1(nomi[i - 1]));
        r->Ramo(i).MisuraRamo06(i == 4 ? 36 : 40);
    }
    r->Ramo(1).MisuraRamo01(11);
    // The 4 here and the 96 on the next line add up to 100, so change them together.
    r->Ramo(3).ComposizioneTraffico().Autotreni(4);
    r->Ramo(3).ComposizioneTraffico().Autovetture(96);
    r->NomeProgetto(QStringLiteral("Rotatoria SP12"));
    r->Comune(QStringLiteral("Chivasso"));
    const QString progetto = run.Project(QStringLiteral("checkup.kyk"));
    r->Salva(progetto);
    run.ScreenAfter(4000, QStringLiteral("avvio"));
    return Main({progetto});
}

} // namespace

int main(int argc, char** argv) {
    using screenshot::Run;
    screenshot::Program programma;
    programma.description = QStringLiteral("The check-up window on a project with errors.");
    // Each step waits its milliseconds, takes the picture it names, if any, and then acts. A
    // picture therefore shows what the step before it did: checkup-report is the outcome of the
    // keyAnalizza button.
    programma.scenes = {
        {QStringLiteral("checkup"),
         QStringLiteral("The report, the verification tab, a message's detail, the check list and its level."),
         {},
         Avvia,
         {{1500,
           {},
           [](Run&) {
               if (auto* t = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")))) {
                   t->SelezionaNodo(QStringLiteral("keyAnalizzatore"));
                   t->UserClick(QStringLiteral("keyAnalizzatore"));
               }
               if (frmANALIZZATORE* f = Finestra())
                   f->ctlToolbar->Buttons(QStringLiteral("keyAnalizza"))->Action()->trigger();
           }},
          {900, QStringLiteral("checkup-report"), [](Run&) { Finestra()->TabStrip1->SetSelectedItem(3); }},
          {900, QStringLiteral("checkup-verifica"),
           [](Run& run) {
               // The detail is modal: the picture is taken while it is open, then it closes.
               frmANALIZZATORE* f = Finestra();
               f->TabStrip1->SetSelectedItem(1);
               // front() needs at least one node, so the project must give the tree something to
               // list.
               f->ctlTreeAnalizzatore->SetSelectedItem(f->ctlTreeAnalizzatore->Nodes().front());
               // Armed before MostraMessaggio, because that call does not return while the detail
               // is open; a timer set after it would come too late for the picture.
               QTimer::singleShot(700, [&run] {
                   run.Screen(QStringLiteral("checkup-dettaglio"));
                   // Closing the form is what lets MostraMessaggio return and the step finish.
                   if (forms::Form* m = FinestraCaricata(QStringLiteral("frmCheckUpMessaggio"))) m->Unload();
               });
               f->MostraMessaggio(f->ctlTreeAnalizzatore);
           }},
          {900, QStringLiteral("checkup-dettaglio-chiuso"),
           [](Run&) {
               frmANALIZZATORE* f = Finestra();
               f->TabStrip2->SetSelectedItem(2);
               // Section 1 answered, one NO, the rest open.
               for (int r = 3; r <= 8; ++r) {
                   f->ctlGrid->SetRow(r);
                   f->ctlGrid->SetCol(r == 5 ? 2 : 1);
                   // The click takes no cell as argument, so the row and column have to be set
                   // first.
                   f->ctlGrid_Click();
               }
           }},
          {900, QStringLiteral("checkup-checklist"),
           [](Run&) {
               frmANALIZZATORE* f = Finestra();
               for (const checklist::Domanda& d : checklist::Domande()) {
                   // Rows 3 to 8 were answered in the step before. Without this, row 5 would be
                   // clicked again in column 1, since 5 % 4 is 1, over its NO.
                   if (d.riga <= 8) continue;
                   f->ctlGrid->SetRow(d.riga);
                   // Rows divisible by 4 are clicked in column 2, the others in column 1: row 12
                   // gets 2, row 13 gets 1.
                   f->ctlGrid->SetCol(d.riga % 4 == 0 ? 2 : 1);
                   f->ctlGrid_Click();
               }
               f->cmdAVANTIsezione_Click();
               f->cmdAVANTIsezione_Click();
           }},
          {900, QStringLiteral("checkup-livello"), {}}}}};
    programma.end = [] { RilasciaIstanza(); };
    return screenshot::Main(argc, argv, programma);
}
