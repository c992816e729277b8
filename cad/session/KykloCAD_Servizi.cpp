/*
 * Connects the information, options, guide, advertising and splash forms to the CAD's menu
 * commands and to the start's services. The connections are callbacks, so the start form is looked
 * up when one runs, not when it is registered.
 */
#include "cad/session/KykloCAD_Servizi.h"

#include "cad/session/Classe_Eventi.h"
#include "cad/session/KykloCADInfo.h"
#include "cad/session/KykloCAD_Avvio.h"
#include "cad/session/KykloCAD_Documenti.h"
#include "cad/session/KykloOpzioni.h"
#include "cad/session/KykloSplashScreen2014.h"
#include "cad/session/frmPUBBLICITA.h"

#include <QApplication>

namespace kyklocad {

QWidget* FormAvvioProgramma() {
    // Found by object name among the top-level widgets, so renaming the form breaks the lookup.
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
        // The cast gives null when there is no start form.
        ApriGuidaPDF(qobject_cast<forms::Form*>(FormAvvioProgramma()));
        return true;
    });
}

void CompletaServiziAvvio(ServiziAvvio& s) {
    s.mostraPubblicita = [] { FormfrmPUBBLICITA->Show(forms::vbModal, FormAvvioProgramma()); };
    s.mostraSplash = [] {
        FormKykloSplashScreen2014->Show(forms::vbModeless, FormAvvioProgramma());
        FormKykloSplashScreen2014->SetOnTop(true);
    };
    s.nascondiSplash = [] {
        // With no splash form there is nothing to hide, hence the null check.
        if (auto* f = FormKykloSplashScreen2014.Peek()) f->Hide();
    };
}

} // namespace kyklocad
