/*
 * Draws each vehicle pictogram with QPainter into a new transparent pixmap. PittogrammaVeicolo
 * sets up one painter, scales it so that the drawing code can work in fixed grid units, and then
 * branches on the category. The two helpers draw wheels and window rows with the same painter, so
 * they inherit its scale and pen but leave their own brush behind. Nothing is kept between calls,
 * and every call paints again from scratch.
 */
#include "traffic/input/PittogrammiVeicoli.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Drawn on a 64 x 32 grid, ground at y = 28.
void Ruota(QPainter& p, double x) {
    // The dark tyre goes first and the light hub over it. The brush stays light grey afterwards,
    // so a caller that fills another shape must set its own brush again.
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(x, 26), 3.6, 3.6);
    p.setBrush(QColor(190, 190, 190));
    p.drawEllipse(QPointF(x, 26), 1.4, 1.4);
}

// Fills the span from x0 to x1 with panes that take 70% of each step, and stops before a pane that
// would pass x1. For the bus (6 to 58, step 7) the panes are 4.9 wide and start at 6, 13, 20, 27,
// 34, 41 and 48; one at 55 would end at 59.9 and is left out.
void Finestre(QPainter& p, double x0, double x1, double y, double h, double passo) {
    p.setBrush(QColor(200, 225, 245));
    for (double x = x0; x + passo * 0.7 <= x1; x += passo) p.drawRect(QRectF(x, y, passo * 0.7, h));
}

} // namespace

QPixmap PittogrammaVeicolo(int categoria, int larghezza, int altezza) {
    QPixmap pm(larghezza, altezza);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are grid units, pen width included. The divisors are doubles so
    // that a 32 x 16 picture gets 0.5 and not 0. A size that is not 2:1 stretches the drawing, and
    // the wheels turn oval.
    p.scale(larghezza / 64.0, altezza / 32.0);
    p.setPen(QPen(QColor(50, 50, 50), 0.8));
    const QColor blu(0, 114, 198), grigio(150, 150, 150), bianco(245, 245, 245);
    switch (categoria) {
    case 0: // tractor and semi-trailer
        p.setBrush(bianco);
        p.drawRect(QRectF(2, 8, 44, 15));
        p.setBrush(blu);
        p.drawRoundedRect(QRectF(47, 10, 13, 13), 2, 2);
        p.setBrush(QColor(200, 225, 245));
        p.drawRect(QRectF(53, 12, 5, 5));
        // Wheels come after the body so that they cover its lower edge.
        for (double x : {8.0, 16.0, 24.0, 52.0}) Ruota(p, x);
        break;
    case 1: // lorry with trailer
        p.setBrush(bianco);
        p.drawRect(QRectF(2, 9, 24, 14));
        p.drawRect(QRectF(31, 9, 18, 14));
        p.drawLine(QPointF(26, 21), QPointF(31, 21));
        p.setBrush(blu);
        p.drawRoundedRect(QRectF(50, 11, 11, 12), 2, 2);
        for (double x : {7.0, 20.0, 36.0, 55.0}) Ruota(p, x);
        break;
    case 2: // bus
        p.setBrush(QColor(240, 190, 40));
        p.drawRoundedRect(QRectF(3, 7, 58, 17), 3, 3);
        Finestre(p, 6, 58, 10, 6, 7);
        for (double x : {13.0, 50.0}) Ruota(p, x);
        break;
    case 3: { // camper with its over-cab bed
        QPainterPath c;
        c.moveTo(4, 23);
        c.lineTo(4, 8);
        c.lineTo(46, 8);
        c.lineTo(50, 12);
        c.lineTo(58, 15);
        c.lineTo(60, 23);
        c.closeSubpath();
        p.setBrush(bianco);
        p.drawPath(c);
        p.setBrush(QColor(200, 225, 245));
        p.drawRect(QRectF(10, 11, 8, 5));
        p.drawRect(QRectF(24, 11, 8, 5));
        p.setBrush(blu);
        p.drawRect(QRectF(4, 19, 56, 2));
        for (double x : {14.0, 50.0}) Ruota(p, x);
        break;
    }
    case 4: // caravan and its tow bar
        p.setBrush(bianco);
        p.drawRoundedRect(QRectF(6, 7, 42, 17), 6, 6);
        p.setBrush(QColor(200, 225, 245));
        p.drawRect(QRectF(12, 11, 10, 6));
        p.drawRect(QRectF(30, 11, 10, 6));
        p.drawLine(QPointF(48, 22), QPointF(60, 22));
        Ruota(p, 27);
        break;
    case 5: { // motorcycle
        // Here the wheels come first, so the frame and fork lines lie over them. The red brush has
        // to be set after them, because Ruota changes the brush.
        Ruota(p, 14);
        Ruota(p, 48);
        p.setBrush(QColor(200, 40, 40));
        QPainterPath m;
        m.moveTo(16, 20);
        m.lineTo(24, 13);
        m.lineTo(38, 13);
        m.lineTo(44, 20);
        m.closeSubpath();
        p.drawPath(m);
        p.drawLine(QPointF(44, 20), QPointF(48, 26));
        p.drawLine(QPointF(42, 13), QPointF(46, 8));
        p.drawLine(QPointF(14, 26), QPointF(20, 18));
        break;
    }
    // Takes category 6 and also any number outside 0 to 5, so an unknown category still gives a
    // picture.
    default: { // car
        QPainterPath a;
        a.moveTo(4, 23);
        a.lineTo(4, 16);
        a.lineTo(16, 14);
        a.lineTo(24, 7);
        a.lineTo(42, 7);
        a.lineTo(50, 14);
        a.lineTo(60, 16);
        a.lineTo(60, 23);
        a.closeSubpath();
        p.setBrush(blu);
        p.drawPath(a);
        p.setBrush(QColor(200, 225, 245));
        p.drawRect(QRectF(24, 9, 8, 5));
        p.drawRect(QRectF(34, 9, 8, 5));
        for (double x : {16.0, 48.0}) Ruota(p, x);
        break;
    }
    }
    Q_UNUSED(grigio);
    return pm;
}
