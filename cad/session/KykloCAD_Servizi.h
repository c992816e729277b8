#pragma once
// Hands the session what this part of the program offers: the commands of
// the CAD's menu for information, options, user guide and a new roundabout,
// and the start's pictures and project loading.

class QWidget;

namespace kyklocad {

struct ServiziAvvio;

// The commands 1 to 4 of the CAD's menu.
void RegistraComandiProgramma();
// The start's start-up picture, splash screen and project loading, filled
// into the services the start uses (the others are left as they are).
void CompletaServiziAvvio(ServiziAvvio& s);
// The start form, owner of the program's other forms (null before it loads).
QWidget* FormAvvioProgramma();

// SIGTERM, SIGHUP and SIGINT end the program at once: an open wizard's
// roundabout goes to a recovery file first, the CAD gets its profile back.
void InstallaFineSuSegnale();
// Once the CAD is bound: a recovery file of a session ended by a signal is
// offered and, when taken, opened in the insert wizard.
void OffriRecuperoWizard();

} // namespace kyklocad
