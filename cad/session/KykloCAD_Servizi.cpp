#include "cad/session/KykloCAD_Servizi.h"

#include "cad/session/Classe_Eventi.h"
#include "cad/session/KykloCADInfo.h"
#include "cad/session/KykloCAD_Avvio.h"
#include "cad/session/KykloCAD_Documenti.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Progetto.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloOpzioni.h"
#include "cad/session/KykloSplashScreen2014.h"
#include "cad/session/frmPUBBLICITA.h"
#include "cad/wizard/FaseWizard.h"
#include "cad/wizard/ModificaRotatoria.h"
#include "cad/wizard/ufKykGen.h"
#include "common/msgbox.h"
#include "platform/system/shutdown.h"

#include <QApplication>

namespace kyklocad {

QWidget* FormAvvioProgramma() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("KykloCAD")) return w;
    return nullptr;
}

void RegistraComandiProgramma() {
    // Over the start form (its information and preferences pictures) the
    // two forms are modal; over the CAD, modeless.
    const auto mostra = [](forms::Form& f) {
        QWidget* avvio = FormAvvioProgramma();
        const bool sopraAvvio = avvio && avvio->isVisible();
        f.Show(sopraAvvio ? forms::vbModal : forms::vbModeless, avvio);
        return sopraAvvio;
    };
    RegistraComandoCAD(1, [mostra] { return mostra(FormKykloCADInfo.Get()); });
    RegistraComandoCAD(2, [mostra] { return mostra(FormKykloOpzioni.Get()); });
    RegistraComandoCAD(3, [] {
        ApriGuidaPDF(qobject_cast<forms::Form*>(FormAvvioProgramma()));
        return true;
    });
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

void CompletaServiziAvvio(ServiziAvvio& s) {
    s.mostraPubblicita = [] { FormfrmPUBBLICITA->Show(forms::vbModal, FormAvvioProgramma()); };
    s.mostraSplash = [] {
        FormKykloSplashScreen2014->Show(forms::vbModeless, FormAvvioProgramma());
        FormKykloSplashScreen2014->SetOnTop(true);
    };
    s.nascondiSplash = [] {
        if (auto* f = FormKykloSplashScreen2014.Peek()) f->Hide();
    };
    s.caricaProgetto = [](const QString& percorso) { CaricaProgetto(percorso); };
    s.offriRecupero = [] { OffriRecuperoWizard(); };
}

namespace {
const QString kNomeProgramma = QStringLiteral("KykloCAD 2014");
}

void InstallaFineSuSegnale() {
    TerminateHandling h;
    // A wizard that is open holds a roundabout that no drawing or file has yet.
    h.hasUnsavedWork = [] { return WizardAperto(); };
    h.documentPath = [] { return FileProgetto; };
    h.writeRecovery = [](const QString& percorso) {
        if (FormufKykGen_MODIFICA.IsLoaded()) return SalvaProgettoModifica(percorso);
        return SalvaProgetto(percorso);
    };
    h.beforeEnd = [] { EseguiPrimaDellaFine(); };
    EndOnTerminate(kNomeProgramma, QStringLiteral("kyk"), h);
}

void OffriRecuperoWizard() {
    // With a wizard open already the offer waits for the next start.
    if (WizardAperto()) return;
    const QStringList riaprire = OfferRecoveryFiles(kNomeProgramma, kTitoloRichiesta);
    if (riaprire.isEmpty()) return;
    // As a project given on the command line.
    SinkEventi()->EseguiComando(4);
    ProgettoNuovo = 0;
    FileProgetto = riaprire.front();
    CaricaProgetto(FileProgetto);
}

} // namespace kyklocad
