#include "fixture.h"

#include <gtest/gtest.h>

using namespace engine_test;

namespace {

// Uniform roundabouts of the reference entry, each leg's traffic split evenly.
// From five legs on the farther upstream legs load the entry too, so the
// capacities fall below what the two nearest legs alone would leave.
TEST(CapacitaUltima, RotatorieUniformi) {
    struct Caso {
        int n;
        double capacita;
        int iterazioni;
    } casi[] = {
        {3, 1500.47, 6}, {4, 1218.97, 7}, {5, 1026.41, 7}, // 1114.43 with the two nearest legs only
        {6, 886.387, 7}, // 1059.90
        {7, 779.982, 8}, // 1026.41
    };
    for (const auto& c : casi) {
        const RisultatiCalcolo r = Calcola_Capacita_Ultima(Uniforme(c.n));
        ASSERT_TRUE(r.esito.Riuscito()) << r.esito.Descrizione().toStdString();
        EXPECT_EQ(r.esito.iterazioni, c.iterazioni) << c.n << " legs";
        ASSERT_EQ(r.capacitaUltima.size(), static_cast<size_t>(c.n));
        for (double q : r.capacitaUltima) EXPECT_NEAR(q, c.capacita, 0.01) << c.n << " legs";
        EXPECT_NEAR(r.coefficienti[0].F, 1951.024, 1e-3);
        EXPECT_FALSE(r.scriveRisultati) << "the ultimate capacity writes no segment records";
    }
    // Three legs: F / (1 + 0.5 k fc).
    EXPECT_NEAR(Calcola_Capacita_Ultima(Uniforme(3)).capacitaUltima[0], 1951.0244 / (1 + 0.5 * 0.600549), 0.01);
}

TEST(CapacitaUltima, SvolteNulleDannoCoeffFInDueIterazioni) {
    DatiRotatoria d = Uniforme(4);
    d.svolte = MatriceSingola(4);
    d.rami[2].geometria = {7.5f, 3.5f, 15, 35, 25, 40};
    const RisultatiCalcolo r = Calcola_Capacita_Ultima(d);
    ASSERT_TRUE(r.esito.Riuscito());
    EXPECT_EQ(r.esito.iterazioni, 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r.capacitaUltima[i], static_cast<double>(static_cast<float>(r.coefficienti[i].F)));
}

// Asymmetric turning matrices and mixed geometries: the converged capacities
// agree with the system solved apart, path by path. A matrix read the wrong
// way round gives other capacities on these cases.
TEST(CapacitaUltima, SoluzioneDelSistemaAsimmetrico) {
    const float T4[4][4] = {
        {0, 0.5f, 0.125f, 0.25f}, {0.5f, 0, 0.125f, 0.5f}, {0.25f, 0.125f, 0, 0.25f}, {0.25f, 0.375f, 0.75f, 0}};
    for (int n : {4, 5, 6, 7}) {
        DatiRotatoria d = Uniforme(n);
        if (n == 4) {
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 4; ++y) d.svolte(x, y) = T4[x][y];
        } else {
            // Each leg sends most of its traffic to the second leg after it.
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x)
                    d.svolte(x, y) = x == y ? 0.0f : (x == (y + 2) % n ? 0.6f : 0.4f / static_cast<float>(n - 2));
        }
        d.rami[0].geometria = {7.5f, 3.5f, 15, 35, 25, 40};
        d.rami[n - 1].geometria = {10, 3, 30, 25, 15, 45};
        const RisultatiCalcolo r = Calcola_Capacita_Ultima(d);
        ASSERT_TRUE(r.esito.Riuscito()) << n;
        std::vector<double> F(n), fc(n);
        for (int i = 0; i < n; ++i) {
            F[i] = r.coefficienti[i].F;
            fc[i] = r.coefficienti[i].Fc;
        }
        const std::vector<double> atteso = CapacitaRiferimento(d.svolte, F, fc);
        for (int j = 0; j < n; ++j) EXPECT_NEAR(r.capacitaUltima[j], atteso[j], 0.05) << n << " legs, entry " << j;

        // The same matrix read as (origin, destination) would give other figures.
        MatriceSingola rovescia(n);
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) rovescia(x, y) = d.svolte(y, x);
        const std::vector<double> sbagliato = CapacitaRiferimento(rovescia, F, fc);
        double scarto = 0;
        for (int j = 0; j < n; ++j) scarto = std::max(scarto, std::abs(sbagliato[j] - atteso[j]));
        EXPECT_GT(scarto, 5) << n << " legs: the case must tell the orientations apart";
    }
}

TEST(CapacitaUltima, SogliaDiArresto) {
    EXPECT_FALSE(ContinuaIterazione(0.000999));
    EXPECT_TRUE(ContinuaIterazione(0.001));
    EXPECT_TRUE(ContinuaIterazione(static_cast<double>(0.001f)));
    EXPECT_FALSE(ContinuaIterazione(0));
}

TEST(CapacitaUltima, IngressoEsauritoValeZeroEdAvvisa) {
    DatiRotatoria d = Uniforme(3);
    d.rami[0].geometria = {2, 2, 10, 30, 20, 60}; // narrow entry
    d.rami[1].geometria = d.rami[2].geometria = {15, 15, 10, 30, 20, 60};
    d.svolte = MatriceSingola(3);
    d.svolte(1, 0) = 0.5f;
    d.svolte(2, 0) = 0.5f;
    d.svolte(2, 1) = 1; // leg 2 to leg 3 passes nothing
    d.svolte(1, 2) = 1; // leg 3 to leg 2 passes the entry of leg 1
    const RisultatiCalcolo r = Calcola_Capacita_Ultima(d);
    ASSERT_TRUE(r.esito.Riuscito());
    EXPECT_EQ(r.capacitaUltima[0], 0.0) << "no capacity below zero";
    EXPECT_NEAR(r.capacitaUltima[1], r.coefficienti[1].F, 0.01) << "an empty leg takes nothing off the others";
    ASSERT_EQ(r.esito.avvisi.size(), 1u);
    EXPECT_EQ(r.esito.avvisi[0].ramo, 1);
    EXPECT_EQ(r.esito.stato, EsitoCalcolo::Stato::Avviso);
}

TEST(CapacitaUltima, IterazioneCheNonConvergeEUnErrore) {
    // Wide entries on a small ring (k fc about 1.5), each leg's traffic
    // passing the next entry: the sweeps swing for ever.
    DatiRotatoria d = Uniforme(3, {20, 20, 10, 30, 20, 10});
    d.svolte = MatriceSingola(3);
    for (int k = 0; k < 3; ++k) d.svolte((k + 2) % 3, k) = 1;
    for (const RisultatiCalcolo& r : {Calcola_Capacita_Ultima(d), Calcola_Bilanciamento_AM(d, {})}) {
        ASSERT_FALSE(r.esito.Riuscito());
        EXPECT_TRUE(r.esito.motivo.contains(QStringLiteral("non converge"))) << r.esito.motivo.toStdString();
        EXPECT_GE(r.esito.ramo, 1);
        EXPECT_EQ(r.esito.metodo, QStringLiteral("Calcola_Bilanciamento"));
        EXPECT_TRUE(r.capacitaUltima.empty());
        EXPECT_TRUE(r.coefficienti.empty());
    }
}

TEST(CapacitaUltima, ErroriDelProgetto) {
    DatiRotatoria vuota;
    EXPECT_TRUE(Calcola_Capacita_Ultima(vuota).esito.motivo.contains(QStringLiteral("non ha rami")));

    DatiRotatoria due = Uniforme(3);
    due.rami.pop_back();
    EXPECT_FALSE(Calcola_Capacita_Ultima(due).esito.Riuscito());

    DatiRotatoria quota = Uniforme(4);
    quota.svolte(2, 1) = -0.1f;
    const EsitoCalcolo e = Calcola_Capacita_Ultima(quota).esito;
    EXPECT_FALSE(e.Riuscito());
    EXPECT_EQ(e.ramo, 2);

    DatiRotatoria troppo = Uniforme(4);
    troppo.svolte(0, 2) = 0.5f; // leg 3 sends 1/3 + 1/3 + 1/2 of its traffic
    const EsitoCalcolo t = Calcola_Capacita_Ultima(troppo).esito;
    EXPECT_FALSE(t.Riuscito());
    EXPECT_EQ(t.ramo, 3);
    EXPECT_TRUE(t.motivo.contains(QStringLiteral("100%"))) << t.motivo.toStdString();

    DatiRotatoria raggio = Uniforme(4);
    raggio.rami[3].geometria.r = 0;
    const RisultatiCalcolo r = Calcola_Capacita_Ultima(raggio);
    EXPECT_FALSE(r.esito.Riuscito());
    EXPECT_EQ(r.esito.ramo, 4);
    EXPECT_EQ(r.esito.Descrizione(), QStringLiteral("Ramo 4: raggio di ingresso nullo o negativo"));
}

TEST(BilanciamentoAM, ConcordaConLaCapacitaUltimaEScriveIRecord) {
    DatiRotatoria d = Uniforme(4);
    Finestra(d, 4, 15, 100);
    d.rami[2].numeroSegmenti = 0;
    const RisultatiCalcolo base = Calcola_Capacita_Ultima(d);
    const RisultatiCalcolo am = Calcola_Bilanciamento_AM(d, {2, d.rami[1].geometria});
    ASSERT_TRUE(am.esito.Riuscito());
    ASSERT_TRUE(am.scriveRisultati);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(am.capacitaUltima[i], base.capacitaUltima[i], 0.01);
        const size_t attesi = i == 2 ? 0 : 4;
        ASSERT_EQ(am.risultati[i].size(), attesi) << i;
        for (const RisultatoSegmento& rec : am.risultati[i]) {
            EXPECT_EQ(rec.Capacita, static_cast<float>(am.capacitaUltima[i]));
            EXPECT_EQ(rec.Flusso, 0);
            EXPECT_EQ(rec.Saturazione, 0);
            EXPECT_EQ(rec.Coda, 0);
            EXPECT_EQ(rec.Ritardo, 0);
        }
    }

    // A wider entry takes capacity from the others.
    GeometriaIngresso larga = d.rami[1].geometria;
    larga.e = 10;
    const RisultatiCalcolo prova = Calcola_Bilanciamento_AM(d, {2, larga});
    EXPECT_GT(prova.capacitaUltima[1], base.capacitaUltima[1]);
    EXPECT_LT(prova.capacitaUltima[2], base.capacitaUltima[2]);

    // An impossible trial fails alone, naming the leg.
    larga.r = 0;
    const RisultatiCalcolo fallita = Calcola_Bilanciamento_AM(d, {2, larga});
    EXPECT_FALSE(fallita.esito.Riuscito());
    EXPECT_EQ(fallita.esito.ramo, 2);
    EXPECT_TRUE(fallita.risultati.empty());
}

} // namespace
