// The fillet between two arcs and the ring's edge and shoulder pieces, on a
// drawing host in this process.

#include "ringtest.h"

#include "cad/legs/archi/KykloCAD_Archi.h"
#include "cad/session/KykloCAD_Stato.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

using namespace kyklocad;

namespace {

constexpr double kPi = 3.14159265358979323846;
double Rad(double g) { return g * kPi / 180; }
// Reduced to 0 up to 360 so that expected angles can be written without caring which turn the host
// reports.
double Gradi(double r) {
    double g = std::fmod(r * 180 / kPi, 360);
    return g < 0 ? g + 360 : g;
}

// Every test starts with an open drawing and the label Prova set to Ramo1, which the checks read
// back from the drawn entities through TagDi.
class Archi : public RingTest {
protected:
    void SetUp() override {
        RingTest::SetUp();
        ApriDisegnoKyklo();
        Etichetta(QStringLiteral("Prova"), QStringLiteral("Ramo1"));
    }
    std::vector<cad::AcadArc> ArchiSu(const QString& layer) {
        std::vector<cad::AcadArc> v;
        for (const auto& e : Entita())
            if (e.ObjectName() == QStringLiteral("AcDbArc") && e.Layer() == layer) v.push_back(e.As<cad::AcadArc>());
        return v;
    }
    // Legs with exit and entry (degrees) either side of their axis.
    void Rami(const std::vector<std::pair<double, double>>& uscitaIngresso) {
        NumRami = int16_t(uscitaIngresso.size());
        for (int k = 1; k <= NumRami; ++k) {
            AngoliUscitaRami.leg(k) = Rad(uscitaIngresso[std::size_t(k - 1)].first);
            AngoliIngressoRami.leg(k) = Rad(uscitaIngresso[std::size_t(k - 1)].second);
        }
    }
    // (radius, start, end) of every arc on the layer, degrees rounded.
    std::set<std::tuple<double, long, long>> Pezzi(const QString& layer) {
        // A set makes the comparison independent of drawing order. The remainder after rounding
        // matters near a full turn: 359.7 rounds to 360 and must compare as 0.
        std::set<std::tuple<double, long, long>> s;
        for (const auto& a : ArchiSu(layer)) {
            EXPECT_EQ(TagDi(a, QStringLiteral("Prova")), QStringLiteral("Ramo1"));
            s.insert({a.Radius(), std::lround(Gradi(a.StartAngle())) % 360, std::lround(Gradi(a.EndAngle())) % 360});
        }
        return s;
    }
};

TEST_F(Archi, IlRaccordoToccaIDueArchiDaFuoriELiAccorcia) {
    cad::AcadArc a1 = doc.ModelSpace().AddArc({0, 0, 0}, 10, 0, Rad(90));
    // The centres are 30 apart and both radii are 10, so a gap of 10 lies between the circles.
    // With r = 10 the offsets have radius 20 and cross halfway, at height √(20² - 15²) = √175.
    cad::AcadArc a2 = doc.ModelSpace().AddArc({30, 0, 0}, 10, Rad(90), Rad(270));
    const auto prima = Entita().size();
    double r = 10;
    const cad::AcadArc f = DisegnaArco(a1, a2, r);
    ASSERT_FALSE(f.IsNothing());
    EXPECT_EQ(ArcoFallito, 0);
    // Offsets of radius 20 meet at (15, √175); the fillet runs from the
    // point on A1 to the point on A2.
    const double h = std::sqrt(175.0);
    EXPECT_NEAR(f.Center().x, 15, 1e-9);
    EXPECT_NEAR(f.Center().y, h, 1e-9);
    EXPECT_NEAR(f.Radius(), 10, 1e-12);
    const double alfa = std::atan2(h, 15) * 180 / kPi; // 41.41°
    // From the fillet's centre, A1's centre lies opposite to alfa, at 221.41°, and A2's at
    // 318.59°. The fillet is the lower arc between them, 97.18° long.
    EXPECT_NEAR(Gradi(f.StartAngle()), 180 + alfa, 1e-9);
    EXPECT_NEAR(Gradi(f.EndAngle()), 360 - alfa, 1e-9);
    // Only A1's start and A2's end move to the points of contact; the other two ends must stay at
    // 90°.
    EXPECT_NEAR(Gradi(a1.StartAngle()), alfa, 1e-9);
    EXPECT_NEAR(Gradi(a1.EndAngle()), 90, 1e-9);
    EXPECT_NEAR(Gradi(a2.StartAngle()), 90, 1e-9);
    EXPECT_NEAR(Gradi(a2.EndAngle()), 180 - alfa, 1e-9);
    EXPECT_EQ(f.Layer(), QStringLiteral("KYKLO_CAD_DISEGNO"));
    EXPECT_EQ(TagDi(f, QStringLiteral("Prova")), QStringLiteral("Ramo1"));
    EXPECT_EQ(Entita().size(), prima + 1); // the offsets are gone
}

TEST_F(Archi, UnRaccordoTroppoPiccoloNonLasciaNulla) {
    cad::AcadArc a1 = doc.ModelSpace().AddArc({0, 0, 0}, 10, 0, Rad(90));
    cad::AcadArc a2 = doc.ModelSpace().AddArc({50, 0, 0}, 10, Rad(90), Rad(270));
    const auto prima = Entita().size();
    // The offsets have radius 15 and reach 30 together, less than the 50 between the centres, so
    // they cannot cross.
    double r = 5;
    EXPECT_TRUE(DisegnaArco(a1, a2, r).IsNothing());
    EXPECT_EQ(ArcoFallito, -1);
    EXPECT_EQ(Entita().size(), prima);
    // A failed attempt must leave both arcs at their original ends, as a1 is used again below.
    EXPECT_NEAR(a1.StartAngle(), 0, 1e-12);
    EXPECT_NEAR(a2.EndAngle(), Rad(270), 1e-12);
    // The next fillet starts afresh.
    cad::AcadArc b2 = doc.ModelSpace().AddArc({30, 0, 0}, 10, Rad(90), Rad(270));
    r = 10;
    // A second call has to clear the failure flag left by the first.
    EXPECT_FALSE(DisegnaArco(a1, b2, r).IsNothing());
    EXPECT_EQ(ArcoFallito, 0);
}

TEST_F(Archi, BordiEBanchineTraRamiVicini) {
    CentroRotatoria = {100, 50, 0};
    RaggioEsterno = 30;
    LargBanchina = 2;
    // Legs at 90°, 210°, 330°, numbered either way round: the same pieces.
    const std::set<std::tuple<double, long, long>> bordi = {{30, 105, 195}, {30, 225, 315}, {30, 345, 75}};
    const std::set<std::tuple<double, long, long>> banchine = {{32, 105, 195}, {32, 225, 315}, {32, 345, 75}};
    for (bool orario : {false, true}) {
        SCOPED_TRACE(orario ? "clockwise" : "counter-clockwise");
        // The second round needs an empty drawing, otherwise pieces from the first would still be
        // there to satisfy the sets.
        for (const auto& e : Entita()) e.Delete();
        // Clockwise numbering swaps legs 2 and 3, so the neighbour of leg 1 is leg 3 and has to be
        // found by angle, not by number.
        if (orario)
            Rami({{75, 105}, {315, 345}, {195, 225}});
        else
            Rami({{75, 105}, {195, 225}, {315, 345}});
        DisegnaArchiBanchina();
        EXPECT_EQ(Pezzi(QStringLiteral("KYKLO_CAD_DISEGNO")), bordi);
        EXPECT_EQ(Pezzi(QStringLiteral("KYKLO_CAD_BANCHINA")), banchine);
        for (const auto& a : ArchiSu(QStringLiteral("KYKLO_CAD_BANCHINA"))) {
            EXPECT_NEAR(a.Center().x, 100, 1e-12);
            EXPECT_NEAR(a.Center().y, 50, 1e-12);
        }
    }
}

TEST_F(Archi, UnPezzoOltre315GradiSiToglie) {
    RaggioEsterno = 30;
    LargBanchina = 1;
    struct {
        double ultimo; // the last leg's entry
        std::size_t bordi;
    } casi[] = {{45, 3}, {44.5, 2}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.ultimo);
        for (const auto& e : Entita()) e.Delete();
        // Three legs crowded on one side: the closing piece runs the long way.
        Rami({{0, 5}, {10, 15}, {20, c.ultimo}});
        DisegnaArchiBanchina();
        EXPECT_EQ(ArchiSu(QStringLiteral("KYKLO_CAD_DISEGNO")).size(), c.bordi);
        // The shoulder count must equal the edge count, as a dropped edge takes its shoulder with
        // it.
        EXPECT_EQ(ArchiSu(QStringLiteral("KYKLO_CAD_BANCHINA")).size(), c.bordi);
    }
}

} // namespace
