/*
 * Checks what is derived from the results for viewing and printing: service letters and their
 * chart, the entry summary and its text file, the markers, and the chart report. Summary figures
 * go from the segment records through the table's extremes and the means into a grid, then into
 * text. Arrays are indexed by quantity, 1 to 5 for values and 6 for the level of service. Tests
 * that handle numbers as text set the separators first. In the report tests the dialogs, messages
 * and the opening of the document are answered by the test, so nothing waits for a user.
 */
#include "common/atomicfile.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/testsupport/testsupport.h"
#include "common/vbnum.h"
#include "platform/chart/chartmodel.h"
#include "platform/chart/chartrender.h"
#include "platform/office/desktopopen.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/results/GraficoLOSRamo.h"
#include "traffic/results/MarkerRisultati.h"
#include "traffic/results/RiassuntoIngresso.h"
#include "traffic/results/TabellaRisultatiRamo.h"
#include "traffic/results/modLivelloServizio.h"
#include "traffic/results/modStampaGrafico.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/testsupport/progetti.h"
#include "traffic/testsupport/shellfixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include "platform/forms/commonctls.h"

#include <gtest/gtest.h>

using namespace risultati;

namespace {

// ---------------------------------------------------------------- level of service

TEST(LivelloServizioViste, EachRuleAtTheBandBounds) {
    // The same delay is graded by three rules. The grid rounds to one decimal first, so 10.004 is
    // A and 0.04 a dash; the summary and the comparison take the value as it is, which makes
    // 10.004 B and leaves a zero delay at A.
    struct Caso {
        double d;
        const char *griglia, *riassunto, *confronto;
    };
    const Caso casi[] = {
        {0, "-", "A", "A"},      {0.04, "-", "A", "A"},  {0.05, "A", "A", "A"}, {10, "A", "A", "A"},
        {10.004, "A", "B", "B"}, {10.05, "B", "B", "B"}, {15, "B", "B", "B"},   {15.01, "B", "C", "C"},
        {25, "C", "C", "C"},     {35, "D", "D", "D"},    {50, "E", "E", "E"},   {50.01, "E", "F", "F"},
        {50.05, "F", "F", "F"},  {300, "F", "F", "F"},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(LetteraLOS(c.d, RegolaLOS::Griglia), c.griglia) << c.d;
        EXPECT_EQ(LetteraLOS(c.d, RegolaLOS::Riassunto), c.riassunto) << c.d;
        EXPECT_EQ(LetteraLOS(c.d, RegolaLOS::Confronto), c.confronto) << c.d;
    }
    // The comparison draws the band at ten times its number.
    EXPECT_EQ(ValoreBandaConfronto(0), 10);
    // 50 closes E, the fifth band, and gives 50; 50.01 falls into the sixth and gives 60.
    EXPECT_EQ(ValoreBandaConfronto(50), 50);
    EXPECT_EQ(ValoreBandaConfronto(50.01), 60);
    // A chart code or a mean of codes.
    const std::pair<int, const char*> codici[] = {{0, "-"},  {1, "A"},  {5, "A"},  {6, "B"},  {8, "B"}, {10, "B"},
                                                  {12, "C"}, {20, "D"}, {21, "E"}, {26, "F"}, {30, "F"}};
    // The bands of codes close at multiples of 5, so a mean of 6 is B already and 21 is E.
    for (auto [c, l] : codici) EXPECT_EQ(LetteraLOS(c, RegolaLOS::Grafico), l) << c;
}

TEST(LivelloServizioViste, CodesAndMarkerBounds) {
    const QStringList voci = VociLOS();
    // Three lists in step: entry i has the chart code codici[i] and the marker bound limiti[i]. C,
    // for example, is drawn at 15 and bounded by a delay of 25. F has no upper end and takes 51.
    const int codici[] = {0, 5, 10, 15, 20, 25, 30};
    const int limiti[] = {0, 10, 15, 25, 35, 50, 51};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(CodiceGraficoLOS(voci[i]), codici[i]);
        EXPECT_EQ(LimiteLOS(voci[i]), limiti[i]);
        // The dash is left out because its bound does not lead back to it: 0 gives an empty text,
        // as checked below.
        if (i > 0) {
            EXPECT_EQ(VoceLimiteLOS(limiti[i]), voci[i]);
        }
    }
    EXPECT_EQ(CodiceGraficoLOS(QStringLiteral("n.d.")), 0);
    // An unknown letter gives -1 as a bound, which no real entry has, while an unknown text gets
    // chart code 0 like the dash.
    EXPECT_EQ(LimiteLOS(QStringLiteral("G")), -1);
    EXPECT_EQ(VoceLimiteLOS(0), QString());
    EXPECT_EQ(VoceLimiteLOS(12), QString());
    // With equal ranks, a marker treats a segment without delay as it treats an A.
    EXPECT_EQ(RangoLettera(QStringLiteral("-")), RangoLettera(QStringLiteral("A")));
}

// ---------------------------------------------------------------- level-of-service chart

TEST(GraficoLOS, CodesAndSummaryLetters) {
    // The codes of the segments are joined by asterisks in segment order; the three letters come
    // from the lowest, the highest and the mean code.
    struct Caso {
        QStringList lettere;
        const char *dati, *min, *max, *med;
    };
    const Caso casi[] = {
        {{"A", "B", "B", "C"}, "5*10*10*15", "A", "C", "B"},
        {{"F", "F", "F"}, "30*30*30", "F", "F", "F"},
        {{"D", "D"}, "20*20", "D", "D", "D"},
        {{"E"}, "25", "E", "E", "E"},
        // A segment without delay counts 0 in the mean, divided by all.
        {{"-", "C", "C"}, "0*15*15", "-", "C", "B"},
        // Halves go to the even neighbour: 7.5 to 8, 12.5 to 12.
        {{"A", "B"}, "5*10", "A", "B", "B"},
        {{"B", "C"}, "10*15", "B", "C", "C"},
        {{"-", "-"}, "0*0", "-", "-", "-"},
    };
    for (const Caso& c : casi) {
        const DatiGraficoLOS d = CalcolaGraficoLOS(c.lettere);
        EXPECT_EQ(d.testoDati, c.dati);
        EXPECT_EQ(d.letteraMinimo, c.min) << c.dati;
        EXPECT_EQ(d.letteraMassimo, c.max) << c.dati;
        EXPECT_EQ(d.letteraMedio, c.med) << c.dati;
    }
    // The mean is held already rounded, and the letter is graded from that whole number: 12, not
    // 12.5.
    EXPECT_EQ(CalcolaGraficoLOS({"A", "B"}).medio, 8);
    EXPECT_EQ(CalcolaGraficoLOS({"B", "C"}).medio, 12);
    // With no segments there is no mean to form, and an error is thrown instead of an empty chart
    // being returned.
    EXPECT_THROW(CalcolaGraficoLOS({}), vb::Error);
}

TEST(GraficoLOS, HourLabels) {
    // A whole number of hours gives one label per hour. Otherwise the expected counts fit the
    // hours rounded with halves to even plus one: 90 minutes give 2 + 1 = 3, and 15 minutes give 0
    // + 1 = 1.
    EXPECT_EQ(EtichetteOrarieLOS(420, 540), (QStringList{"07:00", "08:00"}));
    EXPECT_EQ(EtichetteOrarieLOS(420, 510).size(), 3); // 1.5 rounds to 2
    EXPECT_EQ(EtichetteOrarieLOS(420, 570).size(), 3); // 2.5 rounds to 2
    EXPECT_EQ(EtichetteOrarieLOS(420, 435), (QStringList{"07:00"}));
    // Minutes past midnight wrap: 1440 reads 00:00, not 24:00.
    EXPECT_EQ(EtichetteOrarieLOS(1380, 1500), (QStringList{"23:00", "00:00"}));
}

TEST(GraficoLOS, ChartFollowsTheChartType) {
    const DatiGraficoLOS d = CalcolaGraficoLOS({"A", "B", "B", "C"});
    chart::Chart c;
    // The second turn reuses the chart of the first. Finding one region and one series again shows
    // that the old content is replaced, not added to.
    for (bool barre : {true, false}) {
        ImpostaGraficoLOS(c, d, EtichetteOrarieLOS(450, 540), 15, barre);
        ASSERT_EQ(c.regions.size(), 1u);
        const chart::Region& r = c.region(0);
        EXPECT_EQ(c.width, 600);
        EXPECT_EQ(c.height, 300);
        EXPECT_EQ(c.backColor, (chart::Rgb{245, 245, 245}));
        EXPECT_EQ(r.footer, "(*) L.O.S. (Level of service) - HCM Americano");
        EXPECT_EQ(*r.gridBack, (chart::Rgb{230, 230, 250}));
        // Seven marks over 0 to 30 stand 5 apart, which puts each letter at the height of its
        // code: B at 10.
        EXPECT_EQ(r.valueAxis(0).tickLabels, (QStringList{"0", "A", "B", "C", "D", "E", "F"}));
        EXPECT_EQ(*r.valueAxis(0).max, 30);
        EXPECT_EQ(r.valueAxis(0).title, "L.O.S. (*)");
        EXPECT_EQ(r.labelAxis->title, "ora");
        // Hourly labels over segments of 15 minutes.
        EXPECT_EQ(r.labelAxis->valuesPerLabel, 4);
        ASSERT_EQ(r.series.size(), 1u);
        EXPECT_EQ(r.series[0].kind, barre ? chart::SeriesKind::Bar : chart::SeriesKind::Line);
        EXPECT_EQ(r.series[0].color, barre ? (chart::Rgb{255, 102, 51}) : chart::colors::Red);
        EXPECT_EQ(r.series[0].values, (std::vector<double>{5, 10, 10, 15}));
        // On the page the bars carry no text; the report adds the letters.
        EXPECT_EQ(r.series[0].valueLabels, chart::ValueLabels::None);
    }
    // Drawn it has the size of the control.
    const QImage img = chart::RenderChart(c, QSize(600, 300));
    EXPECT_EQ(img.size(), QSize(600, 300));
}

// ---------------------------------------------------------------- summary

TEST(Riassunto, GridFromTheTables) {
    // The expected texts below use a decimal comma, and this test has no fixture to set it.
    SetProgramSeparators(NumberSeparators{',', '.'});
    GrigliaRiassunto g = ImpostaGrigliaRiassunto();
    std::array<double, 7> mi{}, ma{}, me{};
    // Entry 6 stays 0 in all three arrays: the letters of row 6 are worked out from the delay in
    // entry 5.
    mi = {0, 1.5, 600, 0.25, 0, 0};
    ma = {0, 12.25, 1200.5, 0.93, 3.04, 10.00};
    me = {0, 12.3, 900.125, 0.55555, 0.04, 10.004};
    RiempiGrigliaRiassunto(g, mi, ma, me);
    EXPECT_EQ(g[0][0], "");
    EXPECT_EQ(g[0][1], "V.Minimo");
    EXPECT_EQ(g[2][0], QString::fromUtf8("Capacità [veic. eq./h]"));
    // Columns 1, 2 and 3 hold the minimum, the maximum and the mean, and column 0 the names.
    EXPECT_EQ(g[1][3], "12,30");
    EXPECT_EQ(g[3][1], "0,250");
    EXPECT_EQ(g[3][2], "0,930");
    EXPECT_EQ(g[3][3], "0,556");
    EXPECT_EQ(g[4][3], "0,0");
    EXPECT_EQ(g[5][2], "10,0");
    // A zero delay is A; 10.00 is A, a mean of 10.004 already B.
    EXPECT_EQ(g[6][1], "A");
    EXPECT_EQ(g[6][2], "A");
    EXPECT_EQ(g[6][3], "B");
}

// Adds nothing to ShellTest; it only gives these tests a suite name of their own.
class RiassuntoProgetti : public shelltest::ShellTest {};

TEST_F(RiassuntoProgetti, FiguresAgainstTheEngine) {
    // Three sizes of roundabout, each through both ways of computing, so the summary is checked on
    // records the engine really writes.
    for (int rami : {3, 5, 7})
        for (int modo : {1, 2}) {
            SCOPED_TRACE(testing::Message() << rami << " rami, modo " << modo);
            auto p = risultatitest::Progetto(rami, modo);
            const auto esito = modo == 1 ? modCalcolo::Calcola_Tempo_Flusso(*p, "0", pubVeicoliEquivalenti)
                                         : modCalcolo::Calcola_Tempo_Flusso_ST(*p, "0", pubVeicoliEquivalenti);
            // Asserted, because the records of a failed run would say nothing about the summary.
            ASSERT_TRUE(esito.Riuscito());
            for (int l = 1; l <= rami; ++l) {
                const clsDatiTraffico& dt = p->Ramo(l).DatiTraffico();
                TabellaRamo t = ImpostaTabella(*p);
                const Estremi e = RiempiTabella(t, p->Ramo(l));
                const auto medie = CalcolaMedie(p->Ramo(l));
                GrigliaRiassunto g = ImpostaGrigliaRiassunto();
                RiempiGrigliaRiassunto(g, e.ValoriMinimi, e.ValoriMassimi, medie);
                // Independently: the extremes and the mean of each quantity.
                const char* formati[6] = {"", "#0.00", "#0.00", "#0.000", "#0.0", "#0.0"};
                for (int k = 1; k <= 5; ++k) {
                    // Recomputed by a plain loop, apart from the code under test. Both extremes
                    // start from segment 1, so no starting constant can pass for a result. The sum
                    // stays in single precision like the means; summed in double it could differ
                    // in the last digit shown.
                    float lo = Campo(dt.RisultatoSegmento(1), k), hi = lo, somma = 0;
                    for (int i = 1; i <= dt.NumeroSegmenti(); ++i) {
                        const float v = Campo(dt.RisultatoSegmento(i), k);
                        lo = std::min(lo, v);
                        hi = std::max(hi, v);
                        somma += v;
                    }
                    const float media = somma / float(dt.NumeroSegmenti());
                    // The extremes are rounded to two decimals before they are formatted, the mean
                    // is not. A saturation of 0.934 therefore appears as 0,930 as a maximum, while
                    // a mean of 0.55555 appears as 0,556.
                    EXPECT_EQ(g[size_t(k)][1], vb::Format(vb::Round(double(lo), 2), formati[k])) << l << "/" << k;
                    EXPECT_EQ(g[size_t(k)][2], vb::Format(vb::Round(double(hi), 2), formati[k])) << l << "/" << k;
                    EXPECT_EQ(g[size_t(k)][3], vb::Format(double(media), formati[k])) << l << "/" << k;
                    // Only the delay has a letter. The minimum is graded after rounding and the
                    // mean as computed, so a mean just past a bound moves to the next letter.
                    if (k == 5) {
                        EXPECT_EQ(g[6][1], LetteraLOS(vb::Round(double(lo), 2), RegolaLOS::Riassunto));
                        EXPECT_EQ(g[6][3], LetteraLOS(double(media), RegolaLOS::Riassunto));
                    }
                }
            }
        }
}

// ---------------------------------------------------------------- text report

// The column a text reaches with tab stops every 8 characters.
int Colonna(const QString& s) {
    // A tab goes to the next multiple of 8, and moves on even from a stop: from column 5 to 8,
    // from 8 to 16.
    int c = 0;
    for (QChar ch : s) c = ch == QLatin1Char('\t') ? (c / 8 + 1) * 8 : c + 1;
    return c;
}

TEST(TestoRiassunto, LinesTabsAndFooter) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    GrigliaRiassunto g = ImpostaGrigliaRiassunto();
    RiempiGrigliaRiassunto(g, {0, 1, 600, 0.5, 0, 2}, {0, 20, 1500, 0.95, 12.5, 60}, {0, 10, 1000, 0.7, 3, 20});
    const QDateTime quando(QDate(2026, 12, 26), QTime(9, 5, 7));
    const QString testo = TestoRisultati2(g, QString::fromUtf8("Via Città A"), QStringLiteral("Rotatoria_001"), quando);
    // Asserted because chopped(2) below removes exactly this line end; otherwise split would leave
    // an empty eighteenth piece or lose text.
    ASSERT_TRUE(testo.endsWith(QStringLiteral("\r\n")));
    // Looks for a line feed that does not follow a carriage return.
    EXPECT_FALSE(testo.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    const QStringList righe = testo.chopped(2).split(QStringLiteral("\r\n"));
    // Four lines of title, the seven grid rows at 4 to 10, and six of footer.
    ASSERT_EQ(righe.size(), 17);
    EXPECT_EQ(righe[0], "Risultati: Dettagli riassuntivi ingresso");
    EXPECT_EQ(righe[1], "");
    EXPECT_EQ(righe[2], QString::fromUtf8("DENOMINAZIONE RAMO: Via Città A"));
    EXPECT_EQ(righe[3], "");
    EXPECT_TRUE(righe[4].startsWith(QStringLiteral("\t\t\t\tV.Minimo\t\t")));
    for (int r = 4; r <= 10; ++r) {
        EXPECT_TRUE(righe[r].endsWith(QStringLiteral("\t\t"))) << r;
        EXPECT_FALSE(righe[r].endsWith(QStringLiteral("\t\t\t"))) << r;
        // Each value column starts at 32, 56 and 80.
        const QStringList celle = righe[r].split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        // The search for each cell starts behind the previous one, so a text that occurs twice in
        // a row is not found at its first place again.
        int da = 0;
        QString finora;
        for (int c = 0; c < celle.size(); ++c) {
            const int i = int(righe[r].indexOf(celle[c], da));
            finora = righe[r].left(i);
            // In the value rows piece 0 is the name, so column 32 belongs to piece 1. The heading
            // row has no name and its empty parts are skipped, which puts piece 0 at 32.
            if (r > 4 && c >= 1) {
                EXPECT_EQ(Colonna(finora), 32 + 24 * (c - 1)) << r << " " << c;
            }
            if (r == 4) {
                EXPECT_EQ(Colonna(finora), 32 + 24 * c) << c;
            }
            da = i + int(celle[c].size());
        }
    }
    // The name is 22 characters long, so two tabs lead to 24 and then 32. "600,00" ends at 38 and
    // needs three, by way of 40 and 48, to reach 56.
    EXPECT_EQ(righe[6], QString::fromUtf8("Capacità [veic. eq./h]\t\t600,00\t\t\t1500,00\t\t\t1000,00\t\t"));
    // The letters of the delays 2, 60 and 20.
    EXPECT_EQ(righe[10], "L.O.S.\t\t\t\tA\t\t\tF\t\t\tC\t\t");
    EXPECT_EQ(righe[11], "");
    EXPECT_EQ(righe[12], "---------------");
    EXPECT_EQ(righe[13], "L.O.S. (Level of service) - HCM Americano");
    EXPECT_EQ(righe[14], "---------------");
    EXPECT_TRUE(righe[15].startsWith(QStringLiteral("Output creato con Kyklo V")));
    EXPECT_TRUE(righe[15].endsWith(QStringLiteral(" il 26/12/2026 09:05:07"))) << righe[15].toStdString();
    EXPECT_EQ(righe[16], "Nome Progetto: Rotatoria_001");
    // No name: the label alone.
    EXPECT_EQ(TestoRisultati2(g, QString(), QString(), quando).split(QStringLiteral("\r\n"))[2],
              "DENOMINAZIONE RAMO: ");
}

TEST(TestoRiassunto, WrittenWholeOrNotAtAll) {
    testsupport::TempDir dir;
    // Neither folder exists yet, so the writer has to create both.
    const QString cartella = dir.path() + QStringLiteral("/con spazi/uscita"); // no trailing separator
    QString errore;
    const QString p = ScriviRisultati2(cartella, QStringLiteral("prima\r\nversione lunga\r\n"), &errore);
    ASSERT_FALSE(p.isEmpty()) << errore.toStdString();
    EXPECT_EQ(p, cartella + QStringLiteral("/Risultati2.txt"));
    // The second text is shorter than the first, so any rest of the old file would show in the
    // comparison below. The separator at the end must not change the returned path.
    ASSERT_EQ(ScriviRisultati2(cartella + QLatin1Char('/'), QStringLiteral("seconda\r\n"), &errore), p);
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("seconda\r\n"));
    f.close();
    // Makes the next write fail. The switch is turned off directly after the call, before any
    // check can leave the test, so that later tests can write again.
    SimulateAtomicWriteFailureForTests(true);
    EXPECT_TRUE(ScriviRisultati2(cartella, QStringLiteral("terza\r\n"), &errore).isEmpty());
    SimulateAtomicWriteFailureForTests(false);
    EXPECT_FALSE(errore.isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // After the failure the file still holds the second text: the new one must not touch it before
    // it is complete.
    EXPECT_EQ(f.readAll(), QByteArray("seconda\r\n"));
    // No temporary file may stay behind, either from the successful writes or from the failed one.
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{"Risultati2.txt"});
}

// ---------------------------------------------------------------- markers

IngressiMarker Ingressi(int q, const char* lo, const char* hi) {
    // Entries with one quantity ticked; the others stay unticked and take no part in the check.
    IngressiMarker in;
    in.attivi[size_t(q)] = true;
    in.minimo[size_t(q)] = QString::fromLatin1(lo);
    in.massimo[size_t(q)] = QString::fromLatin1(hi);
    return in;
}

TEST(Marker, ReturnChecksAtTheirThresholds) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    // Smallest and largest result of each quantity, between which a marker must lie. The queue has
    // 0 for both.
    const std::array<double, 7> rMin{0, 10, 800, 0.3, 0, 12.1, 0};
    const std::array<double, 7> rMax{0, 20, 1600, 0.9, 0, 15.3, 0};
    struct Caso {
        int q;
        const char *lo, *hi;
        EsitoVerifica::Tipo tipo;
    };
    const Caso casi[] = {
        {1, "10", "20", EsitoVerifica::Valido}, // the limits themselves
        {1, "9,99", "20", EsitoVerifica::Intervallo},
        {1, "10", "20,01", EsitoVerifica::Intervallo},
        {1, "0", "0", EsitoVerifica::Intervallo}, // first opening: 0 is not allowed
        {2, "1200", "1200", EsitoVerifica::Valido},
        {5, "12,6", "12,4", EsitoVerifica::Ordine},
        {5, "12,4", "12,3", EsitoVerifica::Ordine}, // inverted by a tenth
        {5, "12,3", "12,4", EsitoVerifica::Valido},
        {3, "0,4", "0,3", EsitoVerifica::Ordine},
        {4, "1", "2", EsitoVerifica::Intervallo}, // no queue at all: every marker fails
        {1, "1.5", "20", EsitoVerifica::TestoNonNumerico}, // a pasted point
        {1, "1,2,3", "20", EsitoVerifica::TestoNonNumerico},
    };
    for (const Caso& c : casi) {
        // The checks run in a fixed order: readable number, range, then minimum against maximum.
        // "1.5" is out of range too but is reported as not numeric, and "12,6" with "12,4" reaches
        // the order check because both lie between 12.1 and 15.3.
        const EsitoVerifica e = VerificaMarker(Ingressi(c.q, c.lo, c.hi), rMin, rMax);
        EXPECT_EQ(e.tipo, c.tipo) << c.q << " " << c.lo << " " << c.hi;
    }
    // Unticked rows are not checked at all.
    IngressiMarker spenti = Ingressi(1, "0", "0");
    spenti.attivi[1] = false;
    EXPECT_EQ(VerificaMarker(spenti, rMin, rMax).tipo, EsitoVerifica::Valido);
}

TEST(Marker, MessagesAndQuarterPoints) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    const std::array<double, 7> rMin{0, 10, 800, 0.31, 0, 12.1, 0};
    const std::array<double, 7> rMax{0, 20, 1600, 0.93, 0, 15.35, 0};
    EsitoVerifica e = VerificaMarker(Ingressi(1, "0", "0"), rMin, rMax);
    EXPECT_EQ(e.messaggio, "Attenzione! valori ammessi per il FLUSSO: MINIMO = 10; MASSIMO = 20");
    // The proposed bounds lie a quarter of the range inside each limit: 10 + 10 / 4 = 12,5 and 20
    // - 10 / 4 = 17,5.
    EXPECT_EQ(e.nuovoMinimo, "12,5");
    EXPECT_EQ(e.nuovoMassimo, "17,5");
    e = VerificaMarker(Ingressi(3, "0", "0"), rMin, rMax);
    EXPECT_EQ(e.messaggio, "Attenzione! valori ammessi per il COEFF. SATURAZIONE: MINIMO = 0,31; MASSIMO = 0,93");
    // 0.31 + 0.62 / 4 = 0.465, cut to two decimals like the other proposals.
    EXPECT_EQ(e.nuovoMinimo, "0,46"); // 0.465 to even
    EXPECT_EQ(e.nuovoMassimo, "0,78"); // 0.775 to even
    e = VerificaMarker(Ingressi(4, "1", "1"), rMin, rMax);
    EXPECT_EQ(e.messaggio, "Attenzione! valori ammessi per la CODA: MINIMO = 0; MASSIMO = 0");
    // A range from 0 to 0 has its quarter points at 0 as well.
    EXPECT_EQ(e.nuovoMinimo, "0");
    EXPECT_EQ(e.nuovoMassimo, "0");
    // Both values are within the limits, so only their order is wrong, and the message proposes
    // nothing about the range.
    EXPECT_EQ(VerificaMarker(Ingressi(1, "15", "12"), rMin, rMax).messaggio,
              "Attenzione! valore MASSIMO FLUSSO non coerente con valore MINIMO");
    EXPECT_EQ(VerificaMarker(Ingressi(2, "1500", "1000"), rMin, rMax).messaggio,
              "Attenzione! valore MASSIMO CAPACITA non coerente con valore MINIMO");
    // For the delay the message names no quantity, unlike those for flow and capacity.
    EXPECT_EQ(VerificaMarker(Ingressi(5, "14", "13"), rMin, rMax).messaggio,
              "Attenzione! valore MASSIMO non coerente con valore MINIMO");
    // Two failing quantities: the first in order is reported.
    IngressiMarker due = Ingressi(5, "0", "0");
    due.attivi[2] = true;
    EXPECT_EQ(VerificaMarker(due, rMin, rMax).grandezza, 2);
    // The level of service needs both letters.
    IngressiMarker los;
    los.attivi[6] = true;
    los.voceMinimo = QStringLiteral("B");
    e = VerificaMarker(los, rMin, rMax);
    EXPECT_EQ(e.tipo, EsitoVerifica::LOSMancante);
    EXPECT_EQ(e.messaggio, "Attenzione! Selezionare un valore corretto per i livelli di servizio (L.O.S.)");
    los.voceMassimo = QStringLiteral("A");
    // B as minimum with A as maximum is accepted here: this check only asks that both letters are
    // chosen. Their order is the business of VerificaOrdineLOS below.
    EXPECT_EQ(VerificaMarker(los, rMin, rMax).tipo, EsitoVerifica::Valido);
    // Leaving the upper list: bounds compared as texts.
    EXPECT_EQ(VerificaOrdineLOS(QStringLiteral("25"), QStringLiteral("15")), "Selezionare un LOS coerente!");
    // Comparing texts gives the numeric order here, since the bounds of A to F, 10 to 51, all have
    // two digits.
    EXPECT_EQ(VerificaOrdineLOS(QStringLiteral("10"), QStringLiteral("51")), "");
}

TEST(Marker, StoredByLegAndLoadedBack) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    // Indexed by leg and then by quantity; zero stands for a marker never set.
    TabellaMarker mi{}, ma{};
    TabellaAttivi at{};
    for (const char* voce : {"A", "B", "C", "D", "E", "F"}) {
        IngressiMarker in = Ingressi(2, "1000", "1400,25");
        in.attivi[6] = true;
        in.voceMinimo = QStringLiteral("A");
        in.voceMassimo = QString::fromLatin1(voce);
        // The letter is not stored itself. Its bound is, as a number, and loading turns that back
        // into the letter: F goes in as 51 and comes out as F. The loop shows that no letter is
        // lost on the way.
        in.minimo[6] = QString::number(LimiteLOS(in.voceMinimo));
        in.massimo[6] = QString::number(LimiteLOS(in.voceMassimo));
        ASSERT_TRUE(MemorizzaMarker(3, in, mi, ma));
        // The ticks have a table of their own and are saved by a separate call.
        SalvaAttivi(3, in, at);
        const IngressiMarker letto = CaricaMarker(3, mi, ma, at);
        EXPECT_EQ(letto.voceMassimo, voce);
        EXPECT_EQ(letto.voceMinimo, "A");
        EXPECT_EQ(letto.massimo[2], "1400,25");
        EXPECT_TRUE(letto.attivi[2]);
        EXPECT_TRUE(letto.attivi[6]);
        EXPECT_FALSE(letto.attivi[1]);
    }
    // Unticking the level of service puts "0" in its bounds: the stored
    // letters stay.
    IngressiMarker spento = CaricaMarker(3, mi, ma, at);
    spento.attivi[6] = false;
    spento.minimo[6] = spento.massimo[6] = QStringLiteral("0");
    ASSERT_TRUE(MemorizzaMarker(3, spento, mi, ma));
    // 51 and 10 are the F and the A left by the last turn of the loop above.
    EXPECT_EQ(ma[3][6], 51);
    EXPECT_EQ(mi[3][6], 10);
    // Other legs are untouched; a first opening shows zeros and "-".
    const IngressiMarker altro = CaricaMarker(4, mi, ma, at);
    EXPECT_EQ(altro.massimo[2], "0");
    // Loading turns a stored bound of 0 into the dash, although VoceLimiteLOS gives an empty text
    // for it.
    EXPECT_EQ(altro.voceMassimo, "-");
    // A text that is no number stops the store there.
    IngressiMarker rotto = CaricaMarker(3, mi, ma, at);
    rotto.massimo[3] = QStringLiteral("x");
    rotto.massimo[1] = QStringLiteral("7");
    EXPECT_FALSE(MemorizzaMarker(3, rotto, mi, ma));
    // Quantity 1 was stored before quantity 3 failed. A false result therefore does not mean that
    // nothing changed, and callers have to test it.
    EXPECT_EQ(ma[3][1], 7);
    EXPECT_EQ(ma[3][3], 0);
}

TEST(Marker, CellsOutsideAtTheThresholds) {
    std::vector<RisultatoSegmento> s(5);
    // The third delay lies exactly on the bound of B, and the fourth flow exactly on the upper
    // marker set below.
    const float ritardi[] = {9.9f, 12, 15, 30, 60};
    const float flussi[] = {10, 12.5f, 15, 20.1f, 20};
    for (int i = 0; i < 5; ++i) {
        s[size_t(i)].Ritardo = ritardi[i];
        s[size_t(i)].Flusso = flussi[i];
    }
    const QStringList lettere{"A", "B", "B", "D", "F"};
    std::array<bool, 7> attivi{};
    std::array<double, 7> mi{}, ma{};
    attivi[1] = true;
    mi[1] = 12.5;
    // Widened to double, 20.1f is slightly more than 20.1, so a comparison in double would mark
    // row 4.
    ma[1] = 20.1; // equal to a value in single precision: not above
    attivi[6] = true;
    mi[6] = 15; // B
    ma[6] = 51; // F
    const auto celle = CelleFuoriMarker(s, lettere, attivi, mi, ma);
    std::vector<std::tuple<int, int, long>> visti;
    for (const auto& c : celle) visti.emplace_back(c.riga, c.colonna, c.colore);
    // Flow: only 10 is below; the letters: only the A is below B, F is allowed.
    EXPECT_EQ(visti, (std::vector<std::tuple<int, int, long>>{{1, 1, kColoreInferiore}, {1, 6, kColoreInferiore}}));
    // Upper letter C: the D and the F are above; "-" counts as A.
    ma[6] = 25;
    mi[6] = 10;
    const QStringList conTrattino{"-", "B", "C", "D", "F"};
    std::vector<int> sopra;
    // Only the letters differ from the call above, the records are the same: column 6 is judged by
    // the letters passed in, not by the delays.
    for (const auto& c : CelleFuoriMarker(s, conTrattino, attivi, mi, ma))
        if (c.colonna == 6) {
            EXPECT_EQ(c.colore, kColoreSuperiore);
            sopra.push_back(c.riga);
        }
    EXPECT_EQ(sopra, (std::vector<int>{4, 5}));
    // An upper value of 0 switches the marker off.
    ma = {};
    // The ticks and the lower bounds are still set, which shows that an upper value of 0 is enough
    // to silence a marker.
    EXPECT_TRUE(CelleFuoriMarker(s, lettere, attivi, mi, ma).empty());
}

// ---------------------------------------------------------------- chart report

TEST(StampaGraficiNomi, DefaultNameAndCaptions) {
    const QDateTime quando(QDate(2026, 12, 26), QTime(9, 5));
    // Day, month and year, two hyphens, then hours and minutes; a hyphen replaces the colon, which
    // Windows does not allow in file names.
    EXPECT_EQ(NomeRelazioneGrafici(QStringLiteral("Rotatoria_001"), quando),
              "Grafici_Rotatoria_001_26-12-2026--09-05.docx");
    // Slash, backslash and colon of the project name each become an underscore, so the name cannot
    // be taken for a path.
    EXPECT_EQ(NomeRelazioneGrafici(QStringLiteral("a/b\\c:d"), quando), "Grafici_a_b_c_d_26-12-2026--09-05.docx");
    // The level of service is the fifth caption of a leg, at index 4.
    EXPECT_EQ(DidascalieGrafici(QStringLiteral("Via X"))[4], "Livello di servizio (L.O.S.) - Ingresso Via X");
}

// The report's axis: the lowest round top with room above the highest value.
TEST(StampaGraficiNomi, AxisTopLeavesRoomAboveTheHighestBar) {
    struct Caso {
        double massimo, spazio, tetto;
        int intervalli;
    };
    // The top must reach the maximum plus its share of room. For 1705.35 that is 1705.35 * 1.15 =
    // 1961.2, so 2000 in 4 intervals of 500; for 2.3 it is 2.645, so 2.8 in 7 of 0.4.
    const Caso casi[] = {{1705.35, 0.15, 2000, 4}, {1710, 0.15, 2000, 4}, {0.445, 0.15, 0.6, 6},
                         {4.3, 0.15, 5, 5},        {2.3, 0.15, 2.8, 7},   {30, 0.15, 35, 7},
                         {987.6, 0.3, 1400, 7},    {0.693, 0.15, 0.8, 4}, {1, 0.15, 1.2, 4}};
    for (const Caso& c : casi) {
        const AsseRelazione a = TettoAsse(c.massimo, c.spazio);
        EXPECT_NEAR(a.massimo, c.tetto, 1e-9) << c.massimo;
        EXPECT_EQ(a.intervalli, c.intervalli) << c.massimo;
        // The small tolerance only absorbs floating-point error in the product.
        EXPECT_GE(a.massimo, c.massimo * (1 + c.spazio) - 1e-9) << c.massimo;
    }
    // Nothing to scale: a top of 0 is no usable axis, and the report then keeps the page's own.
    EXPECT_EQ(TettoAsse(0, 0.15).massimo, 0);
}

// Each chart of the report from the page's: sized to the page, a label under
// every bar from the table's segments, the values as the table writes them,
// and room above the highest bar; the page's chart is left as it was.
TEST(StampaGraficiNomi, ReportChartsFromThePageCharts) {
    const QSize pagina = DimensioneGraficoRelazione();
    // Three charts with their captions (34 px) and the closing lines (90 px)
    // on a page of the template's 9638 x 14570 twips, with little to spare.
    EXPECT_EQ(pagina.width(), 9638 / 15);
    // At 96 dpi a pixel is 15 twips, so the page is 971 pixels high. Together with the next check
    // this allows chart heights from 247 to 259: one pixel more and the third chart would move to
    // another page.
    EXPECT_LE(3 * (pagina.height() + 34) + 90, 14570 / 15);
    EXPECT_GT(3 * (pagina.height() + 34) + 90, 14570 / 15 - 40) << "no part of the page left blank";

    const QStringList segmenti{"07:30 - 07:45", "07:45 - 08:00", "08:00 - 08:15", "08:15 - 08:30"};
    for (bool barre : {true, false}) {
        chart::Chart c;
        ImpostaGraficoValori(c, {1656.21, 1574.32, 1492.42, 1705.35}, false, QStringLiteral("veic/h"), 450, 510, 15,
                             barre, chart::colors::Brown, false);
        // A copy from before the call, to show that the report works on its own chart and leaves
        // the page's unchanged.
        const chart::Chart prima = c;
        const chart::Chart r = GraficoPerRelazione(c, segmenti, {"1656,21", "1574,32", "1492,42", "1705,35"});
        EXPECT_TRUE(c == prima);
        EXPECT_EQ(QSize(r.width, r.height), pagina);
        const chart::Region& reg = r.region(0);
        ASSERT_TRUE(reg.labelAxis);
        EXPECT_EQ(reg.labelAxis->labels, segmenti);
        // The page labels one bar in four, by the hour; the report labels each bar with its
        // segment.
        EXPECT_EQ(reg.labelAxis->valuesPerLabel, 1);
        EXPECT_EQ(reg.labelAxis->labelAngle, 0) << "four labels fit across";
        EXPECT_EQ(reg.labelAxis->title, "ora");
        const chart::Series& s = reg.series[0];
        EXPECT_EQ(s.kind, barre ? chart::SeriesKind::Bar : chart::SeriesKind::Line);
        EXPECT_EQ(s.valueLabels, chart::ValueLabels::Outside);
        // Index 3 is the fourth bar. Its label is the table's text as passed in, not the number
        // formatted again.
        EXPECT_EQ(chart::ValueLabelText(s, 3), "1705,35");
        // 1705.35 with 15 percent of room needs 1961, and the next round top is 2000. Its 4
        // intervals have 5 marks, counting the zero.
        EXPECT_EQ(*reg.valueAxis(0).max, 2000);
        EXPECT_EQ(reg.valueAxis(0).tickCount, 5);
        // The page's own axis touches the highest bar: 1705 under a top of 1710.
        EXPECT_EQ(*prima.region(0).valueAxis(0).max, 1710);
    }
    // Twenty-four segments: labels and values upwards, more room above.
    std::vector<double> molti;
    QStringList etichette;
    // Values from 0.50 to 1.19 in steps of 0.03, each with a label of its own.
    for (int k = 0; k < 24; ++k) {
        molti.push_back(0.5 + k * 0.03);
        etichette << QStringLiteral("%1 - %2").arg(k).arg(k + 1);
    }
    chart::Chart sat;
    ImpostaGraficoValori(sat, molti, true, QStringLiteral("Coeff. Saturazione"), 420, 780, 15, true,
                         chart::Rgb{204, 204, 51}, false);
    const chart::Region& r24 = GraficoPerRelazione(sat, etichette).region(0);
    EXPECT_EQ(r24.labelAxis->labels.size(), 24);
    EXPECT_EQ(r24.labelAxis->labelAngle, -90);
    EXPECT_EQ(r24.series[0].labelAngle, -90);
    // Upright values need more height, so the room above the highest bar is 30 percent here: 1.19
    // * 1.3 = 1.547.
    EXPECT_GE(*r24.valueAxis(0).max, (0.5 + 23 * 0.03) * 1.3 - 1e-9);
    // Nothing above zero: the page's axis stays.
    chart::Chart zero;
    ImpostaGraficoValori(zero, {0, 0, 0}, false, QStringLiteral("veic"), 450, 495, 15, true, chart::colors::Brown,
                         false);
    EXPECT_EQ(*GraficoPerRelazione(zero, segmenti).region(0).valueAxis(0).max, 5);

    // Level of service: one mark more above F, each bar with its letter.
    chart::Chart los;
    ImpostaGraficoLOS(los, CalcolaGraficoLOS({"-", "A", "F", "C"}), EtichetteOrarieLOS(450, 510), 15, true);
    const chart::Region& rl = GraficoPerRelazione(los, segmenti).region(0);
    // The eighth mark is a blank at 35. It leaves room for the letter above a bar that reaches F
    // at 30.
    EXPECT_EQ(rl.valueAxis(0).tickLabels, (QStringList{"0", "A", "B", "C", "D", "E", "F", " "}));
    EXPECT_EQ(rl.valueAxis(0).tickCount, 8);
    EXPECT_EQ(*rl.valueAxis(0).max, 35);
    EXPECT_EQ(rl.labelAxis->labels, segmenti);
    EXPECT_EQ(rl.series[0].valueLabels, chart::ValueLabels::Outside);
    // A segment without delay has code 0 and takes the text of the axis mark there, "0", not a
    // dash.
    EXPECT_EQ(chart::ValueLabelText(rl.series[0], 0), "0");
    EXPECT_EQ(chart::ValueLabelText(rl.series[0], 2), "F");
    EXPECT_EQ(rl.footer, NotaLOS());
}

// Sets up a report whose callbacks record what the run does: legs drawn, progress steps and page
// closings. The callbacks hold a pointer to the fixture, so a StampaGrafici made here must not
// outlive its test.
class StampaGraficiTest : public shelltest::ShellTest {
protected:
    StampaGrafici Stampa(int rami) {
        StampaGrafici s;
        s.modello = QStringLiteral(MODELLO_GRAFICO);
        s.cartellaImmagini = dir.Mkdir(QStringLiteral("lavoro"));
        // Only named here, not created: the run has to make this folder before it offers it in the
        // dialog.
        s.cartellaRelazioni = dir.path() + QStringLiteral("/KYKLO 2014/Relazioni");
        // Chosen for two dangers at once: these characters are markup inside a docx, and the angle
        // brackets are not allowed in Windows file names.
        s.nomeProgetto = QStringLiteral("Rotatoria <001> & co");
        s.quando = QDateTime(QDate(2026, 12, 26), QTime(9, 5));
        s.numeroRami = rami;
        // Legs count from 1, so leg 1 is "Ramo A".
        s.nomeRamo = [](int i) { return QStringLiteral("Ramo %1").arg(QChar('A' + i - 1)); };
        // Draws a small chart into each path the run asks for. The files must really exist,
        // because the report embeds them after this returns.
        s.disegnaRamo = [this](int i, const std::array<QString, kGraficiRamo>& percorsi) {
            disegnati.push_back(i);
            for (int k = 0; k < kGraficiRamo; ++k) {
                chart::Chart c;
                // Bars and lines take turns, so both kinds go into the document.
                ImpostaGraficoLOS(c, CalcolaGraficoLOS({"A", "B", "C"}), {"07:30"}, 15, k % 2 == 0);
                c.region(0).caption = QStringLiteral("ramo %1").arg(i);
                ASSERT_TRUE(chart::SaveChartPng(c, percorsi[size_t(k)], QSize(600, 300)));
            }
        };
        s.avanzamento = [this](int k) { passi.push_back(k); };
        s.chiudiPagine = [this] { ++chiusure; };
        return s;
    }
    std::vector<int> disegnati, passi;
    int chiusure = 0;
};

TEST_F(StampaGraficiTest, ThreeLegsSavedAndReadBack) {
    // Answers the question whether to open the file with no, so the run must end as saved and the
    // opener must not be called.
    ScopedMsgBoxAnswerer risposte({vbNo});
    const QString dest = dir.path() + QStringLiteral("/uscita/Grafici.docx");
    QDir().mkpath(dir.path() + QStringLiteral("/uscita"));
    risposte.PushFile({true, dest, QStringLiteral("Grafici.docx")});
    int aperture = 0;
    // Replaces the desktop opener by a counter, so no program is started. The call returns the
    // previous opener, which is put back after the run for the tests that follow.
    auto prima = office::SetDesktopOpener([&](const QString&) {
        ++aperture;
        return true;
    });
    QString salvato;
    const StampaGrafici s = Stampa(3);
    EXPECT_EQ(EseguiStampaGrafici(s, &salvato), EsitoStampaGrafici::Salvato);
    office::SetDesktopOpener(prima);
    EXPECT_EQ(salvato, dest);
    EXPECT_EQ(aperture, 0);
    EXPECT_EQ(disegnati, (std::vector<int>{1, 2, 3}));
    // One step per leg, then the four fixed ones; with four legs only the first part grows.
    EXPECT_EQ(passi, (std::vector<int>{1, 2, 3, 8, 10, 11, 12}));
    // The pages are closed once for the whole report, not once per leg.
    EXPECT_EQ(chiusure, 1);
    ASSERT_EQ(risposte.Dialogs().size(), 1u);
    const FileDialogRequest& d = risposte.Dialogs()[0];
    // The proposed name has underscores for the angle brackets but keeps the ampersand, which file
    // names allow.
    EXPECT_EQ(d.fileName, "Grafici_Rotatoria _001_ & co_26-12-2026--09-05.docx");
    EXPECT_EQ(d.initDir, s.cartellaRelazioni);
    EXPECT_TRUE(QDir(s.cartellaRelazioni).exists());
    ASSERT_EQ(risposte.Shown().size(), 1u);
    EXPECT_EQ(risposte.Shown()[0].prompt, "Aprire il file ora?");
    EXPECT_EQ(risposte.Shown()[0].title, "KYKLO 2014 - Elaborazione terminata");
    // The last leg's charts stay in the working folder.
    for (const QString& n : NomiImmaginiGrafici())
        EXPECT_TRUE(QFile::exists(s.cartellaImmagini + QLatin1Char('/') + n)) << n.toStdString();

    QString out;
    QFile script(QStringLiteral(ORACOLO_DOCX));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    // A separate script reads the saved document back, so the check does not rest on the code that
    // wrote it. Its output is shown when it fails.
    ASSERT_EQ(testsupport::RunPython(QString::fromUtf8(script.readAll()), {dest}, &out), 0) << out.toStdString();
    QStringList righe = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(righe.size(), 5);
    EXPECT_EQ(righe[0], "ANALISI GRANDEZZE PRESTAZIONALI");
    EXPECT_EQ(righe[1], "Singoli ingressi");
    QStringList attese;
    for (int i = 1; i <= 3; ++i)
        for (const QString& c : DidascalieGrafici(QStringLiteral("Ramo %1").arg(QChar('A' + i - 1))))
            attese << c << QStringLiteral("[IMMAGINE 5715000 2857500]");
    // Three legs with five charts, each a caption followed by its picture, make 30 lines after the
    // two titles. The size is in units of 9525 per pixel: 600 * 9525 = 5715000 and 300 * 9525 =
    // 2857500.
    EXPECT_EQ(righe.mid(2, 30), attese);
    EXPECT_TRUE(righe[32].startsWith(QStringLiteral("Output creato con Kyklo V"))) << righe[32].toStdString();
    EXPECT_TRUE(righe[32].endsWith(QStringLiteral(" il 26/12/2026 09:05:00")));
    // In the text the project name appears unchanged, which shows that its brackets and ampersand
    // were escaped on writing.
    EXPECT_EQ(righe[33], "Nome Progetto: Rotatoria <001> & co");
    EXPECT_EQ(righe.last(), "[FOTO 15]");
}

TEST_F(StampaGraficiTest, YesOpensTheSavedDocument) {
    ScopedMsgBoxAnswerer risposte({vbYes});
    // Given without an extension, to show that the run adds .docx before saving and opens the
    // completed path.
    const QString dest = dir.path() + QStringLiteral("/Grafici");
    risposte.PushFile({true, dest, QStringLiteral("Grafici")});
    QStringList aperti;
    auto prima = office::SetDesktopOpener([&](const QString& p) {
        aperti << p;
        return true;
    });
    EXPECT_EQ(EseguiStampaGrafici(Stampa(4)), EsitoStampaGrafici::Aperto);
    office::SetDesktopOpener(prima);
    EXPECT_EQ(aperti, QStringList{dest + QStringLiteral(".docx")});
    EXPECT_EQ(passi, (std::vector<int>{1, 2, 3, 4, 8, 10, 11, 12}));
}

TEST_F(StampaGraficiTest, CancelSavesNothingAndSaysNothing) {
    ScopedMsgBoxAnswerer risposte;
    risposte.PushFile({false, QString(), QString()});
    // Cancelling is a result of its own, not an error, so no message follows.
    EXPECT_EQ(EseguiStampaGrafici(Stampa(3)), EsitoStampaGrafici::Annullato);
    EXPECT_TRUE(risposte.Shown().empty());
    // The progress still reaches its last step, so the display does not stop halfway.
    EXPECT_EQ(passi.back(), 12);
    EXPECT_TRUE(QDir(dir.path() + QStringLiteral("/KYKLO 2014/Relazioni")).entryList(QDir::Files).isEmpty());
}

TEST_F(StampaGraficiTest, ErrorsAreLoggedAndShown) {
    {
        // No template.
        ScopedMsgBoxAnswerer risposte;
        StampaGrafici s = Stampa(3);
        // The template is looked for first: without it no leg is drawn and no file name is asked
        // for.
        s.modello = dir.path() + QStringLiteral("/manca.dotx");
        EXPECT_EQ(EseguiStampaGrafici(s), EsitoStampaGrafici::Errore);
        ASSERT_EQ(risposte.Shown().size(), 1u);
        EXPECT_EQ(risposte.Shown()[0].title, "KYKLO 2014modStampaGrafico");
        EXPECT_TRUE(risposte.Dialogs().empty());
        EXPECT_TRUE(disegnati.empty());
    }
    {
        // A leg that cannot be drawn stops the report before the dialog.
        ScopedMsgBoxAnswerer risposte;
        StampaGrafici s = Stampa(3);
        // Wraps the drawing set up by the fixture; the capture copies it before the member is
        // overwritten. Leg 1 is drawn as usual and leg 2 throws, so the failure comes in the
        // middle of the run.
        s.disegnaRamo = [disegna = s.disegnaRamo](int i, const std::array<QString, kGraficiRamo>& p) {
            if (i == 2) throw vb::Error(9, QStringLiteral("Il ramo 2 non ha segmenti di tempo."));
            disegna(i, p);
        };
        EXPECT_EQ(EseguiStampaGrafici(s), EsitoStampaGrafici::Errore);
        ASSERT_EQ(risposte.Shown().size(), 1u);
        // The text of the thrown error reaches the user, so the message says which leg is at
        // fault.
        EXPECT_TRUE(risposte.Shown()[0].prompt.contains(QStringLiteral("Il ramo 2")))
            << risposte.Shown()[0].prompt.toStdString();
        EXPECT_TRUE(risposte.Dialogs().empty());
        EXPECT_TRUE(Log().contains(QStringLiteral("modStampaGrafico")));
    }
    // Checked after both failures: the pointer must be back to normal on the error path as well.
    EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);
}

} // namespace
