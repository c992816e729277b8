/*
 * Builds a frameless grey window with a picture, four read-only text boxes and a close picture,
 * and centres it on the primary screen on activation. The pictures and boxes are public members,
 * left without content here except for the close picture.
 */
#include "traffic/shell/frmCheckUpMessaggio.h"

#include "platform/forms/containers.h"
#include "platform/forms/textbox.h"
#include "platform/forms/twips.h"
#include "traffic/shell/modImmagini.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// Makes one read-only box in the window's own grey; multi selects the wide, tall form for the long
// text.
forms::TextBox* Riga(QWidget* f, const char* nome, int top, bool multi) {
    auto* t = new forms::TextBox(f, QString::fromLatin1(nome), multi);
    t->Move(840, top, multi ? 8055 : 5415, multi ? 1095 : 285);
    t->SetLocked(true);
    t->SetAppearance(0);
    t->SetBackColor(forms::RGB(192, 192, 192));
    t->SetFontName(QStringLiteral("Segoe UI Semilight"));
    t->SetFontSize(8.25);
    return t;
}
} // namespace

frmCheckUpMessaggio::frmCheckUpMessaggio() : forms::Form(QStringLiteral("frmCheckUpMessaggio")) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    SetClientSize(9450, 2205);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(p);
    setAutoFillBackground(true);
    imgMSG = new forms::Image(this, QStringLiteral("imgMSG"));
    imgMSG->Move(120, 360, 495, 495);
    imgMSG->SetStretch(true);
    txtMSG = Riga(this, "txtMSG", 360, true);
    Text1 = Riga(this, "Text1", 960, false);
    Text2 = Riga(this, "Text2", 1320, false);
    Text3 = Riga(this, "Text3", 1680, false);
    ImageCHIUDI = new forms::Image(this, QStringLiteral("ImageCHIUDI"));
    ImageCHIUDI->Move(8520, 1560, 480, 480);
    ImageCHIUDI->SetStretch(true);
    ImageCHIUDI->SetPicture(ImmagineChiudi());
    connect(ImageCHIUDI, &forms::Control::Click, this, [this] { Unload(); });
}

void frmCheckUpMessaggio::OnActivate() {
    // The available area leaves out the task bar. For an area of 1920 x 1040 at the origin and a
    // window of 630 x 147, the corner goes to (644, 446). Without a screen the window stays where
    // it is.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        FrameWindow()->move(r.center() - QPoint(width() / 2, height() / 2));
    }
}
