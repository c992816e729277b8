/*
 * Builds a bare page holding only a title band without a caption, and leaves its placement to
 * PosizionaPagina on activation.
 */
#include "traffic/shell/frmEmptyForm.h"

#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QMdiSubWindow>

frmEmptyForm::frmEmptyForm() : forms::Form(QStringLiteral("frmEmptyForm")) {
    SetClientSize(9750, 8580);
    auto* panel = new forms::HeaderPanel(this, QStringLiteral("ctlPanel"));
    panel->Move(0, 0, 8775, 375);
}

void frmEmptyForm::OnActivate() { PosizionaPagina(*this); }
