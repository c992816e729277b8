/*
 * Runs the main window of the traffic program: it builds the menu bar, toolbar, page area and
 * status bar, fills the menus from the open project, and creates, opens, saves and closes
 * projects. A menu click reaches ctlMenu_Click(), which runs the mnu commands itself and passes
 * other keys to the tree window. The commands share the project in ObjRotonda(), the page in
 * pubFormCorrente and the state in pubStatoToolbar, which decides whether leaving the program asks
 * to save. Pages are unloaded before the project they show is replaced or released, and that order
 * must be kept.
 */
#include "traffic/shell/MDI_Form.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vbnum.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/menucontrol.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/registry/vbsettings.h"
#include "platform/system/shell.h"
#include "platform/system/shutdown.h"
#include "traffic/shell/ControlloRisultati.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/frmCheckUpMessaggio.h"
#include "traffic/shell/frmEmptyForm.h"
#include "traffic/shell/frmGoogle.h"
#include "traffic/shell/frmINFO.h"
#include "traffic/shell/frmInputNumeroRami.h"
#include "traffic/shell/frmLEGENDA.h"
#include "traffic/shell/frmRelazioneProgressBar.h"
#include "traffic/shell/frmSplash.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modColorBackTOOLBAR.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"
#include "traffic/shell/modKYKLO2.h"
#include "traffic/shell/modRecupero.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// A QPointer becomes null by itself when the window is destroyed, so pubMDI() gives null and not a
// dangling pointer. The constructor sets it; OnUnload() and the destructor clear it.
QPointer<MDI_Form>& Principale() {
    static QPointer<MDI_Form> p;
    return p;
}

const QString kSuffissoAttenzione = QStringLiteral(" - Attenzione");

// The 25 menu pictures, by key, in their order.
const QStringList& ChiaviIcone() {
    // The menu code asks for pictures by these keys through plGetIconIndex(), so a key renamed on
    // one side only is no longer found.
    static const QStringList k{"Risultati",
                               "DatiTrafficoFolder",
                               "DatiTraffico",
                               "Opzioni1",
                               "Opzioni",
                               "RisultatiFolder",
                               "TempoModellazione",
                               "ComposizioneTraffico",
                               "GeometriaFolder",
                               "Geometria",
                               "MatriceSvolte",
                               "OpenFolder",
                               "ComposizioneTrafficoFolder",
                               "Progetto",
                               "Nuovo",
                               "Apri",
                               "Salva",
                               "Esci",
                               "Chiudi",
                               "Help",
                               "KykloCAD",
                               "Analizzatore",
                               "Check",
                               "Dx",
                               "terra"};
    return k;
}

// The menu pictures: a standard one where the desktop has it, else a badge.
void RiempiImageList1(forms::ImageList& l) {
    QStyle* s = QApplication::style();
    const QColor blu(0, 114, 198), verde(0, 128, 0), arancio(230, 120, 0), grigio(110, 110, 110), rosso(192, 0, 0);
    for (const QString& k : ChiaviIcone()) {
        QPixmap p;
        auto standard = [&](QStyle::StandardPixmap sp) { p = s->standardIcon(sp).pixmap(16, 16); };
        // The suffix test gives the folder picture to keys such as GeometriaFolder, while
        // Geometria alone gets a badge further down. The closing else serves terra, the one key
        // that no test names, so a key added to the list without a branch would share that badge.
        if (k.endsWith(QLatin1String("Folder")) || k == QLatin1String("OpenFolder"))
            standard(QStyle::SP_DirIcon);
        else if (k == QLatin1String("Nuovo"))
            standard(QStyle::SP_FileIcon);
        else if (k == QLatin1String("Apri"))
            standard(QStyle::SP_DialogOpenButton);
        else if (k == QLatin1String("Salva"))
            standard(QStyle::SP_DialogSaveButton);
        else if (k == QLatin1String("Chiudi"))
            standard(QStyle::SP_DialogCloseButton);
        else if (k == QLatin1String("Esci"))
            standard(QStyle::SP_DialogCancelButton);
        else if (k == QLatin1String("Help"))
            standard(QStyle::SP_DialogHelpButton);
        else if (k == QLatin1String("Risultati"))
            p = forms::SamplePicture(verde, QStringLiteral("R"));
        else if (k == QLatin1String("DatiTraffico"))
            p = forms::SamplePicture(arancio, QStringLiteral("T"));
        else if (k == QLatin1String("Opzioni1") || k == QLatin1String("Opzioni"))
            p = forms::SamplePicture(grigio, QStringLiteral("O"));
        else if (k == QLatin1String("TempoModellazione"))
            p = forms::SamplePicture(blu, QStringLiteral("t"));
        else if (k == QLatin1String("ComposizioneTraffico"))
            p = forms::SamplePicture(arancio, QStringLiteral("C"));
        else if (k == QLatin1String("Geometria"))
            p = forms::SamplePicture(blu, QStringLiteral("G"));
        else if (k == QLatin1String("MatriceSvolte"))
            p = forms::SamplePicture(blu, QStringLiteral("M"));
        else if (k == QLatin1String("Progetto"))
            p = forms::SamplePicture(blu, QStringLiteral("P"));
        else if (k == QLatin1String("KykloCAD"))
            p = forms::SamplePicture(rosso, QStringLiteral("K"));
        else if (k == QLatin1String("Analizzatore"))
            p = forms::SamplePicture(verde, QStringLiteral("A"));
        else if (k == QLatin1String("Check"))
            p = forms::SamplePicture(verde, QStringLiteral("✓"));
        else if (k == QLatin1String("Dx"))
            p = forms::SamplePicture(arancio, QStringLiteral("D"));
        else
            p = forms::SamplePicture(QColor(0, 140, 160), QStringLiteral("◎"));
        l.Add(k, p);
    }
}

// The constructor gives these keys to the top-level menus as object names, and MenuComuni() and
// MostraMenuTendina() find the menus by them again. A key changed here must change in the
// IndexOf() calls and in OnLoad() too.
const std::vector<std::pair<QString, QString>>& MenuPrincipali() {
    static const std::vector<std::pair<QString, QString>> m{{"mnuFile", "File"},
                                                            {"mnuDati", "Dati"},
                                                            {"mnuOpzioni", "Opzioni"},
                                                            {"mnuRisultati", "Risultati"},
                                                            {"mnuStrumenti", "Strumenti"},
                                                            {"mnuKykloCAD", "KykloCAD"},
                                                            {"mnuHelp", "?"}};
    return m;
}

// Null while the tree window is not loaded, so callers test the result before using it.
frmTreeView* Albero() { return qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView"))); }

// The suite folder's pages lie beside the program folder.
QString CartellaSuite() { return ParentFolder(ProgramFolder()); }

} // namespace

QString CartellaProgetti() {
    // The first Progetti folder that exists wins: the one beside the program folder, then the one
    // inside it. With neither, the home folder is returned, so the file dialogs are still given a
    // place to start.
    for (const QString& base : {CartellaSuite(), ProgramFolder()}) {
        const QString p = JoinProgramPath(base, QStringLiteral("Progetti"));
        if (QFileInfo(p).isDir()) return p;
    }
    return QDir::homePath();
}

MDI_Form* pubMDI() { return Principale().data(); }

MDI_Form::MDI_Form() : forms::Form(QStringLiteral("MDI_Form")) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new QMenuBar(this);
    // Keeps the bar inside this window's layout on platforms that would otherwise move it to a
    // menu bar of the desktop, so MostraMenuTendina() can hide it like any other widget.
    bar_->setNativeMenuBar(false);
    layout->addWidget(bar_);
    toolbar_ = new forms::Toolbar(this, QStringLiteral("ctlToolbar"));
    layout->addWidget(toolbar_);
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("MDIClient"));
    area_->setBackground(palette().brush(QPalette::Dark));
    // Only the page area has a stretch factor, so it takes the height that the bars leave over.
    layout->addWidget(area_, 1);
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("ctlStatusBar"));
    status_->setFixedHeight(17);
    // The menus must have their object names before PreparaMenu() attaches the menu control, which
    // happens in OnLoad() at the earliest.
    layout->addWidget(status_);
    // The design's top-level menus, named as the menu control takes them over.
    for (const auto& [key, caption] : MenuPrincipali()) bar_->addMenu(caption)->setObjectName(key);
    imageList1_ = new forms::ImageList(QStringLiteral("ImageList1"), this);
    RiempiImageList1(*imageList1_);
    menu_ = new forms::MenuControl(QStringLiteral("ctlMenu"), this);
    dialog_ = new forms::CommonDialog(this);
    dialog_->SetOwner(this);
    SetCaption(TitoloProgramma());
    resize(1024, 740);
    // Set before the area is handed over and the toolbar prepared, so pubMDI() already answers
    // while those steps run.
    Principale() = this;
    ImpostaAreaMdi(area_);
    PreparaToolbar();
    connect(menu_, &forms::MenuControl::Click, this,
            [this](int i) { forms::RunGuarded(QStringLiteral("MDI_Form:ctlMenu_Click"), [&] { ctlMenu_Click(i); }); });
}

MDI_Form::~MDI_Form() {
    // Compared first because a newer window may have registered itself since; destroying the older
    // one must not clear the newer one's entry.
    if (Principale() == this) Principale() = nullptr;
}

void MDI_Form::MostraFinestraPrincipale() {
    // Without a window manager to maximise it, the window takes the screen itself.
    if (QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    Show(forms::vbModeless);
    // Does the activation work at once without waiting for a WindowActivate event. If the event
    // comes as well, the same caption, colour and tree size are simply set again.
    OnActivate();
}

void MDI_Form::TerminaSenzaDomande() {
    // With this flag OnQueryClose() returns before its first question, so the window closes
    // without offering to save the project.
    senzaDomande_ = true;
    Unload(forms::vbFormCode);
}

// ---------------------------------------------------------------- menus

void MDI_Form::PreparaMenu() {
    // Can be called any number of times: OnLoad(), MenuComuni() and MostraMenuTendina() all start
    // with it, and only a control that is not attached gets attached.
    if (!menu_->Attached()) menu_->Attach(this);
}

void MDI_Form::OnLoad() {
    // Each step goes on when the one before fails.
    try {
        PreparaMenu();
    } catch (...) {
    }
    for (const char* k : {"mnuFile", "mnuDati", "mnuOpzioni", "mnuRisultati", "mnuKykloCAD", "mnuHelp"}) {
        try {
            menu_->Clear(QString::fromLatin1(k));
        } catch (...) {
        }
    }
    try {
        menu_->SetImageList(imageList1_);
    } catch (...) {
    }
    try {
        // The starting File menu, before there is a project. The last argument is true for Nuovo
        // and Apri and false for Salva and Chiudi; MenuComuni(), which fills the menus from a
        // project, gives all four the opposite value.
        const int f = menu_->IndexOf(QStringLiteral("mnuFile"));
        menu_->Add(QStringLiteral("Nuovo..."), QStringLiteral("mnuNuovo"), {}, 0, f,
                   plGetIconIndex(QStringLiteral("Nuovo")), false, true);
        menu_->Add(QStringLiteral("Apri..."), QStringLiteral("mnuApri"), {}, 0, f,
                   plGetIconIndex(QStringLiteral("Apri")), false, true);
        menu_->Add(QStringLiteral("Salva..."), QStringLiteral("mnuSalva"), {}, 0, f,
                   plGetIconIndex(QStringLiteral("Salva")), false, false);
        menu_->Add(QStringLiteral("Chiudi"), QStringLiteral("mnuChiudi"), {}, 0, f,
                   plGetIconIndex(QStringLiteral("Chiudi")), false, false);
        menu_->Add(QStringLiteral("-"), {}, {}, 0, f);
        menu_->Add(QStringLiteral("Esci"), QStringLiteral("mnuEsci"), {}, 0, f, plGetIconIndex(QStringLiteral("Esci")));
    } catch (...) {
    }
}

int MDI_Form::plGetIconIndex(const QString& key) {
    try {
        // Turns the list's position into the menu's icon number by taking one off, so a key at
        // position 1 becomes icon 0.
        return imageList1_->IndexOf(key) - 1;
    } catch (const vb::Error& e) {
        ScriviLogErrore(e.Number(), QStringLiteral("MDI_Form:plGetIconIndex()"),
                        QStringLiteral("0 : ") + e.Description(), true);
    }
    // After a logged failure the item is still added, with icon 0, which is also the number of the
    // key at position 1.
    return 0;
}

void MDI_Form::Handle_Menu() {
    if (pubRamiExplorer == 0)
        Handle_Menu_OPZ_raggruppa_tree();
    else if (pubRamiExplorer == 1)
        Handle_Menu_normale();
}

void MDI_Form::Handle_Menu_normale() { MenuComuni(false); }
void MDI_Form::Handle_Menu_OPZ_raggruppa_tree() { MenuComuni(true); }

// Rebuilds the seven menus from the open project. With raggruppati false each kind of data is a
// submenu with the legs inside; with true each leg is a submenu with the kinds inside. Add() takes
// the index of the parent, so a submenu's head has to be added first and its returned index kept
// for its items.
void MDI_Form::MenuComuni(bool raggruppati) {
    try {
        PreparaMenu();
        // Emptied before filling, otherwise a second call, for instance after the grouping option
        // changes, would add each item again.
        for (const auto& [k, c] : MenuPrincipali()) menu_->Clear(k);
        menu_->SetImageList(imageList1_);
        forms::MenuControl& m = *menu_;
        auto ico = [this](const char* k) { return plGetIconIndex(QString::fromLatin1(k)); };
        auto S = [](const char* t) { return QString::fromUtf8(t); };
        // Looked up after the clearing, so the indices describe the menus as they now stand.
        const int file = m.IndexOf(S("mnuFile")), dati = m.IndexOf(S("mnuDati")), opz = m.IndexOf(S("mnuOpzioni"));
        const int ris = m.IndexOf(S("mnuRisultati")), str = m.IndexOf(S("mnuStrumenti"));
        const int cad = m.IndexOf(S("mnuKykloCAD")), help = m.IndexOf(S("mnuHelp"));

        m.Add(S("Nuovo..."), S("mnuNuovo"), {}, 0, file, ico("Nuovo"), false, false);
        m.Add(S("Apri..."), S("mnuApri"), {}, 0, file, ico("Apri"), false, false);
        m.Add(S("Salva..."), S("mnuSalva"), {}, 0, file, ico("Salva"), false, true);
        m.Add(S("Chiudi"), S("mnuChiudi"), {}, 0, file, ico("Chiudi"), false, true);
        m.Add(S("-"), {}, {}, 0, file);
        m.Add(S("Esci"), S("mnuEsci"), {}, 0, file, ico("Esci"));

        m.Add(S("Analizzatore"), S("keyConfronti"), {}, 0, str, ico("Analizzatore"), false, true);
        m.Add(S("Corsia preferenziale"), S("keyCorsiaDX"), {}, 0, str, ico("Dx"), false, true);
        m.Add(S("Check Rotatoria"), S("keyAnalizzatore"), {}, 0, str, ico("Check"), false, true);
        m.Add(S("Localizzazione geografica"), S("keyterra"), {}, 0, str, ico("terra"), false, true);

        const clsRotonda& r = ObjRotonda();
        // Heads of submenus get an empty key: they only hold other items, and the returned index
        // is what ties the items to them.
        const int p = m.Add(S("Progetto"), {}, {}, 0, dati, ico("Progetto"));
        m.Add(S("Anagrafica rotonda"), S("keyAnagraficaRotonda"), {}, 0, p, ico("Progetto"));
        m.Add(S("Anagrafica professionista"), S("keyAnagraficaProfessionista"), {}, 0, p, ico("Progetto"));
        m.Add(S("Tempi di modellazione"), S("keyTempoModellazione"), {}, 0, dati, ico("TempoModellazione"));
        if (!raggruppati) {
            const int g = m.Add(S("Geometria"), {}, {}, 0, dati, ico("GeometriaFolder"));
            m.Add(S("Intersezione"), S("keyToponomasticaIntersezione"), {}, 0, g, ico("Geometria"));
            // The leg's number goes into the key and its description only into the caption. With
            // three legs the keys are keyRamo1 to keyRamo3, so two legs with the same description
            // still open their own pages.
            int n = r.NumeroRami();
            for (int i = 1; i <= n; ++i)
                m.Add(r.Ramo(i).Descrizione(), S("keyRamo") + QString::number(i), {}, 0, g, ico("Geometria"));
            const int t = m.Add(S("Dati di traffico"), {}, {}, 0, dati, ico("DatiTrafficoFolder"));
            n = r.NumeroRami();
            for (int i = 1; i <= n; ++i)
                m.Add(r.Ramo(i).Descrizione(), S("keyDatiTraffico") + QString::number(i), {}, 0, t,
                      ico("DatiTraffico"));
            m.Add(S("Matrice delle svolte"), S("keyMatriceSvolte"), {}, 0, dati, ico("MatriceSvolte"));
            const int c = m.Add(S("Composizione del traffico"), {}, {}, 0, dati, ico("ComposizioneTrafficoFolder"));
            n = r.NumeroRami();
            for (int i = 1; i <= n; ++i)
                m.Add(r.Ramo(i).Descrizione(), S("keyComposizioneTraffico") + QString::number(i), {}, 0, c,
                      ico("ComposizioneTraffico"));
            m.Add(S("Generale"), S("keyOpzioni"), {}, 0, opz, ico("Opzioni"));
            n = r.NumeroRami();
            for (int i = 1; i <= n; ++i)
                m.Add(r.Ramo(i).Descrizione(), S("keyAnalisiMarginale") + QString::number(i), {}, 0, opz,
                      ico("Opzioni1"));
        } else {
            m.Add(S("Toponomastica intersezione"), S("keyToponomasticaIntersezione"), {}, 0, dati, ico("Geometria"));
            const int n = r.NumeroRami();
            for (int i = 1; i <= n; ++i) {
                const QString s = QString::number(i);
                // One submenu per leg, with the same keys as in the other grouping: leg 2 holds
                // keyRamo2, keyDatiTraffico2, keyComposizioneTraffico2 and keyAnalisiMarginale2. A
                // click is therefore handled alike whichever grouping is on.
                const int h = m.Add(r.Ramo(i).Descrizione(), {}, {}, 0, dati, ico("GeometriaFolder"));
                m.Add(S("Geometria"), S("keyRamo") + s, {}, 0, h, ico("Geometria"));
                m.Add(S("Dati Traffico"), S("keyDatiTraffico") + s, {}, 0, h, ico("DatiTraffico"));
                m.Add(S("Composizione traffico"), S("keyComposizioneTraffico") + s, {}, 0, h,
                      ico("ComposizioneTraffico"));
                m.Add(S("Opzioni Analisi Marginale"), S("keyAnalisiMarginale") + s, {}, 0, h, ico("Opzioni1"));
            }
            m.Add(S("Matrice delle svolte"), S("keyMatriceSvolte"), {}, 0, dati, ico("MatriceSvolte"));
            m.Add(S("Generale"), S("keyOpzioni"), {}, 0, opz, ico("Opzioni"));
        }

        // The results, the CAD link and the help are built the same way for both groupings, so
        // they stand outside the branch.
        const int cc = m.Add(S("Capacità, code e ritardi"), {}, {}, 0, ris, ico("RisultatiFolder"));
        int n = r.NumeroRami();
        for (int i = 1; i <= n; ++i)
            m.Add(r.Ramo(i).Descrizione(), S("keyCodeRitardi_Out") + QString::number(i), {}, 0, cc, ico("Risultati"));
        const int og = m.Add(S("Ottimizzazione Geometrica"), {}, {}, 0, ris, ico("RisultatiFolder"));
        n = r.NumeroRami();
        for (int i = 1; i <= n; ++i)
            m.Add(r.Ramo(i).Descrizione(), S("keyOttimizzazioneGeometrica") + QString::number(i), {}, 0, og,
                  ico("Risultati"));
        m.Add(S("Capacità ultima"), S("keyCapacitaUltima_Out"), {}, 0, ris);
        m.Add(S("-"), {}, {}, 0, ris);
        m.Add(S("Compila relazione"), S("mnuCompilaRelazione"), {}, 0, ris);

        // The 2 keeps this command's key apart from mnuKykloCAD, the key of the top-level menu
        // that holds it; ctlMenu_Click() tests for the longer one.
        m.Add(S("KykloCAD"), S("mnuKykloCAD2"), {}, 0, cad, ico("KykloCAD"), false, true);

        m.Add(S("Guida in linea"), S("mnuGuidaInLinea"), {}, 0, help, ico("Help"));
        const int z = m.Add(S("Zentrik on Line"), {}, {}, 0, help);
        m.Add(S("Home"), S("mnuHome"), {}, 0, z, ico("Help"));
        m.Add(S("Altri prodotti"), S("mnuAltriProdotti"), {}, 0, z, ico("Help"));
        m.Add(S("Verifica aggiornamenti on line..."), S("mnuOrdinaIlProgramma"), {}, 0, help);
        m.Add(S("-"), {}, {}, 0, help);
        m.Add(S("Informazioni sul programma"), S("mnuInfoSulProgramma"), {}, 0, help);
    } catch (const vb::Error& e) {
        // An exception midway leaves the items added so far in place; it is logged and the window
        // stays usable with that part of the menus.
        ScriviLogErrore(e.Number(), QStringLiteral("MDI_Form:Handle_Menu()"), QStringLiteral("0 : ") + e.Description(),
                        true);
    } catch (const std::exception& e) {
        ScriviLogErrore(5, QStringLiteral("MDI_Form:Handle_Menu()"),
                        QStringLiteral("0 : ") + QString::fromUtf8(e.what()), true);
    }
}

void MDI_Form::MostraMenuTendina(bool mostra) {
    PreparaMenu();
    for (const auto& [k, c] : MenuPrincipali()) menu_->SetVisible(k, mostra);
    // The bar is hidden along with its menus, so the layout gives its height to the page area and
    // leaves no empty strip.
    bar_->setVisible(mostra);
}

void MDI_Form::ctlMenu_Click(int index) {
    const QString key = menu_->KeyOf(index);
    // The prefix decides who acts. A key such as keyRamo2 names a node of the tree, so it is
    // passed on as a click there, and the menu and the tree open pages by one and the same route.
    // A new command handled below needs a key that starts with mnu.
    if (!key.startsWith(QLatin1String("mnu"))) {
        if (forms::Form* tree = Finestra(QStringLiteral("frmTreeView"))) tree->UserClick(key);
        return;
    }
    // An mnu key that is not in this chain does nothing. mnuOrdinaIlProgramma belongs to the item
    // that looks for updates, whatever its name suggests.
    if (key == QLatin1String("mnuNuovo"))
        NewRotonda();
    else if (key == QLatin1String("mnuApri"))
        OpenRotonda();
    else if (key == QLatin1String("mnuSalva"))
        SaveRotonda();
    else if (key == QLatin1String("mnuChiudi"))
        CloseRotonda();
    else if (key == QLatin1String("mnuEsci"))
        EsciProgramma();
    else if (key == QLatin1String("mnuCompilaRelazione"))
        MostraPagina(QStringLiteral("frmOPZrelazione"));
    else if (key == QLatin1String("mnuGuidaInLinea"))
        ApriGuidaUtente();
    else if (key == QLatin1String("mnuHome"))
        ApriPaginaHome();
    else if (key == QLatin1String("mnuAltriProdotti"))
        ApriPaginaProdotti();
    else if (key == QLatin1String("mnuOrdinaIlProgramma"))
        ApriPaginaAggiornamenti();
    else if (key == QLatin1String("mnuKykloCAD2"))
        LinkKYKLOCAD();
    else if (key == QLatin1String("mnuInfoSulProgramma")) {
        // The information window is shown modeless directly when it is available; otherwise its
        // name goes through MostraPagina() like that of a page.
        if (forms::Form* info =
                FinestraDisponibile(QStringLiteral("frmINFO")) ? Finestra(QStringLiteral("frmINFO")) : nullptr)
            info->Show(forms::vbModeless);
        else
            MostraPagina(QStringLiteral("frmINFO"));
    }
}

// ------------------------------------------------------- commands' state

// ------------------------------------------------------------ life cycle

void MDI_Form::ImpostaTitoloProgetto() {
    QString nome = ObjRotonda().NomeProgetto();
    if (nome.isEmpty()) nome = QStringLiteral("Rotatoria_001");
    // A project named Centro gives "KYKLO 2014 - [Centro.kyk]". SaveRotonda() derives the file
    // name it proposes from this caption, so a change of its form has to suit
    // NomeFileProgettoDefault() too.
    SetCaption(TitoloProgramma() + QStringLiteral(" - [") + nome + QStringLiteral(".kyk]"));
}

void MDI_Form::NewRotonda() {
    try {
        InitGraphics();
        auto* dlg = qobject_cast<frmInputNumeroRami*>(Finestra(QStringLiteral("frmInputNumeroRami")));
        // Thrown so that a missing dialog ends in the log like other failures, before anything of
        // the open project has been touched by the steps below.
        if (!dlg) throw vb::Error(91, QStringLiteral("La finestra del nuovo progetto non è disponibile"));
        // Centred on the main window.
        dlg->FrameWindow()->move(frameGeometry().center() - QPoint(dlg->width() / 2, dlg->height() / 2));
        dlg->Show(forms::vbModal, this);
        // Read between the modal Show(), which returns once the dialog is done with, and Unload(),
        // after which the dialog may no longer be asked.
        const bool creato = dlg->Creato();
        dlg->Unload();
        // "Annulla" keeps whatever was open as it was.
        if (!creato) return;
        if (frmTreeView* tree = Albero()) tree->Mostra();
        // No page is current for the new project; this is cleared before the root node is
        // selected, so the selection does not start from a page of the project before.
        pubFormCorrente = nullptr;
        if (frmTreeView* tree = Albero()) tree->SelezionaNodo(QStringLiteral("keyMyProject"));
        GestioneToolbar(0);
        SetUpOpzioni();
        ImpostaTitoloProgetto();
        // The empty path marks a project that has no file yet, so SaveRotonda() starts its dialog
        // in the projects folder.
        SegnaProgettoSalvato(QString());
    } catch (const vb::Error& e) {
        ScriviLogErrore(e.Number(), QStringLiteral("MDI_Form:NewRotonda()"), e.Description(), true);
    } catch (const std::exception& e) {
        ScriviLogErrore(5, QStringLiteral("MDI_Form:NewRotonda()"), QString::fromUtf8(e.what()), true);
    }
}

void MDI_Form::ImpostaDialogo() {
    // Makes Cancel arrive as a vb::Error numbered cdlCancel. OpenRotonda() and SaveRotonda() rely
    // on it to return quietly; without it they would go on with a file name the user never
    // confirmed.
    dialog_->SetCancelError(true);
    dialog_->SetDefaultExt(QStringLiteral("kyk"));
    dialog_->SetFilter(QStringLiteral("File definizione rotonda (*.kyk)|*.kyk|Tutti i files(*.*)|*.*"));
    dialog_->SetFlags(2054);
    dialog_->SetInitDir(CartellaProgetti());
}

void MDI_Form::OpenRotonda() {
    try {
        ImpostaDialogo();
        dialog_->ShowOpen();
        QString percorso = dialog_->FileName();
        LoadRotonda(percorso);
    } catch (const vb::Error& e) {
        // Cancelling is a normal outcome and is kept out of the log.
        if (e.Number() == forms::cdlCancel) return;
        ScriviLogErrore(e.Number(), QStringLiteral("MDI_Form:OpenRotonda()"), e.Description(), true);
    }
}

QString MessaggioFileNonCorretto(const QString& motivo) {
    QString m = QStringLiteral("Il file selezionato non è corretto!");
    if (!motivo.isEmpty()) m += QStringLiteral("\nMotivo: ") + motivo;
    return m;
}

void MDI_Form::LoadRotonda(QString& percorso) {
    try {
        // Read into a new object: a file that cannot be read leaves the open project as it was.
        auto nuova = std::make_unique<clsRotonda>();
        // A failed read shows the reason, if there is one, and the half-filled object is destroyed
        // on return.
        if (!nuova->Carica(percorso, 0)) {
            MsgBox(MessaggioFileNonCorretto(nuova->ErroreCaricamento()), vbExclamation | vbOKOnly,
                   TitoloProgramma() + kSuffissoAttenzione);
            return;
        }
        // An unnamed project gets the default name here, so the caption and the project agree.
        if (nuova->NomeProgetto().isEmpty()) nuova->NomeProgetto(QStringLiteral("Rotatoria_001"));
        // The pages of the previous project go with it.
        if (pubProgettoAperto) {
            ScaricaFinestre();
            pubFormCorrente = nullptr;
        }
        // From here on the previous project is gone, and with it every reference taken earlier
        // from ObjRotonda(); that is why its pages were unloaded above.
        SostituisciRotonda(std::move(nuova));
        InitGraphics();
        // Set before the caption is written, since OnActivate() puts back the bare program title
        // whenever no project is open.
        pubProgettoAperto = true;
        ImpostaTitoloProgetto();
        SetUpOpzioni();
        GestioneToolbar(3);
        frmTreeView* tree = Albero();
        if (tree) {
            // The tree is filled from the new project before its root node is selected further
            // down; selecting first would act on the nodes of the old one.
            tree->LoadTreeView();
            tree->Mostra();
        }
        SetUpOpzioni();
        if (tree) tree->SelezionaNodo(QStringLiteral("keyMyProject"));
        // With no current page the empty form takes the area; a page that is still current is
        // hidden, so the project opens without a data page in view.
        if (!pubFormCorrente)
            ShowForm(Finestra(QStringLiteral("frmEmptyForm")));
        else
            pubFormCorrente->Hide();
        SegnaProgettoSalvato(percorso);
        // Told as the project opens, not first at "Calcola".
        if (const QString avviso = AvvisoGeometrieNonCalcolabili(ObjRotonda()); !avviso.isEmpty())
            MsgBox(avviso, vbExclamation | vbOKOnly, TitoloProgramma() + kSuffissoAttenzione);
    } catch (const vb::Error& e) {
        ScriviLogErrore(e.Number(), QStringLiteral("MDI_Form:LoadRotonda()"), e.Description(), true);
    } catch (const std::exception& e) {
        ScriviLogErrore(5, QStringLiteral("MDI_Form:LoadRotonda()"), QString::fromUtf8(e.what()), true);
    }
}

// Returns true only once the file is written. A refused page, a cancelled dialog and a failed
// write all give false, and closing, quitting and the CAD link stop on it so that no unsaved work
// is dropped.
bool MDI_Form::SaveRotonda() {
    try {
        // The page's values reach the project only once they passed their checks.
        if (forms::Form* pagina = pubFormCorrente.data(); pagina && PaginaConDati(*pagina)) {
            // Refused, the page keeps what the user typed.
            TrattieniModifiche(pagina);
            if (!ControllaESalvaPagina(*pagina)) return false;
            // Released only after the checks have passed; the return above leaves the page held.
            TrattieniModifiche(nullptr);
        }
        ImpostaDialogo();
        // A project from a file is saved where it came from, unless the user
        // goes elsewhere; one recovered from the hidden recovery folder is not.
        if (const QString aperto = PercorsoProgetto(); !aperto.isEmpty() && !InRecoveryFolder(aperto)) {
            const QString cartella = QFileInfo(aperto).absolutePath();
            // Replaces the projects folder set by ImpostaDialogo(), but only if the project's own
            // folder still exists, as it may have been moved or sat on a removed drive.
            if (QFileInfo(cartella).isDir()) dialog_->SetInitDir(cartella);
        }
        QString proposta = NomeFileProgettoDefault(Caption());
        if (proposta.isEmpty()) proposta = QStringLiteral("Rotatoria_001");
        dialog_->SetFileName(proposta);
        dialog_->ShowSave();
        const QString percorso = dialog_->FileName();
        const QString titolo = dialog_->FileTitle();
        // Cuts four characters, the length of ".kyk": "Centro.kyk" gives "Centro". A title of four
        // characters or fewer gives an empty name and then the default one. The lower bound of 0
        // matters because left() returns the whole string for a negative count.
        QString nome = titolo.left(std::max<qsizetype>(0, titolo.size() - 4));
        if (nome.isEmpty()) nome = QStringLiteral("Rotatoria_001");
        clsRotonda& r = ObjRotonda();
        const QString vecchio = r.NomeProgetto();
        // The new name is set before the write so that Salva() works with it; when the write is
        // refused the old name is put back, and the open project is unchanged.
        r.NomeProgetto(nome);
        QString messaggio;
        if (!r.Salva(percorso, messaggio)) {
            r.NomeProgetto(vecchio);
            MsgBox(messaggio, vbExclamation | vbOKOnly, TitoloProgramma() + kSuffissoAttenzione);
            return false;
        }
        // Only a written file changes the caption, the name field and the setting.
        if (forms::Form* anagrafica = FinestraCaricata(QStringLiteral("frmAnagraficaRotonda")))
            if (forms::Control* c = anagrafica->ControlByName(QStringLiteral("txtNomeFile"))) forms::SetTextOf(c, nome);
        SaveSetting(QStringLiteral("KykloCAD 2014"), QStringLiteral("StartUp"), QStringLiteral("FilePathKyklo"),
                    percorso);
        // LinkKYKLOCAD() reads this right after a successful save to know which file to pass on.
        pubUltimoFileSalvato = percorso;
        // A recovery file has done its job once its project is in a file of its own.
        const QString precedente = PercorsoProgetto();
        // The former path had to be read before this call replaces it; read afterwards, it would
        // equal the new one and a recovery file would never be removed.
        SegnaProgettoSalvato(percorso);
        // Only a recovery file is deleted, and only when the project went to a different file.
        // Absolute paths are compared so that two spellings, one relative and one full, do not
        // lead to the deletion of the file just written.
        if (FileDiRecupero(precedente) &&
            QFileInfo(precedente).absoluteFilePath() != QFileInfo(percorso).absoluteFilePath())
            QFile::remove(precedente);
        SetCaption(TitoloProgramma() + QStringLiteral(" - [") + titolo + QStringLiteral("]"));
        return true;
    } catch (const vb::Error& e) {
        // A cancelled dialog counts as not saved, yet it is not an error and is not logged.
        if (e.Number() == forms::cdlCancel) return false;
        ScriviLogErrore(e.Number(), QStringLiteral("MDI_Form:SaveRotonda()"), e.Description(), true);
    } catch (const std::exception& e) {
        ScriviLogErrore(5, QStringLiteral("MDI_Form:SaveRotonda()"), QString::fromUtf8(e.what()), true);
    }
    return false;
}

void MDI_Form::CloseRotonda() {
    try {
        if (MsgBox(QStringLiteral("Attenzione! Salvare il progetto corrente prima di chiuderlo?"), vbQuestion | vbYesNo,
                   TitoloProgramma() + kSuffissoAttenzione) == vbYes) {
            // A No closes without saving. After a Yes, a save that fails or is cancelled calls off
            // the whole closing, and the project stays open with its pages.
            if (!SaveRotonda()) {
                MsgBox(QStringLiteral("Operazione annullata"), vbExclamation | vbOKOnly,
                       TitoloProgramma() + kSuffissoAttenzione);
                return;
            }
        }
        // The pages go before the project they show, and the information page with them.
        ScaricaFinestre();
        if (forms::Form* info = FinestraCaricata(QStringLiteral("frmINFO"))) info->Unload();
        // Covers a current page that the list in ScaricaFinestre() did not take; if the page was
        // already destroyed, the QPointer is null and nothing happens.
        if (pubFormCorrente) pubFormCorrente->Unload();
        pubFormCorrente = nullptr;
        // An empty project takes the place of the old one, so code that calls ObjRotonda() after
        // the closing finds an object without the old data.
        SostituisciRotonda(std::make_unique<clsRotonda>());
        RilasciaObjRamo();
        pubProgettoAperto = false;
        SegnaProgettoChiuso();
        if (frmTreeView* tree = Albero()) tree->Hide();
        // State 2 stands for no project, which also keeps EsciProgramma() and OnQueryClose() from
        // asking to save.
        GestioneToolbar(2);
        SetCaption(TitoloProgramma());
    } catch (const std::exception& e) {
        ScriviLogErrore(5, QStringLiteral("MDI_Form:CloseRotonda()"), QString::fromUtf8(e.what()), true);
    }
}

void MDI_Form::EsciProgramma() {
    // States 0 and 3, a new project and one from a file, lead to the question; in states 1 and 2
    // there is nothing to save.
    if (pubStatoToolbar != 1 && pubStatoToolbar != 2) {
        const int r = MsgBox(QStringLiteral("Vuoi salvare la rotonda prima di uscire dal programma?"),
                             vbQuestion | vbYesNo, TitoloProgramma() + kSuffissoAttenzione);
        // SaveRotonda() runs only after a Yes. If it returns false the program stays open; after a
        // No the exit goes on without saving.
        if (r == vbYes && !SaveRotonda()) {
            MsgBox(QStringLiteral("Operazione annullata"), vbExclamation | vbOKOnly,
                   TitoloProgramma() + kSuffissoAttenzione);
            return;
        }
    }
    // Tells OnQueryClose() that the save question has been answered, so it asks only for the final
    // confirmation.
    uscitaChiesta_ = true;
    // When the unload is refused the flag goes back, because the project may change before the
    // next attempt and the question must come again.
    if (!Unload(forms::vbFormCode)) uscitaChiesta_ = false;
}

void MDI_Form::RilasciaOggetti() {
    RilasciaRotonda();
    RilasciaObjRamo();
    // The settings object is a global and cannot be released like the project, so a fresh one is
    // assigned over it.
    pubObjIniFile = clsIniFile();
    menu_->Detach();
}

void MDI_Form::ScaricaFinestre() {
    for (const QString& nome : FinestreDaScaricare()) ScaricaFinestra(nome);
}

// -------------------------------------------------------------- documents

void MDI_Form::ApriDocumento(const QString& path) {
    // A document the installation lacks is said, not silently skipped.
    if (!EsisteFile(path)) {
        // The message names the full path, so the user can tell which file the installation lacks;
        // no attempt is made to open it.
        MsgBox(QStringLiteral("Attenzione!\r\nFile non trovato:\r\n%1\r\nUna nuova installazione dovrebbe risolvere il "
                              "problema, altrimenti contattare il rivenditore.")
                   .arg(path),
               vbExclamation, TitoloProgramma() + QStringLiteral(" - Attenzione"));
        return;
    }
    ShellOpenDocument(path);
}

void MDI_Form::ApriGuidaUtente() {
    ApriDocumento(JoinProgramPath(ProgramFolder(), QStringLiteral("UserGuide\\UserGuide.pdf")));
}
void MDI_Form::ApriPaginaHome() {
    ApriDocumento(JoinProgramPath(CartellaSuite(), QStringLiteral("Support\\Zentrik in rete.htm")));
}
void MDI_Form::ApriPaginaProdotti() {
    ApriDocumento(JoinProgramPath(CartellaSuite(), QStringLiteral("Support\\Zentrik Products.htm")));
}
void MDI_Form::ApriPaginaAggiornamenti() {
    ApriDocumento(JoinProgramPath(CartellaSuite(), QStringLiteral("Support\\Zentrik Upgrade.htm")));
}

// ------------------------------------------------------------------ events

bool MDI_Form::event(QEvent* e) {
    // The event is still passed to the base class, so the form's own handling of it is not lost.
    if (e->type() == QEvent::WindowActivate) OnActivate();
    return forms::Form::event(e);
}

void MDI_Form::OnActivate() {
    if (frmTreeView* tree = Albero(); tree && tree->Visible()) tree->ResizeMe();
    // The project's name stays in the caption while a project is open.
    if (!pubProgettoAperto) SetCaption(TitoloProgramma());
    // The colour has red in its lowest byte: 0 + 114 * 256 + 198 * 65536 = 0xC67200, the same
    // value the global starts with.
    pubPennelloToolbar = forms::RGB(0, 114, 198);
    ImpostaSfondoToolbar(*toolbar_, pubPennelloToolbar, 1);
}

void MDI_Form::OnResize() {
    if (frmTreeView* tree = Albero(); tree && tree->Visible()) tree->ResizeMe();
}

void MDI_Form::OnQueryClose(int& Cancel, int UnloadMode) {
    // Set by TerminaSenzaDomande(); leaving Cancel untouched lets the closing go on.
    if (senzaDomande_) return;
    // The close box and the window manager ask the exit command's save question too, once.
    if (!uscitaChiesta_ && pubStatoToolbar != 1 && pubStatoToolbar != 2) {
        const int r = MsgBox(QStringLiteral("Vuoi salvare la rotonda prima di uscire dal programma?"),
                             vbQuestion | vbYesNo, TitoloProgramma() + kSuffissoAttenzione);
        // A failed or cancelled save refuses the closing through Cancel. uscitaChiesta_ is still
        // false at this point, so the next attempt asks again.
        if (r == vbYes && !SaveRotonda()) {
            MsgBox(QStringLiteral("Operazione annullata"), vbExclamation | vbOKOnly,
                   TitoloProgramma() + kSuffissoAttenzione);
            Cancel = 1;
            return;
        }
        uscitaChiesta_ = true;
    }
    // This confirmation comes on each way out that may ask, with or without a project. From the
    // exit command it is the only question left here; from the close box with a project open it
    // follows the save question.
    if (MsgBox(QStringLiteral("Uscire dall'applicazione?"), vbQuestion | vbOKCancel,
               TitoloProgramma() + kSuffissoAttenzione) == vbCancel) {
        Cancel = 1;
        // Staying in the program makes the earlier answer void, so a later attempt to leave asks
        // about saving once more.
        uscitaChiesta_ = false;
    }
}

void MDI_Form::OnUnload(int& Cancel) {
    // The order matters: windows go first, then the project, leg and settings they may still read,
    // then the shared pointers to this window and its area.
    ScaricaFinestre();
    // The windows a closed project leaves loaded go with the program.
    ScaricaTutteLeFinestre();
    RilasciaOggetti();
    if (Principale() == this) Principale() = nullptr;
    // The area is a child of this window and dies with it, so the window functions must not keep a
    // pointer to it.
    ImpostaAreaMdi(nullptr);
    RestoreInternationalSettings();
    RilasciaIstanza();
    // Comes last, after the number format has been restored and the instance released, since
    // ending the program earlier could skip those steps.
    TerminaProgramma();
}

// ------------------------------------------------------------ registration

void RegistraFinestreShell() {
    // Gives range messages of the text boxes the same title as the warnings shown by this window.
    forms::SmartTextBox::SetRangeMessageTitle(TitoloProgramma() + kSuffissoAttenzione);
    // Each entry pairs a name with a function that makes the window. Finestra() and
    // FinestraCaricata() are called with these names as plain text, so a misspelt one is found
    // only when the program runs.
    RegistraFinestra(
        QStringLiteral("MDI_Form"), [] { return new MDI_Form(); }, false);
    RegistraFinestra(QStringLiteral("frmTreeView"), [] { return new frmTreeView(); });
    RegistraFinestra(QStringLiteral("frmEmptyForm"), [] { return new frmEmptyForm(); });
    RegistraFinestra(
        QStringLiteral("frmInputNumeroRami"), [] { return new frmInputNumeroRami(); }, false);
    RegistraFinestra(QStringLiteral("frmINFO"), [] { return new frmINFO(); });
    RegistraFinestra(QStringLiteral("frmGoogle"), [] { return new frmGoogle(); });
    RegistraFinestra(QStringLiteral("frmRelazioneProgressBar"), [] { return new frmRelazioneProgressBar(); });
    RegistraFinestra(
        QStringLiteral("frmLEGENDA"), [] { return new frmLEGENDA(); }, false);
    RegistraFinestra(
        QStringLiteral("frmCheckUpMessaggio"), [] { return new frmCheckUpMessaggio(); }, false);
    // Hands over the function itself without calling it; the start-up windows are not shown by
    // this registration.
    ImpostaFinestreAvvio(MostraFinestreAvvio);
}
