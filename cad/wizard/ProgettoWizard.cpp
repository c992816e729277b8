/*
 * Moves a roundabout's data between the wizard's two form steps and a plain DatiRotatoria, which
 * saving, loading and the extended-data record work with. On loading, values go into the boxes
 * first and the record is then built by reading the boxes back. The insert and the modify wizard
 * have separate form holders; a bool, or a check of which form is loaded, picks between them.
 * ProgettoNuovo and FileProgetto are state shared with the session. Commands, start services and
 * signal handling are registered as lambdas, so they look at the wizard when they run.
 */
#include "cad/wizard/ProgettoWizard.h"

#include "cad/session/Classe_Eventi.h"
#include "cad/session/KykloCAD_Avvio.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Progetto.h"
#include "cad/session/KykloCAD_Servizi.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"
#include "cad/wizard/FaseWizard.h"
#include "cad/wizard/ModificaRotatoria.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"

#include "common/msgbox.h"
#include "common/vbnum.h"
#include "platform/system/shutdown.h"
#include "platform/system/waits.h"

#include <QFileInfo>

namespace kyklocad {

namespace {

// Takes the texts as they stand, without trimming or parsing. All seven leg names are read
// whatever the leg count is, leg n going to index n - 1.
DatiRotatoria Dati(const ufKykGen& g, const ufKykGEN1& r) {
    DatiRotatoria d;
    d.numeroRami = g.tbNumRami->Text();
    d.nomeProgetto = g.tbNomeProg->Text();
    d.localita = g.tbLocalità->Text();
    d.comune = g.tbComune->Text();
    for (int n = 1; n <= 7; ++n) d.nomiRami[std::size_t(n - 1)] = g.tbDescrRamo(n)->Text();
    d.largCorsiaAnello = r.tbLargCorsiaAnello->Text();
    d.largFasciaVal = r.tbLargFasciaVal->Text();
    d.largBanchina = r.tbLargBanchina->Text();
    d.numeroCorsie = r.tbNumeroCorsie->Text();
    d.diametro = r.tbDi->Text();
    return d;
}

// The leg count of step 1 as the default project needs it.
int16_t RamiDelCampo(const ufKykGen& g) {
    double d = 0;
    // The range is tested on the double, before the conversion, so a huge typed number cannot
    // overflow the 16-bit result. "5" gives 5; "8" or "2" falls through to 3.
    if (vb::TryParse(g.tbNumRami->Text().trimmed(), d) && d >= 3 && d <= 7) return vb::CInt(d);
    return 3;
}

void CampiAnello(ufKykGEN1& r, const DatiRotatoria& d) {
    r.tbNumeroCorsie->SetText(d.numeroCorsie);
    r.tbLargCorsiaAnello->SetText(d.largCorsiaAnello);
    r.tbLargFasciaVal->SetText(d.largFasciaVal);
    r.tbLargBanchina->SetText(d.largBanchina);
    r.tbDi->SetText(d.diametro);
}

} // namespace

DatiRotatoria DatiInserimento() { return Dati(FormufKykGen.Get(), FormufKykGEN1.Get()); }
DatiRotatoria DatiModifica() { return Dati(FormufKykGen_MODIFICA.Get(), FormufKykGEN1_MODIFICA.Get()); }
QString NomeProgettoInserimento() { return FormufKykGen.Get().tbNomeProg->Text(); }
QString NomeProgettoModifica() { return FormufKykGen_MODIFICA.Get().tbNomeProg->Text(); }

void InizializzaNuovoProgetto() {
    // Only -1 counts as new. OffriRecuperoWizard sets 0, which keeps the defaults from replacing
    // recovered data.
    if (ProgettoNuovo != -1) return;
    CaricaProgettoDefault();
    CreaXDataRotatoria(DatiInserimento());
}

void CaricaProgettoDefault() {
    ufKykGen& g = FormufKykGen.Get();
    // Only the caption and the five ring boxes are written from these defaults; the general data
    // and the leg names in step 1 keep what they hold.
    const DatiRotatoria d = ProgettoDefault(RamiDelCampo(g));
    g.SetCaption(TitoloFase1(d.nomeProgetto));
    ufKykGEN1& r = FormufKykGEN1.Get();
    r.tbDi->SetText(d.diametro);
    r.tbLargBanchina->SetText(d.largBanchina);
    r.tbLargCorsiaAnello->SetText(d.largCorsiaAnello);
    r.tbLargFasciaVal->SetText(d.largFasciaVal);
    r.tbNumeroCorsie->SetText(d.numeroCorsie);
}

void MostraDatiProgetto(bool modifica, const DatiRotatoria& d) {
    ufKykGen& g = modifica ? static_cast<ufKykGen&>(FormufKykGen_MODIFICA.Get()) : FormufKykGen.Get();
    g.SetCaption(TitoloFase1(d.nomeProgetto));
    g.tbNumRami->SetText(d.numeroRami);
    g.tbLocalità->SetText(d.localita);
    g.tbComune->SetText(d.comune);
    g.tbNomeProg->SetText(d.nomeProgetto);
    // The limit is the session's NumRami, not d.numeroRami: with NumRami at 5, boxes 1 to 5 are
    // written while 6 and 7 keep their text.
    for (int n = 1; n <= 7; ++n)
        if (n <= 3 || NumRami >= n) g.tbDescrRamo(n)->SetText(d.nomiRami[std::size_t(n - 1)]);
    CampiAnello(modifica ? static_cast<ufKykGEN1&>(FormufKykGEN1_MODIFICA.Get()) : FormufKykGEN1.Get(), d);
}

void CaricaProgetto(const QString& percorso) {
    DatiRotatoria d;
    // Any result other than Letto discards d. Both paths build the record from the boxes, never
    // from d, so it agrees with what the forms show.
    if (LeggiProgetto(percorso, d) != ProgettoLetto::Letto) {
        CaricaProgettoDefault();
        CreaXDataRotatoria(DatiInserimento());
        return;
    }
    MostraDatiProgetto(false, d);
    CreaXDataRotatoria(DatiInserimento());
}

bool SalvaProgettoInserimento(const QString& percorso) { return SalvaProgetto(percorso, DatiInserimento()); }
bool SalvaProgettoModifica(const QString& percorso) { return SalvaProgetto(percorso, DatiModifica()); }

QString NomeProgettoWizard(bool modifica) {
    // Peek, unlike Get, may give null, so asking for the name does not load a form.
    const ufKykGen* g = modifica ? static_cast<ufKykGen*>(FormufKykGen_MODIFICA.Peek()) : FormufKykGen.Peek();
    return g ? g->tbNomeProg->Text() : QString();
}

bool SalvaProgettoWizard(bool modifica, const QString& percorso) {
    return modifica ? SalvaProgettoModifica(percorso) : SalvaProgettoInserimento(percorso);
}

void NuovaRotatoria() {
    if (FormufKykGen.IsLoaded() || FormufKykGen_MODIFICA.IsLoaded()) {
        MsgBox(QStringLiteral("Attenzione! Una rotatoria è già in fase di inserimento o di modifica.") +
                   QStringLiteral("\r\r") +
                   QStringLiteral("Completare o chiudere la procedura in corso prima di iniziarne una nuova."),
               vbExclamation | vbSystemModal, kTitoloAttenzione);
        return;
    }
    PreparaNuovaRotatoria();
    DoEvents();
    ufKykGen& g = FormufKykGen.Get();
    g.SetOnTop(true);
    DoEvents();
    // Modeless, so the call returns while the wizard is still open; command 4 tests the form's
    // visibility right after it.
    g.Show(forms::vbModeless, FormAvvioProgramma());
}

// Each lambda runs its command, then returns false when the wizard it checks stands open and true
// otherwise. IsLoaded comes first, so an unloaded form is not asked whether it is visible. Command
// 4 thus returns true when an open modify wizard made it refuse.
void RegistraComandiWizard() {
    RegistraComandoCAD(4, [] {
        NuovaRotatoria();
        return !(FormufKykGen.IsLoaded() && FormufKykGen->Visible());
    });
    RegistraComandoCAD(9, [] {
        ComandoModifica();
        return !(FormufKykGen_MODIFICA.IsLoaded() && FormufKykGen_MODIFICA->Visible());
    });
    RegistraComandoCAD(10, [] {
        ComandoRecupera();
        return !WizardAperto();
    });
}

void CompletaServiziWizard(ServiziAvvio& s) {
    s.caricaProgetto = [](const QString& percorso) { CaricaProgetto(percorso); };
    s.offriRecupero = [] { OffriRecuperoWizard(); };
}

namespace {
const QString kNomeProgramma = QStringLiteral("KykloCAD 2014");

// The roundabout the open wizard holds, by the name typed in step 1.
QString NomeRotatoriaAperta() {
    const ufKykGen* g = FormufKykGen_MODIFICA.IsLoaded() ? FormufKykGen_MODIFICA.Peek() : FormufKykGen.Peek();
    return g ? g->tbNomeProg->Text().trimmed() : QString();
}

// Its file: the last project file only when that carries its name (the
// file loaded or saved last may hold another roundabout, or the same one
// before it was renamed).
QString FileRotatoriaAperta() {
    if (FileProgetto.isEmpty()) return {};
    // Only the last suffix is cut here: "Nord.recupero.kyk" gives "Nord.recupero", and chopping
    // the nine characters of ".recupero" leaves "Nord". Case is ignored, so a typed "nord" still
    // matches.
    QString base = QFileInfo(FileProgetto).completeBaseName();
    if (base.endsWith(QStringLiteral(".recupero"), Qt::CaseInsensitive)) base.chop(9);
    return base.compare(NomeRotatoriaAperta(), Qt::CaseInsensitive) == 0 ? FileProgetto : QString();
}
} // namespace

void InstallaFineSuSegnale() {
    TerminateHandling h;
    // A wizard that is open holds a roundabout that no drawing or file has yet.
    h.hasUnsavedWork = [] { return WizardAperto(); };
    h.documentPath = [] { return FileRotatoriaAperta(); };
    h.documentName = [] { return NomeRotatoriaAperta(); };
    h.writeRecovery = [](const QString& percorso) {
        return SalvaProgettoWizard(FormufKykGen_MODIFICA.IsLoaded(), percorso);
    };
    h.beforeEnd = [] { EseguiPrimaDellaFine(); };
    EndOnTerminate(kNomeProgramma, QStringLiteral("kyk"), h);
}

void OffriRecuperoWizard() {
    // With a wizard open already the offer waits for the next start.
    if (WizardAperto()) return;
    // One wizard at a time: the other files wait for a later start.
    const QStringList riaprire = OfferRecoveryFiles(kNomeProgramma, kTitoloRichiesta, 1);
    if (riaprire.isEmpty()) return;
    // As a project given on the command line.
    SinkEventi()->EseguiComando(4);
    // Set after the command, whose reset to a fresh state would otherwise come later than these
    // values. FileProgetto then names the recovery file; FileRotatoriaAperta drops a ".recupero"
    // from it when comparing names.
    ProgettoNuovo = 0;
    FileProgetto = riaprire.front();
    CaricaProgetto(FileProgetto);
}

} // namespace kyklocad
