// The report options form in the running program: its buttons reach the
// builder with their templates, they are off while a report is built, and
// the picture button goes back to the results.

#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/lists.h"
#include "platform/forms/toolbar.h"
#include "platform/office/desktopopen.h"
#include "platform/office/wordapp.h"
#include "traffic/analysis/RegistraFinestreAnalisi.h"
#include "traffic/analysis/TabelleRisultati.h"
#include "traffic/analysis/frmDX.h"
#include "traffic/analysis/modCalcoloCorsiaDX.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/report/RegistraFinestreRelazione.h"
#include "traffic/report/frmOPZrelazione.h"
#include "traffic/report/modStampaRelazione.h"
#include "traffic/results/RegistraFinestreRisultati.h"
#include "traffic/testsupport/paginefixture.h"
#include "traffic/testsupport/progetti.h"

#include <QDir>

namespace {

// Each test starts with the form open as the current page, the four report templates in place and
// a computed four-leg project. The test body gets at them through f, programma and ObjRotonda();
// the answers to message boxes and file dialogs are queued in box before a button is pressed.
class Opzioni : public paginetest::Pagine {
protected:
    void SetUp() override {
        Pagine::SetUp();
        RegistraFinestreAnalisi();
        RegistraFinestreRisultati();
        RegistraFinestreRelazione();
        office::SetDesktopOpener([](const QString&) { return true; });
        QDir().mkpath(programma + QStringLiteral("/Modelli"));
        // The templates are copied under the test's own program folder, so a test can delete them
        // there without touching the source folder. An ASSERT that fails in SetUp also keeps the
        // test body from running on a half-built fixture.
        for (const char* m : {"RelazioneMasterIN", "RelazioneMasterIN-OUT", "RelazioneMasterTOT", "RelazioneMasterOUT"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(CARTELLA_MODELLI "/%1.dotx").arg(QLatin1String(m)),
                                    programma + QStringLiteral("/Modelli/%1.dotx").arg(QLatin1String(m))));
        // Four legs in mode 1, from minute 450 (07:30) to minute 510 (08:30) in steps of 15, which
        // makes (510 - 450) / 15 = 4 time segments.
        auto r = analisitest::Progetto(4, 1, 450, 510, 15);
        r->NomeFile(QStringLiteral("Rotatoria"));
        ASSERT_TRUE(modCalcolo::CalcolaSimulazione(*r, pubVeicoliEquivalenti).Riuscito());
        // The project is named and computed before it is handed over, because r is moved from here
        // and must not be used afterwards. Tests reach the project through ObjRotonda().
        SostituisciRotonda(std::move(r));
        ASSERT_TRUE(MostraPagina(QStringLiteral("frmOPZrelazione")));
        shelltest::Pump();
        // The cast gives null when the current page is some other form, so the ASSERT below stops
        // the test before f is used.
        f = qobject_cast<frmOPZrelazione*>(pubFormCorrente.data());
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        office::SetDesktopOpener({});
        Pagine::TearDown();
    }
    // Presses a report button; the save dialog's request is kept and the
    // report saved under `nome`.
    FileDialogRequest Premi(forms::CommandButton* b, const QString& nome) {
        // Both answers must be queued before Press, since the report asks for them while it runs:
        // first the save dialog, then the question whether to open the file, which gets No.
        box.PushFile(Scelta(dir.path() + QLatin1Char('/') + nome));
        box.Push(vbNo);
        b->Press();
        shelltest::Pump();
        // Dialogs() grows with each report of a test, so the last entry belongs to this press.
        // With no dialog at all an empty request is returned, and the caller's comparison fails
        // instead of back() being called on an empty list.
        return box.Dialogs().empty() ? FileDialogRequest{} : box.Dialogs().back();
    }
    frmOPZrelazione* f = nullptr;
};

TEST_F(Opzioni, TheFormShowsItsFourReportsAndTheCharts) {
    EXPECT_EQ(f->ctlPanel->Caption(), "Gestione stampe");
    EXPECT_EQ(f->Frame1->Caption(), "Opzioni relazione di calcolo");
    EXPECT_EQ(f->Label1->Caption(), "Ipotesi progettuali (solo dati di input)");
    EXPECT_EQ(f->Label2->Caption(), "Verifiche prestazionali (solo risultati)");
    EXPECT_EQ(f->Label3->Caption(), "Ipotesi progettuali + Verifiche prestazionali (dati di input +risultati)");
    EXPECT_EQ(f->Label5->Caption(), "Relazione di calcolo COMPLETA");
    EXPECT_EQ(f->Label6->Caption(), "Grafici grandezze prestazionali");
    for (forms::CommandButton* b : {f->cmd1, f->cmd2, f->cmd3, f->cmd4, f->cmdGrafici}) {
        EXPECT_EQ(b->Width(), 855);
        EXPECT_EQ(b->Height(), 855);
        EXPECT_TRUE(b->isEnabled());
    }
    EXPECT_EQ(f->Picture1->Width(), 495);
    EXPECT_EQ(f->ctlPanel->Height(), 510);
    EXPECT_EQ(f->ctlPanel->GradientStart(), forms::RGB(0, 114, 198));
}

TEST_F(Opzioni, EachButtonBuildsItsReport) {
    // Off while the report is built: seen from the last question it asks.
    std::vector<bool> accesi;
    // Records true if even one of the five buttons is on, so a false entry means that all five
    // were off at that moment.
    auto guarda = [&] {
        bool on = false;
        for (forms::CommandButton* b : {f->cmd1, f->cmd2, f->cmd3, f->cmd4, f->cmdGrafici}) on = on || b->isEnabled();
        accesi.push_back(on);
    };
    // The inner SetMsgBoxHandler({}) runs first, while the capture is built, and hands back the
    // handler in place until then. The new one looks at the buttons and passes the request on to
    // it, so the answers queued in box still work.
    SetMsgBoxHandler([&, prev = SetMsgBoxHandler({})](const MsgBoxRequest& m) {
        guarda();
        return prev(m);
    });
    EXPECT_EQ(Premi(f->cmd1, QStringLiteral("IN.docx")).fileName,
              "Relazione_Rotatoria_" + vb::Now().toString("dd-MM-yyyy--hh-mm") + ".docx");
    // The prefix "Relazione_ALLEGATI_Rotatoria_" is 10 + 9 + 10 = 29 characters long; the date and
    // time after it are left out of the comparison.
    EXPECT_EQ(Premi(f->cmd2, QStringLiteral("OUT.docx")).fileName.left(29), "Relazione_ALLEGATI_Rotatoria_");
    Premi(f->cmd3, QStringLiteral("INOUT.docx"));
    Premi(f->cmd4, QStringLiteral("TOT.docx"));
    for (const char* n : {"IN.docx", "OUT.docx", "INOUT.docx", "TOT.docx"})
        EXPECT_TRUE(QFile::exists(dir.path() + QLatin1Char('/') + QLatin1String(n))) << n;
    // One entry for each of the four reports, as each asks a single question here. A further
    // message box in one of them would add an entry and fail this check too.
    EXPECT_EQ(accesi, std::vector<bool>(4, false));
    for (forms::CommandButton* b : {f->cmd1, f->cmd2, f->cmd3, f->cmd4, f->cmdGrafici}) EXPECT_TRUE(b->isEnabled());
    // The templates reached: results only in three of them, the lanes' block
    // (removed when not exported) only in the complete one.
    auto contiene = [&](const char* n, const char* testo) {
        // Each call opens the saved file again, so the check reads what was written to disk.
        office::WordApplication w;
        return w.Documents()
            .Open(dir.path() + QLatin1Char('/') + QLatin1String(n))
            .Content()
            .contains(QLatin1String(testo));
    };
    EXPECT_FALSE(contiene("IN.docx", "Verifiche prestazionali"));
    EXPECT_TRUE(contiene("OUT.docx", "Verifiche prestazionali"));
    // The results-only report must lack the input tables and the combined one below must have
    // them, which tells the two templates apart even though both contain results.
    EXPECT_FALSE(contiene("OUT.docx", "Geometria degli ingressi"));
    EXPECT_TRUE(contiene("INOUT.docx", "Geometria degli ingressi"));
    // This text stands in a summary row that is added together with the results, so it shows that
    // figures were filled in and not just that the template has a heading for them.
    EXPECT_TRUE(contiene("INOUT.docx", "Capacita' Ultima intersezione"));
    EXPECT_TRUE(contiene("TOT.docx", "Capacita' Ultima intersezione"));
    EXPECT_TRUE(box.Shown().size() >= 4u);
    EXPECT_EQ(pubFormCorrente.data(), f);
}

TEST_F(Opzioni, WithoutTemplatesTheErrorIsShownAndTheFormStays) {
    QDir(programma + QStringLiteral("/Modelli")).removeRecursively();
    // Pressed directly and not through Premi, because no dialog is expected and the queued answers
    // would be left over.
    f->cmd4->Press();
    shelltest::Pump();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014modStampaRelazione:compilaRelazioneWord");
    // The template is opened before the file name is asked for, so a missing one ends the run
    // without a save dialog.
    EXPECT_TRUE(box.Dialogs().empty());
    EXPECT_EQ(pubFormCorrente.data(), f);
    EXPECT_TRUE(f->cmd4->isEnabled());
    EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);
}

TEST_F(Opzioni, TheChartsButtonRunsTheChartReportAndComesBack) {
    // The chart report has a template of its own, which SetUp does not copy. No file answer is
    // queued below, and the dialog then counts as cancelled.
    ASSERT_TRUE(QFile::copy(QStringLiteral(MODELLO_GRAFICO), programma + QStringLiteral("/Modelli/Grafico.dotx")));
    // Cancelled in its save dialog.
    f->cmdGrafici->Press();
    shelltest::Pump();
    ASSERT_EQ(box.Dialogs().size(), 1u);
    EXPECT_TRUE(box.Dialogs()[0].fileName.startsWith(QStringLiteral("Grafici_Rotatoria_")))
        << box.Dialogs()[0].fileName.toStdString();
    EXPECT_TRUE(box.Shown().empty()) << Testi().join(" | ").toStdString();
    ASSERT_NE(pubFormCorrente.data(), nullptr);
    // Compared by name and not with f, so the check holds whether the same form object came back
    // or a new one was loaded.
    EXPECT_EQ(pubFormCorrente->Name(), "frmOPZrelazione");
}

TEST_F(Opzioni, AfterAFailedRunNoReportPrintsResults) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(MODELLO_GRAFICO), programma + QStringLiteral("/Modelli/Grafico.dotx")));
    clsRotonda& r = ObjRotonda();
    // The impossible geometry: e 2 < v 5, l' 0, r 0, D 5.
    const float rotta[6] = {2, 5, 0, 30, 0, 5};
    // The measures are numbered from 1 and the array from 0: rotta[0] goes to measure 1 and
    // rotta[5] to measure 6.
    for (int m = 0; m < 6; ++m) r.Ramo(2).MisuraRamo(m + 1, rotta[m]);
    ASSERT_FALSE(modCalcolo::CalcolaSimulazione(r, pubVeicoliEquivalenti).Riuscito());
    // Failed results are a state apart from results that are merely out of date, and the form
    // words its question differently for the two. The second half of the test covers the other
    // state.
    ASSERT_EQ(modCalcolo::StatoRisultatiProgetto(r), modCalcolo::StatoRisultati::Falliti);
    struct Caso {
        const char* nome;
        forms::CommandButton* pulsante;
        int risposta;
    };
    // "Sì" computes again and fails again: nothing is written; "No" writes
    // nothing where the report would be results alone.
    for (const Caso& c : {Caso{"solo risultati, No", f->cmd2, vbNo}, Caso{"solo risultati, Si", f->cmd2, vbYes},
                          Caso{"ingresso e risultati, Si", f->cmd3, vbYes}, Caso{"completa, Si", f->cmd4, vbYes},
                          Caso{"grafici, No", f->cmdGrafici, vbNo}, Caso{"grafici, Si", f->cmdGrafici, vbYes}}) {
        SCOPED_TRACE(c.nome);
        // Clearing before each case makes Shown()[0] and the counts below refer to this press
        // alone.
        box.Clear();
        box.Push(c.risposta);
        c.pulsante->Press();
        shelltest::Pump();
        ASSERT_GE(box.Shown().size(), 1u);
        EXPECT_EQ(box.Shown()[0].Icon(), vbQuestion);
        EXPECT_TRUE(box.Shown()[0].prompt.contains(QString::fromUtf8("non è riuscito")))
            << box.Shown()[0].prompt.toStdString();
        // Yes leads to a second box with the engine's reason, here the zero entry radius set
        // above. No must end the run right after the question.
        if (c.risposta == vbYes) {
            ASSERT_EQ(box.Shown().size(), 2u) << Testi().join(" | ").toStdString();
            EXPECT_TRUE(box.Shown()[1].prompt.contains("raggio di ingresso nullo"));
        } else {
            EXPECT_EQ(box.Shown().size(), 1u) << Testi().join(" | ").toStdString();
        }
        EXPECT_TRUE(box.Dialogs().empty()) << "no save dialog";
        EXPECT_TRUE(f->cmd2->isEnabled());
    }
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.docx")}, QDir::Files).isEmpty());
    EXPECT_EQ(pubFormCorrente.data(), f);

    // Results that are only out of date: the results-only report on "No"
    // is not written either; the input-only report never needs them.
    for (int m = 0; m < 6; ++m) r.Ramo(2).MisuraRamo(m + 1, r.Ramo(1).MisuraRamo(m + 1));
    // Leg 2 now has the measures of leg 1, so the run succeeds. The width written on the next line
    // comes after that run and is enough to make its results out of date.
    ASSERT_TRUE(modCalcolo::CalcolaSimulazione(r, pubVeicoliEquivalenti).Riuscito());
    r.Ramo(1).LarghezzaIngresso(9.0f);
    box.Clear();
    box.Push(vbNo);
    f->cmd2->Press();
    shelltest::Pump();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.contains("non viene compilata")) << box.Shown()[0].prompt.toStdString();
    EXPECT_TRUE(box.Dialogs().empty());
    box.Clear();
    Premi(f->cmd1, QStringLiteral("IN.docx"));
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/IN.docx")));
}

TEST_F(Opzioni, FromTheBypassLanesPageTheFormIsModalAndItsReportCarriesTheLanes) {
    auto* dx = qobject_cast<frmDX*>(Finestra(QStringLiteral("frmDX")));
    ASSERT_NE(dx, nullptr);
    ASSERT_TRUE(MostraPagina(QStringLiteral("frmDX")));
    shelltest::Pump();
    // The list counts from 0, so entry 1 is position 2, the turn from leg B to leg C that the
    // document is searched for at the end.
    dx->listDX->SetSelected(1, true);
    shelltest::Pump();
    dx->ctlToolbar_ButtonClick(dx->ctlToolbar->Buttons(QStringLiteral("keyCalcola")));
    shelltest::Pump();
    // The print box can only be ticked once the lanes have been computed, so the calculation has
    // to come first.
    ASSERT_TRUE(dx->chkStampaDX->isEnabled()) << Testi().join(" | ").toStdString();
    dx->chkStampaDX->SetValue(1);
    ASSERT_TRUE(StatoDX(ObjRotonda()).esporta);
    box.Clear();
    const QString documento = dir.path() + QStringLiteral("/DX.docx");
    // Modal: the tree and the main window's bars wait while it is open.
    bool modale = false;
    forms::Form* albero = FinestraCaricata(QStringLiteral("frmTreeView"));
    ASSERT_NE(albero, nullptr);
    // The timer is set before the click because the click returns only when the modal form has
    // closed. It fires inside the modal form's event loop, where it checks the tree, presses the
    // button and unloads the form, which lets the click below return.
    QTimer::singleShot(0, [&] {
        auto* o = qobject_cast<frmOPZrelazione*>(FinestraCaricata(QStringLiteral("frmOPZrelazione")));
        ASSERT_NE(o, nullptr);
        modale = o->isVisible() && !albero->FrameWindow()->isEnabled();
        box.PushFile(Scelta(documento));
        box.Push(vbNo);
        o->cmd4->Press();
        o->Unload();
    });
    dx->ctlToolbar_ButtonClick(dx->ctlToolbar->Buttons(QStringLiteral("keyRelazione")));
    shelltest::Pump();
    EXPECT_TRUE(modale);
    EXPECT_TRUE(albero->FrameWindow()->isEnabled());
    ASSERT_TRUE(QFile::exists(documento)) << Testi().join(" | ").toStdString();
    office::WordApplication w;
    const QString testo = w.Documents().Open(documento).Content();
    EXPECT_TRUE(testo.contains(QStringLiteral(" -Posizione 2: (svolta Ramo B-->Ramo C) ==> ") +
                               DidascaliaPosizioneDX(ObjRotonda(), 2)))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Coeff. saturazione(*)")));
    // No hypothesis placeholder may remain, including those of the positions that were not
    // selected.
    EXPECT_FALSE(testo.contains(QStringLiteral("%Ipotesi")));
}

TEST_F(Opzioni, ThePictureGoesBackToTheResults) {
    // Going back may delete the form, which would leave f dangling. The QPointer turns null in
    // that case, so both a deleted form and one that is only unloaded pass the last check.
    QPointer<frmOPZrelazione> io(f);
    f->Picture1->Press();
    shelltest::Pump();
    ASSERT_NE(pubFormCorrente.data(), nullptr);
    EXPECT_EQ(pubFormCorrente->Name(), "frmCapacitaCodeRitardi");
    EXPECT_TRUE(io.isNull() || !io->IsLoaded());
}

} // namespace
