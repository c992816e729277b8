#pragma once
// The project file behind the wizard: a new project from the default
// project of its leg count, a project file read, the wizard's data saved to a
// project file, the program's layers made ready for a wizard step, and the
// state of a new roundabout. The wizard's forms hand and take plain data
// (cad/wizard/ProgettoWizard.h fills the forms).

#include "cad/session/DatiRotatoria.h"

#include "common/project/clsRotonda.h"

#include <QString>

namespace kyklocad {

// The program's one roundabout object (created on first use).
clsRotonda& RotondaCAD();

// The default project "support\default" + n + ".kyk" of `numRami` legs into
// the roundabout object, NumRami and every leg's defaults; the project's
// name and the ring's defaults back for the wizard's fields.
DatiRotatoria ProgettoDefault(int16_t numRami);
// A project file into the roundabout object. Nuovo while the project is new
// (nothing else done); Rifiutato, with a message and the project made new,
// when the file does not load or its leg count is outside 3..7; Letto with
// NumRami, the per-leg arrays and `dati` filled from it.
enum class ProgettoLetto { Nuovo, Rifiutato, Letto };
ProgettoLetto LeggiProgetto(const QString& percorso, DatiRotatoria& dati);
// A wizard's data and the per-leg arrays to the project file at `percorso`.
// False, with the message shown, when the project's leg count differs from
// NumRami or the file cannot be written.
bool SalvaProgetto(const QString& percorso, const DatiRotatoria& dati);
// The program's layers on, thawed and unlocked for a wizard step (the
// visibility layer off, the construction layer's freezing left as found).
void PreparaLayer();
// The state of a new roundabout: fresh records and choices, the system
// blocks, the construction layer current. The wizard's new-roundabout
// command runs it before it shows step 1.
void PreparaNuovaRotatoria();

// The step-1 title of a project.
QString TitoloFase1(const QString& nomeProgetto);

} // namespace kyklocad
