/*
 * Evaluates a traffic curve that rises from q1 at t1 to q2 at t2 and falls towards q3, one value
 * per time segment, and searches for the peak that gives a wanted total. Both straight lines come
 * from the engine's regression, and the values, labels and total are built from them in one loop.
 * The search re-evaluates the whole curve after each small change of the peak, so it follows the
 * same flat-tail rule as the display. Nothing is kept between calls.
 */
#include "traffic/input/CurvaTraffico.h"

#include "common/vbdate.h"
#include "common/vbnum.h"
#include "traffic/engine/modCalcolo.h"

#include <cmath>

namespace CurvaTraffico {

namespace {

// Halves go to the even neighbour, so 25 minutes in segments of 10 count as 2, not 3.
int Conteggio(int minuti, int m) { return vb::CInt(static_cast<double>(minuti) / m); }

// Asks the engine for a single line by passing one-element lists; `out` is written only when the
// engine succeeds and returns a line.
bool Retta(float qa, float qb, int durata, int m, modCalcolo::RettaFlusso& out) {
    std::vector<modCalcolo::RettaFlusso> r;
    const modCalcolo::EsitoCalcolo e = modCalcolo::Calcola_Retta_Regressione(1, {qa}, {qb}, {durata}, m, r);
    if (!e.Riuscito() || r.empty()) return false;
    out = r[0];
    return true;
}

// The modulo lets a segment cross midnight: 1435 to 1440 reads 23:55-00:00.
QString Etichetta(int da, int a) {
    return vb::FormatTimeHHNN(da % 1440) + QLatin1Char('-') + vb::FormatTimeHHNN(a % 1440);
}

// A box value as the search writes it: two decimals, read back as a single.
float DueDecimali(double v) { return static_cast<float>(vb::Round(v, 2)); }

} // namespace

// With m = 10, a t3 that is 20 minutes after t2 gives d = 2 and a flat tail, while 30 minutes
// gives d = 3 and a real fall.
int CodaPiatta(int m, int t2, int t3) {
    if (m <= 0) return 1;
    const int d = Conteggio(t3 - t2, m);
    return d - 1 > 1 ? 0 : 1;
}

Curva Valuta(int m, int t1, int t2, int t3, float q1, float q2, float q3) {
    Curva c;
    if (m <= 0) return c;
    const int R = Conteggio(t2 - t1, m);
    const int d = Conteggio(t3 - t2, m);
    c.codaPiatta = d - 1 > 1 ? 0 : 1;
    // This changes only the local copy of q3, so a caller that shows q3 has to apply the flat-tail
    // rule itself, as the search does in its closing step.
    if (c.codaPiatta) q3 = q2;
    // F is the number of steps in the fall. A flat tail gets one step back, so that d = 1 still
    // gives F = 1 and can be evaluated, while d = 0 gives 0 and is refused below.
    const int F = d - 1 + c.codaPiatta;
    c.durata = t3 - t1;
    // Times out of order give negative counts: nothing to draw either.
    if (R <= 0 || F <= 0) return c;
    modCalcolo::RettaFlusso sale, scende;
    // The fall is the engine's: from t2 to the start of the last segment.
    if (!Retta(q1, q2, t2 - t1, m, sale) || !Retta(q2, q3, t3 - m - t2, m, scende)) return c;
    // The flat-tail terms cancel, leaving N = R + d, one value per segment from t1 to t3. With
    // times 420, 440, 470 and m = 10, R = 2 and d = 3 give 5 values, the last starting at 460.
    const int N = R + F - c.codaPiatta + 1;
    c.valori.reserve(size_t(N));
    for (int i = 0; i < N; ++i) {
        float v;
        int da;
        if (i <= R) {
            v = sale.pendenza * static_cast<float>(i) + sale.intercetta;
            da = t1 + i * m;
        } else {
            const int j = i - R;
            v = scende.pendenza * static_cast<float>(j) + scende.intercetta;
            da = t2 + j * m;
        }
        // The peak segment, i = R, is taken from the rising line; the falling line starts at j =
        // 1, so t2 is not counted twice.
        c.valori.push_back(v);
        c.etichette << Etichetta(da, da + m);
        c.totale = c.totale + static_cast<float>(m) * v;
    }
    c.valutata = true;
    return c;
}

// A zero duration leaves the mean and hourly texts empty instead of dividing by zero. A total of
// 300 over 50 minutes gives a mean of 6.00 and an hourly flow of 360.00.
Riepilogo Riassumi(float totale, int durata) {
    Riepilogo r;
    r.totale = vb::Format(totale, QStringLiteral("#0"));
    r.totale2 = vb::Format(totale, QStringLiteral("#0.00"));
    const double T = durata;
    r.medio = durata != 0 ? vb::Format(static_cast<double>(totale) / T, QStringLiteral("#0.00")) : QString();
    r.orario = durata != 0 ? vb::Format(static_cast<double>(totale) / T * 60.0, QStringLiteral("#0.00")) : QString();
    return r;
}

// The order of the checks decides which message appears: position against the neighbouring times
// first, then the window, then the segment multiple. Any `quale` other than 1, 2 or 3 passes.
Verifica VerificaTempo(int quale, int t1, int t2, int t3, int inizio, int fine, int m) {
    // The double modulo also brings a negative time into the day: -10 becomes 1430.
    const auto hhnn = [](int t) { return vb::FormatTimeHHNN(((t % 1440) + 1440) % 1440); };
    const QString finestra = QStringLiteral("[%1],[%2]").arg(hhnn(inizio), hhnn(fine));
    const QString passo = QStringLiteral("Indicare dei tempi che rispettino l'intervallo di tempo indicato");
    const auto multiplo = [m](int minuti) { return m > 0 && minuti % m == 0; };
    switch (quale) {
    case 1:
        if (t1 > t2) return {false, QString()};
        if (t1 < inizio)
            return {false,
                    QStringLiteral("Il parametro 't1' deve essere compreso nel  tempo di modellazione ") + finestra};
        if (!multiplo(t2 - t1)) return {false, passo};
        break;
    case 2:
        if (t2 > t3 || t1 > t2)
            return {false,
                    QStringLiteral("Il parametro 't2' deve essere compreso tra i valori di 't1' [%1] e di 't3' [%2]")
                        .arg(hhnn(t1), hhnn(t3))};
        if (!multiplo(t2 - t1)) return {false, passo};
        break;
    case 3:
        if (t3 < t2)
            return {false,
                    QStringLiteral("Il parametro 't3' deve essere maggiore del parametro 't2' [%1].").arg(hhnn(t2))};
        if (t3 > fine)
            return {false,
                    QStringLiteral("Il parametro 't3' deve essere compreso nel  tempo di modellazione ") + finestra};
        if (!multiplo(t3 - t2)) return {false, passo};
        break;
    default: break;
    }
    return {};
}

float IncrementoCoda(float q1) { return q1 < 1 ? 0.3f : 3.0f; }

// Moves q2 in steps of 0.01 from q1 until the rounded total meets the target, crosses it, or q2
// leaves its range. The sign of `e`, target less total, gives the direction: up while it is zero
// or positive, down while negative.
Ricerca CercaPicco(int m, int t1, int t2, int t3, float q1, double obiettivo, const std::function<void(int)>& passo) {
    Ricerca r;
    float q2 = q1;
    float q3 = DueDecimali(static_cast<double>(q1) + IncrementoCoda(q1));
    const auto totale = [&](float a, float b) {
        const Curva c = Valuta(m, t1, t2, t3, q1, a, b);
        return c;
    };
    const auto arrotondato = [](float t) { return vb::CDbl(vb::Format(t, QStringLiteral("#0"))); };
    // Each exit goes through here, so the reported total is recomputed from the final q2 and q3,
    // even after a step has been taken back.
    const auto fine = [&](EsitoRicerca e) {
        r.esito = e;
        r.q2 = q2;
        const Curva c = totale(q2, q3);
        r.q3 = c.codaPiatta ? q2 : q3;
        r.totale = c.totale;
        return r;
    };
    if (!totale(q2, q3).valutata) return fine(EsitoRicerca::NonValutabile);

    // At most two passes: the second, with q3 back at q1, only when the first
    // ended with the tail above the peak.
    for (r.passate = 1; r.passate <= 2; ++r.passate) {
        double e = obiettivo - arrotondato(totale(q2, q3).totale);
        // Beyond what the highest peak the box takes can carry: say so at once.
        if (e > 0 && obiettivo - arrotondato(totale(kMassimoFlusso, q3).totale) > 0)
            return fine(EsitoRicerca::SopraMassimo);
        // One step is made even if the starting total already matches; when that step loses the
        // match, the crossing check below restores the earlier q2.
        bool primo = true;
        while (primo || std::fabs(e) >= 0.01) {
            primo = false;
            const double prima = e;
            const float precedente = q2;
            if (e >= 0) {
                // Rounding at each step keeps q2 on exact hundredths, so float error does not
                // build up over thousands of steps.
                q2 = DueDecimali(static_cast<double>(q2) + 0.01);
                if (q2 > kMassimoFlusso) {
                    q2 = precedente;
                    return fine(EsitoRicerca::SopraMassimo);
                }
            } else {
                q2 = DueDecimali(static_cast<double>(q2) - 0.01);
                if (q2 <= 0 || q1 > q2) return fine(EsitoRicerca::SottoMinimo);
            }
            ++r.passi;
            if (passo) passo(r.passi);
            e = obiettivo - arrotondato(totale(q2, q3).totale);
            // The rounded total went past the target without meeting it: no
            // peak in steps of 0.01 gives it; keep the nearer of the two.
            if (std::fabs(e) >= 0.01 && ((prima >= 0) != (e >= 0))) {
                if (std::fabs(prima) < 0.01) {
                    // The step left a match behind it: take it back.
                    q2 = precedente;
                    break;
                }
                // With a target of 100 and totals of 99 and then 102, the earlier peak is
                // restored; at equal distance the later one stays.
                if (std::fabs(prima) < std::fabs(e)) q2 = precedente;
                return fine(EsitoRicerca::Approssimata);
            }
        }
        // The second pass continues from the q2 just found. For example q1 = 5 starts the tail at
        // 8; if the peak settles at 6 the tail lies above it, so q3 drops to 5 and q2 is searched
        // again. Breaking here on pass 2 keeps `passate` from reaching 3.
        const Curva c = totale(q2, q3);
        if (c.codaPiatta || q3 < q2 || r.passate == 2) break;
        q3 = q1;
    }
    return fine(EsitoRicerca::Trovata);
}

// A displayed total of 505.00 against a target of 500 gives 1%. With a zero target or unreadable
// text, the percent sign stands without a number.
QString Approssimazione(const QString& totale2, double obiettivo) {
    double t = 0;
    QString valore;
    if (obiettivo != 0 && vb::TryParse(totale2, t)) valore = vb::CStr(vb::Round(t / obiettivo * 100.0 - 100.0, 4));
    return QStringLiteral("Approssimazione applicata :  ") + valore + QLatin1Char('%');
}

} // namespace CurvaTraffico
