// The engine's procedures on the project objects: what they read, what they
// write, and that a failed run or a marginal trial changes nothing.

#include "traffic/engine/modCalcoloRotonda.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace modCalcolo;

namespace {

const QString kCostante = QStringLiteral("0");

// Four legs, 08:00 - 09:00 in quarters, an asymmetric matrix in vehicles
// (origin, destination) and rising per-segment counts.
void Prepara(clsRotonda& r) {
    const float geometria[4][6] = {
        {8, 4, 20, 30, 20, 60}, {7.5f, 3.5f, 15, 35, 25, 40}, {10, 3, 30, 25, 15, 45}, {8, 4, 20, 30, 20, 60}};
    const float matrice[4][4] = {{0, 300, 120, 80}, {200, 0, 50, 250}, {100, 100, 0, 400}, {60, 20, 20, 0}};
    for (int i = 1; i <= 4; ++i) {
        clsRamo& ramo = r.Ramo(i);
        for (int m = 0; m < 6; ++m) ramo.MisuraRamo(m + 1, geometria[i - 1][m]);
        clsDatiTraffico& dt = ramo.DatiTraffico();
        ASSERT_EQ(dt.NumeroSegmenti(), 4);
        for (int s = 0; s < 4; ++s) dt.ImpostaFlussoSegmento(60.0f * i + 15.0f * s, s, 0);
        dt.FlussoTempo1(4.0f * i);
        dt.FlussoTempo2(6.0f * i);
        dt.FlussoTempo3(3.0f * i);
        dt.FlussoTotale(0);
        for (int s = 0; s < 4; ++s) dt.FlussoTotale(dt.FlussoTotale() + dt.FlussoSegmento(s, 0));
    }
    for (int o = 0; o < 4; ++o)
        for (int d = 0; d < 4; ++d) r.MatriceSvolteImposta(matrice[o][d], o, d);
}

std::vector<clsRamo> Copia(const clsRotonda& r) {
    std::vector<clsRamo> v;
    for (int i = 1; i <= r.NumeroRami(); ++i) v.push_back(r.Ramo(i));
    return v;
}

void ComeCopia(const clsRotonda& r, const std::vector<clsRamo>& copia, const char* dove) {
    for (int i = 1; i <= r.NumeroRami(); ++i) EXPECT_TRUE(r.Ramo(i) == copia[i - 1]) << dove << ": leg " << i;
}

TEST(RotondaEngine, LaSimulazioneScriveCoefficientiCapacitaERecord) {
    clsRotonda r;
    Prepara(r);
    r.ModoTraffico(2);
    const EsitoCalcolo e = CalcolaSimulazione(r, EquivalentiPredefiniti());
    ASSERT_TRUE(e.Riuscito()) << e.Descrizione().toStdString();
    EXPECT_TRUE(r.RisultatiValidi());

    const RisultatiCalcolo atteso =
        modCalcolo::Calcola_Tempo_Flusso_ST(DaProgetto(r, EquivalentiPredefiniti()), kCostante);
    for (int i = 1; i <= 4; ++i) {
        const clsRamo& ramo = r.Ramo(i);
        EXPECT_EQ(ramo.CoeffF(), atteso.coefficienti[i - 1].F);
        EXPECT_EQ(ramo.CoeffFc(), atteso.coefficienti[i - 1].Fc);
        EXPECT_EQ(ramo.CoeffK(), atteso.coefficienti[i - 1].K);
        EXPECT_EQ(ramo.CapacitaUltima(), atteso.capacitaUltima[i - 1]);
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(ramo.DatiTraffico().Risultato(s), atteso.risultati[i - 1][s - 1]);
    }
    EXPECT_NEAR(r.Ramo(1).CoeffF(), 1951.024, 1e-3);
    // Leg B counts 135 vehicles in the second quarter: 540 pcu/h, 9 a minute.
    EXPECT_FLOAT_EQ(r.Ramo(2).DatiTraffico().Risultato(2).Flusso, 9.0f);

    // The matrix in vehicles, origin by destination, reaches the engine as
    // shares (destination, origin).
    const DatiRotatoria d = DaProgetto(r, EquivalentiPredefiniti());
    EXPECT_FLOAT_EQ(d.svolte(1, 0), 0.6f) << "share of A's traffic leaving at B";
    EXPECT_FLOAT_EQ(d.svolte(3, 2), 400.0f / 600) << "share of C's traffic leaving at D";
}

TEST(RotondaEngine, UnErroreNonToccaIlProgetto) {
    clsRotonda r;
    Prepara(r);
    ASSERT_TRUE(Calcola_Tempo_Flusso_ST(r, kCostante, EquivalentiPredefiniti()).Riuscito());
    r.RisultatiValidi(true);
    struct Caso {
        const char* nome;
        void (*guasta)(clsRotonda&);
        int ramo;
    } casi[] = {
        {"raggio nullo", [](clsRotonda& x) { x.Ramo(3).MisuraRamo05(0); }, 3},
        {"segmenti del ramo", [](clsRotonda& x) { x.Ramo(2).DatiTraffico().NumeroSegmenti(3); }, 2},
        {"segmento nullo", [](clsRotonda& x) { x.MinutiSegmento(0); }, 0},
        {"percentile 100", [](clsRotonda& x) { x.Percentile(100); }, 1},
    };
    for (const auto& c : casi) {
        clsRotonda prova;
        Prepara(prova);
        ASSERT_TRUE(Calcola_Tempo_Flusso_ST(prova, kCostante, EquivalentiPredefiniti()).Riuscito());
        c.guasta(prova);
        const std::vector<clsRamo> prima = Copia(prova);
        const EsitoCalcolo e = Calcola_Tempo_Flusso_ST(prova, kCostante, EquivalentiPredefiniti());
        ASSERT_FALSE(e.Riuscito()) << c.nome;
        EXPECT_EQ(e.ramo, c.ramo) << c.nome;
        EXPECT_EQ(e.metodo, QStringLiteral("Calcola_Tempo_Flusso_ST")) << c.nome;
        if (c.ramo > 0) {
            EXPECT_TRUE(e.Descrizione().startsWith(prova.Ramo(c.ramo).NomeRamo())) << e.Descrizione().toStdString();
        }
        ComeCopia(prova, prima, c.nome);
        EXPECT_FALSE(prova.RisultatiValidi()) << c.nome;
    }
}

TEST(RotondaEngine, UnErroreVaNelRegistroConIlSuoModulo) {
    testsupport::TempDir dir;
    SetLoggerConfig({dir.path() + QStringLiteral("/FileLogError.txt"), false, QStringLiteral("KYKLO 2014")});
    clsRotonda r;
    Prepara(r);
    r.Ramo(3).MisuraRamo05(0);
    const EsitoCalcolo e = Calcola_Tempo_Flusso_ST(r, kCostante, EquivalentiPredefiniti());
    ASSERT_FALSE(e.Riuscito());
    ScopedMsgBoxAnswerer box;
    SegnalaErrore(e);
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].title, QStringLiteral("KYKLO 2014Calcola_Tempo_Flusso_ST"));
    QFile f(EffectiveLogFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList righe = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(righe.size(), 4);
    EXPECT_EQ(righe[3],
              QStringLiteral("Errore nel modulo: modCalcolo - Metodo: Calcola_Tempo_Flusso_ST - Descrizione: ") +
                  e.Descrizione());
    SetLoggerConfig({});
}

TEST(RotondaEngine, LeProveMarginaliLascianoIlProgettoComEra) {
    for (int modo : {0, 1, 2}) {
        clsRotonda r;
        Prepara(r);
        r.ModoTraffico(modo);
        ASSERT_TRUE(CalcolaSimulazione(r, EquivalentiPredefiniti()).Riuscito()) << modo;
        r.Ramo(2).AnalisiMarginale().Passo(4, 20); // r = 25 with a step of 20: three trials impossible
        const std::vector<clsRamo> conPasso = Copia(r);
        const auto prove = AnalisiMarginale(r, 2, Parametro::RaggioCurvaturaIngresso, EquivalentiPredefiniti());
        ASSERT_EQ(prove.size(), 7u);
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(prove[k].esito.Riuscito(), k >= 2) << modo << " trial " << k; // 25 - 20 = 5 still works
            if (!prove[k].esito.Riuscito()) {
                EXPECT_TRUE(prove[k].esito.Descrizione().startsWith(QStringLiteral("Ramo B"))) << k;
            }
        }
        ComeCopia(r, conPasso, "after the trials");
        // The middle trial is the leg's own geometry.
        if (modo == 2) {
            EXPECT_EQ(prove[3].risultati[1][0], r.Ramo(2).DatiTraffico().Risultato(1));
        } else if (modo == 0) {
            EXPECT_NEAR(prove[3].capacitaUltima[1], r.Ramo(2).CapacitaUltima(), 0.01);
        }
    }
}

TEST(RotondaEngine, CorsieDallaPosizioneNelProgetto) {
    clsRotonda r;
    Prepara(r);
    r.ModoTraffico(2);
    const EsitoCalcolo senza = Calcola_Tempo_Flusso_ST(r, kCostante, EquivalentiPredefiniti());
    ASSERT_TRUE(senza.Riuscito());
    const float flussoSenza = r.Ramo(1).DatiTraffico().Risultato(1).Flusso;
    r.CorsiaDX(1, true); // A to B
    ASSERT_TRUE(Calcola_Tempo_Flusso_ST_DX(r, kCostante, EquivalentiPredefiniti()).Riuscito());
    EXPECT_FALSE(r.RisultatiValidi()) << "the lanes' records are not the project's own results";
    // A sends 60 % of its 330 vehicles to B: 3.3 a minute through the lane.
    EXPECT_NEAR(r.Ramo(1).DatiTraffico().Risultato(1).Flusso, 4 - 3.3, 1e-4);
    EXPECT_NEAR(r.Ramo(1).DatiTraffico().Risultato(4).Flusso, 7 - 3.3, 1e-4);
    ASSERT_TRUE(Calcola_Tempo_Flusso_ST(r, kCostante, EquivalentiPredefiniti()).Riuscito());
    EXPECT_EQ(r.Ramo(1).DatiTraffico().Risultato(1).Flusso, flussoSenza);
    EXPECT_TRUE(r.RisultatiValidi());
}

TEST(RotondaEngine, CoefficientiConGeometriaDiProva) {
    clsRotonda r;
    Prepara(r);
    ASSERT_TRUE(Calcola_Coefficienti_Ingresso(r).Riuscito());
    EXPECT_NEAR(r.Ramo(2).CoeffF(), 1701.478, 1e-3);
    ASSERT_TRUE(Calcola_Coefficienti_Ingresso_AM(r, 2, 8, 4, 20, 30, 20, 60).Riuscito());
    EXPECT_NEAR(r.Ramo(2).CoeffF(), 1951.024, 1e-3);
    EXPECT_FLOAT_EQ(r.Ramo(2).MisuraRamo01(), 7.5f) << "the stored geometry stays";
    const EsitoCalcolo e = Calcola_Coefficienti_Ingresso_AM(r, 2, 8, 4, 0, 30, 20, 60);
    EXPECT_FALSE(e.Riuscito());
    EXPECT_NEAR(r.Ramo(2).CoeffF(), 1951.024, 1e-3) << "a failed run writes nothing";

    clsRotonda vuota;
    vuota.Azzera();
    EXPECT_FALSE(Calcola_Capacita_Ultima(vuota).Riuscito());
}

} // namespace
