/*
 * Shows the suite's introduction page in a fixed borderless window and sends its home page button
 * to the desktop's browser. The constructor builds the controls, OnLoad centres the window and
 * loads the page, and the click handlers close the form, show the hint or open the home page. Page
 * addresses derive from IndirizzoSito, which reads the setting again at each call, so a changed
 * setting takes effect without a restart. ApriNelBrowser goes through gApertura when that is set,
 * which lets tests record addresses.
 */
#include "utilities/KykloSUITE2014_INTRO/Form1.h"

#include "utilities/comune/ProgrammaUtilita.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "platform/forms/twips.h"
#include "platform/registry/vbsettings.h"
#include "platform/system/shell.h"

#include <QDesktopServices>
#include <QPainter>
#include <QUrl>

namespace intro {

forms::FormRef<Form1> FrmIntro;

namespace {

// Empty in normal runs; when set, it replaces the real opening entirely.
Apertura gApertura;

bool Remoto(const QString& a) {
    return a.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           a.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// A 48 by 48 button on light grey.
template <class F>
QPixmap Pulsante(F disegna) {
    QPixmap pm(48, 48);
    pm.fill(QColor(224, 224, 224));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    disegna(p);
    return pm;
}

const QColor kRosso(200, 30, 40);

// The pictures are built by functions, not held as globals like kRosso, because a QPixmap needs a
// running QApplication.
QPixmap Logo() {
    return Pulsante([](QPainter& p) {
        QFont f(QStringLiteral("Segoe UI Semilight"));
        f.setPixelSize(34);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kRosso);
        p.drawText(QRectF(0, 0, 48, 48), Qt::AlignCenter, QStringLiteral("Z"));
        p.setPen(QPen(kRosso, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(6, 6, 36, 36), 6, 6);
    });
}

QPixmap Domanda() {
    return Pulsante([](QPainter& p) {
        QFont f(QStringLiteral("Segoe UI Semilight"));
        f.setPixelSize(38);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kRosso);
        p.drawText(QRectF(0, 0, 48, 48), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QPixmap Croce() {
    return Pulsante([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kRosso);
        p.drawEllipse(QRectF(6, 6, 36, 36));
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17, 17), QPointF(31, 31));
        p.drawLine(QPointF(31, 17), QPointF(17, 31));
    });
}

forms::Image* Bottone(QWidget* c, const char* nome, int top, const QPixmap& pm) {
    auto* img = new forms::Image(c, QString::fromLatin1(nome));
    // Move takes twips, 15 to the pixel: 720 by 720 is 48 by 48 pixels, the size Pulsante draws,
    // so the picture fits without scaling.
    img->Move(6480, top, 720, 720);
    img->SetPicture(pm);
    img->setCursor(Qt::PointingHandCursor);
    return img;
}

forms::Label* Cornice(QWidget* c, const char* nome, int l, int t, int w, int h) {
    auto* b = new forms::Label(c, QString::fromLatin1(nome));
    b->Move(l, t, w, h);
    b->SetBackStyle(1);
    b->SetBackColor(forms::vbWindowBackground);
    return b;
}

} // namespace

QString IndirizzoSito() {
    QString base = GetSetting(QStringLiteral("KykloSUITE2014_INTRO"), QStringLiteral("Impostazioni"),
                              QStringLiteral("Indirizzo sito"), QString())
                       .trimmed();
    while (base.endsWith(u'/')) base.chop(1);
    if (Remoto(base)) return base;
    return JoinProgramPath(ProgramFolder(), QStringLiteral("sito"));
}

QString PaginaIntroduzione() {
    const QString base = IndirizzoSito();
    return Remoto(base)
               ? base + QStringLiteral("/download/KYKLO2/intro2014_SMALL/INTRO_KYKLO_2014.html")
               : JoinProgramPath(base, QStringLiteral("download\\KYKLO2\\intro2014_SMALL\\INTRO_KYKLO_2014.html"));
}

QString PaginaHome() {
    const QString base = IndirizzoSito();
    return Remoto(base) ? base + QStringLiteral("/Home.html") : JoinProgramPath(base, QStringLiteral("Home.html"));
}

// Swaps the new hook with the current one and returns the old, so the caller can put it back
// later. An empty function restores real opening.
Apertura SetAperturaForTests(Apertura a) {
    std::swap(gApertura, a);
    return a;
}

void ApriNelBrowser(const QString& indirizzo) {
    if (gApertura) return gApertura(indirizzo);
    // A failure is not reported: the window stays as it is.
    if (Remoto(indirizzo))
        QDesktopServices::openUrl(QUrl(indirizzo));
    else
        ShellOpenDocument(indirizzo);
}

Form1::Form1() : Form(QStringLiteral("Form1")) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    SetClientSize(7365, 9540);
    // Freezes the size just set, so it must follow SetClientSize.
    setFixedSize(size());
    SetCaption(QStringLiteral("KYKLO SUITE 2014"));
    setWindowIcon(utilita::IconaSuite());

    WebBrowser1 = new forms::WebBrowser(this, QStringLiteral("WebBrowser1"));
    // The browser spans 960 to 6375 across and 120 to 8775 down. The boxes leave 1150 to 5880 by
    // 480 to 8040 of it visible. They must be created after the browser, since Qt stacks later
    // siblings on top.
    WebBrowser1->Move(960, 120, 5415, 8655);
    // Four boxes over the browser's edges frame the page.
    Picture3 = Cornice(this, "Picture3", 600, 0, 5415, 480);
    Picture4 = Cornice(this, "Picture4", 720, -480, 430, 9255);
    Picture1 = Cornice(this, "Picture1", 5880, -120, 495, 9255);
    Picture2 = Cornice(this, "Picture2", 960, 8040, 5415, 795);
    const auto testo = [this](const char* nome, const QString& t, int top, int w) {
        auto* l = new forms::Label(this, QString::fromLatin1(nome), t);
        l->Move(960, top, w, 375);
        l->SetFontName(QStringLiteral("Segoe UI Semilight"));
        l->SetFontSize(8.25);
        l->SetForeColor(forms::RGB(80, 80, 80));
        // Transparent, since Label1 starts at 8880 and overlaps the lower end of Picture1, which
        // reaches down to 9135.
        l->SetBackStyle(0);
        return l;
    };
    Label1 =
        testo("Label1", QStringLiteral("Spostare il cursore sull'immagine e navigare con i pulsanti."), 8880, 5775);
    Label2 = testo("Label2", QStringLiteral("© Studio Zentrik - KYKLO SUITE 2014"), 9240, 3135);
    Image3 = Bottone(this, "Image3", 5640, Logo());
    Image2 = Bottone(this, "Image2", 6480, Domanda());
    Image1 = Bottone(this, "Image1", 7320, Croce());

    connect(Image1, &forms::Control::Click, this, [this] { Image1_Click(); });
    connect(Image2, &forms::Control::Click, this, [this] { Image2_Click(); });
    connect(Image3, &forms::Control::Click, this, [this] { Image3_Click(); });
    // Nothing to do when a page is complete.
    connect(WebBrowser1, &forms::WebBrowser::DocumentComplete, this, [](const QString&) {});
}

// The address is read here and not in the constructor, so the page follows the setting as it
// stands when the form loads. A remote address leaves through the browser control's external
// opener, a local one is rendered inside the window.
void Form1::OnLoad() {
    utilita::CentraSulloSchermo(this);
    WebBrowser1->Navigate(PaginaIntroduzione());
}

// The window has no title bar, so this button takes the place of the usual close box.
void Form1::Image1_Click() { Unload(); }

void Form1::Image2_Click() {
    MsgBox(QStringLiteral("Spostare il cursore sull'immagine e navigare con i pulsanti"), vbExclamation | vbSystemModal,
           QStringLiteral("Informazione"));
}

void Form1::Image3_Click() { ApriNelBrowser(PaginaHome()); }

} // namespace intro
