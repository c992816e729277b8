// The drop-down menus in both layouts, their dispatch and their states.

#include "traffic/testsupport/shellfixture.h"

#include "platform/forms/menucontrol.h"

#include <QMenuBar>
#include "traffic/shell/frmTreeView.h"

using namespace shelltest;

namespace {

// Checks the drop-down menus against the project: which entries they hold in each layout, which
// are enabled, and which window a key opens. Progetto builds a project with the wanted number of
// legs, writes the layout into the settings file and loads the tree, which reads the setting and
// brings the menus up to date. Head, Captions and Keys then find entries by parent and text, so
// the cases compare whole lists in menu order. Enabled states are changed through GestioneToolbar
// and SetUpOpzioni, which the cases call directly.
class Menu : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(Avvia());
        mdi = pubMDI();
    }
    // Layout 1 groups the legs by kind of data, 0 gives each leg its submenu. The project, the
    // setting and the open flag are all in place before LoadTreeView, because the menus are built
    // from them there. Legs count from 1, so Progetto(3, 1) names them "Via 1" to "Via 3".
    void Progetto(int rami, int layout) {
        auto r = std::make_unique<clsRotonda>();
        r->NumeroRami(int16_t(rami));
        for (int i = 1; i <= rami; ++i) r->Ramo(i).NomeRamo(QStringLiteral("Via ") + QString::number(i));
        SostituisciRotonda(std::move(r));
        ScriviIni(ConChiave(KykloIniInstallato(), "Rami", QByteArray::number(layout)));
        pubProgettoAperto = true;
        Finestra("frmTreeView")->LoadTreeView();
    }
    forms::MenuControl& M() { return mdi->Menu(); }
    QStringList Captions(int parent) {
        QStringList r;
        for (int i : M().ChildrenOf(parent)) r << M().Caption(i);
        return r;
    }
    QStringList Keys(int parent) {
        QStringList r;
        for (int i : M().ChildrenOf(parent)) r << M().KeyOf(i);
        return r;
    }
    // Gives the index of the first direct child with this caption. Zero means that none was found,
    // which is how a case can ask whether a heading exists at all.
    int Head(const QString& top, const QString& caption) {
        for (int i : M().ChildrenOf(M().IndexOf(top)))
            if (M().Caption(i) == caption) return i;
        return 0;
    }
    MDI_Form* mdi = nullptr;
};

TEST_F(Menu, NormalLayoutGroupsTheLegsByKind) {
    // Both sizes run on the same window, so the second pass also shows that rebuilding replaces
    // the old entries: three legs left over would make the counts 10 instead of 7.
    for (int n : {3, 7}) {
        Progetto(n, 1);
        QStringList perRamo, geometria{"keyToponomasticaIntersezione"};
        // With three legs the expected list is keyToponomasticaIntersezione, keyRamo1, keyRamo2,
        // keyRamo3: the place names come first, then the legs in order.
        for (int i = 1; i <= n; ++i) geometria << QStringLiteral("keyRamo%1").arg(i);
        EXPECT_EQ(Keys(Head("mnuDati", "Geometria")), geometria) << n;
        EXPECT_EQ(Captions(Head("mnuDati", "Dati di traffico")).size(), n);
        EXPECT_EQ(M().KeyOf(M().ChildrenOf(Head("mnuDati", "Dati di traffico")).back()),
                  QStringLiteral("keyDatiTraffico%1").arg(n));
        EXPECT_EQ(Captions(Head("mnuDati", "Composizione del traffico")).size(), n);
        // One entry belongs to no leg, so three legs give 4 entries and seven give 8.
        EXPECT_EQ(Captions(M().IndexOf("mnuOpzioni")).size(), n + 1);
        EXPECT_EQ(Captions(Head("mnuRisultati", "Capacità, code e ritardi")).size(), n);
        EXPECT_EQ(Captions(Head("mnuRisultati", "Ottimizzazione Geometrica")).size(), n);
        EXPECT_EQ(M().Caption(M().IndexOf(QStringLiteral("keyRamo%1").arg(n))), QStringLiteral("Via %1").arg(n));
    }
    EXPECT_EQ(Captions(M().IndexOf("mnuDati")),
              (QStringList{"Progetto", "Tempi di modellazione", "Geometria", "Dati di traffico", "Matrice delle svolte",
                           "Composizione del traffico"}));
    EXPECT_EQ(Keys(Head("mnuDati", "Progetto")), (QStringList{"keyAnagraficaRotonda", "keyAnagraficaProfessionista"}));
}

TEST_F(Menu, GroupedLayoutGivesEachLegItsSubmenu) {
    for (int n : {3, 7}) {
        Progetto(n, 0);
        QStringList atteso{"Progetto", "Tempi di modellazione", "Toponomastica intersezione"};
        // The legs stand between the three fixed entries and the turning matrix, which makes 7
        // entries for three legs and 11 for seven.
        for (int i = 1; i <= n; ++i) atteso << QStringLiteral("Via %1").arg(i);
        atteso << "Matrice delle svolte";
        EXPECT_EQ(Captions(M().IndexOf("mnuDati")), atteso) << n;
        EXPECT_EQ(Keys(Head("mnuDati", QStringLiteral("Via %1").arg(n))),
                  (QStringList{QStringLiteral("keyRamo%1").arg(n), QStringLiteral("keyDatiTraffico%1").arg(n),
                               QStringLiteral("keyComposizioneTraffico%1").arg(n),
                               QStringLiteral("keyAnalisiMarginale%1").arg(n)}));
        // The marginal analysis of each leg has moved into its submenu, so the options menu keeps
        // a single entry here.
        EXPECT_EQ(Keys(M().IndexOf("mnuOpzioni")), QStringList{"keyOpzioni"});
    }
}

TEST_F(Menu, CommonMenusInBothLayouts) {
    for (int layout : {0, 1}) {
        Progetto(4, layout);
        EXPECT_EQ(Captions(M().IndexOf("mnuFile")),
                  (QStringList{"Nuovo...", "Apri...", "Salva...", "Chiudi", "-", "Esci"}));
        // Progetto leaves a project open, and with one open neither a new one nor another can be
        // started from the menu.
        EXPECT_FALSE(Abilitata("mnuNuovo"));
        EXPECT_FALSE(Abilitata("mnuApri"));
        EXPECT_TRUE(Abilitata("mnuSalva"));
        EXPECT_EQ(Keys(M().IndexOf("mnuStrumenti")),
                  (QStringList{"keyConfronti", "keyCorsiaDX", "keyAnalizzatore", "keyterra"}));
        EXPECT_EQ(Captions(M().IndexOf("mnuRisultati")),
                  (QStringList{"Capacità, code e ritardi", "Ottimizzazione Geometrica", "Capacità ultima", "-",
                               "Compila relazione"}));
        EXPECT_EQ(Keys(M().IndexOf("mnuKykloCAD")), QStringList{"mnuKykloCAD2"});
        EXPECT_EQ(Captions(M().IndexOf("mnuHelp")),
                  (QStringList{"Guida in linea", "Zentrik on Line", "Verifica aggiornamenti on line...", "-",
                               "Informazioni sul programma"}));
        EXPECT_EQ(Keys(Head("mnuHelp", "Zentrik on Line")), (QStringList{"mnuHome", "mnuAltriProdotti"}));
        EXPECT_FALSE(M().ActionOf(M().IndexOf("keyCorsiaDX"))->icon().isNull());
        // The lookup takes the name without its "key" prefix.
        EXPECT_EQ(mdi->plGetIconIndex("terra"), 24);
        EXPECT_EQ(mdi->plGetIconIndex("Risultati"), 0);
    }
}

TEST_F(Menu, AnotherLayoutValueLeavesTheMenusAlone) {
    Progetto(5, 1);
    const QStringList prima = Captions(M().IndexOf("mnuDati"));
    // The value goes straight into the global and Handle_Menu is called by hand, since loading the
    // tree would read the setting from the file again.
    pubRamiExplorer = 2;
    ObjRotonda().NumeroRami(3);
    mdi->Handle_Menu();
    EXPECT_EQ(Captions(M().IndexOf("mnuDati")), prima);
}

TEST_F(Menu, AnEmptyLayoutSettingMeansByKindAndANonNumberIsReported) {
    Progetto(4, 1);
    ScriviIni(ConChiave(KykloIniInstallato(), "Rami", ""));
    Finestra("frmTreeView")->LoadTreeView();
    EXPECT_TRUE(box.Shown().empty());
    // "Geometria" is a heading of the layout by kind alone, so finding it tells which layout the
    // empty setting gave.
    EXPECT_NE(Head("mnuDati", "Geometria"), 0);
    ScriviIni(ConChiave(KykloIniInstallato(), "Rami", "tanti"));
    Finestra("frmTreeView")->LoadTreeView();
    ASSERT_EQ(box.Shown().size(), 1u);
    // The title is the program's name with the method's name joined on, without a space.
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014LoadTreeView");
}

TEST_F(Menu, ATreeKeyOpensTheSamePageAsItsNode) {
    int mostrate = 0;
    // The factory counts how often the window is made. It holds a reference to a local of this
    // case, so it must not run once the case has ended.
    RegistraFinestra("frmANALIZZATORE", [&] {
        auto* f = new forms::Form(QStringLiteral("frmANALIZZATORE"));
        QObject::connect(f, &QObject::destroyed, [] {});
        ++mostrate;
        return f;
    });
    Progetto(4, 1);
    qobject_cast<frmTreeView*>(FinestraCaricata("frmTreeView"))->Mostra();
    M().Choose(M().IndexOf("keyAnalizzatore"));
    Pump();
    EXPECT_EQ(mostrate, 1);
    ASSERT_NE(pubFormCorrente.data(), nullptr);
    EXPECT_EQ(pubFormCorrente->Name(), "frmANALIZZATORE");
    // A page no one provides yet says so and changes nothing.
    box.Clear();
    M().Choose(M().IndexOf("keyConfronti"));
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.contains("frmConfronti"));
    EXPECT_EQ(pubFormCorrente->Name(), "frmANALIZZATORE");
}

TEST_F(Menu, StatesFollowTheProject) {
    struct Caso {
        int modo;
        bool nuovo, progetto;
    };
    // Mode 2 is the state without a project: New and Open are on and the project's menus off.
    // Modes 0, 1 and 3 give the opposite, and help stays on in all four.
    for (const Caso& c : {Caso{0, false, true}, Caso{1, false, true}, Caso{2, true, false}, Caso{3, false, true}}) {
        mdi->GestioneToolbar(c.modo);
        EXPECT_EQ(pubStatoToolbar, c.modo);
        EXPECT_EQ(Abilitata("mnuNuovo"), c.nuovo) << c.modo;
        EXPECT_EQ(Abilitata("mnuApri"), c.nuovo) << c.modo;
        for (const char* k :
             {"mnuChiudi", "mnuSalva", "mnuDati", "mnuOpzioni", "mnuRisultati", "mnuStrumenti", "mnuKykloCAD"})
            EXPECT_EQ(Abilitata(k), c.progetto) << c.modo << k;
        EXPECT_TRUE(Abilitata("mnuHelp"));
    }
    // The states seen afterwards are those of mode 3, the last one the loop applied: New off, Save
    // on.
    mdi->GestioneToolbar(9); // changes nothing but the stored mode
    EXPECT_EQ(pubStatoToolbar, 9);
    EXPECT_FALSE(Abilitata("mnuNuovo"));
    EXPECT_TRUE(Abilitata("mnuSalva"));
}

TEST_F(Menu, MarginalAnalysisItemsFollowTheOption) {
    Progetto(3, 1);
    qobject_cast<frmTreeView*>(FinestraCaricata("frmTreeView"))->Mostra();
    ObjRotonda().OttimizzazioneGeometrica(true);
    // Leg 2 has something to vary and leg 1 has not. With the option on, the analysis entry of leg
    // 1 is enabled, but its optimisation entry also needs a varied value, so just leg 2 gets that
    // one.
    ObjRotonda().Ramo(2).AnalisiMarginale().Varia(0, true);
    mdi->SetUpOpzioni();
    EXPECT_TRUE(Abilitata("keyAnalisiMarginale1"));
    EXPECT_FALSE(Abilitata("keyOttimizzazioneGeometrica1"));
    EXPECT_TRUE(Abilitata("keyOttimizzazioneGeometrica2"));
    // Leg 2 keeps its varied value, yet both its entries go off: the project's option outranks
    // what a leg holds.
    ObjRotonda().OttimizzazioneGeometrica(false);
    mdi->SetUpOpzioni();
    EXPECT_FALSE(Abilitata("keyAnalisiMarginale2"));
    EXPECT_FALSE(Abilitata("keyOttimizzazioneGeometrica2"));
    ObjRotonda().ModoTraffico(2);
    ObjRotonda().ModoComposizione(1);
    mdi->SetUpOpzioni();
    // SetUpOpzioni turns the two modes into window names kept in globals, and FinestraDiChiave
    // reads them; the modes must therefore be followed by SetUpOpzioni before a key is looked up.
    EXPECT_EQ(pubFormDatiTraffico, "frmDatiTrafficoST");
    EXPECT_EQ(pubFormComposizione, "frmComposizioneTrafficoST");
    EXPECT_EQ(frmTreeView::FinestraDiChiave("keyDatiTraffico3"), "frmDatiTrafficoST");
    // The digit at the end of the key decides: with a leg number the key leads to the window of
    // one leg, without it to the one for the whole junction.
    EXPECT_EQ(frmTreeView::FinestraDiChiave("keyCodeRitardi_Out2"), "frmCapacitaCodeRitardiRamo");
    EXPECT_EQ(frmTreeView::FinestraDiChiave("keyCodeRitardi_Out"), "frmCapacitaCodeRitardi");
}

TEST_F(Menu, AnUnknownIconKeyIsReportedAndGivesTheFirstPicture) {
    EXPECT_EQ(mdi->plGetIconIndex("Inesistente"), 0);
    // "Risultati" gives 0 as well, but without a message; the box is what tells an unknown key
    // from the first picture.
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014MDI_Form:plGetIconIndex()");
    EXPECT_TRUE(box.Shown()[0].prompt.startsWith("0 : "));
}

} // namespace
