/*
 * Tests the results page of one leg against the traffic engine and the project it shows. Apri puts
 * a project in place, opens the page on a leg, and Calcola presses the run button; the tests then
 * read the grid, the summary boxes, the charts, the message boxes and the text file. Opening and
 * running are separate steps, so a test that needs figures has to call both, in that order. The
 * project, the means and maxima, and the markers are globals shared with the page, and the test
 * that changes the markers clears them again.
 */
#include "common/project/clsRotonda.h"
#include "common/vbnum.h"
#include "platform/chart/chartview.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/system/shell.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/results/RegistraFinestreRisultati.h"
#include "traffic/results/frmCapacitaCodeRitardiRamo.h"
#include "traffic/testsupport/progetti.h"
#include "traffic/testsupport/shellfixture.h"

#include <QAction>
#include <QDir>
#include <QToolBar>

namespace {

class Pagina : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegistraFinestreRisultati();
    }
    // The project is replaced before the form is fetched and the leg set before Show, because
    // opening is what fills the page from both. A leg number beyond the project's legs is
    // accepted, and a test below relies on that. The returned page holds headings and times but no
    // computed figures until Calcola runs.
    frmCapacitaCodeRitardiRamo* Apri(std::unique_ptr<clsRotonda> p, int ramo) {
        SostituisciRotonda(std::move(p));
        auto* f = qobject_cast<frmCapacitaCodeRitardiRamo*>(Finestra(QStringLiteral("frmCapacitaCodeRitardiRamo")));
        EXPECT_NE(f, nullptr);
        f->ImpostaRamo(ramo);
        f->Show(0, nullptr);
        shelltest::Pump();
        return f;
    }
    // Calls the button's handler directly, without a mouse click or a Pump, so the run has
    // finished and its messages are recorded when this returns.
    static void Calcola(frmCapacitaCodeRitardiRamo* f) {
        f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyCalcola")));
    }
};

TEST_F(Pagina, ShowsTheEnginesResultsForEveryLeg) {
    // Entry 0 is a filler, so that the index of a format equals its grid column: formati[3] =
    // "#0.000" belongs to column 3. Column 6 holds letters and has no format.
    const char* formati[6] = {"", "#0.00", "#0.00", "#0.000", "#0.0", "#0.0"};
    for (int rami : {3, 4, 7})
        for (int modo : {1, 2}) {
            SCOPED_TRACE(testing::Message() << rami << " rami, modo " << modo);
            // The same project, computed by the engine on its own.
            auto atteso = risultatitest::Progetto(rami, modo);
            // Each mode has its own engine function. The expected project stays apart from the one
            // the page owns, so a page that failed to store its results could not pass by reading
            // these.
            const auto esito = modo == 1 ? modCalcolo::Calcola_Tempo_Flusso(*atteso, "0", pubVeicoliEquivalenti)
                                         : modCalcolo::Calcola_Tempo_Flusso_ST(*atteso, "0", pubVeicoliEquivalenti);
            ASSERT_TRUE(esito.Riuscito()) << esito.Descrizione().toStdString();
            frmCapacitaCodeRitardiRamo* f = Apri(risultatitest::Progetto(rami, modo), 1);
            Calcola(f);
            // The run was made once, with the page on leg 1. The other legs are only shown, not
            // computed again, so this also proves that one run fills all legs.
            for (int l = 1; l <= rami; ++l) {
                // The page is already visible, so it is hidden and shown again after the number
                // changes to make it load the new leg.
                f->ImpostaRamo(l);
                f->Hide();
                f->Show(0, nullptr);
                shelltest::Pump(1);
                const clsDatiTraffico& dt = atteso->Ramo(l).DatiTraffico();
                ASSERT_EQ(f->ctlGrid->Rows(), dt.NumeroSegmenti() + 1);
                EXPECT_EQ(f->txtDescrizioneRamo->Text(), atteso->Ramo(l).NomeRamo());
                // The sum is kept in float and divided in float, and widened to double last.
                // EXPECT_DOUBLE_EQ allows a difference of only a few units in the last place, so
                // adding up in double would give another mean and fail.
                std::array<float, 6> somma{};
                for (int i = 1; i <= dt.NumeroSegmenti(); ++i) {
                    const RisultatoSegmento r = dt.RisultatoSegmento(i);
                    for (int k = 1; k <= 5; ++k) {
                        // The cell is compared as text, so rounding and the decimal sign count
                        // too, not just the value.
                        EXPECT_EQ(f->ctlGrid->TextMatrix(i, k), vb::Format(double(risultati::Campo(r, k)), formati[k]))
                            << "ramo " << l << " segmento " << i << " colonna " << k;
                        somma[size_t(k)] += risultati::Campo(r, k);
                    }
                    EXPECT_EQ(f->ctlGrid->TextMatrix(i, 6), LivelloServizio(r));
                }
                // The tab strip's refresh computed the means of this leg.
                for (int k = 1; k <= 5; ++k)
                    EXPECT_DOUBLE_EQ(ValoriMedi[size_t(k)], double(somma[size_t(k)] / float(dt.NumeroSegmenti())));
            }
            // The page is unloaded before the next pair of leg count and mode, so that no state of
            // this form reaches the next project.
            ScaricaFinestra(QStringLiteral("frmCapacitaCodeRitardiRamo"));
            shelltest::Pump();
        }
}

TEST_F(Pagina, TheToolbarOffersOnlyWhatThePageDoes) {
    frmCapacitaCodeRitardiRamo* f = Apri(risultatitest::Progetto(4, 1), 2);
    QStringList mostrati;
    // Hidden actions and those without a text, such as separators, are passed over; what is left
    // must match in order as well as in content.
    for (QAction* a : f->ctlToolbar->Bar()->actions())
        if (a->isVisible() && !a->text().isEmpty()) mostrati << a->text();
    EXPECT_EQ(mostrati, (QStringList{"Calcola", "Anteprima", "Relazione"}));
    EXPECT_FALSE(f->ctlToolbar->Buttons(QStringLiteral("keyExcel"))->Visible());
}

// Follows one run through three places that have to agree: the rows recorded by Estremi, the
// colours and bold type of those cells, and the summary boxes.
TEST_F(Pagina, RunMarksTheExtremesAndFillsTheSummary) {
    frmCapacitaCodeRitardiRamo* f = Apri(risultatitest::Progetto(4, 2), 2);
    Calcola(f);
    forms::MSFlexGrid& g = *f->ctlGrid;
    const auto& e = f->Estremi();
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        // Row 0 is the heading, so a row above 0 means that an extreme was found for the column.
        ASSERT_GT(e.RigaMassimo[size_t(k)], 0);
        ASSERT_GT(e.RigaMinimo[size_t(k)], 0);
        // One row can hold both extremes, for instance when all values of a column are equal. The
        // cell then carries the minimum's colour, so the maximum's is checked only when the rows
        // differ.
        if (e.RigaMassimo[size_t(k)] != e.RigaMinimo[size_t(k)]) {
            g.SetRow(e.RigaMassimo[size_t(k)]);
            g.SetCol(k);
            EXPECT_EQ(g.CellForeColor(), forms::RGB(230, 0, 0));
            EXPECT_TRUE(g.CellFontBold());
        }
        g.SetRow(e.RigaMinimo[size_t(k)]);
        g.SetCol(k);
        EXPECT_EQ(g.CellForeColor(), forms::RGB(0, 103, 0));
    }
    // The summary shows the marked cells' texts.
    EXPECT_EQ(f->txtMassimo[0]->Text(), g.TextMatrix(e.RigaMassimo[2], 2));
    // A box's index is the grid column less two: box 1 belongs to column 3 and box 3 to column 5.
    // Column 1 has no box in this summary.
    EXPECT_EQ(f->txtMinimo[1]->Text(), g.TextMatrix(e.RigaMinimo[3], 3));
    EXPECT_EQ(f->txtMassimo[3]->Text(), g.TextMatrix(e.RigaMassimo[5], 5));
    // The shared maximum is rounded to two decimals while Estremi keeps the full value, so 12.346
    // there would be 12.35 here.
    EXPECT_DOUBLE_EQ(ValoriMassimi[3], vb::Round(e.Massimo[3], 2));
    // The mean is formatted straight from ValoriMedi, with the same pattern as the cells of column
    // 5.
    EXPECT_EQ(f->txtMedio[3]->Text(), vb::Format(ValoriMedi[5], "#0.0"));
    // Opening again clears the marks: a new activation runs nothing.
    f->Hide();
    f->Show(0, nullptr);
    shelltest::Pump(1);
    g.SetRow(e.RigaMassimo[2]);
    g.SetCol(2);
    EXPECT_FALSE(g.CellFontBold());
}

// Walks through the tabs, then looks closely at two charts. Tab 1 is the table; tabs 2 to 6 each
// pair a chart frame with a summary frame.
TEST_F(Pagina, TabsShowOnePageAndItsSummary) {
    frmCapacitaCodeRitardiRamo* f = Apri(risultatitest::Progetto(3, 1), 1);
    Calcola(f);
    EXPECT_EQ(f->TabStrip1->SelectedItem(), 1);
    EXPECT_TRUE(f->frSimulazione->Visible());
    EXPECT_EQ(f->frSimulazione->Left(), 240);
    EXPECT_EQ(f->frSimulazione->Top(), 1440);
    EXPECT_FALSE(f->frOpzioniGrafico->Visible());
    // The frame index is the tab less two. On tab 4, index 2 is visible in both arrays and the
    // other four are hidden, which shows that the previous tab's frames were put away.
    for (int tab = 2; tab <= 6; ++tab) {
        SCOPED_TRACE(tab);
        f->TabStrip1->SetSelectedItem(tab);
        EXPECT_FALSE(f->frSimulazione->Visible());
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(f->frGrafico[size_t(i)]->Visible(), i == tab - 2);
            EXPECT_EQ(f->frRiassunto[size_t(i)]->Visible(), i == tab - 2);
        }
        EXPECT_EQ(f->frRiassunto[size_t(tab - 2)]->Top(), 7320);
        EXPECT_TRUE(f->frOpzioniGrafico->Visible());
        // The box that turns chart values on is hidden on tab 6, since the level of service chart
        // carries no value labels.
        EXPECT_EQ(f->Check1->Visible(), tab != 6);
    }
    f->TabStrip1->SetSelectedItem(5);
    // The delay chart: bars of its colour, one per segment, four per hour.
    const chart::Chart& c = f->ctlChartRitardi->drawnChart();
    ASSERT_EQ(c.regions.size(), 1u);
    const chart::Region& reg = c.regions[0];
    ASSERT_EQ(reg.series.size(), 1u);
    EXPECT_EQ(reg.series[0].kind, chart::SeriesKind::Bar);
    EXPECT_EQ(reg.series[0].color, (chart::Rgb{240, 230, 140}));
    // Six quarters of an hour run from 07:30 to 09:00. With four values to a label, the second
    // label, 08:30, stands at the fifth value.
    EXPECT_EQ(reg.series[0].values.size(), 6u);
    EXPECT_EQ(reg.labelAxis->labels, (QStringList{"07:30", "08:30"}));
    EXPECT_EQ(reg.labelAxis->valuesPerLabel, 4);
    EXPECT_EQ(reg.valueAxes[0].title, "s/veic");
    // Lines on request, the same values.
    const auto valori = reg.series[0].values;
    // Choosing lines redraws the chart at once: it is read again below with no new run and no
    // change of tab.
    f->Option1LINEE->SetValue(true);
    const chart::Series& linea = f->ctlChartRitardi->drawnChart().regions[0].series[0];
    EXPECT_EQ(linea.kind, chart::SeriesKind::Line);
    EXPECT_EQ(linea.color, chart::colors::Red);
    EXPECT_EQ(linea.values, valori);
    // The level of service: letters on the axis, never values, its summary.
    f->TabStrip1->SetSelectedItem(6);
    const chart::Region& los = f->ctlChartLOS->drawnChart().regions.at(0);
    // The text "0" fills the lowest tick, so the letters start one step up, with A at 1 and F at
    // 6.
    EXPECT_EQ(los.valueAxes[0].tickLabels, (QStringList{"0", "A", "B", "C", "D", "E", "F"}));
    EXPECT_EQ(los.footer, "(*) L.O.S. (Level of service) - HCM Americano");
    ASSERT_EQ(los.series.size(), 1u);
    EXPECT_EQ(los.series[0].kind, chart::SeriesKind::Line); // lines were chosen above
    EXPECT_EQ(los.series[0].valueLabels, chart::ValueLabels::None);
    // Looks for the worst letter by comparing text, which works because a later letter is a worse
    // level. The "-" cells have no level and are skipped: "B", "-", "D" gives "D". If no cell has
    // a letter, the result stays "-".
    QString peggiore = "-";
    for (int i = 1; i < f->ctlGrid->Rows(); ++i)
        if (f->ctlGrid->TextMatrix(i, 6) != "-" && (peggiore == "-" || f->ctlGrid->TextMatrix(i, 6) > peggiore))
            peggiore = f->ctlGrid->TextMatrix(i, 6);
    EXPECT_EQ(f->txtMassimo[4]->Text(), peggiore);
    f->TabStrip1->SetSelectedItem(1);
    EXPECT_TRUE(f->frSimulazione->Visible());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(f->frRiassunto[size_t(i)]->Visible());
}

TEST_F(Pagina, PreviewWritesTheTableAndOpensIt) {
    // A text viewer of the desktop, so that the file has a program to open it.
    testsupport::TempDir sistema;
    // Points the lookup of system programs at folders inside an empty temporary one, so that the
    // result does not depend on what the machine has installed.
    SetSystemAssociationFoldersForTests({sistema.path() + "/etc"}, {sistema.path() + "/share"});
    const QString apps = qEnvironmentVariable("XDG_DATA_HOME") + "/applications";
    QDir().mkpath(apps);
    {
        // The inner block matters: both files are closed, and so written out, when it ends, before
        // the page looks for a program to open its text.
        QFile d(apps + "/kyklo-testo.desktop");
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("[Desktop Entry]\nType=Application\nName=Testo\nExec=true %f\nMimeType=text/plain;\n");
        QFile m(qEnvironmentVariable("XDG_CONFIG_HOME") + "/mimeapps.list");
        // Append keeps whatever the file already holds.
        ASSERT_TRUE(m.open(QIODevice::Append));
        m.write("[Default Applications]\ntext/plain=kyklo-testo.desktop;\n");
    }
    QStringList aperti;
    // Takes the place of starting a program: it notes the path and reports success, so no viewer
    // opens during the test.
    SetDocumentLauncher([&](const DesktopApplication&, const QString& path) {
        aperti << path;
        return true;
    });
    frmCapacitaCodeRitardiRamo* f = Apri(risultatitest::Progetto(3, 2), 3);
    Calcola(f);
    // The second press has to replace the file, not add to it. The count of its title below would
    // be 2 if the text were appended.
    for (int volta = 0; volta < 2; ++volta)
        f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyAnteprima")));
    // The launcher holds a reference to the local list, so it is taken out before the test can
    // end. The clean-up stands ahead of the ASSERT further down, which would skip it by returning
    // early.
    SetDocumentLauncher({});
    ResetSystemAssociationFolders();
    QFile::remove(apps + "/kyklo-testo.desktop");
    const QString percorso = pubObjIniFile.CartellaRisultati() + "Risultati.txt";
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << percorso.toStdString();
    const QString testo = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(testo.startsWith(
        QString::fromUtf8("Risultati: Verifiche prestazionali\r\n\r\nDENOMINAZIONE RAMO: Via Città C\r\n")));
    EXPECT_TRUE(testo.contains("\r\n07:30 - 07:45  \t")) << testo.toStdString();
    EXPECT_TRUE(testo.endsWith("Nome Progetto: Prova 3 rami\r\n")) << testo.toStdString();
    EXPECT_EQ(testo.count("Risultati: Verifiche"), 1);
    // Both presses opened the same file, so the path appears twice.
    EXPECT_EQ(aperti, (QStringList{percorso, percorso}));
}

} // namespace

namespace {

TEST_F(Pagina, ChartValuesBoxRerunsTheComputation) {
    frmCapacitaCodeRitardiRamo* f = Apri(risultatitest::Progetto(3, 2), 1);
    // Opening computes nothing: the legs hold no results yet.
    EXPECT_EQ(f->ctlGrid->TextMatrix(1, 2), "0,00");
    EXPECT_FALSE(f->MostraValoriGrafico());
    // The signal is emitted by hand and does not tick the box. The handler reads the value from
    // before the click, still 0, and takes the opposite as the new state.
    emit f->Check1->MouseDown(forms::vbLeftButton, 0, 0, 0);
    EXPECT_TRUE(f->MostraValoriGrafico());
    // A figure in place of zero shows that the click also ran the computation, although Calcola
    // was never called.
    EXPECT_NE(f->ctlGrid->TextMatrix(1, 2), "0,00");
    EXPECT_EQ(f->ctlChartCode->drawnChart().regions.at(0).series.at(0).valueLabels, chart::ValueLabels::Outside);
    // Sets the tick that a real click would have left, so that the next MouseDown is seen as an
    // untick. Without it the handler would find 0 again and keep the values on.
    f->Check1->SetValue(1);
    emit f->Check1->MouseDown(forms::vbLeftButton, 0, 0, 0);
    EXPECT_FALSE(f->MostraValoriGrafico());
    EXPECT_EQ(f->ctlChartCode->drawnChart().regions.at(0).series.at(0).valueLabels, chart::ValueLabels::None);
}

TEST_F(Pagina, MarkersColourTheCellsOutsideThem) {
    frmCapacitaCodeRitardiRamo* f = Apri(risultatitest::Progetto(7, 2), 7);
    Calcola(f);
    // The marker arrays are indexed by leg and then by grid column, so [7][2] is the capacity of
    // leg 7. The other columns are switched off to leave one rule at work.
    MarkerAttivi[7].fill(false);
    MarkerAttivi[7][2] = true;
    MarkerMassimi[7][2] = 1200;
    MarkerMinimi[7][2] = 920;
    f->Toolbar1_ButtonClick(f->Toolbar1->Buttons(QStringLiteral("Visualizza")));
    forms::MSFlexGrid& g = *f->ctlGrid;
    const clsDatiTraffico& dt = ObjRotonda().Ramo(7).DatiTraffico();
    int colorate = 0;
    for (int i = 1; i <= dt.NumeroSegmenti(); ++i) {
        const float c = dt.RisultatoSegmento(i).Capacita;
        g.SetRow(i);
        g.SetCol(2);
        // Both limits are strict: 1250 gets the first colour, 900 the second, while 1200 and 920
        // themselves count as inside. The -1 stands for a cell that is not checked here.
        const long atteso = c > 1200 ? forms::RGB(255, 220, 220) : c < 920 ? forms::RGB(220, 255, 220) : -1;
        if (atteso != -1) {
            EXPECT_EQ(g.CellBackColor(), atteso) << i;
            ++colorate;
        }
    }
    // Without this the test would pass without checking a single colour if all capacities lay
    // between the limits.
    EXPECT_GT(colorate, 0);
    // These arrays outlive the page, so they are cleared before another test can meet them.
    MarkerAttivi[7].fill(false);
    MarkerMassimi[7].fill(0);
    MarkerMinimi[7].fill(0);
    // The next opening gives every value cell its plain colour again.
    f->Hide();
    f->Show(0, nullptr);
    shelltest::Pump(1);
    for (int i = 1; i <= dt.NumeroSegmenti(); ++i) {
        g.SetRow(i);
        g.SetCol(2);
        EXPECT_EQ(g.CellBackColor(), forms::RGB(220, 220, 220)) << i;
    }
}

// Goes through a good run, a failed one and a good one again. A failure must wipe the figures of
// the run before it, since they would no longer belong to the project's measures.
TEST_F(Pagina, AFailedRunIsToldAndLeavesNoOldResult) {
    frmCapacitaCodeRitardiRamo* f = Apri(risultatitest::Progetto(4, 2), 2);
    Calcola(f);
    forms::MSFlexGrid& g = *f->ctlGrid;
    // Makes sure there is an old result to lose; otherwise the empty cells checked later would
    // prove nothing.
    ASSERT_FALSE(g.TextMatrix(1, 2).isEmpty());
    ASSERT_GT(f->Estremi().RigaMassimo[2], 0);
    ObjRotonda().Ramo(2).MisuraRamo(3, 0); // l' = 0: the engine refuses the leg
    // Empties the list of recorded messages, so that the count of 1 below belongs to the failed
    // run alone.
    box.Clear();
    Calcola(f);
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.contains("lunghezza di svasatura")) << box.Shown()[0].prompt.toStdString();
    // The same page after the failure, and again once shown anew: no figure of
    // the earlier run, no extreme marked, no summary, no bars.
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        // One heading row and six segments. The rows and their times remain after a failure; only
        // the value columns 1 to 6 are blank.
        ASSERT_EQ(g.Rows(), 7);
        for (int r = 1; r < 7; ++r)
            for (int c = 1; c < 7; ++c) {
                EXPECT_TRUE(g.TextMatrix(r, c).isEmpty()) << r << "," << c;
                g.SetRow(r);
                g.SetCol(c);
                EXPECT_FALSE(g.CellFontBold()) << r << "," << c;
            }
        EXPECT_EQ(g.TextMatrix(1, 0), "07:30 - 07:45");
        // Looks at the first four boxes; the fifth, for the level of service, is left out.
        for (int k = 0; k < 4; ++k) EXPECT_TRUE(f->txtMassimo[size_t(k)]->Text().isEmpty()) << k;
        EXPECT_TRUE(f->ctlChartCapacita->drawnChart().regions.empty());
        f->Hide();
        f->Show(0, nullptr);
        shelltest::Pump(1);
    }
    // Its text file is not written: the question, and "No" writes nothing.
    const QString percorso = pubObjIniFile.CartellaRisultati() + "Risultati.txt";
    // A file left by an earlier preview would make the check for its absence fail, so it is
    // removed first.
    QFile::remove(percorso);
    box.Clear();
    // The answer has to be queued before the click, because the handler asks its question while it
    // runs.
    box.Push(vbNo);
    f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyAnteprima")));
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].Icon(), vbQuestion);
    EXPECT_TRUE(box.Shown()[0].prompt.contains(QString::fromUtf8("non è riuscito")));
    EXPECT_FALSE(QFile::exists(percorso));
    // Mended, a run shows values again.
    ObjRotonda().Ramo(2).MisuraRamo(3, 15);
    box.Clear();
    Calcola(f);
    EXPECT_TRUE(box.Shown().empty()) << Testi().join(" | ").toStdString();
    EXPECT_FALSE(g.TextMatrix(1, 2).isEmpty());
}

} // namespace

namespace {

TEST_F(Pagina, AWindowOfBrokenSegmentsIsReported) {
    // 100 minutes in quarters: only from a file, the forms keep windows whole.
    auto p = risultatitest::Progetto(3, 2, 420, 520, 15);
    frmCapacitaCodeRitardiRamo* f = Apri(std::move(p), 2);
    // Eight rows are the heading, the six whole segments and one for the remainder. The last has
    // no time text, as row 7 shows.
    EXPECT_EQ(f->ctlGrid->Rows(), 8);
    EXPECT_EQ(f->ctlGrid->TextMatrix(6, 0), "08:15 - 08:30");
    EXPECT_EQ(f->ctlGrid->TextMatrix(7, 0), "");
    // This message comes from opening the page, before any run.
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.contains("100 minuti")) << box.Shown()[0].prompt.toStdString();
    // The engine counts 7 segments in the window, the legs hold 6: the run
    // fails, and the table shows no value for it.
    box.Clear();
    Calcola(f);
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.contains("segmenti")) << box.Shown()[0].prompt.toStdString();
    EXPECT_EQ(f->ctlGrid->TextMatrix(6, 2), "");
}

// Leg 5 of a project with three legs: the page opens with no name and no message.
TEST_F(Pagina, ALegThatIsNotThereGivesAnEmptyPage) {
    frmCapacitaCodeRitardiRamo* f = Apri(risultatitest::Progetto(3, 2), 5);
    EXPECT_EQ(f->txtDescrizioneRamo->Text(), "");
    EXPECT_TRUE(box.Shown().empty()) << Testi().join(" | ").toStdString();
}

TEST_F(Pagina, AClickOnTheTablePlacesTheLegendARightClickShowsIt) {
    frmCapacitaCodeRitardiRamo* f = Apri(risultatitest::Progetto(3, 2), 1);
    // A left click loads the legend without showing it, so it is found among the loaded windows
    // but is not visible. The right click then shows that same form.
    emit f->ctlGrid->MouseDown(forms::vbLeftButton, 0, 0, 0);
    forms::Form* legenda = FinestraCaricata(QStringLiteral("frmLEGENDA"));
    ASSERT_NE(legenda, nullptr);
    EXPECT_FALSE(legenda->isVisible());
    emit f->ctlGrid->MouseDown(forms::vbRightButton, 0, 0, 0);
    shelltest::Pump(1);
    EXPECT_TRUE(legenda->isVisible());
}

} // namespace
