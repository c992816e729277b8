/*
 * Recalculates one leg at seven values of a geometric parameter and shows capacity, queue and
 * delay with their change from the middle value. Each of the six tabs has its grid plus a record
 * of the settings, failures and reasons that belong to its figures. Activation lays out the
 * tables; a run reads the parameter values back from the grid, writes each trial into its column
 * and draws the chosen row. The hidden txtX and txtY carry the tab index and that row number
 * between the handlers. Changing tab or variable blanks the chart and withdraws the report.
 */
#include "traffic/results/marginale/frmRisultatiAnalisiMarginale.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/project/clsRotonda.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "common/version.h"
#include "platform/chart/chartview.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/twips.h"
#include "platform/office/desktopopen.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>

using modCalcolo::RisultatiCalcolo;

namespace {

const QString kNomeForm = QStringLiteral("frmRisultatiAnalisiMarginale");
// Seven zero points in the star-separated form that DoTheChart splits, used for both axes when
// there is no run to draw.
const QString kVuoto = QStringLiteral("0*0*0*0*0*0*0*");

// The texts of one parameter: the tab caption, the label in the table's first column, and the
// title and unit used by the chart. They are UTF-8, so they are turned into QString through U().
struct Parametro {
    const char* scheda;
    const char* etichetta;
    const char* titoloX;
    const char* unitaX;
};
// The position is the parameter's identity: the same index k selects the tab, the grid, the
// geometry limit, the value in PreparaTabelle and the engine's Parametro. Reordering one of these
// means reordering all.
constexpr Parametro kParametri[6] = {
    {"Larghezza ingresso", "Larghezza ingresso", "Larghezza Ingresso", "[m]"},
    {"Semilarghezza accesso", "Semilarghezza accesso", "Semilarghezza Accesso", "[m]"},
    {"Lunghezza svasatura", "Lunghezza svasatura", "Lunghezza Svasatura", "[m]"},
    {"Angolo conflitto", "Angolo di conflitto", "Angolo di Conflitto", "[°]"},
    {"Raggio curvatura ingresso", "Raggio curvatura ingresso", "Raggio Curvatura Ingresso", "[m]"},
    {"Diametro inscritto", "Diametro inscritto", "Diametro inscritto", "[m]"},
};
// Headings of rows 2 to 7. Even rows hold results and each odd row the variation of the row above
// it, which is why the variables are known as "2", "4" and "6".
constexpr const char* kIntestazioni[6] = {"Capacità [veic. eq./h]", "Variazione Capacità", "Coda [veic]",
                                          "Variazione coda",        "Ritardo [s/veic]",    "Variazione ritardo"};

const long kVerdeScuro = forms::RGB(0, 98, 0);
const long kGialloVerde = forms::RGB(164, 196, 0);
const long kBianco = forms::RGB(255, 255, 255);
const long kGrigio = forms::RGB(130, 130, 130);
const long kGiallo = forms::RGB(255, 255, 0);
const long kRisultato = forms::RGB(190, 100, 100);
const long kRossoBilancio = forms::RGB(230, 0, 0);
const long kSottoMinimo = forms::RGB(255, 100, 100);
const long kNero = forms::RGB(0, 0, 0);

QString U(const char* s) { return QString::fromUtf8(s); }

// Blank text counts as no number, so an empty cell cannot pass for a zero.
bool Numero(const QString& text, double& out) { return !text.trimmed().isEmpty() && vb::TryParse(text.trimmed(), out); }

// Writes the text and only those formats that are given; an omitted one keeps what the cell had.
// The cell stays the current one afterwards, which ImpostaTabella uses to set an alignment.
void Cella(forms::MSFlexGrid* g, int r, int c, const QString& text, std::optional<long> back = {},
           std::optional<long> fore = {}, std::optional<bool> bold = {}) {
    g->SetTextMatrix(r, c, text);
    g->SetRow(r);
    g->SetCol(c);
    if (back) g->SetCellBackColor(*back);
    if (fore) g->SetCellForeColor(*fore);
    if (bold) g->SetCellFontBold(*bold);
}

} // namespace

// An index outside 0 to 5 gives 0 instead of reading past the limits.
float MinimoParametro(int k) { return (k >= 0 && k < 6) ? pubLimitiGeometria[size_t(k)].minimo : 0.0f; }

// Gives the relative change as a percentage: 880 against 800 is 80 / 800, so 10 percent. Text that
// is not a number on either side gives "-". Against a reference of zero, zero gives 0 percent and
// anything else "n.d.", which avoids the division.
QString TestoVariazione(const QString& valore, const QString& riferimento) {
    double v = 0, r = 0;
    if (!Numero(valore, v) || !Numero(riferimento, r)) return QStringLiteral("-");
    if (r == 0) return v == 0 ? vb::Format(0.0, QStringLiteral("#0.00%")) : QStringLiteral("n.d.");
    return vb::Format((v - r) / r, QStringLiteral("#0.00%"));
}

QString TestoRisultatiMarginale(const CelleTabella& celle, const QString& versione, const QDate& data,
                                const QString& nomeProgetto) {
    // Field widths in characters, with the wide first one for the row headings: "Coda [veic]" has
    // 11 characters and gets 16 blanks, then the tab that follows every field.
    static constexpr int kLarghezze[8] = {27, 10, 10, 10, 10, 10, 10, 10};
    const QString fine = QStringLiteral("\r\n");
    QString out;
    out += QStringLiteral("Risultati: Ottimizzazione Geometrica *** ") + celle[1][0] + fine;
    out += fine;
    for (int r = 0; r < 8; ++r) {
        // Blank lines set off the parameter values and then each pair of result and variation
        // rows.
        if (r == 1 || r == 2 || r == 4 || r == 6) out += fine;
        for (int c = 0; c < 8; ++c) {
            const QString& t = celle[size_t(r)][size_t(c)];
            // The star marks column 4, the unchanged value that the footnote explains. It stands
            // outside the padding, so it moves the rest of the line one character to the right.
            if (c == 4) out += QLatin1Char('*');
            // A text longer than its field keeps its length: nothing is cut.
            out += t + QString(std::max(0, kLarghezze[c] - int(t.size())), QLatin1Char(' ')) + QLatin1Char('\t');
        }
        out += fine;
    }
    out += fine;
    out += QString(58, QLatin1Char('=')) + fine;
    out += fine;
    out += QStringLiteral("(*) Valore iniziale di riferimento") + fine;
    out +=
        QStringLiteral("Output creato con Kyklo V") + versione + QStringLiteral(" il ") + vb::FormatDate(data) + fine;
    out += QStringLiteral("Nome Progetto: ") + nomeProgetto + fine;
    return out;
}

// ------------------------------------------------------------------ the form

QString frmRisultatiAnalisiMarginale::CaptionScheda(int k) { return U(kParametri[k].scheda); }
QString frmRisultatiAnalisiMarginale::EtichettaTabella(int k) { return U(kParametri[k].etichetta); }

frmRisultatiAnalisiMarginale::frmRisultatiAnalisiMarginale()
    : PaginaKyklo(kNomeForm, QStringLiteral("Risultati: Ottimizzazione geometrica"), 11100, 10200) {
    // Whole beside the tree on a screen 1280 pixels wide.
    const int larghezza = 11100;
    StileBanda();

    immagini_ = new forms::ImageList(QStringLiteral("ImageList1"), this);
    QStyle* st = QApplication::style();
    immagini_->Add(QStringLiteral("keyCalcola"), st->standardIcon(QStyle::SP_MediaPlay).pixmap(24, 24));
    immagini_->Add(QStringLiteral("keyAnteprima"), st->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(24, 24));
    immagini_->Add(QStringLiteral("keyRelazione"), st->standardIcon(QStyle::SP_FileIcon).pixmap(24, 24));
    immagini_->Add(QStringLiteral("keyExcel"), st->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(24, 24));
    ctlToolbar = new forms::Toolbar(this, QStringLiteral("ctlToolbar"));
    ctlToolbar->Move(0, kAltezzaBanda, larghezza, 480);
    ctlToolbar->SetImageList(immagini_);
    ctlToolbar->SetButtonSize(24, 24);
    struct B {
        const char* key;
        const char* tip;
    };
    // Each button says what it does: a report that cannot be made yet reads
    // greyed, one that can reads plain.
    ctlToolbar->Bar()->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (B b : {B{"keyCalcola", "Calcola"}, B{"keyAnteprima", "Anteprima"}, B{"keyRelazione", "Relazione"},
                B{"keyExcel", "Grafici"}}) {
        forms::ToolButton* t = ctlToolbar->Add(QString::fromLatin1(b.key), QString::fromLatin1(b.tip),
                                               forms::tbrDefault, QString::fromLatin1(b.key));
        t->SetToolTipText(QString::fromLatin1(b.tip));
    }
    // "Grafici" has nothing to do here; a report needs a run first.
    ctlToolbar->Buttons(QStringLiteral("keyExcel"))->SetVisible(false);
    // Possible this early because switching off touches only the toolbar and pronta_; switching on
    // also reads ctlTab and txtY, which do not exist yet.
    AbilitaRelazione(false);
    connect(ctlToolbar, &forms::Toolbar::ButtonClick, this,
            [this](forms::ToolButton* b) { ctlToolbar_ButtonClick(b); });

    const int top = 1020;
    auto* lbl = new forms::Label(this, QStringLiteral("lblDescrizioneRamo"), QStringLiteral("Denominazione ramo:"));
    lbl->Move(240, top + 120, 1800, 255);
    txtDescrizioneRamo = new forms::TextBox(this, QStringLiteral("txtDescrizioneRamo"));
    txtDescrizioneRamo->Move(2160, top + 90, 4200, 300);
    txtDescrizioneRamo->SetLocked(true);
    txtDescrizioneRamo->SetBorderStyle(0);
    forms::WidenToShowText(*lbl, {txtDescrizioneRamo});
    txtX = new forms::TextBox(this, QStringLiteral("txtX"));
    // Never shown: it holds the index of the current tab, from which DoTheChart takes the title
    // and unit of the horizontal axis.
    txtX->SetVisible(false);
    txtY = new forms::TextBox(this, QStringLiteral("txtY"));
    txtY->SetVisible(false);
    // "0" means no variable chosen. EseguiCalcolo refuses to run on it, and the chart asks for a
    // choice in its caption.
    txtY->SetText(QStringLiteral("0"));

    frmOttimizzazione =
        new forms::Frame(this, QStringLiteral("frmOttimizzazione"), QStringLiteral("Ottimizzazione geometrica"));
    frmOttimizzazione->Move(240, top + 540, 10680, 8040);
    QWidget* box = frmOttimizzazione->Box();
    ctlTab = new forms::TabStrip(box, QStringLiteral("ctlTab"));
    ctlTab->Move(120, 300, 10440, 420);
    ctlTab->Bar()->setExpanding(false);
    ctlTab->Bar()->setElideMode(Qt::ElideNone);
    // Six long captions in one row, also under the program's style sheet.
    ctlTab->Bar()->setStyleSheet(QStringLiteral("QTabBar::tab { font-size: 7.5pt; padding: 3px 6px; }"));
    for (int k = 0; k < 6; ++k) ctlTab->Add(QStringLiteral("k%1").arg(k), CaptionScheda(k));
    for (int k = 0; k < 6; ++k) {
        auto* g = new forms::MSFlexGrid(box, QStringLiteral("ctlGrid%1").arg(k));
        g->Move(240, 780, 9120, 2430);
        g->SetScrollBars(forms::flexScrollBarNone);
        g->SetRows(8);
        g->SetCols(8);
        // With no fixed rows or columns the headings are ordinary cells, coloured by
        // ImpostaTabella like the rest.
        g->SetFixedRows(0);
        g->SetFixedCols(0);
        g->SetVisible(k == 0);
        ctlGrid[size_t(k)] = g;
    }
    // Connected after the tabs and grids are made, so that adding the tabs cannot run ctlTab_Click
    // while ctlGrid still holds null pointers.
    connect(ctlTab, &forms::Control::Click, this, [this] { ctlTab_Click(); });
    lblEsitoPassi = new forms::Label(box, QStringLiteral("lblEsitoPassi"));
    lblEsitoPassi->Move(240, 3240, 10200, 420);
    lblEsitoPassi->SetVisible(false);
    lblEsitoPassi->SetForeColor(forms::RGB(190, 0, 0));
    lblEsitoPassi->SetWordWrap(true);

    ctlChartLA = new chart::ChartView(box);
    ctlChartLA->setObjectName(QStringLiteral("ctlChartLA"));
    // As high as the picture in the report (600 x 300 pixels, drawn apart),
    // narrower so that the variables stand beside it.
    ctlChartLA->setGeometry(forms::TwipsToPixels(120, 3720, 7620, 4500));
    FrameVariabili = new forms::Frame(box, QStringLiteral("FrameVariabili"), QStringLiteral("Variabile prestazionale"));
    FrameVariabili->Move(7860, 3720, 2700, 1900);
    QWidget* fv = FrameVariabili->Box();
    OptCAPACITA = new forms::OptionButton(fv, QStringLiteral("OptCAPACITA"), QStringLiteral("CAPACITA'"));
    OptCAPACITA->Move(150, 330, 2400, 400);
    OptCODA = new forms::OptionButton(fv, QStringLiteral("OptCODA"), QStringLiteral("LUNGHEZZA CODA "));
    OptCODA->Move(150, 780, 2400, 400);
    OptRITARDO = new forms::OptionButton(fv, QStringLiteral("OptRITARDO"), QStringLiteral("RITARDO"));
    OptRITARDO->Move(150, 1230, 2400, 400);
    // The argument is the grid row of the variable: 2 capacity, 4 queue, 6 delay. EseguiCalcolo
    // turns it into a number and plots that row.
    connect(OptCAPACITA, &forms::Control::Click, this, [this] { ScegliVariabile(QStringLiteral("2")); });
    connect(OptCODA, &forms::Control::Click, this, [this] { ScegliVariabile(QStringLiteral("4")); });
    connect(OptRITARDO, &forms::Control::Click, this, [this] { ScegliVariabile(QStringLiteral("6")); });

    auto* icona = new forms::Image(this, QStringLiteral("imgAttenzione"));
    icona->Move(240, top + 8700, 360, 360);
    icona->SetStretch(true);
    icona->SetPicture(st->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    lblNota = new forms::Label(
        this, QStringLiteral("lblNota"),
        QStringLiteral("ATTENZIONE: Per una corretta interpretazione dei risultati consultare la guida utente."));
    lblNota->Move(720, top + 8760, 10200, 300);
}

void frmRisultatiAnalisiMarginale::AbilitaRelazione(bool on) {
    if (auto* b = ctlToolbar->Buttons(QStringLiteral("keyRelazione"))) b->SetEnabled(on);
    // What the report was enabled for; a tab change or another variable forgets it.
    if (on) {
        // Takes a snapshot of tab, variable and settings, which Attiva compares on the next
        // activation to decide whether the report may stay available.
        const int k = SchedaCorrente();
        pronta_ = {true, k, txtY->Text(), impostazioni_[size_t(k)]};
    } else {
        pronta_ = {};
    }
}

void frmRisultatiAnalisiMarginale::OnActivate() {
    Colloca();
    // Comes before Attiva, whose steps all work on ramo_.
    PrendiRamo();
    forms::RunGuarded(kNomeForm + QStringLiteral(":Form_Activate"), [this] { Attiva(); });
}

// The copy of pronta_ has to be taken first: AbilitaSchede selects a tab, and the click that
// follows calls AbilitaRelazione(false), which clears it. PreparaTabelle comes after AbilitaSchede
// because it fills only the enabled tabs.
void frmRisultatiAnalisiMarginale::Attiva() {
    // Coming back to the page (from the tree, another window) changes
    // nothing of a table already run: its report stays available as long as
    // the table still holds the run, for the same leg, step, value and variable.
    const Pronta pronta = pronta_;
    ReadData();
    AbilitaSchede();
    PreparaTabelle();
    const bool og = ObjRotonda().OttimizzazioneGeometrica();
    ctlChartLA->setVisible(og);
    FrameVariabili->SetVisible(og);
    if (og) DoTheChart(kVuoto, kVuoto);
    const int k = SchedaCorrente();
    // By now PreparaTabelle has refreshed the settings from the project, so a changed step, value
    // or leg no longer matches the copy and the report stays disabled.
    if (pronta.attiva && pronta.scheda == k && SchedaAbilitata(k) && pronta.variabile == txtY->Text() &&
        StessaImpostazione(pronta.impostazione, impostazioni_[size_t(k)])) {
        pronta_ = pronta;
        AbilitaRelazione(true);
    }
}

// Two records that were never filled do not count as equal. The numbers are compared exactly:
// untouched inputs yield the same doubles again, and a changed one means the figures belong to
// another setting.
bool frmRisultatiAnalisiMarginale::StessaImpostazione(const Impostazione& a, const Impostazione& b) {
    return a.valida && b.valida && a.progetto == b.progetto && a.ramo == b.ramo && a.passo == b.passo &&
           a.valore == b.valore;
}

void frmRisultatiAnalisiMarginale::ReadData() {
    clsRotonda& r = ObjRotonda();
    // ramo_ is 1-based. With a number outside the project's legs the name is emptied instead of
    // leaving that of an earlier leg.
    if (ramo_ < 1 || ramo_ > r.NumeroRami()) {
        txtDescrizioneRamo->SetText(QString());
        return;
    }
    txtDescrizioneRamo->SetText(r.Ramo(ramo_).NomeRamo());
}

// The strip counts from 1 and the arrays from 0. The lower bound turns a strip without a selection
// into tab 0, so the result can be used as an index.
int frmRisultatiAnalisiMarginale::SchedaCorrente() const { return std::max(0, ctlTab->SelectedItem() - 1); }

bool frmRisultatiAnalisiMarginale::SchedaAbilitata(int k) const { return ctlTab->Bar()->isTabEnabled(k); }

void frmRisultatiAnalisiMarginale::SelezionaScheda(int k) { ctlTab->SetSelectedItem(k + 1); }

CelleTabella frmRisultatiAnalisiMarginale::Celle(int k) const {
    CelleTabella c;
    for (int r = 0; r < 8; ++r)
        for (int j = 0; j < 8; ++j) c[size_t(r)][size_t(j)] = ctlGrid[size_t(k)]->TextMatrix(r, j);
    return c;
}

// Judged by the middle step alone: capacity in column 4 tells whether a run has been written, and
// fallito_ index 3 is that same step. Failures at other steps do not make the table count as
// failed.
modCalcolo::StatoRisultati frmRisultatiAnalisiMarginale::StatoTabella(int k) const {
    if (k < 0 || k > 5 || !impostazioni_[size_t(k)].valida || ctlGrid[size_t(k)]->TextMatrix(2, 4).isEmpty())
        return modCalcolo::StatoRisultati::NonAggiornati;
    return fallito_[size_t(k)][3] ? modCalcolo::StatoRisultati::Falliti : modCalcolo::StatoRisultati::Correnti;
}

void frmRisultatiAnalisiMarginale::AbilitaSchede() {
    clsRotonda& rot = ObjRotonda();
    if (ramo_ < 1 || ramo_ > rot.NumeroRami()) return;
    const clsAnalisiMarginale& o = rot.Ramo(ramo_).OpzioniAnalisiMarginale();
    int prima = -1;
    for (int k = 0; k < 6; ++k) {
        // The tab bar itself keeps the record of which parameters vary; SchedaAbilitata reads it
        // back from there.
        ctlTab->Bar()->setTabEnabled(k, o.Varia(k));
        if (prima < 0 && o.Varia(k)) prima = k;
    }
    if (prima >= 0) {
        // Selecting the tab raises Click also when it is already the current one.
        SelezionaScheda(prima);
    } else {
        // No tab is selected on this path, so the first table's records, the visible grid and the
        // messages are brought up to date directly instead of through ctlTab_Click.
        ctlGrid[0]->Clear();
        impostazioni_[0] = {};
        motivi_[0] = {};
        fallito_[0] = {};
        for (int k = 0; k < 6; ++k) ctlGrid[size_t(k)]->SetVisible(k == SchedaCorrente());
        MostraMotivi();
    }
}

void frmRisultatiAnalisiMarginale::PreparaTabelle() {
    clsRotonda& rot = ObjRotonda();
    if (ramo_ < 1 || ramo_ > rot.NumeroRami()) return;
    clsRamo& ramo = rot.Ramo(ramo_);
    const clsAnalisiMarginale& o = ramo.OpzioniAnalisiMarginale();
    const modCalcolo::GeometriaIngresso g = modCalcolo::GeometriaRamo(ramo);
    // Must follow the order of kParametri, since k picks the label, the step and the value
    // together.
    const float valori[6] = {g.e, g.v, g.l, g.phi, g.r, g.D};
    for (int k = 0; k < 6; ++k)
        if (SchedaAbilitata(k)) ImpostaTabella(k, EtichettaTabella(k), double(o.Passo(k)), double(valori[k]));
    MostraMotivi();
}

void frmRisultatiAnalisiMarginale::ImpostaTabella(int k, const QString& etichetta, double s, double c) {
    forms::MSFlexGrid* g = ctlGrid[size_t(k)];
    // Rows 2 to 7 hold results only for the leg, step and value they were run with.
    Impostazione& imp = impostazioni_[size_t(k)];
    const clsRotonda* progetto = &ObjRotonda();
    // Has to be worked out before imp is overwritten just below, or the comparison would be with
    // itself.
    const bool altra =
        !imp.valida || imp.progetto != progetto || imp.ramo != ramo_ || imp.passo != s || imp.valore != c;
    imp = {progetto, ramo_, s, c, true};
    g->SetRows(8);
    g->SetCols(8);
    g->SetRowHeight(-1, 300);
    g->SetColWidth(0, 2050);
    for (int j = 1; j < 8; ++j) g->SetColWidth(j, 1000);
    // Results survive a new activation with the same settings. When they go, reasons and failure
    // flags go too, so that StatoTabella and MostraMotivi do not speak of a run that is no longer
    // shown.
    if (altra) {
        for (int r = 2; r < 8; ++r)
            for (int j = 1; j < 8; ++j) Cella(g, r, j, QString(), kBianco, kNero, false);
        motivi_[size_t(k)] = {};
        fallito_[size_t(k)] = {};
    }
    // Writing a cell's own text back changes only its colour.
    for (int j = 0; j < 8; ++j) Cella(g, 1, j, g->TextMatrix(1, j), kGialloVerde);
    for (int r = 1; r < 8; ++r) Cella(g, r, 4, g->TextMatrix(r, 4), kGialloVerde);
    Cella(g, 0, 0, QStringLiteral("Step ->"), {}, kGrigio);
    // Applies to the cell at row 0, column 0, which Cella has just left as the current one.
    g->SetCellAlignment(forms::flexAlignRightTop);
    Cella(g, 1, 0, etichetta, {}, kGiallo);
    for (int r = 2; r < 8; ++r) Cella(g, r, 0, U(kIntestazioni[r - 2]), kVerdeScuro, kBianco);
    for (int j = 1; j < 8; ++j) Cella(g, 0, j, g->TextMatrix(0, j), kVerdeScuro, kBianco);
    // Offset i belongs in column i + 4, so the unchanged value stands in column 4. With a step of
    // 0.5 and a value of 4, row 0 runs from -1.50 to +1.50 and row 1 from 2.50 to 5.50.
    for (int i = -3; i <= 3; ++i) {
        const double x = i * s;
        // "#+0.00": a literal plus sign before positive offsets, none before zero.
        Cella(g, 0, i + 4, (x > 0 ? QStringLiteral("+") : QString()) + vb::Format(x, QStringLiteral("#0.00")));
    }
    // These texts are also the input of the run: EseguiCalcolo reads them back, so a value of
    // 3.456 is both shown and calculated as 3.46.
    for (int i = -3; i <= 3; ++i) Cella(g, 1, i + 4, vb::Format(i * s + c, QStringLiteral("#0.00")));
}

// Writes one trial into column i + 4. Call it for i from -3 to 3 in ascending order: the call with
// 3 also fills in the variations and colours, which need column 4 and all the other columns
// written. The leg number n is 1-based while the result vectors start at 0.
void frmRisultatiAnalisiMarginale::ScriviRisultatiPasso(int n, int k, int i, const RisultatiCalcolo& prova) {
    forms::MSFlexGrid* g = ctlGrid[size_t(k)];
    const int j = i + 4;
    const double minimo = double(MinimoParametro(k));
    double v = 0;
    const bool valore = Numero(g->TextMatrix(1, j), v);
    const int modo = ObjRotonda().TipoFlusso();
    // A trial counts as successful only if it also holds a capacity for leg n, which protects the
    // index used below.
    const bool riuscito = prova.esito.Riuscito() && n >= 1 && size_t(n) <= prova.capacitaUltima.size();
    fallito_[size_t(k)][size_t(i + 3)] = !riuscito;
    motivi_[size_t(k)][size_t(i + 3)] = riuscito ? QString() : prova.esito.Descrizione();

    if (!riuscito || !valore) {
        // No stale figures: a step the engine refused shows that it has none.
        for (int r = 2; r < 8; ++r)
            Cella(g, r, j, QStringLiteral("-"), j == 4 ? kGialloVerde : kSottoMinimo, kNero, false);
    } else if (modo == 0) {
        // In mode 0 only capacity comes from the trial; the queue and delay rows are filled with
        // 0. A value exactly at the minimum is still accepted.
        const double cap = prova.capacitaUltima[size_t(n - 1)];
        if (v >= minimo)
            Cella(g, 2, j, vb::Format(cap, QStringLiteral("#0.00")), kBianco, kNero, false);
        else
            Cella(g, 2, j, QStringLiteral("0"), kRossoBilancio);
        Cella(g, 4, j, QStringLiteral("0"), kRossoBilancio);
        Cella(g, 6, j, QStringLiteral("0"), kRossoBilancio);
    } else {
        // The segment with the highest entry flow; of equal ones the first.
        // With no flow anywhere the first segment stands for the leg.
        const std::vector<RisultatoSegmento>& rec =
            size_t(n) <= prova.risultati.size() ? prova.risultati[size_t(n - 1)] : std::vector<RisultatoSegmento>{};
        // rec is a temporary copy kept alive by its reference, so picco stays valid to the end of
        // this block. Flows of 12, 18 and 18 select the second record, because only a strictly
        // higher flow replaces the choice.
        const RisultatoSegmento* picco = rec.empty() ? nullptr : &rec.front();
        float massimo = 0;
        for (const RisultatoSegmento& s : rec)
            if (s.Flusso > massimo) {
                massimo = s.Flusso;
                picco = &s;
            }
        // The engine reported success but gave no records for the leg: the step is turned into a
        // failure, replacing the flag and reason set at the top.
        if (!picco) {
            for (int r = 2; r < 8; ++r)
                Cella(g, r, j, QStringLiteral("-"), j == 4 ? kGialloVerde : kSottoMinimo, kNero, false);
            fallito_[size_t(k)][size_t(i + 3)] = true;
            motivi_[size_t(k)][size_t(i + 3)] = QStringLiteral("nessun segmento di tempo");
        } else if (v >= minimo) {
            // An undefined queue or delay is written as text that does not read as a number, so
            // its variation becomes "-" and the chart leaves the point out.
            const QString nd = QStringLiteral("n.d.");
            Cella(g, 2, j, vb::Format(double(picco->Capacita), QStringLiteral("#0.00")), kBianco, kRisultato, true);
            Cella(g, 4, j, picco->NonDefinito ? nd : vb::Format(double(picco->Coda), QStringLiteral("#0.0")), kBianco,
                  kRisultato, true);
            Cella(g, 6, j, picco->NonDefinito ? nd : vb::Format(double(picco->Ritardo), QStringLiteral("#0.0")),
                  kBianco, kRisultato, true);
        } else {
            for (int r : {2, 4, 6}) Cella(g, r, j, QStringLiteral("0"), kRisultato, kNero, false);
        }
    }
    if (i != 3) return;

    // The last step finishes the table: variations against column 4 and the colours.
    for (int c = 1; c < 8; ++c) {
        double w = 0;
        // A parameter value that cannot be read is treated like one below the minimum.
        const bool sotto = !Numero(g->TextMatrix(1, c), w) || w < minimo;
        const bool vuoto = fallito_[size_t(k)][size_t(c - 1)];
        // Each odd row compares the row above with that row's column 4, so row 3 works on row 2.
        // If the middle step failed, its "-" is no number and the variations of the valid columns
        // become "-" as well.
        for (int r : {3, 5, 7}) {
            QString t;
            if (vuoto)
                t = QStringLiteral("-");
            else if (sotto)
                t = QStringLiteral("0");
            else
                t = TestoVariazione(g->TextMatrix(r - 1, c), g->TextMatrix(r - 1, 4));
            Cella(g, r, c, t);
        }
        // Replaces the backgrounds given while the steps were written; text colour and bold stay.
        // Column 4 keeps its own colour even when its value is too small or its step failed.
        const long fondo = c == 4 ? kGialloVerde : ((sotto || vuoto) ? kSottoMinimo : kBianco);
        for (int r = 2; r < 8; ++r) {
            g->SetRow(r);
            g->SetCol(c);
            g->SetCellBackColor(fondo);
        }
    }
}

// Returns false when nothing was run: tab disabled, no variable chosen, mode outside 0 to 2 or leg
// out of range. True means all seven steps were gone through, not that each succeeded; failed ones
// are shown in the table and in the messages.
bool frmRisultatiAnalisiMarginale::EseguiCalcolo() {
    const int k = SchedaCorrente();
    if (!SchedaAbilitata(k)) return false;
    if (txtY->Text() == QLatin1String("0")) {
        MsgBox(QStringLiteral("Attenzione! Selezionare una variabile"), vbCritical | vbOKOnly,
               QStringLiteral("Kyklo 2014"));
        return false;
    }
    clsRotonda& rot = ObjRotonda();
    const int modo = rot.TipoFlusso();
    const QString composizione = QString::number(rot.TipoComposizione());
    if (modo < 0 || modo > 2) return false;
    const int n = ramo_;
    if (n < 1 || n > rot.NumeroRami()) return false;
    // The project's own equivalents are copied into the engine's type; mode 0 uses the predefined
    // ones instead.
    const modCalcolo::Categorie equivalenti = [] {
        modCalcolo::Categorie c{};
        for (int q = 0; q < modCalcolo::kCategorie; ++q) c[size_t(q)] = pubVeicoliEquivalenti[size_t(q)];
        return c;
    }();
    forms::ScopedHourglass attesa;
    // The project is read once for the seven trials.
    const modCalcolo::DatiRotatoria dati =
        modCalcolo::DaProgetto(rot, modo == 0 ? modCalcolo::EquivalentiPredefiniti() : equivalenti);
    for (int i = -3; i <= 3; ++i) {
        // Taken afresh from the leg for each step, so that a trial differs from the project in one
        // parameter only. It is a local copy: the project's geometry is not changed.
        modCalcolo::GeometriaIngresso g = modCalcolo::GeometriaRamo(rot.Ramo(n));
        // The value as the table shows it, with two decimals.
        RisultatiCalcolo prova;
        double x = 0;
        if (!Numero(ctlGrid[size_t(k)]->TextMatrix(1, i + 4), x)) {
            prova.esito = modCalcolo::EsitoCalcolo::Errore(QStringLiteral("valore del parametro non numerico"), n);
        } else {
            // ValoreParametro gives access to the field itself, so the assignment changes g. The
            // cast relies on the tabs having the same order as the engine's Parametro.
            modCalcolo::ValoreParametro(g, static_cast<modCalcolo::Parametro>(k)) = float(x);
            prova = modCalcolo::ProvaMarginale(rot, dati, modo, n, g, composizione);
            // A failed trial is reported and the loop goes on, so the other columns still get
            // their figures.
            if (!prova.esito.Riuscito()) modCalcolo::SegnalaErrore(prova.esito, false);
        }
        ScriviRisultatiPasso(n, k, i, prova);
    }
    MostraMotivi();
    DoTheChart(CostruisciSerieX(k), CostruisciSerieY(txtY->Text().toInt(), k));
    return true;
}

// Lists the failed steps of the current tab, one per line. Index 5, for example, is step +2 and
// takes its parameter value from column 6. With no reasons stored the label is hidden.
void frmRisultatiAnalisiMarginale::MostraMotivi() {
    const int k = SchedaCorrente();
    QStringList righe;
    for (int i = 0; i < 7; ++i) {
        const QString& m = motivi_[size_t(k)][size_t(i)];
        if (m.isEmpty()) continue;
        const int passo = i - 3;
        righe << QStringLiteral("Step %1%2 (%3): %4")
                     .arg(passo > 0 ? QStringLiteral("+") : QString())
                     .arg(passo)
                     .arg(ctlGrid[size_t(k)]->TextMatrix(1, i + 1), m);
    }
    lblEsitoPassi->SetCaption(righe.join(QLatin1Char('\n')));
    lblEsitoPassi->SetVisible(!righe.isEmpty());
}

QString frmRisultatiAnalisiMarginale::CostruisciSerieY(int riga, int k) const {
    QString s;
    for (int c = 1; c <= 7; ++c) s += QLatin1Char('*') + ctlGrid[size_t(k)]->TextMatrix(riga, c);
    return s.mid(1).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString frmRisultatiAnalisiMarginale::CostruisciSerieX(int k) const { return CostruisciSerieY(1, k); }

void frmRisultatiAnalisiMarginale::DoTheChart(const QString& SerieX, const QString& SerieY) {
    // The test is against the same float literal, so exact comparison works. While controllo has
    // that value the axis bounds stay as they are and no relation is named in the caption;
    // ScegliVariabile sets it to 1.
    if (controllo != 0.001f) {
        // No parameter values (a leg with nothing to vary): the bounds stay.
        double lo = 0, hi = 0;
        const int k = SchedaCorrente();
        // Columns 1 and 7 hold the two ends of the parameter range. Both must read as numbers, or
        // neither bound is changed.
        if (Numero(ctlGrid[size_t(k)]->TextMatrix(1, 1), lo) && Numero(ctlGrid[size_t(k)]->TextMatrix(1, 7), hi)) {
            minX = float(lo);
            maxX = float(hi);
        }
    }
    const int x = txtX->Text().toInt();
    QString titoloX, unitaX;
    // Empty text also converts to 0, so it is tested separately to keep it from being taken for
    // the first tab.
    if (x >= 0 && x < 6 && !txtX->Text().isEmpty()) {
        titoloX = U(kParametri[x].titoloX);
        unitaX = U(kParametri[x].unitaX);
    }
    QString titoloY, unitaY;
    const QString y = txtY->Text();
    if (y == QLatin1String("2")) {
        titoloY = U("Capacità");
        unitaY = QStringLiteral("[veic. eq./h]");
    } else if (y == QLatin1String("4")) {
        titoloY = QStringLiteral("Coda");
        unitaY = QStringLiteral("[veic]");
    } else if (y == QLatin1String("6")) {
        titoloY = QStringLiteral("Ritardo");
        unitaY = QStringLiteral("[s/veic]");
    }

    // Runs each drawing step on its own: a vb::Error abandons that step and the next one still
    // runs. Other exceptions pass through.
    auto passo = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const vb::Error&) {
        }
    };
    chart::Chart& c = ctlChartLA->chart();
    passo([&] {
        c.Clear();
        c.backColor = chart::colors::WhiteSmoke;
    });
    chart::Region* reg = nullptr;
    passo([&] {
        reg = &c.AddRegion(chart::Insets::All(5));
        reg->footer = QString();
    });
    // Without a region there is nothing to attach axes or points to; the cleared chart is still
    // drawn at the end.
    if (reg) {
        passo([&] {
            reg->caption = controllo != 0.001f
                               ? QStringLiteral("Relazione tra ") + titoloX + QStringLiteral(" e ") + titoloY
                               : QStringLiteral(" ");
            if (y == QLatin1String("0")) reg->caption = QStringLiteral("SELEZIONARE UNA VARIABILE");
            reg->captionBack = chart::colors::WhiteSmoke;
            reg->captionStyle = {10, chart::colors::MidnightBlue, true};
        });
        passo([&] { reg->SetGrid(chart::colors::Lavender); });
        passo([&] {
            chart::ValueAxis& ax = reg->AddValueAxis(chart::AxisSide::Bottom);
            ax.SetRange(minX, maxX);
            // One tick for each of the seven steps.
            ax.tickCount = 7;
            ax.decimals = 2;
            ax.text = {8, chart::colors::MidnightBlue, false};
            ax.lineColor = chart::colors::Silver;
            ax.title = unitaX;
        });
        passo([&] {
            chart::ValueAxis& ay = reg->AddValueAxis(chart::AxisSide::Left);
            ay.tickCount = 7;
            ay.decimals = 2;
            ay.text = {8, chart::colors::MidnightBlue, false};
            ay.lineColor = chart::colors::Silver;
            ay.title = unitaY;
        });
        passo([&] {
            chart::Series& s = reg->AddSeries(chart::SeriesKind::XY);
            s.color = chart::colors::DarkSalmon;
            s.markers = true;
            // A step without a number ("-", "n.d.") has no point; the others stay.
            const QStringList xs = chart::SplitStarText(SerieX), ys = chart::SplitStarText(SerieY);
            std::vector<double> vx, vy;
            // Goes as far as the shorter list and adds to both vectors or to neither, so they keep
            // the same length. An empty entry left by a trailing star fails the conversion and is
            // dropped too.
            for (qsizetype q = 0; q < std::min(xs.size(), ys.size()); ++q) {
                bool okX = false, okY = false;
                const double a = xs[q].toDouble(&okX), b = ys[q].toDouble(&okY);
                if (okX && okY) {
                    vx.push_back(a);
                    vy.push_back(b);
                }
            }
            s.SetXData(vx);
            s.SetData(vy);
        });
    }
    ctlChartLA->Draw();
}

void frmRisultatiAnalisiMarginale::DisegnaVuoto() { DoTheChart(kVuoto, kVuoto); }

void frmRisultatiAnalisiMarginale::ctlTab_Click() {
    const int k = SchedaCorrente();
    for (int j = 0; j < 6; ++j) ctlGrid[size_t(j)]->SetVisible(j == k);
    // Set before DisegnaVuoto, because DoTheChart takes the axis title and unit from txtX.
    txtX->SetText(QString::number(k));
    MostraMotivi();
    DisegnaVuoto();
    AbilitaRelazione(false);
}

// The table is left alone, since its figures cover all three variables; only the chart and the
// report depend on the choice. txtY has to change before the redraw, which reads it.
void frmRisultatiAnalisiMarginale::ScegliVariabile(const QString& riga) {
    txtY->SetText(riga);
    controllo = 1;
    DisegnaVuoto();
    AbilitaRelazione(false);
}

void frmRisultatiAnalisiMarginale::ctlToolbar_ButtonClick(forms::ToolButton* Button) {
    if (!Button) return;
    const QString key = Button->Key();
    const QString dove = kNomeForm + QStringLiteral(":ctlToolbar_ButtonClick");
    if (key == QLatin1String("keyCalcola")) {
        forms::RunGuarded(dove, [this] { EseguiCalcolo(); });
        AbilitaRelazione(true);
    } else if (key == QLatin1String("keyAnteprima")) {
        forms::RunGuarded(dove, [this] { Anteprima(); });
    } else if (key == QLatin1String("keyRelazione")) {
        // A report only of a table that has just been run in full.
        bool completo = false;
        // The table is calculated again for the report, and completo stays false if the run is
        // refused or left by an error, so no report follows.
        forms::RunGuarded(dove, [&] { completo = EseguiCalcolo(); });
        if (completo) forms::RunGuarded(dove, [this] { StampaGraficoAM(); });
    }
}

void frmRisultatiAnalisiMarginale::Anteprima() {
    const int k = SchedaCorrente();
    // Each run writes something in this cell, "-" for a failed step included, so an empty one
    // means the table has not been run.
    if (ctlGrid[size_t(k)]->TextMatrix(2, 1).isEmpty()) {
        MsgBox(QStringLiteral("Attenzione! Nessun risultato da esportare."), vbCritical, QStringLiteral("Kyklo 2014"));
        return;
    }
    const QString cartella = pubObjIni.CartellaRisultati();
    const QString percorso = QDir(cartella).filePath(QStringLiteral("RisultatiMarginale.txt"));
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    // QSaveFile writes to a temporary file and replaces the real one only on commit, so a failed
    // write leaves the previous export intact.
    QSaveFile f(percorso);
    const QByteArray testo =
        TestoRisultatiMarginale(Celle(k), QStringLiteral(KYKLO_VERSION_TEXT), vb::Now().date(), ObjRotonda().NomeFile())
            .toUtf8();
    // The conditions run in order and stop at the first failure: a short write, compared in UTF-8
    // bytes, is not committed.
    if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size() || !f.commit()) {
        ScriviLogErrore(75, kNomeForm + QStringLiteral(":Anteprima"),
                        QStringLiteral("Impossibile scrivere il file %1: %2")
                            .arg(QDir::toNativeSeparators(percorso), f.errorString()));
        return;
    }
    // If the desktop cannot open the file this is only logged; the export itself is already in
    // place.
    if (!office::OpenWithDesktop(percorso))
        ScriviLogErrore(53, kNomeForm + QStringLiteral(":Anteprima"),
                        QStringLiteral("Impossibile aprire il file %1").arg(QDir::toNativeSeparators(percorso)));
}
