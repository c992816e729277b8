// The texts of the engine's result views: grids, changes, levels, files.

#include "common/regional.h"
#include "common/vbdate.h"
#include "common/version.h"
#include "traffic/analysis/TabelleRisultati.h"
#include "traffic/analysis/modCalcoloCorsiaDX.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/testsupport/progetti.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

using analisitest::Progetto;

namespace {

// Checks the result views as finished text: grids are built from engine records, summaries or
// figures set by hand, and their cells, widths and labels are compared with the expected strings.
// Where a view is also written to a file, its text is split at CR LF and the lines are checked by
// position. The fixture fixes the two things the texts take from outside, the number separators
// and the clock, so figures have a decimal comma and the footer one known time. Rows and columns
// of the grids count from 0, legs and segments from 1.
class Tabelle : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramSeparators(NumberSeparators{',', '.'});
        vb::SetClockForTests([] { return QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)); });
    }
    void TearDown() override { vb::SetClockForTests({}); }
};

TEST_F(Tabelle, LeColonneDelFileSonoLargheIlTestoPiuLungoPiuDueEFinisconoConUnTab) {
    const RigheTesto righe = {{"", "Flusso"}, {"Ramo lunghissimo", "1,5"}, {"B", "Capacità"}};
    // The first list of flags is shorter than the grid: row 2 has no flag there and gets no blank
    // line before it.
    const QString t = TestoGriglia(righe, {false, true}, {false, false, true});
    const QStringList linee = t.split(QStringLiteral("\r\n"));
    ASSERT_EQ(linee.size(), 6) << t.toStdString(); // blank before row 1 and after row 2, final CR LF
    // Column 0 is the 16 characters of the longest leg name plus 2, column 1 is 8 plus 2. An empty
    // cell is still padded to the full width and closed by its tab.
    EXPECT_EQ(linee[0], QString(18, ' ') + "\t" + "Flusso    \t");
    EXPECT_EQ(linee[1], "");
    EXPECT_EQ(linee[2], "Ramo lunghissimo  \t1,5       \t");
    // Widths count characters, not bytes.
    EXPECT_EQ(linee[3], QString::fromUtf8("B                 \tCapacità  \t"));
    EXPECT_EQ(linee[4], "");
    // Splitting at CR LF would leave a lone LF hidden inside a line, so it is looked for
    // separately.
    EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
}

TEST_F(Tabelle, IlPiedeDaVersioneDataEProgetto) {
    EXPECT_EQ(PiedeRisultati(QStringLiteral("Rotatoria 1")),
              QStringLiteral("Output creato con Kyklo V" KYKLO_VERSION_TEXT " il 04/03/2026 09:05:07\r\n"
                             "Nome Progetto: Rotatoria 1\r\n"));
}

// The level follows the delay as rounded to one decimal, so the letter agrees with the figure
// beside it: 10.04 shows as 10,0 and stays A, while 10.1 is B. Each upper limit belongs to the
// better level (10 A, 15 B, 25 C, 35 D, 50 E), and a delay shown as 0,0 has no level.
TEST_F(Tabelle, LivelloDiServizioDalRitardoMostrato) {
    struct Caso {
        float ritardo;
        const char* testo;
        const char* livello;
    };
    const Caso casi[] = {
        {0, "0,0", "-"},       {0.04f, "0,0", "-"},  {3.2f, "3,2", "A"},   {10.0f, "10,0", "A"},
        {10.04f, "10,0", "A"}, {10.1f, "10,1", "B"}, {15.0f, "15,0", "B"}, {24.96f, "25,0", "C"},
        {35.0f, "35,0", "D"},  {50.0f, "50,0", "E"}, {50.1f, "50,1", "F"}, {812.3f, "812,3", "F"},
    };
    for (const Caso& c : casi) {
        RisultatoSegmento r;
        r.Ritardo = c.ritardo;
        const auto t = TestiRecord(r);
        EXPECT_EQ(t[4], QString::fromLatin1(c.testo)) << c.ritardo;
        EXPECT_EQ(t[5], QString::fromLatin1(c.livello)) << c.ritardo;
    }
    // An undefined record still shows flow and capacity as numbers. Saturation, queue and delay
    // become n.d., and the level is F, not the dash of a zero delay.
    RisultatoSegmento nd;
    nd.Flusso = 5;
    nd.NonDefinito = true;
    const auto t = TestiRecord(nd);
    EXPECT_EQ(t[0], "5,00");
    EXPECT_EQ(t[1], "0,00");
    EXPECT_EQ(t[2], "n.d.");
    EXPECT_EQ(t[3], "n.d.");
    EXPECT_EQ(t[4], "n.d.");
    EXPECT_EQ(t[5], "F");
}

// The change is relative to the first value, (b - a) / a, with at most two decimals and no
// trailing zeros: 200 to 198 gives -1%. A zero base has no ratio and gives n.d., unless both
// values are zero, which counts as no change.
TEST_F(Tabelle, VariazioneFraDueValori) {
    struct Caso {
        float a, b;
        const char* v;
    };
    const Caso casi[] = {
        {0, 0, "0%"},      {40, 30, "-25%"},  {30, 40, "33,33%"}, {12.5f, 12.5f, "0%"},
        {0, 7.5f, "n.d."}, {200, 198, "-1%"}, {3, 3.1f, "3,33%"}, {0.94f, 0.52f, "-44,68%"},
    };
    for (const Caso& c : casi) EXPECT_EQ(Variazione(c.a, c.b), QString::fromLatin1(c.v)) << c.a << " -> " << c.b;
}

// The changes come from the figures as computed, whatever the grid rounds
// them to; each row keeps its own format.
TEST_F(Tabelle, VariazioniDelleCorsieDaiValoriNonArrotondati) {
    // m is indexed by quantity, then by leg. Quantity k takes three grid rows: 3k - 2 without the
    // lanes, 3k - 1 with them and 3k for the change, so saturation, k = 3, is in rows 7, 8 and 9.
    RiepilogoDX senza, con;
    for (int i = 1; i <= 4; ++i) {
        senza.m[1][i] = 240;
        con.m[1][i] = 180.004f;
        senza.m[2][i] = 1186.174f;
        con.m[2][i] = 1186.166f;
        senza.m[3][i] = 0.94f;
        con.m[3][i] = 0.52f;
        senza.m[4][i] = 7.25f;
        con.m[4][i] = 7.15f;
        senza.m[5][i] = 10.04f;
        con.m[5][i] = 9.96f;
    }
    // Leg 3 is undefined only on the side with the lanes; one undefined side is enough to leave no
    // change.
    con.nonDefinito[3] = true;
    RigheTesto g = GrigliaDXVuota();
    ScriviRigheDX(g, senza, false);
    ScriviRigheDX(g, con, true);
    // The summaries are passed again because the cells already written hold only rounded texts.
    CalcolaVariazioni(g, senza, con);
    EXPECT_EQ(g[7][1], "0,9");
    EXPECT_EQ(g[8][1], "0,5");
    EXPECT_EQ(g[9][1], "-44,68%") << "not the -44,44% of 0,9 against 0,5";
    EXPECT_EQ(g[10][1], "7,3");
    EXPECT_EQ(g[11][1], "7,2");
    EXPECT_EQ(g[12][1], "-1,38%");
    EXPECT_EQ(g[13][1], "10,0");
    EXPECT_EQ(g[14][1], "10,0");
    // From 10.04 to 9.96 the change is -0.797%, though both values round to 10,0.
    EXPECT_EQ(g[15][1], "-0,8%") << "equal texts, a change all the same";
    EXPECT_EQ(g[4][1], "1186,17");
    EXPECT_EQ(g[5][1], "1186,17");
    // The drop from 1186.174 to 1186.166 is under a thousandth of a percent: it rounds to zero and
    // is written without a minus sign.
    EXPECT_EQ(g[6][1], "0%");
    EXPECT_EQ(g[3][1], "-25%");
    // A leg with no capacity with the lanes: its saturation, queue and delay have no change.
    EXPECT_EQ(g[3][3], "-25%");
    for (int r : {9, 12, 15}) EXPECT_EQ(g[r][3], "n.d.") << r;
}

TEST_F(Tabelle, GrigliaDellaSimulazioneRigheEtichette) {
    struct Caso {
        int rami, inizio, fine, segmento, righe;
    };
    // The rows are one heading plus, for each segment, its own row and one per leg: 7 legs over
    // 360 minutes in steps of 5 make 72 segments, and 1 + 72 x 8 = 577.
    const Caso casi[] = {{3, 480, 540, 30, 9}, {7, 360, 720, 5, 577}, {4, 480, 540, 15, 21}};
    for (const Caso& c : casi) {
        auto r = Progetto(c.rami, 2, c.inizio, c.fine, c.segmento);
        const GrigliaSimulazione g = CostruisciGrigliaSimulazione(*r, false);
        EXPECT_EQ(static_cast<int>(g.celle.size()), c.righe) << c.rami << " legs";
        EXPECT_EQ(g.celle[1][0], vb::FormatTimeHHNN(c.inizio) + " - " + vb::FormatTimeHHNN(c.inizio + c.segmento));
        EXPECT_EQ(g.celle[2][0], "Ramo A");
        // The heading row is flagged in the same way as a segment row; the leg rows are not.
        EXPECT_TRUE(g.rigaSegmento[0] && g.rigaSegmento[1] && !g.rigaSegmento[2]);
        EXPECT_TRUE(g.celle[2][1].isEmpty()) << "no values without a run";
    }
    auto vuoto = std::make_unique<clsRotonda>();
    vuoto->Azzera();
    const GrigliaSimulazione g = CostruisciGrigliaSimulazione(*vuoto, true);
    EXPECT_EQ(g.celle.size(), 1u + g.N) << "no legs: the segment rows alone";
    EXPECT_EQ(g.celle[0][6], "L.O.S.");
}

TEST_F(Tabelle, LaGrigliaMostraIRecordDelMotoreFinoAlMinimoFraConteggioEFinestra) {
    auto r = Progetto(3, 2);
    ASSERT_TRUE(modCalcolo::Calcola_Tempo_Flusso_ST(*r, "0", modCalcolo::EquivalentiPredefiniti()).Riuscito());
    GrigliaSimulazione g = CostruisciGrigliaSimulazione(*r, true);
    EXPECT_TRUE(g.avvisi.isEmpty());
    const RisultatoSegmento rec = r->Ramo(2).DatiTraffico().GetIterazione(3);
    // Segment 3, leg B: row 1 + 2 + 2 * 4.
    EXPECT_EQ(g.celle[11][0], "Ramo B");
    EXPECT_EQ(g.celle[11][1], vb::Format(rec.Flusso, "#0.00"));
    EXPECT_EQ(g.celle[11][2], vb::Format(rec.Capacita, "#0.00"));
    EXPECT_EQ(g.celle[11][3], vb::Format(rec.Saturazione, "#0.000"));
    // A leg that holds fewer records than the window: the rest stays empty, and it is said.
    r->Ramo(3).DatiTraffico().NumeroSegmenti(2);
    // The grid is a snapshot and must be built again to see the shortened leg. Leg C now holds 2
    // records: row 8, its place in segment 2, is filled, and row 12, in segment 3, is empty.
    g = CostruisciGrigliaSimulazione(*r, true);
    ASSERT_EQ(g.avvisi.size(), 1);
    EXPECT_TRUE(g.avvisi[0].contains("Ramo C"));
    EXPECT_FALSE(g.celle[1 + 3 + 1 * 4][1].isEmpty());
    EXPECT_TRUE(g.celle[1 + 3 + 2 * 4][1].isEmpty());
}

TEST_F(Tabelle, CapacitaUltimaSommeEIndice) {
    auto r = Progetto(3, 0);
    // Capacities slightly above a whole number tell two ways of adding apart: the raw values make
    // 2500.012, which would show as 2500,01, while the shown ones make 2500,00.
    const float cap[3] = {1000.004f, 800.004f, 700.004f};
    const float flusso[3] = {500, 450, 400.5f};
    for (int i = 1; i <= 3; ++i) {
        r->Ramo(i).CapacitaUltima(cap[i - 1]);
        r->Ramo(i).DatiTraffico().FlussoOrario(flusso[i - 1]);
    }
    GrigliaCapacitaUltima g = CostruisciGrigliaCapacitaUltima(*r, true, modCalcolo::EquivalentiPredefiniti());
    // Headings in row 0, the legs in 1 to 3, the headings of the totals in 4, the totals in 5 and
    // the index in 6.
    ASSERT_EQ(g.celle.size(), 7u);
    EXPECT_EQ(g.celle[1][1], "1000,00");
    EXPECT_EQ(g.celle[5][1], "2500,00") << "sums of the shown values";
    EXPECT_EQ(g.celle[5][2], "1350,50");
    EXPECT_EQ(g.celle[6][1], "54,02%");
    EXPECT_EQ(g.celle[4][1], "Capacita' Ultima intersezione [veic. eq./h]");

    struct Caso {
        float flusso;
        float capacita;
        const char* indice;
    };
    // A zero flow or a zero capacity gives a dash, the latter because nothing can be divided by
    // it. A flow above the capacity is not held at 100%.
    const Caso casi[] = {{0, 1000, " - "}, {500, 0, " - "}, {1200, 1000, "120,00%"}};
    for (const Caso& c : casi) {
        for (int i = 1; i <= 3; ++i) {
            // A third of 1000 shows as 333,33, so the shown sum is 999,99; 1200 over that is still
            // 120,00% at two decimals.
            r->Ramo(i).CapacitaUltima(c.capacita / 3);
            r->Ramo(i).DatiTraffico().FlussoOrario(c.flusso / 3);
        }
        g = CostruisciGrigliaCapacitaUltima(*r, true, modCalcolo::EquivalentiPredefiniti());
        EXPECT_EQ(g.celle[6][1], QString::fromLatin1(c.indice)) << c.flusso << "/" << c.capacita;
    }
    g = CostruisciGrigliaCapacitaUltima(*r, false, modCalcolo::EquivalentiPredefiniti());
    EXPECT_TRUE(g.celle[1][1].isEmpty() && g.celle[5][1].isEmpty() && g.celle[6][1].isEmpty());
    EXPECT_EQ(g.celle[1][0], "Ramo A");

    const QStringList linee =
        TestoCapacitaUltima(CostruisciGrigliaCapacitaUltima(*r, true, modCalcolo::EquivalentiPredefiniti()), "P")
            .split("\r\n");
    EXPECT_EQ(linee[0], QString::fromUtf8("Risultati: Capacità ultima"));
    EXPECT_EQ(linee[1], "");
    // Column 0 as wide as the index label (46) + 2, column 1 as the sum label (43) + 2.
    EXPECT_TRUE(linee[2].startsWith(QString(48, ' ') + "\tCapacita' di saturazione [veic. eq./h]"));
    // The search starts past the first tab, at 48, and so finds the one that closes column 1, at
    // 94.
    EXPECT_EQ(linee[2].indexOf('\t', 49), 48 + 1 + 45);
    EXPECT_EQ(linee[9], "");
    EXPECT_TRUE(linee[10].startsWith("Output creato con Kyklo V"));
    EXPECT_EQ(linee[11], "Nome Progetto: P");
}

TEST_F(Tabelle, CapacitaUltimaIndiceInVeicoliEquivalentiDaEntrambeLeParti) {
    // The capacities are in passenger-car units: the flows set against them
    // are too, by each leg's composition factor.
    auto r = Progetto(3, 2);
    const float cap[3] = {1000, 800, 700};
    const float flusso[3] = {500, 450, 400};
    const float pesanti[3] = {20, 0, 10}; // articulated lorries, 2.5 each; the rest cars
    for (int i = 1; i <= 3; ++i) {
        clsRamo& g = r->Ramo(i);
        g.CapacitaUltima(cap[i - 1]);
        g.DatiTraffico().FlussoOrario(flusso[i - 1]);
        g.ComposizioneTraffico().Autoarticolati(pesanti[i - 1]);
        // The two shares add up to 100, so the factor of leg A is 0.2 x 2.5 + 0.8 = 1.3 and that
        // of leg C 0.1 x 2.5 + 0.9 = 1.15.
        g.ComposizioneTraffico().Autovetture(100 - pesanti[i - 1]);
    }
    const GrigliaCapacitaUltima g = CostruisciGrigliaCapacitaUltima(*r, true, modCalcolo::EquivalentiPredefiniti());
    EXPECT_EQ(g.celle[0][2], "Flusso orario [veic. eq./h]");
    EXPECT_EQ(g.celle[0][1], "Capacita' di saturazione [veic. eq./h]");
    EXPECT_EQ(g.celle[4][2], "Flusso totale nodo [veic. eq./h]");
    EXPECT_EQ(g.celle[1][2], "650,00") << "500 x 1.3";
    EXPECT_EQ(g.celle[2][2], "450,00");
    EXPECT_EQ(g.celle[3][2], "460,00") << "400 x 1.15";
    EXPECT_EQ(g.celle[5][2], "1560,00");
    EXPECT_EQ(g.celle[6][1], "62,40%") << "1560 / 2500, not the vehicles' 1350 / 2500 = 54,00%";
    // Other equivalents move the flows, not the capacities.
    modCalcolo::Categorie eq = modCalcolo::EquivalentiPredefiniti();
    // Entry 0 is the equivalent of the articulated lorries: the factor of leg A becomes 0.2 x 3 +
    // 0.8 = 1.4.
    eq[0] = 3.0f;
    const GrigliaCapacitaUltima h = CostruisciGrigliaCapacitaUltima(*r, true, eq);
    EXPECT_EQ(h.celle[1][2], "700,00");
    EXPECT_EQ(h.celle[1][1], g.celle[1][1]);
    // The text file carries the same labels and figures.
    const QString t = TestoCapacitaUltima(g, "P");
    EXPECT_TRUE(t.contains("Flusso orario [veic. eq./h]")) << t.toStdString();
    EXPECT_TRUE(t.contains("62,40%"));
}

TEST_F(Tabelle, RiepilogoDXSommaFlussiPerMinutiEPrendeIMassimi) {
    // 120 minutes in steps of 15 give the 8 segments filled below. Flow is per minute, so each leg
    // adds up to 2 x 15 x 8 = 240.
    auto r = Progetto(4, 2, 480, 600, 15);
    for (int i = 1; i <= 4; ++i)
        for (int s = 1; s <= 8; ++s) {
            RisultatoSegmento rec;
            rec.Flusso = 2;
            rec.Capacita = 900.0f + s * i;
            rec.Saturazione = 0.1f * s;
            // Queue and delay peak in segments 4 and 5, capacity and saturation in 8, so each
            // maximum has to be found on its own. The capacity of leg 2 peaks at 900 + 8 x 2 =
            // 916.
            rec.Coda = s == 4 ? 7.25f : 1;
            rec.Ritardo = s == 5 ? 10.04f : 3;
            r->Ramo(i).DatiTraffico().SetIterazione(s, rec);
        }
    RisultatoSegmento nd;
    nd.Flusso = 2;
    nd.NonDefinito = true;
    // One undefined segment out of 8 is enough to make the delay of leg 4 n.d. and its level F.
    r->Ramo(4).DatiTraffico().SetIterazione(8, nd);
    const RiepilogoDX rd = RiepilogaRisultati(*r);
    RigheTesto g = GrigliaDXVuota();
    ScriviRigheDX(g, rd, false);
    // With the same summary on both sides a defined change is 0%, while leg 4 stays n.d. even
    // against itself.
    ScriviRigheDX(g, rd, true);
    CalcolaVariazioni(g, rd, rd);
    EXPECT_EQ(g[1][1], "240,00");
    EXPECT_EQ(g[4][2], "916,00");
    EXPECT_EQ(g[7][1], "0,8");
    EXPECT_EQ(g[10][1], "7,3");
    EXPECT_EQ(g[13][1], "10,0");
    EXPECT_EQ(g[16][1], "A");
    EXPECT_EQ(g[3][1], "0%");
    EXPECT_EQ(g[14][4], "n.d.");
    EXPECT_EQ(g[17][4], "F");
    EXPECT_EQ(g[15][4], "n.d.");
    EXPECT_EQ(g[0][1], "RAMO A");
    EXPECT_EQ(g[2][0], "Flusso Tot[veic. eq.](*)");
}

TEST_F(Tabelle, DidascalieDellePosizioniDallaMatrice) {
    auto r = Progetto(4, 2);
    // The value comes first, then row and column from 0: row 0, column 1 is the turn from leg A to
    // leg B.
    r->MatriceSvolteImposta(120, 0, 1);
    EXPECT_EQ(DidascaliaPosizioneDX(*r, 1), "120[veic.]");
    clsRotonda& p = *r;
    p.TipoMatriceSvolte(1);
    // Under type 1 the cells are percentages, so the row of leg A is filled again to make 25 + 25
    // + 50 = 100.
    p.MatriceSvolteImposta(25, 0, 1);
    p.MatriceSvolteImposta(25, 0, 2);
    p.MatriceSvolteImposta(50, 0, 3);
    EXPECT_EQ(DidascaliaPosizioneDX(p, 1), "25[%]");
    // The last position wraps round to the first leg.
    EXPECT_EQ(TestoPosizioneDX(4), "Posizione 4: (svolta Ramo D-->Ramo A)");
}

TEST_F(Tabelle, FileDelleCorsieElencaSoloLePosizioniScelte) {
    auto r = Progetto(4, 2);
    r->CorsiaDX(2, true);
    r->CorsiaDX(4, true);
    RigheTesto g = GrigliaDXVuota();
    for (int c = 1; c <= 4; ++c) g[1][c] = "240,00";
    const QStringList l = TestoRisultatiDX(g, *r).split("\r\n");
    EXPECT_EQ(l[0], "ANALISI CORSIA PREFERENZIALE SVOLTA IN DESTRA: ");
    EXPECT_EQ(l[2], "IPOTESI:");
    EXPECT_TRUE(l[4].startsWith("Posizione 2: (svolta Ramo B-->Ramo C) ==> "));
    EXPECT_TRUE(l[5].startsWith("Posizione 4: (svolta Ramo D-->Ramo A) ==> "));
    EXPECT_EQ(l[6], "");
    EXPECT_EQ(l[9], "CONFRONTO VALORI PRESTAZIONALI");
    // Column 0 is the longest heading (25 characters) plus 2.
    EXPECT_EQ(l[10].indexOf('\t'), 27);
    EXPECT_TRUE(l[13].startsWith("Variazione %"));
    EXPECT_EQ(l[14], "") << "a blank line after each change row";
    const int fine = l.indexOf("---------------");
    // The lines below are read at offsets from this one, so an indexOf of -1 must stop the test
    // here.
    ASSERT_GT(fine, 0);
    EXPECT_EQ(l[fine + 1], "L.O.S. (Level of service) - HCM Americano");
    EXPECT_EQ(l[fine + 3], "---------------");
    EXPECT_TRUE(l[fine + 4].startsWith("Output creato con Kyklo V"));
    EXPECT_EQ(l[fine + 5], "Nome Progetto: Prova 4 rami");
}

TEST_F(Tabelle, LoStatoDelleCorsieAppartieneAlProgetto) {
    auto a = Progetto(4, 2);
    auto b = Progetto(4, 2);
    StatoDX(*a).esporta = true;
    StatoDX(*a).griglia[1][1] = "1,00";
    EXPECT_TRUE(StatoDX(*a).esporta);
    EXPECT_FALSE(StatoDX(*b).esporta) << "another project starts clean";
    EXPECT_TRUE(StatoDX(*b).griglia[1][1].isEmpty());
    // The state is kept outside the fixture, so the test clears it itself.
    AzzeraStatoDX();
}

} // namespace
