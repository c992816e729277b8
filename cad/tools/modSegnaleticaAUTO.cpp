/*
 * Lays the give-way triangles of a roundabout leg along a given row and labels them with project
 * and leg. Registra stores InserisciDarePrecedenza in the DarePrecedenzaRami hook, through which
 * the leg drawing calls it. The label is read from whichever wizard is in use, and the blocks go
 * straight onto the sign layer without a question.
 */
#include "cad/tools/modSegnaleticaAUTO.h"

#include "cad/legs/KykloCAD_Cad.h"
#include "cad/legs/isola/KykloCAD_BanchineRamo.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/tools/modBLOCCHI.h"
#include "cad/wizard/ufKykGen.h"
#include "cad/wizard/ufKykRami.h"
#include "platform/cad/errors.h"

#include "common/msgbox.h"
#include "common/paths.h"

namespace kyklocad::modSegnaleticaAUTO {

namespace {

// A form that isn't open leaves its part of the label empty; the triangles are drawn all the same.
EtichettaRamo Da(ufKykGen* gen, ufKykRami* rami) {
    EtichettaRamo e;
    if (gen) e.progetto = gen->tbNomeProg->Text();
    if (rami) e.ramo = rami->lbRamoNum->Caption();
    return e;
}

} // namespace

EtichettaRamo MarcaRamo() { return Da(FormufKykGen.Peek(), FormufKykRami.Peek()); }
EtichettaRamo MarcaRamoModifica() { return Da(FormufKykGen_MODIFICA.Peek(), FormufKykRami_MODIFICA.Peek()); }

void InserisciDarePrecedenza(cad::Point3& A, cad::Point3& B, cad::Point3& C, cad::Point3& D, int16_t modifica) {
    try {
        const CadDisegno d = CadDisegno::Attivo();
        d.doc.Layers().Add(kLayerSegnaletica).SetColor(41);
        const double aRiga = d.u.AngleFromXAxis(A, B);
        const double aFaccia = d.u.AngleFromXAxis(C, D);
        const double l = DistanzaPunti(A, B);
        const EtichettaRamo et = modifica == -1 ? MarcaRamoModifica() : MarcaRamo();
        const QString triangolo = JoinProgramPath(
            PercorsoProgramma, QStringLiteral("dwg\\support\\6DARE PRECEDENZA - Fig.II 432C Art.144.dwg"));
        // The margin is 4 here: a row of 7 has its limit at 3 and gets triangles at 0.4, 1.2, 2.0
        // and 2.8.
        for (double dist : PosizioniTriangoli(l, 4)) {
            const cad::Point3 p = d.u.PolarPoint(A, aRiga, dist);
            const cad::AcadBlockReference b =
                d.ms.InsertBlock(p, triangolo, 1, 1, 1, aFaccia - 90.0 / 180 * kPiGrecoSegnali);
            // The application name holds the project and the string holds the leg, unlike the
            // fixed pair that MarcaSegnaletica writes.
            b.SetXData({1001, 1000}, {cad::Variant(QStringLiteral("KykloCAD - ") + et.progetto),
                                      cad::Variant(QStringLiteral("Ramo") + et.ramo)});
            b.SetLayer(kLayerSegnaletica);
        }
        d.doc.Regen(0);
        if (AppCAD || hWndCAD) AttivaCAD();
        // Takes along everything found on the temporary layer, not just this row, whose triangles
        // are already on the sign layer.
        mod_SGNALETICA_PassPedonali::SpostaEntitaLayer(kLayerTemporaneo, kLayerSegnaletica);
        d.doc.Regen(0);
    } catch (const vb::Error& e) {
        if (e.Number() == cad::err::kHostLost) RichiestaCADFallita(e);
        MsgBox(QString::number(e.Number()) + QStringLiteral(" inserisci triangoli ramo: ") + e.Description(), vbOKOnly,
               kApplicazione);
    }
}

void Registra() { DarePrecedenzaRami = &InserisciDarePrecedenza; }

} // namespace kyklocad::modSegnaleticaAUTO
