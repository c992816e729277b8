/*
 * Paints the pictures at the size asked for, with nearly all measures taken as fractions of the
 * height, the side or the roundabout's radius. The roundabout is painted by one helper onto a
 * ground its caller has already filled, and the start-up picture is that finished roundabout with
 * a text band laid over it. Later shapes cover earlier ones, so the drawing order is part of each
 * result.
 */
#include "cad/session/KykloCAD_Immagini.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kyklocad {

namespace {

void Rotatoria(QPainter& p, const QPointF& c, double r) {
    p.setRenderHint(QPainter::Antialiasing);
    // Four legs, each with its splitter island.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(92, 94, 100));
    // Leg width. With r = 26 it is about 16, and each leg runs from 0.8r (about 21) to 3r (78)
    // from the centre.
    const double w = r * 0.62;
    for (int k = 0; k < 4; ++k) {
        p.save();
        p.translate(c);
        // The origin is now the centre, so one upright leg serves for all four, turned to 20, 110,
        // 200 and 290 degrees.
        p.rotate(90.0 * k + 20);
        p.drawRect(QRectF(-w / 2, -r * 3, w, r * 2.2));
        p.setBrush(QColor(236, 236, 230));
        QPainterPath isola;
        isola.moveTo(0, -r * 1.05);
        isola.lineTo(-w * 0.12, -r * 2.2);
        isola.lineTo(w * 0.12, -r * 2.2);
        isola.closeSubpath();
        p.drawPath(isola);
        p.setBrush(QColor(92, 94, 100));
        p.restore();
    }
    // Drawn after the legs, the disc hides their inner ends, which start at 0.8r, and joins them
    // to the ring without a gap.
    p.drawEllipse(c, r, r);
    // Band, island and the lane line.
    p.setBrush(QColor(205, 176, 128));
    // The smaller green disc that follows leaves this one visible as a ring from 0.42r to 0.52r.
    p.drawEllipse(c, r * 0.52, r * 0.52);
    p.setBrush(QColor(104, 158, 84));
    p.drawEllipse(c, r * 0.42, r * 0.42);
    // The line is kept at least one pixel wide, which matters for r below 40. Its radius of 0.76r
    // lies midway between the band's edge and the outer edge.
    p.setPen(QPen(Qt::white, std::max(1.0, r * 0.025), Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.76, r * 0.76);
}

} // namespace

QPixmap ImmagineRotatoria(int larghezza, int altezza) {
    QPixmap pm(larghezza, altezza);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, altezza);
    g.setColorAt(0, QColor(196, 220, 170));
    g.setColorAt(1, QColor(150, 190, 120));
    // A new pixmap has undefined content, so the ground must cover all of it before the roundabout
    // is drawn.
    p.fillRect(pm.rect(), g);
    Rotatoria(p, QPointF(larghezza / 2.0, altezza / 2.0), std::min(larghezza, altezza) * 0.26);
    return pm;
}

QPixmap LogoProduttore(int larghezza, int altezza) {
    QPixmap pm(larghezza, altezza);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The mark is scaled by the height alone and fills a square of that side; the name gets what
    // remains, so the width must be well above the height.
    const double h = altezza;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 70, 140));
    p.drawEllipse(QRectF(h * 0.1, h * 0.1, h * 0.8, h * 0.8));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(h * 0.32, h * 0.32, h * 0.36, h * 0.36));
    QFont f = p.font();
    f.setPixelSize(int(h * 0.42));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(24, 70, 140));
    p.drawText(QRectF(h, 0, larghezza - h, h), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Zentrik"));
    return pm;
}

QPixmap ImmagineDomanda(int lato) {
    QPixmap pm(lato, lato);
    // The corners outside the circle stay transparent and let the form's own ground show through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 190));
    p.drawEllipse(QRectF(1, 1, lato - 2, lato - 2));
    QFont f = p.font();
    f.setPixelSize(int(lato * 0.7));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return pm;
}

QPixmap ImmaginePubblicita(int larghezza, int altezza) {
    QPixmap pm = ImmagineRotatoria(larghezza, altezza);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The band is partly transparent. For a height of 300 it starts at 222; the title takes 225 to
    // 261 and the subtitle 261 to 291.
    p.fillRect(QRectF(0, altezza * 0.74, larghezza, altezza * 0.26), QColor(20, 40, 80, 215));
    QFont f = p.font();
    f.setPixelSize(int(altezza * 0.08));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, altezza * 0.75, larghezza, altezza * 0.12), Qt::AlignCenter,
               QStringLiteral("KykloCAD 2014  ·  Kyklo 2014"));
    f.setPixelSize(int(altezza * 0.045));
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(0, altezza * 0.87, larghezza, altezza * 0.1), Qt::AlignCenter,
               QStringLiteral("Progettazione e verifica delle rotatorie stradali - D.M. 19.04.06"));
    return pm;
}

} // namespace kyklocad
