/*
 * Hosts a browser control below a title band and loads one local page into it when the form loads.
 * Activation takes the frame off the MDI subwindow, places the window and then fits the browser to
 * the resulting size.
 */
#include "traffic/shell/frmGoogle.h"

#include "common/paths.h"
#include "platform/forms/browserpane.h"
#include "platform/forms/commonctls.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QMdiSubWindow>

frmGoogle::frmGoogle() : forms::Form(QStringLiteral("frmGoogle")) {
    SetCaption(QStringLiteral("Localizzazione geografica"));
    SetClientSize(9240, 7905);
    auto* panel = new forms::HeaderPanel(this, QStringLiteral("ctlPanel"), QStringLiteral("Localizzazione geografica"));
    panel->Move(0, 0, 9255, 435);
    WebGoogle = new forms::WebBrowser(this, QStringLiteral("WebGoogle"));
    WebGoogle->Move(240, 720, 8655, 6735);
}

void frmGoogle::OnLoad() {
    PosizionaFinestra(*this);
    // The page is ours and static: nothing of the project is passed to it.
    WebGoogle->Navigate(JoinProgramPath(ProgramFolder(), QStringLiteral("Support\\Zentrik_google.htm")));
}

void frmGoogle::OnActivate() {
    // Done only while the frame is still there; show() follows because Qt can hide a widget when
    // its window flags change.
    if (QMdiSubWindow* sub = SubWindow(); sub && !(sub->windowFlags() & Qt::FramelessWindowHint)) {
        sub->setWindowFlags(Qt::FramelessWindowHint);
        sub->show();
    }
    PosizionaFinestra(*this);
    WebGoogle->SetWidth(std::max(Width() - 1000, 0));
    WebGoogle->SetHeight(std::max(Height() - 1500, 0));
}
