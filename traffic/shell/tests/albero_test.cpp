// The project tree: its two layouts, the pages its nodes open, greyed nodes,
// the options' effect on nodes and menus, and the drag copy between legs.

#include "traffic/testsupport/shellfixture.h"

#include "platform/forms/menucontrol.h"
#include "platform/forms/treeview.h"
#include "platform/forms/twips.h"
#include "traffic/shell/frmTreeView.h"

#include <QMdiArea>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>

using namespace shelltest;

namespace {

// Whether the main window's menu item with this key is enabled. The options grey menu items under
// the same keys as tree nodes, so the tests ask both places. The main window must exist, so call
// it after the start-up in SetUp.
bool Voce(const QString& key) {
    forms::MenuControl& m = pubMDI()->Menu();
    return m.Enabled(m.IndexOf(key));
}

// A page that records what it was shown for.
class Pagina : public forms::Form {
public:
    // The name given here is what the tests compare with the current form's Name(), so it has to
    // be the name the page is registered under.
    explicit Pagina(const QString& nome) : forms::Form(nome) {}
    // Counts the call before running the hook. An empty hook is skipped, since calling an empty
    // std::function throws.
    void SaveData() override {
        ++salvataggi;
        if (onSave) onSave();
    }
    void ReadData() override { ++letture; }
    // Takes down the tree's selected node and the page's own Tag at the moment of activation. Read
    // later, the selection could already be another node, and a page opened before its node was
    // selected would go unnoticed. Without a loaded tree the node is recorded as an empty string.
    void OnActivate() override {
        auto* t = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")));
        nodoAllaAttivazione = t ? t->ChiaveSelezionata() : QString();
        tagAllaAttivazione = Tag();
    }
    int salvataggi = 0, letture = 0;
    QString nodoAllaAttivazione, tagAllaAttivazione;
    std::function<void()> onSave;
};

// The pages replaced by Pagina. frmEmptyForm is not in the list, so a node that leads there gives
// a form that is no Pagina, and P() must not be used for it.
const char* const kPagine[] = {"frmParametriRamo",
                               "frmDatiTraffico",
                               "frmDatiTrafficoST",
                               "frmComposizioneTraffico",
                               "frmComposizioneTrafficoST",
                               "frmAnalisiMarginale",
                               "frmCapacitaCodeRitardiRamo",
                               "frmRisultatiAnalisiMarginale",
                               "frmOpzioni",
                               "frmAnagraficaRotonda"};

class Albero : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(Avvia());
        // The lambda keeps the bare pointer n and may run long after this loop. That works because
        // kPagine points to string literals, which last as long as the program.
        for (const char* n : kPagine) RegistraFinestra(n, [n] { return new Pagina(QString::fromLatin1(n)); });
    }
    // A project of `rami` legs named "Via i", shown in the layout given.
    frmTreeView& Progetto(int rami, int layout, std::function<void(clsRotonda&)> prepara = {}) {
        // Legs are numbered from 1, and their number is set before they are named. The hook
        // `prepara` runs last on the new project, so a test can overwrite what was set here, and
        // before the project becomes the current one.
        auto r = std::make_unique<clsRotonda>();
        r->NumeroRami(int16_t(rami));
        for (int i = 1; i <= rami; ++i) r->Ramo(i).NomeRamo(QStringLiteral("Via ") + QString::number(i));
        if (prepara) prepara(*r);
        SostituisciRotonda(std::move(r));
        // The layout goes into the settings file before the tree is built: 1 groups the nodes by
        // kind of data, 0 gives each leg its own folder.
        ScriviIni(ConChiave(KykloIniInstallato(), "Rami", QByteArray::number(layout)));
        pubProgettoAperto = true;
        auto* t = qobject_cast<frmTreeView*>(Finestra("frmTreeView"));
        t->LoadTreeView();
        t->Mostra();
        // Comes after Mostra, because a hidden tree does not take over the greyed states from the
        // options, as HiddenTreeOnlyChoosesThePages shows. Pump then lets the queued events run
        // before the test looks at anything.
        pubMDI()->SetUpOpzioni();
        Pump();
        return *t;
    }
    // The page if it has been loaded, else null; it is not created here, so a null result proves
    // that a page was not opened. The cast is unchecked and holds just for the names in kPagine.
    Pagina* P(const char* n) { return static_cast<Pagina*>(FinestraCaricata(QString::fromLatin1(n))); }
    // Centre of the node in pixels of the tree's viewport. A node in a collapsed branch has no
    // rectangle, so its ancestors are expanded first and the node is then scrolled into view. The
    // branches stay expanded afterwards, so check expansion states before clicking or dragging.
    static QPoint Centro(frmTreeView& t, const QString& key) {
        QTreeWidget* w = t.ctlTree()->Tree();
        forms::Node* n = t.ctlTree()->Item(key);
        for (forms::Node* p = n->Parent(); p; p = p->Parent()) p->SetExpanded(true);
        w->scrollToItem(n->Item());
        return w->visualItemRect(n->Item()).center();
    }
    // A press and release of the mouse on the node, as a user's click.
    static void Clic(frmTreeView& t, const QString& key, Qt::MouseButton b = Qt::LeftButton) {
        // An item view receives its mouse events through the viewport, and Centro answers in the
        // viewport's coordinates, so the events are sent there and not to the tree widget.
        QWidget* vp = t.ctlTree()->Tree()->viewport();
        const QPoint p = Centro(t, key);
        QMouseEvent press(QEvent::MouseButtonPress, p, vp->mapToGlobal(p), b, b, Qt::NoModifier);
        QApplication::sendEvent(vp, &press);
        // The release names the button that changed but reports no button as still held, as Qt
        // does for a real click.
        QMouseEvent release(QEvent::MouseButtonRelease, p, vp->mapToGlobal(p), b, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &release);
        Pump();
    }
    // The tree's coordinates (twips) of a node, as the drag events give them.
    static QPointF Twips(frmTreeView& t, const QString& key) {
        // The viewport's origin is not the control's, so the point is first mapped to the control
        // and then turned from pixels into twips.
        const QPoint p = t.ctlTree()->Tree()->viewport()->mapTo(t.ctlTree(), Centro(t, key));
        return QPointF(forms::PixelsToTwipsX(p.x()), forms::PixelsToTwipsY(p.y()));
    }
    // Keys in the order of the tree, each with its parent's key.
    static QStringList Struttura(frmTreeView& t) {
        QStringList r;
        // Walks the siblings with Next and goes down into Child before moving on, so a parent
        // comes before its children. A null node ends the loop at once, which covers both a leaf
        // and a missing root. The root has no parent and gives ">keyMyProject"; a leg in the
        // grouped layout gives "keyRami>keyRamo1".
        std::function<void(forms::Node*)> visita = [&](forms::Node* n) {
            for (; n; n = n->Next()) {
                r << (n->Parent() ? n->Parent()->Key() : QString()) + ">" + n->Key();
                visita(n->Child());
            }
        };
        forms::Node* radice = t.ctlTree()->Find("keyMyProject");
        visita(radice);
        return r;
    }
};

// The list Struttura should return for n legs, written out by hand and not taken from the tree's
// code. With 3 legs both layouts come to 38 entries, so a comparison of sizes would not tell them
// apart; order and parents do.
QStringList Atteso(int n, int layout) {
    QStringList r{">keyMyProject", "keyMyProject>keyRotonda", "keyRotonda>keyAnagraficaRotonda",
                  "keyRotonda>keyAnagraficaProfessionista", "keyMyProject>keyTempoModellazione"};
    // Adds one child per leg under the parent: for n = 3, leg("keyRami", "keyRamo") adds
    // "keyRami>keyRamo1" to "keyRami>keyRamo3".
    auto leg = [&](const QString& parent, const QString& stem) {
        for (int i = 1; i <= n; ++i) r << parent + ">" + stem + QString::number(i);
    };
    // The results branch has the same content in both layouts but another place: after the options
    // when grouped, before them when there is a folder per leg. A result folder and its leg nodes
    // share a stem, the leg's number making the difference.
    auto risultati = [&] {
        r << "keyMyProject>keyRisultati"
          << "keyRisultati>keyCodeRitardi_Out";
        leg("keyCodeRitardi_Out", "keyCodeRitardi_Out");
        r << "keyRisultati>keyOttimizzazioneGeometrica";
        leg("keyOttimizzazioneGeometrica", "keyOttimizzazioneGeometrica");
        r << "keyRisultati>keyCapacitaUltima_Out";
    };
    if (layout != 0) {
        r << "keyMyProject>keyRami"
          << "keyRami>keyToponomasticaIntersezione";
        leg("keyRami", "keyRamo");
        r << "keyMyProject>keyDatiTraffico";
        leg("keyDatiTraffico", "keyDatiTraffico");
        r << "keyMyProject>keyMatriceSvolte"
          << "keyMyProject>keyComposizioneTraffico";
        leg("keyComposizioneTraffico", "keyComposizioneTraffico");
        r << "keyMyProject>keyOpzioni";
        leg("keyOpzioni", "keyAnalisiMarginale");
        risultati();
    } else {
        r << "keyMyProject>keyToponomasticaIntersezione";
        for (int i = 1; i <= n; ++i) {
            // The two keys differ by one letter: "keyRami2" is the folder of leg 2, "keyRamo2" the
            // geometry node inside it. In the grouped layout "keyRami" without a number is the
            // folder of the legs.
            const QString s = QString::number(i), f = "keyRami" + s;
            r << "keyMyProject>" + f << f + ">keyRamo" + s << f + ">keyDatiTraffico" + s
              << f + ">keyComposizioneTraffico" + s << f + ">keyAnalisiMarginale" + s;
        }
        r << "keyMyProject>keyMatriceSvolte";
        risultati();
        r << "keyMyProject>keyOpzioni";
    }
    r << "keyMyProject>keyStrumenti"
      << "keyStrumenti>keyConfronti"
      << "keyStrumenti>keyCorsiaDX"
      << "keyStrumenti>keyAnalizzatore"
      << "keyStrumenti>keyterra";
    return r;
}

TEST_F(Albero, BothLayoutsFor3And7Legs) {
    // -1 stands for a setting that is neither 0 nor 1: a value other than 0 must give the grouped
    // tree, hence the mapping to 0 or 1 below.
    for (int layout : {1, 0, -1}) {
        for (int n : {3, 7}) {
            frmTreeView& t = Progetto(n, layout);
            const int atteso = layout == 0 ? 0 : 1;
            EXPECT_EQ(Struttura(t), Atteso(n, atteso)) << "layout " << layout << " legs " << n;
            // The leg after the last one must have no node: "keyRamo4" with 3 legs, "keyRamo8"
            // with 7.
            EXPECT_EQ(t.ctlTree()->Find("keyRamo" + QString::number(n + 1)), nullptr);
            forms::TreeView& tv = *t.ctlTree();
            if (atteso == 1) {
                EXPECT_EQ(tv.Item("keyDatiTraffico2")->Text(), "Via 2");
                EXPECT_EQ(tv.Item("keyComposizioneTraffico")->Text(), "Composizione del traffico");
                EXPECT_TRUE(tv.Item("keyRami")->Expanded());
                EXPECT_FALSE(tv.Item("keyOpzioni")->Expanded());
                EXPECT_EQ(tv.Item("keyToponomasticaIntersezione")->Parent()->Key(), "keyRami");
            } else {
                // In this layout the leg's name is on its folder alone, and the nodes inside are
                // named by the kind of data. The texts are compared letter by letter with what the
                // tree shows.
                EXPECT_EQ(tv.Item("keyRami2")->Text(), "Via 2");
                EXPECT_EQ(tv.Item("keyDatiTraffico2")->Text(), "Dati di traffico");
                EXPECT_EQ(tv.Item("keyComposizioneTraffico2")->Text(), "Composizone traffico");
                EXPECT_EQ(tv.Item("keyRamo2")->Text(), "Geometria");
                for (int i = 1; i <= n; ++i) EXPECT_FALSE(tv.Item("keyRami" + QString::number(i))->Expanded());
                for (const char* k : {"keyRisultati", "keyCodeRitardi_Out", "keyOttimizzazioneGeometrica", "keyRotonda",
                                      "keyStrumenti", "keyMyProject"})
                    EXPECT_TRUE(tv.Item(k)->Expanded()) << k;
            }
            EXPECT_EQ(tv.Item("keyCapacitaUltima_Out")->Text(), "Capacità ultima");
        }
    }
    // A rebuild gives the same tree.
    frmTreeView& t = Progetto(4, 1);
    const QStringList prima = Struttura(t);
    t.LoadTreeView();
    EXPECT_EQ(Struttura(t), prima);
    EXPECT_TRUE(box.Shown().empty());
}

TEST_F(Albero, AClickOpensThePageOfItsLeg) {
    frmTreeView& t = Progetto(5, 1);
    struct Caso {
        const char* key;
        const char* pagina;
    } casi[] = {
        {"keyRamo3", "frmParametriRamo"},
        {"keyDatiTraffico4", "frmDatiTraffico"},
        {"keyComposizioneTraffico2", "frmComposizioneTraffico"},
        {"keyCodeRitardi_Out5", "frmCapacitaCodeRitardiRamo"},
        {"keyOpzioni", "frmOpzioni"},
        {"keyRisultati", "frmEmptyForm"},
        {"keyAnagraficaRotonda", "frmAnagraficaRotonda"},
    };
    // The clicks run in sequence on one tree, so each page after the first is opened while another
    // one is current.
    for (const auto& c : casi) {
        Clic(t, c.key);
        ASSERT_NE(pubFormCorrente.data(), nullptr) << c.key;
        EXPECT_EQ(pubFormCorrente->Name(), c.pagina) << c.key;
        EXPECT_EQ(t.ChiaveSelezionata(), c.key);
        EXPECT_EQ(pubUltimoNodo, c.key);
        // The cast is null for frmEmptyForm, which is no Pagina and records nothing, so its row
        // ends with the checks above.
        if (auto* p = dynamic_cast<Pagina*>(pubFormCorrente.data())) {
            // The page found its leg through the selected node.
            EXPECT_EQ(p->nodoAllaAttivazione, c.key);
        }
    }
    EXPECT_EQ(P("frmParametriRamo")->tagAllaAttivazione, "keyRamo3");
    // Menu keys are not the tree's business.
    forms::Form* prima = pubFormCorrente.data();
    t.UserClick("mnuNuovo");
    EXPECT_EQ(pubFormCorrente.data(), prima);
    EXPECT_TRUE(box.Shown().empty());
}

TEST_F(Albero, AModeChangedOnTheOpenPageChoosesThePageOfTheNodeClickedNext) {
    frmTreeView& t = Progetto(3, 1);
    Clic(t, "keyOpzioni");
    ASSERT_EQ(pubFormCorrente->Name(), "frmOpzioni");
    // Leaving the options page stores the per-segment traffic mode.
    P("frmOpzioni")->onSave = [] {
        ObjRotonda().ModoTraffico(2);
        pubMDI()->SetUpOpzioni();
    };
    // The click has to store the open page before it picks the new one. The save switches the
    // traffic mode to 2, so frmDatiTrafficoST is expected; a page picked before the save would be
    // frmDatiTraffico.
    Clic(t, "keyDatiTraffico1");
    EXPECT_EQ(P("frmOpzioni")->salvataggi, 1);
    ASSERT_NE(pubFormCorrente.data(), nullptr);
    EXPECT_EQ(pubFormCorrente->Name(), "frmDatiTrafficoST");
    EXPECT_FALSE(P("frmOpzioni")->Visible());
}

// The two modes are numbered differently: the ST page belongs to value 2 for the traffic data and
// to value 1 for the composition.
TEST_F(Albero, InputModesChooseThePagesAndModeZeroShowsNone) {
    frmTreeView& t = Progetto(3, 1, [](clsRotonda& r) {
        r.ModoTraffico(2);
        r.ModoComposizione(1);
    });
    Clic(t, "keyDatiTraffico1");
    EXPECT_EQ(pubFormCorrente->Name(), "frmDatiTrafficoST");
    Clic(t, "keyComposizioneTraffico1");
    EXPECT_EQ(pubFormCorrente->Name(), "frmComposizioneTrafficoST");
    ObjRotonda().ModoTraffico(0);
    pubMDI()->SetUpOpzioni();
    EXPECT_EQ(pubModoTraffico, 0);
    // With mode 0 the click still selects the node and records it as the last one, but no page
    // replaces the open one, so the composition page of the previous click stays current.
    Clic(t, "keyDatiTraffico2");
    EXPECT_EQ(t.ChiaveSelezionata(), "keyDatiTraffico2");
    EXPECT_EQ(pubUltimoNodo, "keyDatiTraffico2");
    EXPECT_EQ(pubFormCorrente->Name(), "frmComposizioneTrafficoST");
    EXPECT_TRUE(box.Shown().empty());
}

TEST_F(Albero, AKeyWithoutNodeIsReportedAndOpensNothing) {
    frmTreeView& t = Progetto(3, 1);
    // The project has 3 legs, so there is no node for leg 6. The failure gives two boxes, the
    // first naming the method in its title, and frmParametriRamo is not even created.
    t.UserClick("keyRamo6");
    ASSERT_EQ(box.Shown().size(), 2u);
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014frmTreeView:UserClick()");
    EXPECT_EQ(box.Shown()[1].title, "KYKLO 2014");
    EXPECT_EQ(P("frmParametriRamo"), nullptr);
}

TEST_F(Albero, GreyNodesTakeNoLeftClickButTheRightShowsTheCredits) {
    frmTreeView& t = Progetto(5, 1);
    // The optimisation is off: every marginal-analysis node is grey.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_FALSE(t.NodoAbilitato("keyAnalisiMarginale" + QString::number(i)));
        EXPECT_FALSE(t.NodoAbilitato("keyOttimizzazioneGeometrica" + QString::number(i)));
        EXPECT_FALSE(Voce("keyAnalisiMarginale" + QString::number(i)));
    }
    EXPECT_EQ(t.ctlTree()->Item("keyAnalisiMarginale2")->ForeColor(), forms::RGB(192, 192, 192));
    // A node that takes clicks is selected first, so that the ignored click shows as a selection
    // that has not moved from keyRamo1.
    Clic(t, "keyRamo1");
    Clic(t, "keyAnalisiMarginale2");
    EXPECT_EQ(t.ChiaveSelezionata(), "keyRamo1");
    EXPECT_EQ(P("frmAnalisiMarginale"), nullptr);
    EXPECT_TRUE(box.Shown().empty());
    Clic(t, "keyAnalisiMarginale2", Qt::RightButton);
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt, frmTreeView::TestoCrediti());
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014 - Informazione");
    // The arrow keys up and down show the credits too; the others nothing.
    for (int k : {forms::vbKeyLeft, forms::vbKeyUp, forms::vbKeyRight, forms::vbKeyDown}) t.ctlTree_KeyDown(k, 0);
    EXPECT_EQ(box.Shown().size(), 3u);
    // A folder greys and lights up with its whole branch.
    t.DisableNode(t.ctlTree(), "keyDatiTraffico");
    for (const char* k : {"keyDatiTraffico", "keyDatiTraffico1", "keyDatiTraffico5"}) EXPECT_FALSE(t.NodoAbilitato(k));
    t.EnableNode(t.ctlTree(), "keyDatiTraffico");
    for (const char* k : {"keyDatiTraffico", "keyDatiTraffico1", "keyDatiTraffico5"}) EXPECT_TRUE(t.NodoAbilitato(k));
    Clic(t, "keyDatiTraffico5");
    EXPECT_EQ(pubFormCorrente->Name(), "frmDatiTraffico");
}

// Two conditions work together. The project's optimisation switch enables the marginal-analysis
// nodes of the legs; a leg's optimisation result also needs something to vary in that leg. Here
// just leg 2 has an entry set, so its result node is enabled while those of legs 1 and 3 stay
// grey.
TEST_F(Albero, OptionsSetTheMarginalAnalysisLegByLegInBothLayouts) {
    for (int layout : {1, 0}) {
        frmTreeView& t = Progetto(3, layout, [](clsRotonda& r) {
            r.OttimizzazioneGeometrica(true);
            r.Ramo(2).OpzioniAnalisiMarginale().Varia(5, true);
        });
        for (int i = 1; i <= 3; ++i) {
            const QString s = QString::number(i);
            EXPECT_TRUE(t.NodoAbilitato("keyAnalisiMarginale" + s)) << layout << " " << i;
            EXPECT_TRUE(Voce("keyAnalisiMarginale" + s));
            EXPECT_EQ(t.NodoAbilitato("keyOttimizzazioneGeometrica" + s), i == 2) << layout << " " << i;
            EXPECT_EQ(Voce("keyOttimizzazioneGeometrica" + s), i == 2) << layout << " " << i;
        }
        // The rebuild alone (the options page saving) keeps the same states.
        t.LoadTreeView();
        EXPECT_FALSE(Voce("keyOttimizzazioneGeometrica1")) << layout;
        EXPECT_TRUE(Voce("keyOttimizzazioneGeometrica2")) << layout;
        // Switching the optimisation off greys leg 2 as well, although its entry is still set.
        ObjRotonda().OttimizzazioneGeometrica(false);
        pubMDI()->SetUpOpzioni();
        for (int i = 1; i <= 3; ++i) {
            const QString s = QString::number(i);
            EXPECT_FALSE(t.NodoAbilitato("keyAnalisiMarginale" + s));
            EXPECT_FALSE(Voce("keyOttimizzazioneGeometrica" + s));
        }
    }
}

// With the tree hidden, SetUpOpzioni still updates the name of the traffic page but leaves the
// nodes alone: keyAnalisiMarginale1 stays enabled although the optimisation has just been switched
// off.
TEST_F(Albero, HiddenTreeOnlyChoosesThePages) {
    frmTreeView& t = Progetto(3, 1, [](clsRotonda& r) { r.OttimizzazioneGeometrica(true); });
    t.Hide();
    ObjRotonda().ModoTraffico(2);
    ObjRotonda().OttimizzazioneGeometrica(false);
    pubMDI()->SetUpOpzioni();
    EXPECT_EQ(pubFormDatiTraffico, "frmDatiTrafficoST");
    EXPECT_TRUE(t.NodoAbilitato("keyAnalisiMarginale1"));
}

TEST_F(Albero, TheWindowFillsTheMainWindowsHeightAndNeverGoesBelow500) {
    frmTreeView& t = Progetto(3, 1);
    const int area = forms::PixelsToTwipsY(AreaMdi()->viewport()->height());
    // The window takes the height of the main window's area less 130 twips. The tolerance of 15
    // twips is one pixel at 96 dots per inch, for the rounding between the two units.
    EXPECT_NEAR(t.Height(), area - 130, 15);
    EXPECT_EQ(t.Top(), 0);
    EXPECT_EQ(t.Left(), 0);
    EXPECT_EQ(frmTreeView::AltezzaPerArea(10000), 9870);
    // 600 less 130 is 470, below the minimum, so 500 is returned; an area of 0 would even give a
    // negative height without that limit.
    EXPECT_EQ(frmTreeView::AltezzaPerArea(600), 500);
    EXPECT_EQ(frmTreeView::AltezzaPerArea(0), 500);
}

// The limits are inclusive and both sides of the screen have to fit. 15360 x 11520 still gives
// 4500, one twip more in width gives 5500, and a height of 12961 gives 8000 even with the smallest
// width. The function is static, so no running program is needed.
TEST(AlberoLarghezza, FollowsTheScreen) {
    struct Caso {
        int w, h, larghezza;
    } casi[] = {
        {15360, 11520, 4500}, {17280, 12960, 5500}, {19200, 15360, 8000}, {15361, 11520, 5500}, {15360, 12961, 8000}};
    for (const auto& c : casi) EXPECT_EQ(frmTreeView::LarghezzaPerSchermo(c.w, c.h), c.larghezza) << c.w << "x" << c.h;
}

// ------------------------------------------------------------------ drag copy

class Trascina : public Albero {
protected:
    // A project of four legs in which leg 1 alone has data, so a copy from it is plain to see in
    // another leg. From 8:00 to 9:00 in steps of 15 minutes there are 60 / 15 = 4 segments, and
    // the tables get that size before they are filled.
    frmTreeView& Prepara(int layout = 1) {
        return Progetto(4, layout, [](clsRotonda& r) {
            r.MinutiInizio(8 * 60);
            r.MinutiFine(9 * 60);
            r.MinutiSegmento(15);
            for (int i = 1; i <= 4; ++i) {
                r.Ramo(i).DatiTraffico().NumeroSegmenti(4);
                r.Ramo(i).ComposizioneTraffico().NumeroSegmenti(4);
            }
            clsDatiTraffico& d = r.Ramo(1).DatiTraffico();
            d.FlussoMedio(12.5f);
            d.FlussoOrario(750);
            d.FlussoTempo1(10);
            d.FlussoTempo2(15);
            d.FlussoTempo3(11);
            d.FlussoTotale(800);
            d.MinutiTempo(0, 8 * 60);
            d.MinutiTempo(1, 8 * 60 + 30);
            d.MinutiTempo(2, 9 * 60);
            // A different value per segment, 100 to 103, so that rows copied in the wrong order
            // would not compare equal.
            for (int s = 0; s < 4; ++s) d.ImpostaFlussoSegmento(float(100 + s), s, 0);
            clsComposizioneTraffico& c = r.Ramo(1).ComposizioneTraffico();
            c.Autovetture(80);
            c.Autoarticolati(20);
            for (int s = 0; s < 4; ++s) c.ImpostaPercentualeSegmento(float(s), s, 2);
        });
    }
    // The user presses the node and starts dragging it.
    void Inizia(frmTreeView& t, const QString& key) {
        // The start-drag event carries no position, so the tree has to learn the node from the
        // mouse press; the press must come first. The data object is renewed so that nothing of an
        // earlier drag remains in it.
        const QPointF p = Twips(t, key);
        t.ctlTree_MouseDown(forms::vbLeftButton, 0, float(p.x()), float(p.y()));
        data = forms::DataObject();
        int effetti = forms::vbDropEffectMove | forms::vbDropEffectCopy;
        t.ctlTree_OLEStartDrag(data, effetti);
    }
    // Moves the drag over a node and returns the effect the tree leaves. It goes in as a move, so
    // vbDropEffectNone coming back means that the tree refused the node.
    int Sopra(frmTreeView& t, const QString& key) {
        const QPointF p = Twips(t, key);
        int effetto = forms::vbDropEffectMove;
        t.ctlTree_OLEDragOver(data, effetto, forms::vbLeftButton, 0, float(p.x()), float(p.y()), 2);
        return effetto;
    }
    // Drops on the node and then ends the drag, in the order of a real one. The answer to the
    // question must already be queued with box.Push, because Pump brings the question up before
    // this returns.
    void Lascia(frmTreeView& t, const QString& key) {
        const QPointF p = Twips(t, key);
        int effetto = forms::vbDropEffectMove;
        t.ctlTree_OLEDragDrop(data, effetto, forms::vbLeftButton, 0, float(p.x()), float(p.y()));
        int fine = forms::vbDropEffectNone;
        t.ctlTree_OLECompleteDrag(fine);
        // The question comes after the drop.
        Pump();
    }
    // Filled by Inizia and handed on by Sopra and Lascia, so these belong to the last drag begun.
    // A test may also fill it itself to act as a drag that this tree did not start.
    forms::DataObject data;
};

TEST_F(Trascina, OnlyAnotherLegsNodeOfTheSameKindTakesTheDrop) {
    frmTreeView& t = Prepara();
    Inizia(t, "keyDatiTraffico2");
    EXPECT_EQ(data.GetData(), "keyDatiTraffico2");
    EXPECT_EQ(Sopra(t, "keyDatiTraffico4"), forms::vbDropEffectMove);
    // The refused targets are, in turn, another kind of data, the folder of the right kind, the
    // source itself and a leg's geometry.
    for (const char* k : {"keyComposizioneTraffico4", "keyDatiTraffico", "keyDatiTraffico2", "keyRamo3"})
        EXPECT_EQ(Sopra(t, k), forms::vbDropEffectNone) << k;
    // A drag that starts on a leg's geometry or on a folder is never taken.
    for (const char* k : {"keyRamo1", "keyDatiTraffico"}) {
        Inizia(t, k);
        EXPECT_EQ(Sopra(t, "keyDatiTraffico3"), forms::vbDropEffectNone) << k;
    }
}

TEST_F(Trascina, AYesCopiesTheTrafficDataWholeANoCopiesNothing) {
    for (int layout : {1, 0}) {
        frmTreeView& t = Prepara(layout);
        // A copy of the object, not a reference, so it keeps the values from before the drop for
        // the comparison below.
        const clsDatiTraffico prima = ObjRotonda().Ramo(3).DatiTraffico();
        box.Push(vbNo);
        Inizia(t, "keyDatiTraffico1");
        Lascia(t, "keyDatiTraffico3");
        ASSERT_EQ(box.Shown().size(), 1u);
        // The question quotes the texts of the two nodes. With a folder per leg both are "Dati di
        // traffico", so the leg's name appears in the question just in the grouped layout.
        const QString da = layout == 1 ? "Via 1" : "Dati di traffico", a = layout == 1 ? "Via 3" : "Dati di traffico";
        EXPECT_EQ(box.Shown()[0].prompt,
                  "Vuoi copiare i dati del traffico dal ramo <" + da + "> al ramo <" + a + "> ?");
        EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014 - Attenzione");
        EXPECT_TRUE(ObjRotonda().Ramo(3).DatiTraffico() == prima);
        EXPECT_FALSE(t.Trascinamento());
        box.Push(vbYes);
        Inizia(t, "keyDatiTraffico1");
        Lascia(t, "keyDatiTraffico3");
        const clsDatiTraffico& s = ObjRotonda().Ramo(1).DatiTraffico();
        const clsDatiTraffico& d = ObjRotonda().Ramo(3).DatiTraffico();
        EXPECT_EQ(d.FlussoMedio(), 12.5f);
        EXPECT_EQ(d.FlussoOrario(), 750.f);
        EXPECT_EQ(d.FlussoTempo2(), 15.f);
        EXPECT_EQ(d.FlussoTotale(), 800.f);
        EXPECT_EQ(d.MinutiTempo(1), 8 * 60 + 30);
        EXPECT_EQ(d.FlussiSegmenti(), s.FlussiSegmenti());
        EXPECT_FALSE(t.Trascinamento());
        // Empties the list of boxes so that the second layout starts counting from zero; Prepara
        // has by then put a new project in place.
        box.Clear();
    }
}

TEST_F(Trascina, TheCompositionCopiesItsSharesAndTable) {
    frmTreeView& t = Prepara();
    box.Push(vbYes);
    Inizia(t, "keyComposizioneTraffico1");
    Lascia(t, "keyComposizioneTraffico4");
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt,
              "Vuoi copiare i dati della composizione del traffico dal ramo <Via 1> al ramo <Via 4> ?");
    const clsComposizioneTraffico& c = ObjRotonda().Ramo(4).ComposizioneTraffico();
    EXPECT_EQ(c.Autovetture(), 80.f);
    EXPECT_EQ(c.Autoarticolati(), 20.f);
    EXPECT_EQ(c.PercentualiSegmenti(), ObjRotonda().Ramo(1).ComposizioneTraffico().PercentualiSegmenti());
}

TEST_F(Trascina, TheOpenPageIsStoredFirstAndShowsTheCopy) {
    frmTreeView& t = Prepara();
    Clic(t, "keyDatiTraffico3");
    Pagina* p = P("frmDatiTraffico");
    ASSERT_NE(p, nullptr);
    // What the page holds reaches leg 3 before the copy goes over it.
    p->onSave = [] { ObjRotonda().Ramo(3).DatiTraffico().FlussoOrario(1); };
    // Read after the click, since opening the page may have read it too; the drop must add exactly
    // one reading.
    const int letture = p->letture;
    box.Push(vbYes);
    Inizia(t, "keyDatiTraffico1");
    Lascia(t, "keyDatiTraffico3");
    EXPECT_EQ(p->salvataggi, 1);
    EXPECT_EQ(p->letture, letture + 1);
    // The save wrote 1 into leg 3 and the copy then put 750 over it. In the reverse order the
    // page's 1 would have remained.
    EXPECT_EQ(ObjRotonda().Ramo(3).DatiTraffico().FlussoOrario(), 750.f);
    // Leaving the page stores it again: the copy stays, since it was read back.
    p->onSave = {};
    Clic(t, "keyRamo1");
    EXPECT_EQ(ObjRotonda().Ramo(3).DatiTraffico().FlussoOrario(), 750.f);
}

TEST_F(Trascina, AFailingCopyLeavesTheTargetAsItWas) {
    frmTreeView& t = Prepara();
    // The source's table does not fit the target's.
    ObjRotonda().Ramo(1).DatiTraffico().NumeroSegmenti(6);
    // Fills row 5, the last of the six in leg 1, while leg 2 has rows 0 to 3. The values cannot be
    // carried over as they are, so the copy has to fail.
    ObjRotonda().Ramo(1).DatiTraffico().ImpostaFlussoSegmento(9, 5, 0);
    const clsDatiTraffico prima = ObjRotonda().Ramo(2).DatiTraffico();
    box.Push(vbYes);
    Inizia(t, "keyDatiTraffico1");
    Lascia(t, "keyDatiTraffico2");
    ASSERT_EQ(box.Shown().size(), 2u);
    EXPECT_EQ(box.Shown()[1].title, "KYKLO 2014frmTreeView:CopyDatiTraffico");
    // Compares the whole object: the error must not leave the target with some of the source's
    // values.
    EXPECT_TRUE(ObjRotonda().Ramo(2).DatiTraffico() == prima);
    // The legs are given by number as text. Leg 9 does not exist in a project of four and gives
    // false, while legs 2 and 3 both have tables of four segments and copy.
    EXPECT_FALSE(CopyDatiTraffico(ObjRotonda(), "1", "9"));
    EXPECT_TRUE(CopyDatiTraffico(ObjRotonda(), "2", "3"));
}

TEST_F(Trascina, ADragFromOutsideTheTreeIsRefused) {
    frmTreeView& t = Prepara();
    // Our own type of data, but no drag started in this tree.
    data.SetData("keyDatiTraffico1");
    EXPECT_EQ(Sopra(t, "keyDatiTraffico2"), forms::vbDropEffectNone);
    Lascia(t, "keyDatiTraffico2");
    EXPECT_TRUE(box.Shown().empty());
    // A drag that ended outside the tree leaves nothing behind.
    Inizia(t, "keyDatiTraffico1");
    EXPECT_TRUE(t.Trascinamento());
    int fine = forms::vbDropEffectNone;
    t.ctlTree_OLECompleteDrag(fine);
    EXPECT_FALSE(t.Trascinamento());
    EXPECT_EQ(Sopra(t, "keyDatiTraffico2"), forms::vbDropEffectNone);
    // Through the tree's own events: a text from another program is not even looked at.
    QWidget* vp = t.ctlTree()->Tree()->viewport();
    QMimeData testo;
    testo.setText("keyDatiTraffico1");
    const QPoint p = Centro(t, "keyDatiTraffico2");
    QDragMoveEvent move(p, Qt::MoveAction, &testo, Qt::LeftButton, Qt::NoModifier);
    // Cleared beforehand, so that an accepted event afterwards could come just from a handler that
    // took it.
    move.setAccepted(false);
    QApplication::sendEvent(vp, &move);
    EXPECT_FALSE(move.isAccepted());
    QMimeData nostro;
    // The right type of data with a valid key, dropped without a drag begun in this tree, must not
    // bring up the question. These are Qt events, so the position is in viewport pixels and not in
    // twips.
    nostro.setData(forms::kTreeDragMime, QByteArray("keyDatiTraffico1"));
    QDropEvent drop(p, Qt::MoveAction, &nostro, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &drop);
    Pump();
    EXPECT_TRUE(box.Shown().empty());
}

} // namespace
