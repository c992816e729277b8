#include "cad/wizard/FaseWizard.h"
#include "cad/legs/beta/StrumentiBeta.h"

#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/wizard/ModificaRotatoria.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"
#include "cad/wizard/ufKykRami.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vbnum.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"

namespace kyklocad {

namespace {

bool gAnnullamento[2] = {false, false};

void RipristinaLayerIniziale() {
    if (!DocCAD || LayerIniziale.isEmpty()) return;
    try {
        const cad::AcadDocument doc = DocCAD->Automazione();
        if (doc.IsNothing()) return;
        // Add gives back the layer the drawing has.
        doc.SetActiveLayer(doc.Layers().Add(LayerIniziale));
    } catch (const vb::Error& e) {
        traceLog(QStringLiteral("AnnullaWizard ActiveLayer: ") + e.Description());
    }
}

void CADInPrimoPiano() {
    // Only a CAD the program knows of can be brought forward.
    if (AppCAD || hWndCAD) AttivaCAD();
}

// A modify wizard left after it erased the roundabout leaves the drawing
// without it; only its backup copy remains, which recover restores.
void AvvisoRotatoriaCancellata() {
    const bool avvisa =
        RotatoriaModificaCancellata == -1 && ModalitaRecupero == 0 && RecuperoInCorso == 0 && FineModifica == 0;
    RotatoriaModificaCancellata = 0;
    if (!avvisa) return;
    MsgBox(QStringLiteral("Attenzione! La rotatoria originale è stata cancellata dal disegno.") + QChar('\n') +
               QStringLiteral("Per ripristinarla utilizzare il comando 'recupera rotatoria'."),
           vbExclamation | vbSystemModal, kTitoloInformazione);
}

template <class F>
void ScaricaSeCaricato(forms::FormRef<F>& f) {
    if (f.IsLoaded()) f.Unload();
}

} // namespace

FaseRami& CollegamentoFaseRami(bool modifica) {
    static FaseRami r[2];
    return r[modifica ? 1 : 0];
}

void PreparaDialogoProgetti(forms::CommonDialog& d, QWidget* owner, const QString& nomeFile, int flags) {
    QString iniziale = PercorsoProgramma;
    if (!iniziale.isEmpty()) iniziale = ParentFolder(iniziale) + QStringLiteral("/progetti");
    d.SetCancelError(true);
    d.SetDialogTitle(QStringLiteral("File dati rotatoria (.kyk)"));
    d.SetDefaultExt(QStringLiteral(".kyk"));
    d.SetFilter(QStringLiteral("File dati rotatoria (*.kyk)|*.kyk"));
    d.SetFileName(nomeFile);
    d.SetInitDir(iniziale);
    d.SetFlags(flags);
    d.SetOwner(owner);
}

bool AnnullamentoInCorso(bool modifica) { return gAnnullamento[modifica ? 1 : 0]; }

void MostraTabellaDM(forms::Form& chiamante) {
    chiamante.SetOnTop(false);
    if (StrumentiRegistrati().tabellaDM) {
        StrumentiRegistrati().tabellaDM(chiamante);
        chiamante.SetOnTop(true);
        return;
    }
    MsgBox(QStringLiteral("La scheda dei parametri geometrici del D.M. 19.04.06 non è disponibile in questa "
                          "versione del programma."),
           vbInformation | vbSystemModal, kTitoloInformazione);
    chiamante.SetOnTop(true);
}

bool WizardAperto() {
    return FormufKykGen.IsLoaded() || FormufKykGen_MODIFICA.IsLoaded() || FormufKykGEN1.IsLoaded() ||
           FormufKykGEN1_MODIFICA.IsLoaded();
}

void AnnullaWizard(int passo, bool modifica) {
    bool& guardia = gAnnullamento[modifica ? 1 : 0];
    if (guardia) return;
    guardia = true;
    // The name the wizard draws under, before its forms go.
    const ufKykGen* generale = modifica ? static_cast<ufKykGen*>(FormufKykGen_MODIFICA.Peek()) : nullptr;
    const QString nomeInUso = generale ? generale->tbNomeProg->Text() : QString();
    AbilitaFinestraCAD(true);
    RipristinaLayerIniziale();
    if (passo == 1) CADInPrimoPiano();
    if (modifica) {
        ScaricaSeCaricato(FormufKykGen_MODIFICA);
        ScaricaSeCaricato(FormufKykGEN1_MODIFICA);
    } else {
        ScaricaSeCaricato(FormufKykGen);
        ScaricaSeCaricato(FormufKykGEN1);
    }
    // The leg form too, loaded or not yet shown: no form of a cancelled wizard stays.
    if (const FaseRami& r = CollegamentoFaseRami(modifica); r.scarica) r.scarica();
    if (passo != 1) CADInPrimoPiano();
    guardia = false;
    // A modify command's wizard cancelled gives the drawing back as the
    // command found it; any other tells the way back.
    if (modifica && !RipristinaModificaAnnullata(nomeInUso)) AvvisoRotatoriaCancellata();
}

} // namespace kyklocad
