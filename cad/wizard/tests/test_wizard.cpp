// Steps 1 and 2 of the wizard against a drawing host in this process: the
// general data, the ring's fields and rules, the centre pick, the preview,
// measuring, the same-name protection, the cancel and the requests that get
// no answer.

#include "passi.h"
#include "wizardtest.h"

#include "cad/ring/KykloCAD_Anello.h"
#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/session/CadAutomazione.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"
#include "cad/wizard/FaseWizard.h"
#include "cad/wizard/ProgettoWizard.h"
#include "cad/wizard/modCONTROLLO.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"

#include "cadhost/automation/server.h"
#include "cadhost/render/drawingrenderer.h"
#include "common/msgbox.h"
#include "common/regional.h"
#include "platform/testsupport/formtestutil.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>

using namespace kyklocad;
using namespace wizardpassi;

namespace {

// Walks one project from step 1 to the hand-over to the leg phase, once per number format. The
// forms, ring values and host drawing outlive a pass, so the end of the loop body has to undo what
// the pass left behind before the other format starts.
TEST_F(Wizard, DalPasso1AllaSceltaDelCentroEAllAnteprimaInEntrambiIFormati) {
    for (const NumberSeparators& s : {kVirgola, kPunto}) {
        SCOPED_TRACE(QString(s.decimal).toStdString());
        SetProgramSeparators(s);
        // `altro` is whichever of comma and point the program is not using in this pass, so the
        // same lines test both directions of the mixed input.
        const QString sep(s.decimal), altro(s.decimal == u',' ? u'.' : u',');
        ufKykGen& g = FormufKykGen.Get();
        g.Show();
        EXPECT_EQ(g.Caption(), "KykloCAD 2014 - Disegno assistito rotatorie   FASE 1 di 3  [Progetto_.kyk]");
        g.tbNomeProg->SetText(QStringLiteral("Piazza Prova"));
        // The count is clamped as soon as the text changes: 9 becomes 7. The three down clicks
        // then start from 7 and give 4, which enables the description of leg 4 but not of leg 5
        // and picks the figure for four legs.
        g.tbNumRami->SetText(QStringLiteral("9"));
        EXPECT_EQ(g.tbNumRami->Text(), "7");
        g.SelRami->ClickDown();
        g.SelRami->ClickDown();
        g.SelRami->ClickDown();
        EXPECT_EQ(g.tbNumRami->Text(), "4");
        EXPECT_TRUE(g.tbDescrRamo4->isEnabled());
        EXPECT_FALSE(g.tbDescrRamo5->isEnabled());
        EXPECT_TRUE(g.ImageKyk->PicturePath().endsWith(QStringLiteral("_4_.png")));
        g.cbAvanti->Press();
        formtest::Pump();
        ufKykGEN1& r = FormufKykGEN1.Get();
        EXPECT_FALSE(g.isVisible());
        ASSERT_TRUE(r.isVisible());
        EXPECT_EQ(r.Caption(), "KykloCAD 2014 - Disegno assistito rotatorie   FASE 2 di 3  [Piazza Prova.kyk]");
        EXPECT_EQ(NumRami, 4);
        // Leg 2 carries the letter B, so legs are counted from one here.
        EXPECT_EQ(DescrRami.leg(2), "B - Ramo B");
        EXPECT_EQ(r.tbDi->Text(), "100");
        // Next and the preview stay disabled until a centre has been picked; the pick below is
        // what enables them.
        EXPECT_FALSE(r.cbAvanti->isEnabled());
        EXPECT_FALSE(r.cbAnteprima->isEnabled());

        // A value with the other separator is read all the same.
        r.tbDi->SetText(QStringLiteral("60") + sep + u'5');
        r.tbLargFasciaVal->SetText(QStringLiteral("1") + altro + u'5');
        // The cancel comes first on purpose of the case: the pick must ask again instead of giving
        // up, so both answers are used and no message appears. Answers must be queued before the
        // press, because the pick runs inside it.
        Risposte(QStringLiteral("cancel\npoint 100,50\n"));
        r.cbPuntoCentrale->Press();
        formtest::Pump();
        EXPECT_EQ(Risposterimaste(), 0);
        EXPECT_TRUE(box.Shown().empty());
        EXPECT_DOUBLE_EQ(CentroRotatoria.x, 100);
        EXPECT_DOUBLE_EQ(CentroRotatoria.y, 50);
        // The field holds the diameter and the global holds the radius: 60.5 / 2 = 30.25. The
        // exact value also shows that the separator was read as a decimal one in both formats.
        EXPECT_DOUBLE_EQ(RaggioEsterno, 30.25);
        EXPECT_DOUBLE_EQ(LargFasciaVal, 1.5);
        EXPECT_EQ(Cerchi(QStringLiteral("R")), 5);
        // CerchioEsterno refers to the circle just drawn, so this checks that it resolves to a
        // live entity before its layer is read.
        const cad::AcadEntity c = EntitaDi(CerchioEsterno);
        ASSERT_FALSE(c.IsNothing());
        EXPECT_EQ(c.Layer(), "KYKLO_CAD_COSTRUZIONI");
        // Cleared in green and still see-through: no empty box over the frame.
        EXPECT_EQ(r.lbSelCentro->Caption(), " ");
        EXPECT_EQ(r.lbSelCentro->ForeColor(), 65280);
        EXPECT_FALSE(r.lbSelCentro->LabelWidget()->autoFillBackground());
        EXPECT_TRUE(r.cbAvanti->isEnabled());
        EXPECT_TRUE(r.cbAnteprima->isEnabled());
        // Once a ring has been drawn, Back is closed and the way on is Next, the preview or
        // Cancel.
        EXPECT_FALSE(r.cbIndietro->isEnabled());
        EXPECT_TRUE(r.isVisible());
        EXPECT_TRUE(r.IsTopmost());
        EXPECT_FALSE(FinestraCADAbilitata());

        // The preview draws the ring again in place of the old one and waits for a click.
        Risposte(QStringLiteral("point 0,0\n"));
        r.cbAnteprima->Press();
        formtest::Pump();
        EXPECT_EQ(Risposterimaste(), 0);
        // Still five circles, not ten: the preview erases the earlier ring before it draws the new
        // one.
        EXPECT_EQ(Cerchi(QStringLiteral("R")), 5);
        EXPECT_EQ(ModoAnteprima, 0);
        EXPECT_TRUE(r.isVisible());

        // The next phase is replaced by a callback that only records the call. It captures this
        // local by reference, so it has to be removed before the loop body ends.
        bool rami = false;
        CollegamentoFaseRami(false).mostra = [&] { rami = true; };
        r.cbAvanti->Press();
        EXPECT_TRUE(rami);
        EXPECT_FALSE(r.isVisible());
        // The record has 19 values for the ring plus 17 for each leg, so with four legs 19 + 68 =
        // 87.
        EXPECT_EQ(int(ValoriXDataRotatoria.size()), 19 + 17 * 4);
        EXPECT_EQ(ValoriXDataRotatoria[0].toString(), "KykloCAD - Piazza Prova");

        // The next run of the same project in the same drawing.
        r.cbAnnulla->Press();
        formtest::Pump();
        EXPECT_FALSE(FormufKykGen.IsLoaded());
        EXPECT_FALSE(FormufKykGEN1.IsLoaded());
        // Drops the callback while the flag it refers to still exists; a later call would
        // otherwise write through a dangling reference.
        CollegamentoFaseRami(false) = {};
        // Cancel closes the forms but the ring is still in the drawing. Left there, it would be
        // found under the same name in the next pass and would spoil the circle counts.
        CancellaRotatoria(QStringLiteral("Piazza Prova"), 9, 0);
        // The global would otherwise carry a reference to an erased circle into the next pass.
        CerchioEsterno.reset();
        box.Clear();
    }
}

// The step forms stand beside the drawing, wholly on the screen: with the
// drawing on the screen's right part, step 1 opens to its left, covering
// none of it; step 2, too wide for that side, over the drawing's right edge.
TEST_F(Wizard, IPassiSiApronoAccantoAlDisegnoSulloSchermo) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::right() is the last column inside the rectangle, so a width of 210 starts at right -
    // 209. On a screen of columns 0 to 1919 the drawing covers 1710 to 1919 and leaves 1710
    // columns free on its left.
    host->finestra = QRect(area.right() - 209, area.top() + 20, 210, area.height() - 40);
    ufKykGen& g = FormufKykGen.Get();
    g.Show();
    formtest::Pump();
    // The placement checks below only make sense if step 1 fits in the free part, so a screen that
    // is too small stops the test here.
    ASSERT_LE(g.frameGeometry().width(), area.width() - 210) << "a screen too small for the case";
    EXPECT_TRUE(area.contains(g.frameGeometry()));
    EXPECT_FALSE(g.frameGeometry().intersects(host->finestra));
    // The form's last column touches the drawing's first one: right() is inclusive, hence the + 1.
    EXPECT_EQ(g.frameGeometry().right() + 1, host->finestra.left());
    EXPECT_EQ(g.frameGeometry().top(), host->finestra.top());

    ufKykGEN1& g1 = AlPasso2();
    ASSERT_TRUE(g1.isVisible());
    // Guards the other half of the case: step 2 must really be wider than the free part, or its
    // overlap with the drawing would prove nothing.
    ASSERT_GT(g1.frameGeometry().width(), area.width() - 210);
    EXPECT_TRUE(area.contains(g1.frameGeometry()));
    EXPECT_EQ(g1.frameGeometry().right(), area.right());
}

// With no answer queued the host's failure must end the pick with a single message, and leave the
// form as it was before: visible, centre still to be selected, Next disabled, nothing drawn.
TEST_F(Wizard, SenzaRisposteLaSceltaDelCentroSiInterrompeERestituisceIlForm) {
    ufKykGEN1& r = AlPasso2();
    r.cbPuntoCentrale->Press();
    formtest::Pump();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.contains(QStringLiteral("comando interrotto")));
    EXPECT_TRUE(r.isVisible());
    EXPECT_FALSE(FinestraCADAbilitata());
    EXPECT_EQ(Cerchi(QStringLiteral("R")), 0);
    EXPECT_EQ(r.lbSelCentro->Caption(), "[Selezionare]");
    EXPECT_FALSE(r.cbAvanti->isEnabled());
    // The preview's click wait ends the same way, the ring left drawn.
    Risposte(QStringLiteral("point 10,10\n"));
    r.cbPuntoCentrale->Press();
    box.Clear();
    r.cbAnteprima->Press();
    formtest::Pump();
    ASSERT_EQ(box.Shown().size(), 1u);
    // The preview mode must be reset on the failing path too, not only after a click.
    EXPECT_EQ(ModoAnteprima, 0);
    EXPECT_TRUE(r.isVisible());
    EXPECT_EQ(Cerchi(QStringLiteral("R")), 5);
}

// The ring's rules run before the drawing is asked for anything. A diameter of 10 with a lane of 4
// breaks three of them, and all three are reported in one press instead of stopping at the first.
TEST_F(Wizard, UnAnelloFuoriDaiLimitiNonChiedeIlCentro) {
    ufKykGEN1& r = AlPasso2();
    r.tbDi->SetText(QStringLiteral("10"));
    r.tbLargCorsiaAnello->SetText(QStringLiteral("4"));
    Risposte(QStringLiteral("point 1,1\n"));
    r.cbPuntoCentrale->Press();
    // The queued point is still there, which shows that the pick was never started.
    EXPECT_EQ(Risposterimaste(), 1);
    ASSERT_EQ(box.Shown().size(), 3u);
    EXPECT_TRUE(box.Shown()[0].prompt.contains(QStringLiteral("'dimetro inscritto'")));
    EXPECT_TRUE(box.Shown()[1].prompt.contains(QStringLiteral("'larghezza anello'")));
    EXPECT_TRUE(box.Shown()[2].prompt.contains(QStringLiteral("'isola centrale'")));
    for (const MsgBoxRequest& m : box.Shown()) EXPECT_EQ(m.title, kTitoloAttenzione);
    EXPECT_EQ(Cerchi(QStringLiteral("R")), 0);
    // A field that holds no number fails with its message too.
    box.Clear();
    // Both values go back within their limits, so the only message left can come from the field
    // with the letter.
    r.tbDi->SetText(QStringLiteral("70"));
    r.tbLargCorsiaAnello->SetText(QStringLiteral("7"));
    r.tbLargBanchina->SetText(QStringLiteral("x"));
    // No centre was picked, so Next is disabled; it is enabled by hand to reach the same checks
    // through the other button.
    r.cbAvanti->SetEnabled(true);
    r.cbAvanti->Press();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.contains(QStringLiteral("'larghezza banchina'")));
    EXPECT_TRUE(r.isVisible());
}

TEST_F(Wizard, UnaRotatoriaGiaDisegnataConLoStessoNomeSiCancellaSoloSeLUtenteLoVuole) {
    // A roundabout of an earlier run: its reference circle with the whole record.
    Etichetta(QStringLiteral("Esistente"), QStringLiteral("R"));
    cad::AcadCircle c = doc.ModelSpace().AddCircle({0, 0, 0}, 30);
    // In extended data, group code 1001 introduces the application name and 1000 a string. The
    // first entry is therefore changed to 1001 below, and its value is the name that ties the
    // circle to its project.
    std::vector<int16_t> tipi(70, 1000);
    std::vector<QVariant> valori(70, QString());
    tipi[0] = 1001;
    valori[0] = QStringLiteral("KykloCAD - Esistente");
    valori[1] = QStringLiteral("R");
    ScriviXData(c, tipi, valori);
    c.SetLayer(QStringLiteral("KYKLO_CAD_COSTRUZIONI"));

    ufKykGen& g = FormufKykGen.Get();
    g.Show();
    g.tbNomeProg->SetText(QStringLiteral("Esistente"));
    // The answer has to be queued before the press, since the question is asked and answered
    // inside it. No must leave both the form and the old circle in place.
    box.Push(vbNo);
    g.cbAvanti->Press();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.contains(QStringLiteral("già presente")));
    EXPECT_TRUE(g.isVisible());
    EXPECT_FALSE(FormufKykGEN1.Get().isVisible());
    EXPECT_EQ(Cerchi(QStringLiteral("R"), QStringLiteral("Esistente")), 1);

    // Names that cannot be stored are refused before anything is asked.
    box.Clear();
    // Three different reasons to refuse: only blanks, a colon and an asterisk. The first counts as
    // a missing name, as the message checked below shows.
    for (const char* nome : {"   ", "via: Roma", "a*b"}) {
        g.tbNomeProg->SetText(QString::fromUtf8(nome));
        g.cbAvanti->Press();
    }
    ASSERT_EQ(box.Shown().size(), 3u);
    EXPECT_EQ(box.Shown()[0].prompt, "Il campo Nome Progetto è obbligatorio!");
    EXPECT_TRUE(g.isVisible());

    box.Clear();
    g.tbNomeProg->SetText(QStringLiteral("Esistente"));
    box.Push(vbYes);
    g.cbAvanti->Press();
    formtest::Pump();
    EXPECT_EQ(box.Shown().size(), 1u);
    EXPECT_FALSE(g.isVisible());
    EXPECT_TRUE(FormufKykGEN1.Get().isVisible());
    // Yes erases the old roundabout before step 2 opens, so its name is free for the ring this run
    // will draw.
    EXPECT_EQ(Cerchi(QStringLiteral("R"), QStringLiteral("Esistente")), 0);

    // The ring this run draws is its own: Back and Next ask nothing.
    box.Clear();
    ufKykGEN1& r = FormufKykGEN1.Get();
    Risposte(QStringLiteral("point 5,5\n"));
    r.cbPuntoCentrale->Press();
    // Gives the new ring the same full record as the earlier roundabout above, so that it looks
    // just like one that would bring up the question.
    ScriviXData(EntitaDi(CerchioEsterno), tipi, valori);
    // In both rounds the name is found or looked for again by Next. No answer is queued, and a
    // question would show up in the message list, which must stay empty.
    for (int volte = 0; volte < 2; ++volte) {
        // The second time round the ring it knows has been erased by the Next before.
        FormufKykGEN1.Get().cbIndietro->SetEnabled(true);
        FormufKykGEN1.Get().cbIndietro->Press();
        g.cbAvanti->Press();
    }
    EXPECT_TRUE(box.Shown().empty());
    EXPECT_TRUE(FormufKykGEN1.Get().isVisible());
}

// Measuring shares the pick's handling of answers, and the result is written into the field as
// text in the program's own format, while the host's answers use a point in both passes.
TEST_F(Wizard, MisurareUnCampoScriveLaDistanzaArrotondata) {
    for (const NumberSeparators& s : {kVirgola, kPunto}) {
        SetProgramSeparators(s);
        ufKykGEN1& r = AlPasso2();
        // All four answers belong to one measurement: the cancel repeats the request, the point is
        // the start, a distance of zero is refused and asked again, and 3.456 is accepted and
        // rounded to 3.46.
        Risposte(QStringLiteral("cancel\npoint 0,0\ndistance 0\ndistance 3.456\n"));
        r.cbDiametroInscritto->Press();
        formtest::Pump();
        EXPECT_EQ(r.tbDi->Text(), s == kVirgola ? "3,46" : "3.46");
        EXPECT_EQ(Risposterimaste(), 0);
        EXPECT_TRUE(r.isVisible());
        EXPECT_TRUE(r.IsTopmost());
        EXPECT_FALSE(FinestraCADAbilitata());
        // 0.375 lies exactly halfway between two results and can be held exactly in binary, so
        // this checks the tie itself: it goes up to 0.38.
        Risposte(QStringLiteral("point 0,0\ndistance 0.375\n"));
        r.cbLargBanchina->Press();
        EXPECT_EQ(r.tbLargBanchina->Text(), s == kVirgola ? "0,38" : "0.38");
        // Without answers the field keeps its text.
        r.cbLargCorsiaAnello->Press();
        EXPECT_EQ(r.tbLargCorsiaAnello->Text(), "11");
        EXPECT_TRUE(r.isVisible());
        r.cbAnnulla->Press();
        formtest::Pump();
        // Clears the message of the measurement that got no answer, so the next format starts with
        // an empty list.
        box.Clear();
    }
}

TEST_F(Wizard, ICampiDellAnelloFiltranoITastiPrendonoIPredefinitiEMostranoLaFigura) {
    for (const NumberSeparators& s : {kVirgola, kPunto}) {
        SetProgramSeparators(s);
        ufKykGEN1& r = AlPasso2();
        // Typed keys and focus changes need an active window, so showing the form is not enough
        // here.
        formtest::ShowActive(r);
        r.tbDi->SetText(QString());
        r.tbDi->SetFocus();
        formtest::Pump();
        formtest::Type(QStringLiteral("1234a"));
        // After three digits the filter puts in the separator by itself, so 1234 becomes 123,4 or
        // 123.4. The letter is dropped with one beep.
        EXPECT_EQ(r.tbDi->Text(), QStringLiteral("123") + s.decimal + u'4');
        EXPECT_EQ(box.Beeps(), 1);
        // A zero followed by a bare separator counts as no value. The default 7 is filled in only
        // when the focus leaves, which is why another field takes it next.
        r.tbLargCorsiaAnello->SetText(QStringLiteral("0") + s.decimal);
        r.tbLargCorsiaAnello->SetFocus();
        formtest::Pump();
        r.tbLargFasciaVal->SetFocus();
        formtest::Pump();
        EXPECT_EQ(r.tbLargCorsiaAnello->Text(), "7");
        QMouseEvent premuto(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
        // The press goes to the inner line edit, the widget that a real click would reach; the
        // figure has to follow from there.
        QApplication::sendEvent(r.tbLargBanchina->LineEdit(), &premuto);
        EXPECT_TRUE(r.ImageRami3->PicturePath().endsWith(QStringLiteral("3c.png")))
            << r.ImageRami3->PicturePath().toStdString();
        r.cbAnnulla->Press();
        formtest::Pump();
        box.Clear();
    }
}

// Runs the same checks for the Cancel button and for the window's close button, since both must
// close the two forms and give the drawing back to the user.
TEST_F(Wizard, AnnullaEIlPulsanteDiChiusuraChiudonoIlWizardUnaVolta) {
    for (bool chiusura : {false, true}) {
        ufKykGEN1& r = AlPasso2();
        // Puts the drawing in the state the wizard would leave it in, with its layer active and
        // its window disabled. Otherwise the checks on layer 0 and on the enabled window could
        // pass without anything having been restored.
        doc.SetActiveLayer(doc.Layers().Add(QStringLiteral("KYKLO_CAD_COSTRUZIONI")));
        AbilitaFinestraCAD(false);
        if (chiusura)
            r.Unload(forms::vbFormControlMenu);
        else
            r.cbAnnulla->Press();
        formtest::Pump();
        EXPECT_FALSE(FormufKykGen.IsLoaded());
        EXPECT_FALSE(FormufKykGEN1.IsLoaded());
        EXPECT_TRUE(FinestraCADAbilitata());
        EXPECT_EQ(doc.ActiveLayer().Name(), "0");
        EXPECT_TRUE(box.Shown().empty());
    }
}

// The limit for a move is the inscribed radius, taken from the diameter field: 40 / 2 = 20. The
// distance is taken from CentroDisegnato, the centre of the roundabout in the drawing.
TEST_F(Wizard, ModificaUnoSpostamentoOltreIlRaggioChiedeConferma) {
    ufKykGEN1& r = FormufKykGEN1_MODIFICA.Get();
    FormufKykGen_MODIFICA.Get().tbNomeProg->SetText(QStringLiteral("Piazza Prova"));
    EXPECT_EQ(r.lbSelCentro->Caption(), "[Non modificato]");
    EXPECT_TRUE(r.cbAvanti->isEnabled());
    EXPECT_FALSE(r.btSalva->isEnabled());
    r.tbDi->SetText(QStringLiteral("40"));
    Etichetta(QStringLiteral("Piazza Prova"), QStringLiteral("R"));
    r.Show();
    CentroDisegnato = {0, 0, 0};
    box.Push(vbNo);
    // 20.01 is just over the radius of 20, so the question must appear. The No queued above then
    // leaves the label and the drawing untouched.
    Risposte(QStringLiteral("point 20.01,0\n"));
    r.cbPuntoCentrale->Press();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.contains(QStringLiteral("Procedere ugualmente?")));
    EXPECT_FALSE(r.lbNOTA->isVisibleTo(&r));
    EXPECT_EQ(r.lbSelCentro->Caption(), "[Non modificato]");
    EXPECT_FALSE(r.cbIndietro->isEnabled());
    EXPECT_EQ(Cerchi(QStringLiteral("R")), 0);

    // Exactly one inscribed radius away: no question.
    box.Clear();
    Risposte(QStringLiteral("point 0,20\n"));
    r.cbPuntoCentrale->Press();
    EXPECT_TRUE(box.Shown().empty());
    EXPECT_EQ(r.lbSelCentro->Caption(), "[Modificato]");
    EXPECT_EQ(r.lbSelCentro->ForeColor(), 49152);
    EXPECT_FALSE(r.lbSelCentro->LabelWidget()->autoFillBackground());
    EXPECT_DOUBLE_EQ(CentroRotatoria.y, 20);
    EXPECT_EQ(CentroDisegnato[1], 0); // committed only by the preview or Next
    EXPECT_EQ(Cerchi(QStringLiteral("R")), 5);

    // Yes to a large move shows the note; the preview commits the centre.
    box.Push(vbYes);
    // The two points serve two requests: the first is the new centre, 50 away and so over the
    // limit, the second is the click that ends the preview.
    Risposte(QStringLiteral("point 50,0\npoint 0,0\n"));
    r.cbPuntoCentrale->Press();
    EXPECT_TRUE(r.lbNOTA->isVisibleTo(&r));
    box.Clear();
    r.cbAnteprima->Press();
    // Prints the text of an unexpected message, which a check on the empty list alone would not
    // show.
    for (const MsgBoxRequest& m : box.Shown()) ADD_FAILURE() << m.prompt.toStdString();
    EXPECT_EQ(CentroDisegnato[0], 50);
    EXPECT_EQ(Risposterimaste(), 0);
    EXPECT_EQ(Cerchi(QStringLiteral("R")), 5);
}

} // namespace

namespace {

// The spin stops at both ends without wrapping. A down click at 1 changes nothing and asks
// nothing, while an up click asks at each result above one, even when the count is already 4 and
// stays there.
TEST_F(Wizard, LeCorsieDellAnelloRestanoDaUnoAQuattroEPiuDiUnaChiedeDelDecreto) {
    ufKykGEN1& r = AlPasso2();
    r.tbNumeroCorsie->SetText(QStringLiteral("1"));
    r.SelCorsie->ClickDown();
    EXPECT_EQ(r.tbNumeroCorsie->Text(), "1");
    EXPECT_TRUE(box.Shown().empty());
    for (const char* atteso : {"2", "3", "4", "4"}) {
        box.Clear();
        box.Push(vbNo);
        r.SelCorsie->ClickUp();
        EXPECT_EQ(r.tbNumeroCorsie->Text(), atteso);
        ASSERT_EQ(box.Shown().size(), 1u);
        EXPECT_TRUE(box.Shown()[0].prompt.contains(QStringLiteral("non rispondo alle prescrizioni")));
        EXPECT_EQ(box.Shown()[0].title, kTitoloInformazione);
    }
    // Yes shows the decree's table, which this version replaces by a message.
    box.Clear();
    box.Push(vbYes);
    r.SelCorsie->ClickUp();
    EXPECT_EQ(box.Shown().size(), 2u);
    EXPECT_TRUE(r.IsTopmost());
    // The field's text reaches the NumeroCorsie global only through this call, so it has to come
    // before the check.
    r.MemorizzaDatiAnello();
    EXPECT_EQ(NumeroCorsie, 4);
}

} // namespace

namespace {

// Next is pressed without a new pick, so the ring must be drawn again around the centre already in
// the drawing, and the old ring and legs must go.
TEST_F(Wizard, ModificaAvantiRidisegnaLAnelloAlCentroDisegnatoConIlSuoRecord) {
    // A drawn roundabout as the modify wizard finds it: its ring and a leg.
    Etichetta(QStringLiteral("Piazza Prova"), QStringLiteral("R"));
    ufKykGen_MODIFICA& g = FormufKykGen_MODIFICA.Get();
    g.tbNomeProg->SetText(QStringLiteral("Piazza Prova"));
    ufKykGEN1& r = FormufKykGEN1_MODIFICA.Get();
    r.tbDi->SetText(QStringLiteral("50"));
    r.tbLargCorsiaAnello->SetText(QStringLiteral("6"));
    // DisegnaAnello works from these globals, not from the form. They match the fields above: a
    // diameter of 50 gives a radius of 25.
    CentroRotatoria = {30, 40, 0};
    RaggioEsterno = 25;
    LargCorsiaAnello = 6;
    LargFasciaVal = 1;
    DisegnaAnello();
    Etichetta(QStringLiteral("Piazza Prova"), QStringLiteral("Ramo1"));
    cad::AcadLine gamba = doc.ModelSpace().AddLine({0, 0, 0}, {10, 0, 0});
    ScriviXData(gamba, TipiXDataRamo, ValoriXDataRamo);
    gamba.SetLayer(QStringLiteral("KYKLO_CAD_DISEGNO"));
    // The leg's tag was set for the line only; the ring's has to be back in place before the
    // wizard goes on.
    Etichetta(QStringLiteral("Piazza Prova"), QStringLiteral("R"));
    CentroDisegnato = {30, 40, 0};
    // Emptied so that the 30, 40 checked at the end can only have come from CentroDisegnato.
    CentroRotatoria = {};
    // A record cut down to two values makes its origin visible: the redrawn circle must carry
    // exactly these two.
    TipiXDataRotatoria = {1001, 1000};
    ValoriXDataRotatoria = {QStringLiteral("KykloCAD - Piazza Prova"), QStringLiteral("R")};

    bool rami = false;
    CollegamentoFaseRami(true).mostra = [&] { rami = true; };
    r.Show();
    r.tbLargFasciaVal->SetText(QStringLiteral("1.5")); // corrected before it is read
    r.cbAvanti->Press();
    EXPECT_TRUE(rami);
    EXPECT_TRUE(box.Shown().empty());
    EXPECT_EQ(r.tbLargFasciaVal->Text(), "1,5");
    EXPECT_DOUBLE_EQ(CentroRotatoria.x, 30);
    EXPECT_DOUBLE_EQ(CentroRotatoria.y, 40);
    EXPECT_EQ(Cerchi(QStringLiteral("R")), 5);
    int gambe = 0;
    // The comparison adds 1 for each entity still tagged as the leg; the sum must be 0.
    for (const cad::AcadEntity& e : Entita()) gambe += TagDi(e, QStringLiteral("Piazza Prova")) == u"Ramo1";
    EXPECT_EQ(gambe, 0);
    std::vector<int16_t> tipi;
    std::vector<QVariant> valori;
    LeggiXData(EntitaDi(CerchioEsterno), QStringLiteral("KykloCAD - Piazza Prova"), tipi, valori);
    EXPECT_EQ(valori.size(), 2u);
    EXPECT_FALSE(FinestraCADAbilitata());
}

} // namespace

namespace {

TEST_F(Wizard, CaricaDatiApreIProgettiAccantoAllaCartellaDelProgrammaEUnAnnulloNonCambiaNulla) {
    ufKykGen& g = FormufKykGen.Get();
    g.Show();
    g.tbNomeProg->SetText(QStringLiteral("Mio"));
    // An empty file name stands for a dialog that the user cancelled.
    box.PushFile({});
    g.cbCaricaDati->Press();
    ASSERT_EQ(box.Dialogs().size(), 1u);
    EXPECT_EQ(box.Dialogs()[0].title, "File dati rotatoria (.kyk)");
    // Both paths are cleaned first, so the comparison does not depend on how the folder was
    // spelled.
    EXPECT_EQ(QDir::cleanPath(box.Dialogs()[0].initDir), QDir::cleanPath(dir.path() + QStringLiteral("/progetti")));
    EXPECT_TRUE(box.Shown().empty());
    EXPECT_EQ(ProgettoNuovo, 0); // a project file was asked for, even if none came
    EXPECT_EQ(g.tbNomeProg->Text(), "Mio");
    // The leg count no longer brings the default project back.
    g.tbNumRami->SetText(QStringLiteral("5"));
    EXPECT_EQ(FormufKykGEN1.Get().tbDi->Text(), "100");
    // A value that differs from the default 100 is needed here: if the next change of the leg
    // count loaded the default project, 80 would be lost.
    FormufKykGEN1.Get().tbDi->SetText(QStringLiteral("80"));
    g.tbNumRami->SetText(QStringLiteral("6"));
    EXPECT_EQ(FormufKykGEN1.Get().tbDi->Text(), "80");
}

} // namespace

namespace {

// The ring fields' rules as the user meets them, one row per case, in both
// program formats: typed keys, leaving the field, the separator correction.
TEST_F(Wizard, TastiPredefinitiESeparatoriDeiCampiDellAnelloInUnaTabella) {
    // Digita types at the end of the text, DigitaSuSelezione types over a selection, Lascia moves
    // the focus away and Correggi runs the separator correction.
    enum Azione { Digita, DigitaSuSelezione, Lascia, Correggi };
    struct Caso {
        const char* campo;
        Azione azione;
        const char* prima; // the text before, "," standing for the program's separator
        const char* tasti; // typed keys ("," the program's separator, ";" the other one)
        const char* dopo; // in the insert form
        int beep;
    } casi[] = {
        {"tbDi", Digita, "", "1234", "123,4", 0},
        {"tbDi", Digita, "", "123456", "123,45", 1},
        {"tbDi", Digita, "", ";", ",", 0},
        {"tbDi", Digita, ",", ",", ",", 1},
        {"tbDi", Digita, "", "1a", "1", 1},
        {"tbDi", DigitaSuSelezione, "123,45", "7", "7", 0},
        {"tbLargCorsiaAnello", Digita, "", "7;25", "7,25", 0},
        {"tbLargCorsiaAnello", Digita, "7,25", "1", "7,25", 1},
        {"tbNumeroCorsie", Digita, "", "2,", "2", 1},
        {"tbDi", Lascia, "", "", "70", 0},
        {"tbDi", Lascia, "0,", "", "70", 0},
        {"tbLargCorsiaAnello", Lascia, "0", "", "7", 0},
        {"tbLargFasciaVal", Lascia, ",", "", "2", 0},
        {"tbLargBanchina", Lascia, "0,0", "", "0,0", 0},
        {"tbLargBanchina", Lascia, "00", "", "00", 0},
        {"tbDi", Correggi, "4;5", "", "4,5", 0},
        {"tbLargFasciaVal", Correggi, "1;2;3", "", "1,2,3", 0},
        {"tbLargBanchina", Correggi, "12", "", "12", 0},
    };
    for (const NumberSeparators& s : {kVirgola, kPunto}) {
        SetProgramSeparators(s);
        const QChar sep = s.decimal, altro = s.decimal == u',' ? u'.' : u',';
        auto traduci = [&](const char* t) {
            QString x = QString::fromUtf8(t);
            // Both signs are swapped in one pass over the characters, so a comma that came from a
            // semicolon is not translated a second time.
            for (QChar& c : x) c = c == u',' ? sep : c == u';' ? altro : c;
            return x;
        };
        ufKykGEN1& r = AlPasso2();
        formtest::ShowActive(r);
        // The lane count is the spin's; its filter acts once the box can take the focus.
        r.tbNumeroCorsie->SetEnabled(true);
        r.tbNumeroCorsie->SetLocked(false);
        for (const Caso& c : casi) {
            auto* t = r.Find<forms::TextBox>(QString::fromLatin1(c.campo));
            ASSERT_TRUE(t) << c.campo;
            box.Clear();
            // Zero means no limit, as the rows that go on to type show; a limit left from an
            // earlier row could cut the text set next.
            t->SetMaxLength(0);
            t->SetText(traduci(c.prima));
            t->SetFocus();
            formtest::Pump();
            switch (c.azione) {
            case DigitaSuSelezione:
                // Selects the "23" of 123,45. The expected result is a plain 7, not 17,45: a key
                // typed over a selection replaces the whole text.
                t->SetSelStart(1);
                t->SetSelLength(2);
                [[fallthrough]];
            case Digita:
                // The case above falls through to here, so the caret is moved only for plain
                // typing; moving it would drop the selection.
                if (c.azione == Digita) t->SetSelStart(int(t->Text().size()));
                formtest::Type(traduci(c.tasti));
                break;
            // The default is applied on losing the focus, so another field must take it. When tbDi
            // itself is under test, tbLargBanchina takes it instead.
            case Lascia:
                (t == r.tbDi ? r.tbLargBanchina : r.tbDi)->SetFocus();
                formtest::Pump();
                break;
            // Called directly, with no focus change or key, so the result shows the correction
            // alone: every wrong separator in a field is replaced, even in a text that is no
            // number.
            case Correggi: CorreggiSeparatori(); break;
            }
            EXPECT_EQ(t->Text(), traduci(c.dopo))
                << c.campo << " '" << c.prima << "' + '" << c.tasti << "' sep " << QString(sep).toStdString();
            EXPECT_EQ(box.Beeps(), c.beep) << c.campo << " '" << c.prima << "' + '" << c.tasti << "'";
        }
        // The modify form's defaults differ.
        r.cbAnnulla->Press();
        formtest::Pump();
    }
    ufKykGEN1& m = FormufKykGEN1_MODIFICA.Get();
    formtest::ShowActive(m);
    // An emptied field gets 50, 6, 1 and 1 here, where the table above expects 70, 7 and 2 for the
    // first three in the insert form.
    for (const auto& [campo, atteso] : {std::pair{"tbDi", "50"}, std::pair{"tbLargCorsiaAnello", "6"},
                                        std::pair{"tbLargFasciaVal", "1"}, std::pair{"tbLargBanchina", "1"}}) {
        auto* t = m.Find<forms::TextBox>(QString::fromLatin1(campo));
        t->SetText(QString());
        t->SetFocus();
        formtest::Pump();
        (t == m.tbDi ? m.tbLargBanchina : m.tbDi)->SetFocus();
        formtest::Pump();
        EXPECT_EQ(t->Text(), QString::fromLatin1(atteso)) << campo;
    }
}

} // namespace
