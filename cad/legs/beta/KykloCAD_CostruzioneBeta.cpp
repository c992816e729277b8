/*
 * Builds an offset arc and a tangent for each side of a leg, entry first, and hands both out
 * through the per-leg references. The two sides are independent: a failure on the entry is told
 * and the exit is still tried. The reference arcs in `r` must be settled beforehand, since centre
 * and angles are taken from them.
 */
#include "cad/legs/beta/KykloCAD_CostruzioneBeta.h"

#include "cad/legs/DisegnoRamo.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Stato.h"
#include "platform/forms/buttons.h"

#include "common/msgbox.h"

namespace kyklocad {

namespace {

const QString kAngoloBeta = QStringLiteral("KYKLO_CAD_ANGOLOBETA");
constexpr double kScostamento = 3.5;

// One side: the arc, then the tangent to the island; false when there is none.
bool Lato(DisegnoRamo& r, const cad::AcadArc& riferimento, double raggio, const QString& lato, CadRef& arco,
          CadRef& tangente) {
    const cad::Point3 c = riferimento.Center();
    const cad::AcadArc a =
        r.Marca(r.d.ms.AddArc(c, raggio + kScostamento, riferimento.StartAngle(), riferimento.EndAngle()), kAngoloBeta);
    // Stored before the tangent is tried, so a side without a tangent still refers to its new arc.
    arco = RifDi(a);
    const bool fascia = r.form && r.form->CheckBoxFVAL && r.form->CheckBoxFVAL->Value() != 0;
    // The ticked box leaves LargFasciaVal inside the island's circle: with R 20, lane 7 and
    // LargFasciaVal 1.5 the radius is 13, otherwise 11.5. A missing form or box counts as
    // unticked.
    const double isola = fascia ? RaggioEsterno - LargCorsiaAnello : RaggioEsterno - LargCorsiaAnello - LargFasciaVal;
    if (!TangenteInterna(c.x, c.y, a.Radius(), CentroRotatoria.x, CentroRotatoria.y, isola, lato)) {
        tangente.reset();
        return false;
    }
    // TangenteInterna leaves its two points in shared variables, so they are read here, before the
    // other side's call overwrites them.
    const cad::AcadLine t = r.d.ms.AddLine({PuntoTangente1[0], PuntoTangente1[1], PuntoTangente1[2]},
                                           {PuntoTangente2[0], PuntoTangente2[1], PuntoTangente2[2]});
    r.d.doc.Regen(0);
    tangente = RifDi(t);
    r.Marca(t, kAngoloBeta);
    // Only the end point moves, along the line's own direction, so the angle to be measured is
    // unchanged.
    t.SetEndPoint(r.Polare(t.EndPoint(), t.Angle(), RaggioEsterno - LargCorsiaAnello - LargFasciaVal));
    return true;
}

} // namespace

void CostruzioneBetaRamo(DisegnoRamo& r) {
    const int n = r.n;
    const auto avvisa = [n](const QString& testo) {
        MsgBox(QStringLiteral("[Ramo ") + QString::number(n) + QStringLiteral("]: ") + testo +
                   QStringLiteral("\nRidurre il livello di zoom ed eseguire nuovamente il comando 'anteprima'"),
               vbInformation | vbOKOnly | vbSystemModal, kTitoloInformazione);
    };
    const QString tangente = QStringLiteral(
        "Impossibile disegnare tangente per la costruzione dell'angolo beta "
        "sulla corsia di ");
    if (!Lato(r, r.RiferimentoIngresso(), RaggioIngresso.leg(n), QStringLiteral("Ingresso"), ArchiBetaIngresso.leg(n),
              TangentiBetaIngresso.leg(n)))
        avvisa(tangente + QStringLiteral("ENTRATA."));
    if (!Lato(r, r.RiferimentoUscita(), RaggioUscita.leg(n), QStringLiteral("Uscita"), ArchiBetaUscita.leg(n),
              TangentiBetaUscita.leg(n)))
        avvisa(QStringLiteral(" ") + tangente + QStringLiteral("USCITA."));
}

} // namespace kyklocad
