// Looks at the wizard's forms and at the drawing they make, over a drawing
// host in this process on the tests' own fixtures: steps 1 and 2 with the
// ring's preview, the leg step's pages and the total deflection check, the
// modify steps on a picked roundabout and its leg step, and a roundabout's
// life (insert, modify, recover) drawing by drawing. Each scene writes its
// pictures to --out and ends 1 when its set-up fails.

#include "ciclowizard.h"
#include "modifica.h"
#include "passi.h"
#include "rami.h"

#include "cad/legs/beta/KykloCADVerificaBETA.h"
#include "cadhost/render/drawingrenderer.h"
#include "common/regional.h"
#include "common/testsupport/testsupport.h"
#include "platform/testsupport/formtestutil.h"
#include "platform/testsupport/screenshotdriver.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <memory>

using namespace kyklocad;

namespace {

// A fixture's set-up, the scene's pictures, and its tear-down at the end.
template <class Fixture>
class Scena : public Fixture {
public:
    // testing::Test leaves this pure virtual; the empty body lets a fixture be created by hand,
    // outside TEST_F.
    void TestBody() override {}
    // Stands in for the test runner, which would call SetUp and look for fatal failures. Outside a
    // running test googletest collects failures in one result for the process, so an ASSERT that
    // failed inside SetUp is still seen here.
    bool Avvia() {
        Fixture::SetUp();
        return !::testing::Test::HasFatalFailure();
    }
    void Chiudi() { Fixture::TearDown(); }
};

// The fixture of the scene that runs, torn down before the application goes.
std::function<void()>& Fine() {
    // The stored function holds a shared pointer to the scene, so the fixture stays alive after
    // the scene's pictures are done, until this is emptied.
    static std::function<void()> fine;
    return fine;
}

// Turns a scene class into an entry the driver can run by name. The fixture is created only when
// the scene is run, so listing the scenes in main sets nothing up.
template <class S>
screenshot::Scene Scenario(const char* nome, const char* aiuto) {
    return {QString::fromLatin1(nome),
            QString::fromUtf8(aiuto),
            {},
            [](screenshot::Run& run) {
                // The scenes type numbers such as 1,5 into the forms, so the decimal comma has to
                // be in force before any form reads them.
                SetProgramSeparators(NumberSeparators{',', '.'});
                auto s = std::make_shared<S>();
                // Registered before Avvia, so that a set-up that fails halfway is torn down as
                // well.
                Fine() = [s] { s->Chiudi(); };
                if (!s->Avvia()) return false;
                s->Immagini(run);
                // An ASSERT inside Immagini only returns from it; asking here turns that, or a
                // failed EXPECT, into a failed scene.
                return !::testing::Test::HasFailure();
            },
            {}};
}

// Renders the host's active drawing as a square of lato pixels. A picture that cannot be written
// is reported on stderr and does not fail the scene.
void Disegno(cadserver::AutomationServer& server, screenshot::Run& run, const QString& nome, int lato) {
    const QString p = run.Path(nome);
    if (!render::RenderDrawing(server.ActiveDatabase(), QSize(lato, lato)).save(p))
        std::fprintf(stderr, "%s: not written\n", qPrintable(p));
}

// Both steps and the previewed ring.
class ScenaPassi : public Scena<wizardpassi::Wizard> {
public:
    void Immagini(screenshot::Run& run) {
        ufKykGen& g = FormufKykGen.Get();
        g.Show();
        g.tbNomeProg->SetText(QStringLiteral("Piazza Garibaldi"));
        g.tbLocalità->SetText(QStringLiteral("Borgo San Pietro"));
        g.tbComune->SetText(QStringLiteral("Comune di Valdora"));
        g.tbNumRami->SetText(QStringLiteral("5"));
        formtest::Pump(10);
        run.Picture(g, QStringLiteral("wizard-step1"));
        g.cbAvanti->Press();
        ufKykGEN1& r = FormufKykGEN1.Get();
        r.tbDi->SetText(QStringLiteral("45"));
        r.tbLargCorsiaAnello->SetText(QStringLiteral("7"));
        r.tbLargFasciaVal->SetText(QStringLiteral("1,5"));
        r.tbLargBanchina->SetText(QStringLiteral("1"));
        // Two answers for two later presses: the first point is the ring's centre, the second the
        // click that the preview asks for.
        Risposte(QStringLiteral("point 0,0\npoint 0,0\n"));
        r.cbPuntoCentrale->Press();
        formtest::Pump(10);
        QMouseEvent premuto(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
        // Goes straight to the edit inside the text box. sendEvent delivers at once and does not
        // take ownership, so an event on the stack is fine.
        QApplication::sendEvent(r.tbDi->LineEdit(), &premuto);
        formtest::Pump(10);
        run.Picture(r, QStringLiteral("wizard-step2"));
        r.cbAnteprima->Press();
        Disegno(*server, run, QStringLiteral("wizard-ring-preview"), 900);
    }
};

// The leg step's pages, the total deflection check and the drawn legs.
class ScenaRami : public Scena<wizardrami::Rami> {
public:
    void Immagini(screenshot::Run& run) {
        ufKykRami& f = AlPasso3("4");
        formtest::Pump(10);
        run.Picture(f, QStringLiteral("wizard-step3-senza-assi"));
        // The axes are picked at 20, 110, 200 and 290 degrees. Next is pressed only after the
        // first three, so leg 4 is still the current one when the loop ends.
        for (int i = 1; i <= 4; ++i) {
            PrendiAsse(f, 20 + 90.0 * (i - 1));
            if (i < 4) f.cbSucc->Press();
        }
        f.cbPrec->Press();
        formtest::Pump(10);
        run.Picture(f, QStringLiteral("wizard-step3"));
        // Pages count from 0, so value 1 is the picture named page2.
        f.MultiPage1->SetValue(1);
        f.tbLargUscita->MouseDown(1, 0, 10, 10);
        formtest::Pump(10);
        run.Picture(f, QStringLiteral("wizard-step3-page2"));
        f.MultiPage1->SetValue(2);
        f.CheckBoxDM->SetValue(1);
        f.cBoxBeta->SetListIndex(1);
        formtest::Pump(10);
        run.Picture(f, QStringLiteral("wizard-step3-page3"));
        f.MultiPage1->SetValue(3);
        formtest::Pump(10);
        run.Picture(f, QStringLiteral("wizard-step3-page4"));
        // The total check: its table, and the beta angles in the drawing.
        QTimer scatta;
        // The table has to be pictured and hidden while the Press below is still running, so a
        // timer does it from the event loop that turns inside. Ticks that find no table, or a
        // hidden one, do nothing.
        QObject::connect(&scatta, &QTimer::timeout, [&] {
            KykloCADVerificaBETA* t = FormKykloCADVerificaBETA.Peek();
            if (!t || !t->isVisible()) return;
            formtest::Pump(10);
            run.Picture(*t, QStringLiteral("wizard-beta-totale"));
            t->Hide();
        });
        scatta.start(5);
        f.tbControlloDMBETATot->Press();
        formtest::Pump();
        scatta.stop();
        // Entities on a layer that is off would be missing from the picture.
        doc.Layers().Item("KYKLO_CAD_ANGOLOBETA").SetLayerOn(true);
        Disegno(*server, run, QStringLiteral("wizard-beta-rami4"), 1000);
        // Hide leaves the table loaded, and Rami's TearDown does not name this form.
        FormKykloCADVerificaBETA.Unload();
        f.cbAvanti->Press();
        formtest::Pump();
        Disegno(*server, run, QStringLiteral("wizard-rami4"), 1000);
    }
};

// The modify steps opened on a picked roundabout.
class ScenaModifica : public Scena<wizardmodifica::SceltaRotatoria> {
public:
    void Immagini(screenshot::Run& run) {
        // Queued first, because ModificaRotatoria asks for the roundabout as soon as it runs.
        Scegli(cerchio);
        // A global shared with the recover command; 0 makes this an ordinary modify.
        ModalitaRecupero = 0;
        ASSERT_TRUE(ModificaRotatoria());
        ufKykGen& g = FormufKykGen_MODIFICA.Get();
        g.Show();
        formtest::Pump(10);
        run.Picture(g, QStringLiteral("modifica-step1"));
        g.cbAvanti_Click();
        formtest::Pump(10);
        ufKykGEN1& r = FormufKykGEN1_MODIFICA.Get();
        ASSERT_TRUE(r.isVisible());
        run.Picture(r, QStringLiteral("modifica-step2"));
        r.cbAvanti_Click();
        formtest::Pump(10);
        // The link may hold no function, or the function may give no form; then the third picture
        // is left out and the scene still succeeds.
        if (forms::Form* rami = CollegamentoFaseRami(true).form ? CollegamentoFaseRami(true).form() : nullptr;
            rami && rami->isVisible())
            run.Picture(*rami, QStringLiteral("modifica-step3"));
        box.Clear();
        // Ends the modify before the fixture is torn down. Cancelling unloads the wizard's forms,
        // so g and r must not be used after it.
        g.cbAnnulla_Click();
    }
};

// The modify wizard's leg step over a drawn roundabout, page by page.
class ScenaModificaRami : public Scena<wizardrami::RamiModifica> {
public:
    void Immagini(screenshot::Run& run) {
        ufKykRami& m = Modifica(4);
        formtest::Pump(10);
        run.Picture(m, QStringLiteral("modifica-rami-pagina1-maschera"));
        // The preview asks for a click in the drawing; without a queued answer it would have none
        // to read.
        Risposte(QStringLiteral("point 0,0\n"));
        m.cbAntTOT->Press();
        formtest::Pump();
        m.cbSucc->Press();
        // Modifica set every leg's mark to 0. Leg 3 is marked as changed while leg 2 is current,
        // so the mark is in place when the next press moves onto it.
        RamiModificati.leg(3) = -1;
        m.cbSucc->Press();
        formtest::Pump(10);
        run.Picture(m, QStringLiteral("modifica-rami-pagina1"));
        m.cbSucc->Press();
        m.MultiPage1->SetValue(1);
        formtest::Pump(10);
        run.Picture(m, QStringLiteral("modifica-rami-pagina2"));
        m.MultiPage1->SetValue(2);
        m.CheckBoxDM->SetValue(1);
        formtest::Pump(10);
        run.Picture(m, QStringLiteral("modifica-rami-pagina3"));
        m.MultiPage1->SetValue(3);
        formtest::Pump(10);
        run.Picture(m, QStringLiteral("modifica-rami-pagina4"));
    }
};

// The modify steps over a drawn roundabout, and the drawing after each
// command: inserted, modified, recovered.
class ScenaCiclo : public Scena<wizardciclo::Ciclo> {
public:
    void Immagini(screenshot::Run& run) {
        // Disegna's own assertions only return from Disegna; the wrapper stops this scene too.
        ASSERT_NO_FATAL_FAILURE(Disegna());
        Disegno(*server, run, QStringLiteral("ciclo-1-inserita"), 1000);
        QString h;
        Record(&h);
        // The ring is centred on 100,50 with diameter 100, so 150,50 lies on its circle.
        Risposte(QStringLiteral("entity ") + h + QStringLiteral(" 150,50\n"));
        ComandoModifica();
        ufKykGen& g = FormufKykGen_MODIFICA.Get();
        formtest::Pump(10);
        run.Picture(g, QStringLiteral("ciclo-modifica-passo1"));
        Premi(g.cbAvanti);
        ufKykGEN1& r = FormufKykGEN1_MODIFICA.Get();
        formtest::Pump(10);
        run.Picture(r, QStringLiteral("ciclo-modifica-passo2"));
        Premi(r.cbAvanti);
        ufKykRami& m = FormufKykRami_MODIFICA.Get();
        Premi(m.cbSucc);
        m.tbLargIngresso->SetText(QStringLiteral("5,5"));
        formtest::Pump(10);
        run.Picture(m, QStringLiteral("ciclo-modifica-passo3"));
        Risposte(QStringLiteral("point 0,0\n"));
        Premi(m.cbAntTOT);
        // Moves from leg 2 to leg 3, whose axis is then turned by a step of 5 degrees. The turn
        // redraws at once and asks for its own click, hence the second queued point.
        Premi(m.cbSucc);
        m.txtStepAngolo->SetText(QStringLiteral("5"));
        Risposte(QStringLiteral("point 0,0\n"));
        m.SpinButtonAngolo->ClickDown();
        formtest::Pump(10);
        run.Picture(m, QStringLiteral("ciclo-modifica-passo3-anteprima"));
        // Finishing unloads the modify forms, so g, r and m are dead references from here on.
        Premi(m.cbAvanti);
        Disegno(*server, run, QStringLiteral("ciclo-2-modificata"), 1000);
        // The recover command asks for confirmation, so the yes is queued ahead of it. Backup() is
        // read only now because the backup it picks comes from the modify just finished.
        box.Push(vbYes);
        Risposte(QStringLiteral("entity ") + Backup() + QStringLiteral(" 150,50\n"));
        ASSERT_TRUE(ComandoRecupera());
        Disegno(*server, run, QStringLiteral("ciclo-3-recuperata"), 1000);
    }
};

} // namespace

int main(int argc, char** argv) {
    // The fixtures' private registry, settings and runtime folders.
    const testsupport::ProcessFolders cartelle;
    screenshot::Program programma;
    programma.description = QStringLiteral(
        "The wizard's forms and the drawings they make, on a drawing host in "
        "this process.");
    programma.needsProgramFolder = false;
    programma.scenes = {
        Scenario<ScenaPassi>("passi", "Steps 1 and 2 of the insert wizard, and the ring's preview."),
        Scenario<ScenaRami>("rami", "The leg step's pages, the total deflection check and the four legs drawn."),
        Scenario<ScenaModifica>("modifica", "The modify steps opened on a picked roundabout."),
        Scenario<ScenaModificaRami>("modifica-rami", "The modify wizard's leg step, page by page."),
        Scenario<ScenaCiclo>("ciclo", "A roundabout inserted, modified and recovered: the steps and each drawing."),
    };
    // The check covers a run in which no scene was started, since calling an empty function would
    // throw. Emptying Fine afterwards releases the last hold on the scene and destroys the
    // fixture.
    programma.end = [] {
        if (Fine()) Fine()();
        Fine() = nullptr;
    };
    return screenshot::Main(argc, argv, programma);
}
