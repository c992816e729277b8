/*
 * Lets the user edit a leg's flow per time segment and keeps grid, leg, summary boxes and chart in
 * step. The leg's traffic data is the hub: ReadData copies its flow table into the grid, SaveData
 * parses the grid back into it with the totals, and CalcolaRiepilogo reads it again into valori_
 * and etichette_, from which DoTheChart draws. An edit therefore reaches the chart only after
 * SaveData and CalcolaRiepilogo have run, in that order. ImpostaGriglia has to size the grid
 * before ReadData, which skips cells the grid does not have.
 */
#include "traffic/input/frmDatiTrafficoST.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "platform/chart/chartview.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/twips.h"
#include "traffic/input/CurvaTraffico.h"
#include "traffic/input/EditorCella.h"
#include "traffic/shell/KykloGlobals.h"

#include <QGroupBox>
#include <QRegularExpression>

namespace {

// Segments of the window (0 when it holds none or has no segment length).
int SegmentiFinestra(const clsRotonda& r) {
    const int m = r.MinutiCampoSegmento();
    if (m <= 0) return 0;
    // The division is done in double, so vb::CInt alone decides the whole number: a window from
    // minute 480 to 570 with 15-minute segments gives 90 / 15 = 6.
    return vb::CInt(static_cast<double>(r.MinutiFine() - r.MinutiInizio()) / m);
}

} // namespace

// Takes the longest number at the start of the text and ignores the rest: "12,5 v" gives 12.5 and
// ",5" gives 0.5. A point is no decimal sign here and ends the match, so "1.250" gives 1.
float NumeroIniziale(const QString& testo) {
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+(,\\d*)?|,\\d+)"));
    const QRegularExpressionMatch m = re.match(testo);
    if (!m.hasMatch()) return 0;
    QString t = m.captured(0).trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // A number too large for a float would become infinite and spoil each sum it enters, so it
    // counts 0 like a text without a number.
    return ok && std::isfinite(static_cast<float>(v)) ? static_cast<float>(v) : 0.0f;
}

frmDatiTrafficoST::frmDatiTrafficoST()
    : PaginaTraffico(QStringLiteral("frmDatiTrafficoST"), QStringLiteral("Dati di traffico"), 10440, 10200,
                     {{QStringLiteral("Archivio"), QStringLiteral("Apri archivio")},
                      {QStringLiteral("AggiornaDati"), QStringLiteral("Aggiorna dati")},
                      {QStringLiteral("Refresh"), QStringLiteral("Reset dei dati")}}) {
    // The archive has nothing to open on this page.
    ctlToolbar->Buttons(QStringLiteral("Archivio"))->SetEnabled(false);
    txtDescrizioneRamo = CampoNomeRamo(this, kTopContenuto + 120);

    auto* seg = new forms::Frame(this, QStringLiteral("Frame1"), QStringLiteral("Segmenti di tempo"));
    seg->Move(240, kTopContenuto + 600, 4200, 8400);
    ctlGrid = new forms::MSFlexGrid(seg->Box(), QStringLiteral("ctlGrid"));
    ctlGrid->Move(120, 300, 3960, 7980);
    ctlGrid->SetCols(2);
    ctlGrid->SetRows(2);
    ctlGrid->SetFixedRows(1);
    ctlGrid->SetFixedCols(1);
    // The edit box is a child of the same box as the grid, so ctlGrid_Click can place it by adding
    // the cell's offset to the grid's own position.
    TextFlex = new forms::TextBox(seg->Box(), QStringLiteral("TextFlex"));
    TextFlex->SetBorderStyle(0);
    TextFlex->SetAlignment(forms::vbCenter);
    TextFlex->SetBackColor(forms::RGB(192, 192, 255));
    TextFlex->SetVisible(false);

    auto* riep = new forms::Frame(this, QStringLiteral("Frame2"), QStringLiteral("Dati riepilogativi"));
    riep->Move(4560, kTopContenuto + 600, 5640, 2040);
    QWidget* r = riep->Box();
    txtFlussoTotale = BoxRiepilogo(r, QStringLiteral("txtFlussoTotale"), QStringLiteral("Flusso Totale Ingresso"),
                                   QStringLiteral("[veicoli]"), 300);
    txtFlussoMedio = BoxRiepilogo(r, QStringLiteral("txtFlussoMedio"), QStringLiteral("Flusso Medio"),
                                  QStringLiteral("[veicoli/min]"), 720);
    txtFlussoOrario = BoxRiepilogo(r, QStringLiteral("txtFlussoOrario"), QStringLiteral("Flusso Orario"),
                                   QStringLiteral("[veicoli/h]"), 1140);
    txtIntervalloTempo = BoxRiepilogo(r, QStringLiteral("txtIntervalloTempo"), QStringLiteral("Intervallo di tempo"),
                                      QStringLiteral("[min]"), 1560);

    auto* opz = new forms::Frame(this, QStringLiteral("Frame3"), QStringLiteral("Opzioni grafico"));
    opz->Move(4560, kTopContenuto + 2760, 5640, 720);
    Check1 = new forms::CheckBox(opz->Box(), QStringLiteral("Check1"), QStringLiteral("Inserisci valori grafico"));
    Check1->Move(180, 300, 3000, 300);

    ctlGraph = new chart::ChartView(this);
    ctlGraph->setObjectName(QStringLiteral("ctlGraph"));
    ctlGraph->setGeometry(forms::TwipsToPixels(4560, kTopContenuto + 3600, 5640, 5400));

    // The flag is the inverse of the check box: value 1 shows the values on the bars, so
    // nascondiValori_ becomes false.
    connect(Check1, &forms::Control::Click, this, [this] {
        nascondiValori_ = Check1->Value() != 1;
        DoTheChart();
    });
    connect(ctlGrid, &forms::Control::Click, this, [this] { ctlGrid_Click(); });
    connect(ctlGrid, &forms::MSFlexGrid::LeaveCell, this, [this] { ctlGrid_LeaveCell(); });
    // The Cancel argument is left unused: leaving the grid saves it and is not refused.
    connect(ctlGrid, &forms::Control::Validate, this, [this](bool&) { SaveData(); });
    connect(TextFlex, &forms::Control::KeyPress, this, [this](int& k) { TextFlex_KeyPress(k); });
    connect(TextFlex, &forms::Control::LostFocus, this, [this] { TextFlex_LostFocus(); });
    // Every flow takes decimals.
    editor_ = EditorDellaPagina(this, [](int, int) { return true; });
}

// The order matters: the grid needs the leg for its row count, ReadData needs the rows, and the
// chart needs the valori_ that CalcolaRiepilogo fills. CalcolaRiepilogo also replaces the totals
// ReadData has just shown with those summed from the segments, provided the window holds any.
void frmDatiTrafficoST::Attiva() {
    nascondiValori_ = true;
    Check1->SetValue(0);
    PrendiRamo();
    ImpostaGriglia();
    ReadData();
    CalcolaRiepilogo();
    DoTheChart();
}

void frmDatiTrafficoST::PrendiRamo() {
    const int n = clsRotonda::NumeroDaChiave(ChiaveNodo());
    clsRotonda& r = ObjRotonda();
    // Legs are numbered from 1. A key that gives no existing leg leaves ramo_ as it was; while
    // ramo_ is empty, the methods that need a leg return early or, like DoTheChart, do without it.
    if (n >= 1 && n <= r.NumeroRami()) {
        ramo_ = r.RamoCondiviso(n);
        ImpostaObjRamo(ramo_);
    }
}

void frmDatiTrafficoST::ImpostaGriglia() {
    if (!ramo_) PrendiRamo();
    if (!ramo_) return;
    const clsRotonda& r = ObjRotonda();
    const int m = r.MinutiCampoSegmento();
    const int inizio = r.MinutiInizio();
    TextFlex->SetVisible(false);
    ctlGrid->SetRedraw(false);
    ctlGrid->SetCols(2);
    // One row per segment plus the header; a negative count is taken as 0 and leaves the header
    // alone.
    ctlGrid->SetRows(std::max<int>(ramo_->DatiTraffico().NumeroSegmenti(), 0) + 1);
    ctlGrid->SetColWidth(0, 1900);
    ctlGrid->SetColWidth(1, 1800);
    ctlGrid->SetTextMatrix(0, 0, QStringLiteral("Tempo"));
    ctlGrid->SetTextMatrix(0, 1, QStringLiteral("Flusso [veicoli]"));
    // Row 1 starts at the window's start: with a start at minute 480 and 15-minute segments, row 3
    // runs from 510 to 525. The remainder by 1440 carries a window past midnight, so a segment
    // from 1425 ends at 0 and not at 1440.
    for (int riga = 1; riga < ctlGrid->Rows(); ++riga)
        ctlGrid->SetTextMatrix(riga, 0,
                               vb::FormatTimeHHNN((inizio + (riga - 1) * m) % 1440) + QStringLiteral(" - ") +
                                   vb::FormatTimeHHNN((inizio + riga * m) % 1440));
    for (int riga = 0; riga < ctlGrid->Rows(); ++riga)
        for (int col = 0; col < 2; ++col) {
            // The SetCell... calls act on the current cell, so each cell has to be made current
            // before it is formatted.
            ctlGrid->SetRow(riga);
            ctlGrid->SetCol(col);
            ctlGrid->SetCellAlignment(4);
            if (riga == 0) {
                ctlGrid->SetCellFontBold(false);
                ctlGrid->SetCellBackColor(forms::RGB(0, 98, 0));
                ctlGrid->SetCellForeColor(forms::vbWhite);
            } else if (col == 0) {
                ctlGrid->SetCellFontBold(false);
                ctlGrid->SetCellBackColor(forms::RGB(164, 196, 0));
                ctlGrid->SetCellForeColor(forms::vbWhite);
                ctlGrid->SetCellFontSize(9);
            }
        }
    for (int riga = 1; riga < ctlGrid->Rows(); ++riga) ctlGrid->SetRowHeight(riga, 400);
    // The formatting loop leaves the last cell current; the first flow cell takes over, if there
    // is a segment at all.
    if (ctlGrid->Rows() > 1) {
        ctlGrid->SetRow(1);
        ctlGrid->SetCol(1);
    }
    ctlGrid->SetRedraw(true);
}

void frmDatiTrafficoST::ReadData() {
    PrendiRamo();
    if (!ramo_) return;
    const clsRotonda& r = ObjRotonda();
    const clsDatiTraffico& d = ramo_->DatiTraffico();
    txtDescrizioneRamo->SetText(ramo_->NomeRamo());
    txtFlussoTotale->SetText(TestoNumero(d.FlussoTotale()));
    txtFlussoMedio->SetText(TestoNumero(d.FlussoMedio()));
    txtFlussoOrario->SetText(TestoNumero(d.FlussoOrario()));
    // Padded to two digits: 5 minutes are shown as "05".
    txtIntervalloTempo->SetText(QStringLiteral("%1").arg(r.MinutiCampoSegmento(), 2, 10, QLatin1Char('0')));
    // Kept as a member because SaveData walks the same bounds, so both methods touch the same
    // cells. Table indexes start at 0 and the grid has a header row and a time column, hence the +
    // 1 on both.
    tabella_ = d.FlussoSegmentoTabella();
    // Walked to the last index but one; a table larger than the grid is clipped.
    for (int i = 0; i < tabella_.UBound1(); ++i)
        for (int j = 0; j < tabella_.UBound2(); ++j)
            if (i + 1 < ctlGrid->Rows() && j + 1 < ctlGrid->Cols())
                ctlGrid->SetTextMatrix(i + 1, j + 1, TestoNumero(tabella_(i, j)));
}

void frmDatiTrafficoST::SaveData() {
    if (!ramo_) return;
    const clsRotonda& r = ObjRotonda();
    clsDatiTraffico& d = ramo_->DatiTraffico();
    // Read every cell first, then store the flows and the totals of what is stored.
    std::vector<std::tuple<int, int, float>> valori;
    for (int i = 0; i < tabella_.UBound1(); ++i)
        for (int j = 0; j < tabella_.UBound2(); ++j)
            if (i + 1 < ctlGrid->Rows() && j + 1 < ctlGrid->Cols())
                valori.emplace_back(i, j, NumeroIniziale(ctlGrid->TextMatrix(i + 1, j + 1)));
    // Cells went through NumeroIniziale, so an empty or unreadable one is stored as 0. Table
    // entries beyond the grid were not collected and keep their stored value.
    for (const auto& [i, j, v] : valori) d.FlussoSegmentoImposta(v, i, j);
    // The smaller count keeps the sum inside both the window and the leg's data. With no segments
    // the method ends here: the flows are already stored, the three totals stay as they were.
    const int N = std::min<int>(SegmentiFinestra(r), d.NumeroSegmenti());
    const int T = r.MinutiFine() - r.MinutiInizio();
    if (N <= 0 || T == 0) return;
    float totale = 0;
    for (int i = 0; i < N; ++i) totale = totale + d.FlussoSegmento(i, 0);
    const CurvaTraffico::Riepilogo s = CurvaTraffico::Riassumi(totale, T);
    float t = 0, medio = 0, orario = 0;
    // The totals are read back from the summary's texts, so the leg holds the figures
    // CalcolaRiepilogo shows for the same flows. Unless all three can be read, none is stored.
    if (LeggiNumero(s.totale, t) && LeggiNumero(s.medio, medio) && LeggiNumero(s.orario, orario)) {
        d.FlussoTotale(t);
        d.FlussoMedio(medio);
        d.FlussoOrario(orario);
    }
}

void frmDatiTrafficoST::CalcolaRiepilogo() {
    if (!ramo_) return;
    const clsRotonda& r = ObjRotonda();
    const clsDatiTraffico& d = ramo_->DatiTraffico();
    const int finestra = SegmentiFinestra(r);
    // Without segments the old bars and labels are dropped, so that DoTheChart cannot draw those
    // of an earlier window. The summary boxes keep their text.
    if (finestra <= 0) {
        valori_.clear();
        etichette_.clear();
        return;
    }
    // A mismatch is logged but does not stop the summary, which goes on with the smaller count: 6
    // segments in the data and 8 in the window give 6 bars.
    if (finestra != d.NumeroSegmenti())
        ScriviLogErrore(0, QStringLiteral("frmDatiTrafficoST:CalcolaRiepilogo"),
                        QStringLiteral("%1: %2 segmenti di tempo nei dati, %3 nella finestra di modellazione")
                            .arg(ramo_->NomeRamo())
                            .arg(d.NumeroSegmenti())
                            .arg(finestra),
                        false);
    const int N = std::min<int>(finestra, d.NumeroSegmenti());
    const int m = r.MinutiCampoSegmento();
    const int inizio = r.MinutiInizio();
    // The clamp matters because a negative count cast to size_t would ask for an enormous vector.
    valori_.assign(size_t(std::max(N, 0)), 0.0f);
    etichette_.clear();
    float totale = 0;
    for (int i = 0; i < N; ++i) {
        etichette_ << vb::FormatTimeHHNN((inizio + i * m) % 1440) + QLatin1Char('-') +
                          vb::FormatTimeHHNN((inizio + (i + 1) * m) % 1440);
        valori_[size_t(i)] = d.FlussoSegmento(i, 0);
        totale = totale + valori_[size_t(i)];
    }
    const CurvaTraffico::Riepilogo s = CurvaTraffico::Riassumi(totale, r.MinutiFine() - r.MinutiInizio());
    txtFlussoTotale->SetText(s.totale);
    txtFlussoMedio->SetText(s.medio);
    txtFlussoOrario->SetText(s.orario);
}

void frmDatiTrafficoST::DoTheChart() {
    double picco = 0;
    // Starting from 0 gives an empty chart a defined peak too.
    for (float v : valori_) picco = std::max(picco, static_cast<double>(v));
    const int segmenti = ramo_ ? ramo_->DatiTraffico().NumeroSegmenti() : 0;
    AdattaAltezzaGrafico(*ctlGraph, *this);
    forms::RunGuarded(QStringLiteral("frmDatiTrafficoST:DoTheChart"), [&] {
        GraficoSegmenti(*ctlGraph, valori_, etichette_, MassimoAsseSegmenti(picco), segmenti > 60 ? 6 : 7,
                        QStringLiteral("[veicoli]"), !nascondiValori_);
    });
}

// Opens the edit box over the current cell; the header row and the time column are not editable.
// TextFlex_KeyPress calls it as well, after moving to the next row.
void frmDatiTrafficoST::ctlGrid_Click() {
    const int riga = ctlGrid->Row(), col = ctlGrid->Col();
    if (riga < 1 || col < 1) return;
    editor_->Apri(ctlGrid->Text(), ctlGrid->Left() + ctlGrid->CellLeft(), ctlGrid->Top() + ctlGrid->CellTop(),
                  ctlGrid->CellWidth() - 10, ctlGrid->CellHeight());
    const QString t = ctlGrid->Text().trimmed();
    // The cell is tidied after the edit box got its text: an empty cell becomes "0", and trailing
    // characters after the number go.
    ctlGrid->SetText(t.isEmpty() ? QStringLiteral("0") : TestoNumero(NumeroIniziale(t)));
    DoTheChart();
}

std::optional<double> frmDatiTrafficoST::FlussoMassimo() const {
    // At most 1000 vehicles a minute, the curve's flow boxes' maximum.
    const int m = ObjRotonda().MinutiCampoSegmento();
    if (m <= 0) return std::nullopt;
    // With 15-minute segments the limit is 15000. Without a segment length there is no limit, and
    // TextFlex_KeyPress then checks only that the flow is a number and not negative.
    return 1000.0 * m;
}

void frmDatiTrafficoST::TextFlex_KeyPress(int& KeyAscii) {
    if (editor_->Classifica(KeyAscii) != EditorCella::Tasto::Conferma) return;
    // The confirming key is consumed here, so the box does not process it as a typed character.
    KeyAscii = 0;
    const int righe = ctlGrid->Rows();
    int riga = ctlGrid->Row();
    if (riga < 1) return;
    QString testo = TextFlex->Text();
    // An emptied cell or a flow no segment can carry is refused: the cell
    // keeps its value and the box what was typed, to be corrected.
    float v = 0;
    const std::optional<double> massimo = FlussoMassimo();
    if (!LeggiNumero(testo, v) || v < 0 || (massimo && v > *massimo)) {
        forms::ShowRangeMessage(QStringLiteral("Flusso ") + ctlGrid->TextMatrix(riga, 0), 0, massimo);
        TextFlex->SetFocus();
        editor_->SelezionaTutto();
        return;
    }
    // The last row takes a whole number.
    if (riga == righe - 1) testo = QString::number(vb::CLng(static_cast<double>(v)));
    // Rounding the last row cannot push it over the limit checked above, since 1000 times a whole
    // number of minutes is itself whole. Only the grid changes here; the leg gets the flow at the
    // next SaveData.
    ctlGrid->SetTextMatrix(riga, ctlGrid->Col(), testo);
    // After the last row the entry wraps to the first segment: with 5 rows, header included, row 4
    // is followed by row 1.
    riga = riga + 1 < righe ? riga + 1 : 1;
    ctlGrid->SetRow(riga);
    ctlGrid_Click();
}

// Saving comes first because CalcolaRiepilogo sums the leg's stored flows, not the grid's texts;
// the chart comes last because it draws the values that sum leaves in valori_.
void frmDatiTrafficoST::TextFlex_LostFocus() {
    SaveData();
    CalcolaRiepilogo();
    DoTheChart();
}

// Drops the typed text without storing it, which is why TextFlex_KeyPress writes the cell before
// it changes row. While the total box is still empty, as before the first ReadData, nothing is
// done.
void frmDatiTrafficoST::ctlGrid_LeaveCell() {
    if (txtFlussoTotale->Text().isEmpty()) return;
    TextFlex->SetText(QString());
    TextFlex->SetVisible(false);
}

// Refresh writes the leg's stored flows over the grid, so only entries not yet saved are undone.
// The archive key has no branch, its button being disabled in the constructor.
void frmDatiTrafficoST::ctlToolbar_ButtonClick(const QString& key) {
    if (key == QLatin1String("AggiornaDati"))
        SaveData();
    else if (key == QLatin1String("Refresh"))
        ReadData();
}
