/*
 * Provides two modal windows of reference material: a picture of the geometric parameters by
 * diameter, and a list of six design hints. Each constructor lays out its window and wires the
 * buttons that close it or open a PDF, while OnLoad sets the caption. The chart window also holds
 * its place on the screen through moveEvent. The two free functions at the end open the windows
 * over a calling form.
 */
#include "cad/tools/KykloCADDMtabella.h"

#include "cad/legs/beta/KykloCADVerificaBETA.h"
#include "cad/session/KykloCAD_Documenti.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/tools/GraficoDM.h"

#include <QMoveEvent>
#include <QPixmap>

namespace kyklocad {

forms::FormRef<KykloCADDMtabella> FormKykloCADDMtabella;
forms::FormRef<KykloCADindicazioniProg> FormKykloCADindicazioniProg;

KykloCADDMtabella::KykloCADDMtabella() : Form(QStringLiteral("KykloCADDMtabella")) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetClientSize(9300 - 90, 7920 - 390);
    Image1 = new forms::Image(this, QStringLiteral("Image1"));
    Image1->Move(0, 0, 9330, 6015);
    Image1->SetStretch(true);
    // The chart is drawn once, when the form is built, and the image box scales it to its own
    // size.
    Image1->SetPicture(QPixmap::fromImage(GraficoDM()));
    cmdCHIUDI = new forms::CommandButton(this, QStringLiteral("cmdCHIUDI"), QStringLiteral("Chiudi"));
    cmdCHIUDI->Move(120, 6120, 1095, 350);
    cmdDM = new forms::CommandButton(this, QStringLiteral("cmdDM"), QStringLiteral("Visualizza D.M. 19.04.06"));
    cmdDM->Move(1320, 6120, 2175, 350);
    FrameSapevi = new forms::Frame(this, QStringLiteral("FrameSapevi"), QStringLiteral("      Sapevi che..."));
    FrameSapevi->Move(0, 6540, 9135, 960);
    FrameSapevi->SetFontBold(true);
    FrameSapevi->SetForeColor(forms::RGB(0, 0, 192));
    txtSapevi = new forms::TextBox(FrameSapevi, QStringLiteral("txtSapevi"), true);
    txtSapevi->Move(360, 300, 7455, 615);
    txtSapevi->SetLocked(true);
    txtSapevi->SetBorderStyle(0);
    txtSapevi->SetForeColor(forms::RGB(0, 128, 0));
    txtSapevi->SetScrollBars(0); // a fixed hint
    // The closing line feed adds an empty line to the text, which is in place before the box is
    // fitted to it.
    txtSapevi->SetText(
        QStringLiteral("KYKLO CAD ti offre un supporto tecnico-normativo durante tutte le fasi di progettazione "
                       "della rotatoria.  Guarda i filmati dimostrativi oppure contattaci per concordare una "
                       "'DEMO ON LINE' personalizzata.") +
        QChar(10));
    GrowToShowText(*txtSapevi, *FrameSapevi);
    connect(cmdCHIUDI, &forms::Control::Click, this, [this] { Unload(); });
    connect(cmdDM, &forms::Control::Click, this, [this] { ApriDecretoPDF(this); });
}

void KykloCADDMtabella::OnLoad() {
    SetCaption(kApplicazione + QStringLiteral(" - Parametri geometrici D.M. 19.04.06"));
}

void KykloCADDMtabella::OnTopChanged(bool on) { InPrimoPiano = on ? -1 : 0; }

// The table stays where it opened: a drag by its title bar is put back.
void KykloCADDMtabella::moveEvent(QMoveEvent* e) {
    // The base class handles the event first, whatever is decided below.
    Form::moveEvent(e);
    // Moves that come before the window is visible belong to its placing and must not fix the
    // reference position.
    if (!isVisible()) return;
    // The first move seen while visible sets the place to keep for the life of this object. If
    // that is (200, 100) and a drag then brings the window to (250, 100), the branch below moves
    // it back to (200, 100).
    if (!posto_) {
        posto_ = true;
        posizione_ = pos();
    } else if (pos() != posizione_) {
        // This raises another move event, but there pos() equals posizione_, so the recursion
        // stops after one step.
        move(posizione_);
    }
}

KykloCADindicazioniProg::KykloCADindicazioniProg() : Form(QStringLiteral("KykloCADindicazioniProg")) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetClientSize(4680, 4065);
    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"), QStringLiteral("Indicazioni progettuali"));
    Frame1->Move(120, 120, 4455, 3375);
    Frame1->SetFontBold(true);
    Frame1->SetForeColor(forms::RGB(0, 0, 255));
    Label1 = new forms::Label(Frame1, QStringLiteral("Label1"), IntestazioneSuggerimentiBeta());
    Label1->Move(120, 360, 3975, 735);
    Label1->SetWordWrap(true);
    // Label1 is the heading, so the rows are named from Label2 to Label7. They start at 1080 and
    // go down by 360: the last is at 1080 + 5 * 360 = 2880 and ends at 3135, within the frame's
    // 3375. SuggerimentiBeta() must supply at least six texts.
    for (int i = 0; i < 6; ++i) {
        Righe[i] = new forms::Label(Frame1, QStringLiteral("Label%1").arg(i + 2), SuggerimentiBeta()[i]);
        Righe[i]->Move(240, 1080 + 360 * i, 4100, 255);
    }
    cmdCHIUDI = new forms::CommandButton(this, QStringLiteral("cmdCHIUDI"), QStringLiteral("Chiudi"));
    cmdCHIUDI->Move(120, 3600, 1215, 350);
    cmdHELP = new forms::CommandButton(this, QStringLiteral("cmdHELP"), QStringLiteral("?"));
    cmdHELP->Move(1440, 3600, 1095, 350);
    cmdHELP->SetToolTipText(QStringLiteral(" Avvia la guida KykloCAD in formato PDF "));
    connect(cmdCHIUDI, &forms::Control::Click, this, [this] { Unload(); });
    connect(cmdHELP, &forms::Control::Click, this, [this] { ApriGuidaPDF(this); });
}

void KykloCADindicazioniProg::OnLoad() { SetCaption(kApplicazione); }
// Asks for the topmost state at each activation, not just at loading.
void KykloCADindicazioniProg::OnActivate() { SetOnTop(true); }
void KykloCADindicazioniProg::OnTopChanged(bool on) { InPrimoPiano = on ? -1 : 0; }

// The caller is passed by address as the owner, so it has to stay alive while the table is open.
void MostraTabellaDMStrumenti(forms::Form& chiamante) { FormKykloCADDMtabella->Show(forms::vbModal, &chiamante); }

void MostraIndicazioniProg(forms::Form& chiamante) { FormKykloCADindicazioniProg->Show(forms::vbModal, &chiamante); }

} // namespace kyklocad
