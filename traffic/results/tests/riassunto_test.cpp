/*
 * Tests the level of service chart, the summary page of a leg with its markers, and the two
 * reports written from them. A test opens and runs the results page with Apri, moves on to the
 * summary with Riepilogo and comes back with Ritorno, which checks and stores the markers. The two
 * pages share the project, the extremes and means of the leg last shown, and the marker arrays, so
 * the order of these calls decides what the summary holds. Message boxes and file dialogs are
 * answered in code, and their texts are checked.
 */
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/project/clsRotonda.h"
#include "common/testsupport/testsupport.h"
#include "common/vbnum.h"
#include "platform/chart/chartview.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/office/desktopopen.h"
#include "platform/system/shell.h"
#include "traffic/results/GraficoLOSRamo.h"
#include "traffic/results/RegistraFinestreRisultati.h"
#include "traffic/results/frmCapacitaCodeRitardiRamo.h"
#include "traffic/results/frmRAMO_AGGIUNTIVA.h"
#include "traffic/results/modLivelloServizio.h"
#include "traffic/results/modStampaGrafico.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/modGestioneFinestre.h"
#include "traffic/testsupport/progetti.h"
#include "traffic/testsupport/shellfixture.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

class PaginaRiassunto : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegistraFinestreRisultati();
        // The markers are globals indexed by leg and column. They are emptied before each test, so
        // that ticks and limits stored by one are not loaded into the next one's summary.
        MarkerMassimi = {};
        MarkerMinimi = {};
        MarkerAttivi = {};
        pubAnalizzatoreMarker = true;
    }
    void TearDown() override {
        // One test switches this flag off. It is switched on again here because TearDown runs even
        // when an ASSERT has ended the test early.
        pubAnalizzatoreMarker = true;
        ShellTest::TearDown();
    }
    // Unlike a plain opening, this also runs the computation, so the page comes back with figures,
    // means and extremes in place. It shows the page through MostraFinestra, and tests compare
    // pubFormCorrente with it later.
    frmCapacitaCodeRitardiRamo* Apri(std::unique_ptr<clsRotonda> p, int ramo) {
        SostituisciRotonda(std::move(p));
        auto* f = qobject_cast<frmCapacitaCodeRitardiRamo*>(Finestra(QStringLiteral("frmCapacitaCodeRitardiRamo")));
        EXPECT_NE(f, nullptr);
        f->ImpostaRamo(ramo);
        MostraFinestra(f);
        shelltest::Pump();
        f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyCalcola")));
        return f;
    }
    // Presses the button that leads to the summary and looks the form up among the loaded windows.
    // The result is null if the form was not loaded, and callers that test for it stop there.
    frmRAMO_AGGIUNTIVA* Riepilogo(frmCapacitaCodeRitardiRamo* f) {
        f->Toolbar1_ButtonClick(f->Toolbar1->Buttons(QStringLiteral("Aggiuntivi")));
        shelltest::Pump();
        return qobject_cast<frmRAMO_AGGIUNTIVA*>(FinestraCaricata(QStringLiteral("frmRAMO_AGGIUNTIVA")));
    }
    // Presses the return button. Coming back is not certain: if the ticked limits are refused, the
    // summary stays the current form, so callers check pubFormCorrente afterwards.
    static void Ritorno(frmRAMO_AGGIUNTIVA* r) {
        r->ctlToolbar_ButtonClick(r->ctlToolbar->Buttons(QStringLiteral("Ritorno")));
        shelltest::Pump();
    }
};

TEST_F(PaginaRiassunto, LevelOfServiceChartOfTheLeg) {
    frmCapacitaCodeRitardiRamo* f = Apri(risultatitest::Progetto(4, 1), 2);
    f->TabStrip1->SetSelectedItem(6);
    const clsDatiTraffico& dt = ObjRotonda().Ramo(2).DatiTraffico();
    QStringList lettere;
    // The letters are taken from the stored results, not from the grid, and go through the same
    // function as the expected chart. So the test shows that the page draws and sums up what
    // CalcolaGraficoLOS returns; it does not test the rule itself.
    for (int i = 1; i <= dt.NumeroSegmenti(); ++i) lettere << LivelloServizio(dt.RisultatoSegmento(i));
    const risultati::DatiGraficoLOS atteso = risultati::CalcolaGraficoLOS(lettere);
    const chart::Chart& c = f->ctlChartLOS->drawnChart();
    ASSERT_EQ(c.regions.size(), 1u);
    EXPECT_EQ(c.regions[0].series[0].values, atteso.codici);
    EXPECT_EQ(c.regions[0].series[0].kind, chart::SeriesKind::Bar);
    EXPECT_EQ(f->txtMinimo[4]->Text(), atteso.letteraMinimo);
    EXPECT_EQ(f->txtMassimo[4]->Text(), atteso.letteraMassimo);
    EXPECT_EQ(f->txtMedio[4]->Text(), atteso.letteraMedio);
    // A redraw as lines must need no new run and no change of tab.
    f->Option1LINEE->SetValue(true);
    EXPECT_EQ(f->ctlChartLOS->drawnChart().regions[0].series[0].kind, chart::SeriesKind::Line);
}

TEST_F(PaginaRiassunto, EmptyProjectDrawsAnEmptyChartQuietly) {
    ScopedMsgBoxAnswerer risposte;
    auto p = risultatitest::Progetto(3, 1);
    // Takes the segments away from all three legs before the project is put in place, so the page
    // never sees a segment.
    for (int i = 1; i <= 3; ++i) p->Ramo(i).DatiTraffico().NumeroSegmenti(0);
    SostituisciRotonda(std::move(p));
    auto* f = qobject_cast<frmCapacitaCodeRitardiRamo*>(Finestra(QStringLiteral("frmCapacitaCodeRitardiRamo")));
    MostraFinestra(f);
    shelltest::Pump();
    f->TabStrip1->SetSelectedItem(6);
    // Draws once more by a direct call, on top of the drawing done by the tab.
    f->DoTheChartLOS();
    EXPECT_TRUE(f->ctlChartLOS->drawnChart().regions.empty());
    EXPECT_EQ(f->txtMedio[4]->Text(), "");
    // Other messages are allowed here; only one whose title names the drawing routine fails the
    // test.
    for (const auto& b : risposte.Shown()) EXPECT_FALSE(b.title.contains("DoTheChart")) << b.prompt.toStdString();
}

TEST_F(PaginaRiassunto, SummaryShowsTheLegJustShown) {
    frmCapacitaCodeRitardiRamo* f = Apri(risultatitest::Progetto(5, 2), 3);
    // Another leg in between: the summary follows the page's last leg, means included.
    f->MostraRamo(4);
    // The page was opened on leg 3 and then moved to 4. Had the means stayed behind, the summary
    // would carry the name of leg 4 with the figures of leg 3.
    frmRAMO_AGGIUNTIVA* r = Riepilogo(f);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(pubFormCorrente, r);
    EXPECT_EQ(r->NumeroRamo(), 4);
    EXPECT_EQ(r->txtDescrizioneRamo->Text(), ObjRotonda().Ramo(4).NomeRamo());
    const clsDatiTraffico& dt = ObjRotonda().Ramo(4).DatiTraffico();
    // The sum is kept in float, as the page keeps its own, so that the mean below agrees to the
    // last digit shown. Starting the maximum at 0 is enough as long as no delay is negative.
    float somma = 0, alto = 0;
    for (int i = 1; i <= dt.NumeroSegmenti(); ++i) {
        somma += dt.RisultatoSegmento(i).Ritardo;
        alto = std::max(alto, dt.RisultatoSegmento(i).Ritardo);
    }
    forms::MSFlexGrid& g = *r->ctlGRID1;
    EXPECT_EQ(g.Rows(), 7);
    EXPECT_EQ(g.Cols(), 4);
    EXPECT_EQ(g.TextMatrix(0, 0), "");
    EXPECT_EQ(g.TextMatrix(2, 0), QString::fromUtf8("Capacità [veic. eq./h]"));
    // The grid's rows are the columns of the results table, turned on their side: row 5 is the
    // delay. Column 2 holds its maximum and column 3 its mean.
    EXPECT_EQ(g.TextMatrix(5, 3), vb::Format(double(somma / float(dt.NumeroSegmenti())), "#0.0"));
    // Rounded to two decimals first and then formatted with one, since rounding twice can differ
    // from rounding once: 12.346 becomes 12.35 before it is cut to one decimal.
    EXPECT_EQ(g.TextMatrix(5, 2), vb::Format(vb::Round(double(alto), 2), "#0.0"));
    // The level of service in the maximum column comes from the rounded maximum delay, not from
    // the letters of the segments.
    EXPECT_EQ(g.TextMatrix(6, 2), risultati::LetteraLOS(vb::Round(double(alto), 2), risultati::RegolaLOS::Riassunto));
    // Twice in a row: the same grid, the lists hold their seven entries once.
    r->Hide();
    MostraFinestra(r);
    shelltest::Pump();
    // Seven entries are "-" and the letters A to F. A list filled again on each opening without
    // being emptied would hold 14 by now.
    EXPECT_EQ(r->comboLOSmin->ListCount(), 7);
    EXPECT_EQ(r->comboLOSmax->Text(), "-");
    EXPECT_EQ(r->Griglia()[5][3], g.TextMatrix(5, 3));
}

// Takes a marker from refusal to storage, then to the colours of the grid and back into the
// summary. It relies on one leg and on empty markers at the start.
TEST_F(PaginaRiassunto, MarkersStoredByTheReturnAndShownOnTheGrid) {
    ScopedMsgBoxAnswerer risposte;
    frmCapacitaCodeRitardiRamo* f = Apri(risultatitest::Progetto(4, 1), 1);
    frmRAMO_AGGIUNTIVA* r = Riepilogo(f);
    ASSERT_NE(r, nullptr);
    // First opening: zeros and "-"; a ticked row with zeros fails the range.
    EXPECT_EQ(r->txtvalMAX[1]->Text(), "0");
    r->chMarker[1]->SetValue(1);
    Ritorno(r);
    // The ticked row still holds zeros, so the return is refused with one message and the summary
    // stays in front.
    ASSERT_EQ(risposte.Shown().size(), 1u);
    EXPECT_TRUE(
        risposte.Shown()[0].prompt.startsWith(QStringLiteral("Attenzione! valori ammessi per il FLUSSO: MINIMO = ")));
    EXPECT_EQ(pubFormCorrente, r);
    // After the refusal the page proposes a limit a quarter of the way up the range. With values
    // from 400 to 800 the lower one is 400 + 400 / 4 = 500.
    EXPECT_EQ(r->txtvalMIN[1]->Text(),
              risultati::TestoMarker(vb::Round(ValoriMinimi[1] + (ValoriMassimi[1] - ValoriMinimi[1]) / 4, 2)));
    // "Visualizza" is on after any return with a tick.
    EXPECT_TRUE(f->Toolbar1->Buttons(1)->Enabled());
    // The refused limits were not stored: the array still has its zero.
    EXPECT_EQ(MarkerMassimi[1][1], 0);
    // The quarter points pass; with the level of service from B to C.
    r->chMarker[6]->SetValue(1);
    // Entry 0 is "-" and A is 1, so 2 picks B and 3 picks C.
    r->comboLOSmin->SetListIndex(2);
    r->comboLOSmax->SetListIndex(3);
    // The numeric bounds behind the two letters are set directly. They end up in column 6 of the
    // markers as 15 and 25.
    r->txtminLOS = QStringLiteral("15");
    r->txtmaxLOS = QStringLiteral("25");
    risposte.Clear();
    Ritorno(r);
    // The streamed text is evaluated only when the check fails, and then there is a message at
    // index 0 to read.
    EXPECT_TRUE(risposte.Shown().empty()) << risposte.Shown()[0].prompt.toStdString();
    EXPECT_EQ(pubFormCorrente, f);
    EXPECT_TRUE(MarkerAttivi[1][1]);
    EXPECT_TRUE(MarkerAttivi[1][6]);
    EXPECT_EQ(MarkerMinimi[1][6], 15);
    EXPECT_EQ(MarkerMassimi[1][6], 25);
    EXPECT_GT(MarkerMassimi[1][1], MarkerMinimi[1][1]);
    // The marker view colours by the stored markers.
    f->Toolbar1_ButtonClick(f->Toolbar1->Buttons(QStringLiteral("Visualizza")));
    const clsDatiTraffico& dt = ObjRotonda().Ramo(1).DatiTraffico();
    forms::MSFlexGrid& g = *f->ctlGrid;
    for (int i = 1; i <= dt.NumeroSegmenti(); ++i) {
        // Values and limits are compared in float below. A double limit could differ from its
        // float value in the last digits and change the outcome for a value right at the limit.
        const float v = dt.RisultatoSegmento(i).Flusso;
        g.SetRow(i);
        g.SetCol(1);
        // Only values strictly beyond a limit must have a marker colour. The branch for values
        // inside checks just that the colour for too high is absent.
        if (v > float(MarkerMassimi[1][1])) {
            EXPECT_EQ(g.CellBackColor(), forms::RGB(255, 220, 220)) << i;
        } else if (v < float(MarkerMinimi[1][1])) {
            EXPECT_EQ(g.CellBackColor(), forms::RGB(220, 255, 220)) << i;
        } else {
            EXPECT_NE(g.CellBackColor(), forms::RGB(255, 220, 220)) << i;
        }
        // Letters are compared by rank, and with B to C stored the ranks 2 and 3 are inside. A D,
        // at 4, is beyond the upper limit, and an A, at 1, is below the lower one.
        const int rango = risultati::RangoLettera(g.TextMatrix(i, 6));
        g.SetCol(6);
        if (rango > 3) {
            EXPECT_EQ(g.CellBackColor(), forms::RGB(255, 220, 220)) << i;
        }
        if (rango < 2) {
            EXPECT_EQ(g.CellBackColor(), forms::RGB(220, 255, 220)) << i;
        }
    }
    // Loaded back on the next visit, letters included.
    r = Riepilogo(f);
    EXPECT_EQ(r->comboLOSmin->Text(), "B");
    EXPECT_EQ(r->comboLOSmax->Text(), "C");
    EXPECT_EQ(r->chMarker[1]->Value(), 1);
    EXPECT_TRUE(r->txtvalMIN[1]->Enabled());
    // A row without a tick keeps its boxes disabled.
    EXPECT_FALSE(r->txtvalMIN[2]->Enabled());
}

TEST_F(PaginaRiassunto, ReturnWithoutTicksOrWithMarkersOff) {
    ScopedMsgBoxAnswerer risposte;
    frmCapacitaCodeRitardiRamo* f = Apri(risultatitest::Progetto(3, 2), 2);
    frmRAMO_AGGIUNTIVA* r = Riepilogo(f);
    // The text uses a decimal comma and is stored as 1234.5. Row 2 is not ticked, so its limits
    // are not held against the range of the results.
    r->txtvalMAX[2]->SetText(QStringLiteral("1234,5"));
    Ritorno(r);
    EXPECT_TRUE(risposte.Shown().empty());
    EXPECT_FALSE(f->Toolbar1->Buttons(1)->Enabled());
    EXPECT_EQ(MarkerMassimi[2][2], 1234.5); // stored unchecked
    EXPECT_EQ(pubFormCorrente, f);
    // Markers off: the frame is disabled, only the ticks are stored.
    pubAnalizzatoreMarker = false;
    // The flag is changed before the summary is opened, because the opening is what disables the
    // frame.
    r = Riepilogo(f);
    EXPECT_FALSE(r->frMARKER->Enabled());
    Ritorno(r);
    // With the markers off, the return hides the whole marker toolbar of the results page instead
    // of just disabling its button.
    EXPECT_FALSE(f->Toolbar1->Visible());
    EXPECT_EQ(pubFormCorrente, f);
}

TEST_F(PaginaRiassunto, NumericBoxesAndLevelOfServiceLists) {
    ScopedMsgBoxAnswerer risposte;
    frmCapacitaCodeRitardiRamo* f = Apri(risultatitest::Progetto(3, 1), 1);
    frmRAMO_AGGIUNTIVA* r = Riepilogo(f);
    r->txtvalMIN[3]->SetText(QStringLiteral("1,2,3"));
    // The check returns false, shows one message and puts "0" in the box, so no unreadable text
    // stays behind to be stored.
    EXPECT_FALSE(r->VerificaNumerico(r->txtvalMIN[3]));
    EXPECT_EQ(r->txtvalMIN[3]->Text(), "0");
    ASSERT_EQ(risposte.Shown().size(), 1u);
    EXPECT_EQ(risposte.Shown()[0].prompt, "Attenzione! Inserire solo valori numerici");
    // A point is refused as well: the decimal sign here is the comma, so "1,5" would be the form
    // to type.
    r->txtvalMIN[3]->SetText(QStringLiteral("1.5"));
    EXPECT_FALSE(r->VerificaNumerico(r->txtvalMIN[3]));
    // The level of service ticked with "-" in a list: the message, nothing stored.
    risposte.Clear();
    // Both lists still show "-", which is not a level, so the tick cannot be accepted.
    r->chMarker[6]->SetValue(1);
    Ritorno(r);
    ASSERT_EQ(risposte.Shown().size(), 1u);
    EXPECT_EQ(risposte.Shown()[0].prompt,
              "Attenzione! Selezionare un valore corretto per i livelli di servizio (L.O.S.)");
    EXPECT_EQ(pubFormCorrente, r);
    // Unticking puts the bounds back to "0".
    r->txtmaxLOS = QStringLiteral("25");
    // Clearing the tick also drops the bound set just above, so a later tick starts again from
    // "0".
    r->chMarker[6]->SetValue(0);
    EXPECT_EQ(r->txtmaxLOS, "0");
}

TEST_F(PaginaRiassunto, TextReportOfTheSummary) {
    // A text viewer of the desktop, so that the file has a program to open it.
    testsupport::TempDir sistema;
    // With the system folders pointed at a temporary place, the entry written below decides which
    // program opens a text file.
    SetSystemAssociationFoldersForTests({sistema.path() + "/etc"}, {sistema.path() + "/share"});
    const QString apps = qEnvironmentVariable("XDG_DATA_HOME") + "/applications";
    QDir().mkpath(apps);
    {
        QFile d(apps + "/kyklo-testo.desktop");
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("[Desktop Entry]\nType=Application\nName=Testo\nExec=true %f\nMimeType=text/plain;\n");
        QFile m(qEnvironmentVariable("XDG_CONFIG_HOME") + "/mimeapps.list");
        ASSERT_TRUE(m.open(QIODevice::Append));
        m.write("[Default Applications]\ntext/plain=kyklo-testo.desktop;\n");
    }
    QStringList aperti;
    SetDocumentLauncher([&](const DesktopApplication&, const QString& path) {
        aperti << path;
        return true;
    });
    frmCapacitaCodeRitardiRamo* f = Apri(risultatitest::Progetto(3, 2), 3);
    frmRAMO_AGGIUNTIVA* r = Riepilogo(f);
    r->ctlToolbar_ButtonClick(r->ctlToolbar->Buttons(QStringLiteral("Anteprima")));
    r->ctlToolbar_ButtonClick(r->ctlToolbar->Buttons(QStringLiteral("Anteprima")));
    // Undone before the first ASSERT after the clicks, which would return from the test with the
    // launcher still pointing at the local list.
    SetDocumentLauncher({});
    ResetSystemAssociationFolders();
    QFile::remove(apps + "/kyklo-testo.desktop");
    const QString percorso = JoinProgramPath(pubObjIniFile.CartellaRisultati(), QStringLiteral("Risultati2.txt"));
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << percorso.toStdString();
    const QString testo = QString::fromUtf8(file.readAll());
    const QStringList righe = testo.split(QStringLiteral("\r\n"));
    ASSERT_GE(righe.size(), 17);
    EXPECT_EQ(righe[2], QString::fromUtf8("DENOMINAZIONE RAMO: Via Città C"));
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(righe[9].contains(r->ctlGRID1->TextMatrix(5, c))) << c;
    // A single title after two presses shows that the second writing replaced the first.
    EXPECT_EQ(testo.count(QStringLiteral("Risultati: Dettagli")), 1);
    EXPECT_EQ(righe[16], "Nome Progetto: Prova 3 rami");
    // Opened whole each time, by its path as an argument.
    EXPECT_EQ(aperti, (QStringList{percorso, percorso}));
}

TEST_F(PaginaRiassunto, AfterAFailedRunTheSummaryShowsAndWritesNothing) {
    frmCapacitaCodeRitardiRamo* f = Apri(risultatitest::Progetto(3, 2), 2);
    frmRAMO_AGGIUNTIVA* r = Riepilogo(f);
    ASSERT_NE(r, nullptr);
    // The summary has figures before the failure, so the empty cells later are a change and not
    // the state it started in.
    ASSERT_FALSE(r->ctlGRID1->TextMatrix(2, 2).isEmpty());
    // The results page is brought back to the front before its run button is used, because the
    // summary was the current form.
    MostraFinestra(f);
    shelltest::Pump();
    // The broken measure is on leg 1 while the page shows leg 2. One refused leg fails the whole
    // run, so leg 2 loses its results as well.
    ObjRotonda().Ramo(1).MisuraRamo(5, 0); // entry radius 0
    ScopedMsgBoxAnswerer risposte;
    f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyCalcola")));
    ASSERT_EQ(risposte.Shown().size(), 1u);
    r = Riepilogo(f);
    ASSERT_NE(r, nullptr);
    // Rows 1 to 6 and columns 1 to 3 are the values; the headings in row 0 and column 0 are not
    // tested.
    for (int riga = 1; riga < 7; ++riga)
        for (int c = 1; c < 4; ++c) EXPECT_TRUE(r->ctlGRID1->TextMatrix(riga, c).isEmpty()) << riga << "," << c;
    const QString percorso = JoinProgramPath(pubObjIniFile.CartellaRisultati(), QStringLiteral("Risultati2.txt"));
    QFile::remove(percorso);
    r->ctlToolbar_ButtonClick(r->ctlToolbar->Buttons(QStringLiteral("Anteprima")));
    // The answerer was not cleared, so this counts the failed run's message and the refusal to
    // write. The second is at index 1.
    ASSERT_EQ(risposte.Shown().size(), 2u);
    EXPECT_EQ(risposte.Shown()[1].Icon(), vbExclamation);
    EXPECT_TRUE(risposte.Shown()[1].prompt.contains(QString::fromUtf8("non è riuscito")));
    EXPECT_FALSE(QFile::exists(percorso));
}

// Takes the chart report from the template to the finished document: five charts for each of three
// legs make 15 pictures.
TEST_F(PaginaRiassunto, ChartReportOfEveryLeg) {
    // The template as installed beside the program.
    const QString modelli = JoinProgramPath(ProgramFolder(), QStringLiteral("Modelli"));
    QDir().mkpath(modelli);
    // QFile::copy does not overwrite: it returns false if the target exists, and the test would
    // stop here.
    ASSERT_TRUE(QFile::copy(QStringLiteral(MODELLO_GRAFICO), modelli + QStringLiteral("/Grafico.dotx")));
    Apri(risultatitest::Progetto(3, 1), 1);
    // The answers for the message box and the file dialog are queued before the report starts,
    // because it asks for both while it runs.
    ScopedMsgBoxAnswerer risposte({vbNo});
    const QString dest = dir.path() + QStringLiteral("/Grafici.docx");
    risposte.PushFile({true, dest, QStringLiteral("Grafici.docx")});
    // A static call: the report opens the pages it draws from on its own and closes them when it
    // is done.
    frmCapacitaCodeRitardiRamo::StampaGrafico2_old();
    shelltest::Pump();
    ASSERT_EQ(risposte.Dialogs().size(), 1u);
    EXPECT_TRUE(risposte.Dialogs()[0].fileName.startsWith(QStringLiteral("Grafici_Prova 3 rami_")));
    EXPECT_TRUE(QFile::exists(dest));
    // The pages that drew are gone; the last leg's pictures stay.
    EXPECT_EQ(FinestraCaricata(QStringLiteral("frmCapacitaCodeRitardiRamo")), nullptr);
    // The pictures are sized to the page of paper.
    const QSize dimensione = risultati::DimensioneGraficoRelazione();
    // The picture file has one name for all legs and is overwritten, so this is the chart of the
    // last leg drawn.
    const QImage los(JoinProgramPath(pubObjIniFile.CartellaRisultati(), QStringLiteral("GraficoLOS.PNG")));
    EXPECT_EQ(los.size(), dimensione);
    QString out;
    QFile script(QStringLiteral(ORACOLO_DOCX));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    // The script reads the document and prints what it holds. A result other than 0 stops the test
    // and shows that output.
    ASSERT_EQ(testsupport::RunPython(QString::fromUtf8(script.readAll()), {dest}, &out), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8("Livello di servizio (L.O.S.) - Ingresso Via Città C")));
    EXPECT_TRUE(out.contains(QStringLiteral("[FOTO 15]"))) << out.toStdString();
    // Sizes in the document are the pixels times 9525 on each side, so a picture of 600 by 300
    // would be listed as 5715000 and 2857500. All 15 must have this one size.
    EXPECT_EQ(
        out.count(QStringLiteral("[IMMAGINE %1 %2]").arg(dimensione.width() * 9525).arg(dimensione.height() * 9525)),
        15)
        << out.toStdString();
    // Setting this variable to a path keeps a copy of the document for a look by eye.
    if (!qEnvironmentVariable("KYKLO_TENERE_RELAZIONE").isEmpty())
        QFile::copy(dest, qEnvironmentVariable("KYKLO_TENERE_RELAZIONE"));

    // On paper: three charts to every page but the last, each under its caption.
    if (!testsupport::PuoImpaginare()) return;
    // From here on the test needs a program that can lay the document out; without one it has
    // ended above, with the earlier checks still counted.
    const QString pdf = testsupport::Impagina(dest, dir.Mkdir(QStringLiteral("pdf")));
    ASSERT_FALSE(pdf.isEmpty());
    // The text of a PDF has a form feed after each page, so splitting leaves an empty piece at the
    // end. Empty pieces are taken off before the pages are counted.
    QStringList pagine = testsupport::TestoPdf(pdf).split(QLatin1Char('\f'));
    while (!pagine.isEmpty() && pagine.last().trimmed().isEmpty()) pagine.removeLast();
    ASSERT_EQ(pagine.size(), 5) << "15 charts, three to a page";
    // Counts captions, not pictures: 5 pages with 3 each account for all 15.
    for (const QString& p : pagine) EXPECT_EQ(p.count(QStringLiteral(" - Ingresso ")), 3) << p.toStdString();
    EXPECT_TRUE(pagine.last().contains(QStringLiteral("Nome Progetto: ")));
}

} // namespace
