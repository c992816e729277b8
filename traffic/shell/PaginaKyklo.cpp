/*
 * Gives the pages their title band and fits band and toolbar to the page's width, with the
 * constructor creating the band that the other methods then style and stretch.
 */
#include "traffic/shell/PaginaKyklo.h"

#include "platform/forms/commonctls.h"
#include "platform/forms/toolbar.h"
#include "traffic/shell/modGestioneFinestre.h"

PaginaKyklo::PaginaKyklo(const QString& nome, const QString& titolo, int larghezza, int altezza) : forms::Form(nome) {
    SetCaption(titolo);
    SetClientSize(larghezza, altezza);
    ctlPanel = new forms::HeaderPanel(this, QStringLiteral("ctlPanel"), titolo);
    ctlPanel->Move(0, 0, larghezza, kAltezzaBanda);
}

void PaginaKyklo::StileBanda() {
    ctlPanel->SetFontName(QStringLiteral("Segoe UI Semilight"));
    ctlPanel->SetFontSize(15.75);
    ctlPanel->SetTitleHeight(34);
    ctlPanel->SetForeColor(forms::vbWhite);
    ctlPanel->SetEnabled(false);
}

void PaginaKyklo::Colloca() {
    // The page is placed first because the band and the toolbar take their width from
    // ScaleWidth(), which must already be that of the final position.
    PosizionaPagina(*this);
    ColoraBandaTitolo(*ctlPanel);
    ctlPanel->Move(0, 0, ScaleWidth(), kAltezzaBanda);
    DistendiBarra();
}

void PaginaKyklo::DistendiBarra() {
    auto* barra = Find<forms::Toolbar>(QStringLiteral("ctlToolbar"));
    if (barra && barra->Left() == 0) barra->Move(0, barra->Top(), ScaleWidth(), barra->Height());
}

void PaginaKyklo::PrendiRamo(int massimo) { ramo_ = RamoDelNodoSelezionato(ramo_, massimo); }
