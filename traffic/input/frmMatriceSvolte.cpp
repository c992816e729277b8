/*
 * Edits the matrix of turning movements of a roundabout, where the row is the leg entered from and
 * the column the leg left by, in vehicles or in percent. ReadData copies the roundabout's matrix
 * into matrice_, which fixes the size N() that the other methods work with, and rebuilds the three
 * grids. From then on the grid's texts are the working copy: the edit box writes into them,
 * AggiornaTotali sums them and ControllaPercentuali marks rows that miss 100. The roundabout
 * changes only in SaveData, which stores the whole matrix or nothing.
 */
#include "traffic/input/frmMatriceSvolte.h"
#include <QGroupBox>

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/vbnum.h"
#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/textbox.h"
#include "traffic/input/DisegniTraffico.h"
#include "traffic/input/EditorCella.h"
#include "traffic/input/frmPreviewMatriceSvolte.h"
#include "traffic/shell/KykloGlobals.h"

namespace {

const long kVerdeScuro = forms::RGB(0, 98, 0);
// Fill of the diagonal, where a leg would meet itself and no movement is entered.
const long kGrigio = forms::RGB(221, 221, 221);
// Marks an entry total that is neither 0 nor 100 while the matrix is in percent.
const long kRossoChiaro = forms::RGB(255, 140, 140);

// Legs count from 1: 1 gives "A" and 7 gives "G". An index from 0 needs + 1 before the call.
QString Lettera(int k) { return QString(QChar(char16_t(64 + k))); }

// A cell's number: empty (or not a number) counts 0.
float ValoreCella(const QString& testo) {
    float v = 0;
    return LeggiNumero(testo, v) ? v : 0.0f;
}

// Moves the grid's current cell, since the formatting calls act on it; whoever needs the old
// position has to restore it. A size of 0 leaves the font size alone.
void Intestazione(forms::MSFlexGrid* g, int r, int c, double size = 0) {
    g->SetRow(r);
    g->SetCol(c);
    g->SetCellFontBold(true);
    g->SetCellBackColor(kVerdeScuro);
    g->SetCellForeColor(forms::vbWhite);
    if (size > 0) g->SetCellFontSize(size);
}

// Undoes all that ControllaPercentuali sets on a marked cell (bold, fill and text colour), so a
// corrected total loses its mark. It moves the current cell too.
void Semplice(forms::MSFlexGrid* g, int r, int c) {
    g->SetRow(r);
    g->SetCol(c);
    g->SetCellFontBold(false);
    g->SetCellBackColor(forms::vbWhite);
    g->SetCellForeColor(forms::vbBlack);
}

} // namespace

frmMatriceSvolte::frmMatriceSvolte()
    : PaginaTraffico(QStringLiteral("frmMatriceSvolte"), QStringLiteral("Matrice delle svolte"), 10440, 10500,
                     {{QStringLiteral("Archivio"), QStringLiteral("Apri archivio")},
                      {QStringLiteral("AggiornaDati"), QStringLiteral("Aggiorna dati")},
                      {QStringLiteral("Refresh"), QStringLiteral("Reset dei dati")}}) {
    auto* fm = new forms::Frame(this, QStringLiteral("Frame1"), QStringLiteral("Matrice delle svolte"));
    fm->Move(240, kTopContenuto + 120, 5400, 4440);
    ctlGrid = new forms::MSFlexGrid(fm->Box(), QStringLiteral("ctlGrid"));
    ctlGrid->Move(180, 300, 5040, 4008);
    ctlGrid->SetFixedRows(1);
    ctlGrid->SetFixedCols(1);
    ctlGrid->SetScrollBars(0);
    // Shares its parent with the grid, so ctlGrid_Click can place it by adding the cell's offset
    // to the grid's position.
    TextFlex = new forms::TextBox(fm->Box(), QStringLiteral("TextFlex"));
    TextFlex->SetBorderStyle(0);
    TextFlex->SetAlignment(forms::vbCenter);
    TextFlex->SetBackColor(forms::RGB(192, 192, 255));
    TextFlex->SetVisible(false);
    txt = new forms::TextBox(this, QStringLiteral("txt"));
    txt->SetVisible(false);

    lblPercentualeROSSO =
        new forms::Label(this, QStringLiteral("lblPercentualeROSSO"), QStringLiteral("VALORI ESPRESSI IN PERCENTUALE"));
    lblPercentualeROSSO->Move(240, kTopContenuto + 4620, 5400, 300);
    lblPercentualeROSSO->SetAlignment(forms::vbCenter);
    lblPercentualeROSSO->SetBackStyle(1);
    lblPercentualeROSSO->SetBackColor(forms::vbRed);
    lblPercentualeROSSO->SetForeColor(forms::vbYellow);
    lblPercentualeROSSO->SetFontBold(true);

    FrameEntrate = new forms::Frame(this, QStringLiteral("FrameEntrate"), QStringLiteral("Totale entrate"));
    FrameEntrate->Move(240, kTopContenuto + 5040, 2475, 4380);
    ctlGridEntrate = new forms::MSFlexGrid(FrameEntrate->Box(), QStringLiteral("ctlGridEntrate"));
    ctlGridEntrate->Move(120, 300, 1320, 4000);
    FrameUscite = new forms::Frame(this, QStringLiteral("FrameUscite"), QStringLiteral("Totale uscite"));
    FrameUscite->Move(2835, kTopContenuto + 5040, 2475, 4380);
    ctlGridUscite = new forms::MSFlexGrid(FrameUscite->Box(), QStringLiteral("ctlGridUscite"));
    ctlGridUscite->Move(120, 300, 1320, 4000);
    for (forms::MSFlexGrid* g : {ctlGridEntrate, ctlGridUscite}) {
        g->SetFixedRows(1);
        g->SetFixedCols(1);
        g->SetScrollBars(0);
    }
    // Seven labels are made once, for the largest roundabout, and ReadData shows as many as
    // needed. Each stands beside its row of the totals grid: the grid starts at 300 and rows are
    // 500 high, so row 1 spans 800 to 1300 and label 0 sits at 300 + 500 + 130 = 930.
    for (int k = 0; k < 7; ++k) {
        lblVeicoliEntrate[size_t(k)] = new forms::Label(
            FrameEntrate->Box(), QStringLiteral("lblVeicoliEntrate%1").arg(k), QStringLiteral("[Veicoli]"));
        lblVeicoliEntrate[size_t(k)]->Move(1500, 300 + (k + 1) * 500 + 130, 675, 255);
        lblVeicoliUscite[size_t(k)] = new forms::Label(FrameUscite->Box(), QStringLiteral("lblVeicoliUscite%1").arg(k),
                                                       QStringLiteral("[Veicoli]"));
        lblVeicoliUscite[size_t(k)]->Move(1500, 300 + (k + 1) * 500 + 130, 675, 255);
    }

    auto* ft = new forms::Frame(this, QStringLiteral("Frame4"), QStringLiteral("Toponomastica intersezione"));
    ft->Move(5760, kTopContenuto + 120, 4440, 3000);
    for (int k = 0; k < 7; ++k) {
        lblIngresso[size_t(k)] = new forms::Label(ft->Box(), QStringLiteral("lblIngresso%1").arg(k + 1),
                                                  QStringLiteral("Ingresso %1:").arg(Lettera(k + 1)));
        lblIngresso[size_t(k)]->Move(180, 330 + k * 370, 1140, 255);
        txtIngresso[size_t(k)] = new forms::TextBox(ft->Box(), QStringLiteral("txtIngresso%1").arg(k + 1));
        txtIngresso[size_t(k)]->Move(1380, 290 + k * 370, 2880, 320);
        txtIngresso[size_t(k)]->SetLocked(true);
        // Three legs are visible at first; ReadData sets the visibility again from the real number
        // of legs.
        if (k >= 3) {
            lblIngresso[size_t(k)]->SetVisible(false);
            txtIngresso[size_t(k)]->SetVisible(false);
        }
    }
    auto* fd = new forms::Frame(this, QStringLiteral("Frame5"), QStringLiteral("Descrizione manovra di svolta"));
    fd->Move(5760, kTopContenuto + 3240, 4440, 1140);
    auto* lda = new forms::Label(fd->Box(), QStringLiteral("lblDA"), QStringLiteral("DA:"));
    lda->Move(180, 340, 500, 255);
    txtDA = new forms::TextBox(fd->Box(), QStringLiteral("txtDA"));
    txtDA->Move(720, 300, 3540, 320);
    txtDA->SetLocked(true);
    auto* la = new forms::Label(fd->Box(), QStringLiteral("lblA"), QStringLiteral("A:"));
    la->Move(180, 720, 500, 255);
    txtA = new forms::TextBox(fd->Box(), QStringLiteral("txtA"));
    txtA->Move(720, 680, 3540, 320);
    txtA->SetLocked(true);

    ctlPicture = new forms::Image(this, QStringLiteral("ctlPicture"));
    ctlPicture->Move(6240, kTopContenuto + 4680, 3480, 3480);
    ctlPicture->SetStretch(true);
    // A child of ctlPicture with the same size, so the picture of the selected movement lies over
    // the drawing of the intersection.
    IMG = new forms::Image(ctlPicture, QStringLiteral("IMG"));
    IMG->Move(0, 0, 3480, 3480);
    IMG->SetStretch(true);

    connect(ctlGrid, &forms::Control::Click, this, [this] { ctlGrid_Click(); });
    connect(ctlGrid, &forms::MSFlexGrid::LeaveCell, this, [this] { ctlGrid_LeaveCell(); });
    // Leaving the grid saves it; Cancel is not used, so even a matrix SaveData rejects does not
    // hold the focus.
    connect(ctlGrid, &forms::Control::Validate, this, [this](bool&) { SaveData(); });
    connect(TextFlex, &forms::Control::KeyPress, this, [this](int& k) { TextFlex_KeyPress(k); });
    // The movements take whole numbers.
    editor_ = EditorDellaPagina(this, [](int, int) { return false; });
}

// The matrix has one row more than the legs it describes: 5 rows mean 4 legs. Without rows the
// result is 0 and not -1, so the loops over the legs do not run.
int frmMatriceSvolte::N() const { return matrice_.Righe() > 0 ? matrice_.Righe() - 1 : 0; }

// The lists for a number of legs are loaded at the first request and kept in liste_ for later
// clicks. Only 3 to 7 legs load any; a smaller number gets an empty list, and the clamp keeps the
// index inside the array for other values.
const QList<forms::ImageList*>& frmMatriceSvolte::ListeSvolte(int n) {
    if (n >= 3 && n <= 7 && liste_[n].isEmpty()) liste_[n] = DisegniTraffico::ListeSvolte(n, this);
    return liste_[std::clamp(n, 0, 7)];
}

void frmMatriceSvolte::Attiva() {
    const int n = ObjRotonda().NumeroRami();
    // The name is built from the number of legs: 4 legs take the drawing "4RAMI".
    ctlPicture->SetPicture(DisegniTraffico::Risorsa(QString::number(n) + QStringLiteral("RAMI")));
    IMG->SetPicture(QPixmap());
    // No movement is shown yet, matching the overlay just cleared; MostraSvolta sets both again
    // together.
    codice_ = 0;
    ReadData();
}

void frmMatriceSvolte::ReadData() {
    const clsRotonda& r = ObjRotonda();
    const int modo = r.MatricePercentuale();
    for (int k = 0; k < 7; ++k) {
        if (modo == 0) {
            lblVeicoliEntrate[size_t(k)]->SetCaption(QStringLiteral("[veicoli]"));
            lblVeicoliUscite[size_t(k)]->SetCaption(QStringLiteral("[veicoli]"));
            lblVeicoliEntrate[size_t(k)]->SetWidth(675);
        } else if (modo == 1) {
            lblVeicoliEntrate[size_t(k)]->SetCaption(QStringLiteral("[%]"));
            lblVeicoliUscite[size_t(k)]->SetCaption(QStringLiteral("[%]"));
            // The wider label leaves room for the hint ControllaPercentuali appends to the unit.
            lblVeicoliEntrate[size_t(k)]->SetWidth(2000);
        }
    }
    const int nRami = r.NumeroRami();
    for (int k = 0; k < 7; ++k) {
        const bool c = k < nRami;
        lblIngresso[size_t(k)]->SetVisible(c);
        txtIngresso[size_t(k)]->SetVisible(c);
        if (c) txtIngresso[size_t(k)]->SetText(r.Ramo(k + 1).NomeRamo());
    }
    // Has to come before N(), which takes its size from this copy. Calling ReadData again discards
    // grid entries that were not saved.
    matrice_ = r.MatriceSvolte();
    const int n = N();
    TextFlex->SetVisible(false);
    ctlGrid->SetRedraw(false);
    ctlGrid->SetRows(matrice_.UBound1() + 1);
    ctlGrid->SetCols(matrice_.UBound2() + 1);
    for (forms::MSFlexGrid* g : {ctlGridEntrate, ctlGridUscite}) {
        g->SetRows(n + 1);
        g->SetCols(2);
    }
    for (int k = n; k < 7; ++k) {
        lblVeicoliEntrate[size_t(k)]->SetVisible(false);
        lblVeicoliUscite[size_t(k)]->SetVisible(false);
    }
    for (int k = 0; k < n && k < 7; ++k) {
        lblVeicoliEntrate[size_t(k)]->SetVisible(true);
        lblVeicoliUscite[size_t(k)]->SetVisible(true);
    }
    // Matrix indexes start at 0, grid rows and columns at 1 after the headers. The diagonal is
    // left blank whatever the matrix holds there, and SaveData writes 0 for it.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            ctlGrid->SetRow(i + 1);
            ctlGrid->SetCol(j + 1);
            ctlGrid->SetCellAlignment(4);
            if (i == j) {
                ctlGrid->SetText(QString());
                ctlGrid->SetCellBackColor(kGrigio);
            } else {
                ctlGrid->SetText(TestoNumero(matrice_(i, j)));
                ctlGrid->SetCellBackColor(forms::vbWhite);
            }
        }
    ctlGrid->SetColWidth(0, 500);
    for (int c = 1; c <= n; ++c) ctlGrid->SetColWidth(c, 650);
    // Row -1 addresses all rows at once; the same form sets the column alignment below.
    ctlGrid->SetRowHeight(-1, 500);
    // The grid is cut to its content, having no scroll bars: 7 legs give 8 * 501 = 4008, the
    // height set in the constructor.
    ctlGrid->SetHeight((n + 1) * 501);
    ctlGrid->SetWidth((n + 1) * 630);
    ctlGrid->SetColAlignment(-1, 4);
    for (int k = 1; k <= n; ++k) {
        ctlGrid->SetTextMatrix(0, k, Lettera(k));
        ctlGrid->SetTextMatrix(k, 0, Lettera(k));
        Intestazione(ctlGrid, 0, k);
        Intestazione(ctlGrid, k, 0, 10);
    }
    Intestazione(ctlGrid, 0, 0);
    const bool percento = modo == 1;
    FrameUscite->SetVisible(!percento);
    lblPercentualeROSSO->SetVisible(percento);
    // In percent the frame of the exits is hidden, and the entries' frame widens over its place to
    // hold the longer hints.
    FrameEntrate->SetWidth(percento ? 4995 : 2475);
    for (forms::MSFlexGrid* g : {ctlGridEntrate, ctlGridUscite}) {
        g->SetRowHeight(-1, 500);
        g->SetColWidth(0, 500);
        g->SetColWidth(1, 800);
        g->SetHeight((n + 1) * 500);
        g->SetColAlignment(-1, 4);
        Intestazione(g, 0, 0);
        Intestazione(g, 0, 1);
        for (int k = 1; k <= n; ++k) {
            g->SetTextMatrix(k, 0, Lettera(k));
            Intestazione(g, k, 0, 10);
        }
    }
    // The formatting above has moved the current cell around; the grid starts again from its first
    // cell, which is on the diagonal and so not editable.
    ctlGrid->SetRow(1);
    ctlGrid->SetCol(1);
    ctlGrid->SetRedraw(true);
    // Comes last because the sums are read from the texts of the finished grid and written into
    // the rows just created.
    AggiornaTotali();
}

// Sums the texts of the grid and not matrice_, so entries count before they are saved. A row's sum
// is what enters at its leg, a column's sum what leaves there; empty cells count 0 and the
// diagonal is skipped. A first row of 30, 50 and 20 gives 100 for leg A.
void frmMatriceSvolte::AggiornaTotali() {
    const int n = N();
    for (int r = 1; r <= n; ++r) {
        float s = 0;
        for (int c = 1; c <= n; ++c)
            if (r != c) s = s + ValoreCella(ctlGrid->TextMatrix(r, c));
        ctlGridEntrate->SetTextMatrix(r, 1, TestoNumero(s));
    }
    for (int c = 1; c <= n; ++c) {
        float s = 0;
        for (int r = 1; r <= n; ++r)
            if (r != c) s = s + ValoreCella(ctlGrid->TextMatrix(r, c));
        ctlGridUscite->SetTextMatrix(c, 1, TestoNumero(s));
    }
    // Has to follow the row sums, since it reads them back from the entries' grid.
    ControllaPercentuali();
}

void frmMatriceSvolte::ControllaPercentuali() {
    const int n = N();
    const bool percento = ObjRotonda().MatricePercentuale() == 1;
    // The current cell is remembered because the marking below moves it, and put back at the end.
    const int riga = ctlGridEntrate->Row(), col = ctlGridEntrate->Col();
    for (int r = 1; r <= n && r <= 7; ++r) {
        forms::Label* l = lblVeicoliEntrate[size_t(r - 1)];
        // The test uses the number as the cell shows it, not the float sum behind it, so the
        // colour agrees with what the user reads.
        const float t = ValoreCella(ctlGridEntrate->TextMatrix(r, 1));
        if (!percento) {
            Semplice(ctlGridEntrate, r, 1);
            l->SetCaption(QStringLiteral("[veicoli]"));
        } else if (t == 100 || t == 0) {
            Semplice(ctlGridEntrate, r, 1);
            l->SetCaption(QStringLiteral("[%]"));
        } else {
            ctlGridEntrate->SetRow(r);
            ctlGridEntrate->SetCol(1);
            ctlGridEntrate->SetCellFontBold(true);
            ctlGridEntrate->SetCellBackColor(kRossoChiaro);
            ctlGridEntrate->SetCellForeColor(forms::vbBlack);
            // The hint gives the missing or surplus share: a total of 85 asks to add 15, one of
            // 120 to subtract 20.
            l->SetCaption(t < 100 ? QStringLiteral("[%] [ aggiungere ") + TestoNumero(100.0f - t) + QStringLiteral("]")
                                  : QStringLiteral("[%] [ sottrarre ") + TestoNumero(t - 100.0f) + QStringLiteral("]"));
        }
    }
    if (riga < ctlGridEntrate->Rows()) ctlGridEntrate->SetRow(riga);
    if (col < ctlGridEntrate->Cols()) ctlGridEntrate->SetCol(col);
}

// Searches the lists for the picture tagged with the movement's code and stops at the first hit.
// If none has the tag, the overlay and codice_ stay on the previous movement.
void frmMatriceSvolte::MostraSvolta(int codice) {
    for (forms::ImageList* l : ListeSvolte(N())) {
        const int i = l->IndexOfTag(QString::number(codice));
        if (i > 0) {
            IMG->SetPicture(l->Item(i).Picture);
            codice_ = codice;
            return;
        }
    }
}

void frmMatriceSvolte::ctlGrid_Click() {
    const int r = ctlGrid->Row(), c = ctlGrid->Col();
    if (r < 1 || c < 1) return;
    // Tens for the entry leg and units for the exit leg: from leg 2 to leg 3 is 23. With at most 7
    // legs no two movements share a code.
    const int codice = r * 10 + c;
    // The diagonal has no movement, so the two names become a dash and the edit box is not opened.
    if (r == c) {
        txtDA->SetText(QStringLiteral("-"));
        txtA->SetText(QStringLiteral("-"));
        return;
    }
    // Remembered so that TextFlex_KeyPress can tell a typed value from one merely confirmed.
    testoAperto_ = ctlGrid->Text();
    editor_->Apri(testoAperto_, ctlGrid->Left() + ctlGrid->CellLeft(), ctlGrid->Top() + ctlGrid->CellTop(),
                  ctlGrid->CellWidth() - 10, ctlGrid->CellHeight());
    const clsRotonda& rot = ObjRotonda();
    // The matrix on the page may be larger than the roundabout's present number of legs, so the
    // name is asked for only where the leg exists.
    if (r <= rot.NumeroRami()) txtDA->SetText(rot.Ramo(r).NomeRamo());
    if (c <= rot.NumeroRami()) txtA->SetText(rot.Ramo(c).NomeRamo());
    try {
        MostraSvolta(codice);
    } catch (const vb::Error&) {
        return;
    }
    AggiornaTotali();
}

std::optional<double> frmMatriceSvolte::MassimoCella(int r) const {
    const clsRotonda& rot = ObjRotonda();
    if (rot.MatricePercentuale() == 1) return 100.0;
    // In vehicles a movement carries at most what enters at its leg; before
    // the leg's traffic is given, what the cell can show.
    const float totale = r >= 1 && r <= rot.NumeroRami() ? rot.Ramo(r).DatiTraffico().FlussoTotale() : 0.0f;
    // The limit holds for each cell by itself: with 240 vehicles entering at leg A, any movement
    // from A may be up to 240.
    return totale > 0 ? static_cast<double>(totale) : kMassimoMostrato;
}

void frmMatriceSvolte::TextFlex_KeyPress(int& KeyAscii) {
    if (editor_->Classifica(KeyAscii) != EditorCella::Tasto::Conferma) return;
    KeyAscii = 0;
    const int n = N();
    int r = ctlGrid->Row(), c = ctlGrid->Col();
    // The edit box belongs to the current cell, so a key arriving while a header or diagonal cell
    // is current has nothing to write to.
    if (r < 1 || c < 1 || r == c) return;
    QString testo = TextFlex->Text();
    // An emptied cell or a value the movement cannot take is refused: the
    // cell keeps its value and the box what was typed, to be corrected.
    float v = 0;
    const std::optional<double> massimo = MassimoCella(r);
    if (!LeggiNumero(testo, v) || v < 0 || (massimo && v > *massimo)) {
        forms::ShowRangeMessage(QStringLiteral("Manovra %1-%2").arg(Lettera(r), Lettera(c)), 0, massimo);
        TextFlex->SetFocus();
        editor_->SelezionaTutto();
        return;
    }
    // Only what the user typed is rewritten as its number ("007" is 7); a
    // value that was there is left as it stands.
    if (testo != testoAperto_) testo = TestoNumero(v);
    txt->SetText(testo);
    // Only the grid is written; the roundabout gets the value when SaveData runs.
    ctlGrid->SetTextMatrix(r, c, txt->Text());
    // The next cell off the diagonal in reading order.
    do {
        // The column advances first, then the row, and after the last cell it starts over. With 3
        // legs, (1,3) goes to (2,1), while (3,2) passes over (3,3) and (1,1) and ends on (1,2).
        if (++c > n) {
            c = 1;
            if (++r > n) r = 1;
        }
    } while (r == c);
    ctlGrid->SetRow(r);
    ctlGrid->SetCol(c);
    // Opens the edit box on the new cell and recalculates the totals, which is how the value just
    // entered gets into them.
    ctlGrid_Click();
}

// Discards the typed text; a confirmed value has been written to its cell before the move.
void frmMatriceSvolte::ctlGrid_LeaveCell() {
    TextFlex->SetText(QString());
    TextFlex->SetVisible(false);
}

void frmMatriceSvolte::SaveData() {
    const int n = N();
    // Every cell is read first: one that holds no number leaves the matrix as it was.
    std::vector<float> valori(size_t(n) * size_t(n), 0.0f);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const QString t = ctlGrid->TextMatrix(i + 1, j + 1).trimmed();
            float v = 0;
            // Diagonal and empty cells keep the 0 the vector was filled with, so clearing a cell
            // in the grid stores a movement of 0.
            if (i == j || t.isEmpty()) continue;
            if (!LeggiNumero(t, v)) {
                ScriviLogErrore(13, QStringLiteral("frmMatriceSvolte:SaveData()"),
                                QStringLiteral("Il valore '%1' della manovra %2-%3 non \u00E8 un numero: la matrice "
                                               "non \u00E8 stata aggiornata.")
                                    .arg(t, Lettera(i + 1), Lettera(j + 1)),
                                true);
                return;
            }
            // Row by row in one vector: with 4 legs, the movement from B to C (i = 1, j = 2) is at
            // 1 * 4 + 2 = 6.
            valori[size_t(i) * size_t(n) + size_t(j)] = v;
        }
    clsRotonda& r = ObjRotonda();
    // Bounded by the roundabout's own number of legs too, which may differ from the size the page
    // was read with.
    for (int i = 0; i < n && i < r.NumeroRami(); ++i)
        for (int j = 0; j < n && j < r.NumeroRami(); ++j)
            r.MatriceSvolteImposta(valori[size_t(i) * size_t(n) + size_t(j)], i, j);
}

void frmMatriceSvolte::Archivo() {
    MatriceSingle importata;
    // If the import yields nothing, the grid stays as it was.
    if (!ImportaMatriceSvolte(this, importata)) return;
    const int n = N();
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            if (r == c) {
                ctlGrid->SetTextMatrix(r, c, QString());
                continue;
            }
            // The grid keeps its size whatever the imported matrix has: cells the import does not
            // contain become 0, and entries beyond the grid are ignored.
            const float v = importata.Contiene(r - 1, c - 1) ? importata(r - 1, c - 1) : 0.0f;
            ctlGrid->SetTextMatrix(r, c, TestoNumero(v));
        }
    // The import only fills the grid and its totals; like typed values, the imported ones wait for
    // SaveData, and ReadData would discard them.
    AggiornaTotali();
}

void frmMatriceSvolte::ctlToolbar_ButtonClick(const QString& key) {
    if (key == QLatin1String("Archivio"))
        Archivo();
    else if (key == QLatin1String("AggiornaDati"))
        SaveData();
    else if (key == QLatin1String("Refresh"))
        ReadData();
}
