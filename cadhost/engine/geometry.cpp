/*
 * Measures, transforms and intersects plane segments, arcs and circles, and chains them into
 * closed loops whose area and inside can be asked for. Intersect picks a solver by the kinds of
 * its two curves, and the solvers work on whole lines and circles; Contains then trims the
 * candidates to the real curves and ParameterOf puts them in order. An arc is stored
 * counter-clockwise from a0 to a1, and the direction of travel lives only in its reversed flag.
 * ChainLoops builds on that flag, turning curves round until their ends meet, and the loop methods
 * read it back. No state is kept between calls.
 */
#include "cadhost/engine/geometry.h"

#include <algorithm>

namespace cadhost {

// Sizes below one unit share the floor: 0.01 gives 1e-8, while 500 gives 5e-6.
double Tolerance(double size) { return kTolerance * std::max(1.0, std::abs(size)); }

// The two terms are added because they come from different sources. An extent of 100 at
// coordinates near 5,000,000 with relative 1e-8 gives 1e-6 + 5e-5 = 5.1e-5, so far from the origin
// the rounding term dominates.
double Tolerance(double extent, double magnitude, double relative) {
    return relative * std::max(1.0, std::abs(extent)) + kCoordinateRounding * std::abs(magnitude);
}

bool SamePoint(const Point3& a, const Point3& b, double tol) { return Distance(a, b) <= tol; }

double Distance(const Point3& a, const Point3& b) { return std::hypot(a.x - b.x, a.y - b.y); }
double Cross(const Point3& a, const Point3& b) { return a.x * b.y - a.y * b.x; }
double Dot(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y; }

double NormalizeAngle(double a) {
    // NaN and infinity become 0, since fmod would turn both into NaN and spoil the comparisons
    // that follow.
    if (!std::isfinite(a)) return 0;
    // fmod keeps the sign of its argument, so -pi/2 stays negative here and the next step lifts it
    // to 3 pi/2.
    double r = std::fmod(a, kTwoPi);
    if (r < 0) r += kTwoPi;
    // A tiny negative angle such as -1e-20 plus 2 pi rounds to exactly 2 pi; this brings it back
    // to 0 and keeps the upper bound open.
    if (r >= kTwoPi) r -= kTwoPi;
    return r;
}

double AngleFromXAxis(const Point3& a, const Point3& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (dx == 0 && dy == 0) return 0;
    return NormalizeAngle(std::atan2(dy, dx));
}

Point3 PolarPoint(const Point3& a, double angle, double distance) {
    return {a.x + distance * std::cos(angle), a.y + distance * std::sin(angle), a.z};
}

double SweepAngle(double start, double end) {
    const double s = NormalizeAngle(end - start);
    // Differences up to 1e-15 count as equal angles and so as a full turn, which means an arc
    // never has an empty sweep. From 3 pi/2 to pi/2 the raw difference is -pi, normalised to pi.
    return s <= 1e-15 ? kTwoPi : s;
}

// --- transforms -----------------------------------------------------------

double Transform2::MapAngle(double angle) const {
    // Sends the direction through the linear part only, without the translation, and measures the
    // result. This also holds under a mirror, where adding a rotation angle would not.
    const Point3 v = ApplyVector({std::cos(angle), std::sin(angle)});
    return AngleFromXAxis({0, 0}, v);
}

Transform2 Transform2::Translation(const Point3& d) {
    Transform2 t;
    t.c = d.x;
    t.f = d.y;
    return t;
}

Transform2 Transform2::Rotation(const Point3& p, double angle) {
    const double cs = std::cos(angle), sn = std::sin(angle);
    Transform2 t;
    t.a = cs;
    t.b = -sn;
    // The offset is p minus the rotated p, which keeps p fixed. A quarter turn about (1, 0) gives
    // c = 1 and f = -1, so (2, 0) goes to (1, 1).
    t.c = p.x - cs * p.x + sn * p.y;
    t.d = sn;
    t.e = cs;
    t.f = p.y - sn * p.x - cs * p.y;
    return t;
}

Transform2 Transform2::Scaling(const Point3& p, double k) {
    Transform2 t;
    t.a = k;
    t.e = k;
    // The offset cancels what the factor does to p: with k = 2 about (3, 0), c is -3 and x = 3
    // maps to 6 - 3 = 3.
    t.c = p.x * (1 - k);
    t.f = p.y * (1 - k);
    return t;
}

Transform2 Transform2::Mirror(const Point3& p1, const Point3& p2) {
    const double len = Distance(p1, p2);
    // Two coincident points define no axis; the direction then stays along x, giving a mirror in
    // the horizontal line through p1.
    double ux = 1, uy = 0;
    if (len > 0) {
        ux = (p2.x - p1.x) / len;
        uy = (p2.y - p1.y) / len;
    }
    Transform2 t;
    t.a = ux * ux - uy * uy;
    t.b = 2 * ux * uy;
    t.d = 2 * ux * uy;
    t.e = uy * uy - ux * ux;
    t.c = p1.x - (t.a * p1.x + t.b * p1.y);
    t.f = p1.y - (t.d * p1.x + t.e * p1.y);
    return t;
}

// Multiplies the matrix of n by this one, so the order matters. A shift by (1, 0) followed by
// doubling about the origin takes the origin to (2, 0); the other way round it ends at (1, 0).
Transform2 Transform2::Then(const Transform2& n) const {
    Transform2 r;
    r.a = n.a * a + n.b * d;
    r.b = n.a * b + n.b * e;
    r.c = n.a * c + n.b * f + n.c;
    r.d = n.d * a + n.e * d;
    r.e = n.d * b + n.e * e;
    r.f = n.d * c + n.e * f + n.f;
    return r;
}

// --- curves ---------------------------------------------------------------

Point3 Curve::StartPoint() const {
    switch (type) {
    case Type::Segment: return p0;
    // The first end in travel order is a1 when the arc is run clockwise. EndPoint makes the
    // opposite choice, and the two must stay in step or chained loops come apart.
    case Type::Arc: return PolarPoint(center, reversed ? a1 : a0, radius);
    case Type::Circle: return PolarPoint(center, 0, radius);
    }
    return p0;
}

Point3 Curve::EndPoint() const {
    switch (type) {
    case Type::Segment: return p1;
    case Type::Arc: return PolarPoint(center, reversed ? a0 : a1, radius);
    case Type::Circle: return PolarPoint(center, 0, radius);
    }
    return p1;
}

double Curve::Length() const {
    switch (type) {
    case Type::Segment: return Distance(p0, p1);
    case Type::Arc: return radius * SweepAngle(a0, a1);
    case Type::Circle: return kTwoPi * radius;
    }
    return 0;
}

double Curve::Size() const {
    double s = 0;
    auto grow = [&s](const Point3& p) { s = std::max({s, std::abs(p.x), std::abs(p.y)}); };
    if (type == Type::Segment) {
        grow(p0);
        grow(p1);
        s = std::max(s, Length());
    } else {
        grow(center);
        s = std::max(s, radius);
    }
    return s;
}

double Curve::Extent() const { return type == Type::Segment ? Distance(p0, p1) : radius; }

double Curve::Magnitude() const {
    if (type == Type::Segment) return std::max({std::abs(p0.x), std::abs(p0.y), std::abs(p1.x), std::abs(p1.y)});
    // Centre plus radius is an upper bound for the coordinates on the curve: a circle at (10, 0)
    // with radius 5 gives 15.
    return std::max(std::abs(center.x), std::abs(center.y)) + radius;
}

// The largest extent and the largest magnitude may come from different curves. Pooling them gives
// one tolerance for the whole group, so the result does not depend on the order of the curves.
double ContactTolerance(const std::vector<Curve>& curves, double relative) {
    double extent = 0, magnitude = 0;
    for (const Curve& c : curves) {
        extent = std::max(extent, c.Extent());
        magnitude = std::max(magnitude, c.Magnitude());
    }
    return Tolerance(extent, magnitude, relative);
}

double Curve::ParameterOf(const Point3& p) const {
    switch (type) {
    case Type::Segment: {
        const double len = Distance(p0, p1);
        if (len == 0) return 0;
        // The projection is signed: negative before p0 and more than the length beyond p1, which
        // keeps points on extended segments in order.
        return Dot(p - p0, p1 - p0) / len;
    }
    case Type::Arc: {
        const double sweep = SweepAngle(a0, a1);
        double da = NormalizeAngle(AngleFromXAxis(center, p) - a0);
        // The gap outside the arc is split at its middle. For an arc from 0 to 90 degrees the
        // limit is 225, so a point at 350 becomes -10 while one at 200 stays 200.
        if (da > sweep + (kTwoPi - sweep) / 2) da -= kTwoPi; // just before the start
        return da;
    }
    case Type::Circle: return AngleFromXAxis(center, p);
    }
    return 0;
}

// Looks only at the position along the curve, not at the distance from it, so the caller must
// already know that the point lies on the line or circle.
bool Curve::Contains(const Point3& p, double tol) const {
    switch (type) {
    case Type::Segment: {
        const double len = Distance(p0, p1);
        const double t = len == 0 ? 0 : Dot(p - p0, p1 - p0) / len;
        return (t >= -tol || extendStart) && (t <= len + tol || extendEnd);
    }
    case Type::Arc: {
        // A radius of zero must leave here, before the tolerance is divided by it.
        if (extendFull || radius <= 0) return true;
        const double sweep = SweepAngle(a0, a1);
        const double da = NormalizeAngle(AngleFromXAxis(center, p) - a0);
        // Turns the distance tolerance into an angle: 0.001 at radius 10 is 0.0001 radians.
        const double angTol = tol / radius;
        // A point just before a0 has an angle that wraps to nearly 2 pi, so the second test is
        // what accepts contacts at the start of the arc.
        return da <= sweep + angTol || da >= kTwoPi - angTol;
    }
    case Type::Circle: return true;
    }
    return false;
}

// The flags are only set here, never cleared, so repeated calls add up. An arc has no one-sided
// extension: either request opens it to its full circle.
void Curve::Extend(bool atStart, bool atEnd) {
    if (type == Type::Segment) {
        extendStart = extendStart || atStart;
        extendEnd = extendEnd || atEnd;
    } else if (type == Type::Arc && (atStart || atEnd)) {
        extendFull = true;
    }
}

Curve Curve::Transformed(const Transform2& m) const {
    Curve c = *this;
    switch (type) {
    case Type::Segment:
        c.p0 = m.Apply(p0);
        c.p1 = m.Apply(p1);
        break;
    case Type::Arc:
        c.center = m.Apply(center);
        // One factor for the radius fits uniform transforms, such as the four builders and their
        // chains give.
        c.radius = radius * m.Scale();
        // A mirror turns counter-clockwise into clockwise. Swapping the ends keeps a0 to a1
        // counter-clockwise, and flipping the flag keeps the travel direction: 0 to 90 degrees
        // mirrored in the x axis becomes 270 to 0, run from 0.
        if (m.Mirrors()) {
            c.a0 = m.MapAngle(a1);
            c.a1 = m.MapAngle(a0);
            c.reversed = !reversed;
        } else {
            c.a0 = m.MapAngle(a0);
            c.a1 = m.MapAngle(a1);
        }
        break;
    case Type::Circle:
        c.center = m.Apply(center);
        c.radius = radius * m.Scale();
        break;
    }
    return c;
}

Curve Curve::Reversed() const {
    Curve c = *this;
    if (type == Type::Segment)
        std::swap(c.p0, c.p1);
    else if (type == Type::Arc)
        c.reversed = !reversed;
    // For an arc only the flag has changed, so Length and Contains answer as before. A circle
    // comes back as it was.
    return c;
}

// --- intersections ----------------------------------------------------------

namespace {

Point3 Unit(const Point3& v) {
    const double len = std::hypot(v.x, v.y);
    return len == 0 ? Point3{} : Point3{v.x / len, v.y / len, 0};
}

// Support of a curve: a line (segment) or a circle (arc, circle).
bool IsLinear(const Curve& c) { return c.type == Curve::Type::Segment; }

// Perpendicular distance for a line, taken as the area of the parallelogram over its base. An arc
// is measured as its full circle, so the trimming to its sweep is left to Contains.
double DistanceToSupport(const Curve& c, const Point3& p) {
    if (IsLinear(c)) {
        const double len = Distance(c.p0, c.p1);
        if (len == 0) return Distance(c.p0, p);
        return std::abs(Cross(c.p1 - c.p0, p - c.p0)) / len;
    }
    return std::abs(Distance(c.center, p) - c.radius);
}

std::vector<Point3> LineLine(const Curve& a, const Curve& b) {
    const Point3 d1 = a.p1 - a.p0, d2 = b.p1 - b.p0;
    const double den = Cross(d1, d2);
    const double l1 = std::hypot(d1.x, d1.y), l2 = std::hypot(d2.x, d2.y);
    // Dividing by both lengths would give the sine of the angle between the lines, so the limit
    // does not depend on their scale. Zero-length input also ends here, as 0 <= 0.
    if (std::abs(den) <= 1e-12 * l1 * l2) return {}; // parallel or coincident
    // For (0,0)-(4,0) and (2,-1)-(2,3), den is 16 and the numerator 8, so t = 0.5 and the point is
    // (2, 0).
    const double t = Cross(b.p0 - a.p0, d2) / den;
    Point3 p = a.p0 + d1 * t;
    p.z = a.p0.z;
    return {p};
}

std::vector<Point3> LineCircle(const Curve& line, const Point3& c, double r, double tol) {
    const Point3 u = Unit(line.p1 - line.p0);
    const Point3 foot = line.p0 + u * Dot(c - line.p0, u);
    const double delta = Distance(foot, c);
    Point3 f = foot;
    f.z = line.p0.z;
    if (delta > r + tol) return {};
    // Within the tolerance on either side of the circle the line counts as tangent. This must come
    // before the chord is worked out, which would give two nearly equal points just inside.
    if (std::abs(delta - r) <= tol) {
        if (delta > 0) {
            // Moves the foot of the perpendicular onto the circle itself, so the contact has
            // distance r from the centre.
            f = c + (foot - c) * (r / delta);
            f.z = line.p0.z;
        }
        return {f};
    }
    const double h = std::sqrt(std::max(0.0, r * r - delta * delta));
    if (h <= tol) return {f};
    Point3 p1 = f - u * h, p2 = f + u * h;
    p1.z = p2.z = line.p0.z;
    return {p1, p2};
}

std::vector<Point3> CircleCircle(const Point3& c1, double r1, const Point3& c2, double r2, double tol, double z) {
    const double d = Distance(c1, c2);
    if (d <= tol) return {}; // concentric: none or coincident
    // Either the circles are too far apart or one lies wholly within the other.
    if (d > r1 + r2 + tol || d < std::abs(r1 - r2) - tol) return {};
    const Point3 u = Unit(c2 - c1);
    if (std::abs(d - (r1 + r2)) <= tol) {
        Point3 p = c1 + u * r1;
        p.z = z;
        return {p};
    }
    if (std::abs(d - std::abs(r1 - r2)) <= tol) {
        // When the inner circle is the first one, the contact lies on its side away from c2.
        // Radius 1 at (0, 0) inside radius 2 at (1, 0) touches at (-1, 0).
        Point3 p = r1 >= r2 ? c1 + u * r1 : c1 - u * r1;
        p.z = z;
        return {p};
    }
    // Distance from c1 to the common chord. Two circles of radius 5 with centres 6 apart give
    // along = 3 and h = 4, so the points lie 4 to either side of the centre line.
    const double along = (d * d + r1 * r1 - r2 * r2) / (2 * d);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - along * along));
    const Point3 m = c1 + u * along;
    const Point3 n{-u.y, u.x, 0};
    if (h <= tol) {
        Point3 p = m;
        p.z = z;
        return {p};
    }
    Point3 p1 = m + n * h, p2 = m - n * h;
    p1.z = p2.z = z;
    return {p1, p2};
}

} // namespace

std::vector<Point3> Intersect(const Curve& a, const Curve& b) {
    // One tolerance serves the whole call, so the solvers, the trimming and the duplicate test
    // agree on what touching means.
    const double tol = ContactTolerance({a, b});
    std::vector<Point3> cand;
    const bool degenerateA = IsLinear(a) && Distance(a.p0, a.p1) <= tol;
    const bool degenerateB = IsLinear(b) && Distance(b.p0, b.p1) <= tol;
    if (degenerateA || degenerateB) {
        // A segment of no length meets the other curve only where it lies on it.
        const Curve& pt = degenerateA ? a : b;
        const Curve& other = degenerateA ? b : a;
        if (degenerateA && degenerateB) {
            if (Distance(a.p0, b.p0) <= tol) cand.push_back(a.p0);
        } else if (DistanceToSupport(other, pt.p0) <= tol) {
            cand.push_back(pt.p0);
        }
    } else if (IsLinear(a) && IsLinear(b)) {
        cand = LineLine(a, b);
    } else if (IsLinear(a)) {
        cand = LineCircle(a, b.center, b.radius, tol);
    } else if (IsLinear(b)) {
        cand = LineCircle(b, a.center, a.radius, tol);
        // LineCircle took its z from the line, which is the second curve here; the results carry
        // the z of the first.
        for (auto& p : cand) p.z = a.center.z;
    } else {
        if (std::abs(a.radius - b.radius) <= tol && Distance(a.center, b.center) <= tol) return {};
        cand = CircleCircle(a.center, a.radius, b.center, b.radius, tol, a.center.z);
    }
    std::vector<Point3> out;
    for (const auto& p : cand) {
        // This is where points on the unbounded lines and circles are cut down to the real curves,
        // with their extension flags honoured.
        if (!a.Contains(p, tol) || !b.Contains(p, tol)) continue;
        bool dup = false;
        for (const auto& q : out) dup = dup || Distance(p, q) <= tol;
        if (!dup) out.push_back(p);
    }
    // The order follows the first argument, so swapping the curves can change it. ParameterOf
    // ignores the reversed flag, and an arc run clockwise is still ordered counter-clockwise.
    std::stable_sort(out.begin(), out.end(),
                     [&a](const Point3& p, const Point3& q) { return a.ParameterOf(p) < a.ParameterOf(q); });
    return out;
}

// --- constructions ----------------------------------------------------------

std::optional<CircleFit> CircleThrough(const Point3& p1, const Point3& p2, const Point3& p3) {
    const double det = 2 * (p1.x * (p2.y - p3.y) + p2.x * (p3.y - p1.y) + p3.x * (p1.y - p2.y));
    const double size = std::max({Distance(p1, p2), Distance(p2, p3), Distance(p1, p3)});
    // det is four times the signed area of the triangle, so it is compared with a squared length
    // to make the limit independent of scale.
    if (size == 0 || std::abs(det) <= 1e-12 * size * size) return std::nullopt;
    const double s1 = p1.x * p1.x + p1.y * p1.y, s2 = p2.x * p2.x + p2.y * p2.y, s3 = p3.x * p3.x + p3.y * p3.y;
    CircleFit f;
    f.center.x = (s1 * (p2.y - p3.y) + s2 * (p3.y - p1.y) + s3 * (p1.y - p2.y)) / det;
    f.center.y = (s1 * (p3.x - p2.x) + s2 * (p1.x - p3.x) + s3 * (p2.x - p1.x)) / det;
    f.center.z = p1.z;
    f.radius = Distance(f.center, p1);
    return f;
}

std::optional<Curve> ArcThrough(const Point3& p1, const Point3& p2, const Point3& p3) {
    const auto fit = CircleThrough(p1, p2, p3);
    if (!fit) return std::nullopt;
    const double t1 = AngleFromXAxis(fit->center, p1), t3 = AngleFromXAxis(fit->center, p3);
    // The turn at p2 decides the direction: (1,0), (0,1), (-1,0) gives a cross product of 2, hence
    // counter-clockwise from 0 to pi.
    const bool ccw = Cross(p2 - p1, p3 - p2) > 0;
    // On a clockwise run the ends are exchanged and reversed stays false, so the arc's StartPoint
    // is then p3, not p1.
    return ccw ? Curve::Arc(fit->center, fit->radius, t1, t3) : Curve::Arc(fit->center, fit->radius, t3, t1);
}

// Only the direction of `end` is used, so it need not lie on the arc. Equal directions give a full
// turn.
Curve ArcFromCenterStartEnd(const Point3& center, const Point3& start, const Point3& end) {
    return Curve::Arc(center, Distance(center, start), AngleFromXAxis(center, start), AngleFromXAxis(center, end));
}

Curve BulgeCurve(const Point3& a, const Point3& b, double bulge) {
    const double chord = Distance(a, b);
    // A bulge near zero would push the centre towards infinity in the division below, so a
    // straight segment stands in.
    if (std::abs(bulge) < 1e-12 || chord == 0) return Curve::Segment(a, b);
    const Point3 m = (a + b) * 0.5;
    const Point3 u = Unit(b - a);
    const Point3 left{-u.y, u.x, 0};
    // Signed distance of the centre from the chord's midpoint, positive to the left of a -> b. For
    // (0,0)-(2,0) with bulge 1 it is 0, giving the half circle about (1, 0) that passes below the
    // chord.
    const double off = chord / 2 * (1 - bulge * bulge) / (2 * bulge);
    Point3 c = m + left * off;
    c.z = a.z;
    const double r = Distance(c, a);
    if (bulge > 0) return Curve::Arc(c, r, AngleFromXAxis(c, a), AngleFromXAxis(c, b));
    // A negative bulge runs clockwise, so the arc is stored from b to a and flagged reversed;
    // StartPoint is then still a.
    Curve arc = Curve::Arc(c, r, AngleFromXAxis(c, b), AngleFromXAxis(c, a));
    arc.reversed = true;
    return arc;
}

// --- loops ----------------------------------------------------------------

double Loop::SignedArea() const {
    if (edges.empty()) return 0;
    // Relative to a point of the loop: far from the origin the products of
    // coordinates would swallow the area.
    const Point3 o = edges.front().type == Curve::Type::Segment ? edges.front().p0 : edges.front().center;
    // Sums the integral of x dy - y dx along the edges, which is twice the area only if they are
    // chained end to start in travel order.
    double twice = 0;
    for (const auto& e : edges) {
        switch (e.type) {
        case Curve::Type::Segment: {
            const Point3 a = e.p0 - o, b = e.p1 - o;
            twice += a.x * b.y - b.x * a.y;
            break;
        }
        case Curve::Type::Circle: twice += kTwoPi * e.radius * e.radius; break;
        case Curve::Type::Arc: {
            const double sweep = SweepAngle(e.a0, e.a1);
            double t0 = e.a0, t1 = e.a0 + sweep;
            // Swapped limits change the sign of the arc's share, so a clockwise loop comes out
            // negative.
            if (e.reversed) std::swap(t0, t1);
            const double r = e.radius;
            const Point3 c = e.center - o;
            twice +=
                r * r * (t1 - t0) + r * c.x * (std::sin(t1) - std::sin(t0)) - r * c.y * (std::cos(t1) - std::cos(t0));
            break;
        }
        }
    }
    return twice / 2;
}

std::vector<Point3> Loop::Sample(double maxChordAngle) const {
    std::vector<Point3> pts;
    for (const auto& e : edges) {
        if (e.type == Curve::Type::Segment) {
            // Each edge gives its start but not its end, because the next edge begins there.
            // Callers that sample a lone open curve must add the end themselves.
            pts.push_back(e.p0);
            continue;
        }
        const double sweep = e.type == Curve::Type::Circle ? kTwoPi : SweepAngle(e.a0, e.a1);
        // Rounding up keeps each step within the limit: a circle at 1 radian gets 7 points. The
        // minimum of 2 keeps a short arc from shrinking to its chord.
        const int n = std::max(2, int(std::ceil(sweep / maxChordAngle)));
        const double start = e.type == Curve::Type::Circle ? 0 : e.a0;
        for (int i = 0; i < n; ++i) {
            const double t = e.reversed ? start + sweep - sweep * i / n : start + sweep * i / n;
            pts.push_back(PolarPoint(e.center, t, e.radius));
        }
    }
    return pts;
}

bool Loop::ContainsPoint(const Point3& p) const {
    const auto pts = Sample();
    bool inside = false;
    // With no points j wraps to a huge value, but the loop body is not entered and the answer is
    // false.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Point3& a = pts[i];
        const Point3& b = pts[j];
        // Counts crossings of a ray towards +x. Comparing one end with > and the other with its
        // opposite counts a shared vertex once, and also rules out a.y == b.y before the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Follows each chain greedily to the nearest free end. Loops are appended to whatever `loops`
// holds, and those finished before a failure stay there when false is returned.
bool ChainLoops(const std::vector<Curve>& curves, double tol, std::vector<Loop>& loops, Point3* gap) {
    std::vector<Curve> open;
    for (const auto& c : curves) {
        const bool closedArc = c.type == Curve::Type::Arc && SweepAngle(c.a0, c.a1) >= kTwoPi - 1e-12;
        if (c.type == Curve::Type::Circle || closedArc) {
            loops.push_back(Loop{{Curve::Circle(c.center, c.radius)}});
        } else {
            open.push_back(c);
        }
    }
    std::vector<bool> used(open.size(), false);
    for (size_t first = 0; first < open.size(); ++first) {
        if (used[first]) continue;
        used[first] = true;
        Loop loop;
        loop.edges.push_back(open[first]);
        const Point3 start = open[first].StartPoint();
        Point3 end = open[first].EndPoint();
        // A lone curve whose ends already meet within tol still looks for a partner first; only if
        // none is near does it become a loop by itself. Each pass uses up one curve, so the search
        // ends.
        while (!SamePoint(end, start, tol) || loop.edges.size() == 1) {
            double best = tol;
            long pick = -1;
            bool flip = false;
            for (size_t i = 0; i < open.size(); ++i) {
                if (used[i]) continue;
                const double ds = Distance(open[i].StartPoint(), end);
                const double de = Distance(open[i].EndPoint(), end);
                if (ds <= best) {
                    best = ds;
                    pick = long(i);
                    flip = false;
                }
                // On a tie the match by start point wins, so a curve is turned round only when
                // that is strictly closer or nothing else was found.
                if (de < best || (de <= best && pick < 0)) {
                    best = de;
                    pick = long(i);
                    flip = true;
                }
            }
            if (pick < 0) {
                if (loop.edges.size() == 1 && SamePoint(end, start, tol)) break;
                if (gap) *gap = end;
                return false;
            }
            used[size_t(pick)] = true;
            loop.edges.push_back(flip ? open[size_t(pick)].Reversed() : open[size_t(pick)]);
            end = loop.edges.back().EndPoint();
        }
        loops.push_back(std::move(loop));
    }
    return true;
}

} // namespace cadhost
