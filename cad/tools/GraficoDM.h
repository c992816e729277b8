#pragma once
// The decree's chart of geometric parameters by outer diameter: the
// classes, the central island, the exit, ring-lane and entry widths, each a
// band over the diameters it applies to.

#include <QImage>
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

// The chart, 1276 x 1022 pixels.
QImage GraficoDM();

} // namespace kyklocad
