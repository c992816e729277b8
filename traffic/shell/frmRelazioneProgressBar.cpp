/*
 * Shows how far a long job has gone, as a bar and a line of text. OnLoad places the window on top
 * and empties the bar, OnActivate settles its frame, position and font, and the job then calls
 * AggiornaValore at each step, which also pumps events so that windows can repaint. OnUnload gives
 * back the on-top state taken in OnLoad.
 */
#include "traffic/shell/frmRelazioneProgressBar.h"

#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/system/waits.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QMdiSubWindow>

#include <algorithm>

frmRelazioneProgressBar::frmRelazioneProgressBar() : forms::Form(QStringLiteral("frmRelazioneProgressBar")) {
    SetCaption(QStringLiteral("Elaborazione in corso..."));
    SetClientSize(10395, 5355);
    auto* panel = new forms::HeaderPanel(this, QStringLiteral("ctlPanel"), QStringLiteral("Elaborazione in corso..."));
    panel->Move(0, 0, 8775, 375);
    lblAttenzione = new forms::Label(
        this, QStringLiteral("lblAttenzione"),
        QStringLiteral("Attenzione! La procedura di compilazione della relazione potrebbe durare alcuni minuti..."));
    lblAttenzione->Move(1680, 2400, 6615, 255);
    forms::WidenToShowText(*lblAttenzione);
    ctlProgressBar = new forms::ProgressBar(this, QStringLiteral("ctlProgressBar"));
    ctlProgressBar->Move(1560, 2760, 6675, 495);
    lblAvanzamento = new forms::Label(this, QStringLiteral("lblAvanzamento"));
    lblAvanzamento->Move(1800, 3360, 6135, 315);
    lblAvanzamento->SetAlignment(forms::vbCenter);
}

void frmRelazioneProgressBar::OnLoad() {
    SetOnTop(true);
    PosizionaFinestra(*this);
    ctlProgressBar->SetMin(0);
    ctlProgressBar->SetMax(kPassi);
    ctlProgressBar->SetValue(0);
}

void frmRelazioneProgressBar::OnActivate() {
    // Activation can come more than once, so the frame is removed only while the sub-window still
    // has one; a form without a sub-window is passed over. Qt hides a widget when its window flags
    // change, hence the show() that follows.
    if (QMdiSubWindow* sub = SubWindow(); sub && !(sub->windowFlags() & Qt::FramelessWindowHint)) {
        sub->setWindowFlags(Qt::FramelessWindowHint);
        sub->show();
    }
    PosizionaFinestra(*this);
    lblAvanzamento->SetFontName(QStringLiteral("Arial"));
    lblAvanzamento->SetFontSize(9);
    lblAvanzamento->SetFontBold(true);
    lblAvanzamento->SetFontItalic(true);
}

void frmRelazioneProgressBar::OnUnload(int&) { SetOnTop(false); }

void frmRelazioneProgressBar::AggiornaValore(int intValue) {
    // A step outside the range goes to the nearest end: 15 gives 13 and "Passo 13 di 13", -2 gives
    // 0. Bar and text both use v, so they agree.
    const int v = std::clamp(intValue, 0, kPassi);
    ctlProgressBar->SetValue(v);
    lblAvanzamento->SetCaption(QStringLiteral("Passo ") + QString::number(v) + QStringLiteral(" di ") +
                               QString::number(kPassi));
    // Repaint while the job goes on, but no click may close or save the
    // project the job is reading.
    DoEvents(WaitInput::Exclude);
}
