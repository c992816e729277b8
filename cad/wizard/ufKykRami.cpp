/*
 * Runs the third wizard step, where the legs of a roundabout are entered one at a time, previewed
 * and finally drawn. The insert and the modify wizard share this code, and modifica_ picks the
 * branch. The fields hold the current leg: MemorizzaDatiRamo copies them into the per-leg shared
 * data, MostraDatiRamo copies them back, and ErroriRamo judges the stored copy, so storing comes
 * before checking. Drawing runs inside InterazioneCAD, and flags such as ErroreParametri,
 * FineModifica and VistaVisibilitaAttiva carry requests and outcomes between methods. A finish
 * unloads the form, so code after it must not touch the form's controls.
 */
#include "cad/wizard/ufKykRami.h"
#include "cad/legs/beta/StrumentiBeta.h"
#include "cad/wizard/PosizioneForm.h"

#include "cad/legs/KykloCAD_AsseRamo.h"
#include "cad/legs/KykloCAD_Rami.h"
#include "cad/legs/archi/KykloCAD_Archi.h"
#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Documenti.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Progetto.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"
#include "cad/wizard/FaseWizard.h"
#include "cad/wizard/InterazioneCAD.h"
#include "cad/wizard/ModificaRotatoria.h"
#include "cad/wizard/ProgettoWizard.h"
#include "cad/wizard/RegoleCampi.h"
#include "cad/wizard/modCONTROLLO.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"
#include "platform/cad/errors.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/vbnum.h"

#include <cmath>
#include <limits>

namespace kyklocad {

// The two wizards have separate form objects, but both work on the same per-leg shared data.
forms::FormRef<ufKykRami> FormufKykRami;
forms::FormRef<ufKykRami_MODIFICA> FormufKykRami_MODIFICA;

// Gives callers the form of either wizard through its common base, so that the flag alone decides
// which one they work with.
ufKykRami& FormRamiWizard(bool modifica) {
    return modifica ? static_cast<ufKykRami&>(FormufKykRami_MODIFICA.Get()) : FormufKykRami.Get();
}

// Fills the link slots of both wizards, through which the step is reached, shown and unloaded. The
// form is looked up when a callback runs, not while the slots are being filled.
void CollegaFaseRami() {
    for (bool m : {false, true}) {
        // m is captured by value in the three callbacks, because they outlive the loop turn that
        // creates them.
        FaseRami& r = CollegamentoFaseRami(m);
        r.form = [m]() -> forms::Form* { return &FormRamiWizard(m); };
        r.mostra = [m] { FormRamiWizard(m).MostraDaAnello(); };
        r.scarica = [m] {
            if (m)
                FormufKykRami_MODIFICA.Unload();
            else
                FormufKykRami.Unload();
        };
    }
    // This hook exists for the modify form alone, so it stands outside the loop. It passes on the
    // answer of AnteprimaTotaleRami, which is true after a complete drawing.
    AnteprimaTotaleModifica = [] { return FormufKykRami_MODIFICA.Get().AnteprimaTotaleRami(); };
}

namespace {

const QString kProgramma = QStringLiteral("KykloCAD") + u' ' + QStringLiteral("2014");
const QString kSelezionare = QStringLiteral("[Selezionare]");
const QString kModificato = QStringLiteral("[Modificato]");
// This text is state as well as display: AnteprimaModifica compares the caption with it to decide
// whether the leg's axis may be kept.
const QString kNonModificato = QStringLiteral("[Non modificato]");
// Leg letters by leg number minus one: leg 1 is A, leg 7 is G. A longer list of legs would need
// more letters here.
const QString kLettere = QStringLiteral("ABCDEFG");

// An unreadable field becomes NaN instead of an error. NaN fails every range test of ErroriRamo,
// so the field is reported there, and MostraDatiRamo shows it as an empty box.
double Valore(const forms::TextBox* t) {
    const std::optional<double> v = ValoreCampo(t->Text());
    return v ? *v : std::numeric_limits<double>::quiet_NaN();
}

// Anything unreadable or outside 1..2 counts as one lane, not as the nearest limit: a "3" in the
// box gives 1, a "2" gives 2. The finite test keeps NaN away from the conversion.
int16_t Corsie(const forms::TextBox* t) {
    const double v = Valore(t);
    return std::isfinite(v) && v >= 1 && v <= 2 ? int16_t(vb::CInt(v)) : int16_t(1);
}

const QString kClickUscita = QStringLiteral("Fare clik sull'area di disegno per uscire");

// The click that ends a preview: a user's cancel asks again, a request
// that cannot be answered ends the interaction.
void AttendiClic() {
    const cad::AcadUtility u = DocCAD->Automazione().Utility();
    // The counter lives across the turns and is not reset by a cancel. Two failed requests, a
    // cancel and one more failed request therefore end the wait, while cancels alone never do.
    for (int errori = 0;;) {
        try {
            u.GetPoint(cad::Variant(), kClickUscita);
            return;
        } catch (const vb::Error& e) {
            RichiestaCADFallita(e);
            // The cancel test comes first, so that a cancel does not raise the counter. The third
            // other error is thrown on to whoever started the interaction.
            if (e.Number() != cad::err::kUserCancel && ++errori >= 3) throw;
        }
    }
}

// A layer that cannot be switched is traced and otherwise ignored, because layer visibility must
// not stop a preview or a finish.
void LayerAcceso(const char* nome, bool acceso) {
    try {
        DocCAD->Automazione().Layers().Item(QString::fromLatin1(nome)).SetLayerOn(acceso);
    } catch (const vb::Error& e) {
        traceLog(QStringLiteral("ufKykRami layer %1: %2").arg(QString::fromLatin1(nome), e.Description()));
    }
}

void LayerSpento(const char* nome) { LayerAcceso(nome, false); }

// A failed regeneration is only traced; the callers go on as if it had worked.
void Rigenera() {
    try {
        DocCAD->Automazione().Regen(0);
    } catch (const vb::Error& e) {
        traceLog(QStringLiteral("ufKykRami regen: ") + e.Description());
    }
}

// The three check layers are switched one by one, so a failure on the first still lets the other
// two go off.
void LayerControlloSpenti() {
    LayerSpento("KYKLO_CAD_ANGOLOCONFLITTO");
    LayerSpento("KYKLO_CAD_ANGOLOBETA");
    LayerSpento("KYKLO_CAD_VISIBILITA");
}

// Makes the layer held in LayerIniziale current again after a finish. A failure is traced and
// leaves the current layer as it is.
void LayerInizialeCorrente() {
    try {
        const cad::AcadDocument doc = DocCAD->Automazione();
        doc.SetActiveLayer(doc.Layers().Item(LayerIniziale));
    } catch (const vb::Error& e) {
        traceLog(QStringLiteral("ufKykRami layer iniziale: ") + e.Description());
    }
}

void ParametriErrati() {
    MsgBox(QStringLiteral("Parametri errati!"), vbExclamation | vbSystemModal, kTitoloInformazione);
}

// Both limits are included. With NaN both comparisons are false, so an unreadable value is never
// inside a range.
bool Entro(double v, double minimo, double massimo) { return v >= minimo && v <= massimo; }

} // namespace

// Checks the stored data of leg n, not the fields on the form, so callers store the leg first. The
// answer holds one message for each broken rule, and an empty list means that the leg can be drawn
// as far as these ranges go.
QStringList ErroriRamo(int n) {
    QStringList e;
    const double li = LargIngressoRami.leg(n), la = LargAccessoRami.leg(n);
    // The limits themselves pass: an entry width of 3.5 is accepted, 3.49 is refused.
    if (!Entro(li, 3.5, 16))
        e << QStringLiteral("La 'larghezza ingresso' non può essere inferiore a 3,50 m. o superiore a 16 m.");
    if (!Entro(la, 1.9, 12.5))
        e << QStringLiteral("La 'semi larghezza' ingresso non può essere inferiore a 1,90 m. o superiore a 12,50 m.");
    // Written as a negated "greater than", so that equal widths and unreadable ones are refused
    // too: 4 against 4 gives the message, 4 against 3.5 does not.
    if (!(li > la)) e << QStringLiteral("La 'Larghezza ingresso' non può essere < della 'Semi larghezza accesso'");
    if (!Entro(LungSvasaturaRami.leg(n), 1, 9999))
        e << QStringLiteral("La 'lunghezza svasatura' non può essere inferiore a 1 m. o superiore a 9999 m.");
    // The lowest accepted angle is 0.01, so a stored 0 is refused, and 77 is still accepted.
    if (!Entro(AngoloConflittoRami.leg(n), 0.01, 77))
        e << QStringLiteral("'L'angolo di conflitto' non può essere inferiore a 0° o superiore a 77°");
    if (!Entro(LargUscitaRami.leg(n), 4, 16))
        e << QStringLiteral("La 'larghezza uscita' non può essere inferiore a 4 m. o superiore a 16 m.");
    if (!Entro(LargStradaUscitaRami.leg(n), 1.9, 12.5))
        e << QStringLiteral("La 'semi larghezza' uscita non può essere inferiore a 1,90 m. o superiore a 12,50 m.");
    if (!Entro(OffsetIsolaRami.leg(n), 0.1, 3))
        e << QStringLiteral("'L'offset isola' non può essere inferiore a 0,1 m. o superiore a 3 m.");
    if (!Entro(RaggioSmussoIsolaRami.leg(n), 0.1, 3))
        e << QStringLiteral("Il 'raggio smusso' isola non può essere inferiore a 0,1 m. o superiore a 3 m.");
    if (!Entro(LargIsolaRami.leg(n), 1.5, 30))
        e << QStringLiteral("La 'larghezza isola' non può essere inferiore a 1,50 m. o superiore a 30 m.");
    if (!Entro(RaggioUscitaRami.leg(n), 4, 9999))
        e << QStringLiteral("Il 'raggio uscita' non può essere inferiore a 4 m. o superiore a 9999 m.");
    if (!Entro(RaggioIngressoRami.leg(n), 4, 9999))
        e << QStringLiteral("Il 'raggio di ingresso' non può essere inferiore a 4 m. o superiore a 9999 m.");
    return e;
}

// Turns the chosen CAD's name into the type name its line objects report. The search is by
// substring in lower case and the first group that matches wins: a choice containing "2011" gives
// IAcadLine2, one containing "2014" gives IAcadLine. An unknown choice gives an empty string, and
// with it AsseDefinito answers false for every leg.
QString TipoLineaCAD(const QString& scelto) {
    const QString s = scelto.toLower();
    // The keys are compared with the lowered text, so a key added here must be written in lower
    // case.
    auto ha = [&](std::initializer_list<const char*> chiavi) {
        for (const char* c : chiavi)
            if (s.contains(QLatin1String(c))) return true;
        return false;
    };
    if (ha({"2004", "2005", "2006", "2007", "2008", "2009", "2010"})) return QStringLiteral("IAcadLine");
    if (ha({"2011", "2012"})) return QStringLiteral("IAcadLine2");
    if (ha({"2013", "2014", "bricscad", "kyklodraw"})) return QStringLiteral("IAcadLine");
    return {};
}

// Asks the drawing itself whether leg n still has its axis, rather than trusting a flag, because
// the user can erase the line between two steps. The entity must exist and report the line type of
// the chosen CAD.
bool AsseDefinito(int n) {
    const QString tipo = TipoLineaCAD(LeggiImpostazione(QStringLiteral("AutoCAD Scelto")));
    if (tipo.isEmpty()) return false;
    try {
        const cad::AcadEntity e = EntitaDi(AssiRami.leg(n));
        return !e.IsNothing() && e.TypeName() == tipo;
    } catch (const vb::Error&) {
        return false; // erased, or the host is gone
    }
}

ufKykRami::ufKykRami() : ufKykRami(QStringLiteral("ufKykRami")) {}

ufKykRami_MODIFICA::ufKykRami_MODIFICA() : ufKykRami(QStringLiteral("ufKykRami_MODIFICA")) {}

// Builds the controls of the four pages, then applies the field rules and the measure buttons, and
// connects the events last. The order matters: the rules, the connections and the FormSpinRami
// pointers all need controls that already exist.
ufKykRami::ufKykRami(const QString& name) : Form(name) {
    // The name's suffix decides the variant. It has to be read before anything else is built,
    // since captions, enabled states and connections below depend on it.
    modifica_ = name.endsWith(QStringLiteral("_MODIFICA"));
    SetClientSize(9960, 8280);
    const QString tipMisura =
        QStringLiteral("Misura direttamente sul CAD la grandezza mediante due punti di selezione");
    const QString iconaMisura = PercorsoImmagineWizard(QStringLiteral("misura.gif"));

    FrameGenerali =
        new forms::Frame(this, QStringLiteral("FrameGenerali"), QStringLiteral(" Dati - Generali ingresso "));
    FrameGenerali->Move(120, 60, 9720, 720);
    (new forms::Label(FrameGenerali, QStringLiteral("lbDenominazione"), QStringLiteral("Denominazione")))
        ->Move(180, 330, 1500, 255);
    tbDenominazione = new forms::TextBox(FrameGenerali, QStringLiteral("tbDenominazione"));
    tbDenominazione->Move(1740, 285, 7800, 315);
    tbDenominazione->SetLocked(true);

    FrameGeometria = new forms::Frame(this, QStringLiteral("FrameGeometria"), QStringLiteral(" Geometria ingresso "));
    FrameGeometria->Move(120, 840, 9720, 6780);
    // This hidden label is where the current leg number is kept: RamoCorrente reads its caption,
    // and changing leg means writing it.
    lbRamoNum = new forms::Label(FrameGeometria, QStringLiteral("lbRamoNum"), QStringLiteral("1"));
    lbRamoNum->SetVisible(false);
    cbPrec = new forms::CommandButton(FrameGeometria, QStringLiteral("cbPrec"), QStringLiteral("<"));
    cbPrec->Move(180, 300, 480, 375);
    cbPrec->SetToolTipText(QStringLiteral(" Passa al ramo precedente "));
    cbSucc = new forms::CommandButton(FrameGeometria, QStringLiteral("cbSucc"), QStringLiteral(">"));
    cbSucc->Move(720, 300, 480, 375);
    cbSucc->SetToolTipText(QStringLiteral(" Passa al ramo successivo "));
    Label22 = new forms::Label(FrameGeometria, QStringLiteral("Label22"), QStringLiteral("Angolo asse ingresso"));
    Label22->Move(1380, 345, 1800, 255);
    cbAsseRamo = new forms::CommandButton(FrameGeometria, QStringLiteral("cbAsseRamo"));
    cbAsseRamo->Move(3240, 285, 420, 375);
    cbAsseRamo->LoadPicture(PercorsoImmagineWizard(QStringLiteral("centro.gif")));
    cbAsseRamo->SetToolTipText(
        QStringLiteral("Selezionare mediante 2 punti l'orientamento dell'asse ingresso (direzione asse: dall'esterno "
                       "delle rotatoria verso l'anello centrale)"));
    tbAsseRamo = new forms::TextBox(FrameGeometria, QStringLiteral("tbAsseRamo"));
    tbAsseRamo->Move(3720, 300, 700, 315);
    // The angle is not typed: it is filled from the axis line in the drawing after a pick or an
    // axis step.
    tbAsseRamo->SetEnabled(false);
    Label23 = new forms::Label(FrameGeometria, QStringLiteral("Label23"), QStringLiteral("[°]"));
    Label23->Move(4460, 345, 360, 255);
    // In the axis row's place on the check pages.
    labelMASK = new forms::Label(FrameGeometria, QStringLiteral("labelMASK"));
    labelMASK->Move(1380, 270, 3480, 420);
    labelMASK->SetBackStyle(0);
    labelMASK->SetVisible(false);
    lbSelRamo =
        new forms::Label(FrameGeometria, QStringLiteral("lbSelRamo"), modifica_ ? kNonModificato : kSelezionare);
    lbSelRamo->Move(4860, 345, 1800, 255);
    lbSelRamo->SetForeColor(forms::RGB(255, 0, 0));
    lbSelRamo->SetBackStyle(0);
    cbAntTOT =
        new forms::CommandButton(FrameGeometria, QStringLiteral("cbAntTOT"), QStringLiteral(" Anteprima Totale"));
    cbAntTOT->Move(7740, 270, 1800, 405);
    cbAntTOT->SetToolTipText(
        QStringLiteral(" Visualizza una anteprima totale della rotatoria in fase di progettazione "));
    // In the modify wizard the total preview is available at once. In the insert wizard it waits
    // until VerificaAssiTutti has found an axis for each leg.
    cbAntTOT->SetEnabled(modifica_);

    MultiPage1 = new forms::MultiPage(FrameGeometria, QStringLiteral("MultiPage1"));
    MultiPage1->Move(180, 1440, 9360, 5160);
    QWidget* p1 = MultiPage1->AddPage(QStringLiteral("Parametri geometrici ingresso"),
                                      QStringLiteral("Parametri geometrici ingresso"));
    QWidget* p2 = MultiPage1->AddPage(QStringLiteral("Parametri aggiuntivi ingresso"),
                                      QStringLiteral("Parametri aggiuntivi ingresso"));
    QWidget* p3 = MultiPage1->AddPage(QStringLiteral("Verifica deflessione"),
                                      QStringLiteral("Verifica deflessione D.M.19.04.06"));
    QWidget* p4 =
        MultiPage1->AddPage(QStringLiteral("Verifica visibilità"),
                            modifica_ ? QStringLiteral("Verifica visibilità ai sensi del D.M.19.04.06") : QString());
    // The two check pages stay closed until VerificaAssiTutti finds the axes of all legs, because
    // their checks draw the complete roundabout first.
    MultiPage1->SetPageEnabled(2, false);
    MultiPage1->SetPageEnabled(3, false);

    // One row of a measure box: caption, box, unit, measure button.
    auto riga = [&, this](QWidget* dove, const char* nome, const char* testo, int top, bool misura) {
        // The companion names come from the box's name without its first two letters:
        // tbLargIngresso gets lbLargIngresso, lbUnitaLargIngresso and cbLargIngresso. Renaming a
        // box therefore renames its labels and its measure button as well.
        const QString n = QString::fromLatin1(nome);
        (new forms::Label(dove, QStringLiteral("lb") + n.mid(2), QString::fromUtf8(testo)))
            ->Move(180, top + 45, 2400, 255);
        auto* t = new forms::TextBox(dove, n);
        t->Move(2640, top, 900, 315);
        (new forms::Label(dove, QStringLiteral("lbUnita") + n.mid(2),
                          n == u"tbAngoloConflitto" ? QStringLiteral("[°]") : QStringLiteral("[m]")))
            ->Move(3600, top + 45, 420, 255);
        if (misura) {
            auto* b = new forms::CommandButton(dove, QStringLiteral("cb") + n.mid(2));
            b->Move(4080, top - 15, 420, 345);
            b->LoadPicture(iconaMisura);
            b->SetToolTipText(tipMisura);
        }
        return t;
    };
    // Builds a lane-count row. The spin button goes back through the reference, because its two
    // directions are connected later, and the box is the return value.
    auto corsie = [this](QWidget* dove, const char* nome, const char* testo, int top, forms::SpinButton*& spin,
                         const char* nomeSpin) {
        (new forms::Label(dove, QStringLiteral("lb") + QString::fromLatin1(nome).mid(2), QString::fromUtf8(testo)))
            ->Move(180, top + 45, 2400, 255);
        auto* t = new forms::TextBox(dove, QString::fromLatin1(nome));
        t->Move(2640, top, 600, 315);
        // Disabled for typing: the count changes through the spin button, whose handlers keep it
        // at 1 or 2.
        t->SetEnabled(false);
        t->SetBackColor(forms::vbButtonFace);
        spin = new forms::SpinButton(dove, QString::fromLatin1(nomeSpin));
        spin->Move(3300, top, 255, 315);
        return t;
    };
    tbCorsieIngresso = corsie(p1, "tbCorsieIngresso", "Numero corsie accesso", 120, SelCorsie, "SelCorsie");
    FrameIngresso = new forms::Frame(p1, QStringLiteral("FrameIngresso"), QStringLiteral(" Corsia di ingresso "));
    FrameIngresso->Move(120, 540, 4680, 3900);
    tbLargIngresso = riga(FrameIngresso, "tbLargIngresso", "Larghezza ingresso", 300, true);
    tbLargAccesso = riga(FrameIngresso, "tbLargAccesso", "Semi larghezza accesso", 780, true);
    tbLungSvasatura = riga(FrameIngresso, "tbLungSvasatura", "Lunghezza svasatura", 1260, true);
    tbAngoloConflitto = riga(FrameIngresso, "tbAngoloConflitto", "Angolo conflitto", 1740, false);
    tbAngoloConflitto->SetEnabled(false);
    // The two lock buttons sit on the same spot and only one is visible at a time. The form starts
    // locked, with this one showing and the angle box disabled.
    cmdBLOCCA = new forms::CommandButton(FrameIngresso, QStringLiteral("cmdBLOCCA"));
    cmdBLOCCA->Move(4080, 1725, 420, 345);
    cmdBLOCCA->SetToolTipText(QStringLiteral("Sblocca il campo per input manuale"));
    cmdBLOCCA->LoadPicture(PercorsoImmagineWizard(QStringLiteral("lucchetto_chiuso.gif")));
    cmdSBLOCCA = new forms::CommandButton(FrameIngresso, QStringLiteral("cmdSBLOCCA"));
    cmdSBLOCCA->Move(4080, 1725, 420, 345);
    cmdSBLOCCA->SetToolTipText(QStringLiteral("Blocca il campo per input manuale"));
    cmdSBLOCCA->LoadPicture(PercorsoImmagineWizard(QStringLiteral("lucchetto_aperto.gif")));
    cmdSBLOCCA->SetVisible(false);
    tbRaggioIngresso = riga(FrameIngresso, "tbRaggioIngresso", "Raggio ingresso", 2220, true);
    tbDiametroKyk = riga(FrameIngresso, "tbDiametroKyk", "Diametro inscritto", 2700, false);
    // The diameter belongs to the ring step. It is copied here for reading by MostraDatiRamo and
    // MostraDaAnello.
    tbDiametroKyk->SetEnabled(false);
    // The measure look on the diameter row, without an action.
    auto* misuraDiametro = new forms::CommandButton(FrameIngresso, QStringLiteral("CommandButton1"));
    misuraDiametro->Move(4080, 2685, 420, 345);
    misuraDiametro->LoadPicture(iconaMisura);
    misuraDiametro->SetToolTipText(tipMisura);
    const QString tipImmagine = QStringLiteral("Anteprima parametro geometrico");
    ImageRami1 = new forms::Image(p1, QStringLiteral("ImageRami1"));
    ImageRami1->Move(4920, 120, 4200, 4320);
    ImageRami1->SetStretch(true);
    ImageRami1->SetKeepAspect(true);
    ImageRami1->SetToolTipText(tipImmagine);

    tbCorsieUscita = corsie(p2, "tbCorsieUscita", "Numero corsie uscita", 120, SelCorsie2, "SelCorsie2");
    FrameUscita = new forms::Frame(p2, QStringLiteral("FrameUscita"), QStringLiteral(" Corsia di uscita "));
    FrameUscita->Move(120, 540, 4680, 1800);
    tbLargUscita = riga(FrameUscita, "tbLargUscita", "Larghezza uscita", 300, true);
    tbLargStradaUscita = riga(FrameUscita, "tbLargStradaUscita", "Semi larghezza uscita", 780, true);
    tbRaggioUscita = riga(FrameUscita, "tbRaggioUscita", "Raggio curvatura uscita", 1260, true);
    FrameIsola = new forms::Frame(p2, QStringLiteral("FrameIsola"), QStringLiteral(" Isola spartitraffico "));
    FrameIsola->Move(120, 2460, 4680, 1800);
    tbOffsetIsola = riga(FrameIsola, "tbOffsetIsola", "Offset isola", 300, true);
    tbRaggioSmussoIsola = riga(FrameIsola, "tbRaggioSmussoIsola", "Raggio smusso isola", 780, true);
    tbLargIsola = riga(FrameIsola, "tbLargIsola", "Larghezza isola", 1260, true);
    ImageRami2 = new forms::Image(p2, QStringLiteral("ImageRami2"));
    ImageRami2->Move(4920, 120, 4200, 4320);
    ImageRami2->SetStretch(true);
    ImageRami2->SetKeepAspect(true);
    ImageRami2->SetToolTipText(tipImmagine);

    CheckBoxDM = new forms::CheckBox(p3, QStringLiteral("CheckBoxDM"),
                                     QStringLiteral("Esegui Verifica deflessione ai sensi del D.M. 19.04.06"));
    CheckBoxDM->Move(180, 165, 4800, 255);
    CmdDM = new forms::CommandButton(p3, QStringLiteral("CmdDM"), QStringLiteral("Visualizza D.M. 19.04.06"));
    CmdDM->Move(6360, 90, 2700, 375);
    FrameDM = new forms::Frame(p3, QStringLiteral("FrameDM"), QStringLiteral(" Manovra di Attraversamento "));
    FrameDM->Move(120, 540, 4680, 3060);
    (new forms::Label(FrameDM, QStringLiteral("Label38"), QStringLiteral("Ramo di Entrata")))
        ->Move(120, 345, 1440, 255);
    tbEntrata = new forms::TextBox(FrameDM, QStringLiteral("tbEntrata"));
    tbEntrata->Move(1560, 300, 3000, 315);
    tbEntrata->SetLocked(true);
    (new forms::Label(FrameDM, QStringLiteral("Label37"), QStringLiteral("Ramo di Uscita ")))
        ->Move(120, 765, 1440, 255);
    cBoxBeta = new forms::ComboBox(FrameDM, QStringLiteral("cBoxBeta"));
    cBoxBeta->Move(1560, 720, 3000, 315);
    ImageDM = new forms::Image(FrameDM, QStringLiteral("ImageDM"));
    ImageDM->Move(120, 1140, 4440, 1800);
    ImageDM->SetStretch(true);
    ImageDM->SetToolTipText(QStringLiteral("Definizione angolo 'beta' ai sensi del D.M. 19-04-2006"));
    ImageKykDM = new forms::Image(p3, QStringLiteral("ImageKykDM"));
    ImageKykDM->Move(4920, 600, 4200, 3000);
    ImageKykDM->SetStretch(true);
    ImageKykDM->SetToolTipText(QStringLiteral("Schema funzionale rotatoria"));
    CheckBoxFVAL =
        new forms::CheckBox(p3, QStringLiteral("CheckBoxFVAL"), QStringLiteral("Considera fascia valicabile "));
    CheckBoxFVAL->Move(180, 3720, 3000, 255);
    tbControlloDMBETA = new forms::CommandButton(p3, QStringLiteral("tbControlloDMBETA"),
                                                 QStringLiteral("Verifica singola deflessione"));
    tbControlloDMBETA->Move(120, 4080, 2880, 405);
    tbControlloDMBETATot = new forms::CommandButton(p3, QStringLiteral("tbControlloDMBETATot"),
                                                    QStringLiteral("Verifica Totale deflessione"));
    tbControlloDMBETATot->Move(3120, 4080, 2880, 405);
    cbSuggerimento =
        new forms::CommandButton(p3, QStringLiteral("cbSuggerimento"), QStringLiteral("Indicazioni progettuali"));
    cbSuggerimento->Move(6180, 4080, 2880, 405);

    Image1 = new forms::Image(p4, QStringLiteral("Image1"));
    Image1->Move(120, 120, 6300, 4380);
    Image1->SetStretch(true);
    Image1->SetToolTipText(QStringLiteral("Definizione campo di visbilità ai sensi del D.M. 19-04-2006"));
    CaricaImmagineWizard(*Image1, QStringLiteral("visibilita.gif"));
    CommandButton2 =
        new forms::CommandButton(p4, QStringLiteral("CommandButton2"), QStringLiteral("Visualizza D.M. 19.04.06"));
    CommandButton2->Move(6600, 120, 2460, 405);
    CommandButton3 =
        new forms::CommandButton(p4, QStringLiteral("CommandButton3"), QStringLiteral("Verifica visibilità"));
    CommandButton3->Move(6600, 660, 2460, 405);

    // The options of the axis in a row of their own under the axis row.
    frmOpzioni = new forms::Frame(FrameGeometria, QStringLiteral("frmOpzioni"), QStringLiteral("Opzioni asse ramo"));
    frmOpzioni->Move(180, 780, 9360, 600);
    (new forms::Label(frmOpzioni, QStringLiteral("lbStepAngolo"), QStringLiteral("Angolo rotazione [°]")))
        ->Move(120, 285, 1700, 255);
    txtStepAngolo = new forms::TextBox(frmOpzioni, QStringLiteral("txtStepAngolo"));
    txtStepAngolo->Move(1860, 240, 420, 300);
    // The starting step of 5 is also the fallback used by the spin handlers and by PassoAsse when
    // the box cannot be read.
    txtStepAngolo->SetText(QStringLiteral("5"));
    txtStepAngolo->SetEnabled(false);
    SpinButton1 = new forms::SpinButton(frmOpzioni, QStringLiteral("SpinButton1"));
    SpinButton1->Move(2340, 240, 255, 300);
    // Places a caption, a horizontal spin button and a "?" button relative to left. The group at
    // 2820 has its spin at 5160 and its button at 5580, ending at 5910, just before the next group
    // at 6000. A wider caption would have to move both offsets.
    auto opzione = [this](const char* etichetta, const char* testo, int left, const char* spin, const char* info,
                          const char* tipInfo, forms::SpinButton*& s, forms::CommandButton*& b) {
        (new forms::Label(frmOpzioni, QString::fromLatin1(etichetta), QString::fromUtf8(testo)))
            ->Move(left, 285, 2340, 255);
        s = new forms::SpinButton(frmOpzioni, QString::fromLatin1(spin), forms::fmOrientationHorizontal);
        s->Move(left + 2340, 240, 360, 300);
        s->SetToolTipText(QString::fromUtf8(testo));
        b = new forms::CommandButton(frmOpzioni, QString::fromLatin1(info), QStringLiteral("?"));
        b->Move(left + 2760, 225, 330, 330);
        b->SetToolTipText(QString::fromUtf8(tipInfo));
    };
    opzione("lbInclinaAsse", "Inclina asse ramo ingresso", 2820, "SpinButtonAngolo", "InfoR1",
            "Informazioni sulla funzione", SpinButtonAngolo, InfoR1);
    opzione("lbRuotaAsse", "Ruota asse ramo ingresso", 6000, "SpinButtonRotazione", "InfoR2",
            " Informazioni sulla funzione", SpinButtonRotazione, InfoR2);
    labelMaskOpzRamo =
        new forms::Label(FrameGeometria, QStringLiteral("labelMaskOpzRamo"),
                         QStringLiteral("Per attivare le opzioni asse ramo premere il bottone 'Anteprima Totale'"));
    // It covers the whole options frame until the total preview, so it must
    // be opaque and as large as the frame.
    labelMaskOpzRamo->Move(180, 780, 9360, 600);
    labelMaskOpzRamo->SetWordWrap(true);
    labelMaskOpzRamo->SetBackStyle(1);
    labelMaskOpzRamo->raise();
    // The mask serves the modify form, whose options frame is visible from the start. The insert
    // form hides the whole frame instead, until the leg has an axis.
    labelMaskOpzRamo->SetVisible(modifica_);

    auto pulsante = [this](const char* nome, const char* testo, const char* tip, int left, int width) {
        auto* b = new forms::CommandButton(this, QString::fromUtf8(nome), QString::fromUtf8(testo));
        b->Move(left, 7740, width, 435);
        if (*tip) b->SetToolTipText(QString::fromUtf8(tip));
        return b;
    };
    btSalva =
        pulsante("btSalva", "Salva dati", " Consente l'archiviazione dei dati della rotatoria su file ", 120, 1260);
    cbHelp = pulsante("cbHelp", "?", " Avvia la guida KykloCAD in formato PDF ", 1500, 420);
    cbDM = pulsante("cbDM", "DM", " Visualizza la scheda e la documentazione D.M. 19.04.06 ", 1980, 600);
    cbAnteprima = pulsante("cbAnteprima", "Anteprima",
                           " Visualizza una anteprima parziale della rotatoria in fase di progettazione ", 4560, 1260);
    cmdLinkKYKLO = pulsante("cmdLinkKYKLO", "KYKLO", " Avvia il programma dedicato al calcolo ", 7560, 840);
    CommonDialog1 = new forms::CommonDialog(this);
    cbAnnulla = pulsante("cbAnnulla", "Annulla", " Chiude l'applicazione ", 6120, 1380);
    cbAvanti =
        pulsante("cbAvanti", "Fine", "Conclude la progettazione della rotatoria ed esce dal comando ", 8460, 1380);
    // An insert preview needs an axis, so the button waits for the first pick or for SeguiAsse to
    // find one.
    if (!modifica_) cbAnteprima->SetEnabled(false);
    cbAvanti->SetEnabled(false);

    // The field rules and the measure actions are applied once the boxes and buttons of all pages
    // have been created.
    ApplicaRegoleCampi(*this, RegoleRami(), modifica_);
    ApplicaMisure(*this, MisureRami());
    connect(cbPrec, &forms::Control::Click, this, [this] { cbPrec_Click(); });
    connect(cbSucc, &forms::Control::Click, this, [this] { cbSucc_Click(); });
    connect(cbAsseRamo, &forms::Control::Click, this, [this] { cbAsseRamo_Click(); });
    connect(cbAnnulla, &forms::Control::Click, this, [this] { cbAnnulla_Click(); });
    // The same three buttons lead to different routines: the modify versions can redraw an axis
    // from its stored points, the insert versions rely on the axis picked in this run.
    if (!modifica_) {
        connect(cbAnteprima, &forms::Control::Click, this, [this] { cbAnteprima_Click(); });
        connect(cbAntTOT, &forms::Control::Click, this, [this] { cbAntTOT_Click(); });
        connect(cbAvanti, &forms::Control::Click, this, [this] { cbAvanti_Click(); });
    } else {
        connect(cbAnteprima, &forms::Control::Click, this, [this] { AnteprimaModifica(); });
        connect(cbAntTOT, &forms::Control::Click, this, [this] { AnteprimaTotaleRami(); });
        connect(cbAvanti, &forms::Control::Click, this, [this] { FineModificaClick(); });
    }
    connect(btSalva, &forms::Control::Click, this, [this] { btSalva_Click(); });
    connect(cmdLinkKYKLO, &forms::Control::Click, this, [this] { cmdLinkKYKLO_Click(); });
    // Left arrow "+", right arrow "-", the same on both forms.
    struct PassoSpin {
        forms::SpinButton* spin;
        bool rotazione;
    };
    for (const PassoSpin& p : {PassoSpin{SpinButtonAngolo, false}, PassoSpin{SpinButtonRotazione, true}}) {
        // A copy of the flag goes into the lambdas, because p is gone when the arrows are pressed.
        const bool r = p.rotazione;
        connect(p.spin, &forms::SpinButton::SpinDown, this, [this, r] { PassoAsse(r, QStringLiteral("+")); });
        connect(p.spin, &forms::SpinButton::SpinUp, this, [this, r] { PassoAsse(r, QStringLiteral("-")); });
    }
    // The FormSpinRami members receive the same controls that the form holds under its own names,
    // so routines that take the form as that type work on the live fields. A control left out here
    // would not be reachable that way.
    FormSpinRami::lbSelRamo = lbSelRamo;
    FormSpinRami::cbAntTOT = cbAntTOT;
    FormSpinRami::cbAvanti = cbAvanti;
    FormSpinRami::lbRamoNum = lbRamoNum;
    FormSpinRami::tbAsseRamo = tbAsseRamo;
    Disegno = this;
    FormSpinRami::Modifica = modifica_;
    // The project name is asked for at each use, not fixed now, since it can change after the form
    // has been built.
    FormSpinRami::NomeProgetto = [m = modifica_] { return m ? NomeProgettoModifica() : NomeProgettoInserimento(); };
    connect(cmdBLOCCA, &forms::Control::Click, this, [this] { BloccoAngoloConflitto(); });
    connect(cmdSBLOCCA, &forms::Control::Click, this, [this] { BloccoAngoloConflitto(); });
    connect(cBoxBeta, &forms::Control::Change, this, [this] { cBoxBeta_Change(); });
    connect(CheckBoxDM, &forms::Control::Click, this, [this] { CheckBoxDM_Click(); });
    connect(tbControlloDMBETA, &forms::Control::Click, this, [this] { tbControlloDMBETA_Click(); });
    connect(tbControlloDMBETATot, &forms::Control::Click, this, [this] { tbControlloDMBETATot_Click(); });
    connect(CommandButton3, &forms::Control::Click, this, [this] { CommandButton3_Click(); });
    connect(MultiPage1, &forms::Control::Click, this, [this] { MultiPage1_Click(); });
    connect(cbSuggerimento, &forms::Control::Click, this, [this] { cbSuggerimento_Click(); });
    connect(cbDM, &forms::Control::Click, this, [this] { cbDM_Click(); });
    for (forms::CommandButton* b : {CmdDM, CommandButton2})
        connect(b, &forms::Control::Click, this, [this] { ApriDecretoPDF(this); });
    connect(cbHelp, &forms::Control::Click, this, [this] { ApriGuidaPDF(this); });
    connect(InfoR1, &forms::Control::Click, this, [this] { InfoOpzione(1); });
    connect(InfoR2, &forms::Control::Click, this, [this] { InfoOpzione(2); });
    connect(SelCorsie, &forms::SpinButton::SpinUp, this, [this] { SelCorsie_SpinUp(); });
    connect(SelCorsie, &forms::SpinButton::SpinDown, this, [this] { SelCorsie_SpinDown(); });
    connect(SelCorsie2, &forms::SpinButton::SpinUp, this, [this] { SelCorsie2_SpinUp(); });
    connect(SelCorsie2, &forms::SpinButton::SpinDown, this, [this] { SelCorsie2_SpinDown(); });
    connect(SpinButton1, &forms::SpinButton::SpinUp, this, [this] { SpinButton1_SpinUp(); });
    connect(SpinButton1, &forms::SpinButton::SpinDown, this, [this] { SpinButton1_SpinDown(); });
}

// Reads the current leg from the hidden label. A caption that is not a number from 1 to kMaxRami
// counts as leg 1, so the result can index the per-leg data without another test.
int ufKykRami::RamoCorrente() const {
    bool ok = false;
    const int n = lbRamoNum->Caption().toInt(&ok);
    return ok && n >= 1 && n <= kMaxRami ? n : 1;
}

// Builds the window title with the project name of step 1. When that form is not loaded the
// pointer is null and the name is left empty: the title then ends in "[.kyk]", and in
// "[Prova.kyk]" for a project called Prova.
QString ufKykRami::Titolo() const {
    const ufKykGen* g = modifica_ ? static_cast<ufKykGen*>(FormufKykGen_MODIFICA.Peek()) : FormufKykGen.Peek();
    const QString nome = g ? g->tbNomeProg->Text() : QString();
    return kProgramma +
           (modifica_ ? QStringLiteral(" - Modifica rotatoria  FASE 3 di 3  [")
                      : QStringLiteral(" - Disegno assistito rotatorie   FASE 3 di 3  [")) +
           nome + QStringLiteral(".kyk]");
}

void ufKykRami::Correggi() {
    if (modifica_)
        CorreggiSeparatori_MODIFICA();
    else
        CorreggiSeparatori();
}

void ufKykRami::OnInitialize() {
    SetCaption(Titolo());
    // The exit list is filled before the first leg is shown, because MostraDatiRamo accepts a
    // stored exit only if the list is long enough to hold it.
    InizializzacBoxBeta();
    MostraDatiRamo(1);
    CaricaImmagineWizard(*ImageRami1, QStringLiteral("vuota.gif"));
    CaricaImmagineWizard(*ImageRami2, QStringLiteral("vuota.gif"));
    CaricaImmagineWizard(*ImageDM, QStringLiteral("beta2.gif"));
    FrameDM->SetVisible(false);
    CheckBoxFVAL->SetVisible(false);
    ImageKykDM->SetVisible(false);
    // These buttons are both hidden and disabled, for two separate conditions: CheckBoxDM_Click
    // makes them visible, VerificaAssiTutti enables them. They can be used once both have
    // happened.
    for (forms::CommandButton* b : {tbControlloDMBETA, cbSuggerimento, tbControlloDMBETATot}) {
        b->SetVisible(false);
        b->SetEnabled(false);
    }
    cbAvanti->SetEnabled(false);
    // Clears a visibility request left in the shared flag, which would make the next total preview
    // return without waiting for a click.
    VistaVisibilitaAttiva = 0;
    if (!modifica_) frmOpzioni->SetVisible(false);
    PosizionaAccantoAlDisegno(*this);
}

// Also runs when the form comes back from the drawing, so it must restore everything that it
// resets. Rebuilding the exit list drops the selection and goes to the first page, and the leg's
// stored exit is put back afterwards.
void ufKykRami::OnActivate() {
    PreparaLayer();
    InizializzacBoxBeta();
    Correggi();
    const int n = RamoCorrente();
    tbDenominazione->SetText(DescrRami.leg(n));
    const int beta = UscitaBetaRami.leg(n);
    // With four legs the list has five entries, 0 to 4. A stored 5, left from a roundabout with
    // more legs, falls back to entry 0, which means no exit chosen.
    cBoxBeta->SetListIndex(beta >= 0 && beta < cBoxBeta->ListCount() ? beta : 0);
    CaricaImmagineWizard(*ImageKykDM, QStringLiteral("_") + QString::number(NumRami) + QStringLiteral("_.gif"));
    SetCaption(Titolo());
    // An activation withdraws a pending finish. AnteprimaTotaleRami therefore keeps its own copy
    // of the request and sets the flag again before it closes the wizard.
    if (modifica_) FineModifica = 0;
}

// Closing the window counts as cancelling the wizard. The test keeps the cancel routine from being
// started a second time when the form closes while a cancel is already under way.
void ufKykRami::OnQueryClose(int&, int) {
    if (!AnnullamentoInCorso(modifica_)) AnnullaWizard(3, modifica_);
}

void ufKykRami::cbAnnulla_Click() { AnnullaWizard(3, modifica_); }

// Copies the fields into the shared data of leg n and rebuilds the record in memory. Nothing is
// checked here, and this method does not write the record to the ring's circle: the drawing
// routines do that with ScriviXData.
void ufKykRami::MemorizzaDatiRamo(int n) {
    // Slot 1 is written below, so both lists need at least two entries. Growing them leaves slot 0
    // as it was.
    if (CodiciXData.size() < 2) CodiciXData.resize(2);
    if (ValoriXData.size() < 2) ValoriXData.resize(2);
    // Slot 1 names the leg being handled, for instance "Ramo3", under the extended-data code for a
    // string. The drawing loops rewrite its value for each leg.
    CodiciXData[1] = 1000;
    ValoriXData[1] = QStringLiteral("Ramo") + QString::number(n);
    DescrRami.leg(n) = tbDenominazione->Text();
    LargIngressoRami.leg(n) = Valore(tbLargIngresso);
    LargAccessoRami.leg(n) = Valore(tbLargAccesso);
    LungSvasaturaRami.leg(n) = Valore(tbLungSvasatura);
    AngoloConflittoRami.leg(n) = Valore(tbAngoloConflitto);
    RaggioIngressoRami.leg(n) = Valore(tbRaggioIngresso);
    CorsieIngressoRami.leg(n) = Corsie(tbCorsieIngresso);
    LargUscitaRami.leg(n) = Valore(tbLargUscita);
    LargStradaUscitaRami.leg(n) = Valore(tbLargStradaUscita);
    RaggioUscitaRami.leg(n) = Valore(tbRaggioUscita);
    OffsetIsolaRami.leg(n) = Valore(tbOffsetIsola);
    RaggioSmussoIsolaRami.leg(n) = Valore(tbRaggioSmussoIsola);
    LargIsolaRami.leg(n) = Valore(tbLargIsola);
    CorsieUscitaRami.leg(n) = Corsie(tbCorsieUscita);
    // A list without a selection answers -1, which is stored as 0, the entry for no exit.
    UscitaBetaRami.leg(n) = int16_t(std::max(0, cBoxBeta->ListIndex()));
    // The angle is kept as text. An empty box is stored as an empty string, not as an invalid
    // value.
    AngoloAsseRami.leg(n) = tbAsseRamo->Text().isEmpty() ? QVariant(QString()) : QVariant(tbAsseRamo->Text());
    // The record is rebuilt last, when all values of the leg are in place.
    if (modifica_)
        RicostruisciXData();
    else
        CreaXDataRotatoria(DatiInserimento());
}

// The reverse of MemorizzaDatiRamo: fills the fields from the stored data of leg n, and values
// that are not finite become empty boxes. Whatever was typed and not stored is lost, so a change
// of leg stores first.
void ufKykRami::MostraDatiRamo(int n) {
    auto numero = [](double v) { return std::isfinite(v) ? TestoNumero(v) : QString(); };
    tbDenominazione->SetText(DescrRami.leg(n));
    tbLargIngresso->SetText(numero(LargIngressoRami.leg(n)));
    tbLargAccesso->SetText(numero(LargAccessoRami.leg(n)));
    tbLungSvasatura->SetText(numero(LungSvasaturaRami.leg(n)));
    tbAngoloConflitto->SetText(numero(AngoloConflittoRami.leg(n)));
    tbRaggioIngresso->SetText(numero(RaggioIngressoRami.leg(n)));
    tbCorsieIngresso->SetText(QString::number(CorsieIngressoRami.leg(n)));
    tbLargUscita->SetText(numero(LargUscitaRami.leg(n)));
    tbLargStradaUscita->SetText(numero(LargStradaUscitaRami.leg(n)));
    tbOffsetIsola->SetText(numero(OffsetIsolaRami.leg(n)));
    tbRaggioSmussoIsola->SetText(numero(RaggioSmussoIsolaRami.leg(n)));
    tbLargIsola->SetText(numero(LargIsolaRami.leg(n)));
    tbRaggioUscita->SetText(numero(RaggioUscitaRami.leg(n)));
    tbCorsieUscita->SetText(QString::number(CorsieUscitaRami.leg(n)));
    // A stored choice past the end of this roundabout's list means none.
    const int beta = UscitaBetaRami.leg(n);
    cBoxBeta->SetListIndex(beta >= 0 && beta < cBoxBeta->ListCount() ? beta : 0);
    tbEntrata->SetText(DescrRami.leg(n));
    // The diameter is read from the loaded ring form of the same wizard. Without that form the box
    // is emptied.
    const ufKykGEN1* anello = modifica_ ? static_cast<ufKykGEN1*>(FormufKykGEN1_MODIFICA.Peek()) : FormufKykGEN1.Peek();
    tbDiametroKyk->SetText(anello ? anello->tbDi->Text() : QString());
    const QVariant asse = AngoloAsseRami.leg(n);
    tbAsseRamo->SetText(asse.isValid() ? asse.toString() : QString());
    Correggi();
}

// Shows the messages for leg n one after the other and answers true when there were none. It
// judges the stored data, so the fields must have been stored before.
bool ufKykRami::ControllaDatiRamo(int n) {
    const QStringList errori = ErroriRamo(n);
    for (const QString& e : errori) MsgBox(e, vbExclamation | vbOKOnly | vbSystemModal, kTitoloAttenzione);
    return errori.isEmpty();
}

// Stores the current leg and then checks the legs in order, stopping at the first bad one. With
// errors in legs 2 and 4 the form moves to leg 2 and shows its messages; leg 4 comes up at the
// next attempt.
bool ufKykRami::ControllaTuttiIRami() {
    const int corrente = RamoCorrente();
    // Without this the check would judge the current leg by its last stored values and miss what
    // has just been typed.
    MemorizzaDatiRamo(corrente);
    for (int i = 1; i <= NumRami && i <= kMaxRami; ++i) {
        if (ErroriRamo(i).isEmpty()) continue;
        // The form moves to the bad leg before the messages appear, so that the user has the
        // fields in question in view.
        if (i != corrente) CambiaRamo(i);
        ControllaDatiRamo(i);
        return false;
    }
    return true;
}

// Goes to another leg without storing the one being left. Callers store it first, as
// ControllaTuttiIRami does, or its unsaved fields are overwritten.
void ufKykRami::CambiaRamo(int nuovo) {
    // The number is written before the fields are filled: filling them sets the exit list, and
    // that list's change handler reads the current leg from this caption.
    lbRamoNum->SetCaption(QString::number(nuovo));
    MostraDatiRamo(nuovo);
    Correggi();
    if (modifica_)
        MostraSegnoRamo(nuovo);
    else
        SeguiAsse();
}

// Sets the insert form to match the drawing: without an axis the leg shows the prompt to select
// one and loses the preview button and the axis options. An axis erased by hand is noticed at the
// next change of leg.
void ufKykRami::SeguiAsse() {
    const bool definito = AsseDefinito(RamoCorrente());
    lbSelRamo->SetVisible(!definito);
    if (!definito) lbSelRamo->SetCaption(kSelezionare);
    cbAnteprima->SetEnabled(definito);
    frmOpzioni->SetVisible(definito);
}

// Moves one leg back. On leg 1 nothing is stored or changed, apart from the insert form's axis
// state, which is read again from the drawing.
void ufKykRami::cbPrec_Click() {
    const int n = RamoCorrente();
    if (n > 1) {
        if (modifica_) {
            // -1 marks a leg whose axis was picked or moved in this run. The marker shown is that
            // of the leg being entered, n - 1, not of the one being left.
            const bool cambiato = RamiModificati.leg(n - 1) == -1;
            lbSelRamo->SetCaption(cambiato ? kModificato : kNonModificato);
            lbSelRamo->SetForeColor(cambiato ? forms::RGB(0, 192, 0) : forms::RGB(255, 0, 0));
        }
        // The leg being left is stored while the fields still hold its values, since
        // MostraDatiRamo overwrites them next.
        MemorizzaDatiRamo(n);
        lbRamoNum->SetCaption(QString::number(n - 1));
        MostraDatiRamo(n - 1);
        Correggi();
    }
    if (!modifica_) SeguiAsse();
}

// Moves one leg forward, up to NumRami, with the same order as cbPrec_Click: marker, store,
// number, fields.
void ufKykRami::cbSucc_Click() {
    const int n = RamoCorrente();
    if (n < NumRami) {
        if (modifica_) {
            const bool cambiato = RamiModificati.leg(n + 1) == -1;
            lbSelRamo->SetCaption(cambiato ? kModificato : kNonModificato);
            lbSelRamo->SetForeColor(cambiato ? forms::RGB(0, 192, 0) : forms::RGB(255, 0, 0));
        }
        MemorizzaDatiRamo(n);
        lbRamoNum->SetCaption(QString::number(n + 1));
        MostraDatiRamo(n + 1);
        Correggi();
    }
    if (!modifica_) SeguiAsse();
}

// Rebuilds the list of exits. Entry 0 is the prompt, so a list position equals the leg number:
// position 2 reads "B - " and the name of leg 2. It also selects the prompt and the first page, so
// a caller that needs the stored exit has to set it again.
void ufKykRami::InizializzacBoxBeta() {
    // The flag silences cBoxBeta_Change while the list is being emptied and filled, so that these
    // passing positions are not taken for a user's choice.
    inCambioBeta_ = true;
    cBoxBeta->Clear();
    cBoxBeta->AddItem(QStringLiteral("-SELEZIONARE-"));
    const ufKykGen* g = modifica_ ? static_cast<ufKykGen*>(FormufKykGen_MODIFICA.Peek()) : FormufKykGen.Peek();
    // A leg count outside 3..7 gives a list of three legs, which keeps the letter index in range.
    const int quanti = NumRami >= 3 && NumRami <= 7 ? NumRami : 3;
    for (int k = 1; k <= quanti; ++k) {
        const forms::TextBox* t = g ? g->tbDescrRamo(k) : nullptr;
        cBoxBeta->AddItem(QString(kLettere[k - 1]) + QStringLiteral(" - ") + (t ? t->Text() : QString()));
    }
    cBoxBeta->SetListIndex(0);
    inCambioBeta_ = false;
    MultiPage1->SetValue(0);
}

// A vehicle cannot leave by the leg it enters from: choosing the current leg sets the list and the
// stored exit back to none. Other choices are left alone here and are stored with the rest of the
// leg.
void ufKykRami::cBoxBeta_Change() {
    if (inCambioBeta_) return;
    const int n = RamoCorrente();
    if (cBoxBeta->ListIndex() == n) {
        // If this raises the handler again, position 0 never equals a leg number, so it stops
        // there.
        cBoxBeta->SetListIndex(0);
        UscitaBetaRami.leg(n) = 0;
    }
}

// Counts down to 1 and stays there.
void ufKykRami::SelCorsie_SpinDown() {
    tbCorsieIngresso->SetText(QString::number(std::max(1, int(Corsie(tbCorsieIngresso)) - 1)));
}
void ufKykRami::SelCorsie2_SpinDown() {
    tbCorsieUscita->SetText(QString::number(std::max(1, int(Corsie(tbCorsieUscita)) - 1)));
}
// The new count is worked out before it is limited. From 1 it becomes 2 without a question; from 2
// it would be 3, so the box stays at 2 and the question about the decree's table is asked.
void ufKykRami::SelCorsie_SpinUp() {
    const int v = Corsie(tbCorsieIngresso) + 1;
    tbCorsieIngresso->SetText(QString::number(std::min(2, v)));
    if (v > 2) ChiediCorsie(false);
}
// Works as the entry count does, but asks the question in its wording for exits.
void ufKykRami::SelCorsie2_SpinUp() {
    const int v = Corsie(tbCorsieUscita) + 1;
    tbCorsieUscita->SetText(QString::number(std::min(2, v)));
    if (v > 2) ChiediCorsie(true);
}

// Tells the user that more than two lanes do not meet the decree and offers its table. Any answer
// other than Yes returns without changing anything; uscita selects the wording.
void ufKykRami::ChiediCorsie(bool uscita) {
    const QChar lf(10);
    const QString domanda = QStringLiteral(
        "Visualizzare addesso lo schema riassuntivo della geometria della rotatoria richiesto dal D.M.?");
    const QString testo =
        uscita ? QStringLiteral(
                     "Attenzione! Uscite rotatoria con più di due corsie non rispondo alle prescrizioni del "
                     "D.M. 19.04.06.") +
                     lf + domanda
               : QStringLiteral("Attenzione!") + lf +
                     QStringLiteral(
                         "Ingressi in rotatoria con più di due corsie non rispondo alle prescrizioni del "
                         "D.M. 19.04.06.") +
                     lf + domanda;
    if (MsgBox(testo, vbExclamation | vbYesNo | vbSystemModal, kTitoloInformazione) != vbYes) return;
    MostraTabellaDM(*this);
}

// Lowers the step by whole degrees, down to 1. An unreadable box counts as 5, so the result is 4,
// and a fraction is cut off first.
void ufKykRami::SpinButton1_SpinDown() {
    const double v = Valore(txtStepAngolo);
    txtStepAngolo->SetText(QString::number(std::max(1, (std::isfinite(v) ? int(v) : 5) - 1)));
}
// Raises the step by one up to 10, with the same fallback of 5, which then gives 6.
void ufKykRami::SpinButton1_SpinUp() {
    const double v = Valore(txtStepAngolo);
    txtStepAngolo->SetText(QString::number(std::min(10, (std::isfinite(v) ? int(v) : 5) + 1)));
}

// Opens the finish, the total preview and the checks once each leg has its axis in the drawing. It
// only enables: when an axis is missing it returns and leaves the buttons as they are.
void ufKykRami::VerificaAssiTutti() {
    for (int i = 1; i <= NumRami; ++i)
        if (!AsseDefinito(i)) return;
    for (forms::CommandButton* b : {cbAvanti, tbControlloDMBETA, cbSuggerimento, cbAntTOT, tbControlloDMBETATot})
        b->SetEnabled(true);
    MultiPage1->SetPageEnabled(2, true);
    MultiPage1->SetPageEnabled(3, true);
}

// Lets the user pick the axis of the current leg in the drawing. The fields are stored first, then
// the old axis is erased and the new one defined, and the buttons follow from the result.
void ufKykRami::cbAsseRamo_Click() {
    int16_t n = int16_t(RamoCorrente());
    CancellaTesti = -1;
    MemorizzaDatiRamo(n);
    if (modifica_) {
        // The mark makes the total preview keep the picked axis as long as it is in the drawing,
        // instead of drawing one from the stored points.
        RamiModificati.leg(n) = -1;
        lbSelRamo->SetForeColor(forms::RGB(0, 192, 0));
        lbSelRamo->SetCaption(kModificato);
    }
    bool definito = false;
    InterazioneCAD(*this, true, true, [&] {
        if (modifica_) {
            // The old axis is erased before the new pick, so that the leg never has two. The
            // modify wizard also makes the call with 10, as the previews do, because outlines
            // already drawn follow the old axis.
            CancellaRotatoriaModifica(NomeProgettoModifica(), n, 0);
            CancellaRotatoriaModifica(NomeProgettoModifica(), 10, 0);
        } else {
            CancellaRotatoria(NomeProgettoInserimento(), n, 0);
        }
        definito = DefinisciAsseRamo(n);
        // Without an axis there is no line to read below, so the angle box, the record and the
        // buttons stay as they are.
        if (!definito) return;
        if (modifica_) {
            const cad::AcadEntity c = EntitaDi(CerchioRotatoria);
            if (!c.IsNothing()) ScriviXData(c, TipiXDataRotatoria, ValoriXDataRotatoria);
        }
        const cad::AcadLine asse(EntitaDi(AssiRami.leg(n)));
        // The box shows whole degrees, read from the line: an angle of 0.8 radians is 45.84
        // degrees and appears as 46. The text enters the stored data at the next store of the leg.
        tbAsseRamo->SetText(QString::number(vb::Round(RadiantiInGradi(asse.Angle()), 0)));
        if (!modifica_) {
            lbSelRamo->SetVisible(false);
            cbAnteprima->SetEnabled(true);
            frmOpzioni->SetVisible(true);
        }
        // This pick may have supplied the last missing axis, so the locked buttons are tested
        // again here.
        VerificaAssiTutti();
        try {
            DocCAD->Automazione().Layers().Item(QStringLiteral("KYKLO_CAD_ANGOLOCONFLITTO")).SetLayerOn(false);
        } catch (const vb::Error& e) {
            traceLog(QStringLiteral("ufKykRami layer: ") + e.Description());
        }
    });
}

// Insert wizard's preview of the current leg alone: store, check, erase the earlier outlines,
// draw, then wait for a click. Because the check comes before the interaction, a refused leg never
// leaves the form.
void ufKykRami::cbAnteprima_Click() {
    const int16_t n = int16_t(RamoCorrente());
    MemorizzaDatiRamo(n);
    if (!ControllaDatiRamo(n)) return;
    // Preview mode holds for the drawing and is taken back after the interaction. An exit added
    // between the two points would have to reset it as well.
    ModoAnteprima = -1;
    CancellaTesti = -1;
    ModoModifica = 0;
    InterazioneCAD(*this, true, true, [&] {
        CancellaRotatoria(NomeProgettoInserimento(), 10, 0);
        ValoriXData[1] = QStringLiteral("Ramo") + QString::number(n);
        DisegnaRamiProtetto(n, *this);
        LayerSpento("KYKLO_CAD_ANGOLOCONFLITTO");
        // When the drawing has reported bad parameters there is nothing to look at, so the form
        // returns without waiting for a click.
        if (!ErroreParametri) AttendiClic();
    });
    ModoAnteprima = 0;
    // The form may have been unloaded during the interaction. If it is still there, the fields are
    // refilled from the stored data, because drawing writes into them.
    if (IsLoaded()) MostraDatiRamo(n);
}

// Every leg drawn on its axis; on the first failure the outlines go and
// the answer is false. The shoulder arcs follow only a full drawing.
bool ufKykRami::DisegnaTuttiIRami() {
    // Removes the outlines in the way of the current wizard. It is used before drawing, so that
    // previews do not pile up, and again after a failure, so that no half roundabout stays behind.
    const auto cancella = [this] {
        if (modifica_)
            CancellaRotatoriaModifica(NomeProgettoModifica(), 10, 0);
        else
            CancellaRotatoria(NomeProgettoInserimento(), 10, 0);
    };
    cancella();
    for (int16_t i = 1; i <= NumRami; ++i) {
        // The modify form never draws a leg on an axis that has gone.
        const bool asse = !modifica_ || AsseDefinito(i) || AsseDaiPunti(i);
        ValoriXData[1] = QStringLiteral("Ramo") + QString::number(i);
        // Three failures end in one flag: no axis, a drawing routine that answers false, and bad
        // parameters reported while drawing. A missing axis skips the drawing call altogether, and
        // the code below needs to test only the flag.
        if (!asse || !DisegnaRamiProtetto(i, *this) || ErroreParametri) {
            ErroreParametri = -1;
            break;
        }
    }
    // The drawing wrote every leg's recomputed radii into this form's fields:
    // they show the current leg's stored data again, so that a later store
    // keeps the measured values.
    MostraDatiRamo(RamoCorrente());
    if (ErroreParametri) {
        ParametriErrati();
        cancella();
        return false;
    }
    // The drawing measured the conflict angles and may have recomputed the
    // radii: the record on the ring carries what was drawn.
    if (modifica_) {
        AggiornaXDataModifica(DatiModifica());
        RicostruisciXData();
    } else {
        CreaXDataRotatoria(DatiInserimento());
    }
    // The record goes onto the circle after the rebuild above, so that the circle carries the
    // values just drawn. Without a circle this is skipped and the drawing still counts as done.
    if (const cad::AcadEntity c = EntitaDi(CerchioRotatoria); !c.IsNothing())
        ScriviXData(c, TipiXDataRotatoria, ValoriXDataRotatoria);
    DisegnaArchiBanchina();
    return true;
}

void ufKykRami::cbAntTOT_Click() { AnteprimaTotaleInsert(); }

// Draws the whole roundabout for the insert wizard and answers true only after a complete drawing.
// Also serves the visibility check, which sets VistaVisibilitaAttiva before calling.
bool ufKykRami::AnteprimaTotaleInsert() {
    Correggi();
    CancellaTesti = 0;
    ModoModifica = 0;
    // Cleared before drawing, because DisegnaTuttiIRami tests the flag after each leg: an old
    // error would make leg 1 fail.
    ErroreParametri = 0;
    if (!ControllaTuttiIRami()) return false;
    // For the visibility view the drawing stays in front, the form hidden.
    const bool vista = VistaVisibilitaAttiva == -1;
    bool disegnata = false;
    InterazioneCAD(
        *this, true, !vista,
        [&] {
            disegnata = DisegnaTuttiIRami();
            // The visibility view does not wait here, since CommandButton3_Click waits for its own
            // click after switching the layers.
            if (disegnata && !vista) AttendiClic();
        },
        !vista);
    return disegnata;
}

// Finishes the insert wizard: check, draw everything, unload the three forms, then restore the
// layers. With a bad leg or a failed drawing it stops before the unloading and the data stay
// available.
void ufKykRami::cbAvanti_Click() {
    Correggi();
    CancellaTesti = 0;
    ModoModifica = 0;
    ErroreParametri = 0;
    if (!ControllaTuttiIRami()) return;
    bool disegnata = false;
    InterazioneCAD(*this, true, true, [&] {
        const cad::AcadApplication app = DocCAD->Automazione().Application();
        // The view is centred on the ring and sized from its outer radius, so a radius of 20 asks
        // for 80. After a successful drawing it changes to the whole drawing.
        app.ZoomCenter({CentroRotatoria.x, CentroRotatoria.y, 0}, 4 * RaggioEsterno);
        disegnata = DisegnaTuttiIRami();
        if (disegnata) app.ZoomExtents();
    });
    if (!disegnata) return; // the form is back, the wizard stays open
    // Unloading runs the wizard's Cancel routine once: CAD window enabled,
    // the initial layer current, every form of the wizard unloaded. Nothing
    // of this form is touched after it.
    FormufKykGen.Unload();
    FormufKykGEN1.Unload();
    FormufKykRami.Unload();
    LayerControlloSpenti();
    LayerInizialeCorrente();
    ScriviPrompt(QStringLiteral("Rotatoria inserita correttamente."), 1);
}

// Leg n's axis drawn again on its stored points, the old one (and its
// label) erased first so that previews never pile up axes.
bool ufKykRami::AsseDaiPunti(int16_t n) {
    CancellaRotatoriaModifica(NomeProgettoModifica(), n, 0);
    try {
        // Success takes two things: the redraw must answer true, and the axis must then be found
        // in the drawing with the expected type.
        return RidisegnaAsseRamo(n, AsseX1Rami.leg(n), AsseY1Rami.leg(n), AsseX2Rami.leg(n), AsseY2Rami.leg(n)) &&
               AsseDefinito(n);
    } catch (const vb::Error& e) {
        // A failed request is answered with false, so the callers treat the leg like any other
        // that could not be drawn, and the error does not leave the loop.
        RichiestaCADFallita(e);
        return false;
    }
}

// Shows the marker of leg n: green when its axis was picked or moved in this run, red when it was
// not.
void ufKykRami::MostraSegnoRamo(int n) {
    const bool ripreso = RamiModificati.leg(n) == -1;
    lbSelRamo->SetForeColor(ripreso ? forms::RGB(0, 192, 0) : forms::RGB(255, 0, 0));
    lbSelRamo->SetCaption(ripreso ? kModificato : kNonModificato);
}

// Modify wizard's preview of the current leg. Unlike the insert version it can restore a missing
// axis from the stored points, and afterwards it writes the record to the ring's circle.
void ufKykRami::AnteprimaModifica() {
    const int16_t n = int16_t(RamoCorrente());
    MemorizzaDatiRamo(n);
    if (!ControllaDatiRamo(n)) return;
    ModoAnteprima = -1;
    CancellaTesti = -1;
    ModoModifica = -1;
    InterazioneCAD(*this, true, true, [&] {
        CancellaRotatoriaModifica(NomeProgettoModifica(), 10, 0);
        // A leg picked again keeps its axis while it is in the drawing; any
        // other is drawn on its stored points, never on an erased axis.
        const bool ripreso = lbSelRamo->Caption() != kNonModificato && AsseDefinito(n);
        const bool asse = ripreso || AsseDaiPunti(n);
        ValoriXData[1] = QStringLiteral("Ramo") + QString::number(n);
        if (!asse || !DisegnaRamiProtetto(n, *this) || ErroreParametri) {
            // A missing axis or a failed drawing call sets the same flag that the drawing uses for
            // bad parameters, so the test before the click covers all three cases.
            ErroreParametri = -1;
            // A leg whose axis came from the stored points is reported and erased, and the preview
            // ends here. An axis picked again is the user's own work and is kept: the code runs
            // on, and the flag skips the wait.
            if (!ripreso) {
                MsgBox(QStringLiteral("[Ramo %1]:Parametri errati!").arg(n), vbExclamation | vbSystemModal,
                       kTitoloInformazione);
                CancellaRotatoriaModifica(NomeProgettoModifica(), n, 0);
                Rigenera();
                return;
            }
        }
        RicostruisciXData();
        const cad::AcadEntity c = EntitaDi(CerchioRotatoria);
        if (!c.IsNothing()) ScriviXData(c, TipiXDataRotatoria, ValoriXDataRotatoria);
        LayerSpento("KYKLO_CAD_ANGOLOCONFLITTO");
        if (!ErroreParametri) AttendiClic();
    });
    // Both modes are switched off after the interaction, whichever way the drawing ended, so the
    // next drawing does not run as a preview.
    ModoAnteprima = 0;
    ModoModifica = 0;
    if (IsLoaded()) MostraDatiRamo(n);
}

// Draws the whole roundabout for the modify wizard and, when FineModifica is -1, also closes the
// wizard. True means a complete drawing. After a finish the form is already unloaded, so a caller
// must test IsLoaded before using its controls.
bool ufKykRami::AnteprimaTotaleRami() {
    Correggi();
    // Enabled in advance and taken back below when a leg cannot be drawn.
    cbAvanti->SetEnabled(true);
    ModoModifica = -1;
    CancellaTesti = -1;
    ErroreParametri = 0;
    const int16_t corrente = int16_t(RamoCorrente());
    // A changed flare length: the leg and its axis are drawn afresh.
    const bool svasatura = !(Valore(tbLungSvasatura) == LungSvasaturaRami.leg(corrente));
    // This call stores the fields, which is why the flare length was compared before it:
    // afterwards the field and the stored value would be equal and the change would go unseen.
    if (!ControllaTuttiIRami()) {
        ModoModifica = 0;
        return false;
    }
    const bool vista = VistaVisibilitaAttiva == -1;
    int16_t fallito = 0;
    bool disegnata = false, fine = false;
    InterazioneCAD(
        *this, true, !vista,
        [&] {
            // Erasing the current leg here removes its axis, so the loop finds none for it and
            // draws one from the stored points, even if the leg had been picked again.
            if (svasatura) CancellaRotatoriaModifica(NomeProgettoModifica(), corrente, 0);
            CancellaRotatoriaModifica(NomeProgettoModifica(), 10, 0);
            for (int16_t i = 1; i <= NumRami && i <= kMaxRami; ++i) {
                // A picked axis is kept while it exists. In all other cases the stored points
                // decide, and AsseDaiPunti erases the old line before it draws the new one.
                const bool asse = (RamiModificati.leg(i) == -1 && AsseDefinito(i)) || AsseDaiPunti(i);
                ValoriXData[1] = QStringLiteral("Ramo") + QString::number(i);
                if (!asse || !DisegnaRamiProtetto(i, *this) || ErroreParametri) {
                    ErroreParametri = -1;
                    // The failed leg's number is kept for after the interaction, when the form
                    // moves to that leg.
                    fallito = i;
                    MsgBox(QStringLiteral("[Ramo %1]: Parametri errati!").arg(i), vbExclamation | vbSystemModal,
                           kTitoloInformazione);
                    CancellaRotatoriaModifica(NomeProgettoModifica(), i, 0);
                    Rigenera();
                    return; // neither the other legs nor the shoulder arcs
                }
                // The data are updated after each leg, when its drawing has set the measured
                // values, and not once at the end as in DisegnaTuttiIRami.
                AggiornaXDataModifica(DatiModifica());
                RicostruisciXData();
            }
            // Reached only when each leg was drawn. After a failure the lambda has already
            // returned, so this method leaves the record on the circle as it was.
            const cad::AcadEntity c = EntitaDi(CerchioRotatoria);
            if (!c.IsNothing()) ScriviXData(c, TipiXDataRotatoria, ValoriXDataRotatoria);
            VerificaAssiTutti();
            DisegnaArchiBanchina();
            disegnata = true;
            // The finish first: a roundabout picked on its backup is finished too.
            if (FineModifica == -1) {
                fine = true;
                return;
            }
            if (ModificaDaBackup == -1) return;
            if (!vista) AttendiClic();
        },
        !vista);
    // The closing work stands outside the lambda, so that the interaction with this form has ended
    // before the form is unloaded.
    if (fine) {
        // The wizard ends as its Cancel ends it; nothing of this form is
        // touched after the unload.
        LayerControlloSpenti();
        try {
            DocCAD->Automazione().Application().ZoomExtents();
        } catch (const vb::Error& e) {
            traceLog(QStringLiteral("ufKykRami zoom: ") + e.Description());
        }
        // The form came back from the drawing (its activation cleared the
        // flag): the Cancel routine must still know this is the finish.
        FineModifica = -1;
        // The changes are concluded while the form still exists; unloading it then runs the
        // closing handler. The finish flag is cleared after both, because the cancel routine reads
        // it.
        ConcludiModifica();
        FormufKykRami_MODIFICA.Unload();
        FineModifica = 0;
        return true;
    }
    if (fallito) {
        // The finish stays closed until another total preview succeeds or VerificaAssiTutti opens
        // it again. The form moves to the failed leg, so that its fields can be corrected.
        cbAvanti->SetEnabled(false);
        lbRamoNum->SetCaption(QString::number(fallito));
        MostraDatiRamo(fallito);
        Correggi();
        MostraSegnoRamo(fallito);
    } else {
        // The fields show what was drawn (the legs' recomputed radii and
        // measured conflict angles), never the last drawn leg's radii.
        MostraDatiRamo(RamoCorrente());
    }
    // The axis options become reachable after the first total preview that got past the checks,
    // even if a leg then failed to draw.
    labelMaskOpzRamo->SetVisible(false);
    ModoModifica = 0;
    return disegnata;
}

// The modify wizard's finish is a total preview with the finish flag set, so it passes the same
// checks and draws in the same way as a preview.
void ufKykRami::FineModificaClick() {
    FineModifica = -1;
    ModoModifica = -1;
    // A finish that did not happen (a leg refused or not drawn) leaves no
    // finish pending for the next preview or for Annulla.
    if (!AnteprimaTotaleRami()) FineModifica = 0;
    // These steps run after a success as well as after a failure. After a success the form is
    // already unloaded, so no control may be used from here on.
    LayerControlloSpenti();
    LayerInizialeCorrente();
    ModoModifica = 0;
}

// Gathers what the save and the link to the calculation program need from this form: its dialog, a
// check that stores first, the title and a way to close it. The callbacks that capture this are
// valid only while the form is loaded.
FormRamiCollegamento ufKykRami::Collegamento() {
    FormRamiCollegamento c;
    c.modifica = modifica_;
    c.owner = this;
    c.dialogo = CommonDialog1;
    c.memorizzaEControlla = [this] { return ControllaTuttiIRami(); };
    c.titolo = [this](const QString& nome) { SetCaption(TitoloFase3(modifica_, nome)); };
    // The closing callback takes a copy of the flag instead of this, because it ends the very form
    // that created it.
    const bool m = modifica_;
    c.chiudi = [m] {
        if (m)
            FormufKykRami_MODIFICA.Unload();
        else
            FormufKykRami.Unload();
    };
    return c;
}

void ufKykRami::btSalva_Click() { SalvaDatiRami(Collegamento()); }

// The form may be unloaded by the link: nothing of it is touched after.
void ufKykRami::cmdLinkKYKLO_Click() { CollegaKyklo(Collegamento()); }

// Tilts or rotates the current leg's axis by one step; segno gives the direction and txtStepAngolo
// the size in degrees.
void ufKykRami::PassoAsse(bool rotazione, const QString& segno) {
    // Takes away the help pictures that InfoOpzione may have left on the two parameter pages.
    CaricaImmagineWizard(*ImageRami1, QStringLiteral("vuota.gif"));
    CaricaImmagineWizard(*ImageRami2, QStringLiteral("vuota.gif"));
    const int16_t n = int16_t(RamoCorrente());
    const double v = Valore(txtStepAngolo);
    // An unreadable step counts as 5 degrees, the value the box starts with.
    const double passo = std::isfinite(v) ? v : 5;
    InterazioneCAD(*this, true, false, [&] {
        if (rotazione)
            VariaRotazioneRamo(*this, n, segno, passo);
        else
            VariaAngoloRamo(*this, n, segno, passo);
        if (!ErroreParametri) AttendiClic();
        if (modifica_) {
            RamiModificati.leg(n) = -1;
            lbSelRamo->SetForeColor(forms::RGB(0, 192, 0));
            lbSelRamo->SetCaption(kModificato);
        }
        MostraDatiRamo(n);
        // The stored data can still hold the angle from before the step, so the box is filled
        // again from the line itself. Without an axis the stored text stays.
        if (AsseDefinito(n)) {
            const cad::AcadLine asse(EntitaDi(AssiRami.leg(n)));
            tbAsseRamo->SetText(QString::number(vb::Round(RadiantiInGradi(asse.Angle()), 0)));
        }
        // In the insert wizard a rotation also rewrites the record on the ring's circle; a tilt
        // does not do so here.
        if (!modifica_ && rotazione) {
            const cad::AcadEntity c = EntitaDi(CerchioRotatoria);
            if (!c.IsNothing()) ScriviXData(c, TipiXDataRotatoria, ValoriXDataRotatoria);
        }
    });
}

// Locks or unlocks manual input of the conflict angle. Unlocking warns that the calculated value
// is about to be overridden; locking again keeps the text in the box and asks nothing.
void ufKykRami::BloccoAngoloConflitto() {
    // The field's availability is the lock: either button toggles it.
    if (tbAngoloConflitto->isEnabled()) {
        tbAngoloConflitto->SetEnabled(false);
        cmdBLOCCA->SetVisible(true);
        cmdSBLOCCA->SetVisible(false);
        return;
    }
    tbAngoloConflitto->SetEnabled(true);
    cmdBLOCCA->SetVisible(false);
    cmdSBLOCCA->SetVisible(true);
    MsgBox(QStringLiteral("Attenzione! Il valore dell'angolo di conflitto calcolato da KykloCAD sta per essere "
                          "modificato manualmente.") +
               QChar(10) +
               QStringLiteral("Scelta sconsigliata! La verifica prestazionale potrebbe essere compromessa."),
           vbCritical | vbOKOnly | vbSystemModal);
}

// Shows or hides the deflection controls with the check box. It does not enable them: without all
// the axes the buttons appear but stay grey.
void ufKykRami::CheckBoxDM_Click() {
    const bool v = CheckBoxDM->Value() != 0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{FrameDM, ImageKykDM, tbControlloDMBETA,
                                                                    tbControlloDMBETATot, cbSuggerimento, CheckBoxFVAL})
        c->SetVisible(v);
}

// Fits the axis row to the page: pages 0 and 1 hold parameters and show it, pages 2 and 3 hold
// checks and show labelMASK in its place. Other page numbers are ignored.
void ufKykRami::MultiPage1_Click() {
    const int pagina = MultiPage1->Value();
    if (pagina < 0 || pagina > 3) return;
    const bool parametri = pagina <= 1;
    for (forms::Control* c : std::initializer_list<forms::Control*>{Label22, tbAsseRamo, Label23, cbAsseRamo})
        c->SetVisible(parametri);
    // The insert form offers the axis options only for a leg with an axis,
    // as the arrows do.
    frmOpzioni->SetVisible(parametri && (modifica_ || AsseDefinito(RamoCorrente())));
    labelMASK->SetVisible(!parametri);
}

// One call of the beta drawing with this form; what it cannot do is told
// for the leg and the check goes on.
void ufKykRami::ChiamaBeta(int16_t modo, int ramo) {
    FormBeta f;
    f.CheckBoxDM = CheckBoxDM;
    const ufKykGen* g = modifica_ ? static_cast<ufKykGen*>(FormufKykGen_MODIFICA.Peek()) : FormufKykGen.Peek();
    // Null when the step 1 form of this wizard is not loaded.
    f.tbNomeProg = g ? g->tbNomeProg : nullptr;
    f.lbRamoNum = lbRamoNum;
    f.cBoxBeta = cBoxBeta;
    f.ProprietarioTabella = this;
    f.Modifica = modifica_;
    try {
        DisegnaBeta(modo, f);
    } catch (const vb::Error& e) {
        // A lost host or a missing answer would make the following calls fail too, so these two go
        // up to the interaction. Any other error is told with its leg number, and a total check
        // continues with the next pair.
        if (e.Number() == cad::err::kHostLost || e.Number() == cad::err::kNoAnswer) throw;
        MsgBox(QStringLiteral("[Ramo ") + QString::number(ramo) + QStringLiteral("]: ") + e.Description(),
               vbExclamation | vbSystemModal, kTitoloInformazione);
    }
}

// Checks the deflection between the current leg and the exit chosen in the list. All legs are
// drawn first, and without a complete drawing the check is not called.
void ufKykRami::tbControlloDMBETA_Click() {
    Correggi();
    ErroreParametri = 0;
    if (modifica_) FineModifica = 0;
    if (!ControllaTuttiIRami()) return;
    InterazioneCAD(*this, true, true, [&] {
        if (DisegnaTuttiIRami()) ChiamaBeta(1, RamoCorrente());
    });
}

// Checks each entry against each other leg. Four legs give 4 x 3 = 12 calls, from entry 1 with
// exit 2 to entry 4 with exit 3.
void ufKykRami::tbControlloDMBETATot_Click() {
    ErroreParametri = 0;
    if (modifica_) FineModifica = 0;
    // Taken before the check, which can move the form to a bad leg. After the walk the form goes
    // back to this leg and to the exit position noted below.
    const int c0 = RamoCorrente();
    if (!ControllaTuttiIRami()) return;
    const int p0 = cBoxBeta->ListIndex();
    InterazioneCAD(*this, true, true, [&] {
        if (!DisegnaTuttiIRami()) return;
        // The beta drawing knows the walk's first and last pair by the
        // current leg and the list position: entry 1 to exit 2 first, entry
        // NumRami to exit NumRami-1 last.
        for (int c = 1; c <= NumRami; ++c) {
            lbRamoNum->SetCaption(QString::number(c));
            MostraDatiRamo(c);
            Correggi();
            // The exit stored here is the leg's own, just restored by MostraDatiRamo. The
            // positions set in the inner loop are never stored, because the next leg's data
            // replace them first.
            MemorizzaDatiRamo(c);
            if (!ControllaDatiRamo(c)) return;
            for (int j = 1; j <= NumRami; ++j) {
                // The leg itself is no valid exit, and cBoxBeta_Change would set the list back to
                // the prompt.
                if (j == c) continue;
                cBoxBeta->SetListIndex(j);
                ChiamaBeta(3, c);
            }
        }
        lbRamoNum->SetCaption(QString::number(c0));
        MostraDatiRamo(c0);
        cBoxBeta->SetListIndex(p0);
    });
}

// Shows the visibility check in two passes: the total preview draws the roundabout without waiting
// for a click, then a second interaction turns on the visibility layer and waits.
void ufKykRami::CommandButton3_Click() {
    VistaVisibilitaAttiva = -1;
    if (modifica_)
        AnteprimaTotaleRami();
    else
        AnteprimaTotaleInsert();
    // The preview can end with the form unloaded, and then there is nothing left to show. The flag
    // is cleared on this way out too, so that later previews wait for their click again.
    if (!IsLoaded()) {
        VistaVisibilitaAttiva = 0;
        return;
    }
    InterazioneCAD(*this, true, true, [&] {
        LayerAcceso("KYKLO_CAD_VISIBILITA", true);
        LayerSpento("KYKLO_CAD_ANGOLOCONFLITTO");
        LayerSpento("KYKLO_CAD_ANGOLOBETA");
        Rigenera();
        if (!ErroreParametri) AttendiClic();
    });
    // Leaves the visibility and conflict-angle layers off and the beta layer on, whatever happened
    // during the view.
    LayerSpento("KYKLO_CAD_VISIBILITA");
    LayerSpento("KYKLO_CAD_ANGOLOCONFLITTO");
    LayerAcceso("KYKLO_CAD_ANGOLOBETA", true);
    VistaVisibilitaAttiva = 0;
}

// Hands over to the registered guidance tool when there is one; the message below is the fallback.
void ufKykRami::cbSuggerimento_Click() {
    if (StrumentiRegistrati().indicazioniProg) {
        StrumentiRegistrati().indicazioniProg(*this);
        return;
    }
    // The guidance of the drawing tools, shown over this form.
    const QChar lf(10);
    MsgBox(QStringLiteral("In caso di angolo \"Beta\" < 45° procedere con una o più delle seguenti operazioni:") + lf +
               lf + QStringLiteral(" - Ridurre Larghezza isola") + lf + QStringLiteral(" - Ridurre Raggio Ingresso") +
               lf + QStringLiteral(" - Aumentare Diametro esterno") + lf +
               QStringLiteral(" - Aumentare Larghezza fascia valicabile") + lf +
               QStringLiteral(" - Ridurre Raggio Uscita") + lf +
               QStringLiteral(" - Creare fascia vlicabile \"fittizia\""),
           vbInformation | vbOKOnly, kProgramma);
}

void ufKykRami::cbDM_Click() { MostraTabellaDM(*this); }

// Loads the option's help picture on both parameter pages, since either may be in front: option 1
// gives R1.gif. PassoAsse clears it at the next step.
void ufKykRami::InfoOpzione(int quale) {
    const QString file = QStringLiteral("R%1.gif").arg(quale);
    CaricaImmagineWizard(*ImageRami1, file);
    CaricaImmagineWizard(*ImageRami2, file);
}

// Entry from the ring step: the form opens on leg 1 with its stored data and with the diameter
// read from the ring form. It is shown modeless, so the call returns while the form stays open.
void ufKykRami::MostraDaAnello() {
    const ufKykGEN1& anello = FormAnello(modifica_);
    const int n = 1;
    tbDenominazione->SetText(DescrRami.leg(n));
    MostraDatiRamo(n);
    tbDiametroKyk->SetText(anello.tbDi->Text());
    lbRamoNum->SetCaption(QStringLiteral("1"));
    Show(forms::vbModeless);
}

} // namespace kyklocad
