/*
 * Paints the roundabout pictures in code instead of loading them from image files. Named requests
 * go through one lookup, which picks an entry drawing or an n-leg plan and caches the finished
 * pixmap. The entry drawings share one set of coordinates, so dimension marks and the crossing
 * overlay line up with the same plan. Turn pictures start from a fresh n-leg plan, add a red path
 * over it, and are gathered into image lists under keys made of the two leg numbers. QPixmap needs
 * a running GUI application, so these functions belong on the GUI thread.
 */
#include "traffic/input/DisegniTraffico.h"

#include "platform/forms/imagelist.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace DisegniTraffico {

namespace {

const QColor kAsfalto(96, 96, 96);
const QColor kVerde(120, 170, 90);
const QColor kBianco(255, 255, 255);
const QColor kRosso(220, 0, 0);
const QColor kSfondo(236, 240, 230);

// ---- the entry drawings (320 x 300): the ring at the top, the entry from below

constexpr double kCx = 160, kCy = 70; // ring centre
constexpr double kRo = 120; // inscribed circle
constexpr double kRi = 62; // central island
constexpr double kAsse = 150; // axis of the leg (x)
constexpr double kIsola = 12; // half-width of the splitter island at the give-way line
// The approach kerb falls at x = 206 and the entry kerb at x = 240, so the flare widens the road
// by 34 pixels.
constexpr double kV = 150 + 12 + 44; // kerb of the approach (x)
constexpr double kE = 150 + 12 + 78; // kerb at the give-way line (x)
// The ring's lowest point is at 70 + 120 = 190, so the line sits just outside the ring.
constexpr double kYPrecedenza = 192; // give-way line
constexpr double kYSvasatura = 250; // start of the flare

// Fills a triangle with its tip at `b`, pointing away from `a`; the two back corners lie `lato`
// pixels behind, 0.4 radians to each side. It sets the brush to the pen colour and leaves it so,
// which means a shape drawn afterwards is filled unless the caller resets the brush.
void Freccia(QPainter& p, QPointF a, QPointF b, double lato = 7) {
    const double ang = std::atan2(b.y() - a.y(), b.x() - a.x());
    QPolygonF t;
    t << b << b - QPointF(std::cos(ang - 0.4) * lato, std::sin(ang - 0.4) * lato)
      << b - QPointF(std::cos(ang + 0.4) * lato, std::sin(ang + 0.4) * lato);
    p.setBrush(p.pen().color());
    p.drawPolygon(t);
}

void Quota(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
    Freccia(p, b, a);
    Freccia(p, a, b);
}

// The painting order matters: asphalt first, then a background-coloured circle that cuts the kerb
// curve out of it, then the islands and the white markings on top. A later step would be hidden if
// moved earlier.
void PiantaIngresso(QPainter& p) {
    p.fillRect(QRectF(0, 0, 320, 300), kSfondo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Ring and roads.
    p.setBrush(kAsfalto);
    p.drawEllipse(QPointF(kCx, kCy), kRo, kRo);
    QPainterPath strada;
    strada.moveTo(kAsse - 56, 300);
    strada.lineTo(kAsse - 56, kYPrecedenza + 10);
    strada.lineTo(kAsse - 50, kCy + 100);
    strada.lineTo(kE, kCy + 100);
    strada.lineTo(kE, kYPrecedenza);
    // The flare: from the approach kerb to the entry width, curving into the ring.
    strada.cubicTo(QPointF(kE, kYPrecedenza + 30), QPointF(kV, kYSvasatura - 20), QPointF(kV, kYSvasatura));
    strada.lineTo(kV, 300);
    strada.closeSubpath();
    p.drawPath(strada);
    // Kerb radius of the entry into the ring.
    p.setBrush(kSfondo);
    // Centre x = 280 with radius 40 puts the circle's left edge at x = 240, touching the entry
    // kerb. The entry radius mark repeats this centre and radius, so both must change together.
    p.drawEllipse(QPointF(kE + 40, kYPrecedenza - 6), 40, 40);
    // Central island and splitter island.
    p.setBrush(kVerde);
    p.drawEllipse(QPointF(kCx, kCy), kRi, kRi);
    QPolygonF isola;
    isola << QPointF(kAsse - kIsola, kYPrecedenza + 4) << QPointF(kAsse + kIsola, kYPrecedenza + 4)
          << QPointF(kAsse + 3, 292) << QPointF(kAsse - 3, 292);
    p.drawPolygon(isola);
    // Give-way markings.
    QPen tratteggio(kBianco, 3, Qt::DashLine);
    p.setPen(tratteggio);
    p.drawLine(QPointF(kAsse + kIsola + 2, kYPrecedenza), QPointF(kE - 2, kYPrecedenza));
    QPen corsia(kBianco, 1.5, Qt::DashLine);
    p.setPen(corsia);
    p.setBrush(Qt::NoBrush);
    // The dashed lane line runs at radius (120 + 62) / 2 = 91, midway between the island and the
    // outer edge.
    p.drawEllipse(QPointF(kCx, kCy), (kRo + kRi) / 2, (kRo + kRi) / 2);
    // Arrow of the entry's direction.
    p.setPen(QPen(kBianco, 2));
    // The shaft stops at 262 while the arrow tip is at 258, so the thick line does not blunt the
    // point. Since y grows downwards, the arrow points up into the ring.
    p.drawLine(QPointF(kAsse + 40, 285), QPointF(kAsse + 40, 262));
    Freccia(p, QPointF(kAsse + 40, 285), QPointF(kAsse + 40, 258));
}

// Adds the red mark for one dimension over a finished plan. Names are compared exactly, in upper
// case; one that matches no branch adds nothing, which is how VUOTA yields the bare plan.
void Segna(QPainter& p, const QString& nome) {
    QPen rosso(kRosso, 2.5);
    p.setPen(rosso);
    p.setBrush(Qt::NoBrush);
    QFont f = p.font();
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    if (nome == QLatin1String("LARGHEZZA_INGRESSO")) {
        Quota(p, QPointF(kAsse + kIsola, kYPrecedenza - 8), QPointF(kE, kYPrecedenza - 8));
        p.drawText(QPointF((kAsse + kE) / 2 - 4, kYPrecedenza - 14), QStringLiteral("e"));
    } else if (nome == QLatin1String("LARGHEZZA_APPROCCIO")) {
        Quota(p, QPointF(kAsse + 2, 275), QPointF(kV, 275));
        p.drawText(QPointF((kAsse + kV) / 2 - 4, 270), QStringLiteral("v"));
    } else if (nome == QLatin1String("LUNGHEZZA_SVASATURA")) {
        Quota(p, QPointF(kE + 14, kYPrecedenza), QPointF(kE + 14, kYSvasatura));
        p.drawText(QPointF(kE + 20, (kYPrecedenza + kYSvasatura) / 2 + 5), QStringLiteral("l'"));
    } else if (nome == QLatin1String("ANGOLO_CONFLITTO")) {
        // The entry's path and the ring's path crossing at the give-way line.
        const QPointF x(kAsse + 45, kYPrecedenza - 10);
        p.drawLine(QPointF(kAsse + 45, 290), x + QPointF(-18, -60));
        p.drawLine(x + QPointF(-70, 12), x + QPointF(60, -22));
        // Qt takes arc angles in sixteenths of a degree, so this starts at 15 degrees and sweeps
        // 90 degrees counter-clockwise.
        p.drawArc(QRectF(x.x() - 30, x.y() - 30, 60, 60), 16 * 15, 16 * 90);
        p.drawText(x + QPointF(8, -30), QStringLiteral("\u03C6"));
    } else if (nome == QLatin1String("RAGGIO_INGRESSO")) {
        const QPointF o(kE + 40, kYPrecedenza - 6);
        p.drawEllipse(o, 3, 3);
        // Picks a point on the kerb circle to the lower left of its centre, about (247, 209), so
        // the radius arrow ends on the visible kerb.
        const QPointF q = o + QPointF(-40 * std::cos(0.6), 40 * std::sin(0.6));
        p.drawLine(o, q);
        Freccia(p, o, q);
        p.drawText(o + QPointF(6, -8), QStringLiteral("r"));
    } else if (nome == QLatin1String("DIAMETRO_INSCRITTO")) {
        Quota(p, QPointF(kCx - kRo, kCy), QPointF(kCx + kRo, kCy));
        p.drawText(QPointF(kCx - 6, kCy - 8), QStringLiteral("D"));
    }
}

QPixmap Ingresso(const QString& nome) {
    QPixmap pm(320, 300);
    QPainter p(&pm);
    PiantaIngresso(p);
    Segna(p, nome);
    return pm;
}

// ---- roundabouts of n legs (232 x 232, 3480 twips), A at the bottom, counter-clockwise

constexpr int kLato = 232;
constexpr double kC = kLato / 2.0;
// `kCircolazione` is the middle of the circulating lane, (52 + 30) / 2 = 41; turn paths follow it
// and should move with the other two.
constexpr double kAnello = 52, kIsolaC = 30, kStrada = 34, kCircolazione = 41;

// Leg 1 is at -90 degrees and each further leg adds 360 / n; with n = 4, leg 2 is at 0 degrees, on
// the right. `Punto` subtracts the sine because y grows downwards, which puts leg 1 at the bottom
// and makes the order counter-clockwise on screen.
double Angolo(int n, int k) { return -M_PI / 2 + (k - 1) * 2 * M_PI / n; }
QPointF Punto(double ang, double raggio) { return {kC + raggio * std::cos(ang), kC - raggio * std::sin(ang)}; }

// Roads are drawn as thick lines from the centre outwards; the ring and the island then cover the
// place where they meet, so they have to come after.
void PiantaRotonda(QPainter& p, int n) {
    p.fillRect(QRectF(0, 0, kLato, kLato), kSfondo);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 1; k <= n; ++k) {
        p.setPen(QPen(kAsfalto, kStrada, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(Punto(Angolo(n, k), 0), Punto(Angolo(n, k), kC + 20));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kAsfalto);
    p.drawEllipse(QPointF(kC, kC), kAnello, kAnello);
    p.setBrush(kVerde);
    p.drawEllipse(QPointF(kC, kC), kIsolaC, kIsolaC);
    QFont f = p.font();
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    for (int k = 1; k <= n; ++k) {
        const double a = Angolo(n, k);
        // Splitter island.
        p.setPen(QPen(kVerde, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(Punto(a, kAnello + 4), Punto(a, kAnello + 26));
        // The leg's letter beside its end.
        const QPointF t = Punto(a, kC - 14) + QPointF(std::sin(a) * 26, std::cos(a) * 26);
        p.setPen(QPen(QColor(0, 70, 0)));
        // The letter's box is centred 26 pixels from the leg's axis, clear of the road's
        // half-width of 17; for leg 1 that centre is (90, 218). Letters follow the leg number, so
        // k = 3 gives C.
        p.drawText(QRectF(t.x() - 10, t.y() - 10, 20, 20), Qt::AlignCenter, QString(QChar(u'A' + k - 1)));
    }
}

QPixmap Rotonda(int n) {
    QPixmap pm(kLato, kLato);
    QPainter p(&pm);
    PiantaRotonda(p, n);
    return pm;
}

} // namespace

// Names are matched without regard to case through the upper-cased key. An unknown name returns a
// null pixmap and is not cached, so callers can test for it with isNull.
QPixmap Risorsa(const QString& nome) {
    static const QStringList ingressi{QStringLiteral("LARGHEZZA_INGRESSO"),
                                      QStringLiteral("LARGHEZZA_APPROCCIO"),
                                      QStringLiteral("LUNGHEZZA_SVASATURA"),
                                      QStringLiteral("ANGOLO_CONFLITTO"),
                                      QStringLiteral("RAGGIO_INGRESSO"),
                                      QStringLiteral("DIAMETRO_INSCRITTO"),
                                      QStringLiteral("VUOTA")};
    // The cache lasts as long as the program and has no lock. Returning a cached pixmap is cheap
    // because QPixmap shares its data until one copy is painted on.
    static QHash<QString, QPixmap> cache;
    const QString chiave = nome.toUpper();
    if (auto it = cache.constFind(chiave); it != cache.constEnd()) return *it;
    QPixmap pm;
    if (ingressi.contains(chiave))
        pm = Ingresso(chiave);
    else if (chiave.size() == 5 && chiave.endsWith(QLatin1String("RAMI")) && chiave[0] >= u'3' && chiave[0] <= u'7')
        pm = Rotonda(chiave[0].digitValue());
    if (!pm.isNull()) cache.insert(chiave, pm);
    return pm;
}

// The background is transparent and the size matches the entry drawings, so this can be laid over
// any of them.
QPixmap Attraversamento() {
    QPixmap pm(320, 300);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::NoPen);
    p.setBrush(kBianco);
    // Zebra stripes across the entry and the exit, a little below the give-way line.
    for (double x = kAsse - 54; x < kV - 4; x += 12) {
        // Leaves out the stripes over the splitter island: x runs 96, 108, 120, then skips 132 to
        // 156 and resumes at 168, 180, 192, giving three stripes on each side.
        if (x > kAsse - kIsola - 10 && x < kAsse + kIsola) continue;
        p.drawRect(QRectF(x, kYPrecedenza + 22, 7, 22));
    }
    return pm;
}

// Returns the plain plan when a leg is out of range or both are the same, so the caller still gets
// a picture.
QPixmap Svolta(int n, int da, int a) {
    QPixmap pm = Rotonda(n);
    if (da < 1 || a < 1 || da > n || a > n || da == a) return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double aDa = Angolo(n, da), aA = Angolo(n, a);
    const double scarto = 0.22; // the lanes: entry to the right, exit to the left of the axis
    const double inizio = aDa + scarto;
    // Adding two full turns keeps the fmod argument positive when the exit angle is below the
    // entry angle. The lane offset is then taken off at both ends: from leg 1 to leg 2 of 4, 90
    // degrees less twice 12.6 leaves about 65, swept counter-clockwise.
    double giro = std::fmod(aA - aDa + 4 * M_PI, 2 * M_PI) - 2 * scarto;
    if (giro <= 0) giro += 2 * M_PI;
    QPainterPath path;
    // A quarter of the road's width, 8.5 pixels, is the middle of one of its two lanes.
    const double off = kStrada / 4;
    // A positive `s` shifts to the right of a driver entering on that leg. The exit leg uses a
    // negative one, because that side is the right for a driver leaving.
    const auto lato = [&](double ang, double raggio, double s) {
        // The driver's right, heading into the ring.
        return Punto(ang, raggio) + QPointF(-std::sin(ang) * s, -std::cos(ang) * s);
    };
    path.moveTo(lato(aDa, kC - 6, off));
    path.lineTo(lato(aDa, kAnello + 6, off));
    const int passi = 48;
    // The arc is made of 48 short chords, with the first and last points set inside the leg axes
    // by the lane offset; the joining straight pieces come from the lineTo calls around it.
    for (int i = 0; i <= passi; ++i) path.lineTo(Punto(inizio + giro * i / passi, kCircolazione));
    path.lineTo(lato(aA, kAnello + 6, -off));
    const QPointF fine = lato(aA, kC - 10, -off);
    path.lineTo(fine);
    p.setPen(QPen(kRosso, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // A thin pen keeps the arrowhead's corners sharp. The thick path ends at radius 106 and the
    // tip is at 114 with sides of 11, so the head covers the path's rounded end.
    p.setPen(QPen(kRosso, 1));
    Freccia(p, lato(aA, kAnello + 20, -off), lato(aA, kC - 2, -off), 11);
    return pm;
}

// Builds one picture for each ordered pair of different legs, n * (n - 1) in all: 12 for four
// legs, 42 for seven. Outside 3 to 7 legs the result is empty.
QList<forms::ImageList*> ListeSvolte(int n, QObject* parent) {
    QList<forms::ImageList*> liste;
    const auto nuova = [&](const QString& nome) {
        auto* l = new forms::ImageList(nome, parent);
        liste << l;
        return l;
    };
    if (n < 3 || n > 7) return liste;
    // Seven legs start with the list ending in 71, and the other counts use a single list named
    // after n.
    forms::ImageList* corrente = nuova(QStringLiteral("ImageListSVOLTE%1").arg(n == 7 ? 71 : n));
    for (int da = 1; da <= n; ++da)
        for (int a = 1; a <= n; ++a) {
            if (da == a) continue;
            const int codice = da * 10 + a;
            // The splits depend on the loops running in ascending order: the first list takes 12
            // to 41 (19 pictures), the second 42 to 72 (19), and the third 73 to 76 (4). Changing
            // the loop order would put pictures in the wrong list.
            if (n == 7 && codice == 42) corrente = nuova(QStringLiteral("ImageListSVOLTE72"));
            if (n == 7 && codice == 73) corrente = nuova(QStringLiteral("ImageListSVOLTE73"));
            corrente->Add(QStringLiteral("S%1").arg(codice), Svolta(n, da, a), QString::number(codice));
        }
    return liste;
}

} // namespace DisegniTraffico
