/*
 * Draws the panel's first screen and passes the user on to the second, which is loaded hidden
 * along with this one. The choice between a new and an existing project travels as "0" or "1" in
 * the second screen's hidden txtNuovoProg, together with the texts and controls switched here. The
 * helpers that give both screens their look are here too, so a change to them shows on both.
 */
#include "utilities/KYKLO_Wizard/frmKYKLO_AVVIO.h"

#include "utilities/KYKLO_Wizard/frmKYKLO_AVVIO_2.h"
#include "utilities/KYKLO_Wizard/modAvvio.h"
#include "utilities/KYKLO_Wizard/modImmagini.h"
#include "utilities/comune/ProgrammaUtilita.h"

#include "platform/forms/twips.h"

namespace wizard {

forms::FormRef<frmKYKLO_AVVIO> FrmKykloAvvio;

namespace {
const QString kCarattere = QStringLiteral("Segoe UI Semilight");
// The pictures are drawn at the pixel size of the control that holds them. At 96 dpi, 15 twips
// make a pixel, so 1080 twips become 72 pixels.
int Px(int twips) { return forms::TwipsToPixelsX(twips); }
} // namespace

void PreparaSchermata(forms::Form& f, int larghezza, int altezza) {
    // Without a frame there is no title bar to close the window by, which is why both screens
    // carry a close image of their own.
    f.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    f.setAutoFillBackground(true);
    QPalette pal = f.palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    f.setPalette(pal);
    QFont font = f.font();
    font.setFamily(kCarattere);
    f.setFont(font);
    f.SetClientSize(larghezza, altezza);
    // Fixes the size set on the line before, so the two must stay in this order.
    f.setFixedSize(f.size());
    f.SetCaption(QStringLiteral("KYKLO Wizard 2014"));
    f.setWindowIcon(utilita::IconaSuite());
}

// An empty suggerimento marks a picture as decoration: it gets neither tooltip nor hand cursor. A
// clickable picture still needs its own connect in the constructor.
forms::Image* Immagine(QWidget* c, const char* nome, int l, int t, int w, int h, const QPixmap& p,
                       const QString& suggerimento) {
    auto* img = new forms::Image(c, QString::fromLatin1(nome));
    img->Move(l, t, w, h);
    img->SetStretch(true);
    img->SetPicture(p);
    if (!suggerimento.isEmpty()) {
        // Only the images that act show the hand and a tooltip.
        img->SetToolTipText(suggerimento);
        img->setCursor(Qt::PointingHandCursor);
    }
    return img;
}

forms::Label* Testo(QWidget* c, const char* nome, const QString& testo, int l, int t, int w, int h, double punti) {
    auto* e = new forms::Label(c, QString::fromLatin1(nome), testo);
    e->Move(l, t, w, h);
    e->SetFontName(kCarattere);
    e->SetFontSize(punti);
    e->SetForeColor(forms::vbWhite);
    // Transparent, so that the tile or background behind the text shows through.
    e->SetBackStyle(0);
    return e;
}

frmKYKLO_AVVIO::frmKYKLO_AVVIO() : Form(QStringLiteral("frmKYKLO_AVVIO")) {
    using namespace immagini;
    PreparaSchermata(*this, 11895, 6255);
    const QColor verde(1, 138, 0);
    Image10 = Immagine(this, "Image10", 0, 0, 1080, 1080, Ingranaggio(Px(1080)));
    LabelGrande = Testo(this, "LabelGrande", QStringLiteral("Impostazioni progetto"), 960, 120, 10815, 735, 26.25);
    Image1 = Immagine(this, "Image1", 960, 960, 7680, 5085, Fotografia(Px(7680), Px(5085)));
    Line1 = new forms::Line(this, QStringLiteral("Line1"));
    Line1->SetEnds(8760, 960, 8760, 6000);
    Line1->SetBorderColor(forms::RGB(128, 128, 128));
    Image8 = Immagine(this, "Image8", 8880, 960, 2400, 1920, Tessera(Px(2400), Px(1920), verde));
    // The sign is centred on its tile: 8880 + (2400 - 1920) / 2 = 9120. Clicks are connected to
    // the sign and not to the tile.
    Image2 = Immagine(this, "Image2", 9120, 960, 1920, 1920, Piu(Px(1920)),
                      QStringLiteral("Inizia un progetto di una rotatoria"));
    Label3 = Testo(this, "Label3", QStringLiteral("Nuovo Progetto"), 8880, 2520, 2415, 375, 9.75);
    Label3->SetAlignment(forms::vbCenter);
    Image5 = Immagine(this, "Image5", 8880, 3120, 2400, 1920, Tessera(Px(2400), Px(1920), verde));
    Image3 = Immagine(this, "Image3", 9120, 3120, 1920, 1920, Cartella(Px(1920)),
                      QStringLiteral("Apre un progetto esistente di una rotatoria precedentemente salvata"));
    Image4 = Immagine(this, "Image4", 8880, 5280, 720, 720, Domanda(Px(720)),
                      QStringLiteral("Avvia la guida in formato PDF"));
    Image6 = Immagine(this, "Image6", 9720, 5280, 720, 720, Chiudi(Px(720)), QStringLiteral("Chiude l'applicazione"));
    Image9 = Immagine(this, "Image9", 10560, 5280, 720, 720, Logo(Px(720)),
                      QStringLiteral("Visita il sito dello Studio Zentrik"));
    Label2 = Testo(this, "Label2", QStringLiteral("Studio Zentrik - Ingegneria stradale"), 5640, 5760, 3135, 375, 8.25);
    // The labels lie over the tiles: the tiles' signs stay clickable.
    Image2->raise();
    Image3->raise();

    connect(Image2, &forms::Control::Click, this, [this] { Image2_Click(); });
    connect(Image3, &forms::Control::Click, this, [this] { Image3_Click(); });
    connect(Image4, &forms::Control::Click, this, [this] { Image4_Click(); });
    connect(Image6, &forms::Control::Click, this, [this] { Image6_Click(); });
    connect(Image9, &forms::Control::Click, this, [this] { Image9_Click(); });
}

// Runs when this screen loads, before either project image can be clicked.
void frmKYKLO_AVVIO::OnLoad() {
    // Loads the second screen, hidden, with its defaults.
    FrmKykloAvvio2->txtNuovoProg->SetText(QStringLiteral("0"));
    utilita::CentraSulloSchermo(this);
}

// Cancel is left alone, so the closing goes ahead. Unloads made by the click handlers must not end
// the panel here, because after a project choice the second screen carries on.
void frmKYKLO_AVVIO::OnQueryClose(int& Cancel, int UnloadMode) {
    // Closed from outside (the window manager, the session): the panel ends.
    if (UnloadMode == forms::vbFormControlMenu) FinePannello();
}

// The second screen is shown before this one unloads, so the panel keeps a window open during the
// change. The settings follow Show() so that they win over the defaults its OnLoad sets.
void frmKYKLO_AVVIO::Image2_Click() {
    frmKYKLO_AVVIO_2& s = *FrmKykloAvvio2;
    s.Show();
    s.Label1->SetVisible(false);
    s.FileKYK->SetVisible(false);
    // False leaves the heading alone: the second screen's OnLoad has already set the one for a new
    // project.
    s.MostraTesti(TestiNuovoProgetto(), false);
    s.txtNuovoProg->SetText(QStringLiteral("0"));
    Unload();
}

void frmKYKLO_AVVIO::Image3_Click() {
    frmKYKLO_AVVIO_2& s = *FrmKykloAvvio2;
    s.Show();
    s.Label1->SetVisible(true);
    s.FileKYK->SetVisible(true);
    // True, because the heading set at load speaks of a new project and has to be replaced.
    s.MostraTesti(TestiProgettoEsistente(), true);
    // With "1" the second screen refuses to start a program until a project file has been picked.
    s.txtNuovoProg->SetText(QStringLiteral("1"));
    Unload();
}

void frmKYKLO_AVVIO::Image4_Click() { ApriDocumento(kGuidaUtente); }
void frmKYKLO_AVVIO::Image9_Click() { ApriDocumento(kPaginaLocale); }

// FinePannello is called explicitly, since OnQueryClose ends the panel just for a close that comes
// from outside.
void frmKYKLO_AVVIO::Image6_Click() {
    Unload();
    FinePannello();
}

} // namespace wizard
