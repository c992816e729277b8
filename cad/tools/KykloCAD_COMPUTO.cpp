/*
 * Runs the dialog that counts the road signs of a drawing and exports the count. A count first
 * empties tabella_ and the grid through ImpostaGriglia, then a free counting function fills
 * tabella_, and Risultato copies it to the grid and decides whether export is allowed. The export
 * then works from tabella_ or hands over to the Excel and Word modules. The dialog shares the CAD
 * session (AppCAD, DocCAD, hWndCAD) with other code, so a lost session is reported back, and the
 * CAD window is enabled and disabled around a user selection.
 */
#include "cad/tools/KykloCAD_COMPUTO.h"

#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/Classe_Eventi.h"
#include "cad/session/KykloCAD.h"
#include "cad/session/KykloCAD_Documenti.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/tools/ComputoCAD.h"
#include "cad/tools/modEXCELlink.h"
#include "cad/tools/modWORD.h"
#include "platform/cad/errors.h"
#include "platform/office/desktopopen.h"
#include "platform/system/waits.h"

#include "common/atomicfile.h"
#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vbdate.h"

#include <QDir>

#include <algorithm>

namespace kyklocad {

forms::FormRef<KykloCAD_COMPUTO> FormKykloCAD_COMPUTO;

namespace {

const QString kImposta = QStringLiteral("Impostare le Opzioni per eseguire il computo");
const QString kNessunKyklo = QStringLiteral("Attenzione! non ci sono blocchi 'KykloCAD' nel disegno.");
const QString kNessuno = QStringLiteral("Attenzione! non ci sono blocchi nel disegno.");

// Errors are swallowed here because the redraw is a courtesy: by the time it runs the count is
// done, and a CAD that refuses to redraw must not spoil the result on show.
void Regen() {
    try {
        if (DocCAD) DocCAD->Regen(0);
    } catch (const vb::Error&) {
    }
}

} // namespace

KykloCAD_COMPUTO::KykloCAD_COMPUTO() : Form(QStringLiteral("KykloCAD_COMPUTO")) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetClientSize(9945 - 90, 5475 - 390);
    FrameComputo = new forms::Frame(this, QStringLiteral("FrameComputo"), QStringLiteral(" Computo Segnaletica "));
    FrameComputo->Move(120, 120, 7095, 3495);
    gridBL = new forms::MSFlexGrid(FrameComputo, QStringLiteral("gridBL"));
    gridBL->Move(120, 360, 6735, 2655);
    lbRisultato = new forms::Label(FrameComputo, QStringLiteral("lbRisultato"), kImposta);
    lbRisultato->Move(240, 3120, 6495, 255);
    FrameOpzioni = new forms::Frame(this, QStringLiteral("FrameOpzioni"), QStringLiteral("Opzioni"));
    FrameOpzioni->Move(7320, 120, 2535, 3495);
    lblModo = new forms::Label(FrameOpzioni, QStringLiteral("lblModo"), QStringLiteral("Modalità computo:"));
    lblModo->Move(240, 480, 2055, 255);
    comboCONTA = new forms::ComboBox(FrameOpzioni, QStringLiteral("comboCONTA"));
    comboCONTA->Move(240, 720, 2055, 315);
    comboCONTA->SetToolTipText(QStringLiteral("Opzioni modalità di computo"));
    cmdSELfinestra = new forms::CommandButton(FrameOpzioni, QStringLiteral("cmdSELfinestra"),
                                              QStringLiteral("Seleziona Finestra >"));
    cmdSELfinestra->Move(240, 1200, 2055, 375);
    cmdSELfinestra->SetToolTipText(
        QStringLiteral("Attiva Autocad per la selezione diretta sul disegno (per finestra o per singola selezione)"));
    lblFormato = new forms::Label(FrameOpzioni, QStringLiteral("lblFormato"), QStringLiteral("Formato esportazione"));
    lblFormato->Move(240, 2160, 2055, 255);
    comboESPORTA = new forms::ComboBox(FrameOpzioni, QStringLiteral("comboESPORTA"));
    comboESPORTA->Move(240, 2400, 2055, 315);
    comboESPORTA->SetToolTipText(QStringLiteral("Opzioni formato esportazione computo"));
    cmdCONTA = new forms::CommandButton(this, QStringLiteral("cmdCONTA"), QStringLiteral("Conta"));
    cmdCONTA->Move(240, 3720, 1575, 350);
    cmdCONTA->SetToolTipText(
        QStringLiteral("Esegue il conteggio della segnaletica stradale in base alle opzioni scelte"));
    cmdEXPORT = new forms::CommandButton(this, QStringLiteral("cmdEXPORT"), QStringLiteral("Esporta"));
    cmdEXPORT->Move(1920, 3720, 1575, 350);
    cmdEXPORT->SetToolTipText(QStringLiteral("Esporta il computo della segnaletica in base alle opzioni scelte"));
    cmdHELP = new forms::CommandButton(this, QStringLiteral("cmdHELP"), QStringLiteral("?"));
    cmdHELP->Move(5640, 3720, 1575, 350);
    cmdHELP->SetToolTipText(QStringLiteral(" Avvia la guida KykloCAD in formato PDF "));
    cmd = new forms::CommandButton(this, QStringLiteral("cmd"), QStringLiteral("Chiudi"));
    cmd->Move(8280, 3720, 1575, 350);
    cmd->SetToolTipText(QStringLiteral("Chiude l'applicazione"));
    FrameSapevi = new forms::Frame(this, QStringLiteral("FrameSapevi"), QStringLiteral("      Sapevi che..."));
    FrameSapevi->Move(120, 4200, 9735, 1020);
    FrameSapevi->SetFontBold(true);
    FrameSapevi->SetForeColor(forms::RGB(0, 0, 192));
    txtSapevi = new forms::TextBox(FrameSapevi, QStringLiteral("txtSapevi"), true);
    txtSapevi->Move(360, 360, 9015, 615);
    txtSapevi->SetLocked(true);
    txtSapevi->SetBorderStyle(0);
    txtSapevi->SetForeColor(forms::RGB(0, 128, 0));
    txtSapevi->SetScrollBars(0); // a fixed hint
    txtSapevi->SetText(QStringLiteral(
        "KYKLO CAD ti permette di eseguire il computo della segnaletica disegnata esportando direttamente in EXCEL, "
        "WORD o BLOCCO NOTE? Il computo conta ogni segnale inserito dalla libreria, sull'intero disegno o su una "
        "selezione."));
    // Comes after SetText, since the growth is worked out from the text the box holds at that
    // moment.
    GrowToShowText(*txtSapevi, *FrameSapevi);

    // Index 1 is "Selezione utente" by the order in which ImpostaGriglia adds the entries.
    // Reordering the list there means changing the index here and in the two count methods.
    connect(comboCONTA, &forms::Control::Click, this,
            [this] { cmdSELfinestra->SetVisible(comboCONTA->ListIndex() == 1); });
    connect(cmdCONTA, &forms::Control::Click, this, [this] { ContaInteroDisegno(); });
    connect(cmdSELfinestra, &forms::Control::Click, this, [this] { ContaSelezione(); });
    connect(cmdEXPORT, &forms::Control::Click, this, [this] { Esporta(); });
    connect(cmdHELP, &forms::Control::Click, this, [this] { ApriGuidaPDF(this); });
    connect(cmd, &forms::Control::Click, this, [this] { Unload(); });
}

// ImpostaGriglia has to run before the widths are measured, because it is what fills the two
// lists. The export stays disabled until a count has found rows, and the selection button stays
// hidden while the list stands on the whole drawing.
void KykloCAD_COMPUTO::OnLoad() {
    SetCaption(kApplicazione + QStringLiteral(" - Computo segnaletica"));
    ImpostaGriglia();
    cmdEXPORT->SetEnabled(false);
    cmdSELfinestra->SetVisible(false);
    // Each choice whole with the fonts at hand: the two lists, one under the
    // other, widen alike by what the longer lacks, within their frame.
    if (const int piu = std::max(comboCONTA->MissingTextWidth(), comboESPORTA->MissingTextWidth()))
        for (forms::ComboBox* c : {comboCONTA, comboESPORTA}) c->resize(c->width() + piu, c->height());
}

// Serves both as first set-up and as the reset before each count: it empties the table with the
// grid and puts both lists back on their first entry. That is why the count methods select their
// own mode again once they have finished.
void KykloCAD_COMPUTO::ImpostaGriglia() {
    tabella_.Azzera();
    gridBL->Clear();
    gridBL->SetRows(1);
    gridBL->SetCols(6);
    // Columns 0 and 5, the block name and the counts, have width zero: their text is in the grid
    // but not on show. The four visible ones add up to 1800 + 3500 + 1000 + 500 = 6800, the grid
    // width set below, so a change to one needs a change to the other.
    static constexpr int kLarghezze[] = {0, 1800, 3500, 1000, 500, 0};
    const QStringList t = TabellaComputo::Intestazioni();
    for (int c = 0; c < 6; ++c) {
        gridBL->SetTextMatrix(0, c, t[c]);
        gridBL->SetColWidth(c, kLarghezze[c]);
    }
    gridBL->SetWidth(6800);
    comboCONTA->Clear();
    comboCONTA->AddItem(QStringLiteral("Intero disegno"));
    comboCONTA->AddItem(QStringLiteral("Selezione utente"));
    comboCONTA->SetListIndex(0);
    comboESPORTA->Clear();
    comboESPORTA->AddItem(QStringLiteral("Formato Testo (.TXT)"));
    comboESPORTA->AddItem(QStringLiteral("Formato Excel (.XLS)"));
    comboESPORTA->AddItem(QStringLiteral("Formato Word (.DOC)"));
    comboESPORTA->SetListIndex(0);
}

// Row 0 is the heading, so the grid has one row more than the table and table row i lands on grid
// row i + 1. An empty table leaves just the heading. The order of the cells must follow that of
// TabellaComputo::Intestazioni.
void KykloCAD_COMPUTO::Mostra() {
    const auto& righe = tabella_.Righe();
    gridBL->SetRows(int(righe.size()) + 1);
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const RigaComputo& r = righe[i];
        const QString celle[] = {r.nomeBlocco, r.riferimento, r.descrizione, r.quantita, r.um, r.conteggi};
        for (int c = 0; c < 6; ++c) gridBL->SetTextMatrix(int(i) + 1, c, celle[c]);
    }
}

// Shows the table and sets the export button by it. `entita` is the number the counting function
// returned, while the rows are the sign blocks it recognised: 40 entities and no rows means a
// drawing without library signs, whereas 0 entities on a whole-drawing count skips the first
// branch and reports a drawing without blocks.
void KykloCAD_COMPUTO::Risultato(int entita, bool selezione) {
    Mostra();
    const QString titolo = selezione ? QString() : kTitoloInformazione;
    const auto niente = [&] {
        cmdEXPORT->SetEnabled(false);
        lbRisultato->SetCaption(kImposta);
    };
    if (entita > 0 || selezione) {
        if (!tabella_.Righe().empty()) {
            cmdEXPORT->SetEnabled(true);
            lbRisultato->SetCaption(QStringLiteral("Trovati n° ") + QString::number(tabella_.Righe().size()) +
                                    QStringLiteral(" blocchi segnali stradali."));
        } else {
            MsgBox(kNessunKyklo, vbCritical | vbSystemModal, titolo);
            niente();
        }
        Regen();
    }
    if (entita == 0) {
        MsgBox(kNessuno, vbCritical | vbSystemModal, titolo);
        niente();
    }
}

// Counts without hiding the dialog, as nothing has to be picked. `entita` is set before the try,
// so a count broken by an error reaches Risultato as zero.
void KykloCAD_COMPUTO::ContaInteroDisegno() {
    ImpostaGriglia();
    int entita = 0;
    try {
        // The connection is attempted when a CAD is already linked or the user has chosen one in
        // the settings; otherwise the count goes ahead without it.
        if (AppCAD || !LeggiImpostazione(QStringLiteral("AutoCAD Scelto")).isEmpty()) CollegaCAD();
        // The namespace is spelled out because inside the class the bare name finds the member
        // function, which takes no arguments and hides the free one.
        entita = kyklocad::ContaInteroDisegno(tabella_, TitoloFinestraCAD);
    } catch (const vb::Error& e) {
        if (e.Number() == cad::err::kHostLost) SessioneCADPersa();
        traceLog(QStringLiteral("computo %1: %2").arg(e.Number()).arg(e.Description()));
    }
    Risultato(entita, false);
    Regen();
    comboCONTA->SetListIndex(0);
}

// The dialog is modal, so it hides and the CAD window is enabled and brought forward before the
// user can pick anything. Afterwards the steps run in reverse: the CAD window is disabled and the
// dialog shown again. An early return between the two would leave the dialog hidden.
void KykloCAD_COMPUTO::ContaSelezione() {
    Hide();
    ImpostaGriglia();
    AbilitaFinestraCAD(true);
    if (AppCAD || hWndCAD) AttivaCAD();
    DoEvents();
    int entita = 0;
    bool contato = true;
    try {
        entita = ContaSelezioneUtente(tabella_, TitoloFinestraCAD);
    } catch (const vb::Error& e) {
        if (e.Number() == cad::err::kHostLost) SessioneCADPersa();
        if (e.Number() == cad::err::kNoAnswer) RichiestaCADFallita(e);
        // A cancelled selection is not a result, so Risultato and its messages are skipped. The
        // other errors still go through it with zero entities.
        contato = e.Number() != cad::err::kUserCancel;
        traceLog(QStringLiteral("computo %1: %2").arg(e.Number()).arg(e.Description()));
    }
    DoEvents();
    if (contato) Risultato(entita, true);
    Regen();
    comboCONTA->SetListIndex(1);
    AbilitaFinestraCAD(false);
    // Events handled during the selection may have unloaded the form, which must not be shown
    // again then. The main form becomes the parent when it is loaded; otherwise the dialog has
    // none.
    if (IsLoaded()) Show(forms::vbModal, FormKykloCAD.IsLoaded() ? &FormKykloCAD.Get() : nullptr);
}

QString KykloCAD_COMPUTO::PercorsoTesto() {
    // Tmp is made when missing; a program folder that cannot be written
    // gives the user's own.
    return WritableFolder(JoinProgramPath(PercorsoProgramma, QStringLiteral("Tmp")), QStringLiteral("Tmp")) +
           QStringLiteral("/CONTEGGIO.TXT");
}

// The two failures differ: when the file cannot be written the message is shown and an empty path
// comes back, but when no desktop program opens it the file still exists, so the user is told
// where it is and the path is returned.
QString KykloCAD_COMPUTO::esporta_TXT() {
    const QString percorso = PercorsoTesto();
    const QByteArray testo = TestoComputo(tabella_.TabellaEsportata(true), modWORD::NomeDisegnoAttivo(), vb::Now());
    QString errore;
    if (!WriteFileAtomic(percorso, testo, &errore)) {
        MsgBox(errore, vbCritical, kApplicazione);
        return QString();
    }
    DoEvents();
    if (!office::OpenWithDesktop(percorso))
        MsgBox(QStringLiteral("Nessun programma del desktop apre il computo in formato testo: il file è") +
                   QStringLiteral("\r\r") + QDir::toNativeSeparators(percorso),
               vbExclamation, kApplicazione);
    return percorso;
}

void KykloCAD_COMPUTO::Esporta() {
    // A second export cannot start while one runs.
    cmdEXPORT->SetEnabled(false);
    // The cases follow the order in which ImpostaGriglia fills the list: 0 text, 1 Excel, 2 Word.
    // Without a selected entry nothing is exported.
    switch (comboESPORTA->ListIndex()) {
    case 0: esporta_TXT(); break;
    case 1: modEXCELlink::EsportaComputoExcel(); break;
    case 2: modWORD::EsportaComputoWord(); break;
    default: break;
    }
    // The text export runs DoEvents, during which the form can be closed, so the button is touched
    // just when the form is still loaded. It comes back enabled if there are rows left to export.
    if (IsLoaded()) cmdEXPORT->SetEnabled(!tabella_.Righe().empty());
}

// ContaSelezione leaves the CAD window disabled while the dialog is up, so closing has to enable
// it again, or the user would return to a CAD that takes no input.
void KykloCAD_COMPUTO::OnUnload(int&) {
    AbilitaFinestraCAD(true);
    if (AppCAD || hWndCAD) AttivaCAD();
}

// Keeps the state as -1 or 0, the Visual Basic values of True and False.
void KykloCAD_COMPUTO::OnTopChanged(bool on) { InPrimoPiano = on ? -1 : 0; }

} // namespace kyklocad
