#pragma once
// The drawing the legs are drawn into: DocCAD's document through the
// automation, its model space, utility and application.

#include "cad/session/KykloCAD_Stato.h"
#include "platform/cad/acad.h"
#include "platform/cad/errors.h"

namespace kyklocad {

struct CadDisegno {
    cad::AcadDocument doc;
    cad::AcadBlock ms;
    cad::AcadUtility u;
    cad::AcadApplication app;

    // Raises "object variable not set" while no drawing is bound.
    static CadDisegno Attivo() {
        if (!DocCAD) throw vb::Error(91, QStringLiteral("Nessun disegno collegato"));
        CadDisegno d;
        d.doc = DocCAD->Automazione();
        if (d.doc.IsNothing()) throw vb::Error(91, QStringLiteral("Nessun disegno collegato"));
        d.ms = d.doc.ModelSpace();
        d.u = d.doc.Utility();
        d.app = d.doc.Application();
        return d;
    }
};

// Runs f and lets a CAD error go: for clearing construction, where only a
// lost host is worth stopping for.
template <class F>
void Ignora(F f) {
    try {
        f();
    } catch (const vb::Error& e) {
        if (e.Number() == cad::err::kHostLost) throw;
    }
}

} // namespace kyklocad
