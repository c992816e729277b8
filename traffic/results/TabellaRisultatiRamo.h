#pragma once
// What the per-leg results page shows, as plain data: the table per time
// segment (layout, texts, extremes), the means, the cells outside the user's
// markers, the chart values and the text file. The page only copies these
// into its controls.

#include "common/project/RisultatoSegmento.h"
#include "traffic/results/MarkerRisultati.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class clsRotonda;
class clsRamo;

namespace chart {
struct Chart;
struct Rgb;
} // namespace chart

namespace risultati {

inline constexpr int kColonne = 7;
// Quantity numbers 1..5 = table columns 1..5, in the record's field order.
inline constexpr int kGrandezze = 5;

// Field k (1..5) of a record.
float Campo(const RisultatoSegmento& r, int k);

struct TabellaRamo {
    // Grid rows, the heading row 0 included.
    int righe = 1;
    // Rows 1..righeColorate get the value cells' colours.
    int righeColorate = 0;
    std::vector<std::array<QString, kColonne>> celle;
    // Something the user should know about the layout or the fill.
    QStringList avvisi;

    QString Testo(int r, int c) const { return celle[size_t(r)][size_t(c)]; }
};

// The empty table for a window of `inizio`..`fine` minutes in segments whose
// minutes field is `segmento`: the heading, the time labels.
TabellaRamo ImpostaTabella(int inizio, int fine, int segmento);
TabellaRamo ImpostaTabella(const clsRotonda& rotonda);

// Extremes of the last fill, by quantity 1..5 (index 0 unused).
struct Estremi {
    std::array<int, kGrandezze + 1> RigaMassimo{};
    std::array<int, kGrandezze + 1> RigaMinimo{};
    // Rounded to two decimals: what the entry detail form reads.
    std::array<double, 7> ValoriMassimi{};
    std::array<double, 7> ValoriMinimi{};
    // As computed: what the summary boxes show, in the table's own decimals.
    std::array<double, 7> Massimo{};
    std::array<double, 7> Minimo{};
};

// Writes the leg's records into rows 1.. of the table (never past its last
// row) with their level of service, and finds each quantity's extremes on
// the values as computed.
Estremi RiempiTabella(TabellaRamo& t, const clsRamo& ramo);

// Means of the five quantities over the leg's segments (0 with none).
std::array<double, 7> CalcolaMedie(const clsRamo& ramo);

// The heading as a results grid shows it: the unit in brackets on a line of
// its own, so that a narrow column never splits it ("Flusso\n[veic. eq./min]").
// The text files keep the heading on one line.
QString IntestazioneGriglia(const QString& testo);

// ---- charts
// One value per segment row, from the column's texts; a cell that is no
// number in the program's format gives 0.
std::vector<double> ValoriColonna(const TabellaRamo& t, int colonna);
// One label per started hour of the window, "hh:nn".
QStringList EtichetteOrarie(int inizio, int fine);
// Values under one hourly label: 60 / segment minutes (1 when that is not
// a whole positive number).
int ValoriPerEtichetta(int segmento);
// Top of the value axis for the largest value (at least 0): the next whole
// number above for the saturation, the next multiple of 5 above otherwise.
long MassimoAsse(const std::vector<double>& valori, bool saturazione);
// Clears `c` and sets up one of the page's four value charts: 600 × 300,
// the value axis up to MassimoAsse, the hour axis of the window, bars in
// the page's colour or a red line, the values over the bars when asked.
void ImpostaGraficoValori(chart::Chart& c, const std::vector<double>& valori, bool saturazione,
                          const QString& titoloAsse, int inizio, int fine, int minutiSegmento, bool barre,
                          const chart::Rgb& coloreBarre, bool mostraValori);

// ---- text file "Risultati.txt"
QString TestoAnteprima(const TabellaRamo& t, const QString& nomeRamo, const QString& nomeProgetto,
                       const QDateTime& quando);

} // namespace risultati
