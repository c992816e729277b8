#pragma once
// The drawing of one leg of the roundabout into the model space of DocCAD:
// its axis cut to the flare length with its labels and dimension, the
// construction lines of the approach and the exit road, the island base on
// the outer circle, the entry edge with its entry radius and the exit edge
// with its exit radius, each radius searched when the given one does not
// fit and written back into the leg form.
//
// Preconditions: the ring and the leg's axis are drawn (DisegnaAnello,
// DefinisciAsseRamo / RidisegnaAsseRamo), the leg's older drawing erased,
// the per-leg arrays filled, ValoriXDataRamo(1) = "Ramo" + n.

#include "cad/legs/FormRami.h"

#include <cstdint>

namespace kyklocad {

// Draws leg n (1..7). When the entry or the exit cannot be drawn it shows
// why, sets DisegnoFallito to -1, hides the form's frmOpzioni and ends,
// leaving what was drawn. Other CAD errors reach the caller.
void DisegnaRami(int16_t& NumRamo, FormRami& FormRami);

// DisegnaRami for the leg form's buttons: a CAD error is shown as
// "[Ramo n]: " and its reason and ends the leg as a leg that cannot be
// drawn (what was drawn stays); a lost CAD ends the program. False when the
// leg was not drawn to the end.
bool DisegnaRamiProtetto(int16_t NumRamo, FormRami& FormRami);

} // namespace kyklocad
