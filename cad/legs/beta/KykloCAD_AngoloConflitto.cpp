/*
 * Draws the geometry behind one leg's conflict angle and stores the resulting value. The chain
 * runs from the entry path to its crossing with the outer circle, to the tangent there, to that
 * tangent's crossing with the conflict circle and to the ring's own tangent at that point. Each
 * step uses the point found by the one before, so both circles must already be in the drawing. The
 * path also replaces the leg's current entry arc, even when the angle then falls back to a fixed
 * value.
 */
#include "cad/legs/beta/KykloCAD_AngoloConflitto.h"

#include "cad/legs/DisegnoRamo.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Stato.h"

#include "common/msgbox.h"
#include "common/vbnum.h"

#include <algorithm>
#include <cmath>

namespace kyklocad {

namespace {

const QString kConflitto = QStringLiteral("KYKLO_CAD_ANGOLOCONFLITTO");
constexpr double kRipiego = 0.1;

// Reads the first crossing out of a flat x, y, z list and ignores later ones. With fewer than
// three numbers it returns false and leaves `p` as it was.
bool Primo(const std::vector<double>& xyz, cad::Point3& p) {
    if (xyz.size() < 3) return false;
    p = {xyz[0], xyz[1], xyz[2]};
    return true;
}

// The ring lane width with which the longest tried tangent (from `b`
// towards `a`, 3.6036 times as long) meets the circulating circle, of
// radius R - w / 2: a multiple of 5 cm below the present width; "" when
// no width would do.
QString RimedioCorsiaAnello(const DisegnoRamo& r, const cad::Point3& a, const cad::Point3& b) {
    const double R = RaggioEsterno, w = LargCorsiaAnello;
    const double k = 1.1 * 1.2 * 1.3 * 1.4 * 1.5;
    const cad::Point3 s{b.x + (a.x - b.x) * k, b.y + (a.y - b.y) * k, 0};
    const double dx = s.x - b.x, dy = s.y - b.y, l2 = dx * dx + dy * dy;
    // Clamping `t` keeps the nearest point on the segment rather than on the endless line; a zero
    // length takes `b` and avoids a division by zero.
    const double t = l2 > 0 ? std::clamp(((r.O.x - b.x) * dx + (r.O.y - b.y) * dy) / l2, 0.0, 1.0) : 0;
    const double vicino = std::hypot(b.x + t * dx - r.O.x, b.y + t * dy - r.O.y);
    // The circle reaches the segment while R - w / 2 is at least `vicino`, so w may be at most 2 *
    // (R - vicino). The rounding below stays strictly under that limit: 7.03 gives 140.6 - 1,
    // raised to 140, so 7.00.
    const double massima = 2 * (R - vicino);
    const double proposta = vb::Round(std::ceil(massima / 0.05 - 1) * 0.05, 2);
    if (!(proposta >= 0.05) || !(proposta < w)) return QString();
    return QStringLiteral("\nPer misurarlo ridurre la larghezza della corsia anello da m. ") + vb::CStr(w) +
           QStringLiteral(" a m. ") + vb::CStr(proposta) + QStringLiteral(".");
}

} // namespace

void AngoloConflittoRamo(DisegnoRamo& r) {
    const int n = r.n;
    const double R = RaggioEsterno;
    const double retto = GradiInRadianti(90);
    const cad::AcadCircle esterno = EntitaDi(CerchioEsterno).As<cad::AcadCircle>();
    const cad::AcadCircle conflitto = EntitaDi(CerchioConflitto).As<cad::AcadCircle>();
    const QString testa = QStringLiteral("[Ramo ") + QString::number(n) + QStringLiteral("]: ");
    const QString impossibile =
        QStringLiteral("Impossibile calcolare l'angolo di conflitto per il Ramo: ") + QString::number(n);

    const cad::AcadArc riferimento = r.RiferimentoIngresso();
    const cad::AcadArc percorso =
        r.Marca(r.d.ms.AddArc(riferimento.Center(), RaggioIngresso.leg(n) + LargIngresso.leg(n) / 2,
                              riferimento.StartAngle(), riferimento.EndAngle()),
                kConflitto);
    // The beta construction takes the entry's angles from the path.
    r.ArcoCorrenteIngresso = percorso;
    r.d.doc.Regen(0);
    cad::Point3 e;
    if (esterno.IsNothing() || !Primo(percorso.IntersectWith(esterno, 0), e))
        throw vb::Error(5, QStringLiteral("Il percorso di ingresso non incontra la circonferenza esterna"));

    const double theta = r.Angolo(percorso.Center(), e);
    // The tangent is R long, half on each side of `e`. `b` is the end held still when the line is
    // scaled, `a` the end that moves.
    const cad::Point3 a = r.Polare(e, theta - retto, R / 2), b = r.Polare(e, theta + retto, R / 2);
    cad::AcadLine tangente = r.Marca(r.d.ms.AddLine(a, b), kConflitto);
    r.d.doc.Regen(0);

    cad::Point3 p;
    if (conflitto.IsNothing() || !Primo(conflitto.IntersectWith(tangente, 0), p)) {
        MsgBox(testa + QStringLiteral("Intersezione non trovata!\n") + impossibile +
                   QStringLiteral("\nPremere OK per riprovare"),
               vbExclamation | vbOKOnly | vbSystemModal, kTitoloInformazione);
        bool trovato = false;
        for (int k = 1; k <= 5 && !trovato; ++k) {
            // Each factor acts on the line already scaled, so the length grows to 1.1, 1.32,
            // 1.716, 2.4024 and 3.6036 times the first. `b` and the direction do not change, so a
            // `p` found here still lies on the short line's prolongation.
            tangente.ScaleEntity(b, 1 + 0.1 * k);
            trovato = !conflitto.IsNothing() && Primo(conflitto.IntersectWith(tangente, 0), p);
            r.d.doc.Regen(0);
        }
        // The tangent stays at its first length whatever the attempts found.
        tangente.Delete();
        tangente = r.Marca(r.d.ms.AddLine(a, b), kConflitto);
        if (!trovato) {
            MsgBox(testa + impossibile +
                       QStringLiteral("\nAsse accesso troppo tangente o diametro rotatoria insufficiente"
                                      "\nValore angolo di coflitto assegnato = 0,1") +
                       RimedioCorsiaAnello(r, a, b),
                   vbExclamation | vbOKOnly | vbSystemModal, kTitoloInformazione);
            // On this way out no ring tangent and no dimension are drawn; the entry path and the
            // short tangent stay.
            AngoloConflitto.leg(n) = kRipiego;
            return;
        }
    }

    const cad::Point3 c{CentroRotatoria.x, CentroRotatoria.y, CentroRotatoria.z};
    const double theta2 = r.Angolo(c, p);
    const cad::AcadLine anello =
        r.Marca(r.d.ms.AddLine(r.Polare(p, theta2 + retto, R / 2), r.Polare(p, theta2 - retto, R / 2)), kConflitto);
    const cad::Point3 testo = r.Polare(p, anello.Angle() + GradiInRadianti(2), 6);
    r.Marca(r.d.ms.AddDimAngular(p, anello.EndPoint(), tangente.EndPoint(), testo), kConflitto);

    // The raw difference can fall outside 0 to 180: 20 - 350 gives -330, then 30; 200 becomes 160.
    double phi = RadiantiInGradi(tangente.Angle() - anello.Angle());
    if (phi < 0) phi += 360;
    // An entry turned the other way is the same angle on the other side: a
    // reflex value would make the capacity model's entry factor negative.
    if (phi > 180) phi = 360 - phi;
    AngoloConflitto.leg(n) = vb::Round(phi, 1);
}

} // namespace kyklocad
