#pragma once
// The modify wizard's start on a drawn roundabout: the working copy read
// back into its forms and the shared per-leg data, and the program's layers
// made ready for the redraw.

#include <QString>

namespace kyklocad {

// The working copy "tmp\TEMP_.kyk" of the program folder.
QString PercorsoCopiaLavoro();
// The working copy into the modify wizard's step-1 and step-2 forms and the
// per-leg data. False when there is no copy; false, with a message, when it
// does not load or holds a leg count outside 3..7 (the forms left as they are).
bool LeggiDatiFileKYK_MODIFICA();
// Layer "0" current; the drawing's layers on, thawed and unlocked for the
// redraw (the construction layer keeps its freezing, the other layers are
// left as they are).
void ContrLayerZentrik();

} // namespace kyklocad
