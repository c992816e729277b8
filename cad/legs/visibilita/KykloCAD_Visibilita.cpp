#include "cad/legs/visibilita/KykloCAD_Visibilita.h"

#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "platform/cad/errors.h"

#include <cmath>

namespace kyklocad {

namespace {

const QString kVisibilita = QStringLiteral("KYKLO_CAD_VISIBILITA");
const QString kTemp = QStringLiteral("KYKLO_CAD_TEMP");
const QString kCostruzioni = QStringLiteral("KYKLO_CAD_COSTRUZIONI");

[[noreturn]] void Impossibile(const QString& perche) {
    throw vb::Error(5, QStringLiteral("Impossibile disegnare l'area di visibilità: ") + perche + QLatin1Char('.'));
}

std::vector<cad::Point3> Punti(const cad::AcadEntity& a, const cad::AcadEntity& b, int estendi) {
    if (a.IsNothing() || b.IsNothing()) return {};
    return PuntiDi(a.IntersectWith(b, estendi));
}

// The first point where the circle meets the first arc, or the second arc
// when the first is gone or missed.
std::vector<cad::Point3> SuBordo(const cad::AcadCircle& c, const cad::AcadArc& primo, const cad::AcadArc& altro) {
    std::vector<cad::Point3> p = Punti(c, primo, 0);
    return p.empty() ? Punti(c, altro, 0) : p;
}

// Of the two crossings of a line through `m` with a circle, the one within
// `entro` of `m`: the first, unless it lies farther.
bool Vicino(const std::vector<cad::Point3>& p, const cad::Point3& m, double entro, cad::Point3& out) {
    if (p.empty()) return false;
    if (DistanzaPunti(p[0], m) > entro) {
        if (p.size() < 2) return false;
        out = p[1];
    } else {
        out = p[0];
    }
    out.z = 0;
    return true;
}

// The construction's own circles and lines: on no layer of ours, no record,
// gone at the end of the step or when it fails.
class Provvisori {
public:
    template <class E>
    E Tieni(E e) {
        lista_.push_back(e);
        return e;
    }
    void Cancella() {
        while (!lista_.empty()) {
            const cad::AcadEntity e = lista_.front();
            lista_.erase(lista_.begin());
            e.Delete();
        }
    }
    void Abbandona() {
        for (const cad::AcadEntity& e : lista_) Ignora([&] { e.Delete(); });
        lista_.clear();
    }

private:
    std::vector<cad::AcadEntity> lista_;
};

// A sight line from q tangent to the circle (centre c, radius r) on the side
// the circulating traffic comes from, run on by the outer radius past the
// tangent point.
cad::AcadLine Visuale(const DisegnoRamo& r, const cad::Point3& q, const cad::Point3& c, double raggio) {
    const double d = DistanzaXY(q.x, q.y, c.x, c.y);
    const double t = std::sqrt(std::abs(d * d - raggio * raggio));
    const double beta = std::atan(raggio / t) * 180 / kPiGreco;
    PuntoPolare(q.x, q.y, t, AngoloDirezione(q.x, q.y, c.x, c.y) + beta);
    const cad::Point3 T(PuntoPolareX, PuntoPolareY, 0);
    const cad::AcadLine l = r.Marca(r.d.ms.AddLine(q, T), kVisibilita);
    l.SetEndPoint(r.Polare(T, l.Angle(), r.R));
    return l;
}

cad::AcadDimension Quota(const DisegnoRamo& r, const cad::AcadLine& l) {
    const cad::Point3 a = l.StartPoint(), b = l.EndPoint();
    return r.Marca(r.d.ms.AddDimAligned(a, b, b), kVisibilita);
}

} // namespace

cad::AcadHatch RetinoVisibilita(const DisegnoRamo& r, const std::vector<cad::AcadEntity>& contorno) {
    const auto costruzioni = [&] { Ignora([&] { r.d.doc.SetActiveLayer(r.d.doc.Layers().Item(kCostruzioni)); }); };
    cad::AcadHatch h;
    try {
        r.d.doc.SetActiveLayer(r.d.doc.Layers().Item(kTemp));
        // The BricsCAD family names its cross pattern apart.
        const bool brics = FamigliaProgramma == FamigliaCAD::BricsCAD;
        h = r.d.ms.AddHatch(brics ? 1 : 0, brics ? QStringLiteral("CROSSES") : QStringLiteral("CROSS"), true);
    } catch (const vb::Error& e) {
        // Reported as the leg's failure, but not on the temporary layer.
        if (e.Number() != cad::err::kHostLost) costruzioni();
        throw;
    }
    try {
        h.AppendOuterLoop(contorno);
        h.SetPatternScale(0.2);
        h.Evaluate();
        ScriviXData(h, TipiXDataRamo, ValoriXDataRamo);
        h.SetLayer(QStringLiteral("Kyklo_cad_visibilita"));
    } catch (const vb::Error& e) {
        if (e.Number() == cad::err::kHostLost) throw;
        Ignora([&] { h.Delete(); });
        h = {};
    }
    costruzioni();
    return h;
}

AreaVisibilita VisibilitaRamo(DisegnoRamo& r) {
    const int n = r.n;
    const auto G = GradiInRadianti;
    const cad::AcadCircle esterno = EntitaDi(CerchioEsterno).As<cad::AcadCircle>();
    const cad::AcadCircle visibilita = EntitaDi(CerchioVisibilita).As<cad::AcadCircle>();
    if (esterno.IsNothing() || visibilita.IsNothing())
        Impossibile(QStringLiteral("l'anello non ha il cerchio esterno o quello di visibilità"));
    if (r.ArcoIngresso.IsNothing()) Impossibile(QStringLiteral("l'ingresso non è disegnato"));

    AreaVisibilita a;
    Provvisori tmp;
    try {
        // 1-2: the entry's centre arc, from where it leaves the outer circle.
        const cad::Point3 C = r.ArcoIngresso.Center();
        const cad::AcadArc V = tmp.Tieni(r.d.ms.AddArc(C, RaggioIngresso.leg(n) + LargIngresso.leg(n) / 2,
                                                       r.ArcoIngresso.StartAngle(), r.ArcoIngresso.EndAngle()));
        V.SetLayer(kVisibilita);
        const std::vector<cad::Point3> g = Punti(V, esterno, 0);
        if (g.empty()) Impossibile(QStringLiteral("la linea di mezzo dell'ingresso non incontra il cerchio esterno"));
        const cad::Point3 Gp = g[0];
        V.SetStartAngle(r.Angolo(C, Gp));

        // 3-4: 5 along the entry: on the arc's chord, or, when the arc is
        // shorter, across the middle of the carriageway.
        const cad::AcadCircle c5 = tmp.Tieni(r.d.ms.AddCircle(Gp, 5));
        cad::Point3 P5;
        if (const std::vector<cad::Point3> p = Punti(V, c5, 0); !p.empty()) {
            P5 = p[0];
            P5.z = 0;
        } else {
            const std::vector<cad::Point3> A = SuBordo(c5, r.ArcoSvasaturaIngresso, r.ArcoIngresso);
            const std::vector<cad::Point3> B = SuBordo(c5, r.ArcoBordoIngresso, r.ArcoRaccordoIngresso);
            if (A.empty() || B.empty())
                Impossibile(QStringLiteral("il cerchio di 5 m non incontra i bordi dell'ingresso"));
            const cad::Point3 M = r.Polare(A[0], r.Angolo(A[0], B[0]), DistanzaPunti(A[0], B[0]) / 2);
            const cad::AcadLine lm = tmp.Tieni(r.d.ms.AddLine(M, c5.Center()));
            if (!Vicino(Punti(lm, c5, 1), M, 5, P5))
                Impossibile(QStringLiteral("la linea di mezzo dell'ingresso non incontra il cerchio di 5 m"));
        }

        // 5: the first observer segment.
        a.Osservatore1 = r.Marca(r.d.ms.AddLine(V.StartPoint(), P5), kVisibilita);
        a.Quota1 = Quota(r, a.Osservatore1);

        // 6-7: 10 on along the middle of the carriageway, away from the ring.
        const cad::AcadCircle c10 = tmp.Tieni(r.d.ms.AddCircle(P5, 10));
        const std::vector<cad::Point3> A = SuBordo(c10, r.ArcoSvasaturaIngresso, r.ArcoIngresso);
        const std::vector<cad::Point3> B = SuBordo(c10, r.ArcoRaccordoIngresso, r.ArcoBordoIngresso);
        if (A.empty() || B.empty())
            Impossibile(QStringLiteral("il cerchio di 10 m non incontra i bordi dell'ingresso"));
        const cad::AcadLine ab = tmp.Tieni(r.d.ms.AddLine(A[0], B[0]));
        const cad::Point3 M = r.Polare(A[0], ab.Angle(), ab.Length() / 2);
        a.Osservatore2 = r.Marca(r.d.ms.AddLine(P5, M), kVisibilita);
        cad::Point3 fine;
        if (!Vicino(Punti(a.Osservatore2, c10, 3), M, 5, fine))
            Impossibile(QStringLiteral("la linea di mezzo dell'ingresso non incontra il cerchio di 10 m"));
        a.Osservatore2.SetEndPoint(fine);
        a.Quota2 = Quota(r, a.Osservatore2);

        // 8: the sight lines, from the start of the second segment to the
        // visibility circle and from its end to the outer circle.
        const cad::Point3 O = visibilita.Center();
        a.Visuale1 = Visuale(r, a.Osservatore2.StartPoint(), O, visibilita.Radius());
        a.Visuale2 = Visuale(r, a.Osservatore2.EndPoint(), O, esterno.Radius());

        // 9: across the leg through the ring centre.
        const cad::AcadLine radiale = EntitaDi(RadialiRami.leg(n)).As<cad::AcadLine>();
        const cad::Point3 inizio = radiale.StartPoint();
        a.Trasversale = r.Marca(r.d.ms.AddLine(inizio, r.Polare(inizio, radiale.Angle() - G(90), 100)), kVisibilita);

        // 10: the construction goes.
        tmp.Cancella();

        // 11: the transverse line and the sight lines cut to where they meet.
        const std::vector<cad::Point3> x1 = Punti(a.Trasversale, a.Visuale1, 3);
        if (x1.empty()) Impossibile(QStringLiteral("la prima linea di visuale non incontra la trasversale"));
        a.Trasversale.SetEndPoint(x1[0]);
        a.Visuale1.SetEndPoint(x1[0]);
        const std::vector<cad::Point3> x2 = Punti(a.Trasversale, a.Visuale2, 3);
        if (x2.empty()) Impossibile(QStringLiteral("la seconda linea di visuale non incontra la trasversale"));
        a.Trasversale.SetStartPoint(x2[0]);
        a.Visuale2.SetEndPoint(x2[0]);
    } catch (const vb::Error& e) {
        if (e.Number() == cad::err::kHostLost) throw;
        tmp.Abbandona();
        // The leg goes on without the area: no piece of it stays behind.
        for (const cad::AcadEntity& p : std::initializer_list<cad::AcadEntity>{
                 a.Osservatore1, a.Quota1, a.Osservatore2, a.Quota2, a.Visuale1, a.Visuale2, a.Trasversale})
            if (!p.IsNothing()) Ignora([&] { p.Delete(); });
        throw;
    }

    // 12: the hatch, in the order of the area's sides.
    a.Retino = RetinoVisibilita(r, {a.Osservatore2, a.Visuale1, a.Trasversale, a.Visuale2});
    return a;
}

} // namespace kyklocad
