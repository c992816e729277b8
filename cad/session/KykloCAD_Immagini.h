#pragma once
// The pictures of the program's small forms, drawn rather than shipped.

#include <QPixmap>

namespace kyklocad {

// A roundabout seen from above, with four legs, on a light ground.
QPixmap ImmagineRotatoria(int larghezza, int altezza);
// The maker's mark.
QPixmap LogoProduttore(int larghezza, int altezza);
// A blue question mark in a circle.
QPixmap ImmagineDomanda(int lato);
// The start-up picture of the suite: the roundabout and the programs' names.
QPixmap ImmaginePubblicita(int larghezza, int altezza);

} // namespace kyklocad
