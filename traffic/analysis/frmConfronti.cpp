/*
 * Draws one quantity for all legs at a chosen instant, steps the same chart through the instants
 * on a timer and hands it over for printing. The two lists and the unit buttons end in
 * AggiornaConfronto, which runs the engine, reads the chosen instant from a hidden text box and
 * redraws. Handlers must therefore store the instant before they ask for a refresh. The playback
 * object calls back into PassoRiproduzione for a step and FineRiproduzione at the end. Selecting a
 * list entry by code raises the same click as the user does, so flags hold back the refreshes and
 * engine runs that are not wanted.
 */
#include "traffic/analysis/frmConfronti.h"

#include "common/logger.h"
#include "common/paths.h"
#include "common/vbdate.h"
#include "platform/chart/chartview.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/twips.h"
#include "traffic/analysis/StampaGraficoConfronto.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/shell/ControlloRisultati.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/frmRelazioneProgressBar.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QApplication>
#include <QStyle>

using confronti::TipoGrafico;

namespace {

const QString kNome = QStringLiteral("frmConfronti");

forms::Image* Comando(QWidget* parent, const char* nome, QStyle::StandardPixmap icona, const char* tip, int left) {
    auto* im = new forms::Image(parent, QString::fromLatin1(nome));
    im->Move(left, 6480, 375, 375);
    im->SetStretch(true);
    im->SetPicture(QApplication::style()->standardIcon(icona).pixmap(24, 24));
    im->SetToolTipText(QString::fromLatin1(tip));
    return im;
}

// The box starts at "0" so that Numero reads a valid position before anything has been chosen.
forms::TextBox* Nascosto(QWidget* parent, const char* nome) {
    auto* t = new forms::TextBox(parent, QString::fromLatin1(nome));
    t->SetText(QStringLiteral("0"));
    t->SetVisible(false);
    return t;
}

forms::Label* Didascalia(QWidget* parent, const char* nome, const char* testo, int left, int top, int width) {
    auto* l = new forms::Label(parent, QString::fromLatin1(nome), QString::fromUtf8(testo));
    l->Move(left, top, width, 255);
    return l;
}

} // namespace

// The playback is made with an empty clock and gets the real one in the body, through
// ImpostaOrologio. Its two callbacks capture this, so the playback must not outlive the page; as a
// member it cannot.
frmConfronti::frmConfronti()
    : PaginaRisultati(kNome, QStringLiteral("Analizzatore"), 10320, 9495),
      riproduzione_(
          {}, [this](int passo, int n) { PassoRiproduzione(passo, n); },
          [this](bool completa, int passo) { FineRiproduzione(completa, passo); }) {
    // The timer fires once per start, so a further step comes only when the playback asks its
    // clock for another delay.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        forms::RunGuarded(kNome + QStringLiteral(":Riproduzione"), [this] { riproduzione_.Scaduto(); });
    });
    ImpostaOrologio({[this](int ms) { timer_.start(ms); }, [this] { timer_.stop(); }});

    txtdescrizioneGRAFICO = new forms::TextBox(this, QStringLiteral("txtdescrizioneGRAFICO"));
    txtdescrizioneGRAFICO->Move(120, 540, 9360, 300);
    txtdescrizioneGRAFICO->SetLocked(true);
    txtdescrizioneGRAFICO->SetBorderStyle(0);
    txtdescrizioneGRAFICO->SetFontName(QStringLiteral("Arial"));
    txtdescrizioneGRAFICO->SetFontSize(12);
    txtdescrizioneGRAFICO->SetFontBold(true);
    txtdescrizioneGRAFICO->SetFontItalic(true);
    txtdescrizioneGRAFICO->SetForeColor(forms::RGB(128, 0, 0));
    txtdescrizioneGRAFICO->SetBackColor(forms::vbButtonFace);

    // The chart view is placed with setGeometry, in pixels, so the twips used by the other
    // controls are converted here.
    ctlChartConfronti = new chart::ChartView(this);
    ctlChartConfronti->setObjectName(QStringLiteral("ctlChartConfronti"));
    ctlChartConfronti->setGeometry(forms::TwipsToPixelsX(120), forms::TwipsToPixelsY(840), forms::TwipsToPixelsX(9360),
                                   forms::TwipsToPixelsY(5550));

    ImagePLAY = Comando(this, "ImagePLAY", QStyle::SP_MediaPlay, "Avvia animazione", 120);
    ImageSTOP = Comando(this, "ImageSTOP", QStyle::SP_MediaStop, "Arresta animazione", 540);
    ImagePIU = Comando(this, "ImagePIU", QStyle::SP_MediaSeekForward, "Accelera animazione", 960);
    ImageMENO = Comando(this, "ImageMENO", QStyle::SP_MediaSeekBackward, "Rallenta animazione", 1380);
    Slider1 = new forms::Slider(this, QStringLiteral("Slider1"));
    Slider1->Move(1860, 6420, 7620, 495);
    Slider1->SetMin(0);
    // The range stays empty until Carica knows how many instants there are.
    Slider1->SetMax(0);

    Didascalia(this, "lblVariabile", "Variabile prestazionale", 120, 7080, 3360);
    txtTipoVariabile = new forms::ComboBox(this, QStringLiteral("txtTipoVariabile"));
    txtTipoVariabile->Move(120, 7350, 3360, 345);
    txtTipoVariabile->SetFontName(QStringLiteral("Arial"));
    txtTipoVariabile->SetFontSize(9.75);
    Didascalia(this, "lblIstante", "Istante di tempo", 3600, 7080, 1700);
    listTEMPO = new forms::ComboBox(this, QStringLiteral("listTEMPO"));
    listTEMPO->Move(3600, 7350, 1455, 345);
    listTEMPO->SetFontName(QStringLiteral("Arial"));
    listTEMPO->SetFontSize(9.75);

    frOpzioniGrafico = new forms::Frame(this, QStringLiteral("frOpzioniGrafico"), QStringLiteral("Opzioni grafico"));
    frOpzioniGrafico->Move(5220, 6960, 2580, 870);
    Option2veicmin =
        new forms::OptionButton(frOpzioniGrafico, QStringLiteral("Option2veicmin"), QStringLiteral("[veic./min]"));
    Option2veicmin->Move(90, 300, 1260, 375);
    Option1veich =
        new forms::OptionButton(frOpzioniGrafico, QStringLiteral("Option1veich"), QStringLiteral("[veic./h]"));
    Option1veich->Move(1380, 300, 1140, 375);

    CreaToolbar({{"keyCalcola", "Calcola", "Calcola"},
                 {"keyAnteprima", "Anteprima", "Anteprima"},
                 {"keyRelazione", "Relazione", "Relazione"}},
                7920, 7200, 2300, 600);
    // "Relazione" comes with the first computation asked for.
    ctlToolbar->Buttons(QStringLiteral("keyRelazione"))->SetEnabled(false);

    cmdPLAY = new forms::CommandButton(this, QStringLiteral("cmdPLAY"), QStringLiteral(">"));
    Command1 = new forms::CommandButton(this, QStringLiteral("Command1"), QStringLiteral("stop"));
    Command3 = new forms::CommandButton(this, QStringLiteral("Command3"), QStringLiteral("-"));
    Command4 = new forms::CommandButton(this, QStringLiteral("Command4"), QStringLiteral("+"));
    // The buttons are never seen, but they carry the handlers: a click on a picture presses the
    // matching button.
    for (forms::CommandButton* b : {cmdPLAY, Command1, Command3, Command4}) b->SetVisible(false);
    txtIstanteTEMPO = Nascosto(this, "txtIstanteTEMPO");
    txtSIM = Nascosto(this, "txtSIM");
    txtVARselezionata = Nascosto(this, "txtVARselezionata");

    // Ties a control's click to a member function and runs it guarded under a name such as
    // "frmConfronti:listTEMPO_Click". The connection keeps the bare pointer nome, so pass a string
    // literal or something else that lives as long as the page.
    const auto lega = [this](forms::Control* c, const char* nome, void (frmConfronti::*h)()) {
        connect(c, &forms::Control::Click, this, [this, nome, h] {
            forms::RunGuarded(kNome + QLatin1Char(':') + QString::fromLatin1(nome), [this, h] { (this->*h)(); });
        });
    };
    lega(txtTipoVariabile, "txtTipoVariabile_Click", &frmConfronti::txtTipoVariabile_Click);
    lega(listTEMPO, "listTEMPO_Click", &frmConfronti::listTEMPO_Click);
    lega(Option1veich, "Option1veich_Click", &frmConfronti::Option1veich_Click);
    lega(Option2veicmin, "Option2veicmin_Click", &frmConfronti::Option2veicmin_Click);
    lega(cmdPLAY, "cmdPLAY_Click", &frmConfronti::cmdPLAY_Click);
    lega(Command1, "Command1_Click", &frmConfronti::Command1_Click);
    lega(Command3, "Command3_Click", &frmConfronti::Command3_Click);
    lega(Command4, "Command4_Click", &frmConfronti::Command4_Click);
    connect(ImagePLAY, &forms::Control::Click, cmdPLAY, &forms::CommandButton::Press);
    connect(ImageSTOP, &forms::Control::Click, Command1, &forms::CommandButton::Press);
    // The captions run against the pictures: ImagePIU presses Command3, labelled "-", whose
    // handler speeds the playback up, and ImageMENO presses Command4, labelled "+", which slows it
    // down. Go by the handlers when changing these.
    connect(ImagePIU, &forms::Control::Click, Command3, &forms::CommandButton::Press);
    connect(ImageMENO, &forms::Control::Click, Command4, &forms::CommandButton::Press);
    connect(Slider1, &forms::Slider::Scroll, this,
            [this] { forms::RunGuarded(kNome + QStringLiteral(":Slider1_Scroll"), [this] { Slider1_Scroll(); }); });
}

void frmConfronti::ImpostaOrologio(confronti::Riproduzione::Orologio orologio) {
    // A running playback ends on the clock it was started with, before that clock is replaced.
    InterrompiRiproduzione();
    riproduzione_.ImpostaOrologio(std::move(orologio));
}

// ------------------------------------------------------------------ helpers

int frmConfronti::Numero(const forms::TextBox* t) { return t->Text().toInt(); }
void frmConfronti::Imposta(forms::TextBox* t, int v) { t->SetText(QString::number(v)); }
int frmConfronti::IstanteScelto() const { return Numero(txtIstanteTEMPO); }
int frmConfronti::PassoMostrato() const { return Numero(txtSIM); }
QString frmConfronti::Etichetta() const { return txtTipoVariabile->Text(); }
bool frmConfronti::HaIstanti() const { return listTEMPO->ListCount() > 0; }
bool frmConfronti::SenzaRisultati() {
    return modCalcolo::StatoRisultatiProgetto(ObjRotonda()) == modCalcolo::StatoRisultati::Falliti;
}

void frmConfronti::Descrizione(const QString& coda) {
    txtdescrizioneGRAFICO->SetText(Etichetta() + QStringLiteral(" - ") + coda);
}

// Moves the list without a redraw: the selection still raises its click, but listTEMPO_Click
// returns at once while the flag is up.
void frmConfronti::SelezionaSenzaAggiornare(int k) {
    silenzioso_ = true;
    listTEMPO->SetListIndex(k);
    silenzioso_ = false;
}

// ------------------------------------------------------------- life cycle

namespace {
// One engine run for a whole chain of refreshes, however it ends.
struct Lotto {
    // Holds references to the page's two flags. With giaCalcolato true, EseguiCalcolo returns
    // without running at all; with false, the first call runs and later ones return. Do not nest
    // two of these: the inner one's end would also end the outer one.
    Lotto(bool& inLotto, bool& calcolato, bool giaCalcolato) : in(inLotto) {
        in = true;
        calcolato = giaCalcolato;
    }
    // Clearing this flag is enough, since EseguiCalcolo looks at calcolato_ only while inLotto_ is
    // set. As a destructor it also runs when a refresh throws.
    ~Lotto() { in = false; }
    bool& in;
};
} // namespace

void frmConfronti::OnLoad() {
    // The activation that follows the first load computes; the load only
    // builds the lists.
    Lotto lotto(inLotto_, calcolato_, true);
    Carica();
}

void frmConfronti::Carica() {
    txtTipoVariabile->Clear();
    for (const QString& e : confronti::EtichetteVariabili(false)) txtTipoVariabile->AddItem(e);
    listTEMPO->Clear();
    for (const QString& t : confronti::IstantiTempo(ObjRotonda())) listTEMPO->AddItem(t);
    Slider1->SetMin(0);
    // Slider positions are list positions: 5 instants give 0 to 4, and an empty list gives 0 to 0.
    Slider1->SetMax(std::max(0, listTEMPO->ListCount() - 1));
    AbilitaComandi();
    // This selection comes last because its click refreshes the page, and the refresh needs the
    // instants and the slider range in place.
    txtTipoVariabile->SetListIndex(0);
}

void frmConfronti::Attiva() {
    InterrompiRiproduzione();
    Lotto lotto(inLotto_, calcolato_, false);
    // This refresh uses up the one engine run of the batch, so Carica reads the instants after it.
    // The selections that follow redraw several times without computing again.
    AggiornaConfronto();
    riproduzione_.ImpostaPausa(confronti::Riproduzione::kPausaIniziale);
    Carica();
    Option1veich->SetValue(true);
    if (HaIstanti())
        listTEMPO->SetListIndex(0);
    else
        Imposta(txtIstanteTEMPO, 0);
}

void frmConfronti::OnUnload(int&) { InterrompiRiproduzione(); }

void frmConfronti::hideEvent(QHideEvent* e) {
    // A page can be hidden without being unloaded, and the timer would then go on drawing. When
    // nothing is playing the call has no effect.
    InterrompiRiproduzione();
    PaginaRisultati::hideEvent(e);
}

// Sets the commands from the playback state, the list of instants and the chosen quantity, so call
// it after a change to any of them. The stop, faster and slower commands are left alone here,
// which keeps them usable during a playback.
void frmConfronti::AbilitaComandi() {
    const bool gioca = riproduzione_.InCorso();
    const bool istanti = HaIstanti();
    listTEMPO->SetEnabled(!gioca && istanti);
    txtTipoVariabile->SetEnabled(!gioca);
    Slider1->SetEnabled(!gioca && istanti);
    ImagePLAY->SetEnabled(!gioca && istanti);
    cmdPLAY->SetEnabled(!gioca && istanti);
    ctlToolbar->SetEnabled(!gioca);
    const bool unita = !gioca && confronti::UnitaAbilitate(txtTipoVariabile->ListIndex());
    Option1veich->SetEnabled(unita);
    Option2veicmin->SetEnabled(unita);
}

// ------------------------------------------------------------- refresh

void frmConfronti::EseguiCalcolo() {
    // Outside a batch inLotto_ is false, so a refresh computes again even when nothing has
    // changed.
    if (inLotto_ && calcolato_) return;
    calcolato_ = true;
    ++calcoli_;
    clsRotonda& r = ObjRotonda();
    const QString modo = QString::number(r.TipoInputTraffico());
    const QString comp = QString::number(r.ComposizionePerSegmenti());
    modCalcolo::EsitoCalcolo esito;
    {
        forms::ScopedHourglass clessidra;
        // The traffic input mode picks the engine routine. In any other mode the method leaves
        // without computing, and the hourglass still ends with its scope.
        if (modo == QLatin1String("1"))
            esito = modCalcolo::Calcola_Tempo_Flusso(r, comp, pubVeicoliEquivalenti);
        else if (modo == QLatin1String("2"))
            esito = modCalcolo::Calcola_Tempo_Flusso_ST(r, comp, pubVeicoliEquivalenti);
        else
            return;
    }
    // The page then draws what the legs hold.
    if (!esito.Riuscito()) modCalcolo::SegnalaErrore(esito, true);
}

void frmConfronti::AggiornaConfronto() {
    ctlChartConfronti->Draw();
    EseguiCalcolo();
    // The instant comes from the hidden box, not from the list, whose selection may be missing or
    // on its way to a new entry.
    const int k = IstanteScelto();
    if (Etichetta() == confronti::EtichettaLOS())
        DoTheChartLOS(k);
    else
        DoTheChart(k);
    // Whether the unit buttons can be used depends on the chosen quantity, so the commands are set
    // again after a change of quantity too.
    AbilitaComandi();
    Descrizione(listTEMPO->Text());
}

// ------------------------------------------------------------- charts

void frmConfronti::Disegna(const confronti::DatiGrafico& d) {
    sngMaxValue_ = d.massimo;
    confronti::ImpostaGrafico(ctlChartConfronti->chart(), d);
    ctlChartConfronti->Draw();
}

// Clears the chart as well as leaving it without bars, so that the picture of an earlier run is
// not taken for the present one.
void frmConfronti::DisegnaVuoto() {
    chart::Chart& c = ctlChartConfronti->chart();
    c.Clear();
    c.backColor = chart::colors::Beige;
    c.height = confronti::kAltezzaGrafico;
    ctlChartConfronti->Draw();
}

void frmConfronti::DoTheChart(int Istante) {
    // After a failed run the legs hold no results to compare.
    if (!HaIstanti() || SenzaRisultati()) return DisegnaVuoto();
    Disegna(confronti::PreparaGrafico(ObjRotonda(), Istante, Etichetta(), TipoGrafico::Singolo, true));
}

// Needs no path of its own: DoTheChart reads the quantity's label itself and passes it to
// PreparaGrafico.
void frmConfronti::DoTheChartLOS(int Istante) { DoTheChart(Istante); }

void frmConfronti::DoTheChartSIM() { AvviaRiproduzione(); }
void frmConfronti::DoTheChartSIMLOS() { AvviaRiproduzione(); }

void frmConfronti::AvviaRiproduzione() {
    // Unlike DoTheChart, which empties the chart after a failed run, this leaves the present chart
    // as it is.
    if (riproduzione_.InCorso() || SenzaRisultati()) return;
    const clsRotonda& r = ObjRotonda();
    // Only the instants the list offers can be played.
    const int n = std::min(confronti::SegmentiRiproduzione(r), std::max(0, listTEMPO->ListCount() - 1));
    // n is the last step, not a count. A list of 7 instants has positions 0 to 6, so n is at most
    // 6 even if the project has 8 segments to play; an empty list gives 0.
    riproduzione_.Avvia(n);
}

void frmConfronti::PassoRiproduzione(int passo, int n) {
    // A step that cannot be drawn is logged; the playback goes on.
    Slider1->SetValue(passo);
    // The step is noted before the drawing is tried, so it is kept even if the drawing fails. The
    // chosen instant does not move until FineRiproduzione.
    Imposta(txtSIM, passo);
    forms::RunGuarded(kNome + QStringLiteral(":DoTheChartSIM"), [&] {
        // The last argument is true only at the final step: with n = 6, steps below 6 pass false.
        // A single chart passes true.
        Disegna(confronti::PreparaGrafico(ObjRotonda(), passo, Etichetta(), TipoGrafico::Riproduzione, passo == n));
    });
}

// Handles three endings: the playback ran to its last step, the page is going away, or the user
// stopped it. The first two keep the chart on screen and move the list silently; the third goes
// through ScegliIstante, which redraws the step as a single chart.
void frmConfronti::FineRiproduzione(bool completa, int passo) {
    if (completa) {
        // The last step becomes the chosen instant, and the list says so.
        txtIstanteTEMPO->SetText(txtSIM->Text());
        AbilitaComandi();
        const int k = IstanteScelto();
        // The final chart is already drawn, so the list follows without a refresh.
        if (k >= 0 && k < listTEMPO->ListCount()) SelezionaSenzaAggiornare(k);
        Descrizione(listTEMPO->Text());
        Slider1->SetValue(k);
        return;
    }
    Imposta(txtSIM, passo);
    Imposta(txtIstanteTEMPO, passo);
    AbilitaComandi();
    if (interruzione_) {
        // The page goes: no refresh, only the step that was on screen kept.
        if (passo < listTEMPO->ListCount()) SelezionaSenzaAggiornare(passo);
        Slider1->SetValue(passo);
        return;
    }
    ScegliIstante(passo);
}

// The stop's return to an instant: its chart, the list on it, the slider.
void frmConfronti::ScegliIstante(int k) {
    // Both boxes are set before the list moves, since a refresh started by the list's click reads
    // the chosen instant.
    Imposta(txtSIM, k);
    Imposta(txtIstanteTEMPO, k);
    DoTheChart(k);
    AbilitaComandi();
    // A k past the end of the list raises no click, but the chart for it has already been asked
    // for above.
    if (k < listTEMPO->ListCount()) listTEMPO->SetListIndex(k);
    Descrizione(listTEMPO->Text());
    Slider1->SetValue(k);
}

void frmConfronti::InterrompiRiproduzione() {
    if (!riproduzione_.InCorso()) return;
    // The flag is up just for the FineRiproduzione call made while Ferma runs, and sends it to the
    // branch that does not refresh.
    interruzione_ = true;
    riproduzione_.Ferma();
    interruzione_ = false;
}

// ------------------------------------------------------------- handlers

void frmConfronti::txtTipoVariabile_Click() {
    // The position is kept because changing the unit refills this list and loses its selection.
    Imposta(txtVARselezionata, txtTipoVariabile->ListIndex());
    AggiornaConfronto();
}

void frmConfronti::listTEMPO_Click() {
    if (silenzioso_) return;
    const int k = listTEMPO->ListIndex();
    // No entry is selected, as when the list is empty: the instant chosen before stays.
    if (k < 0) return;
    Imposta(txtIstanteTEMPO, k);
    Slider1->SetValue(k);
    AggiornaConfronto();
}

// Refills the quantities with their labels per hour and goes back to the same position, so
// position 2 stays position 2 in the other unit. The selection's click then stores the position
// and refreshes the page. The label carries the unit on to the chart.
void frmConfronti::Option1veich_Click() {
    txtTipoVariabile->Clear();
    for (const QString& e : confronti::EtichetteVariabili(false)) txtTipoVariabile->AddItem(e);
    txtTipoVariabile->SetListIndex(Numero(txtVARselezionata));
}

void frmConfronti::Option2veicmin_Click() {
    txtTipoVariabile->Clear();
    for (const QString& e : confronti::EtichetteVariabili(true)) txtTipoVariabile->AddItem(e);
    txtTipoVariabile->SetListIndex(Numero(txtVARselezionata));
}

void frmConfronti::Slider1_Scroll() {
    if (riproduzione_.InCorso()) return;
    const int k = Slider1->Value();
    Imposta(txtSIM, k);
    // The list's click stores the instant as the chosen one and refreshes. The description and
    // chart below follow the slider in any case.
    if (k < listTEMPO->ListCount()) listTEMPO->SetListIndex(k);
    Descrizione(listTEMPO->List(k));
    DoTheChart(k);
}

void frmConfronti::cmdPLAY_Click() {
    if (riproduzione_.InCorso() || !HaIstanti()) return;
    txtdescrizioneGRAFICO->SetText(Etichetta() + QStringLiteral(" - simulazione"));
    if (Etichetta() == confronti::EtichettaLOS())
        DoTheChartSIMLOS();
    else
        DoTheChartSIM();
    // A playback with no step is over already.
    AbilitaComandi();
    // This point is also reached when the start was refused after a failed run; the title then
    // returns from "simulazione" to the chosen instant.
    if (!riproduzione_.InCorso()) Descrizione(listTEMPO->Text());
}

void frmConfronti::Command1_Click() {
    // When a playback was running, stopping it is all there is to do, because FineRiproduzione
    // restores the page. Otherwise the page goes back from step 3 to step 2, for example, and step
    // 0 stays at 0.
    if (riproduzione_.Ferma()) return;
    // Idle: one instant back, not below the first.
    ScegliIstante(std::max(PassoMostrato() - 1, 0));
}

void frmConfronti::Command3_Click() { riproduzione_.Accelera(); }
void frmConfronti::Command4_Click() { riproduzione_.Rallenta(); }

void frmConfronti::ctlToolbar_ButtonClick(forms::ToolButton* Button) {
    if (riproduzione_.InCorso()) return;
    const QString key = Button->Key();
    if (key == QLatin1String("keyCalcola")) {
        AggiornaConfronto();
        // Toolbar buttons are counted from 1, so 3 is "keyRelazione", which the constructor
        // disabled.
        ctlToolbar->Buttons(3)->SetEnabled(true);
    } else if (key == QLatin1String("keyAnteprima")) {
        StampaGrafico();
    } else if (key == QLatin1String("keyRelazione")) {
        MostraPagina(QStringLiteral("frmOPZrelazione"));
    }
}

// ------------------------------------------------------------- report

void frmConfronti::StampaGrafico() {
    // The callback is the full refresh rather than the bare computation, so that the chart to be
    // saved shows the results just computed.
    if (!RisultatiDaStampare(ObjRotonda(), modCalcolo::Calcolo::Simulazione, [this] { AggiornaConfronto(); })) return;
    confronti::StampaConfronto s;
    s.modello = JoinProgramPath(ProgramFolder(), QStringLiteral("Modelli/Grafico.dotx"));
    s.cartellaImmagini = pubObjIniFile.CartellaRisultati();
    s.cartellaRelazioni = JoinProgramPath(ProgramFolder(), QStringLiteral("Relazioni"));
    s.nomeProgetto = ObjRotonda().NomeFile();
    s.variabile = txtTipoVariabile->Text();
    s.istante = listTEMPO->Text();
    s.quando = vb::Now();
    // Turns a failed save into an exception with the path and the reason, so that the failure does
    // not pass unnoticed.
    s.salvaGrafico = [this](const QString& percorso) {
        QString errore;
        if (!ctlChartConfronti->SavePng(percorso, &errore))
            throw vb::Error(75, QStringLiteral("Impossibile salvare l'immagine %1: %2").arg(percorso, errore));
    };
    // The bar is shown modeless because the printing below has to go on while it is visible.
    if (forms::Form* barra = Finestra(QStringLiteral("frmRelazioneProgressBar"))) {
        SempreInPrimoPiano(*barra);
        barra->Show(forms::vbModeless, nullptr);
    }
    // Looks the window up at each step instead of keeping a pointer, so a bar closed halfway is
    // simply no longer updated.
    s.avanzamento = [](int k) {
        if (auto* b =
                qobject_cast<frmRelazioneProgressBar*>(FinestraCaricata(QStringLiteral("frmRelazioneProgressBar"))))
            b->AggiornaValore(k);
    };
    confronti::EseguiStampaConfronto(s);
    ScaricaFinestra(QStringLiteral("frmRelazioneProgressBar"));
}
