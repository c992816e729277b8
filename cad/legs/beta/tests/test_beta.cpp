// The beta angles of the manoeuvres and the deflection checks, on a drawing
// host in this process, against angles worked out by hand.

#include "ringtest.h"

#include "cad/legs/beta/KykloCADVerificaBETA.h"
#include "cad/legs/beta/KykloCAD_AngoliBeta.h"
#include "cad/session/KykloCAD_Stato.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"

#include "common/msgbox.h"
#include "common/testsupport/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using namespace kyklocad;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The point at distance `d` from the origin in the direction `gradi`, in degrees; it serves both
// as a position and as an offset.
cad::Point3 Dir(double gradi, double d) {
    return {d * std::cos(gradi * kPi / 180), d * std::sin(gradi * kPi / 180), 0};
}

// A real form that also carries the controls the beta check reads, so one object can be passed as
// FormBeta and act as the table's owner. The project name set here is the one expected later in
// the "[Progetto Prova]" message.
class FormBetaProva : public forms::Form, public FormBeta {
public:
    FormBetaProva() : Form(QStringLiteral("ufKykRami")) {
        CheckBoxDM = new forms::CheckBox(this, QStringLiteral("CheckBoxDM"), QStringLiteral("D.M."));
        tbNomeProg = new forms::TextBox(this, QStringLiteral("tbNomeProg"));
        tbNomeProg->SetText(QStringLiteral("Prova"));
        lbRamoNum = new forms::Label(this, QStringLiteral("lbRamoNum"), QStringLiteral("1"));
        cBoxBeta = new forms::ComboBox(this, QStringLiteral("cBoxBeta"));
        ProprietarioTabella = this;
    }
};

// One table row copied out as text while the table is open; `grigia` tells whether its second
// column had the grey background of a failed manoeuvre.
struct Riga {
    QString inizio, fine, beta, note;
    bool grigia = false;
};

class Beta : public RingTest {
protected:
    void SetUp() override {
        RingTest::SetUp();
        ApriDisegnoKyklo();
        // These are the project and leg names that Quote expects to find on each dimension.
        Etichetta(QStringLiteral("Prova"), QStringLiteral("Ramo1"));
        risposte = std::make_unique<ScopedMsgBoxAnswerer>();
        form = std::make_unique<FormBetaProva>();
    }
    void TearDown() override {
        // The table goes first because it may have been given `form` as its owner; the base
        // fixture is taken down last, after the objects that were built on it.
        FormKykloCADVerificaBETA.Unload();
        form.reset();
        risposte.reset();
        RingTest::TearDown();
    }
    cad::AcadLine Linea(const cad::Point3& a, const cad::Point3& b) { return doc.ModelSpace().AddLine(a, b); }
    // Leg k of n legs at the angle `gradi`(k): its entry tangent starts 40 out
    // and runs 70 inward turned 10° one way, its exit tangent the other way;
    // an arc beside each.
    void Costruzione(const std::vector<double>& gradi) {
        // The leg count comes from the list, so the checks see as many legs as there are angles.
        // Legs count from 1, the vector from 0.
        NumRami = int16_t(gradi.size());
        for (int k = 1; k <= NumRami; ++k) {
            const double g = gradi[std::size_t(k - 1)];
            const cad::Point3 s = Dir(g, 40);
            // Both lines start at the same point and are drawn inward. For a leg at 90° the entry
            // runs at 280° and the exit line at 260°; with leg 2 at 210° its exit line runs at
            // 380°, that is 20°, so the turn from leg 1 is 100° and beta is 80.
            const auto linea = [&](double dir) {
                const cad::Point3 d = Dir(dir, 70);
                return RifDi(Linea(s, {s.x + d.x, s.y + d.y, 0}));
            };
            TangentiBetaIngresso.leg(k) = linea(g + 190);
            TangentiBetaUscita.leg(k) = linea(g + 170);
            ArchiBetaIngresso.leg(k) = RifDi(doc.ModelSpace().AddArc(s, 5, 0, 1));
            ArchiBetaUscita.leg(k) = RifDi(doc.ModelSpace().AddArc(s, 6, 0, 1));
        }
    }
    // Counts the dimensions in the drawing and checks on the way that each has the beta layer and
    // the leg's tag. A wrong layer or tag fails the test but the dimension is still counted.
    int Quote() {
        int n = 0;
        for (const auto& e : Entita()) {
            if (e.ObjectName() == QStringLiteral("AcDbRotatedDimension") || e.ObjectName().contains("Dimension")) {
                EXPECT_EQ(e.Layer(), QStringLiteral("KYKLO_CAD_ANGOLOBETA"));
                EXPECT_EQ(TagDi(e, QStringLiteral("Prova")), QStringLiteral("Ramo1"));
                ++n;
            }
        }
        return n;
    }
    // The table as it was when shown; the show is closed at once.
    void ChiudiTabellaAlloShow() {
        // Cleared first, so that a table that never opens leaves it false.
        mostrata = false;
        // The timer is armed before the call under test and fires in the event loop that runs
        // while the table is shown. It has to read everything there, because the test gets control
        // back only after the table is hidden.
        QTimer::singleShot(0, [this] {
            if (auto* f = FormKykloCADVerificaBETA.Peek()) {
                mostrata = f->isVisible();
                sopra = f->IsTopmost();
                righe.clear();
                // Row 0 holds the headings, so the manoeuvres start at row 1.
                for (int r = 1; r < f->GRID->Rows(); ++r) {
                    Riga x{f->GRID->TextMatrix(r, 1), f->GRID->TextMatrix(r, 2), f->GRID->TextMatrix(r, 3),
                           f->GRID->TextMatrix(r, 4)};
                    // The background is read from the current cell, which is why row and column
                    // are set before asking for it.
                    f->GRID->SetRow(r);
                    f->GRID->SetCol(2);
                    x.grigia = f->GRID->CellBackColor() == forms::RGB(200, 200, 200);
                    righe.push_back(x);
                }
                // The table as the user sees it, for a look.
                QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
                // The picture's name carries the number of rows, so runs with the same number of
                // manoeuvres overwrite each other's picture.
                f->grab().save(QStringLiteral(KYKLO_BINARY_ROOT "/looks/verificabeta_%1.png").arg(righe.size()));
                f->Hide();
            }
        });
    }
    std::unique_ptr<ScopedMsgBoxAnswerer> risposte;
    std::unique_ptr<FormBetaProva> form;
    bool mostrata = false, sopra = false;
    std::vector<Riga> righe;
};

// Pins the limit of 45 for both verdicts and how rounding parts them: 44.996 fails the single
// check, but becomes 45.00 and passes the total one, while 44.994 becomes 44.99 and fails both.
// The value 120 shows that a large angle passes too.
TEST(BetaLogica, NomiDeiRamiEVerdetti) {
    EXPECT_EQ(NomeRamoBeta(1), QStringLiteral("RAMO A"));
    EXPECT_EQ(NomeRamoBeta(7), QStringLiteral("RAMO G"));
    struct {
        double beta;
        bool singola, totale;
    } casi[] = {{45, true, true},       {44.996, false, true}, {44.995, false, true}, {44.985, false, false},
                {44.994, false, false}, {45.001, true, true},  {120, true, true},     {0.5, false, false}};
    for (const auto& c : casi) {
        EXPECT_EQ(BetaVerificataSingola(c.beta), c.singola) << c.beta;
        EXPECT_EQ(BetaVerificataTotale(c.beta), c.totale) << c.beta;
    }
}

// For the first case the entry walked back points to 180° and the exit to 45°, so the text lies at
// 112.5°. With 90 and 90 the two rays are opposite and have two bisectors; the test fixes the one
// at 0°.
TEST(BetaLogica, IlTestoStaNellAngoloTraIlRamoDiIngressoELUscita) {
    // (entry angle, exit angle) → the bisector of the ray back along the
    // entry and the ray along the exit, in degrees.
    struct {
        double aE, aU, t;
    } casi[] = {{0, 45, 112.5}, {45, 0, -67.5}, {350, 10, 90}, {180, 45, 22.5}, {90, 90, 0}};
    for (const auto& c : casi) {
        double t = DirezioneTestoBeta(c.aE * kPi / 180, c.aU * kPi / 180) * 180 / kPi;
        // Brings the difference into 0 to 360 so that directions a full turn apart compare equal.
        // A tiny negative error lands just under 360, hence the two-sided test below.
        t = std::fmod(std::fmod(t - c.t, 360) + 360, 360);
        EXPECT_TRUE(t < 1e-9 || t > 360 - 1e-9) << c.aE << " " << c.aU;
    }
}

// Measures pairs of lines directly, without legs or table. In "across the zero angle" the entry
// runs at 350° and the exit at 10°: the turn is 20°, not 340°, and beta is 160. The two cases
// behind the entry share their lines and differ only in the direction check.
TEST_F(Beta, UnaManovraMisurataComeIlProgettistaLaConta) {
    // Every case by hand: beta = 180° less the turn from the entry line to
    // the exit line, at their crossing.
    struct Caso {
        const char* nome;
        cad::Point3 e1, e2, u1, u2;
        bool direzione;
        std::optional<double> beta;
    } casi[] = {
        {"crossing as drawn", {-50, 0}, {10, 0}, {-5, -5}, {20, 20}, true, 135},
        // Both stop short: measured on the extensions, not the supplement.
        {"crossing beyond both ends", {-50, 0}, {-10, 0}, {-20, -20}, {-5, -5}, true, 135},
        {"crossing behind the entry, checked", {10, 0}, {50, 0}, {-20, -20}, {-5, -5}, true, std::nullopt},
        {"crossing behind the entry, unchecked", {10, 0}, {50, 0}, {-20, -20}, {-5, -5}, false, 45},
        // The exit starts past the crossing: it is not turned round.
        {"crossing behind the exit", {-50, 0}, {-10, 0}, {5, 5}, {20, 20}, true, 135},
        {"parallel", {-50, 0}, {-10, 0}, {-50, 5}, {-10, 5}, true, std::nullopt},
        {"across the zero angle", Dir(170, 50), Dir(350, 10), Dir(190, 20), Dir(10, 20), true, 160},
        {"sharp", {-50, 0}, {10, 0}, {10, -10}, {-20, 20}, true, 45},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const cad::AcadLine e = Linea(c.e1, c.e2), u = Linea(c.u1, c.u2);
        const std::optional<double> beta = MisuraBeta(e, u, c.direzione);
        // Compared before the value, so that neither optional is read when empty.
        ASSERT_EQ(beta.has_value(), c.beta.has_value());
        if (beta) {
            EXPECT_NEAR(*beta, *c.beta, 1e-9);
        }
    }
    // Eight cases less the two that give nothing: an unmeasured pair must leave no dimension
    // behind.
    EXPECT_EQ(Quote(), 6);
    // No line at all: nothing measured, nothing raised.
    EXPECT_FALSE(MisuraBeta(cad::AcadLine(), Linea({0, 0}, {1, 1}), true));
}

// The plain run of the single check: three legs, each leaving by the next, all with beta 80. It
// covers the drawing, the stored angles and the table together.
TEST_F(Beta, VerificaSingolaConTreRamiInGiro) {
    // Legs at 90°, 210°, 330°: a turn to the next leg is 100° (beta 80), to
    // the one after 140° (beta 40).
    Costruzione({90, 210, 330});
    form->CheckBoxDM->SetValue(1);
    UscitaBeta.leg(1) = 2;
    UscitaBeta.leg(2) = 3;
    UscitaBeta.leg(3) = 1;
    // Taken after the construction, so the difference is what the check itself added.
    const auto prima = Entita().size();
    ChiudiTabellaAlloShow();
    int16_t modo = 1;
    DisegnaAngoliBeta(modo, *form);
    EXPECT_TRUE(mostrata);
    EXPECT_TRUE(sopra);
    EXPECT_EQ(Entita().size(), prima + 3); // every construction stays, three dimensions
    EXPECT_EQ(Quote(), 3);
    ASSERT_EQ(righe.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(BetaRami[k], 80, 1e-9);
        EXPECT_FLOAT_EQ(AngoliBeta[k], 80.f);
        EXPECT_EQ(righe[std::size_t(k)].inizio, NomeRamoBeta(k + 1));
        // The expected exit is the next leg, with the last going back to the first: k = 0 gives 2,
        // k = 1 gives 3, and k = 2 gives 4, which is past the end and becomes 1.
        EXPECT_EQ(righe[std::size_t(k)].fine, NomeRamoBeta(k % 3 + 2 > 3 ? 1 : k + 2));
        EXPECT_EQ(righe[std::size_t(k)].beta, QStringLiteral("80"));
        EXPECT_EQ(righe[std::size_t(k)].note, QStringLiteral("VERIFICATA"));
        EXPECT_FALSE(righe[std::size_t(k)].grigia);
    }
    EXPECT_EQ(FormKykloCADVerificaBETA->Caption(), QStringLiteral(" KykloCAD - Verifica singola deflessione"));
    EXPECT_TRUE(risposte->Shown().empty());
}

// Covers a leg with no exit chosen and a manoeuvre under the limit. Construction lines that no
// chosen manoeuvre uses must vanish both from the per-leg references and from the drawing.
TEST_F(Beta, VerificaSingolaConUnRamoSenzaUscitaEUnaManovraCorta) {
    Costruzione({90, 210, 330});
    form->CheckBoxDM->SetValue(1);
    UscitaBeta.leg(1) = 3; // the long way round: beta 40
    UscitaBeta.leg(2) = 3; // two legs may share an exit
    UscitaBeta.leg(3) = 0;
    AngoliBeta.leg(3) = 12.5f;
    // The handles are noted now because the references are empty after the call and could no
    // longer name the entities looked for below.
    const QString entrata3 = EntitaDi(TangentiBetaIngresso.leg(3)).Handle();
    const QString uscita1 = EntitaDi(TangentiBetaUscita.leg(1)).Handle();
    ChiudiTabellaAlloShow();
    int16_t modo = 1;
    DisegnaAngoliBeta(modo, *form);
    EXPECT_EQ(Quote(), 2);
    // Leg 3 enters nowhere: its entry goes; legs 1 and 2 are nobody's exit.
    EXPECT_FALSE(TangentiBetaIngresso.leg(3));
    EXPECT_FALSE(ArchiBetaIngresso.leg(3));
    EXPECT_FALSE(TangentiBetaUscita.leg(1));
    EXPECT_FALSE(ArchiBetaUscita.leg(2));
    EXPECT_TRUE(TangentiBetaUscita.leg(3));
    EXPECT_TRUE(TangentiBetaIngresso.leg(1));
    const auto tutte = Entita();
    for (const auto& e : tutte) {
        EXPECT_NE(e.Handle(), entrata3);
        EXPECT_NE(e.Handle(), uscita1);
    }
    EXPECT_FLOAT_EQ(AngoliBeta.leg(3), 12.5f); // no angle drawn: the saved value stays
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].fine, QStringLiteral("RAMO C"));
    EXPECT_EQ(righe[0].beta, QStringLiteral("40"));
    EXPECT_EQ(righe[0].note, QStringLiteral("NON VERIFICATA"));
    EXPECT_TRUE(righe[0].grigia);
    EXPECT_EQ(righe[1].beta, QStringLiteral("80"));
    EXPECT_EQ(righe[1].note, QStringLiteral("VERIFICATA"));
    EXPECT_EQ(righe[2].inizio, QStringLiteral("RAMO C"));
    EXPECT_EQ(righe[2].fine, QStringLiteral("Non selezionata"));
    // No exit chosen is not a failed check: the row has a dash and an empty note, unlike the "NON
    // VERIFICATA" of row 0.
    EXPECT_EQ(righe[2].beta, QStringLiteral("-"));
    EXPECT_EQ(righe[2].note, QString());
}

// Two manoeuvres fail for different reasons, a crossing behind the entry's start and a missing
// exit line, while the third is still measured. With the D.M. box unticked the closing message
// takes the place of the table.
TEST_F(Beta, UnaManovraImpossibileSiDiceENonFerma) {
    Costruzione({90, 210, 330});
    // Leg 1's entry runs outward: the crossing with leg 2's exit lies behind
    // its start. Leg 1 has no exit line at all.
    EntitaDi(TangentiBetaIngresso.leg(1)).Delete();
    TangentiBetaIngresso.leg(1) = RifDi(Linea(Dir(90, 45), Dir(90, 100)));
    TangentiBetaUscita.leg(1).reset();
    UscitaBeta.leg(1) = 2;
    UscitaBeta.leg(2) = 1;
    UscitaBeta.leg(3) = 2; // 140° of turn: beta 40
    form->CheckBoxDM->SetValue(0);
    int16_t modo = 1;
    DisegnaAngoliBeta(modo, *form);
    ASSERT_EQ(risposte->Shown().size(), 3u);
    EXPECT_EQ(risposte->Shown()[0].prompt,
              QStringLiteral("[Ramo 1]: Impossibile disegnare l'angolo BETA tra i rami: 1 e 2"));
    EXPECT_EQ(risposte->Shown()[0].title, QStringLiteral(" Informazione"));
    EXPECT_EQ(risposte->Shown()[1].prompt,
              QStringLiteral("[Ramo 2]: Impossibile disegnare l'angolo BETA tra i rami: 2 e 1"));
    EXPECT_EQ(risposte->Shown()[2].prompt,
              QStringLiteral("[Progetto Prova]: Verifica deflessione - D.M. 19.04.06 non eseguita!"));
    // A failed manoeuvre leaves 0 as its angle and loses its entry tangent, leg 2's included,
    // although that line was itself sound.
    EXPECT_EQ(BetaRami.leg(1), 0);
    EXPECT_EQ(BetaRami.leg(2), 0);
    EXPECT_FALSE(TangentiBetaIngresso.leg(1));
    EXPECT_FALSE(TangentiBetaIngresso.leg(2));
    EXPECT_EQ(Quote(), 1);
    EXPECT_NEAR(BetaRami.leg(3), 40, 1e-9);
    // The loaded test comes first, so the form is not reached through the arrow when it was never
    // loaded.
    EXPECT_FALSE(FormKykloCADVerificaBETA.IsLoaded() && FormKykloCADVerificaBETA->isVisible());
}

// Walks the total check as the form would, one call for each ordered pair of different legs: 4 * 3
// = 12. The calls before the last must draw nothing; the last one measures all the pairs and opens
// the table.
TEST_F(Beta, VerificaTotaleConQuattroRami) {
    // Legs at 0°, 90°, 180°, 270°: to the next leg beta 110, straight on 20,
    // to the last 70.
    Costruzione({0, 90, 180, 270});
    form->CheckBoxDM->SetValue(1);
    // The prompt takes index 0, so a leg's number is also its index in the list.
    form->cBoxBeta->AddItem(QStringLiteral("-SELEZIONARE-"));
    for (int k = 1; k <= 4; ++k) form->cBoxBeta->AddItem(NomeRamoBeta(k));
    int16_t modo = 3;
    // The walk: leg shown 1..4, the other legs chosen in turn.
    for (int shown = 1; shown <= 4; ++shown) {
        form->lbRamoNum->SetCaption(QString::number(shown));
        for (int other = 1; other <= 4; ++other) {
            if (other == shown) continue;
            form->cBoxBeta->SetListIndex(other);
            const bool ultima = shown == 4 && other == 3;
            // Armed only for the last step, the one that opens the table.
            if (ultima) ChiudiTabellaAlloShow();
            DisegnaAngoliBeta(modo, *form);
            if (!ultima) {
                EXPECT_EQ(Quote(), 0);
            }
        }
    }
    EXPECT_TRUE(mostrata);
    EXPECT_EQ(FormKykloCADVerificaBETA->Caption(), QStringLiteral(" KykloCAD - Verifica totale deflessione"));
    EXPECT_EQ(Quote(), 12);
    ASSERT_EQ(righe.size(), 12u);
    static const char* attesi[] = {"110", "20", "70"};
    int r = 0;
    for (int e = 1; e <= 4; ++e) {
        for (int f = 1; f <= 4; ++f) {
            if (f == e) continue;
            const Riga& x = righe[std::size_t(r++)];
            // How many legs further on the exit lies: from 4 to 1 it is (1 - 4 + 4) % 4 = 1, so
            // beta 110. A distance of 2 is straight across, with beta 20, the only one under 45.
            const int m = (f - e + 4) % 4;
            SCOPED_TRACE(x.inizio.toStdString() + " > " + x.fine.toStdString());
            EXPECT_EQ(x.inizio, NomeRamoBeta(e));
            EXPECT_EQ(x.fine, NomeRamoBeta(f));
            EXPECT_EQ(x.beta, QString::fromLatin1(attesi[m - 1]));
            EXPECT_EQ(x.note, m == 2 ? QStringLiteral("NON VERIFICATA") : QStringLiteral("VERIFICATA"));
            EXPECT_EQ(x.grigia, m == 2);
        }
    }
    for (int k = 0; k < 4; ++k) EXPECT_EQ(BetaRami[k], 0); // the total check stores nothing
    // The drawing with its dimensions is clean for another reader.
    const QString file = dir.path() + QStringLiteral("/beta.dxf");
    // The drawing is saved and read back by a separate script, which must report no errors and the
    // same twelve dimensions counted above.
    server->SaveDocument(server->ActiveDatabase(), file);
    QFile script(QStringLiteral(BETA_TEST_DATA "/beta_dxf.py"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    QString out;
    ASSERT_EQ(testsupport::RunPython(QString::fromUtf8(script.readAll()), {file}, &out), 0) << out.toStdString();
    EXPECT_TRUE(out.startsWith(QStringLiteral("errors 0"))) << out.toStdString();
    EXPECT_EQ(out.count(QStringLiteral("dimension KYKLO_CAD_ANGOLOBETA")), 12) << out.toStdString();
}

// Unlike the single check's leg without an exit, a pair that cannot be measured counts as not
// verified here. Three legs give six rows, by entry and then by exit, so those that leave by leg 2
// are row 0 (A to B) and row 5 (C to B).
TEST_F(Beta, UnaCoppiaNonMisurabileNellaVerificaTotaleEUnaRigaGrigia) {
    Costruzione({0, 90, 180});
    TangentiBetaUscita.leg(2).reset();
    ChiudiTabellaAlloShow();
    // Condition 2 sets the table up before condition 4 fills it; the owner is given only with the
    // second call.
    int16_t c = 2;
    TabellaBeta(c);
    c = 4;
    TabellaBeta(c, form.get());
    ASSERT_EQ(righe.size(), 6u);
    EXPECT_EQ(righe[0].fine, QStringLiteral("RAMO B"));
    EXPECT_EQ(righe[0].beta, QStringLiteral("-"));
    EXPECT_EQ(righe[0].note, QStringLiteral("NON VERIFICATA"));
    EXPECT_TRUE(righe[0].grigia);
    EXPECT_EQ(righe[1].beta, QStringLiteral("20"));
    EXPECT_EQ(righe[2].beta, QStringLiteral("70"));
    EXPECT_EQ(righe[2].note, QStringLiteral("VERIFICATA"));
    EXPECT_EQ(righe[5].fine, QStringLiteral("RAMO B"));
    EXPECT_EQ(righe[5].beta, QStringLiteral("-"));
}

// The controls stand at what would be the last step for three legs, shown leg 3 and other leg 2,
// so mode 3 is held back by the unticked box alone. Mode 2 is tried again with the box ticked, to
// show that the mode itself does nothing.
TEST_F(Beta, ModiCheNonFannoNulla) {
    Costruzione({0, 120, 240});
    form->CheckBoxDM->SetValue(0);
    form->lbRamoNum->SetCaption(QStringLiteral("3"));
    form->cBoxBeta->AddItem(QStringLiteral("-SELEZIONARE-"));
    for (int k = 1; k <= 3; ++k) form->cBoxBeta->AddItem(NomeRamoBeta(k));
    form->cBoxBeta->SetListIndex(2);
    const auto prima = Entita().size();
    for (int16_t m : {int16_t(3), int16_t(2), int16_t(0), int16_t(4)}) {
        int16_t modo = m;
        DisegnaAngoliBeta(modo, *form);
    }
    form->CheckBoxDM->SetValue(1);
    int16_t modo = 2;
    DisegnaAngoliBeta(modo, *form);
    EXPECT_EQ(Entita().size(), prima);
    EXPECT_TRUE(risposte->Shown().empty());
    EXPECT_FALSE(FormKykloCADVerificaBETA.IsLoaded() && FormKykloCADVerificaBETA->isVisible());
}

// Checks the empty table's layout for five legs: the single check has a heading and five rows, 6
// in all, the total check a heading and 5 * 4 pairs, 21 in all.
TEST_F(Beta, LaTabellaSiPreparaPerLaVerificaSingolaETotale) {
    NumRami = 5;
    KykloCADVerificaBETA& f = FormKykloCADVerificaBETA.Get();
    struct {
        int16_t condizione;
        int righe;
        const char* titolo;
    } casi[] = {{1, 6, " KykloCAD - Verifica singola deflessione"},
                {2, 21, " KykloCAD - Verifica totale deflessione"},
                {3, 21, " KykloCAD - Verifica totale deflessione"}};
    for (auto c : casi) {
        f.SetUpGrid(c.condizione);
        EXPECT_EQ(f.Caption(), QString::fromUtf8(c.titolo));
        EXPECT_EQ(f.GRID->Rows(), c.righe);
        EXPECT_EQ(f.GRID->Cols(), 5);
    }
    // Condition 4 changes only the caption.
    int16_t uno = 1, quattro = 4;
    // The single layout is set first so that its 6 rows, still there after condition 4, show that
    // the grid was not rebuilt for the total check.
    f.SetUpGrid(uno);
    f.SetUpGrid(quattro);
    EXPECT_EQ(f.GRID->Rows(), 6);
    EXPECT_EQ(f.Caption(), QStringLiteral(" KykloCAD - Verifica totale deflessione"));
    const int larghezze[] = {500, 2500, 2000, 800, 2000};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(f.GRID->ColWidth(c), larghezze[c]);
    EXPECT_EQ(f.GRID->RowHeight(3), 400);
    const QString testate[] = {"", "Inizio manovra", "Fine manovra", "'Beta'", "Note"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(f.GRID->TextMatrix(0, c), testate[c]);
    const auto colore = [&](int r, int c) {
        f.GRID->SetRow(r);
        f.GRID->SetCol(c);
        return f.GRID->CellBackColor();
    };
    // The heading row and the first column share one colour, while the cells of the body are
    // white.
    EXPECT_EQ(colore(0, 3), forms::RGB(200, 100, 100));
    EXPECT_EQ(colore(4, 0), forms::RGB(200, 100, 100));
    EXPECT_EQ(colore(4, 2), forms::RGB(255, 255, 255));
}

} // namespace
