#pragma once
// The normal end of a leg's drawing: a preview frames the leg, the ring's
// outer circle gets the roundabout's record again, the CAD comes to the front.

namespace kyklocad {

struct DisegnoRamo;

// CAD errors reach the caller.
void CompletaDisegnoRamo(DisegnoRamo& r);

} // namespace kyklocad
