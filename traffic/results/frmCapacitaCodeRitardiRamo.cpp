/*
 * Builds and runs the results page of one leg: a table per time segment, four value charts, a
 * level of service chart, summary boxes, a colour legend and a text export. The leg's stored
 * records are turned into tabella_, estremi_ and ValoriMedi, and the grid, boxes and charts are
 * drawn from these, never straight from the engine. The layout must exist before the fill, and the
 * fill must come before the charts, which read the filled texts. Highlights are taken off before a
 * new fill, because that step still needs the rows of the old extremes. Activation and tab changes
 * show what is stored; only EseguiCalcolo computes anew. After a failed run the same drawing code
 * leaves texts and charts empty.
 */
#include "traffic/results/frmCapacitaCodeRitardiRamo.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/project/clsRotonda.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "platform/chart/chartview.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/twips.h"
#include "platform/system/shell.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/results/GraficoLOSRamo.h"
#include "traffic/shell/ControlloRisultati.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/frmLEGENDA.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <QStyle>
#include <QToolBar>

#include <optional>

namespace {

// One width per table column, in column order. They add up to 8600 and ctlGrid is 9120 wide, so a
// wider column has 520 to use before the table outgrows the grid.
constexpr int kLarghezze[risultati::kColonne] = {1300, 1300, 1400, 1400, 1000, 1300, 900};

const long kVerde = forms::RGB(0, 98, 0);
const long kGrigioValore = forms::RGB(220, 220, 220);
const long kGrigioMarcato = forms::RGB(200, 200, 200);
// The next three are text colours. Marked cells and the legend labels both take them from here, so
// a change keeps the two in step.
const long kRossoMassimo = forms::RGB(230, 0, 0);
const long kVerdeMinimo = forms::RGB(0, 103, 0);
const long kGialloCritico = forms::RGB(255, 255, 102);

// One chart tab. The position in kPagine carries meaning: entry i belongs to tab i + 2 and to
// table column i + 2, so entry 1 (saturation) is tab 3 and column 3. Reordering the entries means
// reordering the member lists in the constructor as well.
struct Pagina {
    const char* scheda;
    const char* frame;
    // Object name of the chart view. DoTheChart finds both the view and this entry by it, so it
    // must be unique.
    const char* grafico;
    const char* titoloAsse;
    chart::Rgb colore;
    // Shown beside each summary box; empty for a quantity without a unit.
    const char* unita;
};
// Tabs 2..6.
const Pagina kPagine[5] = {
    {"Capacità", "Grafico capacità", "ctlChartCapacita", "veic. eq./h", {165, 42, 42}, "[veic. eq./h]"},
    {"Coefficiente Saturazione",
     "Grafico coefficiente saturazione",
     "ctlChartSaturazione",
     "Coeff. Saturazione",
     {204, 204, 51},
     ""},
    {"Lunghezza Code", "Grafico lunghezza code", "ctlChartCode", "veic", {102, 153, 255}, "[veic.]"},
    {"Ritardi", "Grafico ritardi", "ctlChartRitardi", "s/veic", {240, 230, 140}, "[s/veic.]"},
    {"Livello di Servizio", "Grafico Livello di Servizio (L.O.S.)", "ctlChartLOS", "L.O.S. (*)", {255, 102, 51}, ""},
};
// Formats for quantities 2..5, so index 0 is for quantity 2. The level of service has letters and
// needs none.
const char* const kFormatiRiassunto[4] = {"#0.00", "#0.000", "#0.0", "#0.0"};

QString TitoloAvviso() { return TitoloProgramma() + QStringLiteral(" - Attenzione"); }

// After a failed run no stored record is a result: the page shows none.
bool SenzaRisultati() {
    // The state belongs to the project, not to a leg: one failed run empties the page for
    // whichever leg is chosen. States other than Falliti let the stored records through.
    return modCalcolo::StatoRisultatiProgetto(ObjRotonda()) == modCalcolo::StatoRisultati::Falliti;
}

forms::TextBox* BoxRiassunto(forms::Frame* f, const QString& nome, int left) {
    auto* t = new forms::TextBox(f, nome);
    t->Move(left, 480, 1500, 330);
    t->SetLocked(true);
    t->SetAlignment(1);
    t->SetBackColor(forms::RGB(224, 224, 224));
    t->SetForeColor(forms::RGB(192, 0, 0));
    return t;
}

} // namespace

// Creates the controls and wires their events without reading the project. The table, chart,
// summary and option frames start hidden; OnActivate and TabStrip1_Click decide which of them
// appear.
frmCapacitaCodeRitardiRamo::frmCapacitaCodeRitardiRamo()
    : PaginaKyklo(QStringLiteral("frmCapacitaCodeRitardiRamo"), QStringLiteral("Risultati: Verifiche prestazionali"),
                  10455, 9540) {
    StileBanda();
    ctlPanel->SetGradientColors(forms::RGB(0, 114, 198), forms::RGB(0, 114, 198));

    auto* lbl = new forms::Label(this, QStringLiteral("lblDescrizioneRamo"), QStringLiteral("Denominazione ramo:"));
    lbl->Move(240, 630, 2000, 255);
    txtDescrizioneRamo = new forms::TextBox(this, QStringLiteral("txtDescrizioneRamo"));
    txtDescrizioneRamo->Move(2280, 600, 3000, 300);
    txtDescrizioneRamo->SetLocked(true);

    QStyle* st = QApplication::style();
    // The keys given here are the ones both toolbars use to name their pictures, so a renamed key
    // must be changed in both places.
    immagini_ = new forms::ImageList(QStringLiteral("ImageList1"), this);
    immagini_->Add(QStringLiteral("Calcola"), st->standardIcon(QStyle::SP_MediaPlay).pixmap(16, 16));
    immagini_->Add(QStringLiteral("Anteprima"), st->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16, 16));
    immagini_->Add(QStringLiteral("Relazione"), st->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16));
    immagini_->Add(QStringLiteral("Grafici"), st->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
    immagini_->Add(QStringLiteral("Visualizza"), st->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    immagini_->Add(QStringLiteral("Aggiuntivi"), st->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(16, 16));
    ctlToolbar = new forms::Toolbar(this, QStringLiteral("ctlToolbar"));
    ctlToolbar->Move(5400, 540, 5055, 420);
    ctlToolbar->SetImageList(immagini_);
    ctlToolbar->Bar()->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    struct B {
        const char* key;
        const char* testo;
        const char* immagine;
    };
    for (B b : {B{"keyCalcola", "Calcola", "Calcola"}, B{"keyAnteprima", "Anteprima", "Anteprima"},
                B{"keyRelazione", "Relazione", "Relazione"}, B{"keyExcel", "Grafici", "Grafici"}}) {
        forms::ToolButton* t = ctlToolbar->Add(QString::fromLatin1(b.key), QString::fromLatin1(b.testo),
                                               forms::tbrDefault, QString::fromLatin1(b.immagine));
        t->SetToolTipText(QString::fromLatin1(b.testo));
    }
    // "Grafici" has nothing to do on this page (its charts are the tabs'):
    // it is not offered.
    ctlToolbar->Buttons(QStringLiteral("keyExcel"))->SetVisible(false);
    connect(ctlToolbar, &forms::Toolbar::ButtonClick, this,
            [this](forms::ToolButton* b) { ctlToolbar_ButtonClick(b); });

    TabStrip1 = new forms::TabStrip(this, QStringLiteral("TabStrip1"));
    TabStrip1->Move(240, 960, 9975, 495);
    // Added first so that it is tab 1; the entries of kPagine then become tabs 2 to 6, the numbers
    // TabStrip1_Click works with.
    TabStrip1->Add(QStringLiteral("Risultati"), QStringLiteral("Risultati"));
    for (const Pagina& p : kPagine) TabStrip1->Add(QString::fromUtf8(p.scheda), QString::fromUtf8(p.scheda));
    connect(TabStrip1, &forms::Control::Click, this, [this] {
        forms::RunGuarded(QStringLiteral("frmCapacitaCodeRitardiRamo:TabStrip1_Click"), [this] { TabStrip1_Click(); });
    });

    frSimulazione = new forms::Frame(this, QStringLiteral("frSimulazione"), QStringLiteral("Simulazione"));
    frSimulazione->Move(240, 1440, 9375, 7035);
    frSimulazione->SetVisible(false);
    ctlGrid = new forms::MSFlexGrid(frSimulazione, QStringLiteral("ctlGrid"));
    ctlGrid->Move(120, 300, 9120, 6600);
    ctlGrid->SetFixedCols(0);
    ctlGrid->SetFixedRows(0);
    ctlGrid->SetToolTipText(QStringLiteral("Premi tasto Dx del Mouse per visualizzare legenda valori e colori."));
    connect(ctlGrid, &forms::Control::MouseDown, this,
            [this](int Button, int, float, float) { ctlGrid_MouseDown(Button); });

    // Addresses of the member pointers, so that the loop can store each new view in its own
    // member. The order must follow kPagine, or a member would hold the view, name and frame of
    // another tab.
    std::array<chart::ChartView**, 5> grafici{&ctlChartCapacita, &ctlChartSaturazione, &ctlChartCode, &ctlChartRitardi,
                                              &ctlChartLOS};
    for (size_t i = 0; i < 5; ++i) {
        const Pagina& p = kPagine[i];
        auto* f = new forms::Frame(this, QStringLiteral("frGrafico%1").arg(i + 1), QString::fromUtf8(p.frame));
        f->Move(240, 1440, i == 0 ? 9560 : 9555, 5175);
        f->SetVisible(false);
        frGrafico[i] = f;
        auto* g = new chart::ChartView(f);
        g->setObjectName(QString::fromLatin1(p.grafico));
        g->setGeometry(forms::TwipsToPixels(277, 360, 9000, 4500));
        g->chart().width = 600;
        g->chart().height = 300;
        *grafici[i] = g;

        auto* r =
            new forms::Frame(this, QStringLiteral("frRiassunto%1").arg(i + 1), QStringLiteral("Valori riassuntivi"));
        r->Move(240, 7320, 9555, 1095);
        r->SetVisible(false);
        frRiassunto[i] = r;
        // First index: minimum, maximum, mean, in the order of the captions and of box[0..2]
        // below. Second index: the tab. A swapped row would put the maxima under the MINIMO
        // caption.
        const char* nomi[3][5] = {{"txtMIN", "txtMIN2", "txtMIN3", "txtMIN4", "txtminLOS"},
                                  {"txtMAX", "txtMAX2", "txtMAX3", "txtMAX4", "txtmaxLOS"},
                                  {"txtMEDIA", "txtMEDIA2", "txtMEDIA3", "txtMEDIA4", "txtmedLOS"}};
        const char* etichette[3] = {"MINIMO", "MASSIMO", "MEDIO"};
        std::array<forms::TextBox*, 3> box{};
        for (int j = 0; j < 3; ++j) {
            // The groups start at 240, 3360 and 6480. In each one the unit label ends 2960 after
            // the start (1560 + 1400), which leaves 160 free before the next group.
            const int left = 240 + j * 3120;
            auto* e = new forms::Label(r, QStringLiteral("lbl%1_%2").arg(QLatin1String(etichette[j])).arg(i + 1),
                                       QString::fromLatin1(etichette[j]));
            e->Move(left, 240, 1500, 240);
            box[size_t(j)] = BoxRiassunto(r, QString::fromLatin1(nomi[j][i]), left);
            auto* u =
                new forms::Label(r, QStringLiteral("lblUnita%1_%2").arg(j + 1).arg(i + 1), QString::fromUtf8(p.unita));
            u->Move(left + 1560, 520, 1400, 255);
        }
        txtMinimo[i] = box[0];
        txtMassimo[i] = box[1];
        txtMedio[i] = box[2];
    }

    frOpzioniGrafico = new forms::Frame(this, QStringLiteral("frOpzioniGrafico"), QStringLiteral("Opzioni grafico"));
    frOpzioniGrafico->Move(240, 6600, 9555, 735);
    frOpzioniGrafico->SetVisible(false);
    Check1 =
        new forms::CheckBox(frOpzioniGrafico, QStringLiteral("Check1"), QStringLiteral("Inserisci valori grafico"));
    Check1->Move(240, 300, 2800, 300);
    Option1LINEE =
        new forms::OptionButton(frOpzioniGrafico, QStringLiteral("Option1LINEE"), QStringLiteral("Grafico a LINEE"));
    Option1LINEE->Move(3600, 300, 2200, 300);
    Option2BAR =
        new forms::OptionButton(frOpzioniGrafico, QStringLiteral("Option2BAR"), QStringLiteral("Grafico a BARRE"));
    Option2BAR->Move(6000, 300, 2200, 300);
    // Tied to the mouse press and not to Click: Check1_MouseDown relies on seeing the value from
    // before the change.
    connect(Check1, &forms::Control::MouseDown, this, [this](int, int, float, float) { Check1_MouseDown(); });
    for (forms::OptionButton* o : {Option1LINEE, Option2BAR})
        connect(o, &forms::Control::Click, this, [this] { AggiornaGrafici(); });

    frameLEGENDA = new forms::Frame(this, QStringLiteral("frameLEGENDA"), QStringLiteral("Legenda colori"));
    frameLEGENDA->Move(240, 8520, 5650, 615);
    // The first three captions match the colour order in PreparaLegenda; the last two matter only
    // when the marker analysis is on.
    const char* legenda[5] = {"MINIMO", "MASSIMO", "CRITICO", "SUPERIORE", "INFERIORE"};
    for (int i = 0; i < 5; ++i) {
        lblLegenda[size_t(i)] =
            new forms::Label(frameLEGENDA, QStringLiteral("lblLegenda%1").arg(i + 1), QString::fromLatin1(legenda[i]));
        lblLegenda[size_t(i)]->Move(120 + i * 1080, 270, 1020, 255);
        lblLegenda[size_t(i)]->SetAlignment(2);
        lblLegenda[size_t(i)]->SetFontBold(true);
    }

    Toolbar1 = new forms::Toolbar(this, QStringLiteral("Toolbar1"));
    Toolbar1->Move(6000, 8640, 1200, 420);
    Toolbar1->SetImageList(immagini_);
    for (const char* k : {"Visualizza", "Aggiuntivi"}) {
        forms::ToolButton* t =
            Toolbar1->Add(QString::fromLatin1(k), QString(), forms::tbrDefault, QString::fromLatin1(k));
        t->SetToolTipText(QString::fromLatin1(k));
    }
    connect(Toolbar1, &forms::Toolbar::ButtonClick, this, [this](forms::ToolButton* b) { Toolbar1_ButtonClick(b); });

    auto* icona = new forms::Image(this, QStringLiteral("Image1"));
    icona->Move(240, 9180, 300, 300);
    icona->SetStretch(true);
    icona->SetPicture(st->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblAttenzione = new forms::Label(this, QStringLiteral("lblAttenzione"),
                                     QStringLiteral("ATTENZIONE: Per una corretta interpretazione dei risultati "
                                                    "consultare la guida utente."));
    lblAttenzione->Move(660, 9210, 8000, 255);
    lblAttenzione->SetFontItalic(true);
}

// Looks a view up by the object name the constructor took from kPagine. An unknown name gives
// nullptr, which DoTheChart turns into an error.
chart::ChartView* frmCapacitaCodeRitardiRamo::Grafico(const QString& nome) const {
    for (chart::ChartView* g : {ctlChartCapacita, ctlChartSaturazione, ctlChartCode, ctlChartRitardi, ctlChartLOS})
        if (g->objectName() == nome) return g;
    return nullptr;
}

clsRamo& frmCapacitaCodeRitardiRamo::RamoSelezionato() const {
    // Legs are keyed by their number, so ramo_ 3 asks for "Ramo3". The range is not checked here:
    // callers need a ramo_ between 1 and the number of legs.
    return ObjRotonda().Rami().Item(QStringLiteral("Ramo") + QString::number(ramo_));
}

void frmCapacitaCodeRitardiRamo::OnInitialize() {
    // Both marker buttons start disabled; a click on Calcola enables the second one, Aggiuntivi.
    for (int i = 1; i <= 2; ++i) Toolbar1->Buttons(i)->SetEnabled(false);
}

void frmCapacitaCodeRitardiRamo::OnActivate() {
    // Changing the window flags hides a Qt widget, hence the show() afterwards. The test on the
    // flag keeps this from being repeated, with its flicker, at each activation.
    if (QMdiSubWindow* sub = SubWindow(); sub && !(sub->windowFlags() & Qt::FramelessWindowHint)) {
        sub->setWindowFlags(Qt::FramelessWindowHint);
        sub->show();
    }
    PosizionaFinestra(*this);
    TabStrip1->setStyleSheet(QStringLiteral("background-color: rgb(0, 114, 198);"));
    forms::RunGuarded(QStringLiteral("frmCapacitaCodeRitardiRamo:Form_Activate"), [this] {
        // The number of legs may have changed since the page was last active, so the leg is
        // settled and checked before anything reads its records.
        PrendiRamo(ObjRotonda().NumeroRami());
        if (ramo_ < 1 || ramo_ > ObjRotonda().NumeroRami()) {
            // No such leg (a project without legs): an empty table, nothing to read.
            txtDescrizioneRamo->SetText(QString());
            ImpostaTabella();
            return;
        }
        ReadData();
        ImpostaTabella();
        AzzeraEvidenziazioni();
        RiempiTabella();
        AggiornaRiassunto();
        frSimulazione->Move(480, 1560, frSimulazione->Width(), frSimulazione->Height());
        frSimulazione->SetVisible(true);
        TabStrip1->SetSelectedItem(1);
        Option1LINEE->SetValue(false);
        {
            // Setting the value could raise Click, whose handler redraws the charts; the blocker
            // keeps that from happening while the page is still being prepared.
            const QSignalBlocker blocco(Option2BAR);
            Option2BAR->SetValue(true);
        }
        PreparaLegenda();
        Toolbar1->SetVisible(pubAnalizzatoreMarker);
        // Comes last, so that the page is already filled when a message appears over it.
        MostraAvvisi();
    });
}

void frmCapacitaCodeRitardiRamo::ReadData() {
    // With no valid leg the method does nothing: the name box and the current leg stay as they
    // were.
    if (ramo_ < 1 || ramo_ > ObjRotonda().NumeroRami()) return;
    ImpostaObjRamo(ObjRotonda().RamoCondiviso(ramo_));
    txtDescrizioneRamo->SetText(RamoSelezionato().NomeRamo());
}

// ---- the table

void frmCapacitaCodeRitardiRamo::Stile(int r, int c, bool bold, long back, long fore) {
    // The grid formats its current cell, so the cell is selected first and stays selected
    // afterwards; callers that care must set it back. Cells outside the grid are skipped, which
    // allows a row remembered from a longer table to be passed in.
    forms::MSFlexGrid& g = *ctlGrid;
    if (r < 0 || r >= g.Rows() || c < 0 || c >= g.Cols()) return;
    g.SetRow(r);
    g.SetCol(c);
    g.SetCellFontBold(bold);
    g.SetCellBackColor(back);
    g.SetCellForeColor(fore);
}

// The plain look of a value cell. Taking a highlight off means applying this again.
void frmCapacitaCodeRitardiRamo::StileValore(int r, int c) { Stile(r, c, false, kGrigioValore, forms::RGB(0, 0, 0)); }

// Replaces tabella_ with an empty table for the project's current window and lays the grid out to
// match. It leaves estremi_ alone, so the extremes of the previous fill remain until RiempiTabella
// runs.
void frmCapacitaCodeRitardiRamo::ImpostaTabella() {
    tabella_ = risultati::ImpostaTabella(ObjRotonda());
    forms::MSFlexGrid& g = *ctlGrid;
    g.SetRedraw(false);
    g.Clear();
    g.SetCols(risultati::kColonne);
    g.SetRows(tabella_.righe);
    // Row -1 means every row. The taller heading row must therefore be set after this line, or it
    // would fall back to 300.
    g.SetRowHeight(-1, 300);
    // The headings wrap onto two lines where the desktop's font is wider.
    g.SetWordWrap(true);
    g.SetRowHeight(0, 480);
    for (int c = 0; c < risultati::kColonne; ++c) {
        g.SetColWidth(c, kLarghezze[c]);
        g.SetColAlignment(c, forms::flexAlignCenterCenter);
    }
    // Rows beyond righeColorate keep the grid's own colours although they belong to the table.
    for (int r = 1; r <= tabella_.righeColorate; ++r) {
        Stile(r, 0, false, kVerde, forms::vbWhite);
        for (int c = 1; c < risultati::kColonne; ++c) StileValore(r, c);
    }
    for (int c = 0; c < risultati::kColonne; ++c) Stile(0, c, false, kVerde, forms::vbWhite);
    // The two-line heading goes to the grid only; tabella_ keeps the one-line form that the text
    // file needs.
    for (int r = 0; r < tabella_.righe; ++r)
        for (int c = 0; c < risultati::kColonne; ++c)
            g.SetTextMatrix(r, c, r == 0 ? risultati::IntestazioneGriglia(tabella_.Testo(r, c)) : tabella_.Testo(r, c));
    // Stile has moved the current cell around; this puts it back to the top left corner before
    // drawing resumes.
    g.SetRow(0);
    g.SetCol(0);
    g.SetRedraw(true);
}

// Fills tabella_ and the grid from the leg's records, and renews the extremes and means with them.
// It marks only the critical level of service; the marks for maximum and minimum are added by
// EseguiCalcolo.
void frmCapacitaCodeRitardiRamo::RiempiTabella() {
    // The layout may have changed with the project since the last fill.
    if (tabella_.righe != ctlGrid->Rows()) ImpostaTabella();
    // Column 0 keeps its time labels. The values are emptied first, so that rows without a record,
    // and after a failed run every row, hold no text from an earlier fill.
    for (int r = 1; r < tabella_.righe; ++r)
        for (int c = 1; c < risultati::kColonne; ++c) tabella_.celle[size_t(r)][size_t(c)].clear();
    // An empty Estremi has row 0 for each quantity, which the highlighting methods take as nothing
    // to mark.
    estremi_ = SenzaRisultati() ? risultati::Estremi{} : risultati::RiempiTabella(tabella_, RamoSelezionato());
    ValoriMassimi = estremi_.ValoriMassimi;
    ValoriMinimi = estremi_.ValoriMinimi;
    // The means go with the extremes, so the summary never mixes two legs.
    CalcolaMedie();
    forms::MSFlexGrid& g = *ctlGrid;
    // The shorter of the two counts: with 24 records and 13 grid rows, heading included, n is 12.
    const int n = std::min<int>(RamoSelezionato().DatiTraffico().NumeroSegmenti(), tabella_.righe - 1);
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c < risultati::kColonne; ++c) g.SetTextMatrix(r, c, tabella_.Testo(r, c));
        // Only bold is taken off in the other branch. The colours left by an earlier F are removed
        // by AzzeraEvidenziazioni, which is why that runs before the fill on activation and after
        // a run.
        if (tabella_.Testo(r, 6) == QLatin1String("F")) {
            Stile(r, 6, true, kGrigioMarcato, kGialloCritico);
        } else {
            g.SetRow(r);
            g.SetCol(6);
            g.SetCellFontBold(false);
        }
    }
}

void frmCapacitaCodeRitardiRamo::EvidenziaMassimo(int riga, int colonna) {
    // Row 0 stands for no extreme. It is also the heading row, which would be painted without this
    // test.
    if (riga == 0) return;
    Stile(riga, colonna, true, kGrigioMarcato, kRossoMassimo);
}

void frmCapacitaCodeRitardiRamo::EvidenziaMinimo(int riga, int colonna) {
    if (riga == 0) return;
    Stile(riga, colonna, true, kGrigioMarcato, kVerdeMinimo);
}

// Takes off the marks of the previous fill, so it must run while estremi_ still holds the old
// rows, that is before RiempiTabella.
void frmCapacitaCodeRitardiRamo::AzzeraEvidenziazioni() {
    const clsDatiTraffico& dt = RamoSelezionato().DatiTraffico();
    const int n = std::min<int>(dt.NumeroSegmenti(), ctlGrid->Rows() - 1);
    // A first segment with a delay other than 0 is taken as a sign that there are results, and
    // then only the old extreme cells are restored. Otherwise every value cell is reset. The count
    // is tested first because segment 1 may not exist.
    if (dt.NumeroSegmenti() >= 1 && dt.RisultatoSegmento(1).Ritardo != 0) {
        for (int k = 1; k <= risultati::kGrandezze; ++k) {
            if (estremi_.RigaMassimo[size_t(k)] > 0) StileValore(estremi_.RigaMassimo[size_t(k)], k);
            if (estremi_.RigaMinimo[size_t(k)] > 0) StileValore(estremi_.RigaMinimo[size_t(k)], k);
        }
    } else {
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c < risultati::kColonne; ++c) StileValore(r, c);
    }
    // The level of service column is not among the quantities with extremes, so its yellow marks
    // are taken off here, row by row.
    for (int r = 1; r <= n; ++r) StileValore(r, 6);
    for (int c = 1; c < risultati::kColonne; ++c) Stile(0, c, false, kVerde, forms::vbWhite);
}

void frmCapacitaCodeRitardiRamo::VisualizzaMarker() {
    if (SenzaRisultati()) return;
    const QString id = pubObjRamo().IdRamo();
    // The leg number is the last character of the id: one ending in 3 gives 3. An empty id gives 0
    // and a last character that is no digit gives -1; the next line refuses both before the marker
    // arrays are indexed.
    const int l = id.isEmpty() ? 0 : id.back().digitValue();
    if (l < 1 || l > 7) return;
    // The stored ticks, not the summary page's boxes: those may be unsaved
    // or another leg's.
    const clsDatiTraffico& dt = RamoSelezionato().DatiTraffico();
    forms::MSFlexGrid& g = *ctlGrid;
    std::vector<RisultatoSegmento> segmenti;
    QStringList lettere;
    // Element i - 1 of both lists describes grid row i. Numbers come from the records and letters
    // from the grid, so the table must have been filled before.
    for (int i = 1; i <= dt.NumeroSegmenti() && i < g.Rows(); ++i) {
        segmenti.push_back(dt.RisultatoSegmento(i));
        lettere << g.TextMatrix(i, 6);
    }
    const auto celle = risultati::CelleFuoriMarker(segmenti, lettere, MarkerAttivi[size_t(l)], MarkerMinimi[size_t(l)],
                                                   MarkerMassimi[size_t(l)]);
    for (const auto& c : celle) {
        g.SetRow(c.riga);
        g.SetCol(c.colonna);
        // Only the background changes, so a maximum or minimum keeps its bold text and its colour.
        g.SetCellBackColor(c.colore);
    }
}

// ---- run, summaries, means

void frmCapacitaCodeRitardiRamo::EseguiCalcolo() {
    // Computes the whole roundabout, then refreshes table, marks, boxes and charts for the leg on
    // show. The refresh also follows a failed run, since that is what empties the page.
    clsRotonda& r = ObjRotonda();
    const QString modo = QString::number(r.TipoFlussoTraffico());
    const QString composizione = QString::number(r.TipoComposizioneTraffico());
    // Stays empty when the traffic mode is neither 1 nor 2. Then nothing is computed or reported,
    // and the refresh shows what is stored.
    std::optional<modCalcolo::EsitoCalcolo> esito;
    {
        // The inner block ends the hourglass before a message box can open.
        forms::ScopedHourglass clessidra;
        if (modo == QLatin1String("1"))
            esito = modCalcolo::Calcola_Tempo_Flusso(r, composizione, pubVeicoliEquivalenti);
        else if (modo == QLatin1String("2"))
            esito = modCalcolo::Calcola_Tempo_Flusso_ST(r, composizione, pubVeicoliEquivalenti);
    }
    if (esito && !esito->Riuscito())
        modCalcolo::SegnalaErrore(*esito);
    else if (esito && esito->HaAvvisi())
        MsgBox(esito->DescrizioneAvvisi(), vbExclamation | vbOKOnly, TitoloAvviso());
    AzzeraEvidenziazioni();
    RiempiTabella();
    for (int k = 1; k <= risultati::kGrandezze; ++k) EvidenziaMassimo(estremi_.RigaMassimo[size_t(k)], k);
    // Runs after the maxima: if both extremes of a quantity fall on the same row, the cell ends up
    // in the minimum's green.
    for (int k = 1; k <= risultati::kGrandezze; ++k) EvidenziaMinimo(estremi_.RigaMinimo[size_t(k)], k);
    CalcolaMedie();
    AggiornaRiassunto();
    AggiornaGrafici();
    MostraAvvisi();
}

void frmCapacitaCodeRitardiRamo::CalcolaMedie() {
    ValoriMedi = SenzaRisultati() ? std::array<double, 7>{} : risultati::CalcolaMedie(RamoSelezionato());
}

// Fills the boxes of the first four chart tabs. Those of the level of service belong to
// DoTheChartLOS, which works out the letters.
void frmCapacitaCodeRitardiRamo::AggiornaRiassunto() {
    if (SenzaRisultati()) {
        for (int i = 0; i < 4; ++i)
            for (forms::TextBox* t : {txtMinimo[size_t(i)], txtMassimo[size_t(i)], txtMedio[size_t(i)]}) t->SetText({});
        return;
    }
    for (int i = 0; i < 4; ++i) {
        // Box set 0 shows quantity 2 and box set 3 shows quantity 5; quantity 1 has no tab of its
        // own.
        const size_t k = size_t(i + 2);
        const QString f = QString::fromLatin1(kFormatiRiassunto[i]);
        // The extremes as the table shows them (the shared copies keep two decimals).
        txtMinimo[size_t(i)]->SetText(vb::Format(estremi_.Minimo[k], f));
        txtMassimo[size_t(i)]->SetText(vb::Format(estremi_.Massimo[k], f));
        txtMedio[size_t(i)]->SetText(vb::Format(ValoriMedi[k], f));
    }
}

void frmCapacitaCodeRitardiRamo::MostraAvvisi() {
    if (tabella_.avvisi.isEmpty()) return;
    // A tab change fills the table again: each warning once.
    QStringList avvisi = tabella_.avvisi;
    avvisi.removeDuplicates();
    // Emptied before the message opens: if the page is activated or refreshed while the box is up,
    // the same warnings are not shown a second time.
    tabella_.avvisi.clear();
    ScriviLogErrore(0, QStringLiteral("frmCapacitaCodeRitardiRamo:ImpostaTabella"), avvisi.join(QLatin1Char(' ')),
                    false);
    MsgBox(avvisi.join(QLatin1Char('\n')), vbExclamation | vbOKOnly, TitoloAvviso());
}

// ---- tabs

void frmCapacitaCodeRitardiRamo::TabStrip1_Click() {
    CalcolaMedie();
    AggiornaRiassunto();
    // The charts take their values from the texts in tabella_, so the table is filled again even
    // when its own tab is not the one chosen.
    RiempiTabella();
    const int tab = TabStrip1->SelectedItem();
    if (tab == 1) {
        frSimulazione->Move(240, 1440, frSimulazione->Width(), frSimulazione->Height());
        frSimulazione->SetVisible(true);
    } else {
        frSimulazione->SetVisible(false);
    }
    for (int i = 0; i < 5; ++i) {
        // Frame i belongs to tab i + 2. On tab 1 no index matches, so every chart and summary
        // frame is hidden.
        const bool questa = tab == i + 2;
        if (questa) {
            frGrafico[size_t(i)]->Move(240, 1440, frGrafico[size_t(i)]->Width(), frGrafico[size_t(i)]->Height());
            frRiassunto[size_t(i)]->Move(240, 7320, frRiassunto[size_t(i)]->Width(), frRiassunto[size_t(i)]->Height());
        }
        frGrafico[size_t(i)]->SetVisible(questa);
        frRiassunto[size_t(i)]->SetVisible(questa);
    }
    frOpzioniGrafico->SetVisible(tab >= 2);
    // The level of service chart has no option for printed values, so the check box is hidden on
    // tab 6 while the choice of lines or bars stays.
    Check1->SetVisible(tab >= 2 && tab <= 5);
    // The tab number is also the table column: tab 4 takes kPagine[2], the queue chart, and reads
    // column 4.
    if (tab >= 2 && tab <= 5)
        DoTheChart(QString::fromLatin1(kPagine[tab - 2].grafico), tab);
    else if (tab == 6)
        DoTheChartLOS();
}

// ---- charts

void frmCapacitaCodeRitardiRamo::AggiornaGrafici() {
    // Hidden charts are redrawn too, so they follow a new run or a changed option at once. The
    // level of service has its own method because its column holds letters.
    for (int k = 2; k <= 5; ++k) DoTheChart(QString::fromLatin1(kPagine[k - 2].grafico), k);
    DoTheChartLOS();
}

// Draws one value chart from a table column. Errors are caught and logged here, so that one
// failing chart does not keep AggiornaGrafici from drawing the next.
void frmCapacitaCodeRitardiRamo::DoTheChart(const QString& nome, int colonna) {
    try {
        const Pagina* p = nullptr;
        for (const Pagina& x : kPagine)
            if (nome == QLatin1String(x.grafico)) p = &x;
        chart::ChartView* g = Grafico(nome);
        if (!p || !g || colonna < 2 || colonna > 5) throw vb::Error(5, QStringLiteral("Grafico sconosciuto: ") + nome);
        if (SenzaRisultati()) {
            // Without clearing, the chart would go on showing the values of the last good run.
            g->chart().Clear();
            g->Draw();
            return;
        }
        // Read from the texts, so the chart has the same rounding as the table.
        const std::vector<double> valori = risultati::ValoriColonna(tabella_, colonna);
        if (valori.empty()) throw vb::Error(9, QStringLiteral("La tabella dei risultati non ha righe di valori."));
        const clsRotonda& r = ObjRotonda();
        // Column 3 is the saturation, whose axis ends at the next whole number and not at a
        // multiple of 5.
        risultati::ImpostaGraficoValori(g->chart(), valori, colonna == 3, QString::fromUtf8(p->titoloAsse),
                                        r.MinutiInizio(), r.MinutiFine(), r.MinutiCampoSegmento(), Option2BAR->Value(),
                                        p->colore, mostraValori_);
        g->Draw();
    } catch (const std::exception& e) {
        // A vb::Error keeps its own number; other exceptions are logged as 5, VB's invalid
        // procedure call.
        ScriviLogErrore(dynamic_cast<const vb::Error*>(&e) ? dynamic_cast<const vb::Error*>(&e)->Number() : 5,
                        QStringLiteral("frmCapacitaCodeRitardiRamo:DoTheChart"), QString::fromUtf8(e.what()), true);
    }
}

// Draws the level of service chart and fills its three boxes from the letters in column 6 of the
// grid, so RiempiTabella must have run first.
void frmCapacitaCodeRitardiRamo::DoTheChartLOS() {
    try {
        const clsRotonda& r = ObjRotonda();
        const int n = std::min<int>(RamoSelezionato().DatiTraffico().NumeroSegmenti(), ctlGrid->Rows() - 1);
        chart::Chart& c = ctlChartLOS->chart();
        if (n <= 0 || SenzaRisultati()) {
            // Nothing computed: an empty chart and empty boxes, no error.
            c.Clear();
            ctlChartLOS->Draw();
            for (forms::TextBox* t : {txtMinimo[4], txtMassimo[4], txtMedio[4]}) t->SetText(QString());
            return;
        }
        QStringList lettere;
        for (int i = 1; i <= n; ++i) lettere << ctlGrid->TextMatrix(i, 6);
        const risultati::DatiGraficoLOS d = risultati::CalcolaGraficoLOS(lettere);
        txtMassimo[4]->SetText(d.letteraMassimo);
        txtMinimo[4]->SetText(d.letteraMinimo);
        txtMedio[4]->SetText(d.letteraMedio);
        risultati::ImpostaGraficoLOS(c, d, risultati::EtichetteOrarieLOS(r.MinutiInizio(), r.MinutiFine()),
                                     r.MinutiCampoSegmento(), Option2BAR->Value());
        ctlChartLOS->Draw();
    } catch (const vb::Error& e) {
        ScriviLogErrore(e.Number(), QStringLiteral("frmCapacitaCodeRitardiRamo:DoTheChart"), e.Description(), true);
    } catch (const std::exception& e) {
        ScriviLogErrore(5, QStringLiteral("frmCapacitaCodeRitardiRamo:DoTheChart"), QString::fromUtf8(e.what()), true);
    }
}

void frmCapacitaCodeRitardiRamo::Check1_MouseDown() {
    // At the mouse press the box still has its old value: 0 means that this click is about to tick
    // it, so the values are to be shown. EseguiCalcolo then runs the whole calculation, not just a
    // redraw.
    mostraValori_ = Check1->Value() == 0;
    EseguiCalcolo();
}

// ---- toolbars, legend

void frmCapacitaCodeRitardiRamo::ctlToolbar_ButtonClick(forms::ToolButton* Button) {
    if (!Button) return;
    const QString key = Button->Key();
    if (key == QLatin1String("keyCalcola")) {
        forms::RunGuarded(QStringLiteral("frmCapacitaCodeRitardiRamo:EseguiCalcolo"), [this] { EseguiCalcolo(); });
        // Button 2 is Aggiuntivi, disabled since OnInitialize.
        Toolbar1->Buttons(2)->SetEnabled(true);
    } else if (key == QLatin1String("keyAnteprima")) {
        Anteprima();
    } else if (key == QLatin1String("keyRelazione")) {
        MostraPagina(QStringLiteral("frmOPZrelazione"));
    }
}

void frmCapacitaCodeRitardiRamo::Toolbar1_ButtonClick(forms::ToolButton* Button) {
    if (!Button) return;
    const QString key = Button->Key();
    // Qt does not support exceptions that leave a slot, so whatever either action throws ends
    // here.
    try {
        if (key == QLatin1String("Visualizza"))
            VisualizzaMarker();
        else if (key == QLatin1String("Aggiuntivi"))
            MostraPagina(QStringLiteral("frmRAMO_AGGIUNTIVA"));
    } catch (...) {
    }
}

void frmCapacitaCodeRitardiRamo::ctlGrid_MouseDown(int Button) {
    forms::Form* legenda = Finestra(QStringLiteral("frmLEGENDA"));
    forms::Form* albero = FinestraCaricata(QStringLiteral("frmTreeView"));
    if (!legenda) return;
    // The legend window is placed relative to the tree window, 2000 to the right of its edge and
    // 5000 below its top. Without a tree window it stays where it is. Any button moves it, but
    // only the right one shows it.
    if (albero) legenda->Move(albero->Left() + albero->Width() + 2000, albero->Top() + 5000);
    if (Button == forms::vbRightButton) legenda->Show(0, nullptr);
}

void frmCapacitaCodeRitardiRamo::PreparaLegenda() {
    // Same order as the first three legend captions: minimum, maximum, critical.
    const long colori[3] = {kVerdeMinimo, kRossoMassimo, kGialloCritico};
    for (int i = 0; i < 3; ++i) {
        // Style 1 makes the label opaque; a transparent label would not show its background
        // colour.
        lblLegenda[size_t(i)]->SetBackStyle(1);
        lblLegenda[size_t(i)]->SetBackColor(forms::RGB(210, 210, 210));
        lblLegenda[size_t(i)]->SetForeColor(colori[i]);
    }
    const bool marker = pubAnalizzatoreMarker;
    if (marker) {
        lblLegenda[3]->SetBackStyle(1);
        lblLegenda[3]->SetBackColor(forms::RGB(255, 220, 220));
        lblLegenda[4]->SetBackStyle(1);
        lblLegenda[4]->SetBackColor(forms::RGB(220, 255, 220));
        lblLegenda[3]->SetForeColor(forms::RGB(0, 0, 0));
        lblLegenda[4]->SetForeColor(forms::RGB(0, 0, 0));
    }
    // The third label ends at 3300 and the fourth starts at 3360, so a width of 3375 cuts off the
    // two marker labels when the marker analysis is off.
    frameLEGENDA->Move(frameLEGENDA->Left(), frameLEGENDA->Top(), marker ? 5650 : 3375, frameLEGENDA->Height());
}

// ---- text file

void frmCapacitaCodeRitardiRamo::Anteprima() {
    // The calculation is handed over so that it can be run before printing. The table is read only
    // afterwards, so the text reflects such a run.
    if (!RisultatiDaStampare(ObjRotonda(), modCalcolo::Calcolo::Simulazione, [this] { EseguiCalcolo(); })) return;
    const QString etichetta = QStringLiteral("frmCapacitaCodeRitardiRamo:Anteprima");
    const QString cartella = pubObjIniFile.CartellaRisultati();
    if (!cartella.isEmpty()) QDir().mkpath(cartella);
    // The folder is joined as it is, so it must end with a separator. An empty folder gives a path
    // relative to the current directory.
    const QString percorso = cartella + QStringLiteral("Risultati.txt");
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an earlier Risultati.txt intact.
    QSaveFile f(percorso);
    const QByteArray testo =
        risultati::TestoAnteprima(tabella_, RamoSelezionato().NomeRamo(), ObjRotonda().NomeFile(), vb::Now()).toUtf8();
    // The steps run in this order and stop at the first failure. The text is already UTF-8, so
    // written and expected sizes are both in bytes; an accented letter counts as two.
    if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size() || !f.commit()) {
        ScriviLogErrore(75, etichetta,
                        QStringLiteral("Impossibile scrivere il file %1: %2").arg(percorso, f.errorString()), true);
        return;
    }
    const int rc = ShellOpenTextFile(percorso);
    // Follows the Windows ShellExecute convention, where values up to 32 are errors. The file
    // itself has already been written at this point.
    if (rc <= 32)
        ScriviLogErrore(53, etichetta,
                        QStringLiteral("Impossibile aprire il file %1 con l'editor di testo.").arg(percorso), true);
}
