// Every page and window of Kyklo 2014 shows its texts whole on the screen
// the user guide's pictures are taken on (1280 × 800): no caption, option,
// frame title, tab, title band, list entry or note cut at an edge of its
// place or of the page beside the project tree, and no toolbar button left
// without room. The pages are opened from the tree on the guide's example,
// as a user goes through them, computed where they compute; a picture of
// each goes to the looks folder.

#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/office/desktopopen.h"
#include "platform/system/waits.h"
#include "platform/testsupport/formtestutil.h"
#include "traffic/analysis/CheckList.h"
#include "traffic/analysis/PaginaRisultati.h"
#include "traffic/analysis/RegistraFinestreAnalisi.h"
#include "traffic/analysis/frmANALIZZATORE.h"
#include "traffic/analysis/frmConfronti.h"
#include "traffic/analysis/frmDX.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/input/RegistraFinestreTraffico.h"
#include "traffic/input/frmPreviewMatriceSvolte.h"
#include "traffic/input/frmPreviewRami.h"
#include "traffic/report/RegistraFinestreRelazione.h"
#include "traffic/results/RegistraFinestreRisultati.h"
#include "traffic/results/frmCapacitaCodeRitardiRamo.h"
#include "traffic/results/marginale/RegistraFinestreMarginale.h"
#include "traffic/results/marginale/frmRisultatiAnalisiMarginale.h"
#include "traffic/shell/frmCheckUpMessaggio.h"
#include "traffic/shell/frmInputNumeroRami.h"
#include "traffic/shell/frmSplash.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/testsupport/shellfixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

using namespace shelltest;

namespace {

// Opens the real pages and windows on Qt's offscreen platform and expects formtest::CutTexts to
// find nothing cut in them. The screen is chosen while this constant is initialised, before main
// runs. Apart from the start-up test, each test starts the program on a private copy of the
// example, brings a page or window to the state to be checked and passes it to Guarda, which lets
// events run, collects the cut texts and saves a picture. What a page shows depends on its data,
// so result pages are computed and their tabs and lists stepped through between one look and the
// next.
const bool schermo = formtest::UseOffscreenScreen(KYKLO_SOURCE_ROOT "/platform/testsupport/schermo-1280x800.json");

// Adds to the shell fixture the page sets that the program's main also registers, and replaces
// whatever would open a file outside the program with functions that only report success. The
// helpers build on each other: Apri opens a page, GuardaPagina examines the current one,
// ApriEGuarda does both.
class TestiInteri : public ShellTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(schermo);
        // Whether a text is cut is a matter of pixels, so on a screen of another size the results
        // would mean nothing; the set-up stops here instead.
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 800));
        ShellTest::SetUp();
        RegistraFinestreTraffico();
        RegistraFinestreDati();
        RegistraFinestreAnalisi();
        RegistraFinestreRisultati();
        RegistraFinestreMarginale();
        RegistraFinestreRelazione();
        ImpostaApriFileTesto([](const QString&) { return true; });
        // The call returns the opener it replaces, which TearDown puts back.
        apertore = office::SetDesktopOpener([](const QString&) { return true; });
        // Saving a picture does not create its folder, so without this line the save expected in
        // GuardaOra would fail.
        QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
        progetto = dir.path() + QStringLiteral("/Progetti/Rotatoria Via Roma.kyk");
        // QFile::copy creates no folders, so Progetti must already be there once the base set-up
        // has run.
        QFile::copy(QStringLiteral(KYKLO_SOURCE_ROOT "/support/documenti/esempio/Rotatoria Via Roma.kyk"), progetto);
        // A copied file takes the permissions of its source, which may be read-only in a source
        // tree; the program needs a project it can write.
        QFile(progetto).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    void TearDown() override {
        ImpostaApriFileTesto({});
        office::SetDesktopOpener(apertore);
        ShellTest::TearDown();
    }
    // The program on the example, its first page up.
    void AvviaEsempio() {
        // A failed ASSERT leaves only this helper, not the test that called it, which goes on with
        // its next line.
        ASSERT_TRUE(Avvia({progetto}));
        ASSERT_NE(pubMDI(), nullptr);
        ASSERT_EQ(ObjRotonda().NumeroRami(), 4);
        box.Clear();
    }
    // What shows of `w` once the events waiting have run, whole; its
    // picture kept.
    void Guarda(QWidget& w, const QString& nome) {
        // Layout and painting may still be waiting in the event queue, and measuring before they
        // have run would judge a page that is not yet in its final shape.
        Pump(5);
        GuardaOra(w, nome);
    }
    // The same at once: for a window that goes by itself.
    static void GuardaOra(QWidget& w, const QString& nome) {
        // One entry for each cut text, listed one per line in the failure message. These are
        // expectations, not assertions, so the picture is still saved and the pages after this one
        // are still examined.
        const QStringList tagliati = formtest::CutTexts(w);
        EXPECT_TRUE(tagliati.isEmpty()) << nome.toStdString() << ":\n" << tagliati.join(u'\n').toStdString();
        EXPECT_TRUE(w.grab().save(QStringLiteral(KYKLO_BINARY_ROOT "/looks/testi-") + nome + QStringLiteral(".png")));
    }
    // The page of the tree's node `key`, opened as a click on it opens it.
    forms::Form* Apri(const QString& key) {
        auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")));
        if (!tree) return nullptr;
        tree->SelezionaNodo(key);
        tree->UserClick(key);
        Pump(5);
        // The page is read only after the events have run, since the click may change it; the
        // result is null when no page is current.
        return pubFormCorrente.data();
    }
    // The page now shown beside the tree.
    void GuardaPagina(const QString& nome) {
        forms::Form* f = pubFormCorrente.data();
        ASSERT_NE(f, nullptr) << nome.toStdString();
        Guarda(*f, nome);
        // A toolbar along the top, under the title band, runs across the
        // page as the band does.
        if (auto* barra = f->Find<forms::Toolbar>(QStringLiteral("ctlToolbar"));
            barra && barra->isVisible() && barra->x() == 0) {
            // Only a visible toolbar starting at the left edge is held to the page's width; a page
            // without one, or with one placed further in, passes.
            EXPECT_EQ(barra->width(), f->width()) << nome.toStdString();
        }
    }
    void ApriEGuarda(const QString& key, const QString& nome) {
        ASSERT_NE(Apri(key), nullptr) << key.toStdString();
        GuardaPagina(nome);
    }
    template <class T>
    static T* Pagina(const char* nome) {
        // Gives null both when no window of that name is loaded and when it is of another type, so
        // callers check the result before using it.
        return qobject_cast<T*>(FinestraCaricata(QString::fromLatin1(nome)));
    }
    static void Premi(PaginaRisultati* p, const char* key) {
        ASSERT_NE(p, nullptr) << key;
        // The button's handler is called directly, with no mouse event, so the computation starts
        // even if the button itself could not be clicked.
        p->ctlToolbar_ButtonClick(p->ctlToolbar->Buttons(QString::fromLatin1(key)));
        Pump(5);
    }

    QString progetto;
    // The opener in force before SetUp.
    office::DesktopOpener apertore;
};

TEST_F(TestiInteri, OgniPaginaDatiMostraITestiInteri) {
    AvviaEsempio();
    Guarda(*pubMDI(), QStringLiteral("programma"));
    GuardaPagina(QStringLiteral("apertura"));
    ApriEGuarda(QStringLiteral("keyAnagraficaRotonda"), QStringLiteral("anagrafica"));
    ApriEGuarda(QStringLiteral("keyAnagraficaProfessionista"), QStringLiteral("professionista"));
    ApriEGuarda(QStringLiteral("keyTempoModellazione"), QStringLiteral("tempo"));
    ApriEGuarda(QStringLiteral("keyToponomasticaIntersezione"), QStringLiteral("toponomastica"));
    ApriEGuarda(QStringLiteral("keyRamo1"), QStringLiteral("geometria"));
    ApriEGuarda(QStringLiteral("keyDatiTraffico1"), QStringLiteral("traffico-segmenti"));
    ApriEGuarda(QStringLiteral("keyComposizioneTraffico1"), QStringLiteral("composizione"));
    ApriEGuarda(QStringLiteral("keyMatriceSvolte"), QStringLiteral("matrice"));
    ApriEGuarda(QStringLiteral("keyOpzioni"), QStringLiteral("opzioni"));
    ApriEGuarda(QStringLiteral("keyAnalisiMarginale1"), QStringLiteral("opzioni-ramo"));
    // The other forms of the traffic and of its composition.
    ObjRotonda().TipoFlusso(1);
    // The project's types and the two form names are changed together, before the nodes of leg 2
    // are opened, so that the pages shown and the project's data agree.
    ObjRotonda().TipoComposizione(1);
    pubFormDatiTraffico = QStringLiteral("frmDatiTraffico");
    pubFormComposizione = QStringLiteral("frmComposizioneTrafficoST");
    ApriEGuarda(QStringLiteral("keyDatiTraffico2"), QStringLiteral("traffico-curva"));
    ApriEGuarda(QStringLiteral("keyComposizioneTraffico2"), QStringLiteral("composizione-segmenti"));
}

TEST_F(TestiInteri, OgniPaginaRisultatiMostraITestiInteri) {
    AvviaEsempio();
    Apri(QStringLiteral("keyCodeRitardi_Out"));
    // The grid has its figures only after the computation, and figures can be cut as well as
    // headings.
    Premi(Pagina<PaginaRisultati>("frmCapacitaCodeRitardi"), "keyCalcola");
    GuardaPagina(QStringLiteral("simulazione"));

    Apri(QStringLiteral("keyCodeRitardi_Out1"));
    auto* ramo = Pagina<frmCapacitaCodeRitardiRamo>("frmCapacitaCodeRitardiRamo");
    ASSERT_NE(ramo, nullptr);
    ramo->ctlToolbar_ButtonClick(ramo->ctlToolbar->Buttons(QStringLiteral("keyCalcola")));
    // Tabs count from 1, so the last one is Count() itself.
    for (int scheda = 1; scheda <= ramo->TabStrip1->Count(); ++scheda) {
        ramo->TabStrip1->SetSelectedItem(scheda);
        GuardaPagina(QStringLiteral("ramo-%1").arg(scheda));
    }
    // The loop has left the last tab selected; the first one is chosen again before the summary is
    // asked for.
    ramo->TabStrip1->SetSelectedItem(1);
    ramo->Toolbar1_ButtonClick(ramo->Toolbar1->Buttons(QStringLiteral("Aggiuntivi")));
    GuardaPagina(QStringLiteral("riassunto"));

    Apri(QStringLiteral("keyOttimizzazioneGeometrica1"));
    auto* marginale = Pagina<frmRisultatiAnalisiMarginale>("frmRisultatiAnalisiMarginale");
    ASSERT_NE(marginale, nullptr);
    // Looked at twice, empty and computed, since the two states show different texts.
    GuardaPagina(QStringLiteral("marginale-vuota"));
    marginale->OptCAPACITA->SetValue(true);
    marginale->ctlToolbar_ButtonClick(marginale->ctlToolbar->Buttons(QStringLiteral("keyCalcola")));
    GuardaPagina(QStringLiteral("marginale"));

    Apri(QStringLiteral("keyCapacitaUltima_Out"));
    Premi(Pagina<PaginaRisultati>("frmCapacitaUltima"), "keyCalcola");
    GuardaPagina(QStringLiteral("capacita-ultima"));

    Apri(QStringLiteral("keyCorsiaDX"));
    auto* dx = Pagina<frmDX>("frmDX");
    ASSERT_NE(dx, nullptr);
    GuardaPagina(QStringLiteral("corsie-vuota"));
    // List entries count from 0, unlike tabs: these are the first and the third. They must be
    // selected before the computation that uses them.
    dx->listDX->SetSelected(0, true);
    dx->listDX->SetSelected(2, true);
    Premi(dx, "keyCalcola");
    GuardaPagina(QStringLiteral("corsie"));

    Apri(QStringLiteral("keyConfronti"));
    auto* confronti = Pagina<frmConfronti>("frmConfronti");
    ASSERT_NE(confronti, nullptr);
    // Each variable in the list gives the page other texts, so each is examined, under its own
    // number from 0.
    for (int v = 0; v < confronti->txtTipoVariabile->ListCount(); ++v) {
        confronti->txtTipoVariabile->SetListIndex(v);
        GuardaPagina(QStringLiteral("confronti-%1").arg(v));
    }
}

TEST_F(TestiInteri, OgniStrumentoMostraITestiInteri) {
    AvviaEsempio();
    Apri(QStringLiteral("keyAnalizzatore"));
    auto* a = Pagina<frmANALIZZATORE>("frmANALIZZATORE");
    ASSERT_NE(a, nullptr);
    GuardaPagina(QStringLiteral("checkup-vuoto"));
    a->ctlToolbar_ButtonClick(a->ctlToolbar->Buttons(QStringLiteral("keyAnalizza")));
    for (int scheda = 1; scheda <= a->TabStrip1->Count(); ++scheda) {
        a->TabStrip1->SetSelectedItem(scheda);
        GuardaPagina(QStringLiteral("checkup-%1").arg(scheda));
    }
    a->TabStrip2->SetSelectedItem(2);
    GuardaPagina(QStringLiteral("checklist"));
    // Each question is answered in column 1 of its own row, through the same handler a click on
    // the grid calls.
    for (const checklist::Domanda& d : checklist::Domande()) {
        a->ctlGrid->SetRow(d.riga);
        a->ctlGrid->SetCol(1);
        a->ctlGrid_Click();
    }
    // The look comes before the step forward, so the first section is seen as the page opens and
    // the fifth click follows the last picture.
    for (int sezione = 1; sezione <= 5; ++sezione) {
        GuardaPagina(QStringLiteral("checklist-%1").arg(sezione));
        a->cmdAVANTIsezione_Click();
    }

    ApriEGuarda(QStringLiteral("keyterra"), QStringLiteral("localizzazione"));
    // This page is asked for by its form name, not through a node of the tree.
    ASSERT_TRUE(MostraPagina(QStringLiteral("frmOPZrelazione")));
    GuardaPagina(QStringLiteral("stampe"));
}

// The windows of the shell: the tree beside the pages, the small windows and
// the dialogs, and the start-up pictures.
TEST_F(TestiInteri, OgniFinestraDelProgrammaMostraITestiInteri) {
    AvviaEsempio();
    Guarda(*FinestraCaricata(QStringLiteral("frmTreeView")), QStringLiteral("albero"));
    for (const char* nome : {"frmINFO", "frmLEGENDA", "frmRelazioneProgressBar"}) {
        forms::Form* f = Finestra(QString::fromLatin1(nome));
        ASSERT_NE(f, nullptr) << nome;
        f->Show();
        Guarda(*f, QString::fromLatin1(nome));
        f->Unload();
        // Lets the events left by the unload run before the next window is made.
        Pump();
    }
    auto* m = qobject_cast<frmCheckUpMessaggio*>(Finestra(QStringLiteral("frmCheckUpMessaggio")));
    ASSERT_NE(m, nullptr);
    // A message of realistic length, so that the box is judged with a text that has to be fitted
    // in.
    m->txtMSG->SetText(QStringLiteral("Ramo 'Via Roma': la larghezza d'ingresso supera il valore consigliato."));
    m->Show();
    Guarda(*m, QStringLiteral("frmCheckUpMessaggio"));
    m->Unload();

    for (forms::Form* anteprima :
         std::initializer_list<forms::Form*>{new frmPreviewRami(), new frmPreviewMatriceSvolte()}) {
        anteprima->LoadForm();
        // Only one of the two casts succeeds for each form. The project is handed over after
        // loading and before showing, so the look finds the preview filled.
        if (auto* r = qobject_cast<frmPreviewRami*>(anteprima)) r->cD_FileChange(progetto);
        if (auto* r = qobject_cast<frmPreviewMatriceSvolte*>(anteprima)) r->cD_FileChange(progetto);
        anteprima->Show();
        Guarda(*anteprima, anteprima->Name());
        anteprima->Unload();
        Pump();
    }

    // The new project's dialog, looked at while it waits for an answer.
    bool visto = false;
    // Queued before NewRotonda because that call does not return while its dialog waits: the timer
    // fires inside the dialog's own event loop. The lambda captures locals by reference, which is
    // sound as they outlive the call.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<frmInputNumeroRami*>(FinestraCaricata(QStringLiteral("frmInputNumeroRami")))) {
            Guarda(*d, QStringLiteral("frmInputNumeroRami"));
            visto = true;
            // Cancelling ends the dialog and lets NewRotonda return; without it the test would
            // wait for ever.
            d->cmdCancel->Press();
        }
    });
    pubMDI()->NewRotonda();
    Pump();
    // If the dialog never appeared, nothing was examined, and this is what makes the test fail.
    EXPECT_TRUE(visto);
}

TEST_F(TestiInteri, LeFinestreDAvvioMostranoITestiInteri) {
    dir.Write(QStringLiteral("KYKLO 2014/Kyklo 2014"), "");
    // Shortens the program's waits to a hundredth, so the start-up windows pass quickly.
    SetWaitScaleForTests(0.01);
    ImpostaFinestreAvvio(MostraFinestreAvvio);
    QStringList viste;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const QString n = w->objectName();
            if (!w->isVisible() || (n != QLatin1String("frmSplash") && n != QLatin1String("frmPUBBLICITA")) ||
                viste.contains(n))
                continue;
            // Noted before the look, so that a later tick does not examine the same window again;
            // the list also keeps the order of appearance.
            viste << n;
            // Guarda would run further events first, and the window could close during them.
            GuardaOra(*w, n);
        }
    });
    // An interval of 0 fires whenever the event loop has nothing else waiting, often enough to
    // catch windows that close by themselves.
    t.start(0);
    EXPECT_TRUE(Main({}));
    t.stop();
    // A negative scale takes the test's setting away, so later tests wait as usual.
    SetWaitScaleForTests(-1);
    // Both windows must have been seen, the splash first; one that was missed or came out of order
    // fails here.
    EXPECT_EQ(viste, (QStringList{QStringLiteral("frmSplash"), QStringLiteral("frmPUBBLICITA")}));
}

} // namespace
