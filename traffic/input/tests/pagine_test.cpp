// The registry, designer and street-name pages on a new four-leg project.

#include "traffic/testsupport/paginefixture.h"

#include "platform/forms/containers.h"
#include "platform/forms/dtpicker.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/lists.h"
#include "platform/forms/menucontrol.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "traffic/input/ControlliDati.h"
#include "traffic/input/frmAnagraficaRotonda.h"
#include "traffic/input/frmCommittenteProfessionista.h"
#include "traffic/input/frmComposizioneTraffico.h"
#include "traffic/input/frmComposizioneTrafficoST.h"
#include "traffic/input/frmTempoModellazione.h"
#include "traffic/input/frmToponomasticaIntersezione.h"

using paginetest::Pagine;

// Follows the registry page in both directions: project to boxes on showing, boxes to project on
// the toolbar's save, and back again on "Refresh".
TEST_F(Pagine, RegistryDataGoBothWaysAndTheTitleFollowsTheName) {
    ASSERT_TRUE(MostraPagina("frmAnagraficaRotonda"));
    // The shell owns the page and hands it out by name. The cast gives null if another type is
    // registered under that name, and the assertion then stops the test before the pointer is
    // used.
    auto* p = qobject_cast<frmAnagraficaRotonda*>(FinestraCaricata("frmAnagraficaRotonda"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->txtNomeFile->Text(), ObjRotonda().NomeProgetto());
    EXPECT_EQ(p->cmbStatoAvanzamento->ListCount(), 8);

    p->txtNomeFile->SetText("Rotatoria SP12");
    // The caption is built from the text in the box, with the extension added, and not from the
    // stored name. That is why the title can run ahead of the project.
    p->AggiornaTitolo();
    EXPECT_EQ(mdi->Caption(), "KYKLO 2014 - [Rotatoria SP12.kyk]");
    EXPECT_NE(ObjRotonda().NomeProgetto(), "Rotatoria SP12"); // nothing stored yet

    // Day, month and year all have their full number of digits here, which makes the text as long
    // as a date gets in this format.
    p->txtData->SetDateValue(QDate(2026, 12, 31));
    // The whole date fits the box, its last digit included.
    EXPECT_LE(p->txtData->Inner()->sizeHint().width(), p->txtData->Inner()->width());
    // A different date replaces the one used for measuring, and this is the one expected in the
    // project.
    p->txtData->SetDateValue(QDate(2026, 3, 14));
    p->cmbStatoAvanzamento->SetText("Variante 2");
    p->txtLocalita->SetText("Borgo San Dalmazzo");
    p->txtComune->SetText("Cuneo");
    p->txtProvincia->SetText("CN");
    p->txtTitolo->SetText("Rotatoria sulla SP12");
    // The line break must come through the save unchanged.
    p->txtNote->SetText("Prima riga\nseconda riga");
    p->ctlToolbar->Press("AggiornaDati");
    // A reference to the live project, so the checks read what the toolbar has just stored.
    const clsRotonda& r = ObjRotonda();
    EXPECT_EQ(r.NomeProgetto(), "Rotatoria SP12");
    EXPECT_EQ(r.DataProgetto(), QDate(2026, 3, 14));
    EXPECT_EQ(r.StatoAvanzamento(), "Variante 2");
    EXPECT_EQ(r.Localita(), "Borgo San Dalmazzo");
    EXPECT_EQ(r.Comune(), "Cuneo");
    EXPECT_EQ(r.Provincia(), "CN");
    EXPECT_EQ(r.Titolo(), "Rotatoria sulla SP12");
    EXPECT_EQ(r.Note(), "Prima riga\nseconda riga");
    EXPECT_TRUE(box.Shown().empty());

    // "Refresh" brings back what is stored.
    p->txtComune->SetText("Altro");
    p->ctlToolbar->Press("Refresh");
    EXPECT_EQ(p->txtComune->Text(), "Cuneo");
    EXPECT_EQ(p->cmbStatoAvanzamento->Text(), "Variante 2");
}

// The same bad name is tried on three paths: leaving the field, calling SaveData, and pressing the
// toolbar button. All three show the messages, but only the toolbar path ends with the validation
// flag down.
TEST_F(Pagine, ANameThatCannotBeAFileNameIsRefusedOnLeavingAndOnSaving) {
    auto* p = Pagina<frmAnagraficaRotonda>("frmAnagraficaRotonda");
    p->ReadData();
    const QString prima = ObjRotonda().NomeProgetto();
    p->txtNomeFile->SetText("a/b:c");
    // The title is valid in itself. If it reached the project, the save would have been done in
    // part.
    p->txtTitolo->SetText("Nuovo titolo");
    bool cancel = false;
    // The handler is called directly, so the field needs no focus.
    p->txtNomeFile_Validate(cancel);
    EXPECT_TRUE(cancel);
    ASSERT_EQ(box.Shown().size(), 2u); // one for the slash, one for the colon
    EXPECT_EQ(box.Shown()[0].prompt, ControlliDati::MessaggioCaratteriVietati());
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014 - Errore");
    EXPECT_EQ(box.Shown()[0].Icon(), vbCritical);
    EXPECT_TRUE(forms::ValidationError());
    // The flag is global and stays up until someone lowers it. Left up, it would make the same
    // check after SaveData pass without proving anything.
    forms::SetValidationError(false);
    box.Clear();

    // Saving without leaving the field stores nothing at all.
    p->SaveData();
    // SaveData repeats the check of the name, so the two messages appear a second time.
    EXPECT_EQ(box.Shown().size(), 2u);
    EXPECT_TRUE(forms::ValidationError());
    EXPECT_EQ(ObjRotonda().NomeProgetto(), prima);
    EXPECT_NE(ObjRotonda().Titolo(), "Nuovo titolo");
    forms::SetValidationError(false);

    // From the toolbar the page stays and the next switch is not held up.
    box.Clear();
    p->ctlToolbar->Press("AggiornaDati");
    EXPECT_EQ(box.Shown().size(), 2u);
    EXPECT_FALSE(forms::ValidationError());
    EXPECT_EQ(ObjRotonda().NomeProgetto(), prima);

    // An empty name is accepted.
    p->txtNomeFile->SetText("");
    // The flag still holds true from the first refusal. It is cleared so that a handler which
    // leaves it alone counts as accepting.
    cancel = false;
    p->txtNomeFile_Validate(cancel);
    EXPECT_FALSE(cancel);
}

// The designer page is filled and saved once with good data, then with a bad post code, and last
// read back with no post code stored.
TEST_F(Pagine, DesignerDataAndThePostCodeCheck) {
    auto* p = Pagina<frmCommittenteProfessionista>("frmCommittenteProfessionista");
    p->ReadData();
    p->txtProfessionista->SetText("Ing. Maria Rossi");
    p->txtIndirizzoProfessionista->SetText("Via Po 1");
    p->txtCAPProfessionista->SetText("10100");
    p->txtCittaProfessionista->SetText("Torino");
    p->txtProvinciaProfessionista->SetText("TO");
    p->txtTelProfessionista->SetText("+39 011 123456");
    p->txtEMailProfessionista->SetText("m.rossi@example.org");
    bool cancel = false;
    // Five digits pass and leave the flag as it was.
    p->txtCAPProfessionista_Validate(cancel);
    EXPECT_FALSE(cancel);
    p->SaveData();
    const clsRotonda& r = ObjRotonda();
    EXPECT_EQ(r.Professionista(), "Ing. Maria Rossi");
    EXPECT_EQ(r.IndirizzoProfessionista(), "Via Po 1");
    EXPECT_EQ(r.CAPProfessionista(), "10100");
    EXPECT_EQ(r.CittaProfessionista(), "Torino");
    EXPECT_EQ(r.ProvinciaProfessionista(), "TO");
    EXPECT_EQ(r.TelProfessionista(), "+39 011 123456");
    EXPECT_EQ(r.EMailProfessionista(), "m.rossi@example.org");

    // One letter among the digits is enough for a refusal, and it gives a single message.
    p->txtCAPProfessionista->SetText("10A00");
    p->txtCAPProfessionista_Validate(cancel);
    EXPECT_TRUE(cancel);
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt, "Sono ammessi solo caratteri numerici.");
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014 - Attenzione");
    forms::SetValidationError(false);
    // The name is valid, so finding the old one after the save shows that the bad post code held
    // back the whole page.
    p->txtProfessionista->SetText("Altro");
    p->SaveData();
    // The reference taken after the first save still points at the live project, so it would show
    // a change made by the second.
    EXPECT_EQ(r.CAPProfessionista(), "10100");
    EXPECT_EQ(r.Professionista(), "Ing. Maria Rossi");
    forms::SetValidationError(false);

    // An empty stored post code leaves the field as it shows; the rest is read.
    ObjRotonda().CAPProfessionista("");
    ObjRotonda().Professionista("Ing. Bianchi");
    // This code exists nowhere but in the box. Finding it after ReadData proves that the box was
    // not written, while the name beside it was.
    p->txtCAPProfessionista->SetText("12345");
    p->ReadData();
    EXPECT_EQ(p->txtCAPProfessionista->Text(), "12345");
    EXPECT_EQ(p->txtProfessionista->Text(), "Ing. Bianchi");
    // An untouched box reads empty.
    frmCommittenteProfessionista nuovo;
    EXPECT_EQ(nuovo.txtCAPProfessionista->Text(), "");
    EXPECT_EQ(nuovo.txtTelProfessionista->Text(), "");
}

// Boxes count from 0 and legs from 1, so box 1 belongs to leg 2. The page has seven boxes and the
// project four legs, so boxes 0 to 3 are visible and 4 to 6 are hidden.
TEST_F(Pagine, StreetNamesShowTheLegsAndRenameTreeAndMenus) {
    ASSERT_TRUE(MostraPagina("frmToponomasticaIntersezione"));
    auto* p = qobject_cast<frmToponomasticaIntersezione*>(FinestraCaricata("frmToponomasticaIntersezione"));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(p->txtIngresso[size_t(i)]->Visible(), i < 4) << i;
        EXPECT_EQ(p->lblIngresso[size_t(i)]->Visible(), i < 4) << i;
    }
    EXPECT_EQ(p->txtIngresso[0]->Text(), "Ramo A");
    EXPECT_EQ(p->txtIngresso[3]->Text(), "Ramo D");
    EXPECT_TRUE(p->ctlPicture->HasPicture());

    p->txtIngresso[1]->SetText("Via Roma");
    // One save has to reach three places: the leg in the project, the nodes of the tree and the
    // entries of the menu.
    p->ctlToolbar->Press("AggiornaDati");
    EXPECT_TRUE(box.Shown().empty());
    EXPECT_EQ(ObjRotonda().Ramo(2).NomeRamo(), "Via Roma");
    // The leg next to the renamed one keeps its name.
    EXPECT_EQ(ObjRotonda().Ramo(1).NomeRamo(), "Ramo A");
    // The tree lists the legs under each section: every node of leg 2 follows.
    for (const char* k : {"keyRamo2", "keyDatiTraffico2", "keyComposizioneTraffico2", "keyAnalisiMarginale2",
                          "keyCodeRitardi_Out2", "keyOttimizzazioneGeometrica2"})
        EXPECT_EQ(TestoNodo(k), "Via Roma") << k;
    EXPECT_EQ(TestoNodo("keyRamo1"), "Ramo A");
    for (const char* k : {"keyRamo2", "keyDatiTraffico2", "keyComposizioneTraffico2"}) {
        const int voce = mdi->Menu().IndexOf(k);
        // The position is asserted first, so that no caption is asked for with a key the menu does
        // not hold.
        ASSERT_GT(voce, 0) << k;
        EXPECT_EQ(mdi->Menu().Caption(voce), "Via Roma") << k;
    }

    // Keys that are not there are passed over, and every leg still gets its name.
    RinominaRamo(7, "Nessuno");
    // The first and the last leg are renamed in one save, which shows that the loop over the legs
    // runs to its end.
    p->txtIngresso[0]->SetText("Corso Francia");
    p->txtIngresso[3]->SetText("Strada del Colle");
    p->SaveData();
    EXPECT_EQ(ObjRotonda().Ramo(1).NomeRamo(), "Corso Francia");
    EXPECT_EQ(ObjRotonda().Ramo(4).NomeRamo(), "Strada del Colle");
    EXPECT_EQ(TestoNodo("keyRamo4"), "Strada del Colle");
}

TEST_F(Pagine, ARefusedStreetNameStoresNoName) {
    auto* p = Pagina<frmToponomasticaIntersezione>("frmToponomasticaIntersezione");
    p->ReadData();
    // The good name comes before the bad one. A save that stored each box as it checked it would
    // already have renamed leg 1.
    p->txtIngresso[0]->SetText("Via Nizza");
    p->txtIngresso[2]->SetText("Via XX Settembre/Nord");
    bool cancel = false;
    // This handler takes the number of the leg, not the index of the box: 3 stands for
    // txtIngresso[2].
    p->txtIngresso_Validate(3, cancel);
    EXPECT_TRUE(cancel);
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt, ControlliDati::MessaggioCaratteriVietati());
    forms::SetValidationError(false);
    box.Clear();
    // The save runs the check again and shows one message for the one slash, then leaves project
    // and tree as they were.
    p->SaveData();
    EXPECT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(ObjRotonda().Ramo(1).NomeRamo(), "Ramo A");
    EXPECT_EQ(ObjRotonda().Ramo(3).NomeRamo(), "Ramo C");
    EXPECT_EQ(TestoNodo("keyRamo1"), "Ramo A");
    forms::SetValidationError(false);

    box.Clear();
    // A leg must have a name, unlike the project, whose name may be empty. The prompt for this
    // case is a different one.
    p->txtIngresso[2]->SetText("");
    p->txtIngresso_Validate(3, cancel);
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt, "Attenzione, indicare un nome per il ramo");
    forms::SetValidationError(false);
}

TEST_F(Pagine, SwitchingPagesStoresThePageAndARefusalKeepsIt) {
    ASSERT_TRUE(MostraPagina("frmCommittenteProfessionista"));
    auto* p = qobject_cast<frmCommittenteProfessionista*>(FinestraCaricata("frmCommittenteProfessionista"));
    p->txtProfessionista->SetText("Ing. Verdi");
    // Showing another page first saves the current one, so the designer's name is stored without
    // any press of the toolbar.
    ASSERT_TRUE(MostraPagina("frmAnagraficaRotonda"));
    EXPECT_EQ(ObjRotonda().Professionista(), "Ing. Verdi");
    EXPECT_EQ(pubFormCorrente.data(), FinestraCaricata("frmAnagraficaRotonda"));
    // A bad value in the field with the focus keeps the page and stores nothing.
    auto* a = qobject_cast<frmAnagraficaRotonda*>(FinestraCaricata("frmAnagraficaRotonda"));
    // Qt gives the keyboard focus only inside the active window. The window is activated first,
    // then the field is focused, and Pump lets the pending events arrive.
    QApplication::setActiveWindow(mdi);
    a->txtNomeFile->SetFocus();
    shelltest::Pump();
    a->txtNomeFile->SetText("a*b");
    // The switch checks the focused field first. A refusal returns false, and the current page
    // stays the same object.
    EXPECT_FALSE(MostraPagina("frmCommittenteProfessionista"));
    EXPECT_EQ(pubFormCorrente.data(), a);
    EXPECT_NE(ObjRotonda().NomeProgetto(), "a*b");
}

// Stores data through six pages, saves the project to a file and reads it into a second project.
// Each page is filled from the project before it is edited, because its save also writes back the
// boxes the test leaves alone.
TEST_F(Pagine, ASavedAndReopenedProjectKeepsWhatThePagesStored) {
    auto* a = Pagina<frmAnagraficaRotonda>("frmAnagraficaRotonda");
    a->ReadData();
    // The accented letters show whether the text survives being written to the file and read
    // again.
    a->txtTitolo->SetText("Titolo con à è ì");
    a->cmbStatoAvanzamento->SetText("Progetto Esecutivo");
    a->txtLocalita->SetText("Frazione Ponte");
    a->SaveData();
    auto* d = Pagina<frmCommittenteProfessionista>("frmCommittenteProfessionista");
    d->ReadData();
    d->txtCAPProfessionista->SetText("12100");
    d->txtEMailProfessionista->SetText("studio@example.org");
    d->SaveData();
    auto* t = Pagina<frmToponomasticaIntersezione>("frmToponomasticaIntersezione");
    t->ReadData();
    t->txtIngresso[2]->SetText("Via Cuneo");
    t->SaveData();
    auto* w = Pagina<frmTempoModellazione>("frmTempoModellazione");
    w->Attiva();
    // Start 07:30 is minute 450. With an end of 09:00, minute 540, and segments of 10 minutes, the
    // window of 90 minutes gives the 9 segments asserted below.
    w->txtTempoIniziale->SetMinutes(7 * 60 + 30);
    w->FillTempoFinale();
    w->txtSegmentoTempo->SetText("10");
    w->FillTempoFinale();
    w->txtTempoFinale->SetText("09:00");
    // The answer has to be queued before the save, because a question is put and answered inside
    // that call.
    box.Push(vbYes);
    w->SaveData();
    // The grid edited further down needs its ninth row, so a wrong number of segments ends the
    // test here.
    ASSERT_EQ(ObjRotonda().Ramo(1).theDatiTraffico().NumSegmentiTempo(), 9);
    auto* c = Pagina<frmComposizioneTraffico>("frmComposizioneTraffico");
    // The leg is chosen before Attiva, which fills the page for that leg.
    c->ImpostaRamo(4);
    c->Attiva();
    c->txtQuota[0]->SetText("2,25");
    c->txtQuota[5]->SetText("7,5");
    c->SaveData();
    auto* st = Pagina<frmComposizioneTrafficoST>("frmComposizioneTrafficoST");
    st->ImpostaRamo(3);
    st->Attiva();
    // Row 0 and column 0 of the grid are not data: cell (9, 3) is segment 8, class 2, and cell (9,
    // 7) is segment 8, class 6, both counted from 0.
    st->ctlGrid->SetTextMatrix(9, 3, "6");
    st->ctlGrid->SetTextMatrix(9, 7, "80,5");
    st->SaveData();

    const QString path = dir.path() + "/Progetti/Riaperto.kyk";
    // The file choice is queued in advance, since the save asks for it while it runs.
    box.PushFile(Scelta(path));
    ASSERT_TRUE(mdi->SaveRotonda());
    // A separate project object, so the checks below can only find what the file held.
    clsRotonda letto;
    ASSERT_TRUE(letto.Carica(path));
    // Saving under a new file name also renames the project, without the extension.
    EXPECT_EQ(letto.NomeProgetto(), "Riaperto");
    EXPECT_EQ(letto.Titolo(), "Titolo con à è ì");
    EXPECT_EQ(letto.StatoAvanzamento(), "Progetto Esecutivo");
    EXPECT_EQ(letto.Localita(), "Frazione Ponte");
    EXPECT_EQ(letto.CAPProfessionista(), "12100");
    EXPECT_EQ(letto.EMailProfessionista(), "studio@example.org");
    EXPECT_EQ(letto.Ramo(3).NomeRamo(), "Via Cuneo");
    EXPECT_EQ(letto.DataProgetto(), ObjRotonda().DataProgetto());
    EXPECT_EQ(letto.MinutiInizio(), 450);
    EXPECT_EQ(letto.MinutiSegmento(), 10);
    EXPECT_EQ(letto.MinutiFine(), 540);
    EXPECT_EQ(letto.Ramo(2).theDatiTraffico().NumSegmentiTempo(), 9);
    // 450 plus four segments of 10 minutes is 490, which is 08:10.
    EXPECT_EQ(letto.Ramo(2).theDatiTraffico().MinutiTempo(1), 450 + 4 * 10);
    EXPECT_FLOAT_EQ(letto.Ramo(4).ComposizioneTraffico().Autoarticolati(), 2.25f);
    EXPECT_FLOAT_EQ(letto.Ramo(4).ComposizioneTraffico().VeicoliDueRuote(), 7.5f);
    // The cars take what the other shares leave: 100 - 2.25 - 7.5 = 90.25.
    EXPECT_FLOAT_EQ(letto.Ramo(4).ComposizioneTraffico().Autovetture(), 90.25f);
    EXPECT_FLOAT_EQ(letto.Ramo(3).ComposizioneTraffico().ValoreSegmento(8, 2), 6);
    EXPECT_FLOAT_EQ(letto.Ramo(3).ComposizioneTraffico().ValoreSegmento(8, 6), 80.5f);
}

TEST_F(Pagine, StreetNamesInTheTreeGroupedByLeg) {
    ScriviIni(shelltest::ConChiave(shelltest::KykloIniInstallato(), "Rami", "0"));
    auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata("frmTreeView"));
    ASSERT_NE(tree, nullptr);
    // The setting in memory is changed along with the settings file, and LoadTreeView then builds
    // the tree again with the legs as its upper level.
    pubOpzioneRamiExplorer = 0;
    tree->LoadTreeView();
    // This node belongs to the grouping by leg. Without it the checks below would say nothing
    // about that layout.
    ASSERT_NE(TestoNodo("keyRami2"), "?");
    auto* p = Pagina<frmToponomasticaIntersezione>("frmToponomasticaIntersezione");
    p->ReadData();
    p->txtIngresso[1]->SetText("Via Roma");
    p->SaveData();
    // Storing names must not switch the tree back to the other grouping.
    EXPECT_EQ(pubOpzioneRamiExplorer, 0);
    EXPECT_EQ(TestoNodo("keyRami2"), "Via Roma");
    EXPECT_EQ(TestoNodo("keyCodeRitardi_Out2"), "Via Roma");
    EXPECT_EQ(TestoNodo("keyOttimizzazioneGeometrica2"), "Via Roma");
    // The leg's section nodes keep their captions.
    EXPECT_NE(TestoNodo("keyDatiTraffico2"), "Via Roma");
}

TEST_F(Pagine, TheTreeOpensEachPageOnItsLeg) {
    auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata("frmTreeView"));
    ASSERT_NE(tree, nullptr);
    struct Caso {
        const char* key;
        const char* pagina;
    };
    for (Caso c : {Caso{"keyAnagraficaRotonda", "frmAnagraficaRotonda"},
                   Caso{"keyAnagraficaProfessionista", "frmCommittenteProfessionista"},
                   Caso{"keyToponomasticaIntersezione", "frmToponomasticaIntersezione"},
                   Caso{"keyTempoModellazione", "frmTempoModellazione"},
                   Caso{"keyComposizioneTraffico3", "frmComposizioneTraffico"}}) {
        // The click goes by the key of the node. A digit at the end of the key is the leg, so the
        // last case has to open leg 3, "Ramo C".
        tree->UserClick(QString::fromLatin1(c.key));
        shelltest::Pump();
        // The page is asserted before its name is read, because a click that opens nothing may
        // leave no current page.
        ASSERT_NE(pubFormCorrente.data(), nullptr) << c.key;
        EXPECT_EQ(pubFormCorrente->Name(), c.pagina) << c.key;
    }
    EXPECT_TRUE(box.Shown().empty());
    auto* comp = qobject_cast<frmComposizioneTraffico*>(pubFormCorrente.data());
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->txtDescrizioneRamo->Text(), "Ramo C");
    // Per segment, the same node opens the grid.
    ObjRotonda().ModoComposizione(1);
    // Changing the mode in the project is not enough. The shell has to take over the options
    // before the same node leads to the page per segment.
    mdi->SetUpOpzioni();
    tree->UserClick("keyComposizioneTraffico2");
    shelltest::Pump();
    auto* st = qobject_cast<frmComposizioneTrafficoST*>(pubFormCorrente.data());
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->txtDescrizioneRamo->Text(), "Ramo B");
}

// One page object serves all the legs, so it has to remember which leg it shows. The test fails if
// the save follows the tree's new selection instead.
TEST_F(Pagine, APageOfOneLegStoresIntoTheLegItShows) {
    auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata("frmTreeView"));
    tree->UserClick("keyComposizioneTraffico3");
    shelltest::Pump();
    auto* comp = qobject_cast<frmComposizioneTraffico*>(pubFormCorrente.data());
    ASSERT_NE(comp, nullptr);
    comp->txtQuota[0]->SetText("10");
    bool cancel = false;
    // Here the argument is the index of the box, 0 for txtQuota[0]. The call does what leaving the
    // field would do.
    comp->txtQuota_Validate(0, cancel);
    // The tree selects leg 2 before the page of leg 3 is stored.
    tree->UserClick("keyComposizioneTraffico2");
    shelltest::Pump();
    EXPECT_FLOAT_EQ(ObjRotonda().Ramo(3).ComposizioneTraffico().Autoarticolati(), 10);
    // Had the share gone to the leg just selected, it would show up here.
    EXPECT_FLOAT_EQ(ObjRotonda().Ramo(2).ComposizioneTraffico().Autoarticolati(), 0);
    EXPECT_EQ(ObjRotonda().Ramo(2).NomeRamo(), "Ramo B");
    // The same object now shows leg 2, after its old contents were stored in leg 3.
    EXPECT_EQ(comp->txtDescrizioneRamo->Text(), "Ramo B");
}
