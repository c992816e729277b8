/*
 * Draws a leg's shoulders by offsetting its kerb arcs toward their own centres; the entry's comes
 * first because its crossing with the entry centre line fixes one end of the give-way marking.
 */
#include "cad/legs/isola/KykloCAD_BanchineRamo.h"

#include "cad/session/KykloCAD_Stato.h"

namespace kyklocad {

namespace {

const QString kBanchina = QStringLiteral("KYKLO_CAD_BANCHINA");

// The kerb arc's shoulder, on the side of its centre: off the carriageway.
cad::AcadArc Banchina(const DisegnoRamo& r, const cad::AcadArc& bordo) {
    // Centre and angles stay the same, so only the radius shrinks: 20 with a LargBanchina of 1
    // gives 19.
    return r.Marca(r.d.ms.AddArc(bordo.Center(), bordo.Radius() - LargBanchina, bordo.StartAngle(), bordo.EndAngle()),
                   kBanchina);
}

} // namespace

void BanchineRamo(DisegnoRamo& r) {
    const cad::AcadArc ingresso = Banchina(r, r.ArcoIngresso);

    // Option 0 extends neither entity, so only a crossing on the line and arc as drawn counts.
    const std::vector<cad::Point3> x = PuntiDi(r.LineaCentroIngresso.IntersectWith(ingresso, 0));
    if (x.empty()) throw vb::Error(5, QStringLiteral("La linea di centro dell'ingresso non incontra la banchina"));
    cad::Point3 P1 = r.PuntoIsolaIngresso, P2 = x[0], D1 = r.PuntoFineAsse, D2 = r.ArcoIngresso.StartPoint();
    P2.z = 0;
    if (DarePrecedenzaRami) DarePrecedenzaRami(P1, P2, D1, D2, ModalitaModifica);

    r.LineaCentroIngresso.Delete();
    // Emptied so that r keeps no reference to the erased line.
    r.LineaCentroIngresso = {};

    Banchina(r, r.ArcoSvasaturaIngresso);
    Banchina(r, r.ArcoUscita);
    Banchina(r, r.ArcoSvasaturaUscita);
}

} // namespace kyklocad
