// The drawing's small routines: angles, distances, polar points, the
// internal tangent, the requests to the CAD with their ways of failing, the
// command-line text, selection sets and the end of a program.

#include "ringtest.h"

#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cadhost/automation/server.h"
#include "platform/cad/errors.h"
#include "platform/system/processes.h"
#include "platform/system/waits.h"
#include "platform/testsupport/formtestutil.h"

#include "common/msgbox.h"
#include "common/regional.h"

#include <QFile>
#include <QThread>

#include <cmath>

using namespace kyklocad;

namespace {

constexpr double kEps = 1e-9;

TEST(Geometria, AngoliInGradiERadiantiConIlPiGrecoDelDisegno) {
    EXPECT_DOUBLE_EQ(GradiInRadianti(180), 3.14159265358979);
    EXPECT_DOUBLE_EQ(RadiantiInGradi(3.14159265358979), 180);
    EXPECT_DOUBLE_EQ(GradiInRadianti(90), 90 / 180.0 * 3.14159265358979);
    // Not the full-precision pi.
    EXPECT_NE(GradiInRadianti(180), M_PI);
}

TEST(Geometria, DistanzeNelPianoIgnoranoLaQuota) {
    EXPECT_DOUBLE_EQ(DistanzaXY(1, 2, 4, 6), 5);
    EXPECT_DOUBLE_EQ(DistanzaXY(4, 6, 1, 2), 5);
    EXPECT_DOUBLE_EQ(DistanzaPunti(std::array<double, 3>{1, 2, 100}, std::array<double, 3>{4, 6, -7}), 5);
    EXPECT_DOUBLE_EQ(DistanzaPunti(cad::Point3{-1, -1, 3}, cad::Point3{2, 3, 0}), 5);
}

TEST(Geometria, PuntoPolareLasciaIlPuntoNelloStato) {
    PuntoPolare(10, 20, 5, 90);
    EXPECT_NEAR(PuntoPolareX, 10, kEps);
    EXPECT_NEAR(PuntoPolareY, 25, kEps);
    PuntoPolare(1e5, 4e6, 2, 225);
    EXPECT_NEAR(PuntoPolareX, 1e5 - std::sqrt(2.0), 1e-7);
    EXPECT_NEAR(PuntoPolareY, 4e6 - std::sqrt(2.0), 1e-7);
}

TEST(Geometria, AngoloDirezioneInOgniQuadranteESugliAssi) {
    struct Caso {
        double x2, y2, atteso;
    };
    const Caso casi[] = {
        {1, 1, 45},   {-1, 1, 135}, {-1, -1, 225}, {1, -1, 315}, {0, 5, 90},
        {0, -5, 270}, {-5, 0, 180}, {5, 0, 0},     {0, 0, 0},    {2, 1, std::atan(0.5) * 180 / kPiGreco}};
    for (const Caso& c : casi) EXPECT_NEAR(AngoloDirezione(0, 0, c.x2, c.y2), c.atteso, 1e-12) << c.x2 << "," << c.y2;
    // Far from the origin the same.
    EXPECT_NEAR(AngoloDirezione(1e5, 4e6, 1e5 - 3, 4e6 - 3), 225, 1e-9);
    for (double a = 0; a < 360; a += 7.5) {
        const double r = AngoloDirezione(0, 0, std::cos(GradiInRadianti(a)), std::sin(GradiInRadianti(a)));
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 360);
        EXPECT_NEAR(r, a, 1e-9) << a;
    }
}

TEST(Geometria, TangenteInternaTraDueCerchiSeparati) {
    // Centres 10 apart, radii 2 and 3: the tangents cross the line of centres 4 from the first.
    ASSERT_TRUE(TangenteInterna(0, 0, 2, 10, 0, 3, QStringLiteral("Ingresso")));
    const double a1 = std::acos(2.0 / 4) * 180 / kPiGreco, a2 = std::acos(3.0 / 6) * 180 / kPiGreco;
    EXPECT_NEAR(PuntoTangente1[0], 2 * std::cos(GradiInRadianti(a1)), kEps);
    EXPECT_NEAR(PuntoTangente1[1], 2 * std::sin(GradiInRadianti(a1)), kEps);
    EXPECT_NEAR(PuntoTangente2[0], 10 + 3 * std::cos(GradiInRadianti(a2 - 180)), kEps);
    EXPECT_NEAR(PuntoTangente2[1], 3 * std::sin(GradiInRadianti(a2 - 180)), kEps);
    EXPECT_EQ(PuntoTangente1[2], 0);
    // The tangent points and the crossing point (4, 0) lie on one line, each
    // at a right angle to its radius.
    const double dx1 = 4 - PuntoTangente1[0], dy1 = 0 - PuntoTangente1[1];
    EXPECT_NEAR(dx1 * PuntoTangente1[0] + dy1 * PuntoTangente1[1], 0, 1e-9);
    const double dx2 = PuntoTangente2[0] - 4, dy2 = PuntoTangente2[1];
    EXPECT_NEAR(dx1 * dy2 - dy1 * dx2, 0, 1e-9);
    // The polar point holds the second tangent point.
    EXPECT_DOUBLE_EQ(PuntoPolareX, PuntoTangente2[0]);

    // Any other text, "ingresso" in lower case too, takes the other side.
    ASSERT_TRUE(TangenteInterna(0, 0, 2, 10, 0, 3, QStringLiteral("ingresso")));
    EXPECT_NEAR(PuntoTangente1[1], -2 * std::sin(GradiInRadianti(a1)), kEps);
    EXPECT_NEAR(PuntoTangente2[1], 3 * std::sin(GradiInRadianti(a2)), kEps);
}

TEST(Geometria, TangenteInternaRifiutaCerchiCheSiToccanoOSovrappongono) {
    PuntoTangente1 = {7, 7, 7};
    EXPECT_FALSE(TangenteInterna(0, 0, 5, 10, 0, 5, QStringLiteral("Ingresso")));
    EXPECT_EQ(PuntoTangente1, (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(PuntoTangente2, (std::array<double, 3>{0, 0, 0}));
    EXPECT_FALSE(TangenteInterna(0, 0, 6, 10, 0, 5, QStringLiteral("Uscita")));
    // Radii adding up to nothing are the arithmetic error, not a NaN.
    EXPECT_EQ(formtest::ErrorOf([] { TangenteInterna(0, 0, 0, 10, 0, 0, QStringLiteral("Ingresso")); }),
              vb::kErrDivisionByZero);
}

// ------------------------------------------------------ requests to the CAD

class Richieste : public RingTest {
protected:
    void SetUp() override {
        RingTest::SetUp();
        ApriDisegnoKyklo();
    }
    void Risposte(const QString& s) { doc.Utility().QueueAnswers(s); }
    ScopedMsgBoxAnswerer box;
};

TEST_F(Richieste, ChiediDistanzaChiedeAncoraDopoUnAnnulloEUnaDistanzaNulla) {
    Risposte(QStringLiteral("cancel\npoint 10,10\ncancel\ndistance 0\ndistance 7.5\n"));
    EXPECT_DOUBLE_EQ(ChiediDistanza(QStringLiteral("Primo punto: "), QStringLiteral("Secondo punto: ")), 7.5);
    EXPECT_EQ(doc.Utility().AnswerCount(), 0);
    EXPECT_TRUE(box.Shown().empty());
}

TEST_F(Richieste, ChiediDistanzaSenzaRisposteInterrompeIlComandoConUnMessaggio) {
    for (const QString& script : {QString(), QStringLiteral("point 1,1\n")}) {
        box.Clear();
        Risposte(script);
        const int n = formtest::ErrorOf([] { ChiediDistanza(QStringLiteral("P: "), QStringLiteral("D: ")); });
        EXPECT_EQ(n, cad::err::kNoAnswer) << script.toStdString();
        ASSERT_EQ(box.Shown().size(), 1u);
        EXPECT_EQ(box.Shown()[0].title, kTitoloInformazione);
    }
}

TEST_F(Richieste, UnCADPersoDuranteLaRichiestaTerminaIlProgramma) {
    PerdiHost();
    EXPECT_THROW(ChiediDistanza(QStringLiteral("P: "), QStringLiteral("D: ")), FineTest);
}

TEST_F(Richieste, ScriviPromptTogliGliSpaziEVaACapoSeRichiesto) {
    ScriviPrompt(QStringLiteral("   Raggio ricalcolato: 12,5  "), -1);
    ScriviPrompt(QStringLiteral(" fine "), 0);
    EXPECT_EQ(server->Host().PromptLog(), QStringLiteral("Raggio ricalcolato: 12,5\nfine"));
}

TEST_F(Richieste, NuovoSelectionSetEVuotoOgniVoltaAncheSeIlNomeEsiste) {
    doc.ModelSpace().AddCircle({0, 0, 0}, 5);
    cad::AcadSelectionSet s = NuovoSelectionSet(QStringLiteral("Prova"));
    s.Select(5);
    ASSERT_EQ(s.Count(), 1);
    cad::AcadSelectionSet t = NuovoSelectionSet(QStringLiteral("Prova"));
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(doc.SelectionSets().Count(), 1);
    // A name that differs only in case is the same set to the CAD.
    t.Select(5);
    EXPECT_EQ(NuovoSelectionSet(QStringLiteral("PROVA")).Count(), 0);
    EXPECT_EQ(doc.SelectionSets().Count(), 1);
}

// ------------------------------------------------------------ end of a program

TEST(TerminaProcesso, TerminaSoloIlProgrammaDiQuelNomeEsatto) {
    testsupport::TempDir dir;
    const QString programma = dir.path() + QStringLiteral("/kyklotest dormiente");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), programma));
    QFile::setPermissions(programma, QFile::permissions(programma) | QFileDevice::ExeOwner);
    const StartResult avvio = StartProgram(programma, {QStringLiteral("60")});
    ASSERT_TRUE(avvio.started);
    ASSERT_TRUE(WaitForProcessByImageName(QStringLiteral("kyklotest dormiente"), 5000));

    ScopedMsgBoxAnswerer box;
    // The program's close and end are awaited in real time, whatever the
    // tests' waits are shortened to.
    SetWaitScaleForTests(1.0);
    struct Scala {
        ~Scala() { SetWaitScaleForTests(-1.0); }
    } scala;
    // A name's tail is no match.
    EXPECT_FALSE(TerminaProcesso(QStringLiteral("dormiente.exe")));
    EXPECT_TRUE(ProcessRunning(avvio.pid));
    EXPECT_TRUE(TerminaProcesso(QStringLiteral("kyklotest dormiente.exe")));
    EXPECT_TRUE(WaitForProcessEnd(avvio.pid, 5000));
    EXPECT_FALSE(TerminaProcesso(QStringLiteral("kyklotest dormiente.exe")));
    EXPECT_TRUE(box.Shown().empty());
}

} // namespace
