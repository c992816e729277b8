// The three-point traffic page on a project: the curve of the boxes, the
// time checks with their pickers put back, saving, the chart and the curve
// built from a total.
#include "traffic/input/frmDatiTraffico.h"

#include "platform/chart/chartview.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/dtpicker.h"
#include "platform/forms/textbox.h"

#include "paginetraffico.h"

using traffictest::HM;

namespace {

// Each test gets a fresh fixture in which leg 1 has a peak of 20 vehicles a minute at 07:30
// between two ends of 10. SetUp stores this in the project, loads the page and runs the read,
// curve and chart steps. The tests then change the boxes and compare what the page shows with what
// the project holds. With five-minute segments the curve has twelve values, the basis of the
// figures expected below.
class Curva : public traffictest::PaginaTest {
protected:
    void SetUp() override {
        PaginaTest::SetUp();
        clsDatiTraffico& d = Rot().Ramo(1).DatiTraffico();
        d.MinutiTempo(0, HM(7, 0));
        d.MinutiTempo(1, HM(7, 30));
        d.MinutiTempo(2, HM(8, 0));
        d.Flusso1(10);
        d.Flusso2(20);
        d.Flusso3(10);
        // Totals that this curve could not give: a page that showed the stored numbers instead of
        // working them out would fail the opening test.
        d.FlussoTotale(1);
        d.FlussoMedio(2);
        d.FlussoOrario(3);
        f->LoadForm();
        // The number at the end of the key picks the leg, so the key is set before Apri reads the
        // data.
        f->ImpostaChiaveNodo(QStringLiteral("keyDatiTraffico1"));
        Apri();
    }
    void TearDown() override {
        f->Unload();
        PaginaTest::TearDown();
    }
    // The order matters: the boxes are filled from the project, the curve is worked out from them,
    // and the chart draws that curve.
    void Apri() {
        f->ReadData();
        f->CalcolaCurva();
        f->DoTheChart();
    }
    // Emits the signal by hand, without moving the focus. The flag goes by reference and is read
    // right after the emit, so the page's slot has to run synchronously. True means the value was
    // accepted.
    bool Valida(forms::Control* c) {
        bool cancel = false;
        emit c->Validate(cancel);
        return !cancel;
    }
    // Looks the series up again at each call, so a check made after a redraw sees the new one. An
    // empty curve still leaves one series in the chart, with no values, which front() relies on.
    const chart::Series& Serie() { return f->ctlGraphIstogramma->drawnChart().region(0).series.front(); }
    frmDatiTraffico* f = new frmDatiTraffico();
};

// The rise 10, 11.67, 13.33, 15, 16.67, 18.33 adds up to 85 and the fall 20, 18, 16, 14, 12, 10 to
// 90. That makes 175 x 5 minutes = 875 vehicles, or 14.58 a minute over 60 minutes. The window
// lasts one hour, so the hourly flow is 875 as well.
TEST_F(Curva, OpensOnTheLegsCurve) {
    EXPECT_EQ(f->txtDescrizioneRamo->Text(), Rot().Ramo(1).NomeRamo());
    EXPECT_EQ(f->txtIntervalloTempo->Text(), QStringLiteral("05"));
    ASSERT_EQ(f->ValoriSegmenti().size(), 12u);
    EXPECT_EQ(f->EtichetteSegmenti()[6], QStringLiteral("07:30-07:35"));
    EXPECT_EQ(f->Text1->Text(), QStringLiteral("875"));
    EXPECT_EQ(f->Text2->Text(), QStringLiteral("875,00"));
    EXPECT_EQ(f->txtFlussoTotale->Text(), QStringLiteral("875"));
    EXPECT_EQ(f->txtFlussoMedio->Text(), QStringLiteral("14,58"));
    EXPECT_EQ(f->txtFlussoOrario->Text(), QStringLiteral("875,00"));
    const chart::Chart& ch = f->ctlGraphIstogramma->drawnChart();
    EXPECT_EQ(ch.region(0).valueAxes.front().max, 20.0);
    EXPECT_EQ(ch.region(0).labelAxis->labels.size(), 12);
    EXPECT_EQ(Serie().kind, chart::SeriesKind::HorizontalBar);
    // One step of the rise: 10 + (20 - 10) / 6. Chart texts use a point where the boxes use a
    // comma.
    EXPECT_EQ(Serie().valueTexts[1], QStringLiteral("11.66667"));
    EXPECT_EQ(Serie().valueLabels, chart::ValueLabels::None);
    f->Check1->SetValue(1);
    EXPECT_EQ(Serie().valueLabels, chart::ValueLabels::Outside);
}

TEST_F(Curva, RefusedTimesGoBackToTheStoredOnes) {
    struct Caso {
        int quale;
        int minuti;
        const char* inizio;
    };
    // The first and last times lie five minutes outside 07:00-08:00; 07:07 is inside but not on a
    // five-minute step.
    const Caso casi[] = {{1, HM(6, 55), "Il parametro 't1' deve essere compreso"},
                         {2, HM(7, 7), "Indicare dei tempi"},
                         {3, HM(8, 5), "Il parametro 't3' deve essere compreso"}};
    for (const Caso& k : casi) {
        box.Clear();
        // The flag outlives a refusal. Left set by the case before, it would satisfy the check
        // below even if this validation never touched it.
        pubErroreValidazione(false);
        forms::DTPicker* p = k.quale == 1 ? f->txtTempo1 : k.quale == 2 ? f->txtTempo2 : f->txtTempo3;
        const int prima = p->Minutes();
        p->SetMinutes(k.minuti);
        EXPECT_FALSE(Valida(p));
        EXPECT_TRUE(pubErroreValidazione());
        ASSERT_EQ(Testi().size(), 1);
        EXPECT_TRUE(Testi()[0].startsWith(QString::fromUtf8(k.inizio))) << Testi()[0].toStdString();
        EXPECT_EQ(p->Minutes(), prima);
    }
    // t1 after t2 is refused without a word.
    box.Clear();
    // 07:45 is on a step and inside the hour, so what is wrong with it is its place after t2 at
    // 07:30.
    f->txtTempo1->SetMinutes(HM(7, 45));
    EXPECT_FALSE(Valida(f->txtTempo1));
    EXPECT_TRUE(Testi().isEmpty());
}

TEST_F(Curva, ShortTailAndEmptyCurve) {
    // Two segments after t2 are too few for a fall: the curve stays at the peak, so t3 and q3 are
    // locked and q3 copies q2. From 07:00 to 07:40 there are eight segments, the last at 20.
    f->txtTempo3->SetMinutes(HM(7, 40));
    EXPECT_TRUE(Valida(f->txtTempo3));
    EXPECT_FALSE(f->txtTempo3->isEnabled());
    EXPECT_FALSE(f->txtFlussoTempo3->isEnabled());
    EXPECT_EQ(f->txtFlussoTempo3->Text(), f->txtFlussoTempo2->Text());
    EXPECT_EQ(f->ValoriSegmenti().size(), 8u);
    EXPECT_FLOAT_EQ(f->ValoriSegmenti()[7], 20);

    // t2 = t1: nothing to draw, the summary stays as it was.
    const QString totale = f->txtFlussoTotale->Text();
    f->txtTempo2->SetMinutes(HM(7, 0));
    EXPECT_TRUE(Valida(f->txtTempo2));
    EXPECT_TRUE(f->ValoriSegmenti().empty());
    EXPECT_TRUE(Serie().values.empty());
    EXPECT_EQ(f->txtFlussoTotale->Text(), totale);
}

TEST_F(Curva, AFlatTailThatReplacesQ3SaysSoTheFirstTime) {
    // As a user does it: q3 typed, then t3 set two segments after t2.
    traffictest::MostraAttiva(*f);
    f->txtFlussoTempo3->SetFocus();
    traffictest::Pump();
    f->txtFlussoTempo3->SetText(QStringLiteral("10"));
    f->txtTempo3->SetFocus();
    traffictest::Pump();
    f->txtTempo3->SetMinutes(HM(7, 40));
    // Cleared just before the focus leaves t3, so the message counted below comes from that
    // validation.
    box.Clear();
    f->txtFlussoTempo1->SetFocus();
    traffictest::Pump();
    EXPECT_EQ(f->txtFlussoTempo3->Text(), f->txtFlussoTempo2->Text());
    ASSERT_EQ(Testi(), QStringList{MessaggioCodaPiatta(f->txtFlussoTempo2->Text())});
    EXPECT_EQ(Testi()[0], QStringLiteral("Il parametro 't3' dista meno di tre segmenti di tempo da 't2': dopo il "
                                         "picco la curva resta costante e il flusso 'q3' prende il valore di 'q2' "
                                         "(20 veicoli/min)."));
    EXPECT_EQ(box.Shown()[0].Icon(), vbInformation);
    // Said once: a new peak carries q3 with it without another word.
    f->txtFlussoTempo2->SetFocus();
    traffictest::Pump();
    f->txtFlussoTempo2->SetText(QStringLiteral("25"));
    f->txtFlussoTempo1->SetFocus();
    traffictest::Pump();
    EXPECT_EQ(f->txtFlussoTempo3->Text(), QStringLiteral("25"));
    EXPECT_EQ(Testi().size(), 1);
}

TEST_F(Curva, SaveStoresTheTotalsOfWhatItStores) {
    // A new peak typed and saved at once, with no validation in between.
    f->txtFlussoTempo2->SetText(QStringLiteral("18,35"));
    f->txtFlussoTempo3->SetText(QStringLiteral("13"));
    f->PremiPulsante(QStringLiteral("AggiornaDati"));
    const clsDatiTraffico& d = Rot().Ramo(1).DatiTraffico();
    EXPECT_FLOAT_EQ(d.Flusso2(), 18.35f);
    EXPECT_FLOAT_EQ(d.Flusso3(), 13);
    EXPECT_FLOAT_EQ(d.FlussoTotale(), 875);
    EXPECT_FLOAT_EQ(d.FlussoMedio(), 14.58f);
    EXPECT_FLOAT_EQ(d.FlussoOrario(), 874.63f);
    EXPECT_EQ(d.MinutiTempo(1), HM(7, 30));

    // A box without a number: nothing is stored.
    f->txtFlussoTempo1->SetText(QStringLiteral(","));
    // A valid 30 beside the bad box: q2 keeping 18.35 shows that saving is all or nothing.
    f->txtFlussoTempo2->SetText(QStringLiteral("30"));
    f->SaveData();
    EXPECT_FLOAT_EQ(d.Flusso2(), 18.35f);
    EXPECT_EQ(Testi().size(), 1);

    // Refresh reads the model again.
    f->PremiPulsante(QStringLiteral("Refresh"));
    EXPECT_EQ(f->txtFlussoTempo1->Text(), QStringLiteral("10"));
}

TEST_F(Curva, BuildsTheCurveOfATotal) {
    f->Check2->SetValue(1);
    EXPECT_TRUE(f->txtTarget->isVisibleTo(f));
    EXPECT_FALSE(f->txtFlussoTempo2->isEnabled());
    EXPECT_EQ(f->txtFlussoTempo1->ForeColor(), forms::RGB(255, 0, 0));
    f->txtTarget->SetText(QStringLiteral("875"));
    f->CostruisciCurva();
    EXPECT_TRUE(Testi().isEmpty()) << Testi().join('|').toStdString();
    EXPECT_EQ(f->txtFlussoTempo2->Text(), QStringLiteral("18,35"));
    EXPECT_EQ(f->txtFlussoTempo3->Text(), QStringLiteral("13"));
    EXPECT_EQ(f->Text1->Text(), QStringLiteral("875"));
    // The percentage starts from the rounded flow: (874.63 - 875) / 875 = -0.0423%. The unrounded
    // 874.625 would give -0.0429%.
    EXPECT_EQ(f->lblApprox->Caption(), QStringLiteral("Approssimazione applicata :  -0,0423%"));
    EXPECT_TRUE(f->txtFlussoTempo2->isEnabled());
    EXPECT_EQ(f->txtFlussoTempo1->ForeColor(), 0);

    // Missing total, then an impossible one.
    box.Clear();
    f->txtTarget->SetText(QString());
    f->CostruisciCurva();
    ASSERT_EQ(Testi().size(), 1);
    EXPECT_TRUE(Testi()[0].contains(QStringLiteral("Inserire un valore q1>0")));
    box.Clear();
    f->txtFlussoTempo2->SetText(QStringLiteral("10"));
    f->txtTarget->SetText(QStringLiteral("0"));
    f->CostruisciCurva();
    ASSERT_EQ(Testi().size(), 1);
    EXPECT_TRUE(Testi()[0].contains(QStringLiteral("Ridurre il valore assegnato a q1")));
    box.Clear();
    f->txtTarget->SetText(QStringLiteral("90000"));
    f->CostruisciCurva();
    // At least two messages are needed before Testi()[1] can be read.
    ASSERT_GE(Testi().size(), 2);
    EXPECT_TRUE(Testi()[0].contains(QStringLiteral("> 5000")));
    EXPECT_TRUE(Testi()[1].contains(QStringLiteral("non pu\u00F2 essere raggiunto")));
}

} // namespace
