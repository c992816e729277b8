/*
 * Runs the start-up sequence: it checks that the program's executable is in its folder, then shows
 * the splash window and the promotional picture one after the other. MostraFinestreAvvio drives
 * it, and each window does its timed work in its first OnActivate and then unloads itself, which
 * ends its modal Show and lets the next step begin. A flag in each window keeps a repeated
 * activation from starting the wait again.
 */
#include "traffic/shell/frmSplash.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "platform/forms/containers.h"
#include "platform/forms/twips.h"
#include "platform/system/waits.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/modImmagini.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

namespace {

// Returns the label so that the caller can raise it above the picture or recolour it. White text
// on a transparent background suits text laid over the image.
forms::Label* Scritta(QWidget* f, const char* nome, const QString& testo, int left, int top, int width, int height,
                      double punti) {
    auto* l = new forms::Label(f, QString::fromLatin1(nome), testo);
    l->Move(left, top, width, height);
    l->SetFontName(QStringLiteral("Segoe UI Semilight"));
    l->SetFontSize(punti);
    l->SetForeColor(forms::vbWhite);
    l->SetAlignment(forms::vbRightJustify);
    l->SetBackStyle(0);
    return l;
}

// Uses the widget's size at the time of the call. In a 1000 x 800 area at 0,0 QRect puts the
// centre at 499,399, so a 600 x 400 window goes to 199,199.
void Centra(QWidget* w, const QRect& su) { w->move(su.center() - QPoint(w->width() / 2, w->height() / 2)); }

} // namespace

frmSplash::frmSplash() : forms::Form(QStringLiteral("frmSplash")) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    SetClientSize(8790, 6045);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    auto* img = new forms::Image(this, QStringLiteral("Image2"));
    img->Move(0, 0, 8805, 4920);
    img->SetStretch(true);
    img->SetBorderStyle(1);
    // Move takes twips but the picture is requested in pixels, so the same 8805 x 4920 is
    // converted; change both together.
    img->SetPicture(ImmagineSplash(QSize(forms::TwipsToPixelsX(8805), forms::TwipsToPixelsY(4920))));
    Scritta(this, "Label1", QStringLiteral("Kyklo"), 3720, 0, 4935, 735, 27.75)->raise();
    Scritta(this, "LabelVerNum", QStringLiteral("2014"), 3960, 720, 4695, 735, 27.75)->raise();
    Scritta(this, "lbNOTADM", QStringLiteral("Conforme al D.M. 19.04.2006"), 3480, 4680 - 255, 5175, 255, 9)->raise();
    ProgressBar1 = new forms::ProgressBar(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->Move(0, 5160, 8715, 255);
    labelSplash = new forms::Label(this, QStringLiteral("labelSplash"));
    labelSplash->Move(0, 5520, 8655, 255);
    labelSplash->SetBackStyle(1);
    labelSplash->SetBackColor(forms::vbWhite);
    auto* credito = Scritta(this, "lblProductName",
                            QString::fromUtf8("Zentrik Studio Tecnico - software per l'ingegneria dei trasporti"), 2280,
                            5760, 6375, 255, 8.25);
    // This label lies below the picture, where the white text set by Scritta would vanish against
    // the white form.
    credito->SetForeColor(forms::RGB(0, 0, 128));
}

bool frmSplash::EseguibilePresente() {
    const QString base = NomeEseguibileProgramma();
    // Either spelling of the name is enough, but it must be a file: a folder of that name does not
    // count.
    for (const QString& nome : {base, base + QStringLiteral(".exe")})
        if (QFileInfo(JoinProgramPath(ProgramFolder(), nome)).isFile()) return true;
    return false;
}

void frmSplash::OnActivate() {
    if (attivata_) return;
    // Set before the first DoEvents, since pumping events can activate the window again and would
    // start a second loop inside this one.
    attivata_ = true;
    QPointer<frmSplash> io(this);
    DoEvents();
    repaint();
    labelSplash->SetCaption(QStringLiteral("Personalizzazione interfaccia in corso....."));
    labelSplash->repaint();
    ProgressBar1->SetValue(0);
    ProgressBar1->SetMin(0);
    ProgressBar1->SetMax(100);
    // 100 steps of 40 ms make the four seconds. The guard turns null if the form is destroyed
    // during a wait, so it is tested again before the bar is touched. An undisturbed run leaves
    // passi at 100.
    for (int i = 1; i <= 100 && io; ++i) {
        // The window repaints, but takes no input while the bar fills.
        WaitMs(40, WaitInput::Exclude);
        if (!io) return;
        ProgressBar1->SetValue(i);
        ++passi;
    }
    if (io) Unload();
}

void frmSplash::keyPressEvent(QKeyEvent* e) {
    // Keys that produce text, such as letters, Enter or Esc, close the window; arrows and lone
    // modifiers go to the base class.
    if (!e->text().isEmpty())
        Unload();
    else
        forms::Form::keyPressEvent(e);
}

frmPUBBLICITA::frmPUBBLICITA() : forms::Form(QStringLiteral("frmPUBBLICITA")) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    SetClientSize(11265, 6000);
    auto* img = new forms::Image(this, QStringLiteral("Image1"));
    img->Move(0, 0, 11145, 5850);
    img->SetStretch(true);
    img->SetPicture(ImmaginePromozionale(QSize(forms::TwipsToPixelsX(11145), forms::TwipsToPixelsY(5850))));
}

void frmPUBBLICITA::OnActivate() {
    if (attivata_) return;
    attivata_ = true;
    QPointer<frmPUBBLICITA> io(this);
    DoEvents();
    WaitMs(5000, WaitInput::Exclude);
    if (io) Unload();
}

bool MostraFinestreAvvio(MDI_Form& mdi) {
    if (!frmSplash::EseguibilePresente()) {
        DoEvents();
        MsgBox(QStringLiteral("ERRORE IRREVERSIBILE\n\nIl file eseguibile di KYKLO ( ") + NomeEseguibileProgramma() +
                   QStringLiteral(".exe ) non è stato rilevato!"),
               vbCritical | vbSystemModal, TitoloProgramma() + QStringLiteral(" - Errore"));
        return false;
    }
    auto* splash = new frmSplash();
    splash->LoadForm();
    Centra(splash, mdi.frameGeometry());
    // A modal Show returns only once the window has closed, so the position is set before it and
    // the promotional window is not even built until the splash is gone.
    splash->Show(forms::vbModal, &mdi);
    auto* promo = new frmPUBBLICITA();
    promo->LoadForm();
    if (QScreen* s = QGuiApplication::primaryScreen()) Centra(promo, s->availableGeometry());
    promo->Show(forms::vbModal, &mdi);
    return true;
}
