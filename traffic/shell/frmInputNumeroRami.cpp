/*
 * Asks for the number of legs, shows a matching sketch and creates the project. The up-down
 * control drives a locked text box, whose Change event redraws the sketch through
 * SchizzoRotatoria. cmdOk_Click reads that same box, fills a new roundabout with named legs and
 * puts it in place of the current one. Both buttons only hide the dialog, so Creato() can still be
 * asked for the outcome afterwards.
 */
#include "traffic/shell/frmInputNumeroRami.h"

#include "common/logger.h"
#include "common/vbnum.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/textbox.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

// Draws in layers: legs as bars from the centre, the ring over their inner ends, the green island,
// then the splitter islands and letters. The order matters, because each layer covers part of the
// one before it.
QPixmap SchizzoRotatoria(int n, int lato) {
    QPixmap pm(lato, lato);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(lato / 2.0, lato / 2.0);
    // All sizes are shares of the side, so the sketch scales as a whole. A side of 300 gives a
    // ring radius of 72, an island radius of 36 and legs 39 wide and 141 long.
    const double rEsterno = lato * 0.24, rIsola = lato * 0.12, larghezza = lato * 0.13, lunghezza = lato * 0.47;
    const QColor asfalto(120, 120, 120), verde(110, 170, 90), bordo(60, 60, 60);
    // Legs first, then the ring over them.
    p.setPen(Qt::NoPen);
    p.setBrush(asfalto);
    for (int i = 0; i < n; ++i) {
        // Leg A at the bottom, then counter-clockwise as seen on the screen.
        const double gradi = 270.0 + 360.0 * i / n;
        p.save();
        p.translate(c);
        // QPainter turns clockwise for positive angles because y grows downwards, so the sign is
        // reversed to run counter-clockwise.
        p.rotate(-gradi);
        p.drawRect(QRectF(0, -larghezza / 2, lunghezza, larghezza));
        p.restore();
    }
    p.setBrush(asfalto);
    p.drawEllipse(c, rEsterno, rEsterno);
    p.setBrush(verde);
    p.setPen(QPen(bordo, 1.5));
    p.drawEllipse(c, rIsola, rIsola);
    // Splitter islands and letters.
    QFont f = p.font();
    f.setPixelSize(int(lato * 0.08));
    f.setBold(true);
    p.setFont(f);
    for (int i = 0; i < n; ++i) {
        const double a = qDegreesToRadians(270.0 + 360.0 * i / n);
        // The sine is negated for the same downward y axis; leg A at 270 degrees gets the
        // direction (0, 1), straight down.
        const QPointF dir(std::cos(a), -std::sin(a));
        const QPointF isola = c + dir * (rEsterno + lato * 0.07);
        p.setPen(QPen(bordo, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(isola, lato * 0.012, lato * 0.03);
        // The second term is the direction turned by a right angle, which sets the letter beside
        // the leg. For A and a side of 300 it lies 135 below the centre and about 37 to the left,
        // clear of the half width of 19.5.
        const QPointF testo = c + dir * (lunghezza - lato * 0.02) + QPointF(-dir.y(), dir.x()) * (larghezza * 0.95);
        p.setPen(QColor(0, 0, 160));
        p.drawText(QRectF(testo.x() - lato * 0.06, testo.y() - lato * 0.06, lato * 0.12, lato * 0.12), Qt::AlignCenter,
                   QString(QChar(char16_t(u'A' + i))));
    }
    return pm;
}

frmInputNumeroRami::frmInputNumeroRami() : forms::Form(QStringLiteral("frmInputNumeroRami")) {
    SetCaption(QStringLiteral("Nuovo progetto"));
    // CustomizeWindowHint drops the default title-bar buttons, so the bar shows a title but no
    // close button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    SetClientSize(8040, 6900);
    auto* panel = new forms::HeaderPanel(this, QStringLiteral("ctlPanel"), QStringLiteral("Nuovo progetto"));
    panel->Move(0, 0, 8040, 510);

    auto* frame1 = new forms::Frame(this, QStringLiteral("Frame1"));
    frame1->Move(120, 600, 7800, 4080);
    QWidget* f1 = frame1->Box();
    auto* label1 = new forms::Label(f1, QStringLiteral("Label1"), QStringLiteral("Numero rami interferenti"));
    label1->Move(120, 1200, 3480, 300);
    label1->SetAlignment(forms::vbCenter);
    label1->SetFontName(QStringLiteral("Arial"));
    label1->SetFontSize(9.75);
    label1->SetFontBold(true);
    txtNumeroRami = new forms::TextBox(f1, QStringLiteral("txtNumeroRami"));
    txtNumeroRami->Move(1320, 1680, 780, 390);
    txtNumeroRami->SetAlignment(forms::vbCenter);
    txtNumeroRami->SetLocked(true);
    txtNumeroRami->SetFontName(QStringLiteral("Segoe UI Semilight"));
    txtNumeroRami->SetFontSize(9.75);
    UpDown1 = new forms::UpDown(f1, QStringLiteral("UpDown1"));
    UpDown1->Move(2100, 1680, 300, 390);
    // The range 3 to 7 is tested again in txtNumeroRami_Change; the two have to change together.
    UpDown1->SetMin(3);
    UpDown1->SetMax(7);
    UpDown1->SetIncrement(1);
    UpDown1->SetBuddyControl(txtNumeroRami);
    UpDown1->SetValue(4);
    ctlPicture = new forms::Image(f1, QStringLiteral("ctlPicture"));
    ctlPicture->Move(3960, 240, 3675, 3675);
    ctlPicture->SetStretch(true);
    ctlPicture->SetBorderStyle(1);

    auto* frame2 = new forms::Frame(this, QStringLiteral("Frame2"));
    frame2->Move(120, 4740, 7800, 1260);
    QWidget* f2 = frame2->Box();
    auto* label2 = new forms::Label(f2, QStringLiteral("Label2"), QStringLiteral("ATTENZIONE!"));
    label2->Move(120, 180, 7560, 300);
    auto* label3 =
        new forms::Label(f2, QStringLiteral("Label3"),
                         QStringLiteral("Questo parametro non potrà più essere modificato all'interno del progetto"));
    label3->Move(120, 480, 7560, 660);
    label3->SetWordWrap(true);
    for (forms::Label* l : {label2, label3}) {
        l->SetAlignment(forms::vbCenter);
        // The red part is the lowest byte of these colour values, so 0x0000C0 is a dark red and
        // not a blue.
        l->SetForeColor(0x0000C0);
        l->SetFontName(QStringLiteral("Arial"));
        l->SetFontSize(9.75);
        l->SetFontBold(true);
    }

    cmdOk = new forms::CommandButton(this, QStringLiteral("cmdOk"), QStringLiteral("Ok"));
    cmdOk->Move(5040, 6180, 1380, 480);
    cmdOk->SetDefault(true);
    cmdCancel = new forms::CommandButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Annulla"));
    cmdCancel->Move(6540, 6180, 1380, 480);
    cmdCancel->SetCancel(true);

    connect(txtNumeroRami, &forms::Control::Change, this, [this] { txtNumeroRami_Change(); });
    connect(cmdOk, &forms::Control::Click, this,
            [this] { forms::RunGuarded(QStringLiteral("frmInputNumeroRami:cmdOk"), [&] { cmdOk_Click(); }); });
    connect(cmdCancel, &forms::Control::Click, this, [this] { cmdCancel_Click(); });
    // The Change handler is connected after the starting value is set, so the first sketch needs
    // this direct call.
    txtNumeroRami_Change();
}

void frmInputNumeroRami::txtNumeroRami_Change() {
    bool ok = false;
    const int n = txtNumeroRami->Text().toInt(&ok);
    // Text that is no number, or one outside the range, leaves the previous sketch standing.
    if (ok && n >= 3 && n <= 7) ctlPicture->SetPicture(SchizzoRotatoria(n));
}

void frmInputNumeroRami::OnActivate() {
    // Has to run before the lines below, which put back the label fonts and colours that must hold
    // whatever the general styling sets.
    ImpostaAspettoFinestra(*this);
    // The warning stays dark red on the white page.
    for (const char* nome : {"Label2", "Label3"})
        if (forms::Control* c = ControlByName(QString::fromLatin1(nome))) {
            c->SetForeColor(0x0000C0);
            c->SetFontBold(true);
            c->SetFontName(QStringLiteral("Arial"));
        }
    if (forms::Control* c = ControlByName(QStringLiteral("Label1"))) {
        c->SetFontBold(true);
        c->SetFontName(QStringLiteral("Arial"));
    }
}

void frmInputNumeroRami::cmdOk_Click() {
    traceLog(QStringLiteral("Entro in cmdOk_Click"));
    try {
        // Until SostituisciRotonda takes it, the new project belongs to this pointer alone. If an
        // earlier step throws, it is destroyed, the open project is untouched and the dialog stays
        // up.
        auto nuova = std::make_unique<clsRotonda>();
        nuova->Azzera();
        nuova->NumeroRami(vb::CInt(txtNumeroRami->Text()));
        const int n = nuova->NumeroRami();
        for (int i = 1; i <= n; ++i) {
            clsRamo& ramo = nuova->AggiungiRamo(QStringLiteral("Ramo") + QString::number(i));
            // Keys are numbered and names lettered: leg 1 is "Ramo1" with the name "Ramo A", since
            // 64 + 1 is the code of 'A'.
            ramo.NomeRamo(QStringLiteral("Ramo ") + QChar(char16_t(64 + i)));
            clsComposizioneTraffico& c = ramo.ComposizioneTraffico();
            c.AutoarticolatiEquivalenti(pubVEAutoarticolati);
            c.AutotreniEquivalenti(pubVEAutotreni);
            c.AutovettureEquivalenti(pubVEAutovetture);
            c.CamperEquivalenti(pubVECamper);
            c.PullmanEquivalenti(pubVEPullman);
            c.RoulotteEquivalenti(pubVERoulotte);
            c.VeicoliDueRuoteEquivalenti(pubVEMotocicli);
        }
        if (nuova->NomeProgetto().isEmpty()) nuova->NomeProgetto(QStringLiteral("Rotatoria_001"));
        SostituisciRotonda(std::move(nuova));
        pubProgettoAperto = true;
        creato_ = true;
        // The tree is reloaded only after the swap, so that it does not show the replaced project.
        if (forms::Form* tree = Finestra(QStringLiteral("frmTreeView"))) tree->LoadTreeView();
        Hide();
    } catch (const vb::Error& e) {
        ScriviLogErrore(e.Number(), QStringLiteral("frmInputNumeroRami:cmdOk"), e.Description(), true);
    } catch (const std::exception& e) {
        ScriviLogErrore(5, QStringLiteral("frmInputNumeroRami:cmdOk"), QString::fromUtf8(e.what()), true);
    }
    traceLog(QStringLiteral("Esco da cmdOk_Click"));
}

void frmInputNumeroRami::cmdCancel_Click() {
    // Also clears the result of an earlier "Ok", should the same dialog be shown again.
    creato_ = false;
    Hide();
}
