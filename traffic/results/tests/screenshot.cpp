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
#include <QMessageBox>
#include <QTimer>

namespace {

// Builds a four-leg project, saves it and hands its path to Main, whose result tells the driver
// whether the start succeeded. The separators and the four window registrations come before Main,
// because the opening already looks windows up by name and writes numbers as text.
bool Avvia(screenshot::Run& run) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    RegistraFinestreShell();
    RegistraFinestreTraffico();
    RegistraFinestreDati();
    RegistraFinestreRisultati();
    // Ending the program only asks Qt's event loop to quit, so control goes back through the loop
    // to the driver.
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    const QString progetto = run.Project(QStringLiteral("schermate.kyk"));
    auto r = risultatitest::Progetto(4, 2, 450, 600, 15);
    const char* nomi[4] = {"SP12 Nord", "SS20 Est", "SP12 Sud", "Via dei Mulini"};
    // Legs count from 1 and the array from 0: leg 2 takes nomi[1], "SS20 Est".
    for (int L = 1; L <= 4; ++L) r->Ramo(L).NomeRamo(QString::fromLatin1(nomi[L - 1]));
    r->NomeProgetto(QStringLiteral("Rotatoria SP12"));
    r->Salva(progetto);
    return Main({progetto});
}

// A project whose leg B the computation cannot take: e 2 < v 5, l' 0, r 0, D 5.
bool AvviaImpossibile(screenshot::Run& run) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    RegistraFinestreShell();
    RegistraFinestreTraffico();
    RegistraFinestreDati();
    RegistraFinestreRisultati();
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    const QString progetto = run.Project(QStringLiteral("impossibile.kyk"));
    auto r = risultatitest::Progetto(4, 2, 450, 600, 15);
    const char* nomi[4] = {"SP12 Nord", "SS20 Est", "SP12 Sud", "Via dei Mulini"};
    for (int L = 1; L <= 4; ++L) r->Ramo(L).NomeRamo(QString::fromLatin1(nomi[L - 1]));
    const float rotta[6] = {2, 5, 0, 30, 0, 5};
    // Measures count from 1 too, so rotta[2] = 0 lands in measure 3, the one PassiFallito later
    // sets to 0 on a project that computes.
    for (int m = 0; m < 6; ++m) r->Ramo(2).MisuraRamo(m + 1, rotta[m]);
    r->NomeProgetto(QStringLiteral("Rotatoria SP12"));
    r->Salva(progetto);
    // The box the opening shows, over the start (after the start's own
    // pictures): taken, then closed.
    auto* attesa = new QTimer(qApp);
    // The box is modal and holds Main until it is closed, so nothing after Main could picture it.
    // The timer has to run beforehand and ticks from the box's own event loop, every 200 ms.
    QObject::connect(attesa, &QTimer::timeout, [&run, attesa] {
        auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Any other modal box, or none, leaves the timer running for a later tick.
        if (!m || !m->text().contains(QStringLiteral("Geometria Ingresso"))) return;
        // Stopped before the delayed picture: with 500 ms to wait, the ticks at 200 and 400 ms
        // would find the same box and queue more pictures and closings.
        attesa->stop();
        QTimer::singleShot(500, [&run, m] {
            run.Screen(QStringLiteral("apertura-geometria"));
            m->close();
        });
    });
    attesa->start(200);
    return Main({progetto});
}

// A box shown by what runs next: taken, then closed.
void FotoDialogo(screenshot::Run& run, const QString& nome) {
    // Must be called before the action that opens the box, since that action does not return while
    // the box is up. The timer fires inside the box's event loop, and closing the box lets the
    // action go on. The name is captured by value because this function has long returned by then;
    // run is a reference and must live on.
    QTimer::singleShot(800, [&run, nome] {
        run.Screen(nome);
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
}

// Looks the page up by name at each use, so no step keeps a pointer to a window that may have been
// closed. The cast gives null when the page is not loaded.
frmCapacitaCodeRitardiRamo* Pagina() {
    return qobject_cast<frmCapacitaCodeRitardiRamo*>(FinestraCaricata(QStringLiteral("frmCapacitaCodeRitardiRamo")));
}

// Each step names a picture and an action, and the picture is taken before the action. A picture
// therefore shows what the previous step did: "apertura" is the page opened by the click on the
// tree, before the simulation runs.
std::vector<screenshot::Step> Passi() {
    using screenshot::Run;
    std::vector<screenshot::Step> passi = {
        {1500,
         {},
         [](Run&) {
             // Without the tree nothing is clicked; the missing page is then noticed by the tab
             // steps, which stop the run with 3.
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
                             // The step that selects tab n saves the picture of tab n - 1: step 3
                             // writes "tab2", then selects 3. Step 1 has no earlier tab to show
                             // and takes no picture.
                             if (frmCapacitaCodeRitardiRamo* f = Pagina())
                                 f->TabStrip1->SetSelectedItem(tab);
                             else
                                 run.Stop(3);
                         }});
    // Tab 6 is selected by the last turn of the loop, so one more step is needed to picture it;
    // its action only checks that the page is still there.
    passi.push_back({700, QStringLiteral("tab6"), [](Run& run) {
                         if (!Pagina()) run.Stop(3);
                     }});
    return passi;
}

// The run that stands, then the same page after a run that fails.
std::vector<screenshot::Step> PassiFallito() {
    using screenshot::Run;
    return {
        {1500,
         {},
         [](Run&) {
             if (auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView"))))
                 tree->UserClick(QStringLiteral("keyCodeRitardi_Out2"));
         }},
        {700,
         {},
         [](Run& run) {
             frmCapacitaCodeRitardiRamo* f = Pagina();
             // The steps below use Pagina() without testing it, so a page that did not open has to
             // end the run here.
             if (!f) return run.Stop(3);
             f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyCalcola")));
         }},
        {700, QStringLiteral("fallito-prima"),
         [](Run& run) {
             // The flare length of leg 2 goes to 0, and the page computes again.
             ObjRotonda().Ramo(2).MisuraRamo(3, 0);
             // Armed before the click, because the failing computation shows its message from
             // within the click.
             FotoDialogo(run, QStringLiteral("fallito-messaggio"));
             frmCapacitaCodeRitardiRamo* f = Pagina();
             f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyCalcola")));
         }},
        {700, QStringLiteral("fallito-dopo"),
         [](Run& run) {
             // The preview is pictured the same way, while the click that opens it is still
             // running.
             FotoDialogo(run, QStringLiteral("fallito-anteprima"));
             frmCapacitaCodeRitardiRamo* f = Pagina();
             f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyAnteprima")));
         }},
        {700, {}, {}},
    };
}

} // namespace

int main(int argc, char** argv) {
    screenshot::Program programma;
    programma.description = QStringLiteral("The per-leg results page on a four-leg project.");
    // The first two scenes start from the same sound project and differ in their steps; the third
    // differs in its start, where the box is handled, and needs a single picture afterwards.
    programma.scenes = {{QStringLiteral("schede"),
                         QStringLiteral("The page as it opens, then each tab after the simulation."),
                         {},
                         Avvia,
                         Passi()},
                        {QStringLiteral("fallito"),
                         QStringLiteral("A run that stands, then one that fails: the table, the message, the preview."),
                         {},
                         Avvia,
                         PassiFallito()},
                        {QStringLiteral("geometria"),
                         QStringLiteral("Opening a project whose entry geometry cannot be computed."),
                         {},
                         AvviaImpossibile,
                         {{1000, QStringLiteral("geometria-aperto"), {}}}}};
    programma.end = [] { RilasciaIstanza(); };
    return screenshot::Main(argc, argv, programma);
}
