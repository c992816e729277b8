#pragma once
// How a wizard form hands the screen to the CAD: hidden, the CAD window
// enabled and in front (a running command cancelled when asked), the
// interaction, then the form back, the CAD window disabled and the form on
// top when asked.
//
// A request that cannot be answered (the answer queue is exhausted, the
// host is gone) ends the interaction: the form and the window come back all
// the same and the call answers false. A user's cancel is the
// interaction's own business (it asks again).

#include <functional>

namespace forms {
class Form;
}

namespace kyklocad {

// With `riprendiForm` false the form stays hidden and the CAD window
// enabled afterwards: another interaction follows at once.
bool InterazioneCAD(forms::Form& form, bool annullaComando, bool inPrimoPiano, const std::function<void()>& interazione,
                    bool riprendiForm = true);

// Two escapes to the drawing's command line: whatever runs is cancelled.
void AnnullaComandoCAD();

} // namespace kyklocad
