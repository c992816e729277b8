// Looks at the entry summary and the markers as a user would: the program on
// a four-leg project (written to --project), the results of one leg from
// the tree, the simulation, the level-of-service tab, the summary page with
// markers set, and the grid coloured by them.

#include "common/regional.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/testsupport/screenshotdriver.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/input/RegistraFinestreTraffico.h"
#include "traffic/results/RegistraFinestreRisultati.h"
#include "traffic/results/frmCapacitaCodeRitardiRamo.h"
#include "traffic/results/frmRAMO_AGGIUNTIVA.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"
#include "traffic/testsupport/progetti.h"

#include <QApplication>

namespace {

frmCapacitaCodeRitardiRamo* Pagina() {
    return qobject_cast<frmCapacitaCodeRitardiRamo*>(FinestraCaricata(QStringLiteral("frmCapacitaCodeRitardiRamo")));
}
// Null until the "Aggiuntivi" button of the page has opened the summary.
frmRAMO_AGGIUNTIVA* Riassunto() {
    return qobject_cast<frmRAMO_AGGIUNTIVA*>(FinestraCaricata(QStringLiteral("frmRAMO_AGGIUNTIVA")));
}

// Prepares separators, windows and the end of the program before Main, then saves the project
// under the path Main opens. The leg names are set before saving, as the program reads them back
// from the file.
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
    // Whatever a start-up box asks stays on record.
    run.ScreenAfter(4000, QStringLiteral("avvio"));
    // The timed picture is requested first, since a box shown during the start would keep Main
    // from returning.
    return Main({progetto});
}

} // namespace

int main(int argc, char** argv) {
    using screenshot::Run;
    screenshot::Program programma;
    programma.description = QStringLiteral("The entry summary and the markers on a four-leg project.");
    // One scene whose steps depend on each other: the simulation gives the summary its figures,
    // and the markers set in the summary colour the grid of the last picture. A step's named
    // picture is taken before its action runs, so "los_barre" shows the tab chosen by the step
    // before it.
    programma.scenes = {
        {QStringLiteral("riassunto"),
         QStringLiteral("The level of service, the summary with markers, the grid coloured by them."),
         {},
         Avvia,
         {{1500,
           {},
           [](Run&) {
               if (auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView"))))
                   tree->UserClick(QStringLiteral("keyCodeRitardi_Out2"));
           }},
          {700,
           {},
           [](Run& run) {
               frmCapacitaCodeRitardiRamo* f = Pagina();
               // Later steps call Pagina() without a test and rely on this stop.
               if (!f) return run.Stop(3);
               // Computed before the tab is chosen, so that the chart of tab 6 has segments to
               // draw.
               f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyCalcola")));
               f->TabStrip1->SetSelectedItem(6);
           }},
          {700, QStringLiteral("los_barre"), [](Run&) { Pagina()->Option1LINEE->SetValue(true); }},
          {500, QStringLiteral("los_linee"),
           [](Run&) {
               // "los_linee" is already taken when this runs. The page goes back to its first tab
               // and opens the summary from its second toolbar.
               frmCapacitaCodeRitardiRamo* f = Pagina();
               f->TabStrip1->SetSelectedItem(1);
               f->Toolbar1_ButtonClick(f->Toolbar1->Buttons(QStringLiteral("Aggiuntivi")));
           }},
          {700,
           {},
           [](Run& run) {
               frmRAMO_AGGIUNTIVA* r = Riassunto();
               // Code 4 tells a missing summary from a missing results page, which stops with 3.
               if (!r) return run.Stop(4);
               // Taken from inside the action, once the summary is known to be loaded and before
               // the markers below change it.
               run.Screen(QStringLiteral("riassunto"));
               // Markers on the flow and the delay, letters B to C.
               r->chMarker[1]->SetValue(1);
               // Whole numbers, so these texts mean the same whatever the decimal separator.
               r->txtvalMIN[1]->SetText(QStringLiteral("12"));
               r->txtvalMAX[1]->SetText(QStringLiteral("16"));
               r->chMarker[6]->SetValue(1);
               r->comboLOSmin->SetListIndex(1);
               r->comboLOSmax->SetListIndex(1);
               r->txtminLOS = QStringLiteral("10");
               r->txtmaxLOS = QStringLiteral("10");
           }},
          {500, QStringLiteral("riassunto_marker"),
           [](Run&) {
               // The picture of the filled markers comes first, because this button leaves the
               // summary and returns to the page.
               Riassunto()->ctlToolbar_ButtonClick(Riassunto()->ctlToolbar->Buttons(QStringLiteral("Ritorno")));
           }},
          {700,
           {},
           [](Run&) {
               frmCapacitaCodeRitardiRamo* f = Pagina();
               // Pressed only after the return, since the colours depend on the markers just
               // entered; the empty last step exists to picture the result.
               f->Toolbar1_ButtonClick(f->Toolbar1->Buttons(QStringLiteral("Visualizza")));
           }},
          {700, QStringLiteral("marker_griglia"), {}}}}};
    programma.end = [] { RilasciaIstanza(); };
    return screenshot::Main(argc, argv, programma);
}
