/*
 * Asks whether the sign came out right and passes the answer on through the shared
 * RispostaSegnale. The three buttons share one lambda that stores their number and unloads the
 * form; the unload handler then enables the CAD window again.
 */
#include "cad/session/frmRISPOSTA.h"

#include "cad/session/KykloCAD_Immagini.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"

namespace kyklocad {

forms::FormRef<frmRISPOSTA> FormfrmRISPOSTA;

frmRISPOSTA::frmRISPOSTA() : Form(QStringLiteral("frmRISPOSTA")) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetClientSize(5400, 1800);
    Image1 = new forms::Image(this, QStringLiteral("Image1"));
    // 720 form units for a 48 pixel picture: 15 units to a pixel.
    Image1->Move(180, 180, 720, 720);
    Image1->SetPicture(ImmagineDomanda(48));
    Label1 = new forms::Label(this, QStringLiteral("Label1"),
                              QStringLiteral("La segnaletica è stata disegnata correttamente?"));
    Label1->Move(1080, 360, 4140, 480);
    Label1->SetWordWrap(true);
    cmdSi = new forms::CommandButton(this, QStringLiteral("cmdSi"), QStringLiteral("Si"));
    cmdSi->Move(180, 1200, 1500, 400);
    cmdSi->SetDefault(true);
    cmdNo = new forms::CommandButton(this, QStringLiteral("cmdNo"), QStringLiteral("No"));
    cmdNo->Move(1950, 1200, 1500, 400);
    cmdCambia = new forms::CommandButton(this, QStringLiteral("cmdCambia"), QStringLiteral("Cambia segnale"));
    cmdCambia->Move(3720, 1200, 1500, 400);
    // The answer is stored before Unload, so it is already set when the unload handler runs and
    // when the caller goes on.
    const auto risposta = [this](int16_t r) {
        RispostaSegnale = r;
        Unload();
    };
    connect(cmdSi, &forms::Control::Click, this, [risposta] { risposta(1); });
    connect(cmdNo, &forms::Control::Click, this, [risposta] { risposta(2); });
    connect(cmdCambia, &forms::Control::Click, this, [risposta] { risposta(3); });
}

void frmRISPOSTA::OnLoad() { SetCaption(QStringLiteral("KykloCAD") + u' ' + QStringLiteral("2014")); }

// Cancel is left untouched, so this handler does not hold the form open.
void frmRISPOSTA::OnUnload(int&) { AbilitaFinestraCAD(true); }

void frmRISPOSTA::OnTopChanged(bool on) { InPrimoPiano = on ? -1 : 0; }

} // namespace kyklocad
