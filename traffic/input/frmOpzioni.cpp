/*
 * Shows the project's traffic, composition, matrix and design settings beside some program-wide
 * preferences, and stores them when the toolbar asks. Activation clears pubOpzioniModificate and
 * calls ReadData, which fills the controls from ObjRotonda, the globals and the settings file.
 * SaveData goes the opposite way and ends by letting the main window set itself up again. While
 * ReadData runs, leggendo_ keeps the click handlers from taking its changes for the user's. The
 * marker analyser, the tree grouping and the drop-down menus do not wait for SaveData: they act on
 * the click.
 */
#include "traffic/input/frmOpzioni.h"
#include <QGroupBox>

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/vbnum.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"

namespace {

// A row holds the box's name, its label and a grey note, drawn when it has any characters. The row
// number is the vehicle class throughout this page: it indexes txtVE, pubVeicoliEquivalenti and
// EquivalentiPredefiniti and gives the argument position in SalvaVeicoliEquivalenti, so rows
// cannot be moved on their own.
const char* const kEtichetteVE[7][3] = {
    {"txtVEAutoarticolati", "Autoarticolati, Autotreni", ""},
    {"txtVEAutotreni", "Autocarri", ""},
    {"txtVEPullman", "Autobus linea e turistici", ""},
    {"txtVECamper", "Veicoli commerciali Furgoni", "(Furgoni,...)"},
    {"txtVERoulotte", "Veicoli Ricreativi", "(Camper, Roulotte, carrelli,...)"},
    {"txtVEMotocicli", "Motocicli", ""},
    {"txtVEAutovetture", "Autovetture", ""},
};

// The position plus one is the number held in pubCustomPanel: "Blu" sits at index 2 and is scheme
// 3. Inserting a name in the middle would shift the meaning of numbers already saved.
const char* const kSchemi[7] = {"Grigio", "Granata", "Blu", "Verde", "Sfumato verde", "Arancio", "Rosa"};

// A whole number of the settings file; `seNonNumero` when it holds none.
int InteroIni(const QString& sezione, const QString& chiave, int seNonNumero) {
    const QString t = pubObjIni.Leggi(sezione, chiave, PercorsoKykloIni());
    // Catching the error here lets ReadData go on with the fallback; otherwise one malformed entry
    // would break it off halfway with leggendo_ still set.
    try {
        return IntDaIni(t);
    } catch (const vb::Error&) {
        return seNonNumero;
    }
}

} // namespace

// The coefficients follow the rows of kEtichetteVE, so 0.8 belongs to "Motocicli" and 1.0 to
// "Autovetture". The array is a function static, so the reference stays valid after the call.
const std::array<float, 7>& frmOpzioni::EquivalentiPredefiniti() {
    static const std::array<float, 7> v{2.5f, 2.0f, 1.8f, 1.4f, 1.2f, 0.8f, 1.0f};
    return v;
}

frmOpzioni::frmOpzioni()
    : PaginaTraffico(QStringLiteral("frmOpzioni"), QStringLiteral("Opzioni"), 10440, 9600,
                     {{QStringLiteral("Restore"), QStringLiteral("Ripristina valori di defalut (veicoli equivalenti)")},
                      {QStringLiteral("AggiornaDati"), QStringLiteral("Aggiorna dati")},
                      {QStringLiteral("Refresh"), QStringLiteral("Reset dei dati")}}) {
    // Two columns of frames: the left one ends at 240 + 4800 = 5040 and the right one starts at
    // 5400. On the left a frame of height 1080 every 1200 units leaves a gap of 120, so a taller
    // frame means moving those below it.
    const int x1 = 240, x2 = 5400, w = 4800;
    int y = kTopContenuto + 120;

    auto* ff = new forms::Frame(this, QStringLiteral("FrameFlusso"), QStringLiteral("Flusso di traffico"));
    ff->Move(x1, y, w, 1080);
    optCurvaTempoFlusso = new forms::OptionButton(ff->Box(), QStringLiteral("optCurvaTempoFlusso"),
                                                  QStringLiteral("Curva tempo / flusso"));
    optCurvaTempoFlusso->Move(240, 300, 3600, 300);
    optSegmentiTempo =
        new forms::OptionButton(ff->Box(), QStringLiteral("optSegmentiTempo"), QStringLiteral("Segmenti di tempo"));
    optSegmentiTempo->Move(240, 660, 3600, 300);
    // Never shown, but needed: it stands for flow type 0. ReadData selects it for such a project
    // and SaveData tests it, so the project can pass through the page without changing its type.
    optSaturazione =
        new forms::OptionButton(ff->Box(), QStringLiteral("optSaturazione"), QStringLiteral("Curva tempo / flusso"));
    optSaturazione->Move(3900, 300, 600, 300);
    optSaturazione->SetVisible(false);

    FrameComposizione =
        new forms::Frame(this, QStringLiteral("FrameComposizione"), QStringLiteral("Composizione del traffico"));
    FrameComposizione->Move(x1, y + 1200, w, 1080);
    optCostante = new forms::OptionButton(FrameComposizione->Box(), QStringLiteral("optCostante"),
                                          QStringLiteral("Costante nella finestra di tempo"));
    optCostante->Move(240, 300, 4200, 300);
    optSegmentiTempo2 = new forms::OptionButton(FrameComposizione->Box(), QStringLiteral("optSegmentiTempo2"),
                                                QStringLiteral("Segmenti di tempo"));
    optSegmentiTempo2->Move(240, 660, 4200, 300);

    auto* fmx = new forms::Frame(this, QStringLiteral("FrameMatrice"), QStringLiteral("Matrice delle svolte"));
    fmx->Move(x1, y + 2400, w, 1080);
    optVeicoli = new forms::OptionButton(fmx->Box(), QStringLiteral("optVeicoli"), QStringLiteral("Veicoli"));
    optVeicoli->Move(240, 300, 3600, 300);
    optPercentuale =
        new forms::OptionButton(fmx->Box(), QStringLiteral("optPercentuale"), QStringLiteral("Percentuale"));
    optPercentuale->Move(240, 660, 3600, 300);

    auto* fc = new forms::Frame(this, QStringLiteral("FrameCondizioni"), QStringLiteral("Condizioni esterne"));
    fc->Move(x1, y + 3600, w, 1080);
    chkCondizioniNotturne = new forms::CheckBox(fc->Box(), QStringLiteral("chkCondizioniNotturne"),
                                                QStringLiteral("Condizioni ambientali"));
    chkCondizioniNotturne->Move(240, 300, 2400, 300);
    auto* nota = new forms::Label(fc->Box(), QStringLiteral("lblGREYnotturne"),
                                  QStringLiteral("(Notturne,visibilit\u00E0,...)"));
    nota->Move(480, 660, 2400, 255);
    txtCondizioniNotturne = new forms::TextBox(fc->Box(), QStringLiteral("txtCondizioniNotturne"));
    txtCondizioniNotturne->Move(3000, 300, 600, 330);
    txtCondizioniNotturne->SetLocked(true);
    txtCondizioniNotturne->SetAlignment(forms::vbRightJustify);
    txtCondizioniNotturne->SetToolTipText(QStringLiteral("Incidenza percentuale capacit\u00E0 nodo"));
    txtCondizioniNotturne->SetText(QStringLiteral("5"));
    UpDownCondizioniNotturne = new forms::UpDown(fc->Box(), QStringLiteral("UpDownCondizioniNotturne"));
    UpDownCondizioniNotturne->Move(3600, 300, 255, 330);
    // SaveData clamps to the same 1 to 30, so the two ranges have to be changed together.
    UpDownCondizioniNotturne->SetMin(1);
    UpDownCondizioniNotturne->SetMax(30);
    UpDownCondizioniNotturne->SetIncrement(1);
    UpDownCondizioniNotturne->SetBuddyControl(txtCondizioniNotturne);
    UpDownCondizioniNotturne->SetValue(5);
    auto* perc = new forms::Label(fc->Box(), QStringLiteral("lblPercentoNotturne"), QStringLiteral("[%]"));
    perc->Move(3960, 360, 500, 255);

    auto* fp = new forms::Frame(this, QStringLiteral("FrameProgettazione"), QStringLiteral("Progettazione"));
    fp->Move(x1, y + 4800, w, 1080);
    chkOttimizzazioneGeometrica = new forms::CheckBox(fp->Box(), QStringLiteral("chkOttimizzazioneGeometrica"),
                                                      QStringLiteral("Ottimizzazione geometrica"));
    chkOttimizzazioneGeometrica->Move(240, 300, 4200, 300);
    chMARKER =
        new forms::CheckBox(fp->Box(), QStringLiteral("chMARKER"), QStringLiteral("Analizzatore risultati (marker)"));
    chMARKER->Move(240, 660, 4200, 300);
    // Ticked whenever the page is made.
    chMARKER->SetValue(1);
    // Set by hand, because the click handler that copies the box into this flag is connected only
    // further down.
    pubAnalizzatoreMarker = true;

    auto* fq = new forms::Frame(this, QStringLiteral("FramePercentile"), QStringLiteral("Lunghezza code"));
    fq->Move(x1, y + 6000, w, 720);
    chkPercentile = new forms::CheckBox(fq->Box(), QStringLiteral("chkPercentile"), QStringLiteral("Percentile"));
    chkPercentile->Move(240, 300, 2400, 300);
    txtPercentile = new forms::TextBox(fq->Box(), QStringLiteral("txtPercentile"));
    txtPercentile->Move(3000, 270, 600, 330);
    txtPercentile->SetAlignment(forms::vbRightJustify);
    txtPercentile->SetText(QStringLiteral("95"));
    UpDwPercentile = new forms::UpDown(fq->Box(), QStringLiteral("UpDwPercentile"));
    UpDwPercentile->Move(3600, 270, 255, 330);
    // The limits 90 and 99 appear again in ValidaPercentile, in SaveData and in their messages.
    UpDwPercentile->SetMin(90);
    UpDwPercentile->SetMax(99);
    UpDwPercentile->SetIncrement(1);
    UpDwPercentile->SetSyncBuddy(true);
    UpDwPercentile->SetBuddyControl(txtPercentile);
    UpDwPercentile->SetValue(95);

    auto* fv = new forms::Frame(this, QStringLiteral("FrameVeicoli"), QStringLiteral("Veicoli equivalenti"));
    fv->Move(x2, y, w, 4080);
    for (int k = 0; k < 7; ++k) {
        // Rows are 520 apart. The last one starts at 300 + 6 * 520 = 3420 and its box ends at
        // 3750, inside the frame's 4080; an eighth row would start at 3940 and run past it.
        const int yy = 300 + k * 520;
        auto* l = new forms::Label(fv->Box(), QStringLiteral("lblVE%1").arg(k), QString::fromUtf8(kEtichetteVE[k][1]));
        l->Move(180, yy + 20, 2700, 255);
        if (*kEtichetteVE[k][2]) {
            auto* g = new forms::Label(fv->Box(), QStringLiteral("lblGREYVE%1").arg(k),
                                       QString::fromUtf8(kEtichetteVE[k][2]));
            g->Move(180, yy + 250, 2700, 230);
            g->SetFontSize(7);
        }
        auto* s = new forms::SmartTextBox(fv->Box(), QString::fromLatin1(kEtichetteVE[k][0]));
        s->Move(2940, yy, 780, 330);
        // The box's own minimum is 0, but ValidaEquivalente and SaveData both refuse 0 itself.
        s->SetMin(0);
        s->SetDecimals(2);
        s->SetFieldName(QString::fromUtf8(kEtichetteVE[k][1]));
        txtVE[size_t(k)] = s;
        auto* u = new forms::Label(fv->Box(), QStringLiteral("lblUVE%1").arg(k), QStringLiteral("[veicoli/eq]"));
        u->Move(3780, yy + 20, 960, 255);
        // The lambda copies the pointer s, so each box is validated on its own text even though
        // the handlers are made in a loop.
        connect(s, &forms::Control::Validate, this, [this, s](bool& c) { ValidaEquivalente(s, c); });
    }

    auto* fl = new forms::Frame(this, QStringLiteral("FrameLayout"), QStringLiteral("Visualizzazione e Layout"));
    fl->Move(x2, y + 4200, w, 1440);
    ckTREE = new forms::CheckBox(fl->Box(), QStringLiteral("ckTREE"), QStringLiteral("Raggruppa 'EXPLORER' per rami"));
    ckTREE->Move(240, 300, 4300, 300);
    ck10MOTIVI = new forms::CheckBox(fl->Box(), QStringLiteral("ck10MOTIVI"),
                                     QStringLiteral("Esegui 'Introduzione a KYKLO' all'avvio"));
    ck10MOTIVI->Move(240, 660, 4300, 300);
    ckMENU = new forms::CheckBox(fl->Box(), QStringLiteral("ckMENU"), QStringLiteral("Attiva menu tendina"));
    ckMENU->Move(240, 1020, 4300, 300);
    ctlLIST = new forms::ListBox(fl->Box(), QStringLiteral("ctlLIST"));
    ctlLIST->SetVisible(false);

    // These are the choices that mark the options as modified. The hidden optSaturazione is left
    // out, since only code selects it.
    for (forms::OptionButton* o :
         {optCurvaTempoFlusso, optSegmentiTempo, optCostante, optSegmentiTempo2, optVeicoli, optPercentuale})
        connect(o, &forms::Control::Click, this, [this] { SceltaUtente(); });
    // The two visible flow buttons now have two handlers. Qt runs them in the order of connection,
    // so the modified flag is set before the composition frame is updated.
    for (forms::OptionButton* o : {optCurvaTempoFlusso, optSegmentiTempo, optSaturazione})
        connect(o, &forms::Control::Click, this, [this] { AbilitaComposizione(); });
    // No leggendo_ test is needed here: the handler only matches the enabled state to the tick and
    // stores nothing, so running it during ReadData does no harm.
    connect(chkCondizioniNotturne, &forms::Control::Click, this, [this] {
        const bool on = chkCondizioniNotturne->Value() == 1;
        txtCondizioniNotturne->SetEnabled(on);
        UpDownCondizioniNotturne->SetEnabled(on);
    });
    connect(chkPercentile, &forms::Control::Click, this, [this] {
        const bool on = chkPercentile->Value() == 1;
        txtPercentile->SetEnabled(on);
        UpDwPercentile->SetEnabled(on);
    });
    // Takes effect at once, and neither ReadData nor SaveData touches it: "Refresh" does not bring
    // back an earlier tick.
    connect(chMARKER, &forms::Control::Click, this, [this] { pubAnalizzatoreMarker = chMARKER->Value() == 1; });
    connect(ckTREE, &forms::Control::Click, this, [this] {
        if (!leggendo_) SalvaOpzioneRamiExplorer(ckTREE->Value() == 1);
    });
    connect(ckMENU, &forms::Control::Click, this, [this] {
        if (leggendo_) return;
        // Saved before the main window is looked up, so the choice is kept even when pubMDI gives
        // none.
        SalvaOpzioneMenu(ckMENU->Value() == 1);
        MDI_Form* mdi = pubMDI();
        if (!mdi) return;
        // Here, as in ReadData, 0 in pubMenuAttivo stands for menus that are on: another value
        // hides them, while 0 shows them and has Handle_Menu run after they appear.
        if (pubMenuAttivo != 0) {
            mdi->MostraMenuTendina(false);
        } else {
            mdi->MostraMenuTendina(true);
            mdi->Handle_Menu();
        }
    });
    connect(txtPercentile, &forms::Control::Validate, this, [this](bool& c) { ValidaPercentile(c); });
}

// Without the test on leggendo_, filling the page from the project could count as a change made by
// the user.
void frmOpzioni::SceltaUtente() {
    if (!leggendo_) pubOpzioniModificate = true;
}

// Flow type 0 takes no composition choice, so the frame and both its buttons are disabled
// together. ReadData also calls this directly, so that the state is right whether or not selecting
// a button raised a click.
void frmOpzioni::AbilitaComposizione() {
    const bool on = !optSaturazione->Value();
    FrameComposizione->SetEnabled(on);
    optCostante->SetEnabled(on);
    optSegmentiTempo2->SetEnabled(on);
}

// The flag is cleared first and ReadData does not set it through SceltaUtente, so after activation
// it stays off until the user picks one of the mode buttons.
void frmOpzioni::Attiva() {
    pubOpzioniModificate = false;
    ReadData();
}

// Replaces whatever the controls hold, so edits that were not saved are lost. A mode code outside
// the listed cases selects nothing and leaves its buttons as they were.
void frmOpzioni::ReadData() {
    const clsRotonda& r = ObjRotonda();
    leggendo_ = true;
    switch (r.TipoFlusso()) {
    case 0: optSaturazione->SetValue(true); break;
    case 1: optCurvaTempoFlusso->SetValue(true); break;
    case 2: optSegmentiTempo->SetValue(true); break;
    default: break;
    }
    switch (r.TipoComposizione()) {
    case 0: optCostante->SetValue(true); break;
    case 1: optSegmentiTempo2->SetValue(true); break;
    default: break;
    }
    switch (r.MatricePercentuale()) {
    case 0: optVeicoli->SetValue(true); break;
    case 1: optPercentuale->SetValue(true); break;
    default: break;
    }
    chkCondizioniNotturne->SetValue(r.CondizioniAmbientali() ? 1 : 0);
    chkPercentile->SetValue(r.PercentileAttivo() ? 1 : 0);
    chkOttimizzazioneGeometrica->SetValue(r.OttimizzazioneGeometrica() ? 1 : 0);
    txtCondizioniNotturne->SetEnabled(r.CondizioniAmbientali());
    UpDownCondizioniNotturne->SetEnabled(r.CondizioniAmbientali());
    txtPercentile->SetEnabled(r.PercentileAttivo());
    UpDwPercentile->SetEnabled(r.PercentileAttivo());
    // The spinner gets the value held within its range, and the text is written afterwards with
    // the project's own. With 40 in the project the spinner is given 30 and the box 40, which
    // SaveData would store as 30.
    UpDownCondizioniNotturne->SetValue(std::clamp<int>(r.RiduzioneCondizioniNotturne(), 1, 30));
    txtCondizioniNotturne->SetText(QString::number(r.RiduzioneCondizioniNotturne()));
    txtPercentile->SetText(TestoNumero(r.Percentile()));
    AbilitaComposizione();
    ctlLIST->Clear();
    for (const char* s : kSchemi) ctlLIST->AddItem(QString::fromLatin1(s));
    // Turns the scheme number into a list index: 3 gives index 2, while 0 is raised to 1 and gives
    // index 0. "AggiornaDati" adds the one back.
    ctlLIST->SetListIndex(std::clamp(pubCustomPanel, 1, 7) - 1);
    for (int k = 0; k < 7; ++k) txtVE[size_t(k)]->SetText(TestoNumero(pubVeicoliEquivalenti[size_t(k)]));
    // The setting is inverted: 0 means yes. The fallback of 1 therefore leaves the box unticked
    // when the entry is not a number, and the tree setting below is read the same way.
    ck10MOTIVI->SetValue(InteroIni(QStringLiteral("10_MOTIVI"), QStringLiteral("Avvia"), 1) == 0 ? 1 : 0);
    ckTREE->SetValue(InteroIni(QStringLiteral("OPZ_EXPLORER"), QStringLiteral("Rami"), 1) == 0 ? 1 : 0);
    // What the menus show now (they start shown; the setting is only written).
    ckMENU->SetValue(pubMenuAttivo == 0 ? 1 : 0);
    leggendo_ = false;
}

// Fractions pass, so 92.5 is accepted although the spinner moves by whole steps. SaveData repeats
// the test and does not rely on this handler having run.
void frmOpzioni::ValidaPercentile(bool& Cancel) {
    float v = 0;
    if (!LeggiNumero(txtPercentile->Text(), v) || v < 90 || v > 99) {
        Cancel = true;
        forms::SetValidationError(true);
        MsgBox(QStringLiteral("Il valore del percentile deve essere compreso tra 90 e 99."), vbExclamation | vbOKOnly,
               TitoloAttenzioneTraffico());
    }
}

void frmOpzioni::ValidaEquivalente(forms::SmartTextBox* box, bool& Cancel) {
    float v = 0;
    // A lone comma is refused by name before the text is parsed. Zero fails as well, since a class
    // needs a positive weight.
    if (box->Text() == QLatin1String(",") || !LeggiNumero(box->Text(), v) || v <= 0) {
        Cancel = true;
        forms::SetValidationError(true);
        MsgBox(QStringLiteral("Il coefficiente di equivalenza deve essere un numero maggiore di zero."),
               vbExclamation | vbOKOnly, TitoloAttenzioneTraffico());
    }
}

// Stores the page in the project and the globals. A bad percentile or equivalent ends it with a
// message before the first setter, so the project is never left half updated by a refused entry.
void frmOpzioni::SaveData() {
    // Every value is read before anything is stored.
    float percentile = 0;
    if (!LeggiNumero(txtPercentile->Text(), percentile) || percentile < 90 || percentile > 99) {
        MsgBox(QStringLiteral(
                   "Il valore del percentile deve essere compreso tra 90 e 99: le opzioni non sono state aggiornate."),
               vbExclamation | vbOKOnly, TitoloAttenzioneTraffico());
        return;
    }
    std::array<float, 7> ve{};
    // Stops at the first bad box, so several bad entries still give a single message.
    for (int k = 0; k < 7; ++k)
        if (!LeggiNumero(txtVE[size_t(k)]->Text(), ve[size_t(k)]) || ve[size_t(k)] <= 0) {
            MsgBox(QStringLiteral("Il coefficiente di equivalenza deve essere un numero maggiore di zero: le opzioni "
                                  "non sono state aggiornate."),
                   vbExclamation | vbOKOnly, TitoloAttenzioneTraffico());
            return;
        }
    clsRotonda& r = ObjRotonda();
    // The flow type and the name of its data window change together: 1 goes with frmDatiTraffico,
    // 2 with frmDatiTrafficoST and 0 with no window. With no button selected both stay as they
    // were. The composition below follows the same pattern.
    if (optSaturazione->Value()) {
        r.TipoFlusso(0);
        pubFormDatiTraffico.clear();
    } else if (optCurvaTempoFlusso->Value()) {
        r.TipoFlusso(1);
        pubFormDatiTraffico = QStringLiteral("frmDatiTraffico");
    } else if (optSegmentiTempo->Value()) {
        r.TipoFlusso(2);
        pubFormDatiTraffico = QStringLiteral("frmDatiTrafficoST");
    }
    if (optCostante->Value()) {
        r.TipoComposizione(0);
        pubFormComposizione = QStringLiteral("frmComposizioneTraffico");
    } else if (optSegmentiTempo2->Value()) {
        r.TipoComposizione(1);
        pubFormComposizione = QStringLiteral("frmComposizioneTrafficoST");
    }
    r.CondizioniAmbientali(chkCondizioniNotturne->Value() == 1);
    // Unlike the percentile, a text that is no number is passed over here and the project keeps
    // its reduction. A number is cut to a whole one and then clamped: 7.9 is stored as 7, 0 as 1
    // and 45 as 30.
    float rn = 5;
    if (LeggiNumero(txtCondizioniNotturne->Text(), rn))
        r.RiduzioneCondizioniNotturne(static_cast<int16_t>(std::clamp(int(rn), 1, 30)));
    r.PercentileAttivo(chkPercentile->Value() == 1);
    r.Percentile(percentile);
    r.OttimizzazioneGeometrica(chkOttimizzazioneGeometrica->Value() == 1);
    // There is no third case as with the flow: anything but a selected "Percentuale" is stored as
    // 0, vehicles.
    r.MatricePercentuale(optPercentuale->Value() ? 1 : 0);
    SalvaVeicoliEquivalenti(ve[0], ve[1], ve[2], ve[3], ve[4], ve[5], ve[6]);
    // Comes last, so the main window finds the new modes and window names already in place.
    if (MDI_Form* mdi = pubMDI()) mdi->SetUpOpzioni();
}

void frmOpzioni::ctlToolbar_ButtonClick(const QString& key) {
    // Gives each step a name made of the page's and its own, and runs it through RunGuarded.
    const auto passo = [this](const char* nome, const std::function<void()>& f) {
        forms::RunGuarded(Name() + QLatin1Char(':') + QLatin1String(nome), f);
    };
    if (key == QLatin1String("Restore")) {
        // Fills the boxes only; the stored equivalents change with "AggiornaDati".
        for (int k = 0; k < 7; ++k) txtVE[size_t(k)]->SetText(TestoNumero(EquivalentiPredefiniti()[size_t(k)]));
    } else if (key == QLatin1String("AggiornaDati")) {
        passo("SaveData", [this] { SaveData(); });
        passo("SalvaOpzioneCustomPanel",
              [this] { SalvaOpzioneCustomPanel(static_cast<int16_t>(ctlLIST->ListIndex() + 1)); });
        passo("LoadTreeView", [] {
            // The tree is reloaded only when its window is already loaded; this step does not open
            // it.
            if (forms::Form* t = FinestraCaricata(QStringLiteral("frmTreeView"))) t->LoadTreeView();
        });
        passo("SalvaOpzioneAvvia", [this] { SalvaOpzioneAvvia(ck10MOTIVI->Value() == 1); });
        passo("SalvaOpzioneRamiExplorer", [this] { SalvaOpzioneRamiExplorer(ckTREE->Value() == 1); });
        passo("SalvaVeicoliEquivalenti", [this] {
            std::array<float, 7> ve{};
            // The return leaves this lambda, not the toolbar handler. One bad box is enough to
            // keep all seven equivalents from being written here.
            for (int k = 0; k < 7; ++k)
                if (!LeggiNumero(txtVE[size_t(k)]->Text(), ve[size_t(k)]) || ve[size_t(k)] <= 0) return;
            SalvaVeicoliEquivalenti(ve[0], ve[1], ve[2], ve[3], ve[4], ve[5], ve[6]);
        });
    } else if (key == QLatin1String("Refresh")) {
        passo("ReadData", [this] { ReadData(); });
    }
}
