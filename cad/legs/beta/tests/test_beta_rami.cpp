// Beta angles on legs drawn as the program draws them: the construction of
// every leg, the single and the total check of a symmetric roundabout.

#include "ramitest.h"

#include "cad/legs/DisegnoRamo.h"
#include "cad/legs/archi/KykloCAD_Archi.h"
#include "cad/legs/beta/KykloCADVerificaBETA.h"
#include "cad/legs/beta/KykloCAD_AngoliBeta.h"
#include "cad/legs/beta/KykloCAD_AngoloConflitto.h"
#include "cad/legs/beta/KykloCAD_CompletaRamo.h"
#include "cad/legs/beta/KykloCAD_CostruzioneBeta.h"
#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/wizard/ProgettoWizard.h"
#include "cadhost/render/cadpainter.h"
#include "cadhost/render/drawingrenderer.h"
#include "platform/forms/buttons.h"

#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace kyklocad;

namespace {

// Draws legs along given angles on a ring and checks the conflict angle, the beta construction and
// the beta checks that follow from them. The program keeps its state in globals indexed by leg,
// from 1, so the order matters: the ring comes first, then a leg's data, its axis and the tag for
// its entities, then the drawing, and last the beta checks, which measure the tangents the legs
// left behind. Messages are captured in `risposte`, which the tests clear just before the step
// whose messages they compare. Entities are found again through the leg's tag and their layer.
class BetaRamiDisegnati : public RamiTest {
protected:
    void TearDown() override {
        // The table's form is a global that would otherwise outlive the test, so it goes before
        // the base fixture takes down the rest.
        FormKykloCADVerificaBETA.Unload();
        RamiTest::TearDown();
    }
    // Leg k along `gradi` from the centre, drawn into `r`.
    void Ramo(int k, double gradi, DisegnoRamo& r) {
        Dati(k, {});
        // A fatal assertion in a helper returns from the helper alone, so callers have to test
        // HasFatalFailure() before they use the leg.
        ASSERT_TRUE(AsseRadiale(k, gradi));
        // Types and values pair up by index: in DXF extended data 1001 carries the application
        // name and 1000 a string. DiRamo(k) depends on this tag, so it must be set before the leg
        // is drawn.
        TipiXDataRamo = {1001, 1000};
        ValoriXDataRamo = {QStringLiteral("KykloCAD - ") + kProgetto, QStringLiteral("Ramo%1").arg(k)};
        DisegnaRamoIn(r, int16_t(k), *form);
        ASSERT_EQ(DisegnoFallito, 0);
    }
    // The roundabout of legs at `angoli` with its beta construction.
    void Rotatoria(double d, const std::vector<double>& angoli) {
        const int n = int(angoli.size());
        Anello(d, n);
        for (int k = 1; k <= n; ++k) {
            DisegnoRamo r;
            Ramo(k, angoli[std::size_t(k - 1)], r);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(TangentiBetaIngresso.leg(k));
            ASSERT_TRUE(TangentiBetaUscita.leg(k));
        }
        // The label changes from the last leg's to R before the pieces between the legs are drawn,
        // since those belong to the whole roundabout.
        Etichetta(kProgetto, QStringLiteral("R"));
        DisegnaArchiBanchina();
    }
};

class FormBetaRami : public FormBeta {};

TEST_F(BetaRamiDisegnati, QuattroRamiSimmetrici) {
    Rotatoria(60, {20, 110, 200, 290});
    // Drops the messages of the drawing, so that the check for silence below concerns the beta
    // check alone.
    risposte->Clear();
    FormBetaRami fb;
    forms::CheckBox dm(form.get(), QStringLiteral("CheckBoxDM"), QStringLiteral("D.M."));
    dm.SetValue(1);
    // The form keeps a bare pointer to this local box, which must therefore live until
    // DisegnaAngoliBeta has returned.
    fb.CheckBoxDM = &dm;
    // Straight on from every leg.
    for (int k = 1; k <= 4; ++k) UscitaBeta.leg(k) = int16_t((k + 1) % 4 + 1);
    // Showing the table holds up the caller until it is hidden. The timer is therefore queued
    // before the call and fires once the show runs the event loop.
    QTimer::singleShot(0, [] { FormKykloCADVerificaBETA->Hide(); });
    int16_t modo = 1;
    DisegnaAngoliBeta(modo, fb);
    EXPECT_TRUE(risposte->Shown().empty());
    for (int k = 1; k <= 4; ++k) {
        EXPECT_GT(BetaRami.leg(k), 0);
        EXPECT_LT(BetaRami.leg(k), 180);
        EXPECT_NEAR(BetaRami.leg(k), BetaRami.leg(1), 1e-6); // the roundabout is symmetric
    }
    const double dritto = BetaRami.leg(1);

    // The total check: the same value for the same turn from every leg.
    std::vector<std::pair<int, QString>> righe;
    // Row 0 holds the headings, and column 3 the beta as text. The rows are copied while the table
    // is still up, because this same callback then closes it.
    QTimer::singleShot(0, [&] {
        auto* f = FormKykloCADVerificaBETA.Peek();
        for (int r = 1; r < f->GRID->Rows(); ++r) righe.push_back({r, f->GRID->TextMatrix(r, 3)});
        f->GRID->grab();
        QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
        f->grab().save(QStringLiteral(KYKLO_BINARY_ROOT "/looks/verificabeta_rami4.png"));
        f->Hide();
    });
    // Mode 2 comes before mode 4. The timer above fires once, so the rows collected come from a
    // single showing of the table.
    int16_t c = 2;
    TabellaBeta(c);
    c = 4;
    TabellaBeta(c);
    // Four entries with three other legs each to leave on make 12 rows. This is fatal because the
    // loop below indexes the rows without further checks.
    ASSERT_EQ(righe.size(), 12u);
    std::map<int, QString> perSvolta;
    int r = 0;
    for (int e = 1; e <= 4; ++e) {
        for (int f = 1; f <= 4; ++f) {
            if (f == e) continue;
            // Number of legs passed going round from entry to exit, the same for equal turns: 4>1
            // gives (1 - 4 + 4) % 4 = 1, a right turn like 1>2. Two is straight on and three is
            // left.
            const int svolta = (f - e + 4) % 4;
            // The rows run by entry and then by exit, leaving out the entry's own leg, so one
            // running index follows both loops.
            const QString v = righe[std::size_t(r++)].second;
            EXPECT_NE(v, QStringLiteral("-"));
            if (perSvolta.count(svolta))
                EXPECT_EQ(v, perSvolta[svolta]) << e << ">" << f;
            else
                perSvolta[svolta] = v;
        }
    }
    // The table shows two decimals as text, so the single check's value is rounded and converted
    // in the same way before the two are compared.
    EXPECT_EQ(perSvolta[2], vb::CStr(vb::Round(dritto, 2)));
    std::cout << "beta: right " << perSvolta[1].toStdString() << ", straight " << perSvolta[2].toStdString()
              << ", left " << perSvolta[3].toStdString() << std::endl;

    const QString out = Audit(QStringLiteral("beta-rami.dxf"));
    EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
    const QImage img = render::RenderDrawing(server->ActiveDatabase(), QSize(1200, 1200));
    EXPECT_TRUE(render::SavePng(img, QStringLiteral(KYKLO_BINARY_ROOT "/looks/beta_rami4.png")));
}

TEST_F(BetaRamiDisegnati, AngoloDiConflittoMisuratoEMemorizzato) {
    Anello(60, 4);
    const auto suLayer = [&](int n) {
        int k = 0;
        for (const cad::AcadEntity& e : DiRamo(n))
            if (e.Layer() == QStringLiteral("KYKLO_CAD_ANGOLOCONFLITTO")) ++k;
        return k;
    };
    // The messages of the conflict angle, not those of the radius search.
    const auto conflitto = [&] {
        std::vector<QString> out;
        for (const MsgBoxRequest& m : risposte->Shown())
            if (m.prompt.contains(QStringLiteral("conflitto"))) out.push_back(m.prompt);
        return out;
    };
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        AngoloConflitto.leg(k) = 33; // the user's value, replaced
        risposte->Clear();
        DisegnoRamo r;
        Ramo(k, 20 + 90 * (k - 1), r);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(conflitto().empty());
        // The path, the two tangents and the dimension between them.
        EXPECT_EQ(suLayer(k), 4);
        // The stored value is the dimension's angle, to one decimal, never reflex.
        double misura = -1;
        // The dimension gives radians, converted here to degrees. A result still at -1 after the
        // loop means that no dimension was found.
        for (const cad::AcadEntity& e : DiRamo(k))
            if (e.Layer() == QStringLiteral("KYKLO_CAD_ANGOLOCONFLITTO") && e.ObjectName().contains("Dimension"))
                misura = e.As<cad::AcadDimension>().Measurement() * 180 / M_PI;
        ASSERT_GT(misura, 0);
        // A dimension may measure the angle the long way round: 327.46 becomes 360 - 327.46 =
        // 32.54 and is stored as 32.5.
        EXPECT_NEAR(AngoloConflitto.leg(k), vb::Round(std::min(misura, 360 - misura), 1), 1e-9);
        EXPECT_GT(AngoloConflitto.leg(k), 0);
        EXPECT_LT(AngoloConflitto.leg(k), 90);
        EXPECT_NEAR(AngoloConflitto.leg(k), AngoloConflitto.leg(1), 1e-9); // symmetric legs
    }
    std::cout << "conflict angle " << AngoloConflitto.leg(1) << std::endl;

    // A circulating circle the tangent never reaches: five attempts, then 0.1.
    const cad::AcadCircle piccolo = doc.ModelSpace().AddCircle(centro, 0.5);
    CerchioConflitto = RifDi(piccolo);
    // Leg 1 from the loop above has to go first, or its four conflict entities would be counted
    // along with the new ones.
    CancellaRotatoria(NomeProgettoInserimento(), 1);
    risposte->Clear();
    DisegnoRamo r;
    Ramo(1, 20, r);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<QString> m = conflitto();
    // The attempts do not each bring a message: one prompt to retry and one closing message with
    // the assigned value are expected.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0],
              QStringLiteral("[Ramo 1]: Intersezione non trovata!\nImpossibile calcolare l'angolo di conflitto per il "
                             "Ramo: 1\nPremere OK per riprovare"));
    EXPECT_TRUE(m[1].endsWith(QStringLiteral("Valore angolo di coflitto assegnato = 0,1")));
    EXPECT_EQ(AngoloConflitto.leg(1), 0.1);
    // Without a crossing there is nothing to dimension, so two of the usual four entities remain.
    EXPECT_EQ(suLayer(1), 2);
    for (const cad::AcadEntity& e : DiRamo(1))
        if (e.Layer() == QStringLiteral("KYKLO_CAD_ANGOLOCONFLITTO") && e.ObjectName() == QStringLiteral("AcDbLine")) {
            // The outer diameter is 60, so R is 30. A length left over from the lengthened
            // attempts would show here.
            EXPECT_NEAR(e.As<cad::AcadLine>().Length(), 30, 1e-9);
        } // back at its first length, R
    // The beta construction and the end of the leg still run.
    EXPECT_TRUE(TangentiBetaIngresso.leg(1));
    EXPECT_TRUE(TangentiBetaUscita.leg(1));
}

TEST_F(BetaRamiDisegnati, UnIngressoGiratoAllIncontrarioNonDaUnAngoloRiflesso) {
    Anello(60, 3);
    // An entry whose tangent at the ring edge runs 10° clockwise of the ring
    // tangent where it meets the circulating circle: the raw difference of the
    // two directions is -10°.
    const double Rc = EntitaDi(CerchioConflitto).As<cad::AcadCircle>().Radius();
    const double R = raggio, rad = M_PI / 180;
    const cad::Point3 p{Rc, 0, 0};
    const cad::Point3 u{std::cos(-100 * rad), std::sin(-100 * rad), 0};
    const double pu = p.x * u.x + p.y * u.y;
    // Solves |P + t·u| = R, that is t² + 2·pu·t + Rc² - R² = 0. The smaller root is negative and
    // lies behind P, which makes E the point where the path enters the ring.
    const double t = -pu - std::sqrt(pu * pu - Rc * Rc + R * R); // back from P to the outer circle
    // The entry tangent is first drawn R long with its middle at E, so it reaches R/2 to each
    // side. P must lie within that reach, or the retries would start and spoil the case.
    ASSERT_LT(-t, R / 2);
    const cad::Point3 e{p.x + t * u.x, p.y + t * u.y, 0};
    // A path turning counterclockwise about its centre runs at theta + 90° = -100° at E, which is
    // the direction of u.
    const double theta = -190 * rad; // from the path's centre to E
    LargIngresso.leg(1) = 4;
    RaggioIngresso.leg(1) = 15;
    // The path follows the middle of the entry lane: kerb radius 15 plus half the width of 4 gives
    // 17. The centre below is set back from E by this much.
    const double rho = 15 + 4.0 / 2;
    const cad::Point3 c{e.x - rho * std::cos(theta), e.y - rho * std::sin(theta), 0};
    TipiXDataRamo = {1001, 1000};
    ValoriXDataRamo = {QStringLiteral("KykloCAD - ") + kProgetto, QStringLiteral("Ramo1")};
    DisegnoRamo r;
    // AngoloConflittoRamo is called on its own here, so the leg number, the drawing and the entry
    // arc are filled in by hand.
    r.n = 1;
    r.d = CadDisegno::Attivo();
    // The kerb arc spans 5° to each side of theta. The full turn added keeps its angles positive,
    // from 165° to 175°.
    r.ArcoIngresso = doc.ModelSpace().AddArc(c, 15, theta - 5 * rad + 2 * M_PI, theta + 5 * rad + 2 * M_PI);
    AngoloConflitto.leg(1) = 33;
    risposte->Clear();
    AngoloConflittoRamo(r);
    EXPECT_TRUE(risposte->Shown().empty());
    int entita = 0;
    double entra = -1, anello = -1;
    // The two lines are told apart by their middle: the entry's tangent is centred on E, and the
    // other line is the ring's tangent.
    for (const cad::AcadEntity& x : DiRamo(1)) {
        if (x.Layer() != QStringLiteral("KYKLO_CAD_ANGOLOCONFLITTO")) continue;
        ++entita;
        if (x.ObjectName() != QStringLiteral("AcDbLine")) continue;
        const cad::AcadLine l = x.As<cad::AcadLine>();
        const cad::Point3 m = (l.StartPoint() + l.EndPoint()) * 0.5;
        (std::hypot(m.x - e.x, m.y - e.y) < 1e-6 ? entra : anello) = l.Angle() / rad;
    }
    EXPECT_EQ(entita, 4);
    // Confirms that the layout really produces the negative difference, without which the stored
    // value would prove nothing.
    EXPECT_NEAR(entra - anello, -10, 1e-6);
    // 10, the angle between the paths; the reflex 350 would turn the
    // capacity model's entry factor negative.
    EXPECT_NEAR(AngoloConflitto.leg(1), 10.0, 1e-9);
}

TEST_F(BetaRamiDisegnati, TangentiBetaImpossibiliSiDiconoESiDimenticano) {
    const QString coda = QStringLiteral("\nRidurre il livello di zoom ed eseguire nuovamente il comando 'anteprima'");
    const QString entrata = QStringLiteral(
                                "[Ramo 1]: Impossibile disegnare tangente per la costruzione dell'angolo "
                                "beta sulla corsia di ENTRATA.") +
                            coda;
    const QString uscita = QStringLiteral(
                               "[Ramo 1]:  Impossibile disegnare tangente per la costruzione dell'angolo "
                               "beta sulla corsia di USCITA.") +
                           coda;
    const auto beta = [&] {
        std::vector<QString> out;
        for (const MsgBoxRequest& m : risposte->Shown())
            if (m.prompt.contains(QStringLiteral("angolo beta"))) {
                out.push_back(m.prompt);
                EXPECT_EQ(m.title, QStringLiteral(" Informazione"));
            }
        return out;
    };
    // A ring carriageway of 3 with the band counted in the island: the
    // circles 3.5 outside the kerbs overlap the island circle on both sides.
    Anello(60, 3, 0, 0, 3, 1.5);
    const cad::AcadLine vecchia = doc.ModelSpace().AddLine({0, 0, 0}, {1, 1, 0});
    TangentiBetaIngresso.leg(1) = RifDi(vecchia);
    TangentiBetaUscita.leg(1) = RifDi(vecchia);
    // With the band counted, the island's radius is 30 - 3 = 27. The enlarged kerb circles reach
    // in to 30 - 3.5 = 26.5 from the centre, so they cut the island circle and no internal tangent
    // exists.
    form->CheckBoxFVAL->SetValue(1);
    risposte->Clear();
    DisegnoRamo r;
    Ramo(1, 30, r);
    ASSERT_FALSE(HasFatalFailure());
    // The failure on the entry does not stop the exit, and the messages come in that order.
    EXPECT_EQ(beta(), (std::vector<QString>{entrata, uscita}));
    // The arcs are drawn and remembered even when their tangents fail.
    EXPECT_TRUE(ArchiBetaIngresso.leg(1));
    EXPECT_TRUE(ArchiBetaUscita.leg(1));
    // No stale line for the check to measure.
    EXPECT_FALSE(TangentiBetaIngresso.leg(1));
    EXPECT_FALSE(TangentiBetaUscita.leg(1));
    int linee = 0;
    for (const cad::AcadEntity& x : DiRamo(1))
        linee += x.Layer() == QStringLiteral("KYKLO_CAD_ANGOLOBETA") && x.ObjectName() == QStringLiteral("AcDbLine");
    EXPECT_EQ(linee, 0);

    // Without the band the same leg has both tangents.
    CancellaRotatoria(NomeProgettoInserimento(), 1);
    // The island shrinks to 30 - 3 - 1.5 = 25.5, inside the 26.5 the kerb circles reach, so the
    // circles are separate again.
    form->CheckBoxFVAL->SetValue(0);
    risposte->Clear();
    DisegnoRamo r2;
    Ramo(1, 30, r2);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(beta().empty());
    EXPECT_TRUE(TangentiBetaIngresso.leg(1));
    EXPECT_TRUE(TangentiBetaUscita.leg(1));

    // Only the entry fails: one message, and the exit side runs all the same.
    CancellaRotatoria(NomeProgettoInserimento(), 1);
    DisegnoRamo r3;
    ASSERT_TRUE(AsseRadiale(1, 30));
    ASSERT_TRUE(FinoAllUscita(1, r3));
    // Replaces the entry arc with one centred 2 from the ring's centre, well inside the island
    // circle. Two circles so placed have no internal tangent, while the exit arc stays as drawn.
    r3.ArcoIngresso = doc.ModelSpace().AddArc({2, 0, 0}, 4, 0, 1);
    risposte->Clear();
    CostruzioneBetaRamo(r3);
    EXPECT_EQ(beta(), std::vector<QString>{entrata});
    EXPECT_FALSE(TangentiBetaIngresso.leg(1));
    EXPECT_TRUE(ArchiBetaIngresso.leg(1));
    EXPECT_TRUE(TangentiBetaUscita.leg(1));
}

TEST_F(BetaRamiDisegnati, LaFineDelDisegnoInquadraIlRamoERiscriveIlRecord) {
    Anello(60, 3);
    for (bool anteprima : {false, true}) {
        SCOPED_TRACE(anteprima);
        CancellaRotatoria(NomeProgettoInserimento(), 1);
        Dati(1, {});
        ASSERT_TRUE(AsseRadiale(1, 30));
        // Puts the view far from the drawing at a height of 7, so that both a moved view and an
        // untouched one can be recognised afterwards.
        doc.Application().ZoomCenter({1000, 1000, 0}, 7);
        // Visual Basic's True is -1, the value this flag takes during a preview.
        AnteprimaInCorso = anteprima ? -1 : 0;
        // The record as it stands when the leg is drawn goes onto the outer circle.
        ASSERT_GE(ValoriXDataRotatoria.size(), 3u);
        const QString marca = anteprima ? QStringLiteral("anteprima") : QStringLiteral("disegno");
        // A different mark in each pass, so that a record left on the circle by the first pass
        // cannot satisfy the second.
        ValoriXDataRotatoria[2] = marca;
        ValoriXDataRamo = {QStringLiteral("KykloCAD - ") + kProgetto, QStringLiteral("Ramo1")};
        DisegnoRamo r;
        DisegnaRamoIn(r, 1, *form);
        ASSERT_EQ(DisegnoFallito, 0);
        const cad::AcadLine asse = EntitaDi(AssiRami.leg(1)).As<cad::AcadLine>();
        const cad::Point3 ctr = doc.GetVariable(QStringLiteral("VIEWCTR")).ToPoint();
        const double h = doc.GetVariable(QStringLiteral("VIEWSIZE")).ToDouble();
        if (anteprima) {
            EXPECT_NEAR(ctr.x, asse.StartPoint().x, 1e-9);
            EXPECT_NEAR(ctr.y, asse.StartPoint().y, 1e-9);
            // The preview centres on the start of the leg's axis with a view three flare lengths
            // high; a plain drawing leaves the view alone.
            EXPECT_NEAR(h, 3 * LungSvasatura.leg(1), 1e-9);
        } else {
            EXPECT_NEAR(ctr.x, 1000, 1e-9);
            EXPECT_NEAR(h, 7, 1e-9);
        }
        std::vector<int> t;
        std::vector<cad::Variant> v;
        EntitaDi(CerchioEsterno).GetXData(QStringLiteral("KykloCAD - ") + kProgetto, t, v);
        ASSERT_EQ(v.size(), ValoriXDataRotatoria.size());
        EXPECT_EQ(v[2].ToString(), marca);
    }
    // The flag is global, so it is put back for whatever draws next.
    AnteprimaInCorso = 0;
}

} // namespace
