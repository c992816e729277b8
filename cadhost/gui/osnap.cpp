/*
 * Finds what lies at or near a position in the drawing: a snap point, one entity, or the entities
 * of a rectangle. FindSnap, PickEntity and SelectWindow walk model space, drop hidden entities
 * through Shown and use bounding boxes to avoid needless work on curves. Picks and selections
 * judge an entity without curves by its box; such an entity offers no snap points. Nothing is kept
 * between calls.
 */
#include "cadhost/gui/osnap.h"

#include <cmath>
#include <limits>

namespace kyklodraw {

using namespace cadhost;

namespace {

const cadhost::Layer* LayerOf(const Database& db, const Entity& e) {
    return dynamic_cast<const cadhost::Layer*>(db.Find(e.LayerHandle()));
}

// An entity whose layer cannot be found counts as shown, unless its own flag hides it.
bool Shown(const Database& db, const Entity& e) {
    if (!e.Visible()) return false;
    const cadhost::Layer* l = LayerOf(db, e);
    return !l || l->IsVisible();
}

// Growing the box by the margin lets a flat one, as of a horizontal line, still be hit. Z is
// ignored.
bool NearBox(const Entity& e, const Point3& p, double margin) {
    Point3 lo, hi;
    if (!e.GetBoundingBox(lo, hi)) return false;
    return p.x >= lo.x - margin && p.x <= hi.x + margin && p.y >= lo.y - margin && p.y <= hi.y + margin;
}

bool OnArc(const Curve& c, double angle) {
    if (c.type == Curve::Type::Circle) return true;
    const double sweep = SweepAngle(c.a0, c.a1);
    return SweepAngle(c.a0, angle) <= sweep || NormalizeAngle(angle - c.a0) <= sweep;
}

// On a segment from (0,0) to (10,0), the point (13,4) gives t = 1.3, clamped to 1, so the end
// (10,0). A segment of no length gives its start.
Point3 ClosestOnCurve(const Curve& c, const Point3& p) {
    if (c.type == Curve::Type::Segment) {
        const Point3 d = c.p1 - c.p0;
        const double len2 = Dot(d, d);
        double t = len2 > 0 ? Dot(p - c.p0, d) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        return c.p0 + d * t;
    }
    // A point at the centre has no direction, so the start angle is used; one outside the arc's
    // sweep gets the nearer end.
    const double a = Distance(c.center, p) > 0 ? AngleFromXAxis(c.center, p) : c.a0;
    if (OnArc(c, a)) return PolarPoint(c.center, a, c.radius);
    const Point3 s = c.StartPoint(), e = c.EndPoint();
    return Distance(s, p) <= Distance(e, p) ? s : e;
}

// Keeps the closest offer within the aperture. On a tie the earlier offer stays, so an end point
// beats an intersection at the same distance, which FindSnap offers later.
struct Best {
    std::optional<SnapHit> hit;
    double dist = std::numeric_limits<double>::infinity();
    void Offer(SnapMode m, const Point3& q, const Point3& cursor, double aperture) {
        OfferAt(m, q, Distance(q, cursor), aperture);
    }
    void OfferAt(SnapMode m, const Point3& q, double d, double aperture) {
        if (d <= aperture && d < dist) {
            dist = d;
            hit = SnapHit{m, q};
        }
    }
};

} // namespace

// Without curves the distance is to the box, and 0 inside it: from (13,8) to a box (0,0)-(10,4) dx
// is 3, dy is 4 and the result 5.
double DistanceToEntity(const Entity& e, const Point3& p) {
    const std::vector<Curve> curves = e.Curves();
    double best = std::numeric_limits<double>::infinity();
    for (const Curve& c : curves) best = std::min(best, Distance(ClosestOnCurve(c, p), p));
    if (!curves.empty()) return best;
    Point3 lo, hi;
    if (!e.GetBoundingBox(lo, hi)) return best;
    const double dx = std::max({lo.x - p.x, 0.0, p.x - hi.x});
    const double dy = std::max({lo.y - p.y, 0.0, p.y - hi.y});
    return std::hypot(dx, dy);
}

std::optional<SnapHit> FindSnap(const Database& db, const Point3& cursor, double aperture, unsigned modes) {
    // Nearest points compete apart: the closest point of a curve is never farther than its ends or
    // middle and would crowd them out.
    Best best, nearest;
    std::vector<const Entity*> near;
    for (const Entity* e : db.ModelSpaceEntities()) {
        if (!Shown(db, *e) || !NearBox(*e, cursor, aperture)) continue;
        near.push_back(e);
        for (const Curve& c : e->Curves()) {
            if (c.type == Curve::Type::Segment) {
                if (modes & SnapEnd) {
                    best.Offer(SnapEnd, c.p0, cursor, aperture);
                    best.Offer(SnapEnd, c.p1, cursor, aperture);
                }
                if (modes & SnapMid) best.Offer(SnapMid, (c.p0 + c.p1) * 0.5, cursor, aperture);
            } else {
                if (c.type == Curve::Type::Arc) {
                    if (modes & SnapEnd) {
                        best.Offer(SnapEnd, c.StartPoint(), cursor, aperture);
                        best.Offer(SnapEnd, c.EndPoint(), cursor, aperture);
                    }
                    // Half the sweep is added to the start angle because averaging the two angles
                    // fails across zero: from 350 to 10 degrees the middle is 360, not 180.
                    if (modes & SnapMid)
                        best.Offer(SnapMid, PolarPoint(c.center, c.a0 + SweepAngle(c.a0, c.a1) / 2, c.radius), cursor,
                                   aperture);
                }
                // The user points at the curve to get its centre, or at the centre itself.
                if (modes & SnapCenter) {
                    // How far the cursor is from the curve itself. It is turned into a rank
                    // between 0.75 and 1 aperture: with aperture 10 and ring 2 the centre is
                    // offered at 8, so an end point 6 away wins and one 9 away loses.
                    const double ring = std::abs(Distance(c.center, cursor) - c.radius);
                    // Pointing at the curve yields to an end or middle point near the cursor.
                    if (ring <= aperture) best.OfferAt(SnapCenter, c.center, 0.75 * aperture + 0.25 * ring, aperture);
                    best.Offer(SnapCenter, c.center, cursor, aperture);
                }
            }
            if (modes & SnapNearest) nearest.Offer(SnapNearest, ClosestOnCurve(c, cursor), cursor, aperture);
        }
    }
    // Only entities near the cursor are paired: a crossing within the aperture lies on both, so
    // both passed the box test. This keeps the quadratic loop short.
    if (modes & SnapIntersection) {
        for (size_t i = 0; i < near.size(); ++i)
            for (size_t j = i + 1; j < near.size(); ++j) {
                if (near[i]->Curves().empty() || near[j]->Curves().empty()) continue;
                for (const Point3& q : near[i]->IntersectWith(*near[j], acExtendNone))
                    best.Offer(SnapIntersection, q, cursor, aperture);
            }
    }
    return best.hit ? best.hit : nearest.hit;
}

// Entities on locked layers are passed over, so one beneath can be found. A point inside a text's
// box is at distance 0 and beats a line slightly off the point.
Entity* PickEntity(const Database& db, const Point3& p, double tolerance) {
    Entity* found = nullptr;
    double bestDist = std::numeric_limits<double>::infinity();
    for (Entity* e : db.ModelSpaceEntities()) {
        if (!Shown(db, *e) || !NearBox(*e, p, tolerance)) continue;
        const cadhost::Layer* l = LayerOf(db, *e);
        if (l && l->Lock()) continue;
        const double d = DistanceToEntity(*e, p);
        // Later entities are drawn on top: they win a tie.
        if (d <= tolerance && d <= bestDist) {
            bestDist = d;
            found = e;
        }
    }
    return found;
}

namespace {

bool SegmentCrossesRect(Point3 a, Point3 b, double x0, double y0, double x1, double y1) {
    // Liang-Barsky clipping: any part of the segment inside the rectangle.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Each side gives a limit on t. From (-5,5) to (15,5) against (0,0)-(10,10), the left side
    // raises t0 to 0.25 and the right lowers t1 to 0.75, so a part lies inside.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side: the segment is either wholly beyond it or not limited by it. A
        // point passes here four times.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    return true;
}

bool CurveCrossesRect(const Curve& c, double x0, double y0, double x1, double y1) {
    if (c.type == Curve::Type::Segment) return SegmentCrossesRect(c.p0, c.p1, x0, y0, x1, y1);
    const double sweep = c.type == Curve::Type::Circle ? kTwoPi : SweepAngle(c.a0, c.a1);
    const double start = c.type == Curve::Type::Circle ? 0 : c.a0;
    // The curve is tested as chords of at most pi/64: 128 for a circle, 32 for a quarter arc,
    // never under 8.
    const int n = std::max(8, int(std::ceil(sweep / (kPi / 64))));
    Point3 prev = PolarPoint(c.center, start, c.radius);
    for (int i = 1; i <= n; ++i) {
        const Point3 next = PolarPoint(c.center, start + sweep * i / n, c.radius);
        if (SegmentCrossesRect(prev, next, x0, y0, x1, y1)) return true;
        prev = next;
    }
    return false;
}

} // namespace

// The corners may come in any order, and touching an edge counts as inside. Unlike a pick, this
// also takes entities on locked layers.
std::vector<Entity*> SelectWindow(const Database& db, const Point3& a, const Point3& b, bool crossing) {
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    std::vector<Entity*> out;
    for (Entity* e : db.ModelSpaceEntities()) {
        if (!Shown(db, *e)) continue;
        Point3 lo, hi;
        if (!e->GetBoundingBox(lo, hi)) continue;
        const bool inside = lo.x >= x0 && hi.x <= x1 && lo.y >= y0 && hi.y <= y1;
        bool take = inside;
        // Overlapping boxes are not enough: a rectangle drawn wholly within a circle meets its box
        // but not its outline, so the curves decide.
        if (!take && crossing && !(hi.x < x0 || lo.x > x1 || hi.y < y0 || lo.y > y1)) {
            const std::vector<Curve> curves = e->Curves();
            if (curves.empty()) take = true; // a text or hatch whose box the window meets
            for (const Curve& c : curves)
                if (CurveCrossesRect(c, x0, y0, x1, y1)) {
                    take = true;
                    break;
                }
        }
        if (take) out.push_back(e);
    }
    return out;
}

} // namespace kyklodraw
