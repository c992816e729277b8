#include "cad/session/KykloCADInfo.h"

#include "cad/session/KykloCAD_Immagini.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"

#include "common/version.h"

namespace kyklocad {

forms::FormRef<KykloCADInfo> FormKykloCADInfo;

QString VersioneProgramma() {
    return QStringLiteral("%1.%2.%3").arg(KYKLO_VERSION_MAJOR).arg(KYKLO_VERSION_MINOR).arg(KYKLO_VERSION_REVISION);
}

KykloCADInfo::KykloCADInfo() : Form(QStringLiteral("KykloCADInfo")) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    SetClientSize(7560, 6240);

    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"), QString());
    Frame1->Move(120, 60, 7320, 2160);
    lblAvviso = new forms::Label(
        Frame1, QStringLiteral("lblAvviso"),
        QStringLiteral("Attenzione: questo programma è tutelato dalle leggi sul diritto d'autore e dai trattati "
                       "internazionali. La riproduzione o la distribuzione non autorizzata di questo programma, o di "
                       "parte di esso, è perseguibile civilmente e penalmente nella misura massima consentita dalla "
                       "legge.\n\nKykloCAD assiste il progettista nel disegno delle rotatorie: i risultati vanno "
                       "verificati dal progettista, che ne resta responsabile."));
    lblAvviso->Move(180, 240, 6960, 1800);
    lblAvviso->SetWordWrap(true);

    Frame2 = new forms::Frame(this, QStringLiteral("Frame2"), QStringLiteral("Prodotto e distribuito"));
    Frame2->Move(120, 2280, 7320, 2160);
    imgLogo = new forms::Image(Frame2, QStringLiteral("imgLogo"));
    imgLogo->Move(180, 300, 3000, 750);
    imgLogo->SetPicture(LogoProduttore(200, 50));
    txtProduttore = new forms::TextBox(Frame2, QStringLiteral("txtProduttore"), true);
    txtProduttore->Move(3300, 300, 3840, 1680);
    txtProduttore->SetLocked(true);
    txtProduttore->SetText(
        QStringLiteral("Zentrik Ingegneria del traffico\nServizio assistenza tecnica\n"
                       "supporto@zentrik.example\nwww.zentrik.example"));

    Frame3 = new forms::Frame(this, QStringLiteral("Frame3"), QStringLiteral("Versione prodotto:"));
    Frame3->Move(120, 4500, 7320, 900);
    lblVersione = new forms::Label(Frame3, QStringLiteral("lblVersione"),
                                   QStringLiteral("KykloCAD 2014 - versione ") + VersioneProgramma());
    lblVersione->Move(180, 360, 6960, 300);
    lblVersione->SetAlignment(forms::vbCenter);
    lblVersione->SetFontBold(true);

    cmdChiudi = new forms::CommandButton(this, QStringLiteral("cmdChiudi"), QStringLiteral("Chiudi"));
    cmdChiudi->Move(6060, 5580, 1380, 400);
    cmdChiudi->SetCancel(true);
    cmdChiudi->SetDefault(true);
    connect(cmdChiudi, &forms::Control::Click, this, [this] { Unload(); });
}

void KykloCADInfo::OnActivate() {
    SetCaption(QStringLiteral("KykloCAD") + u' ' + QStringLiteral("2014"));
    SetOnTop(true);
}

void KykloCADInfo::OnUnload(int&) { AbilitaFinestraCAD(true); }

void KykloCADInfo::OnTopChanged(bool on) { InPrimoPiano = on ? -1 : 0; }

} // namespace kyklocad
