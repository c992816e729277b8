#include "cad/legs/isola/KykloCAD_Isola.h"

#include "cad/legs/RicercaRaggio.h"
#include "cad/legs/archi/KykloCAD_Archi.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"
#include "platform/cad/errors.h"
#include "platform/forms/textbox.h"

#include "common/msgbox.h"
#include "common/vbnum.h"

#include <QObject>

#include <algorithm>
#include <cmath>

namespace kyklocad {

namespace {

const QString kTemp = QStringLiteral("KYKLO_CAD_TEMP");
const QString kRetino = QStringLiteral("Kyklo_cad_Retino");
const QString kCostruzioni = QStringLiteral("KYKLO_CAD_COSTRUZIONI");

// The island's side arcs and its three fillets, as the fillet sequence
// works on them: the CAD's arcs when it draws, plain arcs when it tries.
template <class A>
struct ArchiIsola {
    A esterno, raccordoIngresso, bordoIngresso, raccordoUscita, bordoUscita;
    A punta, angoloIngresso, angoloUscita;
};

// Steps 1 to 3: the nose from the pair nearest the ring's joining arcs
// outwards, then the corners against the side that faces the ring; the arcs
// a pair gives up go. False when a corner cannot be rounded.
template <class A, class Ops>
bool Raccordi(ArchiIsola<A>& a, double raggio, Ops& ops) {
    a.punta = ops.Raccordo(a.raccordoUscita, a.raccordoIngresso, raggio);
    if (ops.Presente(a.punta)) {
        ops.Togli(a.bordoIngresso);
        ops.Togli(a.bordoUscita);
    } else {
        a.punta = ops.Raccordo(a.bordoUscita, a.bordoIngresso, raggio);
        if (!ops.Presente(a.punta)) {
            a.punta = ops.Raccordo(a.raccordoUscita, a.bordoIngresso, raggio);
            if (ops.Presente(a.punta)) {
                ops.Togli(a.bordoUscita);
            } else {
                a.punta = ops.Raccordo(a.bordoUscita, a.raccordoIngresso, raggio);
                ops.Togli(a.bordoIngresso);
                ops.Regen();
                if (!ops.Presente(a.punta)) return false;
            }
        }
    }
    a.angoloIngresso = ops.Raccordo(a.raccordoIngresso, a.esterno, raggio);
    if (!ops.Presente(a.angoloIngresso)) {
        a.angoloIngresso = ops.Raccordo(a.esterno, a.bordoIngresso, raggio);
        ops.Togli(a.raccordoIngresso);
        if (!ops.Presente(a.angoloIngresso)) return false;
    }
    a.angoloUscita = ops.Raccordo(a.esterno, a.raccordoUscita, raggio);
    if (!ops.Presente(a.angoloUscita)) {
        a.angoloUscita = ops.Raccordo(a.esterno, a.bordoUscita, raggio);
        ops.Togli(a.raccordoUscita);
        if (!ops.Presente(a.angoloUscita)) return false;
    }
    return true;
}

// The sequence on the drawing's arcs.
struct OpsCAD {
    static bool Presente(const cad::AcadArc& a) { return !a.IsNothing(); }
    static void Togli(cad::AcadArc& a) {
        if (!a.IsNothing()) Ignora([&] { a.Delete(); });
        a = {};
    }
    // A fillet between two present arcs; an absent one fails the attempt.
    static cad::AcadArc Raccordo(cad::AcadArc& a1, cad::AcadArc& a2, double raggio) {
        if (a1.IsNothing() || a2.IsNothing()) {
            ArcoFallito = -1;
            return {};
        }
        cad::AcadArc f = DisegnaArco(a1, a2, raggio);
        if (f.IsNothing()) ArcoFallito = -1;
        return ArcoFallito == -1 ? cad::AcadArc{} : f;
    }
    CadDisegno* d = nullptr;
    void Regen() const {
        Ignora([&] { d->doc.Regen(0); });
    }
};

// An arc of the plane: what the trials work on, without the CAD.
struct ArcoPiano {
    bool presente = false;
    double x = 0, y = 0, r = 0, a0 = 0, a1 = 0;
};

constexpr double kGiro = 2 * 3.14159265358979323846;

double Normale(double a) {
    a = std::fmod(a, kGiro);
    return a < 0 ? a + kGiro : a;
}
double Direzione(double x0, double y0, double x1, double y1) { return Normale(std::atan2(y1 - y0, x1 - x0)); }
// Where an angle lies along an arc from its start (0 .. the arc's sweep).
double Lungo(const ArcoPiano& a, double angolo) { return Normale(angolo - a.a0); }
bool Contiene(const ArcoPiano& a, double angolo, double tol) {
    const double sweep = Normale(a.a1 - a.a0) <= 1e-15 ? kGiro : Normale(a.a1 - a.a0);
    const double d = Lungo(a, angolo);
    return d <= sweep + tol / a.r || d >= kGiro - tol / a.r;
}

// The plain twin of DisegnaArco: the offsets' first common point, in the
// order the drawing host gives (along the first arc), is the fillet's centre.
struct OpsPiano {
    static bool Presente(const ArcoPiano& a) { return a.presente; }
    static void Togli(ArcoPiano& a) { a.presente = false; }
    static void Regen() {}
    static ArcoPiano Raccordo(ArcoPiano& A1, ArcoPiano& A2, double raggio) {
        if (!A1.presente || !A2.presente) return {};
        const double r1 = A1.r + raggio, r2 = A2.r + raggio;
        const double dx = A2.x - A1.x, dy = A2.y - A1.y, d = std::hypot(dx, dy);
        const double tol = 1e-8 * std::max({1.0, std::abs(A1.x), std::abs(A1.y), r1, r2});
        if (d <= tol || d > r1 + r2 + tol || d < std::abs(r1 - r2) - tol) return {};
        const double lungo = (d * d + r1 * r1 - r2 * r2) / (2 * d);
        const double h = std::sqrt(std::max(0.0, r1 * r1 - lungo * lungo));
        const double mx = A1.x + dx / d * lungo, my = A1.y + dy / d * lungo;
        std::vector<std::pair<double, double>> punti = {{mx - dy / d * h, my + dx / d * h}};
        if (h > tol) punti.emplace_back(mx + dy / d * h, my - dx / d * h);
        const ArcoPiano o1{true, A1.x, A1.y, r1, A1.a0, A1.a1}, o2{true, A2.x, A2.y, r2, A2.a0, A2.a1};
        std::vector<std::pair<double, double>> validi;
        for (const auto& [px, py] : punti)
            if (Contiene(o1, Direzione(A1.x, A1.y, px, py), tol) && Contiene(o2, Direzione(A2.x, A2.y, px, py), tol))
                validi.emplace_back(px, py);
        if (validi.empty()) return {};
        std::stable_sort(validi.begin(), validi.end(), [&](const auto& p, const auto& q) {
            return Lungo(o1, Direzione(A1.x, A1.y, p.first, p.second)) <
                   Lungo(o1, Direzione(A1.x, A1.y, q.first, q.second));
        });
        const auto [cx, cy] = validi.front();
        const ArcoPiano f{true, cx, cy, raggio, Direzione(cx, cy, A1.x, A1.y), Direzione(cx, cy, A2.x, A2.y)};
        A2.a1 = Direzione(A2.x, A2.y, cx, cy);
        A1.a0 = Direzione(A1.x, A1.y, cx, cy);
        return f;
    }
};

ArcoPiano Piano(const cad::AcadArc& a, double allarga = 0) {
    if (a.IsNothing()) return {};
    const cad::Point3 c = a.Center();
    return {true, c.x, c.y, a.Radius() + allarga, a.StartAngle(), a.EndAngle()};
}

// Shorter than this, a side the fillets have eaten is no side: the island
// would be its fillets alone.
constexpr double kLatoMinimo = 0.5;

double Lunghezza(const ArcoPiano& a) { return a.presente ? Normale(a.a1 - a.a0) * a.r : 0; }

bool Riesce(ArchiIsola<ArcoPiano> a, double raggio) {
    OpsPiano ops;
    if (!Raccordi(a, raggio, ops)) return false;
    // Each of the three sides keeps a kerb between its rounded ends.
    return Lunghezza(a.esterno) >= kLatoMinimo &&
           Lunghezza(a.raccordoIngresso) + Lunghezza(a.bordoIngresso) >= kLatoMinimo &&
           Lunghezza(a.raccordoUscita) + Lunghezza(a.bordoUscita) >= kLatoMinimo;
}

// Radii tried when the given one does not fit: every 5 cm below it, down to
// 10 cm, the largest that fits (0 when none does).
constexpr double kPassoSmusso = 0.05, kSmussoMinimo = 0.1;

double SmussoPossibile(const ArchiIsola<ArcoPiano>& a, double raggio) {
    for (double r = std::floor(raggio / kPassoSmusso - 1e-9) * kPassoSmusso; r >= kSmussoMinimo - 1e-9;
         r -= kPassoSmusso) {
        const double tondo = vb::Round(r, 2);
        if (tondo < raggio && Riesce(a, tondo)) return tondo;
    }
    return 0;
}

// The island's side arcs for another island offset: the carriageway's edges
// enlarged by it (those that have an island side now), and the side facing
// the ring at twice it from the ring.
ArchiIsola<ArcoPiano> ConOffset(const DisegnoRamo& r, const ArchiIsola<ArcoPiano>& ora, double offset) {
    const auto lato = [offset](const ArcoPiano& isola, const cad::AcadArc& bordo) {
        return isola.presente ? Piano(bordo, offset) : ArcoPiano{};
    };
    ArchiIsola<ArcoPiano> a;
    a.esterno = ora.esterno;
    a.esterno.r = r.R + 2 * offset;
    a.raccordoIngresso = lato(ora.raccordoIngresso, r.ArcoRaccordoIngresso);
    a.bordoIngresso = lato(ora.bordoIngresso, r.ArcoBordoIngresso);
    a.raccordoUscita = lato(ora.raccordoUscita, r.ArcoRaccordoUscita);
    a.bordoUscita = lato(ora.bordoUscita, r.ArcoBordoUscita);
    return a;
}

// The largest offset below `offset`, every 5 cm, that lets the island be
// rounded with `raggio`; -1 when none does.
double OffsetPossibile(const DisegnoRamo& r, const ArchiIsola<ArcoPiano>& ora, double offset, double raggio) {
    for (double o = std::floor(offset / kPassoSmusso - 1e-9) * kPassoSmusso; o >= -1e-9; o -= kPassoSmusso) {
        const double tondo = std::max(0.0, vb::Round(o, 2));
        if (tondo < offset && Riesce(ConOffset(r, ora, tondo), raggio)) return tondo;
    }
    return -1;
}

// The leg form's own box of the fillet radius, when the form has one.
forms::TextBox* CasellaSmusso(FormRami* form) {
    auto* o = dynamic_cast<QObject*>(form);
    return o ? o->findChild<forms::TextBox*>(QStringLiteral("tbRaggioSmussoIsola")) : nullptr;
}

bool Fallita(DisegnoRamo& r, ArchiIsola<cad::AcadArc>& a, const QString& rimedio) {
    MsgBox(QStringLiteral("[Ramo %1]: Impossibile eseguire i raccordi, l'isola spartitraffico non verrà disegnata.")
                   .arg(r.n) +
               rimedio,
           vbExclamation | vbOKOnly | vbSystemModal, kTitoloInformazione);
    for (cad::AcadArc* x : {&a.punta, &a.angoloIngresso, &a.angoloUscita, &a.esterno, &a.raccordoIngresso,
                            &a.bordoIngresso, &a.raccordoUscita, &a.bordoUscita})
        OpsCAD::Togli(*x);
    r.ArcoIsolaEsterno = r.ArcoIsolaRaccordoIngresso = r.ArcoIsolaBordoIngresso = r.ArcoIsolaRaccordoUscita =
        r.ArcoIsolaBordoUscita = {};
    return false;
}

} // namespace

bool IsolaRamo(DisegnoRamo& r) {
    double raggio = RaggioSmussoIsola.leg(r.n);
    ArchiIsola<cad::AcadArc> archi{r.ArcoIsolaEsterno,
                                   r.ArcoIsolaRaccordoIngresso,
                                   r.ArcoIsolaBordoIngresso,
                                   r.ArcoIsolaRaccordoUscita,
                                   r.ArcoIsolaBordoUscita,
                                   {},
                                   {},
                                   {}};

    // The fillets are tried on the plane first: a corner that cannot be
    // rounded leaves the drawing's arcs as the entry and exit made them. A
    // fillet radius the island is too short for is brought down to the
    // largest that fits, as the entry and exit radii are, and told.
    ArchiIsola<ArcoPiano> piano{Piano(archi.esterno),
                                Piano(archi.raccordoIngresso),
                                Piano(archi.bordoIngresso),
                                Piano(archi.raccordoUscita),
                                Piano(archi.bordoUscita),
                                {},
                                {},
                                {}};
    if (!Riesce(piano, raggio)) {
        const double possibile = SmussoPossibile(piano, raggio);
        if (possibile > 0) {
            forms::TextBox* casella = CasellaSmusso(r.form);
            const QString prima = casella ? casella->Text() : TestoRaggio(raggio);
            MsgBox(QStringLiteral("[Ramo %1]: ").arg(r.n) +
                       QStringLiteral("Il raggio smusso isola era troppo grande ed è stato modificato da m. ") + prima +
                       QStringLiteral(" a m. ") + TestoRaggio(possibile),
                   vbExclamation | vbOKOnly | vbSystemModal, kTitoloInformazione);
            raggio = possibile;
            RaggioSmussoIsola.leg(r.n) = possibile;
            if (casella) casella->SetText(TestoRaggio(possibile));
        } else if (piano.esterno.presente) {
            // Not even the smallest fillet: the island kerbs must come
            // nearer the carriageway.
            const double offset = OffsetIsola.leg(r.n);
            const double nuovo = OffsetPossibile(r, piano, offset, raggio);
            if (nuovo >= 0)
                return Fallita(r, archi,
                               QChar(13) + QStringLiteral("Ridurre l'offset isola da m. ") + TestoRaggio(offset) +
                                   QStringLiteral(" a m. ") + TestoRaggio(nuovo) + QStringLiteral("."));
        }
    }

    OpsCAD cad{&r.d};
    const bool riuscita = Raccordi(archi, raggio, cad);
    r.ArcoIsolaEsterno = archi.esterno;
    r.ArcoIsolaRaccordoIngresso = archi.raccordoIngresso;
    r.ArcoIsolaBordoIngresso = archi.bordoIngresso;
    r.ArcoIsolaRaccordoUscita = archi.raccordoUscita;
    r.ArcoIsolaBordoUscita = archi.bordoUscita;
    if (!riuscita) return Fallita(r, archi, QString());
    cad.Regen();

    // 5: the outline in its fixed order.
    std::vector<cad::AcadEntity> contorno;
    for (const cad::AcadArc* a : {&archi.esterno, &archi.raccordoIngresso, &archi.bordoIngresso, &archi.raccordoUscita,
                                  &archi.bordoUscita, &archi.punta, &archi.angoloIngresso, &archi.angoloUscita})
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
