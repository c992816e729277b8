// The lines between the lanes of legs drawn as the program draws them:
// where each lane arc and transition arc lies, the arcs the conflict angle
// and the beta construction then take, and a construction that fails.

#include "ramitest.h"

#include "cad/legs/DisegnoRamo.h"
#include "cad/legs/corsie/KykloCAD_Corsie.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cadhost/render/cadpainter.h"
#include "cadhost/render/drawingrenderer.h"

#include "common/vbnum.h"

#include <QDir>
#include <QPainter>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace kyklocad;

namespace {

const QString kCorsie = QStringLiteral("KYKLO_CAD_CORSIE");

double Distanza(const cad::Point3& a, const cad::Point3& b) { return std::hypot(a.x - b.x, a.y - b.y); }
double Scarto(double a, double b) { return std::remainder(a - b, 2 * M_PI); }
cad::Point3 Verso(double angolo) { return {std::cos(angolo), std::sin(angolo), 0}; }

class Corsie : public RamiTest {
protected:
    // Leg k along `gradi` with its lane counts, drawn up to its exit or whole.
    void Ramo(int k, double gradi, DisegnoRamo& r, int ingresso, int uscita, bool intero = false) {
        Dati(k, {});
        CorsieIngresso.leg(k) = int16_t(ingresso);
        CorsieUscita.leg(k) = int16_t(uscita);
        ASSERT_TRUE(AsseRadiale(k, gradi));
        if (!intero) {
            ASSERT_TRUE(FinoAllUscita(k, r));
            return;
        }
        TipiXDataRamo = {1001, 1000};
        ValoriXDataRamo = {QStringLiteral("KykloCAD - ") + kProgetto, QStringLiteral("Ramo%1").arg(k)};
        DisegnaRamoIn(r, int16_t(k), *form);
        ASSERT_EQ(DisegnoFallito, 0);
    }
    std::vector<cad::AcadArc> ArchiCorsie(int k) const {
        std::vector<cad::AcadArc> out;
        for (const auto& e : DiRamo(k)) {
            if (e.Layer().compare(kCorsie, Qt::CaseInsensitive) != 0) continue;
            EXPECT_EQ(e.ObjectName(), QStringLiteral("AcDbArc"));
            out.emplace_back(e);
        }
        return out;
    }
    std::size_t Linee(int k) const {
        std::size_t n = 0;
        for (const auto& e : DiRamo(k)) n += e.ObjectName() == QStringLiteral("AcDbLine") ? 1 : 0;
        return n;
    }

    // One side's dividing lines against the geometry worked out from the
    // leg's data: lane i at i lanes' width from the kerb arc, its transition
    // point S dividing the road's half-width the same way.
    void Lato(const DisegnoRamo& r, const std::vector<cad::AcadArc>& archi, bool ingresso, int corsie) {
        const int n = r.n;
        const cad::AcadArc& bordo = ingresso ? r.ArcoIngresso : r.ArcoUscita;
        const cad::Point3 centro = bordo.Center();
        const double raggio = ingresso ? RaggioIngresso.leg(n) : RaggioUscita.leg(n);
        const double larghezza = ingresso ? LargIngresso.leg(n) : LargUscita.leg(n);
        const double strada = ingresso ? LargAccesso.leg(n) : LargStradaUscita.leg(n);
        const double lato = r.AngoloAsse + (ingresso ? M_PI / 2 : -M_PI / 2);
        const cad::Point3 asse = Verso(r.AngoloAsse);
        const cad::Point3 fine = r.asse.EndPoint();
        std::vector<cad::AcadArc> corsie_, transizioni;
        for (const auto& a : archi) {
            if (Distanza(a.Center(), centro) < 1e-9) corsie_.push_back(a);
        }
        ASSERT_EQ(int(corsie_.size()), corsie - 1) << (ingresso ? "entry" : "exit");
        std::sort(corsie_.begin(), corsie_.end(),
                  [](const cad::AcadArc& a, const cad::AcadArc& b) { return a.Radius() < b.Radius(); });
        for (int i = 1; i < corsie; ++i) {
            SCOPED_TRACE(testing::Message() << (ingresso ? "entry" : "exit") << " line " << i << " of " << corsie);
            const cad::AcadArc& c = corsie_[std::size_t(i - 1)];
            EXPECT_NEAR(c.Radius(), raggio + larghezza / corsie * i, 1e-9);
            EXPECT_EQ(Tag(c), QStringLiteral("Ramo%1").arg(n));
            // The lane arc meets the outer circle at its start (entry) or end (exit).
            EXPECT_NEAR(Distanza(ingresso ? c.StartPoint() : c.EndPoint(), r.O), r.R, 1e-9);
            // The transition arc ends (entry) or starts (exit) at S.
            const cad::Point3 S = fine + Verso(lato) * (strada - strada / corsie * i);
            const cad::Point3 giunto = ingresso ? c.EndPoint() : c.StartPoint();
            const cad::AcadArc* t = nullptr;
            for (const auto& a : archi)
                if (Distanza(ingresso ? a.EndPoint() : a.StartPoint(), S) < 1e-9 &&
                    Distanza(ingresso ? a.StartPoint() : a.EndPoint(), giunto) < 1e-6)
                    t = &a;
            ASSERT_NE(t, nullptr) << "no transition arc from S to the lane arc";
            const cad::Point3 C = t->Center();
            // At S its tangent runs along the axis: the radius is across it.
            const cad::Point3 raggioS = S - C;
            EXPECT_NEAR((raggioS.x * asse.x + raggioS.y * asse.y) / t->Radius(), 0, 1e-9);
            // The two circles touch, one inside the other, at the angle where
            // the lane arc ends (entry) or starts (exit).
            EXPECT_NEAR(Distanza(C, centro), std::abs(c.Radius() - t->Radius()), 1e-6);
            EXPECT_NEAR(Scarto(ingresso ? t->StartAngle() : t->EndAngle(), ingresso ? c.EndAngle() : c.StartAngle()), 0,
                        1e-6);
            EXPECT_NEAR(Scarto(std::atan2(giunto.y - C.y, giunto.x - C.x), ingresso ? c.EndAngle() : c.StartAngle()), 0,
                        1e-6);
        }
        const cad::AcadArc& riferimento = ingresso ? r.RiferimentoIngresso() : r.RiferimentoUscita();
        if (corsie <= 1)
            EXPECT_EQ(riferimento.Handle(), bordo.Handle());
        else
            EXPECT_EQ(riferimento.Handle(), corsie_.back().Handle()) << "the reference is the last lane arc";
    }
};

TEST_F(Corsie, LineeTraLeCorsieDiIngressoEUscita) {
    struct Caso {
        int ingresso, uscita;
        double gradi;
    };
    // Five legs round one ring, the arcs of some across the 0 angle.
    const Caso casi[] = {{1, 1, 10}, {2, 1, 82}, {1, 2, 154}, {2, 2, 226}, {3, 3, 350}};
    Anello(80, 5);
    int k = 0;
    for (const Caso& c : casi) {
        ++k;
        SCOPED_TRACE(testing::Message() << c.ingresso << " entry and " << c.uscita << " exit lanes at " << c.gradi);
        DisegnoRamo r;
        Ramo(k, c.gradi, r, c.ingresso, c.uscita);
        if (HasFatalFailure()) return;
        const std::size_t linee = Linee(k);
        risposte->Clear();
        CorsieRamo(r);
        EXPECT_TRUE(risposte->Shown().empty());
        EXPECT_EQ(Linee(k), linee) << "construction lines left behind";
        const auto archi = ArchiCorsie(k);
        EXPECT_EQ(int(archi.size()), 2 * (c.ingresso - 1 + c.uscita - 1));
        Lato(r, archi, true, c.ingresso);
        Lato(r, archi, false, c.uscita);
    }
    const QString out = Audit(QStringLiteral("corsie.dxf"));
    EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
}

TEST_F(Corsie, LaSecondaCorsiaParteDagliAngoliDellaPrima) {
    Anello(60, 3);
    DisegnoRamo r;
    Ramo(1, 30, r, 3, 1);
    if (HasFatalFailure()) return;
    // The kerb arc turned back past its contact with the ring: each lane arc
    // now meets the outer circle twice, and its first meeting depends on the
    // angles it was drawn with.
    const double contatto = r.ArcoIngresso.StartAngle();
    r.ArcoIngresso.SetStartAngle(contatto - M_PI / 2);
    CorsieRamo(r);
    std::vector<cad::AcadArc> corsie;
    for (const auto& a : ArchiCorsie(1))
        if (Distanza(a.Center(), r.CentroArcoIngresso) < 1e-9) corsie.push_back(a);
    ASSERT_EQ(corsie.size(), 2u);
    if (corsie[0].Radius() > corsie[1].Radius()) std::swap(corsie[0], corsie[1]);
    // The first, drawn from the kerb arc's angles, meets the ring behind the
    // contact; the second, drawn from the first's trimmed angles, beyond it.
    EXPECT_LT(Scarto(corsie[0].StartAngle(), contatto), 0);
    EXPECT_GT(Scarto(corsie[1].StartAngle(), contatto), 0);
    EXPECT_NEAR(Distanza(corsie[1].StartPoint(), r.O), r.R, 1e-9);
    EXPECT_EQ(r.RiferimentoIngresso().Handle(), corsie[1].Handle());
}

TEST_F(Corsie, AngoloDiConflittoECostruzioneBetaSullUltimaCorsia) {
    Anello(60, 4);
    // The same leg with one lane each way and with two.
    double conflitto[2] = {0, 0};
    for (int corsie = 1; corsie <= 2; ++corsie) {
        SCOPED_TRACE(corsie);
        const int k = corsie;
        risposte->Clear();
        DisegnoRamo r;
        Ramo(k, 20 + 90 * (k - 1), r, corsie, corsie, true);
        if (HasFatalFailure()) return;
        // The radius searches may tell their corrections; nothing may fail.
        for (const auto& m : risposte->Shown())
            EXPECT_FALSE(m.prompt.contains(QStringLiteral("Impossibile"))) << m.prompt.toStdString();
        conflitto[corsie - 1] = AngoloConflitto.leg(k);

        // The entry path spans what the last entry lane arc spans, and the
        // beta arcs take the angles of the entry path and of the last exit
        // lane arc; with one lane those of the kerb arcs.
        cad::AcadArc corsiaIngresso = r.ArcoIngresso, corsiaUscita = r.ArcoUscita;
        cad::AcadArc percorso;
        for (const auto& e : DiRamo(k)) {
            if (e.ObjectName() != QStringLiteral("AcDbArc")) continue;
            const cad::AcadArc a(e);
            if (e.Layer() == kCorsie && Distanza(a.Center(), r.CentroArcoIngresso) < 1e-9) corsiaIngresso = a;
            if (e.Layer() == kCorsie && Distanza(a.Center(), r.CentroArcoUscita) < 1e-9) corsiaUscita = a;
            if (e.Layer() == QStringLiteral("KYKLO_CAD_ANGOLOCONFLITTO")) percorso = a;
        }
        if (corsie == 2) {
            EXPECT_NE(corsiaIngresso.Handle(), r.ArcoIngresso.Handle());
            EXPECT_NE(corsiaUscita.Handle(), r.ArcoUscita.Handle());
        }
        ASSERT_FALSE(percorso.IsNothing());
        EXPECT_DOUBLE_EQ(percorso.StartAngle(), corsiaIngresso.StartAngle());
        EXPECT_DOUBLE_EQ(percorso.EndAngle(), corsiaIngresso.EndAngle());
        EXPECT_EQ(r.RiferimentoIngresso().Handle(), percorso.Handle());

        const cad::AcadArc betaIngresso(EntitaDi(ArchiBetaIngresso.leg(k))),
            betaUscita(EntitaDi(ArchiBetaUscita.leg(k)));
        ASSERT_FALSE(betaIngresso.IsNothing());
        ASSERT_FALSE(betaUscita.IsNothing());
        EXPECT_NEAR(Distanza(betaIngresso.Center(), r.CentroArcoIngresso), 0, 1e-9);
        EXPECT_NEAR(betaIngresso.Radius(), RaggioIngresso.leg(k) + 3.5, 1e-9);
        EXPECT_DOUBLE_EQ(betaIngresso.StartAngle(), corsiaIngresso.StartAngle());
        EXPECT_DOUBLE_EQ(betaIngresso.EndAngle(), corsiaIngresso.EndAngle());
        EXPECT_NEAR(Distanza(betaUscita.Center(), r.CentroArcoUscita), 0, 1e-9);
        EXPECT_NEAR(betaUscita.Radius(), RaggioUscita.leg(k) + 3.5, 1e-9);
        EXPECT_DOUBLE_EQ(betaUscita.StartAngle(), corsiaUscita.StartAngle());
        EXPECT_DOUBLE_EQ(betaUscita.EndAngle(), corsiaUscita.EndAngle());
        EXPECT_TRUE(TangentiBetaIngresso.leg(k));
        EXPECT_TRUE(TangentiBetaUscita.leg(k));
    }
    // The path meets the ring where it did with one lane: the same angle.
    EXPECT_GT(conflitto[0], 0.1);
    EXPECT_EQ(conflitto[1], conflitto[0]);

    const QString out = Audit(QStringLiteral("corsie-beta.dxf"));
    EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
}

TEST_F(Corsie, UnaCostruzioneImpossibileFermaIlRamoSenzaLasciareMezzeLinee) {
    struct Caso {
        const char* quale;
        std::function<void(DisegnoRamo&)> guasto;
        QString testo;
        std::size_t aggiunte; // entities the pass before the failing one left
    };
    const Caso casi[] = {
        {"an exit wider than the ring: its lane circle lies round the whole ring",
         [](DisegnoRamo&) { LargUscita.leg(1) = 5 * RaggioEsterno; },
         QStringLiteral("Impossibile dividere le corsie dell'uscita: l'arco della corsia non incontra la "
                        "circonferenza esterna"),
         2},
        {"an approach whose middle runs along the lane circle: no transition radius",
         [](DisegnoRamo& r) {
             // S's distance from the axis end, across the axis, is half the
             // approach; put it on the lane circle's tangent along the axis.
             const cad::Point3 v = Verso(r.AngoloAsse + M_PI / 2);
             const cad::Point3 c = r.CentroArcoIngresso - r.PuntoFineAsse;
             const double laterale = c.x * v.x + c.y * v.y - (RaggioIngresso.leg(1) + LargIngresso.leg(1) / 2);
             ASSERT_GT(laterale, 0);
             r.LineaAccesso.SetEndPoint(r.PuntoFineAsse + v * (2 * laterale));
         },
         QStringLiteral("Impossibile dividere le corsie dell'ingresso: il raggio del raccordo non si può calcolare"),
         0},
    };
    Anello(60, 2);
    int k = 0;
    for (const Caso& c : casi) {
        ++k;
        SCOPED_TRACE(c.quale);
        DisegnoRamo r;
        Ramo(k, 30 + 180 * (k - 1), r, 2, 2);
        if (HasFatalFailure()) return;
        c.guasto(r);
        if (HasFatalFailure()) return;
        const std::size_t entita = DiRamo(k).size();
        try {
            CorsieRamo(r);
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Description(), c.testo);
        }
        // The failing pass left nothing of its own; the other side's line stays.
        EXPECT_EQ(DiRamo(k).size(), entita + c.aggiunte);
        EXPECT_EQ(ArchiCorsie(k).size(), c.aggiunte);
        EXPECT_EQ(r.RiferimentoUscita().Handle(), r.ArcoUscita.Handle());
    }
}

TEST_F(Corsie, QuattroRamiConDueCorsieInIngressoEInUscita) {
    Anello(60, 4);
    const double angoli[] = {20, 110, 200, 290};
    for (int k = 1; k <= 4; ++k) {
        DisegnoRamo r;
        Ramo(k, angoli[k - 1], r, 2, 2, true);
        if (HasFatalFailure()) return;
        EXPECT_EQ(ArchiCorsie(k).size(), 4u);
    }
    const QString out = Audit(QStringLiteral("corsie4.dxf"));
    EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
    QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
    const QImage img = render::RenderDrawing(server->ActiveDatabase(), QSize(1200, 1200));
    EXPECT_TRUE(render::SavePng(img, QStringLiteral(KYKLO_BINARY_ROOT "/looks/corsie4.png")));
    // Leg 1 close up: its entry and exit from the ring to the flare's end.
    QImage vicino(QSize(1200, 1200), QImage::Format_ARGB32);
    vicino.fill(Qt::white);
    {
        QPainter p(&vicino);
        const cad::Point3 c = centro + Verso(20 * M_PI / 180) * (raggio + 12);
        render::DrawModelSpace(p, server->ActiveDatabase(), QRectF(c.x - 25, c.y - 25, 50, 50), vicino.size());
    }
    EXPECT_TRUE(render::SavePng(vicino, QStringLiteral(KYKLO_BINARY_ROOT "/looks/corsie4_ramo1.png")));
}

} // namespace
