#include "traffic/engine/modCalcolo.h"

#include "traffic/engine/CodaRitardo.h"

#include "common/vbdate.h"
#include "common/vbnum.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace modCalcolo {

namespace {

const char* const kMetodoBilanciamento = "Calcola_Bilanciamento";
const char* const kMetodoCurva = "Calcola_Tempo_Flusso";
const char* const kMetodoSegmenti = "Calcola_Tempo_Flusso_ST";

// x modulo n in 0 .. n - 1. The passages matrix asks for it in its inner
// loops, always within one turn either side: no division there.
int Ciclo(int x, int n) {
    if (x >= 0 && x < n) return x;
    if (x < 0 && x >= -n) return x + n;
    if (x >= n && x - n < n) return x - n;
    return ((x % n) + n) % n;
}

// Whole-number division rounded toward minus infinity, as Int(a / b) gives it.
int FloorDiv(int a, int b) {
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

bool Finito(float x) { return std::isfinite(x); }

// A time of day of the texts, within one day.
int Ora(int minuti) { return ((minuti % 1440) + 1440) % 1440; }

QString Motivo(const char* testo) { return QString::fromUtf8(testo); }

// --- checks shared by every computation -------------------------------------

EsitoCalcolo ControllaRotatoria(const DatiRotatoria& d) {
    const int n = d.NumeroRami();
    if (n == 0) return EsitoCalcolo::Errore(Motivo("il progetto non ha rami"));
    if (n < 3 || n > 7)
        return EsitoCalcolo::Errore(Motivo("numero di rami non valido (%1): servono da 3 a 7 rami").arg(n));
    if (d.svolte.n() != n)
        return EsitoCalcolo::Errore(Motivo("la matrice delle svolte non corrisponde al numero di rami"));
    for (int y = 0; y < n; ++y) {
        double totale = 0;
        for (int x = 0; x < n; ++x) {
            const float s = d.svolte(x, y);
            if (!Finito(s) || s < 0 || s > 1)
                return EsitoCalcolo::Errore(Motivo("quota di svolta verso il ramo %1 fuori campo (0 - 1)").arg(x + 1),
                                            y + 1);
            totale += s;
        }
        // Percentages typed with two decimals may add up to a little over 100.
        if (totale > 1.005)
            return EsitoCalcolo::Errore(
                Motivo("le quote di svolta del ramo superano il 100% (%1%)").arg(totale * 100, 0, 'f', 2), y + 1);
    }
    return {};
}

EsitoCalcolo ControllaFinestra(const DatiRotatoria& d, int& N) {
    if (d.durataSegmento <= 0) return EsitoCalcolo::Errore(Motivo("durata del segmento di tempo nulla o mancante"));
    const int W = d.tempoFinale - d.tempoIniziale;
    try {
        N = vb::CInt(static_cast<double>(W) / d.durataSegmento);
    } catch (const vb::Error&) {
        return EsitoCalcolo::Errore(Motivo("finestra di modellazione troppo lunga"));
    }
    if (N <= 0) return EsitoCalcolo::Errore(Motivo("finestra di modellazione vuota: la fine non segue l'inizio"));
    for (int i = 0; i < d.NumeroRami(); ++i)
        if (d.rami[i].numeroSegmenti != N)
            return EsitoCalcolo::Errore(
                Motivo("i segmenti di tempo del ramo (%1) non corrispondono a quelli della finestra (%2)")
                    .arg(d.rami[i].numeroSegmenti)
                    .arg(N),
                i + 1);
    return {};
}

int ModoComposizione(const QString& testo) {
    if (testo == QLatin1String("0")) return 0;
    if (testo == QLatin1String("1")) return 1;
    return -1;
}

float FattoreCostante(const Categorie& eq, const Categorie& quote) {
    float s = 0;
    for (int k = 0; k < kCategorie; ++k) s = s + eq[k] * quote[k];
    return s / 100.0f;
}

float FattoreSegmento(const Categorie& eq, const Categorie& v) {
    float tot = 0;
    for (int k = 0; k < kCategorie; ++k) tot = tot + v[k];
    if (tot == 0) return 0;
    float s = 0;
    for (int k = 0; k < kCategorie; ++k) s = s + eq[k] * v[k];
    return s / tot;
}

EsitoCalcolo ControllaComposizione(const DatiRotatoria& d, int modo, int N) {
    for (float e : d.veicoliEquivalenti)
        if (!Finito(e) || e < 0) return EsitoCalcolo::Errore(Motivo("coefficiente di equivalenza non valido"));
    for (int i = 0; i < d.NumeroRami(); ++i) {
        const DatiRamo& r = d.rami[i];
        if (modo == 0) {
            for (float p : r.composizione)
                if (!Finito(p) || p < 0)
                    return EsitoCalcolo::Errore(Motivo("composizione del traffico non valida"), i + 1);
        } else if (modo == 1) {
            if (static_cast<int>(r.composizioneSegmento.size()) < N)
                return EsitoCalcolo::Errore(Motivo("composizione per segmenti di tempo mancante"), i + 1);
            for (int s = 0; s < N; ++s)
                for (float p : r.composizioneSegmento[s])
                    if (!Finito(p) || p < 0)
                        return EsitoCalcolo::Errore(Motivo("composizione del traffico non valida"), i + 1, s + 1);
        }
    }
    return {};
}

// --- queue and delay ----------------------------------------------------------

enum class Guardia { Nessuna, DomandaNulla };

// Queue and delay of K records whatever their capacity; the records keep only
// those of entries that have one. Four at a time where the processor has AVX,
// then two at a time, then one.
void CodeRitardi(const float* x, const float* c, int K, double T, double kappa, float* L, float* dl) {
    int k = 0;
#if defined(KYKLO_CODA_AVX)
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) k = CodeRitardiAVX(x, c, K, T, kappa, L, dl);
#endif
#if defined(__SSE2__)
    for (; k + 2 <= K; k += 2) {
        const __m128d xv = {x[k], x[k + 1]};
        const __m128d cv = {c[k], c[k + 1]};
        __m128d Lv, dv;
        CodaRitardo(xv, cv, T, kappa, Lv, dv);
        L[k] = static_cast<float>(Lv[0]);
        L[k + 1] = static_cast<float>(Lv[1]);
        dl[k] = static_cast<float>(dv[0]);
        dl[k + 1] = static_cast<float>(dv[1]);
    }
#endif
    for (; k < K; ++k) {
        double Ls, ds;
        CodaRitardo<double>(x[k], c[k], T, kappa, Ls, ds);
        L[k] = static_cast<float>(Ls);
        dl[k] = static_cast<float>(ds);
    }
}

// kappa = -ln(1 - p) of the queue at the percentile; false when the
// percentile is outside 0 to less than 100.
bool Kappa(float percentile, double& kappa) {
    const float p = percentile / 100.0f;
    if (!(p >= 0) || !(p < 1)) return false;
    kappa = -std::log(1.0 - static_cast<double>(p));
    return true;
}

// What a record holds, from its demand q (pcu per minute) and capacity c and
// the saturation, queue and delay computed for it; the cases from NonDefinito
// on are a warning or an error of the run.
enum class CasoRecord {
    Vuoto, // no capacity and no demand: nothing but the two
    Saturazione, // no demand where none means no queue: the saturation only
    Coda, // saturation, queue and delay
    NonDefinito, // demand on an entry with no capacity: figures undefined
    NonFinito, // demand or capacity not finite
    Percentile, // a queue to compute with the percentile out of range
    Incalcolabile // saturation, queue or delay not finite
};

CasoRecord Classifica(float q, float c, float x, float L, float dl, Guardia guardia, bool kappaValido) {
    if (!Finito(q) || !Finito(c)) return CasoRecord::NonFinito;
    // No capacity: nothing to divide by. With demand the entry is over
    // capacity and its figures are undefined; without, it is simply empty.
    if (c <= 0) return q > 0 ? CasoRecord::NonDefinito : CasoRecord::Vuoto;
    if (guardia == Guardia::DomandaNulla && q <= 0) return CasoRecord::Saturazione;
    if (!kappaValido) return CasoRecord::Percentile;
    if (!Finito(x) || !Finito(L) || !Finito(dl)) return CasoRecord::Incalcolabile;
    return CasoRecord::Coda;
}

// Whether Classifica says Coda for each of N records; with no branch per
// record, so that the loop runs several records at a time.
bool TuttiCoda(const float* q, const float* c, const float* x, const float* L, const float* dl, int N, Guardia guardia,
               bool kappaValido) {
    if (!kappaValido) return false;
    const bool nulla = guardia == Guardia::DomandaNulla;
    const float M = std::numeric_limits<float>::max(); // |v| <= M: finite
    int tutti = 1;
    for (int s = 0; s < N; ++s)
        tutti &= (std::fabs(q[s]) <= M) & (std::fabs(c[s]) <= M) & (c[s] > 0) & (!nulla | (q[s] > 0)) &
                 (std::fabs(x[s]) <= M) & (std::fabs(L[s]) <= M) & (std::fabs(dl[s]) <= M);
    return tutti != 0;
}

// --- the all-saturated part every simulation starts with ----------------------

struct Saturazione {
    std::vector<CoefficientiIngresso> coeff;
    MatriceSingola M;
    std::vector<float> Qsat;
};

EsitoCalcolo Satura(const DatiRotatoria& d, const ProvaGeometria* prova, Saturazione& s) {
    EsitoCalcolo e = Calcola_Coefficienti_Ingresso(d, prova, s.coeff);
    if (!e.Riuscito()) return e;
    const int n = d.NumeroRami();
    std::vector<float> c(n);
    std::vector<double> F(n);
    for (int i = 0; i < n; ++i) {
        c[i] = static_cast<float>(s.coeff[i].Fc);
        F[i] = s.coeff[i].F;
    }
    s.M = Calcola_Matrice_Passaggi(d.svolte, c);
    return BilanciamentoSingolo(F, s.M, s.Qsat);
}

bool DiagonaleUnitaria(const MatriceSingola& M) {
    for (int i = 0; i < M.n(); ++i)
        if (M(i, i) != 1.0f) return false;
    return true;
}

// Capacity of every entry at every time point for the demands D, both leg by
// leg (leg i's N points from i * N): each other entry sends its demand, or its
// saturated capacity when it cannot pass more. Every coupling moves to the
// right-hand side, so with the unit diagonal the passages matrix has, what is
// left to solve is the identity and the capacities are the right-hand side
// itself: no matrix is copied or solved. Each point's capacity is reduced leg
// after leg in the same order; the points run innermost, side by side.
// Returns the first point (from 0) whose matrix is singular, or -1.
int CapacitaPunti(const Saturazione& s, const float* __restrict D, int N, int n, float* __restrict C) {
    for (int i = 0; i < n; ++i) {
        float* Ci = C + static_cast<size_t>(i) * N;
        std::fill(Ci, Ci + N, static_cast<float>(s.coeff[i].F));
        for (int j = 0; j < n; ++j) {
            if (j == i) continue;
            const float cu = s.Qsat[j];
            const float m = s.M(j, i);
            const float* Dj = D + static_cast<size_t>(j) * N;
            for (int t = 0; t < N; ++t) {
                const float f = cu > Dj[t] ? Dj[t] : cu;
                Ci[t] = Ci[t] - m * f;
            }
        }
    }
    if (DiagonaleUnitaria(s.M)) return -1;
    MatriceSingola Mp(n);
    for (int i = 0; i < n; ++i) Mp(i, i) = s.M(i, i);
    std::vector<float> b(n), x;
    for (int t = 0; t < N; ++t) {
        for (int i = 0; i < n; ++i) b[i] = C[static_cast<size_t>(i) * N + t];
        if (!RisolviCapacita(n, Mp, b, x)) return t;
        for (int i = 0; i < n; ++i) C[static_cast<size_t>(i) * N + t] = x[i];
    }
    return -1;
}

// --- bypass lanes --------------------------------------------------------------

EsitoCalcolo QuoteDX(const DatiRotatoria& d, std::array<double, 4>& quote) {
    quote.fill(0);
    if (d.NumeroRami() != 4)
        return EsitoCalcolo::Errore(Motivo("le corsie di svolta in destra richiedono una rotatoria a quattro rami"));
    for (int i = 0; i < 4; ++i)
        if (d.corsieDX[i]) quote[i] = static_cast<double>(100.0f * d.svolte(Ciclo(i + 1, 4), i));
    return {};
}

// --- the traffic curve -------------------------------------------------------------

struct CurvaRamo {
    RettaFlusso l1, l2;
    int k1 = 0, k2 = 0, k3 = 0;
};

// `arretraT3`: the third point moves back one segment, so that its flow is
// that of the segment ending there (the simulations of the views); the
// marginal trials take the three points as they stand.
EsitoCalcolo PreparaCurve(const DatiRotatoria& d, int modo, bool arretraT3, std::vector<CurvaRamo>& curve) {
    const int n = d.NumeroRami();
    const int S = d.durataSegmento;
    std::vector<float> q1(n), q2(n), q3(n);
    std::vector<int32_t> m12(n), m23(n);
    curve.assign(n, {});
    for (int i = 0; i < n; ++i) {
        const DatiRamo& r = d.rami[i];
        for (float q : r.flussoTempo)
            if (!Finito(q) || q < 0)
                return EsitoCalcolo::Errore(Motivo("flusso della curva negativo o non valido"), i + 1);
        if (r.tempo[0] > r.tempo[1] || r.tempo[1] > r.tempo[2])
            return EsitoCalcolo::Errore(Motivo("i tempi della curva di traffico non sono in ordine"), i + 1);
        // A curve that carries traffic wholly outside the window would give
        // the leg no traffic at all, without a word.
        const bool traffico = r.flussoTempo[0] > 0 || r.flussoTempo[1] > 0 || r.flussoTempo[2] > 0;
        if (traffico && (r.tempo[2] <= d.tempoIniziale || r.tempo[0] >= d.tempoFinale))
            return EsitoCalcolo::Errore(
                Motivo("la curva di traffico (%1 - %2) è tutta fuori dalla finestra di modellazione (%3 - %4): "
                       "spostare i tempi della curva nei dati di traffico")
                    .arg(vb::FormatTimeHHNN(Ora(r.tempo[0])), vb::FormatTimeHHNN(Ora(r.tempo[2])),
                         vb::FormatTimeHHNN(Ora(d.tempoIniziale)), vb::FormatTimeHHNN(Ora(d.tempoFinale))),
                i + 1);
        const int t3 = arretraT3 ? r.tempo[2] - S : r.tempo[2];
        m12[i] = r.tempo[1] - r.tempo[0];
        m23[i] = t3 - r.tempo[1];
        q1[i] = r.flussoTempo[0];
        q2[i] = r.flussoTempo[1];
        q3[i] = r.flussoTempo[2];
        if (modo == 0) {
            const float f = FattoreCostante(d.veicoliEquivalenti, r.composizione);
            q1[i] = q1[i] * f;
            q2[i] = q2[i] * f;
            q3[i] = q3[i] * f;
        }
        curve[i].k1 = FloorDiv(r.tempo[0] - d.tempoIniziale, S);
        curve[i].k2 = FloorDiv(r.tempo[1] - d.tempoIniziale, S);
        curve[i].k3 = FloorDiv(t3 - d.tempoIniziale, S);
    }
    std::vector<RettaFlusso> l1, l2;
    EsitoCalcolo e = Calcola_Retta_Regressione(n, q1, q2, m12, S, l1);
    if (!e.Riuscito()) return e;
    e = Calcola_Retta_Regressione(n, q2, q3, m23, S, l2);
    if (!e.Riuscito()) return e;
    for (int i = 0; i < n; ++i) {
        curve[i].l1 = l1[i];
        curve[i].l2 = l2[i];
    }
    return {};
}

// Demand of the curve at time point s, pcu per hour, less a bypass rate; never
// below 0.
float DomandaPunto(const CurvaRamo& c, int s, float qDX) {
    float v;
    if (c.k1 <= s && s <= c.k2)
        v = (c.l1.pendenza * static_cast<float>(s - c.k1) + c.l1.intercetta - qDX) * 60.0f;
    else if (s < c.k1 || s > c.k3)
        return 0;
    else
        v = (c.l2.pendenza * static_cast<float>(s - c.k2) + c.l2.intercetta - qDX) * 60.0f;
    return v > 0 ? v : 0.0f;
}

// D holds each leg's N time points, leg after leg.
EsitoCalcolo DomandeCurva(const DatiRotatoria& d, int modo, int N, bool arretraT3, const std::vector<float>& qDX,
                          std::vector<float>& D) {
    const int n = d.NumeroRami();
    std::vector<CurvaRamo> curve;
    EsitoCalcolo e = PreparaCurve(d, modo, arretraT3, curve);
    if (!e.Riuscito()) return e;
    D.assign(static_cast<size_t>(N) * n, 0.0f);
    if (modo < 0) return {};
    for (int i = 0; i < n; ++i)
        for (int s = 0; s < N; ++s) {
            float v = DomandaPunto(curve[i], s, qDX[i]);
            if (modo == 1 && v != 0) v = v * FattoreSegmento(d.veicoliEquivalenti, d.rami[i].composizioneSegmento[s]);
            D[static_cast<size_t>(i) * N + s] = v;
        }
    return {};
}

// --- one simulation, in any of its variants --------------------------------------

enum class Flussi { Segmenti, Curva };

struct Variante {
    Flussi flussi;
    const ProvaGeometria* prova = nullptr;
    bool dx = false;
};

QString Metodo(const Variante& v) {
    return QString::fromLatin1(v.flussi == Flussi::Curva ? kMetodoCurva : kMetodoSegmenti);
}

// What does not depend on the geometry of a trial: the checks, the demand,
// the reductions and the queue's constants. The trials of one marginal
// analysis share it; only their capacities and records are their own.
struct Domande {
    EsitoCalcolo esito; // a failed check fails every run on these inputs
    int N = 0; // time points
    int n = 0; // legs
    std::vector<float> D; // demand, pcu per hour, leg after leg (leg i from i * N)
    std::vector<float> q; // the same per minute
    std::vector<float> fattore; // per leg, the capacity left by the reductions, percent
    std::array<double, 4> quoteSvoltaDestra{};
    Guardia guardia = Guardia::Nessuna;
    double T = 0; // period of the queue and delay formulas, minutes
    bool kappaValido = false;
    double kappa = 0;
};

EsitoCalcolo PreparaDomande(const DatiRotatoria& d, const QString& modoComposizione, const Variante& v, Domande& p) {
    EsitoCalcolo e = ControllaRotatoria(d);
    if (!e.Riuscito()) return e;
    int N = 0;
    e = ControllaFinestra(d, N);
    if (!e.Riuscito()) return e;
    const int n = d.NumeroRami();
    const int S = d.durataSegmento;
    const int modo = ModoComposizione(modoComposizione);
    e = ControllaComposizione(d, modo, N);
    if (!e.Riuscito()) return e;

    if (v.flussi == Flussi::Segmenti)
        for (int i = 0; i < n; ++i) {
            const DatiRamo& r = d.rami[i];
            if (static_cast<int>(r.flussoSegmento.size()) < N)
                return EsitoCalcolo::Errore(Motivo("flussi per segmenti di tempo mancanti"), i + 1);
            for (int s = 0; s < N; ++s)
                if (!Finito(r.flussoSegmento[s]) || r.flussoSegmento[s] < 0)
                    return EsitoCalcolo::Errore(Motivo("flusso negativo o non valido"), i + 1, s + 1);
        }

    // Bypass rate of each leg, vehicles per minute.
    std::vector<float> qDX(n, 0.0f);
    if (v.dx) {
        e = QuoteDX(d, p.quoteSvoltaDestra);
        if (!e.Riuscito()) return e;
        for (int i = 0; i < n; ++i) {
            const DatiRamo& r = d.rami[i];
            const int W = S * r.numeroSegmenti;
            if (W == 0) return EsitoCalcolo::Errore(Motivo("durata della finestra del ramo nulla"), i + 1);
            const double FT = r.flussoTotale;
            double b = 0;
            if (v.flussi == Flussi::Curva && modo == 0)
                b = static_cast<double>(FattoreCostante(d.veicoliEquivalenti, r.composizione)) *
                    p.quoteSvoltaDestra[i] * FT / 100.0 / W;
            else if (v.flussi == Flussi::Segmenti || modo == 1)
                b = p.quoteSvoltaDestra[i] * FT / 100.0 / W;
            qDX[i] = static_cast<float>(b);
            if (!Finito(qDX[i])) return EsitoCalcolo::Errore(Motivo("flusso della corsia di svolta non valido"), i + 1);
        }
    }

    // Demand of every leg at every time point, pcu per hour.
    std::vector<float>& D = p.D;
    if (v.flussi == Flussi::Curva) {
        e = DomandeCurva(d, modo, N, v.prova == nullptr, qDX, D);
        if (!e.Riuscito()) return e;
    } else {
        D.assign(static_cast<size_t>(N) * n, 0.0f);
        if (modo >= 0) {
            std::vector<float> P(N); // the composition factor of each segment
            for (int i = 0; i < n; ++i) {
                const DatiRamo& r = d.rami[i];
                if (modo == 0)
                    std::fill(P.begin(), P.end(), FattoreCostante(d.veicoliEquivalenti, r.composizione));
                else
                    for (int s = 0; s < N; ++s) P[s] = FattoreSegmento(d.veicoliEquivalenti, r.composizioneSegmento[s]);
                const float* const flusso = r.flussoSegmento.data();
                float* const Di = D.data() + static_cast<size_t>(i) * N;
                if (v.dx)
                    for (int s = 0; s < N; ++s) {
                        // A bypass rate above the segment's flow leaves the entry empty.
                        float netto = flusso[s] / static_cast<float>(S) - qDX[i];
                        if (!(netto > 0)) netto = 0;
                        Di[s] = netto * 60.0f * P[s];
                    }
                else
                    for (int s = 0; s < N; ++s) Di[s] = 60.0f * flusso[s] * P[s] / static_cast<float>(S);
            }
        }
    }

    p.N = N;
    p.n = n;
    p.q.resize(D.size());
    for (size_t k = 0; k < D.size(); ++k) p.q[k] = D[k] / 60.0f;
    const int night = d.condizioniNotturne ? d.riduzioneNotturna : 0;
    p.fattore.resize(n);
    for (int i = 0; i < n; ++i) {
        const DatiRamo& r = d.rami[i];
        const float ped = r.attraversamentoPedonale ? r.incidenzaPedonale : 0.0f;
        p.fattore[i] = static_cast<float>(100 - night) - r.condizioniEsterne - ped;
    }
    p.guardia = v.flussi == Flussi::Curva ? Guardia::DomandaNulla : Guardia::Nessuna;
    p.T = S;
    p.kappaValido = Kappa(d.percentile, p.kappa);
    return {};
}

Domande Prepara(const DatiRotatoria& d, const QString& modoComposizione, const Variante& v) {
    Domande p;
    EsitoCalcolo e = PreparaDomande(d, modoComposizione, v, p);
    p.esito = std::move(e);
    return p;
}

// One run on prepared demands: the balance of the trial geometry, then the
// capacities and the records.
RisultatiCalcolo Simula(const DatiRotatoria& d, const Domande& p, const Variante& v) {
    const QString metodo = Metodo(v);
    auto fallisce = [&](EsitoCalcolo e) {
        e.metodo = metodo;
        RisultatiCalcolo r;
        r.esito = std::move(e);
        return r;
    };
    if (!p.esito.Riuscito()) return fallisce(p.esito);

    RisultatiCalcolo out;
    out.quoteSvoltaDestra = p.quoteSvoltaDestra;
    Saturazione sat;
    EsitoCalcolo e = Satura(d, v.prova, sat);
    if (!e.Riuscito()) return fallisce(e);
    out.esito = e; // keeps the sweeps and the warnings of the balance

    // Capacities of every time point before any record, then saturation,
    // queue and delay of every record whatever it holds; the records below
    // take what applies to them, in the order of the time points.
    const int N = p.N, n = p.n;
    const size_t K = static_cast<size_t>(N) * static_cast<size_t>(n);
    const std::unique_ptr<float[]> tabelle(new float[5 * K]); // every cell written below
    float* const C = tabelle.get();
    float* const c = C + K;
    float* const x = c + K;
    float* const L = x + K;
    float* const dl = L + K;
    const int singolare = CapacitaPunti(sat, p.D.data(), N, n, C);
    if (singolare >= 0)
        return fallisce(EsitoCalcolo::Errore(Motivo("matrice dei passaggi singolare"), 0, singolare + 1));
    for (int i = 0; i < n; ++i) {
        const float fattore = p.fattore[i];
        for (size_t k = static_cast<size_t>(i) * N; k < static_cast<size_t>(i + 1) * N; ++k) {
            c[k] = fattore * C[k] / 100.0f;
            x[k] = p.q[k] * 60.0f / c[k];
        }
    }
    CodeRitardi(x, c, static_cast<int>(K), p.T, p.kappa, L, dl);

    // The records leg by leg, straight copies for a leg whose records all
    // have their queue; the warnings and the first error in the order of the
    // time points, looked for only when some record has one.
    out.risultati.resize(n);
    const Guardia guardia = p.guardia;
    const bool kappaValido = p.kappaValido;
    auto caso = [&](size_t k) { return Classifica(p.q[k], c[k], x[k], L[k], dl[k], guardia, kappaValido); };
    bool dubbi = false;
    for (int i = 0; i < n; ++i) {
        std::vector<RisultatoSegmento>& ramo = out.risultati[i];
        ramo.resize(N);
        RisultatoSegmento* const rec = ramo.data();
        const size_t k0 = static_cast<size_t>(i) * N;
        const float* const qi = p.q.data() + k0;
        const float* const ci = c + k0;
        const float* const xi = x + k0;
        const float* const Li = L + k0;
        const float* const dli = dl + k0;
        if (TuttiCoda(qi, ci, xi, Li, dli, N, guardia, kappaValido)) {
            for (int s = 0; s < N; ++s) rec[s] = {qi[s], ci[s], xi[s], Li[s], dli[s], false};
            continue;
        }
        for (int s = 0; s < N; ++s) {
            const CasoRecord r = Classifica(qi[s], ci[s], xi[s], Li[s], dli[s], guardia, kappaValido);
            RisultatoSegmento& o = rec[s];
            o.Flusso = qi[s];
            o.Capacita = ci[s];
            o.Saturazione = r == CasoRecord::Saturazione || r == CasoRecord::Coda ? xi[s] : 0.0f;
            o.Coda = r == CasoRecord::Coda ? Li[s] : 0.0f;
            o.Ritardo = r == CasoRecord::Coda ? dli[s] : 0.0f;
            o.NonDefinito = r == CasoRecord::NonDefinito;
            dubbi = dubbi || r >= CasoRecord::NonDefinito;
        }
    }
    if (dubbi)
        for (int s = 0; s < N; ++s)
            for (int i = 0; i < n; ++i) {
                const char* motivo = nullptr;
                switch (caso(static_cast<size_t>(i) * N + s)) {
                case CasoRecord::NonDefinito:
                    out.esito.Avvisa(i + 1, s + 1,
                                     Motivo("capacità nulla o negativa con domanda positiva: valori non definiti"));
                    break;
                case CasoRecord::NonFinito: motivo = "domanda o capacità non finita"; break;
                case CasoRecord::Percentile: motivo = "percentile fuori campo (da 0 a meno di 100)"; break;
                case CasoRecord::Incalcolabile: motivo = "coda o ritardo non calcolabili (valore non finito)"; break;
                default: break;
                }
                if (motivo) return fallisce(EsitoCalcolo::Errore(Motivo(motivo), i + 1, s + 1));
            }

    out.esito.metodo = metodo;
    out.coefficienti = std::move(sat.coeff);
    out.capacitaUltima.assign(sat.Qsat.begin(), sat.Qsat.end());
    out.scriveRisultati = true;
    return out;
}

RisultatiCalcolo Simula(const DatiRotatoria& d, const QString& modoComposizione, const Variante& v) {
    return Simula(d, Prepara(d, modoComposizione, v), v);
}

} // namespace

// ---------------------------------------------------------------------------
// Coefficients.

std::vector<QString> MotiviGeometria(const GeometriaIngresso& g) {
    const double e = g.e, v = g.v, l = g.l, phi = g.phi, r = g.r, D = g.D;
    if (!std::isfinite(e) || !std::isfinite(v) || !std::isfinite(l) || !std::isfinite(phi) || !std::isfinite(r) ||
        !std::isfinite(D))
        return {Motivo("parametri geometrici non validi")};
    std::vector<QString> motivi;
    if (r <= 0) motivi.push_back(Motivo("raggio di ingresso nullo o negativo"));
    if (l <= 0) motivi.push_back(Motivo("lunghezza di svasatura nulla o negativa"));
    if (!std::isfinite(std::exp((D - 60) / 10))) motivi.push_back(Motivo("diametro inscritto fuori campo"));
    if (l > 0 && 1 + 2 * (1.6 * (e - v) / l) == 0)
        motivi.push_back(Motivo("larghezza di ingresso e semilarghezza incompatibili (1 + 2S nullo)"));
    return motivi;
}

bool CalcolaCoefficienti(const GeometriaIngresso& g, CoefficientiIngresso& out, QString& motivo) {
    const double e = g.e, v = g.v, l = g.l, phi = g.phi, r = g.r, D = g.D;
    if (const std::vector<QString> motivi = MotiviGeometria(g); !motivi.empty()) {
        motivo = motivi.front();
        return false;
    }
    CoefficientiIngresso c;
    c.K = 1 - 0.00347 * (phi - 30) - 0.978 * (1 / r - 0.05);
    c.TD = 1 + 0.5 / (1 + std::exp((D - 60) / 10));
    c.S = 1.6 * (e - v) / l;
    c.X2 = v + (e - v) / (1 + 2 * c.S);
    c.F = c.K * 303 * c.X2;
    c.Fc = c.K * 0.21 * c.TD * (1 + 0.2 * c.X2);
    for (double x : {c.K, c.TD, c.S, c.X2, c.F, c.Fc})
        if (!std::isfinite(x) || !std::isfinite(static_cast<float>(x))) {
            motivo = Motivo("coefficienti di capacità non finiti");
            return false;
        }
    out = c;
    return true;
}

EsitoCalcolo Calcola_Coefficienti_Ingresso(const DatiRotatoria& dati, const ProvaGeometria* prova,
                                           std::vector<CoefficientiIngresso>& out) {
    const int n = dati.NumeroRami();
    std::vector<CoefficientiIngresso> c(n);
    for (int i = 0; i < n; ++i) {
        const GeometriaIngresso& g = (prova && prova->ramo == i + 1) ? prova->geometria : dati.rami[i].geometria;
        QString motivo;
        if (!CalcolaCoefficienti(g, c[i], motivo)) return EsitoCalcolo::Errore(motivo, i + 1);
    }
    out = std::move(c);
    return {};
}

// ---------------------------------------------------------------------------
// Matrix helpers.

MatriceSingola Calcola_Matrice_Passaggi(const MatriceSingola& T, const std::vector<float>& c) {
    const int n = T.n();
    MatriceSingola M(n);
    for (int j = 0; j < n; ++j) M(j, j) = 1;
    // Up to four legs the two legs upstream carry all that passes an entry;
    // from five on, the farther ones too: leg j - m passes entry j with the
    // traffic bound for j + 1 .. j + n - m.
    const int ultimo = n >= 5 ? n - 1 : 2;
    for (int j = 0; j < n; ++j)
        for (int m = 1; m <= ultimo; ++m) {
            const int k = Ciclo(j - m, n);
            const int fino = m == 1 ? n - 2 : n - m;
            float s = 0;
            for (int dd = 1; dd <= fino; ++dd) s = s + T(Ciclo(j + dd, n), k);
            if (s != 0) M(k, j) = c[j] * s;
        }
    return M;
}

template <typename T>
T Calcola_Determinante(int n, const Matrice<T>& m) {
    if (n <= 0) return T(1);
    if (n == 1) return m(0, 0);
    if (n == 2) return m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0);
    if (n == 3)
        return m(0, 0) * m(1, 1) * m(2, 2) + m(0, 1) * m(1, 2) * m(2, 0) + m(0, 2) * m(1, 0) * m(2, 1) -
               m(0, 2) * m(1, 1) * m(2, 0) - m(0, 0) * m(1, 2) * m(2, 1) - m(0, 1) * m(1, 0) * m(2, 2);
    // Elimination with partial pivoting.
    Matrice<T> a = m;
    T det = 1;
    for (int col = 0; col < n; ++col) {
        int p = col;
        for (int r = col + 1; r < n; ++r)
            if (std::fabs(a(r, col)) > std::fabs(a(p, col))) p = r;
        if (a(p, col) == 0) return T(0);
        if (p != col) {
            for (int c = 0; c < n; ++c) std::swap(a(p, c), a(col, c));
            det = -det;
        }
        det = det * a(col, col);
        for (int r = col + 1; r < n; ++r) {
            const T f = a(r, col) / a(col, col);
            if (f == 0) continue;
            for (int c = col + 1; c < n; ++c) a(r, c) = a(r, c) - f * a(col, c);
        }
    }
    return det;
}

template <typename T>
Matrice<T> Trasponi_Matrice(int n, const Matrice<T>& m) {
    Matrice<T> t(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) t(i, j) = m(j, i);
    return t;
}

template <typename T>
bool Calcola_Matrice_Inversa(int n, const Matrice<T>& /*m*/, const Matrice<T>& t, T det, Matrice<T>& out) {
    if (det == 0 || !std::isfinite(det)) return false;
    Matrice<T> r(n);
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            // Minor of t without first index b and second index a.
            Matrice<T> minore(n - 1);
            int ri = 0;
            for (int x = 0; x < n; ++x) {
                if (x == b) continue;
                int ci = 0;
                for (int y = 0; y < n; ++y) {
                    if (y == a) continue;
                    minore(ri, ci++) = t(x, y);
                }
                ++ri;
            }
            const T segno = ((a + b) % 2 == 0) ? T(1) : T(-1);
            r(b, a) = segno * Calcola_Determinante(n - 1, minore) / det;
            if (!std::isfinite(r(b, a))) return false;
        }
    out = r;
    return true;
}

template <typename T>
std::vector<T> Prodotto_Vettore_Matrice(int n, const std::vector<T>& v, const Matrice<T>& m) {
    std::vector<T> p(n, T(0));
    for (int i = 0; i < n; ++i) {
        T s = 0;
        for (int j = 0; j < n; ++j) s = s + v[j] * m(j, i);
        p[i] = s;
    }
    return p;
}

template float Calcola_Determinante<float>(int, const Matrice<float>&);
template double Calcola_Determinante<double>(int, const Matrice<double>&);
template Matrice<float> Trasponi_Matrice<float>(int, const Matrice<float>&);
template Matrice<double> Trasponi_Matrice<double>(int, const Matrice<double>&);
template bool Calcola_Matrice_Inversa<float>(int, const Matrice<float>&, const Matrice<float>&, float, Matrice<float>&);
template bool Calcola_Matrice_Inversa<double>(int, const Matrice<double>&, const Matrice<double>&, double,
                                              Matrice<double>&);
template std::vector<float> Prodotto_Vettore_Matrice<float>(int, const std::vector<float>&, const Matrice<float>&);
template std::vector<double> Prodotto_Vettore_Matrice<double>(int, const std::vector<double>&, const Matrice<double>&);

bool RisolviCapacita(int n, const MatriceSingola& m, const std::vector<float>& b, std::vector<float>& out) {
    // With every coupling moved to the right-hand side the matrix is the
    // identity, and so is its inverse: the chain below would give b exactly.
    bool identita = true;
    for (int i = 0; i < n && identita; ++i)
        for (int j = 0; j < n; ++j)
            if (m(i, j) != (i == j ? 1.0f : 0.0f)) {
                identita = false;
                break;
            }
    if (identita) {
        out = b;
        return true;
    }
    const float det = Calcola_Determinante(n, m);
    const MatriceSingola t = Trasponi_Matrice(n, m);
    MatriceSingola inv;
    if (!Calcola_Matrice_Inversa(n, m, t, det, inv)) return false;
    out = Prodotto_Vettore_Matrice(n, b, inv);
    for (float x : out)
        if (!Finito(x)) return false;
    return true;
}

EsitoCalcolo Calcola_Retta_Regressione(int n, const std::vector<float>& qa, const std::vector<float>& qb,
                                       const std::vector<int32_t>& dur, int durataSegmento,
                                       std::vector<RettaFlusso>& out) {
    if (durataSegmento <= 0) return EsitoCalcolo::Errore(Motivo("durata del segmento di tempo nulla o mancante"));
    std::vector<RettaFlusso> r(n);
    for (int i = 0; i < n; ++i) {
        int16_t N;
        try {
            N = vb::CInt(static_cast<double>(dur[i]) / durataSegmento);
        } catch (const vb::Error&) {
            return EsitoCalcolo::Errore(Motivo("intervallo della curva di traffico troppo lungo"), i + 1);
        }
        r[i].segmenti = N;
        if (N == 0) {
            // Two points closer than half a segment: a flat stretch.
            r[i].pendenza = 0;
            r[i].intercetta = qa[i];
            continue;
        }
        const float sx = static_cast<float>(N);
        const float sy = qa[i] + qb[i];
        const float sxy = sx * qb[i];
        const float sx2 = sx * sx;
        const float den = 2.0f * sx2 - sx * sx;
        r[i].pendenza = (2.0f * sxy - sx * sy) / den;
        r[i].intercetta = (sx2 * sy - sx * sxy) / den;
        if (!Finito(r[i].pendenza) || !Finito(r[i].intercetta))
            return EsitoCalcolo::Errore(Motivo("curva di traffico non calcolabile"), i + 1);
    }
    out = std::move(r);
    return {};
}

// ---------------------------------------------------------------------------
// Balance.

bool ContinuaIterazione(double delta) { return delta >= 0.001; }

namespace {

template <typename T>
EsitoCalcolo Bilancia(const std::vector<double>& F, const MatriceSingola& A, std::vector<T>& Q) {
    const int n = static_cast<int>(F.size());
    std::vector<T> q(n, T(0));
    int ramoMax = 0;
    for (int iter = 1; iter <= kMaxIterazioni; ++iter) {
        double delta = 0;
        for (int i = 0; i < n; ++i) {
            T v = static_cast<T>(F[i]);
            for (int j = 0; j < n; ++j) {
                if (j == i) continue;
                v = v - q[j] * static_cast<T>(A(j, i));
            }
            if (!std::isfinite(v) || !std::isfinite(static_cast<float>(v)))
                return EsitoCalcolo::Errore(Motivo("il bilanciamento delle capacità diverge"), i + 1);
            if (v < 0) v = 0;
            const T cambio = q[i] - v;
            q[i] = v;
            if (std::fabs(cambio) > delta) {
                delta = std::fabs(cambio);
                ramoMax = i;
            }
        }
        if (!ContinuaIterazione(delta)) {
            EsitoCalcolo e;
            e.iterazioni = iter;
            for (int i = 0; i < n; ++i)
                if (q[i] <= 0)
                    e.Avvisa(i + 1, 0,
                             Motivo("capacità di saturazione nulla: il flusso circolante esaurisce l'ingresso"));
            Q = std::move(q);
            return e;
        }
    }
    return EsitoCalcolo::Errore(
        Motivo("il bilanciamento delle capacità non converge in %1 iterazioni").arg(kMaxIterazioni), ramoMax + 1);
}

} // namespace

EsitoCalcolo BilanciamentoSingolo(const std::vector<double>& F, const MatriceSingola& A, std::vector<float>& Q) {
    return Bilancia<float>(F, A, Q);
}

EsitoCalcolo BilanciamentoDoppio(const std::vector<double>& F, const MatriceSingola& A, std::vector<double>& Q) {
    return Bilancia<double>(F, A, Q);
}

// ---------------------------------------------------------------------------
// Computations.

namespace {

RisultatiCalcolo Capacita(const DatiRotatoria& d, const ProvaGeometria* prova) {
    RisultatiCalcolo out;
    const QString metodo = QString::fromLatin1(kMetodoBilanciamento);
    EsitoCalcolo e = ControllaRotatoria(d);
    std::vector<CoefficientiIngresso> coeff;
    if (e.Riuscito()) e = Calcola_Coefficienti_Ingresso(d, prova, coeff);
    if (!e.Riuscito()) {
        e.metodo = metodo;
        out.esito = e;
        return out;
    }
    const int n = d.NumeroRami();
    std::vector<float> c(n);
    std::vector<double> F(n);
    for (int i = 0; i < n; ++i) {
        c[i] = static_cast<float>(coeff[i].Fc);
        F[i] = coeff[i].F;
    }
    const MatriceSingola M = Calcola_Matrice_Passaggi(d.svolte, c);
    if (prova) {
        std::vector<double> Q;
        e = BilanciamentoDoppio(F, M, Q);
        out.capacitaUltima = Q;
    } else {
        std::vector<float> Q;
        e = BilanciamentoSingolo(F, M, Q);
        out.capacitaUltima.assign(Q.begin(), Q.end());
    }
    e.metodo = metodo;
    if (!e.Riuscito()) {
        out.capacitaUltima.clear();
        out.esito = e;
        return out;
    }
    out.esito = e;
    out.coefficienti = std::move(coeff);
    if (prova) {
        // The marginal view reads the balance as it reads a simulation.
        out.risultati.resize(n);
        for (int i = 0; i < n; ++i) {
            RisultatoSegmento rec;
            rec.Capacita = static_cast<float>(out.capacitaUltima[i]);
            out.risultati[i].assign(std::max(0, d.rami[i].numeroSegmenti), rec);
        }
        out.scriveRisultati = true;
    }
    return out;
}

} // namespace

RisultatiCalcolo Calcola_Capacita_Ultima(const DatiRotatoria& dati) { return Capacita(dati, nullptr); }

RisultatiCalcolo Calcola_Bilanciamento_AM(const DatiRotatoria& dati, const ProvaGeometria& prova) {
    return Capacita(dati, &prova);
}

RisultatiCalcolo Calcola_Tempo_Flusso_ST(const DatiRotatoria& dati, const QString& modoComposizione) {
    return Simula(dati, modoComposizione, {Flussi::Segmenti});
}

RisultatiCalcolo Calcola_Tempo_Flusso_ST_AM(const DatiRotatoria& dati, const ProvaGeometria& prova,
                                            const QString& modoComposizione) {
    return Simula(dati, modoComposizione, {Flussi::Segmenti, &prova});
}

RisultatiCalcolo Calcola_Tempo_Flusso_ST_DX(const DatiRotatoria& dati, const QString& modoComposizione) {
    return Simula(dati, modoComposizione, {Flussi::Segmenti, nullptr, true});
}

RisultatiCalcolo Calcola_Tempo_Flusso(const DatiRotatoria& dati, const QString& modoComposizione) {
    return Simula(dati, modoComposizione, {Flussi::Curva});
}

RisultatiCalcolo Calcola_Tempo_Flusso_AM(const DatiRotatoria& dati, const ProvaGeometria& prova,
                                         const QString& modoComposizione) {
    return Simula(dati, modoComposizione, {Flussi::Curva, &prova});
}

RisultatiCalcolo Calcola_Tempo_Flusso_DX(const DatiRotatoria& dati, const QString& modoComposizione) {
    return Simula(dati, modoComposizione, {Flussi::Curva, nullptr, true});
}

EsitoCalcolo DomandaCurva(const DatiRotatoria& dati, const QString& modoComposizione,
                          std::vector<std::vector<float>>& domanda) {
    EsitoCalcolo e = ControllaRotatoria(dati);
    int N = 0;
    if (e.Riuscito()) e = ControllaFinestra(dati, N);
    const int modo = ModoComposizione(modoComposizione);
    if (e.Riuscito()) e = ControllaComposizione(dati, modo, N);
    std::vector<float> punti;
    if (e.Riuscito()) e = DomandeCurva(dati, modo, N, true, std::vector<float>(dati.NumeroRami(), 0.0f), punti);
    if (e.Riuscito()) {
        const size_t n = static_cast<size_t>(dati.NumeroRami());
        domanda.assign(N, std::vector<float>(n, 0.0f));
        for (size_t s = 0; s < static_cast<size_t>(N); ++s)
            for (size_t i = 0; i < n; ++i) domanda[s][i] = punti[i * N + s];
    }
    e.metodo = QString::fromLatin1(kMetodoCurva);
    return e;
}

float FattoreEquivalenza(const DatiRotatoria& d, int ramo, int modoTraffico, const QString& modoComposizione) {
    if (ramo < 0 || ramo >= d.NumeroRami()) return 0;
    const DatiRamo& r = d.rami[ramo];
    const int modo = ModoComposizione(modoComposizione);
    if (modo == 0) return FattoreCostante(d.veicoliEquivalenti, r.composizione);
    if (modo != 1) return 0;
    const int N = static_cast<int>(r.composizioneSegmento.size());
    std::vector<float> peso(static_cast<size_t>(N), 0.0f);
    if (modoTraffico == 2) {
        for (int s = 0; s < std::min<int>(N, static_cast<int>(r.flussoSegmento.size())); ++s)
            peso[s] = std::max(0.0f, r.flussoSegmento[s]);
    } else if (modoTraffico == 1 && d.durataSegmento > 0) {
        // The curve as the simulation reads it, in vehicles (no factor).
        std::vector<CurvaRamo> curve;
        if (PreparaCurve(d, 1, true, curve).Riuscito())
            for (int s = 0; s < N; ++s) peso[s] = DomandaPunto(curve[ramo], s, 0.0f);
    }
    double pesato = 0, pesi = 0, semplice = 0;
    for (int s = 0; s < N; ++s) {
        const double P = FattoreSegmento(d.veicoliEquivalenti, r.composizioneSegmento[s]);
        pesato += peso[s] * P;
        pesi += peso[s];
        semplice += P;
    }
    if (pesi > 0) return static_cast<float>(pesato / pesi);
    return N > 0 ? static_cast<float>(semplice / N) : 0.0f;
}

// ---------------------------------------------------------------------------
// Marginal analysis.

std::array<float, 7> ValoriProva(float valore, float passo) {
    std::array<float, 7> v{};
    for (int k = -3; k <= 3; ++k) v[k + 3] = valore + static_cast<float>(k) * passo;
    return v;
}

float& ValoreParametro(GeometriaIngresso& g, Parametro p) {
    switch (p) {
    case Parametro::LarghezzaIngresso: return g.e;
    case Parametro::SemiLarghezzaAccesso: return g.v;
    case Parametro::LunghezzaSvasatura: return g.l;
    case Parametro::AngoloConflitto: return g.phi;
    case Parametro::RaggioCurvaturaIngresso: return g.r;
    case Parametro::DiametroInscritto: break;
    }
    return g.D;
}

std::vector<RisultatiCalcolo> AnalisiMarginale(const DatiRotatoria& dati, int modoTraffico,
                                               const QString& modoComposizione, int ramo, Parametro parametro,
                                               const std::array<float, 7>& valori) {
    std::vector<RisultatiCalcolo> out;
    out.reserve(valori.size());
    ProvaGeometria prova;
    prova.ramo = ramo;
    if (ramo >= 1 && ramo <= dati.NumeroRami()) prova.geometria = dati.rami[ramo - 1].geometria;
    // The demand and the checks are the same for every trial.
    const Variante variante{modoTraffico == 1 ? Flussi::Curva : Flussi::Segmenti, &prova};
    Domande domande;
    if (modoTraffico == 1 || modoTraffico == 2) domande = Prepara(dati, modoComposizione, variante);
    for (float valore : valori) {
        ValoreParametro(prova.geometria, parametro) = valore;
        if (modoTraffico == 1 || modoTraffico == 2)
            out.push_back(Simula(dati, domande, variante));
        else
            out.push_back(Calcola_Bilanciamento_AM(dati, prova));
    }
    return out;
}

} // namespace modCalcolo
