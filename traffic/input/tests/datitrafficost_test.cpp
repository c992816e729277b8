// The per-segment traffic page: the grid of the window, the editor laid over
// a cell and its keys, saving, the summary and the chart.
#include "traffic/input/frmDatiTrafficoST.h"

#include "common/msgbox.h"
#include "platform/chart/chartview.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/textbox.h"

#include "paginetraffico.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using traffictest::HM;

namespace {

// Leg 3 has four quarter-hour segments from 07:00 to 08:00 with 100, 150, 200 and 120 vehicles.
// Segment i of the project is row i + 1 of the grid, because row 0 holds the headings and column 0
// the times. Some tests call the page's handlers directly through Clic and Tasto; others show the
// page and send real keys, which also covers focus and selection. What is typed reaches the grid
// on Enter or Tab, and the project when the editor loses the focus or the page saves.
class Segmenti : public traffictest::PaginaTest {
protected:
    void SetUp() override {
        PaginaTest::SetUp();
        Rot().MinutiSegmento(15);
        clsDatiTraffico& d = Rot().Ramo(3).DatiTraffico();
        d.NumeroSegmenti(4);
        const float v[4] = {100, 150, 200, 120};
        // The value comes before the zero-based segment index in this setter.
        for (int i = 0; i < 4; ++i) d.FlussoSegmentoImposta(v[i], i, 0);
        // Segment length, flows and node key are all in place before Attiva, which fills the grid,
        // the summary and the chart from them.
        f->LoadForm();
        f->ImpostaChiaveNodo(QStringLiteral("keyDatiTraffico3"));
        f->Attiva();
    }
    void TearDown() override {
        f->Unload();
        PaginaTest::TearDown();
    }
    void Clic(int riga) {
        // Moving to another row closes an open editor and drops its text, so the current cell is
        // set before the click opens the editor on it.
        f->ctlGrid->SetRow(riga);
        f->ctlGrid->SetCol(1);
        f->ctlGrid_Click();
    }
    // Puts the whole text in the editor, then sends one key to the handler. The handler gets the
    // code by reference and sets it to 0 to swallow the key, so a result equal to the argument
    // means that the key goes through.
    int Tasto(const QString& testo, int tasto) {
        f->TextFlex->SetText(testo);
        f->TextFlex_KeyPress(tasto);
        return tasto;
    }
    frmDatiTrafficoST* f = new frmDatiTrafficoST();
};

TEST_F(Segmenti, GridSummaryAndChartOfTheWindow) {
    ASSERT_EQ(f->ctlGrid->Rows(), 5);
    EXPECT_EQ(f->ctlGrid->TextMatrix(0, 1), QStringLiteral("Flusso [veicoli]"));
    EXPECT_EQ(f->ctlGrid->TextMatrix(1, 0), QStringLiteral("07:00 - 07:15"));
    EXPECT_EQ(f->ctlGrid->TextMatrix(4, 0), QStringLiteral("07:45 - 08:00"));
    EXPECT_EQ(f->ctlGrid->TextMatrix(3, 1), QStringLiteral("200"));
    // 100 + 150 + 200 + 120 = 570 vehicles in 60 minutes, hence 9.50 a minute and 570 an hour.
    EXPECT_EQ(f->txtFlussoTotale->Text(), QStringLiteral("570"));
    EXPECT_EQ(f->txtFlussoMedio->Text(), QStringLiteral("9,50"));
    EXPECT_EQ(f->txtFlussoOrario->Text(), QStringLiteral("570,00"));
    EXPECT_EQ(f->txtIntervalloTempo->Text(), QStringLiteral("15"));
    EXPECT_EQ(f->EtichetteGrafico()[0], QStringLiteral("07:00-07:15"));
    const chart::Chart& ch = f->ctlGraph->drawnChart();
    // The tallest bar is 200, so the axis ends 5 above it.
    EXPECT_EQ(ch.region(0).valueAxes.front().max, 205.0);
    EXPECT_EQ(ch.region(0).valueAxes.front().title, QStringLiteral("[veicoli]"));
}

// Rows 1 to 3 keep decimals as typed, while row 4 rounds to a whole number. 13.5 becomes 14 under
// either way of rounding halves; 12.5 becoming 12 is what shows that they go to the even side.
TEST_F(Segmenti, KeysCommitAndWalkDown) {
    Clic(2);
    EXPECT_TRUE(f->TextFlex->isVisibleTo(f));
    EXPECT_EQ(f->TextFlex->Text(), QStringLiteral("150"));
    EXPECT_EQ(Tasto(QStringLiteral("12"), '5'), '5') << "digits type";
    EXPECT_EQ(Tasto(QStringLiteral("12,5"), 13), 0);
    EXPECT_EQ(f->ctlGrid->TextMatrix(2, 1), QStringLiteral("12,5"));
    EXPECT_EQ(f->ctlGrid->Row(), 3);
    // A letter is refused where it is typed; Enter commits.
    EXPECT_EQ(Tasto(QStringLiteral("7"), 'x'), 0);
    EXPECT_EQ(f->ctlGrid->Row(), 3);
    EXPECT_EQ(f->ctlGrid->TextMatrix(3, 1), QStringLiteral("200"));
    EXPECT_EQ(Tasto(QStringLiteral("7"), 13), 0);
    EXPECT_EQ(f->ctlGrid->TextMatrix(3, 1), QStringLiteral("7"));
    // The last row takes a whole number, halves to even, and wraps to the first.
    EXPECT_EQ(Tasto(QStringLiteral("13,5"), 13), 0);
    EXPECT_EQ(f->ctlGrid->TextMatrix(4, 1), QStringLiteral("14"));
    EXPECT_EQ(f->ctlGrid->Row(), 1);
    Clic(4);
    Tasto(QStringLiteral("12,5"), 13);
    EXPECT_EQ(f->ctlGrid->TextMatrix(4, 1), QStringLiteral("12"));

    // Enter has written to the grid so far; losing the focus is what brings the values into the
    // project. The sum 131.5 is stored as 132.
    f->TextFlex_LostFocus();
    const clsDatiTraffico& d = Rot().Ramo(3).DatiTraffico();
    EXPECT_FLOAT_EQ(d.FlussoSegmento(1, 0), 12.5f);
    EXPECT_FLOAT_EQ(d.FlussoSegmento(3, 0), 12);
    EXPECT_FLOAT_EQ(d.FlussoTotale(), 132) << "100 + 12,5 + 7 + 12, rounded";
    EXPECT_EQ(f->txtFlussoTotale->Text(), QStringLiteral("132"));
}

TEST_F(Segmenti, RealKeysOnTheEditor) {
    // Keys as a keyboard sends them, to the focused editor of an active page:
    // the point is the decimal comma, a minus or a letter beeps and changes
    // nothing, Enter and Tab commit and walk down.
    using traffictest::Tasto;
    // Keys go to the focused widget of the active window, so the page is really shown and the
    // event queue is run after each change of focus.
    traffictest::MostraAttiva(*f);
    Clic(1);
    traffictest::Pump();
    traffictest::Scrivi(QStringLiteral("22.5"));
    EXPECT_EQ(f->TextFlex->Text(), QStringLiteral("22,5"));
    // This is the helper from traffictest: the using declaration in this block hides the fixture's
    // own Tasto, which takes a text and a key code.
    Tasto(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(f->ctlGrid->TextMatrix(1, 1), QStringLiteral("22,5"));
    EXPECT_EQ(f->ctlGrid->Row(), 2);
    EXPECT_EQ(f->TextFlex->Text(), QStringLiteral("150"));
    traffictest::Scrivi(QStringLiteral("-a"));
    EXPECT_EQ(box.Beeps(), 2);
    EXPECT_EQ(f->TextFlex->Text(), QStringLiteral("150"));
    EXPECT_EQ(f->ctlGrid->Row(), 2);
    // The refused keys left the 150 selected, so 30 replaces it instead of being added to it.
    traffictest::Scrivi(QStringLiteral("30"));
    Tasto(Qt::Key_Tab, QStringLiteral("\t"));
    traffictest::Pump();
    EXPECT_EQ(f->ctlGrid->TextMatrix(2, 1), QStringLiteral("30"));
    EXPECT_EQ(f->ctlGrid->Row(), 3);
    EXPECT_TRUE(f->TextFlex->isVisible());
    // Tab is taken by the editor, which moves to the next row and keeps the focus; it does not
    // pass on to the next control of the page.
    EXPECT_EQ(QApplication::focusWidget(), f->TextFlex->LineEdit());
    EXPECT_EQ(f->ctlGrid->TextMatrix(3, 1), QStringLiteral("200")) << "nothing went to another cell";
    // A second comma is refused too.
    traffictest::Scrivi(QStringLiteral("1,2,"));
    EXPECT_EQ(f->TextFlex->Text(), QStringLiteral("1,2"));
    EXPECT_EQ(box.Beeps(), 3);
    EXPECT_TRUE(box.Shown().empty());
}

TEST_F(Segmenti, WhatIsTypedReplacesTheTextHoweverEditingStarts) {
    traffictest::MostraAttiva(*f);
    Clic(1);
    traffictest::Pump();
    traffictest::Tasto(Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_EQ(f->ctlGrid->Row(), 2);
    // A click into the box that Enter opened: its text stays selected.
    traffictest::Clicca(f->TextFlex->LineEdit(), QPoint(3, f->TextFlex->LineEdit()->height() / 2));
    traffictest::Scrivi(QStringLiteral("225"));
    EXPECT_EQ(f->TextFlex->Text(), QStringLiteral("225"));
    // A second click places the caret, as in any box.
    traffictest::Clicca(f->TextFlex->LineEdit(), QPoint(f->TextFlex->LineEdit()->width() - 3, 4));
    traffictest::Scrivi(QStringLiteral("0"));
    EXPECT_EQ(f->TextFlex->Text(), QStringLiteral("2250"));
    traffictest::Tasto(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(f->ctlGrid->TextMatrix(2, 1), QStringLiteral("2250"));
    // A number typed on the grid itself opens the current cell with it.
    f->ctlGrid->SetRow(4);
    EXPECT_FALSE(f->TextFlex->isVisible());
    f->ctlGrid->SetFocus();
    traffictest::Pump();
    // The 7 opens the editor and becomes its text; the 5 must then land after it and not replace
    // it.
    traffictest::Scrivi(QStringLiteral("75"));
    EXPECT_TRUE(f->TextFlex->isVisible());
    EXPECT_EQ(f->TextFlex->Text(), QStringLiteral("75"));
    traffictest::Tasto(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(f->ctlGrid->TextMatrix(4, 1), QStringLiteral("75"));
    EXPECT_EQ(f->ctlGrid->Row(), 1);
}

TEST_F(Segmenti, AFlowNoSegmentCarriesOrAnEmptiedCellIsRefusedInPlace) {
    // 15-minute segments: at most 1000 vehicles a minute, 15000 a segment.
    const QString messaggio =
        QStringLiteral("Attenzione! valori ammessi per il campo 'Flusso 07:00 - 07:15': MINIMO = 0; MASSIMO = 15000");
    // An empty text, half a vehicle over the limit, a number far beyond it and no number at all:
    // each gets the same message and leaves the cell at 100.
    for (const char* t : {"", "15000,5", "999999999", "abc"}) {
        box.Clear();
        Clic(1);
        EXPECT_EQ(Tasto(QString::fromLatin1(t), 13), 0);
        ASSERT_EQ(box.Shown().size(), 1u) << t;
        EXPECT_EQ(box.Shown()[0].prompt, messaggio);
        EXPECT_EQ(f->ctlGrid->TextMatrix(1, 1), QStringLiteral("100")) << t;
        EXPECT_EQ(f->ctlGrid->Row(), 1) << "the editor stays on the cell";
        EXPECT_TRUE(f->TextFlex->isVisibleTo(f));
        EXPECT_EQ(f->TextFlex->Text(), QString::fromLatin1(t)) << "what was typed, to be corrected";
        EXPECT_EQ(f->TextFlex->SelLength(), f->TextFlex->Text().size());
    }
    box.Clear();
    // No new click: the editor is still open after the last refusal. The limit itself is accepted.
    EXPECT_EQ(Tasto(QStringLiteral("15000"), 13), 0);
    EXPECT_TRUE(box.Shown().empty());
    EXPECT_EQ(f->ctlGrid->TextMatrix(1, 1), QStringLiteral("15000"));
    f->TextFlex_LostFocus();
    EXPECT_FLOAT_EQ(Rot().Ramo(3).DatiTraffico().FlussoSegmento(0, 0), 15000);
}

TEST_F(Segmenti, BlankCellShowsZeroAndAnotherCellDropsTheTyping) {
    // A cell of blanks is turned into 0 in the grid as soon as the editor opens on it, before
    // anything is typed.
    f->ctlGrid->SetTextMatrix(2, 1, QStringLiteral("  "));
    Clic(2);
    EXPECT_EQ(f->ctlGrid->TextMatrix(2, 1), QStringLiteral("0"));
    f->TextFlex->SetText(QStringLiteral("99"));
    f->ctlGrid->SetRow(3);
    EXPECT_FALSE(f->TextFlex->isVisibleTo(f));
    EXPECT_EQ(f->ctlGrid->TextMatrix(2, 1), QStringLiteral("0"));
    // Reads the number at the start of a text, with a decimal comma, and gives 0 when there is
    // none.
    EXPECT_EQ(NumeroIniziale(QStringLiteral("12,5 veicoli")), 12.5f);
    EXPECT_EQ(NumeroIniziale(QStringLiteral("abc")), 0.0f);
}

TEST_F(Segmenti, SegmentCountsThatDisagreeWithTheWindowReadTheSmaller) {
    // The window has four segments and the leg now three. Reading three gives one heading plus
    // three rows and 100 + 150 + 200 = 450; the 120 of the fourth segment is left out of the page
    // and of the saved total.
    Rot().Ramo(3).DatiTraffico().NumeroSegmenti(3);
    f->Attiva();
    EXPECT_EQ(f->ctlGrid->Rows(), 4);
    EXPECT_EQ(f->ValoriGrafico().size(), 3u);
    EXPECT_EQ(f->txtFlussoTotale->Text(), QStringLiteral("450"));
    f->SaveData();
    EXPECT_FLOAT_EQ(Rot().Ramo(3).DatiTraffico().FlussoTotale(), 450);
}

} // namespace
