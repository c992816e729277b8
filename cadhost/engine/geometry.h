#pragma once
// Plane geometry of the drawing engine: points, angles, the primitive curves
// (segment, arc, circle) and their intersections, arcs from three points,
// transforms and loop areas. Everything works in the XY plane; z is carried
// along (and kept at the first point's z by constructions).
//
// Tolerance: two curves that touch within kTolerance (relative to the size of
// the figures, plus the rounding of their coordinates, see
// ContactTolerance()) meet in exactly one point, the contact point.
// So a tangent contact is reported as one point, never as none or as two
// nearly equal points.

#include <QMetaType>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace cadhost {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
// Relative tolerance of contacts and point tests.
constexpr double kTolerance = 1e-8;

struct Point3 {
    double x = 0, y = 0, z = 0;
    Point3() = default;
    Point3(double x_, double y_, double z_ = 0) : x(x_), y(y_), z(z_) {}
    Point3 operator+(const Point3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Point3 operator-(const Point3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Point3 operator*(double k) const { return {x * k, y * k, z * k}; }
    bool operator==(const Point3& o) const { return x == o.x && y == o.y && z == o.z; }
    std::array<double, 3> ToArray() const { return {x, y, z}; }
};

// Absolute tolerance for figures of the given size (at least kTolerance).
double Tolerance(double size);
// What rounding can cost a coordinate, relative to its magnitude: drawings in
// national grid coordinates lie millions of units from the origin.
constexpr double kCoordinateRounding = 1e-11;
// Absolute tolerance for figures of a given extent (their lengths and radii)
// lying at coordinates of a given magnitude: `relative` of the extent (at
// least of one unit) plus what rounding of such coordinates can cost.
double Tolerance(double extent, double magnitude, double relative);
bool SamePoint(const Point3& a, const Point3& b, double tol);

double Distance(const Point3& a, const Point3& b); // plane distance
double Cross(const Point3& a, const Point3& b); // z of a x b (plane)
double Dot(const Point3& a, const Point3& b); // plane dot product
// Angle of the direction a -> b from the x axis, 0 <= result < 2 pi.
double AngleFromXAxis(const Point3& a, const Point3& b);
// a + d (cos angle, sin angle), z of a.
Point3 PolarPoint(const Point3& a, double angle, double distance);
// Angle reduced to 0 <= result < 2 pi.
double NormalizeAngle(double a);
// Counter-clockwise sweep from start to end, 0 < result <= 2 pi (equal
// angles give a full turn).
double SweepAngle(double start, double end);

// Affine plane transform: x' = a x + b y + c, y' = d x + e y + f.
struct Transform2 {
    double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
    Point3 Apply(const Point3& p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f, p.z}; }
    Point3 ApplyVector(const Point3& v) const { return {a * v.x + b * v.y, d * v.x + e * v.y, v.z}; }
    double Determinant() const { return a * e - b * d; }
    double Scale() const { return std::sqrt(std::abs(Determinant())); }
    bool Mirrors() const { return Determinant() < 0; }
    // The angle a direction at `angle` has after the transform.
    double MapAngle(double angle) const;
    static Transform2 Translation(const Point3& delta);
    static Transform2 Rotation(const Point3& base, double angle);
    static Transform2 Scaling(const Point3& base, double factor);
    static Transform2 Mirror(const Point3& p1, const Point3& p2);
    Transform2 Then(const Transform2& next) const; // this first, next after
};

// A primitive curve: a segment, an arc (counter-clockwise from a0 to a1) or a
// full circle. Segments may be extended beyond either end, arcs to their
// circle, for intersections.
struct Curve {
    enum class Type { Segment, Arc, Circle };
    Type type = Type::Segment;
    Point3 p0, p1; // segment ends
    Point3 center; // arc, circle
    double radius = 0;
    double a0 = 0, a1 = 0; // arc angles
    bool extendStart = false, extendEnd = false; // segment
    bool extendFull = false; // arc taken as its circle
    bool reversed = false; // arc run clockwise (a1 to a0) in a loop

    static Curve Segment(const Point3& a, const Point3& b) {
        Curve c;
        c.p0 = a;
        c.p1 = b;
        return c;
    }
    static Curve Arc(const Point3& ctr, double r, double start, double end) {
        Curve c;
        c.type = Type::Arc;
        c.center = ctr;
        c.radius = r;
        c.a0 = start;
        c.a1 = end;
        return c;
    }
    static Curve Circle(const Point3& ctr, double r) {
        Curve c;
        c.type = Type::Circle;
        c.center = ctr;
        c.radius = r;
        return c;
    }

    Point3 StartPoint() const;
    Point3 EndPoint() const;
    double Length() const;
    double Size() const; // the larger of Extent and Magnitude
    double Extent() const; // length of a segment, radius of an arc or circle
    double Magnitude() const; // largest coordinate, in absolute value
    // Parameter of a point known to lie on the curve's support: the distance
    // from the start for a segment, the sweep from a0 (or from 0) for arcs.
    double ParameterOf(const Point3& p) const;
    // Whether a point of the support lies within the (possibly extended) curve.
    bool Contains(const Point3& p, double tol) const;
    void Extend(bool atStart, bool atEnd);
    Curve Transformed(const Transform2& m) const;
    Curve Reversed() const; // the same curve run the other way
};

// The tolerance of contacts among these curves (see Tolerance above).
double ContactTolerance(const std::vector<Curve>& curves, double relative = kTolerance);

// Points where two curves meet, ordered along the first curve (segment: from
// its start; arc: counter-clockwise from its start angle; circle: from angle
// 0). Coincident supports (overlapping segments, equal circles) give none.
std::vector<Point3> Intersect(const Curve& a, const Curve& b);

// The circle through three points; none when they are collinear or two of
// them coincide.
struct CircleFit {
    Point3 center;
    double radius = 0;
};
std::optional<CircleFit> CircleThrough(const Point3& p1, const Point3& p2, const Point3& p3);
// The arc from p1 through p2 to p3, counter-clockwise angles start/end.
std::optional<Curve> ArcThrough(const Point3& p1, const Point3& p2, const Point3& p3);
// The arc with the given centre from the direction of `start` to the
// direction of `end`, radius the distance centre-start.
Curve ArcFromCenterStartEnd(const Point3& center, const Point3& start, const Point3& end);

// Bulge of a polyline segment (tan of a quarter of the included angle,
// positive counter-clockwise) as a curve.
Curve BulgeCurve(const Point3& a, const Point3& b, double bulge);

// A closed loop of curves chained end to start.
struct Loop {
    std::vector<Curve> edges;
    double SignedArea() const; // positive counter-clockwise
    double Area() const { return std::abs(SignedArea()); }
    bool ContainsPoint(const Point3& p) const; // even-odd, on a sampled outline
    std::vector<Point3> Sample(double maxChordAngle = kPi / 90) const;
};

// Relative tolerance of the ends that ChainLoops joins: loops come from
// curves trimmed by intersections, so their ends meet only roughly.
constexpr double kLoopTolerance = 1e-6;

// Chains unordered curves (in any direction) into closed loops by their end
// points within `tol`. A single circle is a loop of its own. Returns false
// and sets `gap` to an unmatched end when the curves do not close.
bool ChainLoops(const std::vector<Curve>& curves, double tol, std::vector<Loop>& loops, Point3* gap = nullptr);

} // namespace cadhost

Q_DECLARE_METATYPE(cadhost::Point3)
