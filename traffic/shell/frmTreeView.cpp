/*
 * Builds and runs the project explorer, the tree from which the user opens the pages. LoadTreeView
 * fills it in one of two layouts that share their node keys, then sets menus, options and node
 * colours again. A click goes to UserClick, which turns the key into a form name through
 * FinestraDiChiave and moves the selection back if the page being left refuses to close. The text
 * colour of a node is also its enabled state. Traffic and composition nodes can be dragged from
 * one leg to another, and once the user agrees CopiaTraRami copies the data in the project object.
 */
#include "traffic/shell/frmTreeView.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/vbnum.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/menucontrol.h"
#include "platform/forms/treeview.h"
#include "platform/forms/twips.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"
#include "traffic/shell/modImmagini.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString kSuffissoAttenzione = QStringLiteral(" - Attenzione");

QString N(int i) { return QString::number(i); }

// The leg number at the end of a key, as the one-character text it is.
QString UltimoCarattere(const QString& key) { return key.isEmpty() ? QString() : key.right(1); }

// A key that is a stem followed by one leg digit.
bool ChiaveRamo(const QString& key, const QString& stem) {
    // The exact length keeps stems apart and also guarantees that back() has a character to read.
    // With the stem "keyRamo", "keyRamo3" passes, while "keyRamo" alone, "keyRamo8" and "keyRami3"
    // fail. Keys hold a single leg digit, and UltimoCarattere relies on that too.
    return key.size() == stem.size() + 1 && key.startsWith(stem) && key.back() >= QLatin1Char('1') &&
           key.back() <= QLatin1Char('7');
}

// Only the nodes of single legs can be dragged: "keyDatiTraffico2" passes, but the folder
// "keyDatiTraffico" is refused because it stands for no leg.
bool Trascinabile(const QString& key) {
    return (key.contains(QLatin1String("keyDatiTraffico")) || key.contains(QLatin1String("keyComposizioneTraffico"))) &&
           key != QLatin1String("keyDatiTraffico") && key != QLatin1String("keyComposizioneTraffico");
}

void LogErrore(const QString& metodo, const std::exception& e, bool conRiga) {
    int numero = 5;
    QString descrizione = QString::fromUtf8(e.what());
    // A vb::Error brings its own number and description; any other exception is logged under
    // number 5 with its what() text.
    if (const auto* v = dynamic_cast<const vb::Error*>(&e)) {
        numero = v->Number();
        descrizione = v->Description();
    }
    ScriviLogErroreModulo(QStringLiteral("frmTreeView"), numero, metodo,
                          conRiga ? QStringLiteral("0 : ") + descrizione : descrizione, true);
}

forms::MenuControl* MenuPrincipale() {
    MDI_Form* mdi = pubMDI();
    return mdi ? &mdi->Menu() : nullptr;
}

void AbilitaVoce(const QString& key, bool on) {
    // Without a main window there is no menu, and the call does nothing.
    if (forms::MenuControl* m = MenuPrincipale()) m->SetEnabled(key, on);
}

// The parts both layouts share: the project's registry data at the top,
// the results and the tools at the bottom.
constexpr int kFiglio = forms::tvwChild;

void AggiungiTesta(forms::TreeView& t) {
    const int c = kFiglio;
    // Clearing comes first, so this must be the first step of a layout: anything added before it
    // would be lost. It also creates "keyMyProject", the root under which the other builders hang
    // their nodes; a parent has to exist before its children are added.
    t.Clear();
    t.Add(QString(), forms::tvwLast, QStringLiteral("keyMyProject"), QStringLiteral("Progetto"),
          QStringLiteral("Progetto"));
    t.Add("keyMyProject", c, "keyRotonda", "Intersezione", "Progetto");
    t.Add("keyRotonda", c, "keyAnagraficaRotonda", "Anagrafica intersezione", "Progetto");
    t.Add("keyRotonda", c, "keyAnagraficaProfessionista", "Anagrafica professionista", "Progetto");
    t.Item("keyRotonda")->SetExpanded(true);
    t.Add("keyMyProject", c, "keyTempoModellazione", "Tempi di modellazione", "TempoModellazione");
}

void AggiungiRisultati(forms::TreeView& t, const clsRotonda& r) {
    const int c = kFiglio;
    t.Add("keyMyProject", c, "keyRisultati", "Risultati", "RisultatiFolder");
    t.Add("keyRisultati", c, "keyCodeRitardi_Out", "Verifiche prestazionali", "RisultatiFolder");
    // Legs count from 1 and the number closes the key, so leg 2 gets "keyCodeRitardi_Out2".
    // FinestraDiChiave reads that digit to tell a leg's page from the folder's own page.
    for (int i = 1, n = r.NumeroRami(); i <= n; ++i)
        t.Add("keyCodeRitardi_Out", c, "keyCodeRitardi_Out" + N(i), r.Ramo(i).Descrizione(), "Risultati");
    t.Item("keyCodeRitardi_Out")->SetExpanded(true);
    t.Add("keyRisultati", c, "keyOttimizzazioneGeometrica", "Ottimizzazione Geometrica", "RisultatiFolder");
    for (int i = 1, n = r.NumeroRami(); i <= n; ++i)
        t.Add("keyOttimizzazioneGeometrica", c, "keyOttimizzazioneGeometrica" + N(i), r.Ramo(i).Descrizione(),
              "Risultati");
    t.Item("keyOttimizzazioneGeometrica")->SetExpanded(true);
    t.Add("keyRisultati", c, "keyCapacitaUltima_Out", QString::fromUtf8("Capacità ultima"), "Risultati");
    t.Item("keyRisultati")->SetExpanded(true);
}

void AggiungiStrumenti(forms::TreeView& t) {
    const int c = kFiglio;
    t.Add("keyMyProject", c, "keyStrumenti", "Strumenti", "strumenti");
    t.Add("keyStrumenti", c, "keyConfronti", "Analizzatore", "analizzatore");
    t.Add("keyStrumenti", c, "keyCorsiaDX", "Corsia preferenziale", "dx");
    t.Add("keyStrumenti", c, "keyAnalizzatore", "CheckUp Rotatoria", "check");
    t.Add("keyStrumenti", c, "keyterra", "Localizzazione geografica", "terra");
    t.Item("keyStrumenti")->SetExpanded(true);
    // Both layouts call this builder last, so the root is opened here, when all its children are
    // in place.
    t.Item("keyMyProject")->SetExpanded(true);
}

} // namespace

// These two colours carry the enabled state. NodoAbilitato compares a node with the first one, and
// OnLoad hands that same colour to the tree as the one that accepts left clicks. Giving a node
// some other colour for decoration would therefore disable it.
long ColoreNodoAbilitato() { return forms::vbWindowText; }
long ColoreNodoDisabilitato() { return forms::RGB(192, 192, 192); }

// ------------------------------------------------------------------ window

frmTreeView::frmTreeView() : forms::Form(QStringLiteral("frmTreeView")) {
    SetCaption(QStringLiteral("Explorer"));
    SetClientSize(4995, 3840);
    panel_ = new forms::HeaderPanel(this, QStringLiteral("ctlPanel"), QStringLiteral("Explorer"));
    panel_->Move(0, 0, 2655, 435);
    panel_->SetFontName(QStringLiteral("Segoe UI Semilight"));
    panel_->SetFontSize(15.75);
    panel_->SetFontBold(true);
    panel_->SetTitleHeight(28);
    panel_->SetForeColor(16777215);
    panel_->SetAlignment(0);
    panel_->SetEnabled(false);
    tree_ = new forms::TreeView(this, QStringLiteral("ctlTree"));
    tree_->Move(240, 720, 2235, 2295);
    images_ = new forms::ImageList(QStringLiteral("ImageList1"), this);
    images_->SetImageSize(16, 16);
    // The builders name their icons by these keys in the last argument of Add, so a new icon needs
    // its key in ChiaviImageList1 as well.
    for (const QString& k : ChiaviImageList1()) images_->Add(k, ImmagineAlbero(k));
    tree_->SetImageList(images_);
    // The control starts the drag by itself; ctlTree_OLEStartDrag is where a node that may not be
    // dragged is turned down.
    tree_->SetOLEDragAutomatic(true);

    // The key is passed on instead of the node, because handling the click can rebuild the tree
    // and leave a node pointer dangling.
    connect(tree_, &forms::TreeView::NodeClick, this, [this](forms::Node* n) {
        if (n) ctlTree_NodeClick(n->Key());
    });
    connect(tree_, &forms::Control::KeyDown, this, [this](int& k, int s) { ctlTree_KeyDown(k, s); });
    connect(tree_, &forms::Control::MouseDown, this,
            [this](int b, int s, float x, float y) { ctlTree_MouseDown(b, s, x, y); });
    connect(tree_, &forms::TreeView::OLEStartDrag, this,
            [this](forms::DataObject& d, int& a) { ctlTree_OLEStartDrag(d, a); });
    connect(tree_, &forms::TreeView::OLEDragOver, this,
            [this](forms::DataObject& d, int& e, int b, int s, float x, float y, int st) {
                ctlTree_OLEDragOver(d, e, b, s, x, y, st);
            });
    connect(tree_, &forms::TreeView::OLEDragDrop, this,
            [this](forms::DataObject& d, int& e, int b, int s, float x, float y) {
                ctlTree_OLEDragDrop(d, e, b, s, x, y);
            });
    connect(tree_, &forms::TreeView::OLECompleteDrag, this, [this](int& e) { ctlTree_OLECompleteDrag(e); });
}

frmTreeView::~frmTreeView() = default;

void frmTreeView::OnLoad() {
    mlDisabledColor = ColoreNodoDisabilitato();
    mlEnabledColor = ColoreNodoAbilitato();
    // A node drawn in any other colour than the enabled one takes no left clicks.
    tree_->IgnoreClicksUnlessColor(mlEnabledColor);
}

void frmTreeView::OnUnload(int&) {
    mbDragging = false;
    mbDragAllowed = false;
}

int frmTreeView::LarghezzaPerSchermo(int w, int h) {
    // The limits are in twips. At 15 twips to the pixel they are 1152 x 864 and 1024 x 768, and
    // the tests are strict: a 1920 x 1080 screen (28800 x 16200) gives 8000, one of exactly 1152 x
    // 864 gives 5500, and one of exactly 1024 x 768 gives 4500. Exceeding the limit in one
    // direction is enough.
    if (w > 17280 || h > 12960) return 8000;
    if (w > 15360 || h > 11520) return 5500;
    return 4500;
}

void frmTreeView::OnActivate() {
    // The width comes first because the title band below and ResizeMe both work from Width().
    SetWidth(LarghezzaPerSchermo(forms::ScreenWidthTwips(), forms::ScreenHeightTwips()));
    ImpostaAspettoFinestra(*this);
    // The window's own title band keeps its design look.
    panel_->Move(0, 0, std::max(Width() - 32, 0), 435);
    panel_->SetFontName(QStringLiteral("Segoe UI Semilight"));
    panel_->SetFontSize(15.75);
    panel_->SetFontBold(true);
    ResizeMe();
}

void frmTreeView::OnResize() {
    try {
        ResizeMe();
    } catch (const std::exception& e) {
        LogErrore(QStringLiteral("frmTreeView : Form_Resize"), e, true);
    }
}

void frmTreeView::Mostra() {
    Show(forms::vbModeless);
    // The frame is taken off once; later calls find the flag set and skip this. Changing window
    // flags hides the widget in Qt, so it has to be shown again.
    if (QMdiSubWindow* sub = SubWindow(); sub && !(sub->windowFlags() & Qt::FramelessWindowHint)) {
        sub->setWindowFlags(Qt::FramelessWindowHint);
        sub->show();
    }
    // Called directly so that width and layout are applied even if the window was already active
    // and Show brings no activation.
    OnActivate();
}

void frmTreeView::ResizeMe() {
    traceLog(QStringLiteral("Entro in ResizeMe()"));
    try {
        // The main window's inner area holds the tree, less the same margin.
        const int altezza = AltezzaPerArea(AreaMdi() ? forms::PixelsToTwipsY(AreaMdi()->viewport()->height()) : 0);
        Move(0, 0, Width(), altezza);
        panel_->Move(0, 0, std::max(Width() - 32, 0), panel_->Height());
        // The tree starts just under the title, with a gap of 50 twips. A title 28 pixels high at
        // 15 twips to the pixel takes 420, which puts the tree at 470 when the panel is at 0. The
        // max() calls below keep a very small window from giving negative sizes.
        const int top = panel_->Top() + forms::PixelsToTwipsY(panel_->TitleHeight()) + 50;
        tree_->Move(0, top, std::max(ScaleWidth() - 45, 0), std::max(ScaleHeight() - 420, 0));
    } catch (const std::exception& e) {
        LogErrore(QStringLiteral("frmTreeView : ResizeMe"), e, true);
    }
    traceLog(QStringLiteral("Esco da ResizeMe()"));
}

// An area of 10000 twips gives 9870. Below 630 the minimum of 500 applies, so the window never
// collapses.
int frmTreeView::AltezzaPerArea(int altezzaArea) { return std::max(altezzaArea - 130, 500); }

QString frmTreeView::TestoCrediti() {
    return QStringLiteral("Zentrik Studio Tecnico - Ing. Marco Valenti - www.zentrik.it - supporto@zentrik.it");
}

// ----------------------------------------------------------------- building

void frmTreeView::LoadTreeView() {
    try {
        // Any value other than 0 selects the layout grouped by kind of data, with the legs inside
        // each folder; 0 selects one folder per leg with the kinds of data inside. The main window
        // gets the menu that matches, so tree and menu must be switched together.
        const int layout = LeggiRamiExplorer();
        pubRamiExplorer = layout;
        MDI_Form* mdi = pubMDI();
        // The nodes are built anew: none was shown from this tree yet.
        pubUltimoNodo.clear();
        if (layout != 0) {
            LoadTreeViewMod1();
            if (mdi) mdi->Handle_Menu_normale();
        } else {
            LoadTreeViewMod2();
            if (mdi) mdi->Handle_Menu_OPZ_raggruppa_tree();
        }
        // The menus were rebuilt with every item enabled: the options set
        // them, and the nodes, again in either layout.
        if (mdi) mdi->SetUpOpzioni();
        // Must stay after SetUpOpzioni, so that the state of the marginal analysis has the last
        // word on its nodes and menu items.
        GestioneAnalisiMarginale();
    } catch (const std::exception& e) {
        LogErrore(QStringLiteral("LoadTreeView"), e, true);
    }
    traceLog(QStringLiteral("Esco da LoadTreeView()"));
}

void frmTreeView::LoadTreeViewMod1() {
    traceLog(QStringLiteral("Entro in LoadTreeView()"));
    try {
        forms::TreeView& t = *tree_;
        const clsRotonda& r = ObjRotonda();
        const int c = forms::tvwChild;
        // A failure from here on is logged and goes no further: the tree keeps the nodes added so
        // far, and LoadTreeView still carries on with the menus.
        AggiungiTesta(t);
        t.Add("keyMyProject", c, "keyRami", "Geometria", "GeometriaFolder");
        t.Add("keyRami", c, "keyToponomasticaIntersezione", "Toponomastica Intersezione", "Geometria");
        for (int i = 1, n = r.NumeroRami(); i <= n; ++i)
            t.Add("keyRami", c, "keyRamo" + N(i), r.Ramo(i).Descrizione(), "Geometria");
        t.Item("keyRami")->SetExpanded(true);
        t.Add("keyMyProject", c, "keyDatiTraffico", "Dati di traffico", "DatiTrafficoFolder");
        // The folders for geometry, traffic, composition and options repeat the same legs, told
        // apart by the stem of the key. Dropping one leg's node on another works by comparing
        // those stems.
        for (int i = 1, n = r.NumeroRami(); i <= n; ++i)
            t.Add("keyDatiTraffico", c, "keyDatiTraffico" + N(i), r.Ramo(i).Descrizione(), "DatiTraffico");
        t.Item("keyDatiTraffico")->SetExpanded(true);
        t.Add("keyMyProject", c, "keyMatriceSvolte", "Matrice delle svolte", "MatriceSvolte");
        t.Add("keyMyProject", c, "keyComposizioneTraffico", QString::fromUtf8("Composizione del traffico"),
              "ComposizioneTrafficoFolder");
        for (int i = 1, n = r.NumeroRami(); i <= n; ++i)
            t.Add("keyComposizioneTraffico", c, "keyComposizioneTraffico" + N(i), r.Ramo(i).Descrizione(),
                  "ComposizioneTraffico");
        t.Item("keyComposizioneTraffico")->SetExpanded(true);
        t.Add("keyMyProject", c, "keyOpzioni", "Opzioni", "Opzioni");
        for (int i = 1, n = r.NumeroRami(); i <= n; ++i)
            t.Add("keyOpzioni", c, "keyAnalisiMarginale" + N(i), r.Ramo(i).Descrizione(), "Opzioni1");
        t.Item("keyOpzioni")->SetExpanded(false);
        AggiungiRisultati(t, r);
        AggiungiStrumenti(t);
    } catch (const std::exception& e) {
        LogErrore(QStringLiteral("LoadTreeView MOD 1"), e, true);
    }
    traceLog(QStringLiteral("Esco da LoadTreeView()"));
}

void frmTreeView::LoadTreeViewMod2() {
    traceLog(QStringLiteral("Entro in LoadTreeView()"));
    try {
        forms::TreeView& t = *tree_;
        const clsRotonda& r = ObjRotonda();
        const int c = forms::tvwChild;
        // The leaf keys are the same as in the other layout ("keyRamo1", "keyDatiTraffico1" and so
        // on); only parents and captions differ. Page lookup, dragging and enabling therefore need
        // no knowledge of the layout, and a key renamed here must be renamed there too.
        AggiungiTesta(t);
        t.Add("keyMyProject", c, "keyToponomasticaIntersezione", "Toponomastica Intersezione", "GeometriaFolder");
        for (int i = 1, n = r.NumeroRami(); i <= n; ++i) {
            // The folder of leg 2 is "keyRami2" and its geometry leaf "keyRamo2". The folder
            // matches no leg stem in FinestraDiChiave, so clicking it shows the empty page.
            const QString s = N(i), cartella = "keyRami" + s;
            t.Add("keyMyProject", c, cartella, r.Ramo(i).Descrizione(), "GeometriaFolder")->SetExpanded(false);
            t.Add(cartella, c, "keyRamo" + s, "Geometria", "Geometria");
            t.Add(cartella, c, "keyDatiTraffico" + s, "Dati di traffico", "DatiTraffico");
            t.Add(cartella, c, "keyComposizioneTraffico" + s, "Composizone traffico", "ComposizioneTraffico");
            t.Add(cartella, c, "keyAnalisiMarginale" + s, "Opzioni Analisi Marginale", "Opzioni1");
        }
        t.Add("keyMyProject", c, "keyMatriceSvolte", "Matrice delle svolte", "MatriceSvolte");
        AggiungiRisultati(t, r);
        t.Add("keyMyProject", c, "keyOpzioni", "Opzioni", "Opzioni");
        AggiungiStrumenti(t);
    } catch (const std::exception& e) {
        LogErrore(QStringLiteral("LoadTreeView MOD 2"), e, true);
    }
    traceLog(QStringLiteral("Esco da LoadTreeView()"));
}

void frmTreeView::GestioneAnalisiMarginale() {
    try {
        const clsRotonda& r = ObjRotonda();
        // The project's own setting decides. Tree and main menu use the same key for each leg's
        // options, so the two are switched side by side. With the setting off, each leg's
        // optimisation results are greyed as well.
        const bool attiva = r.OttimizzazioneGeometrica();
        for (int i = 1, n = r.NumeroRami(); i <= n; ++i) {
            const QString am = "keyAnalisiMarginale" + N(i);
            if (attiva) {
                EnableNode(tree_, am);
                AbilitaVoce(am, true);
            } else {
                DisableNode(tree_, am);
                AbilitaVoce(am, false);
                DisableNode(tree_, "keyOttimizzazioneGeometrica" + N(i));
            }
        }
    } catch (const std::exception& e) {
        LogErrore(QStringLiteral("frmTreeView:GestioneAnalisiMarginale"), e, false);
    }
    traceLog(QStringLiteral("Esco da LoadTreeView()"));
}

// -------------------------------------------------------------- enabling

void frmTreeView::ImpostaColoreRamo(const QString& key, long colore) {
    forms::Node* n = tree_->Find(key);
    // An unknown key raises an error here instead of being ignored. DisableNode and EnableNode
    // catch it and write it to the log, so their callers see no exception.
    if (!n) throw vb::Error(35601, QStringLiteral("Elemento non trovato: ") + key);
    // Recolouring also drops the node's selection, when enabling as well as when disabling. Code
    // that needs the node selected has to select it afterwards.
    n->SetSelected(false);
    n->SetForeColor(colore);
    // The colour runs down the whole subtree, so disabling a folder also disables the legs inside
    // it. Enabling a folder likewise enables all its descendants, including any that had been
    // disabled one by one.
    for (forms::Node* f = n->Child(); f; f = f->Next()) {
        try {
            ImpostaColoreRamo(f->Key(), colore);
        } catch (const std::exception&) {
            // a failing child is reported by itself; the next one goes on
        }
    }
}

void frmTreeView::DisableNode(forms::Control*, const QString& key) {
    try {
        // The control argument is ignored: the work is done on this form's tree. While the colour
        // member is still zero, as it may be before OnLoad has run, the default grey is used.
        ImpostaColoreRamo(key, mlDisabledColor ? mlDisabledColor : ColoreNodoDisabilitato());
    } catch (const std::exception& e) {
        LogErrore(QStringLiteral("frmTreeView:DisableNode()"), e, false);
    }
}

void frmTreeView::EnableNode(forms::Control*, const QString& key) {
    try {
        ImpostaColoreRamo(key, ColoreNodoAbilitato());
    } catch (const std::exception& e) {
        LogErrore(QStringLiteral("frmTreeView:EnableNode()"), e, false);
    }
}

void frmTreeView::AbilitaNodo(const QString& key, bool enabled) {
    if (enabled)
        EnableNode(tree_, key);
    else
        DisableNode(tree_, key);
}

bool frmTreeView::NodoAbilitato(const QString& key) const {
    forms::Node* n = tree_->Find(key);
    // A key that is not in the tree counts as disabled, so callers need not check that the node
    // exists first.
    return n && n->ForeColor() == ColoreNodoAbilitato();
}

// ------------------------------------------------------------ interaction

QString frmTreeView::FinestraDiChiave(const QString& key) {
    static const QList<std::pair<QString, QString>> fisse{
        {"keyMyProject", "frmEmptyForm"},
        {"keyAnagraficaRotonda", "frmAnagraficaRotonda"},
        {"keyAnagraficaProfessionista", "frmCommittenteProfessionista"},
        {"keyTempoModellazione", "frmTempoModellazione"},
        {"keyToponomasticaIntersezione", "frmToponomasticaIntersezione"}};
    // Fixed keys are compared whole, before the leg patterns.
    for (const auto& [k, f] : fisse)
        if (key == k) return f;
    // A leg key needs its digit to match: "keyDatiTraffico3" gives the form named in
    // pubFormDatiTraffico, while the bare folder "keyDatiTraffico" falls through to the empty page
    // at the end. That form name and the one for composition are held in variables, so the same
    // node can lead to different pages.
    if (ChiaveRamo(key, QStringLiteral("keyRamo"))) return QStringLiteral("frmParametriRamo");
    if (ChiaveRamo(key, QStringLiteral("keyDatiTraffico"))) return pubFormDatiTraffico;
    if (key == QLatin1String("keyMatriceSvolte")) return QStringLiteral("frmMatriceSvolte");
    if (ChiaveRamo(key, QStringLiteral("keyComposizioneTraffico"))) return pubFormComposizione;
    if (ChiaveRamo(key, QStringLiteral("keyAnalisiMarginale"))) return QStringLiteral("frmAnalisiMarginale");
    if (key == QLatin1String("keyOpzioni")) return QStringLiteral("frmOpzioni");
    if (key == QLatin1String("keyCodeRitardi_Out")) return QStringLiteral("frmCapacitaCodeRitardi");
    if (ChiaveRamo(key, QStringLiteral("keyCodeRitardi_Out"))) return QStringLiteral("frmCapacitaCodeRitardiRamo");
    if (key == QLatin1String("keyCapacitaUltima_Out")) return QStringLiteral("frmCapacitaUltima");
    if (ChiaveRamo(key, QStringLiteral("keyOttimizzazioneGeometrica")))
        return QStringLiteral("frmRisultatiAnalisiMarginale");
    if (key == QLatin1String("keyConfronti")) return QStringLiteral("frmConfronti");
    if (key == QLatin1String("keyCorsiaDX")) return QStringLiteral("frmDX");
    if (key == QLatin1String("keyAnalizzatore")) return QStringLiteral("frmANALIZZATORE");
    if (key == QLatin1String("keyterra")) return QStringLiteral("frmGoogle");
    // The folders show the root's empty page.
    return QStringLiteral("frmEmptyForm");
}

void frmTreeView::UserClick(const QString& key) {
    // Keys that begin with "mnu" belong to menu items and name no node; without this exit Item
    // would raise an error and the user would get a message box.
    if (key.left(3) == QLatin1String("mnu")) return;
    try {
        forms::Node* n = tree_->Item(key); // a key that names no node raises
        // Read before the selection moves: it is the node to go back to when no page has been
        // shown from this tree yet.
        const QString prima = ChiaveSelezionata();
        tree_->SetSelectedItem(n);
        // The form name is supplied by a callback and not as a ready value, so that selection and
        // name are worked out at the moment the new page is chosen. The result tells whether the
        // page was shown, and pubUltimoNodo changes only if it was.
        const bool mostrata = MostraPaginaScelta([&] {
            // The page left may have rebuilt the tree or its selection on
            // saving: the page shown takes its leg from this node.
            if (forms::Node* m = tree_->Find(key)) tree_->SetSelectedItem(m);
            const QString nome = FinestraDiChiave(key);
            // The geometry form receives its leg through its tag, which holds the full node key.
            // Finestra is asked for the form only if it is available.
            if (ChiaveRamo(key, QStringLiteral("keyRamo")) && FinestraDisponibile(nome))
                if (forms::Form* f = Finestra(nome)) f->SetTag(key);
            return nome;
        });
        if (mostrata) {
            pubUltimoNodo = key;
        } else {
            // The page that refused to close stays, and so does its node.
            const QString resta = pubUltimoNodo.isEmpty() ? prima : pubUltimoNodo;
            // pubUltimoNodo is preferred because it names the node of the page still on view.
            // LoadTreeView clears it, and then the earlier selection is used. The node is looked
            // up again by key, and nothing is selected if a rebuild has removed it.
            if (forms::Node* u = tree_->Find(resta)) tree_->SetSelectedItem(u);
        }
    } catch (const std::exception& e) {
        // The error ends here, with a log entry and a message, so callers get neither an exception
        // nor a result that tells them of the failure.
        LogErrore(QStringLiteral("frmTreeView:UserClick()"), e, true);
        const auto* v = dynamic_cast<const vb::Error*>(&e);
        MsgBox(v ? v->Description() : QString::fromUtf8(e.what()), vbCritical, TitoloProgramma());
    }
}

void frmTreeView::ctlTree_NodeClick(const QString& key) {
    try {
        UserClick(key);
    } catch (const std::exception& e) {
        LogErrore(QStringLiteral("ctlTree_NodeClick"), e, true);
        MsgBox(QString::fromUtf8(e.what()), vbCritical, TitoloProgramma() + QStringLiteral("ctlTree_NodeClick"));
    }
}

// Moves the selection without asking for a page, unlike UserClick. False means that no node has
// this key, and the selection is then left as it was.
bool frmTreeView::SelezionaNodo(const QString& key) {
    forms::Node* n = tree_->Find(key);
    if (!n) return false;
    tree_->SetSelectedItem(n);
    return true;
}

QString frmTreeView::ChiaveSelezionata() const {
    forms::Node* n = tree_->SelectedItem();
    return n ? n->Key() : QString();
}

void frmTreeView::ctlTree_KeyDown(int& KeyCode, int) {
    if (KeyCode == forms::vbKeyUp || KeyCode == forms::vbKeyDown)
        MsgBox(TestoCrediti(), vbExclamation | vbOKOnly, TitoloProgramma() + QStringLiteral(" - Informazione"));
}

void frmTreeView::ctlTree_MouseDown(int Button, int, float X, float Y) {
    forms::Node* n = tree_->HitTest(X, Y);
    if (!n) return;
    // The press comes before the drag and prepares it: ctlTree_OLEStartDrag relies on the key and
    // the permission noted here. The pressed node may differ from the selected one, for instance
    // when it is greyed and takes no clicks.
    mbDragAllowed = Trascinabile(n->Key());
    chiavePremuta_ = n->Key();
    if (Button == forms::vbRightButton)
        MsgBox(TestoCrediti(), vbExclamation | vbOKOnly, TitoloProgramma() + QStringLiteral(" - Informazione"));
}

// ------------------------------------------------------------------ drag copy

void frmTreeView::ctlTree_OLEStartDrag(forms::DataObject& Data, int& AllowedEffects) {
    AllowedEffects = forms::vbDropEffectMove;
    // The node the mouse pressed is the one dragged, whatever is selected.
    const QString key = chiavePremuta_.isEmpty() ? ChiaveSelezionata() : chiavePremuta_;
    // Refusing means setting the effect to none and leaving mbDragging alone, so no target will
    // accept the drag.
    if (!mbDragAllowed || key.isEmpty()) {
        AllowedEffects = forms::vbDropEffectNone;
        return;
    }
    // The key travels as the drag's data and a copy stays in chiaveTrascinata_.
    // AccettaDestinazione compares the two, which tells a drag begun here from text dragged in
    // from elsewhere.
    Data.SetData(key);
    chiaveTrascinata_ = key;
    mbDragging = true;
}

void frmTreeView::ctlTree_OLECompleteDrag(int&) {
    // A drag that ended anywhere (outside the tree too) is over.
    mbDragging = false;
    chiaveTrascinata_.clear();
}

bool frmTreeView::AccettaDestinazione(const QString& s, const QString& k) const {
    if (!mbDragging || !mbDragAllowed || s != chiaveTrascinata_ || !Trascinabile(s)) return false;
    // An empty target or the source itself is refused, so a leg is never copied onto itself.
    if (k.isEmpty() || k == s) return false;
    // Without the last character both keys must be equal. "keyDatiTraffico1" onto
    // "keyDatiTraffico3" passes, as both leave "keyDatiTraffico". "keyComposizioneTraffico3" is
    // refused as a target for it, because the kinds of data differ.
    return k.left(k.size() - 1) == s.left(s.size() - 1) && Trascinabile(k);
}

void frmTreeView::ctlTree_OLEDragOver(forms::DataObject& Data, int& Effect, int, int, float X, float Y, int) {
    try {
        Effect = forms::vbDropEffectMove;
        forms::Node* n = tree_->HitTest(X, Y);
        // The same test decides the drop, so the pointer shows a target as allowed exactly when
        // releasing there would be accepted.
        if (!n || !AccettaDestinazione(Data.GetData(), n->Key())) Effect = forms::vbDropEffectNone;
    } catch (const std::exception& e) {
        Effect = forms::vbDropEffectNone;
        LogErrore(QStringLiteral("frmTreeView:OleDragOver"), e, false);
    }
}

void frmTreeView::ctlTree_OLEDragDrop(forms::DataObject& Data, int& Effect, int, int, float X, float Y) {
    const QString s = Data.GetData();
    forms::Node* n = tree_->HitTest(X, Y);
    const QString k = n ? n->Key() : QString();
    // Only a drag started in this tree, on another leg's node of its kind.
    if (n && AccettaDestinazione(s, k)) {
        // The source node is needed only for its caption in the question; the copy itself works
        // from the keys.
        forms::Node* sorgente = tree_->Find(s);
        const QString da = sorgente ? sorgente->Text() : QString();
        const QString testo = (s.contains(QLatin1String("keyDatiTraffico"))
                                   ? QStringLiteral("Vuoi copiare i dati del traffico dal ramo <")
                                   : QStringLiteral("Vuoi copiare i dati della composizione del traffico dal ramo <")) +
                              da + QStringLiteral("> al ramo <") + n->Text() + QStringLiteral("> ?");
        // The question comes once the drop is over, so no box opens while
        // the desktop still holds the drag.
        QPointer<frmTreeView> io(this);
        // The closure holds copies of the two keys and no node pointers, since the tree may be
        // rebuilt before it runs. The form can also be closed or destroyed in the meantime, hence
        // the two tests before the question.
        QTimer::singleShot(0, this, [io, testo, s, k] {
            if (!io || !io->IsLoaded()) return;
            if (MsgBox(testo, vbQuestion | vbYesNo, TitoloProgramma() + kSuffissoAttenzione) == vbYes)
                io->CopiaTraRami(s, k);
        });
    }
    // The drag state can be cleared at once because the delayed question uses its own copies.
    // Effect none tells the source that nothing was moved, so the dragged node stays where it is.
    mbDragging = false;
    chiaveTrascinata_.clear();
    Effect = forms::vbDropEffectNone;
}

void frmTreeView::CopiaTraRami(const QString& s, const QString& k) {
    // The open page's fields reach the project first, so the copy is not
    // overwritten when the page is left; the page then shows the copy.
    forms::Form* pagina = pubFormCorrente.data();
    if (pagina && pagina != this) {
        // If the open page does not pass its check, the copy is dropped and the project keeps the
        // target leg's data.
        if (!ControllaESalvaPagina(*pagina)) return;
    }
    clsRotonda& r = ObjRotonda();
    // The kind of data comes from the source key and the legs from the last characters:
    // "keyDatiTraffico1" and "keyDatiTraffico3" copy the traffic data of leg "1" to leg "3". The
    // digits go on as text, which is the form the copy functions take.
    const bool fatto = s.contains(QLatin1String("keyDatiTraffico"))
                           ? CopyDatiTraffico(r, UltimoCarattere(s), UltimoCarattere(k))
                           : CopyComposizioneTraffico(r, UltimoCarattere(s), UltimoCarattere(k));
    // The page is reloaded only if the copy succeeded and it is still the current one, since
    // checking and saving it may have changed the page on view.
    if (fatto && pagina && pagina != this && pubFormCorrente == pagina)
        forms::RunGuarded(pagina->Name() + QStringLiteral(":ReadData"), [&] { pagina->ReadData(); });
}

bool CopyDatiTraffico(clsRotonda& rotonda, const QString& sorgente, const QString& destinazione) {
    // The work is done on a copy of the target's data that is assigned back at the end. If a step
    // fails halfway the leg keeps its old values, and a field not copied here keeps the target's
    // own value.
    try {
        const clsRamo& da = rotonda.Ramo(sorgente);
        clsRamo& a = rotonda.Ramo(destinazione);
        const clsDatiTraffico& s = da.DatiTraffico();
        // Built apart and put in place whole.
        clsDatiTraffico t = a.DatiTraffico();
        // A property called with an argument sets the value and without one reads it. A new
        // traffic field must be added to this list, or it will not follow the copy.
        t.FlussoMedio(s.FlussoMedio());
        t.FlussoOrario(s.FlussoOrario());
        t.FlussoTempo1(s.FlussoTempo1());
        t.FlussoTempo2(s.FlussoTempo2());
        t.FlussoTempo3(s.FlussoTempo3());
        t.FlussoTotale(s.FlussoTotale());
        t.Tempo1(s.Tempo1());
        t.Tempo2(s.Tempo2());
        t.Tempo3(s.Tempo3());
        // The loops stop before the upper bounds: with a bound of 8, indexes 0 to 7 are copied and
        // 8 is skipped. The target is given each value through its setter, cell by cell.
        const MatriceSingle tabella = s.FlussiSegmenti();
        // Every cell that holds a value (the top row and column hold none).
        for (int16_t i = 0; i < tabella.UBound1(); ++i)
            for (int16_t j = 0; j < tabella.UBound2(); ++j) t.ImpostaFlussoSegmento(tabella(i, j), i, j);
        a.DatiTraffico() = t;
        return true;
    } catch (const std::exception& e) {
        LogErrore(QStringLiteral("frmTreeView:CopyDatiTraffico"), e, false);
        // False tells CopiaTraRami not to reload the page; the error itself is only logged,
        // without a message to the user from here.
        return false;
    }
}

bool CopyComposizioneTraffico(clsRotonda& rotonda, const QString& sorgente, const QString& destinazione) {
    // Works like CopyDatiTraffico: the leg's composition is replaced in one assignment, so the
    // vehicle shares and the segment table change together or not at all.
    try {
        const clsRamo& da = rotonda.Ramo(sorgente);
        clsRamo& a = rotonda.Ramo(destinazione);
        const clsComposizioneTraffico& s = da.ComposizioneTraffico();
        clsComposizioneTraffico t = a.ComposizioneTraffico();
        // Each vehicle class is copied by name, so a class added to clsComposizioneTraffico needs
        // its own line here.
        t.Autoarticolati(s.Autoarticolati());
        t.Autotreni(s.Autotreni());
        t.Autovetture(s.Autovetture());
        t.Camper(s.Camper());
        t.Pullman(s.Pullman());
        t.Roulotte(s.Roulotte());
        t.VeicoliDueRuote(s.VeicoliDueRuote());
        const MatriceSingle tabella = s.PercentualiSegmenti();
        // Every cell that holds a value (the top row and column hold none).
        for (int16_t i = 0; i < tabella.UBound1(); ++i)
            for (int16_t j = 0; j < tabella.UBound2(); ++j) t.ImpostaPercentualeSegmento(tabella(i, j), i, j);
        a.ComposizioneTraffico() = t;
        return true;
    } catch (const std::exception& e) {
        LogErrore(QStringLiteral("frmTreeView:CopyComposizioneTraffico"), e, false);
        return false;
    }
}
