/*
 * Checks the roundabout project model through its public calls: defaults of a new project, lookup
 * of legs by number or key, the allowed leg count, and several method names reading one stored
 * value. The later tests cover the per-segment tables, the views of the turning matrix, the flag
 * that marks results as valid, and the level of service derived from a delay. Each test builds its
 * own objects, so none depends on another having run. Refused input is expected to throw
 * vb::Error, not to be clamped or ignored.
 */
#include "common/project/clsRotonda.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

TEST(Rotonda, NewProjectHasFourDefaultLegsDatedToday) {
    // The clock is fixed only around the construction, so the dates checked below must have been
    // taken in the constructor. The time 17:45 is there to show that Data() drops it.
    vb::SetClockForTests([] { return QDateTime(QDate(2026, 3, 14), QTime(17, 45)); });
    clsRotonda r;
    vb::SetClockForTests(nullptr);
    EXPECT_EQ(r.NumeroRami(), 4);
    EXPECT_EQ(r.DataProgetto(), QDate(2026, 3, 14));
    EXPECT_EQ(r.Data(), vb::DateSerial(2026, 3, 14)); // date only, no time part
    EXPECT_EQ(r.MinutiInizio(), 8 * 60);
    EXPECT_EQ(r.MinutiFine(), 9 * 60);
    EXPECT_EQ(r.MinutiCampoSegmento(), 15);
    EXPECT_FLOAT_EQ(r.Percentile(), 95);
    EXPECT_EQ(r.RiduzioneCondizioniNotturne(), 5);
    for (int i = 1; i <= 4; ++i) {
        const clsRamo& g = r.Ramo(i);
        EXPECT_EQ(g.IdRamo(), QStringLiteral("Ramo%1").arg(i));
        // Leg numbers start at 1 and letters at A: leg 1 is "Ramo A", leg 4 is "Ramo D".
        EXPECT_EQ(g.NomeRamo(), QStringLiteral("Ramo ") + QChar('A' + i - 1));
        EXPECT_EQ(g.DatiTraffico().NumeroSegmenti(), 4);
        EXPECT_EQ(g.ComposizioneTraffico().NumeroSegmenti(), 4);
        // MinutiTempo gives start, middle and end of the period, 480, 510 and 540 minutes, not the
        // limits of the four 15-minute segments.
        EXPECT_EQ(g.DatiTraffico().MinutiTempo(0), 8 * 60);
        EXPECT_EQ(g.DatiTraffico().MinutiTempo(1), 8 * 60 + 30);
        EXPECT_EQ(g.DatiTraffico().MinutiTempo(2), 9 * 60);
        EXPECT_FLOAT_EQ(g.ComposizioneTraffico().Autovetture(), 100);
        EXPECT_FLOAT_EQ(g.ComposizioneTraffico().Autoarticolati(), 0);
        EXPECT_EQ(g.CorsieIngresso(), 1);
        EXPECT_FLOAT_EQ(g.AnalisiMarginale().IncidenzaAttraversamentoPedonale(), 4);
    }
}

TEST(Rotonda, RamoAcceptsNumbersKeysAndNodeKeys) {
    clsRotonda r;
    r.NumeroRami(7);
    // With seven legs in place, the number that ends the key picks the leg, whatever text precedes
    // it, and a leading zero is harmless. The number is read whole: "Ramo12" is refused, not taken
    // as leg 2.
    struct Caso {
        QString chiave;
        int atteso;
    } casi[] = {
        {"Ramo1", 1},
        {"Ramo7", 7},
        {"3", 3},
        {"keyCodeRitardi_Out5", 5},
        {"keyDatiTraffico2", 2},
        {"07", 7},
        {"Ramo0", 0},
        {"Ramo8", 0},
        {"Ramo12", 0},
        {"", 0},
        {"RamoX", 0},
        {"-1", 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.chiave.toStdString());
        // An expected value of 0 marks a key that must be refused, since legs count from 1.
        if (c.atteso) {
            EXPECT_EQ(r.Ramo(c.chiave).Numero(), c.atteso);
        } else {
            // EXPECT_THROW would check only the type; the catch also checks the error number and
            // that the message quotes the key.
            try {
                r.Ramo(c.chiave);
                ADD_FAILURE() << "no error";
            } catch (const vb::Error& e) {
                EXPECT_EQ(e.Number(), 9);
                EXPECT_TRUE(e.Description().contains(c.chiave));
            }
        }
    }
    EXPECT_THROW(r.Ramo(0), vb::Error);
    EXPECT_THROW(r.Ramo(8), vb::Error);
    // Comparing addresses proves that the collection and the direct lookup give the same leg, not
    // equal copies.
    EXPECT_EQ(&r.Rami().Item("Ramo4"), &r.Ramo(4));
    EXPECT_EQ(&r.Rami().Item(4), &r.Ramo("keyRamo4"));
    EXPECT_EQ(r.Rami().Count(), 7);
}

TEST(Rotonda, LegCountStaysWithinThreeToSeven) {
    clsRotonda r;
    EXPECT_THROW(r.NumeroRami(2), vb::Error);
    EXPECT_THROW(r.NumeroRami(8), vb::Error);
    // The new name is the marker: going from 4 legs to 3 and then to 5 must bring back the default
    // name, not "Via Roma".
    r.Ramo(4).NomeRamo("Via Roma");
    r.NumeroRami(3);
    EXPECT_THROW(r.Ramo(4), vb::Error);
    r.NumeroRami(5);
    EXPECT_EQ(r.Ramo(4).NomeRamo(), "Ramo D"); // a leg dropped and re-added starts afresh
    r.Azzera();
    EXPECT_EQ(r.NumeroRami(), 0);
    EXPECT_THROW(r.Ramo(1), vb::Error);
    // Adding one leg to an emptied project brings the count to 3, the minimum, not to 1. Adding
    // "Ramo2" afterwards returns the leg that is already there.
    EXPECT_EQ(r.AggiungiRamo("Ramo1").Numero(), 1);
    EXPECT_EQ(r.NumeroRami(), 3);
    EXPECT_EQ(&r.AggiungiRamo("Ramo2"), &r.Ramo(2));
}

TEST(Rotonda, AliasesShareOneStorage) {
    clsRotonda r;
    // The pattern from here on is to write through one name and read through the others, so a
    // second copy of the value would show up as a stale read.
    r.NomeFile("Progetto A");
    EXPECT_EQ(r.NomeProgetto(), "Progetto A");
    r.TipoFlusso(2);
    EXPECT_EQ(r.ModoTraffico(), 2);
    EXPECT_EQ(r.TipoFlussoTraffico(), 2);
    EXPECT_EQ(r.TipoInputTraffico(), 2);
    r.ComposizionePerSegmenti(1);
    EXPECT_EQ(r.ModoComposizione(), 1);
    EXPECT_EQ(r.TipoComposizioneTraffico(), 1);
    r.MatriceInPercentuale(1);
    EXPECT_EQ(r.TipoMatriceSvolte(), 1);
    r.CondizioniAmbientali(true);
    EXPECT_TRUE(r.CondizioniNotturne());
    r.SegmentoTempo(vb::TimeSerial(0, 20, 0));
    EXPECT_EQ(r.MinutiSegmento(), 20);
    EXPECT_EQ(r.DurataSegmento(), r.IntervalloTempo());
    r.OraInizio(vb::TimeSerial(7, 30, 0));
    EXPECT_EQ(r.InizioModellazione(), vb::TimeSerial(7, 30, 0));
    EXPECT_EQ(r.TempoIniziale(), vb::TimeSerial(7, 30, 0));

    clsRamo& g = r.Ramo(2);
    g.Descrizione("Via Verdi");
    EXPECT_EQ(g.NomeRamo(), "Via Verdi");
    g.LarghezzaApproccio(3.7f);
    // Exact equality is right here: the same float is stored and returned, with no arithmetic in
    // between.
    EXPECT_EQ(g.MisuraRamo02(), 3.7f);
    EXPECT_EQ(g.SemiLarghezza(), 3.7f);
    g.RaggioCurvatura(22.5f);
    EXPECT_EQ(g.MisuraRamo05(), 22.5f);
    // These coefficients are doubles. Passing through a float would change 1951.024 and fail the
    // exact comparison.
    g.CoeffKF(1951.024);
    EXPECT_EQ(g.CoeffF(), 1951.024);
    g.CoeffFc(0.600549);
    EXPECT_EQ(g.CoeffKFc(), 0.600549);
    EXPECT_EQ(&g.theDatiTraffico(), &g.DatiTraffico());
    EXPECT_EQ(&g.OpzioniAnalisiMarginale(), &g.AnalisiMarginale());
    g.DatiTraffico().Flusso2(12.5f);
    EXPECT_EQ(g.DatiTraffico().FlussoTempo2(), 12.5f);
    g.DatiTraffico().NumSegmentiTempo(6);
    EXPECT_EQ(g.DatiTraffico().NumeroSegmenti(), 6);
    clsAnalisiMarginale& am = g.AnalisiMarginale();
    am.AttivaRaggioIngresso(true);
    EXPECT_TRUE(am.VariaRaggioCurvaturaIngresso());
    EXPECT_TRUE(am.AnalizzaRaggioCurvaturaIngresso());
    am.VariazioneRaggioIngresso(2.5f);
    EXPECT_EQ(am.PassoRaggioCurvaturaIngresso(), 2.5f);
    am.AttraversamentoPedonale(7);
    EXPECT_EQ(am.IncidenzaAttraversamentoPedonale(), 7);
    clsComposizioneTraffico& c = g.ComposizioneTraffico();
    // The setter takes the value first, then segment and column; the getter takes the same two
    // indexes.
    c.ImpostaValoreSegmento(33, 1, 5);
    EXPECT_EQ(c.PercentualeSegmento(1, 5), 33);
    // The column bound is 7, yet writing to column 7 is refused, as is writing to the segment
    // equal to the count.
    EXPECT_EQ(c.ArraySegmenti().UBound2(), 7);
    EXPECT_THROW(c.ImpostaPercentualeSegmento(1, 0, 7), vb::Error);
    EXPECT_THROW(c.ImpostaPercentualeSegmento(1, c.NumeroSegmenti(), 0), vb::Error);
}

TEST(DatiTraffico, IndexBasesAndCounts) {
    clsDatiTraffico d;
    d.NumeroSegmenti(3);
    // Per-segment flows from 0; the table is 0..N by 0..1.
    d.ImpostaFlussoSegmento(10, 0, 0);
    d.ImpostaFlussoSegmento(30, 2, 0);
    EXPECT_EQ(d.FlussoSegmento(0, 0), 10);
    EXPECT_EQ(d.FlussoSegmento(2, 0), 30);
    const MatriceSingle t = d.FlussiSegmenti();
    // Three segments give rows 0 to 3, one more than is used. That spare row, and column 1, can be
    // read but not written, while an index beyond the table throws on reading too.
    EXPECT_EQ(t.UBound1(), 3);
    EXPECT_EQ(t.UBound2(), 1);
    EXPECT_THROW(d.FlussoSegmento(4, 0), vb::Error);
    EXPECT_THROW(d.ImpostaFlussoSegmento(1, -1, 0), vb::Error);
    EXPECT_THROW(d.FlussoSegmento(0, 2), vb::Error);
    EXPECT_EQ(d.FlussoSegmento(3, 1), 0); // the empty top row and column read as 0
    EXPECT_THROW(d.ImpostaFlussoSegmento(1, 3, 0), vb::Error);
    EXPECT_THROW(d.ImpostaFlussoSegmento(1, 0, 1), vb::Error);

    // Results from 1; record 0 is a zero record.
    RisultatoSegmento r{1.5f, 900, 0.1f, 0.2f, 4.5f};
    // SetIterazione and Risultato write the same set of records, which GetIterazione and
    // RisultatoSegmento read. Record 0 can be read but not written.
    d.SetIterazione(1, r);
    d.Risultato(3, RisultatoSegmento{2, 800, 0.15f, 0.3f, 5});
    EXPECT_EQ(d.GetIterazione(1), r);
    EXPECT_EQ(d.RisultatoSegmento(3).Capacita, 800);
    EXPECT_EQ(d.GetIterazione(0), RisultatoSegmento{});
    EXPECT_THROW(d.SetIterazione(0, r), vb::Error);
    EXPECT_THROW(d.SetIterazione(4, r), vb::Error);
    EXPECT_THROW(d.GetIterazione(4), vb::Error);

    // A new count keeps what still fits.
    d.NumeroSegmenti(2);
    // Going from 3 segments to 2 and then to 4 keeps flow 0 and record 1. The 30 in segment 2 and
    // record 3 were cut off, and come back as zero.
    EXPECT_EQ(d.GetIterazione(1), r);
    EXPECT_EQ(d.FlussoSegmento(0, 0), 10);
    d.NumeroSegmenti(4);
    EXPECT_EQ(d.FlussoSegmento(2, 0), 0);
    EXPECT_EQ(d.GetIterazione(3), RisultatoSegmento{});
    EXPECT_THROW(d.NumeroSegmenti(-1), vb::Error);
    EXPECT_THROW(d.NumeroSegmenti(clsDatiTraffico::kMaxSegmenti + 1), vb::Error);
}

TEST(Rotonda, TurningMatrixViews) {
    clsRotonda r;
    r.NumeroRami(3);
    // Vehicles, asymmetric: leg 0 sends 30 to leg 1 and 10 to leg 2.
    r.MatriceSvolteImposta(30, 0, 1);
    r.MatriceSvolteImposta(10, 0, 2);
    r.MatriceSvolteImposta(50, 1, 2);
    const MatriceSingle grezza = r.MatriceSvolte();
    EXPECT_EQ(grezza.UBound1(), 3);
    EXPECT_EQ(grezza(0, 1), 30);
    EXPECT_EQ(r.MatriceSvolteCella(1, 2), 50);

    MatriceSingle s, t, v;
    r.MatriceSvoltePercentuali(s);
    EXPECT_EQ(s.Righe(), 3);
    // Row 0 adds up to 40, so its shares are 30/40 = 0.75 and 10/40 = 0.25.
    EXPECT_FLOAT_EQ(s(0, 1), 0.75f);
    EXPECT_FLOAT_EQ(s(0, 2), 0.25f);
    EXPECT_FLOAT_EQ(s(1, 2), 1.0f);
    EXPECT_FLOAT_EQ(s(2, 0), 0.0f); // an empty row gives no shares
    r.MatriceSvolte(t); // the engine's view: destination by origin
    // Same shares with the indexes swapped: t(1, 0) is s(0, 1).
    EXPECT_FLOAT_EQ(t(1, 0), 0.75f);
    EXPECT_FLOAT_EQ(t(0, 1), 0.0f);
    EXPECT_FLOAT_EQ(t(2, 1), 1.0f);
    r.MatriceSvolteVeicoli(v);
    EXPECT_EQ(v(0, 1), 30);

    // Percent: shares are the cell over 100, vehicles follow the entry total.
    r.MatricePercentuale(1);
    // Legs count from 1 and matrix rows from 0, so Ramo(1) feeds row 0: 30 percent of 200 is 60
    // vehicles.
    r.Ramo(1).DatiTraffico().FlussoTotale(200);
    r.MatriceSvoltePerc(s);
    EXPECT_FLOAT_EQ(s(0, 1), 0.30f);
    r.MatriceSvolteVeicoli(v);
    EXPECT_FLOAT_EQ(v(0, 1), 60.0f);
    EXPECT_THROW(r.MatriceSvolteImposta(1, 3, 0), vb::Error);
}

TEST(Rotonda, InputChangesClearTheResultsFlagEngineWritesDoNot) {
    clsRotonda r;
    r.RisultatiValidi(true);
    clsRamo& g = r.Ramo(1);
    // These are values the calculation itself writes. If they cleared the flag, a run would
    // invalidate its own results.
    g.CoeffK(1.0);
    g.CapacitaUltima(1500);
    g.DatiTraffico().SetIterazione(1, RisultatoSegmento{1, 2, 3, 4, 5});
    EXPECT_TRUE(r.RisultatiValidi());

    // One change for each kind of input, including those made deep inside a leg's own objects,
    // which must still reach the project's flag.
    const std::function<void(clsRotonda&)> modifiche[] = {
        [](clsRotonda& x) { x.Titolo("t"); },
        [](clsRotonda& x) { x.MatriceSvolteImposta(5, 0, 1); },
        [](clsRotonda& x) { x.MinutiFine(600); },
        [](clsRotonda& x) { x.Ramo(2).MisuraRamo01(5); },
        [](clsRotonda& x) { x.Ramo(3).DatiTraffico().ImpostaFlussoSegmento(4, 0, 0); },
        [](clsRotonda& x) { x.Ramo(4).ComposizioneTraffico().Pullman(2); },
        [](clsRotonda& x) { x.Ramo(1).AnalisiMarginale().CondizioniEsterne(3); },
        [](clsRotonda& x) { x.CorsiaDX(2, true); },
        [](clsRotonda& x) { x.RiduzioneCondizioniNotturne(10); },
    };
    for (size_t i = 0; i < std::size(modifiche); ++i) {
        SCOPED_TRACE(i);
        // The flag is raised again before each change; otherwise the first one would leave it down
        // and the rest would prove nothing.
        r.RisultatiValidi(true);
        modifiche[i](r);
        EXPECT_FALSE(r.RisultatiValidi());
    }
}

TEST(RisultatoSegmento, LevelOfServiceBands) {
    struct Caso {
        float ritardo;
        const char* livello;
    } casi[] = {
        {0, "-"},  {0.04f, "-"}, {0.05f, "A"}, {10, "A"}, {10.04f, "A"}, {10.05f, "B"},
        {15, "B"}, {25, "C"},    {35, "D"},    {50, "E"}, {50.1f, "F"},  {3600, "F"},
    };
    for (const auto& c : casi) EXPECT_EQ(LivelloServizio(c.ritardo), c.livello) << c.ritardo;
    RisultatoSegmento nd;
    // The flag alone must give F, since the delay is left at its default.
    nd.NonDefinito = true;
    EXPECT_EQ(LivelloServizio(nd), "F");
}

TEST(RisultatoSegmento, LevelOfServiceOnTheDelayAsGiven) {
    // No rounding here: the caller passes the value it shows.
    struct Caso {
        // Upper limits belong to the better class: 10 is A and 10.0001 is already B. Only an exact
        // zero gives "-"; 0.01 and even -3 are A.
        double ritardo;
        const char* livello;
    } casi[] = {
        {0, "-"},  {-3, "A"},    {0.01, "A"}, {10, "A"},    {10.0001, "B"}, {15, "B"},    {15.01, "C"},
        {25, "C"}, {25.01, "D"}, {35, "D"},   {35.01, "E"}, {50, "E"},      {50.01, "F"},
    };
    for (const auto& c : casi) EXPECT_EQ(ClassificaLOS(c.ritardo), c.livello) << c.ritardo;
}

} // namespace
