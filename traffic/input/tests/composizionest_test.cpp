// The composition per time segment: the grid, its editor and the entry flow.

#include "traffic/testsupport/paginefixture.h"

#include "platform/forms/flexgrid.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "traffic/input/frmComposizioneTrafficoST.h"

#include "traffic/testsupport/utente.h"

#include <QLineEdit>

using paginetest::Pagine;

namespace {

class ComposizioneST : public Pagine {
protected:
    void SetUp() override {
        Pagine::SetUp();
        clsRotonda& r = ObjRotonda();
        r.MinutiInizio(7 * 60 + 30);
        r.MinutiSegmento(15);
        r.MinutiFine(8 * 60 + 30);
        r.ModoComposizione(1);
        for (int L = 1; L <= 4; ++L) {
            r.Ramo(L).theDatiTraffico().NumSegmentiTempo(4);
            r.Ramo(L).ComposizioneTraffico().NumeroSegmenti(4);
        }
        p = Pagina<frmComposizioneTrafficoST>("frmComposizioneTrafficoST");
        ASSERT_NE(p, nullptr);
        p->ImpostaRamo(1);
    }
    QString Cella(int r, int c) const { return p->ctlGrid->TextMatrix(r, c); }
    // Types `testo` in a cell and presses Enter.
    void Inserisci(int riga, int col, const QString& testo) {
        p->ctlGrid->SetRow(riga);
        p->ctlGrid->SetCol(col);
        p->ctlGrid_Click();
        ASSERT_TRUE(p->TextFlex->Visible());
        p->TextFlex->SetText(testo);
        int invio = forms::vbKeyReturn;
        p->TextFlex_KeyPress(invio);
        EXPECT_EQ(invio, 0);
    }
    frmComposizioneTrafficoST* p = nullptr;
};

} // namespace

TEST_F(ComposizioneST, RowsAreTheSegmentsOfTheWindow) {
    ObjRotonda().ModoTraffico(0);
    p->Attiva();
    ASSERT_EQ(p->ctlGrid->Rows(), 5);
    ASSERT_EQ(p->ctlGrid->Cols(), 10);
    EXPECT_EQ(Cella(1, 0), "07:30 - 07:45");
    EXPECT_EQ(Cella(4, 0), "08:15 - 08:30");
    EXPECT_EQ(Cella(0, 7), "Autovetture");
    EXPECT_EQ(p->ctlGrid->ColWidth(8), 0);
    // Mode 0: the entry flow is not filled and the cars are left alone.
    EXPECT_EQ(Cella(1, 9), "");
    EXPECT_EQ(Cella(1, 7), "0");
}

TEST_F(ComposizioneST, PerSegmentTrafficFillsTheFlowAndTheCars) {
    ObjRotonda().ModoTraffico(2);
    ObjRotonda().Ramo(1).theDatiTraffico().ImpostaFlussoSegmento(120, 0, 0);
    p->Attiva();
    EXPECT_EQ(Cella(1, 9), "120");
    EXPECT_EQ(Cella(1, 7), "120");

    Inserisci(1, 1, "30");
    EXPECT_EQ(Cella(1, 1), "30");
    EXPECT_EQ(Cella(1, 7), "90");
    EXPECT_EQ(p->ctlGrid->Row(), 1);
    EXPECT_EQ(p->ctlGrid->Col(), 2);
    EXPECT_TRUE(p->TextFlex->Visible());
    EXPECT_TRUE(box.Shown().empty());

    // More vehicles than enter: refused, the cell and the cars as they were,
    // the box still on the cell with what was typed.
    Inserisci(1, 1, "150");
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt,
              "Segmento di tempo '07:30 - 07:45: numero veicoli inseriti > numero di veicoli in ingresso [120 veic].");
    EXPECT_EQ(Cella(1, 1), "30");
    EXPECT_EQ(Cella(1, 7), "90");
    EXPECT_EQ(p->ctlGrid->Col(), 1);
    EXPECT_EQ(p->TextFlex->Text(), "150");

    // Enter in column 6 of the last row goes back to the first cell.
    Inserisci(4, 6, "0");
    EXPECT_EQ(p->ctlGrid->Row(), 1);
    EXPECT_EQ(p->ctlGrid->Col(), 1);
    Inserisci(2, 6, "0");
    EXPECT_EQ(p->ctlGrid->Row(), 3);
    EXPECT_EQ(p->ctlGrid->Col(), 1);
}

TEST_F(ComposizioneST, TheEditorTakesDigitsOnly) {
    ObjRotonda().ModoTraffico(2);
    ObjRotonda().Ramo(1).theDatiTraffico().ImpostaFlussoSegmento(120, 0, 0);
    p->Attiva();
    p->ctlGrid->SetRow(1);
    p->ctlGrid->SetCol(2);
    p->ctlGrid_Click();
    p->TextFlex->SetText("12");
    int k = '5';
    p->TextFlex_KeyPress(k);
    EXPECT_EQ(k, '5'); // a digit types on
    EXPECT_EQ(Cella(1, 2), "0");
    // A letter never reaches the text and commits nothing: it beeps.
    k = 'a';
    p->TextFlex_KeyPress(k);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(box.Beeps(), 1);
    EXPECT_EQ(Cella(1, 2), "0");
    k = forms::vbKeyReturn;
    p->TextFlex_KeyPress(k);
    EXPECT_EQ(Cella(1, 2), "12");
    EXPECT_EQ(Cella(1, 7), "108");
    // Too big a number: the digit is refused with the message, the box keeps its text.
    p->ctlGrid->SetRow(2);
    p->ctlGrid->SetCol(1);
    p->ctlGrid_Click();
    p->TextFlex->SetText("100000000");
    p->TextFlex->SetSelStart(9);
    k = '1';
    p->TextFlex_KeyPress(k);
    EXPECT_EQ(k, 0);
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt, "Attenzione! Numero inserito troppo grande. Controllare valore.");
    EXPECT_EQ(p->TextFlex->Text(), "100000000");
    // Columns 7 to 9 open no editor.
    p->ctlGrid_LeaveCell();
    for (int c : {7, 8, 9}) {
        p->ctlGrid->SetCol(c);
        p->ctlGrid_Click();
        EXPECT_FALSE(p->TextFlex->Visible()) << c;
    }
}

TEST_F(ComposizioneST, KeysTypedAsPeopleTypeThem) {
    // Vehicles are whole: a point, a comma, a minus or a letter beeps and
    // stays out; Enter and Tab commit and move on; a click into the box
    // that Enter opened keeps its text selected.
    ObjRotonda().ModoTraffico(2);
    ObjRotonda().Ramo(1).theDatiTraffico().ImpostaFlussoSegmento(120, 0, 0);
    ObjRotonda().Ramo(1).ComposizioneTraffico().ImpostaValoreSegmento(30, 0, 1);
    ASSERT_TRUE(MostraPagina(QStringLiteral("frmComposizioneTrafficoST")));
    ASSERT_EQ(pubFormCorrente.data(), p);
    p->ImpostaRamo(1);
    p->Attiva();
    QApplication::setActiveWindow(mdi);
    shelltest::Pump();
    p->ctlGrid->SetRow(1);
    p->ctlGrid->SetCol(1);
    p->ctlGrid_Click();
    shelltest::Pump();
    utente::Scrivi(QStringLiteral("1.5,-x"));
    EXPECT_EQ(box.Beeps(), 4);
    EXPECT_EQ(p->TextFlex->Text(), "15");
    formtest::Key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(Cella(1, 1), "15");
    EXPECT_EQ(Cella(1, 7), "75");
    ASSERT_EQ(p->ctlGrid->Col(), 2);
    EXPECT_EQ(p->TextFlex->Text(), "30");
    utente::Clicca(p->TextFlex->LineEdit(), QPoint(2, p->TextFlex->LineEdit()->height() / 2));
    utente::Scrivi(QStringLiteral("20"));
    formtest::Key(Qt::Key_Tab, QStringLiteral("\t"));
    shelltest::Pump();
    EXPECT_EQ(Cella(1, 2), "20");
    EXPECT_EQ(Cella(1, 7), "85");
    EXPECT_EQ(p->ctlGrid->Col(), 3);
    EXPECT_TRUE(box.Shown().empty());
}

TEST_F(ComposizioneST, TheCurveFlowIsTheEnginesAndTheCarsUseVehiclesPerSegment) {
    clsRotonda& r = ObjRotonda();
    r.ModoTraffico(1);
    clsDatiTraffico& dt = r.Ramo(1).theDatiTraffico();
    dt.MinutiTempo(0, 7 * 60 + 30);
    dt.MinutiTempo(1, 8 * 60);
    dt.MinutiTempo(2, 8 * 60 + 30);
    dt.FlussoTempo1(10);
    dt.FlussoTempo2(20);
    dt.FlussoTempo3(10);
    const std::vector<float> f = FlussiDaCurva(r, 1);
    EXPECT_EQ(f, (std::vector<float>{10, 15, 20, 10}));
    r.Ramo(1).ComposizioneTraffico().ImpostaValoreSegmento(50, 1, 0);
    p->Attiva();
    EXPECT_EQ(Cella(1, 9), "10,00");
    EXPECT_EQ(Cella(2, 9), "15,00");
    EXPECT_EQ(Cella(3, 9), "20,00");
    EXPECT_EQ(Cella(4, 9), "10,00");
    // 15 minutes at the rate, less the other six.
    EXPECT_EQ(Cella(1, 7), "150,00");
    EXPECT_EQ(Cella(2, 7), "175,00");
    EXPECT_EQ(Cella(4, 7), "150,00");
    // The check counts vehicles in the segment, not the rate.
    Inserisci(1, 2, "100");
    EXPECT_TRUE(box.Shown().empty());
    EXPECT_EQ(Cella(1, 7), "50,00");
    Inserisci(1, 3, "60");
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.endsWith("[150,00 veic]."));
    EXPECT_EQ(Cella(1, 7), "50,00");

    // A curve the engine cannot read leaves the flow at 0.
    dt.MinutiTempo(1, 7 * 60);
    EXPECT_TRUE(FlussiDaCurva(r, 1).empty());
    p->Attiva();
    EXPECT_EQ(Cella(1, 9), "0");
    EXPECT_TRUE(FlussiDaCurva(r, 9).empty());
}

TEST_F(ComposizioneST, SavingKeepsDecimalsOrStoresNothing) {
    ObjRotonda().ModoTraffico(0);
    p->Attiva();
    p->ctlGrid->SetTextMatrix(1, 7, "12,75");
    p->ctlGrid->SetTextMatrix(2, 3, "4");
    p->ctlToolbar->Press("AggiornaDati");
    const clsComposizioneTraffico& c = ObjRotonda().Ramo(1).ComposizioneTraffico();
    EXPECT_FLOAT_EQ(c.ValoreSegmento(0, 6), 12.75f);
    EXPECT_FLOAT_EQ(c.ValoreSegmento(1, 2), 4);
    p->ctlGrid->SetTextMatrix(3, 1, "7");
    p->ctlGrid->SetTextMatrix(4, 4, "x");
    p->SaveData();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt, "Inserire un valore numerico");
    EXPECT_FLOAT_EQ(c.ValoreSegmento(2, 0), 0);
    forms::SetValidationError(false);
    // A saved decimal comes back as it was stored.
    p->Attiva();
    EXPECT_EQ(Cella(1, 7), "12,75");
}
