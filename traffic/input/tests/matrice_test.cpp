// The turning matrix page: the grid of N legs, the editor and its walk, the
// totals and the balance hints, the movement pictures, saving, and the unit
// switch that converts nothing.
#include "traffic/input/frmMatriceSvolte.h"

#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/textbox.h"

#include "paginetraffico.h"

namespace {

// There is no SetUp here: a test first prepares the project, then calls Apri, which loads the page
// from it. Clic opens the editor on a cell and Invio types a text and presses Enter, both by
// calling the page's handlers; the tests on real keys show the page and go through the focus
// instead. Grid rows are the legs of entry and columns the legs of exit, counted from 1 after the
// headings, while the project counts both from 0. Edits stay in the grid until SaveData.
class Matrice : public traffictest::PaginaTest {
protected:
    void Apri(int n, int percentuale = 0) {
        // The number of legs and the unit are set before the page loads, because its layout
        // depends on both.
        Rot().NumeroRami(static_cast<int16_t>(n));
        Rot().MatricePercentuale(percentuale);
        f->LoadForm();
        f->Attiva();
    }
    void TearDown() override {
        f->Unload();
        PaginaTest::TearDown();
    }
    void Clic(int r, int c) {
        f->ctlGrid->SetRow(r);
        f->ctlGrid->SetCol(c);
        f->ctlGrid_Click();
    }
    // Returns the key code as the handler leaves it: 0 when Enter was consumed, 13 when it was
    // not.
    int Invio(const QString& testo) {
        f->TextFlex->SetText(testo);
        int k = 13;
        f->TextFlex_KeyPress(k);
        return k;
    }
    frmMatriceSvolte* f = new frmMatriceSvolte();
};

TEST_F(Matrice, ThreeLegsLayout) {
    Apri(3);
    EXPECT_EQ(f->ctlGrid->Rows(), 4);
    EXPECT_EQ(f->ctlGrid->Cols(), 4);
    EXPECT_EQ(f->ctlGridEntrate->Rows(), 4);
    EXPECT_EQ(f->ctlGrid->TextMatrix(0, 3), QStringLiteral("C"));
    EXPECT_EQ(f->ctlGrid->TextMatrix(2, 2), QString());
    // The page has seven entry boxes, indexed from 0. With three legs, indexes 3 to 6 are hidden
    // and index 2 is the last one shown.
    for (int k = 3; k < 7; ++k) {
        EXPECT_FALSE(f->txtIngresso[size_t(k)]->isVisibleTo(f));
        EXPECT_FALSE(f->lblVeicoliEntrate[size_t(k)]->isVisibleTo(f));
    }
    EXPECT_TRUE(f->txtIngresso[2]->isVisibleTo(f));
    EXPECT_EQ(f->ctlPicture->Picture().size(), QSize(232, 232));
    EXPECT_TRUE(f->FrameUscite->isVisibleTo(f));
    EXPECT_FALSE(f->lblPercentualeROSSO->isVisibleTo(f));
    // The diagonal opens nothing.
    Clic(2, 2);
    EXPECT_EQ(f->txtDA->Text(), QStringLiteral("-"));
    EXPECT_EQ(f->txtA->Text(), QStringLiteral("-"));
    EXPECT_FALSE(f->TextFlex->isVisibleTo(f));
}

TEST_F(Matrice, EnterWalksTheOffDiagonalCellsAndNormalisesTyping) {
    Apri(3);
    Clic(1, 2);
    EXPECT_EQ(f->txtDA->Text(), Rot().Ramo(1).NomeRamo());
    EXPECT_EQ(f->txtA->Text(), Rot().Ramo(2).NomeRamo());
    // The code of a movement is the leg of entry times ten plus the leg of exit, so 1 to 2 is 12.
    EXPECT_EQ(f->CodiceMostrato(), 12);
    // Where each of the six Enters should land, starting from (1, 2). The walk goes along the
    // rows, skips the diagonal and comes back to the start, so every cell off the diagonal is
    // filled once.
    const int ordine[][2] = {{1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 2}, {1, 2}};
    for (auto [r, c] : ordine) {
        EXPECT_EQ(Invio(QStringLiteral("007")), 0);
        EXPECT_EQ(f->ctlGrid->Row(), r);
        EXPECT_EQ(f->ctlGrid->Col(), c);
    }
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (r != c) {
                EXPECT_EQ(f->ctlGrid->TextMatrix(r, c), QStringLiteral("7")) << r << c;
            }
    // Two cells of 7 in row 1 give the entry total, and two in column 3 the exit total.
    EXPECT_EQ(f->ctlGridEntrate->TextMatrix(1, 1), QStringLiteral("14"));
    EXPECT_EQ(f->ctlGridUscite->TextMatrix(3, 1), QStringLiteral("14"));
    // Large numbers are numbers too.
    Invio(QStringLiteral("40000"));
    EXPECT_EQ(f->ctlGrid->TextMatrix(1, 2), QStringLiteral("40000"));
    // Typing then moving elsewhere drops what was typed.
    Clic(2, 1);
    f->TextFlex->SetText(QStringLiteral("55"));
    // Changing the row without Enter closes the editor, so the 55 never reaches the grid.
    f->ctlGrid->SetRow(3);
    EXPECT_FALSE(f->TextFlex->isVisibleTo(f));
    EXPECT_EQ(f->ctlGrid->TextMatrix(2, 1), QStringLiteral("7"));
}

TEST_F(Matrice, RealKeysCommitAndMoveOn) {
    Apri(3);
    traffictest::MostraAttiva(*f);
    Clic(2, 1);
    traffictest::Pump();
    for (QChar c : QStringLiteral("007")) traffictest::Tasto(Qt::Key_0 + c.digitValue(), QString(c));
    traffictest::Tasto(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(f->ctlGrid->TextMatrix(2, 1), QStringLiteral("7"));
    // From (2, 1) the next cell is (2, 3), because (2, 2) is on the diagonal.
    EXPECT_EQ(f->ctlGrid->Row(), 2);
    EXPECT_EQ(f->ctlGrid->Col(), 3);
    EXPECT_TRUE(f->TextFlex->isVisible());
    EXPECT_EQ(f->ctlGridEntrate->TextMatrix(2, 1), QStringLiteral("7"));
}

TEST_F(Matrice, KeysTypedAsPeopleTypeThem) {
    // Movements take whole numbers: a point, a minus or a letter beeps and
    // stays out of the box; nothing goes into another cell.
    Apri(3, 1);
    traffictest::MostraAttiva(*f);
    Clic(1, 2);
    traffictest::Pump();
    traffictest::Scrivi(QStringLiteral("33.3"));
    EXPECT_EQ(box.Beeps(), 1);
    EXPECT_EQ(f->TextFlex->Text(), QStringLiteral("333"));
    EXPECT_EQ(f->ctlGrid->Col(), 2);
    // 333 % is more than any entry has: refused, the cell keeps its value.
    traffictest::Tasto(Qt::Key_Return, QStringLiteral("\r"));
    // Asserted, not just expected, because the next check reads the first message.
    ASSERT_EQ(Testi().size(), 1);
    EXPECT_EQ(Testi()[0],
              QStringLiteral("Attenzione! valori ammessi per il campo 'Manovra A-B': MINIMO = 0; MASSIMO = 100"));
    EXPECT_EQ(f->ctlGrid->TextMatrix(1, 2), QStringLiteral("0"));
    EXPECT_EQ(f->ctlGrid->Col(), 2);
    // The refused 333 is still selected, so the 20 replaces it; the minus beeps and is dropped
    // before that.
    traffictest::Scrivi(QStringLiteral("-20"));
    EXPECT_EQ(box.Beeps(), 2);
    EXPECT_EQ(f->TextFlex->Text(), QStringLiteral("20"));
    traffictest::Tasto(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(f->ctlGrid->TextMatrix(1, 2), QStringLiteral("20"));
    EXPECT_EQ(f->ctlGrid->TextMatrix(1, 3), QStringLiteral("0"));
    EXPECT_EQ(f->ctlGrid->Col(), 3);
    EXPECT_EQ(f->ctlGridEntrate->TextMatrix(1, 1), QStringLiteral("20"));
    // Tab commits and moves on as Enter does.
    traffictest::Scrivi(QStringLiteral("80"));
    traffictest::Tasto(Qt::Key_Tab, QStringLiteral("\t"));
    traffictest::Pump();
    EXPECT_EQ(f->ctlGrid->TextMatrix(1, 3), QStringLiteral("80"));
    EXPECT_EQ(f->ctlGrid->Row(), 2);
    EXPECT_EQ(f->ctlGrid->Col(), 1);
    EXPECT_EQ(Testi().size(), 1);
}

TEST_F(Matrice, AClickIntoTheBoxThatEnterOpenedReplacesItsText) {
    Rot().NumeroRami(3);
    // The second movement of leg 1, so that Enter on the first opens a box that already holds a
    // number.
    Rot().MatriceSvolteImposta(30, 0, 2);
    Apri(3);
    traffictest::MostraAttiva(*f);
    Clic(1, 2);
    traffictest::Pump();
    traffictest::Tasto(Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_EQ(f->ctlGrid->Col(), 3);
    ASSERT_EQ(f->TextFlex->Text(), QStringLiteral("30"));
    traffictest::Clicca(f->TextFlex->LineEdit(), QPoint(2, f->TextFlex->LineEdit()->height() / 2));
    traffictest::Scrivi(QStringLiteral("23"));
    traffictest::Tasto(Qt::Key_Return, QStringLiteral("\r"));
    // Had the click dropped the selection, the 23 would have been added to the 30.
    EXPECT_EQ(f->ctlGrid->TextMatrix(1, 3), QStringLiteral("23"));
}

TEST_F(Matrice, AMovementTakesAtMostWhatItsEntryCarries) {
    Rot().NumeroRami(3);
    // Leg 1 is the one with a stored total, so in vehicles its movements stop at 500 and those of
    // the other legs at 99999. In percent the limit is 100 whatever the traffic.
    Rot().Ramo(1).DatiTraffico().FlussoTotale(500);
    struct Caso {
        int percento, r, c;
        const char* testo;
        const char* massimo; // "" accepted
    };
    const Caso casi[] = {
        {0, 1, 2, "500", ""},   {0, 1, 2, "501", "500"},      {0, 1, 3, "", "500"},
        {0, 2, 1, "99999", ""}, {0, 2, 3, "100000", "99999"}, // no traffic yet: what a cell shows
        {1, 1, 2, "100", ""},   {1, 3, 1, "101", "100"},      {1, 3, 2, "", "100"},
    };
    for (const Caso& k : casi) {
        // The page is opened again for each case, so that it takes up the unit of that case.
        Apri(3, k.percento);
        box.Clear();
        Clic(k.r, k.c);
        const QString prima = f->ctlGrid->TextMatrix(k.r, k.c);
        EXPECT_EQ(Invio(QString::fromLatin1(k.testo)), 0);
        // An empty maximum marks a case that must be accepted; otherwise it is the number that
        // ends the message.
        if (*k.massimo) {
            ASSERT_EQ(Testi().size(), 1) << k.testo;
            EXPECT_TRUE(
                Testi()[0].endsWith(QStringLiteral(": MINIMO = 0; MASSIMO = ") + QString::fromLatin1(k.massimo)))
                << Testi()[0].toStdString();
            EXPECT_EQ(f->ctlGrid->TextMatrix(k.r, k.c), prima);
            // A refusal keeps the editor on the same cell with the text as typed, ready to be
            // corrected.
            EXPECT_EQ(f->ctlGrid->Row(), k.r);
            EXPECT_EQ(f->ctlGrid->Col(), k.c);
            EXPECT_EQ(f->TextFlex->Text(), QString::fromLatin1(k.testo));
        } else {
            EXPECT_TRUE(Testi().isEmpty()) << k.testo;
            EXPECT_EQ(f->ctlGrid->TextMatrix(k.r, k.c), QString::fromLatin1(k.testo));
        }
    }
}

TEST_F(Matrice, LoadedDecimalsStayAsTheyAre) {
    Rot().NumeroRami(3);
    Rot().MatriceSvolteImposta(33.33f, 0, 1);
    Apri(3);
    EXPECT_EQ(f->ctlGrid->TextMatrix(1, 2), QStringLiteral("33,33"));
    Clic(1, 2);
    // Enter on an untouched text must not round it to 33, although the keyboard gives no way to
    // type decimals here.
    Invio(f->TextFlex->Text());
    EXPECT_EQ(f->ctlGrid->TextMatrix(1, 2), QStringLiteral("33,33"));
}

TEST_F(Matrice, PercentRowsShowWhatToAddOrRemove) {
    Rot().NumeroRami(4);
    const float righe[3][3] = {{30, 50, 5}, {60, 40, 20}, {25, 25, 50}};
    // Each line of the table has three values for four columns. The index k moves on just when a
    // value is used, so the diagonal is skipped without losing one: row 2 puts 60 in column 1,
    // then 40 and 20 in columns 3 and 4.
    for (int r = 0; r < 3; ++r)
        for (int k = 0, c = 0; c < 4; ++c)
            if (c != r) Rot().MatriceSvolteImposta(righe[r][k++], r, c);
    Apri(4, 1);
    EXPECT_FALSE(f->FrameUscite->isVisibleTo(f));
    EXPECT_TRUE(f->lblPercentualeROSSO->isVisibleTo(f));
    EXPECT_EQ(f->ctlGridEntrate->TextMatrix(1, 1), QStringLiteral("85"));
    // 30 + 50 + 5 = 85 lacks 15, and 60 + 40 + 20 = 120 is 20 too many. The third row is exactly
    // 100 and gets no hint.
    EXPECT_EQ(f->lblVeicoliEntrate[0]->Caption(), QStringLiteral("[%] [ aggiungere 15]"));
    EXPECT_EQ(f->lblVeicoliEntrate[1]->Caption(), QStringLiteral("[%] [ sottrarre 20]"));
    EXPECT_EQ(f->lblVeicoliEntrate[2]->Caption(), QStringLiteral("[%]"));
    EXPECT_EQ(f->lblVeicoliEntrate[3]->Caption(), QStringLiteral("[%]")) << "an empty row is not marked";
    // The font and colour read below are those of the current cell, so the cell is selected first.
    f->ctlGridEntrate->SetRow(1);
    f->ctlGridEntrate->SetCol(1);
    EXPECT_TRUE(f->ctlGridEntrate->CellFontBold());
    EXPECT_EQ(f->ctlGridEntrate->CellBackColor(), forms::RGB(255, 140, 140));
    // Row 1 made whole: plain on the next refresh.
    Clic(1, 2);
    // 45 + 50 + 5 = 100: the hint, the bold and the colour have to go without the page being
    // reloaded.
    Invio(QStringLiteral("45"));
    EXPECT_EQ(f->lblVeicoliEntrate[0]->Caption(), QStringLiteral("[%]"));
    f->ctlGridEntrate->SetRow(1);
    f->ctlGridEntrate->SetCol(1);
    EXPECT_FALSE(f->ctlGridEntrate->CellFontBold());
}

TEST_F(Matrice, SavingAndSwitchingUnitsKeepTheNumbers) {
    Rot().NumeroRami(3);
    Rot().MatriceSvolteImposta(12.5f, 0, 1);
    Rot().MatriceSvolteImposta(7, 2, 0);
    Rot().MatriceSvolteImposta(9, 1, 1); // a diagonal value is stored back as 0
    Apri(3);
    f->SaveData();
    EXPECT_FLOAT_EQ(Rot().MatriceSvolteCella(0, 1), 12.5f);
    EXPECT_FLOAT_EQ(Rot().MatriceSvolteCella(2, 0), 7);
    EXPECT_FLOAT_EQ(Rot().MatriceSvolteCella(1, 1), 0);
    const QString prima = f->ctlGrid->TextMatrix(1, 2);
    // Percent, vehicles and percent again, each with a save. A conversion hidden in either
    // direction would move the 12.5 at one of these steps.
    for (int modo : {1, 0, 1}) {
        Rot().MatricePercentuale(modo);
        f->Attiva();
        EXPECT_EQ(f->ctlGrid->TextMatrix(1, 2), prima);
        f->SaveData();
        EXPECT_FLOAT_EQ(Rot().MatriceSvolteCella(0, 1), 12.5f);
        EXPECT_EQ(f->lblVeicoliEntrate[0]->Caption(),
                  modo ? QStringLiteral("[%] [ aggiungere 87,5]") : QStringLiteral("[veicoli]"));
    }
    // A cell that holds no number: nothing is stored.
    f->ctlGrid->SetTextMatrix(1, 3, QStringLiteral("abc"));
    // A valid number next to the bad one. The project keeping 12.5 shows that one unreadable cell
    // stops the whole save.
    f->ctlGrid->SetTextMatrix(1, 2, QStringLiteral("1"));
    f->SaveData();
    EXPECT_FLOAT_EQ(Rot().MatriceSvolteCella(0, 1), 12.5f);
    EXPECT_EQ(Testi().size(), 1);
}

TEST_F(Matrice, OneMovementPictureForEveryCode) {
    // Indexed by the number of legs n: n x (n - 1) movements, from 6 for three legs to 42 for
    // seven. The zeros fill the places below three.
    const int attesi[] = {0, 0, 0, 6, 12, 20, 30, 42};
    for (int n = 3; n <= 7; ++n) {
        const QList<forms::ImageList*>& liste = f->ListeSvolte(n);
        int totale = 0;
        for (forms::ImageList* l : liste) totale += l->Count();
        EXPECT_EQ(totale, attesi[n]) << n;
        for (int da = 1; da <= n; ++da)
            for (int a = 1; a <= n; ++a) {
                if (da == a) continue;
                int trovati = 0;
                // An index above 0 means that the tag was found. Adding this up over the lists
                // catches both a missing picture and one present in two lists.
                for (forms::ImageList* l : liste) trovati += l->IndexOfTag(QString::number(da * 10 + a)) > 0;
                EXPECT_EQ(trovati, 1) << n << ":" << da << a;
            }
    }
    ASSERT_EQ(f->ListeSvolte(7).size(), 3);
    // The 42 pictures of seven legs are spread over three lists, 19 + 19 + 4, so a lookup has to
    // search beyond the first.
    EXPECT_EQ(f->ListeSvolte(7)[0]->Count(), 19);
    EXPECT_EQ(f->ListeSvolte(7)[1]->Count(), 19);
    EXPECT_EQ(f->ListeSvolte(7)[2]->Count(), 4);
    Apri(7);
    // From leg 7 to leg 3: 7 x 10 + 3 = 73.
    Clic(7, 3);
    EXPECT_EQ(f->CodiceMostrato(), 73);
}

} // namespace
