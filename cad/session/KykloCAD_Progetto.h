#pragma once
// The project file behind the wizard: a new project from the default
// project of its leg count, a project file read, the wizard's data saved to a
// project file, the program's layers made ready for a wizard step, and the
// state of a new roundabout. The wizard's forms hand and take plain data
// (cad/wizard/ProgettoWizard.h fills the forms).

#include "cad/session/DatiRotatoria.h"

#include "common/project/clsRotonda.h"

#include "platform/cad/acad.h"

#include <QString>

#include <span>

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
// The one reading of a project (3..7 legs) for a wizard, by the project
// loader and by the modify wizard's: NumRami, the per-leg arrays (measures
// to two decimals, exit and entry lanes, the entry lanes 1 where the file
// holds none; nothing of an earlier roundabout's exit choices and axis
// angles), and back the general data, the ring and the legs' names as the
// wizard's fields show them. The axes' coordinates are left as they are.
DatiRotatoria DatiDalProgetto(const clsRotonda& p);
// A wizard's data and the per-leg arrays to the project file at `percorso`.
// False, with the message shown, when the project's leg count differs from
// NumRami or the file cannot be written.
bool SalvaProgetto(const QString& percorso, const DatiRotatoria& dati);
// The program's layers on, thawed and unlocked for a wizard step (the
// visibility layer off, the construction layer's freezing left as found).
void PreparaLayer();
// What a wizard step wants of one of the program's layers: unlocked, thawed
// when `scongela` (else its freezing left as found), on or off.
struct StatoLayer {
    const char* nome;
    bool scongela;
    bool acceso;
};
// Every layer of `tabella` named in `stati`, in any case, set so. A call
// that fails is traced under `etichetta` and passed over; a Nothing table
// is left alone.
void ImpostaLayer(const cad::AcadLayers& tabella, std::span<const StatoLayer> stati, const QString& etichetta);
// The state of a new roundabout: fresh records and choices, the system
// blocks, the construction layer current. The wizard's new-roundabout
// command runs it before it shows step 1.
void PreparaNuovaRotatoria();

// The step-1 title of a project.
QString TitoloFase1(const QString& nomeProgetto);

} // namespace kyklocad
