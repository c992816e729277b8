/*
 * Checks the traffic simulations of the engine by comparing their records with values worked out
 * by hand or from the closed formulas. Each test builds a uniform roundabout, sets the time window
 * and the flows, spoils or changes a few fields, runs one simulation and reads the returned
 * RisultatiCalcolo. Two kinds of demand are covered: vehicles counted per time segment, and a
 * three-point curve in vehicles a minute; both also run in a variant that replaces one leg's
 * geometry. Results are indexed by leg and then by segment from 0, whereas errors, warnings and
 * trial legs number them from 1. The outcome is checked before the records are indexed, because a
 * failed run returns empty vectors.
 */
#include "fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine_test;

namespace {

// The text selects which composition weighs the flow: "0" takes the leg's single composizione, "1"
// takes composizioneSegmento, one row per segment. The tests with "2" show that another text is
// not an error but gives zero demand.
const QString kCostante = QStringLiteral("0");
const QString kPerSegmento = QStringLiteral("1");

// Three legs with no turning traffic: every entry's capacity is its k*F.
DatiRotatoria SenzaSvolte(int segmenti, float flusso) {
    // With no circulating flow the capacity has no term subtracted for passing traffic, so the
    // expected values below can use 1212 directly instead of solving for the other entries.
    DatiRotatoria d = Uniforme(3, {4, 4, 20, 30, 20, 60}); // k*F = 1212 exactly
    d.svolte = MatriceSingola(3);
    // The flow is a count of vehicles in one 15-minute segment, so the hourly demand is four times
    // the argument: 303 gives 1212.
    Finestra(d, segmenti, 15, flusso);
    return d;
}

TEST(SimulazioneSegmenti, DomandaCapacitaCodaERitardo) {
    DatiRotatoria d = SenzaSvolte(2, 303); // 1212 pcu/h: demand equals capacity
    d.rami[1].flussoSegmento = {0, 0};
    const RisultatiCalcolo r = Calcola_Tempo_Flusso_ST(d, kCostante);
    ASSERT_TRUE(r.esito.Riuscito()) << r.esito.Descrizione().toStdString();
    ASSERT_TRUE(r.scriveRisultati);
    EXPECT_EQ(r.esito.metodo, QStringLiteral("Calcola_Tempo_Flusso_ST"));
    ASSERT_EQ(r.risultati.size(), 3u);
    ASSERT_EQ(r.risultati[0].size(), 2u);

    // x = 1: L = (QT/4) sqrt(8k/QT), d = 60 [1/mu + (sqrt(4 + 8 QT) - 2) / (4 mu)].
    const RisultatoSegmento& pieno = r.risultati[0][0];
    // Flows are stored per minute and capacities per hour: 303 vehicles / 15 minutes = 20.2, and
    // 20.2 * 60 = 1212.
    EXPECT_FLOAT_EQ(pieno.Flusso, 20.2f);
    EXPECT_EQ(pieno.Capacita, 1212.0f);
    EXPECT_EQ(pieno.Saturazione, 1.0f);
    // The percentile is converted through float, as in the results under test; the double 0.95
    // would give a slightly different logarithm. kappa is about 3.
    const double kappa = -std::log(1.0 - static_cast<double>(0.95f));
    // mu is the capacity per minute, 20.2, and QT what can enter in one segment, 15 * 20.2 = 303.
    const double mu = 1212.0 / 60, QT = 15 * mu;
    EXPECT_FLOAT_EQ(pieno.Coda, static_cast<float>(QT / 4 * std::sqrt(8 * kappa / QT)));
    EXPECT_FLOAT_EQ(pieno.Ritardo, static_cast<float>(60 * (1 / mu + (std::sqrt(4 + 8 * QT) - 2) / (4 * mu))));

    // An empty entry is no special case: one service time of delay.
    const RisultatoSegmento& vuoto = r.risultati[1][1];
    EXPECT_EQ(vuoto.Flusso, 0);
    EXPECT_EQ(vuoto.Saturazione, 0);
    EXPECT_EQ(vuoto.Coda, 0);
    // With zero demand the square root in the delay formula cancels against its other term and
    // only 60/mu seconds remain, here about 2.97. The curve simulation differs: its segments
    // without flow have no delay at all.
    EXPECT_FLOAT_EQ(vuoto.Ritardo, 3600.0f / 1212.0f);
    EXPECT_FALSE(vuoto.NonDefinito);
}

TEST(SimulazioneSegmenti, PercentileNulloDaLaCodaDeterministica) {
    DatiRotatoria d = SenzaSvolte(1, 600); // 2400 pcu/h on 1212
    // A zero percentile makes kappa = -log(1) = 0, so the queue formula shrinks to QT/4 * ((x-1) +
    // |x-1|). Above saturation that is QT*(x-1)/2, below it the two terms cancel.
    d.percentile = 0;
    d.rami[1].flussoSegmento = {150}; // 600 pcu/h
    const RisultatiCalcolo r = Calcola_Tempo_Flusso_ST(d, kCostante);
    ASSERT_TRUE(r.esito.Riuscito());
    const double QT = 15 * 1212.0 / 60;
    // The saturation is read back from the record because the queue follows from that rounded
    // float. Here x is about 1.98 and QT 303, which gives a queue of about 148.5 vehicles.
    const float x = r.risultati[0][0].Saturazione;
    EXPECT_NEAR(x, 2400.0 / 1212, 1e-6);
    EXPECT_FLOAT_EQ(r.risultati[0][0].Coda, static_cast<float>(QT * (x - 1) / 2));
    // This entry has x = 600/1212, about 0.495, so its queue must be exactly zero, with no small
    // negative remainder.
    EXPECT_EQ(r.risultati[1][0].Coda, 0.0f);
}

TEST(SimulazioneSegmenti, ComposizioneERiduzioni) {
    DatiRotatoria d = SenzaSvolte(2, 150); // 600 vehicles/h
    // Equivalents and shares are matched by position: the first class counts 3 and the last counts
    // 1, so 10 % and 90 % give 0.1*3 + 0.9*1 = 1.2.
    d.veicoliEquivalenti = {3, 2.5f, 2, 1.5f, 1.5f, 0.5f, 1};
    d.rami[0].composizione = {10, 0, 0, 0, 0, 0, 90}; // factor 1.2
    d.rami[1].composizione = {0, 0, 0, 0, 0, 0, 80}; // not normalised: 0.8
    d.rami[1].attraversamentoPedonale = false;
    d.rami[1].incidenzaPedonale = 10; // ignored without a crossing
    d.rami[2].attraversamentoPedonale = true;
    d.rami[2].incidenzaPedonale = 10;
    d.rami[2].condizioniEsterne = -5; // raises the capacity
    d.condizioniNotturne = true;
    d.riduzioneNotturna = 5;
    RisultatiCalcolo r = Calcola_Tempo_Flusso_ST(d, kCostante);
    ASSERT_TRUE(r.esito.Riuscito());
    // 150 vehicles in 15 minutes are 10 a minute, times 1.2 on this leg and times 0.8 on the next,
    // whose shares add up to only 80.
    EXPECT_FLOAT_EQ(r.risultati[0][0].Flusso, 12.0f);
    EXPECT_FLOAT_EQ(r.risultati[1][0].Flusso, 8.0f);
    EXPECT_FLOAT_EQ(r.risultati[0][0].Capacita, 1212.0f * 0.95f);
    EXPECT_FLOAT_EQ(r.risultati[1][0].Capacita, 1212.0f * 0.95f);
    // The reductions are added before they are applied: 10 for pedestrians, 5 for the night and -5
    // for the external conditions make 10 %. Multiplying the three factors would give about 0.898
    // instead of 0.90, which this comparison would reject.
    EXPECT_FLOAT_EQ(r.risultati[2][0].Capacita, 1212.0f * 0.90f);

    // Per segment: shares normalised by their total; all zero gives no demand.
    d.rami[0].composizioneSegmento = {{10, 0, 0, 0, 0, 0, 40}, {0, 0, 0, 0, 0, 0, 0}};
    r = Calcola_Tempo_Flusso_ST(d, kPerSegmento);
    ASSERT_TRUE(r.esito.Riuscito());
    EXPECT_FLOAT_EQ(r.risultati[0][0].Flusso, 10.0f * (3 * 10 + 40) / 50);
    EXPECT_EQ(r.risultati[0][1].Flusso, 0.0f);

    // Any other composition text: no demand anywhere, the capacity still there.
    r = Calcola_Tempo_Flusso_ST(d, QStringLiteral("2"));
    ASSERT_TRUE(r.esito.Riuscito());
    for (const auto& ramo : r.risultati)
        for (const RisultatoSegmento& rec : ramo) {
            // Flow and saturation must be exactly zero, while the capacity still comes from
            // geometry and reductions: the smallest here is 1212 * 0.90, about 1091.
            EXPECT_EQ(rec.Flusso, 0);
            EXPECT_EQ(rec.Saturazione, 0);
            EXPECT_GT(rec.Capacita, 1000);
        }
}

TEST(SimulazioneSegmenti, UnIngressoSaturoPassaSoloLaSuaCapacitaUltima) {
    DatiRotatoria d = Uniforme(3);
    Finestra(d, 1, 15, 25); // 100 pcu/h
    d.rami[0].flussoSegmento = {2500}; // 10000 pcu/h, far above its capacity
    const RisultatiCalcolo r = Calcola_Tempo_Flusso_ST(d, kCostante);
    ASSERT_TRUE(r.esito.Riuscito());
    // F and Fc already contain the geometry correction k, so an entry's capacity is simply F - Fc
    // * passing flow. The slope goes through float to follow the precision of the results.
    const double F = r.coefficienti[1].F, c = static_cast<float>(r.coefficienti[1].Fc);
    // capacitaUltima is what the leg can send into the ring when it is saturated. It replaces the
    // demand of 10000 as soon as the demand exceeds it; with the full demand, leg 2's capacity
    // would come out far too low.
    const float qsat0 = static_cast<float>(r.capacitaUltima[0]);
    // Leg 2's entry is passed by half of leg 1's traffic: at most leg 1's capacity.
    EXPECT_NEAR(r.risultati[1][0].Capacita, F - 0.5 * c * qsat0, 0.01);
    // Leg 1 itself is passed by half of a leg that asks for only 100 pcu/h, below its limit, so
    // here the demand counts and not the limit.
    EXPECT_NEAR(r.risultati[0][0].Capacita, F - 0.5 * c * 100, 0.01);
    EXPECT_NEAR(r.capacitaUltima[0], 1500.47, 0.01);
}

TEST(SimulazioneSegmenti, CapacitaNullaConDomandaNonDefinitaEAvviso) {
    DatiRotatoria d = SenzaSvolte(3, 150);
    d.rami[2].condizioniEsterne = 100; // no capacity left
    d.rami[2].flussoSegmento = {150, 0, 150};
    const RisultatiCalcolo r = Calcola_Tempo_Flusso_ST(d, kCostante);
    ASSERT_TRUE(r.esito.Riuscito()) << "the other legs are computed";
    // A warning still counts as success: Riuscito() stays true and the records are filled, so
    // callers must look at stato or avvisi to learn of undefined records.
    EXPECT_EQ(r.esito.stato, EsitoCalcolo::Stato::Avviso);
    // Only the segments with traffic are reported. The demand is {150, 0, 150}, hence segments 1
    // and 3 of leg 3, in time order.
    ASSERT_EQ(r.esito.avvisi.size(), 2u);
    EXPECT_EQ(r.esito.avvisi[0].ramo, 3);
    EXPECT_EQ(r.esito.avvisi[0].segmento, 1);
    EXPECT_EQ(r.esito.avvisi[1].segmento, 3);
    const RisultatoSegmento& sopra = r.risultati[2][0];
    // Demand on zero capacity has no finite saturation. The record holds zeros and the flag
    // NonDefinito, which alone tells it apart from an entry without traffic.
    EXPECT_TRUE(sopra.NonDefinito);
    EXPECT_EQ(sopra.Saturazione, 0);
    EXPECT_EQ(sopra.Coda, 0);
    EXPECT_EQ(sopra.Ritardo, 0);
    const RisultatoSegmento& vuoto = r.risultati[2][1];
    // Zero demand on zero capacity is a defined case: nobody waits, so the delay is 0 and not the
    // service time, which would divide by the capacity.
    EXPECT_FALSE(vuoto.NonDefinito);
    EXPECT_EQ(vuoto.Ritardo, 0) << "no negative or infinite delay";
    EXPECT_FALSE(r.risultati[0][0].NonDefinito);
    EXPECT_TRUE(r.esito.DescrizioneAvvisi().startsWith(QStringLiteral("Ramo 3, segmento 1: capacità nulla")));
}

// Each case spoils one input of a valid roundabout. In the expected position 0 means that the
// error belongs to the whole project, or to a leg as a whole, rather than to one segment.
TEST(SimulazioneSegmenti, ErroriNominanoRamoESegmentoENonDannoRisultati) {
    struct Caso {
        const char* nome;
        // Lambdas without captures convert to this plain function pointer, so a new case needs
        // only one more row; one that captures would not compile here.
        void (*guasta)(DatiRotatoria&);
        int ramo, segmento;
        const char* motivo;
    } casi[] = {
        {"segmento nullo", [](DatiRotatoria& d) { d.durataSegmento = 0; }, 0, 0, "durata del segmento"},
        {"finestra vuota", [](DatiRotatoria& d) { d.tempoFinale = d.tempoIniziale; }, 0, 0, "finestra"},
        {"finestra rovesciata", [](DatiRotatoria& d) { d.tempoFinale = d.tempoIniziale - 60; }, 0, 0, "finestra"},
        {"segmenti del ramo", [](DatiRotatoria& d) { d.rami[1].numeroSegmenti = 3; }, 2, 0,
         "segmenti di tempo del ramo"},
        {"flusso negativo", [](DatiRotatoria& d) { d.rami[2].flussoSegmento[1] = -1; }, 3, 2, "negativo"},
        {"flusso mancante", [](DatiRotatoria& d) { d.rami[0].flussoSegmento.pop_back(); }, 1, 0, "mancanti"},
        {"percentile 100", [](DatiRotatoria& d) { d.percentile = 100; }, 1, 1, "percentile"},
        {"flare nulla", [](DatiRotatoria& d) { d.rami[1].geometria.l = 0; }, 2, 0, "svasatura"},
    };
    for (const auto& c : casi) {
        DatiRotatoria d = Uniforme(4);
        Finestra(d, 4, 15, 100);
        // The fault goes in after Finestra, which sets up the window and the flows that several
        // cases then damage.
        c.guasta(d);
        const RisultatiCalcolo r = Calcola_Tempo_Flusso_ST(d, kCostante);
        // The check stops the test at the first case that is wrongly accepted, and the case name
        // in the message tells which row it was.
        ASSERT_FALSE(r.esito.Riuscito()) << c.nome;
        EXPECT_EQ(r.esito.ramo, c.ramo) << c.nome;
        EXPECT_EQ(r.esito.segmento, c.segmento) << c.nome;
        EXPECT_TRUE(r.esito.motivo.contains(QString::fromUtf8(c.motivo)))
            << c.nome << ": " << r.esito.motivo.toStdString();
        EXPECT_FALSE(r.scriveRisultati) << c.nome;
        // A failed run must leave nothing behind that a caller could mistake for results, not even
        // the coefficients of the legs that are in order.
        EXPECT_TRUE(r.risultati.empty() && r.coefficienti.empty() && r.capacitaUltima.empty()) << c.nome;
    }
}

TEST(SimulazioneSegmenti, SegmentoDiUnOraESegmentoUnico) {
    DatiRotatoria d = Uniforme(4);
    Finestra(d, 1, 60, 400); // one segment of one hour
    const RisultatiCalcolo r = Calcola_Tempo_Flusso_ST(d, kCostante);
    ASSERT_TRUE(r.esito.Riuscito()) << r.esito.Descrizione().toStdString();
    // The flow is divided by the length of the segment, not by a fixed quarter of an hour: 400 /
    // 60 is about 6.67 vehicles a minute.
    EXPECT_FLOAT_EQ(r.risultati[0][0].Flusso, 400.0f / 60);
    for (const auto& ramo : r.risultati) EXPECT_TRUE(std::isfinite(ramo[0].Ritardo));
}

TEST(SimulazioneSegmenti, VarianteMarginaleConLaGeometriaDelRamoDaGliStessiRecord) {
    DatiRotatoria d = Uniforme(5);
    Finestra(d, 6, 15, 90);
    // Leg 4 gets a geometry of its own, so that putting the trial geometry on the wrong leg would
    // change the records.
    d.rami[3].geometria = {7.5f, 3.5f, 15, 35, 25, 40};
    for (int s = 0; s < 6; ++s) d.rami[1].flussoSegmento[s] = 40.0f + 13 * s;
    const RisultatiCalcolo base = Calcola_Tempo_Flusso_ST(d, kCostante);
    ASSERT_TRUE(base.esito.Riuscito());
    // Leg numbers of a trial start at 1, so 4 means rami[3], tried here with its own geometry. 0
    // and 9 name no leg of the five, and their geometry of ones must have no effect.
    for (int ramo : {4, 0, 9}) {
        const GeometriaIngresso g = ramo == 4 ? d.rami[3].geometria : GeometriaIngresso{1, 1, 1, 1, 1, 1};
        const RisultatiCalcolo am = Calcola_Tempo_Flusso_ST_AM(d, {ramo, g}, kCostante);
        ASSERT_TRUE(am.esito.Riuscito());
        EXPECT_EQ(am.risultati, base.risultati) << ramo;
        EXPECT_EQ(am.capacitaUltima, base.capacitaUltima) << ramo;
    }
    GeometriaIngresso stretta = d.rami[3].geometria;
    // The entry width falls from 7.5 to 4, which must lower that leg's capacity and raise its
    // delay under the same demand.
    stretta.e = 4;
    const RisultatiCalcolo am = Calcola_Tempo_Flusso_ST_AM(d, {4, stretta}, kCostante);
    ASSERT_TRUE(am.esito.Riuscito());
    EXPECT_LT(am.risultati[3][0].Capacita, base.risultati[3][0].Capacita);
    EXPECT_GT(am.risultati[3][0].Ritardo, base.risultati[3][0].Ritardo);
}

// Records are computed several at a time: whatever a record's place (in a
// group or in the rest at the end), its queue and delay are exactly those of
// the formula on its own saturation and capacity.
TEST(SimulazioneSegmenti, CodaERitardoDellaFormulaInOgniPosizione) {
    // With three legs these give 3, 6, 9, 15 and 21 records. The counts are mostly odd and leave
    // different remainders, so both full groups and leftovers occur.
    for (int segmenti : {1, 2, 3, 5, 7}) { // 3 to 21 records
        DatiRotatoria d = Uniforme(3);
        Finestra(d, segmenti, 15, 0);
        d.percentile = 85;
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < segmenti; ++s) d.rami[i].flussoSegmento[s] = 40.0f + 37.0f * i + 23.0f * s;
        const RisultatiCalcolo r = Calcola_Tempo_Flusso_ST(d, kCostante);
        ASSERT_TRUE(r.esito.Riuscito()) << segmenti;
        const double kappa = -std::log(1.0 - static_cast<double>(0.85f));
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < segmenti; ++s) {
                const RisultatoSegmento& rec = r.risultati[i][s];
                const double x = rec.Saturazione, mu = static_cast<double>(rec.Capacita) / 60.0, QT = 15 * mu;
                // The comparison below is exact, so the order of these operations matters: an
                // algebraically equal form may round differently in the last bit. Everything is
                // computed in double and narrowed to float once, at the end.
                const double L = (QT / 4.0) * ((x - 1.0) + std::sqrt((1.0 - x) * (1.0 - x) + 8.0 * x * kappa / QT));
                const double A = 2.0 + QT - x * QT;
                const double dl = 60.0 * (1.0 / mu + (std::sqrt(A * A + 8.0 * x * QT) - A) / (4.0 * mu));
                EXPECT_EQ(rec.Coda, static_cast<float>(L)) << segmenti << " segments, leg " << i << ", segment " << s;
                EXPECT_EQ(rec.Ritardo, static_cast<float>(dl))
                    << segmenti << " segments, leg " << i << ", segment " << s;
            }
    }
}

// Six and seven legs, asymmetric shares, one entry over its saturated
// capacity: each entry's capacity is its k*F less k*fc times the traffic
// passing it, counted path by path.
TEST(SimulazioneSegmenti, SeiESetteRamiCapacitaDalFlussoCircolante) {
    for (int n : {6, 7}) {
        DatiRotatoria d = Uniforme(n);
        for (int o = 0; o < n; ++o) {
            std::vector<float> w(n);
            float tot = 0;
            // The weights run from 1 to 4, and 0 for returning to the same leg. For six legs and o
            // = 0 they are 0, 3, 1, 3, 1, 3 with total 11, so the shares become 3/11 and 1/11.
            for (int x = 0; x < n; ++x) tot += (w[x] = x == o ? 0.0f : 1.0f + static_cast<float>((o * 5 + x * 2) % 4));
            // The origin is the column and the destination the row; each column adds up to 1 up to
            // rounding. Swapping the indices would send the shares to the wrong legs.
            for (int x = 0; x < n; ++x) d.svolte(x, o) = w[x] / tot;
        }
        d.rami[1].geometria = {7.5f, 3.5f, 15, 35, 25, 40};
        Finestra(d, 3, 15, 0);
        for (int i = 0; i < n; ++i)
            for (int s = 0; s < 3; ++s) d.rami[i].flussoSegmento[s] = 40.0f + 11.0f * i + 25.0f * s;
        // In segment 2 this leg exceeds its limit, so that the minimum below takes the limit for
        // it instead of the demand.
        d.rami[2].flussoSegmento[1] = 1000; // 4000 pcu/h, far above what it can pass
        const RisultatiCalcolo r = Calcola_Tempo_Flusso_ST(d, kCostante);
        ASSERT_TRUE(r.esito.Riuscito()) << r.esito.Descrizione().toStdString();
        for (int s = 0; s < 3; ++s)
            for (int j = 0; j < n; ++j) {
                double qc = 0;
                for (int k = 0; k < n; ++k) {
                    // A leg's own traffic enters at j and is not counted as passing it.
                    if (k == j) continue;
                    const double D = 60.0 * d.rami[k].flussoSegmento[s] / 15;
                    // QuotaPassante gives the share of leg k's traffic that crosses entry j, taken
                    // from the turning matrix. It multiplies the hourly demand or, where lower,
                    // the leg's saturated capacity.
                    qc += QuotaPassante(d.svolte, k, j) * std::min(D, r.capacitaUltima[k]);
                }
                EXPECT_NEAR(r.risultati[j][s].Capacita, r.coefficienti[j].F - r.coefficienti[j].Fc * qc, 0.05)
                    << n << " legs, entry " << j << ", segment " << s;
            }
    }
}

// --- traffic curve -------------------------------------------------------------

DatiRotatoria ConCurva(int n, int segmenti, int durata, std::array<int, 3> dopo, std::array<float, 3> flussi) {
    DatiRotatoria d = Uniforme(n);
    // The counts per segment are zero: these tests feed the demand through tempo and flussoTempo,
    // so a run that read the counts by mistake would show no flow.
    Finestra(d, segmenti, durata, 0);
    for (auto& r : d.rami) {
        // The times in dopo are minutes from the start of the window and may be negative. The
        // flows that go with them are vehicles a minute, not counts per segment.
        for (int c = 0; c < 3; ++c) r.tempo[c] = d.tempoIniziale + dopo[c];
        r.flussoTempo = flussi;
    }
    return d;
}

TEST(SimulazioneCurva, LaCurvaInTreSegmentiDiRetta) {
    // t1 at the start, t2 30 minutes later, t3 at the end: q1, (q1+q2)/2, q2, q3.
    DatiRotatoria d = ConCurva(4, 4, 15, {0, 30, 60}, {10, 20, 6});
    const RisultatiCalcolo r = Calcola_Tempo_Flusso(d, kCostante);
    ASSERT_TRUE(r.esito.Riuscito()) << r.esito.Descrizione().toStdString();
    EXPECT_EQ(r.esito.metodo, QStringLiteral("Calcola_Tempo_Flusso"));
    // The segments start at minutes 0, 15, 30 and 45. The last point applies to the segment that
    // ends at minute 60, so the line falls from 20 at minute 30 to 6 at minute 45.
    const float attesi[4] = {10, 15, 20, 6};
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(r.risultati[i][s].Flusso, attesi[s]) << s;

    // A composition of 80 % cars scales the curve by 0.8.
    for (auto& ramo : d.rami) ramo.composizione = {0, 0, 0, 0, 0, 0, 80};
    const RisultatiCalcolo ridotta = Calcola_Tempo_Flusso(d, kCostante);
    for (int s = 0; s < 4; ++s) EXPECT_FLOAT_EQ(ridotta.risultati[2][s].Flusso, attesi[s] * 0.8f) << s;

    // Any other composition text: no flow, nothing circulates, capacity k*F.
    const RisultatiCalcolo nessuna = Calcola_Tempo_Flusso(d, QStringLiteral("2"));
    ASSERT_TRUE(nessuna.esito.Riuscito());
    for (int i = 0; i < 4; ++i)
        for (const RisultatoSegmento& rec : nessuna.risultati[i]) {
            EXPECT_EQ(rec.Flusso, 0);
            EXPECT_EQ(rec.Ritardo, 0);
            // With nothing circulating, the capacity is F narrowed to float, so the comparison can
            // be exact.
            EXPECT_EQ(rec.Capacita, static_cast<float>(nessuna.coefficienti[i].F));
        }
}

TEST(SimulazioneCurva, DueOreInQuartiDOra) {
    // 10, 20, 10 vehicles a minute at 08:00, 09:00, 10:00 in 15-minute segments.
    // The views' simulation takes the last point as the flow of the segment
    // that ends at 10:00; the marginal trials take the points as they stand.
    DatiRotatoria d = ConCurva(3, 8, 15, {0, 60, 120}, {10, 20, 10});
    // DomandaCurva fills this table by segment and then by leg, in pcu/h: the reverse of
    // risultati, whose flows are also per minute, hence the factor 60 further down.
    std::vector<std::vector<float>> D;
    ASSERT_TRUE(DomandaCurva(d, kCostante, D).Riuscito());
    // From 1200 at minute 60 the line reaches 600 at minute 105, the start of the last segment:
    // three steps of 200.
    const float vista[8] = {600, 750, 900, 1050, 1200, 1000, 800, 600};
    ASSERT_EQ(D.size(), 8u);
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(D[k][1], vista[k], 1e-3) << k;
    const RisultatiCalcolo r = Calcola_Tempo_Flusso(d, kCostante);
    ASSERT_TRUE(r.esito.Riuscito());
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(r.risultati[1][k].Flusso * 60, vista[k], 1e-3) << k;

    // Here the line reaches 600 only at minute 120, after the last segment has started: steps of
    // 150, and the last segment carries 750. The rising half is the same in both.
    const float prova[8] = {600, 750, 900, 1050, 1200, 1050, 900, 750};
    const RisultatiCalcolo am = Calcola_Tempo_Flusso_AM(d, {1, d.rami[0].geometria}, kCostante);
    ASSERT_TRUE(am.esito.Riuscito());
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(am.risultati[1][k].Flusso * 60, prova[k], 1e-3) << k;
    EXPECT_FLOAT_EQ(am.risultati[0][4].Flusso, 20.0f) << "segment 5 carries 20";
}

TEST(SimulazioneCurva, FuoriDallaCurvaNienteDomandaNeCodaNeRitardo) {
    // The curve runs from 08:30 to 09:15 in a window 08:00 - 09:30.
    DatiRotatoria d = ConCurva(4, 6, 15, {30, 45, 75}, {8, 12, 8});
    const RisultatiCalcolo r = Calcola_Tempo_Flusso(d, kCostante);
    ASSERT_TRUE(r.esito.Riuscito());
    // The segments start at 0, 15, 30, 45, 60 and 75 minutes and the curve covers 30 to 75. So
    // segments 1, 2 and 6 lie outside; their capacity is still computed.
    for (int s : {0, 1, 5}) {
        const RisultatoSegmento& rec = r.risultati[0][s];
        EXPECT_EQ(rec.Flusso, 0) << s;
        EXPECT_EQ(rec.Saturazione, 0) << s;
        EXPECT_EQ(rec.Coda, 0) << s;
        EXPECT_EQ(rec.Ritardo, 0) << s;
        EXPECT_GT(rec.Capacita, 0) << s;
    }
    EXPECT_FLOAT_EQ(r.risultati[0][2].Flusso, 8.0f);
    EXPECT_GT(r.risultati[0][2].Ritardo, 0);

    // A curve time before the window start counts backwards.
    DatiRotatoria prima = ConCurva(4, 4, 15, {-30, 30, 60}, {0, 20, 20});
    const RisultatiCalcolo p = Calcola_Tempo_Flusso(prima, kCostante);
    ASSERT_TRUE(p.esito.Riuscito());
    // The first point lies 30 minutes before the window, and the flow rises from 0 to 20 within 60
    // minutes. At the start of the window half of the rise is done, so the flow is 10.
    EXPECT_FLOAT_EQ(p.risultati[0][0].Flusso, 10.0f);
}

TEST(SimulazioneCurva, CurvaAzzerataSuUnOraConSegmentiDiMezzOra) {
    // Times start, end - one segment, end: the second stretch has no segments.
    DatiRotatoria d = ConCurva(3, 2, 30, {0, 30, 60}, {10, 20, 30});
    const RisultatiCalcolo r = Calcola_Tempo_Flusso(d, kCostante);
    ASSERT_TRUE(r.esito.Riuscito()) << r.esito.Descrizione().toStdString();
    EXPECT_FLOAT_EQ(r.risultati[0][0].Flusso, 10.0f);
    // The second stretch would go from minute 30 to 60 - 30 = 30, a length of zero that must not
    // be divided by. The last segment keeps the middle flow 20, and the final 30 does not appear.
    EXPECT_FLOAT_EQ(r.risultati[0][1].Flusso, 20.0f);
}

TEST(SimulazioneCurva, ErroriDellaCurva) {
    DatiRotatoria d = ConCurva(4, 4, 15, {0, 30, 60}, {10, 20, 6});
    // The first time, 40, comes after the second, 30; the error must name leg 3 although the legs
    // before it are in order.
    d.rami[2].tempo = {d.tempoIniziale + 40, d.tempoIniziale + 30, d.tempoIniziale + 60};
    RisultatiCalcolo r = Calcola_Tempo_Flusso(d, kCostante);
    ASSERT_FALSE(r.esito.Riuscito());
    EXPECT_EQ(r.esito.ramo, 3);
    EXPECT_TRUE(r.esito.motivo.contains(QStringLiteral("ordine")));

    d = ConCurva(4, 4, 15, {0, 30, 60}, {10, -20, 6});
    r = Calcola_Tempo_Flusso(d, kCostante);
    ASSERT_FALSE(r.esito.Riuscito());
    // All four legs carry the negative flow, and the first of them is the one named.
    EXPECT_EQ(r.esito.ramo, 1);
}

TEST(SimulazioneCurva, UnaCurvaTuttaFuoriDallaFinestraNonCalcolaNiente) {
    // Window 08:00 - 09:00; the times of leg 2's curve after the window's start.
    struct Caso {
        std::array<int, 3> dopo;
        std::array<float, 3> flussi;
        bool rifiutata;
    };
    // A curve is refused when it carries traffic and no part of it lies inside the window;
    // touching a limit of the window does not count as being inside. Without traffic the same
    // position is accepted.
    const Caso casi[] = {
        {{-60, -30, 0}, {10, 20, 6}, true}, // ends where the window starts
        {{60, 90, 120}, {10, 20, 6}, true}, // starts where it ends
        {{-120, -90, -60}, {0, 0, 0}, false}, // no traffic to lose
        {{-30, 0, 30}, {10, 20, 6}, false}, // half inside
    };
    for (const Caso& k : casi) {
        DatiRotatoria d = ConCurva(4, 4, 15, {0, 30, 60}, {10, 20, 6});
        for (int c = 0; c < 3; ++c) d.rami[1].tempo[c] = d.tempoIniziale + k.dopo[c];
        d.rami[1].flussoTempo = k.flussi;
        const RisultatiCalcolo r = Calcola_Tempo_Flusso(d, kCostante);
        EXPECT_EQ(!r.esito.Riuscito(), k.rifiutata) << k.dopo[0] << " " << r.esito.Descrizione().toStdString();
        // The accepted cases end here: they leave esito without an error, so there is no leg or
        // message to compare.
        if (!k.rifiutata) continue;
        EXPECT_EQ(r.esito.ramo, 2);
        EXPECT_TRUE(r.esito.motivo.contains(QStringLiteral("fuori dalla finestra di modellazione (08:00 - 09:00)")));
        EXPECT_TRUE(r.risultati.empty());
    }
}

TEST(SimulazioneCurva, VarianteMarginale) {
    DatiRotatoria d = ConCurva(4, 8, 15, {0, 60, 120}, {10, 20, 10});
    // The reference is a marginal run that replaces nothing, not the plain curve simulation,
    // because the two read the last point of the curve differently and would not agree.
    const RisultatiCalcolo nessuno = Calcola_Tempo_Flusso_AM(d, {9, {1, 1, 1, 1, 1, 1}}, kCostante);
    const RisultatiCalcolo uguale = Calcola_Tempo_Flusso_AM(d, {2, d.rami[1].geometria}, kCostante);
    ASSERT_TRUE(uguale.esito.Riuscito());
    ASSERT_TRUE(nessuno.esito.Riuscito()) << "a leg outside the project replaces nothing";
    EXPECT_EQ(uguale.risultati, nessuno.risultati);

    // Seven trials of the entry width; each impossible trial fails alone.
    const auto valori = ValoriProva(8, 0.05f);
    // ValoriProva gives seven values centred on the first argument: 8 - 3*0.05 = 7.85 up to 8 +
    // 3*0.05 = 8.15. Index 3 is the unchanged value, so that trial must repeat the run with the
    // leg's own geometry exactly.
    EXPECT_FLOAT_EQ(valori[0], 7.85f);
    EXPECT_FLOAT_EQ(valori[6], 8.15f);
    const auto prove = AnalisiMarginale(d, 1, kCostante, 2, Parametro::LarghezzaIngresso, valori);
    ASSERT_EQ(prove.size(), 7u);
    EXPECT_EQ(prove[3].risultati, uguale.risultati);
    for (int k = 1; k < 7; ++k)
        EXPECT_GT(prove[k].risultati[1][4].Capacita, prove[k - 1].risultati[1][4].Capacita) << k;

    // Mode 2 runs on the segment counts. The radii are -40, -20, 0, 20, 40, 60 and 80, so the
    // first three are impossible; each returns its own error on leg 2 and the other four succeed.
    const auto raggi = AnalisiMarginale(d, 2, kCostante, 2, Parametro::RaggioCurvaturaIngresso, ValoriProva(20, 20));
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(raggi[k].esito.Riuscito(), k >= 3) << k;
        if (k < 3) {
            EXPECT_EQ(raggi[k].esito.ramo, 2);
            EXPECT_TRUE(raggi[k].risultati.empty());
        }
    }
    const auto bilancio = AnalisiMarginale(d, 0, kCostante, 2, Parametro::DiametroInscritto, ValoriProva(60, 1));
    for (const auto& b : bilancio) {
        ASSERT_TRUE(b.esito.Riuscito());
        EXPECT_EQ(b.risultati[1].size(), 8u);
    }
    // Mode 0 also varies the geometry: diameters of 57 and 63 must give leg 2 different saturated
    // capacities, while the records keep all eight segments.
    EXPECT_NE(bilancio[0].capacitaUltima[1], bilancio[6].capacitaUltima[1]);
}

// The seven trials share the checks and the demand of the project: each is
// the run of its own geometry alone, successful or not, in both simulations.
TEST(SimulazioneCurva, OgniProvaMarginaleComeLaSuaSimulazione) {
    struct Caso {
        const char* nome;
        void (*prepara)(DatiRotatoria&);
    } casi[] = {
        {"plain", [](DatiRotatoria&) {}},
        {"curve outside the window",
         [](DatiRotatoria& d) {
             d.rami[2].tempo = {d.tempoIniziale + 30, d.tempoIniziale + 60, d.tempoIniziale + 300};
         }},
        {"no capacity on a leg", [](DatiRotatoria& d) { d.rami[0].condizioniEsterne = 100; }},
        {"negative flow", [](DatiRotatoria& d) { d.rami[3].flussoSegmento[2] = -1; }},
        {"curve out of order", [](DatiRotatoria& d) { d.rami[1].tempo[0] = d.rami[1].tempo[2] + 1; }},
        {"percentile 100", [](DatiRotatoria& d) { d.percentile = 100; }},
    };
    // Some cases damage only the curve and others only the segment counts, yet each is run in both
    // modes. The test does not say which run fails, only that both routes to it agree.
    for (const auto& c : casi) {
        DatiRotatoria d = ConCurva(4, 8, 15, {0, 60, 120}, {10, 20, 10});
        for (int s = 0; s < 8; ++s) d.rami[1].flussoSegmento[s] = 50.0f + 9.0f * s;
        c.prepara(d);
        // A case and a trial can both be faulty, as with percentile 100 and radius -1. The
        // comparison of the descriptions then also fixes which error is reported first.
        const auto valori = ValoriProva(20, 7); // radii -1 .. 41: the first trials fail
        for (int modo : {1, 2}) {
            const auto prove = AnalisiMarginale(d, modo, kCostante, 2, Parametro::RaggioCurvaturaIngresso, valori);
            ASSERT_EQ(prove.size(), 7u);
            for (int k = 0; k < 7; ++k) {
                GeometriaIngresso g = d.rami[1].geometria;
                g.r = valori[k];
                // Mode 1 corresponds to the curve simulation and mode 2 to the one on segment
                // counts. The single run repeats all checks and the demand by itself, which the
                // seven trials do in common.
                const RisultatiCalcolo sola = modo == 1 ? Calcola_Tempo_Flusso_AM(d, {2, g}, kCostante)
                                                        : Calcola_Tempo_Flusso_ST_AM(d, {2, g}, kCostante);
                const RisultatiCalcolo& prova = prove[k];
                const std::string dove =
                    std::string(c.nome) + ", mode " + std::to_string(modo) + ", trial " + std::to_string(k);
                EXPECT_EQ(prova.esito.stato, sola.esito.stato) << dove;
                EXPECT_EQ(prova.esito.metodo, sola.esito.metodo) << dove;
                EXPECT_EQ(prova.esito.Descrizione(), sola.esito.Descrizione()) << dove;
                EXPECT_EQ(prova.esito.DescrizioneAvvisi(), sola.esito.DescrizioneAvvisi()) << dove;
                EXPECT_EQ(prova.risultati, sola.risultati) << dove;
                EXPECT_EQ(prova.capacitaUltima, sola.capacitaUltima) << dove;
                // For the coefficients only the number is compared; their values show indirectly
                // in the capacities of the records, which must be equal.
                EXPECT_EQ(prova.coefficienti.size(), sola.coefficienti.size()) << dove;
                EXPECT_EQ(prova.scriveRisultati, sola.scriveRisultati) << dove;
            }
        }
    }
}

} // namespace
