/*
 * Checks the entry coefficients against hand-computed figures, first one geometry at a time
 * through CalcolaCoefficienti, then over a whole roundabout through Calcola_Coefficienti_Ingresso.
 * The roundabout call takes each leg's stored geometry, or a trial geometry for one leg, and
 * either fills one record per leg or reports the leg and the reason and leaves the output empty.
 * Legs count from 1 in errors and trials but from 0 in the vectors, so leg 2 is index 1.
 */
#include "fixture.h"

#include <gtest/gtest.h>

using namespace engine_test;

namespace {

struct CasoCoefficienti {
    GeometriaIngresso g;
    double K, TD, S, X2, F, Fc;
    double tolleranza;
};

// F and Fc are expected with K already multiplied in. In the second row x2 = 5.658273 gives 303 *
// x2 = 1714.457, and times K = 0.99243 that is 1701.478. The tolerance on F follows the three
// decimals of the written figures; the row without flare is exact, so it can be far tighter.
TEST(Coefficienti, FigureDellaRelazione) {
    const CasoCoefficienti casi[] = {
        // Reference entry: k = 1, tD = 1.25.
        {{8, 4, 20, 30, 20, 60}, 1.0, 1.25, 0.32, 6.43902, 1951.024, 0.600549, 1e-3},
        {{7.5f, 3.5f, 15, 35, 25, 40}, 0.99243, 1.440399, 0.426667, 5.658273, 1701.478, 0.639910, 1e-3},
        // No flare: S = 0 and x2 = v.
        {{4, 4, 20, 30, 20, 60}, 1.0, 1.25, 0.0, 4.0, 1212.0, 0.21 * 1.25 * 1.8, 1e-9},
    };
    for (const auto& c : casi) {
        CoefficientiIngresso r;
        QString motivo;
        ASSERT_TRUE(CalcolaCoefficienti(c.g, r, motivo)) << motivo.toStdString();
        EXPECT_NEAR(r.K, c.K, 1e-9) << c.g.e;
        EXPECT_NEAR(r.TD, c.TD, 1e-6) << c.g.e;
        EXPECT_NEAR(r.S, c.S, 1e-6) << c.g.e;
        EXPECT_NEAR(r.X2, c.X2, 1e-5) << c.g.e;
        EXPECT_NEAR(r.F, c.F, c.tolleranza) << c.g.e;
        EXPECT_NEAR(r.Fc, c.Fc, 1e-6) << c.g.e;
    }
}

TEST(Coefficienti, AngoloRaggioEDiametroMuovonoKeTD) {
    CoefficientiIngresso base, angolo, raggio, piccolo, grande;
    QString m;
    GeometriaIngresso g = GeometriaBase();
    ASSERT_TRUE(CalcolaCoefficienti(g, base, m));
    // Ten degrees above 30 take 0.0347 off K, and a radius of 10 instead of 20 takes off 0.978 *
    // 0.05 = 0.0489. The geometry is reset in between so that each change acts alone.
    g.phi = 40;
    ASSERT_TRUE(CalcolaCoefficienti(g, angolo, m));
    g = GeometriaBase();
    g.r = 10;
    ASSERT_TRUE(CalcolaCoefficienti(g, raggio, m));
    g = GeometriaBase();
    g.D = 5;
    ASSERT_TRUE(CalcolaCoefficienti(g, piccolo, m));
    g.D = 200;
    ASSERT_TRUE(CalcolaCoefficienti(g, grande, m));
    EXPECT_EQ(base.K, 1.0);
    EXPECT_LT(angolo.K, 1.0);
    EXPECT_LT(raggio.K, 1.0);
    // TD runs between 1.5 for small diameters and 1 for large ones: D = 5 gives about 1.498, and D
    // = 200 leaves less than 1e-6 above 1.
    EXPECT_NEAR(piccolo.TD, 1.5, 0.01);
    EXPECT_NEAR(grande.TD, 1.0, 1e-6);
}

TEST(Coefficienti, GeometrieImpossibiliDannoErroreSulRamo) {
    struct Caso {
        GeometriaIngresso g;
        const char* motivo;
    } casi[] = {
        {{8, 4, 20, 30, 0, 60}, "raggio"},      {{8, 4, 20, 30, -5, 60}, "raggio"},
        {{8, 4, 0, 30, 20, 60}, "svasatura"},   {{4, 4, 0, 30, 20, 60}, "svasatura"}, // 0/0 in VB
        {{2.75f, 4, 4, 30, 20, 60}, "1 + 2S"}, // S = -0.5
        {{8, 4, 20, 30, 20, 1e5f}, "diametro"}, // the exponential overflows
    };
    for (const auto& c : casi) {
        // The bad geometry sits between two good legs, so the error has to name leg 2 and the good
        // legs must not leave partial output.
        DatiRotatoria d = Uniforme(3);
        d.rami[1].geometria = c.g;
        std::vector<CoefficientiIngresso> out;
        const EsitoCalcolo e = Calcola_Coefficienti_Ingresso(d, nullptr, out);
        ASSERT_FALSE(e.Riuscito()) << c.motivo;
        EXPECT_EQ(e.ramo, 2);
        EXPECT_TRUE(e.motivo.contains(QString::fromUtf8(c.motivo))) << e.motivo.toStdString();
        EXPECT_TRUE(out.empty()) << "no coefficients from a failed run";
    }
}

TEST(Coefficienti, ProvaSostituisceSoloIlRamoIndicato) {
    DatiRotatoria d = Uniforme(4);
    ProvaGeometria prova{2, {7.5f, 3.5f, 15, 35, 25, 40}};
    std::vector<CoefficientiIngresso> c;
    ASSERT_TRUE(Calcola_Coefficienti_Ingresso(d, &prova, c).Riuscito());
    EXPECT_NEAR(c[0].F, 1951.024, 1e-3);
    EXPECT_NEAR(c[1].F, 1701.478, 1e-3);
    EXPECT_NEAR(c[2].F, 1951.024, 1e-3);
    EXPECT_EQ(d.rami[1].geometria.e, 8.0f) << "the stored geometry is not touched";

    // A trial leg outside 1 to 4 is no error: the run succeeds and each leg keeps its stored
    // geometry.
    for (int fuori : {0, 5, -1}) {
        prova.ramo = fuori;
        ASSERT_TRUE(Calcola_Coefficienti_Ingresso(d, &prova, c).Riuscito());
        for (const auto& x : c) EXPECT_NEAR(x.F, 1951.024, 1e-3) << fuori;
    }
}

} // namespace
