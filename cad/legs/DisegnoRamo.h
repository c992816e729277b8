#pragma once
// What one call of the leg drawing builds and hands from section to
// section: the leg's frame (points, angles, construction lines, island
// base), the entry's and the exit's arcs and edges, and the radius search's
// state. Angles are radians; points lie in the drawing's plane.

#include "cad/legs/FormRami.h"
#include "cad/legs/KykloCAD_Cad.h"
#include "cad/legs/RicercaRaggio.h"

namespace kyklocad {

struct DisegnoRamo {
    int n = 0;
    FormRami* form = nullptr;
    CadDisegno d;
    StatoRicerca ricerca;

    // Frame.
    cad::Point3 O; // CentroRotatoria
    double R = 0; // RaggioEsterno
    cad::AcadLine asse; // AssiRami(n)
    cad::Point3 PuntoInizioAsse, PuntoFineAsse, PuntoEtichetta, PuntoDescrizione;
    double AngoloAsse = 0, AngoloRadiale = 0;
    cad::AcadLine LineaAccesso, LineaStradaUscita;
    double DistanzaCorda = 0;
    cad::Point3 PuntoMedioCorda, PuntoIsolaIngresso, PuntoIsolaUscita;
    double AngoloIsolaUscita = 0, AngoloIsolaIngresso = 0;
    cad::AcadArc ArcoIsolaAnello, ArcoIsolaEsterno;

    // Entry.
    cad::Point3 CentroArcoIngresso, CentroSvasaturaIngresso;
    double RaggioSvasaturaIngresso = 0;
    cad::AcadArc ArcoIngresso, ArcoSvasaturaIngresso;
    cad::AcadLine LineaLarghezzaIngresso, LineaCentroIngresso;
    cad::AcadArc ArcoBordoIngresso, ArcoRaccordoIngresso, ArcoIsolaRaccordoIngresso, ArcoIsolaBordoIngresso;

    // Exit.
    cad::Point3 CentroArcoUscita, CentroSvasaturaUscita;
    double RaggioSvasaturaUscita = 0;
    cad::AcadArc ArcoUscita, ArcoSvasaturaUscita;
    cad::AcadLine LineaLarghezzaUscita;
    cad::AcadArc ArcoBordoUscita, ArcoRaccordoUscita, ArcoIsolaRaccordoUscita, ArcoIsolaBordoUscita;

    // The arcs whose centre and angles the later sections take: the last lane
    // arc drawn on each side, and on the entry then the conflict angle's path
    // arc. Empty means the kerb arc itself (one lane).
    cad::AcadArc ArcoCorrenteIngresso, ArcoCorrenteUscita;
    const cad::AcadArc& RiferimentoIngresso() const {
        return ArcoCorrenteIngresso.IsNothing() ? ArcoIngresso : ArcoCorrenteIngresso;
    }
    const cad::AcadArc& RiferimentoUscita() const {
        return ArcoCorrenteUscita.IsNothing() ? ArcoUscita : ArcoCorrenteUscita;
    }

    // The record of the leg, then the layer.
    template <class E>
    const E& Marca(const E& e, const QString& layer) const;
    cad::Point3 Polare(const cad::Point3& p, double angolo, double distanza) const {
        return d.u.PolarPoint(p, angolo, distanza);
    }
    double Angolo(const cad::Point3& da, const cad::Point3& a) const { return d.u.AngleFromXAxis(da, a); }
    // The failure end of the leg: the message, DisegnoFallito, the entry's
    // centre line gone, the form's options hidden. Always false.
    bool Fallisci(const QString& testo, int icona) const;
};

// DisegnaRami into `r`, which keeps what the call built.
void DisegnaRamoIn(DisegnoRamo& r, int16_t NumRamo, FormRami& FormRami);

// The sections of the leg drawing, in their order; each false when the leg
// ended there.
bool TelaioRamo(DisegnoRamo& r);
bool IngressoRamo(DisegnoRamo& r);
bool UscitaRamo(DisegnoRamo& r);

// A flat x, y, z list as points (z = 0).
std::vector<cad::Point3> PuntiDi(const std::vector<double>& v);

} // namespace kyklocad

#include "cad/session/KykloCAD_XData.h"

namespace kyklocad {
template <class E>
const E& DisegnoRamo::Marca(const E& e, const QString& layer) const {
    ScriviXData(e, TipiXDataRamo, ValoriXDataRamo);
    e.SetLayer(layer);
    return e;
}
} // namespace kyklocad
