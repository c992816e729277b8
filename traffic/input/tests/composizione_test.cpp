// The vehicle composition page: shares, the cars' remainder, the charts.

#include "traffic/testsupport/paginefixture.h"

#include "platform/chart/chartview.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "traffic/input/ControlliDati.h"
#include "traffic/input/frmComposizioneTraffico.h"

using paginetest::Pagine;

namespace {

// Opens the composition page on leg 2 for each test. The leg gets its seven shares before Attiva,
// because Attiva is what carries them into the text boxes and the two charts. Positions 0 to 5 are
// the shares a user types, and position 6 is the cars, which take what the other six leave.
class Composizione : public Pagine {
protected:
    void SetUp() override {
        Pagine::SetUp();
        p = Pagina<frmComposizioneTraffico>("frmComposizioneTraffico");
        ASSERT_NE(p, nullptr);
        p->ImpostaRamo(2);
        clsComposizioneTraffico& c = ObjRotonda().Ramo(2).ComposizioneTraffico();
        // The first six add up to 30 and the cars hold 70, so a test starts from a total of
        // exactly 100. The 0 in front is there to show how the two charts treat an absent
        // category.
        const float quote[7] = {0, 5, 5, 5, 5, 10, 70};
        for (int k = 0; k < 7; ++k) c.Percentuale(k, quote[k]);
        p->Attiva();
        // Drops whatever was shown while the page opened, so the tests count their own messages
        // from zero.
        box.Clear();
    }
    // Reads the box through the same parser the page's checks are tested with, so "57,50" compares
    // as 57.5. The -1 is no valid share and cannot pass for one if the parse fails.
    float Quota(int k) {
        float v = -1;
        EXPECT_TRUE(ControlliDati::LeggiQuota(p->txtQuota[size_t(k)]->Text(), v))
            << p->txtQuota[size_t(k)]->Text().toStdString();
        return v;
    }
    // Stands in for typing in a box and leaving it: the text is set first, then the validation
    // handler is called directly. A result of true means the handler cancelled the move, so the
    // focus would stay in the box.
    bool Esci(int k, const QString& testo) {
        p->txtQuota[size_t(k)]->SetText(testo);
        bool cancel = false;
        p->txtQuota_Validate(k, cancel);
        return cancel;
    }
    const chart::Series& Barre() { return p->ctlGraphBar->drawnChart().regions.at(0).series.at(0); }
    const chart::Region& Torta() { return p->ctlGraphPie->drawnChart().regions.at(0); }
    frmComposizioneTraffico* p = nullptr;
};

} // namespace

TEST_F(Composizione, ReadsTheLegAndDrawsBothCharts) {
    EXPECT_EQ(p->txtDescrizioneRamo->Text(), "Ramo B");
    EXPECT_FLOAT_EQ(Quota(6), 70);
    EXPECT_EQ(p->txtQuota[5]->Text(), "10,00");
    // The program-wide factors, with one decimal.
    const float prima = pubVeicoliEquivalenti[1];
    // The factors are shared by the whole program, so the old value is put back below. The check
    // in between is an EXPECT, which does not leave the test on failure, so the restore still
    // runs.
    pubVeicoliEquivalenti[1] = 2;
    p->ReadData();
    EXPECT_EQ(p->txtVE[1]->Text(), "2,0");
    pubVeicoliEquivalenti[1] = prima;
    // The bars keep a place for all seven categories, the 0 included, while the pie below drops
    // the empty one and has six slices with six legend texts.
    EXPECT_EQ(Barre().values, (std::vector<double>{0, 5, 5, 5, 5, 10, 70}));
    EXPECT_EQ(Barre().kind, chart::SeriesKind::HorizontalBar);
    EXPECT_TRUE(Barre().translucent);
    const chart::Region& t = Torta();
    ASSERT_TRUE(t.legend.has_value());
    EXPECT_EQ(t.legend->texts,
              (QStringList{"Autotreni", "Autobus", "Camper", "Roulotte", "Veicoli a due ruote", "Autovetture"}));
    EXPECT_EQ(t.series.at(0).values, (std::vector<double>{5, 5, 5, 5, 10, 70}));
    // Colours go by slice position, not by category: with the first category at 0, the second one
    // takes the first colour.
    EXPECT_EQ(t.series.at(0).ColorAt(0), chart::colors::Maroon);
}

TEST_F(Composizione, AShareLeftSetsTheCarsAndRedraws) {
    const int prima = p->ctlGraphBar->drawCount();
    EXPECT_FALSE(Esci(0, "20"));
    // 20 + 5 + 5 + 5 + 5 + 10 = 50, which leaves 50 for the cars.
    EXPECT_FLOAT_EQ(Quota(6), 50);
    EXPECT_TRUE(box.Shown().empty());
    EXPECT_GT(p->ctlGraphBar->drawCount(), prima);
    EXPECT_EQ(Barre().values.front(), 20);
    EXPECT_EQ(Barre().values.back(), 50);

    // Decimals typed with the comma reach the charts with a point.
    EXPECT_FALSE(Esci(0, "12,5"));
    EXPECT_FLOAT_EQ(Quota(6), 57.5f);
    EXPECT_EQ(Barre().values.front(), 12.5);
}

TEST_F(Composizione, ATotalPastOneHundredIsRefusedAndTheCarsFollow) {
    // 80 with the other 30 makes 110. The refusal also empties the box back to 0 and recomputes
    // the cars, so the page is consistent again even though the move was cancelled.
    EXPECT_TRUE(Esci(0, "80"));
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt, "Attenzione il totale della categorie dei veicoli deve essere 100");
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014 - Attenzione");
    EXPECT_FLOAT_EQ(Quota(0), 0);
    // The refused share is gone and the total is 100 again.
    EXPECT_FLOAT_EQ(Quota(6), 70);
    EXPECT_EQ(Barre().values.front(), 0);
    // The flag outlives the handler, so it is cleared by hand before the next entry is tried.
    EXPECT_TRUE(forms::ValidationError());
    forms::SetValidationError(false);

    // A rest of exactly 0 is taken, also where single-precision subtraction
    // would leave a hair below it; the pie has no slice for cars then.
    const char* testi[6] = {"4,65", "10,73", "48,49", "7,04", "9,03", "20,06"};
    // These six add up to exactly 100. Setting the texts does not run the handler; the single Esci
    // on the last box then judges all six together.
    for (int k = 0; k < 6; ++k) p->txtQuota[size_t(k)]->SetText(testi[k]);
    box.Clear();
    EXPECT_FALSE(Esci(5, "20,06"));
    EXPECT_TRUE(box.Shown().empty());
    EXPECT_FLOAT_EQ(Quota(6), 0);
    EXPECT_EQ(Torta().series.at(0).values.size(), 6u);
    EXPECT_FALSE(Torta().legend->texts.contains("Autovetture"));
}

TEST_F(Composizione, LettersAndNegativeSharesAreRefusedWithoutRedrawing) {
    // Both counts are taken before the bad entries, since a refused text must not cause even a
    // redraw of unchanged values.
    const int barre = p->ctlGraphBar->drawCount(), torta = p->ctlGraphPie->drawCount();
    for (const char* t : {"abc", "-5"}) {
        box.Clear();
        EXPECT_TRUE(Esci(1, t)) << t;
        ASSERT_EQ(box.Shown().size(), 1u);
        EXPECT_EQ(box.Shown()[0].prompt, "Inserire un valore numerico");
        forms::SetValidationError(false);
    }
    EXPECT_EQ(p->ctlGraphBar->drawCount(), barre);
    EXPECT_EQ(p->ctlGraphPie->drawCount(), torta);
    EXPECT_FLOAT_EQ(Quota(6), 70);
}

TEST_F(Composizione, SavingStoresEveryShareOrNone) {
    EXPECT_FALSE(Esci(0, "20"));
    p->ctlToolbar->Press("AggiornaDati");
    // A reference to the leg's own data, so the later checks see at once whatever a save has
    // stored.
    const clsComposizioneTraffico& c = ObjRotonda().Ramo(2).ComposizioneTraffico();
    EXPECT_FLOAT_EQ(c.Autoarticolati(), 20);
    EXPECT_FLOAT_EQ(c.Autovetture(), 50);
    EXPECT_FLOAT_EQ(c.VeicoliDueRuote(), 10);
    EXPECT_FLOAT_EQ(c.AutoarticolatiEquivalenti(),
                    ObjRotonda().Ramo(1).ComposizioneTraffico().AutoarticolatiEquivalenti());

    // Typed but never left: a box that is not a share, or six past 100, store nothing.
    p->txtQuota[1]->SetText("30");
    p->txtQuota[2]->SetText("x");
    box.Clear();
    p->SaveData();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt, "Inserire un valore numerico");
    // Box 1 held a good 30, yet the leg still has 5: the boxes are all checked before the first
    // one is stored.
    EXPECT_FLOAT_EQ(c.Autotreni(), 5);
    forms::SetValidationError(false);
    // Now each box is a valid number, but 20 + 30 + 50 + 5 + 5 + 10 = 120.
    p->txtQuota[2]->SetText("50");
    box.Clear();
    p->SaveData();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt, "Attenzione il totale della categorie dei veicoli deve essere 100");
    EXPECT_FLOAT_EQ(c.Autotreni(), 5);
    EXPECT_FLOAT_EQ(c.Pullman(), 5);
    forms::SetValidationError(false);

    // "Refresh" restores the boxes and leaves the charts as they were.
    const int barre = p->ctlGraphBar->drawCount();
    p->ctlToolbar->Press("Refresh");
    // The unsaved 30 gives way to the stored 5.
    EXPECT_FLOAT_EQ(Quota(1), 5);
    EXPECT_EQ(p->ctlGraphBar->drawCount(), barre);
}

TEST_F(Composizione, OnlyCarsAndNoSharesAtAll) {
    clsComposizioneTraffico& c = ObjRotonda().Ramo(2).ComposizioneTraffico();
    for (int k = 0; k < 6; ++k) c.Percentuale(k, 0);
    c.Percentuale(6, 100);
    p->Attiva();
    ASSERT_EQ(Torta().series.at(0).values, std::vector<double>{100});
    EXPECT_EQ(Torta().series.at(0).ColorAt(0), chart::colors::Maroon);
    EXPECT_EQ(Torta().legend->texts, QStringList{"Autovetture"});
    EXPECT_EQ(Barre().values.size(), 7u);

    // All seven at 0 (a leg never filled in): an empty pie and no message.
    c.Percentuale(6, 0);
    box.Clear();
    p->Attiva();
    EXPECT_TRUE(box.Shown().empty());
    EXPECT_TRUE(Torta().series.at(0).values.empty());
    // The cars stay at 0 instead of becoming 100: opening the page shows the stored shares and
    // does not work out the remainder.
    EXPECT_EQ(Barre().values, std::vector<double>(7, 0.0));
    EXPECT_FALSE(p->ctlGraphPie->image().isNull());
}
