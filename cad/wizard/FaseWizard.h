#pragma once
// What joins the wizard's steps: the leg step (step 3), which the ring step
// hands over to, the end of a wizard by its Cancel routine, and the test
// that a wizard runs.

#include <QString>

#include <functional>

namespace forms {
class CommonDialog;
class Form;
} // namespace forms
class QWidget;

namespace kyklocad {

// The leg step of the insert (false) or modify (true) wizard, filled in by
// that step: its form (loaded on use), the hand-over from the ring step
// (leg 1's data into its fields, then shown) and the filling of the modify
// wizard's forms from the working copy when its step 1 loads.
struct FaseRami {
    std::function<forms::Form*()> form;
    std::function<void()> mostra;
    std::function<void()> scarica; // unloads it when loaded (never loads it)
};
FaseRami& CollegamentoFaseRami(bool modifica);
inline std::function<void()> CaricaDatiModifica; // the modify wizard's step 1 loader

// The Cancel routine of step `passo` (1, 2, 3) of a wizard: the CAD window
// enabled, the initial layer current, the CAD in front, the wizard's forms
// unloaded. It runs once however many forms close on the way.
void AnnullaWizard(int passo, bool modifica);
// True while that routine runs (the forms it closes do not run it again).
bool AnnullamentoInCorso(bool modifica);
// The project dialog of the wizard: the ".kyk" files of the folder
// "progetti" beside the program folder, cancelling raises.
void PreparaDialogoProgetti(forms::CommonDialog& d, QWidget* owner, const QString& nomeFile, int flags);

// The decree's table of geometric parameters over `chiamante` (its OnTop off
// while it shows). That table belongs to the drawing tools, which this
// program does not have yet: a notice says so.
void MostraTabellaDM(forms::Form& chiamante);

// True while a form of either wizard is loaded.
bool WizardAperto();

} // namespace kyklocad
