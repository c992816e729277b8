#pragma once
// The wizard's forms and the project behind them: the forms' data as plain
// data for the save, the extended data and the erase; a project file or the
// default project shown in step 1 and 2; the new-roundabout command; the
// commands and services the wizard registers with the session (made by the
// program's main).

#include "cad/session/DatiRotatoria.h"

#include <QString>

#include <cstdint>

namespace kyklocad {

struct ServiziAvvio;

// The first two steps' fields of the insert (modify) wizard.
DatiRotatoria DatiInserimento();
DatiRotatoria DatiModifica();
// The project name of the insert (modify) wizard's step 1.
QString NomeProgettoInserimento();
QString NomeProgettoModifica();

// While the project is new: the default project, then the record.
void InizializzaNuovoProgetto();
// The default project of step 1's leg count, its title and the ring's
// defaults in the forms.
void CaricaProgettoDefault();
// A read project's data (DatiDalProgetto) in the insert (modify) wizard's
// step 1 (title, leg count, general data, the names of legs 1..3 and of
// every leg the project has), then in its step 2 (the ring), which is loaded
// only then: its loading reads step 1 and the per-leg data.
void MostraDatiProgetto(bool modifica, const DatiRotatoria& d);
// A project file into the insert wizard. A file that does not load, or whose
// leg count is outside 3..7, is refused with a message and the default
// project of the current leg count takes its place.
void CaricaProgetto(const QString& percorso);
// The insert (modify) wizard to the project file at `percorso`.
bool SalvaProgettoInserimento(const QString& percorso);
bool SalvaProgettoModifica(const QString& percorso);
// The same for the wizard `modifica` names; its name is "" while that
// wizard is not open (no form is loaded for it).
QString NomeProgettoWizard(bool modifica);
bool SalvaProgettoWizard(bool modifica, const QString& percorso);
// The new-roundabout command: fresh state, step 1 shown. Refused while a
// wizard is open.
void NuovaRotatoria();

// The CAD menu's commands 4 (new), 9 (modify) and 10 (recover), and the
// start's project loading.
void RegistraComandiWizard();
void CompletaServiziWizard(ServiziAvvio& s);

// SIGTERM, SIGHUP and SIGINT end the program at once: an open wizard's
// roundabout goes to a recovery file first, the CAD gets its profile back.
void InstallaFineSuSegnale();
// Once the CAD is bound: a recovery file of a session ended by a signal is
// offered and, when taken, opened in the insert wizard.
void OffriRecuperoWizard();

} // namespace kyklocad
