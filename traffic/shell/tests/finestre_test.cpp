// The page switch, where pages stand and their look.

#include "traffic/testsupport/shellfixture.h"

#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/textbox.h"
#include "platform/forms/twips.h"
#include "traffic/shell/frmTreeView.h"

#include <QMdiArea>

using namespace shelltest;

namespace {

// Drives the shell's page switch with a small test page and checks what is stored, hidden, placed
// and coloured. Pagina counts its stores and refuses the text "no"; Finestre starts the shell,
// registers that page under three window names, puts a fresh project in place and shows the tree.
// The cases then switch with MostraPagina, ShowForm or a click on the tree, and read
// pubFormCorrente, the counters and the geometry. They work on the shell's globals, so the project
// must be marked open before the tree loads. The panel colours are tested apart, without the
// fixture.
class Pagina : public forms::Form {
public:
    explicit Pagina(const QString& nome) : forms::Form(nome) {
        pannello = new forms::HeaderPanel(this, QStringLiteral("ctlPanel"), nome);
        campo = new forms::TextBox(this, QStringLiteral("txtCampo"));
        grigia = new forms::Label(this, QStringLiteral("lblgreyNota"), QStringLiteral("nota"));
        rossa = new forms::Label(this, QStringLiteral("lblRossoAvviso"), QStringLiteral("avviso"));
        // A refusal has two halves: cancel tells the control, and pubErroreValidazione tells the
        // code that asked for the switch. With "no" in the field both are set; with other text
        // neither is touched.
        connect(campo, &forms::Control::Validate, this, [this](bool& cancel) {
            if (campo->Text() == QLatin1String("no")) {
                cancel = true;
                pubErroreValidazione(true);
            }
        });
    }
    void SaveData() override { ++salvataggi; }
    void ReadData() override {}

protected:
    // The page places itself whenever it is activated, so the geometry case needs no placing call
    // of its own for it.
    void OnActivate() override {
        ++attivazioni;
        PosizionaFinestra(*this);
    }

public:
    forms::HeaderPanel* pannello;
    forms::TextBox* campo;
    forms::Label* grigia;
    forms::Label* rossa;
    int salvataggi = 0, attivazioni = 0;
};

class Finestre : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(Avvia());
        // The name is captured by value because the factory runs later, when the loop variable is
        // gone; the pointer stays good since it points to a string literal.
        for (const char* n : {"frmAnagraficaRotonda", "frmOpzioni", "frmLEGENDA"})
            RegistraFinestra(n, [n] { return new Pagina(QString::fromLatin1(n)); });
        auto r = std::make_unique<clsRotonda>();
        SostituisciRotonda(std::move(r));
        pubProgettoAperto = true;
        tree = qobject_cast<frmTreeView*>(Finestra("frmTreeView"));
        tree->LoadTreeView();
        tree->Mostra();
        Pump();
    }
    // The unchecked cast holds just for the three names registered in SetUp. Finestra also creates
    // a window that is not loaded, so a case that asks whether a page is gone must use
    // FinestraCaricata.
    Pagina* P(const char* n) { return static_cast<Pagina*>(Finestra(QString::fromLatin1(n))); }
    frmTreeView* tree = nullptr;
};

TEST_F(Finestre, ASwitchStoresAndHidesTheOldPage) {
    ASSERT_TRUE(MostraPagina("frmAnagraficaRotonda"));
    Pagina* a = P("frmAnagraficaRotonda");
    ASSERT_TRUE(MostraPagina("frmOpzioni"));
    // Leaving the page stored it once; showing it the first time stored nothing.
    EXPECT_EQ(a->salvataggi, 1);
    EXPECT_FALSE(a->Visible());
    EXPECT_TRUE(a->IsLoaded()); // hidden, never unloaded
    EXPECT_EQ(pubFormCorrente.data(), P("frmOpzioni"));
    // The same page again: validated, stored, shown anew.
    ASSERT_TRUE(ShowForm(P("frmOpzioni")));
    // Its count was still 0 after the first showing, so this one store comes from asking for the
    // page already current.
    EXPECT_EQ(P("frmOpzioni")->salvataggi, 1);
    EXPECT_TRUE(P("frmOpzioni")->Visible());
}

TEST_F(Finestre, ARefusedFieldKeepsThePageAndTheTreeSelection) {
    ASSERT_TRUE(MostraPagina("frmAnagraficaRotonda"));
    tree->SelezionaNodo("keyMyProject");
    Pagina* a = P("frmAnagraficaRotonda");
    // The main window must be active for the field to hold the focus, and the field must hold it
    // for its validation to run when the tree is clicked.
    QApplication::setActiveWindow(pubMDI());
    a->campo->SetFocus();
    Pump();
    a->campo->SetText("no");
    tree->UserClick("keyOpzioni");
    EXPECT_EQ(pubFormCorrente.data(), a);
    EXPECT_TRUE(a->Visible());
    EXPECT_EQ(a->salvataggi, 0);
    // The flag raised by the field has been taken down again by the refused switch, so the next
    // attempt starts without an old error.
    EXPECT_FALSE(pubErroreValidazione());
    EXPECT_EQ(tree->ChiaveSelezionata(), "keyMyProject");
}

TEST_F(Finestre, AnOptionChangeWarnsAtTheNextSwitchOnly) {
    ASSERT_TRUE(MostraPagina("frmAnagraficaRotonda"));
    pubOpzioniModificate = true;
    ASSERT_TRUE(MostraPagina("frmOpzioni"));
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt,
              "Attenzione! Sono state modificate delle opzioni: verificare con attenzione i dati "
              "precedentemente inseriti.");
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014 - Attenzione");
    ASSERT_TRUE(MostraPagina("frmAnagraficaRotonda"));
    // Still the one box of the switch before: the first warning used up the flag, and nothing set
    // it again.
    EXPECT_EQ(box.Shown().size(), 1u);
}

TEST_F(Finestre, PagesStandBesideTheTreeWithTheProgramsLook) {
    ASSERT_TRUE(MostraPagina("frmAnagraficaRotonda"));
    Pagina* a = P("frmAnagraficaRotonda");
    Pump();
    EXPECT_EQ(a->Left(), tree->Left() + tree->Width());
    EXPECT_EQ(a->Top(), tree->Top());
    EXPECT_EQ(a->Height(), tree->Height());
    // The viewport is measured in pixels and forms in twips, so the width is converted before the
    // tree's share is taken off; the margin of 30 absorbs rounding.
    const int area = forms::PixelsToTwipsX(AreaMdi()->viewport()->width());
    EXPECT_NEAR(a->Width(), area - tree->Width(), 30);
    // White, or the focus look's yellow while it holds the focus.
    EXPECT_EQ(a->campo->BackColor(), a->campo->HasFocusNow() ? forms::RGB(255, 255, 192) : forms::vbWhite);
    EXPECT_EQ(a->grigia->ForeColor(), forms::RGB(192, 192, 192));
    EXPECT_EQ(a->rossa->BackColor(), forms::RGB(255, 0, 0));
    EXPECT_TRUE(a->rossa->FontBold());
    EXPECT_EQ(a->pannello->Height(), 510);
    EXPECT_EQ(a->pannello->Top(), 0);
    EXPECT_EQ(a->pannello->GradientStart(), forms::RGB(0, 114, 198));
    EXPECT_EQ(a->pannello->GradientEnd(), forms::RGB(0, 114, 198));
    EXPECT_EQ(a->pannello->ForeColor(), forms::vbWhite);
    EXPECT_EQ(a->pannello->FontSize(), 18);
    // The legend keeps its own place.
    Pagina* l = P("frmLEGENDA");
    l->Move(3990, 3000);
    PosizionaFinestra(*l);
    EXPECT_EQ(l->Left(), 3990);
}

TEST_F(Finestre, ClosingTheProjectUnloadsThePagesOfItsList) {
    ASSERT_TRUE(MostraPagina("frmLEGENDA"));
    ASSERT_TRUE(MostraPagina("frmAnagraficaRotonda"));
    // The answer is queued first, because CloseRotonda asks its question before it returns.
    box.Push(vbNo);
    pubMDI()->CloseRotonda();
    Pump();
    EXPECT_EQ(FinestraCaricata("frmAnagraficaRotonda"), nullptr);
    EXPECT_EQ(FinestraCaricata("frmTreeView"), nullptr);
    // Not in the list and not the current page: it stays.
    EXPECT_NE(FinestraCaricata("frmLEGENDA"), nullptr);
}

TEST(ColorePannello, SchemesOfTheOptions) {
    EXPECT_EQ(ColorePannello(2), forms::RGB(192, 0, 0));
    EXPECT_EQ(ColorePannello(7), forms::RGB(255, 128, 255));
    // Scheme 1 and the unknown 42 give the same grey, so a number without a colour of its own
    // falls back to it.
    EXPECT_EQ(ColorePannello(1), forms::RGB(123, 123, 123));
    EXPECT_EQ(ColorePannello(42), forms::RGB(123, 123, 123));
}

} // namespace
