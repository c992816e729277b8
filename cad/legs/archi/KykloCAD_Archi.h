#pragma once
// Curved pieces of the outline: the fillet that joins two arcs from outside
// (the splitter island's nose), and the ring's outer edge and shoulder
// between neighbouring legs once every leg is drawn.

#include "platform/cad/acad.h"

namespace kyklocad {

// The fillet of radius r touching A1 and A2 from outside, on
// KYKLO_CAD_DISEGNO; A1 then starts and A2 ends where it touches them.
// Nothing, with ArcoFallito = -1 and both arcs as they were, when there is
// no such fillet or the CAD refuses a step.
cad::AcadArc DisegnaArco(cad::AcadArc& A1, cad::AcadArc& A2, double& r);

// From every leg's entry to the exit of the leg next to it counter-clockwise
// (whatever the legs' numbering), an arc of the outer circle and outside it
// the shoulder's edge; a piece of more than 315° is dropped.
void DisegnaArchiBanchina();

} // namespace kyklocad
