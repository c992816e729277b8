// The three-point curve per segment, its time checks, the axis rule and the
// search of the peak from a total.
#include "traffic/engine/modCalcolo.h"
#include "traffic/input/CurvaTraffico.h"
#include "traffic/input/PaginaTraffico.h"

#include "paginetraffico.h"

using namespace CurvaTraffico;
using traffictest::HM;

namespace {

// Adds nothing to the base fixture. The functions under test take times, flows in vehicles per
// minute and a segment length directly, so no page has to be opened.
class Curve : public traffictest::PaginaTest {};

TEST_F(Curve, RisingAndFallingSegmentsTakeTheLineAtTheirStart) {
    const Curva c = Valuta(5, HM(7, 0), HM(7, 30), HM(8, 0), 10, 20, 10);
    ASSERT_TRUE(c.valutata);
    EXPECT_EQ(c.codaPiatta, 0);
    // The rise climbs by 10 / 6 a segment and would reach 20 at its end. The fall divides by one
    // segment less, 10 / 5 = 2, so that its last segment sits on q3 itself.
    const double atteso[12] = {10, 11.67, 13.33, 15, 16.67, 18.33, 20, 18, 16, 14, 12, 10};
    ASSERT_EQ(c.valori.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(c.valori[size_t(i)], atteso[i], 0.005) << i;
    EXPECT_EQ(c.etichette.first(), QStringLiteral("07:00-07:05"));
    EXPECT_EQ(c.etichette.last(), QStringLiteral("07:55-08:00"));
    const Riepilogo s = Riassumi(c.totale, c.durata);
    // The twelve values add up to 175, and 175 × 5 minutes gives 875 vehicles. Over 60 minutes
    // that is 14.58 a minute, or 875 an hour.
    EXPECT_EQ(s.totale, QStringLiteral("875"));
    EXPECT_EQ(s.medio, QStringLiteral("14,58"));
    EXPECT_EQ(s.orario, QStringLiteral("875,00"));
}

TEST_F(Curve, ShortTailStaysAtThePeak) {
    struct Caso {
        int t3;
        size_t segmenti;
    };
    // After the six rising segments, tails of 10 and 5 minutes hold two segments and one. Both
    // ignore the given q3 of 10 and stay at q2.
    for (Caso k : {Caso{HM(7, 40), 8}, Caso{HM(7, 35), 7}}) {
        const Curva c = Valuta(5, HM(7, 0), HM(7, 30), k.t3, 10, 20, 10);
        ASSERT_TRUE(c.valutata);
        EXPECT_EQ(c.codaPiatta, 1);
        ASSERT_EQ(c.valori.size(), k.segmenti);
        EXPECT_FLOAT_EQ(c.valori.back(), 20);
        EXPECT_FLOAT_EQ(c.valori[6], 20);
    }
}

TEST_F(Curve, NoRiseOrNoSegmentLengthGivesNothing) {
    // The three refusals are a peak at the very start, a segment length of 0 and a peak before the
    // start. Callers have to look at valutata before using the values.
    EXPECT_FALSE(Valuta(5, HM(7, 0), HM(7, 0), HM(8, 0), 10, 20, 10).valutata);
    EXPECT_FALSE(Valuta(0, HM(7, 0), HM(7, 30), HM(8, 0), 10, 20, 10).valutata);
    EXPECT_FALSE(Valuta(5, HM(7, 30), HM(7, 0), HM(8, 0), 10, 20, 10).valutata);
}

TEST_F(Curve, SegmentValuesAreWhatTheEngineReads) {
    struct Caso {
        int t1, t2, t3, m;
        float q1, q2, q3;
    };
    // The second, third and fourth cases have tails of one, one and two segments, so they take the
    // flat branch; the first has a full tail of six.
    const Caso casi[] = {{HM(7, 0), HM(7, 30), HM(8, 0), 5, 10, 20, 10},
                         {HM(7, 0), HM(7, 45), HM(8, 0), 15, 0.7f, 13.3f, 2.1f},
                         {HM(7, 10), HM(7, 40), HM(7, 50), 10, 3.33f, 7.77f, 7.77f},
                         {HM(7, 0), HM(7, 20), HM(8, 0), 20, 1.1f, 9.9f, 4.4f}};
    for (const Caso& k : casi) {
        const Curva c = Valuta(k.m, k.t1, k.t2, k.t3, k.q1, k.q2, k.q3);
        ASSERT_TRUE(c.valutata);
        modCalcolo::DatiRotatoria d;
        d.tempoIniziale = k.t1;
        d.tempoFinale = k.t3;
        d.durataSegmento = k.m;
        d.svolte = modCalcolo::MatriceSingola(3);
        for (int i = 0; i < 3; ++i) {
            modCalcolo::DatiRamo r;
            r.tempo = {k.t1, k.t2, k.t3};
            // The evaluation's own q3 (a flat tail copies q2).
            r.flussoTempo = {k.q1, k.q2, c.codaPiatta ? k.q2 : k.q3};
            r.numeroSegmenti = int(c.valori.size());
            r.composizione = {0, 0, 0, 0, 0, 0, 100};
            d.rami.push_back(r);
        }
        std::vector<std::vector<float>> domanda;
        ASSERT_TRUE(modCalcolo::DomandaCurva(d, QStringLiteral("0"), domanda).Riuscito());
        ASSERT_EQ(domanda.size(), c.valori.size());
        // The curve is per minute and the engine's demand per hour, hence the 60. The comparison
        // is exact, not approximate, so even a reordering of the float arithmetic on one side can
        // break it.
        for (size_t s = 0; s < c.valori.size(); ++s) EXPECT_EQ(c.valori[s] * 60.0f, domanda[s][0]) << s;
    }
}

TEST_F(Curve, TimeChecksInTheirOrder) {
    const int a = HM(7, 0), b = HM(8, 0);
    struct Caso {
        int quale, t1, t2, t3;
        bool ok;
        const char* messaggio;
    };
    // The first number says which of the three times is being checked, and it decides the message.
    // An empty message with ok false is a silent refusal. Equal neighbours pass here, although a
    // curve with t1 equal to t2 cannot be evaluated. The last case shows that alignment is
    // measured between the times and not from the window's start: 07:02, 07:32 and 07:57 are 30
    // and 25 minutes apart, both multiples of 5.
    const Caso casi[] = {
        {1, HM(7, 30), HM(7, 0), HM(8, 0), false, ""},
        {1, HM(6, 55), HM(7, 30), HM(8, 0), false,
         "Il parametro 't1' deve essere compreso nel  tempo di modellazione [07:00],[08:00]"},
        {1, HM(7, 0), HM(7, 7), HM(8, 0), false, "Indicare dei tempi che rispettino l'intervallo di tempo indicato"},
        {1, HM(7, 0), HM(7, 0), HM(8, 0), true, ""},
        {2, HM(7, 0), HM(8, 5), HM(8, 0), false,
         "Il parametro 't2' deve essere compreso tra i valori di 't1' [07:00] e di 't3' [08:00]"},
        {2, HM(7, 0), HM(7, 7), HM(8, 0), false, "Indicare dei tempi che rispettino l'intervallo di tempo indicato"},
        {2, HM(7, 0), HM(8, 0), HM(8, 0), true, ""},
        {3, HM(7, 0), HM(7, 30), HM(7, 25), false,
         "Il parametro 't3' deve essere maggiore del parametro 't2' [07:30]."},
        {3, HM(7, 0), HM(7, 30), HM(8, 5), false,
         "Il parametro 't3' deve essere compreso nel  tempo di modellazione [07:00],[08:00]"},
        {3, HM(7, 0), HM(7, 30), HM(7, 52), false, "Indicare dei tempi che rispettino l'intervallo di tempo indicato"},
        {3, HM(7, 2), HM(7, 32), HM(7, 57), true, ""},
    };
    for (const Caso& k : casi) {
        const Verifica v = VerificaTempo(k.quale, k.t1, k.t2, k.t3, a, b, 5);
        EXPECT_EQ(v.ok, k.ok) << k.quale << " " << k.messaggio;
        EXPECT_EQ(v.messaggio, QString::fromUtf8(k.messaggio));
    }
}

TEST_F(Curve, AxisMaximaRoundToFives) {
    // The curve's axis keeps an exact multiple of five as it is, while the segments' axis goes to
    // the next one above it, so 200 becomes 205.
    EXPECT_EQ(MassimoAsseCurva(15), 15);
    EXPECT_EQ(MassimoAsseCurva(15.2), 20);
    EXPECT_EQ(MassimoAsseCurva(0), 0);
    EXPECT_EQ(MassimoAsseCurva(20), 20);
    EXPECT_EQ(MassimoAsseSegmenti(200), 205);
    EXPECT_EQ(MassimoAsseSegmenti(12.3), 15);
}

TEST_F(Curve, PeakFromATotal) {
    int passi = 0;
    // 875 is also the total of the 10, 20, 10 curve above, but the search arrives at a different
    // curve, because it fixes q3 at 13 and moves only the peak.
    const Ricerca r = CercaPicco(5, HM(7, 0), HM(7, 30), HM(8, 0), 10, 875, [&](int k) { passi = k; });
    EXPECT_EQ(r.esito, EsitoRicerca::Trovata);
    EXPECT_EQ(r.passi, 835);
    EXPECT_EQ(passi, 835);
    EXPECT_EQ(r.passate, 1);
    // 835 steps of 0.01 above the first flow of 10. One step earlier the total is 874.35, which
    // rounds to 874; this one gives 874.625, the first to round to 875.
    EXPECT_FLOAT_EQ(r.q2, 18.35f);
    EXPECT_FLOAT_EQ(r.q3, 13);
    EXPECT_FLOAT_EQ(r.totale, 874.625f);
    const Riepilogo s = Riassumi(r.totale, 60);
    EXPECT_EQ(s.totale, QStringLiteral("875"));
    // The percentage starts from the total already rounded to two decimals: (874.63 - 875) / 875
    // is -0.0423%, where the unrounded total would give -0.0429%.
    EXPECT_EQ(Approssimazione(s.totale2, 875), QStringLiteral("Approssimazione applicata :  -0,0423%"));
}

TEST_F(Curve, PeakSearchEndsForEveryShapeOfTheTimes) {
    struct Caso {
        int t1, t2, t3;
        float q1;
        double obiettivo;
        EsitoRicerca esito;
    };
    const Caso casi[] = {
        // A tail shorter than three segments: q3 follows q2, one pass.
        {HM(7, 0), HM(7, 30), HM(7, 40), 10, 600, EsitoRicerca::Trovata},
        {HM(7, 0), HM(7, 30), HM(7, 35), 10, 500, EsitoRicerca::Trovata},
        // The tail starts above the peak: a second pass with q3 = q1.
        {HM(7, 0), HM(7, 30), HM(8, 0), 10, 700, EsitoRicerca::Trovata},
        // A total with decimals is never met by a whole number of vehicles.
        {HM(7, 0), HM(7, 30), HM(8, 0), 10, 875.5, EsitoRicerca::Approssimata},
        // Impossible totals.
        {HM(7, 0), HM(7, 30), HM(8, 0), 10, 0, EsitoRicerca::SottoMinimo},
        {HM(7, 0), HM(7, 30), HM(8, 0), 10, 100000, EsitoRicerca::SopraMassimo},
        {HM(7, 0), HM(7, 0), HM(8, 0), 10, 875, EsitoRicerca::NonValutabile},
    };
    for (const Caso& k : casi) {
        const Ricerca r = CercaPicco(5, k.t1, k.t2, k.t3, k.q1, k.obiettivo);
        EXPECT_EQ(int(r.esito), int(k.esito)) << k.obiettivo;
        // The 700 case needs both passes. With q3 at 13 the total is met at a peak of about 12,
        // lower than the tail's end; with q3 at 10 the peak comes out at about 13.6.
        EXPECT_LE(r.passate, 2);
        const Curva c = Valuta(5, k.t1, k.t2, k.t3, k.q1, r.q2, r.q3);
        if (k.esito == EsitoRicerca::Trovata) {
            // Found means equal after rounding to whole vehicles, so the evaluated total is
            // formatted before it is compared.
            EXPECT_EQ(vb::Format(c.totale, QStringLiteral("#0")), QString::number(qint64(k.obiettivo))) << k.obiettivo;
            EXPECT_GE(r.q2, k.q1);
        }
        if (k.esito == EsitoRicerca::Approssimata) {
            // The nearest total a step of 0.01 reaches: one more step goes farther.
            const double dist = std::fabs(k.obiettivo - c.totale);
            // The neighbours are evaluated with q3 held still, so the peak alone makes the
            // difference. The checks below leave half a vehicle of slack.
            const double su = std::fabs(k.obiettivo - Valuta(5, k.t1, k.t2, k.t3, k.q1, r.q2 + 0.01f, r.q3).totale);
            const double giu = std::fabs(k.obiettivo - Valuta(5, k.t1, k.t2, k.t3, k.q1, r.q2 - 0.01f, r.q3).totale);
            EXPECT_LE(dist, su + 0.5);
            EXPECT_LE(dist, giu + 0.5);
        }
    }
}

TEST_F(Curve, LongWindowsSkippingWholeTotalsEndAtTheNearest) {
    // About two vehicles a step: some whole totals cannot be met.
    int approssimate = 0;
    for (int obiettivo = 3001; obiettivo <= 3006; ++obiettivo) {
        const Ricerca r = CercaPicco(5, HM(6, 0), HM(8, 0), HM(10, 0), 10, obiettivo);
        ASSERT_TRUE(r.esito == EsitoRicerca::Trovata || r.esito == EsitoRicerca::Approssimata) << obiettivo;
        const double dist = std::fabs(obiettivo - Valuta(5, HM(6, 0), HM(8, 0), HM(10, 0), 10, r.q2, r.q3).totale);
        EXPECT_LT(dist, 2.0) << obiettivo;
        // A step moves the total by 0.01 × 23.5 × 5 = 1.175 vehicles. Step 362 gives 3005.35 and
        // step 363 gives 3006.525, which round to 3005 and 3007, so 3006 is passed over.
        if (r.esito == EsitoRicerca::Approssimata) ++approssimate;
    }
    EXPECT_GT(approssimate, 0);
}

TEST_F(Curve, SmallFirstFlowStartsTheTailLower) {
    // The increment is what the search adds to q1 to get its starting q3. A first flow of 0.5
    // starts the tail at 0.8 instead of 3.5, in proportion to such a small flow.
    EXPECT_FLOAT_EQ(IncrementoCoda(0.5f), 0.3f);
    EXPECT_FLOAT_EQ(IncrementoCoda(1), 3);
}

} // namespace
