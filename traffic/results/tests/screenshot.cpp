// Looks at the per-leg results page as a user would: starts the program from
// a staged folder on a four-leg project (written to --project), opens the
// results of one leg from the tree, runs the simulation and writes the
// screen once per tab.

#include "common/regional.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/toolbar.h"
#include "platform/testsupport/screenshotdriver.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/input/RegistraFinestreTraffico.h"
#include "traffic/results/RegistraFinestreRisultati.h"
#include "traffic/results/frmCapacitaCodeRitardiRamo.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"
#include "traffic/testsupport/progetti.h"

#include <QApplication>

namespace {

bool Avvia(screenshot::Run& run) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    RegistraFinestreShell();
    RegistraFinestreTraffico();
    RegistraFinestreDati();
    RegistraFinestreRisultati();
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    const QString progetto = run.Project(QStringLiteral("schermate.kyk"));
    auto r = risultatitest::Progetto(4, 2, 450, 600, 15);
    const char* nomi[4] = {"SP12 Nord", "SS20 Est", "SP12 Sud", "Via dei Mulini"};
    for (int L = 1; L <= 4; ++L) r->Ramo(L).NomeRamo(QString::fromLatin1(nomi[L - 1]));
    r->NomeProgetto(QStringLiteral("Rotatoria SP12"));
    r->Salva(progetto);
    return Main({progetto});
}

frmCapacitaCodeRitardiRamo* Pagina() {
    return qobject_cast<frmCapacitaCodeRitardiRamo*>(FinestraCaricata(QStringLiteral("frmCapacitaCodeRitardiRamo")));
}

std::vector<screenshot::Step> Passi() {
    using screenshot::Run;
    std::vector<screenshot::Step> passi = {
        {1500,
         {},
         [](Run&) {
             if (auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView"))))
                 tree->UserClick(QStringLiteral("keyCodeRitardi_Out2"));
         }},
        {700, QStringLiteral("apertura"),
         [](Run&) {
             if (frmCapacitaCodeRitardiRamo* f = Pagina())
                 f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyCalcola")));
         }},
    };
    // Each tab, its picture taken before the next is chosen.
    for (int tab = 1; tab <= 6; ++tab)
        passi.push_back({700, tab == 1 ? QString() : QStringLiteral("tab%1").arg(tab - 1), [tab](Run& run) {
                             if (frmCapacitaCodeRitardiRamo* f = Pagina())
                                 f->TabStrip1->SetSelectedItem(tab);
                             else
                                 run.Stop(3);
                         }});
    passi.push_back({700, QStringLiteral("tab6"), [](Run& run) {
                         if (!Pagina()) run.Stop(3);
                     }});
    return passi;
}

} // namespace

int main(int argc, char** argv) {
    screenshot::Program programma;
    programma.description = QStringLiteral("The per-leg results page on a four-leg project.");
    programma.scenes = {{QStringLiteral("schede"),
                         QStringLiteral("The page as it opens, then each tab after the simulation."),
                         {},
                         Avvia,
                         Passi()}};
    programma.end = [] { RilasciaIstanza(); };
    return screenshot::Main(argc, argv, programma);
}
