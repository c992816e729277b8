// The per-segment traffic page: the grid of the window, the editor laid over
// a cell and its keys, saving, the summary and the chart.
#include "traffic/input/frmDatiTrafficoST.h"

#include "platform/chart/chartview.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/textbox.h"

#include "paginetraffico.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using traffictest::HM;

namespace {

class Segmenti : public traffictest::PaginaTest {
protected:
    void SetUp() override {
        PaginaTest::SetUp();
        Rot().MinutiSegmento(15);
        clsDatiTraffico& d = Rot().Ramo(3).DatiTraffico();
        d.NumeroSegmenti(4);
        const float v[4] = {100, 150, 200, 120};
        for (int i = 0; i < 4; ++i) d.FlussoSegmentoImposta(v[i], i, 0);
        f->LoadForm();
        f->ImpostaChiaveNodo(QStringLiteral("keyDatiTraffico3"));
        f->Attiva();
    }
    void TearDown() override {
        f->Unload();
        PaginaTest::TearDown();
    }
    void Clic(int riga) {
        f->ctlGrid->SetRow(riga);
        f->ctlGrid->SetCol(1);
        f->ctlGrid_Click();
    }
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
    EXPECT_EQ(f->txtFlussoTotale->Text(), QStringLiteral("570"));
    EXPECT_EQ(f->txtFlussoMedio->Text(), QStringLiteral("9,50"));
    EXPECT_EQ(f->txtFlussoOrario->Text(), QStringLiteral("570,00"));
    EXPECT_EQ(f->txtIntervalloTempo->Text(), QStringLiteral("15"));
    EXPECT_EQ(f->EtichetteGrafico()[0], QStringLiteral("07:00-07:15"));
    const chart::Chart& ch = f->ctlGraph->drawnChart();
    EXPECT_EQ(ch.region(0).valueAxes.front().max, 205.0);
    EXPECT_EQ(ch.region(0).valueAxes.front().title, QStringLiteral("[veicoli]"));
}

TEST_F(Segmenti, KeysCommitAndWalkDown) {
    Clic(2);
    EXPECT_TRUE(f->TextFlex->isVisibleTo(f));
    EXPECT_EQ(f->TextFlex->Text(), QStringLiteral("150"));
    EXPECT_EQ(Tasto(QStringLiteral("12"), '5'), '5') << "digits type";
    EXPECT_EQ(Tasto(QStringLiteral("12,5"), 13), 0);
    EXPECT_EQ(f->ctlGrid->TextMatrix(2, 1), QStringLiteral("12,5"));
    EXPECT_EQ(f->ctlGrid->Row(), 3);
    // A letter commits as Enter does.
    EXPECT_EQ(Tasto(QStringLiteral("7"), 'x'), 0);
    EXPECT_EQ(f->ctlGrid->TextMatrix(3, 1), QStringLiteral("7"));
    // The last row takes a whole number, halves to even, and wraps to the first.
    EXPECT_EQ(Tasto(QStringLiteral("13,5"), 13), 0);
    EXPECT_EQ(f->ctlGrid->TextMatrix(4, 1), QStringLiteral("14"));
    EXPECT_EQ(f->ctlGrid->Row(), 1);
    Clic(4);
    Tasto(QStringLiteral("12,5"), 13);
    EXPECT_EQ(f->ctlGrid->TextMatrix(4, 1), QStringLiteral("12"));

    f->TextFlex_LostFocus();
    const clsDatiTraffico& d = Rot().Ramo(3).DatiTraffico();
    EXPECT_FLOAT_EQ(d.FlussoSegmento(1, 0), 12.5f);
    EXPECT_FLOAT_EQ(d.FlussoSegmento(3, 0), 12);
    EXPECT_FLOAT_EQ(d.FlussoTotale(), 132) << "100 + 12,5 + 7 + 12, rounded";
    EXPECT_EQ(f->txtFlussoTotale->Text(), QStringLiteral("132"));
}

TEST_F(Segmenti, RealKeysOnTheEditor) {
    // Keys as a keyboard sends them, to the focused editor of an active page.
    using traffictest::Tasto;
    traffictest::MostraAttiva(*f);
    Clic(1);
    traffictest::Pump();
    Tasto(Qt::Key_4, QStringLiteral("4"));
    Tasto(Qt::Key_2, QStringLiteral("2"));
    Tasto(Qt::Key_Comma, QStringLiteral(","));
    Tasto(Qt::Key_5, QStringLiteral("5"));
    Tasto(Qt::Key_Period, QStringLiteral("."));
    EXPECT_EQ(f->ctlGrid->TextMatrix(1, 1), QStringLiteral("42,5"));
    EXPECT_EQ(f->ctlGrid->Row(), 2);
    Tasto(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(f->ctlGrid->Row(), 3);
    EXPECT_TRUE(f->TextFlex->isVisible());
}

TEST_F(Segmenti, BlankCellShowsZeroAndAnotherCellDropsTheTyping) {
    f->ctlGrid->SetTextMatrix(2, 1, QStringLiteral("  "));
    Clic(2);
    EXPECT_EQ(f->ctlGrid->TextMatrix(2, 1), QStringLiteral("0"));
    f->TextFlex->SetText(QStringLiteral("99"));
    f->ctlGrid->SetRow(3);
    EXPECT_FALSE(f->TextFlex->isVisibleTo(f));
    EXPECT_EQ(f->ctlGrid->TextMatrix(2, 1), QStringLiteral("0"));
    EXPECT_EQ(NumeroIniziale(QStringLiteral("12,5 veicoli")), 12.5f);
    EXPECT_EQ(NumeroIniziale(QStringLiteral("abc")), 0.0f);
}

TEST_F(Segmenti, SegmentCountsThatDisagreeWithTheWindowReadTheSmaller) {
    Rot().Ramo(3).DatiTraffico().NumeroSegmenti(3);
    f->Attiva();
    EXPECT_EQ(f->ctlGrid->Rows(), 4);
    EXPECT_EQ(f->ValoriGrafico().size(), 3u);
    EXPECT_EQ(f->txtFlussoTotale->Text(), QStringLiteral("450"));
    f->SaveData();
    EXPECT_FLOAT_EQ(Rot().Ramo(3).DatiTraffico().FlussoTotale(), 450);
}

} // namespace
