#pragma once
// The decree's chart of geometric parameters by outer diameter: the
// classes, the central island, the exit, ring-lane and entry widths, each a
// band over the diameters it applies to.

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

namespace kyklocad {

struct FasciaDM {
    QString voce; // the row of the chart
    double da, a; // diameters, m
    QString valore;
};
// The rows, top to bottom, as the chart shows them.
const std::vector<FasciaDM>& FasceGraficoDM();

// Where the chart puts each band's text and in which type: the chart's
// size, smaller where the band is narrow, so that the text fits whole,
// wrapped at words (6 points at the least).
struct TestoFascia {
    QRectF riquadro; // the inside of the band, pixels of the chart
    QFont carattere;
    QString testo;
};
std::vector<TestoFascia> TestiFasceGraficoDM();

// The chart, 1276 x 1022 pixels.
QImage GraficoDM();

} // namespace kyklocad
