#pragma once
// The capacity engine: Kimber entry coefficients, the passage matrix and its
// helpers, the all-saturated balance and the queue-and-delay simulations.
//
// Everything here works on plain inputs (DatiRotatoria) and returns its results
// whole (RisultatiCalcolo): nothing is written anywhere until the caller takes
// a result whose status is not an error, so a failed run leaves no half results.
// The entry points that read and write the project objects are in
// modCalcoloRotonda.h.
//
// Legs are 0-based here, cyclic in the direction of circulation; statuses name
// legs and segments 1-based, as the user sees them.
//
// Precision: coefficients in double; matrices, balances, demands, capacities
// and the stored results in float, each step rounded in the order written
// (the build has no fused multiply-add); queue and delay in double, rounded to
// float when stored.

#include "common/project/RisultatoSegmento.h"
#include "traffic/engine/EsitoCalcolo.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace modCalcolo {

// ---------------------------------------------------------------------------
// Small square matrices (n <= 8), indexed (first, second) from 0.

template <typename T>
class Matrice {
public:
    static constexpr int kMax = 8;
    Matrice() = default;
    explicit Matrice(int n) : n_(n) {}
    int n() const { return n_; }
    T& operator()(int i, int j) { return a_[i * kMax + j]; }
    T operator()(int i, int j) const { return a_[i * kMax + j]; }
    bool operator==(const Matrice&) const = default;

private:
    int n_ = 0;
    std::array<T, kMax * kMax> a_{};
};

using MatriceSingola = Matrice<float>;

// ---------------------------------------------------------------------------
// Inputs.

// The six entry parameters of a leg (MisuraRamo01 .. MisuraRamo06).
struct GeometriaIngresso {
    float e = 0; // entry width, m
    float v = 0; // approach half-width, m
    float l = 0; // effective flare length l', m
    float phi = 0; // entry (conflict) angle, degrees
    float r = 0; // entry radius, m
    float D = 0; // inscribed circle diameter, m
};

constexpr int kCategorie = 7; // Autoarticolati .. Autovetture
using Categorie = std::array<float, kCategorie>;

struct DatiRamo {
    GeometriaIngresso geometria;
    bool attraversamentoPedonale = false;
    float incidenzaPedonale = 0; // Rp, percent, used only with a crossing
    float condizioniEsterne = 0; // Re, percent, always applied (may be negative)

    // Traffic curve: three times of day (whole minutes) and the flows there,
    // vehicles per minute.
    std::array<int, 3> tempo{};
    std::array<float, 3> flussoTempo{};
    float flussoTotale = 0; // vehicles over the window

    int numeroSegmenti = 0; // segments the leg's results hold
    std::vector<float> flussoSegmento; // vehicles counted per segment

    Categorie composizione{}; // constant composition, percent
    std::vector<Categorie> composizioneSegmento; // per segment (shares or counts)
};

// The six parameters in the order of the marginal analysis.
enum class Parametro {
    LarghezzaIngresso,
    SemiLarghezzaAccesso,
    LunghezzaSvasatura,
    AngoloConflitto,
    RaggioCurvaturaIngresso,
    DiametroInscritto
};

struct DatiRotatoria {
    std::vector<DatiRamo> rami;
    // Turning shares, element (x, y) = share of leg y's entering traffic that
    // leaves at leg x (destination, origin).
    MatriceSingola svolte;
    int tempoIniziale = 0; // minutes of the day
    int tempoFinale = 0;
    int durataSegmento = 0; // whole minutes
    float percentile = 95; // percent
    bool condizioniNotturne = false; // environmental reduction on
    int riduzioneNotturna = 5; // Rn, percent
    Categorie veicoliEquivalenti{1, 1, 1, 1, 1, 1, 1};
    std::array<bool, 4> corsieDX{}; // chosen bypass-lane positions AB, BC, CD, DA

    int NumeroRami() const { return static_cast<int>(rami.size()); }
};

// One leg's geometry replaced for a trial (the marginal analysis).
struct ProvaGeometria {
    int ramo = 0; // 1-based; outside 1..n replaces nothing
    GeometriaIngresso geometria;
};

// ---------------------------------------------------------------------------
// Outputs.

struct CoefficientiIngresso {
    double K = 0, TD = 0, S = 0, X2 = 0, F = 0, Fc = 0; // F and Fc include k
};

// The per-segment record of the project data (Flusso, Capacita, Saturazione,
// Coda, Ritardo, NonDefinito).
using RisultatoSegmento = ::RisultatoSegmento;

struct RisultatiCalcolo {
    EsitoCalcolo esito;
    std::vector<CoefficientiIngresso> coefficienti; // per leg
    std::vector<double> capacitaUltima; // per leg, pcu per hour
    std::vector<std::vector<RisultatoSegmento>> risultati; // [leg][segment from 0]
    std::array<double, 4> quoteSvoltaDestra{}; // bypass percentages of the run
    bool scriveRisultati = false; // the run replaces the records
};

// ---------------------------------------------------------------------------
// Coefficients.

// Every reason why a geometry gives no coefficients (r <= 0, l' <= 0, a
// diameter out of range, 1 + 2S = 0, a value that is not finite), in the
// order CalcolaCoefficienti tells the first; empty when it gives them.
std::vector<QString> MotiviGeometria(const GeometriaIngresso& g);

// One leg; fails on r <= 0, l' <= 0, 1 + 2S = 0 and on any value that is not finite.
bool CalcolaCoefficienti(const GeometriaIngresso& g, CoefficientiIngresso& out, QString& motivo);

// Every leg, the trial leg from the trial geometry.
EsitoCalcolo Calcola_Coefficienti_Ingresso(const DatiRotatoria& dati, const ProvaGeometria* prova,
                                           std::vector<CoefficientiIngresso>& out);

// ---------------------------------------------------------------------------
// Matrix helpers.

// M(k, j): what entry j loses per unit of flow entering at k; diagonal 1.
// c(j) is the legs' k*fc. With five legs or more the traffic of the third and
// farther upstream legs that passes entry j is counted too.
MatriceSingola Calcola_Matrice_Passaggi(const MatriceSingola& svolte, const std::vector<float>& c);

template <typename T>
T Calcola_Determinante(int n, const Matrice<T>& m);
template <typename T>
Matrice<T> Trasponi_Matrice(int n, const Matrice<T>& m);
// The inverse from the cofactors of t (the transpose of m); false when det is 0
// or a cell is not finite.
template <typename T>
bool Calcola_Matrice_Inversa(int n, const Matrice<T>& m, const Matrice<T>& t, T det, Matrice<T>& out);
template <typename T>
std::vector<T> Prodotto_Vettore_Matrice(int n, const std::vector<T>& v, const Matrice<T>& m);

// Solves b * inverse(m) through the helpers above; false on a singular matrix.
bool RisolviCapacita(int n, const MatriceSingola& m, const std::vector<float>& b, std::vector<float>& out);

struct RettaFlusso {
    float pendenza = 0; // per segment
    float intercetta = 0;
    int16_t segmenti = 0; // N, the segments of the stretch
};

// The line through (0, qa) and (N, qb), N = dur / durataSegmento rounded half
// to even. A stretch of no segments gets slope 0. Fails on a segment length <= 0.
EsitoCalcolo Calcola_Retta_Regressione(int n, const std::vector<float>& qa, const std::vector<float>& qb,
                                       const std::vector<int32_t>& dur, int durataSegmento,
                                       std::vector<RettaFlusso>& out);

// ---------------------------------------------------------------------------
// All-saturated balance (Gauss-Seidel from zero). A is the passage matrix with
// its diagonal ignored. An estimate below 0 is taken as 0: an entry cannot send
// less than nothing. Fails after kMaxIterazioni sweeps or on a value that is
// not finite.

constexpr int kMaxIterazioni = 1000;

// Whether another sweep follows a sweep whose largest change is `delta`.
bool ContinuaIterazione(double delta);

EsitoCalcolo BilanciamentoSingolo(const std::vector<double>& F, const MatriceSingola& A, std::vector<float>& Q);
EsitoCalcolo BilanciamentoDoppio(const std::vector<double>& F, const MatriceSingola& A, std::vector<double>& Q);

// ---------------------------------------------------------------------------
// The computations. `modoComposizione` is "0" (constant), "1" (per segment) or
// anything else (no demand).

RisultatiCalcolo Calcola_Capacita_Ultima(const DatiRotatoria& dati);
RisultatiCalcolo Calcola_Bilanciamento_AM(const DatiRotatoria& dati, const ProvaGeometria& prova);

RisultatiCalcolo Calcola_Tempo_Flusso_ST(const DatiRotatoria& dati, const QString& modoComposizione);
RisultatiCalcolo Calcola_Tempo_Flusso_ST_AM(const DatiRotatoria& dati, const ProvaGeometria& prova,
                                            const QString& modoComposizione);
RisultatiCalcolo Calcola_Tempo_Flusso_ST_DX(const DatiRotatoria& dati, const QString& modoComposizione);

RisultatiCalcolo Calcola_Tempo_Flusso(const DatiRotatoria& dati, const QString& modoComposizione);
RisultatiCalcolo Calcola_Tempo_Flusso_AM(const DatiRotatoria& dati, const ProvaGeometria& prova,
                                         const QString& modoComposizione);
RisultatiCalcolo Calcola_Tempo_Flusso_DX(const DatiRotatoria& dati, const QString& modoComposizione);

// The demand of the traffic curve at each time point 0..N-1, pcu per hour
// (for the views that draw the curve as the engine reads it).
EsitoCalcolo DomandaCurva(const DatiRotatoria& dati, const QString& modoComposizione,
                          std::vector<std::vector<float>>& domanda);

// The passenger-car factor of leg `ramo` (from 0) over the window: that of
// its constant composition, or with a composition per segment the segments'
// factors weighted by the vehicles of each (the counts in traffic mode 2, the
// curve in mode 1; equal weights when there are none). 0 for a composition
// mode that gives no demand. A leg of cars only has exactly 1.
float FattoreEquivalenza(const DatiRotatoria& dati, int ramo, int modoTraffico, const QString& modoComposizione);

// ---------------------------------------------------------------------------
// Marginal analysis: the seven trial values of one parameter (value + k*step,
// k = -3..3) and the runs over them.

std::array<float, 7> ValoriProva(float valore, float passo);
float& ValoreParametro(GeometriaIngresso& g, Parametro p);

// Traffic mode 0 runs the balance, 1 the curve simulation, 2 the per-segment
// simulation. Each trial fails or succeeds alone.
std::vector<RisultatiCalcolo> AnalisiMarginale(const DatiRotatoria& dati, int modoTraffico,
                                               const QString& modoComposizione, int ramo, Parametro parametro,
                                               const std::array<float, 7>& valori);

} // namespace modCalcolo
