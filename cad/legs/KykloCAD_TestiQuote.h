#pragma once
// Dimension texts that do not lie on each other. The leg drawing places
// its dimensions where a designer expects them; where a text lands on
// another text (a dimension's or a label), it is moved the way a drafter
// moves it: along its dimension line first, inside and then beyond the
// extension lines, and only when the line has no room, away from it with a
// leader. Texts that collide with nothing stay where they are.

#include "cad/legs/KykloCAD_Cad.h"

#include <optional>
#include <vector>

namespace kyklocad {

// The box a single-line text takes: middle point, half width and half
// height along its own axes, and its angle (radians).
struct RiquadroTesto {
    double x = 0, y = 0, mezzaLarghezza = 0, mezzaAltezza = 0, angolo = 0;
};

// Whether two boxes overlap, each grown by `margine` on every side.
bool Sovrapposti(const RiquadroTesto& a, const RiquadroTesto& b, double margine = 0);

// Where the text `t` goes when it collides with one of `occupati`: its
// new middle point; nothing when it collides with none, or when no place
// within reach is free (it then stays).
std::optional<cad::Point3> PostoLibero(const RiquadroTesto& t, const std::vector<RiquadroTesto>& occupati,
                                       double margine);

// The dimensions of model space from the index `primo` on (those just
// drawn) are moved off every other text of the drawing, one after the
// other in the order drawn. A host that cannot tell where a text stands
// leaves them as they are.
void SistemaTestiQuote(const CadDisegno& d, int primo);

} // namespace kyklocad
