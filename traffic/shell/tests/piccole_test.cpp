// The small windows (start-up, information, legend, map, check-up message,
// progress), form resizing and the input fields' focus look.

#include "traffic/testsupport/shellfixture.h"

#include "common/version.h"
#include "platform/forms/browserpane.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/dtpicker.h"
#include "platform/forms/textbox.h"
#include "platform/forms/twips.h"
#include "platform/system/waits.h"
#include "traffic/shell/clsResize.h"
#include "traffic/shell/frmCheckUpMessaggio.h"
#include "traffic/shell/frmGoogle.h"
#include "traffic/shell/frmINFO.h"
#include "traffic/shell/frmLEGENDA.h"
#include "traffic/shell/frmRelazioneProgressBar.h"
#include "traffic/shell/frmSplash.h"
#include "traffic/shell/modImmagini.h"
#include "traffic/shell/tBox.h"

#include <QElapsedTimer>
#include <QMouseEvent>

using namespace shelltest;

namespace {

// A left click of the mouse on a widget.
void Clic(QWidget* w) {
    // A point just inside the corner, used for both events; the widget must be larger than 5
    // pixels each way for it to lie within.
    const QPointF p(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    // Qt's buttons argument holds what is still down after the event, hence NoButton on a release
    // while the button that caused it is still the left one. The widget must survive the press,
    // because its position is asked again here.
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Starts the shell afresh for each case on the small windows. The resizing cases use plain TEST
// instead, as clsResize needs just a form and no running program.
class Piccole : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(Avvia());
    }
};

TEST_F(Piccole, TheInformationWindowShowsTheVersion) {
    EXPECT_EQ(frmINFO::TestoVersione(1, 0, 12), "1.0.12");
    auto* info = qobject_cast<frmINFO*>(Finestra("frmINFO"));
    ASSERT_NE(info, nullptr);
    // The version is filled in when the window is shown, so before Show the field still holds its
    // dash.
    EXPECT_EQ(info->txtVersione->Text(), "-");
    info->Show();
    Pump();
    EXPECT_EQ(info->txtVersione->Text(), QString::fromLatin1(KYKLO_VERSION_TEXT));
    EXPECT_TRUE(info->txtVersione->Locked());
    EXPECT_FALSE(info->cmdCHIUDI->Visible());
    // The button is hidden but still acts when pressed, and pressing it unloads the window.
    info->cmdCHIUDI->Press();
    Pump();
    EXPECT_EQ(FinestraCaricata("frmINFO"), nullptr);
}

// An options page reduced to the marker box, the one setting that decides here how many colours
// the legend shows.
class Opzioni : public forms::Form {
public:
    Opzioni() : forms::Form(QStringLiteral("frmOpzioni")) {
        chMARKER =
            new forms::CheckBox(this, QStringLiteral("chMARKER"), QStringLiteral("Analizzatore risultati (marker)"));
    }
    forms::CheckBox* chMARKER;
};

TEST_F(Piccole, TheLegendShowsThreeColoursOrFiveWithTheMarker) {
    Opzioni* opzioni = nullptr;
    RegistraFinestra("frmOpzioni", [&] { return opzioni = new Opzioni(); });
    // The second 0 checks the way back: after five labels the legend must return to three.
    for (int marker : {0, 1, 0}) {
        // Loading the page runs the factory, which fills the pointer used on the next line;
        // without this call the first pass would use a null pointer. Later passes find the page
        // still loaded and the pointer unchanged.
        Finestra("frmOpzioni");
        opzioni->chMARKER->SetValue(marker);
        auto* l = qobject_cast<frmLEGENDA*>(Finestra("frmLEGENDA"));
        ASSERT_NE(l, nullptr);
        l->Move(2000, 5000);
        l->Show();
        Pump();
        // Positions are kept in whole pixels, and a pixel is 15 twips at 96 dpi, so 2000 can come
        // back slightly different.
        EXPECT_NEAR(l->Left(), 2000, 15);
        // LMAX carries the text of the minimum and the green colour, LMIN the red: go by caption
        // and colour here, not by the names.
        EXPECT_EQ(l->LMAX->Caption(), "Valore MINIMO");
        EXPECT_EQ(l->LMIN->ForeColor(), forms::RGB(230, 0, 0));
        EXPECT_EQ(l->LMAX->ForeColor(), forms::RGB(0, 103, 0));
        EXPECT_EQ(l->LCRI->BackColor(), forms::RGB(210, 210, 210));
        // Labels lying inside the frame and shown.
        int visibili = 0;
        // A label counts just when its lower edge lies within the frame, because one below the
        // edge is cut off although it calls itself visible. Without the marker 3 of the 5 pass,
        // with it all 5.
        for (forms::Label* e : {l->LMAX, l->LMIN, l->LCRI, l->LINF, l->LSUP})
            if (e->Visible() && e->Top() + e->Height() <= l->frameLEGENDA->Height()) ++visibili;
        EXPECT_EQ(visibili, marker ? 5 : 3) << marker;
        if (marker) {
            EXPECT_EQ(l->LSUP->BackColor(), forms::RGB(255, 220, 220));
        }
        // Unloaded so that the next pass builds a new legend and reads the marker again.
        l->Unload();
        Pump();
    }
}

TEST_F(Piccole, TheLegendClosesFromItsPictureAndWhenItLosesTheFocus) {
    auto* l = qobject_cast<frmLEGENDA*>(Finestra("frmLEGENDA"));
    l->Show();
    Pump();
    // The click goes to the inner widget of the picture control, the one that receives the mouse
    // events.
    Clic(l->Picture1->Inner());
    Pump();
    EXPECT_EQ(FinestraCaricata("frmLEGENDA"), nullptr);
    // And when another window takes the focus.
    l = qobject_cast<frmLEGENDA*>(Finestra("frmLEGENDA"));
    l->Show();
    // The legend must be the active window first, otherwise activating the main window would take
    // nothing away from it. The check after Pump makes sure that it had not closed before that.
    QApplication::setActiveWindow(l);
    Pump();
    ASSERT_NE(FinestraCaricata("frmLEGENDA"), nullptr);
    QApplication::setActiveWindow(pubMDI());
    Pump();
    EXPECT_EQ(FinestraCaricata("frmLEGENDA"), nullptr);
}

TEST_F(Piccole, TheMapShowsOurLocalPageSizedToTheWindow) {
    // The page is written before the window is made, so that the browser finds a file to load.
    dir.Write("KYKLO 2014/Support/Zentrik_google.htm", "<html><body><h1>Localizzazione geografica</h1></body></html>");
    auto* g = qobject_cast<frmGoogle*>(Finestra("frmGoogle"));
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(ShowForm(g));
    Pump();
    EXPECT_TRUE(g->WebGoogle->LocationURL().endsWith("Support/Zentrik_google.htm"))
        << g->WebGoogle->LocationURL().toStdString();
    // The browser follows the form's size less a fixed border, 1000 twips across and 1500 down;
    // the margin of 15 is one pixel at 96 dpi.
    EXPECT_NEAR(g->WebGoogle->Width(), g->Width() - 1000, 15);
    EXPECT_NEAR(g->WebGoogle->Height(), g->Height() - 1500, 15);
}

TEST_F(Piccole, TheProgressWindowCountsThirteenSteps) {
    auto* p = qobject_cast<frmRelazioneProgressBar*>(Finestra("frmRelazioneProgressBar"));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsTopmost());
    EXPECT_EQ(p->ctlProgressBar->Max(), 13);
    EXPECT_EQ(p->ctlProgressBar->Value(), 0);
    EXPECT_EQ(p->lblAvanzamento->Caption(), "");
    p->Show();
    // Kept to show further down that SetOnTop neither moves nor resizes the window.
    const QRect prima = p->FrameWindow()->geometry();
    struct Caso {
        // Each case gives the step passed in, the bar's value and the text. Steps are held within
        // 0 to 13, so 14 shows as 13 and -1 as 0, in the bar and in the text alike; passing 3
        // twice changes nothing.
        int dato, valore;
        const char* testo;
    } casi[] = {{0, 0, "Passo 0 di 13"},    {3, 3, "Passo 3 di 13"},    {3, 3, "Passo 3 di 13"},
                {13, 13, "Passo 13 di 13"}, {14, 13, "Passo 13 di 13"}, {-1, 0, "Passo 0 di 13"}};
    for (const auto& c : casi) {
        p->AggiornaValore(c.dato);
        EXPECT_EQ(p->ctlProgressBar->Value(), c.valore) << c.dato;
        EXPECT_EQ(p->lblAvanzamento->Caption(), c.testo);
    }
    // Asking for false does not take the window down: it still reports itself on top.
    p->SetOnTop(false);
    EXPECT_TRUE(p->OnTop());
    EXPECT_EQ(p->FrameWindow()->geometry(), prima);
}

TEST_F(Piccole, TheProgressWindowLetsTheProgramRepaintAtEachStep) {
    auto* p = qobject_cast<frmRelazioneProgressBar*>(Finestra("frmRelazioneProgressBar"));
    p->Show();
    bool scattato = false;
    // A timer of zero fires the next time events are processed. The case calls no Pump after it,
    // so it can only have fired inside AggiornaValore.
    QTimer::singleShot(0, [&] { scattato = true; });
    p->AggiornaValore(2);
    EXPECT_TRUE(scattato);
}

TEST_F(Piccole, TheCheckUpMessageClosesFromItsPicture) {
    auto* m = qobject_cast<frmCheckUpMessaggio*>(Finestra("frmCheckUpMessaggio"));
    ASSERT_NE(m, nullptr);
    m->txtMSG->SetText("Il raggio d'ingresso del ramo 2 è inferiore al minimo consigliato.");
    // The text was set from code just before, so the lock stops typing but not the program.
    EXPECT_TRUE(m->txtMSG->Locked());
    EXPECT_EQ(m->txtMSG->BackColor(), forms::RGB(192, 192, 192));
    m->Show();
    Pump();
    Clic(m->ImageCHIUDI->Inner());
    Pump();
    EXPECT_EQ(FinestraCaricata("frmCheckUpMessaggio"), nullptr);
}

// ----------------------------------------------------------- start-up windows

TEST_F(Piccole, StartUpShowsTheSplashThenThePictureAndGoesOn) {
    // SetUp has already started the shell; it is closed again so that Main goes through the whole
    // start, and the count of terminations begins from zero.
    ChiudiTutto();
    terminazioni = 0;
    // An empty file will do, as the splash checks that the program's file is there and not what it
    // contains.
    dir.Write("KYKLO 2014/Kyklo 2014", "");
    // Shortens the waits of the start-up windows, which would otherwise hold up the test.
    SetWaitScaleForTests(0.001);
    ImpostaFinestreAvvio(MostraFinestreAvvio);
    QStringList visti;
    int passi = 0;
    // Each window, once it is up, says so; it closes by itself.
    QTimer t;
    // Main does not return until both windows have gone, so they are watched from a timer that
    // runs in their event loops. A name is added just when it differs from the last one: many
    // ticks on the splash give one entry, while a splash coming back after the picture would give
    // a third.
    QObject::connect(&t, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            const QString n = w->objectName();
            if ((n == "frmSplash" || n == "frmPUBBLICITA") && (visti.isEmpty() || visti.back() != n)) visti << n;
            // The highest count is kept outside the window, because the splash is gone by the time
            // it is checked.
            if (auto* s = qobject_cast<frmSplash*>(w)) passi = std::max(passi, s->passi);
        }
    });
    t.start(0);
    EXPECT_TRUE(Main({}));
    t.stop();
    SetWaitScaleForTests(-1);
    EXPECT_EQ(visti, (QStringList{"frmSplash", "frmPUBBLICITA"})) << visti.join(",").toStdString();
    EXPECT_GT(passi, 50);
    EXPECT_NE(pubMDI(), nullptr);
    EXPECT_EQ(terminazioni, 0);
    EXPECT_TRUE(box.Shown().empty());
}

// The title wraps in a wide font; its subtitle stays under it, inside the picture.
TEST_F(Piccole, ThePictureAfterTheSplashKeepsTitleAndSubtitleApart) {
    // At 15 twips to the pixel this is 743 by 390, the same as the second size; on a screen with
    // another resolution the two differ and both are tried.
    const QSize mostrata(forms::TwipsToPixelsX(11145), forms::TwipsToPixelsY(5850));
    for (const QSize& s : {mostrata, QSize(743, 390), QSize(500, 400), QSize(1400, 600)}) {
        SCOPED_TRACE(std::to_string(s.width()) + "x" + std::to_string(s.height()));
        const TestiPromozionale t = ImpaginaPromozionale(s);
        EXPECT_EQ(t.titolo, "KYKLO SUITE 2014");
        EXPECT_FALSE(t.rettTitolo.isEmpty());
        EXPECT_FALSE(t.rettSottotitolo.isEmpty());
        // QRect's bottom is the last row that still belongs to the rectangle, so the subtitle
        // starts at the next row or lower and the two never share one.
        EXPECT_GT(t.rettSottotitolo.top(), t.rettTitolo.bottom());
        EXPECT_TRUE(QRect(QPoint(0, 0), s).contains(t.rettTitolo.united(t.rettSottotitolo)));
    }
}

TEST_F(Piccole, AMissingExecutableEndsTheProgramAtTheSplash) {
    ChiudiTutto();
    ImpostaFinestreAvvio(MostraFinestreAvvio);
    // No program file has been written in this case, so the start stops at the splash: one
    // message, false from Main and no main window.
    EXPECT_FALSE(Main({}));
    Pump();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt,
              "ERRORE IRREVERSIBILE\n\nIl file eseguibile di KYKLO ( Kyklo 2014.exe ) non è stato rilevato!");
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014 - Errore");
    EXPECT_EQ(pubMDI(), nullptr);
    // An installed name with the extension counts too.
    dir.Write("KYKLO 2014/Kyklo 2014.exe", "");
    EXPECT_TRUE(frmSplash::EseguibilePresente());
}

// ------------------------------------------------------------------ resizing

class Disegno : public forms::Form {
public:
    // One control for each way a Tag can steer the resizing: no Tag, "@l,t" for left and top, "@"
    // alone for nothing, and a Tag without "@" that is a help page's name. The line is there
    // because it has two ends instead of a position and a size. The client size of 3000 by 1500 is
    // the base of the factors expected below.
    Disegno() : forms::Form(QStringLiteral("frmDisegno")) {
        SetClientSize(3000, 1500);
        tutto = new forms::Label(this, QStringLiteral("lblTutto"), "a");
        tutto->Move(300, 150, 600, 300);
        posizione = new forms::Label(this, QStringLiteral("lblPosizione"), "b");
        posizione->Move(1200, 300, 450, 150);
        posizione->SetTag("@l,t");
        fermo = new forms::Label(this, QStringLiteral("lblFermo"), "c");
        fermo->Move(1500, 750, 300, 150);
        fermo->SetTag("@");
        aiuto = new forms::TextBox(this, QStringLiteral("txtAiuto"));
        aiuto->Move(150, 900, 900, 300);
        aiuto->SetTag("Input1.htm");
        linea = new forms::Line(this, QStringLiteral("Line1"));
        linea->SetEnds(150, 1350, 1500, 1350);
    }
    forms::Label *tutto, *posizione, *fermo;
    forms::TextBox* aiuto;
    forms::Line* linea;
};

TEST(clsResize, ScalesFromTheRecordedLayoutAsTheTagsSay) {
    Disegno f;
    f.show();
    clsResize r;
    r.ResizeControls(); // no form: nothing
    r.SourceForm(&f);
    // The layout on show becomes the base of later calls, so nothing moves yet. A form must
    // therefore have its design size when it is first resized.
    r.ResizeControls(); // the first call only records
    EXPECT_EQ(r.RecordedWidth(), 3000);
    EXPECT_EQ(r.Records(), f.Controls().size());
    EXPECT_EQ(f.tutto->Left(), 300);
    // Twice the recorded size both ways, a factor of 2: the label at 300, 150 sized 600 by 300
    // goes to 600, 300 sized 1200 by 600. The one tagged "@l,t" moves from 1200, 300 to 2400, 600
    // but keeps its 450 by 150.
    f.SetClientSize(6000, 3000);
    r.ResizeControls();
    EXPECT_EQ(QRect(f.tutto->Left(), f.tutto->Top(), f.tutto->Width(), f.tutto->Height()), QRect(600, 300, 1200, 600));
    EXPECT_EQ(QRect(f.posizione->Left(), f.posizione->Top(), f.posizione->Width(), f.posizione->Height()),
              QRect(2400, 600, 450, 150));
    EXPECT_EQ(QRect(f.fermo->Left(), f.fermo->Top(), f.fermo->Width(), f.fermo->Height()), QRect(1500, 750, 300, 150));
    // A help page's name in the Tag scales everything.
    EXPECT_EQ(f.aiuto->Width(), 1800);
    EXPECT_EQ(QLine(f.linea->X1(), f.linea->Y1(), f.linea->X2(), f.linea->Y2()), QLine(300, 2700, 3000, 2700));
    // Back to the recorded size: everything where it was, no drift.
    f.SetClientSize(4500, 2250);
    r.ResizeControls();
    f.SetClientSize(3000, 1500);
    r.ResizeControls();
    EXPECT_EQ(QRect(f.tutto->Left(), f.tutto->Top(), f.tutto->Width(), f.tutto->Height()), QRect(300, 150, 600, 300));
    EXPECT_EQ(f.linea->X2(), 1500);
    // Painting must be on again once the controls have been moved, or the form would stay frozen
    // on screen.
    EXPECT_TRUE(f.updatesEnabled());
}

TEST(clsResize, SizesTheFormToTheScreenAndFollowsANewSourceOnlyAfterReInitialise) {
    Disegno a, b;
    a.show();
    b.show();
    clsResize r;
    r.SourceForm(&a);
    // The argument is a percentage of the screen, so 50 gives half its width and half its height.
    r.SizeFormToScreen(50);
    EXPECT_EQ(a.Height(), forms::ScreenHeightTwips() / 2);
    EXPECT_EQ(a.Width(), forms::ScreenWidthTwips() / 2);
    // Changing the source alone takes no new records. The label of b keeps its 600 although b has
    // doubled; with records of its own it would now be 1200.
    r.SourceForm(&b);
    b.SetClientSize(6000, 3000);
    r.ResizeControls();
    EXPECT_EQ(b.tutto->Width(), 600); // the records are still a's
    // Records b as it stands, 6000 wide with the label at 600. Doubling the form to 12000
    // therefore gives 1200.
    r.ReInitialise();
    EXPECT_EQ(r.RecordedWidth(), 6000);
    b.SetClientSize(12000, 6000);
    r.ResizeControls();
    EXPECT_EQ(b.tutto->Width(), 1200);
}

// --------------------------------------------------------------- field focus

class Campi : public forms::Form {
public:
    // One field for each case of the focus look: an ordinary one, a locked one, one whose help
    // page does not exist, a numeric box with a colour of its own, and a date field. The browser
    // ctlHelp is where the help pages appear.
    Campi() : forms::Form(QStringLiteral("frmParametriRamo")) {
        campo = new forms::TextBox(this, QStringLiteral("txtE"));
        campo->SetTag("Input1.htm");
        bloccato = new forms::TextBox(this, QStringLiteral("txtBloccato"));
        bloccato->SetLocked(true);
        bloccato->SetTag("Input2.htm");
        senzaPagina = new forms::TextBox(this, QStringLiteral("txtSenza"));
        senzaPagina->SetTag("Manca.htm");
        numero = new forms::SmartTextBox(this, QStringLiteral("txtNumero"));
        numero->SetBackColor(forms::RGB(200, 230, 255));
        data = new forms::DTPicker(this, QStringLiteral("dtOra"));
        ctlHelp = new forms::WebBrowser(this, QStringLiteral("ctlHelp"));
    }
    void OnActivate() override { PosizionaFinestra(*this); }
    forms::TextBox *campo, *bloccato, *senzaPagina;
    forms::SmartTextBox* numero;
    forms::DTPicker* data;
    forms::WebBrowser* ctlHelp;
};

TEST_F(Piccole, FieldsLightUpAndShowTheirHelpPages) {
    // Just these two pages and EmptyHelp.htm exist; Manca.htm is left out so that its field has to
    // fall back.
    for (int i = 1; i <= 2; ++i) dir.Write(QStringLiteral("KYKLO 2014/Support/Input%1.htm").arg(i), "<html></html>");
    dir.Write("KYKLO 2014/Support/EmptyHelp.htm", "<html></html>");
    RegistraFinestra("frmParametriRamo", [] { return new Campi(); });
    ASSERT_TRUE(MostraPagina("frmParametriRamo"));
    auto& f = *static_cast<Campi*>(Finestra("frmParametriRamo"));
    QApplication::setActiveWindow(pubMDI());
    // The focus starts on the date field, so that moving to the first text box is a real entry
    // into it.
    f.data->SetFocus();
    Pump();
    // The four text boxes and the date field are followed; the browser is not.
    EXPECT_EQ(pubTBox().size(), 5u);
    f.campo->SetText("4,5");
    f.campo->SetFocus();
    Pump();
    const long giallo = forms::RGB(255, 255, 192);
    EXPECT_EQ(f.campo->BackColor(), giallo);
    // Entering a field selects its whole text, and "4,5" has three characters. Leaving it drops
    // the selection again.
    EXPECT_EQ(f.campo->SelLength(), 3);
    EXPECT_TRUE(f.ctlHelp->LocationURL().endsWith("Support/Input1.htm"));
    f.bloccato->SetFocus();
    Pump();
    EXPECT_EQ(f.campo->BackColor(), forms::vbWhite);
    EXPECT_EQ(f.campo->SelLength(), 0);
    // A locked field does not turn yellow, as nothing can be typed there, but its help page is
    // shown all the same.
    EXPECT_NE(f.bloccato->BackColor(), giallo);
    EXPECT_TRUE(f.ctlHelp->LocationURL().endsWith("Support/Input2.htm"));
    f.senzaPagina->SetFocus();
    Pump();
    // The field names Manca.htm, which is not in the folder, so the empty page takes its place and
    // the help of the field before does not linger.
    EXPECT_TRUE(f.ctlHelp->LocationURL().endsWith("Support/EmptyHelp.htm"));
    f.numero->SetFocus();
    Pump();
    EXPECT_EQ(f.numero->BackColor(), giallo);
    f.data->SetFocus();
    Pump();
    // The numeric box ends white whatever it had.
    EXPECT_EQ(f.numero->BackColor(), forms::vbWhite);
    EXPECT_EQ(f.data->BackColor(), giallo);
    f.campo->SetFocus();
    Pump();
    EXPECT_NE(f.data->BackColor(), giallo);
    // A help Tag never reaches out of the Support folder.
    EXPECT_TRUE(tBox::PaginaAiuto("../Kyklo.ini").endsWith("Support/EmptyHelp.htm"));
}

} // namespace
