/*
 * Runs the page that splits one leg's traffic, segment by segment, into seven vehicle categories.
 * Attiva builds the grid, fills it from the backup copy or from the leg, then adds the entry flow
 * for the traffic mode in force. A click opens TextFlex over a cell; its key handler checks the
 * number against the entry flow, writes it to the grid and moves to the next cell. The grid's text
 * is the working copy, and SaveData carries it to the leg. The vector ingresso_ and the flag
 * ingressoNoto_ link the flow calculation to the entry check.
 */
#include "traffic/input/frmComposizioneTrafficoST.h"

#include "common/msgbox.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/textbox.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/input/BackUpComposizioneST.h"
#include "traffic/input/ControlliDati.h"
#include "traffic/input/EditorCella.h"
#include "traffic/input/PittogrammiVeicoli.h"
#include "traffic/shell/KykloGlobals.h"

#include <cmath>

// Runs the engine on a data set built just for this call, so the project's own factors, turns and
// composition cannot colour the figures. An unknown leg number and an engine failure both give an
// empty vector, which CalcolaFlussiDaCurva takes as flow unknown.
std::vector<float> FlussiDaCurva(const clsRotonda& rotonda, int ramo) {
    using namespace modCalcolo;
    const int n = rotonda.NumeroRami();
    if (ramo < 1 || ramo > n) return {};
    // The curve alone: every vehicle counts one and the turns play no part.
    Categorie uno{};
    uno.fill(1.0f);
    DatiRotatoria d = DaProgetto(rotonda, uno);
    d.svolte = MatriceSingola(n);
    // Each leg is made of the last category alone; with every factor at 1 no category weighs more
    // than another.
    for (DatiRamo& r : d.rami) {
        r.composizione = {0, 0, 0, 0, 0, 0, 100};
    }
    std::vector<std::vector<float>> domanda;
    if (!DomandaCurva(d, QStringLiteral("0"), domanda).Riuscito()) return {};
    std::vector<float> flussi;
    flussi.reserve(domanda.size());
    // A row is one segment, with legs counted from 0, hence ramo - 1. Dividing by 60 turns an
    // hourly figure into one per minute: 270 becomes 4.5.
    for (const auto& s : domanda) flussi.push_back(s[size_t(ramo - 1)] / 60.0f);
    return flussi;
}

namespace {

const long kVerde = forms::RGB(0, 98, 0);
// Column widths (twips), a little wider than the design's so that the
// headings and the time spans fit the fonts found here.
constexpr int kLarghezze[10] = {1440, 1300, 1100, 900, 900, 900, 1000, 1150, 0, 1400};
const long kVerdeGiallo = forms::RGB(164, 196, 0);

// Reads a cell leniently for sums and checks: blank is 0, a proper number is taken whole, and
// other text gives the number it starts with, so 12x counts as 12. SaveData does not use it,
// because it must refuse such text.
double Numero(const QString& testo) {
    if (testo.trimmed().isEmpty()) return 0;
    double v = 0;
    if (vb::TryParse(testo, v)) return v;
    return vb::Val(testo);
}

QString Testo2(double v) { return vb::Format(v, QStringLiteral("#0.00")); }

} // namespace

frmComposizioneTrafficoST::frmComposizioneTrafficoST()
    : PaginaDati(QStringLiteral("frmComposizioneTrafficoST"), QStringLiteral("Composizione del traffico"), 11475,
                 10185) {
    auto* lbl = new forms::Label(this, QStringLiteral("lblDescrizioneRamo"), QStringLiteral("Denominazione ramo:"));
    lbl->Move(240, kTopContenuto + 120, 1800, 255);
    txtDescrizioneRamo = new forms::TextBox(this, QStringLiteral("txtDescrizioneRamo"));
    txtDescrizioneRamo->Move(2040, kTopContenuto + 90, 3600, 300);
    txtDescrizioneRamo->SetLocked(true);
    txtDescrizioneRamo->SetBorderStyle(0);
    forms::WidenToShowText(*lbl, {txtDescrizioneRamo});

    // The band over the grid: groups, then the factors over columns 1 to 7.
    const int left = 240;
    const int topBanda = kTopContenuto + 540;
    const int* larghezze = kLarghezze;
    int x[10];
    x[0] = left;
    // Left edge of each column, taken from the widths the grid uses, so the band stays aligned
    // when a width changes: x[1] is 240 + 1440 = 1680 and x[2] is 1680 + 1300 = 2980.
    for (int c = 1; c < 10; ++c) x[c] = x[c - 1] + larghezze[c - 1];
    struct Gruppo {
        const char* nome;
        const char* testo;
        int da, a;
    };
    for (Gruppo g :
         {Gruppo{"lblTempo", "Tempo", 0, 0}, Gruppo{"lblPesanti", "Veicoli Pesanti", 1, 3},
          Gruppo{"lblRicreativi", "Veicoli Ricreativi\ne commerciali", 4, 5},
          Gruppo{"lblDueRuote", "Veicoli a due ruote", 6, 6}, Gruppo{"lblOrdinari", "Veicoli ordinari", 7, 7}}) {
        auto* l = new forms::Label(this, QString::fromLatin1(g.nome), QString::fromUtf8(g.testo));
        // A group runs from the left edge of its first column to the right edge of its last.
        // Columns 1 to 3 give 4080 + 900 - 1680 = 3300 twips, the sum of 1300, 1100 and 900.
        l->Move(x[g.da], topBanda, x[g.a] + larghezze[g.a] - x[g.da], 480);
        l->SetAlignment(forms::vbCenter);
        l->SetWordWrap(true);
    }
    const char* nomiVE[7] = {"txtAutoarticolati", "txtAutotreni", "txtPullman",    "txtCamper",
                             "txtRoulotte",       "txtMotocicli", "txtAutovetture"};
    for (int k = 0; k < 7; ++k) {
        auto* figura = new forms::Image(this, QStringLiteral("imgVeicolo%1").arg(k + 1));
        // Column 0 holds the time, so category k sits in column k + 1. The picture is centred: in
        // a column of 1300 twips it starts (1300 - 600) / 2 = 350 in.
        figura->Move(x[k + 1] + (larghezze[k + 1] - 600) / 2, topBanda + 540, 600, 300);
        figura->SetStretch(true);
        figura->SetPicture(PittogrammaVeicolo(k));
        txtVE[size_t(k)] = new forms::SmartTextBox(this, QString::fromLatin1(nomiVE[k]));
        txtVE[size_t(k)]->Move(x[k + 1] + 60, topBanda + 900, larghezze[k + 1] - 120, 300);
        txtVE[size_t(k)]->SetDecimals(1);
        // Locked because the factors are for reading here: both read methods fill them from
        // pubVeicoliEquivalenti and SaveData does not write them back.
        txtVE[size_t(k)]->SetLocked(true);
        txtVE[size_t(k)]->SetAlignment(forms::vbCenter);
        txtVE[size_t(k)]->SetText(QStringLiteral(",0"));
    }
    auto* ve = new forms::Label(this, QStringLiteral("lblVE"), QStringLiteral("[veicoli/eq]"));
    ve->Move(left, topBanda + 930, 1200, 255);
    ve->SetAlignment(forms::vbCenter);

    ctlGrid = new forms::MSFlexGrid(this, QStringLiteral("ctlGrid"));
    int larghezzaGriglia = 0;
    for (int c = 0; c < 10; ++c) larghezzaGriglia += kLarghezze[c];
    ctlGrid->Move(left, topBanda + 1320, larghezzaGriglia + 330, 7200);
    ctlGrid->SetBackColorBkg(forms::vbWhite);
    ctlGrid->SetScrollBars(forms::flexScrollBarVertical);

    TextFlex = new forms::TextBox(this, QStringLiteral("TextFlex"));
    TextFlex->SetBorderStyle(0);
    TextFlex->SetAlignment(forms::vbCenter);
    TextFlex->SetBackColor(forms::RGB(192, 192, 255));
    TextFlex->SetText(QStringLiteral("0"));
    TextFlex->SetVisible(false);
    txt = new forms::TextBox(this, QStringLiteral("txt"));
    txt->SetText(QStringLiteral("0"));
    txt->SetVisible(false);

    connect(ctlGrid, &forms::Control::Click, this, [this] { ctlGrid_Click(); });
    connect(ctlGrid, &forms::MSFlexGrid::LeaveCell, this, [this] { ctlGrid_LeaveCell(); });
    // The key code arrives by reference, so the handler cancels a key by setting it to 0.
    connect(TextFlex, &forms::Control::KeyPress, this, [this](int& k) { TextFlex_KeyPress(k); });
    // Vehicles are whole numbers.
    editor_ = EditorDellaPagina(this, [](int, int) { return false; });
}

// Rows below the heading. The floor at 0 matters when the grid has no rows, since Attiva uses the
// result as a vector size.
int frmComposizioneTrafficoST::Segmenti() const { return std::max(ctlGrid->Rows() - 1, 0); }

// The order counts: the grid is cleared and sized, then filled, then given its flows. Both read
// methods also add up column 8, which mode 2 compares with the cars' column.
void frmComposizioneTrafficoST::Attiva() {
    clsRotonda& r = ObjRotonda();
    const int n = NumeroRamo();
    clsRamo& ramo = r.Rami().Item(QStringLiteral("Ramo") + QString::number(n));
    ImpostaGrigliaComposizione();
    if (BackUpComposizioneST::Ramo(r, n))
        ReadBackUpData();
    else
        ReadData();
    const int N = Segmenti();
    // One entry per grid row, restarted on each activation. In a mode other than 1 and 2 the flag
    // stays false, and CalcolaAutovettureSegmento then accepts entries without a check.
    ingresso_.assign(size_t(N), 0.0);
    ingressoNoto_ = false;
    switch (r.TipoFlussoTraffico()) {
    case 1:
        // Zeros go in first because the curve may yield fewer segments than the grid has rows, or
        // none at all.
        for (int s = 1; s <= N; ++s) ctlGrid->SetTextMatrix(s, 9, QStringLiteral("0"));
        CalcolaFlussiDaCurva();
        break;
    case 2: {
        const clsDatiTraffico& dt = ramo.theDatiTraffico();
        const int S = std::min<int>(dt.NumSegmentiTempo(), N);
        for (int s = 0; s < S; ++s) {
            // This flow is taken as the segment's vehicles as it stands, without the
            // multiplication by minutes that mode 1 needs.
            const float q = dt.FlussoSegmento(s, 0);
            ctlGrid->SetTextMatrix(s + 1, 9, vb::CStr(q));
            ingresso_[size_t(s)] = q;
            // Cars equal to the total means the other six add up to 0, so the cars take the whole
            // flow. Cars 40 and total 40 with a flow of 55 become 55; with 5 buses the total is 45
            // and the row is left alone.
            if (Numero(ctlGrid->TextMatrix(s + 1, 7)) == Numero(ctlGrid->TextMatrix(s + 1, 8)))
                ctlGrid->SetTextMatrix(s + 1, 7, vb::CStr(q));
        }
        ingressoNoto_ = true;
        break;
    }
    default: break;
    }
    // Needed again, since either mode may have rewritten the cars after the read method added up
    // the rows.
    CalcolaTotaliSegmento();
}

// Rebuilds the grid from nothing for the leg's segment count. Typed values are wiped, so a read
// method has to follow.
void frmComposizioneTrafficoST::ImpostaGrigliaComposizione() {
    clsRotonda& r = ObjRotonda();
    const clsRamo& ramo = r.Rami().Item(QStringLiteral("Ramo") + QString::number(NumeroRamo()));
    const int N = std::max<int>(ramo.ComposizioneTraffico().NumeroSegmenti(), 0);
    ctlGrid->SetRedraw(false);
    ctlGrid->Clear();
    ctlGrid->SetCols(10);
    ctlGrid->SetRows(N + 1);
    // A flex grid needs at least one row that is not fixed, so with no segments the heading row
    // stays unfixed.
    ctlGrid->SetFixedRows(N > 0 ? 1 : 0);
    ctlGrid->SetFixedCols(1);
    const int* larghezze = kLarghezze;
    const char* titoli[10] = {"[ora]\\[veicoli]", "Autoarticolati", "Autocarri", "Autobus",
                              "Furgoni",          "Roulotte",       "Motocicli", "Autovetture",
                              "Totale segmento",  "Flusso ingresso"};
    for (int c = 0; c < 10; ++c) {
        // Column 8 has width 0: the total is out of sight, yet its text remains available to the
        // code.
        ctlGrid->SetColWidth(c, larghezze[c]);
        ctlGrid->SetTextMatrix(0, c, QString::fromLatin1(titoli[c]));
        ctlGrid->SetColAlignment(c, forms::flexAlignCenterCenter);
    }
    const int m = r.MinutiCampoSegmento();
    const int t0 = r.MinutiInizio();
    // The remainder by 1440 carries a span past midnight: a start at 1430 with segments of 15
    // minutes gives 23:50 - 00:05.
    for (int j = 1; j <= N; ++j)
        ctlGrid->SetTextMatrix(j, 0,
                               vb::FormatTimeHHNN((t0 + m * (j - 1)) % 1440) + QStringLiteral(" - ") +
                                   vb::FormatTimeHHNN((t0 + m * j) % 1440));
    ctlGrid->SetRowHeight(-1, 400);
    ctlGrid->SetBackColorFixed(kVerde);
    ctlGrid->SetForeColorFixed(forms::vbWhite);
    // Cell formatting applies to the current cell, so the loop has to move the selection; it is
    // put back on the first entry cell afterwards.
    for (int j = 0; j <= N; ++j) {
        ctlGrid->SetRow(j);
        ctlGrid->SetCol(0);
        ctlGrid->SetCellFontSize(9);
        ctlGrid->SetCellBackColor(kVerde);
        ctlGrid->SetCellForeColor(forms::vbWhite);
        if (j == 0) {
            for (int c = 1; c < 10; ++c) {
                ctlGrid->SetCol(c);
                ctlGrid->SetCellFontBold(false);
                ctlGrid->SetCellBackColor(kVerde);
                ctlGrid->SetCellForeColor(forms::vbWhite);
            }
            continue;
        }
        for (int c = 7; c <= 9; ++c) {
            ctlGrid->SetCol(c);
            ctlGrid->SetCellBackColor(kVerdeGiallo);
            ctlGrid->SetCellFontSize(9);
            ctlGrid->SetCellForeColor(c == 8 ? forms::RGB(200, 100, 100) : forms::vbWhite);
        }
        // Rows that the read method does not reach then show 0 instead of a blank.
        for (int c = 1; c <= 7; ++c)
            if (ctlGrid->TextMatrix(j, c).isEmpty()) ctlGrid->SetTextMatrix(j, c, QStringLiteral("0"));
    }
    if (N > 0) {
        ctlGrid->SetRow(1);
        ctlGrid->SetCol(1);
    }
    // As tall as its rows, up to the page's room.
    ctlGrid->SetHeight(std::min(7200, (N + 1) * 400 + 90));
    ctlGrid->SetRedraw(true);
    TextFlex->SetVisible(false);
}

void frmComposizioneTrafficoST::ReadData() {
    clsRotonda& r = ObjRotonda();
    clsRamo& ramo = r.Rami().Item(QStringLiteral("Ramo") + QString::number(NumeroRamo()));
    txtDescrizioneRamo->SetText(ramo.NomeRamo());
    for (int k = 0; k < 7; ++k)
        txtVE[size_t(k)]->SetText(txtVE[size_t(k)]->FormatValue(pubVeicoliEquivalenti[size_t(k)]));
    const clsComposizioneTraffico& c = ramo.ComposizioneTraffico();
    // The leg and the grid may differ in segment count, so the smaller one bounds the rows.
    const int N = std::min<int>(c.NumeroSegmenti(), Segmenti());
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < 7; ++j) ctlGrid->SetTextMatrix(i + 1, j + 1, vb::CStr(c.ValoreSegmento(i, j)));
    CalcolaTotaliSegmento();
}

// Fills the same cells as ReadData, from the copy. With 12 copied segments and 8 rows the last 4
// are not shown; with 8 copied and 12 rows the last 4 keep their zeros. Without a copy the cells
// stay as they are.
void frmComposizioneTrafficoST::ReadBackUpData() {
    clsRotonda& r = ObjRotonda();
    const int n = NumeroRamo();
    clsRamo& ramo = r.Rami().Item(QStringLiteral("Ramo") + QString::number(n));
    txtDescrizioneRamo->SetText(ramo.NomeRamo());
    for (int k = 0; k < 7; ++k)
        txtVE[size_t(k)]->SetText(txtVE[size_t(k)]->FormatValue(pubVeicoliEquivalenti[size_t(k)]));
    if (const auto* copia = BackUpComposizioneST::Ramo(r, n)) {
        // Only what was copied and fits the grid.
        const int S = std::min<int>(int(copia->size()), Segmenti());
        for (int i = 0; i < S; ++i)
            for (int j = 0; j < 7; ++j)
                ctlGrid->SetTextMatrix(i + 1, j + 1, QString::number((*copia)[size_t(i)][size_t(j)]));
    }
    CalcolaTotaliSegmento();
}

void frmComposizioneTrafficoST::SaveData() {
    clsRotonda& r = ObjRotonda();
    const int n = NumeroRamo();
    clsRamo& ramo = r.Rami().Item(QStringLiteral("Ramo") + QString::number(n));
    clsComposizioneTraffico& c = ramo.ComposizioneTraffico();
    const int N = std::min<int>(c.NumeroSegmenti(), Segmenti());
    // Values wait here until the whole grid has been read, so a bad cell in the last row cannot
    // leave the leg half updated.
    std::vector<std::array<float, 7>> valori(size_t(std::max(N, 0)));
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < 7; ++j) {
            const QString t = ctlGrid->TextMatrix(i + 1, j + 1).trimmed();
            double v = 0;
            // A blank is stored as 0. Text that is not a full number ends the save here, before
            // the backup copy is released.
            if (!t.isEmpty() && !vb::TryParse(t, v)) {
                Accetta({ControlliDati::kMessaggioNonNumerico}, vbExclamation, TitoloAttenzione());
                return;
            }
            valori[size_t(i)][size_t(j)] = static_cast<float>(v);
        }
    // Columns 8 and 9 are derived figures and are not stored.
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < 7; ++j) c.ImpostaValoreSegmento(valori[size_t(i)][size_t(j)], i, j);
    // The leg now holds its own composition again.
    BackUpComposizioneST::RilasciaRamo(r, n);
}

// Rewrites column 8 from columns 1 to 7, so it has to run after a change to any of them.
void frmComposizioneTrafficoST::CalcolaTotaliSegmento() {
    for (int s = 1; s <= Segmenti(); ++s) {
        float tot = 0;
        for (int c = 1; c <= 7; ++c) tot = tot + static_cast<float>(Numero(ctlGrid->TextMatrix(s, c)));
        ctlGrid->SetTextMatrix(s, 8, vb::CStr(tot));
    }
}

void frmComposizioneTrafficoST::CalcolaFlussiDaCurva() {
    clsRotonda& r = ObjRotonda();
    const std::vector<float> flussi = FlussiDaCurva(r, NumeroRamo());
    const int m = r.MinutiCampoSegmento();
    const int S = std::min<int>(int(flussi.size()), Segmenti());
    for (int s = 0; s < S; ++s) {
        const double q = flussi[size_t(s)];
        // The curve gives a rate per minute; a segment lets in m minutes of it.
        const double veicoli = q * m;
        ingresso_[size_t(s)] = veicoli;
        // The column shows the rate per minute, while ingresso_ keeps the vehicles of the whole
        // segment.
        ctlGrid->SetTextMatrix(s + 1, 9, Testo2(q));
        double somma = 0;
        for (int c = 1; c <= 6; ++c) somma = std::round(somma + Numero(ctlGrid->TextMatrix(s + 1, c)));
        ctlGrid->SetTextMatrix(s + 1, 7, Testo2(veicoli - somma));
    }
    // Without a readable curve the cars stay as loaded and later entries are not checked against a
    // flow.
    ingressoNoto_ = !flussi.empty();
}

// Tries valore in the given cell and gives the cars what is left. False means the six categories
// exceed the entry flow, and nothing has been written; an unknown flow or a row outside ingresso_
// returns true and leaves the cars alone.
bool frmComposizioneTrafficoST::CalcolaAutovettureSegmento(double valore, int riga, int colonna) {
    if (!ingressoNoto_ || riga < 1 || riga > int(ingresso_.size())) return true;
    double resto = ingresso_[size_t(riga - 1)];
    // The grid still holds the old number of the edited cell, so valore stands in for it. With
    // 67.5 vehicles and 60 in the other cells, 7 leaves 0.5 cars and 8 is refused.
    for (int c = 1; c <= 6; ++c) resto -= c == colonna ? valore : Numero(ctlGrid->TextMatrix(riga, c));
    // Two-decimal flows compared to the hundredth.
    if (resto < -0.005) return false;
    ctlGrid->SetTextMatrix(
        riga, 7,
        ObjRotonda().TipoFlussoTraffico() == 1 ? Testo2(std::max(resto, 0.0)) : vb::CStr(std::max(resto, 0.0)));
    return true;
}

void frmComposizioneTrafficoST::ApriEditor() {
    const int c = ctlGrid->Col(), rr = ctlGrid->Row();
    // Columns 1 to 6 can be edited; the cars, the total and the flow are worked out.
    if (c < 1 || c > 6 || rr < 1) return;
    // A blank cell is 0; anything else the number it starts with.
    const QString t = ctlGrid->TextMatrix(rr, c).trimmed();
    double v = 0;
    const QString normale = t.isEmpty() ? QStringLiteral("0") : vb::TryParse(t, v) ? t : vb::CStr(vb::Val(t));
    ctlGrid->SetTextMatrix(rr, c, normale);
    editor_->Apri(normale, ctlGrid->Left() + ctlGrid->CellLeft() + 20, ctlGrid->Top() + ctlGrid->CellTop(),
                  ctlGrid->CellWidth() - 10, ctlGrid->CellHeight());
    // This also brings in the number TextFlex_KeyPress has just stored, since it opens the next
    // cell through here.
    CalcolaTotaliSegmento();
}

void frmComposizioneTrafficoST::ctlGrid_Click() {
    const int c = ctlGrid->Col();
    if (c >= 7 || c < 1 || ctlGrid->Row() < 1) return;
    ApriEditor();
}

// Puts the typed text aside in txt and hides the box without writing to the grid, so an entry that
// was not confirmed does not reach its cell from here.
void frmComposizioneTrafficoST::ctlGrid_LeaveCell() {
    txt->SetText(TextFlex->Text());
    TextFlex->SetText(QString());
    TextFlex->SetVisible(false);
}

// Handles a key in three ways: refused keys end at once, writing keys go on to the box unless a
// digit makes the number too large, and the remaining keys confirm the entry and move to the next
// cell.
void frmComposizioneTrafficoST::TextFlex_KeyPress(int& KeyAscii) {
    const bool cifra = KeyAscii >= '0' && KeyAscii <= '9';
    const EditorCella::Tasto tasto = editor_->Classifica(KeyAscii);
    if (tasto == EditorCella::Tasto::Rifiutato) return;
    const auto troppoGrande = [] {
        MsgBox(QStringLiteral("Attenzione! Numero inserito troppo grande. Controllare valore."), vbCritical | vbOKOnly,
               TitoloProgramma());
    };
    if (tasto == EditorCella::Tasto::Scrive) {
        if (!cifra) return;
        // A digit that makes a number no cell takes is refused; the box keeps its text.
        QString dopo = TextFlex->Text();
        // Builds the text as it would be after the key, with the digit replacing the selection.
        // Adding 1 at the end of 999999999 gives 9999999991, above the limit, while typing it over
        // the selected text gives 1.
        dopo.replace(TextFlex->SelStart(), TextFlex->SelLength(), QChar(KeyAscii));
        if (vb::Val(dopo) > kMassimoVeicoli) {
            KeyAscii = 0;
            troppoGrande();
        }
        return;
    }
    KeyAscii = 0;
    if (TextFlex->Text().isEmpty()) {
        TextFlex->SetText(QStringLiteral("0"));
        editor_->SelezionaTutto();
        return;
    }
    const double valore = vb::Val(TextFlex->Text());
    // A refused entry leaves the cell as it was and the box with what was
    // typed, to be corrected.
    if (valore > kMassimoVeicoli) {
        troppoGrande();
        TextFlex->SetFocus();
        editor_->SelezionaTutto();
        return;
    }
    const int riga = ctlGrid->Row(), colonna = ctlGrid->Col();
    // Comes before the cell is written, so a refusal has nothing to undo; on success the cars are
    // already up to date.
    if (!CalcolaAutovettureSegmento(valore, riga, colonna)) {
        // In mode 1 column 9 shows a rate per minute, so the message takes the segment's vehicles
        // from ingresso_; otherwise the column already holds the figure that was compared.
        const QString ingresso = ObjRotonda().TipoFlussoTraffico() == 1 && riga >= 1 && riga <= int(ingresso_.size())
                                     ? Testo2(ingresso_[size_t(riga - 1)])
                                     : ctlGrid->TextMatrix(riga, 9);
        MsgBox(QStringLiteral("Segmento di tempo '") + ctlGrid->TextMatrix(riga, 0) +
                   QStringLiteral(": numero veicoli inseriti > numero di veicoli in ingresso [") + ingresso +
                   QStringLiteral(" veic]."),
               vbExclamation | vbOKOnly, TitoloAttenzione());
        TextFlex->SetFocus();
        editor_->SelezionaTutto();
        return;
    }
    // The cast drops decimals and keeps large numbers in plain digits: 1234567 as a double would
    // be written 1.23457e+06.
    ctlGrid->SetTextMatrix(riga, colonna, QString::number(static_cast<long long>(valore)));
    int nr = riga, nc = colonna + 1;
    // After column 6 the entry goes on at column 1 of the next row, and from the last row back to
    // the first: with 8 segments, row 8 column 6 leads to row 1 column 1.
    if (colonna >= 6) {
        nc = 1;
        nr = riga >= Segmenti() ? 1 : riga + 1;
    }
    ctlGrid->SetRow(nr);
    ctlGrid->SetCol(nc);
    ApriEditor();
}
