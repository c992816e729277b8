// The engine's procedures on the project objects: what they read, what they
// write, and that a failed run or a marginal trial changes nothing.

#include "traffic/engine/modCalcoloRotonda.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <QFile>

#include <limits>

using namespace modCalcolo;

namespace {

const QString kCostante = QStringLiteral("0");

// Four legs, 08:00 - 09:00 in quarters, an asymmetric matrix in vehicles
// (origin, destination) and rising per-segment counts.
void Prepara(clsRotonda& r) {
    // One row per leg, in the order e, v, l', phi, r, D that MisuraRamo numbers from 1 to 6. Tests
    // below rely on these values: A is the reference entry, B has radius 25 and C has radius 15.
    const float geometria[4][6] = {
        {8, 4, 20, 30, 20, 60}, {7.5f, 3.5f, 15, 35, 25, 40}, {10, 3, 30, 25, 15, 45}, {8, 4, 20, 30, 20, 60}};
    const float matrice[4][4] = {{0, 300, 120, 80}, {200, 0, 50, 250}, {100, 100, 0, 400}, {60, 20, 20, 0}};
    for (int i = 1; i <= 4; ++i) {
        clsRamo& ramo = r.Ramo(i);
        for (int m = 0; m < 6; ++m) ramo.MisuraRamo(m + 1, geometria[i - 1][m]);
        clsDatiTraffico& dt = ramo.DatiTraffico();
        // The loops below write four segments, so the project's default window must have them. A
        // failed ASSERT leaves this helper only; the calling test carries on.
        ASSERT_EQ(dt.NumeroSegmenti(), 4);
        // Leg i counts 60 i vehicles in the first quarter and 15 more in each later one, so B has
        // 120, 135, 150 and 165.
        for (int s = 0; s < 4; ++s) dt.ImpostaFlussoSegmento(60.0f * i + 15.0f * s, s, 0);
        dt.FlussoTempo1(4.0f * i);
        dt.FlussoTempo2(6.0f * i);
        dt.FlussoTempo3(3.0f * i);
        // The total is built from the segments so that the two agree. For A it is 60 + 75 + 90 +
        // 105 = 330, the figure behind the lane rate in the bypass test.
        dt.FlussoTotale(0);
        for (int s = 0; s < 4; ++s) dt.FlussoTotale(dt.FlussoTotale() + dt.FlussoSegmento(s, 0));
    }
    for (int o = 0; o < 4; ++o)
        for (int d = 0; d < 4; ++d) r.MatriceSvolteImposta(matrice[o][d], o, d);
}

// Copies whole legs by value, so a later comparison covers their input, coefficients and records
// together.
std::vector<clsRamo> Copia(const clsRotonda& r) {
    std::vector<clsRamo> v;
    for (int i = 1; i <= r.NumeroRami(); ++i) v.push_back(r.Ramo(i));
    return v;
}

// Compares each leg with its copy. The project must still have the number of legs it had when the
// copy was taken, because the copies are indexed by its current count.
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

    // The expected figures come from the calculation on plain data, fed with the same project. The
    // comparison therefore tests what is read from the project and written back rather than the
    // formulas, and it can ask for exact equality.
    const RisultatiCalcolo atteso =
        modCalcolo::Calcola_Tempo_Flusso_ST(DaProgetto(r, EquivalentiPredefiniti()), kCostante);
    for (int i = 1; i <= 4; ++i) {
        const clsRamo& ramo = r.Ramo(i);
        EXPECT_EQ(ramo.CoeffF(), atteso.coefficienti[i - 1].F);
        EXPECT_EQ(ramo.CoeffFc(), atteso.coefficienti[i - 1].Fc);
        EXPECT_EQ(ramo.CoeffK(), atteso.coefficienti[i - 1].K);
        EXPECT_EQ(ramo.CapacitaUltima(), atteso.capacitaUltima[i - 1]);
        // The project numbers records from 1 and the plain results from 0, so record s matches s -
        // 1.
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(ramo.DatiTraffico().Risultato(s), atteso.risultati[i - 1][s - 1]);
    }
    EXPECT_NEAR(r.Ramo(1).CoeffF(), 1951.024, 1e-3);
    // Leg B counts 135 vehicles in the second quarter: 540 pcu/h, 9 a minute.
    EXPECT_FLOAT_EQ(r.Ramo(2).DatiTraffico().Risultato(2).Flusso, 9.0f);

    // The matrix in vehicles, origin by destination, reaches the engine as
    // shares (destination, origin).
    const DatiRotatoria d = DaProgetto(r, EquivalentiPredefiniti());
    // A sends 300 of its 500 vehicles to B, hence 0.6. Reading the matrix the wrong way round
    // would give 200 / 360.
    EXPECT_FLOAT_EQ(d.svolte(1, 0), 0.6f) << "share of A's traffic leaving at B";
    EXPECT_FLOAT_EQ(d.svolte(3, 2), 400.0f / 600) << "share of C's traffic leaving at D";
}

TEST(RotondaEngine, UnErroreNonToccaIlProgetto) {
    clsRotonda r;
    Prepara(r);
    ASSERT_TRUE(Calcola_Tempo_Flusso_ST(r, kCostante, EquivalentiPredefiniti()).Riuscito());
    r.RisultatiValidi(true);
    // Each case breaks one input and names the leg the error must carry; 0 means that the error
    // concerns the project as a whole. The percentile is a project setting too, yet its error is
    // expected on leg 1.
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
        // A successful run comes first, so that there are real records a failing run could damage.
        ASSERT_TRUE(Calcola_Tempo_Flusso_ST(prova, kCostante, EquivalentiPredefiniti()).Riuscito());
        c.guasta(prova);
        // The copy is taken after the input is broken; otherwise the deliberate change itself
        // would count as a difference.
        const std::vector<clsRamo> prima = Copia(prova);
        const EsitoCalcolo e = Calcola_Tempo_Flusso_ST(prova, kCostante, EquivalentiPredefiniti());
        ASSERT_FALSE(e.Riuscito()) << c.nome;
        EXPECT_EQ(e.ramo, c.ramo) << c.nome;
        EXPECT_EQ(e.metodo, QStringLiteral("Calcola_Tempo_Flusso_ST")) << c.nome;
        // Only errors that belong to a leg start with its name.
        if (c.ramo > 0) {
            EXPECT_TRUE(e.Descrizione().startsWith(prova.Ramo(c.ramo).NomeRamo())) << e.Descrizione().toStdString();
        }
        ComeCopia(prova, prima, c.nome);
        // The records are unchanged but no longer count as valid results.
        EXPECT_FALSE(prova.RisultatiValidi()) << c.nome;
    }
}

TEST(RotondaEngine, UnErroreVaNelRegistroConIlSuoModulo) {
    testsupport::TempDir dir;
    // Sends the log to a temporary folder, so that the test reads its own entry alone.
    SetLoggerConfig({dir.path() + QStringLiteral("/FileLogError.txt"), false, QStringLiteral("KYKLO 2014")});
    clsRotonda r;
    Prepara(r);
    r.Ramo(3).MisuraRamo05(0);
    const EsitoCalcolo e = Calcola_Tempo_Flusso_ST(r, kCostante, EquivalentiPredefiniti());
    ASSERT_FALSE(e.Riuscito());
    // The answerer has to exist before the error is reported, because it takes the place of the
    // message box and records what would have been shown.
    ScopedMsgBoxAnswerer box;
    SegnalaErrore(e);
    ASSERT_EQ(box.Shown().size(), 1u);
    // The title is the configured name followed directly by the failing method, with no space
    // between them.
    EXPECT_EQ(box.Shown()[0].title, QStringLiteral("KYKLO 2014Calcola_Tempo_Flusso_ST"));
    QFile f(EffectiveLogFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Log lines end in CR LF, and the description stands on the fourth line of the entry.
    const QStringList righe = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(righe.size(), 4);
    EXPECT_EQ(righe[3],
              QStringLiteral("Errore nel modulo: modCalcolo - Metodo: Calcola_Tempo_Flusso_ST - Descrizione: ") +
                  e.Descrizione());
    // The logger's settings outlive this test, so they are emptied before the next one runs.
    SetLoggerConfig({});
}

TEST(RotondaEngine, LeProveMarginaliLascianoIlProgettoComEra) {
    for (int modo : {0, 1, 2}) {
        clsRotonda r;
        Prepara(r);
        r.ModoTraffico(modo);
        ASSERT_TRUE(CalcolaSimulazione(r, EquivalentiPredefiniti()).Riuscito()) << modo;
        r.Ramo(2).AnalisiMarginale().Passo(4, 20); // r = 25 with a step of 20: three trials impossible
        // Copied after the step is set, because the step is part of the leg and would otherwise
        // show as a change.
        const std::vector<clsRamo> conPasso = Copia(r);
        // Seven trials step around the leg's own radius, 25 + (k - 3) * 20: -35, -15, 5, 25, 45,
        // 65 and 85. The first two are not positive and fail, each with its own outcome, without
        // stopping the others.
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
            // Trials index legs and records from 0 and the project from 1, so both sides mean leg
            // B in its first segment. In mode 0 the ultimate capacity is compared instead, within
            // a small tolerance.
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
    // Kept so that the last plain run can be shown to bring back the same flow.
    const float flussoSenza = r.Ramo(1).DatiTraffico().Risultato(1).Flusso;
    r.CorsiaDX(1, true); // A to B
    ASSERT_TRUE(Calcola_Tempo_Flusso_ST_DX(r, kCostante, EquivalentiPredefiniti()).Riuscito());
    EXPECT_FALSE(r.RisultatiValidi()) << "the lanes' records are not the project's own results";
    // A sends 60 % of its 330 vehicles to B: 3.3 a minute through the lane.
    EXPECT_NEAR(r.Ramo(1).DatiTraffico().Risultato(1).Flusso, 4 - 3.3, 1e-4);
    EXPECT_NEAR(r.Ramo(1).DatiTraffico().Risultato(4).Flusso, 7 - 3.3, 1e-4);
    // The lane is still switched on, but the plain procedure takes no notice of it. Its run
    // replaces the lane records and makes the results valid again.
    ASSERT_TRUE(Calcola_Tempo_Flusso_ST(r, kCostante, EquivalentiPredefiniti()).Riuscito());
    EXPECT_EQ(r.Ramo(1).DatiTraffico().Risultato(1).Flusso, flussoSenza);
    EXPECT_TRUE(r.RisultatiValidi());
}

TEST(RotondaEngine, CoefficientiConGeometriaDiProva) {
    clsRotonda r;
    Prepara(r);
    ASSERT_TRUE(Calcola_Coefficienti_Ingresso(r).Riuscito());
    EXPECT_NEAR(r.Ramo(2).CoeffF(), 1701.478, 1e-3);
    // The trial's coefficients are written to the leg while its geometry stays, so the two no
    // longer belong together until the stored geometry is computed again.
    ASSERT_TRUE(Calcola_Coefficienti_Ingresso_AM(r, 2, 8, 4, 20, 30, 20, 60).Riuscito());
    EXPECT_NEAR(r.Ramo(2).CoeffF(), 1951.024, 1e-3);
    EXPECT_FLOAT_EQ(r.Ramo(2).MisuraRamo01(), 7.5f) << "the stored geometry stays";
    // A flare length of 0 makes the trial impossible, and the coefficients of the previous trial
    // remain.
    const EsitoCalcolo e = Calcola_Coefficienti_Ingresso_AM(r, 2, 8, 4, 0, 30, 20, 60);
    EXPECT_FALSE(e.Riuscito());
    EXPECT_NEAR(r.Ramo(2).CoeffF(), 1951.024, 1e-3) << "a failed run writes nothing";

    clsRotonda vuota;
    // A project emptied by Azzera gives a failure to the caller and not a list of zero capacities.
    vuota.Azzera();
    EXPECT_FALSE(Calcola_Capacita_Ultima(vuota).Riuscito());
}

TEST(RotondaEngine, LoStatoDeiRisultatiDopoOgniCalcolo) {
    clsRotonda r;
    Prepara(r);
    r.ModoTraffico(2);
    // The lambda holds the project by reference, so each call judges it as it is at that moment;
    // without an argument it asks about the simulation.
    const auto stato = [&](Calcolo c = Calcolo::Simulazione) { return StatoRisultatiProgetto(r, c); };
    EXPECT_EQ(stato(), StatoRisultati::NonAggiornati) << "nothing computed";
    EXPECT_EQ(stato(Calcolo::CapacitaUltima), StatoRisultati::NonAggiornati);
    // The ultimate capacity alone is current for its own view only.
    ASSERT_TRUE(Calcola_Capacita_Ultima(r).Riuscito());
    EXPECT_EQ(stato(Calcolo::CapacitaUltima), StatoRisultati::Correnti);
    EXPECT_EQ(stato(), StatoRisultati::NonAggiornati);
    // The simulation also produces the ultimate capacities, so it makes both views current,
    // whereas the capacity run above served one.
    ASSERT_TRUE(CalcolaSimulazione(r, EquivalentiPredefiniti()).Riuscito());
    EXPECT_EQ(stato(), StatoRisultati::Correnti);
    EXPECT_EQ(stato(Calcolo::CapacitaUltima), StatoRisultati::Correnti);
    // Changing a width from 8 to 9 is enough to make both views out of date, with no calculation
    // in between.
    r.Ramo(1).LarghezzaIngresso(9.0f);
    EXPECT_EQ(stato(), StatoRisultati::NonAggiornati) << "the input changed";
    EXPECT_EQ(stato(Calcolo::CapacitaUltima), StatoRisultati::NonAggiornati);
    EXPECT_TRUE(TestoStatoRisultati(stato()).contains(QString::fromUtf8("non corrispondono ai dati attuali")));

    // A failed run after a successful one: the records stay as they were, but
    // none of them stands, for either view, until a run succeeds again.
    ASSERT_TRUE(CalcolaSimulazione(r, EquivalentiPredefiniti()).Riuscito());
    // The unary plus turns each lambda into a plain function pointer. Without it the two lambdas
    // have different types and the braced list could not be deduced.
    for (auto guasto : {+[](clsRotonda& x) { x.Ramo(3).MisuraRamo05(0); },
                        +[](clsRotonda& x) { x.Ramo(2).DatiTraffico().NumeroSegmenti(3); }}) {
        clsRotonda prova;
        Prepara(prova);
        prova.ModoTraffico(2);
        ASSERT_TRUE(CalcolaSimulazione(prova, EquivalentiPredefiniti()).Riuscito());
        guasto(prova);
        const std::vector<clsRamo> prima = Copia(prova);
        ASSERT_FALSE(CalcolaSimulazione(prova, EquivalentiPredefiniti()).Riuscito());
        ComeCopia(prova, prima, "after the failure");
        EXPECT_EQ(StatoRisultatiProgetto(prova), StatoRisultati::Falliti);
        EXPECT_EQ(StatoRisultatiProgetto(prova, Calcolo::CapacitaUltima), StatoRisultati::Falliti);
        EXPECT_TRUE(TestoStatoRisultati(StatoRisultati::Falliti).contains(QString::fromUtf8("non è riuscito")));
    }
    // The simulation of this project was current until now, so the state that follows comes from
    // the failed capacity run alone.
    r.Ramo(3).MisuraRamo05(0);
    ASSERT_FALSE(Calcola_Capacita_Ultima(r).Riuscito());
    EXPECT_EQ(stato(), StatoRisultati::Falliti) << "the ultimate capacity failing fails the simulation's too";
    // 15 is C's original radius, so the input is again the one that last succeeded. The failure
    // still stands, because a new run has to clear it and not a matching input.
    r.Ramo(3).MisuraRamo05(15);
    EXPECT_EQ(stato(), StatoRisultati::Falliti) << "mended input is not yet a result";
    ASSERT_TRUE(CalcolaSimulazione(r, EquivalentiPredefiniti()).Riuscito());
    EXPECT_EQ(stato(), StatoRisultati::Correnti);
    EXPECT_TRUE(TestoStatoRisultati(stato()).isEmpty());
}

TEST(RotondaEngine, UnProgettoSalvatoDopoUnCalcoloFallitoNonTieneRisultati) {
    clsRotonda r;
    Prepara(r);
    r.ModoTraffico(2);
    ASSERT_TRUE(CalcolaSimulazione(r, EquivalentiPredefiniti()).Riuscito());
    clsRotonda riletta;
    // The project goes through its XML text and back, which shows what a saved file would keep.
    ASSERT_TRUE(riletta.CaricaDaTesto(r.TestoXml()));
    ASSERT_TRUE(riletta.RisultatiValidi());
    ASSERT_NE(riletta.Ramo(1).DatiTraffico().Risultato(1).Capacita, 0.0f) << "a run that stands is kept";
    // Same project, now with a failed run after the good one. Its text must carry the input but
    // neither capacities nor records.
    r.Ramo(3).MisuraRamo05(0);
    ASSERT_FALSE(CalcolaSimulazione(r, EquivalentiPredefiniti()).Riuscito());
    ASSERT_TRUE(riletta.CaricaDaTesto(r.TestoXml()));
    EXPECT_FALSE(riletta.RisultatiValidi());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(riletta.Ramo(i).CapacitaUltima(), 0.0) << i;
        // A record that was not saved reads back as a default one, so nothing from the earlier
        // good run may appear in any field.
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(riletta.Ramo(i).DatiTraffico().Risultato(s), RisultatoSegmento{}) << i;
    }
    EXPECT_FLOAT_EQ(riletta.Ramo(3).MisuraRamo05(), 0.0f) << "the input is kept as it is";
    EXPECT_NE(r.Ramo(1).DatiTraffico().Risultato(1).Capacita, 0.0f) << "in the program the records stay, marked";
}

TEST(RotondaEngine, LeGeometrieCheIlCalcoloNonPrende) {
    clsRotonda r;
    Prepara(r);
    EXPECT_TRUE(GeometrieNonCalcolabili(r).isEmpty());
    // e 2 < v 5, l' 0, r 0, D 5 on leg B; a diameter that overflows on leg D.
    const float rotta[6] = {2, 5, 0, 30, 0, 5};
    // A leg with several faults gives one line listing them together, radius before flare. The
    // narrow entry and the small diameter are not listed, since neither stops the calculation by
    // itself.
    for (int m = 0; m < 6; ++m) r.Ramo(2).MisuraRamo(m + 1, rotta[m]);
    // The exponent (10000 - 60) / 10 = 994 is beyond what a double can hold as a power of e.
    r.Ramo(4).MisuraRamo06(10000);
    const QStringList righe = GeometrieNonCalcolabili(r);
    // One line for each leg that cannot be computed: B and D appear, A and C do not.
    ASSERT_EQ(righe.size(), 2) << righe.join('\n').toStdString();
    EXPECT_EQ(righe[0], QStringLiteral("Geometria Ingresso:Ramo '") + r.Ramo(2).NomeRamo() +
                            QStringLiteral("', raggio di ingresso nullo o negativo, lunghezza di svasatura nulla o "
                                           "negativa."));
    EXPECT_TRUE(righe[1].contains("diametro inscritto fuori campo")) << righe[1].toStdString();
    // The first reason is the engine's own.
    const EsitoCalcolo e = Calcola_Coefficienti_Ingresso(r);
    ASSERT_FALSE(e.Riuscito());
    EXPECT_EQ(e.ramo, 2);
    EXPECT_EQ(e.motivo, QStringLiteral("raggio di ingresso nullo o negativo"));
    // A value that is not finite gives a single general reason instead of one for each formula it
    // would upset.
    const std::vector<QString> motivi = MotiviGeometria({8, 4, 20, 30, 20, std::numeric_limits<float>::infinity()});
    EXPECT_EQ(motivi, std::vector<QString>{QStringLiteral("parametri geometrici non validi")});
    // Here S = 1.6 * (3 - 4) / 20 = -0.08, and 1 + 2S = 0.84 stays well away from zero.
    EXPECT_TRUE(MotiviGeometria({3, 4, 20, 30, 20, 40}).empty()) << "e < v alone still computes";
}

TEST(RotondaEngine, FattoreDiEquivalenzaDelRamo) {
    const Categorie eq = EquivalentiPredefiniti();
    // The data are filled in by hand, without a project, so each case can change one leg's
    // composition or flows. The window is 480 to 540 minutes, four segments of 15.
    DatiRotatoria d;
    d.veicoliEquivalenti = eq;
    d.tempoIniziale = 480;
    d.tempoFinale = 540;
    d.durataSegmento = 15;
    d.rami.resize(3);
    d.svolte = MatriceSingola(3);
    for (DatiRamo& r : d.rami) {
        r.composizione = {0, 0, 0, 0, 0, 0, 100};
        r.numeroSegmenti = 4;
        r.flussoSegmento = {100, 100, 100, 100};
        r.composizioneSegmento.assign(4, Categorie{0, 0, 0, 0, 0, 0, 100});
        r.tempo = {480, 510, 540};
        r.flussoTempo = {5, 5, 5};
    }
    // Cars only: exactly 1, in every mode.
    for (int modo : {1, 2})
        for (const char* comp : {"0", "1"}) EXPECT_EQ(FattoreEquivalenza(d, 0, modo, comp), 1.0f) << modo << comp;
    // Constant: 10 % articulated lorries (2.5) and 90 % cars.
    d.rami[0].composizione = {10, 0, 0, 0, 0, 0, 90};
    EXPECT_FLOAT_EQ(FattoreEquivalenza(d, 0, 2, "0"), 1.15f);
    // Per segment, each segment's factor weighted by its vehicles: the last
    // quarter half lorries with trailer (2.0), so its factor is 1.5.
    d.rami[1].composizioneSegmento[3] = {0, 50, 0, 0, 0, 0, 50};
    EXPECT_FLOAT_EQ(FattoreEquivalenza(d, 1, 2, "1"), (3 * 100 * 1.0f + 100 * 1.5f) / 400);
    d.rami[1].flussoSegmento = {0, 0, 100, 300};
    EXPECT_FLOAT_EQ(FattoreEquivalenza(d, 1, 2, "1"), (100 * 1.0f + 300 * 1.5f) / 400);
    // No vehicles to weigh by: the plain mean.
    d.rami[1].flussoSegmento = {0, 0, 0, 0};
    EXPECT_FLOAT_EQ(FattoreEquivalenza(d, 1, 2, "1"), (3 * 1.0f + 1.5f) / 4);
    // With the curve the weights are its flows at the segments' starts.
    d.rami[2].composizioneSegmento[0] = {100, 0, 0, 0, 0, 0, 0}; // articulated lorries (2.5) first
    // The curve falls from 10 to 5 over the first two segments and then stays flat. The lorries
    // come in the busiest segment, so the factor is 42.5 / 27.5, about 1.55, where a plain mean
    // would give 1.375.
    d.rami[2].flussoTempo = {10, 5, 5};
    // Points 0..3: 10, 7.5, 5, 5 vehicles a minute.
    EXPECT_FLOAT_EQ(FattoreEquivalenza(d, 2, 1, "1"), (10 * 2.5f + 7.5f + 5 + 5) / 27.5f);
    // Zero is the answer where no factor exists, since a real composition gives a positive one;
    // callers can tell the cases apart without a separate error.
    EXPECT_EQ(FattoreEquivalenza(d, 2, 1, "x"), 0.0f) << "a composition that gives no demand";
    EXPECT_EQ(FattoreEquivalenza(d, 5, 1, "0"), 0.0f) << "no such leg";
}

} // namespace
