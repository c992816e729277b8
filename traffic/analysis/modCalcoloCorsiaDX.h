#pragma once
// The right-turn bypass lanes of the open project: the chosen positions (kept
// in the project, CorsiaDX 1..4), the comparison grid as the bypass form last
// computed it and whether the report takes it. The engine reads the
// positions, the report the grid and the flag, whether the form is shown or
// not. Grid and flag belong to one project: another project starts clean.

#include "traffic/analysis/TabelleRisultati.h"

#include <array>

class clsRotonda;

struct StatoCorsiaDX {
    RigheTesto griglia = GrigliaDXVuota(); // 18 x 5; values empty until computed
    bool calcolato = false; // the grid holds a successful comparison
    RiepilogoDX riepilogo; // the last summary (zeros before any)
    bool esporta = false; // "Esporta i risultati nella relazione di calcolo finale"
};

// The state of project `r`; a different project object than last time
// starts from a clean state.
StatoCorsiaDX& StatoDX(const clsRotonda& r);
// Back to the clean state (the bypass form unloads, a project closes).
void AzzeraStatoDX();

std::array<bool, 4> PosizioniDX(const clsRotonda& r);
bool QualchePosizioneDX(const clsRotonda& r);
