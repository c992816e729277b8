/*
 * Shapes one leg's traffic curve from three time and flow points and shows it as a bar chart with
 * its totals. Attiva loads the leg into the boxes; after an accepted change CalcolaCurva evaluates
 * what the boxes hold and DoTheChart draws it, in that order, because valori_ and etichette_ pass
 * from the first to the second. CostruisciCurva goes the other way: from q1 and a wanted total it
 * searches for the peak q2, then ends with the same two calls. The leg's figures are written by
 * SaveData, called from the toolbar.
 */
#include "traffic/input/frmDatiTraffico.h"

#include "common/msgbox.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "platform/chart/chartview.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/dtpicker.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/twips.h"
#include "traffic/input/CurvaTraffico.h"
#include "traffic/shell/KykloGlobals.h"

#include <QApplication>
#include <QGroupBox>
#include <QStyle>

namespace {

const long kNero = 0x000000;
const long kRossoTesto = forms::RGB(255, 0, 0);

} // namespace

frmDatiTraffico::frmDatiTraffico()
    : PaginaTraffico(QStringLiteral("frmDatiTraffico"), QStringLiteral("Dati di traffico"), 10440, 10200,
                     {{QStringLiteral("Archivio"), QStringLiteral("Apri archivio")},
                      {QStringLiteral("AggiornaDati"), QStringLiteral("Aggiorna dati")},
                      {QStringLiteral("Refresh"), QStringLiteral("Reset dei dati")}}) {
    // The archive has nothing to open on this page.
    ctlToolbar->Buttons(QStringLiteral("Archivio"))->SetEnabled(false);
    txtDescrizioneRamo = CampoNomeRamo(this, kTopContenuto + 120);

    auto* curva = new forms::Frame(this, QStringLiteral("Frame1"), QStringLiteral("Parametri curva tempo/flusso"));
    curva->Move(240, kTopContenuto + 600, 4920, 2160);
    QWidget* b = curva->Box();
    auto* hT = new forms::Label(b, QStringLiteral("lblTempo"), QStringLiteral("Tempo"));
    hT->Move(600, 300, 1200, 255);
    auto* hF = new forms::Label(b, QStringLiteral("lblFlusso"), QStringLiteral("Flusso"));
    hF->Move(2640, 300, 1200, 255);
    forms::DTPicker* tempi[3];
    forms::SmartTextBox* flussi[3];
    for (int i = 0; i < 3; ++i) {
        // The three points share one layout, with rows at 660, 1120 and 1580 twips. The arrays end
        // with the constructor, so their pointers are copied to the named members after the loop.
        const int y = 660 + i * 460;
        auto* n = new forms::Label(b, QStringLiteral("lblPunto%1").arg(i + 1), QStringLiteral("t%1 / q%1").arg(i + 1));
        n->Move(120, y + 60, 540, 255);
        tempi[i] = new forms::DTPicker(b, QStringLiteral("txtTempo%1").arg(i + 1), forms::dtpCustom);
        tempi[i]->SetCustomFormat(QStringLiteral("HH:mm"));
        tempi[i]->Move(660, y, 1020, 330);
        auto* u = new forms::Label(b, QStringLiteral("lblOra%1").arg(i + 1), QStringLiteral("[ora]"));
        u->Move(1740, y + 60, 600, 255);
        flussi[i] = new forms::SmartTextBox(b, QStringLiteral("txtFlussoTempo%1").arg(i + 1));
        flussi[i]->Move(2640, y, 1020, 330);
        flussi[i]->SetMin(0);
        // The same ceiling of 1000 vehicles per minute is quoted by CostruisciCurva when a target
        // cannot be reached.
        flussi[i]->SetMax(1000);
        flussi[i]->SetText(QStringLiteral(",00"));
        flussi[i]->SetFieldName(QStringLiteral("Flusso q%1").arg(i + 1));
        auto* uf = new forms::Label(b, QStringLiteral("lblVeicoli%1").arg(i + 1), QStringLiteral("[veicoli/min]"));
        uf->Move(3720, y + 60, 1140, 255);
    }
    txtTempo1 = tempi[0];
    txtTempo2 = tempi[1];
    txtTempo3 = tempi[2];
    txtFlussoTempo1 = flussi[0];
    txtFlussoTempo2 = flussi[1];
    txtFlussoTempo3 = flussi[2];

    auto* riep = new forms::Frame(this, QStringLiteral("Frame2"), QStringLiteral("Dati riepilogativi"));
    riep->Move(5280, kTopContenuto + 600, 4920, 2160);
    QWidget* r = riep->Box();
    txtFlussoTotale = BoxRiepilogo(r, QStringLiteral("txtFlussoTotale"), QStringLiteral("Flusso Totale Ingresso"),
                                   QStringLiteral("[veicoli]"), 300);
    txtFlussoMedio = BoxRiepilogo(r, QStringLiteral("txtFlussoMedio"), QStringLiteral("Flusso Medio"),
                                  QStringLiteral("[veicoli/min]"), 720);
    txtFlussoOrario = BoxRiepilogo(r, QStringLiteral("txtFlussoOrario"), QStringLiteral("Flusso Orario"),
                                   QStringLiteral("[veicoli/h]"), 1140);
    txtIntervalloTempo = BoxRiepilogo(r, QStringLiteral("txtIntervalloTempo"), QStringLiteral("Intervallo di tempo"),
                                      QStringLiteral("[min]"), 1560);

    auto* opz = new forms::Frame(this, QStringLiteral("Frame3"), QStringLiteral("Opzioni "));
    opz->Move(240, kTopContenuto + 2880, 9960, 1500);
    QWidget* o = opz->Box();
    Check1 = new forms::CheckBox(o, QStringLiteral("Check1"), QStringLiteral("Inserisci valori grafico"));
    Check1->Move(180, 300, 2800, 300);
    Check2 = new forms::CheckBox(o, QStringLiteral("Check2"), QStringLiteral("Calcola curva di traffico"));
    Check2->Move(180, 660, 2800, 300);
    Line1 = new forms::Line(o, QStringLiteral("Line1"));
    Line1->Move(3060, 240, 30, 1140);
    Label6 = new forms::Label(o, QStringLiteral("Label6"),
                              QStringLiteral("Imposta un valore di flusso totale da assegnare all'ingresso"));
    Label6->Move(3240, 300, 6000, 255);
    txtTarget = new forms::SmartTextBox(o, QStringLiteral("txtTarget"));
    txtTarget->Move(3240, 660, 1200, 330);
    txtTarget->SetMin(0);
    txtTarget->SetMax(100000);
    txtTarget->SetIntegerDigits(5);
    txtTarget->SetText(QStringLiteral(",00"));
    txtTarget->SetFieldName(QStringLiteral("Flusso totale"));
    Label5 = new forms::Label(o, QStringLiteral("Label5"), QStringLiteral("[veicoli]"));
    Label5->Move(4500, 720, 900, 255);
    imgAvvia = new forms::Image(o, QStringLiteral("imgAvvia"));
    imgAvvia->Move(5460, 630, 420, 390);
    imgAvvia->SetStretch(true);
    imgAvvia->SetPicture(QApplication::style()->standardIcon(QStyle::SP_MediaPlay).pixmap(26, 26));
    imgAvvia->SetToolTipText(QStringLiteral("Avvia calcolo curva di traffico"));
    ctlProgressBar = new forms::ProgressBar(o, QStringLiteral("ctlProgressBar"));
    ctlProgressBar->Move(6060, 690, 3720, 270);
    lblApprox = new forms::Label(o, QStringLiteral("lblApprox"), QString());
    lblApprox->Move(3240, 1080, 6500, 255);

    // Text1 and Text2 stay hidden and carry the two texts of the curve's total; CostruisciCurva
    // reads Text2 to tell how near the result came to the target.
    Text1 = new forms::TextBox(this, QStringLiteral("Text1"));
    Text1->SetVisible(false);
    Text2 = new forms::TextBox(this, QStringLiteral("Text2"));
    Text2->SetVisible(false);

    ctlGraphIstogramma = new chart::ChartView(this);
    ctlGraphIstogramma->setObjectName(QStringLiteral("ctlGraphIstogramma"));
    ctlGraphIstogramma->setGeometry(forms::TwipsToPixels(240, kTopContenuto + 4500, 9960, 4560));

    for (int i = 0; i < 3; ++i) {
        connect(tempi[i], &forms::Control::Validate, this, [this, i](bool& c) { ValidaTempo(i + 1, c); });
        // The same check runs when the focus is lost, with a flag that goes nowhere: a wrong time
        // is put back, but the focus cannot be held.
        connect(tempi[i], &forms::Control::LostFocus, this, [this, i] {
            bool c = false;
            ValidaTempo(i + 1, c);
        });
        // The array of pointers is captured by value, because the local one is gone when the
        // signal fires. The cancel flag is ignored, so a flow never holds the focus.
        connect(flussi[i], &forms::Control::Validate, this, [this, i, flussi](bool&) { ValidaFlusso(flussi[i]); });
    }
    connect(Check1, &forms::Control::Click, this, [this] {
        // Showing the figures alters the drawing alone, so the curve is not evaluated again.
        nascondiValori_ = Check1->Value() != 1;
        DoTheChart();
    });
    connect(Check2, &forms::Control::Click, this, [this] { ImpostaCostruzione(Check2->Value() == 1); });
    connect(imgAvvia, &forms::Control::Click, this, [this] {
        // The enabled state tells whether a search may start; ImpostaCostruzione and
        // CostruisciCurva set it.
        if (imgAvvia->isEnabled())
            forms::RunGuarded(QStringLiteral("frmDatiTraffico:CostruisciCurva"), [this] { CostruisciCurva(); });
    });
    ImpostaCostruzione(false);
}

// Tells the user why q3 has changed. By its wording the limit is three segments: with segments of
// 15 minutes, a t3 less than 45 minutes after t2.
QString MessaggioCodaPiatta(const QString& q2) {
    return QStringLiteral(
               "Il parametro 't3' dista meno di tre segmenti di tempo da 't2': dopo il picco la curva resta "
               "costante e il flusso 'q3' prende il valore di 'q2' (") +
           q2 + QStringLiteral(" veicoli/min).");
}

int frmDatiTraffico::MinutiSegmento() const { return ObjRotonda().MinutiCampoSegmento(); }

// A box that cannot be read counts as 0, so the curve can still be drawn. SaveData reads the boxes
// itself, because there a 0 would replace a stored flow.
float frmDatiTraffico::Flusso(forms::SmartTextBox* box) const {
    float v = 0;
    return LeggiNumero(box->Text(), v) ? v : 0.0f;
}

// ReadData has to come first, since CalcolaCurva works from the boxes and not from the leg. Both
// options go back to off and the progress bar to its start each time the page is activated.
void frmDatiTraffico::Attiva() {
    nascondiValori_ = true;
    Check1->SetValue(0);
    ReadData();
    CalcolaCurva();
    DoTheChart();
    Check2->SetValue(0);
    ImpostaCostruzione(false);
    ctlProgressBar->SetMin(0);
    ctlProgressBar->SetMax(20000);
    ctlProgressBar->SetValue(0);
    lblApprox->SetCaption(QString());
}

void frmDatiTraffico::ReadData() {
    const QString key = ChiaveNodo();
    clsRotonda& r = ObjRotonda();
    const int n = clsRotonda::NumeroDaChiave(key);
    // A node that names no leg leaves ramo_ and the boxes as they were.
    if (n < 1 || n > r.NumeroRami()) return;
    ramo_ = r.RamoCondiviso(n);
    // Also sets the page's leg as the current one for code that works through that setting.
    ImpostaObjRamo(ramo_);
    const clsDatiTraffico& d = ramo_->DatiTraffico();
    txtDescrizioneRamo->SetText(ramo_->NomeRamo());
    txtFlussoTempo1->SetText(TestoNumero(d.Flusso1()));
    txtFlussoTempo2->SetText(TestoNumero(d.Flusso2()));
    txtFlussoTempo3->SetText(TestoNumero(d.Flusso3()));
    // These are the stored totals; CalcolaCurva replaces them as soon as it can evaluate the
    // curve.
    txtFlussoTotale->SetText(TestoNumero(d.FlussoTotale()));
    txtFlussoMedio->SetText(TestoNumero(d.FlussoMedio()));
    txtFlussoOrario->SetText(TestoNumero(d.FlussoOrario()));
    txtTempo1->SetMinutes(d.MinutiTempo(0));
    txtTempo2->SetMinutes(d.MinutiTempo(1));
    txtTempo3->SetMinutes(d.MinutiTempo(2));
    // Padded to two digits, so 5 minutes show as 05.
    txtIntervalloTempo->SetText(QStringLiteral("%1").arg(r.MinutiCampoSegmento(), 2, 10, QLatin1Char('0')));
}

// Writes the boxes to the leg. The flows are read before anything is stored, so one that is not a
// number leaves the leg untouched; without a leg there is nothing to do.
void frmDatiTraffico::SaveData() {
    if (!ramo_) return;
    float q[3];
    forms::SmartTextBox* boxes[3] = {txtFlussoTempo1, txtFlussoTempo2, txtFlussoTempo3};
    for (int i = 0; i < 3; ++i)
        if (!LeggiNumero(boxes[i]->Text(), q[i])) {
            MsgBox(QStringLiteral(
                       "Il flusso q%1 non contiene un valore numerico: i dati di traffico non sono stati aggiornati.")
                       .arg(i + 1),
                   vbExclamation | vbOKOnly, TitoloAttenzioneTraffico());
            return;
        }
    const int t1 = txtTempo1->Minutes(), t2 = txtTempo2->Minutes(), t3 = txtTempo3->Minutes();
    // The totals are those of the curve being stored, rounded as shown.
    const CurvaTraffico::Curva c = CurvaTraffico::Valuta(MinutiSegmento(), t1, t2, t3, q[0], q[1], q[2]);
    float tot = 0, medio = 0, orario = 0;
    bool totali = false;
    // A curve of zero duration offers no average, so such a case, like one that cannot be
    // evaluated, falls back on the texts in the summary boxes.
    if (c.valutata && c.durata != 0) {
        const CurvaTraffico::Riepilogo s = CurvaTraffico::Riassumi(c.totale, c.durata);
        // The totals are read back from the formatted texts, so the leg keeps the same rounded
        // figures the user sees.
        totali = LeggiNumero(s.totale, tot) && LeggiNumero(s.medio, medio) && LeggiNumero(s.orario, orario);
    } else {
        totali = LeggiNumero(txtFlussoTotale->Text(), tot) && LeggiNumero(txtFlussoMedio->Text(), medio) &&
                 LeggiNumero(txtFlussoOrario->Text(), orario);
    }
    clsDatiTraffico& d = ramo_->DatiTraffico();
    d.Flusso1(q[0]);
    d.Flusso2(q[1]);
    d.Flusso3(q[2]);
    // If one total cannot be read the leg keeps its three old ones, while flows and times are
    // still updated.
    if (totali) {
        d.FlussoTotale(tot);
        d.FlussoMedio(medio);
        d.FlussoOrario(orario);
    }
    d.MinutiTempo(0, t1);
    d.MinutiTempo(1, t2);
    d.MinutiTempo(2, t3);
}

// Evaluates the boxes into valori_, etichette_ and the summary, without drawing: callers follow it
// with DoTheChart. It may also change the q3 box, when t3 is too near t2.
void frmDatiTraffico::CalcolaCurva() {
    const int m = MinutiSegmento();
    const int t2 = txtTempo2->Minutes(), t3 = txtTempo3->Minutes();
    if (CurvaTraffico::CodaPiatta(m, t2, t3)) {
        txtTempo3->SetEnabled(false);
        txtFlussoTempo3->SetEnabled(false);
        // The rule replaces what the box shows: the first time, it is said.
        const bool cambia = txtFlussoTempo3->Text() != txtFlussoTempo2->Text();
        txtFlussoTempo3->SetText(txtFlussoTempo2->Text());
        if (cambia && !codaPiattaDetta_) {
            // Set before the message opens, because the box can take the focus and lead back here
            // through ValidaTempo. No method in this file sets it back, so the notice is given
            // once.
            codaPiattaDetta_ = true;
            MsgBox(MessaggioCodaPiatta(txtFlussoTempo2->Text()), vbInformation | vbOKOnly, TitoloAttenzioneTraffico());
        }
    } else {
        txtTempo3->SetEnabled(true);
    }
    // The flows are read after the rule above, so a flat tail is evaluated with q3 already equal
    // to q2.
    const CurvaTraffico::Curva c = CurvaTraffico::Valuta(m, txtTempo1->Minutes(), t2, t3, Flusso(txtFlussoTempo1),
                                                         Flusso(txtFlussoTempo2), Flusso(txtFlussoTempo3));
    if (!c.valutata) {
        // Nothing to evaluate: no bars of an earlier curve (or another leg)
        // stay; the summary keeps what it shows.
        valori_.clear();
        etichette_.clear();
        return;
    }
    // Bars and labels are replaced together, so that they go on describing the same curve.
    valori_ = c.valori;
    etichette_ = c.etichette;
    const CurvaTraffico::Riepilogo s = CurvaTraffico::Riassumi(c.totale, c.durata);
    Text1->SetText(s.totale);
    Text2->SetText(s.totale2);
    txtFlussoTotale->SetText(s.totale);
    txtFlussoMedio->SetText(s.medio);
    txtFlussoOrario->SetText(s.orario);
}

// Draws what CalcolaCurva left in the two vectors and evaluates nothing itself. With no bars the
// peak stays 0, and without a leg the segment count is 0.
void frmDatiTraffico::DoTheChart() {
    double picco = 0;
    for (float v : valori_) picco = std::max(picco, static_cast<double>(v));
    const int segmenti = ramo_ ? ramo_->DatiTraffico().NumeroSegmenti() : 0;
    AdattaAltezzaGrafico(*ctlGraphIstogramma, *this);
    // The choice turns at 60 segments: 60 still gives 7, while 61 gives 6.
    GraficoSegmenti(*ctlGraphIstogramma, valori_, etichette_, MassimoAsseCurva(picco), segmenti > 60 ? 6 : 7,
                    QStringLiteral("[veicoli]/[min]"), !nascondiValori_);
}

// Checks time 1, 2 or 3 against the other two and the window, since moving one point can break its
// order with the rest. An accepted time leads straight to a new curve and chart.
void frmDatiTraffico::ValidaTempo(int quale, bool& Cancel) {
    const clsRotonda& r = ObjRotonda();
    const CurvaTraffico::Verifica v =
        CurvaTraffico::VerificaTempo(quale, txtTempo1->Minutes(), txtTempo2->Minutes(), txtTempo3->Minutes(),
                                     r.MinutiInizio(), r.MinutiFine(), r.MinutiCampoSegmento());
    if (!v.ok) {
        forms::SetValidationError(true);
        // Tells the caller to refuse the change; the message is optional, as the check may fail
        // without a text.
        Cancel = true;
        if (!v.messaggio.isEmpty()) MsgBox(v.messaggio, vbExclamation | vbOKOnly, TitoloAttenzioneTraffico());
        forms::DTPicker* p = quale == 1 ? txtTempo1 : quale == 2 ? txtTempo2 : txtTempo3;
        // The time comes back from the leg, so it is the last one saved and not the one shown
        // before the edit. Times count from 0 in the leg, hence quale - 1.
        if (ramo_) p->SetMinutes(ramo_->DatiTraffico().MinutiTempo(quale - 1));
        return;
    }
    CalcolaCurva();
    DoTheChart();
}

void frmDatiTraffico::ValidaFlusso(forms::SmartTextBox* box) {
    // A lone comma is a decimal number barely begun, so curve and chart wait for a real value.
    if (box->Text() == QLatin1String(",")) return;
    CalcolaCurva();
    DoTheChart();
}

// The keys are those given to the buttons in the constructor. Refresh drops unsaved edits by
// reading the leg again.
void frmDatiTraffico::ctlToolbar_ButtonClick(const QString& key) {
    if (key == QLatin1String("AggiornaDati"))
        SaveData();
    else if (key == QLatin1String("Refresh"))
        ReadData();
}

// Switches between drawing the curve by hand and building it from a target. With attiva true the
// target controls appear and the q2 and q3 boxes are closed, because the search supplies both
// values.
void frmDatiTraffico::ImpostaCostruzione(bool attiva) {
    // Each group of settings goes through its own guarded call, all under one label.
    const auto passo = [](const std::function<void()>& f) {
        forms::RunGuarded(QStringLiteral("frmDatiTraffico:Check2_Click"), f);
    };
    passo([&] { txtTarget->SetVisible(attiva); });
    passo([&] { Label6->SetVisible(attiva); });
    passo([&] { Label5->SetVisible(attiva); });
    passo([&] {
        imgAvvia->SetVisible(attiva);
        imgAvvia->SetEnabled(attiva);
    });
    passo([&] { Line1->SetVisible(attiva); });
    passo([&] { lblApprox->SetVisible(attiva); });
    // The old target is cleared on the way in and not on the way out, so each new start asks for a
    // value.
    if (attiva) passo([&] { txtTarget->SetText(QString()); });
    passo([&] {
        txtFlussoTempo2->SetEnabled(!attiva);
        txtFlussoTempo3->SetEnabled(!attiva);
    });
    // Red marks q1 as the flow the user must still supply for the search.
    passo([&] { txtFlussoTempo1->SetForeColor(attiva ? kRossoTesto : kNero); });
    // Hidden in both states; CostruisciCurva shows it when a search begins.
    passo([&] { ctlProgressBar->SetVisible(false); });
}

// Searches for the q2 that makes the curve's total match txtTarget, with the three times and q1
// held fixed, then shows the outcome. The boxes and the chart change; the leg does not until
// SaveData runs.
void frmDatiTraffico::CostruisciCurva() {
    const QString titolo = TitoloProgramma();
    const int stile = vbSystemModal;
    imgAvvia->SetEnabled(false);
    Text1->SetText(QString());
    ctlProgressBar->SetVisible(true);
    float q1 = 0, obiettivo = 0;
    // A q1 of 0 is turned down like an unreadable one, as the search starts from this flow.
    const bool hoQ1 = LeggiNumero(txtFlussoTempo1->Text(), q1) && q1 != 0;
    if (!hoQ1 || !LeggiNumero(txtTarget->Text(), obiettivo)) {
        MsgBox(QStringLiteral("Attezione!\n- Impostare un valore di flusso totale coerente\n- Inserire un valore q1>0"),
               vbCritical | stile, titolo);
        imgAvvia->SetEnabled(true);
        return;
    }
    // A warning and no more: the search goes on with the value as typed. Exactly 5000 passes
    // without a message.
    if (obiettivo > 5000) {
        MsgBox(QStringLiteral("Attezione!\nValore apparentemente elevato. [Flusso totale ingresso > 5000 veicoli]\n"
                              "Controllare i dati immessi."),
               vbExclamation | stile, titolo);
        imgAvvia->SetEnabled(true);
    }
    ctlProgressBar->SetMin(0);
    ctlProgressBar->SetMax(20000);
    const CurvaTraffico::Ricerca r =
        CurvaTraffico::CercaPicco(MinutiSegmento(), txtTempo1->Minutes(), txtTempo2->Minutes(), txtTempo3->Minutes(),
                                  q1, obiettivo, [this](int k) {
                                      // Steps beyond the bar's maximum leave it full instead of
                                      // going out of range.
                                      ctlProgressBar->SetValue(std::min(k, ctlProgressBar->Max()));
                                      // Refreshing at one step in fifty keeps the cost low. User
                                      // input is held back while events are processed, so keys and
                                      // clicks cannot change the boxes halfway through the search.
                                      if (k % 50 == 0) {
                                          ctlProgressBar->repaint();
                                          QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                      }
                                  });
    // Written before the outcome is examined, so the boxes and the final chart show the last q2
    // and q3 even when the search failed.
    txtFlussoTempo2->SetText(TestoNumero(r.q2));
    txtFlussoTempo3->SetText(TestoNumero(r.q3));
    switch (r.esito) {
    case CurvaTraffico::EsitoRicerca::Trovata:
        ctlProgressBar->SetValue(ctlProgressBar->Max());
        // Advice only, the result is kept: q1 = 5 with q2 = 21 differs by 16 and brings the
        // message, while q2 = 20 differs by 15 and does not.
        if (r.q2 - q1 > 15)
            MsgBox(QStringLiteral("Attenzione!\nI valori calcolati presentano una differenza anomala tra il valore di "
                                  "picco q2 e q1.\n"
                                  "Si suggerisce di modificare il valore q1 e ricalcolare la curva di traffico."),
                   vbInformation | stile, titolo);
        CalcolaCurva();
        DoTheChart();
        break;
    case CurvaTraffico::EsitoRicerca::SottoMinimo:
        MsgBox(
            QStringLiteral("Attenzione!\nSi \u00E8 verificato un errore nella costruzione della curva di traffico.\n"
                           "Si suggerisce di: \n- Controllare i valori inseriti\n - Ridurre il valore assegnato a q1\n"
                           "e ricalcolare la curva di traffico."),
            vbCritical | stile, titolo);
        break;
    case CurvaTraffico::EsitoRicerca::SopraMassimo:
        MsgBox(QStringLiteral(
                   "Attenzione!\nIl flusso totale indicato non pu\u00F2 essere raggiunto: il valore di picco q2 "
                   "supererebbe il massimo ammesso (1000 veicoli/min).\nControllare i dati immessi."),
               vbCritical | stile, titolo);
        break;
    case CurvaTraffico::EsitoRicerca::NonValutabile:
        MsgBox(QStringLiteral("Attenzione!\nCon i tempi indicati non \u00E8 possibile costruire la curva di traffico.\n"
                              "Controllare i valori di t1, t2 e t3."),
               vbCritical | stile, titolo);
        break;
    // No message for a near result; the caption set at the end tells how near it is.
    case CurvaTraffico::EsitoRicerca::Approssimata: break;
    }
    // Finish.
    txtFlussoTempo2->SetEnabled(true);
    txtFlussoTempo3->SetEnabled(true);
    txtFlussoTempo1->SetForeColor(kNero);
    imgAvvia->SetEnabled(true);
    // Runs for each outcome and has to come before the caption, because it refreshes Text2 with
    // the total of the curve just built.
    CalcolaCurva();
    DoTheChart();
    // When the times allow no curve, CalcolaCurva leaves Text2 at an earlier total, so the caption
    // is emptied rather than compared with the target.
    lblApprox->SetCaption(r.esito == CurvaTraffico::EsitoRicerca::NonValutabile
                              ? QString()
                              : CurvaTraffico::Approssimazione(Text2->Text(), obiettivo));
}
