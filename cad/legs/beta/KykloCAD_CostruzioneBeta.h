#pragma once
// The construction the beta angles are measured on, for the leg being
// drawn: beside the entry and the exit kerb arcs an arc 3.5 larger, and the
// internal common tangent from it to the island, lengthened across the
// island. Kept per leg in ArchiBetaIngresso / TangentiBetaIngresso and
// ArchiBetaUscita / TangentiBetaUscita.

namespace kyklocad {

struct DisegnoRamo;

// The arcs take their centre and angles from the leg's reference arcs: the
// conflict angle's entry path and the last exit lane arc.
// A tangent that cannot be drawn is told, and the leg's older tangent on
// that side is let go, so that no manoeuvre is measured on it.
void CostruzioneBetaRamo(DisegnoRamo& r);

} // namespace kyklocad
