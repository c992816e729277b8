/*
 * Runs the first step of the roundabout wizard, where the leg count, the place, the project name
 * and the leg names are entered. The leg count drives the form: changing it keeps it within 3 to
 * 7, enables the matching name boxes and swaps the picture. Next checks the name, stores the data
 * in the global leg and roundabout records, erases the project's earlier ring and opens the ring
 * step. The modify form fills itself from existing data, locks count and name, and leaves the
 * erasing to the ring step.
 */
#include "cad/wizard/ufKykGen.h"
#include "cad/wizard/ModificaRotatoria.h"
#include "cad/wizard/PosizioneForm.h"
#include "cad/wizard/ufKykRami.h"

#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/session/KykloCAD_Documenti.h"
#include "cad/session/KykloCAD_Progetto.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"
#include "cad/wizard/FaseWizard.h"
#include "cad/wizard/ProgettoWizard.h"
#include "cad/wizard/RegoleCampi.h"
#include "cad/wizard/ufKykGEN1.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vbnum.h"
#include "platform/system/waits.h"

namespace kyklocad {

forms::FormRef<ufKykGen> FormufKykGen;
forms::FormRef<ufKykGen_MODIFICA> FormufKykGen_MODIFICA;

ufKykGen& FormGenerale(bool modifica) {
    return modifica ? static_cast<ufKykGen&>(FormufKykGen_MODIFICA.Get()) : FormufKykGen.Get();
}

namespace {

const QString kProgramma = QStringLiteral("KykloCAD") + u' ' + QStringLiteral("2014");
// Not in an application name, a text of the drawing or a file name.
const QString kCaratteriVietati = QStringLiteral("<>/\\\":;?*|=`");

} // namespace

// An empty name passes, since there is no character to refuse; NomeAccettato turns blank names
// away beforehand. Control characters are those below 32 and 127. "Nodo A/B" fails because of the
// slash.
bool NomeProgettoValido(const QString& nome) {
    if (nome.size() > kMaxNomeProgetto) return false;
    for (QChar c : nome)
        if (c.unicode() < 32 || c.unicode() == 127 || kCaratteriVietati.contains(c)) return false;
    return true;
}

// Searches the circles of model space for one that carries this project's record. It returns false
// when there is no document and also when the search fails with a vb::Error, so false means that
// nothing was found, not that the drawing was searched to the end.
bool RotatoriaGiaDisegnata(const QString& nomeProgetto) {
    if (!DocCAD) return false;
    const cad::AcadDocument doc = DocCAD->Automazione();
    if (doc.IsNothing()) return false;
    // Must match, prefix and spaces included, the application name that SalvaDatiGenerali builds
    // from the same box; otherwise the record would not be found.
    const QString app = QStringLiteral("KykloCAD - ") + nomeProgetto;
    try {
        // The ring this run drew (an erased one matches nothing).
        QString nostro;
        // A failure here is contained: the handle stays empty, no circle is left out, and the
        // search still runs.
        try {
            if (const cad::AcadEntity c = EntitaDi(CerchioEsterno); !c.IsNothing()) nostro = c.Handle();
        } catch (const vb::Error&) {
        }
        for (const cad::AcadEntity& e : doc.ModelSpace().Items()) {
            if (e.ObjectName().compare(QStringLiteral("AcDbCircle"), Qt::CaseInsensitive) != 0) continue;
            // Backups are never erased by the new roundabout.
            if (e.Layer().compare(QStringLiteral("KYKLO_CAD_BAK"), Qt::CaseInsensitive) == 0) continue;
            // Without this test, going back to step 1 and pressing Next again would warn about the
            // ring this same run has drawn.
            if (!nostro.isEmpty() && e.Handle() == nostro) continue;
            std::vector<int16_t> tipi;
            std::vector<QVariant> valori;
            LeggiXData(e, app, tipi, valori);
            // UltimaVocePerRami gives an index, so one is added to compare it with a size. Three
            // is the lowest leg count the form accepts, so a shorter list cannot be a full record,
            // and neither can the empty one of a circle without this project's data.
            if (int(valori.size()) >= UltimaVocePerRami(3) + 1) return true;
        }
    } catch (const vb::Error&) {
        return false;
    }
    return false;
}

ufKykGen::ufKykGen() : ufKykGen(QStringLiteral("ufKykGen")) {}

ufKykGen_MODIFICA::ufKykGen_MODIFICA() : ufKykGen(QStringLiteral("ufKykGen_MODIFICA")) {}

ufKykGen::ufKykGen(const QString& name) : Form(name) {
    // The leg step joins the ring step the first time a wizard opens.
    if (!CollegamentoFaseRami(false).form) CollegaFaseRami();
    // The name's suffix sets the mode, which the rest of the constructor and the handlers rely on.
    modifica_ = name.endsWith(QStringLiteral("_MODIFICA"));
    SetClientSize(8580, 6060);

    FrameDati = new forms::Frame(this, QStringLiteral("FrameDati"), QStringLiteral(" Dati - Generali "));
    FrameDati->Move(120, 60, 4980, 2520);
    // The label is passed as a reference to the member pointer, so the helper fills in the member
    // itself.
    auto riga = [this](forms::Label*& l, const char* nomeLabel, const char* testo, int top) {
        l = new forms::Label(FrameDati, QString::fromUtf8(nomeLabel), QString::fromUtf8(testo));
        l->Move(180, top + 45, 2220, 255);
    };
    // The container is a parameter because both frames use this helper.
    auto campo = [](QWidget* c, const char* nome, int left, int top, int width) {
        auto* t = new forms::TextBox(c, QString::fromUtf8(nome));
        t->Move(left, top, width, 315);
        return t;
    };
    riga(Label1, "Label1", "Numero rami interferenti", 360);
    tbNumRami = campo(FrameDati, "tbNumRami", 2460, 360, 540);
    tbNumRami->SetText(QStringLiteral("3"));
    SelRami = new forms::SpinButton(FrameDati, QStringLiteral("SelRami"));
    SelRami->Move(3030, 360, 255, 315);
    SelRami->SetToolTipText(QStringLiteral("Definisce il numero di rami della rotatoria"));
    riga(Label2, "Label2", "Locatità", 900);
    tbLocalità = campo(FrameDati, "tbLocalità", 2460, 900, 2340);
    tbLocalità->SetToolTipText(QStringLiteral("Località "));
    riga(Label3, "Label3", "Comune", 1440);
    tbComune = campo(FrameDati, "tbComune", 2460, 1440, 2340);
    tbComune->SetText(QStringLiteral("Comune di"));
    tbComune->SetToolTipText(QStringLiteral(" Comune "));
    riga(label4, "label4", "Nome progetto", 1980);
    tbNomeProg = campo(FrameDati, "tbNomeProg", 2460, 1980, 2340);
    tbNomeProg->SetText(QStringLiteral("Progetto_"));
    tbNomeProg->SetToolTipText(QStringLiteral(" Nome del progetto "));
    tbNomeProg->SetMaxLength(kMaxNomeProgetto);

    ImageKyk = new forms::Image(this, QStringLiteral("ImageKyk"));
    ImageKyk->Move(5220, 120, 3240, 2460);
    ImageKyk->SetStretch(true);
    ImageKyk->SetToolTipText(QStringLiteral("Schema funzionale rotatoria"));

    FrameToponomastica =
        new forms::Frame(this, QStringLiteral("FrameToponomastica"), QStringLiteral(" Toponomastica rotatoria "));
    FrameToponomastica->Move(120, 2700, 8340, 2520);
    // Holds the addresses of the seven separately named members, so that the loop below can assign
    // them by index.
    std::array<forms::TextBox**, 7> caselle = {&tbDescrRamo1, &tbDescrRamo2, &tbDescrRamo3, &tbDescrRamo4,
                                               &tbDescrRamo5, &tbDescrRamo6, &tbDescrRamo7};
    for (int i = 0; i < 7; ++i) {
        const QChar lettera(u'A' + i);
        // Four legs go in the left column and three in the right. For i = 5, leg F, the column is
        // 1, the top is 360 + 510 * 1 = 870 and the left edge is 180 + 4140 = 4320.
        const int colonna = i < 4 ? 0 : 1, top = 360 + 510 * (i < 4 ? i : i - 4);
        const int left = 180 + colonna * 4140;
        lbRamo[std::size_t(i)] = new forms::Label(FrameToponomastica, QStringLiteral("lbRamo%1").arg(i + 1),
                                                  QStringLiteral("Ingresso ") + lettera);
        lbRamo[std::size_t(i)]->Move(left, top + 45, 1080, 255);
        lbRamo[std::size_t(i)]->SetForeColor(forms::vbInfoText);
        // The temporary byte array lives until the end of this full expression, long enough for
        // the helper to copy the name out of the pointer.
        auto* t = campo(FrameToponomastica, QStringLiteral("tbDescrRamo%1").arg(i + 1).toUtf8().constData(),
                        left + 1140, top, 2700);
        t->SetText(QStringLiteral("Ramo ") + lettera);
        t->SetToolTipText(QStringLiteral(" Toponomastica ingresso ") + lettera + u' ');
        *caselle[std::size_t(i)] = t;
    }

    cbCaricaDati = new forms::CommandButton(this, QStringLiteral("cbCaricaDati"), QStringLiteral("Carica dati"));
    cbCaricaDati->Move(120, 5400, 1500, 435);
    cbCaricaDati->SetToolTipText(
        QStringLiteral(" Consente il caricamento dei dati da una rotatoria esistente su file "));
    cbHelp = new forms::CommandButton(this, QStringLiteral("cbHelp"), QStringLiteral("?"));
    cbHelp->Move(4260, 5400, 495, 435);
    cbHelp->SetToolTipText(QStringLiteral(" Avvia la guida KykloCAD in formato PDF "));
    cbAnnulla = new forms::CommandButton(this, QStringLiteral("cbAnnulla"), QStringLiteral("Annulla"));
    cbAnnulla->Move(4860, 5400, 1500, 435);
    cbAnnulla->SetToolTipText(QStringLiteral(" Chiude l'applicazione "));
    cbAvanti = new forms::CommandButton(this, QStringLiteral("cbAvanti"), QStringLiteral("Avanti >"));
    cbAvanti->Move(6960, 5400, 1500, 435);
    cbAvanti->SetToolTipText(QStringLiteral(" Passa alla sezione successiva "));
    CommonDialog1 = new forms::CommonDialog(this);

    // The count and the name identify the roundabout already drawn, so the modify form shows them
    // without letting them change.
    if (modifica_) {
        tbNumRami->SetEnabled(false);
        SelRami->SetEnabled(false);
        tbNomeProg->SetEnabled(false);
        cbCaricaDati->SetEnabled(false);
    }

    // Connected after the default "3" has been written, so building the form does not run the
    // handler, which needs the name boxes and the picture to exist.
    connect(tbNumRami, &forms::Control::Change, this, [this] { tbNumRami_Change(); });
    // The count's own rule keeps the result within 3..7.
    connect(SelRami, &forms::SpinButton::SpinUp, this,
            [this] { tbNumRami->SetText(QString::number(int(vb::Val(tbNumRami->Text())) + 1)); });
    // At "3" this writes "2", and the change handler puts "3" back; in the same way "8" returns to
    // "7". An empty box counts as 0 and also ends up at 3.
    connect(SelRami, &forms::SpinButton::SpinDown, this,
            [this] { tbNumRami->SetText(QString::number(int(vb::Val(tbNumRami->Text())) - 1)); });
    connect(tbNomeProg, &forms::Control::KeyUp, this, [this](int&, int) { AggiornaTitolo(); });
    connect(cbAvanti, &forms::Control::Click, this, [this] { cbAvanti_Click(); });
    connect(cbAnnulla, &forms::Control::Click, this, [this] { cbAnnulla_Click(); });
    connect(cbCaricaDati, &forms::Control::Click, this, [this] { cbCaricaDati_Click(); });
    connect(cbHelp, &forms::Control::Click, this, [this] { cbHelp_Click(); });
}

// Legs count from 1. Outside 1 to 7 the result is null, so a caller with an unchecked number must
// test it.
forms::TextBox* ufKykGen::tbDescrRamo(int n) const {
    const std::array<forms::TextBox*, 7> t = {tbDescrRamo1, tbDescrRamo2, tbDescrRamo3, tbDescrRamo4,
                                              tbDescrRamo5, tbDescrRamo6, tbDescrRamo7};
    return n >= 1 && n <= 7 ? t[std::size_t(n - 1)] : nullptr;
}

void ufKykGen::AggiornaTitolo() {
    if (modifica_)
        SetCaption(kProgramma + QStringLiteral(" - Modifica rotatoria  FASE 1 di 3  [") + tbNomeProg->Text() + u']');
    else
        SetCaption(kProgramma + QStringLiteral(" - Disegno assistito rotatorie   FASE 1 di 3  [") + tbNomeProg->Text() +
                   QStringLiteral(".kyk]"));
}

// The default count raised no change event, so the name boxes are set up here by an explicit
// AbilitaRami. In the modify form this comes after the data has been read, because it works from
// the count then in the box. CaricaDatiModifica may be empty and is tested before the call.
void ufKykGen::OnInitialize() {
    if (!modifica_) {
        ProgettoNuovo = -1;
        InizializzaNuovoProgetto();
        AbilitaRami();
        PreparaLayer();
    } else {
        LeggiDatiFileKYK_MODIFICA();
        if (CaricaDatiModifica) CaricaDatiModifica();
        AbilitaRami();
        ContrLayerZentrik();
    }
    AggiornaTitolo();
    PosizionaAccantoAlDisegno(*this);
}

void ufKykGen::OnActivate() { SetOnTop(true); }

// The test keeps a close that is already part of a cancellation from starting another one.
void ufKykGen::OnQueryClose(int&, int) {
    if (!AnnullamentoInCorso(modifica_)) AnnullaWizard(1, modifica_);
}

// Text that cannot be parsed, such as an empty box, is left alone so that the user can go on
// typing. A number outside the range is replaced at once: "12" becomes "7" and "1" becomes "3".
void ufKykGen::tbNumRami_Change() {
    const std::optional<double> n = [this]() -> std::optional<double> {
        double d = 0;
        if (vb::TryParse(tbNumRami->Text().trimmed(), d, vb::ParseMode::DotOrComma)) return d;
        return std::nullopt;
    }();
    // The box sets itself without raising this again: go on with the new text.
    if (n && *n > 7)
        tbNumRami->SetText(QStringLiteral("7"));
    else if (n && *n < 3)
        tbNumRami->SetText(QStringLiteral("3"));
    AbilitaRami();
    // A change of the count sets up the new project again; the modify form must not do this, as it
    // holds data that was read in.
    if (!modifica_) InizializzaNuovoProgetto();
}

void ufKykGen::AbilitaRami() {
    const QString t = tbNumRami->Text();
    // Accepts a single digit from 3 to 7 and otherwise leaves the boxes as they were. "3.5" passes
    // the limits in tbNumRami_Change but stops here because of its length, and Next later resets
    // it to 3.
    if (t.size() != 1 || t[0] < u'3' || t[0] > u'7') return;
    const int n = t[0].digitValue();
    // Starts at 3 because legs A and B exist with any accepted count and stay enabled. With "5",
    // legs 3 to 5 are enabled, 6 and 7 are greyed, and the picture is "_5_.gif".
    for (int i = 3; i <= 7; ++i) {
        const bool attivo = i <= n;
        tbDescrRamo(i)->SetEnabled(attivo);
        tbDescrRamo(i)->SetBackColor(attivo ? forms::vbWindowBackground : forms::vbGrayText);
        lbRamo[std::size_t(i - 1)]->SetForeColor(attivo ? forms::vbInfoText : forms::vbGrayText);
    }
    CaricaImmagineWizard(*ImageKyk, QStringLiteral("_") + t + QStringLiteral("_.gif"));
}

// Group code 1001 holds the application name and must open the extended data; 1000 marks a plain
// string. The globals are filled first, and the roundabout record is built or updated last.
void ufKykGen::SalvaDatiGenerali() {
    TipiXDataRamo[0] = 1001;
    ValoriXDataRamo[0] = QStringLiteral("KykloCAD - ") + tbNomeProg->Text();
    TipiXDataRamo[1] = 1000;
    ValoriXDataRamo[1] = QStringLiteral("R");
    NumRami = int16_t(vb::CInt(vb::Val(tbNumRami->Text())));
    // All seven names are stored, including those of disabled boxes, each with its letter in
    // front: leg 1 with "Ramo A" becomes "A - Ramo A".
    for (int i = 1; i <= 7; ++i)
        DescrRami.leg(i) = QString(QChar(u'A' + i - 1)) + QStringLiteral(" - ") + tbDescrRamo(i)->Text();
    if (modifica_)
        AggiornaXDataModifica(DatiModifica());
    else
        CreaXDataRotatoria(DatiInserimento());
}

// The tests go from cheap to costly: the drawing is searched only for a name that is already
// filled in and valid. Each refusal has told or asked the user before returning false.
bool ufKykGen::NomeAccettato() {
    const QString nome = tbNomeProg->Text();
    if (nome.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Il campo Nome Progetto è obbligatorio!"), vbExclamation | vbSystemModal,
               kTitoloInformazione);
        return false;
    }
    if (!NomeProgettoValido(nome)) {
        MsgBox(QStringLiteral("Il nome del progetto non può superare i %1 caratteri né contenere i caratteri "
                              "< > / \\ \" : ; ? * | = `")
                   .arg(kMaxNomeProgetto),
               vbExclamation | vbSystemModal, kTitoloInformazione);
        return false;
    }
    if (RotatoriaGiaDisegnata(nome)) {
        const int r = MsgBox(QStringLiteral("Attenzione! Nel disegno è già presente una rotatoria del progetto '") +
                                 nome + QStringLiteral("'.") + QStringLiteral("\r\r") +
                                 QStringLiteral("Proseguendo, la rotatoria esistente sarà cancellata dal disegno.") +
                                 QStringLiteral("\r\r") + QStringLiteral("Procedere ugualmente?"),
                             vbYesNo | vbExclamation | vbSystemModal | vbDefaultButton2, kTitoloInformazione);
        // No is the default button, and any answer but Yes keeps the existing roundabout.
        if (r != vbYes) return false;
    }
    return true;
}

void ufKykGen::cbAvanti_Click() {
    if (!modifica_) {
        if (!NomeAccettato()) return;
        // A count the spin or the box left outside 3..7 cannot be stored.
        const double n = vb::Val(tbNumRami->Text());
        // Corrected in the box itself, because SalvaDatiGenerali reads the count from there. The
        // last comparison catches fractions: 3.5 differs from int(3.5) = 3, so the box is set to
        // "3".
        if (n < 3 || n > 7 || n != double(int(n))) tbNumRami->SetText(QStringLiteral("3"));
        SalvaDatiGenerali();
        Hide();
        try {
            // A failed erase is passed over, so the ring step opens even when there was nothing to
            // remove.
            CancellaRotatoria(NomeProgettoInserimento(), 9, 0);
        } catch (const vb::Error&) {
        }
        // Lets the pending window events run, the hiding of this form among them, before the next
        // form is shown.
        DoEvents();
        FormufKykGEN1.Get().Show(forms::vbModeless);
    } else {
        // No name check here, since the name box is locked, and no erase either: the ring step
        // does that when it redraws.
        SalvaDatiGenerali();
        Hide();
        DoEvents();
        FormufKykGEN1_MODIFICA.Get().Show(forms::vbModeless);
    }
}

void ufKykGen::cbAnnulla_Click() { AnnullaWizard(1, modifica_); }

void ufKykGen::cbHelp_Click() { ApriGuidaPDF(this); }

void ufKykGen::cbCaricaDati_Click() {
    ProgettoNuovo = 0;
    // The dialog leaves the current folder as it was.
    PreparaDialogoProgetti(*CommonDialog1, this, QStringLiteral("*.kyk"), 8);
    try {
        // A dialog that returns false or raises an error loads nothing.
        if (!CommonDialog1->ShowOpen()) return;
    } catch (const vb::Error&) {
        return;
    }
    FileProgetto = CommonDialog1->FileName();
    CaricaProgetto(FileProgetto);
}

} // namespace kyklocad
