#pragma once
// What a drawing view shows: the centre and height of the world window
// (as the VIEWCTR and VIEWSIZE variables hold them) on a widget of some
// size, and the zooms and pans that change it.

#include "cadhost/engine/geometry.h"

#include <QPointF>
#include <QRectF>
#include <QSize>

namespace kyklodraw {

class ViewState {
public:
    cadhost::Point3 center;
    double height = 100; // drawing units shown from the bottom to the top edge
    QSize size{800, 600}; // pixels

    double Scale() const; // pixels per drawing unit
    QPointF ToScreen(const cadhost::Point3& p) const;
    cadhost::Point3 ToWorld(const QPointF& s) const;
    QRectF WorldRect() const; // the world window, y up

    // Zooms by `factor` (> 1 closer) keeping the world point under `screen` there.
    void ZoomAbout(const QPointF& screen, double factor);
    void Pan(const QPointF& screenDelta); // the drawing follows the mouse
    void ZoomCenter(const cadhost::Point3& c, double viewHeight);
    // Shows the whole rectangle with a small margin; an empty one changes nothing.
    void ZoomWindow(const cadhost::Point3& a, const cadhost::Point3& b, double margin = 0.0);
};

} // namespace kyklodraw
