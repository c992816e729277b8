#pragma once
// The ring of a roundabout, drawn into the model space of DocCAD from the
// ring values of the wizard's step 2 (CentroRotatoria, RaggioEsterno,
// LargCorsiaAnello, LargFasciaVal, NumeroCorsie): the outer circle, the
// carriageway's inner edge and centre line, the band, the central island,
// the visibility circle, the lane lines, three dimensions and the island and
// band hatches. Every entity carries TipiXDataRamo / ValoriXDataRamo as they
// are at the call. CerchioEsterno, CerchioConflitto and CerchioVisibilita
// keep the three circles the legs construct on.
//
// The layers must exist. Nothing is erased and nobody is asked; the first
// CAD call that fails raises to the caller and leaves what was drawn.

namespace kyklocad {

void DisegnaAnello();

} // namespace kyklocad
