/*
 * Builds the common frame of the traffic pages and the helpers they share for numbers, charts,
 * summary boxes and project imports. A click passes from the toolbar through PremiPulsante, which
 * guards it, to the page's own handler by key; activation places the page first and then runs
 * Attiva, unless changes are held back. For an import, PreparaDialogoProgetti must set up the
 * dialog before ConfermaFileCaricato shows it, because the second recognises a cancel by the error
 * number the first one sets.
 */
#include "traffic/input/PaginaTraffico.h"
#include <QGroupBox>

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/project/clsRotonda.h"
#include "common/vbnum.h"
#include "platform/chart/chartview.h"
#include "platform/forms/browserpane.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/twips.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QApplication>
#include <QStyle>

namespace {

// A key without a case here gets the plain file icon, so a new button still shows a picture.
QPixmap IconaPulsante(const QString& key) {
    QStyle* st = QApplication::style();
    QStyle::StandardPixmap p = QStyle::SP_FileIcon;
    if (key == QLatin1String("Archivio"))
        p = QStyle::SP_DirOpenIcon;
    else if (key == QLatin1String("AggiornaDati"))
        p = QStyle::SP_DialogSaveButton;
    else if (key == QLatin1String("Refresh"))
        p = QStyle::SP_BrowserReload;
    else if (key == QLatin1String("Restore"))
        p = QStyle::SP_DialogResetButton;
    else if (key == QLatin1String("DM"))
        p = QStyle::SP_FileDialogDetailedView;
    return st->standardIcon(p).pixmap(24, 24);
}

} // namespace

QString TitoloAttenzioneTraffico() { return TitoloProgramma() + QStringLiteral(" - Attenzione"); }

QString TestoNumero(float v) { return vb::CStr(v); }

// Use `valore` just when the result is true. Text that does not parse leaves it untouched, but a
// number too large for a float has already been written to it when the finite test fails.
bool LeggiNumero(const QString& testo, float& valore) {
    const QString t = testo.trimmed();
    if (t.isEmpty() || t == QLatin1String(",")) return false;
    double d = 0;
    if (!vb::TryParse(t, d)) return false;
    valore = static_cast<float>(d);
    return std::isfinite(valore);
}

PaginaTraffico::PaginaTraffico(const QString& nome, const QString& titolo, int larghezza, int altezza,
                               const QList<QPair<QString, QString>>& pulsanti)
    : PaginaKyklo(nome, titolo, larghezza, altezza) {
    immagini_ = new forms::ImageList(QStringLiteral("ImageList1"), this);
    // The icon goes in under the button's key, and the same key is passed twice to Add below, as
    // the button's name and as its image.
    for (const auto& [key, tip] : pulsanti) immagini_->Add(key, IconaPulsante(key));
    ctlToolbar = new forms::Toolbar(this, QStringLiteral("ctlToolbar"));
    ctlToolbar->Move(0, kAltezzaBanda, larghezza, 480);
    ctlToolbar->SetImageList(immagini_);
    ctlToolbar->SetButtonSize(24, 24);
    for (const auto& [key, tip] : pulsanti) {
        forms::ToolButton* b = ctlToolbar->Add(key, QString(), forms::tbrDefault, key);
        b->SetToolTipText(tip);
    }
    connect(ctlToolbar, &forms::Toolbar::ButtonClick, this, [this](forms::ToolButton* b) {
        if (b) PremiPulsante(b->Key());
    });
}

void PaginaTraffico::PremiPulsante(const QString& key) {
    forms::RunGuarded(Name() + QStringLiteral(":ctlToolbar_ButtonClick"), [&] { ctlToolbar_ButtonClick(key); });
}

QString PaginaTraffico::ChiaveNodo() const {
    // A loaded tree wins even with nothing selected: its empty key is returned then, and the
    // preset key serves just when there is no tree window.
    if (auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView"))))
        return tree->ChiaveSelezionata();
    return chiavePredefinita_;
}

void PaginaTraffico::OnActivate() {
    // Beside the tree, without a frame of its own; the toolbar across it.
    PosizionaPagina(*this);
    // Placing and stretching come before the held changes test, so a page kept open by a refused
    // switch is still laid out again.
    DistendiBarra();
    // After a refused switch the user goes on with what was typed.
    if (ModificheTrattenute(*this)) return;
    forms::RunGuarded(Name() + QStringLiteral(":Form_Activate"), [this] { Attiva(); });
}

void GraficoSegmenti(chart::ChartView& vista, const std::vector<float>& valori, const QStringList& etichette,
                     double massimo, int dimensioneCarattere, const QString& titoloValori, bool mostraValori) {
    // The chart is emptied first, so a repeated call replaces the earlier drawing instead of
    // adding a second region.
    chart::Chart& ch = vista.chart();
    ch.Clear();
    chart::Region& rg = ch.AddRegion(chart::Insets::All(5));
    rg.SetGrid(chart::colors::Lavender);
    chart::ValueAxis& va = rg.AddValueAxis(chart::AxisSide::Bottom);
    va.SetRange(0, massimo);
    va.tickCount = 6;
    va.decimals = 2;
    va.title = titoloValori;
    va.text = {static_cast<double>(dimensioneCarattere), chart::colors::MidnightBlue, false};
    va.lineColor = chart::colors::Silver;
    chart::LabelAxis& la = rg.AddLabelAxis(chart::AxisSide::Left);
    la.labels = etichette;
    la.title = QStringLiteral("[ora]");
    la.text = {static_cast<double>(dimensioneCarattere), chart::colors::MidnightBlue, false};
    la.lineColor = chart::colors::Silver;
    chart::Series& s = rg.AddSeries(chart::SeriesKind::HorizontalBar);
    s.color = {153, 204, 51};
    s.valueLabels = mostraValori ? chart::ValueLabels::Outside : chart::ValueLabels::None;
    QStringList dati;
    // The series takes one string with "." decimals and "*" between values: 12.5 and 8 become
    // "12.5*8". With no values SetData is skipped and the axes are drawn without bars.
    for (float v : valori) dati << TestoNumero(v).replace(QLatin1Char(','), QLatin1Char('.'));
    if (!dati.isEmpty()) s.SetData(dati.join(QLatin1Char('*')));
    vista.Draw();
}

// A peak that rounding would lower is first moved up by one: 12.3 becomes 13.3, the remainder is
// 3, and 13.3 + 5 - 3 rounds to 15. An exact 10 has remainder 0 and stays 10; negative input
// counts as 0 and gives 0.
double MassimoAsseCurva(double p) {
    if (p < 0) p = 0;
    if (vb::Round(p) < p) p += 1;
    const long long r = static_cast<long long>(vb::Round(p)) % 5;
    return r != 0 ? vb::Round(p + 5 - static_cast<double>(r)) : vb::Round(p);
}

// Unlike the curve's maximum, an exact multiple moves up a whole step: 10 gives 15, and 0 gives 5,
// so an empty chart still has an axis with some length. For 12.3 the remainder is 2 and the result
// 15.
double MassimoAsseSegmenti(double p) {
    if (p < 0) p = 0;
    const long long r = static_cast<long long>(vb::Round(p)) % 5;
    return vb::Round(p + 5 - static_cast<double>(r));
}

int AltezzaAlbero() {
    if (forms::Form* t = FinestraCaricata(QStringLiteral("frmTreeView"))) return t->Height();
    return 0;
}

forms::TextBox* CampoNomeRamo(QWidget* pagina, int top) {
    auto* l = new forms::Label(pagina, QStringLiteral("lblDescrizioneRamo"), QStringLiteral("Denominazione ramo:"));
    // The label ends at 240 + 1800 = 2040, exactly where the box begins, so a longer text has no
    // slack; hence the widening call below, which is given the box as well.
    l->Move(240, top + 60, 1800, 255);
    auto* t = new forms::TextBox(pagina, QStringLiteral("txtDescrizioneRamo"));
    t->Move(2040, top, 3000, 330);
    t->SetLocked(true);
    forms::WidenToShowText(*l, {t});
    return t;
}

// `nome` also names the two labels ("lbl" and "lblU" before it), so it should be unique within the
// container. The caller chooses `y` for each row.
forms::TextBox* BoxRiepilogo(QWidget* c, const QString& nome, const QString& label, const QString& unita, int y) {
    auto* l = new forms::Label(c, QStringLiteral("lbl") + nome, label);
    l->Move(180, y + 60, 2100, 255);
    auto* t = new forms::TextBox(c, nome);
    t->Move(2340, y, 1200, 330);
    t->SetLocked(true);
    t->SetAlignment(forms::vbRightJustify);
    auto* u = new forms::Label(c, QStringLiteral("lblU") + nome, unita);
    u->Move(3600, y + 60, 1200, 255);
    return t;
}

// The result holds plain pointers to boxes created inside the frame; they must not be used once
// the panel is gone.
DatiProgettoAnteprima CreaDatiProgetto(QWidget* pannello, int larghezza) {
    DatiProgettoAnteprima d;
    auto* dati = new forms::Frame(pannello, QStringLiteral("Frame1"), QStringLiteral("Dati progetto"));
    dati->Move(60, 0, larghezza, 2160);
    QWidget* b = dati->Box();
    struct Riga {
        const char* label;
        forms::TextBox** box;
        const char* nome;
    };
    // Each row carries the address of the field it fills, so the loop creates the box and stores
    // it in the result in one step.
    Riga righe[] = {{"Numero rami:", &d.txtNumeroRami, "txtNumeroRami"},
                    {"Nome progetto:", &d.txtNomeProgetto, "txtNomeProgetto"},
                    {"Titolo:", &d.txtTitolo, "txtTitolo"},
                    {"Note:", &d.txtNote, "txtNote"}};
    int y = 300;
    for (Riga& r : righe) {
        const bool note = r.box == &d.txtNote;
        auto* l = new forms::Label(b, QStringLiteral("lbl") + QString::fromLatin1(r.nome), QString::fromUtf8(r.label));
        l->Move(120, y + 40, 1500, 255);
        *r.box = new forms::TextBox(b, QString::fromLatin1(r.nome), note);
        (*r.box)->Move(1680, y, larghezza - 1860, note ? 660 : 300);
        (*r.box)->SetLocked(true);
        // Rows start at 300, 660, 1020 and 1380. The notes box is 660 high, more than the step, so
        // it has to stay last; it ends at 2040, inside the frame's 2160.
        y += 360;
    }
    return d;
}

// All four pointers are used without a test, so pass a structure filled by CreaDatiProgetto, not a
// default one.
void MostraDatiProgetto(const DatiProgettoAnteprima& d, const clsRotonda& r) {
    d.txtNumeroRami->SetText(QString::number(r.NumeroRami()));
    d.txtTitolo->SetText(r.Titolo());
    d.txtNote->SetText(r.Note());
    d.txtNomeProgetto->SetText(r.NomeFile());
}

void PreparaDialogoProgetti(forms::CommonDialog& dialogo, const QString& cartella, QWidget* owner) {
    dialogo.SetInitDir(cartella);
    dialogo.SetFilter(QStringLiteral("File di definizione Kyklo (*.KYK)|*.KYK|All Files (*.*)|*.*"));
    dialogo.SetFilterIndex(1);
    dialogo.SetDefaultExt(QStringLiteral("KYK"));
    dialogo.SetFlags(forms::cdlOFNHideReadOnly | forms::cdlOFNPathMustExist | forms::cdlOFNFileMustExist |
                     forms::cdlOFNExplorer | forms::cdlOFNEnableSizing);
    dialogo.SetCancelError(true);
    // ConfermaFileCaricato compares with this same number; with another one, a plain cancel would
    // be logged as an error.
    dialogo.SetCancelErrorNumber(forms::cdlCancelEvents);
    dialogo.SetOwner(owner);
}

bool ConfermaFileCaricato(forms::CommonDialog& dialogo, const std::function<QString()>& caricato,
                          const QString& etichetta) {
    try {
        if (!dialogo.ShowOpen()) return false;
        // Asked for after the dialog closes, since the preview loads files while it is open. An
        // empty path means nothing was loaded, and the comparison is exact, including upper and
        // lower case.
        const QString p = caricato();
        if (!p.isEmpty() && p == dialogo.FileName()) return true;
        MsgBox(QStringLiteral(
                   "Il file selezionato non \u00E8 un progetto leggibile: nessun dato \u00E8 stato importato.\n") +
                   dialogo.FileName(),
               vbExclamation | vbOKOnly, TitoloAttenzioneTraffico());
    } catch (const vb::Error& e) {
        if (e.Number() != forms::cdlCancelEvents)
            ScriviLogErrore(QString::number(e.Number()), etichetta, e.Description(), true);
    }
    return false;
}

// With a tree of 9000, a page of 8000 and the chart at 2000, the limits are 7500 and 5880, so the
// height becomes 5880. A tree or a result of 1500 or less leaves the chart as it is, and the width
// never changes.
void AdattaAltezzaGrafico(QWidget& grafico, const forms::Form& pagina) {
    const int albero = AltezzaAlbero();
    if (albero <= 1500) return;
    // The position is relative to the chart's parent, so the sum fits a chart placed directly on
    // the page.
    const int top = forms::PixelsToTwipsY(grafico.y());
    const int spazio = pagina.ScaleHeight() - top - 120;
    const int altezza = std::min(albero - 1500, spazio);
    if (altezza > 1500) grafico.resize(grafico.width(), forms::TwipsToPixelsY(altezza));
}
