/*
 * Converts between drawing units and widget pixels and moves the shown window for zooms and pans.
 * The conversions work from the centre, the height and the widget size through Scale(), flipping y
 * between world and screen. Zooms clamp the height to a positive range because Scale() divides by
 * it.
 */
#include "cadhost/gui/viewstate.h"

#include <algorithm>
#include <cmath>

namespace kyklodraw {

using cadhost::Point3;

namespace {
constexpr double kMinHeight = 1e-9;
constexpr double kMaxHeight = 1e12;
} // namespace

double ViewState::Scale() const { return std::max(1, size.height()) / height; }

QPointF ViewState::ToScreen(const Point3& p) const {
    const double s = Scale();
    return {size.width() / 2.0 + (p.x - center.x) * s, size.height() / 2.0 - (p.y - center.y) * s};
}

Point3 ViewState::ToWorld(const QPointF& q) const {
    const double s = Scale();
    return {center.x + (q.x() - size.width() / 2.0) / s, center.y - (q.y() - size.height() / 2.0) / s, 0};
}

QRectF ViewState::WorldRect() const {
    const double w = size.width() / Scale();
    return QRectF(center.x - w / 2, center.y - height / 2, w, height);
}

void ViewState::ZoomAbout(const QPointF& screen, double factor) {
    // Written as a negated test so that NaN is turned away too.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    const Point3 anchor = ToWorld(screen);
    const double h = std::clamp(height / factor, kMinHeight, kMaxHeight);
    height = h;
    const Point3 moved = ToWorld(screen);
    // The shift is measured after clamping, so the anchor holds even when the zoom is cut short.
    center.x += anchor.x - moved.x;
    center.y += anchor.y - moved.y;
}

void ViewState::Pan(const QPointF& d) {
    const double s = Scale();
    center.x -= d.x() / s;
    center.y += d.y() / s;
}

void ViewState::ZoomCenter(const Point3& c, double viewHeight) {
    center = Point3(c.x, c.y, 0);
    if (viewHeight > 0 && std::isfinite(viewHeight)) height = std::clamp(viewHeight, kMinHeight, kMaxHeight);
}

void ViewState::ZoomWindow(const Point3& a, const Point3& b, double margin) {
    const double w = std::abs(b.x - a.x), h = std::abs(b.y - a.y);
    if (!(w > 0 || h > 0)) return;
    center = Point3((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
    const double aspect = double(std::max(1, size.width())) / std::max(1, size.height());
    // For 200 x 50 units on 800 x 600 pixels, 200 / (4/3) = 150 exceeds 50, so the width decides.
    const double need = std::max(h, w / aspect) * (1 + 2 * margin);
    height = std::clamp(need, kMinHeight, kMaxHeight);
}

} // namespace kyklodraw
