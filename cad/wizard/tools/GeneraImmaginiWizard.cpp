// Draws the wizard's explanatory pictures: for every measure box a line
// drawing of the roundabout element it measures, the quantity in red with
// its symbol; the layout sketches of a roundabout with 3 to 7 legs; the
// icons of the measure and centre buttons. Usage: GeneraImmaginiWizard DIR

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

const QColor kNero(30, 30, 30);
const QColor kGrigio(150, 150, 150);
const QColor kRosso(210, 0, 0);
const QColor kIsola(226, 226, 226);

// Ties a white sheet to the painter that draws on it. The painter holds a pointer to `img`, so
// `img` is declared first: it is built before `p` and destroyed after it.
struct Foglio {
    QImage img;
    QPainter p;
    explicit Foglio(int w, int h) : img(w, h, QImage::Format_ARGB32) {
        // A new QImage has undefined pixels, so the fill has to come before any drawing. It also
        // makes a figure that draws nothing a plain white picture.
        img.fill(Qt::white);
        p.begin(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
    }
    // Sets the state for the drawing calls that follow and clears the brush as well, so later
    // circles and paths are outlines only. A caller that wants a filled shape must set its brush
    // after this call, not before.
    void Linea(QColor c, double w, Qt::PenStyle s = Qt::SolidLine) {
        QPen pen(c, w, s);
        // With a flat cap a line stops exactly at its end points, so a dimension does not run past
        // the edge it measures.
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
    }
    void Cerchio(QPointF c, double r) { p.drawEllipse(c, r, r); }
    // Draws a filled arrowhead with its tip at `punta` and its body lying towards `verso`. The two
    // points must differ, since their line gives the direction. The head is red whatever the
    // current pen, and save/restore hands the caller's pen and brush back.
    void Freccia(QPointF punta, QPointF verso) {
        const QLineF l(punta, verso);
        const double a = qDegreesToRadians(l.angle());
        const double s = 7, ap = 0.38;
        QPolygonF t;
        // The sine is subtracted because QLineF angles run counter-clockwise while y grows down
        // the sheet. For a tip at (0, 0) and `verso` at (10, 0) the other corners are about (6.5,
        // -2.6) and (6.5, 2.6).
        t << punta << punta + QPointF(std::cos(a + ap) * s, -std::sin(a + ap) * s)
          << punta + QPointF(std::cos(a - ap) * s, -std::sin(a - ap) * s);
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(kRosso);
        p.drawPolygon(t);
        p.restore();
    }
    // A dimension in red from a to b with its symbol beside the middle.
    void Quota(QPointF a, QPointF b, const QString& simbolo, QPointF spostamento = {0, -12}) {
        // The pen is replaced here and again by Simbolo, so a caller that draws more lines
        // afterwards must call Linea again. An empty symbol leaves a bare arrow; figures use that
        // when the letter has to stand elsewhere.
        Linea(kRosso, 1.6);
        p.drawLine(a, b);
        Freccia(a, b);
        Freccia(b, a);
        Simbolo((a + b) / 2 + spostamento, simbolo);
    }
    void Simbolo(QPointF c, const QString& s) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(17);
        f.setBold(true);
        f.setItalic(true);
        p.setFont(f);
        p.setPen(kRosso);
        // The text is centred in a box of 80 by 24 around `c`, so callers give the middle of the
        // symbol and not its baseline.
        const QRectF r(c.x() - 40, c.y() - 12, 80, 24);
        p.drawText(r, Qt::AlignCenter, s);
    }
    void Testo(QPointF c, const QString& s, QColor col = kNero, int px = 12) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(px);
        p.setFont(f);
        p.setPen(col);
        // The box is 232 wide, the same as kW, so a caption centred at kW / 2 has the full width
        // of a standard sheet.
        p.drawText(QRectF(c.x() - 116, c.y() - 9, 232, 18), Qt::AlignCenter, s);
    }
    // Ends the painting before the image is written, so this must be the last call on a sheet.
    // False means the file could not be written.
    bool Salva(const QString& file) {
        p.end();
        return img.save(file, "PNG");
    }
};

// Angles are in degrees, counter-clockwise from the right, with y turned over for the sheet: 90 is
// up and 270 is down. From (0, 0), 270 degrees and radius 10 give (0, 10). With centre (0, 0) and
// radius 1 the result serves as a unit direction.
QPointF Polare(QPointF c, double gradi, double r) {
    const double a = qDegreesToRadians(gradi);
    return {c.x() + r * std::cos(a), c.y() - r * std::sin(a)};
}

// ---- the ring ------------------------------------------------------------

constexpr int kW = 232, kH = 268;
const QPointF kC(116, 120);
// Widths are taken off the outer radius inwards: outer edge 92, inner edge of the carriageway 92 -
// 30 = 62, island 62 - 9 = 53. The shoulder goes outwards, to 102. Around kC that spans x from 14
// to 218 and reaches down to y 222, clear of the caption centred at y 246.
constexpr double kR = 92, kCarr = 30, kFascia = 9, kBanchina = 10;

// The island is filled first, with no pen. The Linea calls then clear the brush, so the larger
// circles drawn later do not paint over it.
void Anello(Foglio& f) {
    f.p.setPen(Qt::NoPen);
    f.p.setBrush(kIsola);
    f.Cerchio(kC, kR - kCarr - kFascia);
    f.Linea(kGrigio, 1, Qt::DashLine);
    f.Cerchio(kC, kR + kBanchina);
    f.Linea(kNero, 1.6);
    f.Cerchio(kC, kR);
    f.Cerchio(kC, kR - kCarr);
    f.Linea(kNero, 1);
    f.Cerchio(kC, kR - kCarr - kFascia);
    f.Linea(kGrigio, 0.8, Qt::DotLine);
    // Middle of the carriageway, at radius 92 - 15 = 77.
    f.Cerchio(kC, kR - kCarr / 2);
}

void Didascalia(Foglio& f, const QString& riga) { f.Testo({kW / 2.0, kH - 22.0}, riga, kNero, 12); }

using Disegno = std::function<void(Foglio&)>;

// One picture to write: the file name without its extension, the sheet size in pixels and the
// drawing function. `file` is a borrowed pointer, so its text must live until the picture has been
// saved.
struct Figura {
    const char* file;
    int w, h;
    Disegno disegna;
};

// The dimension goes on after the ring so that its red lies on top. `quota` may leave any pen or
// font behind, because the caption sets its own.
void FiguraAnello(Foglio& f, const QString& didascalia, const std::function<void(Foglio&)>& quota) {
    Anello(f);
    quota(f);
    Didascalia(f, didascalia);
}

// ---- a leg at the ring ---------------------------------------------------
// The leg comes up from the bottom edge to the ring at the top: the entry
// on the right of the splitter island, the exit on the left.

constexpr double kAsse = 116; // x of the leg's axis
constexpr double kBordoAnello = 70; // y where the leg meets the ring
constexpr double kIsolaMezza = 12;

// The ring's outer edge: a wide arc above the leg.
constexpr double kRaggioBordo = 600;
// Lower part of a circle centred at (116, -530). On the axis it gives y = 70; at x = 0 it gives
// -530 + sqrt(360000 - 13456), about 58.7, so the edge rises slightly towards the sides. The root
// needs x within 600 of the axis, which the width of the sheet keeps.
double BordoAnello(double x) {
    const double dx = x - kAsse;
    return kBordoAnello - kRaggioBordo + std::sqrt(kRaggioBordo * kRaggioBordo - dx * dx);
}

// A kerb: straight up to the flare, then a circular arc of radius kRaggio
// turning outwards until it meets the ring's edge. `lato` +1 the entry
// (right), -1 the exit (left).
constexpr double kKerb = kIsolaMezza + 34, kInizioSvasatura = 150, kRaggio = 90;
// Result of CordoloDi. The angles use Polare's convention about `centro`, so they can be passed on
// to Polare or drawArc without conversion.
struct Cordolo {
    QPointF centro;
    double angoloFine; // degrees, where the arc meets the ring
    QPointF fine;
};
Cordolo CordoloDi(int lato) {
    Cordolo c;
    // The centre is level with the start of the flare and one radius outside the kerb, so the arc
    // leaves the straight kerb without a kink. For `lato` +1 the centre is (252, 150) and the arc
    // starts at 180 degrees, at (162, 150); for -1 they are (-20, 150), 0 degrees and (70, 150).
    c.centro = {kAsse + lato * (kKerb + kRaggio), kInizioSvasatura};
    const double inizio = lato > 0 ? 180 : 0;
    // Walks up the arc in quarter degrees, with the angle falling on the right and rising on the
    // left. Both result fields are overwritten at each step, so they hold the last sample
    // examined.
    for (double t = 0; t < 90; t += 0.25) {
        const double a = lato > 0 ? inizio - t : inizio + t;
        const QPointF p = Polare(c.centro, a, kRaggio);
        c.angoloFine = a;
        c.fine = p;
        if (p.y() <= BordoAnello(p.x())) break;
    }
    return c;
}
// Point at a share of the arc: 0 is the start of the flare, 1 the stored end. The difference of
// angles carries its sign, so one formula serves both sides.
QPointF PuntoCordolo(int lato, double frazione) {
    const Cordolo c = CordoloDi(lato);
    const double inizio = lato > 0 ? 180 : 0;
    return Polare(c.centro, inizio + (c.angoloFine - inizio) * frazione, kRaggio);
}

void ArcoCordolo(Foglio& f, int lato) {
    const Cordolo c = CordoloDi(lato);
    const QRectF r(c.centro.x() - kRaggio, c.centro.y() - kRaggio, 2 * kRaggio, 2 * kRaggio);
    const double inizio = lato > 0 ? 180 : 0;
    // drawArc counts in sixteenths of a degree, counter-clockwise. On the right the span is
    // negative, which makes the arc run clockwise from 180. The current pen is used, so the same
    // arc can be drawn black in Ramo and red in RaggioCordolo.
    f.p.drawArc(r, int(inizio * 16), int((c.angoloFine - inizio) * 16));
}

void Ramo(Foglio& f) {
    f.Linea(kNero, 1.6);
    QPainterPath bordo;
    bordo.moveTo(0, BordoAnello(0));
    // One point per pixel makes the curve look smooth. The path stays unfilled because Linea has
    // cleared the brush.
    for (int x = 1; x <= kW; ++x) bordo.lineTo(x, BordoAnello(x));
    f.p.drawPath(bordo);
    for (int lato : {1, -1}) {
        f.p.drawLine(QPointF(kAsse + lato * kKerb, kH - 40), QPointF(kAsse + lato * kKerb, kInizioSvasatura));
        ArcoCordolo(f, lato);
    }
    // The splitter island with its rounded nose.
    QPainterPath isola;
    // The island narrows from 12 either side of the axis at the bottom to 4 at y 112. The control
    // point at y 104 pulls the nose up only half way, to y 108. The path is left open: the fill
    // closes it, but no line is drawn across the base.
    isola.moveTo(kAsse - kIsolaMezza, kH - 40);
    isola.lineTo(kAsse - 4, 112);
    isola.quadTo(kAsse, 104, kAsse + 4, 112);
    isola.lineTo(kAsse + kIsolaMezza, kH - 40);
    f.Linea(kNero, 1.3);
    // Has to follow Linea, which would otherwise clear the fill again.
    f.p.setBrush(kIsola);
    f.p.drawPath(isola);
    // The axis.
    f.Linea(kGrigio, 0.8, Qt::DashDotLine);
    // Drawn after the island so that the axis stays visible across it.
    f.p.drawLine(QPointF(kAsse, kH - 36), QPointF(kAsse, 30));
    f.Testo({kAsse + 64, kH - 34}, QStringLiteral("ingresso"), kGrigio, 10);
    f.Testo({kAsse - 64, kH - 34}, QStringLiteral("uscita"), kGrigio, 10);
}

// The radius of a kerb's flare: the arc in red and its radius from the centre.
void RaggioCordolo(Foglio& f, int lato, const QString& simbolo) {
    f.Linea(kRosso, 2);
    ArcoCordolo(f, lato);
    const Cordolo c = CordoloDi(lato);
    const QPointF p = PuntoCordolo(lato, 0.5);
    // The radius line starts 45% of the way from the centre to the arc, because the centre itself
    // lies off the sheet: x is 252 or -20 on a sheet 232 wide.
    const QPointF dentro = c.centro + (p - c.centro) * 0.45;
    f.Linea(kRosso, 1.4);
    f.p.drawLine(dentro, p);
    // Only the end on the kerb gets an arrowhead, as usual for a radius.
    f.Freccia(p, dentro);
    f.Simbolo(dentro + QPointF(-lato * 2, 14), simbolo);
}

// Counterpart of FiguraAnello for measures taken on a leg, with the same order: black drawing, red
// dimension, caption.
void FiguraRamo(Foglio& f, const QString& didascalia, const std::function<void(Foglio&)>& quota) {
    Ramo(f);
    quota(f);
    Didascalia(f, didascalia);
}

// ---- the layout sketch ---------------------------------------------------

void Schema(Foglio& f, int rami) {
    // The sketch is centred on the sheet but its lengths are fixed. On the 216 by 164 sheet the
    // first leg ends at y 82 + 80 = 162, just inside the lower edge.
    const QPointF c(f.img.width() / 2.0, f.img.height() / 2.0);
    const double r = 34, w = 11, largo = 9, fine = 80;
    f.p.setPen(Qt::NoPen);
    for (int i = 0; i < rami; ++i) {
        // The first leg points down and the others follow counter-clockwise at equal steps. With 4
        // legs the directions are 270, 360, 450 and 540 degrees: down, right, up, left.
        const double a = 270 + 360.0 * i / rami;
        // The leg's carriageway as a band from the ring outwards.
        const QPointF dir = Polare({0, 0}, a, 1), nor = Polare({0, 0}, a + 90, 1);
        QPolygonF banda;
        // The band starts 4 pixels inside the ring's edge, so the disc drawn after it covers the
        // joint. That is why the bands are filled in a loop of their own before the ring.
        banda << c + dir * (r - 4) + nor * largo << c + dir * fine + nor * largo << c + dir * fine - nor * largo
              << c + dir * (r - 4) - nor * largo;
        f.p.setBrush(QColor(205, 205, 205));
        f.p.drawPolygon(banda);
    }
    f.p.setBrush(QColor(205, 205, 205));
    f.Cerchio(c, r);
    f.p.setBrush(QColor(120, 170, 100));
    // The grey disc and the smaller green one on top leave a ring 11 wide. The outlines come after
    // both fills, or the fills would cover part of them.
    f.Cerchio(c, r - w);
    f.Linea(kNero, 1.2);
    f.p.setBrush(Qt::NoBrush);
    f.Cerchio(c, r);
    f.Cerchio(c, r - w);
    for (int i = 0; i < rami; ++i) {
        const double a = 270 + 360.0 * i / rami;
        const QPointF dir = Polare({0, 0}, a, 1), nor = Polare({0, 0}, a + 90, 1);
        // Set again for each leg because the letter at the end of the loop leaves a red pen
        // behind.
        f.Linea(kNero, 1.2);
        for (double s : {1.0, -1.0})
            f.p.drawLine(c + dir * (r + 1) + nor * largo * s, c + dir * fine + nor * largo * s);
        // The splitter island.
        QPolygonF isola;
        isola << c + dir * (r + 4) << c + dir * (r + 22) + nor * 3 << c + dir * (r + 22) - nor * 3;
        f.p.setBrush(Qt::white);
        f.p.drawPolygon(isola);
        f.p.setBrush(Qt::NoBrush);
        QFont fo(QStringLiteral("DejaVu Sans"));
        fo.setPixelSize(13);
        fo.setBold(true);
        f.p.setFont(fo);
        f.p.setPen(kRosso);
        // The letter stands beside the leg, 19 from its axis, on the counter-clockwise side; for
        // the first leg that is the right.
        const QPointF t = c + dir * (r + 30) + nor * (largo + 10);
        // Letters follow the order of the legs, from A; with 7 legs the last one is G.
        f.p.drawText(QRectF(t.x() - 10, t.y() - 9, 20, 18), Qt::AlignCenter, QString(QChar(u'A' + i)));
    }
}

// ---- the check pages and the axis options --------------------------------

const QColor kVerde(40, 150, 60);
// The fourth value is the opacity: the field is translucent, so the ring beneath it still shows.
const QColor kAreaVisibilita(120, 200, 120, 110);

// The roundabout seen from above, centre c, outer radius r: ring, band and
// island, with a leg coming in at `gradi` (its axis towards the centre).
void AnelloPiccolo(Foglio& f, QPointF c, double r) {
    f.p.setPen(Qt::NoPen);
    f.p.setBrush(kIsola);
    f.Cerchio(c, r * 0.52);
    f.Linea(kNero, 1.6);
    f.Cerchio(c, r);
    f.Linea(kNero, 1.1);
    f.Cerchio(c, r * 0.6);
    f.Cerchio(c, r * 0.52);
}

// Adds a leg of length `lunghezza` beyond the ring. A white band first wipes out the piece of the
// ring's edge across its mouth, then the two sides are drawn.
void RamoPiccolo(Foglio& f, QPointF c, double r, double gradi, double lunghezza) {
    const QPointF dir = Polare({0, 0}, gradi, 1), nor = Polare({0, 0}, gradi + 90, 1);
    const double largo = r * 0.2;
    f.p.save();
    f.p.setPen(Qt::NoPen);
    f.p.setBrush(Qt::white);
    QPolygonF banda;
    banda << c + dir * (r - 6) + nor * largo << c + dir * (r + lunghezza) + nor * largo
          << c + dir * (r + lunghezza) - nor * largo << c + dir * (r - 6) - nor * largo;
    f.p.drawPolygon(banda);
    f.p.restore();
    f.Linea(kNero, 1.6);
    for (double s : {1.0, -1.0}) {
        // Distance along the axis at which a side of the leg meets the circle. With r = 50 the
        // half width is 10 and d is sqrt(2500 - 100), about 49, so the side starts on the ring's
        // edge without a gap.
        const double d = std::sqrt(std::max(0.0, r * r - largo * largo));
        f.p.drawLine(c + dir * d + nor * largo * s, c + dir * (r + lunghezza) + nor * largo * s);
    }
    // The splitter island.
    QPolygonF isola;
    isola << c + dir * (r + 5) << c + dir * (r + lunghezza) + nor * 5 << c + dir * (r + lunghezza) - nor * 5;
    f.Linea(kNero, 1);
    f.p.setBrush(kIsola);
    f.p.drawPolygon(isola);
    f.p.setBrush(Qt::NoBrush);
}

// A dimension arc of an angle at o from `da` to `a` degrees (counter-clockwise).
void ArcoAngolo(Foglio& f, QPointF o, double raggio, double da, double a, const QString& simbolo) {
    f.Linea(kRosso, 1.8);
    // `a` should be greater than `da`; an arc that passes 0 degrees therefore needs 360 added to
    // its end. The symbol goes on the bisector, 16 beyond the arc.
    f.p.drawArc(QRectF(o.x() - raggio, o.y() - raggio, 2 * raggio, 2 * raggio), int(da * 16), int((a - da) * 16));
    f.Simbolo(Polare(o, (da + a) / 2, raggio + 16), simbolo);
}

// The point where a line from p touches the circle (c, r), on the side of
// greater x.
QPointF Tangente(QPointF p, QPointF c, double r) {
    const QPointF d = p - c;
    const double l = std::hypot(d.x(), d.y());
    // The radius to a touching point is square to the tangent, so at the centre it makes an angle
    // acos(r / l) with the line to p. With r = 5 and p 10 below the centre that is 60 degrees: the
    // candidates lie at 150 and 30, and the one at 30 has the greater x. p must lie outside the
    // circle, or acos has no valid result.
    const double phi = std::atan2(d.y(), d.x()), a = std::acos(r / l);
    const QPointF t1 = c + QPointF(std::cos(phi + a), std::sin(phi + a)) * r;
    const QPointF t2 = c + QPointF(std::cos(phi - a), std::sin(phi - a)) * r;
    return t1.x() > t2.x() ? t1 : t2;
}

QPointF Incrocio(QPointF a1, QPointF a2, QPointF b1, QPointF b2) {
    QPointF x;
    // Both lines are taken as unlimited, so the crossing may lie beyond the points given. The kind
    // of intersection returned is ignored: the two lines must not be parallel.
    QLineF(a1, a2).intersects(QLineF(b1, b2), &x);
    return x;
}

// The deflection of a crossing manoeuvre: the entry path and the exit path,
// each tangent to the island kept 3.5 m off, and beta where they cross,
// between the way back to the entry and the way on to the exit.
void FiguraBeta(Foglio& f) {
    const QPointF c(122, 90);
    const double r = 50;
    AnelloPiccolo(f, c, r);
    for (double a : {0.0, 90.0, 180.0, 270.0}) RamoPiccolo(f, c, r, a, 60);
    // The paths touch a circle 6 pixels outside the island: 26 + 6 = 32.
    const double ri = r * 0.52 + 6;
    f.Linea(kGrigio, 0.8, Qt::DashLine);
    f.Cerchio(c, ri);
    // Both ends lie 6 to the right of the centre, at the lower and upper edges of the sheet: (128,
    // 180) and (128, 0). Tangente picks the touching points on the same side, so the path bends
    // round the right of the island.
    const QPointF ingresso(c.x() + r * 0.12, c.y() + r + 40), uscita(c.x() + r * 0.12, c.y() - r - 40);
    const QPointF te = Tangente(ingresso, c, ri), tu = Tangente(uscita, c, ri);
    const QPointF x = Incrocio(ingresso, te, tu, uscita);
    f.Linea(kVerde, 1.8);
    f.p.drawLine(ingresso, x);
    f.p.drawLine(x, uscita);
    // Both heads point the way the vehicle travels: the first up to the crossing point, the second
    // out at the exit.
    f.Freccia(x + (x - ingresso) * 0.001, ingresso);
    f.Freccia(uscita, x);
    f.Linea(kVerde, 1, Qt::DashLine);
    f.p.drawLine(x, te + (te - x) * 0.3);
    f.p.drawLine(x, tu + (tu - x) * 0.3);
    const double aE = QLineF(x, ingresso).angle(), aU = QLineF(x, uscita).angle();
    // The exit direction is about 107 degrees and the entry direction about 253. Adding 360 to the
    // exit makes the arc run counter-clockwise from 253 to 467, through the right-hand side, where
    // the separate β is placed.
    ArcoAngolo(f, x, 18, aE, aU + 360, QString());
    f.Simbolo(x + QPointF(32, 0), QStringLiteral("β"));
    f.Testo({c.x() + 40, 12}, QStringLiteral("uscita"), kGrigio, 10);
    f.Testo({c.x() + 44, 170}, QStringLiteral("ingresso"), kGrigio, 10);
    f.Testo({340, 60}, QStringLiteral("Angolo di deviazione β"), kNero, 13);
    f.Testo({340, 84}, QStringLiteral("della traiettoria di"), kNero, 12);
    f.Testo({340, 102}, QStringLiteral("attraversamento:"), kNero, 12);
    f.Testo({340, 130}, QStringLiteral("β ≥ 45°"), kRosso, 15);
}

// The visibility field of an entry: from the driver waiting at the
// give-way line the ring to the left must be in view.
void FiguraVisibilita(Foglio& f) {
    const QPointF c(250, 136);
    const double r = 96;
    AnelloPiccolo(f, c, r);
    for (double a : {0.0, 180.0}) RamoPiccolo(f, c, r, a, 120);
    RamoPiccolo(f, c, r, 270, 60);
    // The driver some way back from the give-way line sees the ring to the
    // left over the corner between the legs: that field must stay clear.
    const QPointF guida(c.x() + 10, c.y() + r + 40);
    // 0.8 r is the middle of the carriageway, which runs from 0.6 r to r.
    const QPointF vista = Polare(c, 188, r * 0.8);
    QPainterPath area;
    area.moveTo(guida);
    // Goes straight up from the driver to the ring's outer edge. The 100 is the square of the 10
    // pixels of side offset, so the two must change together.
    area.lineTo(c.x() + 10, c.y() + std::sqrt(r * r - 100));
    // Follows the middle of the carriageway clockwise from the bottom to the left. It ends at 188
    // degrees, the angle of `vista`, so the closing side of the area coincides with the dashed
    // line of sight.
    for (double a = 264; a >= 188; a -= 2) area.lineTo(Polare(c, a, r * 0.8));
    area.closeSubpath();
    f.p.setPen(Qt::NoPen);
    f.p.setBrush(kAreaVisibilita);
    f.p.drawPath(area);
    f.Linea(kVerde, 1.3, Qt::DashLine);
    f.p.drawLine(guida, vista);
    f.Linea(kRosso, 1.2);
    f.p.setBrush(Qt::white);
    f.Cerchio(guida, 4);
    f.p.setBrush(Qt::NoBrush);
    f.Testo(guida + QPointF(96, 10), QStringLiteral("conducente in attesa"), kRosso, 11);
    f.Testo(Polare(c, 226, r * 0.7), QStringLiteral("visibile"), kVerde, 11);
    f.Testo({120, 18}, QStringLiteral("Campo di visibilità:"), kNero, 12);
    f.Testo({120, 36}, QStringLiteral("l'anello a sinistra di ogni ingresso"), kNero, 12);
}

// The axis options: the axis turned about its point on the ring (1) or
// moved round the ring keeping its lean (2).
void FiguraOpzioneAsse(Foglio& f, bool sposta) {
    // The centre lies above the sheet, so only the lower part of the ring shows: the arc runs from
    // 190 to 350 degrees.
    const QPointF c(116, -6);
    const double r = 112, l = 84;
    f.Linea(kNero, 1.6);
    f.p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(190 * 16), int(160 * 16));
    const double a0 = 270, a1 = 245;
    const QPointF p0 = Polare(c, a0, r);
    f.Linea(kGrigio, 1.2, Qt::DashDotLine);
    f.p.drawLine(p0, p0 + Polare({0, 0}, a0, l));
    // The grey axis points straight down from the ring at 270 degrees. When moved, the red axis
    // starts at 245 degrees on the ring and still follows its radius; when turned, it starts from
    // the same point p0 but points to 294.
    if (sposta) {
        const QPointF p1 = Polare(c, a1, r);
        f.Linea(kRosso, 1.8);
        f.p.drawLine(p1, p1 + Polare({0, 0}, a1, l));
        f.Linea(kRosso, 1.2);
        f.p.drawArc(QRectF(c.x() - r - 14, c.y() - r - 14, 2 * r + 28, 2 * r + 28), int((a1 + 3) * 16),
                    int((a0 - a1 - 3) * 16));
        // The second point lies 7 degrees back along the same arc, so the arrowhead follows the
        // curve and points towards the new axis.
        f.Freccia(Polare(c, a1 + 2, r + 14), Polare(c, a1 + 9, r + 14));
        f.Testo({116, 222}, QStringLiteral("L'asse si sposta lungo l'anello"), kNero, 12);
        f.Testo({116, 240}, QStringLiteral("con la stessa inclinazione sul raggio"), kNero, 12);
    } else {
        const double a2 = a0 + 24;
        f.Linea(kRosso, 1.8);
        f.p.drawLine(p0, p0 + Polare({0, 0}, a2, l));
        f.Linea(kRosso, 1.2);
        f.p.drawArc(QRectF(p0.x() - 56, p0.y() - 56, 112, 112), int(a0 * 16), int((a2 - a0 - 2) * 16));
        f.Freccia(Polare(p0, a2 - 1, 56), Polare(p0, a2 - 8, 56));
        f.Testo({116, 222}, QStringLiteral("L'asse ruota attorno al suo punto"), kNero, 12);
        f.Testo({116, 240}, QStringLiteral("sul bordo esterno dell'anello"), kNero, 12);
    }
    f.Linea(kNero, 1);
    f.p.setBrush(kNero);
    // Drawn last so that the dot covers the ends of the axes that start there.
    f.Cerchio(p0, 3);
    f.p.setBrush(Qt::NoBrush);
}

// A padlock, closed or open.
void Lucchetto(Foglio& f, bool chiuso) {
    f.Linea(kNero, 2);
    // The open shackle is shifted 4 to the right and 1 up: only its left leg, at x 11, still
    // reaches the body, which spans x from 5 to 19.
    const QRectF arco = chiuso ? QRectF(7, 2, 10, 12) : QRectF(11, 1, 10, 12);
    f.p.drawArc(arco, 0, 180 * 16);
    // When open both ends are at y 8, so the right leg has no length and hangs free beside the
    // body.
    f.p.drawLine(QPointF(arco.right(), 8), QPointF(arco.right(), chiuso ? 11 : 8));
    f.p.drawLine(QPointF(arco.left(), 8), QPointF(arco.left(), 11));
    f.p.setPen(QPen(kNero, 1));
    f.p.setBrush(chiuso ? QColor(200, 150, 30) : QColor(120, 180, 90));
    // The body comes after the shackle and covers the lower ends of its legs.
    f.p.drawRoundedRect(QRectF(5, 10, 14, 10), 1.5, 1.5);
    f.p.setBrush(kNero);
    f.Cerchio({12, 15}, 1.4);
    f.p.setBrush(Qt::NoBrush);
}

} // namespace

int main(int argc, char** argv) {
    // Drawing text needs the application object, even on an image. It also takes the options meant
    // for Qt out of argc and argv, so the arguments are counted after it.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: GeneraImmaginiWizard DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // The result is not examined: a directory that cannot be created shows up as failed saves
    // below.
    QDir().mkpath(dir);

    const double rIsola = kR - kCarr - kFascia;
    std::vector<Figura> figure = {
        {"0c", kW, kH,
         [](Foglio& f) {
             FiguraAnello(f, QStringLiteral("Diametro inscritto D"), [](Foglio& f) {
                 // From 200 to 20 degrees, opposite points of the outer edge, so the line passes
                 // through the centre.
                 f.Quota(Polare(kC, 200, kR), Polare(kC, 20, kR), QStringLiteral("D"), {0, -16});
             });
         }},
        {"1c", kW, kH,
         [](Foglio& f) {
             FiguraAnello(f, QStringLiteral("Larghezza corsia anello"), [](Foglio& f) {
                 f.Quota(Polare(kC, 300, kR - kCarr), Polare(kC, 300, kR), QStringLiteral("Lc"), {20, -2});
             });
         }},
        {"2c", kW, kH,
         [rIsola](Foglio& f) {
             FiguraAnello(f, QStringLiteral("Larghezza fascia valicabile"), [rIsola](Foglio& f) {
                 // The band in red, its width dimensioned across it with the
                 // arrows outside, as a narrow band is.
                 f.Linea(kRosso, 1.2);
                 f.Cerchio(kC, kR - kCarr);
                 f.Cerchio(kC, rIsola);
                 // The band is 9 wide, less than two arrowheads of about 6.5 each, so one
                 // dimension line comes from each side and stops at the band's edge.
                 f.Quota(Polare(kC, 125, rIsola - 16), Polare(kC, 125, rIsola), QString());
                 f.Quota(Polare(kC, 125, kR - kCarr + 16), Polare(kC, 125, kR - kCarr), QString());
                 f.Simbolo(Polare(kC, 125, kR - kCarr + 28), QStringLiteral("Fv"));
             });
         }},
        {"3c", kW, kH,
         [](Foglio& f) {
             FiguraAnello(f, QStringLiteral("Larghezza banchina"), [](Foglio& f) {
                 f.Linea(kRosso, 1.2, Qt::DashLine);
                 f.Cerchio(kC, kR + kBanchina);
                 const QPointF a = Polare(kC, 45, kR), b = Polare(kC, 45, kR + kBanchina);
                 f.Quota(Polare(kC, 45, kR - 12), a, QString());
                 f.Quota(Polare(kC, 45, kR + kBanchina + 12), b, QString());
                 f.Simbolo(Polare(kC, 45, kR + kBanchina + 22) + QPointF(4, 6), QStringLiteral("b"));
             });
         }},
        {"1", kW, kH,
         [](Foglio& f) {
             FiguraRamo(f, QStringLiteral("Larghezza ingresso e"), [](Foglio& f) {
                 // Across the entry where it meets the ring, square to the kerb.
                 f.Quota({kAsse + 5, 108}, PuntoCordolo(1, 0.55), QStringLiteral("e"), {4, -14});
             });
         }},
        {"2", kW, kH,
         [](Foglio& f) {
             FiguraRamo(f, QStringLiteral("Semi larghezza accesso v"), [](Foglio& f) {
                 // The 34 repeats the term in kKerb, so the right end falls on the straight kerb
                 // at x 162. If one changes, the other must too.
                 f.Quota({kAsse + kIsolaMezza, 196}, {kAsse + kIsolaMezza + 34, 196}, QStringLiteral("v"), {0, -14});
             });
         }},
        {"3", kW, kH,
         [](Foglio& f) {
             FiguraRamo(f, QStringLiteral("Raggio ingresso r"),
                        [](Foglio& f) { RaggioCordolo(f, 1, QStringLiteral("r")); });
         }},
        {"4", kW, kH,
         [](Foglio& f) {
             FiguraRamo(f, QStringLiteral("Lunghezza svasatura l'"), [](Foglio& f) {
                 // From where the kerb starts to flare to where it meets the ring.
                 const QPointF fine = CordoloDi(1).fine;
                 const double x = kAsse + kKerb + 48;
                 // Two thin lines carry the ends of the flare out to x 210, where the upright
                 // dimension stands clear of the curve.
                 f.Linea(kRosso, 0.8);
                 f.p.drawLine(QPointF(kAsse + kKerb + 2, kInizioSvasatura), QPointF(x + 6, kInizioSvasatura));
                 f.p.drawLine(fine + QPointF(2, 0), QPointF(x + 6, fine.y()));
                 f.Quota({x, kInizioSvasatura}, {x, fine.y()}, QStringLiteral("l'"), {-14, 0});
             });
         }},
        {"7", kW, kH,
         [](Foglio& f) {
             FiguraRamo(f, QStringLiteral("Angolo di conflitto φ"), [](Foglio& f) {
                 // Between the entering path and the circulating one along the ring.
                 const QPointF o(176, BordoAnello(176) - 12);
                 const QPointF da(140, 150);
                 f.Linea(kRosso, 1.1, Qt::DashLine);
                 f.p.drawLine(da, o + (o - da) * 0.25);
                 f.p.drawLine(o + QPointF(-60, 0), o + QPointF(54, 0));
                 // Direction of the entering path carried on beyond `o`, about 69 degrees. The arc
                 // runs from the horizontal, 0, to this angle, and the symbol sits at half of it.
                 const double a = QLineF(o, o + (o - da)).angle();
                 f.Linea(kRosso, 1.8);
                 f.p.drawArc(QRectF(o.x() - 30, o.y() - 30, 60, 60), 0, int(a * 16));
                 f.Simbolo(Polare(o, a / 2, 44), QStringLiteral("φ"));
             });
         }},
        {"1a", kW, kH,
         [](Foglio& f) {
             FiguraRamo(f, QStringLiteral("Larghezza isola"), [](Foglio& f) {
                 f.Quota({kAsse - kIsolaMezza + 1, 212}, {kAsse + kIsolaMezza - 1, 212}, QString());
                 f.Simbolo({kAsse, 196}, QStringLiteral("Li"));
             });
         }},
        {"2a", kW, kH,
         [](Foglio& f) {
             FiguraRamo(f, QStringLiteral("Offset isola"), [](Foglio& f) {
                 f.Linea(kRosso, 1, Qt::DashLine);
                 // Runs 6 pixels to the right of the island's edge at both ends: 134 against 128
                 // at the bottom, 126 against 120 at the top.
                 f.p.drawLine(QPointF(kAsse + kIsolaMezza + 6, kH - 40), QPointF(kAsse + 10, 112));
                 f.Quota({kAsse + kIsolaMezza - 1, 200}, {kAsse + kIsolaMezza + 8, 200}, QString());
                 f.Simbolo({kAsse + 40, 186}, QStringLiteral("o"));
             });
         }},
        {"3a", kW, kH,
         [](Foglio& f) {
             FiguraRamo(f, QStringLiteral("Raggio smusso isola"), [](Foglio& f) {
                 f.Linea(kRosso, 1.6);
                 f.Cerchio({kAsse, 110}, 5);
                 f.Quota({kAsse, 110}, {kAsse + 24, 92}, QString());
                 f.Simbolo({kAsse + 36, 84}, QStringLiteral("rs"));
             });
         }},
        {"4a", kW, kH,
         [](Foglio& f) {
             FiguraRamo(f, QStringLiteral("Larghezza uscita"), [](Foglio& f) {
                 f.Quota({kAsse - 5, 108}, PuntoCordolo(-1, 0.55), QStringLiteral("eu"), {-4, -14});
             });
         }},
        {"5a", kW, kH,
         [](Foglio& f) {
             FiguraRamo(f, QStringLiteral("Raggio curvatura uscita"),
                        [](Foglio& f) { RaggioCordolo(f, -1, QStringLiteral("ru")); });
         }},
        {"6a", kW, kH,
         [](Foglio& f) {
             FiguraRamo(f, QStringLiteral("Semi larghezza uscita"), [](Foglio& f) {
                 f.Quota({kAsse - kIsolaMezza - 34, 196}, {kAsse - kIsolaMezza, 196}, QStringLiteral("vu"), {0, -14});
             });
         }},
        {"vuota", kW, kH, [](Foglio&) {}},
        {"beta2", 444, 180, FiguraBeta},
        {"visibilita", 440, 310, FiguraVisibilita},
        {"R1", kW, kH, [](Foglio& f) { FiguraOpzioneAsse(f, false); }},
        {"R2", kW, kH, [](Foglio& f) { FiguraOpzioneAsse(f, true); }},
        {"lucchetto_chiuso", 24, 22, [](Foglio& f) { Lucchetto(f, true); }},
        {"lucchetto_aperto", 24, 22, [](Foglio& f) { Lucchetto(f, false); }},
        {"misura", 24, 20,
         [](Foglio& f) {
             f.Linea(kNero, 1.2);
             f.p.drawLine(QPointF(3, 4), QPointF(3, 16));
             f.p.drawLine(QPointF(21, 4), QPointF(21, 16));
             f.Linea(kRosso, 1.4);
             f.p.drawLine(QPointF(4, 10), QPointF(20, 10));
             f.Freccia({4, 10}, {20, 10});
             f.Freccia({20, 10}, {4, 10});
         }},
        {"centro", 24, 24,
         [](Foglio& f) {
             f.Linea(kNero, 1.2);
             f.Cerchio({12, 12}, 8);
             f.Linea(kRosso, 1.4);
             f.p.drawLine(QPointF(12, 2), QPointF(12, 22));
             f.p.drawLine(QPointF(2, 12), QPointF(22, 12));
         }},
    };
    std::vector<std::string> nomi;
    // Required, not just faster: `figure` keeps pointers into these strings, and a reallocation
    // would move them and leave the pointers dangling. The number must cover the passes of the
    // loop, 3 to 7, which is 5.
    nomi.reserve(5);
    for (int n = 3; n <= 7; ++n) {
        nomi.push_back("_" + std::to_string(n) + "_");
        // `n` is captured by value because the drawing runs later, after the loop variable is
        // gone.
        figure.push_back({nomi.back().c_str(), 216, 164, [n](Foglio& f) { Schema(f, n); }});
    }
    int errori = 0;
    for (const Figura& fig : figure) {
        // A fresh sheet for each figure, so no pen, brush or font carries over from the one
        // before.
        Foglio f(fig.w, fig.h);
        fig.disegna(f);
        const QString file = dir + u'/' + QString::fromLatin1(fig.file) + QStringLiteral(".png");
        if (!f.Salva(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            // A failed file does not stop the others; it only turns the exit code into 1. A
            // missing argument gives 2.
            ++errori;
        }
    }
    return errori ? 1 : 0;
}
