// The traffic data pages in the running program: opened from the project
// tree, stored when the tree moves on, kept when a field is refused, and the
// traffic node following the options.
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QTreeWidget>
#include "common/vbnum.h"
#include "platform/forms/buttons.h"
#include "platform/forms/dtpicker.h"
#include "platform/forms/menucontrol.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/treeview.h"
#include "platform/forms/twips.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/input/RegistraFinestreTraffico.h"
#include "traffic/input/frmDatiTraffico.h"
#include "traffic/input/frmDatiTrafficoST.h"
#include "traffic/input/frmMatriceSvolte.h"
#include "traffic/input/frmOpzioni.h"
#include "traffic/input/frmParametriRamo.h"
#include "traffic/input/frmTempoModellazione.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmInputNumeroRami.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/testsupport/shellfixture.h"
#include "traffic/testsupport/utente.h"

namespace {

class Albero : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegistraFinestreTraffico();
        ASSERT_TRUE(Avvia());
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<frmInputNumeroRami*>(FinestraCaricata(QStringLiteral("frmInputNumeroRami"))))
                d->cmdOk->Press();
        });
        pubMDI()->NewRotonda();
        shelltest::Pump();
        ASSERT_TRUE(pubProgettoAperto);
        tree = qobject_cast<frmTreeView*>(Finestra(QStringLiteral("frmTreeView")));
        ASSERT_NE(tree, nullptr);
        box.Clear();
    }
    void Apri(const char* key) {
        tree->SelezionaNodo(QString::fromLatin1(key));
        tree->UserClick(QString::fromLatin1(key));
        shelltest::Pump();
    }
    QString TestoNodo(const QString& key) const {
        forms::Node* n = tree->ctlTree()->Find(key);
        return n ? n->Text() : QStringLiteral("?");
    }
    // The centre of a node in the tree's view (pixels), in sight.
    QPoint Centro(const char* key) const {
        QTreeWidget* w = tree->ctlTree()->Tree();
        forms::Node* n = tree->ctlTree()->Item(QString::fromLatin1(key));
        for (forms::Node* p = n->Parent(); p; p = p->Parent()) p->SetExpanded(true);
        w->scrollToItem(n->Item());
        return w->visualItemRect(n->Item()).center();
    }
    // A click of the mouse on a node, as the window system delivers it.
    void Clicca(const char* key) {
        utente::Clicca(tree->ctlTree()->Tree()->viewport(), Centro(key));
        shelltest::Pump();
    }
    // The user drags one node onto another.
    void Trascina(const char* da, const char* a) {
        const auto twips = [&](const char* key) {
            const QPoint p = tree->ctlTree()->Tree()->viewport()->mapTo(tree->ctlTree(), Centro(key));
            return QPointF(forms::PixelsToTwipsX(p.x()), forms::PixelsToTwipsY(p.y()));
        };
        QPointF p = twips(da);
        tree->ctlTree_MouseDown(forms::vbLeftButton, 0, float(p.x()), float(p.y()));
        forms::DataObject data;
        int effetti = forms::vbDropEffectMove | forms::vbDropEffectCopy;
        tree->ctlTree_OLEStartDrag(data, effetti);
        p = twips(a);
        int effetto = forms::vbDropEffectMove;
        tree->ctlTree_OLEDragDrop(data, effetto, forms::vbLeftButton, 0, float(p.x()), float(p.y()));
        int fine = forms::vbDropEffectNone;
        tree->ctlTree_OLECompleteDrag(fine);
        shelltest::Pump();
    }
    frmTreeView* tree = nullptr;
};

TEST_F(Albero, GeometryPageOpensFromItsNodeAndIsStoredOnLeaving) {
    Apri("keyRamo1");
    auto* f = qobject_cast<frmParametriRamo*>(pubFormCorrente.data());
    ASSERT_NE(f, nullptr);
    // Beside the tree without a frame, icon or buttons of its own, as every page there.
    EXPECT_TRUE(f->FrameWindow()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f->txtDescrizioneRamo->Text(), ObjRotonda().Ramo(1).NomeRamo());
    f->txtDescrizioneRamo->SetText(QStringLiteral("Via Nuova"));
    f->txtLarghezzaIngresso->SetText(QStringLiteral("9,5"));
    Apri("keyRamo2");
    EXPECT_EQ(ObjRotonda().Ramo(1).NomeRamo(), QStringLiteral("Via Nuova"));
    EXPECT_FLOAT_EQ(ObjRotonda().Ramo(1).LarghezzaIngresso(), 9.5f);
    EXPECT_EQ(TestoNodo(QStringLiteral("keyRamo1")), QStringLiteral("Via Nuova"));
    EXPECT_EQ(f->txtDescrizioneRamo->Text(), ObjRotonda().Ramo(2).NomeRamo()) << "one page for every leg";
}

TEST_F(Albero, RefusedWidthKeepsThePage) {
    Apri("keyRamo1");
    auto* f = qobject_cast<frmParametriRamo*>(pubFormCorrente.data());
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(pubMDI());
    f->txtSemiLarghezza->SetFocus();
    shelltest::Pump();
    f->txtLarghezzaIngresso->SetText(QStringLiteral("4"));
    f->txtSemiLarghezza->SetText(QStringLiteral("6"));
    Apri("keyRamo2");
    EXPECT_EQ(pubFormCorrente.data(), f);
    EXPECT_EQ(tree->ChiaveSelezionata(), QStringLiteral("keyRamo1"));
    ASSERT_FALSE(Testi().isEmpty());
    EXPECT_EQ(Testi().last(), MessaggioLarghezze(1));
    EXPECT_NE(ObjRotonda().Ramo(1).SemiLarghezzaAccesso(), 6.0f);
}

// After a refused switch the user clicks the tree, then back into a field:
// the page's activations leave what was typed alone.
TEST_F(Albero, ARefusedSwitchKeepsWhatWasTypedWhenThePageIsActivatedAgain) {
    const auto riattiva = [&](forms::Form& pagina) {
        pubMDI()->Area()->setActiveSubWindow(tree->SubWindow());
        shelltest::Pump();
        pubMDI()->Area()->setActiveSubWindow(pagina.SubWindow());
        shelltest::Pump();
    };
    QApplication::setActiveWindow(pubMDI());

    Apri("keyRamo1");
    auto* g = qobject_cast<frmParametriRamo*>(pubFormCorrente.data());
    ASSERT_NE(g, nullptr);
    g->txtAngoloConflitto->SetText(QStringLiteral("40"));
    g->txtLarghezzaIngresso->SetFocus();
    shelltest::Pump();
    g->txtLarghezzaIngresso->SetText(QStringLiteral("3"));
    Apri("keyRamo2");
    ASSERT_EQ(pubFormCorrente.data(), g);
    ASSERT_EQ(tree->ChiaveSelezionata(), QStringLiteral("keyRamo1"));
    riattiva(*g);
    EXPECT_EQ(g->txtAngoloConflitto->Text(), QStringLiteral("40"));
    EXPECT_EQ(g->txtLarghezzaIngresso->Text(), QStringLiteral("3"));
    EXPECT_EQ(g->txtDiametroInscritto->Text(),
              g->txtDiametroInscritto->FormatValue(ObjRotonda().Ramo(1).DiametroInscritto()));
    // "Refresh" is the user's way to drop them; shown for another leg, the page reads that leg.
    g->PremiPulsante(QStringLiteral("Refresh"));
    EXPECT_FLOAT_EQ(vb::CSng(g->txtAngoloConflitto->Text()), ObjRotonda().Ramo(1).AngoloConflitto());
    g->txtAngoloConflitto->SetText(QStringLiteral("41"));
    Apri("keyRamo2");
    EXPECT_EQ(tree->ChiaveSelezionata(), QStringLiteral("keyRamo2"));
    EXPECT_FLOAT_EQ(ObjRotonda().Ramo(1).AngoloConflitto(), 41.0f);
    EXPECT_EQ(g->txtDescrizioneRamo->Text(), ObjRotonda().Ramo(2).NomeRamo());

    // The modelling times: a new start leaves the end to be chosen again.
    RegistraFinestreDati();
    Apri("keyTempoModellazione");
    auto* t = qobject_cast<frmTempoModellazione*>(pubFormCorrente.data());
    ASSERT_NE(t, nullptr);
    const int inizio = ObjRotonda().MinutiInizio();
    t->txtTempoIniziale->SetFocus();
    shelltest::Pump();
    t->txtTempoIniziale->SetMinutes(inizio + 60);
    box.Clear();
    Apri("keyRamo1");
    ASSERT_EQ(pubFormCorrente.data(), t);
    ASSERT_FALSE(Testi().isEmpty());
    EXPECT_EQ(Testi().last(), QStringLiteral("Completare tutti i campi visualizzati"));
    riattiva(*t);
    EXPECT_EQ(t->txtTempoIniziale->Minutes(), inizio + 60);
    EXPECT_EQ(ObjRotonda().MinutiInizio(), inizio);
}

// A value outside a box's range, or a minus where none is allowed, is
// refused with the field and its range; the box keeps the focus and what was
// typed, the leg keeps its value, and the page cannot be left.
TEST_F(Albero, AValueOutsideItsRangeIsRefusedWithTheRange) {
    Apri("keyRamo1");
    auto* g = qobject_cast<frmParametriRamo*>(pubFormCorrente.data());
    ASSERT_NE(g, nullptr);
    QApplication::setActiveWindow(pubMDI());
    const auto scrivi = [](forms::SmartTextBox* b, const QString& testo) {
        b->SetFocus();
        shelltest::Pump();
        b->SetSelStart(0);
        b->SetSelLength(99);
        for (QChar c : testo) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &k);
        }
    };
    struct Caso {
        forms::SmartTextBox* box;
        const char* testo;
        const char* messaggio;
        float (clsRamo::*membro)() const;
    };
    const Caso casi[] = {
        {g->txtLarghezzaIngresso, "20", "'Larghezza ingresso': MINIMO = 3,6; MASSIMO = 16,3",
         &clsRamo::LarghezzaIngresso},
        {g->txtDiametroInscritto, "200", "'Diametro inscritto': MINIMO = 13,5; MASSIMO = 176",
         &clsRamo::DiametroInscritto},
        {g->txtAngoloConflitto, "-3", "'Angolo di conflitto': MINIMO = 0; MASSIMO = 77", &clsRamo::AngoloConflitto},
        {g->txtRaggioCurvatura, "2", "'Raggio di curvatura ingresso': MINIMO = 3,4", &clsRamo::RaggioIngresso},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        const float prima = (ObjRotonda().Ramo(1).*c.membro)();
        scrivi(c.box, QString::fromLatin1(c.testo));
        box.Clear();
        g->txtSemiLarghezza == c.box ? g->txtLungSvasatura->SetFocus() : g->txtSemiLarghezza->SetFocus();
        shelltest::Pump();
        ASSERT_EQ(Testi().size(), 1);
        EXPECT_EQ(Testi()[0],
                  QStringLiteral("Attenzione! valori ammessi per il campo ") + QString::fromUtf8(c.messaggio));
        EXPECT_EQ(box.Shown()[0].title, QStringLiteral("KYKLO 2014 - Attenzione"));
        EXPECT_EQ(c.box->Text(), QString::fromLatin1(c.testo));
        EXPECT_TRUE(c.box->HasFocusNow());
        // The switch is refused too, and nothing reaches the leg.
        Apri("keyRamo2");
        EXPECT_EQ(pubFormCorrente.data(), g);
        EXPECT_FLOAT_EQ((ObjRotonda().Ramo(1).*c.membro)(), prima);
        g->PremiPulsante(QStringLiteral("Refresh"));
        shelltest::Pump();
    }
}

// The curve page placed again while t1 has the focus (a message box, the tree
// and back): leaving t1 then gives it back its white, never black.
TEST_F(Albero, ATimeBoxPlacedAgainWithTheFocusGoesBackToWhite) {
    Apri("keyDatiTraffico1");
    auto* f = qobject_cast<frmDatiTraffico*>(pubFormCorrente.data());
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(pubMDI());
    const long bianco = f->txtTempo1->BackColor();
    f->txtTempo1->SetFocus();
    shelltest::Pump();
    ASSERT_NE(f->txtTempo1->BackColor(), bianco); // the focus colour
    f->txtTempo1->SetMinutes(f->txtTempo1->Minutes() + 5);
    pubMDI()->Area()->setActiveSubWindow(tree->SubWindow());
    shelltest::Pump();
    pubMDI()->Area()->setActiveSubWindow(f->SubWindow());
    shelltest::Pump();
    f->txtFlussoTempo1->SetFocus();
    shelltest::Pump();
    EXPECT_NE(f->txtTempo1->BackColor(), 0L);
    EXPECT_EQ(forms::ToQColor(f->txtTempo1->BackColor()), forms::ToQColor(bianco));
}

TEST_F(Albero, RefusedTimeKeepsTheCurvePage) {
    clsRotonda& r = ObjRotonda();
    clsDatiTraffico& d = r.Ramo(1).DatiTraffico();
    d.MinutiTempo(0, r.MinutiInizio());
    d.MinutiTempo(1, r.MinutiInizio() + 2 * r.MinutiCampoSegmento());
    d.MinutiTempo(2, r.MinutiInizio() + 4 * r.MinutiCampoSegmento());
    Apri("keyDatiTraffico1");
    auto* f = qobject_cast<frmDatiTraffico*>(pubFormCorrente.data());
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(pubMDI());
    f->txtTempo1->SetFocus();
    shelltest::Pump();
    f->txtTempo1->SetMinutes(r.MinutiInizio() - 5);
    box.Clear();
    Apri("keyDatiTraffico2");
    EXPECT_EQ(pubFormCorrente.data(), f);
    EXPECT_EQ(tree->ChiaveSelezionata(), QStringLiteral("keyDatiTraffico1"));
    ASSERT_FALSE(Testi().isEmpty());
    EXPECT_TRUE(Testi()[0].startsWith(QStringLiteral("Il parametro 't1' deve essere compreso")));
    EXPECT_EQ(f->txtTempo1->Minutes(), r.MinutiInizio());
    EXPECT_FALSE(pubErroreValidazione());
    // Put back, the page can be left.
    Apri("keyDatiTraffico2");
    EXPECT_EQ(tree->ChiaveSelezionata(), QStringLiteral("keyDatiTraffico2"));
}

// A field refused and mended while the focus moves on inside the page: the
// next click on the tree is the user's own, not taken by the old refusal.
TEST_F(Albero, TheFirstTreeClickAfterAMendedFieldOpensItsNode) {
    Apri("keyRamo1");
    auto* g = qobject_cast<frmParametriRamo*>(pubFormCorrente.data());
    ASSERT_NE(g, nullptr);
    QApplication::setActiveWindow(pubMDI());
    g->txtLarghezzaIngresso->SetText(QStringLiteral("4"));
    g->txtSemiLarghezza->SetFocus();
    shelltest::Pump();
    g->txtSemiLarghezza->SetText(QStringLiteral("6"));
    box.Clear();
    g->txtLungSvasatura->SetFocus();
    shelltest::Pump();
    ASSERT_EQ(Testi(), QStringList{MessaggioLarghezze(1)});
    ASSERT_TRUE(g->txtSemiLarghezza->HasFocusNow());
    g->txtSemiLarghezza->SetText(QStringLiteral("3"));
    g->txtLungSvasatura->SetFocus();
    shelltest::Pump();
    ASSERT_TRUE(g->txtLungSvasatura->HasFocusNow());
    box.Clear();
    Clicca("keyRamo2");
    EXPECT_EQ(tree->ChiaveSelezionata(), QStringLiteral("keyRamo2"));
    EXPECT_EQ(g->txtDescrizioneRamo->Text(), ObjRotonda().Ramo(2).NomeRamo());
    EXPECT_FLOAT_EQ(ObjRotonda().Ramo(1).SemiLarghezzaAccesso(), 3.0f);
    EXPECT_TRUE(Testi().isEmpty());
}

// A time refused on the source page (and put back), then a new peak typed:
// the drag of that leg's traffic onto another copies it, page values included.
TEST_F(Albero, ADragAfterARefusedTimeCopiesTheTraffic) {
    clsRotonda& r = ObjRotonda();
    clsDatiTraffico& d = r.Ramo(1).DatiTraffico();
    d.MinutiTempo(0, r.MinutiInizio());
    d.MinutiTempo(1, r.MinutiInizio() + r.MinutiCampoSegmento());
    d.MinutiTempo(2, r.MinutiInizio() + 4 * r.MinutiCampoSegmento());
    Apri("keyDatiTraffico1");
    auto* f = qobject_cast<frmDatiTraffico*>(pubFormCorrente.data());
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(pubMDI());
    f->txtTempo1->SetFocus();
    shelltest::Pump();
    f->txtTempo1->SetMinutes(r.MinutiInizio() - 5);
    box.Clear();
    f->txtFlussoTempo2->SetFocus();
    shelltest::Pump();
    ASSERT_FALSE(Testi().isEmpty());
    ASSERT_TRUE(Testi()[0].startsWith(QStringLiteral("Il parametro 't1' deve essere compreso")));
    ASSERT_EQ(f->txtTempo1->Minutes(), r.MinutiInizio());
    f->txtFlussoTempo2->SetFocus();
    shelltest::Pump();
    ASSERT_TRUE(f->txtFlussoTempo2->HasFocusNow());
    f->txtFlussoTempo2->SetText(QStringLiteral("30"));
    box.Clear();
    box.Push(vbYes);
    Trascina("keyDatiTraffico1", "keyDatiTraffico2");
    ASSERT_EQ(Testi().size(), 1) << Testi().join(" | ").toStdString();
    EXPECT_TRUE(Testi()[0].startsWith(QStringLiteral("Vuoi copiare i dati del traffico dal ramo <")));
    EXPECT_FLOAT_EQ(r.Ramo(1).DatiTraffico().FlussoTempo2(), 30.0f);
    EXPECT_FLOAT_EQ(r.Ramo(2).DatiTraffico().FlussoTempo2(), 30.0f);
    EXPECT_EQ(r.Ramo(2).DatiTraffico().MinutiTempo(0), r.MinutiInizio());
}

TEST_F(Albero, TrafficNodeFollowsTheFlowOption) {
    Apri("keyDatiTraffico1");
    EXPECT_NE(qobject_cast<frmDatiTraffico*>(pubFormCorrente.data()), nullptr);
    Apri("keyMatriceSvolte");
    EXPECT_NE(qobject_cast<frmMatriceSvolte*>(pubFormCorrente.data()), nullptr);
    Apri("keyOpzioni");
    auto* o = qobject_cast<frmOpzioni*>(pubFormCorrente.data());
    ASSERT_NE(o, nullptr);
    o->optSegmentiTempo->SetValue(true);
    box.Clear();
    Apri("keyMatriceSvolte");
    EXPECT_EQ(ObjRotonda().TipoFlusso(), 2);
    Apri("keyDatiTraffico1");
    EXPECT_NE(qobject_cast<frmDatiTrafficoST*>(pubFormCorrente.data()), nullptr);
    ASSERT_EQ(Testi().size(), 1);
    EXPECT_TRUE(Testi()[0].startsWith(QStringLiteral("Attenzione! Sono state modificate delle opzioni")));
    Apri("keyDatiTraffico2");
    EXPECT_EQ(Testi().size(), 1) << "the warning comes once";
}

// "Attiva menu tendina": each click writes the setting at once; unticked the
// seven menus go, ticked they come back rebuilt for the project as it is.
TEST_F(Albero, TheMenuBoxSavesAtOnceAndHidesOrRebuildsTheMenus) {
    const auto ini = [] {
        return pubObjIni.Leggi(QStringLiteral("OPZ_MENU"), QStringLiteral("Attivo"), PercorsoKykloIni());
    };
    pubObjIni.Scrivi(PercorsoKykloIni(), QStringLiteral("OPZ_MENU"), QStringLiteral("Attivo"), QStringLiteral("0"));
    forms::MenuControl& m = pubMDI()->Menu();
    const QStringList menu{"mnuFile",      "mnuDati",     "mnuOpzioni", "mnuRisultati",
                           "mnuStrumenti", "mnuKykloCAD", "mnuHelp"};
    auto* barra = pubMDI()->findChild<QMenuBar*>();
    ASSERT_NE(barra, nullptr);
    Apri("keyOpzioni");
    auto* o = qobject_cast<frmOpzioni*>(pubFormCorrente.data());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->ckMENU->Caption(), QStringLiteral("Attiva menu tendina"));
    EXPECT_EQ(o->ckMENU->Value(), 1) << "the menus are shown";
    EXPECT_EQ(ini(), QStringLiteral("0")) << "reading the page writes nothing";

    o->ckMENU->SetValue(0);
    EXPECT_EQ(ini(), QStringLiteral("1"));
    EXPECT_EQ(pubMenuAttivo, 1);
    for (const QString& k : menu) EXPECT_FALSE(m.Visible(k)) << k.toStdString();
    EXPECT_FALSE(barra->isVisible());

    // A leg renamed meanwhile: the menus come back with its new name.
    ObjRotonda().Ramo(1).Descrizione(QStringLiteral("Via Nuova"));
    o->ckMENU->SetValue(1);
    EXPECT_EQ(ini(), QStringLiteral("0"));
    EXPECT_EQ(pubMenuAttivo, 0);
    for (const QString& k : menu) EXPECT_TRUE(m.Visible(k)) << k.toStdString();
    EXPECT_TRUE(barra->isVisible());
    EXPECT_EQ(m.Caption(m.IndexOf(QStringLiteral("keyRamo1"))), QStringLiteral("Via Nuova"));

    // Leaving and coming back shows the box as the menus are.
    o->ckMENU->SetValue(0);
    Apri("keyMatriceSvolte");
    Apri("keyOpzioni");
    EXPECT_EQ(o->ckMENU->Value(), 0);
    o->ckMENU->SetValue(1);
}

} // namespace

namespace {

// The colour behind a toolbar's buttons, past the last of them.
QColor SfondoBarra(forms::Toolbar& t) {
    const QImage img = t.grab().toImage();
    return img.pixelColor(img.width() - 4, img.height() / 2);
}

// Every page placed beside the tree has its toolbar on the program's blue,
// as the main window's is.
TEST_F(Albero, EveryPageHasItsToolbarOnTheProgramsBlue) {
    RegistraFinestreDati();
    const QColor blu(0, 114, 198);
    EXPECT_EQ(SfondoBarra(*pubMDI()->Toolbar()), blu);
    for (const char* key : {"keyAnagraficaRotonda", "keyRamo1", "keyDatiTraffico1", "keyOpzioni"}) {
        Apri(key);
        ASSERT_NE(pubFormCorrente.data(), nullptr) << key;
        auto* barra = pubFormCorrente->Find<forms::Toolbar>(QStringLiteral("ctlToolbar"));
        ASSERT_NE(barra, nullptr) << key;
        EXPECT_EQ(SfondoBarra(*barra), blu) << key;
    }
}

} // namespace
