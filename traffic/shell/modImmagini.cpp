/*
 * Paints every picture in code with QPainter, so no image file is read. The small ones come from
 * table rows holding a shape, a colour and a sign: the tree finds its row by key, the toolbar by
 * number, and Disegna paints the row as a folder or a badge at the size asked. The large ones lay
 * down a gradient first, then a roundabout, then any text. The tables are built once, but the
 * pictures are painted anew on each call. QPixmap and the application font need the QApplication
 * to exist before any picture is asked for.
 */
#include "traffic/shell/modImmagini.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// The tables below copy these colours when they are first used, so a change here reaches both the
// tree and the toolbar.
const QColor kBlu(0, 114, 198), kVerde(0, 128, 0), kArancio(230, 120, 0), kGrigio(110, 110, 110), kRosso(192, 0, 0),
    kCiano(0, 140, 160), kGiallo(214, 160, 0);

// Shapes are placed on a grid of 16 units, so the same numbers serve every size. With lato 32, u
// is 2 and the folder's body runs from 2 to 30 across and from 9 to 28 down.
QPixmap Cartella(int lato, const QColor& colore) {
    QPixmap pm(lato, lato);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double u = lato / 16.0;
    p.setPen(QPen(colore.darker(150), u * 0.8));
    p.setBrush(colore.lighter(130));
    // The tab goes first: the body starts at 4.5 units and covers its lower half, leaving only the
    // top 1.5 units in sight.
    p.drawRoundedRect(QRectF(1 * u, 3 * u, 6 * u, 3 * u), u, u);
    p.setBrush(colore);
    p.drawRoundedRect(QRectF(1 * u, 4.5 * u, 14 * u, 9.5 * u), 1.2 * u, 1.2 * u);
    return pm;
}

// A rounded square shaded from light at the top to dark at the bottom, with the sign centred in
// white. It uses the same 16-unit grid as Cartella.
QPixmap Distintivo(int lato, const QColor& colore, const QString& segno) {
    QPixmap pm(lato, lato);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double u = lato / 16.0;
    QLinearGradient g(0, 0, 0, lato);
    g.setColorAt(0, colore.lighter(125));
    g.setColorAt(1, colore.darker(115));
    p.setBrush(g);
    p.setPen(QPen(colore.darker(150), u * 0.7));
    // The inset of half a unit leaves room for the outline: a pen 0.7 units wide reaches 0.35
    // outside the rectangle and would be cut at the pixmap's edge without it.
    p.drawRoundedRect(QRectF(0.5 * u, 0.5 * u, 15 * u, 15 * u), 3 * u, 3 * u);
    p.setPen(Qt::white);
    QFont f = QApplication::font();
    // A sign of two characters, such as "lt", takes a smaller font to fit the width. At 16 pixels
    // a single sign gets 9 pixels (9.92 cut) and a double one 7 (7.2 cut).
    f.setPixelSize(int(lato * (segno.size() > 1 ? 0.45 : 0.62)));
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, lato, lato), Qt::AlignCenter, segno);
    return pm;
}

// One row of a picture table. A folder ignores `segno`, which is why those rows leave it empty.
struct Disegno {
    const char* key;
    int tipo; // 0 badge, 1 folder
    QColor colore;
    const char* segno;
};

// The order of the rows is the order ChiaviImageList1 hands out, so moving a row moves its place
// in the list.
const std::vector<Disegno>& Disegni() {
    static const std::vector<Disegno> d{{"Risultati", 0, kVerde, "R"},
                                        {"DatiTrafficoFolder", 1, kArancio, ""},
                                        {"DatiTraffico", 0, kArancio, "T"},
                                        {"Opzioni1", 0, kGrigio, "o"},
                                        {"Opzioni", 0, kGrigio, "O"},
                                        {"RisultatiFolder", 1, kVerde, ""},
                                        {"TempoModellazione", 0, kBlu, "t"},
                                        {"ComposizioneTraffico", 0, kGiallo, "C"},
                                        {"GeometriaFolder", 1, kBlu, ""},
                                        {"Geometria", 0, kBlu, "G"},
                                        {"MatriceSvolte", 0, kBlu, "M"},
                                        {"OpenFolder", 1, kGiallo, ""},
                                        {"ComposizioneTrafficoFolder", 1, kGiallo, ""},
                                        {"Progetto", 0, kBlu, "P"},
                                        {"Nuovo", 0, kBlu, "+"},
                                        {"Apri", 1, kGiallo, ""},
                                        {"Salva", 0, kBlu, "S"},
                                        {"Esci", 0, kRosso, "X"},
                                        {"Chiudi", 0, kGrigio, "x"},
                                        {"Help", 0, kBlu, "?"},
                                        {"KykloCAD", 0, kRosso, "K"},
                                        {"analizzatore", 0, kVerde, "A"},
                                        {"check", 0, kVerde, "\u2713"},
                                        {"dx", 0, kArancio, "D"},
                                        {"strumenti", 1, kGrigio, ""},
                                        {"terra", 0, kCiano, "\u25CE"},
                                        {"lt", 0, kGrigio, "lt"}};
    return d;
}

// Any `tipo` other than 1 is painted as a badge. The sign is read as UTF-8 because the check mark
// and the ring take several bytes, which Latin-1 would turn into several characters.
QPixmap Disegna(const Disegno& d, int lato) {
    return d.tipo == 1 ? Cartella(lato, d.colore) : Distintivo(lato, d.colore, QString::fromUtf8(d.segno));
}

// The toolbar's twelve pictures by index (1-based).
const Disegno& DisegnoToolbar(int indice) {
    static const std::vector<Disegno> d{
        {"Nuovo", 0, kBlu, "+"},          {"Apri", 1, kGiallo, ""},     {"Salva", 0, kBlu, "S"},
        {"Chiudi", 0, kGrigio, "x"},      {"Help", 0, kBlu, "?"},       {"Opzioni", 0, kGrigio, "O"},
        {"Analizzatore", 0, kVerde, "A"}, {"Dx", 0, kArancio, "D"},     {"Check", 0, kVerde, "\u2713"},
        {"Esci", 0, kRosso, "X"},         {"KykloCAD", 0, kRosso, "K"}, {"Google", 0, kCiano, "\u25CE"}};
    // A number out of range takes the nearest end: 0 gives the first row, 13 the twelfth. The
    // limit 12 is the table's length and must change with it, or the index could run past the end
    // or never reach a new row.
    return d[std::clamp(indice, 1, 12) - 1];
}

} // namespace

const QStringList& ChiaviImageList1() {
    // Built from the table on the first call and kept, so the reference returned stays valid and
    // the keys cannot drift from the pictures.
    static const QStringList k = [] {
        QStringList r;
        for (const Disegno& d : Disegni()) r << QString::fromLatin1(d.key);
        return r;
    }();
    return k;
}

// The comparison minds upper and lower case: "check" is found, "Check" is not.
QPixmap ImmagineAlbero(const QString& key) {
    for (const Disegno& d : Disegni())
        if (key == QLatin1String(d.key)) return Disegna(d, 16);
    // An unknown key still gets a visible picture, a grey question mark, rather than a null
    // pixmap.
    return Distintivo(16, kGrigio, QStringLiteral("?"));
}

QPixmap ImmagineToolbar(int indice) { return Disegna(DisegnoToolbar(indice), 32); }

QPixmap ImmagineToolbarDisabilitata(int indice) {
    // This format stores each pixel as one QRgb with its colour not multiplied by alpha, which the
    // cast of the row and the arithmetic below rely on.
    QImage im = ImmagineToolbar(indice).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < im.height(); ++y) {
        auto* riga = reinterpret_cast<QRgb*>(im.scanLine(y));
        for (int x = 0; x < im.width(); ++x) {
            // Halves the contrast and lifts it into the light half: black (0) becomes 128 and
            // white (255) becomes 128 + 127 = 255.
            const int g = 128 + qGray(riga[x]) / 2;
            // Alpha is kept, so the transparent corners stay transparent and the soft edges stay
            // soft.
            riga[x] = qRgba(g, g, g, qAlpha(riga[x]));
        }
    }
    return QPixmap::fromImage(im);
}

namespace {

// A roundabout seen from above: ring, island and legs, in white lines.
void DisegnaRotatoria(QPainter& p, const QPointF& c, double r, int rami, const QColor& colore) {
    // Paired with the restore at the end, so the caller's pen, brush and hints come back
    // unchanged.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The line grows with the radius but never falls below one pixel.
    QPen pen(colore, std::max(1.0, r / 14));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < rami; ++i) {
        // Legs are spread evenly, starting at the top and going anticlockwise: four legs stand at
        // 90, 180, 270 and 360 degrees.
        const double a = (90.0 + 360.0 * i / rami) * M_PI / 180.0;
        // `d` points outward along the leg, its sine negated because y grows downward on the
        // screen. `n` is at right angles to it and sets the leg's two edges 0.28 r either side of
        // the axis.
        const QPointF d(std::cos(a), -std::sin(a)), n(-d.y(), d.x());
        const double w = r * 0.28;
        p.drawLine(c + d * r * 0.98 + n * w, c + d * r * 2.2 + n * w);
        p.drawLine(c + d * r * 0.98 - n * w, c + d * r * 2.2 - n * w);
    }
    // The ring is drawn while the brush is still empty, so the background shows through; only the
    // island after it is filled, and half transparent.
    p.drawEllipse(c, r, r);
    QColor isola = colore;
    isola.setAlpha(90);
    p.setBrush(isola);
    p.drawEllipse(c, r * 0.45, r * 0.45);
    p.restore();
}

// The gradient runs from the top left corner to the bottom right. It must cover the whole pixmap,
// since a new QPixmap holds undefined pixels until something is painted.
QPixmap Sfondo(const QSize& s, const QColor& a, const QColor& b) {
    QPixmap pm(s);
    QPainter p(&pm);
    QLinearGradient g(0, 0, s.width(), s.height());
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(pm.rect(), g);
    return pm;
}

} // namespace

QPixmap ImmagineSplash(const QSize& s) {
    QPixmap pm = Sfondo(s, QColor(0, 84, 158), QColor(0, 150, 220));
    QPainter p(&pm);
    // The legs reach 2.2 times the radius, 0.352 of the height, so around a centre at 0.55 they
    // stay between about 0.20 and 0.90 of it.
    DisegnaRotatoria(p, QPointF(s.width() * 0.27, s.height() * 0.55), s.height() * 0.16, 4, QColor(255, 255, 255, 210));
    return pm;
}

// Only measures, drawing nothing: ImmaginePromozionale paints with the fonts and rectangles found
// here.
TestiPromozionale ImpaginaPromozionale(const QSize& s) {
    TestiPromozionale t;
    t.titolo = QStringLiteral("KYKLO SUITE 2014");
    t.sottotitolo = QString::fromUtf8("Progettazione, verifica di capacità e disegno delle intersezioni a rotatoria");
    t.fontTitolo = QApplication::font();
    t.fontTitolo.setPixelSize(std::max(12, s.height() / 9));
    t.fontTitolo.setBold(true);
    t.fontSottotitolo = QApplication::font();
    t.fontSottotitolo.setPixelSize(std::max(10, s.height() / 20));
    // Multiplying before dividing keeps the whole-number results close. A picture of 700 x 400
    // gives an area at (50, 80) of 385 x 240.
    const QRect area(s.width() / 14, s.height() / 5, s.width() * 11 / 20, s.height() * 3 / 5);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    // The title may wrap (a wide font): the subtitle goes under its last line.
    t.rettTitolo = QFontMetrics(t.fontTitolo).boundingRect(area, flags, t.titolo);
    // QRect::bottom() is the last row inside the rectangle, so the + 1 steps to the first row
    // below the title before the gap is added.
    const int sotto = t.rettTitolo.bottom() + 1 + s.height() / 40;
    // A title that fills the area leaves a height of 0 for the rest, not a negative one.
    const QRect resto(area.left(), sotto, area.width(), std::max(0, area.bottom() + 1 - sotto));
    t.rettSottotitolo = QFontMetrics(t.fontSottotitolo).boundingRect(resto, flags, t.sottotitolo);
    return t;
}

QPixmap ImmaginePromozionale(const QSize& s) {
    QPixmap pm = Sfondo(s, QColor(0, 70, 130), QColor(0, 114, 198));
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    DisegnaRotatoria(p, QPointF(s.width() * 0.78, s.height() * 0.5), s.height() * 0.14, 5, QColor(255, 255, 255, 200));
    const TestiPromozionale t = ImpaginaPromozionale(s);
    // These must match the flags used for measuring, or the text would wrap differently from its
    // rectangles.
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    p.setPen(Qt::white);
    p.setFont(t.fontTitolo);
    p.drawText(t.rettTitolo, flags, t.titolo);
    p.setFont(t.fontSottotitolo);
    p.drawText(t.rettSottotitolo, flags, t.sottotitolo);
    return pm;
}

QPixmap ImmagineTitolo(const QSize& s) {
    QPixmap pm = Sfondo(s, QColor(0, 84, 158), QColor(0, 140, 210));
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    DisegnaRotatoria(p, QPointF(s.width() * 0.2, s.height() * 0.5), s.height() * 0.17, 4, QColor(255, 255, 255, 210));
    QFont f = QApplication::font();
    f.setPixelSize(std::max(14, s.height() / 4));
    p.setFont(f);
    p.setPen(Qt::white);
    // The name sits at the bottom of the upper two thirds and the line below at the top of the
    // last third, so the two meet at the same height whatever the size.
    p.drawText(QRect(s.width() * 2 / 5, 0, s.width() * 3 / 5 - 10, s.height() * 2 / 3), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("Kyklo 2014"));
    f.setPixelSize(std::max(9, s.height() / 15));
    // The painter keeps its own copy of the font, so the new size counts only once it is set
    // again.
    p.setFont(f);
    p.drawText(QRect(s.width() * 2 / 5, s.height() * 2 / 3, s.width() * 3 / 5 - 10, s.height() / 3),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QString::fromUtf8("Capacità, code e ritardi delle rotatorie"));
    return pm;
}

QIcon IconaProgramma() {
    QIcon icona;
    // Several sizes are drawn so that Qt can pick a close one instead of scaling a single picture.
    for (int px : {16, 24, 32, 48, 64}) icona.addPixmap(ImmagineLogo(QSize(px, px)));
    return icona;
}

QPixmap ImmagineLogo(const QSize& s) {
    QPixmap pm(s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Keeps a margin of 2 pixels around the disc, so the shorter side must exceed 4 for a positive
    // radius. At 16 x 16 the radius is 6 and the stroke 1 pixel wide.
    const double r = std::min(s.width(), s.height()) / 2.0 - 2;
    const QPointF c(s.width() / 2.0, s.height() / 2.0);
    p.setBrush(QColor(0, 114, 198));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r, r);
    QPen pen(Qt::white, r / 6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    const double k = r * 0.45;
    // One unbroken stroke through top left, top right, bottom left and bottom right, which draws a
    // Z.
    p.drawPolyline(QPolygonF{c + QPointF(-k, -k), c + QPointF(k, -k), c + QPointF(-k, k), c + QPointF(k, k)});
    return pm;
}

// The cross runs from 11 to 21 both ways, centred on 16 like the disc.
QPixmap ImmagineChiudi() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(192, 0, 0));
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(11, 11, 21, 21);
    p.drawLine(21, 11, 11, 21);
    return pm;
}

QPixmap ImmagineLegenda() { return Distintivo(32, kBlu, QStringLiteral("i")); }
