// The visibility area of entries drawn as the program draws them: the two
// observer segments, the sight lines tangent to the ring's circles, the
// transverse line that closes the area and its hatch, checked against
// geometry worked out here; and what stays when a construction finds no point.

#include "ramitest.h"

#include "cad/legs/DisegnoRamo.h"
#include "cad/legs/KykloCAD_Rami.h"
#include "cad/legs/archi/KykloCAD_Archi.h"
#include "cad/legs/isola/KykloCAD_BanchineRamo.h"
#include "cad/legs/isola/KykloCAD_Isola.h"
#include "cad/legs/visibilita/KykloCAD_Visibilita.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cadhost/render/cadpainter.h"
#include "cadhost/render/drawingrenderer.h"

#include <QDir>
#include <QPainter>

#include <cmath>
#include <functional>
#include <tuple>

#include <gtest/gtest.h>

using namespace kyklocad;

namespace {

using P = cad::Point3;

double Dist(const P& a, const P& b) { return std::hypot(a.x - b.x, a.y - b.y); }
// The point d from `da` towards `verso`.
P Verso(const P& da, const P& verso, double d) {
    const double l = Dist(da, verso);
    return {da.x + (verso.x - da.x) * d / l, da.y + (verso.y - da.y) * d / l, 0};
}
double Croce(const P& o, const P& a, const P& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
// Distance of p from the infinite line through a and b.
double DaRetta(const P& p, const P& a, const P& b) { return std::abs(Croce(a, b, p)) / Dist(a, b); }
// Where the foot of p falls along a -> b, as a fraction of its length.
double Piede(const P& p, const P& a, const P& b) {
    return ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / (Dist(a, b) * Dist(a, b));
}

// The points where the circle (c, r) crosses the drawn arc, from the
// circle-circle formula and the arc's angles.
std::vector<P> Incroci(const P& c, double r, const cad::AcadArc& arco) {
    if (arco.IsNothing()) return {};
    const P c2 = arco.Center();
    const double r2 = arco.Radius(), d = Dist(c, c2);
    const double a = (d * d + r * r - r2 * r2) / (2 * d), h2 = r * r - a * a;
    if (h2 < 0) return {};
    const double h = std::sqrt(h2), ux = (c2.x - c.x) / d, uy = (c2.y - c.y) / d;
    const P m(c.x + a * ux, c.y + a * uy, 0);
    std::vector<P> out;
    const double s = arco.StartAngle(), giro = arco.TotalAngle();
    for (double k : {1.0, -1.0}) {
        const P p(m.x - k * h * uy, m.y + k * h * ux, 0);
        const double t = std::remainder(std::atan2(p.y - c2.y, p.x - c2.x) - s, 2 * M_PI);
        if ((t < 0 ? t + 2 * M_PI : t) <= giro) out.push_back(p);
    }
    return out;
}
// The single crossing with the first arc that has one, or with the second.
P Incrocio(const P& c, double r, const cad::AcadArc& primo, const cad::AcadArc& altro) {
    std::vector<P> p = Incroci(c, r, primo);
    if (p.empty()) p = Incroci(c, r, altro);
    EXPECT_EQ(p.size(), 1u) << "the fixture crosses each side once";
    return p.empty() ? P() : p[0];
}
P Mezzo(const P& a, const P& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2, 0}; }

class Visibilita : public RamiTest {
protected:
    // Leg k drawn up to its shoulders, as the leg drawing hands it on.
    void Ramo(int k, double gradi, DisegnoRamo& r, const DatiRamo& dati = {}) {
        Dati(k, dati);
        ASSERT_TRUE(AsseRadiale(k, gradi));
        ASSERT_TRUE(FinoAllUscita(k, r));
        IsolaRamo(r); // a nose that cannot be rounded leaves the entry as it is
        BanchineRamo(r);
        risposte->Clear();
    }
    std::size_t Retini() const {
        std::size_t n = 0;
        for (const auto& e : Entita()) n += e.ObjectName() == QStringLiteral("AcDbHatch");
        return n;
    }
    QString Attivo() const { return CadDisegno::Attivo().doc.ActiveLayer().Name(); }

    // Everything a drawn area must be, from the leg's arcs and the ring.
    void Verifica(const DisegnoRamo& r, const AreaVisibilita& a, bool corto) {
        const int k = r.n;
        const P O = centro;
        const double R = raggio, rv = R - 8 - 1.5 - 2.5; // the fixture ring: w 8, b 1.5
        const P C = r.ArcoIngresso.Center();
        const double rV = r.ArcoIngresso.Radius() + LargIngresso.leg(k) / 2;

        // The first segment starts where the entry's centre arc leaves the
        // outer circle and is 5 long.
        const P G = a.Osservatore1.StartPoint(), P5 = a.Osservatore1.EndPoint();
        EXPECT_NEAR(Dist(G, O), R, 1e-9);
        EXPECT_NEAR(Dist(G, C), rV, 1e-9);
        EXPECT_NEAR(Dist(G, P5), 5, 1e-9);
        if (!corto) {
            // A chord of the centre arc, ahead of G along the entry.
            EXPECT_NEAR(Dist(P5, C), rV, 1e-9);
            EXPECT_GT(Croce(C, G, P5), 0);
        } else {
            // Towards the middle between the kerb and the island side.
            const P A = Incrocio(G, 5, r.ArcoSvasaturaIngresso, r.ArcoIngresso);
            const P B = Incrocio(G, 5, r.ArcoBordoIngresso, r.ArcoRaccordoIngresso);
            const P atteso = Verso(G, Mezzo(A, B), 5);
            EXPECT_NEAR(Dist(P5, atteso), 0, 1e-7);
            EXPECT_GT(std::abs(Dist(P5, C) - rV), 1e-3) << "not on the centre arc";
        }

        // The second segment: 10 on, towards the middle of the carriageway.
        const P Q1 = a.Osservatore2.StartPoint(), Q2 = a.Osservatore2.EndPoint();
        EXPECT_NEAR(Dist(Q1, P5), 0, 1e-9);
        EXPECT_NEAR(a.Osservatore2.Length(), 10, 1e-9);
        const P A2 = Incrocio(P5, 10, r.ArcoSvasaturaIngresso, r.ArcoIngresso);
        const P B2 = Incrocio(P5, 10, r.ArcoRaccordoIngresso, r.ArcoBordoIngresso);
        EXPECT_NEAR(Dist(Q2, Verso(P5, Mezzo(A2, B2), 10)), 0, 1e-7);
        EXPECT_GT(Dist(Q2, O), Dist(P5, O)) << "away from the ring";

        // Dimensions of 5 and 10 on the segments themselves: each text just
        // beside its segment's middle.
        using Q = std::tuple<cad::AcadDimension, cad::AcadLine, double>;
        for (const auto& [q, l, misura] : {Q{a.Quota1, a.Osservatore1, 5.0}, Q{a.Quota2, a.Osservatore2, 10.0}}) {
            EXPECT_NEAR(q.Measurement(), misura, 1e-9);
            EXPECT_NEAR(Dist(q.ExtLine1Point(), l.StartPoint()), 0, 1e-9);
            EXPECT_NEAR(Dist(q.ExtLine2Point(), l.EndPoint()), 0, 1e-9);
            const double h = q.Get("TextHeight").ToDouble();
            const double accanto = Dist(q.TextPosition(), Mezzo(l.StartPoint(), l.EndPoint()));
            EXPECT_GT(accanto, h / 2);
            EXPECT_LT(accanto, 1.5 * h);
        }

        // Sight lines: from each segment's end, tangent to the visibility
        // circle and to the outer circle on the side the ring's traffic
        // comes from, running on past the tangent point.
        using V = std::tuple<cad::AcadLine, P, double>;
        for (const auto& [l, da, rc] : {V{a.Visuale1, Q1, rv}, V{a.Visuale2, Q2, R}}) {
            const P s = l.StartPoint(), e = l.EndPoint();
            EXPECT_NEAR(Dist(s, da), 0, 1e-9);
            EXPECT_NEAR(DaRetta(O, s, e), rc, 1e-7);
            const double t = Piede(O, s, e);
            EXPECT_GT(t, 0);
            EXPECT_LT(t, 1) << "the line runs on past the tangent point";
            EXPECT_LT(Croce(O, s, e), 0) << "clockwise of the entry";
        }

        // The transverse line: through the centre, across the radial line,
        // from the second sight line's end to the first's.
        const cad::AcadLine radiale(EntitaDi(RadialiRami.leg(k)));
        const P t0 = a.Trasversale.StartPoint(), t1 = a.Trasversale.EndPoint();
        EXPECT_NEAR(DaRetta(O, t0, t1), 0, 1e-7);
        EXPECT_NEAR(std::cos(a.Trasversale.Angle() - radiale.Angle()), 0, 1e-9);
        EXPECT_NEAR(Dist(t1, a.Visuale1.EndPoint()), 0, 1e-9);
        EXPECT_NEAR(Dist(t0, a.Visuale2.EndPoint()), 0, 1e-9);

        // The hatch fills exactly the four-sided area.
        ASSERT_FALSE(a.Retino.IsNothing());
        const cad::AcadHatch& h = a.Retino;
        const bool brics = FamigliaProgramma == FamigliaCAD::BricsCAD;
        EXPECT_EQ(h.PatternName(), brics ? QStringLiteral("CROSSES") : QStringLiteral("CROSS"));
        EXPECT_EQ(h.PatternType(), brics ? 1 : 0);
        EXPECT_TRUE(h.AssociativeHatch());
        EXPECT_DOUBLE_EQ(h.PatternScale(), 0.2);
        EXPECT_EQ(h.NumberOfLoops(), 1);
        const P q[] = {Q1, Q2, t0, t1};
        double area = 0;
        for (int i = 0; i < 4; ++i) area += q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y;
        EXPECT_NEAR(h.Area(), std::abs(area) / 2, 1e-6 * std::abs(area));

        // All of it on the visibility layer with the leg's record; the
        // construction gone.
        EXPECT_EQ(Su(k, QStringLiteral("KYKLO_CAD_VISIBILITA")).size(), 8u);
        EXPECT_EQ(Su(k, QStringLiteral("KYKLO_CAD_VISIBILITA"), QStringLiteral("AcDbLine")).size(), 5u);
        EXPECT_EQ(Tag(h), QStringLiteral("Ramo%1").arg(k));
        EXPECT_EQ(h.Layer(), QStringLiteral("KYKLO_CAD_VISIBILITA"));
        EXPECT_EQ(Attivo(), QStringLiteral("KYKLO_CAD_COSTRUZIONI"));
    }
};

// Entries 3.5 wide on a ring of 100: the centre arc runs more than 5 beyond
// the ring edge.
const DatiRamo kLungo{3.5, 3, 20};

TEST_F(Visibilita, QuattroIngressiSullaCordaDellArcoDiCentro) {
    Anello(100, 4);
    const double angoli[] = {20, 110, 200, 290};
    QRectF area1, ingresso1;
    for (int k = 1; k <= 4; ++k) {
        DisegnoRamo r;
        Ramo(k, angoli[k - 1], r, kLungo);
        if (HasFatalFailure()) return;
        const std::size_t senza = SenzaEtichetta().size();
        risposte->Clear();
        const AreaVisibilita a = VisibilitaRamo(r);
        EXPECT_TRUE(risposte->Shown().empty());
        EXPECT_EQ(SenzaEtichetta().size(), senza) << "no construction left, no step-4 line";
        Verifica(r, a, false);
        if (HasFatalFailure()) return;
        if (k == 1) {
            for (const cad::AcadLine& l : {a.Visuale1, a.Visuale2})
                for (const P& p : {l.StartPoint(), l.EndPoint()}) area1 |= QRectF(p.x - 2, p.y - 2, 4, 4);
            for (const P& p : {a.Osservatore1.StartPoint(), a.Osservatore2.EndPoint()})
                ingresso1 |= QRectF(p.x - 8, p.y - 8, 16, 16);
        }
    }
    Etichetta(kProgetto, QStringLiteral("R"));
    DisegnaArchiBanchina();

    const QString out = Audit(QStringLiteral("visibilita.dxf"));
    EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
    EXPECT_EQ(out.count(QStringLiteral("entity HATCH KYKLO_CAD_VISIBILITA Ramo")), 4) << out.toStdString();
    // The layer is off in the template; the leg step's visibility view turns it on.
    doc.Layers().Item(QStringLiteral("KYKLO_CAD_VISIBILITA")).SetLayerOn(true);
    QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
    const QImage img = render::RenderDrawing(server->ActiveDatabase(), QSize(1400, 1400));
    EXPECT_TRUE(render::SavePng(img, QStringLiteral(KYKLO_BINARY_ROOT "/looks/visibilita4.png")));
    // Leg 1's area, and its entry, at a readable scale.
    const auto vista = [&](const QRectF& box, const QString& nome) {
        const double lato = std::max(box.width(), box.height());
        QImage img(1200, 1200, QImage::Format_ARGB32);
        img.fill(Qt::white);
        {
            QPainter pittore(&img);
            render::DrawModelSpace(pittore, server->ActiveDatabase(),
                                   QRectF(box.center() - QPointF(lato / 2, lato / 2), QSizeF(lato, lato)), img.size());
        }
        EXPECT_TRUE(render::SavePng(img, QStringLiteral(KYKLO_BINARY_ROOT "/looks/") + nome));
    };
    vista(area1, QStringLiteral("visibilita_ramo1.png"));
    vista(ingresso1, QStringLiteral("visibilita_ingresso1.png"));
}

// Entries whose centre arc ends less than 5 beyond the ring edge, with the
// island-side edge arc kept and removed.
TEST_F(Visibilita, ArcoCortoIlPuntoA5PassaPerIlMezzoDellIngresso) {
    struct Caso {
        double D;
        DatiRamo dati;
        bool bordo;
        FamigliaCAD famiglia; // the BricsCAD family hatches with its own pattern
    };
    const Caso casi[] = {
        {60, {5, 5, 20}, true, FamigliaCAD::AutoCAD},
        {40, {5, 3, 40}, false, FamigliaCAD::BricsCAD},
    };
    struct Ripristina {
        ~Ripristina() { FamigliaProgramma = FamigliaCAD::AutoCAD; }
    } ripristina;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.D);
        FamigliaProgramma = c.famiglia;
        Anello(c.D, 3);
        DisegnoRamo r;
        Ramo(1, 30, r, c.dati);
        if (HasFatalFailure()) return;
        ASSERT_EQ(!r.ArcoBordoIngresso.IsNothing(), c.bordo);
        const std::size_t senza = SenzaEtichetta().size();
        const AreaVisibilita a = VisibilitaRamo(r);
        EXPECT_EQ(SenzaEtichetta().size(), senza) << "the line of the midpoint is gone too";
        Verifica(r, a, true);
        if (HasFatalFailure()) return;
        const QString out = Audit(QStringLiteral("corto.dxf"));
        EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
        EXPECT_TRUE(risposte->Shown().empty());
        doc.Layers().Item(QStringLiteral("KYKLO_CAD_VISIBILITA")).SetLayerOn(true);
        QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
        EXPECT_TRUE(render::SavePng(render::RenderDrawing(server->ActiveDatabase(), QSize(1200, 1200)),
                                    QStringLiteral(KYKLO_BINARY_ROOT "/looks/visibilita_corto%1.png").arg(c.D)));
        for (const auto& e : Entita()) e.Delete();
    }
}

// A construction that finds no point: the error the leg drawing tells, the
// construction gone and no piece of the area left behind.
TEST_F(Visibilita, UnIncrocioVuotoSiSegnalaEPulisce) {
    struct Caso {
        const char* nome;
        double D;
        DatiRamo dati;
        std::function<void(DisegnoRamo&)> guasta;
        QString perche;
    };
    const auto togli = [](cad::AcadArc& a) {
        if (!a.IsNothing()) a.Delete();
        a = {};
    };
    const Caso casi[] = {
        // A wide entry whose island end lies more than 5 from the centre arc's
        // start, with the arc shorter than 5.
        {"entry too wide",
         150,
         {7, 5, 20},
         nullptr,
         QStringLiteral("il cerchio di 5 m non incontra i bordi dell'ingresso")},
        {"no island side", 100, kLungo,
         [&](DisegnoRamo& r) {
             togli(r.ArcoRaccordoIngresso);
             togli(r.ArcoBordoIngresso);
         },
         QStringLiteral("il cerchio di 10 m non incontra i bordi dell'ingresso")},
        {"no visibility circle", 100, kLungo, [](DisegnoRamo&) { CerchioVisibilita.reset(); },
         QStringLiteral("l'anello non ha il cerchio esterno o quello di visibilità")},
    };
    double x = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Anello(c.D, 3, x += 400, 0);
        DisegnoRamo r;
        Ramo(1, 30, r, c.dati);
        if (HasFatalFailure()) return;
        if (c.guasta) c.guasta(r);
        const std::size_t senza = SenzaEtichetta().size(), retini = Retini();
        try {
            VisibilitaRamo(r);
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 5);
            EXPECT_EQ(e.Description(),
                      QStringLiteral("Impossibile disegnare l'area di visibilità: ") + c.perche + u'.');
        }
        EXPECT_EQ(SenzaEtichetta().size(), senza);
        EXPECT_TRUE(Su(1, QStringLiteral("KYKLO_CAD_VISIBILITA")).empty());
        EXPECT_EQ(Retini(), retini);
        EXPECT_EQ(Attivo(), QStringLiteral("KYKLO_CAD_COSTRUZIONI"));
        for (const auto& e : Entita()) e.Delete();
    }
}

// Four lines that do not close: no half hatch, the lines as they were, the
// construction layer active, no message.
TEST_F(Visibilita, UnContornoApertoNonLasciaRetino) {
    Anello(100, 3);
    DisegnoRamo r;
    Ramo(1, 30, r, kLungo);
    if (HasFatalFailure()) return;
    const AreaVisibilita a = VisibilitaRamo(r);
    a.Retino.Delete();
    const P spostato = r.Polare(a.Trasversale.StartPoint(), a.Trasversale.Angle(), 0.5);
    a.Trasversale.SetStartPoint(spostato);
    const std::size_t retini = Retini();
    risposte->Clear();
    const cad::AcadHatch h = RetinoVisibilita(r, {a.Osservatore2, a.Visuale1, a.Trasversale, a.Visuale2});
    EXPECT_TRUE(h.IsNothing());
    EXPECT_EQ(Retini(), retini);
    EXPECT_TRUE(risposte->Shown().empty());
    EXPECT_EQ(Attivo(), QStringLiteral("KYKLO_CAD_COSTRUZIONI"));
    EXPECT_EQ(Su(1, QStringLiteral("KYKLO_CAD_VISIBILITA"), QStringLiteral("AcDbLine")).size(), 5u);
    EXPECT_NEAR(Dist(a.Trasversale.StartPoint(), spostato), 0, 1e-12);
}

// Through the leg buttons: the area comes between the shoulders and the
// conflict angle; an entry it cannot be built on is told with the reason and
// the leg is drawn on without the area.
TEST_F(Visibilita, NelDisegnoDelRamoDopoLeBanchine) {
    struct Caso {
        double D;
        DatiRamo dati;
        bool riesce;
    };
    const Caso casi[] = {{100, kLungo, true}, {150, {7, 5, 20}, false}};
    double x = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.D);
        Anello(c.D, 3, x += 400, 0);
        Dati(1, c.dati);
        ASSERT_TRUE(AsseRadiale(1, 30));
        TipiXDataRamo = {1001, 1000};
        ValoriXDataRamo = {QStringLiteral("KykloCAD - ") + kProgetto, QStringLiteral("Ramo1")};
        form->frmOpzioni->SetVisible(true);
        risposte->Clear();
        EXPECT_TRUE(DisegnaRamiProtetto(1, *form));
        EXPECT_EQ(Su(1, QStringLiteral("KYKLO_CAD_BANCHINA")).size(), 4u);
        EXPECT_EQ(Su(1, QStringLiteral("KYKLO_CAD_VISIBILITA")).size(), c.riesce ? 8u : 0u);
        EXPECT_FALSE(Su(1, QStringLiteral("KYKLO_CAD_ANGOLOCONFLITTO")).empty());
        EXPECT_FALSE(Su(1, QStringLiteral("KYKLO_CAD_ANGOLOBETA")).empty());
        EXPECT_EQ(DisegnoFallito, 0);
        EXPECT_FALSE(form->frmOpzioni->isHidden());
        if (c.riesce) {
            EXPECT_TRUE(risposte->Shown().empty());
            const QString out = Audit(QStringLiteral("intero.dxf"));
            EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
            doc.Layers().Item(QStringLiteral("KYKLO_CAD_VISIBILITA")).SetLayerOn(true);
            QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
            EXPECT_TRUE(render::SavePng(render::RenderDrawing(server->ActiveDatabase(), QSize(1200, 1200)),
                                        QStringLiteral(KYKLO_BINARY_ROOT "/looks/visibilita_ramo_intero.png")));
        } else {
            // After the radius search's own notices, and the only warning.
            ASSERT_FALSE(risposte->Shown().empty());
            const QString atteso = QStringLiteral(
                "[Ramo 1]: Impossibile disegnare l'area di visibilità: il cerchio "
                "di 5 m non incontra i bordi dell'ingresso.");
            EXPECT_EQ(risposte->Shown().back().prompt, atteso);
            int volte = 0;
            for (const auto& m : risposte->Shown()) volte += m.prompt == atteso;
            EXPECT_EQ(volte, 1);
        }
        for (const auto& e : SenzaEtichetta())
            EXPECT_NE(e.Layer(), QStringLiteral("KYKLO_CAD_COSTRUZIONI")) << e.ObjectName().toStdString();
        for (const auto& e : Entita()) e.Delete();
    }
}

} // namespace
