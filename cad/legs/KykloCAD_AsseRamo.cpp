/*
 * Puts a leg's axis into the drawing, either from two picked points or from stored coordinates,
 * and fits it to the ring's outer circle. Both paths draw the line, label it through
 * EtichetteAsse, look for meeting points with the circle (first as drawn, then extended), add the
 * radial line and turn the axis so that it runs outward from the circle. They differ in how errors
 * travel: picking skips a failing CAD statement, redrawing lets it reach the caller. A redrawn
 * axis that misses the circle is erased and handed to the picking path. Entity references and
 * coordinates live in per-leg session arrays, and the roundabout record is rebuilt once these are
 * filled.
 */
#include "cad/legs/KykloCAD_AsseRamo.h"

#include "cad/legs/DisegnoRamo.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/Classe_Eventi.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"
#include "platform/cad/errors.h"

#include "common/msgbox.h"

#include <cmath>
#include <optional>

namespace kyklocad {

namespace {

const QString kAssi = QStringLiteral("KYKLO_CAD_ASSI");
const QString kTesto = QStringLiteral("KYKLO_CAD_TESTO");
const QString kCostruzioni = QStringLiteral("KYKLO_CAD_COSTRUZIONI");

// Errors other than a cancel that leave a pick unanswered; so many in a row
// mean the CAD cannot answer it.
constexpr int kMaxErroriDiFila = 20;

// A point asked until it is given; nothing when it cannot be (the message
// about an exhausted answer queue is shown). A lost CAD ends the program.
std::optional<cad::Point3> ChiediPunto(const cad::AcadUtility& u, const cad::Variant& base, const QString& prompt) {
    for (int errori = 0;;) {
        try {
            return u.GetPoint(base, prompt);
        } catch (const vb::Error& e) {
            // A cancel asks again without adding to the error count, so the user cannot leave the
            // pick this way.
            if (e.Number() == cad::err::kUserCancel) continue;
            try {
                // When this call throws, the pick is given up; when it returns, the error is
                // counted and the point asked again.
                RichiestaCADFallita(e);
            } catch (const vb::Error&) {
                return std::nullopt;
            }
            if (++errori >= kMaxErroriDiFila) return std::nullopt;
        }
    }
}

double DistanzaDalCentro(const cad::Point3& p) {
    return DistanzaPunti(p, cad::Point3(CentroRotatoria.x, CentroRotatoria.y, 0));
}

// Of the meeting points, the one nearer the axis' outer end: the one of
// `a`, `b` farther from the centre (b on equal distance). The first on a tie.
cad::Point3 InizioSulCerchio(const std::vector<cad::Point3>& r, const cad::Point3& a, const cad::Point3& b) {
    // The caller must pass at least one meeting point, as front() needs one. With a circle of
    // radius 20 around the origin and an axis from (50, 0) to (-40, 0), the outer end is (50, 0)
    // and of (20, 0) and (-20, 0) the first is taken.
    const cad::Point3 fine = DistanzaDalCentro(a) > DistanzaDalCentro(b) ? a : b;
    cad::Point3 m = r.front();
    for (std::size_t i = 1; i < r.size(); ++i)
        if (DistanzaPunti(r[i], fine) < DistanzaPunti(m, fine)) m = r[i];
    return m;
}

// The two texts of the axis at `puntoEtichetta`, 20 beyond its first point:
// upright, running toward the axis, the arrow pointing at it. `passo`
// runs every CAD statement (skipping a failing one, or not).
template <class Passo>
void EtichetteAsse(const CadDisegno& d, int n, double theta, const cad::Point3& puntoEtichetta, Passo passo) {
    const bool destra = AssePuntaADestra(theta);
    cad::Point3 puntoDescrizione;
    // The offset turns with the reading direction, so the description stays on the same side of
    // the label: an axis at 0 degrees uses 0 + 90, one at 180 degrees uses 180 - 90, both 90.
    passo(
        [&] { puntoDescrizione = d.u.PolarPoint(puntoEtichetta, theta + (destra ? 1 : -1) * GradiInRadianti(90), 2); });
    cad::AcadText etichetta, descrizione;
    // The reference is recorded as soon as the text exists, so CancellaTentativo can find it even
    // if a later statement fails. The blank is replaced by the real string further down.
    passo([&] {
        etichetta = d.ms.AddText(QStringLiteral(" "), puntoEtichetta, 2.0);
        EtichetteRami.leg(n) = RifDi(etichetta);
    });
    passo([&] {
        descrizione = d.ms.AddText(QStringLiteral(" "), puntoDescrizione, 2.0);
        EtichetteDescrRami.leg(n) = RifDi(descrizione);
    });
    for (const cad::AcadText& t : {etichetta, descrizione}) {
        passo([&] { t.SetAlignment(9); });
        passo([&] { t.SetStyleName(QStringLiteral("KykloCAD")); });
    }
    passo([&] { etichetta.SetHeight(2.0); });
    passo([&] { descrizione.SetHeight(1.0); });
    const QString ramo = QStringLiteral("Ramo %1").arg(n);
    // An axis pointing right keeps its own angle (plus a full turn); any other is turned by half a
    // circle, so 170 degrees becomes 350 and the text does not stand on its head.
    for (const cad::AcadText& t : {etichetta, descrizione})
        passo([&] { t.SetRotation(theta + GradiInRadianti(180) + (destra ? GradiInRadianti(180) : 0)); });
    passo([&] { etichetta.SetTextString(destra ? ramo + QStringLiteral(" : >") : QStringLiteral("< : ") + ramo); });
    passo([&] { descrizione.SetTextString(DescrRami.leg(n)); });
    // Axes not pointing right replace the alignment set above. This comes before the alignment
    // points are written, so each text is placed by its final alignment.
    if (!destra)
        for (const cad::AcadText& t : {etichetta, descrizione}) passo([&] { t.SetAlignment(11); });
    const std::pair<cad::AcadText, cad::Point3> testi[] = {{etichetta, puntoEtichetta},
                                                           {descrizione, puntoDescrizione}};
    for (const auto& [t, p] : testi) {
        passo([&] { t.SetLayer(kTesto); });
        passo([&] { t.SetTextAlignmentPoint(p); });
        passo([&] { ScriviXData(t, TipiXDataRamo, ValoriXDataRamo); });
    }
    passo([&] { d.doc.Regen(0); });
}

// A statement whose CAD error is skipped; a lost CAD still ends the program.
template <class F>
void Salta(F f) {
    try {
        f();
    } catch (const vb::Error& e) {
        if (e.Number() == cad::err::kHostLost) SessioneCADPersa();
    }
}

// The counterpart of Salta for redrawing: nothing is caught, so the first CAD error stops the
// labels and reaches the caller.
template <class F>
void Esegui(F f) {
    f();
}

// Removes the axis and labels of a pick that missed the circle. Each reference is cleared even
// when its deletion fails, so the next attempt starts with empty ones. The radial line is not in
// the list because it is drawn only after a meeting point is found.
void CancellaTentativo(int n) {
    for (PerRamo<CadRef>* a : {&AssiRami, &EtichetteRami, &EtichetteDescrRami}) {
        const cad::AcadEntity e = EntitaDi(a->leg(n));
        Salta([&] {
            if (!e.IsNothing()) e.Delete();
        });
        a->leg(n).reset();
    }
}

QString Tag(int n) { return QStringLiteral("Ramo%1AsseRamo").arg(n); }

} // namespace

bool AssePuntaADestra(double theta) {
    // With the drawing's shorter pi an axis straight down (3 pi / 2 from
    // the CAD) would point right: the test takes the full value.
    constexpr double pi = 3.14159265358979323846;
    // The distance from 180 degrees decides: 300 degrees is 120 away and points right, while 90
    // and 270 are exactly 90 away and do not. Within 0 to 2 pi the distance never exceeds pi, so
    // the upper bound always holds there.
    const double s = std::abs(theta - pi);
    return s > pi / 2 && s < 3 * pi / 2;
}

bool DefinisciAsseRamo(int16_t& NumRamo) {
    const int n = NumRamo;
    AsseX1.leg(n); // a leg outside 1..7 is refused before anything is drawn
    ValoriXDataRamo.at(1) = Tag(n);
    CadDisegno d;
    try {
        // A lost CAD ends the program here too; other errors, such as no drawing being bound, go
        // to the caller before anything is drawn.
        d = CadDisegno::Attivo();
    } catch (const vb::Error& e) {
        if (e.Number() == cad::err::kHostLost) SessioneCADPersa();
        throw;
    }
    const cad::AcadCircle cerchio(EntitaDi(CerchioEsterno));
    const cad::Point3 centro(CentroRotatoria.x, CentroRotatoria.y, CentroRotatoria.z);
    Salta([&] { d.app.ZoomCenter(centro, 2 * cerchio.Diameter()); });

    std::vector<cad::Point3> r;
    cad::Point3 p1, p2;
    for (;;) {
        const std::optional<cad::Point3> primo =
            ChiediPunto(d.u, cad::Variant(), QStringLiteral("Primo punto asse ingresso %1: ").arg(n));
        if (!primo) return false;
        p1 = *primo;
        // The first point is passed as the base, so the CAD shows the line stretching from it
        // while the second is picked.
        const std::optional<cad::Point3> secondo =
            ChiediPunto(d.u, cad::PointArg(p1), QStringLiteral("Secondo punto asse ingresso %1: ").arg(n));
        if (!secondo) return false;
        p2 = *secondo;
        // The axis is drawn flat at z = 0, whatever elevation the picks had.
        p1.z = p2.z = 0;
        // The points are stored as picked; the later fitting moves the start of the line, not
        // these coordinates.
        AsseX1.leg(n) = p1.x;
        AsseY1.leg(n) = p1.y;
        AsseX2.leg(n) = p2.x;
        AsseY2.leg(n) = p2.y;

        cad::AcadLine asse;
        Salta([&] {
            asse = d.ms.AddLine(p1, p2);
            AssiRami.leg(n) = RifDi(asse);
        });
        Salta([&] { asse.SetLayer(kAssi); });
        Salta([&] { ScriviXData(asse, TipiXDataRamo, ValoriXDataRamo); });
        double theta = 0;
        Salta([&] { theta = asse.Angle(); });
        // The first point itself serves as the label position if the CAD cannot compute the one 20
        // behind it.
        cad::Point3 puntoEtichetta = p1;
        Salta([&] { puntoEtichetta = d.u.PolarPoint(p1, theta + GradiInRadianti(180), 20); });
        EtichetteAsse(d, n, theta, puntoEtichetta, [](auto f) { Salta(f); });

        // The list outlives a round of the loop, so it is emptied before the new axis is tested.
        r.clear();
        Salta([&] { r = PuntiDi(asse.IntersectWith(cerchio, 0)); });
        if (r.empty()) Salta([&] { r = PuntiDi(asse.IntersectWith(cerchio, 1)); });
        if (!r.empty()) break;
        // The drawing is refreshed while the missed axis is still in it; the attempt is erased
        // only once the message has been closed.
        Salta([&] { d.doc.Regen(1); });
        MsgBox(QStringLiteral("[Ramo %1]: L'asse non interseca la circonferenza esterna della rotatoria!").arg(n),
               vbCritical | vbOKOnly | vbSystemModal, kTitoloInformazione);
        CancellaTentativo(n);
    }

    const cad::Point3 m = InizioSulCerchio(r, p1, p2);
    const cad::AcadLine asse(EntitaDi(AssiRami.leg(n)));
    Salta([&] {
        const cad::AcadLine radiale = d.ms.AddLine(centro, m);
        RadialiRami.leg(n) = RifDi(radiale);
        ScriviXData(radiale, TipiXDataRamo, ValoriXDataRamo);
        radiale.SetLayer(kCostruzioni);
    });
    // Both ends are read before either is changed, then swapped if the start is the farther one.
    // With a circle of radius 20, an axis from (50, 0) to (10, 0) becomes (10, 0) to (50, 0), and
    // moving its start to the meeting point leaves (20, 0) to (50, 0). At equal distances nothing
    // is swapped, which matches InizioSulCerchio taking its second point as the outer end.
    Salta([&] {
        const cad::Point3 inizio = asse.StartPoint(), fine = asse.EndPoint();
        if (DistanzaDalCentro(inizio) > DistanzaDalCentro(fine)) {
            asse.SetStartPoint(fine);
            asse.SetEndPoint(inizio);
        }
    });
    Salta([&] { asse.SetStartPoint(m); });
    RicostruisciXData();
    Salta([&] { d.doc.Regen(0); });
    return true;
}

bool RidisegnaAsseRamo(int16_t& NumRamo, double& X1, double& Y1, double& X2, double& Y2) {
    const int n = NumRamo;
    AsseX1.leg(n);
    ValoriXDataRamo.at(1) = Tag(n);
    CancellaTesti = -1;
    // The coordinates come by reference and are copied before the leg's stored points are written,
    // so a caller may pass those stored points themselves.
    PuntoAsse1 = {X1, Y1, 0};
    PuntoAsse2 = {X2, Y2, 0};
    const CadDisegno d = CadDisegno::Attivo();
    const cad::AcadCircle cerchio(EntitaDi(CerchioEsterno));
    if (cerchio.IsNothing())
        throw vb::Error(91, QStringLiteral("La circonferenza esterna della rotatoria non è disegnata"));
    const cad::Point3 c = cerchio.Center();
    // Centre and radius are taken again from the drawn circle, which may have changed. This must
    // precede InizioSulCerchio and the swap below, since both measure from CentroRotatoria.
    CentroRotatoria.x = c.x;
    CentroRotatoria.y = c.y;
    const cad::Point3 centro(CentroRotatoria.x, CentroRotatoria.y, CentroRotatoria.z);
    d.app.ZoomCenter(centro, 2 * cerchio.Diameter());
    RaggioEsterno = cerchio.Radius();

    // These copies keep the given end points, while PuntoAsse1 and PuntoAsse2 are overwritten
    // further down.
    const cad::Point3 a1(PuntoAsse1.x, PuntoAsse1.y, 0), a2(PuntoAsse2.x, PuntoAsse2.y, 0);
    const cad::AcadLine asse = d.ms.AddLine(a1, a2);
    AssiRami.leg(n) = RifDi(asse);
    asse.SetLayer(kAssi);
    ScriviXData(asse, TipiXDataRamo, ValoriXDataRamo);
    const double theta = asse.Angle();
    EtichetteAsse(d, n, theta, d.u.PolarPoint(a1, theta + GradiInRadianti(180), 20), [](auto f) { Esegui(f); });

    std::vector<cad::Point3> r = PuntiDi(asse.IntersectWith(cerchio, 0));
    if (r.empty()) {
        r = PuntiDi(asse.IntersectWith(cerchio, 1));
        if (r.empty()) {
            d.doc.Regen(1);
            MsgBox(
                QStringLiteral("[Ramo %1]: L'asse non interseca più la circonferenza esterna della rotatoria!").arg(n) +
                    QChar(10) + QStringLiteral("E' necessario ridefinire la posizione dell'asse ramo."),
                vbCritical | vbOKOnly | vbSystemModal, kTitoloInformazione);
            // Unlike CancellaTentativo, a failed deletion here reaches the caller.
            for (PerRamo<CadRef>* a : {&AssiRami, &EtichetteRami, &EtichetteDescrRami}) {
                const cad::AcadEntity e = EntitaDi(a->leg(n));
                if (!e.IsNothing()) e.Delete();
                a->leg(n).reset();
            }
            AttivaCAD();
            RamiModificati.leg(n) = -1;
            // The new pick draws axis, labels and radial line itself, so this branch only reloads
            // the two session points and returns. The leg stays marked as modified even when the
            // pick is abandoned.
            if (!DefinisciAsseRamo(NumRamo)) return false;
            PuntoAsse1 = {AsseX1.leg(n), AsseY1.leg(n), 0};
            PuntoAsse2 = {AsseX2.leg(n), AsseY2.leg(n), 0};
            RicostruisciXData();
            d.doc.Regen(0);
            return true;
        }
        // The stored first point moves onto the circle, so that the next
        // redraw finds the axis without extending it.
        const cad::Point3 m = InizioSulCerchio(r, a1, a2);
        // With a circle of radius 20, an axis stored as (30, 0) to (50, 0) is kept from now on as
        // (20, 0) to (50, 0).
        PuntoAsse1 = {m.x, m.y, 0};
    }
    // This must come before the session points are set to the meeting points below, otherwise the
    // leg would lose its outer end.
    AsseX1.leg(n) = PuntoAsse1.x;
    AsseY1.leg(n) = PuntoAsse1.y;
    AsseX2.leg(n) = PuntoAsse2.x;
    AsseY2.leg(n) = PuntoAsse2.y;
    PuntoAsse1.z = PuntoAsse2.z = 0;

    const cad::Point3 m = InizioSulCerchio(r, a1, a2);
    PuntoAsse1 = {m.x, m.y, 0};
    if (r.size() > 1) {
        // `m` is a copy of one of the meeting points, so the exact comparison with zero is
        // reliable. With a single meeting point PuntoAsse2 keeps the second point of the axis.
        const cad::Point3 altro = DistanzaPunti(r[0], m) == 0 ? r[1] : r[0];
        PuntoAsse2 = {altro.x, altro.y, 0};
    }
    const cad::AcadLine radiale = d.ms.AddLine(centro, m);
    RadialiRami.leg(n) = RifDi(radiale);
    ScriviXData(radiale, TipiXDataRamo, ValoriXDataRamo);
    radiale.SetLayer(kCostruzioni);
    const cad::Point3 inizio = asse.StartPoint(), fine = asse.EndPoint();
    // The start must be the end nearer the centre before it is moved to `m`; otherwise the outer
    // end would be moved instead.
    if (DistanzaDalCentro(inizio) > DistanzaDalCentro(fine)) {
        asse.SetStartPoint(fine);
        asse.SetEndPoint(inizio);
    }
    asse.SetStartPoint(m);
    RicostruisciXData();
    d.doc.Regen(0);
    return true;
}

} // namespace kyklocad
