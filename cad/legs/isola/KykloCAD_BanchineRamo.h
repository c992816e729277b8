#pragma once
// The shoulders of a drawn leg's four kerb arcs and the points of the
// give-way marking across its entry.

#include "cad/legs/DisegnoRamo.h"

namespace kyklocad {

// The give-way blocks across an entry: from P1 to P2, turned by the
// direction D1 -> D2 less 90 degrees. They come from the drawing tools; while
// none are linked in (null) the leg goes without them.
using DarePrecedenzaFn = void (*)(cad::Point3& P1, cad::Point3& P2, cad::Point3& D1, cad::Point3& D2,
                                  int16_t ModalitaModifica);
inline DarePrecedenzaFn DarePrecedenzaRami = nullptr;

// The shoulder of the entry arc, the give-way marking from the island's entry
// end to where the entry's centre line meets that shoulder, the centre line
// gone, then the shoulders of the entry flare, the exit and the exit flare;
// every shoulder LargBanchina inside its kerb arc, on KYKLO_CAD_BANCHINA.
void BanchineRamo(DisegnoRamo& r);

} // namespace kyklocad
