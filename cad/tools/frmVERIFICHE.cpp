/*
 * Builds the checks window entirely in code and drives it from five menu buttons. The constructor
 * creates the controls and their connections, while OnInitialize loads the pictures and the first
 * browser page. Three of the buttons go through MostraPannello, which keeps one of three stacked
 * frames visible and sends the browser to the matching help page; the others call the table and
 * PDF functions. Files are looked up under PercorsoProgramma. The window also touches state
 * outside itself: OnTopChanged records the topmost state in InPrimoPiano, and OnUnload gives the
 * CAD window back.
 */
#include "cad/tools/frmVERIFICHE.h"

#include "cad/session/KykloCAD_Documenti.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/tools/KykloCADDMtabella.h"

#include "common/paths.h"

namespace kyklocad {

forms::FormRef<frmVERIFICHE> FormfrmVERIFICHE;

namespace {

// The pictures are installed as PNG under the names the form knows.
void Immagine(forms::Image& img, const QString& nome) {
    QString f = JoinProgramPath(PercorsoProgramma, QStringLiteral("Image\\") + nome);
    // The fallback swaps the last four characters, so "beta.gif" becomes "beta.png". A GIF that is
    // present wins over the PNG, and the extension matches in either case.
    if (!EsisteFile(f) && f.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive))
        f = f.left(f.size() - 4) + QStringLiteral(".png");
    // With neither file on disk nothing is loaded and no error is raised, so the control keeps
    // whatever it showed before.
    if (EsisteFile(f)) img.LoadPicture(f);
}

QString Pagina(const QString& nome) { return JoinProgramPath(PercorsoProgramma, QStringLiteral("help\\") + nome); }

// Makes one menu button; only the height y differs in placing, since x and size are fixed here.
// The name is read as Latin-1, while the caption and tip come as QString because they may hold
// accented letters.
forms::CommandButton* Voce(QWidget* p, const char* nome, const QString& testo, int y, const QString& tip) {
    auto* b = new forms::CommandButton(p, QString::fromLatin1(nome), testo);
    // The width of the menu, so that "Capacità e LOS" has room.
    b->Move(90, y, 1500, 360);
    b->SetToolTipText(tip);
    return b;
}

} // namespace

frmVERIFICHE::frmVERIFICHE() : Form(QStringLiteral("frmVERIFICHE")) {
    // CustomizeWindowHint turns off the default decorations, leaving a title and a close button
    // without minimise or maximise. The call replaces the whole set of flags, so repeating it
    // after SetOnTop could drop the topmost state.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetClientSize(11100, 4410);
    FrameMenu = new forms::Frame(this, QStringLiteral("FrameMenu"), QStringLiteral("Menu"));
    FrameMenu->Move(120, 240 - 120, 1680, 3600);
    cmdDEFLESSIONE = Voce(FrameMenu, "cmdDEFLESSIONE", QStringLiteral("Deflessione"), 240,
                          QStringLiteral("Visualizza verifica della deflessione (estratto DM 19.04.06)"));
    cmdVISIBILITA = Voce(FrameMenu, "cmdVISIBILITA", QStringLiteral("Visibilità"), 720,
                         QStringLiteral("Visualizza verifica della visibilità (estratto DM 19.04.06)"));
    cmdCAPACITA = Voce(FrameMenu, "cmdCAPACITA", QStringLiteral("Capacità e LOS"), 1320,
                       QStringLiteral("Visualizza verifica della Capacità e LOS (estratto DM 19.04.06)"));
    cdSuggerimento =
        Voce(FrameMenu, "cdSuggerimento", QStringLiteral("Geometria"), 2400,
             QStringLiteral("Visualizza tabella parametri geometrici richiesti dalla normativa (DM 19.04.06)"));
    cmDMpdf = Voce(FrameMenu, "cmDMpdf", QStringLiteral("Visualizza D.M."), 3000,
                   QStringLiteral("Visualizza D.M.19-04-2006 in PDF"));

    FrameDeflessione = new forms::Frame(this, QStringLiteral("FrameDeflessione"),
                                        QStringLiteral(" D.M. 19.04.06 - Fig.11: Angolo di deflessione \"Beta\""));
    // The deflection, visibility and capacity frames share this same rectangle, so they must never
    // be visible together. Its right edge is 1920 + 4800 = 6720, which leaves 120 before FrameDM
    // at 6840.
    FrameDeflessione->Move(1920, 120, 4800, 3600);
    ImgDEFLESSIONE = new forms::Image(FrameDeflessione, QStringLiteral("ImgDEFLESSIONE"));
    ImgDEFLESSIONE->Move(120, 240, 4560, 3240);
    ImgDEFLESSIONE->SetStretch(true);
    FrameVisibilita = new forms::Frame(this, QStringLiteral("FrameVisibilita"),
                                       QStringLiteral("D.M. 19.04.06 - Fig. 12: Campo di visibilità rotatoria"));
    FrameVisibilita->Move(1920, 120, 4800, 3600);
    ImgVISIBILITA = new forms::Image(FrameVisibilita, QStringLiteral("ImgVISIBILITA"));
    ImgVISIBILITA->Move(120, 240, 4560, 3240);
    ImgVISIBILITA->SetStretch(true);
    FrameCapacita = new forms::Frame(this, QStringLiteral("FrameCapacita"),
                                     QStringLiteral("D.M. 19.04.06 - Dimensionamento e verifica prestazionale"));
    FrameCapacita->Move(1920, 120, 4800, 3600);
    lblKyklo = new forms::Label(
        FrameCapacita, QStringLiteral("lblKyklo"),
        QStringLiteral("KYKLO 2014 verifica la capacità della rotatoria: per ogni ingresso e per ogni intervallo di "
                       "tempo calcola capacità, grado di saturazione, lunghezza della coda, ritardo medio e livello "
                       "di servizio, con il modello TRL/Kimber, sui dati del progetto disegnato con KykloCAD."));
    lblKyklo->Move(240, 360, 4440, 1560);
    lblKyklo->SetWordWrap(true);
    ImgKyklo = new forms::Image(FrameCapacita, QStringLiteral("ImgKyklo"));
    // Starts 60 below the label, which ends at 360 + 1560 = 1920, and to the right of the Info
    // button, which ends at 240 + 720 = 960. A longer text needs all three moved.
    ImgKyklo->Move(1200, 1980, 2760, 1400);
    ImgKyklo->SetStretch(true);
    cbINFOKYKLO = new forms::CommandButton(FrameCapacita, QStringLiteral("cbINFOKYKLO"), QStringLiteral("Info"));
    cbINFOKYKLO->Move(240, 3000, 720, 360);

    FrameDM = new forms::Frame(this, QStringLiteral("FrameDM"), QStringLiteral("D.M. 19.04.06"));
    FrameDM->Move(6840, 120, 4200, 3600);
    WebBrowser1 = new forms::WebBrowser(FrameDM, QStringLiteral("WebBrowser1"));
    WebBrowser1->Move(60, 240, 4080, 3300);
    cbHelp = new forms::CommandButton(this, QStringLiteral("cbHelp"), QStringLiteral("?"));
    cbHelp->Move(8760, 3900, 1120, 360);
    cbHelp->SetToolTipText(QStringLiteral(" Avvia la guida KykloCAD in formato PDF "));
    cbAnnulla = new forms::CommandButton(this, QStringLiteral("cbAnnulla"), QStringLiteral("Chiudi"));
    cbAnnulla->Move(9840, 3900, 1120, 360);
    cbAnnulla->SetToolTipText(QStringLiteral("Chiude l'applicazione"));
    // Before a choice the deflection panel shows.
    FrameVisibilita->SetVisible(false);
    FrameCapacita->SetVisible(false);

    connect(cmdDEFLESSIONE, &forms::Control::Click, this, [this] { MostraPannello(Pannello::Deflessione); });
    connect(cmdVISIBILITA, &forms::Control::Click, this, [this] { MostraPannello(Pannello::Visibilita); });
    connect(cmdCAPACITA, &forms::Control::Click, this, [this] { MostraPannello(Pannello::Capacita); });
    connect(cdSuggerimento, &forms::Control::Click, this, [this] {
        // The form gives up its topmost place while the table function runs, as it would otherwise
        // stay above other windows, and takes it back once the call returns.
        SetOnTop(false);
        MostraTabellaDMStrumenti(*this);
        SetOnTop(true);
    });
    connect(cmDMpdf, &forms::Control::Click, this, [this] { ApriDecretoPDF(this); });
    connect(cbINFOKYKLO, &forms::Control::Click, this, [this] { ApriDepliantPDF(this); });
    connect(cbHelp, &forms::Control::Click, this, [this] { ApriGuidaPDF(this); });
    connect(cbAnnulla, &forms::Control::Click, this, [this] { Unload(); });
}

void frmVERIFICHE::OnInitialize() {
    Immagine(*ImgDEFLESSIONE, QStringLiteral("beta.gif"));
    Immagine(*ImgVISIBILITA, QStringLiteral("visibilita.gif"));
    Immagine(*ImgKyklo, QStringLiteral("_4_.gif"));
    // The browser starts on this page even though the deflection frame is already visible;
    // beta.htm comes only when its button is clicked.
    WebBrowser1->Navigate(Pagina(QStringLiteral("vuoto.htm")));
    SetCaption(kApplicazione + QStringLiteral(" - Verifiche D.M. 19.04.2006"));
}

// Each frame is compared with p, so showing one hides the other two. A new Pannello value needs
// its own frame line and its own case, as the switch has no default.
void frmVERIFICHE::MostraPannello(Pannello p) {
    FrameDeflessione->SetVisible(p == Pannello::Deflessione);
    FrameVisibilita->SetVisible(p == Pannello::Visibilita);
    FrameCapacita->SetVisible(p == Pannello::Capacita);
    switch (p) {
    case Pannello::Deflessione:
        WebBrowser1->Navigate(Pagina(QStringLiteral("beta.htm")));
        Immagine(*ImgDEFLESSIONE, QStringLiteral("beta.gif"));
        break;
    case Pannello::Visibilita:
        WebBrowser1->Navigate(Pagina(QStringLiteral("visibilita.htm")));
        Immagine(*ImgVISIBILITA, QStringLiteral("visibilita.gif"));
        break;
    // No picture is reloaded here: ImgKyklo keeps the one set in OnInitialize.
    case Pannello::Capacita: WebBrowser1->Navigate(Pagina(QStringLiteral("capacita.htm"))); break;
    }
}

// Closed in any way, the CAD window is enabled again.
void frmVERIFICHE::OnUnload(int&) { AbilitaFinestraCAD(true); }
void frmVERIFICHE::OnTerminate() {}
// The flag is -1 for on and 0 for off, the Visual Basic form of True and False, so test it against
// zero and not against 1.
void frmVERIFICHE::OnTopChanged(bool on) { InPrimoPiano = on ? -1 : 0; }

} // namespace kyklocad
