// The leg spins on a drawn roundabout: the axis turned about its start or
// moved round the ring, the leg drawn again and the form told.

#include "ramitest.h"

#include "cad/legs/spin/KykloCAD_VariaRamo.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/wizard/ProgettoWizard.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/textbox.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kyklocad;

namespace {

// Spins the axis of a leg on a drawn ring, then checks the geometry, the stored handles and the
// form's controls. The fixture fills a FormSpinRami with controls and with the form that draws the
// leg, and the tests read the outcome back from the global leg state. Two tests follow clicks that
// succeed, one a leg without an axis and one a leg that cannot be drawn again. Angles are compared
// in degrees, within one turn, so that passing 0° does not count as a jump.
double Gradi(double r) {
    double g = std::fmod(r * 180 / M_PI, 360);
    return g < 0 ? g + 360 : g;
}
// The shorter way round between two angles, from 0 to 180: for 350 and 10 the plain difference is
// 340, the result 20. The inputs may lie outside one turn.
double Scarto(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360);
    return std::min(d, 360 - d);
}

class Varia : public RamiTest {
protected:
    void SetUp() override {
        RamiTest::SetUp();
        // Hidden from the start, so that a visible label later proves that a spin asked for the
        // leg to be placed again.
        lbSelRamo = new forms::Label(form.get(), QStringLiteral("lbSelRamo"), QStringLiteral("Selezionare"));
        lbSelRamo->SetVisible(false);
        cbAntTOT = new forms::CommandButton(form.get(), QStringLiteral("cbAntTOT"), QStringLiteral("Anteprima"));
        cbAvanti = new forms::CommandButton(form.get(), QStringLiteral("cbAvanti"), QStringLiteral("Avanti"));
        lbRamoNum = new forms::Label(form.get(), QStringLiteral("lbRamoNum"), QStringLiteral("1"));
        tbAsseRamo = new forms::TextBox(form.get(), QStringLiteral("tbAsseRamo"));
        spin.lbSelRamo = lbSelRamo;
        spin.cbAntTOT = cbAntTOT;
        spin.cbAvanti = cbAvanti;
        spin.lbRamoNum = lbRamoNum;
        spin.tbAsseRamo = tbAsseRamo;
        spin.Disegno = form.get();
        // A function and not a stored name: the project is looked up when the erase needs it.
        spin.NomeProgetto = [] { return NomeProgettoInserimento(); };
    }
    // Looks the handle up at each call. A spin erases the axis and draws another, so a line
    // fetched before a click must not be used after it.
    cad::AcadLine AsseDi(int n) { return EntitaDi(AssiRami.leg(n)).As<cad::AcadLine>(); }
    std::string Tutti() const {
        std::string t;
        for (const auto& m : risposte->Shown()) t += m.prompt.toStdString() + " | ";
        return t;
    }
    double Dal(const cad::Point3& p) { return std::hypot(p.x - centro.x, p.y - centro.y); }
    FormSpinRami spin;
    forms::Label *lbSelRamo = nullptr, *lbRamoNum = nullptr;
    forms::CommandButton *cbAntTOT = nullptr, *cbAvanti = nullptr;
    forms::TextBox* tbAsseRamo = nullptr;
};

// The ring's centre is away from the origin, so a turn about the origin or the centre would move
// the start point and be noticed.
TEST_F(Varia, LAngoloGiraLAsseAttornoAlSuoInizio) {
    Anello(100, 3, 200, -100);
    Dati(1, {});
    ASSERT_TRUE(AsseRadiale(1, 30));
    const cad::Point3 s = AsseDi(1).StartPoint();
    const double a = Gradi(AsseDi(1).Angle());
    // (sign, step) → the axis angle after one click, from 30°.
    struct {
        const char* segno;
        double passo, dopo;
    } casi[] = {{"+", 5, 35}, {"-", 5, 30}, {"-", 8, 22}, {"x", 2, 20}};
    // The clicks add up on the same leg: 30 + 5 = 35, 35 - 5 = 30, 30 - 8 = 22, and "x" subtracts
    // like "-", giving 20.
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.segno << c.passo);
        VariaAngoloRamo(spin, 1, QString::fromLatin1(c.segno), c.passo);
        ASSERT_EQ(DisegnoFallito, 0) << Tutti();
        const cad::AcadLine asse = AsseDi(1);
        ASSERT_FALSE(asse.IsNothing());
        EXPECT_LT(Scarto(Gradi(asse.Angle()), c.dopo), 1e-6);
        EXPECT_NEAR(asse.StartPoint().x, s.x, 1e-6);
        EXPECT_NEAR(asse.StartPoint().y, s.y, 1e-6);
        EXPECT_NEAR(asse.Length(), LungSvasatura.leg(1), 1e-6); // the leg cuts its axis to the flare
        EXPECT_EQ(tbAsseRamo->Text(), QString::number(int(c.dopo)));
        // The leg is drawn again, once.
        EXPECT_FALSE(DiRamo(1).empty());
    }
    EXPECT_NEAR(a, 30, 1e-6);
    for (const auto& m : risposte->Shown()) EXPECT_FALSE(m.prompt.startsWith(QStringLiteral("Parametri errati")));
    EXPECT_FALSE(lbSelRamo->Visible());
}

TEST_F(Varia, LaRotazioneSpostaIlRamoTenendoLAngoloColRaggio) {
    Anello(100, 3, 0, 0);
    Dati(2, {});
    lbRamoNum->SetCaption(QStringLiteral("2"));
    ASSERT_TRUE(Asse(2, {55, 3}, {90, 8})); // not radial: the axis leans on its radius
    // The axis rises 5 over 35, about 8.1°, and meets the circle of radius 50 at about 2.6° on the
    // ring, so the lean to keep is about 5.5°.
    const double d0 = Gradi(AsseDi(2).Angle()) - Gradi(EntitaDi(RadialiRami.leg(2)).As<cad::AcadLine>().Angle());
    const double r0 = Gradi(EntitaDi(RadialiRami.leg(2)).As<cad::AcadLine>().Angle());
    for (int click = 1; click <= 3; ++click) {
        VariaRotazioneRamo(spin, 2, QStringLiteral("+"), 15);
        ASSERT_EQ(DisegnoFallito, 0) << Tutti();
        const cad::AcadLine radiale = EntitaDi(RadialiRami.leg(2)).As<cad::AcadLine>();
        const cad::AcadLine asse = AsseDi(2);
        // Measured from the first position and not from the previous click, so small errors that
        // add up would show.
        EXPECT_LT(Scarto(Gradi(radiale.Angle()), r0 + 15 * click), 1e-6);
        EXPECT_LT(Scarto(Gradi(asse.Angle()) - Gradi(radiale.Angle()), d0), 1e-6);
        EXPECT_NEAR(Dal(asse.StartPoint()), 50, 1e-6); // still starts on the outer circle
        EXPECT_NEAR(asse.Length(), LungSvasatura.leg(2), 1e-6);
    }
    EXPECT_TRUE(cbAvanti->Enabled());
    EXPECT_FALSE(lbSelRamo->Visible());
}

TEST_F(Varia, UnRamoSenzaAsseNonCambiaNulla) {
    Anello(60, 3, 0, 0);
    const auto prima = Entita().size();
    VariaAngoloRamo(spin, 3, QStringLiteral("+"), 5);
    VariaRotazioneRamo(spin, 3, QStringLiteral("-"), 5);
    EXPECT_EQ(Entita().size(), prima);
    EXPECT_TRUE(risposte->Shown().empty());
    EXPECT_TRUE(tbAsseRamo->Text().isEmpty());
}

TEST_F(Varia, UnRamoCheNonSiRidisegnaVaRiposizionato) {
    Anello(60, 3, 0, 0);
    // An island wider than the entry leaves no room: the redraw fails.
    DatiRamo x;
    Dati(1, x);
    ASSERT_TRUE(AsseRadiale(1, 0));
    // Set after Dati, which would otherwise write its own island width over it.
    LargIsola.leg(1) = 70;
    VariaAngoloRamo(spin, 1, QStringLiteral("+"), 5);
    ASSERT_EQ(DisegnoFallito, -1);
    ASSERT_FALSE(risposte->Shown().empty());
    EXPECT_EQ(risposte->Shown().back().prompt,
              QStringLiteral("Parametri errati!Riposizionare manualmente l'asse ingresso"));
    EXPECT_TRUE(lbSelRamo->Visible());
    EXPECT_FALSE(cbAntTOT->Enabled());
    EXPECT_FALSE(cbAvanti->Enabled());
    // The failed leg loses its axis too, so further spins do nothing until a new axis is placed.
    EXPECT_FALSE(AssiRami.leg(1));
    EXPECT_TRUE(DiRamo(1).empty());
}

} // namespace
