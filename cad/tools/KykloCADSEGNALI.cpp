/*
 * Runs a dialog that picks a road sign by category, previews it and inserts it in the CAD drawing,
 * either as a new sign or added to an existing pole. The tab chosen decides which files of the
 * hidden FileDWG go into listDWG; the row clicked there decides the preview, the page of the road
 * code and the buttons enabled. The sign options live in the form's text boxes, and a callback set
 * in the constructor hands them to the insertion code. Both insertions hide the form, work in the
 * CAD and come back through TornaDalCAD. Tab 6, the horizontal signs, follows rules of its own in
 * several methods.
 */
#include "cad/tools/KykloCADSEGNALI.h"

#include "cad/legs/KykloCAD_Cad.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD.h"
#include "cad/session/KykloCAD_Documenti.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/tools/ArchivioSegnali.h"
#include "cad/tools/LibreriaSegnali.h"
#include "cad/tools/modBLOCCHI.h"
#include "platform/cad/errors.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/regional.h"

#include <QListWidget>

namespace kyklocad {

forms::FormRef<KykloCADSEGNALI> FormKykloCADSEGNALI;

namespace {

// The order matters: tabs are numbered from 1, so "Orizzontale" is tab 6, the number tested
// throughout this form. Moving an entry means changing those tests and the helpers that receive
// the tab number.
const char* kCategorie[] = {"Divieto", "Obbligo", "Pericolo", "Indicazione", "Precedenza", "Orizzontale", "Altri"};
// The narrow width hides the road code panel, which starts at 9120, beyond the client width of
// 9165 - 90 = 9075. The wide one makes room for its right edge at 9120 + 5700 = 14820.
constexpr int kLarghezzaStretta = 9165, kLarghezzaLarga = 15000;
// Also serves as the state of the panel: the button's handler compares the caption with this text
// to know whether the panel is closed, so both must use this constant.
const QString kCaptionCDS = QStringLiteral("&Codice della Strada >>");

// `dove` names the place of the error, in front of its description; `extra` adds message box
// flags, such as vbSystemModal, to the critical icon.
void Errore(const vb::Error& e, const QString& dove, int extra = 0) {
    MsgBox(QStringLiteral("Attenzione, ") + QString::number(e.Number()) + QStringLiteral(" : ") + dove +
               QStringLiteral(" ") + e.Description(),
           vbCritical | extra, kApplicazione);
}

// The separators of the program's number format, as the option boxes
// recompute them before each key and check.
QChar Separatore() {
    // Both globals are rewritten at each call, since the key filter and the value check of this
    // form depend on the format in use at that moment.
    SeparatoreDecimale = QString(ProgramSeparators().decimal);
    SeparatoreErrato = SeparatoreDecimale == u"." ? QStringLiteral(",") : QStringLiteral(".");
    return SeparatoreDecimale.isEmpty() ? QChar(u',') : SeparatoreDecimale[0];
}

} // namespace

KykloCADSEGNALI::KykloCADSEGNALI() : Form(QStringLiteral("KykloCADSEGNALI")) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetClientSize(kLarghezzaStretta - 90, 8400);

    TabStrip1 = new forms::TabStrip(this, QStringLiteral("TabStrip1"));
    TabStrip1->Move(120, 120, 8850, 360);
    for (const char* c : kCategorie) TabStrip1->Add(QString(), QString::fromLatin1(c));

    frameLIBRERIA =
        new forms::Frame(this, QStringLiteral("frameLIBRERIA"), QStringLiteral("Libreria segnali stradali"));
    frameLIBRERIA->Move(120, 540, 4200, 4560);
    listDWG = new forms::ListBox(frameLIBRERIA, QStringLiteral("listDWG"));
    listDWG->Move(120, 300, 3960, 4140);
    // Each sign's whole name, on two lines where it is long.
    listDWG->ListWidget()->setWordWrap(true);
    listDWG->ListWidget()->setUniformItemSizes(false);
    listDWG->ListWidget()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Never shown: it reads the folder of signs, and RiempiLista copies from it the entries of the
    // current category into listDWG.
    FileDWG = new forms::FileListBox(this, QStringLiteral("FileDWG"));
    FileDWG->SetVisible(false);
    txt1 = new forms::TextBox(this, QStringLiteral("txt1"));
    // Keeps the index of the last row clicked, as text, for the two arrow buttons.
    txt1->SetText(QStringLiteral("1"));
    txt1->SetVisible(false);

    FrameAnteprima = new forms::Frame(this, QStringLiteral("FrameAnteprima"), QStringLiteral("Anteprima"));
    FrameAnteprima->Move(4440, 540, 4530, 3720);
    AvViewX1 = new forms::BlockPreview(FrameAnteprima, QStringLiteral("AvViewX1"));
    // The hint below takes three lines with the fonts at hand.
    AvViewX1->Move(120, 300, 4290, 2640);
    AvViewX1->SetToolTipText(QStringLiteral("Anteprima segnaletica stradale"));
    cbPrec = new forms::CommandButton(FrameAnteprima, QStringLiteral("cbPrec"), QStringLiteral("<"));
    cbPrec->Move(120, 3040, 495, 375);
    cbPrec->SetToolTipText(QStringLiteral("Visualizza segnale precedente"));
    cbSucc = new forms::CommandButton(FrameAnteprima, QStringLiteral("cbSucc"), QStringLiteral(">"));
    cbSucc->Move(660, 3040, 495, 375);
    cbSucc->SetToolTipText(QStringLiteral("Visualizza segnale successivo"));
    lblZoom = new forms::Label(
        FrameAnteprima, QStringLiteral("lblZoom"),
        QStringLiteral("Utilizzare la rotella (e il menu tasto dx ) del mouse per eseguire lo zoom del segnale."));
    lblZoom->Move(1260, 3020, 3150, 660);
    lblZoom->SetWordWrap(true);

    FrameOpzSEGNALE = new forms::Frame(this, QStringLiteral("FrameOpzSEGNALE"), QStringLiteral("Opzioni segnale"));
    FrameOpzSEGNALE->Move(4440, 4320, 4530, 2280);
    lblHtesto =
        new forms::Label(FrameOpzSEGNALE, QStringLiteral("lblHtesto"), QStringLiteral("Altezza testo segnale [mm]"));
    lblHtesto->Move(120, 330, 2400, 255);
    su01 = new forms::CommandButton(FrameOpzSEGNALE, QStringLiteral("su01"), QStringLiteral("<"));
    su01->Move(2580, 280, 330, 330);
    txtHtesto = new forms::TextBox(FrameOpzSEGNALE, QStringLiteral("txtHtesto"));
    txtHtesto->Move(2940, 280, 780, 330);
    txtHtesto->SetText(QStringLiteral("8"));
    giu01 = new forms::CommandButton(FrameOpzSEGNALE, QStringLiteral("giu01"), QStringLiteral(">"));
    giu01->Move(3750, 280, 330, 330);
    lblSCALA = new forms::Label(FrameOpzSEGNALE, QStringLiteral("lblSCALA"), QStringLiteral("Scala simbolo palina"));
    lblSCALA->Move(120, 750, 2400, 255);
    su02 = new forms::CommandButton(FrameOpzSEGNALE, QStringLiteral("su02"), QStringLiteral("<"));
    su02->Move(2580, 700, 330, 330);
    txtSCALA = new forms::TextBox(FrameOpzSEGNALE, QStringLiteral("txtSCALA"));
    txtSCALA->Move(2940, 700, 780, 330);
    txtSCALA->SetText(QStringLiteral("5"));
    giu02 = new forms::CommandButton(FrameOpzSEGNALE, QStringLiteral("giu02"), QStringLiteral(">"));
    giu02->Move(3750, 700, 330, 330);
    // Selecting a sign enables these boxes but leaves them locked, so their values change through
    // the arrow buttons beside them.
    for (forms::TextBox* t : {txtHtesto, txtSCALA}) {
        t->SetAlignment(forms::vbCenter);
        t->SetLocked(true);
        t->SetEnabled(false);
    }
    lblModello = new forms::Label(FrameOpzSEGNALE, QStringLiteral("lblModello"), QStringLiteral("Modello direttrice:"));
    lblModello->Move(120, 1150, 2400, 255);
    Option01 = new forms::OptionButton(FrameOpzSEGNALE, QStringLiteral("Option01"), QStringLiteral("Spline"));
    Option01->Move(120, 1420, 2000, 255);
    Option02 = new forms::OptionButton(FrameOpzSEGNALE, QStringLiteral("Option02"), QStringLiteral("Spline + Freccia"));
    Option02->Move(1800, 1420, 2640, 255);
    Option03 = new forms::OptionButton(FrameOpzSEGNALE, QStringLiteral("Option03"), QStringLiteral("Linea spezzata"));
    Option03->Move(120, 1700, 2000, 255);
    Option04 = new forms::OptionButton(FrameOpzSEGNALE, QStringLiteral("Option04"),
                                       QStringLiteral("Linea spezzata + Freccia"));
    Option04->Move(1800, 1700, 2640, 255);
    txtOPTdirettrice = new forms::TextBox(FrameOpzSEGNALE, QStringLiteral("txtOPTdirettrice"));
    txtOPTdirettrice->SetVisible(false);
    // The option handlers are connected further down, so this choice does not reach
    // txtOPTdirettrice by itself; the next line writes the matching number by hand.
    Option02->SetValue(true);
    txtOPTdirettrice->SetText(QStringLiteral("2"));
    cmdSALVAdefault = new forms::CommandButton(FrameOpzSEGNALE, QStringLiteral("cmdSALVAdefault"),
                                               QStringLiteral("Salva opzioni come default"));
    cmdSALVAdefault->Move(120, 1950, 4290, 300);
    // A plain panel in the colour of the frame that covers its whole inside, from 60 to 4470
    // across and from 240 to 2250 down. Shown on top, it hides the options where they do not
    // apply, without hiding each control.
    txtMASK = new forms::TextBox(FrameOpzSEGNALE, QStringLiteral("txtMASK"));
    txtMASK->Move(60, 240, 4410, 2010);
    txtMASK->SetBorderStyle(0);
    txtMASK->SetEnabled(false);
    txtMASK->SetBackColor(forms::vbButtonFace);
    txtMASK->SetVisible(false);

    FrameCDS = new forms::Frame(this, QStringLiteral("FrameCDS"),
                                QStringLiteral("Descrizione e funzione segnale [Codice della Strada]"));
    FrameCDS->Move(9120, 540, 5700, 6060);
    WebBrowser1 = new forms::WebBrowser(FrameCDS, QStringLiteral("WebBrowser1"));
    WebBrowser1->Move(120, 300, 5460, 5640);
    FrameCDS->SetVisible(false);

    cmdCDS = new forms::CommandButton(this, QStringLiteral("cmdCDS"), kCaptionCDS);
    cmdCDS->Move(120, 5220, 2500, 375);
    cmdCDS->SetToolTipText(
        QStringLiteral("Visualizza estratto del Codice della Strada relativo al segnale selezionato"));
    cbInserisci = new forms::CommandButton(this, QStringLiteral("cbInserisci"), QStringLiteral("Inserisci"));
    cbInserisci->Move(120, 5700, 1400, 375);
    cbInserisci->SetToolTipText(QStringLiteral("Inserisce la segnaletica stradale selezionata"));
    cmdAGGpalina = new forms::CommandButton(this, QStringLiteral("cmdAGGpalina"), QStringLiteral("Aggiungi a palina"));
    cmdAGGpalina->Move(1600, 5700, 1700, 375);
    cmdAGGpalina->SetToolTipText(QStringLiteral("Inserisce il simbolo del segnale selezionato"));
    cmdHELP = new forms::CommandButton(this, QStringLiteral("cmdHELP"), QStringLiteral("?"));
    cmdHELP->Move(3380, 5700, 420, 375);
    cmdHELP->SetToolTipText(QStringLiteral(" Avvia la guida KykloCAD in formato PDF "));
    cdmESCI = new forms::CommandButton(this, QStringLiteral("cdmESCI"), QStringLiteral("Chiudi"));
    cdmESCI->Move(3120, 6180, 1200, 375);
    cdmESCI->SetToolTipText(QStringLiteral("Chiude l'applicazione"));
    // The casts give the list one element type, which a braced list of different pointer types
    // would not have.
    for (forms::Control* c : {static_cast<forms::Control*>(cbInserisci), static_cast<forms::Control*>(cmdAGGpalina),
                              static_cast<forms::Control*>(cmdCDS)})
        c->SetEnabled(false);

    FrameSapevi = new forms::Frame(this, QStringLiteral("FrameSapevi"), QStringLiteral("      Sapevi che..."));
    FrameSapevi->Move(120, 6720, 8850, 1560);
    FrameSapevi->SetFontBold(true);
    txtSapevi = new forms::TextBox(FrameSapevi, QStringLiteral("txtSapevi"), true);
    txtSapevi->Move(240, 300, 8490, 1140);
    txtSapevi->SetLocked(true);
    txtSapevi->SetBorderStyle(0);
    txtSapevi->SetForeColor(forms::RGB(0, 128, 0));
    txtSapevi->SetScrollBars(0); // a fixed hint
    txtSapevi->SetText(QStringLiteral(
        "KYKLO CAD ti permette di inserire nel disegno la segnaletica verticale su palina, con la sua freccia "
        "direttrice, e la segnaletica orizzontale lungo un asse; ogni segnale è poi contato nel computo della "
        "segnaletica. Il triangolo di dare precedenza di ogni ingresso è disegnato da solo con i rami."));
    GrowToShowText(*txtSapevi, *FrameSapevi);

    connect(TabStrip1, &forms::Control::Click, this, [this] { CambiaCategoria(); });
    connect(listDWG, &forms::Control::Click, this, [this] { SelezioneVoce(); });
    // The arrows move from the row in txt1; setting the list's index is all they do, and the
    // list's own click handler does the rest.
    connect(cbPrec, &forms::Control::Click, this,
            [this] { listDWG->SetListIndex(IndicePrecedente(txt1->Text().toInt())); });
    connect(cbSucc, &forms::Control::Click, this,
            [this] { listDWG->SetListIndex(IndiceSuccessivo(txt1->Text().toInt(), listDWG->ListCount())); });
    // The "<" buttons step by -1 and the ">" buttons by +1, for the text height and for the symbol
    // scale alike.
    connect(su01, &forms::Control::Click, this, [this] { Spin(txtHtesto, -1); });
    connect(giu01, &forms::Control::Click, this, [this] { Spin(txtHtesto, 1); });
    connect(su02, &forms::Control::Click, this, [this] { Spin(txtSCALA, -1); });
    connect(giu02, &forms::Control::Click, this, [this] { Spin(txtSCALA, 1); });
    int n = 1;
    for (forms::OptionButton* o : {Option01, Option02, Option03, Option04}) {
        // Each handler captures its own number by value, because n goes on changing: Option03
        // writes "3". The number is kept as text, the form in which the stored option is compared
        // at loading.
        const QString numero = QString::number(n++);
        connect(o, &forms::Control::Click, this, [this, numero] { txtOPTdirettrice->SetText(numero); });
    }
    connect(cmdSALVAdefault, &forms::Control::Click, this, [this] {
        try {
            // The three values are given by position: text height, symbol scale, leader model. The
            // source callback below builds the same structure in the same order.
            SalvaOpzioniSegnale({txtHtesto->Text(), txtSCALA->Text(), txtOPTdirettrice->Text()});
            MsgBox(QStringLiteral("Parametri memorizzati correttamente."), vbInformation | vbSystemModal,
                   kApplicazione);
        } catch (const vb::Error& e) {
            Errore(e, QStringLiteral("cmdSALVAdefault"), vbSystemModal);
        }
    });
    connect(cmdCDS, &forms::Control::Click, this, [this] {
        // A caption other than the closed one means that the panel is open, so this click closes
        // it. Caption, width and visibility change together, or the next click would take the
        // wrong branch.
        if (cmdCDS->Caption().trimmed() != kCaptionCDS) {
            FrameCDS->SetVisible(false);
            cmdCDS->SetCaption(kCaptionCDS);
            SetWidth(kLarghezzaStretta);
            cmdCDS->SetToolTipText(QStringLiteral(" Visualizza la sezione dedicata agli articoli del CdS "));
        } else {
            FrameCDS->SetVisible(true);
            SetWidth(kLarghezzaLarga);
            cmdCDS->SetCaption(QStringLiteral("<< &Codice della Strada"));
            cmdCDS->SetToolTipText(QStringLiteral(" Nasconde la sezione dedicata agli articoli del CdS "));
        }
        // Redraws the CAD's active viewport, which 0 stands for in AutoCAD. The panel has already
        // been switched by now, so a failed redraw is ignored.
        try {
            if (DocCAD) DocCAD->Regen(0);
        } catch (const vb::Error&) {
        }
    });
    connect(cbInserisci, &forms::Control::Click, this, [this] { Inserisci(); });
    connect(cmdAGGpalina, &forms::Control::Click, this, [this] { AggiungiAPalina(); });
    connect(cmdHELP, &forms::Control::Click, this, [this] { ApriGuidaPDF(this); });
    connect(cdmESCI, &forms::Control::Click, this, [this] { Unload(); });
    for (forms::TextBox* t : {txtHtesto, txtSCALA}) {
        connect(t, &forms::Control::KeyPress, this, [this, t](int& k) { FiltroTasto(t, k); });
        connect(t, &forms::Control::Validate, this, [this, t](bool& c) { Controlla(t, c); });
    }
    // The insertion reads the boxes as they are now, saved or not.
    SetFonteOpzioniSegnale([] {
        // The callback captures nothing and looks the form up at each call, so it can outlive the
        // form. With no form present it falls back to the stored options.
        KykloCADSEGNALI* f = FormKykloCADSEGNALI.Peek();
        if (!f) return LeggiOpzioniSegnale();
        return OpzioniSegnale{f->txtHtesto->Text(), f->txtSCALA->Text(), f->txtOPTdirettrice->Text()};
    });
}

void KykloCADSEGNALI::OnLoad() {
    try {
        if (DocCAD) modBLOCCHI::CaricaBlocchiSistema(QStringLiteral("_000_KykloCAD_sys.dwg"), 1);
        const OpzioniSegnale o = LeggiOpzioniSegnale();
        forms::OptionButton* opz[] = {Option01, Option02, Option03, Option04};
        // The stored model is a text from "1" to "4". Any other value matches no button, and the
        // choice made in the constructor stands.
        for (int i = 0; i < 4; ++i)
            if (o.ModelloLeader == QString::number(i + 1)) opz[i]->SetValue(true);
        txtHtesto->SetText(o.Htesto);
        txtSCALA->SetText(o.ScalaSimbolo);
        SetCaption(kApplicazione);
        if (AppCAD || !LeggiImpostazione(QStringLiteral("AutoCAD Scelto")).isEmpty()) CollegaCAD();
        SetWidth(kLarghezzaStretta);
        cmdCDS->SetEnabled(false);
        // Pattern and path are set before the tab is selected, because CambiaCategoria, which
        // answers the tab's click, builds the visible list from what FileDWG holds.
        FileDWG->SetPattern(QStringLiteral("*.dwg"));
        FileDWG->SetPath(JoinProgramPath(PercorsoProgramma, QStringLiteral("dwg\\segnali")));
        TabStrip1->SetSelectedItem(1);
    } catch (const vb::Error& e) {
        Errore(e, QStringLiteral("Form_Load"));
    }
}

// Rebuilds the list from nothing: files_ takes all the names of the folder, and VociCategoria
// returns the entries that belong to the current tab.
void KykloCADSEGNALI::RiempiLista() {
    listDWG->Clear();
    files_.clear();
    for (int i = 0; i < FileDWG->ListCount(); ++i) files_ << FileDWG->List(i);
    for (const QString& v : VociCategoria(files_, TabStrip1->SelectedItem())) listDWG->AddItem(v);
}

// Builds the path from the tab and the text of the selected row, so the two must belong together;
// CambiaCategoria refills the list at each change of tab for this reason. With no row selected the
// result is an empty string.
QString KykloCADSEGNALI::PercorsoSelezionato() const {
    const int i = listDWG->ListIndex();
    if (i < 0) return QString();
    return PercorsoVoce(PercorsoProgramma, TabStrip1->SelectedItem(), listDWG->List(i));
}

// Reports its own errors, so a sign that cannot be previewed does not stop the caller, which goes
// on to set captions and buttons.
void KykloCADSEGNALI::VVdwg(const QString& percorso) {
    try {
        AvViewX1->SetSrc(percorso);
        AvViewX1->SetLayout(QStringLiteral("0"));
        AvViewX1->SetBorderStyle(1);
        AvViewX1->SetUserInterface(QStringLiteral("DisableRightClickMenu, DisableFileOpen, DisableMarkupMenu"));
        AvViewX1->SetZoom(QStringLiteral("ZoomAll"));
        // The font folder comes from the running CAD and is a mere extra: if the CAD does not
        // answer, the preview goes on without it, and the outer handler is not reached.
        try {
            if (AppCAD && DocCAD)
                AvViewX1->SetFontPath(DocCAD->Automazione().Application().Path() + QStringLiteral("\\Fonts"));
        } catch (const vb::Error&) {
        }
        AvViewX1->SetView(QStringLiteral("View=( 1, 0)( 0, 1)"));
    } catch (const vb::Error& e) {
        Errore(e, QStringLiteral("VVdwg"));
    }
}

// Three looks come out of the two flags: (true, false) shows the options, (true, true) shows their
// frame covered by the mask, and a false first flag hides the frame together with the preview.
void KykloCADSEGNALI::OpzioniVisibili(bool visibili, bool mascherate) {
    FrameOpzSEGNALE->SetVisible(visibili);
    AvViewX1->SetVisible(visibili);
    txtMASK->SetVisible(visibili && mascherate);
    // The mask shares its parent with the option controls and has to be above them to cover them.
    if (mascherate) txtMASK->raise();
}

void KykloCADSEGNALI::CambiaCategoria() {
    const int tab = TabStrip1->SelectedItem();
    // The new list has no row chosen yet, so both insertions stay off until SelezioneVoce enables
    // them.
    cbInserisci->SetEnabled(false);
    cmdAGGpalina->SetEnabled(false);
    RiempiLista();
    // On tab 6 the look depends on the row, so it is left to SelezioneVoce and OnActivate.
    if (tab != 6) OpzioniVisibili(true, false);
    // Shows the first entry without selecting it; txt1 and the buttons are unaffected.
    if (listDWG->ListCount() > 0) VVdwg(PercorsoVoce(PercorsoProgramma, tab, listDWG->List(0)));
    frameLIBRERIA->SetCaption(QStringLiteral("Libreria segnaletica ") + TabStrip1->Caption(tab));
}

void KykloCADSEGNALI::SelezioneVoce() {
    const int i = listDWG->ListIndex();
    // Nothing is selected, as may happen while the list is being refilled: there is no entry to
    // show.
    if (i < 0) return;
    txt1->SetText(QString::number(i));
    VVdwg(PercorsoSelezionato());
    // Opens the road code page at the anchor worked out from the entry's text, even while the
    // panel is closed, so that the right article is there when it opens.
    WebBrowser1->Navigate(JoinProgramPath(PercorsoProgramma, QStringLiteral("Help\\") + kPaginaCodiceStrada) +
                          QStringLiteral("#") + AncoraArticolo(listDWG->List(i)));
    // Enables everything first; the block for tab 6 then takes back what does not apply. In the
    // opposite order these controls would be enabled again.
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{cmdCDS, txtSCALA, txtHtesto, cbInserisci, cmdAGGpalina})
        c->SetEnabled(true);
    // A horizontal sign cannot be added to a pole. Row 0 offers nothing to insert, so options,
    // preview and insertion go off; from row 1 on the preview is shown and the options are masked.
    if (TabStrip1->SelectedItem() == 6) {
        cmdAGGpalina->SetEnabled(false);
        if (i == 0) {
            OpzioniVisibili(false, false);
            cbInserisci->SetEnabled(false);
        } else {
            OpzioniVisibili(true, true);
        }
    }
    // Gives the focus back to the list, so that the keyboard goes on moving through its rows.
    listDWG->SetFocus();
}

// Sets the look again each time the form becomes active, for example on its return from the CAD.
// With no row selected on tab 6 the index is -1, which differs from 0, so the frame is shown
// masked.
void KykloCADSEGNALI::OnActivate() {
    if (TabStrip1->SelectedItem() == 6)
        OpzioniVisibili(listDWG->ListIndex() != 0, true);
    else
        OpzioniVisibili(true, false);
}

void KykloCADSEGNALI::Spin(forms::TextBox* box, int passo) { box->SetText(PassoOpzione(box->Text(), passo)); }

// Replaces the key in place with the filter's answer, judged against the text the box has before
// the key takes effect.
void KykloCADSEGNALI::FiltroTasto(forms::TextBox* box, int& tasto) {
    tasto = FiltroTastoDecimale(tasto, box->Text(), Separatore());
}

void KykloCADSEGNALI::Controlla(forms::TextBox* box, bool& cancel) {
    // The check may normalise this copy; the box receives it at the end if it has changed. A
    // refused value sets `cancel`, which keeps the user on the box, and leaves its text as typed.
    QString t = box->Text();
    if (!ControllaValoreDecimale(t, Separatore())) {
        MsgBox(QStringLiteral("Attenzione! Valore non valido!"), vbCritical | vbSystemModal, kApplicazione);
        cancel = true;
        box->SetFocus();
        return;
    }
    if (t != box->Text()) box->SetText(t);
}

// Back from the CAD: the click that ends the work there, then the form again.
void KykloCADSEGNALI::TornaDalCAD() {
    try {
        if (DocCAD) DocCAD->Regen(0);
        // The closing click is asked for only if the drawing ended without an error and there is a
        // document to click in.
        if (!ErroreDisegno && DocCAD) {
            const CadDisegno d = CadDisegno::Attivo();
            // Repeats until a point is given: Esc raises kUserCancel and the question comes back,
            // while a click reaches the break.
            for (;;) {
                try {
                    d.u.GetPoint(cad::Variant(), QStringLiteral("Fare click sull'area di disegno per uscire"));
                    break;
                } catch (const vb::Error& e) {
                    // Only the user's cancel asks again: a lost host or an
                    // empty answer queue would ask for ever.
                    if (e.Number() != cad::err::kUserCancel) RichiestaCADFallita(e);
                    // Ends the loop for the other errors when RichiestaCADFallita returns; if that
                    // call raises a vb::Error instead, the outer catch receives it.
                    if (e.Number() != cad::err::kUserCancel) break;
                }
            }
        }
    } catch (const vb::Error& e) {
        traceLog(QStringLiteral("KykloCADSEGNALI %1: %2").arg(e.Number()).arg(e.Description()));
    }
    // Reached after a failed redraw or request too, since the errors above are caught and traced.
    // The CAD window must be disabled before the modal form is back.
    AbilitaFinestraCAD(false);
    // Skipped if the form was unloaded while the CAD was in use; the main form is the owner when
    // it is loaded.
    if (IsLoaded()) Show(forms::vbModal, FormKykloCAD.IsLoaded() ? &FormKykloCAD.Get() : nullptr);
}

void KykloCADSEGNALI::Inserisci() {
    Hide();
    AbilitaFinestraCAD(true);
    try {
        if (AppCAD || hWndCAD) AttivaCAD();
        // Hidden controls keep their state, so the selection can still be read here. The button is
        // enabled by a selection, hence the path is not checked for being empty.
        const QString percorso = PercorsoSelezionato();
        const int tab = TabStrip1->SelectedItem();
        if (tab != 6) {
            modBLOCCHI::InserisciSegnalePalina(percorso);
        } else {
            // For horizontal signs the row's position, not its file, picks the action, so the
            // order of the entries on tab 6 must match AzioneIndiceOrizzontale. The triangles are
            // drawn without using the path, and a row with no action goes straight back to the
            // form.
            switch (AzioneIndiceOrizzontale(listDWG->ListIndex())) {
            case AzioneOrizzontale::SimboloAsse: mod_SGNALETICA_PassPedonali::InserisciSimboloAsse(percorso); break;
            case AzioneOrizzontale::Triangoli: mod_SGNALETICA_PassPedonali::DisegnaTriangoliPrecedenza(); break;
            case AzioneOrizzontale::Nessuna: break;
            }
        }
    } catch (const vb::Error& e) {
        // An exhausted answer queue has been told by the request itself.
        traceLog(QStringLiteral("KykloCADSEGNALI %1: %2").arg(e.Number()).arg(e.Description()));
    }
    // Outside the try, so the form comes back whether the insertion succeeded or raised an error.
    TornaDalCAD();
}

// Follows the same sequence as Inserisci, but adds the sign's symbol alone. It needs no case for
// tab 6, where SelezioneVoce keeps its button off.
void KykloCADSEGNALI::AggiungiAPalina() {
    Hide();
    AbilitaFinestraCAD(true);
    try {
        if (AppCAD || hWndCAD) AttivaCAD();
        modBLOCCHI::InserisciSimboloSegnale(PercorsoSelezionato());
    } catch (const vb::Error& e) {
        traceLog(QStringLiteral("KykloCADSEGNALI %1: %2").arg(e.Number()).arg(e.Description()));
    }
    TornaDalCAD();
}

// TornaDalCAD leaves the CAD window disabled while the form is open; closing the form has to
// enable it again.
void KykloCADSEGNALI::OnUnload(int&) { AbilitaFinestraCAD(true); }

// Records the state as -1 or 0 in the flag shared with the other forms.
void KykloCADSEGNALI::OnTopChanged(bool on) { InPrimoPiano = on ? -1 : 0; }

} // namespace kyklocad
