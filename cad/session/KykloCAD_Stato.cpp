/*
 * Clears the shared CAD globals, either the references to one entity or the whole list.
 */
#include "cad/session/KykloCAD_Stato.h"

namespace kyklocad {

void DimenticaEntita(const cad::AcadEntity& e) {
    if (e.IsNothing()) return;
    const auto lascia = [&](CadRef& r) {
        // Empty references are skipped before EntitaDi is asked.
        if (r && EntitaDi(r) == e) r.reset();
    };
    for (auto* a : {&AssiRami, &EtichetteRami, &EtichetteDescrRami, &RadialiRami, &TangentiBetaIngresso,
                    &ArchiBetaIngresso, &TangentiBetaUscita, &ArchiBetaUscita})
        for (CadRef& r : *a) lascia(r);
    lascia(CerchioEsterno);
    lascia(CerchioConflitto);
    lascia(CerchioVisibilita);
}

void AzzeraStato() {
// Each list entry expands to an assignment of its starting value, so SeparatoreTasto becomes 44
// again.
#define GLOBALE_CAD(T, nome, ...) nome = T(__VA_ARGS__);
#include "cad/session/KykloCAD_StatoElenco.h"
#undef GLOBALE_CAD
}

} // namespace kyklocad
