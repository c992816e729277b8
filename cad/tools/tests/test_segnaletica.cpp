// Signs, markings, details and the give-way rows drawn on the loopback host:
// what each answer leaves in the drawing (layers, rotations, scales, leaders,
// extended data), cancels at the picks, and the rows of a whole roundabout.

#include "ramitest.h"

#include "cad/legs/DisegnoRamo.h"
#include "cad/legs/KykloCAD_Rami.h"
#include "cad/legs/isola/KykloCAD_BanchineRamo.h"
#include "cad/session/Classe_Eventi.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/tools/KykloCADBLOCCHI.h"
#include "cad/tools/KykloCADSEGNALI.h"
#include "cad/tools/KykloCAD_COMPUTO.h"
#include "cad/tools/LibreriaSegnali.h"
#include "cad/tools/StrumentiCAD.h"
#include "cad/tools/frmVERIFICHE.h"
#include "cad/tools/modBLOCCHI.h"
#include "cad/tools/modSegnaleticaAUTO.h"
#include "cad/wizard/ufKykGen.h"
#include "cad/wizard/ufKykRami.h"
#include "cadhost/automation/server.h"
#include "cadhost/render/cadpainter.h"
#include "cadhost/render/drawingrenderer.h"
#include "common/regional.h"
#include "common/testsupport/testsupport.h"
#include "platform/forms/buttons.h"
#include "platform/testsupport/formtestutil.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <deque>

using namespace kyklocad;

namespace {

// Fifteen digits are ample, as the angles are compared within 1e-9.
constexpr double kPi = 3.14159265358979;

// Stands in for the user: the text given to Risposte supplies the picks, answers supplies the
// replies to the closing question, and opzioni the values otherwise read from the archive form.
// Each question also leaves a snapshot of the drawing in stati.
class Segnaletica : public RamiTest {
protected:
    void SetUp() override {
        RamiTest::SetUp();
        // The trailing slash is required, since Segnale() and the tests append "dwg/..." directly.
        PercorsoProgramma = QStringLiteral(KYKLO_LIBRERIA_DIR "/");
        // Reads opzioni at the moment of the call, so a test may change the options between two
        // insertions.
        SetFonteOpzioniSegnale([this] { return opzioni; });
        SetDomandaSegnaletica([this]() -> int16_t {
            ++domande;
            // Taken before the reply, because the reply decides whether the pending entities are
            // moved, erased or redrawn.
            stati.push_back(Riepilogo());
            // With no reply left the answer is 3, which ends the command and keeps nothing; 2
            // would start another round of picks.
            if (answers.empty()) return 3;
            const int16_t r = answers.front();
            answers.pop_front();
            return r;
        });
    }
    void TearDown() override {
        // Both hooks hold a pointer to this fixture, so they are emptied before it goes away.
        SetFonteOpzioniSegnale({});
        SetDomandaSegnaletica({});
        RamiTest::TearDown();
    }
    // An empty object name accepts every type. The result keeps the order of Entita(), and the
    // tests rely on it: poles come before their symbol.
    std::vector<cad::AcadEntity> SuLayer(const QString& layer, const QString& oggetto = {}) const {
        std::vector<cad::AcadEntity> out;
        for (const cad::AcadEntity& e : Entita())
            if (e.Layer() == layer && (oggetto.isEmpty() || e.ObjectName() == oggetto)) out.push_back(e);
        return out;
    }
    // Gives each item as "code value", for example "1000 ZENTRIK", so a whole tag can be compared
    // as a list. The sign mark and the tag of a leg are both read this way, whatever application
    // name they carry.
    static QStringList XData(const cad::AcadEntity& e) {
        std::vector<int> t;
        std::vector<cad::Variant> v;
        e.GetXData(QString(), t, v);
        QStringList out;
        for (std::size_t i = 0; i < v.size(); ++i) out << QStringLiteral("%1 %2").arg(t[i]).arg(v[i].ToString());
        return out;
    }
    // Layer: count, for what the drawing holds when the question comes.
    QString Riepilogo() const {
        // The map sorts by layer name, so the summary text doesn't depend on the order of drawing.
        std::map<QString, int> n;
        for (const cad::AcadEntity& e : Entita()) ++n[e.Layer()];
        QStringList s;
        for (auto& [l, c] : n) s << QStringLiteral("%1:%2").arg(l).arg(c);
        return s.join(u' ');
    }
    QString Segnale(const QString& file) const { return PercorsoProgramma + QStringLiteral("dwg/segnali/") + file; }
    static cad::AcadBlockReference Blocco(const cad::AcadEntity& e) { return cad::AcadBlockReference(e); }

    // In order: text height, pole scale, leader model. The height also scales the symbol.
    OpzioniSegnale opzioni;
    // 1 keeps what was drawn, 2 discards it and asks for the picks again, 3 discards it and ends
    // the command; 0 is the question closed by its frame.
    std::deque<int16_t> answers;
    int domande = 0;
    std::vector<QString> stati;
    const QString kDareP = QStringLiteral("5DARE PRECEDENZA - Fig.II 36 Art.106.dwg");
    // The application name and the value that each sign and marking inserted by hand must carry.
    const QStringList kMarca = {QStringLiteral("1001 KykloCADsegnaletica"), QStringLiteral("1000 ZENTRIK")};
};

TEST_F(Segnaletica, ASignOnItsPoleWithTheLeaderOfEachModel) {
    // Model text against the leader type expected; a text that is no model, here "x", falls back
    // to type 0, as model 3 does.
    struct {
        const char* modello;
        int tipo;
    } casi[] = {{"1", 1}, {"2", 3}, {"3", 0}, {"4", 2}, {"x", 0}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.modello);
        // Starts each case from an empty drawing, because the counts below are absolute.
        for (const cad::AcadEntity& e : Entita()) e.Delete();
        opzioni = {QStringLiteral("8"), QStringLiteral("5"), QString::fromLatin1(c.modello)};
        answers = {1};
        // The order of the picks is pole point, view angle, middle point of the leader, symbol
        // point.
        Risposte(QStringLiteral("point 10,10\nangle 90\npoint 12,18\npoint 15,18\n"));
        modBLOCCHI::InserisciSegnalePalina(Segnale(kDareP));
        const auto blocchi = SuLayer(kLayerSegnaletica, QStringLiteral("AcDbBlockReference"));
        ASSERT_EQ(blocchi.size(), 2u);
        const cad::AcadBlockReference palo = Blocco(blocchi[0]), simbolo = Blocco(blocchi[1]);
        EXPECT_EQ(palo.Name(), "9SOSTEGNO PALINA - 003");
        // The pole stands a quarter turn on from the view angle: 90 degrees gives 180.
        EXPECT_NEAR(palo.Rotation(), kPi, 1e-9);
        // The pole takes the second option, 5, while the symbol below takes the text height, 8.
        EXPECT_NEAR(palo.XScaleFactor(), 5, 1e-12);
        EXPECT_EQ(simbolo.Name(), "5DARE PRECEDENZA - Fig.II 36 Art.106");
        // The symbol is moved away from the picked point by 0.8 times the text height. It lies to
        // the right of the middle point (15 against 12), so x becomes 15 + 6.4 = 21.4.
        EXPECT_NEAR(simbolo.InsertionPoint().x, 15 + 0.8 * 8, 1e-9);
        EXPECT_NEAR(simbolo.InsertionPoint().y, 18, 1e-9);
        EXPECT_NEAR(simbolo.XScaleFactor(), 8, 1e-12);
        EXPECT_NEAR(simbolo.Rotation(), 0, 1e-12);
        for (const auto& b : blocchi) EXPECT_EQ(XData(b), kMarca);
        const auto leader = SuLayer(kLayerLeader);
        ASSERT_EQ(leader.size(), 1u);
        const cad::AcadLeader l(leader[0]);
        // The leader ends at the picked point 15,18 and not at the shifted insertion point of the
        // symbol.
        EXPECT_EQ(l.Coordinates(), (std::vector<double>{10, 10, 0, 12, 18, 0, 15, 18, 0}));
        EXPECT_EQ(l.Get("Type").ToInt(), c.tipo);
        // Unlike the blocks, the leader carries no mark.
        EXPECT_TRUE(XData(l).isEmpty());
        // A "Si" must empty both temporary layers, the one of the blocks and the one of the
        // leader.
        EXPECT_TRUE(SuLayer(kLayerTemporaneo).empty());
        EXPECT_TRUE(SuLayer(kLayerTemporaneoLeader).empty());
        // The question came with everything on the temporary layers.
        EXPECT_EQ(stati.back(), QStringLiteral("__non_utilizzare__:2 __non_utilizzare____:1"));
    }
}

TEST_F(Segnaletica, ThePedestrianCrossingGetsTwoPolesAndASymbolAboveThePoleGoesLeft) {
    answers = {1};
    // Middle and symbol point share x = 0, so the symbol is neither right nor left of the middle
    // point.
    Risposte(QStringLiteral("point 0,0\nangle 0\npoint 0,5\npoint 0,9\n"));
    modBLOCCHI::InserisciSegnalePalina(Segnale(kFileAttraversamento));
    const auto blocchi = SuLayer(kLayerSegnaletica, QStringLiteral("AcDbBlockReference"));
    ASSERT_EQ(blocchi.size(), 3u);
    // The two poles face opposite ways: view angle 0 gives 90 degrees for the first and 270 for
    // the second.
    EXPECT_NEAR(Blocco(blocchi[0]).Rotation(), kPi / 2, 1e-9);
    EXPECT_NEAR(Blocco(blocchi[1]).Rotation(), 3 * kPi / 2, 1e-9);
    EXPECT_EQ(Blocco(blocchi[0]).Name(), Blocco(blocchi[1]).Name());
    // With equal x the shift goes to the left, 0 - 0.8 * 8 = -6.4. The options are left untouched
    // here, so this also fixes the default text height at 8.
    EXPECT_NEAR(Blocco(blocchi[2]).InsertionPoint().x, -6.4, 1e-9);
}

TEST_F(Segnaletica, NoRedrawsCambiaAndAClosedQuestionLeaveNothing) {
    // "No", then "Si": only the second attempt stays.
    answers = {2, 1};
    // Both attempts need their own picks, as "No" starts again from the pole point. The second is
    // 20 units away so that the two can be told apart.
    Risposte(
        QStringLiteral("point 0,0\nangle 0\npoint 1,5\npoint 3,5\n"
                       "point 20,0\nangle 0\npoint 21,5\npoint 23,5\n"));
    modBLOCCHI::InserisciSegnalePalina(Segnale(kDareP));
    EXPECT_EQ(domande, 2);
    auto blocchi = SuLayer(kLayerSegnaletica, QStringLiteral("AcDbBlockReference"));
    ASSERT_EQ(blocchi.size(), 2u);
    EXPECT_NEAR(Blocco(blocchi[0]).InsertionPoint().x, 20, 1e-9);
    // Pole, symbol and leader of the second attempt; a leftover of the first on any layer would
    // raise the count.
    EXPECT_EQ(Entita().size(), 3u);
    // "Cambia segnale", and the question closed by its frame (no answer).
    for (int16_t r : {3, 0}) {
        for (const cad::AcadEntity& e : Entita()) e.Delete();
        answers = {r};
        Risposte(QStringLiteral("point 0,0\nangle 0\npoint 1,5\npoint 3,5\n"));
        modBLOCCHI::InserisciSegnalePalina(Segnale(kDareP));
        EXPECT_TRUE(Entita().empty()) << r;
        // The closed question is recorded as 3, so the caller sees the same outcome as for "Cambia
        // segnale".
        EXPECT_EQ(RispostaSegnaletica, 3);
    }
}

TEST_F(Segnaletica, ACancelAtEachPickStillAsksAndLeavesOnlyWhatCouldBeDrawn) {
    // Each script cancels another pick; the counts are the blocks and leaders left after a "Si".
    struct {
        const char* script;
        int blocchi, leader;
    } casi[] = {
        {"cancel\ncancel\ncancel\n", 0, 0}, // no pole point: nothing is placed, no angle asked
        {"point 0,0\ncancel\npoint 1,5\npoint 3,5\n", 2, 1}, // no view angle: the pole at 90 degrees
        {"point 0,0\nangle 0\ncancel\npoint 3,5\n", 2, 0}, // no middle point: no leader
        {"point 0,0\nangle 0\npoint 1,5\ncancel\n", 1, 0}, // no symbol point: the pole alone
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.script);
        for (const cad::AcadEntity& e : Entita()) e.Delete();
        answers = {1};
        domande = 0;
        // Drops picks the previous case didn't use, which would otherwise be taken as the first
        // ones of this case.
        doc.Utility().ClearAnswers();
        Risposte(QString::fromLatin1(c.script));
        modBLOCCHI::InserisciSegnalePalina(Segnale(kDareP));
        // The question comes once even when the first pick was cancelled and nothing was drawn.
        EXPECT_EQ(domande, 1);
        EXPECT_EQ(SuLayer(kLayerSegnaletica).size(), std::size_t(c.blocchi)) << stati.back().toStdString();
        // A leader needs all three of its points, while the blocks depend just on the pole point
        // and the symbol point.
        EXPECT_EQ(SuLayer(kLayerLeader).size(), std::size_t(c.leader));
    }
}

TEST_F(Segnaletica, AnEmptyAnswerQueueEndsTheCommandWithAMessage) {
    // These replies must stay unused: they would ask for new attempts if the command went on to
    // its question.
    answers = {2, 2, 2};
    Risposte(QStringLiteral("point 0,0\n"));
    // The command ends (the form that started it goes back to the user).
    EXPECT_THROW(modBLOCCHI::InserisciSegnalePalina(Segnale(kDareP)), vb::Error);
    // Running out of picks is an error and not a cancel: the command stops at the second input and
    // never gets to the question.
    EXPECT_EQ(domande, 0);
    EXPECT_FALSE(risposte->Shown().empty());
    EXPECT_TRUE(SuLayer(kLayerSegnaletica).empty());
}

TEST_F(Segnaletica, ASymbolAloneAndAMarkingAlongItsAxis) {
    // A lone symbol has no pole, so the text height alone sets its scale: 10 in both the option
    // and the result.
    opzioni.Htesto = QStringLiteral("10");
    answers = {1, 1};
    // The first point places the symbol; the other two are the start and end of the marking's
    // axis.
    Risposte(QStringLiteral("point 4,4\npoint 0,0\npoint 0,10\n"));
    modBLOCCHI::InserisciSimboloSegnale(Segnale(kDareP));
    mod_SGNALETICA_PassPedonali::InserisciSimboloAsse(
        Segnale(QStringLiteral("6FRECCIA DIRITTA - Fig.II 438 Art.147.dwg")));
    const auto blocchi = SuLayer(kLayerSegnaletica);
    ASSERT_EQ(blocchi.size(), 2u);
    EXPECT_NEAR(Blocco(blocchi[0]).XScaleFactor(), 10, 1e-12);
    // A marking points up at rotation 0, so an axis running from 0,0 to 0,10 leaves it unturned.
    // The remainder folds a full turn back to 0, and either value is accepted.
    EXPECT_NEAR(std::remainder(Blocco(blocchi[1]).Rotation(), 2 * kPi), 0, 1e-9);
    for (const auto& b : blocchi) EXPECT_EQ(XData(b), kMarca);
    // "Si" removes the temporary layer.
    for (const cad::AcadLayer& l : doc.Layers().Items()) EXPECT_NE(l.Name(), kLayerTemporaneo);
}

// The spacing is checked first on its own, then in rows drawn from picks; both parts meet at a row
// 10 units long, which holds 12 triangles.
TEST_F(Segnaletica, GiveWayTriangleRows) {
    struct {
        double l, margine;
        std::size_t n;
        double ultimo;
    } righe[] = {{1.0, 0.3, 1, 0.4}, {10, 0.3, 12, 9.2}, {1000, 0.3, 100, 79.6}, {5.1, 4, 1, 0.4}, {10.5, 4, 8, 6.0}};
    // The first triangle sits at 0.4 and the next ones follow every 0.8, as long as they stay
    // within the length less the margin. For 10.5 and 4 the limit is 6.5: the eighth is at 0.4 + 7
    // * 0.8 = 6.0 and a ninth at 6.8 would be beyond. A length of 1000 stops at 100 triangles, the
    // last at 0.4 + 99 * 0.8 = 79.6.
    for (const auto& r : righe) {
        const auto d = PosizioniTriangoli(r.l, r.margine);
        ASSERT_EQ(d.size(), r.n) << r.l;
        EXPECT_NEAR(d.back(), r.ultimo, 1e-9) << r.l;
    }
    // F1 -> F2 along +x: each triangle turned by -90 degrees; the reversed
    // flow turns it by 180 more.
    for (auto [flusso, atteso] :
         {std::pair{"point 0,0\npoint 10,0\n", -kPi / 2}, std::pair{"point 10,0\npoint 0,0\n", kPi / 2}}) {
        for (const cad::AcadEntity& e : Entita()) e.Delete();
        // "No" and then "Si", which is why the script below holds the flow and the row twice.
        answers = {2, 1};
        // The row runs across the flow, from 5,-5 to 5,5, and is 10 units long.
        const QString riga = QStringLiteral("point 5,-5\npoint 5,5\n");
        Risposte(QString::fromLatin1(flusso) + riga + QString::fromLatin1(flusso) + riga);
        mod_SGNALETICA_PassPedonali::DisegnaTriangoliPrecedenza();
        const auto t = SuLayer(kLayerSegnaletica);
        ASSERT_EQ(t.size(), 12u);
        // The whole drawing holds the same 12 entities, so the refused row is gone and no helper
        // line remains.
        EXPECT_EQ(Entita().size(), 12u);
        for (const auto& b : t) {
            // Compared modulo a full turn, as the same direction may be stored as -90 or 270
            // degrees.
            EXPECT_NEAR(std::remainder(Blocco(b).Rotation() - atteso, 2 * kPi), 0, 1e-9);
            EXPECT_EQ(XData(b), kMarca);
        }
        // The row is measured from its first picked point, -5 + 0.4, and reversing the flow
        // doesn't change that.
        EXPECT_NEAR(Blocco(t[0]).InsertionPoint().y, -4.6, 1e-9);
    }
}

TEST_F(Segnaletica, AMarkingCancelledPartWayLeavesNothingAndNoBox) {
    // Cancels at the second point of the flow, before the row is known.
    Risposte(QStringLiteral("point 0,0\ncancel\n"));
    mod_SGNALETICA_PassPedonali::DisegnaTriangoliPrecedenza();
    EXPECT_TRUE(Entita().empty());
    // Unlike the sign on a pole, this command ends at a cancel without putting its question.
    EXPECT_EQ(domande, 0);
    EXPECT_TRUE(risposte->Shown().empty());
}

TEST_F(Segnaletica, ADetailAtTwoAndAHalfAndTheSystemDrawingTwice) {
    // The first character is the decimal separator, which makes "2,5" read as 2.5 below.
    SetProgramSeparators({QChar(u','), QChar(u'.')});
    Risposte(QStringLiteral("point 3,4\n"));
    modBLOCCHI::InserisciParticolare(
        PercorsoProgramma + QStringLiteral("dwg/particolari/Cordolo prefabbricato 12-15x25.dwg"),
        QStringLiteral("2,5"));
    const auto p = SuLayer(kLayerParticolari);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(Blocco(p[0]).XScaleFactor(), 2.5, 1e-12);
    // The scale applies to the height as well, so the detail keeps its proportions in all
    // directions.
    EXPECT_NEAR(Blocco(p[0]).ZScaleFactor(), 2.5, 1e-12);
    // Esc at the point ends without a box.
    Risposte(QStringLiteral("cancel\n"));
    modBLOCCHI::InserisciParticolare(PercorsoProgramma + QStringLiteral("dwg/particolari/x.dwg"), QStringLiteral("1"));
    EXPECT_TRUE(risposte->Shown().empty());

    for (const cad::AcadEntity& e : Entita()) e.Delete();
    // The system drawing is written to another build folder than the library, so the program path
    // moves there.
    PercorsoProgramma = QStringLiteral(KYKLO_BINARY_ROOT "/kyklocad-files/");
    modBLOCCHI::CaricaBlocchiSistema(QStringLiteral("_000_KykloCAD_sys.dwg"), 1);
    // Loading it again while its blocks are already defined must neither fail nor leave an entity
    // behind.
    modBLOCCHI::CaricaBlocchiSistema(QStringLiteral("_000_KykloCAD_sys.dwg"), 1);
    EXPECT_TRUE(Entita().empty());
    // What stays is the block definition, ready for later insertions, with no reference to it in
    // the drawing.
    EXPECT_NO_THROW(doc.Blocks().Item(QStringLiteral("KykloCAD_Nord")));
}

TEST_F(Segnaletica, TheAutomaticRowCarriesTheLegOfTheWizardThatDraws) {
    // Both wizards are filled with different names and leg numbers, so a tag taken from the wrong
    // one shows.
    FormufKykGen->tbNomeProg->SetText(QStringLiteral("Nuova"));
    FormufKykRami->lbRamoNum->SetCaption(QStringLiteral("2"));
    FormufKykGen_MODIFICA->tbNomeProg->SetText(QStringLiteral("Modificata"));
    FormufKykRami_MODIFICA->lbRamoNum->SetCaption(QStringLiteral("3"));
    // Flag 0 must read the forms of the new project and -1 those of the modify wizard. Points a
    // and b bound the row, n is the number of triangles, app and ramo make up the tag.
    struct {
        int16_t flag;
        cad::Point3 a, b;
        std::size_t n;
        const char* app;
        const char* ramo;
    } casi[] = {{0, {0, 0, 0}, {10.5, 0, 0}, 8, "KykloCAD - Nuova", "Ramo2"},
                {-1, {10.5, 0, 0}, {0, 0, 0}, 8, "KykloCAD - Modificata", "Ramo3"},
                {0, {0, 0, 0}, {0, 5.1, 0}, 1, "KykloCAD - Nuova", "Ramo2"}};
    for (auto c : casi) {
        for (const cad::AcadEntity& e : Entita()) e.Delete();
        cad::Point3 C{0, 0, 0}, D{0, 10, 0};
        modSegnaleticaAUTO::InserisciDarePrecedenza(c.a, c.b, C, D, c.flag);
        const auto t = SuLayer(kLayerSegnaletica);
        // These counts agree with a margin of 4 in PosizioniTriangoli: a length of 10.5 gives 8
        // triangles and 5.1 gives one.
        ASSERT_EQ(t.size(), c.n) << c.ramo;
        for (const auto& b : t) {
            // The rotation follows the flow from C to D, here along +y, and not the direction of
            // the row. Swapping a and b, or turning the row, leaves it at 0.
            EXPECT_NEAR(std::remainder(Blocco(b).Rotation(), 2 * kPi), 0, 1e-9);
            EXPECT_EQ(XData(b), (QStringList{QStringLiteral("1001 ") + QString::fromLatin1(c.app),
                                             QStringLiteral("1000 ") + QString::fromLatin1(c.ramo)}));
        }
    }
}

TEST_F(Segnaletica, ALegRedrawnByTheModifyWizardTagsItsRowFromTheModifyForms) {
    // Hooks the automatic row into the drawing of a leg; without it DisegnaRamoIn would have no
    // give-way routine to call.
    modSegnaleticaAUTO::Registra();
    Anello(60, 4);
    FormufKykGen_MODIFICA->tbNomeProg->SetText(QStringLiteral("Modificata"));
    FormufKykRami_MODIFICA->lbRamoNum->SetCaption(QStringLiteral("2"));
    // The form of the other wizard holds 4 on purpose: a tag of "Ramo4" would mean that the row
    // was labelled from there.
    FormufKykRami->lbRamoNum->SetCaption(QStringLiteral("4"));
    Dati(2, {});
    ASSERT_TRUE(AsseRadiale(2, 110));
    TipiXDataRamo = {1001, 1000};
    ValoriXDataRamo = {QStringLiteral("KykloCAD - Modificata"), QStringLiteral("Ramo2")};
    AnteprimaInCorso = -1;
    form->frmOpzioni->SetVisible(true);
    // Marks the redraw as coming from the modify wizard, which decides the forms the row reads.
    ModificaInCorso = -1;
    DisegnoRamo r;
    DisegnaRamoIn(r, 2, *form);
    // The flag and the hook below are shared by the whole program. They are put back before the
    // first assertion, which could leave the test early and pass them on to the next one.
    ModificaInCorso = 0;
    DarePrecedenzaRami = nullptr;
    ASSERT_EQ(DisegnoFallito, 0);
    const auto t = SuLayer(kLayerSegnaletica);
    // Also keeps the loop below from passing on an empty list.
    ASSERT_GE(t.size(), 3u);
    for (const auto& b : t)
        EXPECT_EQ(XData(b), (QStringList{QStringLiteral("1001 KykloCAD - Modificata"), QStringLiteral("1000 Ramo2")}));
}

// A program folder with the library, the system drawing and the pages.
void CartellaProgramma(const QString& dir) {
    // The drawings and pages come from one build folder and the system drawing from another, while
    // the program looks for all of them under a single path; links join them without copying.
    for (auto [nome, dove] :
         {std::pair{"dwg", KYKLO_LIBRERIA_DIR "/dwg"}, std::pair{"Help", KYKLO_LIBRERIA_DIR "/Help"},
          std::pair{"support", KYKLO_BINARY_ROOT "/kyklocad-files/support"}})
        QFile::link(QString::fromUtf8(dove), dir + QLatin1Char('/') + QString::fromLatin1(nome));
    PercorsoProgramma = dir + QLatin1Char('/');
}

TEST_F(Segnaletica, TheArchiveInsertsThroughTheCADAndComesBackAfterTheClick) {
    CartellaProgramma(dir.path());
    // Removes the fixture's fixed options, so that the values come from the form as the user sees
    // it.
    SetFonteOpzioniSegnale({});
    KykloCADSEGNALI& f = FormKykloCADSEGNALI.Get();
    f.Show();
    SetFonteOpzioniSegnale([&f] {
        return OpzioniSegnale{f.txtHtesto->Text(), f.txtSCALA->Text(), f.txtOPTdirettrice->Text()};
    });
    // Tab 5 lists the drawings whose file name starts with 5, without that digit.
    f.TabStrip1->SetSelectedItem(5);
    f.listDWG->SetListIndex(0); // DARE PRECEDENZA
    f.giu01->Click(); // text height 9, not saved: used at once
    answers = {1};
    // The sign's four picks, a cancel of the closing click (asked again),
    // then the click that brings the form back.
    Risposte(QStringLiteral("point 0,0\nangle 0\npoint 1,5\npoint 3,5\ncancel\npoint 9,9\n"));
    bool nascosta = false;
    // Queued before the call because Inserisci() doesn't return while the form is up again. The
    // timer fires in the form's own loop, notes whether it is visible, and hides it to let the
    // call end.
    QTimer::singleShot(0, &f, [&] {
        nascosta = !f.isVisible();
        f.Hide(); // the user closes the modal form again
    });
    f.Inserisci();
    // Every scripted entry was used, the cancelled closing click and its repetition included.
    EXPECT_EQ(doc.Utility().AnswerCount(), 0);
    const auto blocchi = SuLayer(kLayerSegnaletica, QStringLiteral("AcDbBlockReference"));
    ASSERT_EQ(blocchi.size(), 2u);
    // The step from 8 to 9 reached the insertion.
    EXPECT_NEAR(Blocco(blocchi[1]).XScaleFactor(), 9, 1e-12);
    EXPECT_FALSE(nascosta);
    // A lost exit click (empty queue) ends the wait instead of asking for ever.
    answers = {3};
    Risposte(QStringLiteral("point 0,0\nangle 0\npoint 1,5\npoint 3,5\n"));
    QTimer::singleShot(0, &f, [&] { f.Hide(); });
    f.Inserisci();
    // The count is still that of the first insertion, since reply 3 discards the second sign.
    EXPECT_EQ(SuLayer(kLayerSegnaletica).size(), 2u);
    f.Unload();
    QApplication::processEvents();
}

// Opens a tool from the CAD menu and plays the user: `clic` is called each
// time the tool's form is up again with the number of its "Inserisci"
// clicks so far and gives the button to press (nullptr: none yet). Returns
// once the form is gone, or after a time that only a dropped click reaches.
void UsaStrumento(int comando, const std::function<forms::Form*()>& forma,
                  const std::function<forms::CommandButton*(int volte)>& clic) {
    SinkEventi()->EseguiComando(comando);
    // Becomes null when the form is deleted, so the checks below never touch a dead object.
    QPointer<forms::Form> f = forma();
    ASSERT_TRUE(f);
    QEventLoop attesa;
    int volte = 0;
    // True between queueing a click and delivering it, so a further tick can't queue the same
    // click again.
    bool inCorso = false;
    QTimer utente;
    QObject::connect(&utente, &QTimer::timeout, &attesa, [&] {
        if (!f || !f->IsLoaded()) return attesa.quit();
        // While the form is hidden the command is taking its picks, so the user waits.
        if (!f->isVisible() || inCorso) return;
        forms::CommandButton* b = clic(volte);
        if (!b) return;
        // Counted when the click is queued. The exit button has another caption and doesn't count.
        if (b->Caption() == QLatin1String("Inserisci")) ++volte;
        // From a timer of its own: the click's handler runs the form's
        // modal loop, where this one goes on ticking.
        inCorso = true;
        // The flag is cleared before the click and not after it: the handler may stay in a nested
        // loop until the form closes, and the next button has to be pressed from inside that loop.
        QTimer::singleShot(0, b, [&inCorso, b] {
            inCorso = false;
            QTest::mouseClick(b->Button(), Qt::LeftButton);
        });
    });
    utente.start(5);
    // Bound to the local loop, so the timer is dropped when this function returns and can't reach
    // its dead variables. If it does fire, it unloads the form, and the counts in the test then
    // show how far the run got.
    QTimer::singleShot(20000, &attesa, [&] {
        if (f && f->IsLoaded()) f->Unload();
        attesa.quit();
    });
    attesa.exec();
    formtest::Pump();
}

TEST_F(Segnaletica, EachArchiveInsertsAsOftenAsTheUserClicks) {
    CartellaProgramma(dir.path());
    RegistraStrumentiCAD();
    SetFonteOpzioniSegnale({});
    SetProgramSeparators({QChar(u','), QChar(u'.')});
    constexpr int kVolte = 10;
    // Ten signs in a row, each answered "Sì" and closed by a click on the drawing.
    QString script;
    // Each round takes five entries: the four picks of a sign and the click that brings the form
    // back. Rounds lie 12 units apart, so i = 3 starts at 36,0.
    for (int i = 0; i < kVolte; ++i)
        script += QStringLiteral("point %1,0\nangle 0\npoint %2,5\npoint %3,5\npoint 0,-30\n")
                      .arg(i * 12)
                      .arg(i * 12 + 1)
                      .arg(i * 12 + 3);
    Risposte(script);
    answers.assign(kVolte, 1);
    UsaStrumento(
        5, [] { return static_cast<forms::Form*>(FormKykloCADSEGNALI.Peek()); },
        [](int volte) -> forms::CommandButton* {
            KykloCADSEGNALI& s = *FormKykloCADSEGNALI.Peek();
            // Chosen before the first click and not again: the later rounds need the form to keep
            // its tab and its selection.
            if (volte == 0) {
                s.TabStrip1->SetSelectedItem(5);
                s.listDWG->SetListIndex(0); // DARE PRECEDENZA
            }
            // After the tenth insertion the exit button ends the run.
            return volte < kVolte ? s.cbInserisci : s.cdmESCI;
        });
    EXPECT_FALSE(FormKykloCADSEGNALI.IsLoaded());
    EXPECT_EQ(domande, kVolte);
    // No entry left over means that no round was skipped or cut short.
    EXPECT_EQ(doc.Utility().AnswerCount(), 0);
    // A pole and its sign each time.
    EXPECT_EQ(SuLayer(kLayerSegnaletica, QStringLiteral("AcDbBlockReference")).size(), std::size_t(2 * kVolte));

    // Ten details, with a pick cancelled after the third: the form comes back
    // and takes the next click all the same.
    script.clear();
    // Eleven rounds, of which the one with i = 3 is cancelled, so ten details are drawn. A
    // cancelled round still uses up one click on the button.
    for (int i = 0; i < kVolte + 1; ++i)
        script += i == 3 ? QStringLiteral("cancel\n") : QStringLiteral("point %1,-20\n").arg(i * 12);
    Risposte(script);
    UsaStrumento(
        7, [] { return static_cast<forms::Form*>(FormKykloCADBLOCCHI.Peek()); },
        [](int volte) -> forms::CommandButton* {
            KykloCADBLOCCHI& b = *FormKykloCADBLOCCHI.Peek();
            if (volte == 0) {
                b.FileDWG->SetListIndex(0);
                b.txtSCALA->SetText(QStringLiteral("0,01")); // millimetres into a drawing in metres
            }
            // One click more than for the signs, to make up for the cancelled pick.
            return volte < kVolte + 1 ? b.cbInserisci : b.cdmESCI;
        });
    EXPECT_FALSE(FormKykloCADBLOCCHI.IsLoaded());
    EXPECT_EQ(doc.Utility().AnswerCount(), 0);
    EXPECT_EQ(SuLayer(kLayerParticolari, QStringLiteral("AcDbBlockReference")).size(), std::size_t(kVolte));

    QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
    EXPECT_TRUE(render::SavePng(render::RenderDrawing(server->ActiveDatabase(), QSize(1400, 1000)),
                                QStringLiteral(KYKLO_BINARY_ROOT "/looks/dieci_inserimenti.png")));
    // The tools and the row hook are registered for the whole process, so they are taken out again
    // before the next test.
    AzzeraComandiCAD();
    DarePrecedenzaRami = nullptr;
}

TEST_F(Segnaletica, TheCADMenuOpensEachToolOnTopAndModeless) {
    CartellaProgramma(dir.path());
    RegistraStrumentiCAD();
    SetFonteOpzioniSegnale({});
    // The command number of each tool with a way to look up its form after the command has run.
    const std::pair<int, std::function<forms::Form*()>> strumenti[] = {
        {5, [] { return static_cast<forms::Form*>(FormKykloCADSEGNALI.Peek()); }},
        {6, [] { return static_cast<forms::Form*>(FormKykloCAD_COMPUTO.Peek()); }},
        {7, [] { return static_cast<forms::Form*>(FormKykloCADBLOCCHI.Peek()); }},
        {8, [] { return static_cast<forms::Form*>(FormfrmVERIFICHE.Peek()); }}};
    for (const auto& [valore, forma] : strumenti) {
        SinkEventi()->EseguiComando(valore);
        forms::Form* f = forma();
        ASSERT_TRUE(f) << valore;
        EXPECT_TRUE(f->isVisible()) << valore;
        EXPECT_TRUE(f->IsTopmost()) << valore;
        // The command has to return with the form open and the drawing still usable, so none of
        // them may be modal.
        EXPECT_FALSE(f->isModal()) << valore;
        // Closed before the next tool opens, so each check concerns a single form.
        f->Unload();
        QApplication::processEvents();
    }
    AzzeraComandiCAD();
    DarePrecedenzaRami = nullptr;
}

TEST_F(Segnaletica, AFourLegRoundaboutWithItsRowsSignsAndLeaders) {
    // Lets each leg draw its give-way row by itself.
    modSegnaleticaAUTO::Registra();
    Anello(60, 4);
    for (int n = 1; n <= 4; ++n) {
        Dati(n, {});
        // The four axes lie at 20, 110, 200 and 290 degrees.
        ASSERT_TRUE(AsseRadiale(n, 20 + 90 * (n - 1)));
        // The row takes its leg number from this caption, so it must be set before each leg is
        // drawn.
        FormufKykRami->lbRamoNum->SetCaption(QString::number(n));
        TipiXDataRamo = {1001, 1000};
        ValoriXDataRamo = {QStringLiteral("KykloCAD - ") + kProgetto, QStringLiteral("Ramo%1").arg(n)};
        AnteprimaInCorso = -1;
        form->frmOpzioni->SetVisible(true);
        DisegnoRamo r;
        DisegnaRamoIn(r, int16_t(n), *form);
        ASSERT_EQ(DisegnoFallito, 0);
    }
    // The rows are done; the signs placed by hand below don't use the hook.
    DarePrecedenzaRami = nullptr;
    std::map<QString, int> righe;
    // Groups the triangles by the second item of their tag, "1000 Ramo1" for the first leg. A
    // triangle without a tag would form a group of its own and break the count of four.
    for (const auto& b : SuLayer(kLayerSegnaletica)) ++righe[XData(b).value(1)];
    ASSERT_EQ(righe.size(), 4u);
    for (auto& [ramo, n] : righe) EXPECT_GE(n, 3) << ramo.toStdString();
    // A roundabout sign before each of two entries, and a speed limit.
    answers = {1, 1, 1};
    // Three signs with four picks each. The symbols of the first and third go to the right of
    // their middle point, the second to the left.
    Risposte(
        QStringLiteral("point 45,25\nangle 200\npoint 50,32\npoint 56,32\n"
                       "point -25,45\nangle 290\npoint -32,50\npoint -40,50\n"
                       "point 60,-10\nangle 200\npoint 66,-18\npoint 72,-18\n"));
    modBLOCCHI::InserisciSegnalePalina(Segnale(QStringLiteral("2ROTATORIA - Fig.II 84 Art.122.dwg")));
    modBLOCCHI::InserisciSegnalePalina(Segnale(kDareP));
    modBLOCCHI::InserisciSegnalePalina(
        Segnale(QStringLiteral("1LIMITE MASSIMO DI VELOCITA 50 KM-H - Fig.II 50 Art.116.dwg")));
    EXPECT_EQ(SuLayer(kLayerLeader).size(), 3u);
    const QString out = Audit(QStringLiteral("segnaletica.dxf"));
    EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
    QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
    // The files LibreCAD reads and writes are this run's own: the same test
    // may run in another process at the same time.
    testsupport::TempDir propri;
    const QString dxf = propri.path() + QStringLiteral("/segnaletica4.dxf");
    server->SaveDocument(server->ActiveDatabase(), dxf);
    EXPECT_TRUE(render::SavePng(render::RenderDrawing(server->ActiveDatabase(), QSize(1400, 1400)),
                                QStringLiteral(KYKLO_BINARY_ROOT "/looks/segnaletica4.png")));
    // A real CAD program reads it.
    QProcess lc;
    // The program inherits the environment of the test, with the offscreen platform set so that it
    // needs no display.
    lc.setProcessEnvironment([] {
        auto e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return e;
    }());
    const QString pdf = propri.path() + QStringLiteral("/segnaletica4.pdf");
    lc.start(QStringLiteral("librecad"),
             {QStringLiteral("dxf2pdf"), QStringLiteral("-a"), QStringLiteral("-o"), pdf, dxf});
    // Also fails when the program couldn't be started at all.
    ASSERT_TRUE(lc.waitForFinished(120000));
    // A PDF of some size is taken as proof that the drawing was read and printed.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    for (const QString& f : {dxf, pdf}) {
        const QString look = QStringLiteral(KYKLO_BINARY_ROOT "/looks/") + QFileInfo(f).fileName();
        // QFile::copy doesn't overwrite an existing file, so the copy of an earlier run goes
        // first.
        QFile::remove(look);
        QFile::copy(f, look);
    }
}

} // namespace
