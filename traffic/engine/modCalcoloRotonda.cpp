/*
 * Bridges project objects and the numerical engine: DaProgetto copies a clsRotonda into plain
 * inputs, the engine overloads of the same names compute on them, and the outcome comes back with
 * the legs' names attached. The capacity and flow runs pass through Esegui, which writes through
 * ScriviRisultati and then updates the three flags that StatoRisultatiProgetto reads. The two
 * coefficient runs bypass Esegui: they write coefficients and leave those flags alone. The
 * marginal trials take the project as const and only return their results. Legs and records are
 * numbered from 1 in the project but from 0 in the engine's vectors, so the index shifts by one at
 * each crossing.
 */
#include "traffic/engine/modCalcoloRotonda.h"

#include "common/logger.h"

#include <algorithm>
#include <type_traits>

namespace modCalcolo {

namespace {

std::vector<QString> NomiRami(const clsRotonda& rotonda) {
    std::vector<QString> nomi;
    for (int i = 1; i <= rotonda.NumeroRami(); ++i) nomi.push_back(rotonda.Ramo(i).NomeRamo());
    return nomi;
}

// Accepts either a bare EsitoCalcolo or a result that holds one in `esito`. The branch not taken
// is discarded at compile time, so R needs only the member that its own branch names.
template <typename R>
R ConNomi(R r, const clsRotonda& rotonda) {
    if constexpr (std::is_same_v<R, EsitoCalcolo>)
        r.nomiRami = NomiRami(rotonda);
    else
        r.esito.nomiRami = NomiRami(rotonda);
    return r;
}

// Needs c to be no longer than the number of legs, since nothing is checked here; an empty c
// writes nothing.
void ScriviCoefficienti(clsRotonda& rotonda, const std::vector<CoefficientiIngresso>& c) {
    for (int i = 0; i < static_cast<int>(c.size()); ++i) {
        clsRamo& ramo = rotonda.Ramo(i + 1);
        ramo.CoeffK(c[i].K);
        ramo.CoeffTD(c[i].TD);
        ramo.CoeffS(c[i].S);
        ramo.CoeffX2(c[i].X2);
        ramo.CoeffF(c[i].F);
        ramo.CoeffFc(c[i].Fc);
    }
}

// Runs, writes on success, and returns the status with the legs' names. A
// failure of the project's own computations (not of a bypass-lane variant,
// whose records are never the project's results) marks the results failed.
EsitoCalcolo Esegui(clsRotonda& rotonda, const RisultatiCalcolo& r, bool risultatiPropri) {
    EsitoCalcolo e = r.esito;
    e.nomiRami = NomiRami(rotonda);
    // Success is tested first, so a false from ScriviRisultati can only mean that the shapes do
    // not fit. That outcome is replaced by an error which keeps the method label and the names,
    // and then takes the failure path below.
    if (e.Riuscito() && !ScriviRisultati(rotonda, r)) {
        EsitoCalcolo errore =
            EsitoCalcolo::Errore(QStringLiteral("i risultati non corrispondono ai segmenti di tempo dei rami"));
        errore.metodo = e.metodo;
        errore.nomiRami = e.nomiRami;
        e = errore;
    }
    if (!e.Riuscito()) {
        // A failed bypass-lane run skips this, so the flags of the project's earlier results stay
        // as they were.
        if (risultatiPropri) SegnaCalcoloFallito(rotonda);
        return e;
    }
    rotonda.CalcoloFallito(false);
    // A bypass-lane run has overwritten the segment records, so passing false here withdraws the
    // validity of the plain results. A run with capacities but no records raises only
    // CapacitaUltimaValida and leaves RisultatiValidi as it found it.
    if (r.scriveRisultati)
        rotonda.RisultatiValidi(risultatiPropri);
    else if (!r.capacitaUltima.empty())
        rotonda.CapacitaUltimaValida(true);
    return e;
}

} // namespace

// Used by the runs whose callers supply no equivalents: coefficients, ultimate capacity and
// balance.
Categorie EquivalentiPredefiniti() { return {2.5f, 2.0f, 1.8f, 1.4f, 1.2f, 0.8f, 1.0f}; }

// The fields are filled by position, in the order e, v, lFlare, phi, r, D; a swapped pair would
// still compile.
GeometriaIngresso GeometriaRamo(const clsRamo& r) {
    return {r.MisuraRamo01(), r.MisuraRamo02(), r.MisuraRamo03(), r.MisuraRamo04(), r.MisuraRamo05(), r.MisuraRamo06()};
}

DatiRotatoria DaProgetto(const clsRotonda& rotonda, const Categorie& veicoliEquivalenti) {
    DatiRotatoria d;
    const int n = rotonda.NumeroRami();
    // Without the clamp a negative count would turn into a huge unsigned size.
    d.rami.resize(static_cast<size_t>(std::max(0, n)));
    MatriceSingle t;
    rotonda.MatriceSvolte(t); // (destination, origin)
    d.svolte = MatriceSingola(n);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) d.svolte(x, y) = t(x, y);
    d.tempoIniziale = rotonda.MinutiInizio();
    d.tempoFinale = rotonda.MinutiFine();
    d.durataSegmento = rotonda.MinutiSegmento();
    d.percentile = rotonda.Percentile();
    d.condizioniNotturne = rotonda.CondizioniNotturne();
    d.riduzioneNotturna = rotonda.RiduzioneCondizioniNotturne();
    d.veicoliEquivalenti = veicoliEquivalenti;
    // Four positions are read whatever the number of legs.
    for (int p = 0; p < 4; ++p) d.corsieDX[p] = rotonda.CorsiaDX(p + 1);

    for (int i = 0; i < n; ++i) {
        const clsRamo& ramo = rotonda.Ramo(i + 1);
        DatiRamo& r = d.rami[i];
        r.geometria = GeometriaRamo(ramo);
        r.attraversamentoPedonale = ramo.AttraversamentoPedonale();
        r.incidenzaPedonale = ramo.AnalisiMarginale().IncidenzaAttraversamentoPedonale();
        r.condizioniEsterne = ramo.AnalisiMarginale().CondizioniEsterne();

        const clsDatiTraffico& dt = ramo.DatiTraffico();
        for (int c = 0; c < 3; ++c) r.tempo[c] = dt.MinutiTempo(c);
        r.flussoTempo = {dt.FlussoTempo1(), dt.FlussoTempo2(), dt.FlussoTempo3()};
        r.flussoTotale = dt.FlussoTotale();
        r.numeroSegmenti = dt.NumeroSegmenti();
        r.flussoSegmento.resize(static_cast<size_t>(r.numeroSegmenti));
        // Fetched once before the loop; the flows stand in column 0, one row per segment.
        const MatriceSingle flussi = dt.FlussiSegmenti();
        for (int s = 0; s < r.numeroSegmenti; ++s) r.flussoSegmento[s] = flussi(s, 0);

        const clsComposizioneTraffico& ct = ramo.ComposizioneTraffico();
        for (int k = 0; k < kCategorie; ++k) r.composizione[k] = ct.Percentuale(k);
        // The composition table has its own segment count, which may differ from the traffic's
        // numeroSegmenti, so the two vectors are sized separately.
        const int segmenti = ct.NumeroSegmenti();
        r.composizioneSegmento.resize(static_cast<size_t>(std::max(0, segmenti)));
        // The table whole, rather than cell by cell through its checks.
        const MatriceSingle tabella = ct.PercentualiSegmenti();
        for (int s = 0; s < segmenti; ++s)
            for (int k = 0; k < kCategorie; ++k) r.composizioneSegmento[s][k] = tabella(s, k);
    }
    return d;
}

// All the checks come before the first write, so a refused result leaves no leg half updated.
bool ScriviRisultati(clsRotonda& rotonda, const RisultatiCalcolo& r) {
    if (!r.esito.Riuscito()) return false;
    const int n = rotonda.NumeroRami();
    // An empty vector means that the run has no such figures and is accepted; any other size must
    // match the legs one to one.
    if (!r.coefficienti.empty() && static_cast<int>(r.coefficienti.size()) != n) return false;
    if (!r.capacitaUltima.empty() && static_cast<int>(r.capacitaUltima.size()) != n) return false;
    if (r.scriveRisultati) {
        if (static_cast<int>(r.risultati.size()) != n) return false;
        // Fewer records than segments are accepted, more are not. For a leg with 4 segments, 3
        // records pass and the fourth keeps its earlier values, while 5 refuse the whole result.
        for (int i = 0; i < n; ++i)
            if (static_cast<int>(r.risultati[i].size()) > rotonda.Ramo(i + 1).DatiTraffico().NumeroSegmenti())
                return false;
    }
    ScriviCoefficienti(rotonda, r.coefficienti);
    for (int i = 0; i < static_cast<int>(r.capacitaUltima.size()); ++i)
        rotonda.Ramo(i + 1).CapacitaUltima(r.capacitaUltima[i]);
    if (r.scriveRisultati)
        for (int i = 0; i < n; ++i) {
            clsDatiTraffico& dt = rotonda.Ramo(i + 1).DatiTraffico();
            // Records are numbered from 1: four results at s = 0..3 go to records 1..4.
            for (int s = 0; s < static_cast<int>(r.risultati[i].size()); ++s) dt.Risultato(s + 1, r.risultati[i][s]);
        }
    return true;
}

// Failure outranks both validity flags. For the ultimate capacity either flag is enough; a
// simulation needs RisultatiValidi. With only CapacitaUltimaValida set, the answer is Correnti for
// CapacitaUltima and NonAggiornati for Simulazione.
StatoRisultati StatoRisultatiProgetto(const clsRotonda& rotonda, Calcolo calcolo) {
    if (rotonda.CalcoloFallito()) return StatoRisultati::Falliti;
    const bool validi =
        rotonda.RisultatiValidi() || (calcolo == Calcolo::CapacitaUltima && rotonda.CapacitaUltimaValida());
    return validi ? StatoRisultati::Correnti : StatoRisultati::NonAggiornati;
}

QString TestoStatoRisultati(StatoRisultati stato) {
    switch (stato) {
    case StatoRisultati::Correnti: return QString();
    case StatoRisultati::NonAggiornati:
        return QString::fromUtf8(
            "I risultati del calcolo non corrispondono ai dati attuali del progetto (il calcolo non è stato "
            "eseguito, oppure i dati sono cambiati dopo l'ultimo calcolo).");
    case StatoRisultati::Falliti:
        return QString::fromUtf8(
            "L'ultimo calcolo non è riuscito: non ci sono risultati. Correggere i dati indicati dal messaggio "
            "del calcolo e ripeterlo.");
    }
    // Reached only by a value outside the enumeration. With no default in the switch, compilers
    // can warn when a new state is left without a text.
    return QString();
}

// Lowering both validity flags as well means that a later clearing of CalcoloFallito alone cannot
// bring earlier figures back as current.
void SegnaCalcoloFallito(clsRotonda& rotonda) {
    rotonda.RisultatiValidi(false);
    rotonda.CapacitaUltimaValida(false);
    rotonda.CalcoloFallito(true);
}

QStringList GeometrieNonCalcolabili(const clsRotonda& rotonda) {
    QStringList righe;
    for (int i = 1; i <= rotonda.NumeroRami(); ++i) {
        const clsRamo& ramo = rotonda.Ramo(i);
        const std::vector<QString> motivi = MotiviGeometria(GeometriaRamo(ramo));
        if (motivi.empty()) continue;
        QStringList m;
        for (const QString& x : motivi) m << x;
        // A leg 'Nord' with reasons a and b gives "Geometria Ingresso:Ramo 'Nord', a, b."
        righe << QStringLiteral("Geometria Ingresso:Ramo '") + ramo.NomeRamo() + QStringLiteral("', ") +
                     m.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    return righe;
}

// Multiplies each leg's hourly flow by its equivalence factor, in leg order: 800 vehicles at a
// factor of 1.1 become 880. The factor depends on the project's traffic and composition modes as
// well as on the equivalents.
std::vector<float> FlussiOrariEquivalenti(const clsRotonda& rotonda, const Categorie& veicoliEquivalenti) {
    const DatiRotatoria d = DaProgetto(rotonda, veicoliEquivalenti);
    const QString composizione = QString::number(rotonda.ModoComposizione());
    std::vector<float> q;
    for (int i = 0; i < rotonda.NumeroRami(); ++i)
        q.push_back(rotonda.Ramo(i + 1).DatiTraffico().FlussoOrario() *
                    FattoreEquivalenza(d, i, rotonda.ModoTraffico(), composizione));
    return q;
}

void SegnalaErrore(const EsitoCalcolo& esito, bool mostra) {
    // A run that ended with warnings counts as successful, so its warnings are not logged here.
    if (esito.Riuscito()) return;
    ScriviLogErroreModulo(QStringLiteral("modCalcolo"), esito.numero, esito.metodo, esito.Descrizione(), mostra);
}

// The null pointer means no trial geometry: every leg is computed from its stored measures.
EsitoCalcolo Calcola_Coefficienti_Ingresso(clsRotonda& rotonda) {
    std::vector<CoefficientiIngresso> c;
    EsitoCalcolo e =
        modCalcolo::Calcola_Coefficienti_Ingresso(DaProgetto(rotonda, EquivalentiPredefiniti()), nullptr, c);
    if (e.Riuscito()) ScriviCoefficienti(rotonda, c);
    return ConNomi(e, rotonda);
}

EsitoCalcolo Calcola_Coefficienti_Ingresso_AM(clsRotonda& rotonda, int ramo, float e, float v, float lFlare, float phi,
                                              float r, float D) {
    // The trial values replace the leg's geometry inside the computation only, but the
    // coefficients written afterwards, for all legs, are those of the trial.
    const ProvaGeometria prova{ramo, {e, v, lFlare, phi, r, D}};
    std::vector<CoefficientiIngresso> c;
    EsitoCalcolo esito =
        modCalcolo::Calcola_Coefficienti_Ingresso(DaProgetto(rotonda, EquivalentiPredefiniti()), &prova, c);
    if (esito.Riuscito()) ScriviCoefficienti(rotonda, c);
    return ConNomi(esito, rotonda);
}

EsitoCalcolo Calcola_Capacita_Ultima(clsRotonda& rotonda) {
    return Esegui(rotonda, modCalcolo::Calcola_Capacita_Ultima(DaProgetto(rotonda, EquivalentiPredefiniti())), true);
}

EsitoCalcolo Calcola_Tempo_Flusso_ST(clsRotonda& rotonda, const QString& modo, const Categorie& eq) {
    return Esegui(rotonda, modCalcolo::Calcola_Tempo_Flusso_ST(DaProgetto(rotonda, eq), modo), true);
}

EsitoCalcolo Calcola_Tempo_Flusso(clsRotonda& rotonda, const QString& modo, const Categorie& eq) {
    return Esegui(rotonda, modCalcolo::Calcola_Tempo_Flusso(DaProgetto(rotonda, eq), modo), true);
}

// The false marks the records as not the project's own: success lowers RisultatiValidi, and
// failure leaves the flags untouched.
EsitoCalcolo Calcola_Tempo_Flusso_ST_DX(clsRotonda& rotonda, const QString& modo, const Categorie& eq) {
    return Esegui(rotonda, modCalcolo::Calcola_Tempo_Flusso_ST_DX(DaProgetto(rotonda, eq), modo), false);
}

EsitoCalcolo Calcola_Tempo_Flusso_DX(clsRotonda& rotonda, const QString& modo, const Categorie& eq) {
    return Esegui(rotonda, modCalcolo::Calcola_Tempo_Flusso_DX(DaProgetto(rotonda, eq), modo), false);
}

// The composition mode is passed as decimal text, so 1 becomes "1". Any traffic mode other than 1
// or 2 falls to the ultimate capacity, where neither modo nor eq is used.
EsitoCalcolo CalcolaSimulazione(clsRotonda& rotonda, const Categorie& eq) {
    const QString modo = QString::number(rotonda.ModoComposizione());
    switch (rotonda.ModoTraffico()) {
    case 1: return Calcola_Tempo_Flusso(rotonda, modo, eq);
    case 2: return Calcola_Tempo_Flusso_ST(rotonda, modo, eq);
    default: return Calcola_Capacita_Ultima(rotonda);
    }
}

RisultatiCalcolo Calcola_Bilanciamento_AM(const clsRotonda& rotonda, int ramo, const GeometriaIngresso& g) {
    return ConNomi(modCalcolo::Calcola_Bilanciamento_AM(DaProgetto(rotonda, EquivalentiPredefiniti()), {ramo, g}),
                   rotonda);
}

RisultatiCalcolo Calcola_Tempo_Flusso_ST_AM(const clsRotonda& rotonda, int ramo, const GeometriaIngresso& g,
                                            const QString& modo, const Categorie& eq) {
    return ConNomi(modCalcolo::Calcola_Tempo_Flusso_ST_AM(DaProgetto(rotonda, eq), {ramo, g}, modo), rotonda);
}

RisultatiCalcolo Calcola_Tempo_Flusso_AM(const clsRotonda& rotonda, int ramo, const GeometriaIngresso& g,
                                         const QString& modo, const Categorie& eq) {
    return ConNomi(modCalcolo::Calcola_Tempo_Flusso_AM(DaProgetto(rotonda, eq), {ramo, g}, modo), rotonda);
}

// `dati` must come from this same rotonda, which supplies only the names here; the equivalents are
// already inside `dati`. Unlike CalcolaSimulazione, any mode other than 0 or 1 goes to the
// per-segment run.
RisultatiCalcolo ProvaMarginale(const clsRotonda& rotonda, const DatiRotatoria& dati, int modoTraffico, int ramo,
                                const GeometriaIngresso& g, const QString& modo) {
    const ProvaGeometria prova{ramo, g};
    if (modoTraffico == 0) return ConNomi(modCalcolo::Calcola_Bilanciamento_AM(dati, prova), rotonda);
    if (modoTraffico == 1) return ConNomi(modCalcolo::Calcola_Tempo_Flusso_AM(dati, prova, modo), rotonda);
    return ConNomi(modCalcolo::Calcola_Tempo_Flusso_ST_AM(dati, prova, modo), rotonda);
}

std::vector<RisultatiCalcolo> AnalisiMarginale(const clsRotonda& rotonda, int ramo, Parametro parametro,
                                               const Categorie& eq) {
    // Checked before the leg is accessed. The caller then gets a single failed result instead of
    // the series of trials.
    if (ramo < 1 || ramo > rotonda.NumeroRami()) {
        RisultatiCalcolo r;
        r.esito = EsitoCalcolo::Errore(QStringLiteral("ramo inesistente (%1)").arg(ramo));
        r.esito.metodo = QStringLiteral("AnalisiMarginale");
        return {r};
    }
    const clsRamo& leg = rotonda.Ramo(ramo);
    GeometriaIngresso g = GeometriaRamo(leg);
    const int indice = static_cast<int>(parametro);
    // The enumerator's number also selects the step, so the order of Parametro must match that of
    // the leg's steps. A value of 4 with a step of 0.5 gives trials from 2.5 to 5.5.
    const auto valori = ValoriProva(ValoreParametro(g, parametro), leg.AnalisiMarginale().Passo(indice));
    std::vector<RisultatiCalcolo> out =
        modCalcolo::AnalisiMarginale(DaProgetto(rotonda, eq), rotonda.ModoTraffico(),
                                     QString::number(rotonda.ModoComposizione()), ramo, parametro, valori);
    // Each trial carries its own outcome, so the names are attached to every one, failed trials
    // included.
    for (auto& r : out) r.esito.nomiRami = NomiRami(rotonda);
    return out;
}

} // namespace modCalcolo
