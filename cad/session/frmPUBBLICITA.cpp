/*
 * Shows a frameless picture centred on the primary screen's available area. Activation drives its
 * whole life: the handler waits, then unloads the form. InPrimoPiano is -1 while it is kept on
 * top, else 0.
 */
#include "cad/session/frmPUBBLICITA.h"

#include "cad/session/KykloCAD_Immagini.h"
#include "cad/session/KykloCAD_Stato.h"

#include "platform/system/waits.h"

#include <QGuiApplication>
#include <QScreen>

namespace kyklocad {

forms::FormRef<frmPUBBLICITA> FormfrmPUBBLICITA;

frmPUBBLICITA::frmPUBBLICITA() : Form(QStringLiteral("frmPUBBLICITA")) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    SetClientSize(9000, 6000);
    Image1 = new forms::Image(this, QStringLiteral("Image1"));
    Image1->Move(0, 0, 9000, 6000);
    Image1->SetStretch(true);
    Image1->SetPicture(ImmaginePubblicita(600, 400));
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

void frmPUBBLICITA::OnActivate() {
    // Pending events run before the wait begins, so the picture can be painted first.
    DoEvents();
    WaitMs(5000);
    Unload();
}

void frmPUBBLICITA::OnTopChanged(bool on) { InPrimoPiano = on ? -1 : 0; }

} // namespace kyklocad
