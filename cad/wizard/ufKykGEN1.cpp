/*
 * Runs the ring step of the roundabout wizard, once for a new roundabout and once, through a
 * derived form, for changing a drawn one. The boxes are read into global ring values and into the
 * project record, those values are checked, and only then is the drawing touched. Next, Preview,
 * Save and the centre pick all keep that order, because the check uses the radius stored just
 * before it. The insert form keeps Next and Preview off until a centre has been picked, while the
 * modify form starts from the drawn centre. Next finally hands over to the leg step through a
 * linked callback.
 */
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/PosizioneForm.h"

#include "cad/ring/KykloCAD_Anello.h"
#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Documenti.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Progetto.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"
#include "cad/wizard/FaseWizard.h"
#include "cad/wizard/InterazioneCAD.h"
#include "cad/wizard/ProgettoWizard.h"
#include "cad/wizard/RegoleCampi.h"
#include "cad/wizard/modCONTROLLO.h"
#include "cad/wizard/ufKykGen.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vbnum.h"
#include "platform/cad/errors.h"

#include <cmath>
#include <limits>

namespace kyklocad {

// The insert and modify forms are separate objects with their own boxes and labels, but both write
// the same global ring values, such as RaggioEsterno and CentroRotatoria.
forms::FormRef<ufKykGEN1> FormufKykGEN1;
forms::FormRef<ufKykGEN1_MODIFICA> FormufKykGEN1_MODIFICA;

ufKykGEN1& FormAnello(bool modifica) {
    return modifica ? static_cast<ufKykGEN1&>(FormufKykGEN1_MODIFICA.Get()) : FormufKykGEN1.Get();
}

namespace {

const QString kProgramma = QStringLiteral("KykloCAD") + u' ' + QStringLiteral("2014");
constexpr long kVerdeInserimento = 65280; // RGB(0, 255, 0)
const QString kClickUscita = QStringLiteral("Fare clik sull'area di disegno per uscire");
// Doubles as a state value: CentroModifica compares the centre label with this text, so the label
// and the comparison must keep sharing the constant.
const QString kNonModificato = QStringLiteral("[Non modificato]");
// Requests that fail for another reason than the user's cancel, in a row,
// before the pick gives up.
constexpr int kMaxErroriRichiesta = 3;

// Text that is no number becomes NaN instead of zero or an error. NaN then fails the range tests
// in ErroriAnello, so an empty or mistyped box is reported to the user like a value out of range.
double Valore(const forms::TextBox* t) {
    const std::optional<double> v = ValoreCampo(t->Text());
    return v ? *v : std::numeric_limits<double>::quiet_NaN();
}

// The ring's layers, added where the drawing lacks them.
void AssicuraLayerAnello() {
    // The names are plain ASCII, which lets fromLatin1 carry them over unchanged.
    static const char* const kLayer[] = {"KYKLO_CAD_COSTRUZIONI",     "KYKLO_CAD_QUOTE",      "KYKLO_CAD_DISEGNO",
                                         "KYKLO_CAD_ANGOLOCONFLITTO", "KYKLO_CAD_VISIBILITA", "KYKLO_CAD_CORSIE",
                                         "KYKLO_CAD_RETINO",          "KYKLO_CAD_RETINO_FV"};
    const cad::AcadDocument doc = DocCAD->Automazione();
    const cad::AcadLayers layers = doc.Layers();
    for (const char* n : kLayer) layers.Add(QString::fromLatin1(n));
}

// A point picked in the drawing: asked again after the user's cancel; a
// request that cannot be answered ends the interaction.
cad::Point3 ChiediPunto(const QString& prompt) {
    const cad::AcadUtility u = DocCAD->Automazione().Utility();
    // The loop has no end condition of its own: it is left by a picked point or by an exception.
    // Cancels do not add to the count, so the user can cancel any number of times and is asked
    // again.
    for (int errori = 0;;) {
        try {
            return u.GetPoint(cad::Variant(), prompt);
        } catch (const vb::Error& e) {
            RichiestaCADFallita(e);
            // The order of the two tests matters: the count goes up only when the error is not a
            // cancel. With a limit of 3, the first two such errors ask again and the third is
            // rethrown unchanged to the caller.
            if (e.Number() != cad::err::kUserCancel && ++errori >= kMaxErroriRichiesta) throw;
        }
    }
}

// One step after the pick: its failure is passed over.
template <class F>
void Passo(const char* cosa, F&& f) {
    // Only vb::Error is absorbed; any other exception still leaves the pick. The failure goes to
    // the trace log and the caller carries on with its next step, so a failed erase does not stop
    // the new ring from being drawn.
    try {
        f();
    } catch (const vb::Error& e) {
        traceLog(QStringLiteral("ufKykGEN1 %1: %2").arg(QString::fromLatin1(cosa), e.Description()));
    }
}

// Does nothing while no document is held.
void Rigenera(int quali) {
    if (DocCAD) DocCAD->Regen(quali);
}

// ZoomCenter takes the height of the view in drawing units, so the ring fills about half of it.
// With a radius of 35 the diameter is 70 and the view is 140 units high. It reads CentroRotatoria
// and RaggioEsterno, so both must be settled before the call.
void ZoomAnello() {
    const double diametro = 2 * RaggioEsterno;
    DocCAD->Automazione().Application().ZoomCenter({CentroRotatoria.x, CentroRotatoria.y, 0}, 2 * diametro);
}

// The layers come first, so that they exist by the time the ring is drawn.
void DisegnaAnelloSuLayer() {
    AssicuraLayerAnello();
    DisegnaAnello();
}

// The modify wizard's centre: back to the drawn one while it is not
// moved, else the moved one becomes the roundabout's.
void CentroModifica(const forms::Label& stato) {
    // The caption is the only sign of a move: the constructor sets it to this text and an accepted
    // pick replaces it.
    if (stato.Caption() == kNonModificato) {
        CentroRotatoria.x = CentroDisegnato[0];
        CentroRotatoria.y = CentroDisegnato[1];
    } else {
        // Once copied, the moved centre is the reference from which the next pick measures its
        // shift. Running this again without a new pick changes nothing.
        CentroDisegnato[0] = CentroRotatoria.x;
        CentroDisegnato[1] = CentroRotatoria.y;
    }
}

// In extended data, group code 1001 carries the application name that opens a section, so a list
// that does not begin with it is not a record that can be written. The circle is looked up at the
// time of the call, which is why callers attach the record after drawing the ring.
void AttaccaRecord() {
    // A record that has not been read from the drawing yet has nothing to attach.
    if (TipiXDataRotatoria.empty() || TipiXDataRotatoria[0] != 1001) return;
    const cad::AcadEntity c = EntitaDi(CerchioRotatoria);
    if (!c.IsNothing()) ScriviXData(c, TipiXDataRotatoria, ValoriXDataRotatoria);
}

} // namespace

// Every rule is tested, so several messages can come back together. The conditions are written as
// a negated "in range" because any comparison with NaN is false: the negation turns that into an
// error, where a plain "out of range" test would let NaN through. The limits themselves are
// accepted, for instance a diameter of exactly 14 or 200.
QStringList ErroriAnello(double diametro, double carreggiata, double fascia, double banchina) {
    QStringList e;
    const double raggio = diametro / 2;
    if (!(diametro >= 14 && diametro <= 200))
        e << QStringLiteral("Il 'dimetro inscritto' non può essere inferiore a 14 m. o superiore a 200 m.");
    if (!(carreggiata >= 5 && carreggiata <= 12))
        e << QStringLiteral("La 'larghezza anello' non può essere inferiore a 5 m. o superiore a 12 m.");
    if (!(fascia >= 0.1 && fascia <= 3))
        e << QStringLiteral("La 'larghezza fascia valicabile' non può essere inferiore a 0,10 m. o superiore a 3 m.");
    // The central island needs some radius left over, so equality is refused too. A diameter of 14
    // gives a radius of 7; a carriageway of 6 with a band of 1 uses all 7 and fails, although each
    // value is within its own range. With 70, 7 and 1 the test is 8 < 35 and passes.
    if (!(fascia + carreggiata < raggio))
        e << QStringLiteral("Attenzione") + QChar(10) + QStringLiteral("Impossibile tracciare 'isola centrale'. ") +
                 QChar(10) + QStringLiteral("Ridurre 'Fascia valicabile' o 'Larghezza anello'.");
    if (!(banchina >= 0.1 && banchina <= 3))
        e << QStringLiteral("La 'larghezza banchina' non può essere inferiore a 0,10 m. o superiore a 3 m.");
    return e;
}

ufKykGEN1::ufKykGEN1() : ufKykGEN1(QStringLiteral("ufKykGEN1")) {}

ufKykGEN1_MODIFICA::ufKykGEN1_MODIFICA() : ufKykGEN1(QStringLiteral("ufKykGEN1_MODIFICA")) {}

ufKykGEN1::ufKykGEN1(const QString& name) : Form(name) {
    // The form's name decides the mode for its whole life, so the suffix is part of the behaviour
    // and a renamed modify form would act as an insert form. It is set before the controls are
    // built because tooltips, captions and enabled states depend on it.
    modifica_ = name.endsWith(QStringLiteral("_MODIFICA"));
    SetClientSize(9240, 5100);
    const QString tipMisura =
        QStringLiteral("Misura direttamente sul CAD la grandezza mediante due punti di selezione");
    const QString iconaMisura = PercorsoImmagineWizard(QStringLiteral("misura.gif"));

    FrameGeometria =
        new forms::Frame(this, QStringLiteral("FrameGeometria"), QStringLiteral(" Geometria generale rotatoria "));
    FrameGeometria->Move(120, 60, 5400, 4080);
    // These helpers build one row of the frame from a single top value, so moving a row means
    // changing the same number in each of its calls.
    auto riga = [this](const char* nome, const char* testo, int top) {
        auto* l = new forms::Label(FrameGeometria, QString::fromUtf8(nome), QString::fromUtf8(testo));
        l->Move(180, top + 45, 2460, 255);
        return l;
    };
    auto campo = [this](const char* nome, const char* testo, int top) {
        auto* t = new forms::TextBox(FrameGeometria, QString::fromUtf8(nome));
        t->Move(2700, top, 900, 315);
        t->SetText(QString::fromUtf8(testo));
        return t;
    };
    auto unita = [this](const char* nome, int top) {
        auto* l = new forms::Label(FrameGeometria, QString::fromUtf8(nome), QStringLiteral("[m]"));
        l->Move(3660, top + 45, 420, 255);
    };
    auto misura = [&, this](const char* nome, int top) {
        auto* b = new forms::CommandButton(FrameGeometria, QString::fromUtf8(nome));
        // Raised by 15 and 30 taller than the box, which centres the button on it: for a row at
        // 360 the box spans 360 to 675 and the button 345 to 690.
        b->Move(4140, top - 15, 420, 345);
        b->LoadPicture(iconaMisura);
        b->SetToolTipText(tipMisura);
        return b;
    };
    lbDi = riga("lbDi", "Diametro inscritto", 360);
    tbDi = campo("tbDi", "70", 360);
    unita("lbUnitaDi", 360);
    cbDiametroInscritto = misura("cbDiametroInscritto", 360);
    lbLargCorsiaAnello = riga("lbLargCorsiaAnello", "Larghezza corsia anello", 900);
    tbLargCorsiaAnello = campo("tbLargCorsiaAnello", "7", 900);
    unita("lbUnitaCorsia", 900);
    cbLargCorsiaAnello = misura("cbLargCorsiaAnello", 900);
    lbLargFasciaVal = riga("lbLargFasciaVal", "Larghezza fascia valicabile", 1440);
    tbLargFasciaVal = campo("tbLargFasciaVal", "1", 1440);
    unita("lbUnitaFascia", 1440);
    cbLargFasciaVal = misura("cbLargFasciaVal", 1440);
    lbLargBanchina = riga("lbLargBanchina", "Larghezza banchina", 1980);
    tbLargBanchina = campo("tbLargBanchina", "1", 1980);
    unita("lbUnitaBanchina", 1980);
    cbLargBanchina = misura("cbLargBanchina", 1980);
    lbNumeroCorsie = riga("lbNumeroCorsie", "Numero corsie anello", 2520);
    tbNumeroCorsie = campo("tbNumeroCorsie", "1", 2520);
    // The lane count is changed through the spin button, which holds it within 1 to 4; the box
    // only shows it.
    tbNumeroCorsie->SetEnabled(false);
    tbNumeroCorsie->SetLocked(true);
    tbNumeroCorsie->SetBackColor(forms::vbButtonFace);
    SelCorsie = new forms::SpinButton(FrameGeometria, QStringLiteral("SelCorsie"));
    SelCorsie->Move(3660, 2520, 255, 315);
    SelCorsie->SetToolTipText(QStringLiteral("Imposta il numeri di corsie presenti sulla corona giratoria"));

    lbPuntoCentrale = riga("lbPuntoCentrale", "Punto centrale rotatoria", 3120);
    cbPuntoCentrale = new forms::CommandButton(FrameGeometria, QStringLiteral("cbPuntoCentrale"));
    cbPuntoCentrale->Move(2700, 3060, 420, 375);
    cbPuntoCentrale->LoadPicture(PercorsoImmagineWizard(QStringLiteral("centro.gif")));
    cbPuntoCentrale->SetToolTipText(
        modifica_ ? QStringLiteral("Seleziona direttamente sul CAD la nuova posizione del centro della rotatoria")
                  : QStringLiteral("Seleziona direttamente sul CAD la posizione del centro della rotatoria"));
    lbSelCentro = new forms::Label(FrameGeometria, QStringLiteral("lbSelCentro"),
                                   modifica_ ? kNonModificato : QStringLiteral("[Selezionare]"));
    lbSelCentro->Move(3180, 3165, 2160, 255);
    lbSelCentro->SetForeColor(forms::RGB(255, 0, 0));
    lbSelCentro->SetBackStyle(0);
    lbNOTA = new forms::Label(FrameGeometria, QStringLiteral("lbNOTA"),
                              QStringLiteral("[Traslazione nuovo centro rotatoria eccessiva!]"));
    lbNOTA->Move(180, 3600, 5100, 255);
    lbNOTA->SetForeColor(forms::RGB(255, 0, 0));
    lbNOTA->SetBackStyle(0);
    // Shown only after the user has accepted a centre moved by more than the radius.
    lbNOTA->SetVisible(false);

    ImageRami3 = new forms::Image(this, QStringLiteral("ImageRami3"));
    ImageRami3->Move(5640, 120, 3480, 4020);
    ImageRami3->SetStretch(true);
    ImageRami3->SetKeepAspect(true);

    auto pulsante = [this](const char* nome, const char* testo, const char* tip, int left, int top, int width) {
        auto* b = new forms::CommandButton(this, QString::fromUtf8(nome), QString::fromUtf8(testo));
        b->Move(left, top, width, 435);
        b->SetToolTipText(QString::fromUtf8(tip));
        return b;
    };
    btSalva = pulsante("btSalva", "Salva dati", " Consente l'archiviazione dei dati della rotatoria su file ", 120,
                       4440, 1260);
    cbDM = pulsante("cbDM", "DM", " Visualizza la scheda e la documentazione D.M. 19.04.06 ", 1440, 4440, 600);
    cbHelp = pulsante("cbHelp", "?", " Avvia la guida KykloCAD in formato PDF ", 2100, 4440, 435);
    cbAnteprima = pulsante("cbAnteprima", "Anteprima",
                           " Visualizza una anteprima della rotatoria in fase di progettazione ", 2640, 4440, 1260);
    cbAnnulla = pulsante("cbAnnulla", "Annulla", " Chiude l'applicazione ", 4560, 4440, 1380);
    cbIndietro = pulsante("cbIndietro", "< Indietro", " Torna alla sezione precedente ", 6240, 4440, 1380);
    cbAvanti = pulsante("cbAvanti", "Avanti >", " Passa alla sezione successiva ", 7740, 4440, 1380);
    CommonDialog1 = new forms::CommonDialog(this);

    // A new roundabout has no centre yet, so there is nothing to preview or pass on; an accepted
    // pick turns both buttons on. In the modify form the centre is known from the start, and it is
    // Save that is off.
    if (!modifica_) {
        cbAnteprima->SetEnabled(false);
        cbAvanti->SetEnabled(false);
    } else {
        btSalva->SetEnabled(false);
    }

    // Both calls receive the whole form, so they stay after the last control has been created.
    ApplicaRegoleCampi(*this, RegoleAnello(), modifica_);
    ApplicaMisure(*this, MisureAnello());
    connect(SelCorsie, &forms::SpinButton::SpinUp, this, [this] { SelCorsie_SpinUp(); });
    connect(SelCorsie, &forms::SpinButton::SpinDown, this, [this] { SelCorsie_SpinDown(); });
    connect(cbAvanti, &forms::Control::Click, this, [this] { cbAvanti_Click(); });
    connect(cbIndietro, &forms::Control::Click, this, [this] { cbIndietro_Click(); });
    connect(cbAnnulla, &forms::Control::Click, this, [this] { cbAnnulla_Click(); });
    connect(cbPuntoCentrale, &forms::Control::Click, this, [this] { cbPuntoCentrale_Click(); });
    connect(cbAnteprima, &forms::Control::Click, this, [this] { cbAnteprima_Click(); });
    connect(cbDM, &forms::Control::Click, this, [this] { cbDM_Click(); });
    connect(btSalva, &forms::Control::Click, this, [this] { btSalva_Click(); });
    connect(cbHelp, &forms::Control::Click, this, [this] { ApriGuidaPDF(this); });
}

// Called before Next and Save read the boxes, so that Valore parses the corrected text.
void ufKykGEN1::Correggi() {
    CorreggiSeparatoriForm(*this);
    CorreggiSeparatoriRami(modifica_);
}

// The leg count shown in step 1 picks the picture: a count of 4 loads "_4_.gif". Without a step-1
// form the picture stays as it is.
void ufKykGEN1::MostraSchema() {
    // The step-1 form is loaded whenever this one is.
    ufKykGen* g = modifica_ ? static_cast<ufKykGen*>(FormufKykGen_MODIFICA.Peek()) : FormufKykGen.Peek();
    if (g) CaricaImmagineWizard(*ImageRami3, QStringLiteral("_") + g->tbNumRami->Text() + QStringLiteral("_.gif"));
}

void ufKykGEN1::OnInitialize() {
    if (modifica_) {
        SetCaption(kProgramma + QStringLiteral(" - Modifica rotatoria   FASE 2 di 3"));
    } else {
        SetCaption(kProgramma + QStringLiteral(" - Disegno assistito rotatorie   FASE 2 di 3"));
        MostraSchema();
    }
    Correggi();
    PosizionaAccantoAlDisegno(*this);
}

// Runs on each activation, not just the first, because the user may have gone back and changed the
// leg count or the project name in step 1. Picture and caption are therefore read again from that
// form.
void ufKykGEN1::OnActivate() {
    PreparaLayer();
    Correggi();
    MostraSchema();
    const ufKykGen* g = modifica_ ? static_cast<ufKykGen*>(FormufKykGen_MODIFICA.Peek()) : FormufKykGen.Peek();
    const QString nome = g ? g->tbNomeProg->Text() : QString();
    if (modifica_)
        SetCaption(kProgramma + QStringLiteral(" - Modifica rotatoria  FASE 2 di 3  [") + nome +
                   QStringLiteral(".kyk]"));
    else
        SetCaption(kProgramma + QStringLiteral(" - Disegno assistito rotatorie   FASE 2 di 3  [") + nome +
                   QStringLiteral(".kyk]"));
}

// Cancelling can itself close the form, and the test keeps that close from starting the
// cancellation a second time. Cancel is left untouched, so the close is not refused here.
void ufKykGEN1::OnQueryClose(int&, int) {
    if (!AnnullamentoInCorso(modifica_)) AnnullaWizard(2, modifica_);
}

// Stores before anything is checked, so the globals may hold NaN or values out of range until
// ControllaDatiAnello has returned true. The box holds the diameter and the global the radius:
// "70" is stored as 35.
void ufKykGEN1::MemorizzaDatiAnello() {
    RaggioEsterno = Valore(tbDi) / 2;
    LargCorsiaAnello = Valore(tbLargCorsiaAnello);
    LargFasciaVal = Valore(tbLargFasciaVal);
    LargBanchina = Valore(tbLargBanchina);
    const double corsie = Valore(tbNumeroCorsie);
    // The range is tested before the conversion, so CInt receives nothing but a number from 1 to
    // 4; NaN, infinity or a count such as 6 falls back to one lane.
    NumeroCorsie = std::isfinite(corsie) && corsie >= 1 && corsie <= 4 ? int16_t(vb::CInt(corsie)) : int16_t(1);
    if (modifica_) {
        // In the modify wizard the count comes from the roundabout itself, and it is set before
        // the record is updated.
        NumRami = RotondaCAD().NumeroRami();
        AggiornaXDataModifica(DatiModifica());
    } else {
        // The leg count shown in step 1, also after a project file was
        // loaded: the record, the legs and the save agree on it.
        if (const ufKykGen* g = FormufKykGen.Peek()) NumRami = int16_t(vb::CInt(vb::Val(g->tbNumRami->Text())));
        CreaXDataRotatoria(DatiInserimento());
    }
}

// Call MemorizzaDatiAnello first. The three widths are read again here, but the diameter is
// rebuilt from RaggioEsterno, so without that call an edited diameter would be judged by its
// previous value.
bool ufKykGEN1::ControllaDatiAnello() {
    LargCorsiaAnello = Valore(tbLargCorsiaAnello);
    LargFasciaVal = Valore(tbLargFasciaVal);
    LargBanchina = Valore(tbLargBanchina);
    const QStringList errori = ErroriAnello(2 * RaggioEsterno, LargCorsiaAnello, LargFasciaVal, LargBanchina);
    // The user gets one message box for each broken rule, one after the other.
    for (const QString& e : errori) MsgBox(e, vbExclamation | vbOKOnly | vbSystemModal, kTitoloAttenzione);
    return errori.isEmpty();
}

void ufKykGEN1::cbAvanti_Click() {
    Correggi();
    MemorizzaDatiAnello();
    if (!ControllaDatiAnello()) return;
    // Hidden only after the check, so refused values leave the form open for correction.
    Hide();
    if (modifica_) {
        // The modify wizard sets this before each of its erase calls in this form.
        CancellaTesti = -1;
        AbilitaFinestraCAD(true);
        if (AppCAD || hWndCAD) AttivaCAD();
        // One try covers the whole sequence, so the first failure skips the remaining steps. The
        // centre is settled before the ring is drawn and the zoom reads it, and the record is
        // attached once the circle has been drawn.
        try {
            CancellaRotatoriaModifica(NomeProgettoModifica(), 9, 0);
            CentroModifica(*lbSelCentro);
            DisegnaAnelloSuLayer();
            AttaccaRecord();
            Rigenera(0);
            ZoomAnello();
        } catch (const vb::Error& e) {
            // After the message the wizard still goes on to the leg step; the error does not bring
            // this form back.
            MsgBox(
                QStringLiteral("Errore n° ") + QString::number(e.Number()) + QStringLiteral("\r\r") + e.Description(),
                vbExclamation | vbSystemModal, kTitoloInformazione);
        }
        // Reached after success and after a caught error alike, so that it pairs with the enabling
        // call above.
        AbilitaFinestraCAD(false);
    }
    const FaseRami& rami = CollegamentoFaseRami(modifica_);
    // An empty callback means that no leg step has been linked. The user is then told so, and this
    // form, already hidden, is shown again.
    if (rami.mostra) {
        rami.mostra();
        return;
    }
    MsgBox(QStringLiteral("La fase 3 (rami della rotatoria) non è disponibile in questa versione del programma."),
           vbInformation | vbSystemModal, kTitoloInformazione);
    Show(forms::vbModeless);
}

void ufKykGEN1::cbIndietro_Click() {
    Hide();
    if (modifica_)
        CorreggiSeparatori_MODIFICA();
    else
        CorreggiSeparatori();
    FormGenerale(modifica_).Show(forms::vbModeless);
}

void ufKykGEN1::cbAnnulla_Click() { AnnullaWizard(2, modifica_); }

void ufKykGEN1::cbPuntoCentrale_Click() {
    // The ring is drawn right after the pick, so its sizes must be stored and valid before the
    // user is asked for a point.
    MemorizzaDatiAnello();
    if (!ControllaDatiAnello()) return;
    const QString prompt = modifica_ ? QStringLiteral("Selezionare il nuovo punto centrale della rotatoria: ")
                                     : QStringLiteral("Selezionare il punto centrale della rotatoria: ");
    InterazioneCAD(*this, true, true, [&] {
        const cad::Point3 p = ChiediPunto(prompt);
        bool accetta = true;
        if (modifica_) {
            // The shift is measured from the drawn centre, not from an earlier pick, so several
            // small moves add up. With a diameter of 70 the limit is 35: a shift of 35 passes
            // without a question and one of 40 asks.
            const double spostamento = DistanzaXY(p.x, p.y, CentroDisegnato[0], CentroDisegnato[1]);
            const double raggio = Valore(tbDi) / 2;
            if (!(spostamento <= raggio)) {
                lbNOTA->SetVisible(false);
                const int r = MsgBox(
                    QStringLiteral("Attenzione!") + QChar(10) +
                        QStringLiteral("La traslazione del centro della rotatoria risulta eccessiva: potrebbe essere "
                                       "necessario ridefinire la posizione dei singoli assi dei rami in ingresso "
                                       "oppure la geometria dell'intersezione potrebbe essere incompatibile con i "
                                       "dati precedentemente inseriti.") +
                        QChar(10) + QChar(10) +
                        QStringLiteral("Verificare la posizione del nuovo centro della rotatoria modificata oppure "
                                       "valutare se procedere con il comando 'inserisci rotatoria' e ridisegnare "
                                       "nuovamente l'intersezione.") +
                        QChar(10) + QChar(10) + QStringLiteral("Procedere ugualmente?"),
                    vbYesNo | vbExclamation | vbSystemModal, kTitoloInformazione);
                // Any answer but Yes keeps the previous centre and the ring already drawn.
                accetta = r == vbYes;
                if (accetta) lbNOTA->SetVisible(true);
            }
        }
        if (accetta) {
            if (modifica_) {
                CancellaTesti = -1;
                // Erased before the centre changes and the new ring is drawn. Each step has its
                // own Passo, so a failed erase neither loses the picked point nor stops the
                // drawing.
                Passo("CancellaRotatoriaModifica", [] { CancellaRotatoriaModifica(NomeProgettoModifica(), 9, 0); });
            } else {
                Passo("CancellaRotatoria", [] { CancellaRotatoria(NomeProgettoInserimento(), 9, 0); });
            }
            CentroRotatoria = {p.x, p.y, 0};
            if (modifica_) {
                // This caption is what makes CentroModifica keep the picked centre; with the
                // initial text it would put the drawn one back.
                lbSelCentro->SetCaption(QStringLiteral("[Modificato]"));
                lbSelCentro->SetForeColor(forms::RGB(0, 192, 0));
            } else {
                lbSelCentro->SetCaption(QStringLiteral(" "));
                lbSelCentro->SetForeColor(kVerdeInserimento);
            }
            cbAnteprima->SetEnabled(true);
            cbAvanti->SetEnabled(true);
            Passo("DisegnaAnello", [] { DisegnaAnelloSuLayer(); });
        }
        // These steps also run after a refused move, and then show the ring at its unchanged
        // centre.
        Passo("Regen", [] { Rigenera(0); });
        Passo("ZoomCenter", [] { ZoomAnello(); });
        cbIndietro->SetEnabled(false);
    });
}

void ufKykGEN1::cbAnteprima_Click() {
    MemorizzaDatiAnello();
    if (!ControllaDatiAnello()) return;
    // Raised only once the values have passed, so a refused ring never enters preview mode, and
    // lowered when the interaction returns.
    ModoAnteprima = -1;
    if (modifica_) CancellaTesti = -1;
    InterazioneCAD(*this, false, true, [&] {
        if (modifica_) {
            // Unlike the pick, the steps here are not wrapped one by one: an error leaves the
            // whole block and goes to InterazioneCAD.
            CancellaRotatoriaModifica(NomeProgettoModifica(), 9, 0);
            Rigenera(1);
            CentroModifica(*lbSelCentro);
            DisegnaAnelloSuLayer();
            AttaccaRecord();
        } else {
            CancellaRotatoria(NomeProgettoInserimento(), 9, 0);
            DisegnaAnelloSuLayer();
        }
        Rigenera(0);
        ZoomAnello();
        // The point itself is discarded; the request only holds the preview on screen until the
        // user clicks. A cancel asks again, so it does not end the preview. With ErroreParametri
        // set there is no wait.
        if (!ErroreParametri) ChiediPunto(kClickUscita);
    });
    ModoAnteprima = 0;
}

// Stops at 1: from "1" the result would be 0 and is written back as 1. Text that is no number also
// gives 1.
void ufKykGEN1::SelCorsie_SpinDown() {
    const double v = Valore(tbNumeroCorsie);
    const int n = std::isfinite(v) ? int(v) - 1 : 1;
    tbNumeroCorsie->SetText(QString::number(n < 1 ? 1 : n));
}

void ufKykGEN1::SelCorsie_SpinUp() {
    const double v = Valore(tbNumeroCorsie);
    const int n = std::isfinite(v) ? int(v) + 1 : 1;
    // From "4" the sum is 5 and is cut back to 4. The warning below depends on the resulting
    // count, not on a change, so pressing up at 4 shows it again.
    tbNumeroCorsie->SetText(QString::number(n > 4 ? 4 : n));
    if (Valore(tbNumeroCorsie) > 1) {
        const int r = MsgBox(QStringLiteral("Attenzione! Corone giratorie con più di una corsia veicolare non "
                                            "rispondo alle prescrizioni del D.M. 19.04.06.") +
                                 QChar(10) +
                                 QStringLiteral("Visualizzare addesso lo schema riassuntivo della geometria della "
                                                "rotatoria richiesto dal D.M.?"),
                             vbYesNo | vbExclamation | vbSystemModal, kTitoloInformazione);
        if (r == vbYes) cbDM_Click();
    }
}

void ufKykGEN1::cbDM_Click() { MostraTabellaDM(*this); }

void ufKykGEN1::btSalva_Click() {
    Correggi();
    MemorizzaDatiAnello();
    if (!ControllaDatiAnello()) return;
    const ufKykGen& g = FormufKykGen.Get();
    // The overwrite prompt, and the current folder left as it was.
    PreparaDialogoProgetti(*CommonDialog1, this, g.tbNomeProg->Text().trimmed() + QStringLiteral(".kyk"), 2 | 8);
    try {
        // A dialog closed without a choice ends here, whether it reports that by returning false
        // or by raising an error.
        if (!CommonDialog1->ShowSave()) return;
    } catch (const vb::Error&) {
        return;
    }
    // A copy saved on the way: the project file stays the one loaded or linked.
    SalvaProgettoInserimento(CommonDialog1->FileName());
}

} // namespace kyklocad
