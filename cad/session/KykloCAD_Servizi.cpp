#include "cad/session/KykloCAD_Servizi.h"

#include "cad/session/Classe_Eventi.h"
#include "cad/session/KykloCADInfo.h"
#include "cad/session/KykloCAD_Avvio.h"
#include "cad/session/KykloCAD_Documenti.h"
#include "cad/session/KykloCAD_Progetto.h"
#include "cad/session/KykloOpzioni.h"
#include "cad/session/KykloSplashScreen2014.h"
#include "cad/session/frmPUBBLICITA.h"
#include "cad/wizard/ufKykGen.h"

#include <QApplication>

namespace kyklocad {

QWidget* FormAvvioProgramma() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("KykloCAD")) return w;
    return nullptr;
}

void RegistraComandiProgramma() {
    RegistraComandoCAD(1, [] {
        FormKykloCADInfo->Show(forms::vbModeless, FormAvvioProgramma());
        return false;
    });
    RegistraComandoCAD(2, [] {
        FormKykloOpzioni->Show(forms::vbModeless, FormAvvioProgramma());
        return false;
    });
    RegistraComandoCAD(3, [] {
        ApriGuidaPDF(qobject_cast<forms::Form*>(FormAvvioProgramma()));
        return true;
    });
    RegistraComandoCAD(4, [] {
        NuovaRotatoria();
        return !(FormufKykGen.IsLoaded() && FormufKykGen->Visible());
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
}

} // namespace kyklocad
