#pragma once
// The lines between the lanes of a drawn leg's entry and exit, on
// KYKLO_CAD_CORSIE: for each, an arc concentric with the kerb arc from the
// outer circle to a transition point, and a transition arc that leaves the
// approach parallel to the axis and joins it tangentially.

namespace kyklocad {

struct DisegnoRamo;

// CorsieIngresso(n) - 1 lines across the entry, then CorsieUscita(n) - 1
// across the exit; one lane draws nothing. Each lane arc drawn becomes the
// side's reference arc (DisegnoRamo::RiferimentoIngresso/Uscita). A
// construction that finds no point, or a transition radius that cannot be
// computed, raises vb::Error with the reason, like the leg's other CAD
// failures; that pass's half-made pieces are removed first.
void CorsieRamo(DisegnoRamo& r);

} // namespace kyklocad
