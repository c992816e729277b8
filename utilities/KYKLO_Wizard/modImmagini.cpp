/*
 * Draws the panel's pictures with QPainter at the size asked for and returns each as a new
 * QPixmap. The signs pass a lambda to Segno, which gives it a painter on a transparent square with
 * coordinates from 0 to 100, so a shape is written once for all sizes. Fotografia and Tessera work
 * in real pixels and cover their whole area. No state is kept between calls, but a QPixmap needs
 * the QApplication to exist first.
 */
#include "utilities/KYKLO_Wizard/modImmagini.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>

namespace wizard::immagini {

namespace {

QPixmap Vuota(int w, int h) {
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

// Draws on a 100 by 100 square scaled to the picture.
template <class F>
QPixmap Segno(int pixel, F disegna) {
    QPixmap pm = Vuota(pixel, pixel);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Pens and font sizes scale along with the shapes: at pixel 50 a pen of 10 draws 5 pixels
    // wide.
    p.scale(pixel / 100.0, pixel / 100.0);
    disegna(p);
    return pm;
}

} // namespace

QPixmap Ingranaggio(int pixel) {
    return Segno(pixel, [](QPainter& p) {
        const QPointF c(50, 50);
        QPainterPath ruota;
        const int denti = 10;
        for (int i = 0; i < denti * 2; ++i) {
            // Twenty steps of 18 degrees alternate radius 42 and 32: step 0 runs from 0 to 18
            // degrees at 42, step 1 from 18 to 36 at 32, and the line to the next p0 forms the
            // flank of the tooth.
            const double a0 = i * M_PI / denti, a1 = (i + 1) * M_PI / denti;
            const double r = i % 2 ? 32 : 42;
            const QPointF p0 = c + QPointF(r * std::cos(a0), r * std::sin(a0));
            const QPointF p1 = c + QPointF(r * std::cos(a1), r * std::sin(a1));
            if (i == 0)
                ruota.moveTo(p0);
            else
                ruota.lineTo(p0);
            ruota.lineTo(p1);
        }
        ruota.closeSubpath();
        ruota.addEllipse(c, 14, 14);
        ruota.setFillRule(Qt::OddEvenFill);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(ruota);
    });
}

QPixmap Fotografia(int w, int h) {
    QPixmap pm(w, h);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Fields in strips, as seen from above.
    const QColor campi[] = {QColor(122, 140, 82), QColor(141, 153, 96), QColor(108, 128, 74), QColor(150, 142, 100)};
    for (int i = 0; i < 8; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(campi[i % 4]);
        // Each strip is one unit taller than its share and the next one paints over the excess, so
        // no seam shows at fractional edges: with h 300, strip 0 ends at 38.5 and strip 1 starts
        // at 37.5.
        p.drawRect(QRectF(0, i * h / 8.0, w, h / 8.0 + 1));
    }
    // The fixed seed repeats the same sequence, so the green spots stay where they are from one
    // call to the next at the same size.
    QRandomGenerator rng(7);
    for (int i = 0; i < 90; ++i) {
        p.setBrush(QColor(70 + rng.bounded(30), 100 + rng.bounded(30), 55 + rng.bounded(20)));
        const double x = rng.bounded(w), y = rng.bounded(h), r = 4 + rng.bounded(8);
        p.drawEllipse(QPointF(x, y), r, r);
    }
    const QPointF c(w * 0.5, h * 0.52);
    const double R = h * 0.32;
    // Four legs of road with their splitter islands.
    p.setBrush(QColor(92, 92, 96));
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 90 + 18);
        // The leg starts at the centre and is as long as the larger side, which takes it past the
        // edge; the disc drawn later covers its inner end.
        p.drawRect(QRectF(-h * 0.06, 0, h * 0.12, std::max(w, h)));
        p.setBrush(QColor(200, 200, 190));
        QPainterPath isola;
        isola.moveTo(0, R * 0.95);
        isola.lineTo(-h * 0.025, R * 1.5);
        isola.lineTo(h * 0.025, R * 1.5);
        isola.closeSubpath();
        p.drawPath(isola);
        // Brings back the road colour as well as the position; without it the next leg would take
        // the colour of the island.
        p.restore();
    }
    p.setBrush(QColor(92, 92, 96));
    p.drawEllipse(c, R, R);
    p.setBrush(QColor(205, 200, 185));
    p.drawEllipse(c, R * 0.52, R * 0.52);
    p.setBrush(QColor(96, 140, 70));
    p.drawEllipse(c, R * 0.46, R * 0.46);
    // The dashes run midway across the road, which lies between 0.52 R and R: (0.52 + 1) / 2 =
    // 0.76.
    p.setPen(QPen(QColor(235, 235, 235), 1.2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, R * 0.76, R * 0.76);
    // A few cars on the ring.
    p.setPen(Qt::NoPen);
    const QColor auto_[] = {Qt::white, QColor(190, 30, 30), QColor(30, 60, 150), QColor(230, 200, 40)};
    for (int i = 0; i < 6; ++i) {
        const double a = i * 1.05 + 0.3;
        p.save();
        // 0.88 R is the middle of the outer lane, between the dashes at 0.76 R and the edge at R.
        p.translate(c + QPointF(R * 0.88 * std::cos(a), R * 0.88 * std::sin(a)));
        p.rotate(a * 180 / M_PI + 90);
        p.setBrush(auto_[i % 4]);
        p.drawRoundedRect(QRectF(-3, -6, 6, 12), 2, 2);
        p.restore();
    }
    return pm;
}

QPixmap Tessera(int w, int h, const QColor& colore) {
    QPixmap pm(w, h);
    pm.fill(colore);
    return pm;
}

QPixmap Piu(int pixel) {
    return Segno(pixel, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(44, 22, 12, 56));
        p.drawRect(QRectF(22, 44, 56, 12));
    });
}

QPixmap Cartella(int pixel) {
    return Segno(pixel, [](QPainter& p) {
        p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath c;
        c.moveTo(22, 72);
        c.lineTo(22, 30);
        c.lineTo(40, 30);
        c.lineTo(46, 37);
        c.lineTo(76, 37);
        c.lineTo(76, 72);
        c.closeSubpath();
        p.drawPath(c);
        p.drawLine(QPointF(22, 46), QPointF(76, 46));
    });
}

QPixmap Domanda(int pixel) {
    return Segno(pixel, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(1, 138, 0));
        p.drawEllipse(QRectF(8, 8, 84, 84));
        QFont f(QStringLiteral("Segoe UI Semilight"));
        f.setPixelSize(62);
        f.setBold(true);
        p.setFont(f);
        // drawText paints with the pen, which was off for the disc, so it is set again here.
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 100, 100), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QPixmap Chiudi(int pixel) {
    return Segno(pixel, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(190, 30, 30));
        p.drawEllipse(QRectF(8, 8, 84, 84));
        p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(34, 34), QPointF(66, 66));
        p.drawLine(QPointF(66, 34), QPointF(34, 66));
    });
}

QPixmap Logo(int pixel) {
    return Segno(pixel, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 40));
        p.drawRoundedRect(QRectF(8, 8, 84, 84), 14, 14);
        QFont f(QStringLiteral("Segoe UI Semilight"));
        f.setPixelSize(64);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 100, 100), Qt::AlignCenter, QStringLiteral("Z"));
    });
}

QPixmap Indietro(int pixel) {
    return Segno(pixel, [](QPainter& p) {
        p.setPen(QPen(QColor(60, 60, 60), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(78, 50), QPointF(26, 50));
        p.drawPolyline(QPolygonF({QPointF(48, 26), QPointF(24, 50), QPointF(48, 74)}));
    });
}

QPixmap Avanti(int pixel) {
    return Segno(pixel, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        QPainterPath t;
        // The three corners average x 49.3 and y 50, so the triangle looks centred although its
        // box reaches from 36 to 76.
        t.moveTo(36, 24);
        t.lineTo(76, 50);
        t.lineTo(36, 76);
        t.closeSubpath();
        p.drawPath(t);
    });
}

} // namespace wizard::immagini
