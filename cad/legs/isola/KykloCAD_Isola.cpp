#include "cad/legs/isola/KykloCAD_Isola.h"

#include "cad/legs/archi/KykloCAD_Archi.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"
#include "platform/cad/errors.h"

#include "common/msgbox.h"

namespace kyklocad {

namespace {

const QString kTemp = QStringLiteral("KYKLO_CAD_TEMP");
const QString kRetino = QStringLiteral("Kyklo_cad_Retino");
const QString kCostruzioni = QStringLiteral("KYKLO_CAD_COSTRUZIONI");

void Togli(cad::AcadArc& a) {
    if (!a.IsNothing()) Ignora([&] { a.Delete(); });
    a = {};
}

// A fillet between two present arcs; an absent one fails the attempt.
cad::AcadArc Raccordo(cad::AcadArc& a1, cad::AcadArc& a2, double raggio) {
    if (a1.IsNothing() || a2.IsNothing()) {
        ArcoFallito = -1;
        return {};
    }
    cad::AcadArc f = DisegnaArco(a1, a2, raggio);
    if (f.IsNothing()) ArcoFallito = -1;
    return ArcoFallito == -1 ? cad::AcadArc{} : f;
}

bool Fallita(DisegnoRamo& r, cad::AcadArc& punta, cad::AcadArc& ingresso) {
    MsgBox(QStringLiteral("[Ramo %1]: Impossibile eseguire i raccordi, l'isola spartitraffico non verrà disegnata.")
               .arg(r.n),
           vbExclamation | vbOKOnly | vbSystemModal, kTitoloInformazione);
    for (cad::AcadArc* a : {&punta, &ingresso, &r.ArcoIsolaEsterno, &r.ArcoIsolaRaccordoIngresso,
                            &r.ArcoIsolaBordoIngresso, &r.ArcoIsolaRaccordoUscita, &r.ArcoIsolaBordoUscita})
        Togli(*a);
    return false;
}

} // namespace

bool IsolaRamo(DisegnoRamo& r) {
    double raggio = RaggioSmussoIsola.leg(r.n);
    cad::AcadArc punta, angoloIngresso, angoloUscita;

    // 1: the nose, from the pair nearest the ring's joining arcs outwards.
    punta = Raccordo(r.ArcoIsolaRaccordoUscita, r.ArcoIsolaRaccordoIngresso, raggio);
    if (!punta.IsNothing()) {
        Togli(r.ArcoIsolaBordoIngresso);
        Togli(r.ArcoIsolaBordoUscita);
    } else {
        punta = Raccordo(r.ArcoIsolaBordoUscita, r.ArcoIsolaBordoIngresso, raggio);
        if (punta.IsNothing()) {
            punta = Raccordo(r.ArcoIsolaRaccordoUscita, r.ArcoIsolaBordoIngresso, raggio);
            if (!punta.IsNothing()) {
                Togli(r.ArcoIsolaBordoUscita);
            } else {
                punta = Raccordo(r.ArcoIsolaBordoUscita, r.ArcoIsolaRaccordoIngresso, raggio);
                Togli(r.ArcoIsolaBordoIngresso);
                Ignora([&] { r.d.doc.Regen(0); });
                if (punta.IsNothing()) return Fallita(r, punta, angoloIngresso);
            }
        }
    }

    // 2 and 3: the corners against the side that faces the ring.
    angoloIngresso = Raccordo(r.ArcoIsolaRaccordoIngresso, r.ArcoIsolaEsterno, raggio);
    if (angoloIngresso.IsNothing()) {
        angoloIngresso = Raccordo(r.ArcoIsolaEsterno, r.ArcoIsolaBordoIngresso, raggio);
        Togli(r.ArcoIsolaRaccordoIngresso);
        if (angoloIngresso.IsNothing()) return Fallita(r, punta, angoloIngresso);
    }
    angoloUscita = Raccordo(r.ArcoIsolaEsterno, r.ArcoIsolaRaccordoUscita, raggio);
    if (angoloUscita.IsNothing()) {
        angoloUscita = Raccordo(r.ArcoIsolaEsterno, r.ArcoIsolaBordoUscita, raggio);
        Togli(r.ArcoIsolaRaccordoUscita);
        if (angoloUscita.IsNothing()) return Fallita(r, punta, angoloIngresso);
    }
    Ignora([&] { r.d.doc.Regen(0); });

    // 5: the outline in its fixed order.
    std::vector<cad::AcadEntity> contorno;
    for (const cad::AcadArc* a :
         {&r.ArcoIsolaEsterno, &r.ArcoIsolaRaccordoIngresso, &r.ArcoIsolaBordoIngresso, &r.ArcoIsolaRaccordoUscita,
          &r.ArcoIsolaBordoUscita, &punta, &angoloIngresso, &angoloUscita})
        if (!a->IsNothing()) contorno.push_back(*a);

    // 6: the hatch. An outline the CAD will not close leaves no half-made
    // hatch behind and the temporary layer does not stay active.
    // The BricsCAD family hatches through a region of the outline, its own
    // pattern type and a fixed scale, and clears the region afterwards.
    const bool brics = FamigliaProgramma == FamigliaCAD::BricsCAD;
    cad::AcadHatch retino;
    std::vector<cad::AcadRegion> regioni;
    try {
        r.d.doc.SetActiveLayer(r.d.doc.Layers().Item(kTemp));
        if (brics) regioni = r.d.ms.AddRegion(contorno);
        retino = r.d.ms.AddHatch(brics ? 1 : 0, QStringLiteral("ANSI31"), true);
        retino.AppendOuterLoop(contorno);
        if (brics) {
            retino.SetPatternScale(0.1);
        } else {
            const bool metrico = NumeroVoce(r.d.doc.GetVariable(QStringLiteral("measurement")).ToQVariant()) == 1;
            retino.SetPatternScale(metrico ? 0.2 : 3.0);
        }
        retino.Evaluate();
        r.Marca(retino, kRetino);
        if (brics) {
            const cad::AcadSelectionSet regione = NuovoSelectionSet(QStringLiteral("CancellaRegione"));
            regione.Select(5, {}, {}, {0, 8}, {cad::Variant(QStringLiteral("Region")), cad::Variant(kTemp)});
            if (regione.Count() > 0) regione.Erase();
        }
    } catch (const vb::Error& e) {
        if (e.Number() == cad::err::kHostLost) throw;
        if (!retino.IsNothing()) Ignora([&] { retino.Delete(); });
        // Nor a region left on the temporary layer.
        for (const cad::AcadRegion& g : regioni) Ignora([&] { g.Delete(); });
    }
    Ignora([&] { r.d.doc.SetActiveLayer(r.d.doc.Layers().Item(kCostruzioni)); });
    return true;
}

} // namespace kyklocad
