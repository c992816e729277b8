/*
 * Builds legs from hand-made segment records and checks the results table made from them.
 * ImpostaTabella lays out the empty grid, RiempiTabella writes the cells and returns the extremes,
 * and the means, marker colours, chart values and text file are then checked on records or cells.
 * Columns and arrays share one numbering: 1 flow, 2 capacity, 3 saturation, 4 queue, 5 delay and 6
 * the level of service, with row 0 as the heading. Cells are texts, so the fixture fixes a decimal
 * comma before each test. The letters of the service chart depend on no separator and are tested
 * outside the fixture.
 */
#include "common/project/clsRotonda.h"
#include "common/regional.h"
#include "traffic/results/GraficoLOSRamo.h"
#include "traffic/results/TabellaRisultatiRamo.h"

#include <gtest/gtest.h>

using namespace risultati;

namespace {

// SetUp repeats the separators for each test, so none depends on what an earlier test left behind.
class Tabella : public ::testing::Test {
protected:
    void SetUp() override { SetProgramSeparators(NumberSeparators{',', '.'}); }
    // A leg with the given records, one per segment.
    static clsRamo& Ramo(clsRotonda& r, const std::vector<RisultatoSegmento>& righe) {
        // The legs must exist before leg 1 is asked for. The returned reference points into r,
        // which has to outlive it; calling this again on the same r refills the same leg.
        r.NumeroRami(3);
        clsRamo& ramo = r.Ramo(1);
        // The number of segments is set before the records, which are then written from 1 up.
        ramo.DatiTraffico().NumeroSegmenti(static_cast<int16_t>(righe.size()));
        for (size_t i = 0; i < righe.size(); ++i) ramo.DatiTraffico().Risultato(int(i) + 1, righe[i]);
        return ramo;
    }
    // Fills one quantity and leaves the others at their defaults. Every k outside 1 to 4 means the
    // delay, so loops over k stay within 1 to 5.
    static RisultatoSegmento Con(int k, float v) {
        RisultatoSegmento r;
        switch (k) {
        case 1: r.Flusso = v; break;
        case 2: r.Capacita = v; break;
        case 3: r.Saturazione = v; break;
        case 4: r.Coda = v; break;
        default: r.Ritardo = v; break;
        }
        return r;
    }
};

TEST_F(Tabella, LayoutOfTheWindow) {
    struct Caso {
        int inizio, fine, s, righe, colorate, etichettate;
        bool avviso;
    } casi[] = {
        {450, 540, 15, 7, 6, 6, false}, // 07:30 - 09:00
        {420, 520, 15, 8, 7, 6, true}, // 100 minutes: 6.67 segments
        {420, 490, 20, 4, 3, 3, true}, // 3.5 segments: the colouring stays inside the grid
        {420, 450, 30, 2, 1, 1, false}, {420, 480, 0, 1, 0, 0, true}, // no segment length
        {480, 420, 15, 1, 0, 0, false}, // reversed window
    };
    // The expected rows fit the number of segments plus one for the heading, rounded with halves
    // to even: 6.67 + 1 gives 8, while 3.5 + 1 = 4.5 gives 4. Only whole segments get a label,
    // hence 6 and 3. A length of 0 or a reversed window leaves the heading alone.
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.inizio << "-" << c.fine << "/" << c.s);
        const TabellaRamo t = ImpostaTabella(c.inizio, c.fine, c.s);
        EXPECT_EQ(t.righe, c.righe);
        EXPECT_EQ(int(t.celle.size()), c.righe);
        EXPECT_EQ(t.righeColorate, c.colorate);
        int etichettate = 0;
        // Starts at 1 to leave out the heading; each label that is not empty adds one.
        for (int r = 1; r < t.righe; ++r) etichettate += !t.Testo(r, 0).isEmpty();
        EXPECT_EQ(etichettate, c.etichettate);
        // A notice is expected when the window is no whole number of segments or their length is
        // 0, but not for a reversed window.
        EXPECT_EQ(!t.avvisi.isEmpty(), c.avviso);
        EXPECT_EQ(t.Testo(0, 6), "L.O.S.");
    }
    const TabellaRamo t = ImpostaTabella(450, 540, 15);
    EXPECT_EQ(t.Testo(1, 0), "07:30 - 07:45");
    // Row r starts at 450 + 15 * (r - 1) minutes: row 6 at 525, which is 08:45.
    EXPECT_EQ(t.Testo(6, 0), "08:45 - 09:00");
    EXPECT_EQ(t.Testo(0, 2), QString::fromUtf8("Capacità [veic. eq./h]"));
}

// The letter follows the delay as the cell shows it, to one decimal. 10.04 reads 10,0 and stays A,
// 10.05 reads 10,1 and is B, and 0.04 reads 0,0 and gets the dash of a segment without delay.
TEST_F(Tabella, LevelOfServiceColumnGradesTheDelayAsShown) {
    struct Caso {
        float ritardo;
        const char* testo;
        const char* los;
    } casi[] = {
        {0, "0,0", "-"},       {0.04f, "0,0", "-"},   {0.1f, "0,1", "A"},   {10, "10,0", "A"},
        {10.04f, "10,0", "A"}, {10.05f, "10,1", "B"}, {15, "15,0", "B"},    {25, "25,0", "C"},
        {35, "35,0", "D"},     {50, "50,0", "E"},     {50.1f, "50,1", "F"},
    };
    std::vector<RisultatoSegmento> righe;
    for (const Caso& c : casi) righe.push_back(Con(5, c.ritardo));
    clsRotonda r;
    clsRamo& ramo = Ramo(r, righe);
    // One row per case: eleven delays make a window of 0 to 165 minutes.
    TabellaRamo t = ImpostaTabella(0, 15 * int(righe.size()), 15);
    RiempiTabella(t, ramo);
    for (size_t i = 0; i < std::size(casi); ++i) {
        EXPECT_EQ(t.Testo(int(i) + 1, 5), casi[i].testo) << casi[i].ritardo;
        EXPECT_EQ(t.Testo(int(i) + 1, 6), casi[i].los) << casi[i].ritardo;
    }
}

// Each column has its own decimals: two for flow and capacity, three for saturation, one for queue
// and delay.
TEST_F(Tabella, ValuesInTheColumnsFormats) {
    RisultatoSegmento x{12.345f, 987.654f, 0.51249f, 3.25f, 17.96f};
    clsRotonda r;
    TabellaRamo t = ImpostaTabella(0, 15, 15);
    RiempiTabella(t, Ramo(r, {x}));
    EXPECT_EQ(t.Testo(1, 1), "12,35");
    EXPECT_EQ(t.Testo(1, 2), "987,65");
    EXPECT_EQ(t.Testo(1, 3), "0,512");
    // 3.25 is exact in binary, so "3,3" proves that the text rounds halves away from zero;
    // rounding to even would give "3,2".
    EXPECT_EQ(t.Testo(1, 4), "3,3");
    EXPECT_EQ(t.Testo(1, 5), "18,0");
    EXPECT_EQ(t.Testo(1, 6), "C");
    // An undefined record shows no saturation, queue or delay.
    RisultatoSegmento nd{10, 0, 0, 0, 0, true};
    TabellaRamo u = ImpostaTabella(0, 15, 15);
    RiempiTabella(u, Ramo(r, {nd}));
    EXPECT_EQ(u.Testo(1, 3), "n.d.");
    EXPECT_EQ(u.Testo(1, 5), "n.d.");
    // The flag of the record decides here: its stored delay is 0, which alone would give a dash.
    EXPECT_EQ(u.Testo(1, 6), "F");
}

// Rows are chosen by comparing the values as computed, and only the extremes handed back are
// rounded to two decimals: 2.346 and 2.344 differ and become 2.35 and 2.34. On equal values the
// first segment keeps the row. The maximum starts from 0 and must be exceeded, so a leg of zeros
// has no row for it, while the minimum has row 1.
TEST_F(Tabella, ExtremesOnTheValuesAsComputed) {
    struct Caso {
        const char* nome;
        std::vector<float> valori;
        int rigaMassimo, rigaMinimo;
        double massimo, minimo;
    } casi[] = {
        // 5.003 after 5.004 is smaller: the maximum stays on segment 2.
        {"5.004 poi 5.003", {1, 5.004f, 2, 3, 5.003f}, 2, 1, 5.0, 1.0},
        {"uguali", {4, 4, 4}, 1, 1, 4.0, 4.0},
        {"zero", {0, 0, 0}, 0, 1, 0.0, 0.0},
        // Minima start from the first segment, not from a ceiling.
        {"grandi", {12000, 15000, 11000}, 2, 3, 15000.0, 11000.0},
        {"arrotondato", {2.346f, 2.344f}, 1, 2, 2.35, 2.34},
        {"nessun segmento", {}, 0, 0, 0.0, 0.0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The same values go through each quantity in turn, so all five columns are held to one
        // rule.
        for (int k = 1; k <= 5; ++k) {
            std::vector<RisultatoSegmento> righe;
            for (float v : c.valori) righe.push_back(Con(k, v));
            clsRotonda r;
            // The case without records still gets a window of one segment, 0 to 15, so the table
            // has a row that stays unfilled.
            TabellaRamo t = ImpostaTabella(0, 15 * std::max<int>(1, int(righe.size())), 15);
            const Estremi e = RiempiTabella(t, Ramo(r, righe));
            // The arrays are indexed by quantity and hold table rows; 0 means no row.
            EXPECT_EQ(e.RigaMassimo[size_t(k)], c.rigaMassimo) << k;
            EXPECT_EQ(e.RigaMinimo[size_t(k)], c.rigaMinimo) << k;
            EXPECT_DOUBLE_EQ(e.ValoriMassimi[size_t(k)], c.massimo) << k;
            EXPECT_DOUBLE_EQ(e.ValoriMinimi[size_t(k)], c.minimo) << k;
        }
    }
}

TEST_F(Tabella, FillNeverPassesTheLastRow) {
    clsRotonda r;
    std::vector<RisultatoSegmento> righe(8, Con(2, 900));
    // Larger than the other seven, so it is the leg's maximum, yet it belongs to row 8 of a table
    // that ends at row 6.
    righe[7].Capacita = 2000; // beyond the table
    clsRamo& ramo = Ramo(r, righe);
    TabellaRamo t = ImpostaTabella(0, 90, 15); // six rows
    const Estremi e = RiempiTabella(t, ramo);
    EXPECT_EQ(t.righe, 7);
    EXPECT_EQ(t.Testo(6, 2), "900,00");
    // Asserted, since the next line reads the first notice.
    ASSERT_EQ(t.avvisi.size(), 1);
    EXPECT_TRUE(t.avvisi[0].contains("8 segmenti")) << t.avvisi[0].toStdString();
    // A maximum outside the table marks no row.
    EXPECT_EQ(e.RigaMassimo[2], 0);
}

// Each mean is the sum over the segments divided by their number, found at the index of its
// quantity.
TEST_F(Tabella, MeansOverTheSegments) {
    clsRotonda r;
    EXPECT_DOUBLE_EQ(CalcolaMedie(Ramo(r, {Con(2, 1000), Con(2, 1100), Con(2, 1200)}))[2], 1100.0);
    const RisultatoSegmento uno{1.5f, 800, 0.25f, 0.5f, 7.5f};
    const auto m = CalcolaMedie(Ramo(r, {uno}));
    EXPECT_DOUBLE_EQ(m[1], 1.5);
    EXPECT_DOUBLE_EQ(m[3], 0.25);
    EXPECT_DOUBLE_EQ(m[5], 7.5);
    // Without segments there is nothing to divide by, and all seven entries are 0.
    EXPECT_EQ(CalcolaMedie(Ramo(r, {})), (std::array<double, 7>{}));
    // Single precision all the way: a third is the float quotient.
    EXPECT_DOUBLE_EQ(CalcolaMedie(Ramo(r, {Con(4, 1), Con(4, 0), Con(4, 0)}))[4], double(1.0f / 3.0f));
}

TEST_F(Tabella, CellsOutsideTheMarkers) {
    const std::vector<RisultatoSegmento> segmenti{RisultatoSegmento{5, 800, 0.5f, 2, 10},
                                                  RisultatoSegmento{8, 1000, 0.9f, 6, 40},
                                                  RisultatoSegmento{2, 600, 0.2f, 0, 5}};
    QStringList lettere;
    // The delays 10, 40 and 5 give the letters A, E and A.
    for (const auto& r : segmenti) lettere << LivelloServizio(r);
    std::array<bool, 7> attivi{false, true, true, false, true, true, true};
    // Entry 0 is unused. Entry 6 holds the delay bound of a letter, 35 for D and 15 for B, and is
    // compared by letter: a delay of 10 is marked because A comes before B.
    std::array<double, 7> alto{0, 5, 0, 0.5, 6, 30, 35};
    std::array<double, 7> basso{0, 3, 700, 0.1, 1, 6, 15};
    // Colours carry red in the lowest byte, then green, then blue: pink is 255, 220, 220 and green
    // 220, 255, 220.
    const long rosa = 255 | (220 << 8) | (220 << 16), verde = 220 | (255 << 8) | (220 << 16);
    const auto celle = CelleFuoriMarker(segmenti, lettere, attivi, basso, alto);
    std::vector<std::tuple<int, int, long>> v;
    for (const auto& c : celle) v.emplace_back(c.riga, c.colonna, c.colore);
    // Flow: 8 above 5, 2 below 3; 5 equals the bound. Capacity: upper 0, off.
    // Saturation: off. Queue: none above 6, 0 below 1. Delay likewise; the
    // level of service by letter: E above D, the two A below B.
    const std::vector<std::tuple<int, int, long>> atteso = {{2, 1, rosa},  {3, 1, verde}, {3, 4, verde}, {2, 5, rosa},
                                                            {3, 5, verde}, {2, 6, rosa},  {1, 6, verde}, {3, 6, verde}};
    // The order counts as well: column by column, and within a column the cells above the upper
    // bound before those below the lower one. In column 6 row 2 therefore comes ahead of rows 1
    // and 3.
    EXPECT_EQ(v, atteso);
}

TEST_F(Tabella, ChartValuesLabelsAndAxis) {
    TabellaRamo t = ImpostaTabella(0, 45, 15);
    t.celle[1][4] = "12,5";
    t.celle[2][4] = "-";
    t.celle[3][4] = "";
    // A dash and an empty cell are both drawn as 0, so the chart keeps one value per segment.
    // "12,5" is read with the decimal comma of the fixture.
    EXPECT_EQ(ValoriColonna(t, 4), (std::vector<double>{12.5, 0, 0}));
    // A started hour gets its label, so 75 and 90 minutes both give two; six full hours give six,
    // without one for the closing hour.
    EXPECT_EQ(EtichetteOrarie(420, 495), (QStringList{"07:00", "08:00"}));
    EXPECT_EQ(EtichetteOrarie(420, 510), (QStringList{"07:00", "08:00"}));
    EXPECT_EQ(EtichetteOrarie(420, 780).size(), 6);
    // Labels stand an hour apart, so each covers 60 divided by the segment length: 60 / 15 = 4.
    EXPECT_EQ(ValoriPerEtichetta(15), 4);
    EXPECT_EQ(ValoriPerEtichetta(5), 12);
    EXPECT_EQ(ValoriPerEtichetta(30), 2);
    struct Caso {
        std::vector<double> v;
        bool sat;
        long max;
    } casi[] = {
        {{0, 0}, false, 5},  {{0}, true, 1},   {{-3}, false, 5},  {{987.6}, false, 990}, {{15.0}, false, 20},
        {{12.5}, false, 15}, {{0.5}, true, 1}, {{0.95}, true, 2}, {{1.5}, true, 3},      {{40000}, false, 40005},
    };
    // The top lies above the highest value, never on it: the next multiple of 5, so 15 gives 20
    // and 987.6 gives 990. For saturation the expected tops fit the value rounded with halves to
    // even plus 1: 0.5 gives 1, 0.95 gives 2, 1.5 gives 3. Zero or negative values still get an
    // axis of 5.
    for (const Caso& c : casi) EXPECT_EQ(MassimoAsse(c.v, c.sat), c.max) << c.v[0];
}

TEST_F(Tabella, TextFileContents) {
    TabellaRamo t = ImpostaTabella(450, 540, 15);
    clsRotonda r;
    std::vector<RisultatoSegmento> righe;
    // The delays run from 12 to 62 in steps of 10, so the last row must end in F.
    for (int i = 0; i < 6; ++i) righe.push_back(RisultatoSegmento{10.0f + i, 900.0f + i, 0.5f, 1.25f, 12.0f + 10 * i});
    RiempiTabella(t, Ramo(r, righe));
    const QString s = TestoAnteprima(t, QString::fromUtf8("Via Città"), "Rotonda Nord",
                                     QDateTime(QDate(2026, 3, 5), QTime(9, 15, 30)));
    const QStringList righeTesto = s.split("\r\n");
    // Four lines of title, seven of table, six of footer, and the empty piece that split leaves
    // after the final line break.
    ASSERT_EQ(righeTesto.size(), 4 + 7 + 6 + 1);
    EXPECT_EQ(righeTesto[0], "Risultati: Verifiche prestazionali");
    EXPECT_EQ(righeTesto[1], "");
    EXPECT_EQ(righeTesto[2], QString::fromUtf8("DENOMINAZIONE RAMO: Via Città"));
    // Column 0 is 13 + 2 wide: the heading starts with 15 blanks and a TAB.
    EXPECT_TRUE(righeTesto[4].startsWith(QString(15, ' ') + "\tFlusso [veic. eq./min]  \t"))
        << righeTesto[4].toStdString();
    // 13 characters of label, the 2 blanks of padding and the TAB make 16.
    EXPECT_EQ(righeTesto[5].left(16), "07:30 - 07:45  \t");
    EXPECT_TRUE(righeTesto[5].contains("10,00")) << righeTesto[5].toStdString();
    EXPECT_TRUE(righeTesto[10].endsWith("F       \t")) << righeTesto[10].toStdString();
    // Every one of the seven cells, the last included, is closed by a TAB.
    for (int i = 4; i <= 10; ++i) EXPECT_EQ(righeTesto[i].count('\t'), 7);
    EXPECT_EQ(righeTesto[11], "");
    EXPECT_EQ(righeTesto[12], "---------------");
    EXPECT_EQ(righeTesto[13], "L.O.S. (Level of service) - HCM Americano");
    EXPECT_EQ(righeTesto[14], "---------------");
    EXPECT_TRUE(righeTesto[15].startsWith("Output creato con Kyklo V2014.")) << righeTesto[15].toStdString();
    EXPECT_TRUE(righeTesto[15].endsWith(" il 05/03/2026 09:15:30")) << righeTesto[15].toStdString();
    EXPECT_EQ(righeTesto[16], "Nome Progetto: Rotonda Nord");
    EXPECT_EQ(righeTesto[17], "");
}

} // namespace

namespace {

// Letters become codes 5 apart, from 0 for the dash to 30 for F. The mean code is rounded to a
// whole number, halves to even, and then graded, each band closing at its letter's code: 10 is
// still B, 11 already C.
TEST(RiassuntoLOS, BestWorstAndMeanLetters) {
    struct Caso {
        std::vector<const char*> livelli;
        const char* minimo;
        const char* massimo;
        const char* medio;
    } casi[] = {
        {{"B", "B", "C"}, "B", "C", "C"}, // mean 11.67 rounds to 12: not below it is C
        {{"A", "B"}, "A", "B", "B"}, // 7.5 rounds to 8
        {{"A", "A", "A", "C"}, "A", "C", "B"}, // 30 / 4 = 7.5 rounds to 8
        {{"A", "A", "A", "B", "B", "B", "B", "B"}, "A", "B", "B"}, // 65 / 8 = 8.125 → 8
        {{"A", "B", "B", "B"}, "A", "B", "B"}, // 8.75 → 9
        {{"A", "A", "A", "A", "A", "B"}, "A", "B", "B"}, // 35 / 6 = 5.83 → 6
        // 105 / 10 = 10.5 rounds to the even 10: B, not C.
        {{"B", "B", "B", "B", "B", "B", "B", "B", "B", "C"}, "B", "C", "B"},
        {{"-", "-", "A"}, "-", "A", "A"}, // 1.67 → 2
        {{"-", "-", "-"}, "-", "-", "-"},
        {{"F", "E"}, "E", "F", "F"}, // 27.5 → 28
    };
    for (const Caso& c : casi) {
        QStringList lettere;
        for (const char* l : c.livelli) lettere << QString::fromLatin1(l);
        const auto r = risultati::CalcolaGraficoLOS(lettere);
        EXPECT_EQ(r.letteraMinimo, c.minimo);
        EXPECT_EQ(r.letteraMassimo, c.massimo);
        EXPECT_EQ(r.letteraMedio, c.medio);
    }
}

} // namespace
