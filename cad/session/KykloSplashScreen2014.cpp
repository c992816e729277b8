/*
 * Lays out a frameless window with a title band above a generated picture and centres it on the
 * primary screen. Clicks reach Unload() by two routes: the picture's own Click signal and the
 * form's mousePressEvent.
 */
#include "cad/session/KykloSplashScreen2014.h"

#include "cad/session/KykloCAD_Immagini.h"
#include "cad/session/KykloCAD_Stato.h"

#include <QGuiApplication>
#include <QScreen>

namespace kyklocad {

forms::FormRef<KykloSplashScreen2014> FormKykloSplashScreen2014;

KykloSplashScreen2014::KykloSplashScreen2014() : Form(QStringLiteral("KykloSplashScreen2014")) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    SetClientSize(8400, 6300);
    // The dark title band.
    Shape1 = new forms::Label(this, QStringLiteral("Shape1"));
    // Created before the two titles, because Qt stacks later siblings on top; the titles have a
    // transparent background and let the band show through.
    Shape1->Move(0, 0, 8400, 1500);
    Shape1->SetBackStyle(1);
    Shape1->SetBackColor(0x50280F); // VB colours are BGR: a dark blue
    lblTitolo = new forms::Label(this, QStringLiteral("lblTitolo"), QStringLiteral("KykloCAD 2014"));
    lblTitolo->Move(360, 180, 7680, 720);
    lblTitolo->SetFontSize(26);
    lblTitolo->SetFontBold(true);
    lblTitolo->SetForeColor(0xFFFFFF);
    lblTitolo->SetBackStyle(0);
    lblSottotitolo = new forms::Label(this, QStringLiteral("lblSottotitolo"),
                                      QStringLiteral("Progettazione assistita rotatorie stradali in ambiente CAD"));
    lblSottotitolo->Move(360, 960, 7680, 360);
    lblSottotitolo->SetFontSize(11);
    lblSottotitolo->SetForeColor(0xFFFFFF);
    lblSottotitolo->SetBackStyle(0);
    Image1 = new forms::Image(this, QStringLiteral("Image1"));
    Image1->Move(0, 1500, 8400, 4800);
    Image1->SetStretch(true);
    // 560 by 320 is the control's 8400 by 4800 divided by 15, so stretching keeps the proportions.
    Image1->SetPicture(ImmagineRotatoria(560, 320));
    connect(Image1, &forms::Control::Click, this, [this] { Unload(); });
    // The available area leaves out the task bar. Without a primary screen the position is left
    // alone.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

void KykloSplashScreen2014::mousePressEvent(QMouseEvent*) { Unload(); }

void KykloSplashScreen2014::OnTopChanged(bool on) { InPrimoPiano = on ? -1 : 0; }

} // namespace kyklocad
