/*
 * Shows a small borderless legend of value colours and level-of-service ranges that unloads itself
 * when it loses activation or its picture is clicked. The constructor builds the labels for all
 * five value classes; OnActivate colours them and, depending on MarkerAttivo, shows three or five
 * by changing the frame's height.
 */
#include "traffic/shell/frmLEGENDA.h"

#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/lists.h"
#include "traffic/shell/modGestioneFinestre.h"
#include "traffic/shell/modImmagini.h"

#include <QEvent>
#include <QPainter>

frmLEGENDA::frmLEGENDA() : forms::Form(QStringLiteral("frmLEGENDA")) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    SetCaption(QStringLiteral("Legenda"));
    SetClientSize(5625, 3810);
    auto* panel = new forms::HeaderPanel(this, QStringLiteral("ctlPanel"), QStringLiteral("Legenda"));
    panel->Move(0, 0, 9135, 375);
    Picture1 = new forms::Image(this, QStringLiteral("Picture1"));
    Picture1->Move(0, 600, 495, 495);
    Picture1->SetStretch(true);
    Picture1->SetPicture(ImmagineLegenda());
    connect(Picture1, &forms::Control::Click, this, [this] { Unload(); });

    frameLEGENDA = new forms::Frame(this, QStringLiteral("frameLEGENDA"), QStringLiteral("Legenda colori"));
    frameLEGENDA->Move(240, 1080, 2415, 2400);
    // The position is relative to the frame. Rows are 360 apart and 285 high, which the two frame
    // heights in OnActivate rely on.
    auto etichetta = [this](const char* nome, const char* testo, int top) {
        auto* l = new forms::Label(frameLEGENDA, QString::fromLatin1(nome), QString::fromUtf8(testo));
        l->Move(120, top, 2175, 285);
        l->SetAlignment(forms::vbCenter);
        l->SetFontBold(true);
        return l;
    };
    // The names are the design's: LMAX carries the minimum's colour, LMIN the maximum's.
    LMAX = etichetta("LMAX", "Valore MINIMO", 360);
    LMIN = etichetta("LMIN", "Valore MASSIMO", 720);
    LCRI = etichetta("LCRI", "Valore CRITICO", 1080);
    LINF = etichetta("LINF", "Valore SUPERIORE", 1440);
    LSUP = etichetta("LSUP", "Valore INFERIORE", 1800);

    auto* los = new forms::Frame(this, QStringLiteral("frameLOS"), QStringLiteral("Legenda valori L.O.S."));
    los->Move(2760, 1080, 2415, 2400);
    lstLOS = new forms::ListBox(los, QStringLiteral("lstLOS"));
    lstLOS->Move(120, 300, 2175, 1935);
    for (const char* r : {"LOS   [sec/veicolo]", "A           = 10", "B         10 ÷ 15", "C         15 ÷ 25",
                          "D         25 ÷ 35", "E         35 ÷ 50", "F           > 50"})
        lstLOS->AddItem(QString::fromUtf8(r));
    lstLOS->SetEnabled(false);
}

// Reads the tick from the options window itself. An unavailable window, a missing control or one
// of another type all count as off.
bool frmLEGENDA::MarkerAttivo() {
    if (!FinestraDisponibile(QStringLiteral("frmOpzioni"))) return false;
    forms::Form* opzioni = Finestra(QStringLiteral("frmOpzioni"));
    auto* c = opzioni ? qobject_cast<forms::CheckBox*>(opzioni->ControlByName(QStringLiteral("chMARKER"))) : nullptr;
    return c && c->Value() == 1;
}

void frmLEGENDA::OnActivate() {
    // It takes the focus when it comes up, so that leaving it closes it.
    activateWindow();
    PosizionaFinestra(*this);
    const long grigio = forms::RGB(210, 210, 210);
    for (forms::Label* l : {LMIN, LMAX, LCRI}) {
        l->SetBackStyle(1);
        l->SetBackColor(grigio);
    }
    LMIN->SetForeColor(forms::RGB(230, 0, 0));
    LMAX->SetForeColor(forms::RGB(0, 103, 0));
    LCRI->SetForeColor(forms::RGB(255, 255, 102));
    for (forms::Label* l : {LMIN, LMAX, LCRI, LINF, LSUP}) l->SetFontBold(true);
    // Height 1575 holds the third row, which ends at 1365, but would cut through LINF, which runs
    // from 1440 to 1725; that label is therefore hidden as well.
    if (!MarkerAttivo()) {
        // LSUP, at the frame's foot, falls outside it.
        frameLEGENDA->SetHeight(1575);
        LINF->SetVisible(false);
        return;
    }
    LSUP->SetBackStyle(1);
    LSUP->SetBackColor(forms::RGB(255, 220, 220));
    LINF->SetBackStyle(1);
    LINF->SetBackColor(forms::RGB(220, 255, 220));
    LSUP->SetForeColor(forms::vbBlack);
    LINF->SetForeColor(forms::vbBlack);
    // Undoes the short form, in case the legend is activated again after the markers were switched
    // on.
    frameLEGENDA->SetHeight(2400);
    LINF->SetVisible(true);
}

bool frmLEGENDA::event(QEvent* e) {
    // The loaded and visible tests keep a deactivation from unloading a legend that is not on
    // show. The event still goes on to the base class.
    if (e->type() == QEvent::WindowDeactivate && IsLoaded() && Visible()) Unload();
    return forms::Form::event(e);
}

void frmLEGENDA::paintEvent(QPaintEvent* e) {
    forms::Form::paintEvent(e);
    // A thin edge, so that the borderless legend stands out from the page under it.
    QPainter p(this);
    p.setPen(QColor(128, 128, 128));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so without
    // the adjustment the right and bottom edges would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
