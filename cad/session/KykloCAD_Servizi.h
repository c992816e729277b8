#pragma once
// Hands the session what this part of the program offers: the commands of
// the CAD's menu for information, options and user guide, and the start's
// pictures. The wizard registers its own (cad/wizard/ProgettoWizard.h).

class QWidget;

namespace kyklocad {

struct ServiziAvvio;

// The commands 1 to 3 of the CAD's menu.
void RegistraComandiProgramma();
// The start's start-up picture and splash screen, filled
// into the services the start uses (the others are left as they are).
void CompletaServiziAvvio(ServiziAvvio& s);
// The start form, owner of the program's other forms (null before it loads).
QWidget* FormAvvioProgramma();

} // namespace kyklocad
