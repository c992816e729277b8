/*
 * Runs a dialog that lists the drawings of one folder, previews the one picked and inserts it in
 * the CAD drawing at a chosen scale. The constructor builds the controls and wires their events;
 * OnLoad then connects to the CAD, proposes a scale and fills the list. A click on a row drives
 * the rest: it stores the row's index in txt1, where the two arrow buttons read it, enables the
 * scale and the insertion, and loads the preview. Inserisci hides the form while the user works in
 * the CAD and then shows it again.
 */
#include "cad/tools/KykloCADBLOCCHI.h"

#include "cad/session/KykloCAD.h"
#include "cad/session/KykloCAD_Documenti.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/tools/ArchivioSegnali.h"
#include "cad/tools/modBLOCCHI.h"
#include "cad/wizard/modCONTROLLO.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/regional.h"

#include <QListWidget>

namespace kyklocad {

forms::FormRef<KykloCADBLOCCHI> FormKykloCADBLOCCHI;

namespace {

// Called from the catch blocks at the edge of an event handler: Qt does not support exceptions
// that leave a slot, so a vb::Error is turned into a message there.
void Errore(const vb::Error& e) {
    MsgBox(QStringLiteral("Attenzione, ") + QString::number(e.Number()) + QStringLiteral(" : ") + e.Description(),
           vbCritical, kApplicazione);
}

// Besides returning the separator it refreshes two shared globals: with a decimal "." the wrong
// separator becomes ",", with any other it becomes ".". Each key press and each validation calls
// it, so both work on the format as it is at that moment.
QChar Separatore() {
    SeparatoreDecimale = QString(ProgramSeparators().decimal);
    SeparatoreErrato = SeparatoreDecimale == u"." ? QStringLiteral(",") : QStringLiteral(".");
    return ProgramSeparators().decimal;
}

} // namespace

KykloCADBLOCCHI::KykloCADBLOCCHI() : Form(QStringLiteral("KykloCADBLOCCHI")) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetClientSize(9600, 6600);
    FrameLibreria =
        new forms::Frame(this, QStringLiteral("FrameLibreria"), QStringLiteral("Libreria particolari costruttivi"));
    FrameLibreria->Move(120, 120, 4080, 4560);
    FileDWG = new forms::FileListBox(FrameLibreria, QStringLiteral("FileDWG"));
    FileDWG->Move(120, 300, 3840, 4140);
    // Each detail's whole file name, on two lines where it is long.
    if (auto* lista = qobject_cast<QListWidget*>(FileDWG->Inner())) {
        lista->setWordWrap(true);
        lista->setUniformItemSizes(false);
        lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    FileDWG->SetPattern(QStringLiteral("*.dwg"));
    txt1 = new forms::TextBox(this, QStringLiteral("txt1"));
    // A hidden store for the current row, kept as text. Until the first click the arrows start
    // from this 1, not from the list's own selection.
    txt1->SetText(QStringLiteral("1"));
    txt1->SetVisible(false);

    FrameAnteprima = new forms::Frame(this, QStringLiteral("FrameAnteprima"), QStringLiteral("Anteprima"));
    FrameAnteprima->Move(4320, 120, 5160, 4560);
    AvViewX1 = new forms::BlockPreview(FrameAnteprima, QStringLiteral("AvViewX1"));
    AvViewX1->Move(120, 300, 4920, 3540);
    AvViewX1->SetToolTipText(
        QStringLiteral("Anteprima particolare costruttivo. (Utilizzare la rotella e il tasto dx del "
                       "mouse per eseguire lo zoom del particolare)"));
    Text2 = new forms::TextBox(FrameAnteprima, QStringLiteral("Text2"));
    Text2->Move(120, 3800, 4920, 60);
    Text3 = new forms::TextBox(FrameAnteprima, QStringLiteral("Text3"));
    Text3->Move(5000, 300, 60, 3540);
    // Two thin strips in the colour of the frame that overlap the edges of the preview: its bottom
    // is at 300 + 3540 = 3840 and Text2 starts at 3800, its right side is at 120 + 4920 = 5040 and
    // Text3 starts at 5000. Moving or resizing AvViewX1 means moving them too.
    for (forms::TextBox* t : {Text2, Text3}) {
        t->SetBorderStyle(0);
        t->SetBackColor(forms::vbButtonFace);
        t->SetEnabled(false);
    }
    cbPrec = new forms::CommandButton(FrameAnteprima, QStringLiteral("cbPrec"), QStringLiteral("<"));
    cbPrec->Move(120, 3960, 495, 375);
    cbSucc = new forms::CommandButton(FrameAnteprima, QStringLiteral("cbSucc"), QStringLiteral(">"));
    cbSucc->Move(660, 3960, 495, 375);
    Label3 = new forms::Label(
        FrameAnteprima, QStringLiteral("Label3"),
        QStringLiteral("Utilizzare la rotella (e il menu tasto dx ) del mouse per eseguire lo zoom del particolare"));
    Label3->Move(1260, 3940, 3780, 480);
    Label3->SetWordWrap(true);

    FrameScala = new forms::Frame(this, QStringLiteral("FrameScala"), QStringLiteral("Scala inserimento"));
    FrameScala->Move(120, 4740, 4080, 660);
    Label1 = new forms::Label(FrameScala, QStringLiteral("Label1"), QStringLiteral("1 mm  = "));
    Label1->Move(240, 300, 900, 255);
    txtSCALA = new forms::TextBox(FrameScala, QStringLiteral("txtSCALA"));
    txtSCALA->Move(1140, 260, 1200, 315);
    // Holds until OnLoad writes the scale that suits the drawing's unit.
    txtSCALA->SetText(QStringLiteral("1"));
    txtSCALA->SetAlignment(forms::vbCenter);
    txtSCALA->SetEnabled(false);
    Label2 = new forms::Label(FrameScala, QStringLiteral("Label2"), QStringLiteral("Unità"));
    Label2->Move(2460, 300, 900, 255);

    cbInserisci = new forms::CommandButton(this, QStringLiteral("cbInserisci"), QStringLiteral("Inserisci"));
    cbInserisci->Move(4320, 4860, 1500, 375);
    cbInserisci->SetToolTipText(
        QStringLiteral("Inserisce nel disegno corrente il particolare costruttivo selezionato"));
    // Stays off, like the scale box, until a row is clicked, since there is no file to insert
    // before that.
    cbInserisci->SetEnabled(false);
    cmdHELP = new forms::CommandButton(this, QStringLiteral("cmdHELP"), QStringLiteral("?"));
    cmdHELP->Move(5940, 4860, 500, 375);
    cmdHELP->SetToolTipText(QStringLiteral(" Avvia la guida KykloCAD in formato PDF "));
    cdmESCI = new forms::CommandButton(this, QStringLiteral("cdmESCI"), QStringLiteral("Chiudi"));
    cdmESCI->Move(7980, 4860, 1500, 375);
    cdmESCI->SetToolTipText(QStringLiteral("Chiude l'applicazione"));

    FrameSapevi = new forms::Frame(this, QStringLiteral("FrameSapevi"), QStringLiteral("      Sapevi che..."));
    FrameSapevi->Move(120, 5460, 9360, 1020);
    FrameSapevi->SetFontBold(true);
    Text4 = new forms::TextBox(FrameSapevi, QStringLiteral("Text4"), true);
    Text4->Move(360, 300, 8880, 615);
    Text4->SetLocked(true);
    Text4->SetBorderStyle(0);
    Text4->SetForeColor(forms::RGB(0, 128, 0));
    Text4->SetScrollBars(0); // a fixed hint
    Text4->SetText(
        QStringLiteral("KYKLO CAD ti permette di inserire nel tuo progetto particolari costruttivi completi "
                       "già preparati.  Guarda i filmati dimostrativi oppure contattaci per concordare una "
                       "'DEMO ON LINE' personalizzata."));
    GrowToShowText(*Text4, *FrameSapevi);

    connect(FileDWG, &forms::Control::Click, this, [this] {
        try {
            const int i = FileDWG->ListIndex();
            // A negative index means that no row is selected: txt1 keeps the last row and the
            // buttons stay as they are.
            if (i < 0) return;
            txt1->SetText(QString::number(i));
            txtSCALA->SetEnabled(true);
            cbInserisci->SetEnabled(true);
            Anteprima(JoinProgramPath(PercorsoProgramma, QStringLiteral("dwg\\particolari\\") + FileDWG->List(i)));
        } catch (const vb::Error& e) {
            Errore(e);
        }
    });
    // An empty library leaves nothing to select.
    connect(cbPrec, &forms::Control::Click, this, [this] {
        // The step starts from the row stored in txt1, which the click handler writes.
        if (FileDWG->ListCount() > 0) FileDWG->SetListIndex(IndicePrecedente(txt1->Text().toInt()));
    });
    connect(cbSucc, &forms::Control::Click, this, [this] {
        if (FileDWG->ListCount() > 0)
            FileDWG->SetListIndex(IndiceSuccessivo(txt1->Text().toInt(), FileDWG->ListCount()));
    });
    connect(cbInserisci, &forms::Control::Click, this, [this] { Inserisci(); });
    connect(cmdHELP, &forms::Control::Click, this, [this] { ApriGuidaPDF(this); });
    connect(cdmESCI, &forms::Control::Click, this, [this] { Unload(); });
    // The key code comes by reference: what the filter returns replaces the key typed. The filter
    // also gets the text already in the box, so it can judge the key against it.
    connect(txtSCALA, &forms::Control::KeyPress, this,
            [this](int& k) { k = FiltroTastoDecimale(k, txtSCALA->Text(), Separatore()); });
    connect(txtSCALA, &forms::Control::Validate, this, [this](bool& cancel) {
        // The check works on a copy that it may rewrite, so the box is untouched while the value
        // is being judged.
        QString t = txtSCALA->Text();
        // An empty box has no value: refused as a 0.
        if (!ControllaValoreDecimale(t, Separatore())) {
            MsgBox(QStringLiteral("Attenzione! Valore non valido!"), vbCritical | vbSystemModal, kApplicazione);
            cancel = true;
            txtSCALA->SetFocus();
            return;
        }
        // Writes back only a text that the check has changed, which spares the box a needless
        // update.
        if (t != txtSCALA->Text()) txtSCALA->SetText(t);
    });
}

void KykloCADBLOCCHI::OnLoad() {
    try {
        if (DocCAD) modBLOCCHI::CaricaBlocchiSistema(QStringLiteral("_000_KykloCAD_sys.dwg"), 1);
        SetCaption(kApplicazione + QStringLiteral(" - Archivio Particolari"));
        // Connects when the CAD is already attached or one was chosen in the settings. Otherwise
        // the form opens without it, and the library can still be browsed.
        if (AppCAD || !LeggiImpostazione(QStringLiteral("AutoCAD Scelto")).isEmpty()) CollegaCAD();
        // The details are drawn in millimetres: they come in at their size
        // in the drawing's unit.
        int unita = 0;
        // INSUNITS is AutoCAD's code for the drawing's insertion unit: 0 is unitless, 4
        // millimetres, 6 metres. Without a document, or when the reading fails, the code stays 0.
        // The inner try keeps such a failure from skipping the filling of the list further down.
        if (DocCAD) {
            try {
                unita = DocCAD->GetVariable(QStringLiteral("INSUNITS")).toInt();
            } catch (const vb::Error& e) {
                traceLog(QStringLiteral("KykloCADBLOCCHI INSUNITS: ") + e.Description());
            }
        }
        txtSCALA->SetText(TestoNumero(modBLOCCHI::ScalaParticolarePredefinita(unita)));
        // The attribute filters are set before the path, so that the count read after it already
        // follows them: hidden files stay out, read-only ones are listed.
        FileDWG->SetArchive(true);
        FileDWG->SetNormal(true);
        FileDWG->SetReadOnly(true);
        FileDWG->SetHidden(false);
        FileDWG->SetPath(JoinProgramPath(PercorsoProgramma, QStringLiteral("dwg\\particolari")));
        // Previews the first file without selecting its row, so the insertion still waits for a
        // click.
        if (FileDWG->ListCount() > 0)
            Anteprima(JoinProgramPath(PercorsoProgramma, QStringLiteral("dwg\\particolari\\") + FileDWG->List(0)));
    } catch (const vb::Error& e) {
        Errore(e);
    }
}

// Gives the viewer the file and then the same display settings again for each file. It catches
// nothing itself: the click handler and OnLoad both call it inside their own try.
void KykloCADBLOCCHI::Anteprima(const QString& percorso) {
    AvViewX1->SetSrc(percorso);
    AvViewX1->SetLayout(QStringLiteral("0"));
    AvViewX1->SetBorderStyle(1);
    AvViewX1->SetUserInterface(QStringLiteral("DisableRightClickMenu, DisableFileOpen, DisableMarkupMenu"));
    AvViewX1->SetZoom(QStringLiteral("ZoomAll"));
    AvViewX1->SetView(QStringLiteral("View=( 1, 0)( 0, 1)"));
}

void KykloCADBLOCCHI::Inserisci() {
    try {
        const int i = FileDWG->ListIndex();
        // Leaves before Hide, so there is no window state to restore on this path.
        if (i < 0) return;
        const QString percorso =
            JoinProgramPath(PercorsoProgramma, QStringLiteral("dwg\\particolari\\") + FileDWG->List(i));
        // Path and scale are taken while the form is still in use, before the CAD gets control.
        const QString scala = txtSCALA->Text();
        // The form is modal and would stand in the way of picking a point, so it steps aside and
        // the CAD window is enabled before the insertion starts.
        Hide();
        AbilitaFinestraCAD(true);
        if (AppCAD || hWndCAD) AttivaCAD();
        modBLOCCHI::InserisciParticolare(percorso, scala);
    } catch (const vb::Error& e) {
        Errore(e);
    }
    // Placed after the try, so the CAD window is disabled again and the form comes back after a
    // failed insertion as well as after a good one.
    AbilitaFinestraCAD(false);
    // The form may have been unloaded in the meantime, and is then not shown. Its owner is the
    // main form if that is loaded, otherwise none.
    if (IsLoaded()) Show(forms::vbModal, FormKykloCAD.IsLoaded() ? &FormKykloCAD.Get() : nullptr);
}

// Inserisci leaves the CAD window disabled when the form returns; without this call it would stay
// so after closing. The cancel argument is not touched, so the closing goes ahead.
void KykloCADBLOCCHI::OnUnload(int&) { AbilitaFinestraCAD(true); }

// Keeps the topmost state in the shared flag as -1 for true and 0 for false, the Visual Basic
// convention.
void KykloCADBLOCCHI::OnTopChanged(bool on) { InPrimoPiano = on ? -1 : 0; }

} // namespace kyklocad
