#include "cad/legs/corsie/KykloCAD_Corsie.h"

#include "cad/legs/DisegnoRamo.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Stato.h"
#include "platform/cad/errors.h"

#include <cmath>

namespace kyklocad {

namespace {

const QString kCorsie = QStringLiteral("KYKLO_CAD_CORSIE");

double G(double gradi) { return GradiInRadianti(gradi); }

struct Lato {
    bool ingresso;
    int corsie;
    double raggio, larghezza;
    const cad::AcadLine* strada; // LineaAccesso / LineaStradaUscita
    cad::AcadArc* corrente; // ArcoCorrenteIngresso / ArcoCorrenteUscita
};

// The pieces of one dividing line while it is being made.
struct Pezzi {
    cad::AcadLine l1, l2;
    cad::AcadArc corsia, transizione;

    void Elimina(cad::AcadEntity e) {
        if (e.IsNothing()) return;
        try {
            e.Delete();
        } catch (const vb::Error& x) {
            if (x.Number() == cad::err::kHostLost) throw;
        }
    }
    // A pass that cannot end leaves nothing half-made behind.
    [[noreturn]] void Fallisci(const Lato& l, const char* motivo) {
        Elimina(l1);
        Elimina(l2);
        Elimina(transizione);
        Elimina(corsia);
        throw vb::Error(
            5, QStringLiteral("Impossibile dividere le corsie dell'%1: %2")
                   .arg(l.ingresso ? QStringLiteral("ingresso") : QStringLiteral("uscita"), QString::fromUtf8(motivo)));
    }
};

bool Primo(const std::vector<double>& xyz, cad::Point3& p) {
    const std::vector<cad::Point3> punti = PuntiDi(xyz);
    if (punti.empty()) return false;
    p = punti.front();
    return true;
}

void Divisione(DisegnoRamo& r, Lato& l, int i, const cad::AcadCircle& esterno) {
    const double alfa = r.AngoloAsse;
    const cad::AcadArc riferimento = *l.corrente;
    const cad::Point3 centro = riferimento.Center();
    Pezzi p;

    // 1: the lane arc, i lanes' width from the kerb.
    p.corsia = r.Marca(
        r.d.ms.AddArc(centro, l.raggio + l.larghezza / l.corsie * i, riferimento.StartAngle(), riferimento.EndAngle()),
        kCorsie);
    const double raggio = p.corsia.Radius();

    // 2: S divides the road's half-width as the arc divides the entry width.
    const double lunghezza = l.strada->Length();
    const cad::Point3 S = r.Polare(l.strada->StartPoint(), l.strada->Angle(), lunghezza - lunghezza / l.corsie * i);

    // 3-5: from S toward the ring, and across from the lane circle's point
    // nearest the ring; both trimmed to where they meet.
    p.l1 = r.d.ms.AddLine(S, r.Polare(S, alfa + G(180), 10));
    ScriviXData(p.l1, TipiXDataRamo, ValoriXDataRamo);
    const cad::Point3 Q = r.Polare(centro, alfa + G(180), raggio);
    p.l2 = r.d.ms.AddLine(Q, r.Polare(Q, alfa - G(90), 10));
    ScriviXData(p.l2, TipiXDataRamo, ValoriXDataRamo);
    cad::Point3 X;
    if (!Primo(p.l1.IntersectWith(p.l2, 3), X)) p.Fallisci(l, "le linee di costruzione non si incontrano");
    p.l1.SetEndPoint(X);
    p.l2.SetEndPoint(X);
    const double a = p.l1.Length(), b = p.l2.Length();

    // 6: the circle touching the approach at S and the lane circle from inside.
    const double rho = std::abs((2 * a * raggio - (b * b + a * a)) / ((raggio - b) * 2));
    if (!(std::abs(raggio - b) > 1e-9) || !std::isfinite(rho) || !(rho > 1e-9))
        p.Fallisci(l, "il raggio del raccordo non si può calcolare");

    // 7: the transition arc, with its end (entry) or start (exit) at S.
    const cad::Point3 C = r.Polare(S, alfa + (l.ingresso ? G(90) : -G(90)), rho);
    p.transizione = l.ingresso ? r.d.ms.AddArc(C, rho, alfa + G(180), alfa - G(90))
                               : r.d.ms.AddArc(C, rho, alfa + G(90), alfa + G(180));
    r.Marca(p.transizione, kCorsie);

    // 8: the two arcs meet where they touch.
    cad::Point3 T;
    if (!Primo(p.corsia.IntersectWith(p.transizione, 3), T))
        p.Fallisci(l, "l'arco della corsia non incontra il raccordo");
    const double tau = r.Angolo(C, T);
    if (l.ingresso) {
        p.corsia.SetEndAngle(tau);
        p.transizione.SetStartAngle(tau);
    } else {
        p.corsia.SetStartAngle(tau);
        p.transizione.SetEndAngle(tau);
    }

    // 9: the lane arc begins (entry) or ends (exit) on the outer circle.
    cad::Point3 E;
    if (!Primo(p.corsia.IntersectWith(esterno, 0), E))
        p.Fallisci(l, "l'arco della corsia non incontra la circonferenza esterna");
    if (l.ingresso)
        p.corsia.SetStartAngle(r.Angolo(centro, E));
    else
        p.corsia.SetEndAngle(r.Angolo(centro, E));

    // 10.
    p.l1.Delete();
    p.l2.Delete();
    *l.corrente = p.corsia;
}

void DividiLato(DisegnoRamo& r, Lato l) {
    if (l.corsie <= 1) return;
    if (l.corrente->IsNothing() || l.strada->IsNothing())
        throw vb::Error(91, QStringLiteral("Il bordo del ramo non è disegnato"));
    const cad::AcadCircle esterno = EntitaDi(CerchioEsterno).As<cad::AcadCircle>();
    if (esterno.IsNothing())
        throw vb::Error(91, QStringLiteral("La circonferenza esterna della rotatoria non è disegnata"));
    for (int i = 1; i <= l.corsie - 1; ++i) Divisione(r, l, i, esterno);
}

} // namespace

void CorsieRamo(DisegnoRamo& r) {
    const int n = r.n;
    if (r.ArcoCorrenteIngresso.IsNothing()) r.ArcoCorrenteIngresso = r.ArcoIngresso;
    if (r.ArcoCorrenteUscita.IsNothing()) r.ArcoCorrenteUscita = r.ArcoUscita;
    DividiLato(r, {true, CorsieIngresso.leg(n), RaggioIngresso.leg(n), LargIngresso.leg(n), &r.LineaAccesso,
                   &r.ArcoCorrenteIngresso});
    DividiLato(r, {false, CorsieUscita.leg(n), RaggioUscita.leg(n), LargUscita.leg(n), &r.LineaStradaUscita,
                   &r.ArcoCorrenteUscita});
}

} // namespace kyklocad
