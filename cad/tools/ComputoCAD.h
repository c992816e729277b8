#pragma once
// The count read from the drawing: the whole drawing's sign blocks or the
// user's selection, each entity guarded on its own, so that one that cannot
// be read is passed over and never stops the count.

#include "cad/tools/Computo.h"
#include "platform/cad/acad.h"

#include <functional>

namespace kyklocad {

// The painted area of a block definition: the sum of its fills' areas.
double AreaDefinizione(const cad::AcadBlock& definizione);
// What the count reads of `e`; `areaDefinizione` gives the painted area of a
// definition by name (for the markings drawn with a leg).
BloccoComputo LeggiBlocco(const cad::AcadEntity& e, const std::function<double(const QString&)>& areaDefinizione = {});
// Counts the set's entities into `t`; the number of entities the set held.
int ContaInsieme(const cad::AcadSelectionSet& ss, TabellaComputo& t, const QString& titolo, ModoComputo modo);
// The inserts on KYKLO_CAD_Segnaletica, in a new set "SelezionaBlocchiSEGNALETICA".
int ContaInteroDisegno(TabellaComputo& t, const QString& titolo);
// What the user selects on the drawing, in the set "Selezione".
int ContaSelezioneUtente(TabellaComputo& t, const QString& titolo);

} // namespace kyklocad
