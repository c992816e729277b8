#pragma once
// The comparison of the entries: one quantity of every leg at one time
// instant of the modelling window, as a bar chart, and its playback over
// the instants. What the window shows comes from here: the instants, the
// quantity labels, each leg's value and the axis top, the chart's setup and
// the playback's steps, which run on a clock the caller gives.

#include "common/project/RisultatoSegmento.h"
#include "platform/chart/chartmodel.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class clsRotonda;

namespace confronti {

// ---------------------------------------------------------------- quantities

// The six labels of the quantity list, flow and capacity in the unit given.
QStringList EtichetteVariabili(bool veicoliMinuto);
QString EtichettaLOS(); // "Livello di Servizio (L.O.S.)"

enum class Variabile {
    Nessuna,
    FlussoOra,
    FlussoMinuto,
    CapacitaOra,
    CapacitaMinuto,
    Saturazione,
    Coda,
    Ritardo,
    LOS,
};
// By the whole label text; any other text is Nessuna.
Variabile VariabileDaEtichetta(const QString& etichetta);
// The unit options apply to flow and capacity (list positions 0 and 1).
bool UnitaAbilitate(int posizione);

// ------------------------------------------------------------------ instants

// Whole minutes of a time segment (hours and minutes).
int DurataSegmentoMinuti(const clsRotonda& r);
// Instants "HH:NN" from the start in steps of the segment: count + 1 texts,
// count = window / segment rounded half to even. Empty when there is no
// instant to show: a segment of 0 minutes or less, a window shorter than
// half a segment or one that ends before it starts.
QStringList IstantiTempo(int inizio, int fine, int segmento);
QStringList IstantiTempo(const clsRotonda& r);

// ---------------------------------------------------------------- values

// One leg's value of a quantity in one record, rounded as it is written
// (two decimals, one for queue and delay, the band value 10..60 for the
// level of service), and its text with "." as decimal separator.
struct Valore {
    double numero = 0;
    QString testo;
};
Valore ValoreRecord(const RisultatoSegmento& r, Variabile v);

// Leg i's record of instant k, instant 0 (the window's start) taking the
// first segment's; the empty record where the leg holds none (a leg with
// fewer records than the window).
RisultatoSegmento RecordIstante(const clsRotonda& r, int ramo, int istante);

// Every leg's value at the instant, in leg order; none for an unknown label.
std::vector<Valore> ValoriRami(const clsRotonda& r, int istante, const QString& etichetta);
// The same as chart data: "630.00*512.40*75.00" ("" for an unknown label).
QString ValoriIstante(const clsRotonda& r, int istante, const QString& etichetta);

// The largest value of the quantity over every leg and segment, as written.
double ValoreMassimo(const clsRotonda& r, const QString& etichetta);
// 1.05 times that: the axis top before it is rounded.
float MassimoVariabile(const clsRotonda& r, const QString& etichetta);
// The axis top from m: the whole number nearest m (halves to even); when it
// is not a multiple of 5, m plus the step less the remainder, rounded. The
// top then grows by the step while it stays below the largest value; a top
// of 0 is one step.
float ArrotondaMassimo(float m, int passo, double valoreMassimo);

// Leg names in leg order, one label each (a "*" in a name stays in it).
QStringList EtichetteRami(const clsRotonda& r);

// Steps of a playback: the segments that every leg holds.
int SegmentiRiproduzione(const clsRotonda& r);

// ---------------------------------------------------------------- the chart

inline constexpr int kAltezzaGrafico = 370; // pixels

enum class TipoGrafico { Singolo, Riproduzione };

struct DatiGrafico {
    QString etichetta; // the quantity label
    std::vector<Valore> valori; // per leg
    QStringList rami; // leg labels
    float massimo = 0; // axis top (numeric quantities)
    TipoGrafico tipo = TipoGrafico::Singolo;
    bool ultimo = true; // playback: the last step takes the quantity's colour
};

// The bar colour of a quantity on a single chart and on the last playback
// step; slate grey on the other playback steps.
chart::Rgb ColoreBarre(const QString& etichetta, TipoGrafico tipo, bool ultimo);
// The value axis title: "Grafico Confronto Rami:" (single) or "Simulazione
// Confronto Rami:" (playback), 36 blanks, the label; "(*)" after it on the
// single level-of-service chart.
QString TitoloAsseValori(const QString& etichetta, TipoGrafico tipo);

// Clears the chart and sets it up whole: beige, one region 5 px in, the
// lavender plot area, the value axis along the bottom (0 to the top in ten
// steps, or 0 to 60 marked 0, A … F), the legs down the left and one series
// of translucent horizontal bars.
void ImpostaGrafico(chart::Chart& c, const DatiGrafico& d);

// Everything a chart needs for a quantity at an instant, the axis top
// computed and rounded (step 2 for saturation on a single chart, else 5).
DatiGrafico PreparaGrafico(const clsRotonda& r, int istante, const QString& etichetta, TipoGrafico tipo, bool ultimo);

// ---------------------------------------------------------------- playback

// The playback over the steps 1 … n on a clock of the caller's: each step
// is drawn, then the pause, then the next. Nothing blocks: the clock calls
// Scaduto() when a pause ends. A stop leaves the step on screen chosen; a
// full run ends a pause after its last step.
class Riproduzione {
public:
    struct Orologio {
        std::function<void(int ms)> avvia; // one shot after ms
        std::function<void()> ferma;
    };
    // Draws step i of n (the last one in the quantity's colour).
    using Disegna = std::function<void(int passo, int n)>;
    // The playback ended: run to its end, or stopped with `passo` on screen.
    using Fine = std::function<void(bool completa, int passo)>;

    Riproduzione(Orologio orologio, Disegna disegna, Fine fine);
    void ImpostaOrologio(Orologio orologio) { orologio_ = std::move(orologio); }

    static constexpr int kPausaMinima = 500, kPausaMassima = 5000, kPassoPausa = 500, kPausaIniziale = 1000;

    // Starts over n steps, drawing the first at once. n = 0 draws nothing
    // and ends at once as a full run with step 0.
    void Avvia(int n);
    // The pause ended.
    void Scaduto();
    // The stop command while running: ends at once with the step on screen.
    // False when nothing runs.
    bool Ferma();
    bool InCorso() const { return inCorso_; }
    int Passo() const { return passo_; } // the step last drawn
    int Passi() const { return n_; }

    int Pausa() const { return pausa_; }
    void ImpostaPausa(int ms) { pausa_ = ms; }
    // 500 ms shorter, not below 500; longer, not above 5000. Taken at the
    // next pause.
    void Accelera();
    void Rallenta();

private:
    void Termina(bool completa);
    Orologio orologio_;
    Disegna disegna_;
    Fine fine_;
    bool inCorso_ = false;
    bool attesaFinale_ = false;
    int passo_ = 0;
    int n_ = 0;
    int pausa_ = kPausaIniziale;
};

} // namespace confronti
