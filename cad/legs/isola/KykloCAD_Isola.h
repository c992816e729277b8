#pragma once
// The splitter island of a drawn leg: its three rounded corners and its
// hatch, built from the island arcs the entry and exit left at the offset.

#include "cad/legs/DisegnoRamo.h"

namespace kyklocad {

// The nose, entry corner and exit corner fillets, then the hatch on
// KYKLO_CAD_RETINO. When the corners cannot be rounded, the message, and the
// fillets made so far and every island arc are gone; false. A hatch the CAD
// refuses is left out (COSTRUZIONI is made active again); the island's
// outline stays and the result is true.
bool IsolaRamo(DisegnoRamo& r);

} // namespace kyklocad
