#pragma once
// The three-point traffic curve of a leg as the traffic page evaluates it
// per time segment, the checks of its three times, and the search of the
// peak that gives the curve a wanted total.
//
// The segment values are the engine's own lines through the three points
// (modCalcolo::Calcola_Retta_Regressione), evaluated at each segment's start,
// so the page shows what the simulation will read.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace CurvaTraffico {

struct Curva {
    // False when nothing can be evaluated (no rise, no fall, no segment length):
    // the caller keeps its summary and clears its chart.
    bool valutata = false;
    // 1 when t3 is less than three segments after t2: the curve stays flat at
    // q2 after the peak, q3 follows q2 and the t3 and q3 boxes are disabled.
    int codaPiatta = 0;
    std::vector<float> valori; // vehicles per minute, one per segment
    QStringList etichette; // "07:00-07:05"
    float totale = 0; // vehicles over t1..t3
    int durata = 0; // t3 - t1, minutes
};

// Times in minutes of the day, m the segment length in minutes.
Curva Valuta(int m, int t1, int t2, int t3, float q1, float q2, float q3);
// The flat-tail rule alone (step 3 of the evaluation).
int CodaPiatta(int m, int t2, int t3);

// Summary texts of an evaluation: total "#0", total "#0.00", mean "#0.00",
// hourly "#0.00".
struct Riepilogo {
    QString totale, totale2, medio, orario;
};
Riepilogo Riassumi(float totale, int durata);

// The check of one time picker (1, 2, 3) against the others and the window;
// "" with ok true when it passes, ok false with the message (which may be
// empty: t1 after t2 is refused silently).
struct Verifica {
    bool ok = true;
    QString messaggio;
};
Verifica VerificaTempo(int quale, int t1, int t2, int t3, int inizio, int fine, int m);

// The search of q2 (and q3) that gives the curve the target total, rounded
// to whole vehicles.
enum class EsitoRicerca {
    Trovata, // the rounded total equals the target
    Approssimata, // the rounded total jumps over the target: the nearest is kept
    SottoMinimo, // the target needs q2 below q1 (or q2 at 0)
    SopraMassimo, // the target needs q2 above the box's maximum
    NonValutabile, // the times give no curve
};
struct Ricerca {
    EsitoRicerca esito = EsitoRicerca::NonValutabile;
    float q2 = 0, q3 = 0;
    int passi = 0;
    int passate = 0;
    float totale = 0; // of the curve left in the boxes
};
constexpr float kMassimoFlusso = 1000.0f;
// `passo` is told the step count after every step (the progress bar).
Ricerca CercaPicco(int m, int t1, int t2, int t3, float q1, double obiettivo,
                   const std::function<void(int)>& passo = {});
// The start of the tail: 0.3 above q1 when q1 is below 1, else 3.
float IncrementoCoda(float q1);
// "Approssimazione applicata :  " + deviation in percent of the "#0.00" total.
QString Approssimazione(const QString& totale2, double obiettivo);

} // namespace CurvaTraffico
