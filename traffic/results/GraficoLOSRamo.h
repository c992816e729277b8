#pragma once
// The level-of-service chart of the per-leg results page, as plain data: the
// codes of the grid's letters, the lowest, highest and mean letter, and the
// chart set up from them.

#include <QString>
#include <QStringList>

#include <vector>

namespace chart {
struct Chart;
}

namespace risultati {

struct DatiGraficoLOS {
    std::vector<double> codici; // one per time segment: "-" 0, A 5 … F 30
    QString testoDati; // the codes joined by "*"
    int minimo = 0, massimo = 0, medio = 0;
    QString letteraMinimo, letteraMassimo, letteraMedio;
};

// From the grid's level-of-service texts of segments 1..n. Raises vb::Error
// when there is no segment: nothing to draw.
DatiGraficoLOS CalcolaGraficoLOS(const QStringList& lettere);

// The hour labels "hh:nn" of a window from `inizio` to `fine` (minutes of
// the day): one per hour, the last started hour rounded half to even.
QStringList EtichetteOrarieLOS(int inizio, int fine);

// Clears `c` and sets up the chart: 600 × 300, the letter axis, the hour
// axis under which each label spans an hour of segments, bars or a line.
void ImpostaGraficoLOS(chart::Chart& c, const DatiGraficoLOS& d, const QStringList& etichette, int minutiSegmento,
                       bool barre);

// The note under the chart.
QString NotaLOS();

} // namespace risultati
