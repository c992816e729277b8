#pragma once
// The bridge between the wizard and the project file: a new project from the
// default project of its leg count, a project file loaded into the insert
// wizard, the wizard saved to a project file, the program's layers made
// ready for a wizard step, and the new-roundabout command.

#include "common/project/clsRotonda.h"

#include <QString>

namespace kyklocad {

// The program's one roundabout object (created on first use).
clsRotonda& RotondaCAD();

// While the project is new: the default project, then the record.
void InizializzaNuovoProgetto();
// The default project "support\default" + n + ".kyk" of the leg count on
// step 1, and the defaults of every leg and of the ring.
void CaricaProgettoDefault();
// A project file into the insert wizard. A file that does not load, or whose
// leg count is outside 3..7, is refused with a message and the default
// project of the current leg count takes its place.
void CaricaProgetto(const QString& percorso);
// The insert (modify) wizard to the project file at `percorso`. False, with
// the message shown, when the project's leg count differs from NumRami or
// the file cannot be written.
bool SalvaProgetto(const QString& percorso);
bool SalvaProgettoModifica(const QString& percorso);
// The program's layers on, thawed and unlocked for a wizard step (the
// visibility layer off, the construction layer's freezing left as found).
void PreparaLayer();
// The new-roundabout command: fresh state, the system blocks, the
// construction layer current, step 1 shown. Refused while a wizard is open.
void NuovaRotatoria();
inline void ComandoNuovaRotatoria() { NuovaRotatoria(); }

// The step-1 title of a project.
QString TitoloFase1(const QString& nomeProgetto);

} // namespace kyklocad
