// The modelling window page and what a change of its segment count does.

#include "traffic/testsupport/paginefixture.h"

#include "platform/forms/dtpicker.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/lists.h"
#include "platform/forms/toolbar.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/input/BackUpComposizioneST.h"
#include "traffic/input/frmComposizioneTrafficoST.h"
#include "traffic/input/frmTempoModellazione.h"
#include "traffic/shell/frmTreeView.h"

using paginetest::Pagine;

namespace {

// Each test drives the modelling window page against the open project and reads the outcome from
// three places: the page's boxes, the project, and the messages the scripted box recorded. Scegli
// picks a window, a save follows from SaveData, the toolbar or leaving the page, and Conteggi
// shows whether the segment counts of the legs changed. Answers have to be pushed to the box
// before the save that asks for them. The validation flag in forms outlives a single call, so a
// test that raises it lowers it again before the next check.
class Tempo : public Pagine {
protected:
    // The base fixture goes first because the page is looked up and filled from what it prepares.
    // A missing page ends SetUp with a fatal failure, so no test body runs with a null p.
    void SetUp() override {
        Pagine::SetUp();
        p = Pagina<frmTempoModellazione>("frmTempoModellazione");
        ASSERT_NE(p, nullptr);
        p->Attiva();
    }
    // Chooses a window as a user would, leaving each list.
    void Scegli(int inizio, const QString& segmento, const QString& fine) {
        // The end comes last because its list depends on the start and the segment length. The two
        // Validate handlers are called by hand, as leaving a box would do; the end's own handler
        // is not called, so a test that needs it calls it itself. What the handlers put in cancel
        // is ignored here.
        bool cancel = false;
        p->txtTempoIniziale->SetMinutes(inizio);
        p->txtTempoIniziale_Validate(cancel);
        p->txtSegmentoTempo->SetText(segmento);
        p->txtSegmentoTempo_Validate(cancel);
        p->txtTempoFinale->SetText(fine);
    }
    // Includes the blank entry at the top, so the size is one more than the number of ends
    // offered.
    QStringList Lista() const {
        QStringList l;
        for (int i = 0; i < p->txtTempoFinale->ListCount(); ++i) l << p->txtTempoFinale->List(i);
        return l;
    }
    // Gives two numbers per leg, the traffic count and then the composition count. With four legs,
    // a vector of 8 equal values proves that both counts agree on every leg.
    std::vector<int> Conteggi() const {
        std::vector<int> c;
        for (int L = 1; L <= ObjRotonda().NumeroRami(); ++L) {
            c.push_back(ObjRotonda().Ramo(L).theDatiTraffico().NumSegmentiTempo());
            c.push_back(ObjRotonda().Ramo(L).ComposizioneTraffico().NumeroSegmenti());
        }
        return c;
    }
    frmTempoModellazione* p = nullptr;
};

} // namespace

TEST_F(Tempo, ShowsTheWindowOfTheProject) {
    EXPECT_EQ(p->txtTempoIniziale->Text(), "08:00");
    EXPECT_EQ(p->txtSegmentoTempo->Text(), "15");
    EXPECT_EQ(p->txtSegmentoTempo->ListCount(), 6);
    const QStringList l = Lista();
    // One blank plus the ends from 09:00 to 14:00 every 15 minutes: 300 / 15 + 1 = 21, and 22 with
    // the blank.
    ASSERT_EQ(l.size(), 22);
    EXPECT_EQ(l[0], "");
    EXPECT_EQ(l[1], "09:00");
    EXPECT_EQ(l.back(), "14:00");
    EXPECT_EQ(p->txtTempoFinale->Text(), "09:00");
}

TEST_F(Tempo, ANewSegmentCountAsksFirstThenResetsEveryLeg) {
    // 07:00 to 09:30 is 150 minutes, so 10 segments of 15 where the project had 4. It is the new
    // count that brings up the question.
    Scegli(7 * 60, "15", "09:30");
    EXPECT_EQ(Lista().size(), 22);
    // A flow other than zero, so that the zero expected after the save proves a reset.
    ObjRotonda().Ramo(2).theDatiTraffico().FlussoTempo2(12);
    box.Push(vbYes);
    p->ctlToolbar->Press("AggiornaDati");
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt,
              "Attenzione, i parametri di modellazione sono stati modificati.\n"
              "I dati di traffico dovranno essere nuovamente inseriti\nContinuare?");
    // The low four bits of a VB message box style hold the button set; the mask drops the icon
    // bits.
    EXPECT_EQ(box.Shown()[0].buttons & 0xF, vbYesNo);
    const clsRotonda& r = ObjRotonda();
    EXPECT_EQ(r.MinutiInizio(), 420);
    EXPECT_EQ(r.MinutiFine(), 570);
    EXPECT_EQ(r.MinutiSegmento(), 15);
    EXPECT_EQ(Conteggi(), std::vector<int>(8, 10));
    for (int L = 1; L <= 4; ++L) {
        const clsDatiTraffico& dt = r.Ramo(L).theDatiTraffico();
        EXPECT_EQ(dt.MinutiTempo(0), 420);
        // The middle time of the reset curve lies 5 of the 10 segments in: 420 + 75 = 495, or
        // 08:15.
        EXPECT_EQ(dt.MinutiTempo(1), 420 + 5 * 15);
        EXPECT_EQ(dt.MinutiTempo(2), 570);
        EXPECT_EQ(dt.FlussoTempo2(), 0);
        EXPECT_EQ(dt.FlussoTotale(), 0);
    }
    EXPECT_TRUE(BackUpComposizioneST::TempoModellazioneModificato(r));
}

TEST_F(Tempo, NoKeepsEverythingAndShowsTheStoredWindow) {
    ObjRotonda().Ramo(1).theDatiTraffico().FlussoTempo1(7);
    Scegli(7 * 60, "15", "09:30");
    box.Push(vbNo);
    p->SaveData();
    ASSERT_EQ(box.Shown().size(), 1u);
    const clsRotonda& r = ObjRotonda();
    EXPECT_EQ(r.MinutiInizio(), 480);
    EXPECT_EQ(r.MinutiFine(), 540);
    EXPECT_EQ(Conteggi(), std::vector<int>(8, 4));
    EXPECT_EQ(r.Ramo(1).theDatiTraffico().FlussoTempo1(), 7);
    EXPECT_FALSE(BackUpComposizioneST::TempoModellazioneModificato(r));
    // After a No the boxes go back to the stored window, so the page doesn't keep showing 07:00 -
    // 09:30.
    EXPECT_EQ(p->txtTempoIniziale->Text(), "08:00");
    EXPECT_EQ(p->txtTempoFinale->Text(), "09:00");
}

TEST_F(Tempo, AnEndOffTheSegmentsMovesForward) {
    Scegli(7 * 60, "15", "08:15");
    box.Push(vbYes);
    p->SaveData();
    // 07:00 to 08:15 is 75 minutes, 5 segments of 15.
    ASSERT_EQ(Conteggi(), std::vector<int>(8, 5));
    box.Clear();
    // The length changed without leaving its list: the end stays 08:15.
    p->txtSegmentoTempo->SetText("20");
    // Two answers in the order of the boxes: OK for the notice about the moved end, then Yes for
    // the count going from 5 to 4.
    box.Push(vbOK);
    box.Push(vbYes);
    p->SaveData();
    ASSERT_EQ(box.Shown().size(), 2u);
    EXPECT_EQ(box.Shown()[0].prompt,
              "Attenzione, il parametro 'Tempo Finale' è stato aggiornato a <08:20:00> per ottenere "
              "gli intervalli di tempo omogenei");
    EXPECT_EQ(box.Shown()[0].Icon(), vbInformation);
    EXPECT_EQ(p->txtTempoFinale->Text(), "08:20");
    // 75 minutes hold 3.75 segments of 20, rounded up to 4: 420 + 80 = 500, or 08:20.
    EXPECT_EQ(ObjRotonda().MinutiFine(), 500);
    EXPECT_EQ(Conteggi(), std::vector<int>(8, 4));
}

TEST_F(Tempo, BlankOrBackwardWindowsStoreNothing) {
    p->txtSegmentoTempo->SetText("");
    bool cancel = false;
    p->txtSegmentoTempo_Validate(cancel);
    EXPECT_TRUE(forms::ValidationError());
    // Lowered by hand so that the flag found after SaveData can only come from SaveData.
    forms::SetValidationError(false);
    p->SaveData();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt, "Completare tutti i campi visualizzati");
    EXPECT_TRUE(forms::ValidationError());
    forms::SetValidationError(false);

    // 22:30 in 30-minute segments: the ends after midnight compare before the start.
    Scegli(22 * 60 + 30, "30", "");
    const QStringList l = Lista();
    // One blank plus 11 ends, from one hour after the start to six hours after it, every 30
    // minutes.
    ASSERT_EQ(l.size(), 12);
    EXPECT_EQ(l[1], "23:30");
    EXPECT_EQ(l[2], "00:00");
    EXPECT_EQ(l.back(), "04:30");
    // 00:30 counts as minute 30, below the start at minute 1350, so the end is refused even though
    // the list offers it.
    p->txtTempoFinale->SetText("00:30");
    cancel = false;
    p->txtTempoFinale_Validate(cancel);
    EXPECT_TRUE(cancel);
    forms::SetValidationError(false);
    box.Clear();
    p->SaveData();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(forms::ValidationError());
    forms::SetValidationError(false);
    EXPECT_EQ(ObjRotonda().MinutiInizio(), 480);
    EXPECT_EQ(ObjRotonda().MinutiFine(), 540);

    // A new start saved from the toolbar with the old end would leave no window.
    p->ReadData();
    p->txtTempoIniziale->SetMinutes(9 * 60 + 30);
    box.Clear();
    p->ctlToolbar->Press("AggiornaDati");
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(ObjRotonda().MinutiInizio(), 480);
    // Unlike the direct SaveData calls above, a refused save from the toolbar leaves the flag
    // down.
    EXPECT_FALSE(forms::ValidationError());
}

// A study with curves over 08:00 - 09:00 whose window the user moves to
// 07:00 - 08:00 and then leaves the page from the project tree.
TEST_F(Tempo, ANewStartWithTheSameCountAsksWhetherTheCurvesMoveWithTheWindow) {
    clsRotonda& r = ObjRotonda();
    ASSERT_EQ(r.ModoTraffico(), 1);
    for (int L = 1; L <= 4; ++L) {
        clsDatiTraffico& dt = r.Ramo(L).theDatiTraffico();
        dt.MinutiTempo(0, 8 * 60);
        dt.MinutiTempo(1, 8 * 60 + 30);
        dt.MinutiTempo(2, 9 * 60);
        // The first flow differs per leg (11, 12, 13, 14), so a curve moved onto the wrong leg
        // would show.
        dt.FlussoTempo1(10.0f + L);
        dt.FlussoTempo2(20);
        dt.FlussoTempo3(12);
        r.Ramo(L).NomeRamo(QStringLiteral("Via %1").arg(L));
    }
    // Three exits of 1/3 each make every row of the matrix add up to 1, with nothing on the
    // diagonal.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (i != j) r.MatriceSvolteImposta(1.0f / 3.0f, i, j);
    auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")));
    ASSERT_NE(tree, nullptr);
    // Moves the window to the other of 07:00 and 08:00, always one hour long, and leaves by the
    // tree so that the page saves on the way out. The count stays at 4, so the question is about
    // the curves and not about entering the data again. A failed ASSERT leaves only this lambda;
    // the test goes on after the call.
    const auto sposta = [&](int risposta) {
        tree->SelezionaNodo(QStringLiteral("keyTempoModellazione"));
        tree->UserClick(QStringLiteral("keyTempoModellazione"));
        shelltest::Pump();
        ASSERT_EQ(pubFormCorrente.data(), p);
        const int inizio = r.MinutiInizio() == 8 * 60 ? 7 * 60 : 8 * 60;
        Scegli(inizio, "15", vb::FormatTimeHHNN(inizio + 60));
        box.Clear();
        box.Push(risposta);
        tree->SelezionaNodo(QStringLiteral("keyAnagraficaRotonda"));
        tree->UserClick(QStringLiteral("keyAnagraficaRotonda"));
        shelltest::Pump();
        ASSERT_EQ(Testi(), QStringList{QStringLiteral("Spostare anche le curve di traffico con la finestra?")});
        EXPECT_EQ(box.Shown()[0].buttons & 0xF, vbYesNo);
        EXPECT_EQ(r.MinutiInizio(), inizio);
        EXPECT_EQ(r.MinutiFine(), inizio + 60);
        EXPECT_EQ(Conteggi(), std::vector<int>(8, 4)) << "the count stays";
        EXPECT_NE(pubFormCorrente.data(), p);
    };
    const modCalcolo::Categorie eq = modCalcolo::EquivalentiPredefiniti();

    // Yes: every leg's curve moves by the same hour and the study computes.
    sposta(vbYes);
    for (int L = 1; L <= 4; ++L) {
        const clsDatiTraffico& dt = r.Ramo(L).theDatiTraffico();
        EXPECT_EQ(dt.MinutiTempo(0), 7 * 60);
        EXPECT_EQ(dt.MinutiTempo(1), 7 * 60 + 30);
        EXPECT_EQ(dt.MinutiTempo(2), 8 * 60);
        EXPECT_EQ(dt.FlussoTempo1(), 10.0f + L);
    }
    modCalcolo::EsitoCalcolo e = modCalcolo::Calcola_Tempo_Flusso(r, QStringLiteral("0"), eq);
    ASSERT_TRUE(e.Riuscito()) << e.Descrizione().toStdString();
    for (int L = 1; L <= 4; ++L) EXPECT_GT(r.Ramo(L).theDatiTraffico().Risultato(1).Flusso, 0) << L;
    // Held by value, to compare with what the leg has after the computation that fails.
    const RisultatoSegmento primo = r.Ramo(2).theDatiTraffico().Risultato(1);

    // No: the curves stay at 07:00 - 08:00, now outside 08:00 - 09:00, as
    // they were; computing names the first such leg and writes nothing.
    sposta(vbNo);
    EXPECT_EQ(r.Ramo(3).theDatiTraffico().MinutiTempo(0), 7 * 60);
    EXPECT_EQ(r.Ramo(3).theDatiTraffico().MinutiTempo(2), 8 * 60);
    e = modCalcolo::Calcola_Tempo_Flusso(r, QStringLiteral("0"), eq);
    EXPECT_FALSE(e.Riuscito());
    // All four curves are outside, and the lowest leg is the one named. A curve that ends at 08:00
    // just as the window starts counts as fully outside.
    EXPECT_EQ(e.ramo, 1);
    EXPECT_EQ(e.Descrizione(), QStringLiteral("Via 1 (ramo 1): la curva di traffico (07:00 - 08:00) è tutta fuori "
                                              "dalla finestra di modellazione (08:00 - 09:00): spostare i tempi della "
                                              "curva nei dati di traffico"));
    EXPECT_EQ(r.Ramo(2).theDatiTraffico().Risultato(1), primo);

    // Traffic given per segment follows the window by itself: nothing is asked.
    r.ModoTraffico(2);
    tree->SelezionaNodo(QStringLiteral("keyTempoModellazione"));
    tree->UserClick(QStringLiteral("keyTempoModellazione"));
    shelltest::Pump();
    // 08:30 to 09:30 is again 4 segments, so the question about a new count can't come up either.
    Scegli(8 * 60 + 30, "15", "09:30");
    box.Clear();
    p->SaveData();
    EXPECT_TRUE(box.Shown().empty());
    EXPECT_EQ(r.MinutiInizio(), 8 * 60 + 30);
    // The stored curve times stay at 07:00; in this mode a moved window doesn't touch them.
    EXPECT_EQ(r.Ramo(3).theDatiTraffico().MinutiTempo(0), 7 * 60);
}

TEST_F(Tempo, TheCompositionBackupFollowsTheCountAndBelongsToTheProject) {
    // Saves a window from 08:00 to `fine` in 15-minute segments. The Yes answers the question
    // about a new count, so each call below passes an end that changes it: 12, then 8, then 10.
    auto salva = [&](int fine) {
        Scegli(8 * 60, "15", vb::FormatTimeHHNN(fine));
        box.Push(vbYes);
        p->SaveData();
    };
    salva(11 * 60); // 12 segments
    ASSERT_EQ(Conteggi(), std::vector<int>(8, 12));
    clsRotonda& r = ObjRotonda();
    // Each value tells where it came from: leg 2, segment 7 holds 207. Category 0 gets an extra
    // half to show how the copy rounds.
    for (int L = 1; L <= 4; ++L)
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 7; ++j)
                r.Ramo(L).ComposizioneTraffico().ImpostaValoreSegmento(float(L * 100 + i) + (j == 0 ? 0.5f : 0.0f), i,
                                                                       j);
    r.Ramo(1).ComposizioneTraffico().ImpostaValoreSegmento(13.5f, 0, 1);
    salva(10 * 60); // 8
    const auto* b = BackUpComposizioneST::Ramo(r, 1);
    ASSERT_NE(b, nullptr);
    // The copy is cut to the new count: 12 segments were filled, 8 are kept.
    ASSERT_EQ(b->size(), 8u);
    // Halves go to the even neighbour: 100.5 to 100, 101.5 to 102, 13.5 to 14.
    EXPECT_EQ((*b)[0][0], 100); // 100.5 to even
    EXPECT_EQ((*b)[1][0], 102); // 101.5
    EXPECT_EQ((*b)[0][1], 14); // 13.5
    EXPECT_EQ((*b)[7][6], 107);
    ASSERT_NE(BackUpComposizioneST::Ramo(r, 4), nullptr);
    EXPECT_EQ((*BackUpComposizioneST::Ramo(r, 4))[7][6], 407);

    salva(10 * 60 + 30); // 8 to 10: a new copy of the 8 there are
    // Fetched again, because the save above replaced the copy that b pointed into.
    b = BackUpComposizioneST::Ramo(r, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->size(), 8u);
    // The project has four legs; a number past them gives null.
    EXPECT_EQ(BackUpComposizioneST::Ramo(r, 5), nullptr);

    // The per-segment page fills its grid from the copy, only as far as it goes.
    r.ModoComposizione(1);
    r.ModoTraffico(0);
    auto* st = Pagina<frmComposizioneTrafficoST>("frmComposizioneTrafficoST");
    st->ImpostaRamo(2);
    st->Attiva();
    // A heading row and 10 segments. Grid row 1, column 1 is segment 0, category 0.
    ASSERT_EQ(st->ctlGrid->Rows(), 11);
    EXPECT_EQ(st->ctlGrid->TextMatrix(1, 1), "200");
    EXPECT_EQ(st->ctlGrid->TextMatrix(8, 7), "207");
    // Row 9 is segment 8, the first one past the 8 in the copy, so it shows zero.
    EXPECT_EQ(st->ctlGrid->TextMatrix(9, 7), "0");
    // Saving the leg stores the copy in it and the copy of that leg is done.
    st->SaveData();
    EXPECT_EQ(r.Ramo(2).ComposizioneTraffico().ValoreSegmento(0, 0), 200);
    EXPECT_EQ(BackUpComposizioneST::Ramo(r, 2), nullptr);
    // Only leg 2's copy is used up; the project still counts as changed while other legs have
    // theirs.
    EXPECT_TRUE(BackUpComposizioneST::TempoModellazioneModificato(r));
    st->Attiva();
    // The copy is gone, so this 200 now comes from the leg itself.
    EXPECT_EQ(st->ctlGrid->TextMatrix(1, 1), "200");

    // Another project never sees it.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<frmInputNumeroRami*>(FinestraCaricata(QStringLiteral("frmInputNumeroRami"))))
            d->cmdOk->Press();
    });
    mdi->NewRotonda();
    shelltest::Pump();
    // ObjRotonda() is asked again here, since r was bound to the project before this one.
    EXPECT_FALSE(BackUpComposizioneST::TempoModellazioneModificato(ObjRotonda()));
    EXPECT_EQ(BackUpComposizioneST::Ramo(ObjRotonda(), 1), nullptr);
}
