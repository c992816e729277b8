// A form with every input control of the toolkit, laid out in twips as the
// program's forms are. The test checks the layout a user would see; with
// KYKLO_FORMS_GALLERY set to a folder it also keeps the picture, and with
// KYKLO_FORMS_GALLERY_HOLD it keeps the window up for a screenshot.

#include "common/testsupport/testsupport.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/dtpicker.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"
#include "platform/testsupport/formtestutil.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QScreen>

using namespace forms;

namespace {

// The constructor builds the whole form with fixed positions and no layout manager, so every
// number is part of what the test checks. Each control gets its container as first argument, and
// its coordinates count from that container's corner, which is why both frames can reuse values
// such as 240 and 330.
class frmGalleria : public Form {
public:
    frmGalleria() : Form(QStringLiteral("frmGalleria")) {
        SetCaption(QStringLiteral("KYKLO 2014 - Controlli di input"));
        // At 1440 twips to the inch and 96 dots to the inch, 15 twips make a pixel, so this area
        // is 700 by 480 pixels. The two frames span 120 to 5120 and 5280 to 10380, leaving a gap
        // of 160 and a right margin of 120.
        SetClientSize(10500, 7200);

        auto* fraTesto = new Frame(this, QStringLiteral("fraTesto"), QStringLiteral(" Testo e numeri "));
        fraTesto->Move(120, 120, 5000, 3500);
        Lbl(fraTesto, "Nome progetto:", 240, 360);
        auto* txt = new TextBox(fraTesto, QStringLiteral("tbNomeProg"));
        txt->Move(2000, 330, 2800, 315);
        txt->SetText(QStringLiteral("Rotatoria Via Roma"));
        Lbl(fraTesto, "Ingresso e [m]:", 240, 800);
        auto* num = new SmartTextBox(fraTesto, QStringLiteral("txtLarghezzaIngresso"));
        num->Move(2000, 770, 1200, 315);
        num->SetMin(0);
        num->SetMax(15);
        num->SetDefault(5);
        num->SetText(QStringLiteral("5,00"));
        Lbl(fraTesto, "CAP:", 240, 1240);
        auto* cap = new MaskEdBox(fraTesto, QStringLiteral("txtCAP"));
        cap->Move(2000, 1210, 1200, 315);
        cap->SetMask(QStringLiteral("#####"));
        // The five digits fill the five places of the mask one for one; as text, the leading zeros
        // stay.
        cap->SetText(QStringLiteral("00184"));
        Lbl(fraTesto, "Note:", 240, 1680);
        auto* note = new TextBox(fraTesto, QStringLiteral("txtNote"), true);
        note->Move(2000, 1650, 2800, 900);
        note->SetText(QStringLiteral("Verifica secondo D.M. 19.04.06\nTre rami"));
        Lbl(fraTesto, "Ora di inizio:", 240, 2760);
        auto* ora = new DTPicker(fraTesto, QStringLiteral("txtTempoIniziale"), dtpCustom);
        ora->SetCustomFormat(QStringLiteral("HH:mm"));
        ora->Move(2000, 2730, 1200, 315);
        // 7 * 60 + 30 is 450 minutes, half past seven in the HH:mm format set above.
        ora->SetMinutes(7 * 60 + 30);
        auto* data = new DTPicker(fraTesto, QStringLiteral("txtData"));
        data->Move(3300, 2730, 1500, 315);
        data->SetDateValue(QDate(2014, 5, 19));

        auto* fraScelte = new Frame(this, QStringLiteral("fraScelte"), QStringLiteral(" Scelte "));
        fraScelte->Move(5280, 120, 5100, 3500);
        auto* cb = new ComboBox(fraScelte, QStringLiteral("cBoxBeta"));
        cb->Move(240, 330, 2200, 315);
        for (int i = 1; i <= 4; ++i) cb->AddItem(QStringLiteral("Ramo %1").arg(i));
        // Indexes count from 0 while the captions count from 1, so index 1 is "Ramo 2"; in the
        // list below, 0 and 2 tick "Ramo 1" and "Ramo 3".
        cb->SetListIndex(1);
        auto* lst = new ListBox(fraScelte, QStringLiteral("lstRami"), vbListBoxCheckbox);
        lst->Move(240, 780, 2200, 1300);
        for (int i = 1; i <= 4; ++i) lst->AddItem(QStringLiteral("Ramo %1").arg(i));
        lst->SetSelected(0, true);
        lst->SetSelected(2, true);
        auto* chk = new CheckBox(fraScelte, QStringLiteral("CheckBoxDM"), QStringLiteral("Verifica D.M."));
        chk->Move(240, 2200, 2200, 315);
        chk->SetValue(vbChecked);
        auto* o1 = new OptionButton(fraScelte, QStringLiteral("optCostante"), QStringLiteral("Costante"));
        o1->Move(240, 2600, 2200, 315);
        auto* o2 = new OptionButton(fraScelte, QStringLiteral("optPercentuale"), QStringLiteral("Percentuale"));
        o2->Move(240, 2950, 2200, 315);
        o2->SetValue(true);

        Lbl(fraScelte, "Numero rami:", 2700, 360);
        auto* rami = new TextBox(fraScelte, QStringLiteral("tbNumRami"));
        rami->Move(2700, 650, 600, 315);
        rami->SetText(QStringLiteral("4"));
        auto* spin = new SpinButton(fraScelte, QStringLiteral("SelRami"));
        spin->Move(3320, 650, 255, 315);
        Lbl(fraScelte, "Inclina asse ramo:", 2700, 1100);
        auto* hspin = new SpinButton(fraScelte, QStringLiteral("SpinButtonAngolo"), fmOrientationHorizontal);
        hspin->Move(2700, 1390, 600, 255);
        Lbl(fraScelte, "Notturne [%]:", 2700, 1800);
        auto* notte = new TextBox(fraScelte, QStringLiteral("txtCondizioniNotturne"));
        notte->Move(2700, 2090, 600, 315);
        notte->SetLocked(true);
        auto* ud = new UpDown(fraScelte, QStringLiteral("UpDownCondizioniNotturne"));
        ud->Move(3320, 2090, 255, 315);
        ud->SetMin(1);
        ud->SetMax(30);
        ud->SetBuddyControl(notte);
        // The value follows the range, so 5 already lies within 1 to 30 when it is set. The buddy
        // text box gets no text of its own here.
        ud->SetValue(5);
        auto* pb = new ProgressBar(fraScelte, QStringLiteral("ProgressBar1"));
        pb->Move(2700, 2600, 2200, 255);
        pb->SetMax(13);
        pb->SetValue(8);

        auto* mp = new MultiPage(this, QStringLiteral("MultiPage1"));
        mp->Move(120, 3780, 7600, 2700);
        // The returned page is the container for the controls that belong on it. The other two
        // pages stay empty, and index 2 below is the third of them.
        QWidget* p1 = mp->AddPage(QStringLiteral("Parametri geometrici ingresso"));
        mp->AddPage(QStringLiteral("Parametri aggiuntivi ingresso"));
        mp->AddPage(QStringLiteral("Verifica deflessione"));
        mp->SetPageEnabled(2, false);
        Lbl(p1, "Raggio r [m]:", 240, 360);
        auto* r = new SmartTextBox(p1, QStringLiteral("txtRaggio"));
        r->Move(2400, 330, 1200, 315);
        r->SetText(QStringLiteral("25,00"));
        auto* img = new Image(p1, QStringLiteral("Image1"));
        img->Move(4200, 240, 2800, 1800);
        img->SetStretch(true);
        img->SetBorderStyle(1);
        // The drawing is 280 by 180 and the control 2800 by 1800, the same proportions, so
        // stretching keeps the circles practically round.
        img->SetPicture(Picture());

        auto* riga = new Line(this, QStringLiteral("Line1"));
        // The ends match the sides of the MultiPage, 120 and 120 + 7600 = 7720, and the line runs
        // 220 twips below its bottom edge at 6480.
        riga->SetEnds(120, 6700, 7720, 6700);
        riga->SetBorderColor(RGB(0, 114, 198));
        riga->SetBorderWidth(2);

        auto* avanti = new CommandButton(this, QStringLiteral("cbAvanti"), QStringLiteral("Avanti >"));
        avanti->Move(8100, 5700, 2200, 420);
        avanti->SetDefault(true);
        auto* annulla = new CommandButton(this, QStringLiteral("cbAnnulla"), QStringLiteral("Annulla"));
        annulla->Move(8100, 6250, 2200, 420);
        annulla->SetToolTipText(QStringLiteral(" Chiude l'applicazione "));
        auto* lblRosso = new Label(this, QStringLiteral("lblAvvisoROSSO"), QStringLiteral(" Dati incompleti "));
        lblRosso->Move(8100, 3900, 2200, 315);
        lblRosso->SetBackColor(RGB(255, 0, 0));
        lblRosso->SetForeColor(RGB(255, 255, 255));
        lblRosso->SetFontBold(true);
    }

private:
    static void Lbl(QWidget* container, const char* caption, int left, int top) {
        auto* l = new Label(container, QString(), QString::fromUtf8(caption));
        // The fixed width ends a label placed at 240 at 1940, 60 short of the fields at 2000. The
        // height is just as tight: a label at 360 ends at 645, with its field at 650. Enlarging
        // either can make neighbours overlap and fail the test.
        l->Move(left, top, 1700, 285);
    }
    // A drawn roundabout, the kind of picture the pages show.
    static QPixmap Picture() {
        QPixmap p(280, 180);
        p.fill(Qt::white);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(0, 114, 198), 3));
        g.drawEllipse(QPoint(140, 90), 60, 60);
        g.drawEllipse(QPoint(140, 90), 30, 30);
        // Four passes draw the same pair of lines a quarter turn apart. The side arms end at 140 +
        // 130 = 270, inside the picture; the upper and lower ones would reach 220 and are cut off
        // at the edge.
        for (int a = 0; a < 360; a += 90) {
            // Without save and restore, the shift and the rotation would add up from pass to pass
            // and the later arms would leave the centre.
            g.save();
            g.translate(140, 90);
            g.rotate(a);
            g.drawLine(60, -10, 130, -10);
            g.drawLine(60, 10, 130, 10);
            g.restore();
        }
        return p;
    }
};

} // namespace

TEST(FormsGallery, EveryInputControlSitsInsideItsContainerWithoutOverlap) {
    FormRef<frmGalleria> f;
    formtest::ShowActive(*f);
    // Focus needs an active window, hence ShowActive first; the Pump after it lets pending events
    // run before the picture is taken.
    f->Find<TextBox>(QStringLiteral("tbNomeProg"))->SetFocus();
    formtest::Pump();
    const QImage shot = f->grab().toImage();
    // The grabbed image is measured in device pixels, so this equality presumes a device pixel
    // ratio of 1.
    EXPECT_EQ(shot.size(), f->size());

    // Siblings do not overlap, and each lies inside its container.
    for (Control* c : f->Controls()) {
        QWidget* box = c->parentWidget();
        // geometry() is relative to the parent and rect() starts at the parent's own origin, so
        // the two compare directly. EXPECT does not stop the test, so one run reports every
        // misplaced control.
        EXPECT_TRUE(box->rect().contains(c->geometry())) << c->Name().toStdString();
        for (Control* d : f->Controls())
            if (d != c && d->parentWidget() == box) {
                // Only siblings share a coordinate system, hence the parent check. Each pair comes
                // up twice, once from either side, so one overlap gives two failures.
                EXPECT_FALSE(c->geometry().intersects(d->geometry()))
                    << c->Name().toStdString() << " / " << d->Name().toStdString();
            }
    }
    // The red warning label is painted red, its text white.
    auto* red = f->Find<Label>(QStringLiteral("lblAvvisoROSSO"));
    const QImage redShot = red->grab().toImage();
    // The point lies near the left edge at half height, ahead of the caption, which opens with a
    // space, so it samples background and not a letter.
    EXPECT_EQ(redShot.pixelColor(2, redShot.height() / 2), QColor(255, 0, 0));

    if (const QString dir = qEnvironmentVariable("KYKLO_FORMS_GALLERY"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        shot.save(dir + QStringLiteral("/frmGalleria.png"));
        // The whole screen as the display server has it (under Xvfb).
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        if (!screen.isNull()) screen.save(dir + QStringLiteral("/screen.png"));
    }
    // An unset variable or one that is no number reads as 0 and skips the wait; 5000 holds the
    // window for five seconds.
    if (const int ms = qEnvironmentVariableIntValue("KYKLO_FORMS_GALLERY_HOLD"); ms > 0) {
        QEventLoop loop;
        // The timer must be started before exec, which blocks until quit. Running an event loop,
        // unlike sleeping, keeps the window painted meanwhile.
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    f.Unload();
    // Delivers deferred deletions still queued after the unload, so they do not spill into a later
    // test.
    formtest::Pump();
}
