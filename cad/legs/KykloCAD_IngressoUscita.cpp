// The entry and the exit edge of a leg. The exit mirrors the entry across
// the axis: the entry lies on the axis' left (angle + 90 degrees), the exit
// on its right; each has a radius arc tangent to the outer circle, a flare
// arc to its kerb at the flare's end, a width line to its end of the island
// base, and the island-side edge of its carriageway.

#include "cad/legs/DisegnoRamo.h"
#include "cad/legs/KykloCAD_Cad.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Stato.h"

#include "common/msgbox.h"

#include <cmath>

namespace kyklocad {

namespace {

const QString kQuote = QStringLiteral("KYKLO_CAD_QUOTE");
const QString kCostruzioni = QStringLiteral("KYKLO_CAD_COSTRUZIONI");
const QString kDisegno = QStringLiteral("KYKLO_CAD_DISEGNO");

template <class E>
void Cancella(E& e) {
    if (e.IsNothing()) return;
    e.Delete();
    e = E();
}

// The entities and values of one side.
struct Lato {
    bool ingresso;
    double verso; // +1 entry (left of the axis), -1 exit
    cad::Point3 isola; // its end of the island base (N, M)
    cad::Point3 cordolo; // its kerb at the flare's end (K, Ku)
    double larghezza, strada; // e, v / eu, w
    double* raggio; // RaggioIngresso(n) / RaggioUscita(n)
    forms::TextBox* casella;
    cad::Point3* centro;
    cad::Point3* centroSvasatura;
    double* raggioSvasatura;
    cad::AcadArc* arco;
    cad::AcadArc* svasatura;
    cad::AcadLine* linea;
    cad::AcadArc *bordo, *raccordo, *isolaRaccordo, *isolaBordo;

    QString Testo(const char* ingressoTesto, const char* uscitaTesto) const {
        return QString::fromUtf8(ingresso ? ingressoTesto : uscitaTesto);
    }
    QString Impossibile() const {
        return Testo("Impossibile trovare un raggio di ingresso con questi parametri",
                     "Impossibile trovare un raggio di uscita con questi parametri");
    }
};

class Geometria : public GeometriaRicerca {
public:
    Geometria(DisegnoRamo& r, Lato& l) : r_(r), l_(l) {}

    bool Prova(double raggio, double& b) override {
        const double theta = r_.AngoloAsse, phi = r_.AngoloRadiale;
        if (l_.ingresso) Cancella(r_.LineaCentroIngresso);
        // The centre: R + r from O (the arc touches the outer circle from
        // outside) and e + r from the island's end, on this side.
        const double a0 = l_.ingresso ? phi : phi + G(180), a1 = l_.ingresso ? phi + G(180) : phi;
        cad::AcadArc suO = r_.d.ms.AddArc(r_.O, r_.R + raggio, a0, a1);
        cad::AcadArc suIsola = r_.d.ms.AddArc(l_.isola, l_.larghezza + raggio, a0, a1);
        const std::vector<cad::Point3> c = PuntiDi(suO.IntersectWith(suIsola, 0));
        if (c.empty()) {
            Cancella(suO);
            Cancella(suIsola);
            return false;
        }
        const cad::Point3 C = c.front();
        *l_.centro = C;
        const double versoO = r_.Angolo(C, r_.O), versoAsse = r_.Angolo(C, r_.PuntoInizioAsse);
        *l_.arco = r_.d.ms.AddArc(C, raggio, l_.ingresso ? versoO : versoAsse, l_.ingresso ? versoAsse : versoO);
        if (l_.ingresso) {
            r_.LineaCentroIngresso = r_.d.ms.AddLine(C, r_.O);
            AngoliIngressoRami.leg(r_.n) = r_.Angolo(r_.O, l_.arco->StartPoint());
        } else {
            AngoliUscitaRami.leg(r_.n) = r_.Angolo(r_.O, l_.arco->EndPoint());
        }
        Cancella(suO);
        Cancella(suIsola);

        // The kerb test: the kerb line back toward the ring, and the line
        // from the arc's point nearest the ring across to it.
        l1_ = r_.d.ms.AddLine(l_.cordolo, r_.Polare(l_.cordolo, theta + G(180), 10));
        const cad::Point3 t = r_.Polare(C, theta + G(180), raggio);
        l2_ = r_.d.ms.AddLine(t, r_.Polare(t, theta - G(90), 10));
        const std::vector<cad::Point3> x = PuntiDi(l1_.IntersectWith(l2_, 3));
        if (x.empty()) {
            ScartaProva();
            return false;
        }
        l1_.SetEndPoint(x.front());
        l2_.SetEndPoint(x.front());
        a_ = l1_.Length();
        b_ = l2_.Length();
        b = b_;
        return true;
    }

    void ScartaProva() override {
        Cancella(*l_.arco);
        Cancella(l1_);
        Cancella(l2_);
    }

    bool Svasatura() override {
        const double theta = r_.AngoloAsse, r = l_.arco->Radius();
        // The circle that touches the kerb line at the kerb point, its
        // centre beyond the kerb, and the radius arc from inside.
        const double rho = std::abs((2 * a_ * r - (a_ * a_ + b_ * b_)) / (2 * (r - b_)));
        if (!std::isfinite(rho) || !(rho > 1e-9)) {
            ScartaProva();
            return false;
        }
        *l_.raggioSvasatura = rho;
        const cad::Point3 q = r_.Polare(l_.cordolo, theta + l_.verso * G(90), rho);
        *l_.centroSvasatura = q;
        if (l_.ingresso) {
            *l_.svasatura = r_.d.ms.AddArc(q, rho, theta + G(180), theta - G(90));
        } else {
            *l_.svasatura = r_.d.ms.AddArc(q, rho, theta + G(90), theta - G(180));
            r_.Marca(*l_.svasatura, kDisegno);
        }
        const double contatto = r_.Angolo(q, *l_.centro);
        if (l_.ingresso) {
            l_.arco->SetEndAngle(contatto);
            l_.svasatura->SetStartAngle(contatto);
        } else {
            l_.arco->SetStartAngle(contatto);
            l_.svasatura->SetEndAngle(contatto);
        }
        Cancella(l1_);
        Cancella(l2_);
        return true;
    }

    bool Larghezza() override {
        const cad::Point3 C = *l_.centro;
        const double raggio = l_.arco->Radius();
        *l_.linea = r_.d.ms.AddLine(r_.Polare(C, r_.Angolo(C, l_.isola), raggio), l_.isola);
        return !l_.arco->IntersectWith(*l_.linea, 2).empty();
    }

    void ScartaLarghezza() override {
        Cancella(*l_.linea);
        Cancella(*l_.arco);
        Cancella(*l_.svasatura);
    }

    void Scrivi(double r) override {
        ScriviPrompt(
            l_.Testo("Raggio di ingresso ricalcolato al valore: ", "Raggio di uscita ricalcolato al valore: ") +
                TestoRaggio(r),
            -1);
    }

    static double G(double gradi) { return GradiInRadianti(gradi); }

private:
    DisegnoRamo& r_;
    Lato& l_;
    cad::AcadLine l1_, l2_;
    double a_ = 0, b_ = 0;
};

// A search that only asks whether a radius exists: nothing on the command
// line, nothing told.
class GeometriaProva : public Geometria {
public:
    using Geometria::Geometria;
    void Scrivi(double) override {}
    void Comunica(int, const QString&) override {}
};

// The island width, in half metres below the given one, with which this
// side finds its radius (from the one the user gave) and neither arc turns
// more than half a circle; 0 when none does. What the trials draw goes.
double LarghezzaIsolaPossibile(DisegnoRamo& r, const Lato& l, double raggioDato) {
    const double larghezza = LargIsola.leg(r.n);
    const double angoloIngresso = AngoliIngressoRami.leg(r.n), angoloUscita = AngoliUscitaRami.leg(r.n);
    const auto prova = [&](double w) {
        const double meta = w / 2;
        const cad::Point3 medio = r.Polare(r.O, r.AngoloRadiale, std::sqrt(r.R * r.R - meta * meta));
        Lato t = l;
        t.isola = r.Polare(medio, r.AngoloRadiale + l.verso * Geometria::G(90), meta);
        double raggio = raggioDato, raggioSvasatura = 0;
        cad::Point3 centro, centroSvasatura;
        cad::AcadArc arco, svasatura;
        cad::AcadLine linea;
        t.raggio = &raggio;
        t.casella = nullptr;
        t.centro = &centro;
        t.centroSvasatura = &centroSvasatura;
        t.raggioSvasatura = &raggioSvasatura;
        t.arco = &arco;
        t.svasatura = &svasatura;
        t.linea = &linea;
        StatoRicerca stato;
        GeometriaProva g(r, t);
        bool riesce = CercaRaggio(stato, raggio, g, l.ingresso, r.n, nullptr) == EsitoRicerca::Trovato;
        if (riesce) riesce = arco.TotalAngle() <= Geometria::G(180) && svasatura.TotalAngle() <= Geometria::G(180);
        for (cad::AcadEntity* e : std::initializer_list<cad::AcadEntity*>{&arco, &svasatura, &linea})
            if (!e->IsNothing()) Ignora([&] { e->Delete(); });
        if (l.ingresso && !r.LineaCentroIngresso.IsNothing()) {
            Ignora([&] { r.LineaCentroIngresso.Delete(); });
            r.LineaCentroIngresso = {};
        }
        return riesce;
    };
    double trovata = 0;
    // Whole metres first, then the half metre above the first that works.
    for (double w = std::floor(larghezza - 1e-9); w >= 1; w -= 1) {
        if (w >= larghezza) continue;
        if (prova(w)) {
            trovata = w;
            if (w + 0.5 < larghezza && prova(w + 0.5)) trovata = w + 0.5;
            break;
        }
    }
    AngoliIngressoRami.leg(r.n) = angoloIngresso;
    AngoliUscitaRami.leg(r.n) = angoloUscita;
    return trovata;
}

// What the user can change when this side finds no radius: an island
// narrow enough, when there is one ("" else).
QString RimedioLarghezzaIsola(DisegnoRamo& r, const Lato& l, double raggioDato) {
    const double w = LarghezzaIsolaPossibile(r, l, raggioDato);
    if (!(w > 0)) return QString();
    return QChar(13) + QStringLiteral("Ridurre la larghezza dell'isola spartitraffico da m. ") +
           TestoRaggio(LargIsola.leg(r.n)) + QStringLiteral(" a m. ") + TestoRaggio(w) + QStringLiteral(".");
}

// The side's search, its dimensions and the half-turn check. False when the
// leg ended.
bool BordoERaggio(DisegnoRamo& r, Lato& l) {
    const double raggioDato = *l.raggio;
    Geometria g(r, l);
    switch (CercaRaggio(r.ricerca, *l.raggio, g, l.ingresso, r.n, l.casella)) {
    case EsitoRicerca::Trovato: break;
    case EsitoRicerca::SottoIlMinimo:
        // A kerb too near the ring for any radius: the message tells what to
        // look at (the approach, the exit road, the axis).
        *l.raggio = kRaggioMinimo;
        return r.Fallisci(l.Testo("Il raggio di ingresso anche se ricalcolato non può essere inferiore a 4 m.",
                                  "Il raggio di uscita anche se ricalcolato non può essere inferiore a 4 m.") +
                              QChar(13) +
                              l.Testo("Non è stato possibile disegnare l'ingresso con questi parametri.",
                                      "Non è stato possibile disegnare l'uscita con questi parametri.") +
                              QChar(13) +
                              QStringLiteral("Verificare i dati geometrici e la posizione dell'asse ingresso."),
                          vbExclamation);
    case EsitoRicerca::Impossibile:
        return r.Fallisci(l.Impossibile() + RimedioLarghezzaIsola(r, l, raggioDato), vbCritical);
    }

    const cad::AcadLine& linea = *l.linea;
    const double angolo = linea.Angle();
    const cad::Point3 inizio = linea.StartPoint();
    const cad::AcadDimension quotaLarghezza =
        r.d.ms.AddDimAligned(inizio, linea.EndPoint(), r.Polare(inizio, angolo + l.verso * Geometria::G(90), 2));
    const cad::AcadDimension quotaRaggio =
        r.d.ms.AddDimRadial(*l.centro, r.Polare(*l.centro, angolo, l.arco->Radius()), -1);
    r.Marca(quotaRaggio, kQuote);
    r.Marca(quotaLarghezza, kQuote);
    r.Marca(linea, kCostruzioni);
    r.Marca(*l.arco, kDisegno);
    if (l.ingresso) r.Marca(*l.svasatura, kDisegno);
    if (l.arco->TotalAngle() > Geometria::G(180) || l.svasatura->TotalAngle() > Geometria::G(180))
        return r.Fallisci(l.Impossibile() + RimedioLarghezzaIsola(r, l, raggioDato), vbCritical);
    return true;
}

// The island-side edge of the carriageway: parallel to the flare arc at the
// approach's distance, joined to the island's end by a tangent arc; or,
// when it misses the island base, one arc from the island's end tangent to
// the axis at the flare's end. Each with its island kerb enlarged by the
// island offset.
bool BordoIsola(DisegnoRamo& r, Lato& l) {
    const auto G = Geometria::G;
    const double o = OffsetIsola.leg(r.n);
    const cad::AcadArc& svasatura = *l.svasatura;
    const cad::Point3 q = *l.centroSvasatura;
    const double raggioBordo = *l.raggioSvasatura + l.strada;
    *l.bordo = r.Marca(r.d.ms.AddArc(q, raggioBordo, svasatura.StartAngle(), svasatura.EndAngle()), kDisegno);

    if (!r.ArcoIsolaAnello.IntersectWith(*l.bordo, 2).empty()) {
        const cad::Point3 s = l.ingresso ? l.bordo->StartPoint() : l.bordo->EndPoint();
        cad::AcadLine la = r.d.ms.AddLine(s, q), lb = r.d.ms.AddLine(s, l.isola);
        ScriviXData(la, TipiXDataRamo, ValoriXDataRamo);
        ScriviXData(lb, TipiXDataRamo, ValoriXDataRamo);
        const double beta = lb.Angle() - la.Angle();
        const double delta = lb.Angle() - (G(180) - beta);
        Cancella(lb);
        cad::AcadLine lc = r.d.ms.AddLine(l.isola, r.Polare(l.isola, delta, 10));
        const std::vector<cad::Point3> z = PuntiDi(lc.IntersectWith(la, 3));
        const double versoLc = lc.Angle();
        Cancella(la);
        Cancella(lc);
        if (z.empty()) return r.Fallisci(l.Impossibile(), vbCritical);
        const double rho = DistanzaPunti(l.isola, z.front());
        *l.raccordo = l.ingresso ? r.d.ms.AddArc(z.front(), rho, versoLc - G(180), l.bordo->StartAngle())
                                 : r.d.ms.AddArc(z.front(), rho, l.bordo->EndAngle(), versoLc - G(180));
        r.Marca(*l.raccordo, kDisegno);
        *l.isolaRaccordo =
            r.Marca(r.d.ms.AddArc(z.front(), rho + o, l.raccordo->StartAngle(), l.raccordo->EndAngle()), kDisegno);
        *l.isolaBordo =
            r.Marca(r.d.ms.AddArc(q, raggioBordo + o, l.bordo->StartAngle(), l.bordo->EndAngle()), kDisegno);
        return true;
    }

    Cancella(*l.bordo);
    if (l.ingresso) r.d.doc.Regen(0);
    cad::AcadLine lp = r.d.ms.AddLine(r.PuntoFineAsse, r.Polare(r.PuntoFineAsse, r.AngoloAsse + G(90), 10));
    if (l.ingresso) r.d.doc.Regen(0);
    const double alfa = r.Angolo(l.isola, r.PuntoFineAsse);
    cad::AcadLine lc = r.d.ms.AddLine(l.isola, r.Polare(l.isola, alfa + (alfa - lp.Angle()) + G(180), 10));
    if (l.ingresso) r.d.doc.Regen(0);
    const std::vector<cad::Point3> z = PuntiDi(lp.IntersectWith(lc, 3));
    if (z.empty()) {
        Cancella(lp);
        Cancella(lc);
        return r.Fallisci(l.Impossibile(), vbCritical);
    }
    lp.SetEndPoint(z.front());
    const double rho = lp.Length();
    Cancella(lp);
    Cancella(lc);
    const double versoIsola = r.Angolo(z.front(), l.isola), versoAsse = r.Angolo(z.front(), r.PuntoFineAsse);
    *l.raccordo =
        r.Marca(r.d.ms.AddArc(z.front(), rho, l.ingresso ? versoIsola : versoAsse, l.ingresso ? versoAsse : versoIsola),
                kDisegno);
    *l.isolaRaccordo =
        r.Marca(r.d.ms.AddArc(z.front(), rho + o, l.raccordo->StartAngle(), l.raccordo->EndAngle()), kDisegno);
    return true;
}

} // namespace

bool IngressoRamo(DisegnoRamo& r) {
    const int n = r.n;
    Lato l{true,
           1,
           r.PuntoIsolaIngresso,
           r.LineaAccesso.EndPoint(),
           LargIngresso.leg(n),
           LargAccesso.leg(n),
           &RaggioIngresso.leg(n),
           r.form ? r.form->tbRaggioIngresso : nullptr,
           &r.CentroArcoIngresso,
           &r.CentroSvasaturaIngresso,
           &r.RaggioSvasaturaIngresso,
           &r.ArcoIngresso,
           &r.ArcoSvasaturaIngresso,
           &r.LineaLarghezzaIngresso,
           &r.ArcoBordoIngresso,
           &r.ArcoRaccordoIngresso,
           &r.ArcoIsolaRaccordoIngresso,
           &r.ArcoIsolaBordoIngresso};
    return BordoERaggio(r, l) && BordoIsola(r, l);
}

bool UscitaRamo(DisegnoRamo& r) {
    const int n = r.n;
    // The exit starts from the 5 m step at both stages; the entry leaves
    // both flags clear.
    r.ricerca.PassoRaggio = r.ricerca.PassoGrosso;
    r.ricerca.StatoRiduzione = 0;
    r.ricerca.StatoAumento = 0;
    Lato l{false,
           -1,
           r.PuntoIsolaUscita,
           r.LineaStradaUscita.EndPoint(),
           LargUscita.leg(n),
           LargStradaUscita.leg(n),
           &RaggioUscita.leg(n),
           r.form ? r.form->tbRaggioUscita : nullptr,
           &r.CentroArcoUscita,
           &r.CentroSvasaturaUscita,
           &r.RaggioSvasaturaUscita,
           &r.ArcoUscita,
           &r.ArcoSvasaturaUscita,
           &r.LineaLarghezzaUscita,
           &r.ArcoBordoUscita,
           &r.ArcoRaccordoUscita,
           &r.ArcoIsolaRaccordoUscita,
           &r.ArcoIsolaBordoUscita};
    if (!BordoERaggio(r, l)) return false;
    // The island base's dimension, once both edges passed their checks.
    r.Marca(r.d.ms.AddDimAligned(r.PuntoIsolaUscita, r.PuntoIsolaIngresso,
                                 r.Polare(r.PuntoIsolaUscita, r.AngoloAsse - Geometria::G(180), 2)),
            kQuote);
    return BordoIsola(r, l);
}

} // namespace kyklocad
