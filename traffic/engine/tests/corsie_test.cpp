// Right-turn bypass lanes on a four-leg roundabout.

#include "fixture.h"

#include <gtest/gtest.h>

using namespace engine_test;

namespace {

// Composition selectors handed to the engine: "0" reads each leg's composizione, "1" its
// composizioneSegmento.
const QString kCostante = QStringLiteral("0");
const QString kPerSegmento = QStringLiteral("1");

// Four legs, one hour in quarters, leg A sending `quotaAB` of its traffic to B.
DatiRotatoria QuattroRami(float quotaAB, float flussoSegmento) {
    // Only column 0, the traffic leaving A, is rewritten, and it still sums to 1: a quotaAB of
    // 0.25 leaves 0.375 each for C and D. The other legs keep their even thirds.
    DatiRotatoria d = Uniforme(4);
    Finestra(d, 4, 15, flussoSegmento);
    d.svolte(1, 0) = quotaAB;
    d.svolte(2, 0) = (1 - quotaAB) / 2;
    d.svolte(3, 0) = (1 - quotaAB) / 2;
    // The lane's rate comes from this total and not from the segment counts, so it is fixed at 600
    // even when flussoSegmento is 0 for the curve tests.
    for (auto& r : d.rami) r.flussoTotale = 600;
    return d;
}

// Gives every leg a flat three-point curve of q vehicles a minute. The window must be set first,
// because the points are placed from its start and end; the middle one falls at 30 minutes,
// halfway through the hour.
void Curva(DatiRotatoria& d, float q) {
    for (auto& r : d.rami) {
        r.tempo = {d.tempoIniziale, d.tempoIniziale + 30, d.tempoFinale};
        r.flussoTempo = {q, q, q};
    }
}

TEST(CorsieDX, SegmentiTolgonoLaQuotaCostanteDiSvolta) {
    DatiRotatoria d = QuattroRami(0.25f, 150);
    d.corsieDX = {true, false, false, false};
    const RisultatiCalcolo r = Calcola_Tempo_Flusso_ST_DX(d, kCostante);
    ASSERT_TRUE(r.esito.Riuscito()) << r.esito.Descrizione().toStdString();
    EXPECT_EQ(r.esito.metodo, QStringLiteral("Calcola_Tempo_Flusso_ST"));
    // The turning shares are reported as percentages, so 0.25 comes back as 25, and legs without a
    // lane report 0.
    EXPECT_DOUBLE_EQ(r.quoteSvoltaDestra[0], 25.0);
    EXPECT_EQ(r.quoteSvoltaDestra[1], 0.0);
    // b = 0.25 * 600 / (15 * 4) = 2.5 a minute; Q = (150 / 15 - 2.5) * 60 = 450.
    for (int s = 0; s < 4; ++s) EXPECT_FLOAT_EQ(r.risultati[0][s].Flusso, 7.5f) << s;
    for (int s = 0; s < 4; ++s) EXPECT_FLOAT_EQ(r.risultati[1][s].Flusso, 10.0f) << s;

    // The other entries gain capacity through the lighter circulating flow.
    const RisultatiCalcolo senza = Calcola_Tempo_Flusso_ST(d, kCostante);
    EXPECT_GT(r.risultati[1][0].Capacita, senza.risultati[1][0].Capacita);
    EXPECT_EQ(r.capacitaUltima, senza.capacitaUltima) << "the lanes do not enter the balance";
}

TEST(CorsieDX, NessunaCorsiaOQuotaNullaDannoLaSimulazioneSemplice) {
    for (const bool curva : {false, true}) {
        DatiRotatoria d = QuattroRami(0.25f, 150);
        // 150 vehicles in a 15 minute segment are also 10 a minute, so the curve and the segment
        // counts describe the same demand.
        Curva(d, 10);
        const RisultatiCalcolo semplice =
            curva ? Calcola_Tempo_Flusso(d, kCostante) : Calcola_Tempo_Flusso_ST(d, kCostante);
        auto dx = [&](const DatiRotatoria& x) {
            return curva ? Calcola_Tempo_Flusso_DX(x, kCostante) : Calcola_Tempo_Flusso_ST_DX(x, kCostante);
        };
        const RisultatiCalcolo nessuna = dx(d);
        ASSERT_TRUE(nessuna.esito.Riuscito());
        // Compared for exact equality: with no lane switched on, the lane procedures must give the
        // very same records as the plain ones, not merely close ones.
        EXPECT_EQ(nessuna.risultati, semplice.risultati) << curva;
        EXPECT_EQ(nessuna.quoteSvoltaDestra, (std::array<double, 4>{0, 0, 0, 0}));

        d.corsieDX = {false, true, false, false}; // B to C has share 1/3, C to D too
        d.svolte(2, 1) = 0; // B sends nothing to C
        // B's share for C moves to A, so its column still sums to 1 (2/3 + 0 + 1/3). The lane is
        // switched on but takes nothing away.
        d.svolte(0, 1) = 2.0f / 3;
        const RisultatiCalcolo zero = dx(d);
        // The plain run is repeated because the matrix has changed since the first comparison.
        const RisultatiCalcolo base =
            curva ? Calcola_Tempo_Flusso(d, kCostante) : Calcola_Tempo_Flusso_ST(d, kCostante);
        EXPECT_EQ(zero.risultati, base.risultati) << curva;
    }
}

TEST(CorsieDX, CurvaConComposizionePerSegmentoECostante) {
    // Lane A to B with share 0.2 of 600 vehicles in 60 minutes: 2 a minute.
    DatiRotatoria d = QuattroRami(0.2f, 0);
    Curva(d, 10);
    d.corsieDX = {true, false, false, false};
    // The first category counts 3 and the others 1, so 10 % of it and 90 % of the last give 0.1 *
    // 3 + 0.9 * 1 = 1.2.
    d.veicoliEquivalenti = {3, 1, 1, 1, 1, 1, 1};
    d.rami[0].composizioneSegmento.assign(4, Categorie{10, 0, 0, 0, 0, 0, 90}); // f(s) = 1.2
    RisultatiCalcolo r = Calcola_Tempo_Flusso_DX(d, kPerSegmento);
    ASSERT_TRUE(r.esito.Riuscito()) << r.esito.Descrizione().toStdString();
    EXPECT_EQ(r.esito.metodo, QStringLiteral("Calcola_Tempo_Flusso"));
    // Q = (10 - 2) * 60 * f(s) = 480 f(s): Flusso 8 f(s).
    for (int s = 0; s < 4; ++s) EXPECT_NEAR(r.risultati[0][s].Flusso, 8 * 1.2, 1e-5) << s;

    // Constant composition with f = 1.2: the curve is 12, the lane 2.4, Q = 576.
    d.rami[0].composizione = {10, 0, 0, 0, 0, 0, 90};
    // The per-segment composition is still set, with its own factor of 1.2. The constant selector
    // must ignore it; applying both factors would give 8 * 1.44 = 11.52 a minute instead of 9.6.
    r = Calcola_Tempo_Flusso_DX(d, kCostante);
    ASSERT_TRUE(r.esito.Riuscito());
    for (int s = 0; s < 4; ++s) EXPECT_NEAR(r.risultati[0][s].Flusso * 60, 576, 1e-3) << s;
    EXPECT_FLOAT_EQ(r.risultati[2][0].Flusso, 10.0f) << "only the lane's leg loses traffic";
}

TEST(CorsieDX, UnaQuotaSopraIlFlussoLasciaLIngressoVuoto) {
    DatiRotatoria d = QuattroRami(0.5f, 150);
    d.corsieDX = {true, false, false, false};
    // The second quarter brings 10 / 15 = 0.67 vehicles a minute, far less than the 5 the lane
    // would take, so the difference has to stop at zero. The four counts still add up to 600.
    d.rami[0].flussoSegmento = {150, 10, 150, 290}; // 5 a minute to the lane on average
    d.rami[0].flussoTotale = 600;
    const RisultatiCalcolo r = Calcola_Tempo_Flusso_ST_DX(d, kCostante);
    ASSERT_TRUE(r.esito.Riuscito()) << r.esito.Descrizione().toStdString();
    const RisultatoSegmento& quieto = r.risultati[0][1];
    EXPECT_EQ(quieto.Flusso, 0.0f) << "no negative entry flow";
    EXPECT_EQ(quieto.Saturazione, 0.0f);
    EXPECT_EQ(quieto.Coda, 0.0f);
    EXPECT_FLOAT_EQ(quieto.Ritardo, 3600.0f / quieto.Capacita) << "an empty entry: one service time";

    // The same with a curve that falls below the lane's rate.
    DatiRotatoria c = QuattroRami(0.5f, 0);
    Curva(c, 10);
    // The curve falls by 4 a segment to the middle point: 10, 6, 2. The third record starts there,
    // with 2 a minute against 5 for the lane.
    c.rami[0].flussoTempo = {10, 2, 10};
    c.corsieDX = {true, false, false, false};
    const RisultatiCalcolo rc = Calcola_Tempo_Flusso_DX(c, kCostante);
    ASSERT_TRUE(rc.esito.Riuscito());
    EXPECT_EQ(rc.risultati[0][2].Flusso, 0.0f);
    // With the curve an empty entry reports no delay at all, unlike the segment counts above,
    // where one service time remains.
    EXPECT_EQ(rc.risultati[0][2].Ritardo, 0.0f);
    for (const auto& ramo : rc.risultati)
        for (const auto& rec : ramo) EXPECT_GE(rec.Flusso, 0.0f);
}

TEST(CorsieDX, SoloSuQuattroRami) {
    for (int n : {3, 5}) {
        // The data are otherwise complete, so the number of legs is the one thing left to refuse.
        DatiRotatoria d = Uniforme(n);
        Finestra(d, 4, 15, 100);
        d.corsieDX = {true, false, false, false};
        const RisultatiCalcolo r = Calcola_Tempo_Flusso_ST_DX(d, kCostante);
        ASSERT_FALSE(r.esito.Riuscito()) << n;
        EXPECT_TRUE(r.esito.motivo.contains(QStringLiteral("quattro rami")));
        // A refused run must not mark its results for writing.
        EXPECT_FALSE(r.scriveRisultati);
    }
}

} // namespace
