#pragma once
// The visibility area of a drawn leg's entry: two observer segments along
// the entry's centre line (5 and 10 long, each dimensioned), a sight line
// from each segment's end tangent to a ring circle, a transverse line
// through the ring's centre that closes the area, and a cross hatch.

#include "cad/legs/DisegnoRamo.h"

#include <vector>

namespace kyklocad {

// What the area leaves in the drawing, on KYKLO_CAD_VISIBILITA with the
// leg's record. The hatch is Nothing when the CAD refused it.
struct AreaVisibilita {
    cad::AcadLine Osservatore1, Osservatore2; // from the ring edge: 5, then 10
    cad::AcadDimension Quota1, Quota2;
    cad::AcadLine Visuale1, Visuale2; // to the visibility circle, to the outer circle
    cad::AcadLine Trasversale; // through the ring centre, across the leg
    cad::AcadHatch Retino;
};

// Runs after the shoulders. The construction circles and lines go within the
// call. A construction that finds no point (an entry too short, a flare the
// circles miss, a missing ring circle) removes them and whatever of the area
// it had drawn, and raises vb::Error 5 with the reason; the leg drawing tells
// it as "[Ramo n]: ..." and goes on without the area.
AreaVisibilita VisibilitaRamo(DisegnoRamo& r);

// The CROSS hatch (CROSSES in the BricsCAD family) of the area bounded by
// `contorno`, drawn with KYKLO_CAD_TEMP active. When the CAD refuses the loop
// or a later setting the half-made hatch goes (Nothing is returned);
// KYKLO_CAD_COSTRUZIONI is active again whatever happened.
cad::AcadHatch RetinoVisibilita(const DisegnoRamo& r, const std::vector<cad::AcadEntity>& contorno);

} // namespace kyklocad
