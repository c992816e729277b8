// The axis of a leg picked from prepared answers and drawn again from its
// stored points: where it starts and ends, its texts, its radial line, the
// stored points and the record, the messages when it misses the ring, and
// the end of the command when no answer is left.

#include "ramitest.h"

#include "cad/legs/KykloCAD_AsseRamo.h"
#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"
#include "cad/wizard/ProgettoWizard.h"

#include <cmath>

using namespace kyklocad;

namespace {

class AsseRamo : public RamiTest {
protected:
    void SetUp() override {
        RamiTest::SetUp();
        Anello(60, 4);
    }
    static void Vicino(const cad::Point3& p, const cad::Point3& q, double tol = 1e-7) {
        EXPECT_NEAR(p.x, q.x, tol);
        EXPECT_NEAR(p.y, q.y, tol);
    }
};

TEST_F(AsseRamo, LAsseVaDalCerchioEsternoAlPuntoPiuLontanoDalCentro) {
    struct Caso {
        const char* nome;
        cad::Point3 p1, p2;
        cad::Point3 inizio, fine;
    };
    const Caso casi[] = {
        {"inner pick first", {10, 0}, {60, 0}, {30, 0}, {60, 0}},
        {"outer pick first", {60, 0}, {10, 0}, {30, 0}, {60, 0}},
        {"both outside, aimed at the ring", {70, 0}, {45, 0}, {30, 0}, {70, 0}},
        {"both outside, the nearer first", {45, 0}, {70, 0}, {30, 0}, {70, 0}},
        // Across the ring: the start on the side of the outer end, never
        // over the island.
        {"across the ring, inner pick first", {-40, 0}, {60, 0}, {30, 0}, {60, 0}},
        {"across the ring, outer pick first", {60, 0}, {-40, 0}, {30, 0}, {60, 0}},
        {"up the y axis", {0, 31}, {0, 90}, {0, 30}, {0, 90}},
        // A line that only touches the circle meets it at the contact point.
        {"tangent to the ring", {30, -20}, {30, 20}, {30, 0}, {30, 20}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Asse(2, c.p1, c.p2));
        const cad::AcadLine asse(EntitaDi(AssiRami.leg(2)));
        Vicino(asse.StartPoint(), c.inizio);
        Vicino(asse.EndPoint(), c.fine);
        EXPECT_EQ(asse.Layer(), "KYKLO_CAD_ASSI");
        EXPECT_EQ(Tag(asse), "Ramo2AsseRamo");
        const cad::AcadLine radiale(EntitaDi(RadialiRami.leg(2)));
        Vicino(radiale.StartPoint(), centro);
        Vicino(radiale.EndPoint(), c.inizio);
        EXPECT_EQ(radiale.Layer(), "KYKLO_CAD_COSTRUZIONI");
        EXPECT_EQ(Tag(radiale), "Ramo2AsseRamo");
        // The stored points are the picks.
        EXPECT_EQ(AsseX1.leg(2), c.p1.x);
        EXPECT_EQ(AsseY1.leg(2), c.p1.y);
        EXPECT_EQ(AsseX2.leg(2), c.p2.x);
        EXPECT_EQ(AsseY2.leg(2), c.p2.y);
        // ... and the record holds them.
        EXPECT_DOUBLE_EQ(NumeroVoce(ValoriXDataRotatoria[BaseRamo(2) + vrAsseX2]), c.p2.x);
        CancellaRotatoria(NomeProgettoInserimento(), 2);
        EXPECT_EQ(AssiRami.leg(2), nullptr);
        EXPECT_EQ(RadialiRami.leg(2), nullptr);
    }
}

TEST_F(AsseRamo, LeEtichetteStannoDrittePuntandoLAsse) {
    struct Caso {
        double gradi;
        QString testo;
        int allineamento;
        double rotazione; // degrees
    };
    // The label lies 20 beyond the first pick: here the inner one.
    const Caso casi[] = {
        {0, "Ramo 7 : >", 9, 0},    {45, "Ramo 7 : >", 9, 45},   {90, "< : Ramo 7", 11, 270},
        {180, "< : Ramo 7", 11, 0}, {270, "< : Ramo 7", 11, 90}, {300, "Ramo 7 : >", 9, 300},
    };
    DescrRami.leg(7) = QStringLiteral("Via Roma");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.gradi);
        const double a = c.gradi * M_PI / 180;
        const cad::Point3 u(std::cos(a), std::sin(a), 0);
        ASSERT_TRUE(Asse(7, u * 20, u * 70));
        const cad::AcadText et(EntitaDi(EtichetteRami.leg(7))), de(EntitaDi(EtichetteDescrRami.leg(7)));
        EXPECT_EQ(et.TextString(), c.testo);
        EXPECT_EQ(de.TextString(), "Via Roma");
        for (const cad::AcadText& t : {et, de}) {
            EXPECT_EQ(t.Alignment(), c.allineamento);
            EXPECT_EQ(t.StyleName(), "KykloCAD");
            EXPECT_EQ(t.Layer(), "KYKLO_CAD_TESTO");
            EXPECT_EQ(Tag(t), "Ramo7AsseRamo");
            EXPECT_NEAR(std::remainder(t.Rotation() - c.rotazione * M_PI / 180, 2 * M_PI), 0, 1e-9);
        }
        EXPECT_DOUBLE_EQ(et.Height(), 2.0);
        EXPECT_DOUBLE_EQ(de.Height(), 1.0);
        // 20 behind the first pick, the description 2 above it as it reads.
        Vicino(et.TextAlignmentPoint(), u * 0);
        EXPECT_NEAR(DistanzaPunti(de.TextAlignmentPoint(), et.TextAlignmentPoint()), 2, 1e-9);
        CancellaTesti = -1;
        CancellaRotatoria(NomeProgettoInserimento(), 7);
    }
    const QString prompts = host->PromptLog();
    EXPECT_TRUE(prompts.contains("Primo punto asse ingresso 7: ")) << prompts.toStdString();
    EXPECT_TRUE(prompts.contains("Secondo punto asse ingresso 7: "));
}

TEST_F(AsseRamo, UnAsseCheMancaLAnelloSiRichiedeEUnaCodaVuotaChiudeIlComando) {
    // Parallel to the ring's edge and outside it, then a good one; a cancel
    // in between is asked again.
    Risposte("point 40,-10\npoint 40,10\ncancel\npoint 40,0\npoint 80,0");
    int16_t ramo = 1;
    ASSERT_TRUE(DefinisciAsseRamo(ramo));
    ASSERT_EQ(risposte->Shown().size(), 1u);
    EXPECT_EQ(risposte->Shown()[0].prompt, "[Ramo 1]: L'asse non interseca la circonferenza esterna della rotatoria!");
    EXPECT_EQ(risposte->Shown()[0].Icon(), vbCritical);
    EXPECT_EQ(risposte->Shown()[0].title, kTitoloInformazione);
    // The failed try left nothing of its own.
    EXPECT_EQ(DiRamo(1).size(), 4u);
    Vicino(cad::AcadLine(EntitaDi(AssiRami.leg(1))).StartPoint(), {30, 0});

    // No answer left: the command ends with a message and nothing drawn.
    risposte->Clear();
    Risposte("point 10,10");
    ramo = 2;
    EXPECT_FALSE(DefinisciAsseRamo(ramo));
    EXPECT_EQ(risposte->Shown().size(), 1u);
    EXPECT_TRUE(DiRamo(2).empty());
}

TEST_F(AsseRamo, UnHostPersoChiudeIlProgramma) {
    PerdiHost();
    int16_t ramo = 1;
    EXPECT_THROW(DefinisciAsseRamo(ramo), FineTest);
}

TEST_F(AsseRamo, IlRidisegnoSeguelAnelloNuovoOChiedeUnNuovoAsse) {
    // Drawn on a ring of 60, then redrawn after the ring became 80: the
    // picks stay and only the start moves onto the new circle.
    ASSERT_TRUE(Asse(3, {10, 10}, {50, 50}));
    CancellaRotatoria(NomeProgettoInserimento(), 9);
    Anello(80, 4);
    double x1 = AsseX1.leg(3), y1 = AsseY1.leg(3), x2 = AsseX2.leg(3), y2 = AsseY2.leg(3);
    int16_t ramo = 3;
    ASSERT_TRUE(RidisegnaAsseRamo(ramo, x1, y1, x2, y2));
    const double s = std::sqrt(0.5);
    Vicino(cad::AcadLine(EntitaDi(AssiRami.leg(3))).StartPoint(), {40 * s, 40 * s});
    Vicino(cad::AcadLine(EntitaDi(AssiRami.leg(3))).EndPoint(), {50, 50});
    EXPECT_EQ(AsseX1.leg(3), 10);
    EXPECT_EQ(AsseX2.leg(3), 50);
    EXPECT_EQ(RamiModificati.leg(3), 0);

    // A ring grown past both picks: the extended axis still meets it, and
    // the stored first point moves onto the circle on the outer end's side.
    CancellaTesti = -1;
    CancellaRotatoria(NomeProgettoInserimento(), 9);
    Anello(200, 4);
    x1 = AsseX1.leg(3), y1 = AsseY1.leg(3), x2 = AsseX2.leg(3), y2 = AsseY2.leg(3);
    ASSERT_TRUE(RidisegnaAsseRamo(ramo, x1, y1, x2, y2));
    Vicino(cad::AcadLine(EntitaDi(AssiRami.leg(3))).StartPoint(), {100 * s, 100 * s});
    EXPECT_NEAR(AsseX1.leg(3), 100 * s, 1e-9);
    EXPECT_EQ(AsseX2.leg(3), 50);

    // An axis whose extension misses the ring: the message, and a new pick.
    CancellaTesti = -1;
    CancellaRotatoria(NomeProgettoInserimento(), 9);
    Anello(60, 4);
    double a1 = 40, b1 = -10, a2 = 40, b2 = 10;
    Risposte("point 0,40\npoint 0,90");
    risposte->Clear();
    ASSERT_TRUE(RidisegnaAsseRamo(ramo, a1, b1, a2, b2));
    ASSERT_EQ(risposte->Shown().size(), 1u);
    EXPECT_EQ(risposte->Shown()[0].prompt,
              "[Ramo 3]: L'asse non interseca più la circonferenza esterna della rotatoria!\n"
              "E' necessario ridefinire la posizione dell'asse ramo.");
    EXPECT_EQ(RamiModificati.leg(3), -1);
    Vicino(cad::AcadLine(EntitaDi(AssiRami.leg(3))).StartPoint(), {0, 30});
    EXPECT_EQ(AsseY2.leg(3), 90);
    EXPECT_EQ(DiRamo(3).size(), 4u);
}

} // namespace
