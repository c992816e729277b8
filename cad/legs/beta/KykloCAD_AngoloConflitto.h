#pragma once
// The conflict angle of a drawn leg's entry: the entry path (the middle of
// the entry) meets the outer circle; its tangent there meets the circle of
// the circulating traffic; the angle between that tangent and the ring's is
// dimensioned and stored, in degrees with one decimal, as AngoloConflitto.

namespace kyklocad {

struct DisegnoRamo;

// The entry path is concentric with the entry arc, with the angles of the
// last entry lane arc (the entry arc's with one lane), and becomes the
// entry's reference arc. A tangent too short is lengthened up to five times,
// then the leg gets 0.1. An entry path that misses the outer circle raises.
void AngoloConflittoRamo(DisegnoRamo& r);

} // namespace kyklocad
