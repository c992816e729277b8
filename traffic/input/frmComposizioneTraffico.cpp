/*
 * Builds the page for one leg's vehicle shares and keeps boxes, stored leg and two charts in step.
 * Attiva loads the leg chosen by NumeroRamo into the boxes, and the charts are then drawn from the
 * array quote, which RefreshArray fills from the boxes and not from the stored leg. Leaving one of
 * the six editable boxes checks it, works out the cars' share again and redraws. SaveData reads
 * and checks everything before it writes to the leg. The same category index 0 to 6 runs through
 * the tables, the box arrays, the stored shares and the pictograms.
 */
#include "traffic/input/frmComposizioneTraffico.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/vbnum.h"
#include "platform/chart/chartview.h"
#include "platform/forms/containers.h"

#include <QGroupBox>
#include "platform/forms/textbox.h"
#include "platform/forms/twips.h"
#include "traffic/input/ControlliDati.h"
#include "traffic/input/PittogrammiVeicoli.h"
#include "traffic/shell/KykloGlobals.h"

#include <QLineEdit>

namespace {

// The fixed texts of one category: its caption, the tooltip, and the object names of its share
// box, its equivalence factor box and its hidden equivalents box.
struct Categoria {
    const char* etichetta;
    const char* box;
    const char* tooltip;
    const char* boxVE;
    const char* boxEquivalenti;
};
// The row number is the category index used everywhere on this page, so rows cannot be reordered
// on their own: kPosti, the bar chart's labels and the indexes of the stored shares follow the
// same order.
constexpr Categoria kCategorie[7] = {
    {"Autoarticolati", "txtAutoarticolati", "Autoarticolati", "txtVEAutoarticolati", "txtAutoarticolatiEquivalenti"},
    {"Autotreni", "txtAutotreni", "Autotreni", "txtVEAutotreni", "txtAutotreniEquivalenti"},
    {"Autobus", "txtPullman", "Autobus", "txtVEPullman", "txtPullmanEquivalenti"},
    {"Camper", "txtCamper", "Camper", "txtVECamper", "txtCamperEquivalenti"},
    {"Roulotte", "txtRoulotte", "Roulotte", "txtVERoulotte", "txtRoulotteEquivalenti"},
    {"Veicoli a due ruote", "txtVeicoliDueRuote", "Motocicli", "txtVEMotocicli", "txtVeicoliDueRuoteEquivalenti"},
    {"Autovetture", "txtAutovetture", "Automobili", "txtVEAutovetture", "txtAutovettureEquivalenti"},
};
// Where each category sits: frame, row inside it.
struct Posto {
    int frame, riga;
};
// Read together with kFrames in the constructor. Category 4 (Roulotte) has {1, 1}: the second
// frame, second row, so its y is 360 + 1 * 480 = 840. A new row here also needs a higher righe for
// that frame, which sets its height.
constexpr Posto kPosti[7] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}, {3, 0}};

QString TestoDati(float v) { return vb::CStr(v).replace(QLatin1Char(','), QLatin1Char('.')); }

} // namespace

frmComposizioneTraffico::frmComposizioneTraffico()
    : PaginaDati(QStringLiteral("frmComposizioneTraffico"), QStringLiteral("Composizione del traffico"), 11085, 9270) {
    auto* lbl = new forms::Label(this, QStringLiteral("lblDescrizioneRamo"), QStringLiteral("Denominazione ramo:"));
    lbl->Move(240, kTopContenuto + 120, 1800, 255);
    txtDescrizioneRamo = new forms::TextBox(this, QStringLiteral("txtDescrizioneRamo"));
    txtDescrizioneRamo->Move(2040, kTopContenuto + 90, 3600, 300);
    txtDescrizioneRamo->SetLocked(true);
    txtDescrizioneRamo->SetBorderStyle(0);
    forms::WidenToShowText(*lbl, {txtDescrizioneRamo});

    const struct {
        const char* nome;
        const char* titolo;
        int righe;
    } kFrames[4] = {
        {"frVeicoliPesanti", "Veicoli pesanti", 3},
        {"frVeicoliRicreativi", "Veicoli ricreativi e commerciali", 2},
        {"frVeicoliDueRuote", "Veicoli a due ruote", 1},
        {"frVeicoliOrdinari", "Veicoli ordinari", 1},
    };
    std::array<QWidget*, 4> box{};
    int top = kTopContenuto + 540;
    for (int f = 0; f < 4; ++f) {
        auto* frame =
            new forms::Frame(this, QString::fromLatin1(kFrames[f].nome), QString::fromUtf8(kFrames[f].titolo));
        // Room for the title, 480 for each row and a margin: 1920 for three rows, 1440 for two and
        // 960 for one. With gaps of 120 the frames start at 540, 2580, 4140 and 5220 below
        // kTopContenuto.
        const int h = 360 + kFrames[f].righe * 480 + 120;
        frame->Move(240, top, 5760, h);
        box[size_t(f)] = frame->Box();
        top += h + 120;
    }
    for (int k = 0; k < 7; ++k) {
        const Categoria& c = kCategorie[k];
        QWidget* b = box[size_t(kPosti[k].frame)];
        const int y = 360 + kPosti[k].riga * 480;
        auto* figura = new forms::Image(b, QStringLiteral("imgVeicolo%1").arg(k + 1));
        figura->Move(120, y, 600, 300);
        figura->SetStretch(true);
        // The index is passed straight on as the pictogram's category, at the default size of 64 x
        // 32.
        figura->SetPicture(PittogrammaVeicolo(k));
        auto* nome = new forms::Label(b, QStringLiteral("lblCategoria%1").arg(k + 1), QString::fromUtf8(c.etichetta));
        nome->Move(780, y + 30, 1620, 255);
        txtQuota[size_t(k)] = new forms::MaskEdBox(b, QString::fromLatin1(c.box));
        txtQuota[size_t(k)]->Move(2400, y, 900, 330);
        txtQuota[size_t(k)]->SetFormat(QStringLiteral("##0.00"));
        txtQuota[size_t(k)]->SetPromptChar(QLatin1Char('_'));
        txtQuota[size_t(k)]->SetToolTipText(QString::fromUtf8(c.tooltip));
        auto* perc = new forms::Label(b, QStringLiteral("lblPerc%1").arg(k + 1), QStringLiteral("[%]"));
        perc->Move(3340, y + 30, 400, 255);
        txtVE[size_t(k)] = new forms::SmartTextBox(b, QString::fromLatin1(c.boxVE));
        txtVE[size_t(k)]->Move(3780, y, 700, 330);
        txtVE[size_t(k)]->SetDecimals(1);
        txtVE[size_t(k)]->SetLocked(true);
        // A starting text only; ReadData replaces it with the current factor.
        txtVE[size_t(k)]->SetText(QStringLiteral(",0"));
        auto* ve = new forms::Label(b, QStringLiteral("lblVE%1").arg(k + 1), QStringLiteral("[veicoli/eq]"));
        ve->Move(4520, y + 30, 1100, 255);
        // Never shown: this box just carries the stored equivalent from ReadData to SaveData,
        // which reads it back as a number.
        txtEquivalenti[size_t(k)] = new forms::TextBox(b, QString::fromLatin1(c.boxEquivalenti));
        txtEquivalenti[size_t(k)]->SetLocked(true);
        txtEquivalenti[size_t(k)]->SetVisible(false);
    }
    // The cars' share is what the others leave.
    if (auto* line = qobject_cast<QLineEdit*>(txtQuota[6]->Inner())) line->setReadOnly(true);
    txtQuota[6]->SetCausesValidation(true);
    // Stops at 6 because the cars' box is calculated, not typed. The index k is captured by value,
    // since the loop variable is gone by the time a handler runs.
    for (int k = 0; k < 6; ++k)
        connect(txtQuota[size_t(k)], &forms::Control::Validate, this,
                [this, k](bool& Cancel) { txtQuota_Validate(k, Cancel); });

    ctlGraphBar = new chart::ChartView(this);
    ctlGraphBar->setObjectName(QStringLiteral("ctlGraphBar"));
    // 4500 x 3000 twips are 300 x 200 pixels at 15 twips to the pixel, the size that both drawing
    // methods give their chart. Change them together.
    ctlGraphBar->setGeometry(forms::TwipsToPixels(6240, kTopContenuto + 540, 4500, 3000));
    ctlGraphPie = new chart::ChartView(this);
    ctlGraphPie->setObjectName(QStringLiteral("ctlGraphPie"));
    ctlGraphPie->setGeometry(forms::TwipsToPixels(6240, kTopContenuto + 3720, 4500, 3000));
}

// Must run before the pie is first drawn: until then the labels are empty strings and the legend
// would have no names.
void frmComposizioneTraffico::OnLoad() {
    for (int k = 0; k < 7; ++k) etichette[size_t(k)] = QString::fromUtf8(kCategorie[k].etichetta);
}

// The order matters: the boxes are filled first, because both refresh steps read the boxes and not
// the leg.
void frmComposizioneTraffico::Attiva() {
    ReadData();
    RefreshArray();
    RefreshGraph();
}

void frmComposizioneTraffico::ReadData() {
    // Legs are found by a text key made of "Ramo" and the number, for example "Ramo2".
    clsRamo& ramo = ObjRotonda().Rami().Item(QStringLiteral("Ramo") + QString::number(NumeroRamo()));
    txtDescrizioneRamo->SetText(ramo.NomeRamo());
    const clsComposizioneTraffico& c = ramo.ComposizioneTraffico();
    for (int k = 0; k < 7; ++k) txtQuota[size_t(k)]->SetText(vb::CStr(c.Percentuale(k)));
    for (int k = 0; k < 7; ++k) txtEquivalenti[size_t(k)]->SetText(vb::CStr(c.Equivalente(k)));
    // The factors come from the program-wide array pubVeicoliEquivalenti, not from the leg. They
    // are for display, and SaveData does not write them back.
    for (int k = 0; k < 7; ++k)
        txtVE[size_t(k)]->SetText(txtVE[size_t(k)]->FormatValue(pubVeicoliEquivalenti[size_t(k)]));
}

// Works in two phases: first all shares, the cars' remainder and the equivalents go into local
// variables, with a return at the first failure, and only then is the leg changed. Keep new checks
// above the first setter, or a refusal could leave the leg half written.
void frmComposizioneTraffico::SaveData() {
    std::array<float, 6> altre{};
    for (int k = 0; k < 6; ++k)
        if (!ControlliDati::LeggiQuota(txtQuota[size_t(k)]->Text(), altre[size_t(k)])) {
            Accetta({ControlliDati::kMessaggioNonNumerico}, vbExclamation, TitoloAttenzione());
            return;
        }
    float autovetture = 0;
    if (!ControlliDati::CalcolaAutovetture(altre, autovetture)) {
        Accetta({ControlliDati::kMessaggioTotale}, vbExclamation, TitoloAttenzione());
        return;
    }
    std::array<float, 7> equivalenti{};
    for (int k = 0; k < 7; ++k) {
        // CSng throws on text that is not a number. Catching it here turns the error into the same
        // refusal as for a bad share.
        try {
            equivalenti[size_t(k)] = vb::CSng(txtEquivalenti[size_t(k)]->Text());
        } catch (const vb::Error&) {
            Accetta({ControlliDati::kMessaggioNonNumerico}, vbExclamation, TitoloAttenzione());
            return;
        }
    }
    // The cars' share is taken from the calculation and not from its box, so the stored value fits
    // the six others even if the box was out of date.
    txtQuota[6]->SetText(vb::CStr(autovetture));
    clsRamo& ramo = ObjRotonda().Rami().Item(QStringLiteral("Ramo") + QString::number(NumeroRamo()));
    ramo.NomeRamo(txtDescrizioneRamo->Text());
    clsComposizioneTraffico& c = ramo.ComposizioneTraffico();
    for (int k = 0; k < 6; ++k) c.Percentuale(k, altre[size_t(k)]);
    c.Percentuale(6, autovetture);
    for (int k = 0; k < 7; ++k) c.Equivalente(k, equivalenti[size_t(k)]);
}

void frmComposizioneTraffico::RefreshArray() {
    for (int k = 0; k < 7; ++k) {
        float v = 0;
        // A box that cannot be read counts as 0, so the charts can still be drawn while another
        // box holds bad text.
        quote[size_t(k)] = ControlliDati::LeggiQuota(txtQuota[size_t(k)]->Text(), v) ? v : 0.0f;
    }
}

// Writes the remainder into the cars' box, or returns false and leaves that box alone when the six
// shares do not fit. Shares of 10, 5, 2, 1, 0 and 2 add up to 20 and give the cars 80. An
// unreadable box counts as 0 here, whereas SaveData refuses it.
bool frmComposizioneTraffico::CalcolaAutovetture() {
    std::array<float, 6> altre{};
    for (int k = 0; k < 6; ++k) {
        float v = 0;
        altre[size_t(k)] = ControlliDati::LeggiQuota(txtQuota[size_t(k)]->Text(), v) ? v : 0.0f;
    }
    float resto = 0;
    if (!ControlliDati::CalcolaAutovetture(altre, resto)) return false;
    txtQuota[6]->SetText(vb::CStr(resto));
    return true;
}

// Two refusals with different results. Text that is not a share stays in the box and the method
// returns at once, with cars and charts untouched. A share that breaks the total is set to 0 and
// the page is recalculated: with 60 in one box, typing 50 in another gives 110, so the new one
// becomes 0 and the cars get 40. Both set the validation flag and Cancel.
void frmComposizioneTraffico::txtQuota_Validate(int k, bool& Cancel) {
    float v = 0;
    if (!ControlliDati::LeggiQuota(txtQuota[size_t(k)]->Text(), v)) {
        MsgBox(ControlliDati::kMessaggioNonNumerico, vbExclamation | vbOKOnly, TitoloAttenzione());
        forms::SetValidationError(true);
        Cancel = true;
        return;
    }
    RefreshArray();
    if (!CalcolaAutovetture()) {
        MsgBox(ControlliDati::kMessaggioTotale, vbExclamation | vbOKOnly, TitoloAttenzione());
        forms::SetValidationError(true);
        Cancel = true;
        // The reset must come before the second calculation, which reads all six boxes again.
        txtQuota[size_t(k)]->SetText(QStringLiteral("0"));
        // The refused share is gone: the cars take what the others leave now.
        CalcolaAutovetture();
    }
    // Also reached after a refused total, so the charts show the shares with the reset one at 0.
    RefreshGraph();
}

void frmComposizioneTraffico::RefreshGraph() {
    try {
        // Reads the boxes again because txtQuota_Validate changes the cars' box after its own
        // RefreshArray. Without this the charts would show the old cars' share.
        RefreshArray();
        // A vb::Error from the bar chart goes to the catch below and the pie is not redrawn. The
        // pie catches its own, so that the log names it.
        DoCtlGraphBar();
        DoCtlGraphPie();
    } catch (const vb::Error& e) {
        ScriviLogErrore(QString::number(e.Number()), QStringLiteral("frmComposizioneTraffico:RefreshGraph"),
                        e.Description(), true);
    }
}

void frmComposizioneTraffico::DoCtlGraphBar() {
    chart::Chart& ch = ctlGraphBar->chart();
    // The chart object lives on between redraws, so it is emptied before the region, axes and
    // series are added again.
    ch.Clear();
    ch.width = 300;
    ch.height = 200;
    chart::Region& rg = ch.AddRegion(chart::Insets::All(5));
    rg.footer.clear();
    rg.SetGrid(chart::colors::Lavender);
    chart::ValueAxis& va = rg.AddValueAxis(chart::AxisSide::Top);
    va.SetRange(0, 100);
    va.tickCount = 6;
    va.decimals = 0;
    va.text = {7, chart::colors::MidnightBlue, false};
    va.lineColor = chart::colors::Silver;
    chart::LabelAxis& la = rg.AddLabelAxis(chart::AxisSide::Left);
    // Labels are parted by '*' and have to stand in category order, because the values below are
    // matched to them by position alone.
    la.SetLabels(QStringLiteral("Autoarticolati*Autotreni*Autobus*Camper*Roulotte*Veicoli a due ruote*Autovetture"));
    la.text = {7, chart::colors::MidnightBlue, false};
    la.lineColor = chart::colors::Silver;
    chart::Series& s = rg.AddSeries(chart::SeriesKind::HorizontalBar);
    s.color = {51, 102, 102};
    s.translucent = true;
    s.valueLabels = chart::ValueLabels::None;
    QString dati;
    // All seven values are written, zeros included, to keep them level with the seven labels. The
    // loop ends with a surplus '*', which chop removes, giving for example "10*5*2*1*0*2*80".
    for (float q : quote) dati += TestoDati(q) + QLatin1Char('*');
    dati.chop(1);
    s.SetData(dati);
    ctlGraphBar->Draw();
}

void frmComposizioneTraffico::DoCtlGraphPie() {
    try {
        chart::Chart& ch = ctlGraphPie->chart();
        ch.Clear();
        ch.width = 300;
        ch.height = 200;
        chart::Region& rg = ch.AddRegion(chart::Insets::All(5));
        rg.footer.clear();
        QString legenda, dati;
        for (int k = 0; k < 7; ++k)
            if (quote[size_t(k)] != 0) {
                legenda += etichette[size_t(k)] + QLatin1Char('*');
                dati += TestoDati(quote[size_t(k)]) + QLatin1Char('*');
            }
        // With no shares both strings are empty here, and chop leaves an empty string as it is.
        legenda.chop(1);
        dati.chop(1);
        // A leg with no shares yet draws an empty pie.
        if (!legenda.isEmpty()) {
            chart::Legend& l = rg.SetLegend(legenda);
            l.text = {7, chart::colors::MidnightBlue, false};
        }
        chart::Series& s = rg.AddSeries(chart::SeriesKind::Pie);
        // Seven colours are enough for a leg with no zero share. Position here means the place in
        // dati, not the category index.
        s.colorsByPosition = {chart::colors::Maroon,        chart::colors::Firebrick, chart::colors::IndianRed,
                              chart::colors::DarkGoldenrod, chart::colors::Gold,      chart::colors::PaleGreen,
                              chart::colors::DarkGreen};
        s.SetData(dati);
        ctlGraphPie->Draw();
    } catch (const vb::Error& e) {
        ScriviLogErroreModulo(QStringLiteral("frmComposizioneTraffico"), e.Number(), QStringLiteral("DoCtlGraphPie"),
                              e.Description(), true);
    }
}
