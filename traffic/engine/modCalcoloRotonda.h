#pragma once
// The engine's procedures on the project objects.
//
// Each one reads the project into plain inputs, computes, and only when the
// run succeeded writes its results into the legs (coefficients,
// CapacitaUltima, and the segment records where the run has them). A failed
// run writes nothing and says why (leg, segment and reason, with the method
// label that the error log uses); a failed run of the project's own
// computations also marks the stored results as failed, so that no view,
// report or export takes an earlier figure for the answer. Runs that complete with warnings (an entry
// with demand and no capacity) write their results; the warnings name leg
// and segment.
//
// The engine reads no form: the passenger-car equivalents are an argument,
// the environmental reduction (RiduzioneCondizioniNotturne), the percentile
// and the bypass-lane positions (CorsiaDX) are project members.
//
// The marginal-analysis trials return their results and leave the project
// exactly as it was.

#include "common/project/clsRotonda.h"
#include "traffic/engine/modCalcolo.h"

#include <QStringList>

namespace modCalcolo {

// The default passenger-car equivalents of the settings file, in the
// category order Autoarticolati .. Autovetture.
Categorie EquivalentiPredefiniti();

// The project as the engine reads it. Segment lengths are whole minutes
// (hours and minutes). A table that is shorter than the window is read as
// far as it goes; the engine reports the missing part.
DatiRotatoria DaProgetto(const clsRotonda& rotonda, const Categorie& veicoliEquivalenti);

// Writes a successful run into the project; false, with nothing written,
// for a failed run or one whose records do not fit the legs.
bool ScriviRisultati(clsRotonda& rotonda, const RisultatiCalcolo& risultati);

// Logs a failed run (and shows it when `mostra`) under its method label.
void SegnalaErrore(const EsitoCalcolo& esito, bool mostra = true);

// ---- whether the stored results may be shown, reported or exported
enum class Calcolo { Simulazione, CapacitaUltima };
enum class StatoRisultati {
    Correnti, // computed by a run that succeeded, from the input as it stands
    NonAggiornati, // not computed, or computed from an earlier input
    Falliti // the last run failed: there are none
};
// The one check every view, report and export makes before it shows results.
StatoRisultati StatoRisultatiProgetto(const clsRotonda& rotonda, Calcolo calcolo = Calcolo::Simulazione);
inline bool RisultatiCorrenti(const clsRotonda& rotonda, Calcolo calcolo = Calcolo::Simulazione) {
    return StatoRisultatiProgetto(rotonda, calcolo) == StatoRisultati::Correnti;
}
// Why results in that state cannot be printed ("" for current ones).
QString TestoStatoRisultati(StatoRisultati stato);

// Marks the project's stored results as those of a failed run.
void SegnaCalcoloFallito(clsRotonda& rotonda);

// Every leg whose entry geometry the computation cannot take, one line each
// with the leg and all its reasons (empty when every leg can be computed).
QStringList GeometrieNonCalcolabili(const clsRotonda& rotonda);

// Each leg's hourly entry flow (FlussoOrario) in passenger-car units, by the
// leg's composition factor: the flow that the saturation index sets against
// the ultimate capacity, which is in passenger-car units too.
std::vector<float> FlussiOrariEquivalenti(const clsRotonda& rotonda, const Categorie& veicoliEquivalenti);

// ---- coefficients
EsitoCalcolo Calcola_Coefficienti_Ingresso(clsRotonda& rotonda);
// The leg `ramo` (1-based; outside 1..n none) takes the six values instead of
// its stored geometry, which stays as it is.
EsitoCalcolo Calcola_Coefficienti_Ingresso_AM(clsRotonda& rotonda, int ramo, float e, float v, float lFlare, float phi,
                                              float r, float D);

// ---- the computations of the views: they write into the project.
EsitoCalcolo Calcola_Capacita_Ultima(clsRotonda& rotonda);
EsitoCalcolo Calcola_Tempo_Flusso_ST(clsRotonda& rotonda, const QString& modoComposizione,
                                     const Categorie& veicoliEquivalenti);
EsitoCalcolo Calcola_Tempo_Flusso(clsRotonda& rotonda, const QString& modoComposizione,
                                  const Categorie& veicoliEquivalenti);
// With the bypass lanes of CorsiaDX (four legs only). The records they write
// are not the project's plain results: RisultatiValidi goes down.
EsitoCalcolo Calcola_Tempo_Flusso_ST_DX(clsRotonda& rotonda, const QString& modoComposizione,
                                        const Categorie& veicoliEquivalenti);
EsitoCalcolo Calcola_Tempo_Flusso_DX(clsRotonda& rotonda, const QString& modoComposizione,
                                     const Categorie& veicoliEquivalenti);
// The simulation that the project's traffic mode chooses (1 curve, 2 per
// segment) with its composition mode; mode 0 computes the ultimate capacity.
EsitoCalcolo CalcolaSimulazione(clsRotonda& rotonda, const Categorie& veicoliEquivalenti);

// ---- marginal analysis: nothing is written into the project.
RisultatiCalcolo Calcola_Bilanciamento_AM(const clsRotonda& rotonda, int ramo, const GeometriaIngresso& prova);
RisultatiCalcolo Calcola_Tempo_Flusso_ST_AM(const clsRotonda& rotonda, int ramo, const GeometriaIngresso& prova,
                                            const QString& modoComposizione, const Categorie& veicoliEquivalenti);
RisultatiCalcolo Calcola_Tempo_Flusso_AM(const clsRotonda& rotonda, int ramo, const GeometriaIngresso& prova,
                                         const QString& modoComposizione, const Categorie& veicoliEquivalenti);

// One trial on the project read once, by DaProgetto, for all the trials of
// an analysis (with the default equivalents for the balance, mode 0, as
// Calcola_Bilanciamento_AM reads it): the computation of the traffic mode,
// with the legs' names. The same result as the three calls above.
RisultatiCalcolo ProvaMarginale(const clsRotonda& rotonda, const DatiRotatoria& dati, int modoTraffico, int ramo,
                                const GeometriaIngresso& prova, const QString& modoComposizione);

// The stored geometry of a leg (1-based).
GeometriaIngresso GeometriaRamo(const clsRamo& ramo);

// The seven trials of one parameter of one leg, by the project's traffic
// and composition modes: the value plus -3 .. 3 times the leg's step.
std::vector<RisultatiCalcolo> AnalisiMarginale(const clsRotonda& rotonda, int ramo, Parametro parametro,
                                               const Categorie& veicoliEquivalenti);

} // namespace modCalcolo
