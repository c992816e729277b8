/*
 * Lays out a read-only information page: title picture, legal notice, maker and version, each text
 * in its own frame. The constructor builds it all with a placeholder for the version; OnActivate
 * then removes the subwindow's frame, places the window and writes the real number through
 * TestoVersione.
 */
#include "traffic/shell/frmINFO.h"

#include "common/version.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/textbox.h"
#include "platform/forms/twips.h"
#include "traffic/shell/modGestioneFinestre.h"
#include "traffic/shell/modImmagini.h"

#include <QMdiSubWindow>

namespace {
void Bianco(forms::Frame* f) { f->SetBackColor(forms::vbWhite); }
} // namespace

frmINFO::frmINFO() : forms::Form(QStringLiteral("frmINFO")) {
    SetCaption(QStringLiteral("Informazioni programma"));
    SetClientSize(9135, 9660);
    new forms::HeaderPanel(this, QStringLiteral("ctlPanel"), QStringLiteral("Informazioni programma"));
    auto* titolo = new forms::Image(this, QStringLiteral("imgTitolo"));
    titolo->Move(720, 480, 6615, 2805);
    titolo->SetStretch(true);
    // The picture is requested in pixels while Move takes twips, so the same 6615 x 2805 is
    // converted here; change both together or the stretched picture is scaled.
    titolo->SetPicture(ImmagineTitolo(QSize(forms::TwipsToPixelsX(6615), forms::TwipsToPixelsY(2805))));

    auto* legale = new forms::Frame(this, QStringLiteral("frameLegale"), QString::fromUtf8("Copyright © 2004 - 2014"));
    legale->Move(720, 3360, 6615, 1455);
    // The label's parent is the frame, so its position counts from the frame's corner and not from
    // the form's.
    auto* avviso =
        new forms::Label(legale, QStringLiteral("lblAvviso"),
                         QString::fromUtf8("Attenzione: questo programma è tutelato dalle leggi sul diritto "
                                           "d'autore. La riproduzione o la distribuzione non autorizzata del "
                                           "programma, o di parte di esso, sarà perseguita a norma di legge."));
    avviso->Move(240, 360, 6135, 960);
    avviso->SetAlignment(forms::vbCenter);
    avviso->SetWordWrap(true);

    auto* produttore =
        new forms::Frame(this, QStringLiteral("frameProduttore"), QStringLiteral("Prodotto e distribuito"));
    produttore->Move(720, 4920, 6615, 2055);
    auto* logo = new forms::Image(produttore, QStringLiteral("imgLogo"));
    logo->Move(240, 360, 1215, 1215);
    logo->SetStretch(true);
    // Same rule as for the title: the size asked for has to match the 1215 x 1215 given to Move.
    logo->SetPicture(ImmagineLogo(QSize(forms::TwipsToPixelsX(1215), forms::TwipsToPixelsY(1215))));
    auto* dati = new forms::TextBox(produttore, QStringLiteral("txtProduttore"), true);
    dati->Move(1680, 300, 4695, 1635);
    dati->SetText(
        QString::fromUtf8("Zentrik Studio Tecnico\r\n"
                          "Ingegneria dei trasporti e software per la viabilità\r\n"
                          "Via dei Mille 24 - 40121 Bologna (BO)\r\n"
                          "www.zentrik.it\r\n"
                          "supporto@zentrik.it"));
    dati->SetLocked(true);
    dati->SetAppearance(0);

    auto* versione = new forms::Frame(this, QStringLiteral("frameVersione"), QStringLiteral("Versione prodotto"));
    versione->Move(720, 6960, 6615, 1095);
    txtVersione = new forms::TextBox(versione, QStringLiteral("txtVersione"));
    txtVersione->Move(1440, 420, 3735, 375);
    txtVersione->SetLocked(true);
    txtVersione->SetAlignment(forms::vbCenter);
    txtVersione->SetFontBold(true);
    // Stands in until OnActivate writes the version.
    txtVersione->SetText(QStringLiteral("-"));

    cmdCHIUDI = new forms::CommandButton(this, QStringLiteral("cmdCHIUDI"), QStringLiteral("Chiudi"));
    cmdCHIUDI->Move(2280, 8160, 1455, 435);
    cmdCHIUDI->SetVisible(false);
    cmdCHIUDI->SetDefault(true);
    connect(cmdCHIUDI, &forms::Control::Click, this, [this] { Unload(); });
    // Runs last, once the three frames exist; a frame added to the page has to join this list to
    // get the white background.
    for (auto* f : {legale, produttore, versione}) Bianco(f);
}

// Joins the numbers with dots and without padding, so 3, 0 and 12 give "3.0.12".
QString frmINFO::TestoVersione(int major, int minor, int revision) {
    return QString::number(major) + QLatin1Char('.') + QString::number(minor) + QLatin1Char('.') +
           QString::number(revision);
}

void frmINFO::OnActivate() {
    // The test skips a subwindow that is already frameless, so a later activation does not set the
    // flags again. With no subwindow the step is passed over.
    if (QMdiSubWindow* sub = SubWindow(); sub && !(sub->windowFlags() & Qt::FramelessWindowHint)) {
        sub->setWindowFlags(Qt::FramelessWindowHint);
        sub->show();
    }
    PosizionaFinestra(*this);
    txtVersione->SetText(TestoVersione(KYKLO_VERSION_MAJOR, KYKLO_VERSION_MINOR, KYKLO_VERSION_REVISION));
    txtVersione->SetFontBold(true);
}
