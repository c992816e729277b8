/*
 * Lays out the window of the beta check and answers its buttons. The constructor creates and wires
 * the controls, OnLoad fills in leg names and the scheme picture from the session state, and
 * SetUpGrid shapes the table whose result cells are written by TabellaBeta. Decree table, export
 * and saving go through functions registered in StrumentiRegistrati, and a button whose function
 * is not registered does not call it. The details message reads the cells back as text, so columns
 * 1 to 4 must stay entry, exit, angle and verdict.
 */
#include "cad/legs/beta/KykloCADVerificaBETA.h"

#include "cad/legs/beta/StrumentiBeta.h"
#include "cad/session/KykloCAD_Documenti.h"
#include "cad/session/KykloCAD_Stato.h"

#include "common/msgbox.h"
#include "common/paths.h"

#include "platform/forms/twips.h"

#include <QFileInfo>
#include <QFontMetrics>

#include <algorithm>

namespace kyklocad {

// The shared form: TabellaBeta fetches it through Get, fills its grid and shows it.
forms::FormRef<KykloCADVerificaBETA> FormKykloCADVerificaBETA;

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The constructor makes one label per entry, in this order.
const std::array<QString, 6>& SuggerimentiBeta() {
    static const std::array<QString, 6> s = {
        QStringLiteral(" - Ridurre Larghezza isola"),    QStringLiteral(" - Ridurre Raggio Ingresso"),
        QStringLiteral(" - Aumentare Diametro esterno"), QStringLiteral(" - Aumentare Larghezza fascia valicabile"),
        QStringLiteral(" - Ridurre Raggio Uscita"),      QStringLiteral(" - Creare fascia vlicabile \"fittizia\"")};
    return s;
}

QString IntestazioneSuggerimentiBeta() {
    return QStringLiteral("In caso di angolo \"Beta\" < 45° procedere con una o più delle seguenti operazioni:");
}

namespace {

// Gives all the frames of the form the same bold blue title; position and size are in twips.
forms::Frame* Riquadro(QWidget* p, const char* nome, const QString& titolo, int x, int y, int w, int h) {
    auto* f = new forms::Frame(p, QString::fromLatin1(nome), titolo);
    f->Move(x, y, w, h);
    f->SetFontBold(true);
    f->SetForeColor(forms::RGB(0, 0, 192));
    return f;
}

// Left edge and width are provisional: the constructor widens all the buttons together once the
// captions are known.
forms::CommandButton* Pulsante(QWidget* p, const char* nome, const QString& testo, int y, const QString& tip) {
    auto* b = new forms::CommandButton(p, QString::fromLatin1(nome), testo);
    b->Move(9000, y, 2295, 350);
    b->SetToolTipText(tip);
    return b;
}

// The name of the leg whose letter ends the cell's text; "" for any other end.
QString NomeRamo(const QString& cella) {
    if (cella.isEmpty()) return QString();
    const QChar c = cella.back();
    // Leg cells end in a capital letter, as in "RAMO B", which picks element 1 of DescrRami
    // without its first three characters. "Non selezionata" ends in a small a and so gives an
    // empty name. The range check also keeps the index within 0 to 6.
    if (c < u'A' || c > u'G') return QString();
    return DescrRami[c.unicode() - u'A'].mid(3);
}

} // namespace

KykloCADVerificaBETA::KykloCADVerificaBETA() : Form(QStringLiteral("KykloCADVerificaBETA")) {
    // With the hints customised, only the title and the close button are asked for, so the dialog
    // has no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetClientSize(11880 - 90, 8760 - 390);
    FrameValori =
        Riquadro(this, "FrameValori", QStringLiteral("Valori angolo 'beta' relativi alle manovre di attraversamento"),
                 120, 120, 8175, 3975);
    GRID = new forms::MSFlexGrid(FrameValori, QStringLiteral("GRID"));
    GRID->Move(120, 360, 7935, 3495);
    FrameSuggerimenti = Riquadro(this, "FrameSuggerimenti", QStringLiteral("Suggerimenti"), 8400, 120, 3375, 3975);
    Label1[7] = new forms::Label(FrameSuggerimenti, QStringLiteral("Label1(7)"), IntestazioneSuggerimentiBeta());
    Label1[7]->Move(120, 360, 3135, 735);
    Label1[7]->SetWordWrap(true);
    // One below the other, each whole: a line too long for the frame goes
    // on two, the ones below it move down.
    for (int i = 0, y = 1320; i < 6; ++i) {
        forms::Label* l = Suggerimenti[i] =
            new forms::Label(FrameSuggerimenti, QStringLiteral("Suggerimento%1").arg(i), SuggerimentiBeta()[i]);
        l->Move(240, y, 3000, 255);
        l->SetWordWrap(true);
        if (const int piu = l->MissingTextHeight()) l->resize(l->width(), l->height() + piu);
        // A label left at 255 high gives 255 + 105, the plain step of 360. One that grew to 510
        // moves the next label down by 615 instead.
        y = std::max(y + 360, l->Top() + l->Height() + 105);
    }
    FrameLegenda = Riquadro(this, "FrameLegenda", QStringLiteral("Legenda"), 120, 4200, 4695, 2895);
    // Seven blank lines are made whatever the number of legs; OnLoad captions those in use and the
    // others stay blank.
    for (int i = 0; i < 7; ++i) {
        Label1[i] = new forms::Label(FrameLegenda, QStringLiteral("Label1(%1)").arg(i), QStringLiteral(" "));
        Label1[i]->Move(120, 360 + 360 * i, 4440, 195);
    }
    FrameSchema = Riquadro(this, "FrameSchema", QStringLiteral("Schema rotatoria"), 4920, 4200, 3375, 2895);
    ImageSchema = new forms::Image(FrameSchema, QStringLiteral("ImageSchema"));
    ImageSchema->Move(240, 240, 2775, 2535);
    ImageSchema->SetStretch(true);
    ImageSchema->SetToolTipText(QStringLiteral("Schema Funzionale rotatoria"));
    cmdDM = Pulsante(this, "cmdDM", QStringLiteral("Visualizza D.M. 19.04.06"), 4320,
                     QStringLiteral("Visualizza la scheda e la documentazione D.M. 19.04.06 "));
    cmdHELP = Pulsante(this, "cmdHELP", QStringLiteral("?"), 4920,
                       QStringLiteral(" Avvia la guida KykloCAD in formato PDF "));
    cmdSALVA = Pulsante(this, "cmdSALVA", QStringLiteral("Salva valori"), 5520, QStringLiteral("Salva il progetto"));
    cmdEXPORT = Pulsante(this, "cmdEXPORT", QStringLiteral("Esporta Verifica angolo 'beta'"), 6120,
                         QStringLiteral("Esporta in formato DOC la verifica della deflessione dell'angolo 'beta'"));
    cmdEXPORT->SetCancel(true);
    cmdCHIUDI = Pulsante(this, "cmdCHIUDI", QStringLiteral("Chiudi"), 6720,
                         QStringLiteral(" Chiude la finestra e torna alla precedente"));
    // The buttons as wide as the longest caption needs, about the same middle.
    int largo = 2295;
    // The text is measured in pixels, with 16 added for the margins, then converted to twips to
    // compare with the design width of 2295, which remains the minimum.
    for (forms::CommandButton* b : {cmdDM, cmdHELP, cmdSALVA, cmdEXPORT, cmdCHIUDI})
        largo = std::max(largo, forms::PixelsToTwipsX(QFontMetrics(b->font()).horizontalAdvance(b->Caption()) + 16));
    for (forms::CommandButton* b : {cmdDM, cmdHELP, cmdSALVA, cmdEXPORT, cmdCHIUDI})
        b->Move(9000 + (2295 - largo) / 2, b->Top(), largo, 350);
    Label2 = new forms::Label(
        this, QStringLiteral("Label2"),
        QStringLiteral("Doppio Click sulla riga della tabella  per avere maggiori informazioni sulla manovra."));
    Label2->Move(240, 7200, 8055, 255);
    FrameSapevi = Riquadro(this, "FrameSapevi", QStringLiteral("      Sapevi che..."), 120, 7560, 11655, 1020);
    txtSapevi = new forms::TextBox(FrameSapevi, QStringLiteral("txtSapevi"), true);
    txtSapevi->Move(360, 360, 9735, 615);
    txtSapevi->SetLocked(true);
    txtSapevi->SetBorderStyle(0);
    txtSapevi->SetForeColor(forms::RGB(0, 128, 0));
    txtSapevi->SetScrollBars(0); // a fixed hint
    txtSapevi->SetText(QStringLiteral(
        "KYKLO CAD esporta i risultati della verifica alla deflessione direttamente nella relazione tecnica generata "
        "automaticamente in Word. Guarda i filmati dimostrativi oppure contattaci per concordare una 'DEMO ON LINE' "
        "personalizzata."));
    // The text has to be set by now, since the box and its frame are fitted to it.
    GrowToShowText(*txtSapevi, *FrameSapevi);
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    connect(GRID, &forms::Control::DblClick, this,
            [this] { MsgBox(DettaglioManovra(GRID->RowSel()), vbExclamation | vbSystemModal, kTitoloInformazione); });
    connect(cmdDM, &forms::Control::Click, this, [this] {
        if (!StrumentiRegistrati().tabellaDM) return;
        // The form gives up its place on top while the other window is open, or it would cover it,
        // and takes it back afterwards.
        SetOnTop(false);
        StrumentiRegistrati().tabellaDM(*this);
        SetOnTop(true);
    });
    connect(cmdHELP, &forms::Control::Click, this, [this] { ApriGuidaPDF(this); });
    connect(cmdSALVA, &forms::Control::Click, this, [this] { SalvaValori(); });
    connect(cmdEXPORT, &forms::Control::Click, this, [this] {
        if (!StrumentiRegistrati().esportaVerificaBeta) return;
        // The same step down as for the decree table, so that what the export opens is not hidden
        // behind this form.
        SetOnTop(false);
        StrumentiRegistrati().esportaVerificaBeta();
        SetOnTop(true);
    });
    connect(cmdCHIUDI, &forms::Control::Click, this, [this] { Unload(); });
}

void KykloCADVerificaBETA::OnLoad() {
    SetCaption(QStringLiteral("KykloCAD 2014"));
    // Bounded by the seven legend labels as well as by the number of legs. Label1 counts from 0
    // and legs from 1, hence the shift.
    for (int i = 1; i <= NumRami && i <= 7; ++i) Label1[i - 1]->SetCaption(QStringLiteral("RAMO ") + DescrRami.leg(i));
    const QString nome = QStringLiteral("_") + QString::number(NumRami) + QStringLiteral("_");
    // The scheme pictures are installed as PNG under the names the form knows.
    for (const char* est : {".png", ".gif"}) {
        const QString f =
            JoinProgramPath(PercorsoProgramma, QStringLiteral("Image\\") + nome + QString::fromLatin1(est));
        // For four legs _4_.png is tried first, then _4_.gif. If neither loads, the form opens
        // without a scheme and no message appears.
        if (EsisteFile(f) && ImageSchema->LoadPicture(f)) break;
    }
}

// Expects a row already filled by TabellaBeta. The leg names are looked up from the last letter of
// cells 1 and 2, while angle and verdict are copied as they stand.
QString KykloCADVerificaBETA::DettaglioManovra(int riga) const {
    const QChar lf(10);
    return QStringLiteral("Verifica deflessione manovra di attraversamento ") + lf + QStringLiteral(" Da:  '") +
           NomeRamo(GRID->TextMatrix(riga, 1)) + QStringLiteral("'") + lf + QStringLiteral(" A : '") +
           NomeRamo(GRID->TextMatrix(riga, 2)) + QStringLiteral("'") + lf + QStringLiteral(" Valore angolo 'beta' = ") +
           GRID->TextMatrix(riga, 3) + QStringLiteral("°") + lf + QStringLiteral(" Manovra ") +
           GRID->TextMatrix(riga, 4) + QStringLiteral("!");
}

void KykloCADVerificaBETA::SalvaValori() {
    // Makes Cancel raise an error, which the catch below turns into a quiet return.
    CommonDialog1->SetCancelError(true);
    CommonDialog1->SetFilter(QStringLiteral("File dati rotatoria (.kyk)|*.kyk"));
    CommonDialog1->SetDefaultExt(QStringLiteral("kyk"));
    // An existing project file is replaced only when the user says so.
    CommonDialog1->SetFlags(8 | 2);
    const StrumentiBeta& s = StrumentiRegistrati();
    // Without a registered name function the name is empty and the dialog proposes just the
    // extension.
    const QString nome = s.nomeProgetto ? s.nomeProgetto(ApertaDallaModifica) : QString();
    CommonDialog1->SetFileName(nome + QStringLiteral(".kyk"));
    // "progetti" beside the program's folder, by path components.
    QString programma = PercorsoProgramma;
    while (programma.endsWith(u'/') || programma.endsWith(u'\\')) programma.chop(1);
    CommonDialog1->SetInitDir(JoinProgramPath(ParentFolder(programma), QStringLiteral("progetti")));
    try {
        CommonDialog1->ShowSave();
    } catch (const vb::Error&) {
        // Cancel and any other dialog error end here alike, before anything is written.
        return;
    }
    // The flag tells the registered function which wizard's project to save; TabellaBeta sets it
    // before showing the form.
    if (s.salvaProgetto) s.salvaProgetto(ApertaDallaModifica, CommonDialog1->FileName());
}

// Mirrors the on-top state into the session, with -1 for true and 0 for false.
void KykloCADVerificaBETA::OnTopChanged(bool on) { InPrimoPiano = on ? -1 : 0; }

void KykloCADVerificaBETA::SetUpGrid(int16_t& condizione) {
    SetCaption(condizione == 1 ? QStringLiteral(" KykloCAD - Verifica singola deflessione")
                               : QStringLiteral(" KykloCAD - Verifica totale deflessione"));
    // Conditions 3 and 4 change only the caption and keep the rows made earlier for condition 2.
    if (condizione == 3 || condizione == 4) return;

    const int n = NumRami;
    GRID->SetCols(5);
    // One row per leg, or one per ordered pair of different legs, plus the header: four legs give
    // 5 rows or 13.
    GRID->SetRows(condizione == 1 ? n + 1 : n * (n - 1) + 1);
    // Row -1 applies the height to all the rows, so the row count must be set before.
    GRID->SetRowHeight(-1, 400);
    // The widths add up to 7800, which fits the grid's 7935 without scrolling sideways.
    static constexpr int kLarghezze[] = {500, 2500, 2000, 800, 2000};
    for (int c = 0; c < 5; ++c) GRID->SetColWidth(c, kLarghezze[c]);

    const long intestazione = forms::RGB(200, 100, 100), bianco = forms::RGB(255, 255, 255);
    for (int r = 0; r < GRID->Rows(); ++r) {
        for (int c = 0; c < GRID->Cols(); ++c) {
            // Cell colour and font act on the current cell, so row and column are selected before
            // either is set.
            GRID->SetRow(r);
            GRID->SetCol(c);
            GRID->SetCellBackColor(r == 0 || c == 0 ? intestazione : bianco);
            if (r == 0 || c == 0) GRID->SetCellFontBold(false);
        }
    }
    GRID->SetTextMatrix(0, 1, QStringLiteral("Inizio manovra"));
    GRID->SetTextMatrix(0, 2, QStringLiteral("Fine manovra"));
    GRID->SetTextMatrix(0, 3, QStringLiteral("'Beta'"));
    GRID->SetTextMatrix(0, 4, QStringLiteral("Note"));
    // Puts the current cell back in the header corner after the colouring loop has left it on the
    // last cell.
    GRID->SetRow(0);
    GRID->SetCol(0);
}

} // namespace kyklocad
