// The leg step against a drawing host in this process: the leg data behind
// the fields, the arrows, the range checks of every leg, the exit-leg list
// and the axis pick with the controls it unlocks.

#include "rami.h"
#include "wizardtest.h"

#include "cad/legs/beta/KykloCADVerificaBETA.h"
#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/session/CadAutomazione.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/wizard/FaseWizard.h"
#include "cad/wizard/ModificaRotatoria.h"
#include "cad/wizard/ProgettoWizard.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"
#include "cad/wizard/ufKykRami.h"

#include "cadhost/automation/server.h"
#include "cadhost/render/drawingrenderer.h"
#include "common/msgbox.h"
#include "common/regional.h"
#include "platform/registry/vbsettings.h"
#include "platform/testsupport/formtestutil.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cmath>

using namespace kyklocad;
using namespace wizardrami;

namespace {

// A leg that keeps every rule: the defaults of a new project.
void RamoValido(int n) {
    // The entry width has to be greater than the approach width below, 4 against 3. Equal widths
    // already break the rule that relates the two.
    LargIngressoRami.leg(n) = 4;
    LargAccessoRami.leg(n) = 3;
    LungSvasaturaRami.leg(n) = 20;
    AngoloConflittoRami.leg(n) = 10;
    RaggioIngressoRami.leg(n) = 15;
    LargUscitaRami.leg(n) = 4;
    LargStradaUscitaRami.leg(n) = 3;
    RaggioUscitaRami.leg(n) = 15;
    OffsetIsolaRami.leg(n) = 1;
    RaggioSmussoIsolaRami.leg(n) = 1;
    LargIsolaRami.leg(n) = 10;
}

// Each case changes one field of an otherwise valid leg and names the messages that must come
// back. Both their number and their order are checked, so a rule that fires without cause fails
// the test just as a silent one does.
TEST(ErroriRamo, OgniRegolaAiSuoiLimiti) {
    struct Caso {
        const char* nome;
        // Points at the store of the field to change; null leaves the valid leg as it is.
        PerRamo<double>* campo;
        double valore;
        QStringList attesi; // message starts, in order
    };
    // The starts for the entry range and for the entry-approach relation differ only in the
    // capital L of 'Larghezza'. The comparison is case-sensitive, and that letter alone tells the
    // two messages apart.
    const QString li = "La 'larghezza ingresso'", la = "La 'semi larghezza' ingresso", rel = "La 'Larghezza ingresso'",
                  sv = "La 'lunghezza svasatura'", ac = "'L'angolo di conflitto'", lu = "La 'larghezza uscita'",
                  lsu = "La 'semi larghezza' uscita", oi = "'L'offset isola'", rs = "Il 'raggio smusso'",
                  is = "La 'larghezza isola'", ru = "Il 'raggio uscita'", ri = "Il 'raggio di ingresso'";
    // Comparisons such as < and > are false for NaN, so a rule written as "below the minimum or
    // above the maximum" would let it through. The NaN cases pin down that a field without a
    // number is refused.
    const double nan = std::nan("");
    // One value can break two rules. An entry of 3 is under 3.5 and also not greater than the
    // approach of 3, so it gives two messages; an approach of 4 is within its own range and breaks
    // only the relation with the entry of 4.
    const Caso casi[] = {
        {"valid", nullptr, 0, {}},
        {"entry 3.5", &LargIngressoRami, 3.5, {}},
        {"entry 16", &LargIngressoRami, 16, {}},
        {"entry 3.49", &LargIngressoRami, 3.49, {li}},
        {"entry 16.01", &LargIngressoRami, 16.01, {li}},
        {"entry = approach", &LargIngressoRami, 3, {li, rel}},
        {"approach = entry", &LargAccessoRami, 4, {rel}},
        {"approach 1.89", &LargAccessoRami, 1.89, {la}},
        {"approach 12.6", &LargAccessoRami, 12.6, {la, rel}},
        {"flare 0.99", &LungSvasaturaRami, 0.99, {sv}},
        {"flare 9999", &LungSvasaturaRami, 9999, {}},
        {"conflict 0", &AngoloConflittoRami, 0, {ac}},
        {"conflict 0.01", &AngoloConflittoRami, 0.01, {}},
        {"conflict 77", &AngoloConflittoRami, 77, {}},
        {"conflict 77.01", &AngoloConflittoRami, 77.01, {ac}},
        {"conflict empty", &AngoloConflittoRami, nan, {ac}},
        {"exit 3.99", &LargUscitaRami, 3.99, {lu}},
        {"exit road 12.51", &LargStradaUscitaRami, 12.51, {lsu}},
        {"offset 0.09", &OffsetIsolaRami, 0.09, {oi}},
        {"chamfer 3.01", &RaggioSmussoIsolaRami, 3.01, {rs}},
        {"island 1.49", &LargIsolaRami, 1.49, {is}},
        {"exit radius 4", &RaggioUscitaRami, 4, {}},
        {"exit radius 10000", &RaggioUscitaRami, 10000, {ru}},
        {"entry radius 4", &RaggioIngressoRami, 4, {}},
        {"entry radius 3.99", &RaggioIngressoRami, 3.99, {ri}},
        {"entry radius not a number", &RaggioIngressoRami, nan, {ri}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The leg stores are shared by the whole program, so the leg is made valid again for each
        // case; otherwise the bad value of the case before would add its own message.
        RamoValido(2);
        if (c.campo) c.campo->leg(2) = c.valore;
        const QStringList e = ErroriRamo(2);
        // The sizes have to agree before the loop below, which uses the same index in both lists.
        ASSERT_EQ(e.size(), c.attesi.size()) << e.join(" | ").toStdString();
        for (int i = 0; i < e.size(); ++i) EXPECT_TRUE(e[i].startsWith(c.attesi[i])) << e[i].toStdString();
    }
    // Several broken rules: one message each, in the rules' order.
    RamoValido(2);
    // An entry of 20 is over 16 but still greater than the approach of 3, so the relation rule
    // stays silent. With the island and the entry radius that makes three messages, not four.
    LargIngressoRami.leg(2) = 20;
    LargIsolaRami.leg(2) = 31;
    RaggioIngressoRami.leg(2) = 1;
    EXPECT_EQ(ErroriRamo(2).size(), 3);
    EXPECT_EQ(ErroriRamo(2)[0], "La 'larghezza ingresso' non può essere inferiore a 3,50 m. o superiore a 16 m.");
    EXPECT_EQ(ErroriRamo(2)[2], "Il 'raggio di ingresso' non può essere inferiore a 4 m. o superiore a 9999 m.");
}

TEST(TipoLineaCAD, IlTipoDiLineaSecondoIlCADScelto) {
    // The name is matched without regard to case and with text after the year. Only 2011 and 2012
    // give IAcadLine2, and 2014 is back to IAcadLine. A CAD that is not known gives an empty type,
    // which the test of an unknown CAD further down relies on.
    const std::pair<const char*, const char*> casi[] = {
        {"AutoCAD 2004", "IAcadLine"},
        {"autocad 2010 - Italiano", "IAcadLine"},
        {"AutoCAD 2011", "IAcadLine2"},
        {"AutoCAD 2012", "IAcadLine2"},
        {"AutoCAD 2014", "IAcadLine"},
        {"BricsCAD V12", "IAcadLine"},
        {"KykloDraw 1 - Italiano", "IAcadLine"},
        {"", ""},
        {"AutoCAD 2000", ""},
    };
    for (const auto& [scelto, tipo] : casi) EXPECT_EQ(TipoLineaCAD(scelto), tipo) << scelto;
}

// The arrows store the fields of the leg being left and then load those of the leg being entered.
// No range is checked on the way, which lets the user go back and forth with unfinished values;
// the check comes with ControllaTuttiIRami.
TEST_F(Rami, IlPasso3MostraIlPrimoRamoEIFrecciScorronoSenzaControllare) {
    ufKykRami& f = AlPasso3("3");
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.Caption(), "KykloCAD 2014 - Disegno assistito rotatorie   FASE 3 di 3  [Piazza Prova.kyk]");
    EXPECT_EQ(f.lbRamoNum->Caption(), "1");
    EXPECT_EQ(f.tbDenominazione->Text(), DescrRami.leg(1));
    EXPECT_TRUE(f.tbDenominazione->Text().startsWith("A - "));
    // The diameter is not a value of the leg: it is taken over from the second step's form.
    EXPECT_EQ(f.tbDiametroKyk->Text(), FormufKykGEN1->tbDi->Text());
    EXPECT_EQ(f.lbSelRamo->Caption(), "[Selezionare]");
    // Leg 1 has no axis yet, so there is nothing to preview. The checks page, index 2 counted from
    // 0, also stays shut until all the legs have an axis.
    EXPECT_FALSE(f.cbAnteprima->isEnabled());
    EXPECT_FALSE(f.cbAvanti->isEnabled());
    EXPECT_FALSE(f.frmOpzioni->isVisible());
    EXPECT_FALSE(f.MultiPage1->PageEnabled(2));
    // The exit-leg list: "-SELEZIONARE-" and one item per leg.
    ASSERT_EQ(f.cBoxBeta->ListCount(), 4);
    EXPECT_EQ(f.cBoxBeta->List(0), "-SELEZIONARE-");
    EXPECT_EQ(f.cBoxBeta->List(3), "C - " + FormufKykGen->tbDescrRamo3->Text());

    // Previous on leg 1 changes nothing.
    f.cbPrec->Press();
    EXPECT_EQ(f.lbRamoNum->Caption(), "1");
    // An invalid value is stored as it stands, without a message.
    f.tbLargIngresso->SetText("2");
    f.cBoxBeta->SetListIndex(3);
    f.cbSucc->Press();
    EXPECT_EQ(f.lbRamoNum->Caption(), "2");
    EXPECT_TRUE(box.Shown().empty());
    // The 2 is below the minimum of 3.5 and is stored all the same.
    EXPECT_DOUBLE_EQ(LargIngressoRami.leg(1), 2);
    EXPECT_EQ(UscitaBetaRami.leg(1), 3);
    EXPECT_TRUE(f.tbDenominazione->Text().startsWith("B - "));
    // From leg 2 the first press reaches leg 3 and the second has no further leg to go to: the
    // arrows stop at the ends and do not wrap round to leg 1.
    f.cbSucc->Press();
    f.cbSucc->Press();
    EXPECT_EQ(f.lbRamoNum->Caption(), "3");
    f.cbPrec->Press();
    f.cbPrec->Press();
    // Leg 1 gets back the values it was left with, which shows that they were read from the stores
    // and not kept from the last leg shown.
    EXPECT_EQ(f.tbLargIngresso->Text(), "2");
    EXPECT_EQ(f.cBoxBeta->ListIndex(), 3);
    // Choosing the leg itself as its exit clears the choice.
    f.cBoxBeta->SetListIndex(1);
    // Position 1 is leg A, the leg on show. The choice falls back to the placeholder and the store
    // is cleared at once, without an arrow being pressed; it held 3 until here.
    EXPECT_EQ(f.cBoxBeta->ListIndex(), 0);
    EXPECT_EQ(UscitaBetaRami.leg(1), 0);

    // Every leg is checked: the first failing one is shown with its message.
    f.tbLargIngresso->SetText("4");
    // Leg 1 was put right just before. Left at 2, it would be the first failing leg and hide the
    // error that is now set on leg 2.
    f.cbSucc->Press();
    f.tbLargIsola->SetText("40");
    f.cbSucc->Press();
    ASSERT_EQ(f.lbRamoNum->Caption(), "3");
    box.Clear();
    // The check starts with leg 3 on show and has to go back to leg 2, whose island of 40 is over
    // the limit.
    EXPECT_FALSE(f.ControllaTuttiIRami());
    EXPECT_EQ(f.lbRamoNum->Caption(), "2");
    EXPECT_EQ(f.tbLargIsola->Text(), "40");
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.contains("larghezza isola"));
    // The corrected value is only in the field, as no arrow is pressed after it. The check can
    // pass only if it stores the fields of the current leg before it looks at the legs.
    f.tbLargIsola->SetText("10");
    box.Clear();
    EXPECT_TRUE(f.ControllaTuttiIRami());
    EXPECT_TRUE(box.Shown().empty());
}

TEST_F(Rami, IPulsantiDelPasso3PortanoILoroSuggerimenti) {
    AlPasso3("3");
    struct Caso {
        const char* controllo;
        const char* tip;
    };
    // The blanks at the ends of some tips belong to the text and are compared too.
    const Caso casi[] = {
        {"cbAnteprima", " Visualizza una anteprima parziale della rotatoria in fase di progettazione "},
        {"cbAntTOT", " Visualizza una anteprima totale della rotatoria in fase di progettazione "},
        {"cbAvanti", "Conclude la progettazione della rotatoria ed esce dal comando "},
        {"ImageRami1", "Anteprima parametro geometrico"},
        {"ImageRami2", "Anteprima parametro geometrico"},
        {"CommandButton1", "Misura direttamente sul CAD la grandezza mediante due punti di selezione"},
    };
    // The new-roundabout form and the modify form must carry the same tips, so both are looked up
    // by control name.
    for (const bool modifica : {false, true}) {
        ufKykRami& f = FormRamiWizard(modifica);
        for (const Caso& c : casi) {
            const auto* w = f.Find<forms::Control>(QString::fromLatin1(c.controllo));
            ASSERT_NE(w, nullptr) << c.controllo << (modifica ? " (modify)" : "");
            EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.tip)) << c.controllo << (modifica ? " (modify)" : "");
        }
    }
    // The measure look on the diameter row does nothing.
    ufKykRami& f = FormufKykRami.Get();
    // Two answers are queued as bait: a measurement would take them, so a count still at 2 shows
    // that the button asked the drawing for nothing.
    Risposte(QStringLiteral("point 0,0\npoint 1,0\n"));
    f.Find<forms::CommandButton>(QStringLiteral("CommandButton1"))->Press();
    formtest::Pump();
    EXPECT_EQ(doc.Utility().AnswerCount(), 2);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(box.Shown().empty());
}

TEST_F(Rami, ICampiDeiRamiFiltranoITastiPrendonoIPredefinitiEMostranoLaFigura) {
    // The separators hold for the whole program. They are set here so that the expected texts do
    // not depend on the machine's regional settings, and put back at the end for the tests that
    // follow.
    const NumberSeparators prima = ProgramSeparators();
    SetProgramSeparators(NumberSeparators{QChar(u','), QChar(u'.')});
    AlPasso3("3");
    struct Caso {
        const char* campo;
        bool lascia; // typed into (false) or left (true)
        const char* testo;
        const char* tasti;
        const char* dopo;
    };
    // The separator is put in while typing, after one digit in the offset field ("12" becomes
    // "1,2") and after three in the flare field ("1234" becomes "123,4"). On leaving, a lone
    // separator gives way to the default. A plain "0" does so in the entry width but stays in the
    // offset, and "0,0" stays even in the entry width.
    const Caso casi[] = {
        {"tbOffsetIsola", false, "", "12", "1,2"},
        {"tbOffsetIsola", false, "", "1a", "1,"}, // the separator comes before the letter is refused
        {"tbLungSvasatura", false, "", "1234", "123,4"},
        {"tbLargIngresso", true, ",", "", "4,5"},
        {"tbLargIngresso", true, "0", "", "4,5"},
        {"tbLargIngresso", true, "0,0", "", "0,0"},
        {"tbOffsetIsola", true, "", "", "0,8"},
        {"tbOffsetIsola", true, "0", "", "0"},
        {"tbLargIsola", true, ",", "", "5"},
    };
    for (const bool modifica : {false, true}) {
        ufKykRami& f = FormRamiWizard(modifica);
        formtest::ShowActive(f);
        for (const Caso& c : casi) {
            auto* t = f.Find<forms::TextBox>(QString::fromLatin1(c.campo));
            ASSERT_TRUE(t) << c.campo;
            // The entry fields are on page 0 and the island fields on page 1. The right page has
            // to be in front first, as a hidden box cannot take the focus or the keys.
            const bool ingresso = t == f.tbLargIngresso || t == f.tbLungSvasatura;
            f.MultiPage1->SetValue(ingresso ? 0 : 1);
            t->SetMaxLength(0);
            t->SetText(QString::fromUtf8(c.testo));
            t->SetFocus();
            formtest::Pump();
            // The leave rule runs when the focus goes to another box, so a neighbour on the same
            // page takes it. The offset field cannot be its own neighbour and hands over to the
            // island width instead.
            if (c.lascia) {
                (ingresso ? f.tbLargAccesso : t == f.tbOffsetIsola ? f.tbLargIsola : f.tbOffsetIsola)->SetFocus();
                formtest::Pump();
            } else {
                // The caret goes to the end so that the keys are added after the text already
                // there.
                t->SetSelStart(int(t->Text().size()));
                formtest::Type(QString::fromUtf8(c.tasti));
            }
            EXPECT_EQ(t->Text(), QString::fromUtf8(c.dopo))
                << c.campo << " '" << c.testo << "' + '" << c.tasti << "'" << (modifica ? " (modify)" : "");
        }
        // The field pictures: each box its own, in its page's picture.
        f.MultiPage1->SetValue(1);
        // Clicking the entry width afterwards must change only the picture of the first page and
        // leave the exit picture of the second one alone.
        f.tbLargUscita->MouseDown(1, 0, 10, 10);
        f.tbLargIngresso->MouseDown(1, 0, 10, 10);
        EXPECT_TRUE(f.ImageRami2->PicturePath().endsWith("4a.png")) << f.ImageRami2->PicturePath().toStdString();
        // The slash makes the match cover the whole file name; without it a name such as "11.png"
        // would pass too.
        EXPECT_TRUE(f.ImageRami1->PicturePath().endsWith("/1.png")) << f.ImageRami1->PicturePath().toStdString();
        // A measure button writes the distance rounded to two decimals.
        Risposte(QStringLiteral("point 0,0\ndistance 3.456\n"));
        f.Find<forms::CommandButton>(QStringLiteral("cbLargIngresso"))->Press();
        formtest::Pump();
        // 3.456 is rounded to 3.46 and written with the program's decimal comma.
        EXPECT_EQ(f.tbLargIngresso->Text(), "3,46");
        // No answer left over: the measurement has used both the point and the distance.
        EXPECT_EQ(doc.Utility().AnswerCount(), 0);
        EXPECT_TRUE(f.isVisible());
    }
    SetProgramSeparators(prima);
}

TEST_F(Rami, UnaNuovaRotatoriaNonEreditaSceltePrecedentiDegliAssiEDelleUscite) {
    // What the last roundabout of this CAD session left behind.
    for (int i = 1; i <= kMaxRami; ++i) {
        // The stores outlive the forms, so they are filled for all possible legs, as an earlier
        // roundabout would leave them. A new one has to start empty on each leg and not just on
        // the first.
        AngoloAsseRami.leg(i) = QStringLiteral("45");
        UscitaBetaRami.leg(i) = 3;
    }
    ufKykRami& f = AlPasso3("4");
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.tbAsseRamo->Text(), "");
        EXPECT_EQ(f.cBoxBeta->ListIndex(), 0);
        EXPECT_EQ(f.lbSelRamo->Caption(), "[Selezionare]");
        // On leg 4 the press has no further leg to go to, which does no harm as the loop ends
        // there.
        f.cbSucc->Press();
    }
}

TEST_F(Rami, LeSpinDelleCorsieEDelPassoRestanoNeiLimiti) {
    ufKykRami& f = AlPasso3("4");
    // One lane is the lower stop, so the click changes nothing.
    f.SelCorsie->ClickDown();
    EXPECT_EQ(f.tbCorsieIngresso->Text(), "1");
    f.SelCorsie->ClickUp();
    EXPECT_EQ(f.tbCorsieIngresso->Text(), "2");
    EXPECT_TRUE(box.Shown().empty());
    // The answer is queued before the click, because the question comes up while the click is
    // being handled. Going from 1 to 2 lanes asks nothing; going beyond 2 asks, and No keeps the
    // 2.
    box.Push(vbNo);
    f.SelCorsie->ClickUp();
    EXPECT_EQ(f.tbCorsieIngresso->Text(), "2");
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.startsWith("Attenzione!\nIngressi in rotatoria"));
    box.Clear();
    // Only one answer is needed for the two clicks: the first takes the exits from 1 to 2 without
    // a question and the second asks.
    box.Push(vbNo);
    f.SelCorsie2->ClickUp();
    f.SelCorsie2->ClickUp();
    EXPECT_EQ(f.tbCorsieUscita->Text(), "2");
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.startsWith("Attenzione! Uscite rotatoria"));
    // The step runs from 1 to 10, so twelve clicks are more than enough to reach either stop from
    // any value in between.
    for (int i = 0; i < 12; ++i) f.SpinButton1->ClickUp();
    EXPECT_EQ(f.txtStepAngolo->Text(), "10");
    for (int i = 0; i < 12; ++i) f.SpinButton1->ClickDown();
    EXPECT_EQ(f.txtStepAngolo->Text(), "1");
    // The lane counts reach the store of leg 1 when the leg is left.
    f.cbSucc->Press();
    EXPECT_EQ(CorsieIngressoRami.leg(1), 2);
    EXPECT_EQ(CorsieUscitaRami.leg(1), 2);
}

TEST_F(Rami, LAsseDiOgniRamoSbloccaAnteprimaEInfineFine) {
    ufKykRami& f = AlPasso3("3");
    // The axis is picked at 44.6 degrees and the field shows whole degrees, hence 45.
    PrendiAsse(f, 44.6);
    ASSERT_TRUE(f.isVisible());
    EXPECT_TRUE(AsseDefinito(1));
    EXPECT_EQ(f.tbAsseRamo->Text(), "45"); // start on the ring, pointing out
    EXPECT_FALSE(f.lbSelRamo->isVisible());
    EXPECT_TRUE(f.cbAnteprima->isEnabled());
    EXPECT_TRUE(f.frmOpzioni->isVisible());
    // An axis on leg 1 unlocks the preview of that leg only. The end button needs the axes of all
    // three legs.
    EXPECT_FALSE(f.cbAvanti->isEnabled());

    f.cbSucc->Press();
    EXPECT_EQ(AngoloAsseRami.leg(1).toString(), "45");
    // Leg 2 has no axis, so the controls lock again: their state follows the leg on show and not
    // what was unlocked before.
    EXPECT_TRUE(f.lbSelRamo->isVisible());
    EXPECT_EQ(f.lbSelRamo->Caption(), "[Selezionare]");
    EXPECT_FALSE(f.cbAnteprima->isEnabled());
    EXPECT_FALSE(f.frmOpzioni->isVisible());
    EXPECT_EQ(f.tbAsseRamo->Text(), "");
    PrendiAsse(f, 160);
    EXPECT_FALSE(f.cbAvanti->isEnabled());
    f.cbSucc->Press();
    PrendiAsse(f, 280);
    // The third axis is the last one missing, and it opens the end button, the total preview and
    // both check pages together.
    EXPECT_TRUE(f.cbAvanti->isEnabled());
    EXPECT_TRUE(f.cbAntTOT->isEnabled());
    EXPECT_TRUE(f.tbControlloDMBETA->isEnabled());
    EXPECT_TRUE(f.MultiPage1->PageEnabled(2));
    EXPECT_TRUE(f.MultiPage1->PageEnabled(3));
    f.cbPrec->Press();
    EXPECT_FALSE(f.lbSelRamo->isVisible());
    // Going back brings up the angle stored for leg 2, with its prompt hidden again.
    EXPECT_EQ(f.tbAsseRamo->Text(), "160");

    // Picking leg 2 again erases its old axis first: one axis per leg.
    PrendiAsse(f, 150);
    // The axes are counted in the drawing itself, as lines on their own layer. If the old axis of
    // leg 2 had stayed there would be four.
    int assi = 0;
    for (const cad::AcadEntity& e : Entita())
        if (e.ObjectName() == u"AcDbLine" && e.Layer() == u"KYKLO_CAD_ASSI") ++assi;
    EXPECT_EQ(assi, 3);
    // An axis erased in the drawing no longer counts.
    EntitaDi(AssiRami.leg(2)).Delete();
    EXPECT_FALSE(AsseDefinito(2));
}

TEST_F(Rami, SenzaUnCADNotoNessunAsseVale) {
    ufKykRami& f = AlPasso3("3");
    PrendiAsse(f, 0);
    EXPECT_TRUE(AsseDefinito(1));
    // AutoCAD 2000 has an empty line type in TipoLineaCAD. The axis is still in the drawing, but
    // no longer counts as one; the setting is read again at each check, so changing it takes
    // effect at once.
    SaveSetting("KykloCAD 2014", "StartUp", "AutoCAD Scelto", "AutoCAD 2000");
    EXPECT_FALSE(AsseDefinito(1));
    // On leg 1 the press does not change the leg, yet it refreshes the controls, and these now
    // show the axis as missing.
    f.cbPrec->Press();
    EXPECT_TRUE(f.lbSelRamo->isVisible());
    EXPECT_FALSE(f.cbAnteprima->isEnabled());
}

TEST_F(Rami, FineDisegnaTuttiIRamiEChiudeIlWizard) {
    // Each leg count starts a complete wizard from nothing and ends it, so the loop must also
    // clear what the run before left in the drawing and in the stores.
    for (const int rami : {3, 4, 7}) {
        SCOPED_TRACE(rami);
        ufKykRami& f = AlPasso3(QString::number(rami));
        for (int i = 1; i <= rami; ++i) {
            // The axes are spread evenly from 10 degrees: 10, 130 and 250 for three legs, 10, 100,
            // 190 and 280 for four.
            PrendiAsse(f, 10 + 360.0 * (i - 1) / rami);
            if (i < rami) f.cbSucc->Press();
        }
        ASSERT_TRUE(f.cbAvanti->isEnabled());
        box.Clear();
        // This unloads all three forms when it succeeds, so the reference to the form must not be
        // used after it.
        f.cbAvanti->Press();
        formtest::Pump();
        EXPECT_TRUE(box.Shown().empty()) << (box.Shown().empty() ? "" : box.Shown()[0].prompt.toStdString());
        EXPECT_FALSE(FormufKykRami.IsLoaded());
        EXPECT_FALSE(FormufKykGEN1.IsLoaded());
        EXPECT_FALSE(FormufKykGen.IsLoaded());
        // Every leg drawn with its own tag, kerbs on the drawing layer.
        for (int i = 1; i <= rami; ++i) {
            int archi = 0;
            // An arc counts for a leg only through its tag. Legs drawn under a shared or wrong tag
            // would leave one of these counts at zero.
            for (const cad::AcadEntity& e : Entita())
                if (TagDi(e, "Piazza Prova") == QStringLiteral("Ramo%1").arg(i) && e.ObjectName() == u"AcDbArc")
                    ++archi;
            EXPECT_GE(archi, 2) << "leg " << i;
        }
        // The drawing is handed back with layer 0 current and the conflict-angle layer switched
        // off.
        EXPECT_EQ(doc.ActiveLayer().Name(), "0");
        EXPECT_FALSE(doc.Layers().Item("KYKLO_CAD_ANGOLOCONFLITTO").LayerOn());
        // Takes the roundabout out of the drawing and then drops the outer circle, the axes and
        // the links of the leg step. Those would otherwise refer to erased entities when the next
        // leg count begins.
        CancellaRotatoria(QStringLiteral("Piazza Prova"), 9, 0);
        CerchioEsterno.reset();
        for (int i = 1; i <= kMaxRami; ++i) AssiRami.leg(i).reset();
        CollegamentoFaseRami(false) = {};
        box.Clear();
    }
}

TEST_F(Rami, UnSecondoRamoNonValidoFermaFineConIlSuoMessaggio) {
    ufKykRami& f = AlPasso3("3");
    for (int i = 1; i <= 3; ++i) {
        PrendiAsse(f, 30 + 120.0 * (i - 1));
        // The bad radius, 2 where the minimum is 4, is typed before the arrow is pressed and so
        // gets stored for leg 2. The run goes on to leg 3, and the end button has to find an error
        // on a leg that is not on show.
        if (i == 2) f.tbRaggioUscita->SetText("2");
        if (i < 3) f.cbSucc->Press();
    }
    // Counted after the picks, so the three axes are included and only what the end button draws
    // could change the number.
    const size_t prima = Entita().size();
    box.Clear();
    f.cbAvanti->Press();
    formtest::Pump();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt, "Il 'raggio uscita' non può essere inferiore a 4 m. o superiore a 9999 m.");
    EXPECT_EQ(f.lbRamoNum->Caption(), "2");
    EXPECT_EQ(f.tbRaggioUscita->Text(), "2");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Entita().size(), prima); // nothing drawn
    // The total preview checks the same way.
    box.Clear();
    f.cbAntTOT->Press();
    formtest::Pump();
    EXPECT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(Entita().size(), prima);
    // So do "Salva dati" and the traffic program: no save dialog opens.
    for (forms::CommandButton* b : {f.btSalva, f.cmdLinkKYKLO}) {
        // Leg 2 is on show after each refusal. Stepping back to leg 1 first means that finding leg
        // 2 again below proves that this button ran the check.
        f.cbPrec->Press();
        box.Clear();
        b->Press();
        formtest::Pump();
        // The link asks to save first; then the leg's own message.
        ASSERT_FALSE(box.Shown().empty());
        // The last message is the one that matters, since the link button shows its own question
        // before it.
        EXPECT_TRUE(box.Shown().back().prompt.startsWith("Il 'raggio uscita'"));
        EXPECT_TRUE(box.Dialogs().empty());
        EXPECT_EQ(f.lbRamoNum->Caption(), "2");
        EXPECT_TRUE(FormufKykRami.IsLoaded());
    }
}

TEST_F(Rami, DueAnteprimeTotaliDiFilaNonLascianoDoppioni) {
    ufKykRami& f = AlPasso3("4");
    for (int i = 1; i <= 4; ++i) {
        PrendiAsse(f, 20 + 90.0 * (i - 1));
        if (i < 4) f.cbSucc->Press();
    }
    // The preview stays up until the user clicks in the drawing; the queued point is that click.
    Risposte(QStringLiteral("point 0,0\n"));
    f.cbAntTOT->Press();
    formtest::Pump();
    // Everything in the drawing after one preview. The second has to erase what the first drew
    // before it draws again, so the total must come out the same.
    const size_t una = Entita().size();
    Risposte(QStringLiteral("point 0,0\n"));
    f.cbAntTOT->Press();
    formtest::Pump();
    EXPECT_EQ(Entita().size(), una);
    int assi = 0;
    for (const cad::AcadEntity& e : Entita())
        if (e.ObjectName() == u"AcDbLine" && e.Layer() == u"KYKLO_CAD_ASSI") ++assi;
    EXPECT_EQ(assi, 4);
    EXPECT_TRUE(f.isVisible());
    // The partial preview of leg 4 leaves that leg alone drawn.
    Risposte(QStringLiteral("point 0,0\n"));
    f.cbAnteprima->Press();
    formtest::Pump();
    // With the other three legs gone, fewer entities are left than after a total preview.
    EXPECT_LT(Entita().size(), una);
    EXPECT_TRUE(box.Shown().empty());
}

TEST_F(Rami, InclinareESpostareUnRamoPassoAPasso) {
    ufKykRami& f = AlPasso3("3");
    PrendiAsse(f, 0);
    ASSERT_EQ(f.tbAsseRamo->Text(), "0");
    struct Caso {
        bool rotazione, sinistra;
        int passo;
        const char* angolo; // the axis angle shown after the step
        double inizio; // the polar angle of the axis start on the ring, degrees
    };
    // A tilt changes the shown angle and leaves the start where it is: 0, 5, 0, then 355, as 0 - 5
    // wraps below zero. A move changes both by the same step: 355 + 5 shows as 0 with the start at
    // 5, and 10 back gives 350 with the start at -5. The rows build on one another, so their order
    // matters.
    const Caso casi[] = {
        {false, true, 5, "5", 0}, // tilt "+": about the start
        {false, false, 5, "0", 0}, // tilt "-": back
        {false, false, 5, "355", 0}, // past zero
        {true, true, 5, "0", 5}, // move "+": round the ring, keeping the lean
        {true, false, 10, "350", -5}, // move "-" by 10
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.angolo);
        f.txtStepAngolo->SetText(QString::number(c.passo));
        // One click for each step, which shows its result in the drawing before the form comes
        // back.
        Risposte(QStringLiteral("point 0,0\n"));
        // On both spin buttons ClickDown is the "+" direction, which increases the angle, and
        // ClickUp is the "-" direction.
        forms::SpinButton* s = c.rotazione ? f.SpinButtonRotazione : f.SpinButtonAngolo;
        if (c.sinistra)
            s->ClickDown();
        else
            s->ClickUp();
        formtest::Pump();
        EXPECT_TRUE(box.Shown().empty()) << (box.Shown().empty() ? "" : box.Shown()[0].prompt.toStdString());
        EXPECT_EQ(f.tbAsseRamo->Text(), c.angolo);
        ASSERT_TRUE(AsseDefinito(1));
        // The line is fetched again through the store after each step, so the test reads the axis
        // that the leg now has.
        const cad::AcadLine asse(EntitaDi(AssiRami.leg(1)));
        const cad::Point3 p = asse.StartPoint();
        // The ring is centred on (100, 50), so the angle is taken from there and turned from
        // radians into degrees.
        EXPECT_NEAR(std::atan2(p.y - 50, p.x - 100) * 180 / M_PI, c.inizio, 1e-6);
        EXPECT_TRUE(f.isVisible());
    }
}

TEST_F(Rami, IlLucchettoApreEChiudeLAngoloDiConflitto) {
    ufKykRami& f = AlPasso3("3");
    // The conflict angle starts out locked. Pressing cmdBLOCCA enables the field and puts
    // cmdSBLOCCA in its place, and cmdSBLOCCA does the reverse.
    EXPECT_FALSE(f.tbAngoloConflitto->isEnabled());
    f.cmdBLOCCA->Press();
    EXPECT_TRUE(f.tbAngoloConflitto->isEnabled());
    // Visibility is asked relative to the form, so the answer depends on the button's own state
    // and not on whether the form is on the screen.
    EXPECT_FALSE(f.cmdBLOCCA->isVisibleTo(&f));
    EXPECT_TRUE(f.cmdSBLOCCA->isVisibleTo(&f));
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(
        box.Shown()[0].prompt.endsWith("Scelta sconsigliata! La verifica prestazionale potrebbe essere compromessa."));
    EXPECT_EQ(box.Shown()[0].Icon(), vbCritical);
    f.cmdSBLOCCA->Press();
    EXPECT_FALSE(f.tbAngoloConflitto->isEnabled());
    EXPECT_TRUE(f.cmdBLOCCA->isVisibleTo(&f));
    // Still the one message from before: the warning comes with unlocking, and locking again says
    // nothing.
    EXPECT_EQ(box.Shown().size(), 1u);
    // An unlocked field left empty fails the check instead of drawing.
    f.cmdBLOCCA->Press();
    f.tbAngoloConflitto->SetText("");
    box.Clear();
    // The empty field counts as having no number and gives the same message as the "conflict
    // empty" case of the rule table.
    EXPECT_FALSE(f.ControllaTuttiIRami());
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.startsWith("'L'angolo di conflitto'"));
}

// The deflection table as each check shows it: its rows read, then closed,
// as the user closes it.
class TabellaMostrata {
public:
    // The timer runs in whatever event loop is active, so it can read and close the table even
    // while the press that opened it is still waiting. An object of this class has to exist before
    // the button is pressed.
    TabellaMostrata() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            KykloCADVerificaBETA* t = FormKykloCADVerificaBETA.Peek();
            // The table may not exist yet or may be hidden; the next tick looks again.
            if (!t || !t->isVisible()) return;
            ++volte;
            caption = t->Caption();
            // Only the last table shown is kept, while volte goes on counting all of them.
            righe.clear();
            // Rows and columns are read from 1, leaving out row 0 and column 0. A row becomes one
            // text such as "RAMO B|Non selezionata|-|", whose fourth column is empty.
            for (int r = 1; r < t->GRID->Rows(); ++r) {
                QStringList riga;
                for (int c = 1; c <= 4; ++c) riga << t->GRID->TextMatrix(r, c);
                righe << riga.join(u'|');
            }
            // Once hidden, the table fails the visibility test above, so one showing is not
            // counted again at the next tick.
            t->Hide();
        });
        timer_.start(5);
    }
    // Unloads the form so that the next check starts with a new table.
    ~TabellaMostrata() { FormKykloCADVerificaBETA.Unload(); }
    int volte = 0;
    QString caption;
    QStringList righe;

private:
    // Declared last and therefore destroyed first: the timer and its connection are gone before
    // the members that the lambda writes to.
    QTimer timer_;
};

// Each call of the beta drawing: its mode, the current leg and the list
// position the form shows it, passed on to the drawing.
struct ChiamateBeta {
    explicit ChiamateBeta(ufKykRami& f) {
        // Takes the place of the form's drawing hook. The lambda holds a pointer to this object,
        // which therefore has to live as long as the form may still draw through it.
        f.DisegnaBeta = [this](int16_t& modo, FormBeta& fb) {
            // An entry such as "1:3>1" reads as mode 1, leg 3 on show, exit list at position 1.
            chiamate << QStringLiteral("%1:%2>%3").arg(modo).arg(fb.lbRamoNum->Caption()).arg(fb.cBoxBeta->ListIndex());
            // The call is passed on, so the angles are really drawn and the table has values to
            // show.
            DisegnaAngoliBeta(modo, fb);
        };
    }
    QStringList chiamate;
};

class RamiVerifica : public Rami {
protected:
    void SetUp() override {
        Rami::SetUp();
        // A leg form another test left shown would carry its state here.
        FormufKykRami.Unload();
    }
    // The leg step of `rami` legs with every axis picked, back on leg 1.
    ufKykRami& ConAssi(int rami) {
        // The picks move forward leg by leg and end on the last one, after which the arrow goes
        // back to leg 1. Messages shown on the way are dropped, so a test that counts messages
        // starts from zero.
        ufKykRami& f = AlPasso3(QString::number(rami));
        for (int i = 1; i <= rami; ++i) {
            PrendiAsse(f, 10 + 360.0 * (i - 1) / rami);
            if (i < rami) f.cbSucc->Press();
        }
        while (f.lbRamoNum->Caption() != "1") f.cbPrec->Press();
        box.Clear();
        return f;
    }
    int SuLayer(const QString& layer) {
        int k = 0;
        for (const cad::AcadEntity& e : Entita())
            if (e.Layer() == layer) ++k;
        return k;
    }
};

TEST_F(RamiVerifica, IControlliDellePagineDiVerifica) {
    ufKykRami& f = AlPasso3("3");
    // These six controls appear and vanish with the tick box. Whether the buttons among them can
    // be pressed is a separate matter, decided by the axes, and the test goes through the
    // combinations of the two.
    const std::vector<forms::Control*> deflessione = {
        f.FrameDM, f.ImageKykDM, f.tbControlloDMBETA, f.tbControlloDMBETATot, f.cbSuggerimento, f.CheckBoxFVAL};
    for (forms::Control* c : deflessione) EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
    EXPECT_TRUE(f.ImageDM->HasPicture());
    EXPECT_TRUE(f.Image1->HasPicture());
    EXPECT_FALSE(f.cmdBLOCCA->Button()->icon().isNull());
    EXPECT_FALSE(f.cmdSBLOCCA->Button()->icon().isNull());
    // Ticked before every leg has its axis: shown, the three buttons greyed.
    f.CheckBoxDM->SetValue(1);
    for (forms::Control* c : deflessione) EXPECT_TRUE(c->Visible()) << c->Name().toStdString();
    EXPECT_FALSE(f.tbControlloDMBETA->isEnabled());
    EXPECT_FALSE(f.tbControlloDMBETATot->isEnabled());
    EXPECT_FALSE(f.cbSuggerimento->isEnabled());
    EXPECT_TRUE(f.CmdDM->Visible());
    for (int i = 1; i <= 3; ++i) {
        PrendiAsse(f, 30 + 120.0 * (i - 1));
        if (i < 3) f.cbSucc->Press();
    }
    // The last axis enables the button while the box is still ticked, with no need to tick it
    // again.
    EXPECT_TRUE(f.tbControlloDMBETA->isEnabled());
    // Unticked: hidden although available.
    f.CheckBoxDM->SetValue(0);
    for (forms::Control* c : deflessione) EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
    // Unticking hides the button but does not take back what the axes have unlocked.
    EXPECT_TRUE(f.tbControlloDMBETA->isEnabled());

    // The check pages put the mask where the axis row was, the parameter
    // pages bring the row and the options back.
    const std::vector<forms::Control*> riga = {f.Label22, f.tbAsseRamo, f.Label23, f.cbAsseRamo, f.frmOpzioni};
    // The pages can be selected only because all three axes have been picked above.
    for (int pagina : {2, 3}) {
        ASSERT_TRUE(f.MultiPage1->SetValue(pagina));
        for (forms::Control* c : riga) EXPECT_FALSE(c->Visible()) << pagina << c->Name().toStdString();
        EXPECT_TRUE(f.labelMASK->Visible());
    }
    for (int pagina : {1, 0}) {
        ASSERT_TRUE(f.MultiPage1->SetValue(pagina));
        for (forms::Control* c : riga) EXPECT_TRUE(c->Visible()) << pagina << c->Name().toStdString();
        EXPECT_FALSE(f.labelMASK->Visible());
    }
    // The options explained on pages 1 and 2.
    f.InfoR1->Press();
    // One press sets the picture of both pages, so the explanation is there whichever of them is
    // in front.
    EXPECT_TRUE(f.ImageRami1->PicturePath().endsWith("R1.png"));
    EXPECT_TRUE(f.ImageRami2->PicturePath().endsWith("R1.png"));
    f.InfoR2->Press();
    EXPECT_TRUE(f.ImageRami2->PicturePath().endsWith("R2.png"));
    // The guidance and the decree table answer over the form, which stays shown.
    box.Clear();
    f.cbSuggerimento->Press();
    f.cbDM->Press();
    ASSERT_EQ(box.Shown().size(), 2u);
    EXPECT_TRUE(box.Shown()[0].prompt.startsWith("In caso di angolo \"Beta\" < 45°"));
    EXPECT_TRUE(box.Shown()[0].prompt.contains(" - Ridurre Raggio Uscita"));
    EXPECT_TRUE(box.Shown()[1].prompt.contains("D.M. 19.04.06"));
    EXPECT_TRUE(f.isVisible());
    // The decree from pages 3 and 4, the guide from "?": here neither is installed.
    box.Clear();
    // Each button gives a message naming the document it could not open, and the form stays in
    // use.
    for (forms::CommandButton* b : {f.CmdDM, f.CommandButton2, f.cbHelp}) b->Press();
    ASSERT_EQ(box.Shown().size(), 3u);
    EXPECT_TRUE(box.Shown()[0].prompt.contains("DM19-04-06.pdf"));
    EXPECT_TRUE(box.Shown()[1].prompt.contains("DM19-04-06.pdf"));
    EXPECT_TRUE(box.Shown()[2].prompt.contains("UserGuide.Pdf"));
    EXPECT_TRUE(f.isVisible());
}

TEST_F(RamiVerifica, LaVerificaSingolaDisegnaOgniRamoEMostraLaTabella) {
    ufKykRami& f = ConAssi(3);
    ChiamateBeta beta(f);
    f.CheckBoxDM->SetValue(1);
    // Leg 1 goes straight on to C, leg 2 has no exit, leg 3 turns into A.
    f.cBoxBeta->SetListIndex(3);
    // The arrows store the exits of legs 1 and 2. Leg 3's choice is only in the list when the
    // check is pressed, so the check has to store it as well.
    f.cbSucc->Press();
    f.cBoxBeta->SetListIndex(0);
    f.cbSucc->Press();
    f.cBoxBeta->SetListIndex(1);
    {
        TabellaMostrata tabella;
        f.tbControlloDMBETA->Press();
        formtest::Pump();
        // The single check calls the drawing just once, in mode 1, for the leg on show, yet the
        // table has a row for each of the three legs.
        EXPECT_EQ(beta.chiamate, QStringList{"1:3>1"});
        ASSERT_EQ(tabella.volte, 1);
        EXPECT_EQ(tabella.caption, " KykloCAD - Verifica singola deflessione");
        ASSERT_EQ(tabella.righe.size(), 3);
        EXPECT_TRUE(tabella.righe[0].startsWith("RAMO A|RAMO C|")) << tabella.righe[0].toStdString();
        // A leg without an exit still gets its row, with fixed text and no angle.
        EXPECT_EQ(tabella.righe[1], "RAMO B|Non selezionata|-|");
        EXPECT_TRUE(tabella.righe[2].startsWith("RAMO C|RAMO A|")) << tabella.righe[2].toStdString();
        std::cout << "single check: " << tabella.righe.join(" / ").toStdString() << std::endl;
    }
    EXPECT_TRUE(box.Shown().empty()) << (box.Shown().empty() ? "" : box.Shown()[0].prompt.toStdString());
    EXPECT_GT(SuLayer("KYKLO_CAD_BANCHINA"), 0);
    EXPECT_TRUE(f.isVisible());

    // With no exit chosen anywhere: the legs and shoulders again, no angle.
    for (int i = 1; i <= 3; ++i) UscitaBetaRami.leg(i) = 0;
    f.cBoxBeta->SetListIndex(0);
    TabellaMostrata vuota;
    f.tbControlloDMBETA->Press();
    formtest::Pump();
    ASSERT_EQ(vuota.righe.size(), 3);
    for (const QString& r : vuota.righe) EXPECT_TRUE(r.endsWith("|Non selezionata|-|")) << r.toStdString();
    int quote = 0;
    // A dimension left on this layer would be an angle from the first check that was not erased.
    for (const cad::AcadEntity& e : Entita())
        if (e.Layer() == "KYKLO_CAD_ANGOLOBETA" && e.ObjectName().contains("Dimension")) ++quote;
    EXPECT_EQ(quote, 0);
    EXPECT_GT(SuLayer("KYKLO_CAD_BANCHINA"), 0);
}

TEST_F(RamiVerifica, LaVerificaTotalePassaOgniCoppiaERitornaAlRamoDiPrima) {
    for (const int rami : {3, 7}) {
        SCOPED_TRACE(rami);
        ufKykRami& f = ConAssi(rami);
        ChiamateBeta beta(f);
        f.CheckBoxDM->SetValue(1);
        // Every leg's own choice, and leg 2 current with an unstored choice.
        f.cbSucc->Press();
        ASSERT_EQ(f.lbRamoNum->Caption(), "2");
        // Gives each leg the next one as its exit, and the last leg the first: for three legs 1 to
        // 2, 2 to 3 and 3 to 1. No leg gets itself, which the form would clear.
        for (int i = 1; i <= rami; ++i) UscitaBetaRami.leg(i) = int16_t(i % rami + 1);
        // The stores were written directly, so the form is reloaded before the list is changed;
        // the new choice of leg 2 then differs from the stored one, 1 against 3.
        f.MostraDatiRamo(2);
        f.cBoxBeta->SetListIndex(1);
        const QString campo = f.tbLargIngresso->Text();
        TabellaMostrata tabella;
        f.tbControlloDMBETATot->Press();
        formtest::Pump();
        QStringList attese, righe;
        // Builds the pairs in the order expected of the check: entry leg by entry leg, with each
        // other leg as the exit. Three legs give 3 * 2 = 6 pairs and seven give 7 * 6 = 42.
        for (int e = 1; e <= rami; ++e)
            for (int u = 1; u <= rami; ++u)
                if (u != e) {
                    attese << QStringLiteral("3:%1>%2").arg(e).arg(u);
                    righe << QStringLiteral("RAMO %1|RAMO %2").arg(QChar(u'A' + e - 1)).arg(QChar(u'A' + u - 1));
                }
        EXPECT_EQ(beta.chiamate, attese);
        ASSERT_EQ(tabella.volte, 1);
        EXPECT_EQ(tabella.caption, " KykloCAD - Verifica totale deflessione");
        ASSERT_EQ(tabella.righe.size(), rami * (rami - 1));
        int misurate = 0;
        for (int r = 0; r < righe.size(); ++r) {
            EXPECT_TRUE(tabella.righe[r].startsWith(righe[r] + u'|')) << tabella.righe[r].toStdString();
            // A pair without a measured angle has "-" in the third column. Not all pairs need an
            // angle, but at least one must have been measured.
            if (!tabella.righe[r].contains("|-|")) ++misurate;
        }
        EXPECT_GT(misurate, 0);
        EXPECT_TRUE(box.Shown().empty()) << (box.Shown().empty() ? "" : box.Shown()[0].prompt.toStdString());
        // Back on leg 2 with its fields and the position it had; the stored
        // choices as they were, leg 2's own now stored.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.lbRamoNum->Caption(), "2");
        EXPECT_EQ(f.tbLargIngresso->Text(), campo);
        EXPECT_EQ(f.cBoxBeta->ListIndex(), 1);
        EXPECT_EQ(UscitaBetaRami.leg(2), 1);
        for (int i = 1; i <= rami; ++i)
            if (i != 2) {
                // The check moves the form and its exit list through all the pairs, and none of
                // those passing positions may end up in the stores.
                EXPECT_EQ(UscitaBetaRami.leg(i), i % rami + 1) << "leg " << i;
            }
        // Unloads the wizard and clears the drawing and the axes, so that seven legs do not start
        // on top of three.
        FormufKykGen.Unload();
        CancellaRotatoria(QStringLiteral("Piazza Prova"), 9, 0);
        CerchioEsterno.reset();
        for (int i = 1; i <= kMaxRami; ++i) AssiRami.leg(i).reset();
        box.Clear();
    }
}

TEST_F(RamiVerifica, UnRamoErratoOIndisegnabileFermaLeVerifiche) {
    ufKykRami& f = ConAssi(4);
    ChiamateBeta beta(f);
    f.CheckBoxDM->SetValue(1);
    // Leg 2 out of range: shown with its message, nothing drawn, no table.
    f.cbSucc->Press();
    f.tbLargIsola->SetText("40");
    // Stores the bad island of leg 2 and moves on to leg 3, so the check has to come back to show
    // the leg at fault.
    f.cbSucc->Press();
    const size_t prima = Entita().size();
    for (forms::CommandButton* b : {f.tbControlloDMBETA, f.tbControlloDMBETATot}) {
        SCOPED_TRACE(b->Name().toStdString());
        box.Clear();
        TabellaMostrata tabella;
        b->Press();
        formtest::Pump();
        ASSERT_EQ(box.Shown().size(), 1u);
        EXPECT_TRUE(box.Shown()[0].prompt.startsWith("La 'larghezza isola'"));
        EXPECT_EQ(f.lbRamoNum->Caption(), "2");
        EXPECT_EQ(tabella.volte, 0);
        EXPECT_EQ(Entita().size(), prima);
        EXPECT_TRUE(beta.chiamate.isEmpty());
        // Back to leg 3, so that the second button also starts away from the failing leg.
        f.cbSucc->Press();
    }
    // Leg 3's axis erased: the legs of this run go again, no angle, no table.
    f.cbPrec->Press();
    // Put right in the field alone; the check stores it first, so from here on the missing axis is
    // the only thing wrong.
    f.tbLargIsola->SetText("10");
    EntitaDi(AssiRami.leg(3)).Delete();
    for (forms::CommandButton* b : {f.tbControlloDMBETA, f.tbControlloDMBETATot}) {
        SCOPED_TRACE(b->Name().toStdString());
        box.Clear();
        TabellaMostrata tabella;
        b->Press();
        formtest::Pump();
        ASSERT_FALSE(box.Shown().empty());
        // The last message is compared because others may come before it.
        EXPECT_EQ(box.Shown().back().prompt, "Parametri errati!");
        EXPECT_EQ(tabella.volte, 0);
        EXPECT_TRUE(beta.chiamate.isEmpty());
        for (int i = 1; i <= 4; ++i) {
            int archi = 0;
            for (const cad::AcadEntity& e : Entita())
                if (TagDi(e, "Piazza Prova") == QStringLiteral("Ramo%1").arg(i) && e.ObjectName() == u"AcDbArc")
                    ++archi;
            // Legs 1 and 2 can be drawn, yet they must not stay either: a failed run leaves no
            // arcs of any leg behind.
            EXPECT_EQ(archi, 0) << "leg " << i;
        }
        EXPECT_TRUE(f.isVisible());
    }
}

TEST_F(RamiVerifica, LaVistaDiVisibilitaAttendeIlClicESistemaILayer) {
    ufKykRami& f = ConAssi(3);
    // Both layers start in the opposite state to the one expected at the end, so the checks below
    // cannot pass by chance.
    doc.Layers().Item("KYKLO_CAD_ANGOLOBETA").SetLayerOn(false);
    doc.Layers().Item("KYKLO_CAD_ANGOLOCONFLITTO").SetLayerOn(true);
    // One click ends the view: the preview itself waits for none.
    Risposte(QStringLiteral("point 0,0\n"));
    f.CommandButton3->Press();
    formtest::Pump();
    // One answer was queued and one was used. A second wait, by the preview itself, would have
    // found no answer.
    EXPECT_EQ(doc.Utility().AnswerCount(), 0);
    EXPECT_TRUE(box.Shown().empty()) << (box.Shown().empty() ? "" : box.Shown()[0].prompt.toStdString());
    for (int i = 1; i <= 3; ++i) {
        int archi = 0;
        for (const cad::AcadEntity& e : Entita())
            if (TagDi(e, "Piazza Prova") == QStringLiteral("Ramo%1").arg(i) && e.ObjectName() == u"AcDbArc") ++archi;
        EXPECT_GE(archi, 2) << "leg " << i;
    }
    EXPECT_FALSE(doc.Layers().Item("KYKLO_CAD_VISIBILITA").LayerOn());
    EXPECT_FALSE(doc.Layers().Item("KYKLO_CAD_ANGOLOCONFLITTO").LayerOn());
    EXPECT_TRUE(doc.Layers().Item("KYKLO_CAD_ANGOLOBETA").LayerOn());
    // The flag is set back when the view ends. The failing run below must do the same, or later
    // previews would still take the view to be active.
    EXPECT_EQ(VistaVisibilitaAttiva, 0);
    EXPECT_TRUE(f.isVisible());
    // A preview that cannot draw a leg: its message, no click wait.
    doc.Layers().Item("KYKLO_CAD_ANGOLOBETA").SetLayerOn(false);
    EntitaDi(AssiRami.leg(2)).Delete();
    Risposte(QStringLiteral("point 0,0\n"));
    f.CommandButton3->Press();
    formtest::Pump();
    // The click is still queued: with a leg that cannot be drawn there is no view to end, so none
    // was asked for.
    EXPECT_EQ(doc.Utility().AnswerCount(), 1);
    ASSERT_FALSE(box.Shown().empty());
    EXPECT_EQ(box.Shown().back().prompt, "Parametri errati!");
    EXPECT_TRUE(doc.Layers().Item("KYKLO_CAD_ANGOLOBETA").LayerOn());
    EXPECT_EQ(VistaVisibilitaAttiva, 0);
    EXPECT_TRUE(f.isVisible());
    // The unused click is dropped, or the next wait for a point would take it.
    doc.Utility().ClearAnswers();
}

} // namespace

TEST_F(RamiModifica, LeAnteprimeRidisegnanoOgniRamoSenzaDoppioniDegliAssi) {
    ufKykRami& m = Modifica(4);
    // Counted before the first preview, as the modify form starts from a finished roundabout.
    // Redrawing has to end with the same number of shoulder entities.
    const int banchina = SuLayer("KYKLO_CAD_BANCHINA");
    ASSERT_GT(banchina, 0);
    // Leg 2 was picked again but its axis has since gone: drawn on its points.
    RamiModificati.leg(2) = -1;
    EntitaDi(AssiRami.leg(2)).Delete();
    // The second round is the one that would show duplicates, because it redraws what the first
    // has just drawn.
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        Risposte(QStringLiteral("point 0,0\n"));
        m.cbAntTOT->Press();
        formtest::Pump();
        EXPECT_TRUE(box.Shown().empty()) << (box.Shown().empty() ? "" : box.Shown()[0].prompt.toStdString());
        EXPECT_EQ(SuLayer("KYKLO_CAD_ASSI", "AcDbLine"), 4);
        for (int i = 1; i <= 4; ++i) EXPECT_GE(ArchiDelRamo(i), 2) << "leg " << i;
        EXPECT_EQ(SuLayer("KYKLO_CAD_BANCHINA"), banchina);
        EXPECT_TRUE(m.isVisible());
        // A total preview that succeeds enables the end button and takes away the mask over the
        // leg options.
        EXPECT_TRUE(m.cbAvanti->isEnabled());
        EXPECT_FALSE(m.labelMaskOpzRamo->isVisible());
    }
    // The partial preview of an unchanged leg: one axis still, that leg alone.
    m.lbSelRamo->SetCaption(QStringLiteral("[Non modificato]"));
    Risposte(QStringLiteral("point 0,0\n"));
    m.cbAnteprima->Press();
    formtest::Pump();
    EXPECT_TRUE(box.Shown().empty());
    // The axes of all four legs stay in the drawing although the arcs of the others are gone.
    EXPECT_EQ(SuLayer("KYKLO_CAD_ASSI", "AcDbLine"), 4);
    EXPECT_GE(ArchiDelRamo(1), 2);
    EXPECT_EQ(ArchiDelRamo(3), 0);
    // Through the recover command's hook the same preview answers.
    ModificaDaBackup = -1;
    ASSERT_TRUE(AnteprimaTotaleModifica);
    EXPECT_TRUE(AnteprimaTotaleModifica()); // no click wait on a backup
    EXPECT_TRUE(m.isVisible());
    ModificaDaBackup = 0;
}

TEST_F(RamiModifica, UnRamoCheNonSiDisegnaFermaLAnteprimaSulSuoRamo) {
    ufKykRami& m = Modifica(4);
    const int banchina = SuLayer("KYKLO_CAD_BANCHINA");
    // Leg 3's stored points miss the ring and no new pick can be had.
    AsseX1Rami.leg(3) = 1000;
    AsseY1Rami.leg(3) = 1000;
    AsseX2Rami.leg(3) = 1010;
    AsseY2Rami.leg(3) = 1000;
    m.cbAntTOT->Press();
    formtest::Pump();
    ASSERT_FALSE(box.Shown().empty());
    EXPECT_EQ(box.Shown().back().prompt, "[Ramo 3]: Parametri errati!");
    EXPECT_EQ(m.lbRamoNum->Caption(), "3");
    EXPECT_FALSE(m.cbAvanti->isEnabled());
    EXPECT_TRUE(m.isVisible());
    // The legs are redrawn in order, and those before the failing one stay. The checks of the
    // new-roundabout form differ here: they take back the legs they have drawn.
    EXPECT_GE(ArchiDelRamo(2), 2);
    EXPECT_EQ(ArchiDelRamo(3), 0);
    EXPECT_EQ(ArchiDelRamo(4), 0); // the legs after it are not drawn
    EXPECT_LT(SuLayer("KYKLO_CAD_BANCHINA"), banchina); // nor the shoulder arcs
    // Called through the hook, the same failure is reported as false, so the caller can tell that
    // the preview did not succeed.
    EXPECT_FALSE(AnteprimaTotaleModifica());
}

TEST_F(RamiModifica, FineDisegnaEChiudeAncheSullaCopiaDiBackup) {
    for (const int16_t backup : {int16_t(0), int16_t(-1)}) {
        SCOPED_TRACE(backup);
        ufKykRami& m = Modifica(3);
        ModificaDaBackup = backup;
        // The end button normally opens after a total preview. Enabling it by hand tests that it
        // draws the legs itself.
        m.cbAvanti->SetEnabled(true);
        m.cbAvanti->Press();
        formtest::Pump();
        EXPECT_TRUE(box.Shown().empty()) << (box.Shown().empty() ? "" : box.Shown()[0].prompt.toStdString());
        EXPECT_FALSE(FormufKykRami_MODIFICA.IsLoaded());
        for (int i = 1; i <= 3; ++i) EXPECT_GE(ArchiDelRamo(i), 2) << "leg " << i;
        EXPECT_EQ(SuLayer("KYKLO_CAD_ASSI", "AcDbLine"), 3);
        EXPECT_EQ(doc.ActiveLayer().Name(), "0");
        EXPECT_FALSE(doc.Layers().Item("KYKLO_CAD_ANGOLOCONFLITTO").LayerOn());
        // Set back before the cleaning and the next round, since the other tests expect an
        // ordinary drawing.
        ModificaDaBackup = 0;
        // The end button has unloaded only the modify form for certain, so the three forms of the
        // new-roundabout wizard are unloaded here.
        FormufKykGen.Unload();
        FormufKykGEN1.Unload();
        FormufKykRami.Unload();
        CancellaRotatoria(QStringLiteral("Piazza Prova"), 9, 0);
        CerchioEsterno.reset();
        for (int i = 1; i <= kMaxRami; ++i) AssiRami.leg(i).reset();
        box.Clear();
    }
}

TEST_F(RamiModifica, IlSegnoDelRamoSegueIlRamoMostrato) {
    ufKykRami& m = Modifica(4);
    // Leg 1 picked again; leg 2's stored entry width breaks its rule.
    PrendiAsse(m, 20);
    ASSERT_EQ(m.lbSelRamo->Caption(), "[Modificato]");
    // Written straight into the store because leg 2 is not on show; 17 is over the limit of 16.
    LargIngressoRami.leg(2) = 17;
    box.Clear();
    m.cbAntTOT->Press();
    formtest::Pump();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(m.lbRamoNum->Caption(), "2");
    // The refusal moves the form from a changed leg to an unchanged one. The mark has to be worked
    // out for leg 2 and not carried over from leg 1.
    EXPECT_EQ(m.lbSelRamo->Caption(), "[Non modificato]");
    EXPECT_EQ(m.lbSelRamo->ForeColor(), forms::RGB(255, 0, 0));
    // The mark keeps the label transparent over the frame, green or red.
    m.cbPrec->Press();
    EXPECT_EQ(m.lbSelRamo->Caption(), "[Modificato]");
    EXPECT_EQ(m.lbSelRamo->ForeColor(), forms::RGB(0, 192, 0));
    // A label that fills its own background would paint a box over the frame, and setting the
    // colour must not switch that on.
    EXPECT_FALSE(m.lbSelRamo->LabelWidget()->autoFillBackground());
    m.cbSucc->Press();
    EXPECT_FALSE(m.lbSelRamo->LabelWidget()->autoFillBackground());
}

TEST_F(RamiModifica, UnPassoSegnaIlRamoEResisteAllAnteprimaTotale) {
    ufKykRami& m = Modifica(3);
    Risposte(QStringLiteral("point 0,0\n"));
    // The first preview is only there to take the mask off the leg options, which the step below
    // needs.
    m.cbAntTOT->Press();
    formtest::Pump();
    ASSERT_FALSE(m.labelMaskOpzRamo->isVisible());
    // The angle is read from the line itself, with its decimals, because the field shows only
    // whole degrees.
    const double prima = cad::AcadLine(EntitaDi(AssiRami.leg(1))).Angle() * 180 / M_PI;
    Risposte(QStringLiteral("point 0,0\n"));
    m.SpinButtonAngolo->ClickDown();
    formtest::Pump();
    EXPECT_EQ(m.lbSelRamo->Caption(), "[Modificato]");
    EXPECT_EQ(m.lbSelRamo->ForeColor(), forms::RGB(0, 192, 0));
    EXPECT_EQ(RamiModificati.leg(1), -1);
    // The step is left at its initial value, 5 degrees, and ClickDown adds it.
    EXPECT_EQ(m.tbAsseRamo->Text(), QString::number(vb::Round(prima + 5, 0)));
    // The next total preview keeps the turned axis.
    Risposte(QStringLiteral("point 0,0\n"));
    m.cbAntTOT->Press();
    formtest::Pump();
    EXPECT_TRUE(box.Shown().empty()) << (box.Shown().empty() ? "" : box.Shown()[0].prompt.toStdString());
    // The tolerance is far finer than a degree: the axis has to be redrawn at its exact angle, not
    // at the rounded one in the field. A preview that went back to the stored points would give
    // the old angle.
    EXPECT_NEAR(cad::AcadLine(EntitaDi(AssiRami.leg(1))).Angle() * 180 / M_PI, prima + 5, 1e-6);
    EXPECT_EQ(m.tbAsseRamo->Text(), QString::number(vb::Round(prima + 5, 0)));
}

TEST_F(RamiModifica, UnaFineRifiutataNonChiudeLAnteprimaSeguente) {
    ufKykRami& m = Modifica(3);
    m.cbSucc->Press();
    m.tbLargIngresso->SetText(QStringLiteral("17"));
    m.cbAvanti->SetEnabled(true);
    m.cbAvanti->Press();
    formtest::Pump();
    ASSERT_EQ(box.Shown().size(), 1u);
    ASSERT_TRUE(FormufKykRami_MODIFICA.IsLoaded());
    // The end button uses this flag to have the wizard closed after drawing. After a refusal it
    // has to be 0 again, or the next total preview would be taken for the end and close the form.
    EXPECT_EQ(FineModifica, 0);
    // Put right, the total preview is a preview again: one click, the wizard open.
    m.tbLargIngresso->SetText(QStringLiteral("4"));
    Risposte(QStringLiteral("point 0,0\n"));
    m.cbAntTOT->Press();
    formtest::Pump();
    EXPECT_TRUE(FormufKykRami_MODIFICA.IsLoaded());
    EXPECT_TRUE(m.isVisible());
    // The click was used, so this really was a preview waiting for the user and not an end run.
    EXPECT_EQ(doc.Utility().AnswerCount(), 0);
}

TEST_F(RamiModifica, LeVerificheDelModuloDiModificaRestanoNelWizard) {
    ufKykRami& m = Modifica(3);
    ChiamateBeta beta(m);
    m.CheckBoxDM->SetValue(1);
    // The checks are open once the total preview has drawn every leg.
    EXPECT_FALSE(m.MultiPage1->PageEnabled(2));
    Risposte(QStringLiteral("point 0,0\n"));
    m.cbAntTOT->Press();
    formtest::Pump();
    ASSERT_TRUE(m.tbControlloDMBETATot->isEnabled());
    ASSERT_TRUE(m.MultiPage1->PageEnabled(2));
    {
        TabellaMostrata tabella;
        m.tbControlloDMBETATot->Press();
        formtest::Pump();
        // The hook is the same on both forms, and so are the mode and the order of the pairs:
        // three legs give six calls, and the table has as many rows.
        EXPECT_EQ(beta.chiamate, (QStringList{"3:1>2", "3:1>3", "3:2>1", "3:2>3", "3:3>1", "3:3>2"}));
        EXPECT_EQ(tabella.volte, 1);
        EXPECT_EQ(tabella.righe.size(), 6);
    }
    EXPECT_TRUE(box.Shown().empty()) << (box.Shown().empty() ? "" : box.Shown()[0].prompt.toStdString());
    EXPECT_TRUE(FormufKykRami_MODIFICA.IsLoaded());
    EXPECT_TRUE(m.isVisible());
    // The check redraws the legs without asking for the end, so the form stays loaded and the arcs
    // and the three axes are all there afterwards.
    EXPECT_EQ(FineModifica, 0);
    for (int i = 1; i <= 3; ++i) EXPECT_GE(ArchiDelRamo(i), 2) << "leg " << i;
    EXPECT_EQ(SuLayer("KYKLO_CAD_ASSI", "AcDbLine"), 3);
    // The visibility view through the modify form's total preview: one click.
    Risposte(QStringLiteral("point 0,0\n"));
    m.CommandButton3->Press();
    formtest::Pump();
    // The preview inside the view must leave the click to the view; the single answer has been
    // used and none was missing.
    EXPECT_EQ(doc.Utility().AnswerCount(), 0);
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(SuLayer("KYKLO_CAD_ASSI", "AcDbLine"), 3);
    // The view leaves the beta layer on and its own layer off, as it does from the new-roundabout
    // form.
    EXPECT_TRUE(doc.Layers().Item("KYKLO_CAD_ANGOLOBETA").LayerOn());
    EXPECT_FALSE(doc.Layers().Item("KYKLO_CAD_VISIBILITA").LayerOn());
}
