/*
 * Carries out the editing and measuring of the drawing's entities: moving, copying, offsetting,
 * intersecting and bounding them, with per-type geometry behind shared entry points. The public
 * operations check their input, then call the type's own Clone, DoTransform, DoOffset, Curves or
 * DoExtents, and Touch reports the change once the new state is stored. Intersections, default
 * extents and hatch boundaries all work on the primitive curves that Curves returns. Layers,
 * blocks, attributes and annotations are held by handle and looked up in the owning database, so
 * an entity outside a database has only part of these operations. A hatch needs its loops appended
 * before Evaluate.
 */
#include "cadhost/engine/database.h"

#include <algorithm>

namespace cadhost {

namespace {

// Refuses a point with a NaN or infinite coordinate. RaiseInvalid does not return, so a caller
// that runs this before its first assignment keeps the old point on bad input.
void CheckPoint(const Point3& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) RaiseInvalid("point");
}

double Finite(double v, const char* what) {
    if (!std::isfinite(v)) RaiseInvalid(what);
    return v;
}

// The test is written as !(v > 0) rather than v <= 0 because every comparison with NaN is false:
// this form refuses NaN together with zero and negative values.
double Positive(double v, const char* what) {
    if (!(v > 0) || !std::isfinite(v)) RaiseInvalid(what);
    return v;
}

// While any is false, min and max are not read, so callers may pass them unset. The first point
// becomes both corners, and later points widen the box.
void Grow(Point3& min, Point3& max, bool& any, const Point3& p) {
    if (!any) {
        min = max = p;
        any = true;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

// Widens the box by a curve's true extent, not just its ends. An arc can bulge past both of its
// end points, so the points at 0, 90, 180 and 270 degrees count too when they lie on it.
void GrowCurve(Point3& min, Point3& max, bool& any, const Curve& c) {
    switch (c.type) {
    case Curve::Type::Segment:
        Grow(min, max, any, c.p0);
        Grow(min, max, any, c.p1);
        break;
    case Curve::Type::Circle:
        Grow(min, max, any, c.center - Point3(c.radius, c.radius));
        Grow(min, max, any, c.center + Point3(c.radius, c.radius));
        break;
    case Curve::Type::Arc: {
        Grow(min, max, any, PolarPoint(c.center, c.a0, c.radius));
        Grow(min, max, any, PolarPoint(c.center, c.a1, c.radius));
        const double sweep = SweepAngle(c.a0, c.a1);
        for (int k = 0; k < 4; ++k) {
            const double q = k * kPi / 2;
            // The angle from the arc's start to the quadrant point must fall within the sweep. For
            // radius 10 from 45 to 135 degrees, 90 lies 45 into a sweep of 90, so the top at y =
            // 10 counts, though both ends are at about 7.07. 0 degrees lies 315 past the start and
            // is left out.
            if (NormalizeAngle(q - c.a0) <= sweep) Grow(min, max, any, PolarPoint(c.center, q, c.radius));
        }
        break;
    }
    }
}

// The corners of a rectangle placed by a transform, grown into a box.
void GrowTransformedBox(Point3& min, Point3& max, bool& any, const Point3& a, const Point3& b, const Transform2& m) {
    // All four corners are needed, since after a turn any of them can be the extreme one: a unit
    // square turned by 45 degrees is about 1.414 wide, which its two opposite corners alone would
    // not show.
    for (const Point3& p : {a, Point3(b.x, a.y, a.z), b, Point3(a.x, b.y, b.z)}) Grow(min, max, any, m.Apply(p));
}

// Offsets a primitive curve to the right of its direction of travel.
std::optional<Curve> OffsetCurve(const Curve& c, double d) {
    const double tol = ContactTolerance({c});
    if (c.type == Curve::Type::Segment) {
        const double len = Distance(c.p0, c.p1);
        // A segment this short has no usable direction, and dividing by its length below would
        // blow up.
        if (len <= tol) return std::nullopt;
        // The unit direction turned clockwise. From (0,0) to (10,0) this is (0,-1), so d = 2 gives
        // the segment from (0,-2) to (10,-2), and a negative d goes to the left instead.
        const Point3 right{(c.p1.y - c.p0.y) / len, -(c.p1.x - c.p0.x) / len, 0};
        return Curve::Segment(c.p0 + right * d, c.p1 + right * d);
    }
    // A counter-clockwise arc has its outside on the right; a reversed one inside.
    const double r = c.reversed ? c.radius - d : c.radius + d;
    // An inward offset by the radius or more leaves no curve: radius 5 with d = -5 gives 0, and d
    // = -7 gives a negative radius.
    if (r <= tol) return std::nullopt;
    Curve o = c;
    o.radius = r;
    return o;
}

} // namespace

// --- entity -----------------------------------------------------------------

bool Entity::IsDimension() const {
    // Unlisted types count as no dimension, so a new dimension type has to be added to this list.
    switch (Type()) {
    case EntityType::DimAligned:
    case EntityType::DimAngular:
    case EntityType::DimDiametric:
    case EntityType::DimRadial: return true;
    default: return false;
    }
}

// The layer is held by handle, so the name is looked up at each call and follows a renamed layer.
// Without a database, or when the handle leads to no layer, the answer is "0".
QString Entity::Layer() const {
    CheckAlive();
    auto* l = database() ? dynamic_cast<cadhost::Layer*>(OwnerDatabase().Find(layer_)) : nullptr;
    return l ? l->Name() : QStringLiteral("0");
}

void Entity::SetLayer(const QString& name) {
    CheckAlive();
    SetLayer(OwnerDatabase().Layers().Item(name));
}

void Entity::SetLayer(const cadhost::Layer& layer) {
    CheckAlive();
    layer_ = layer.handle();
    Touch();
}

// Both limits are valid colours themselves: they stand for taking the colour from the block or
// from the layer.
void Entity::SetColor(int aci) {
    CheckAlive();
    if (aci < kColorByBlock || aci > kColorByLayer) RaiseInvalid(QString("colour %1").arg(aci));
    color_ = aci;
    Touch();
}

void Entity::SetLinetype(const QString& name) {
    CheckAlive();
    // Keeps the name as the table's record spells it, not as the caller typed it. Unlike the
    // layer, the linetype is held by name.
    linetype_ = OwnerDatabase().Linetypes().Item(name).Name();
    Touch();
}

void Entity::SetLinetypeScale(double s) {
    CheckAlive();
    ltscale_ = Positive(s, "linetype scale");
    Touch();
}

void Entity::SetLineweight(int lw) {
    CheckAlive();
    // The range includes both ends: 211 is accepted and 212 raises.
    if (lw < kLineweightDefault || lw > 211) RaiseInvalid(QString("lineweight %1").arg(lw));
    lineweight_ = lw;
    Touch();
}

void Entity::SetVisible(bool v) {
    CheckAlive();
    visible_ = v;
    Touch();
}

// Null when the entity is in no database or when its owner is not a block. Copy and Offset refuse
// to work in that case, as they would not know where to add the result.
BlockRecord* Entity::OwnerBlock() const {
    return database() ? dynamic_cast<BlockRecord*>(OwnerDatabase().Find(ownerHandle())) : nullptr;
}

// Copies the properties every entity has, while Clone covers what each type adds. A new common
// property must be added here, or copies and offset results lose it.
void Entity::CopyEntityTo(Entity& e) const {
    CopyCommonTo(e);
    e.layer_ = layer_;
    e.color_ = color_;
    e.linetype_ = linetype_;
    e.ltscale_ = ltscale_;
    e.lineweight_ = lineweight_;
    e.visible_ = visible_;
}

// Makes the copy in two halves, type data by Clone and common properties by CopyEntityTo, and only
// then hands it to the database, which takes ownership. It does not check that this entity is
// alive; Copy does so before calling.
Entity& Entity::CloneInto(BlockRecord& block) const {
    Database& db = OwnerDatabase();
    std::unique_ptr<Entity> c = Clone();
    CopyEntityTo(*c);
    Entity& added = db.AddEntity(block, std::move(c));
    if (auto* ref = dynamic_cast<const BlockReference*>(this)) {
        auto& copy = static_cast<BlockReference&>(added);
        // The copy must not list the original's attributes. Those are separate objects, and moving
        // or turning the copy would otherwise drag them along.
        copy.attributes_.clear();
        // Each live attribute becomes an object of its own, owned by the new reference. Erased
        // ones are already left out by GetAttributes.
        for (AttributeReference* a : ref->GetAttributes()) {
            std::unique_ptr<Entity> ac = a->Clone();
            static_cast<const Entity*>(a)->CopyEntityTo(*ac);
            // Ownership moves from the Entity pointer to one of the exact type. The cast holds
            // because AttributeReference::Clone makes an AttributeReference.
            db.AddAttribute(copy, std::unique_ptr<AttributeReference>(static_cast<AttributeReference*>(ac.release())));
        }
    }
    return added;
}

// The copy goes into the same block and lies exactly on the original until it is moved.
Entity& Entity::Copy() const {
    CheckAlive();
    BlockRecord* owner = OwnerBlock();
    if (!owner) Raise(err::kNotApplicable, "The entity belongs to no block");
    return CloneInto(*owner);
}

void Entity::Move(const Point3& from, const Point3& to) {
    CheckPoint(from);
    CheckPoint(to);
    TransformBy(Transform2::Translation(to - from));
}

void Entity::Rotate(const Point3& base, double angle) {
    CheckPoint(base);
    TransformBy(Transform2::Rotation(base, Finite(angle, "rotation angle")));
}

// Leaves the original as it is and returns the mirrored copy.
Entity& Entity::Mirror(const Point3& p1, const Point3& p2) const {
    CheckAlive();
    CheckPoint(p1);
    CheckPoint(p2);
    // The tolerance grows with the largest coordinate, since far from the origin two points can
    // differ by rounding alone. The test comes before Copy, so that a refused mirror line leaves
    // no stray copy in the block.
    if (Distance(p1, p2) <=
        Tolerance(0, std::max({std::abs(p1.x), std::abs(p1.y), std::abs(p2.x), std::abs(p2.y)}), kTolerance))
        RaiseInvalid("the two points of the mirror line coincide");
    Entity& copy = Copy();
    copy.TransformBy(Transform2::Mirror(p1, p2));
    return copy;
}

// The factor must be positive, so a scaling never mirrors; that goes through Mirror.
void Entity::ScaleEntity(const Point3& base, double factor) {
    CheckPoint(base);
    TransformBy(Transform2::Scaling(base, Positive(factor, "scale factor")));
}

// The common gate for moves, turns, scalings and mirrors. The DoTransform methods rely on it for a
// live entity and a finite, invertible transform, and do not check again.
void Entity::TransformBy(const Transform2& m) {
    CheckAlive();
    for (double v : {m.a, m.b, m.c, m.d, m.e, m.f}) Finite(v, "transform");
    // The absolute value is needed because a mirror has a negative determinant. The limit stops
    // only a true collapse: scaling by 0.001 gives 0.000001 and passes.
    if (std::abs(m.Determinant()) < 1e-300) RaiseInvalid("a transform that flattens the entity");
    DoTransform(m);
    Touch();
}

// The answer for types without an offset of their own. A type that can be offset overrides this
// and returns an empty list when the result would vanish.
std::vector<std::unique_ptr<Entity>> Entity::DoOffset(double) const {
    Raise(err::kNotApplicable, QString("%1 cannot be offset").arg(ObjectName()));
}

// Makes new entities beside this one, in the same block. A positive distance goes to the right of
// the direction of travel, so circles and arcs grow and a line drawn to the right gets its
// parallel below; a negative one goes the other way.
std::vector<Entity*> Entity::Offset(double distance) const {
    CheckAlive();
    if (!std::isfinite(distance) || distance == 0) RaiseInvalid("offset distance");
    BlockRecord* owner = OwnerBlock();
    if (!owner) Raise(err::kNotApplicable, "The entity belongs to no block");
    std::vector<std::unique_ptr<Entity>> made = DoOffset(distance);
    // Checked before anything is added, so a failed offset leaves the block unchanged.
    if (made.empty()) RaiseInvalid("the offset curve would not exist");
    std::vector<Entity*> out;
    for (auto& e : made) {
        // DoOffset fills in geometry only; layer, colour and the other common properties come from
        // this entity.
        CopyEntityTo(*e);
        out.push_back(&OwnerDatabase().AddEntity(*owner, std::move(e)));
    }
    return out;
}

// Lengthens only the outer ends, the start of the first curve and the end of the last, so inner
// corners stay as they are. With a single curve, front and back are the same one and it is
// extended both ways. Closed entities have no end to extend.
std::vector<Curve> Entity::ExtendedCurves(bool extend) const {
    std::vector<Curve> cs = Curves();
    if (extend && IsOpenCurve() && !cs.empty()) {
        cs.front().Extend(true, false);
        cs.back().Extend(false, true);
    }
    return cs;
}

// Returns the crossing points in order along this entity, so swapping the two entities can give
// the same points in another order.
std::vector<Point3> Entity::IntersectWith(const Entity& other, int extendOption) const {
    CheckAlive();
    other.CheckAlive();
    if (extendOption < acExtendNone || extendOption > acExtendBoth) RaiseInvalid("extend option");
    if (&other == this) return {};
    // The option works as two bits, one for each entity, and acExtendBoth has both set.
    const std::vector<Curve> mine = ExtendedCurves(extendOption & acExtendThisEntity);
    const std::vector<Curve> theirs = other.ExtendedCurves(extendOption & acExtendOtherEntity);
    std::vector<Curve> both = mine;
    both.insert(both.end(), theirs.begin(), theirs.end());
    // One tolerance for both sets, so that the larger geometry decides how close two points must
    // be to count as one.
    const double tol = ContactTolerance(both);
    std::vector<Point3> out;
    for (const Curve& a : mine) {
        std::vector<std::pair<double, Point3>> here;
        for (const Curve& b : theirs) {
            for (const Point3& p : Intersect(a, b)) here.emplace_back(a.ParameterOf(p), p);
        }
        // Intersect reports points per pair of curves. Sorting by the position on this entity's
        // curve puts them in order from its start, whatever the order of the other entity's
        // curves.
        std::stable_sort(here.begin(), here.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& [t, p] : here) {
            bool dup = false;
            // A line through a polyline's corner meets both neighbouring segments there, which
            // would report the point twice.
            for (const auto& q : out) dup = dup || Distance(p, q) <= tol;
            if (!dup) out.push_back(p);
        }
    }
    return out;
}

void Entity::Delete() {
    CheckAlive();
    OwnerDatabase().Erase(*this);
}

// The corners mean something only when the result is true; an entity without geometry gives false.
bool Entity::GetBoundingBox(Point3& min, Point3& max) const {
    CheckAlive();
    return DoExtents(min, max);
}

// Used by types that their curves describe fully. Types with text, loops or nested content
// override it.
bool Entity::DoExtents(Point3& min, Point3& max) const {
    bool any = false;
    for (const Curve& c : Curves()) GrowCurve(min, max, any, c);
    return any;
}

// --- line, arc, circle --------------------------------------------------------

void Line::SetStartPoint(const Point3& p) {
    // The checks stand before the first assignment, here and in the setters below: a refused value
    // leaves the entity untouched and is not reported as a change.
    CheckAlive();
    CheckPoint(p);
    p0_ = p;
    Touch();
}
void Line::SetEndPoint(const Point3& p) {
    CheckAlive();
    CheckPoint(p);
    p1_ = p;
    Touch();
}

// Carries over the geometry alone. The clone belongs to no database yet, and CloneInto adds the
// common properties and registers it.
std::unique_ptr<Entity> Line::Clone() const {
    auto c = std::make_unique<Line>();
    c->p0_ = p0_;
    c->p1_ = p1_;
    return c;
}

void Line::DoTransform(const Transform2& m) {
    p0_ = m.Apply(p0_);
    p1_ = m.Apply(p1_);
}

std::vector<std::unique_ptr<Entity>> Line::DoOffset(double d) const {
    const auto o = OffsetCurve(Curve::Segment(p0_, p1_), d);
    if (!o) return {};
    auto c = std::make_unique<Line>();
    c->p0_ = o->p0;
    c->p1_ = o->p1;
    std::vector<std::unique_ptr<Entity>> out;
    out.push_back(std::move(c));
    return out;
}

void Arc::SetCenter(const Point3& c) {
    CheckAlive();
    CheckPoint(c);
    center_ = c;
    Touch();
}
void Arc::SetRadius(double r) {
    CheckAlive();
    radius_ = Positive(r, "arc radius");
    Touch();
}
void Arc::SetStartAngle(double a) {
    CheckAlive();
    // Angles are in radians and stored within one turn: minus a quarter turn is kept as three
    // quarters.
    a0_ = NormalizeAngle(Finite(a, "angle"));
    Touch();
}
void Arc::SetEndAngle(double a) {
    CheckAlive();
    a1_ = NormalizeAngle(Finite(a, "angle"));
    Touch();
}

// The area between the arc and its chord, not the pie slice. Radius 2 over half a turn gives 4 *
// (pi - 0) / 2, about 6.283, which is half the circle.
double Arc::Area() const {
    const double t = TotalAngle();
    return radius_ * radius_ * (t - std::sin(t)) / 2;
}

std::unique_ptr<Entity> Arc::Clone() const {
    auto c = std::make_unique<Arc>();
    c->center_ = center_;
    c->radius_ = radius_;
    c->a0_ = a0_;
    c->a1_ = a1_;
    return c;
}

// Leaves the work to the curve, because a mirror changes which end comes first counter-clockwise.
// The entity keeps no direction flag, so only the centre, radius and angles are read back.
void Arc::DoTransform(const Transform2& m) {
    const Curve c = Curve::Arc(center_, radius_, a0_, a1_).Transformed(m);
    center_ = c.center;
    radius_ = c.radius;
    a0_ = c.a0;
    a1_ = c.a1;
}

// A parallel arc shares centre and angles, and only the radius differs: radius 5 with d = 2 gives
// 7, while d = -5 leaves nothing.
std::vector<std::unique_ptr<Entity>> Arc::DoOffset(double d) const {
    const auto o = OffsetCurve(Curve::Arc(center_, radius_, a0_, a1_), d);
    if (!o) return {};
    auto c = std::make_unique<Arc>();
    c->center_ = center_;
    c->radius_ = o->radius;
    c->a0_ = a0_;
    c->a1_ = a1_;
    std::vector<std::unique_ptr<Entity>> out;
    out.push_back(std::move(c));
    return out;
}

void Circle::SetCenter(const Point3& c) {
    CheckAlive();
    CheckPoint(c);
    center_ = c;
    Touch();
}
void Circle::SetRadius(double r) {
    CheckAlive();
    radius_ = Positive(r, "circle radius");
    Touch();
}

std::unique_ptr<Entity> Circle::Clone() const {
    auto c = std::make_unique<Circle>();
    c->center_ = center_;
    c->radius_ = radius_;
    return c;
}

void Circle::DoTransform(const Transform2& m) {
    center_ = m.Apply(center_);
    // A circle stays a circle, so the transform's single scale factor is all the radius needs.
    radius_ *= m.Scale();
}

std::vector<std::unique_ptr<Entity>> Circle::DoOffset(double d) const {
    const auto o = OffsetCurve(Curve::Circle(center_, radius_), d);
    if (!o) return {};
    auto c = std::make_unique<Circle>();
    c->center_ = center_;
    c->radius_ = o->radius;
    std::vector<std::unique_ptr<Entity>> out;
    out.push_back(std::move(c));
    return out;
}

// --- light-weight polyline ----------------------------------------------------

void LWPolyline::CheckIndex(int index) const {
    // Accepts existing vertices only. AddVertex has its own check, since there the index one past
    // the last is allowed.
    if (index < 0 || index >= NumberOfVertices()) RaiseInvalid(QString("vertex index %1").arg(index));
}

std::vector<double> LWPolyline::Coordinates() const {
    std::vector<double> out;
    for (const auto& v : vertices_) {
        out.push_back(v.x);
        out.push_back(v.y);
    }
    return out;
}

// Replaces the vertices with x, y pairs, at least two of them. Bulges stay with their position in
// the list: giving three pairs to a polyline of two vertices keeps the first two bulges and gives
// the third vertex 0.
void LWPolyline::SetCoordinates(const std::vector<double>& xy) {
    CheckAlive();
    if (xy.size() < 4 || xy.size() % 2) RaiseInvalid("polyline coordinates");
    for (double v : xy) Finite(v, "coordinate");
    std::vector<Vertex> vs;
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        const size_t k = i / 2;
        vs.push_back({xy[i], xy[i + 1], k < vertices_.size() ? vertices_[k].bulge : 0.0});
    }
    vertices_ = std::move(vs);
    Touch();
}

// The vertices are flat, and z is the elevation shared by the whole polyline.
Point3 LWPolyline::Coordinate(int index) const {
    CheckIndex(index);
    return {vertices_[size_t(index)].x, vertices_[size_t(index)].y, elevation_};
}

// Only x and y are taken. The elevation belongs to all vertices and is changed by SetElevation.
void LWPolyline::SetCoordinate(int index, const Point3& p) {
    CheckAlive();
    CheckIndex(index);
    CheckPoint(p);
    vertices_[size_t(index)].x = p.x;
    vertices_[size_t(index)].y = p.y;
    Touch();
}

void LWPolyline::AddVertex(int index, const Point3& p) {
    CheckAlive();
    CheckPoint(p);
    if (index < 0 || index > NumberOfVertices()) RaiseInvalid(QString("vertex index %1").arg(index));
    // An index equal to the count appends. The new vertex has bulge 0, so the segment leaving it
    // is straight, while the vertex before keeps its bulge, which now curves towards the new
    // point.
    vertices_.insert(vertices_.begin() + index, Vertex{p.x, p.y, 0});
    Touch();
}

double LWPolyline::GetBulge(int index) const {
    CheckIndex(index);
    return vertices_[size_t(index)].bulge;
}

void LWPolyline::SetBulge(int index, double bulge) {
    CheckAlive();
    CheckIndex(index);
    vertices_[size_t(index)].bulge = Finite(bulge, "bulge");
    Touch();
}

void LWPolyline::SetClosed(bool c) {
    CheckAlive();
    closed_ = c;
    Touch();
}
void LWPolyline::SetElevation(double z) {
    CheckAlive();
    elevation_ = Finite(z, "elevation");
    Touch();
}

void LWPolyline::SetConstantWidth(double w) {
    CheckAlive();
    // Zero is a valid width here, so Positive would be too strict. The negated test also refuses
    // NaN.
    if (!(w >= 0) || !std::isfinite(w)) RaiseInvalid("polyline width");
    width_ = w;
    Touch();
}

// A vertex's bulge shapes the segment that leaves it. An open polyline of n vertices gives n - 1
// curves and ignores the last bulge; a closed one uses it for the segment back to the start. A
// single vertex gives no curves.
std::vector<Curve> LWPolyline::Curves() const {
    std::vector<Curve> out;
    const size_t n = vertices_.size();
    auto at = [&](size_t i) { return Point3(vertices_[i].x, vertices_[i].y, elevation_); };
    for (size_t i = 0; i + 1 < n; ++i) out.push_back(BulgeCurve(at(i), at(i + 1), vertices_[i].bulge));
    if (closed_ && n >= 2) out.push_back(BulgeCurve(at(n - 1), at(0), vertices_[n - 1].bulge));
    return out;
}

double LWPolyline::Length() const {
    double s = 0;
    for (const Curve& c : Curves()) s += c.Length();
    return s;
}

// An open polyline is measured as if a straight segment closed it: (0,0), (10,0), (10,10) gives
// 50. Asking for more than two vertices also ensures that there are edges for front and back.
double LWPolyline::Area() const {
    Loop loop;
    loop.edges = Curves();
    if (!closed_ && vertices_.size() > 2)
        loop.edges.push_back(Curve::Segment(loop.edges.back().EndPoint(), loop.edges.front().StartPoint()));
    return loop.Area();
}

std::unique_ptr<Entity> LWPolyline::Clone() const {
    auto c = std::make_unique<LWPolyline>();
    c->vertices_ = vertices_;
    c->closed_ = closed_;
    c->elevation_ = elevation_;
    c->width_ = width_;
    return c;
}

void LWPolyline::DoTransform(const Transform2& m) {
    for (auto& v : vertices_) {
        const Point3 p = m.Apply({v.x, v.y});
        v.x = p.x;
        v.y = p.y;
        // A mirror turns counter-clockwise arcs into clockwise ones, and the sign of the bulge
        // holds that direction.
        if (m.Mirrors()) v.bulge = -v.bulge;
    }
    width_ *= m.Scale();
}

// Offsets each segment on its own, finds the new corners, then builds one polyline from them. With
// d = -1 the open path (0,0), (10,0), (10,10) gives pieces along y = 1 and x = 9. Extended, they
// cross at (9,1), so the result is (0,1), (9,1), (9,10).
std::vector<std::unique_ptr<Entity>> LWPolyline::DoOffset(double d) const {
    const std::vector<Curve> src = Curves();
    std::vector<Curve> off;
    for (const Curve& c : src) {
        auto o = OffsetCurve(c, d);
        if (!o) {
            // A segment of no length has no side: it disappears; an arc that
            // would shrink to nothing makes the offset impossible.
            if (c.type == Curve::Type::Segment) continue;
            return {};
        }
        off.push_back(*o);
    }
    // Reached when every segment was without length, or when there were fewer than two vertices.
    if (off.empty()) return {};
    const double tol = ContactTolerance(off, kLoopTolerance);

    // Joins: where two neighbouring offset pieces no longer meet, the corner
    // is where their supports cross nearest to the old corner.
    const size_t n = off.size();
    // Only a closed polyline joins its last piece to its first, and one piece alone has no
    // neighbour to join.
    const bool loop = closed_ && n > 1;
    // The trimmed ends are kept apart from the pieces, so that each join still works with the
    // untrimmed curves whichever corners were already found.
    std::vector<Point3> starts(n), ends(n);
    for (size_t i = 0; i < n; ++i) {
        starts[i] = off[i].StartPoint();
        ends[i] = off[i].EndPoint();
    }
    for (size_t i = 0; i < n; ++i) {
        const size_t j = i + 1;
        if (j == n && !loop) break;
        Curve a = off[i], b = off[j % n];
        // Smooth joins, such as a line running into a tangent arc, still meet after the offset.
        // Taking one shared point removes the rounding difference, and no intersection is needed.
        if (SamePoint(ends[i], starts[j % n], tol)) {
            starts[j % n] = ends[i];
            continue;
        }
        a.Extend(true, true);
        b.Extend(true, true);
        const Point3 corner = src[i].EndPoint();
        const auto pts = Intersect(a, b);
        if (pts.empty()) {
            // Parallel pieces: join them straight (the offset of a reversal).
            continue;
        }
        // An extended arc can cross its neighbour twice. The crossing nearest the old corner is
        // the one that continues the shape.
        Point3 best = pts.front();
        for (const auto& p : pts) {
            if (Distance(p, corner) < Distance(best, corner)) best = p;
        }
        // The same point ends this piece and starts the next, so the two share one vertex.
        ends[i] = best;
        starts[j % n] = best;
    }

    auto poly = std::make_unique<LWPolyline>();
    poly->closed_ = closed_;
    poly->elevation_ = elevation_;
    poly->width_ = width_;
    // Trimming changes how far an arc sweeps, so the bulge is worked out again as the tangent of a
    // quarter of the sweep. A half circle gives tan(45 degrees) = 1 and a quarter circle about
    // 0.414. A clockwise arc is measured from end to start and takes the negative sign.
    auto bulgeOf = [](const Curve& c, const Point3& s, const Point3& e) {
        if (c.type == Curve::Type::Segment) return 0.0;
        const double ts = AngleFromXAxis(c.center, s), te = AngleFromXAxis(c.center, e);
        const double sweep = c.reversed ? SweepAngle(te, ts) : SweepAngle(ts, te);
        const double b = std::tan(sweep / 4);
        return c.reversed ? -b : b;
    };
    for (size_t i = 0; i < n; ++i) {
        poly->vertices_.push_back({starts[i].x, starts[i].y, bulgeOf(off[i], starts[i], ends[i])});
        // Neighbours that found no crossing still end at different points. An extra vertex with
        // bulge 0 links them by a straight segment.
        const bool gap = i + 1 < n && !SamePoint(ends[i], starts[i + 1], tol);
        if (gap) poly->vertices_.push_back({ends[i].x, ends[i].y, 0});
    }
    // The loop adds each piece's start, so an open polyline still lacks its final end; a closed
    // one runs back to its first vertex.
    if (!closed_) poly->vertices_.push_back({ends[n - 1].x, ends[n - 1].y, 0});
    if (poly->vertices_.size() < 2) return {};
    std::vector<std::unique_ptr<Entity>> out;
    out.push_back(std::move(poly));
    return out;
}

// --- texts ----------------------------------------------------------------------

void TextBase::SetTextString(const QString& s) {
    CheckAlive();
    text_ = s;
    // The nominal width depends on the number of characters, so a centred or right-aligned text
    // starts elsewhere when its string changes.
    Realign();
    Touch();
}
void TextBase::SetInsertionPoint(const Point3& p) {
    CheckAlive();
    CheckPoint(p);
    insertion_ = p;
    // A left-aligned text keeps both points together, so that it stays in
    // place when another alignment is chosen later.
    if (alignment_ == acAlignmentLeft) alignmentPoint_ = p;
    // With a centred, right, top, middle or bottom alignment this works the insertion point out
    // again from the alignment point. Such a text is moved by SetTextAlignmentPoint.
    Realign();
    Touch();
}
void TextBase::SetTextAlignmentPoint(const Point3& p) {
    CheckAlive();
    CheckPoint(p);
    alignmentPoint_ = p;
    Realign();
    Touch();
}

void TextBase::SetAlignment(int a) {
    CheckAlive();
    if (a < acAlignmentLeft || a > acAlignmentBottomRight) RaiseInvalid(QString("text alignment %1").arg(a));
    alignment_ = a;
    Realign();
    Touch();
}

void TextBase::SetHeight(double h) {
    CheckAlive();
    height_ = Positive(h, "text height");
    Realign();
    Touch();
}
void TextBase::SetRotation(double a) {
    CheckAlive();
    rotation_ = NormalizeAngle(Finite(a, "rotation"));
    Realign();
    Touch();
}

void TextBase::SetStyleName(const QString& name) {
    CheckAlive();
    // No realigning is needed, because the nominal width does not depend on the style.
    style_ = OwnerDatabase().TextStyles().Item(name).Name();
    Touch();
}

void TextBase::SetScaleFactor(double w) {
    CheckAlive();
    widthFactor_ = Positive(w, "width factor");
    Realign();
    Touch();
}
void TextBase::SetObliqueAngle(double a) {
    CheckAlive();
    oblique_ = Finite(a, "oblique angle");
    Touch();
}
void TextBase::SetBackward(bool b) {
    CheckAlive();
    backward_ = b;
    Touch();
}
void TextBase::SetUpsideDown(bool u) {
    CheckAlive();
    upsideDown_ = u;
    Touch();
}

// Shared by the Clone methods of texts, attribute definitions and attribute references, so a new
// text field belongs here. The insertion point is copied as it stands and needs no realigning.
void TextBase::CopyTextTo(TextBase& t) const {
    t.text_ = text_;
    t.insertion_ = insertion_;
    t.alignmentPoint_ = alignmentPoint_;
    t.alignment_ = alignment_;
    t.height_ = height_;
    t.rotation_ = rotation_;
    t.widthFactor_ = widthFactor_;
    t.oblique_ = oblique_;
    t.style_ = style_;
    t.backward_ = backward_;
    t.upsideDown_ = upsideDown_;
}

void TextBase::DoTransform(const Transform2& m) {
    insertion_ = m.Apply(insertion_);
    alignmentPoint_ = m.Apply(alignmentPoint_);
    height_ *= m.Scale();
    rotation_ = m.MapAngle(rotation_);
    // Mirrored texts stay readable.
    if (m.Mirrors()) rotation_ = NormalizeAngle(rotation_ + kPi);
    // Has to come last, since it uses the new alignment point, height and rotation.
    Realign();
}

// Gives the step from the anchor to the start of the baseline, in the text's own unrotated axes.
// For a width of 10 and a height of 2, middle centre gives (-5, -1) and top right (-10, -2). Plain
// left, centre and right have their anchor on the baseline, so dy stays 0.
Point3 TextBaselineOffset(int alignment, double width, double height) {
    double dx = 0, dy = 0;
    switch (alignment) {
    case acAlignmentCenter:
    case acAlignmentMiddle:
    case acAlignmentTopCenter:
    case acAlignmentMiddleCenter:
    case acAlignmentBottomCenter: dx = -width / 2; break;
    case acAlignmentRight:
    case acAlignmentTopRight:
    case acAlignmentMiddleRight:
    case acAlignmentBottomRight: dx = -width; break;
    default: break;
    }
    switch (alignment) {
    case acAlignmentTopLeft:
    case acAlignmentTopCenter:
    case acAlignmentTopRight: dy = -height; break;
    case acAlignmentMiddle:
    case acAlignmentMiddleLeft:
    case acAlignmentMiddleCenter:
    case acAlignmentMiddleRight: dy = -height / 2; break;
    case acAlignmentBottomLeft:
    case acAlignmentBottomCenter:
    // Bottom alignments place the baseline a fifth of the height above the anchor.
    case acAlignmentBottomRight: dy = height * 0.2; break;
    default: break;
    }
    return {dx, dy, 0};
}

// An estimate without font data: each character counts as 0.6 of the height. Five characters at
// height 2.5 and factor 1 give 7.5. An empty text counts as one character, so its box has some
// width.
double TextBase::NominalWidth() const { return std::max<qsizetype>(1, text_.size()) * height_ * widthFactor_ * 0.6; }

// Keeps the insertion point in step with the alignment point, so whatever changes alignment,
// height, rotation, width factor or string has to call it.
void TextBase::Realign() {
    // For these three the insertion point is itself given by the user and must not be overwritten.
    if (alignment_ == acAlignmentLeft || alignment_ == acAlignmentAligned || alignment_ == acAlignmentFit) return;
    const Point3 o = TextBaselineOffset(alignment_, NominalWidth(), height_);
    const double c = std::cos(rotation_), sn = std::sin(rotation_);
    // The offset is turned with the text before it is added. A right-aligned text of width 7.5 at
    // (10,0), turned by 90 degrees, starts at (10,-7.5) and runs up to its anchor.
    insertion_ =
        Point3(alignmentPoint_.x + o.x * c - o.y * sn, alignmentPoint_.y + o.x * sn + o.y * c, alignmentPoint_.z);
}

bool TextBase::DoExtents(Point3& min, Point3& max) const {
    double rot = rotation_;
    Point3 anchor = AnchorPoint();
    double width = NominalWidth();
    // These two alignments stretch the text between its two points, so their distance and
    // direction replace the nominal width and the stored rotation.
    if (alignment_ == acAlignmentAligned || alignment_ == acAlignmentFit) {
        anchor = insertion_;
        width = Distance(insertion_, alignmentPoint_);
        rot = AngleFromXAxis(insertion_, alignmentPoint_);
    }
    // From the baseline up by the height, as the text stands.
    const Point3 o = TextBaselineOffset(alignment_, width, height_);
    // The box is laid out around the origin, then turned, then moved to the anchor. The other
    // order would swing the text around the drawing's origin.
    const Transform2 m = Transform2::Rotation({}, rot).Then(Transform2::Translation(anchor));
    bool any = false;
    GrowTransformedBox(min, max, any, {o.x, o.y, anchor.z}, {o.x + width, o.y + height_, anchor.z}, m);
    return true;
}

std::unique_ptr<Entity> Text::Clone() const {
    auto c = std::make_unique<Text>();
    CopyTextTo(*c);
    return c;
}

void AttributeDefinition::SetTagString(const QString& t) {
    CheckAlive();
    // A tag is a single word: an empty one or one with a space raises. It is stored in capitals,
    // so "rev" becomes "REV".
    if (t.isEmpty() || t.contains(' ')) RaiseInvalid("attribute tag");
    tag_ = t.toUpper();
    Touch();
}

void AttributeDefinition::SetPromptString(const QString& p) {
    CheckAlive();
    prompt_ = p;
    Touch();
}

void AttributeDefinition::SetMode(int m) {
    CheckAlive();
    // The values 0 to 15 are what four flag bits can hold.
    if (m < 0 || m > 15) RaiseInvalid("attribute mode");
    mode_ = m;
    Touch();
}

std::unique_ptr<Entity> AttributeDefinition::Clone() const {
    auto c = std::make_unique<AttributeDefinition>();
    CopyTextTo(*c);
    c->tag_ = tag_;
    c->prompt_ = prompt_;
    c->mode_ = mode_;
    return c;
}

void AttributeReference::SetTagString(const QString& t) {
    CheckAlive();
    if (t.isEmpty() || t.contains(' ')) RaiseInvalid("attribute tag");
    tag_ = t.toUpper();
    Touch();
}

void AttributeReference::SetInvisible(bool i) {
    CheckAlive();
    invisible_ = i;
    Touch();
}
void AttributeReference::SetConstant(bool c) {
    CheckAlive();
    constant_ = c;
    Touch();
}

std::unique_ptr<Entity> AttributeReference::Clone() const {
    auto c = std::make_unique<AttributeReference>();
    CopyTextTo(*c);
    c->tag_ = tag_;
    c->invisible_ = invisible_;
    c->constant_ = constant_;
    return c;
}

void MText::SetTextString(const QString& s) {
    CheckAlive();
    text_ = s;
    Touch();
}
void MText::SetInsertionPoint(const Point3& p) {
    CheckAlive();
    CheckPoint(p);
    insertion_ = p;
    Touch();
}

void MText::SetWidth(double w) {
    CheckAlive();
    // Zero is allowed and means no fixed width; the extents then follow the longest line.
    if (!(w >= 0) || !std::isfinite(w)) RaiseInvalid("text width");
    width_ = w;
    Touch();
}

void MText::SetHeight(double h) {
    CheckAlive();
    height_ = Positive(h, "text height");
    Touch();
}
void MText::SetRotation(double a) {
    CheckAlive();
    rotation_ = NormalizeAngle(Finite(a, "rotation"));
    Touch();
}

void MText::SetAttachmentPoint(int a) {
    CheckAlive();
    // The nine points count row by row from the top left, as DoExtents decodes them: 1 is top
    // left, 5 the middle and 9 bottom right.
    if (a < 1 || a > 9) RaiseInvalid(QString("attachment point %1").arg(a));
    attachment_ = a;
    Touch();
}

void MText::SetStyleName(const QString& name) {
    CheckAlive();
    style_ = OwnerDatabase().TextStyles().Item(name).Name();
    Touch();
}

std::unique_ptr<Entity> MText::Clone() const {
    auto c = std::make_unique<MText>();
    c->text_ = text_;
    c->insertion_ = insertion_;
    c->width_ = width_;
    c->height_ = height_;
    c->rotation_ = rotation_;
    c->attachment_ = attachment_;
    c->style_ = style_;
    return c;
}

void MText::DoTransform(const Transform2& m) {
    insertion_ = m.Apply(insertion_);
    width_ *= m.Scale();
    height_ *= m.Scale();
    rotation_ = m.MapAngle(rotation_);
    if (m.Mirrors()) rotation_ = NormalizeAngle(rotation_ + kPi);
}

// Estimates the box from the text alone, without font data. Two lines of 2 and 3 characters at
// height 3 and no fixed width give a width of 3 * 3 * 0.6 = 5.4 and a height of 2 * 3 * 1.667,
// about 10.
bool MText::DoExtents(Point3& min, Point3& max) const {
    // \P is the paragraph mark inside multi-line text, so it counts as a line break just as a real
    // one does.
    const QStringList lines = QString(text_).replace("\\P", "\n").split('\n');
    qsizetype longest = 1;
    for (const auto& l : lines) longest = std::max(longest, l.size());
    const double w = width_ > 0 ? width_ : longest * height_ * 0.6;
    const double h = lines.size() * height_ * 1.667;
    // Point 5 gives column 1 and row 1, which centres the box on the insertion point. Point 9
    // gives column 2 and row 2, so the box lies to the left of and above it.
    const int col = (attachment_ - 1) % 3, row = (attachment_ - 1) / 3;
    const double x0 = -w * col / 2.0, y1 = h * row / 2.0;
    const Transform2 m = Transform2::Rotation({}, rotation_).Then(Transform2::Translation(insertion_));
    bool any = false;
    GrowTransformedBox(min, max, any, {x0, y1 - h, insertion_.z}, {x0 + w, y1, insertion_.z}, m);
    return true;
}

// --- hatch, region --------------------------------------------------------------

void Hatch::SetPattern(int type, const QString& name) {
    CheckAlive();
    if (type < acHatchPatternTypeUserDefined || type > acHatchPatternTypeCustomDefined)
        RaiseInvalid("hatch pattern type");
    // A name of blanks alone is refused here, before trimming would leave it empty.
    if (name.trimmed().isEmpty() || !IsValidTableName(name)) RaiseInvalid(QString("hatch pattern \"%1\"").arg(name));
    patternType_ = type;
    patternName_ = name.trimmed().toUpper();
    Touch();
}

bool Hatch::IsSolid() const { return patternName_.compare("SOLID", Qt::CaseInsensitive) == 0; }
void Hatch::SetPatternScale(double s) {
    CheckAlive();
    patternScale_ = Positive(s, "pattern scale");
    Touch();
}
void Hatch::SetPatternAngle(double a) {
    CheckAlive();
    patternAngle_ = NormalizeAngle(Finite(a, "pattern angle"));
    Touch();
}
void Hatch::SetPatternSpace(double s) {
    CheckAlive();
    patternSpace_ = Positive(s, "pattern spacing");
    Touch();
}
void Hatch::SetPatternDouble(bool d) {
    CheckAlive();
    patternDouble_ = d;
    Touch();
}
void Hatch::SetAssociativeHatch(bool a) {
    CheckAlive();
    associative_ = a;
    Touch();
}

void Hatch::AppendOuterLoop(const std::vector<Entity*>& boundary) { AppendLoop(true, boundary); }
void Hatch::AppendInnerLoop(const std::vector<Entity*>& boundary) { AppendLoop(false, boundary); }

// Takes a finished loop as it is, without the chaining and closing test of AppendLoop; the caller
// answers for its edges.
void Hatch::AddLoop(bool outer, const Loop& loop, const std::vector<Handle>& sources) {
    CheckAlive();
    if (loop.edges.empty()) RaiseInvalid("an empty hatch boundary");
    loops_.push_back({outer, loop, sources});
    // A new loop makes the earlier evaluation out of date, so Evaluate has to be called again.
    evaluated_ = false;
    Touch();
}

// Builds one loop from the curves of the given entities. Everything that can be refused is checked
// before the loop is stored, so a failed call leaves the hatch as it was.
void Hatch::AppendLoop(bool outer, const std::vector<Entity*>& boundary) {
    CheckAlive();
    if (boundary.empty()) RaiseInvalid("an empty hatch boundary");
    std::vector<Curve> curves;
    std::vector<Handle> sources;
    for (Entity* e : boundary) {
        if (!e) RaiseInvalid("hatch boundary object");
        e->CheckAlive();
        switch (e->Type()) {
        case EntityType::Line:
        case EntityType::Arc:
        case EntityType::Circle:
        case EntityType::LWPolyline:
        case EntityType::Region: break;
        default: RaiseInvalid(QString("%1 cannot bound a hatch").arg(e->ObjectName()));
        }
        // The curves are copied into the hatch. The source handles record where they came from,
        // but the hatch's own edges are what it measures and transforms.
        for (const Curve& c : e->Curves()) curves.push_back(c);
        // An open polyline closes by its own straight end.
        if (auto* p = dynamic_cast<LWPolyline*>(e); p && !p->Closed() && boundary.size() == 1 && !curves.empty()) {
            const Point3 a = curves.back().EndPoint(), b = curves.front().StartPoint();
            // Added only when the ends do not already meet, as a segment without length would
            // disturb the chaining.
            if (!SamePoint(a, b, ContactTolerance(curves))) curves.push_back(Curve::Segment(a, b));
        }
        sources.push_back(e->handle());
    }
    std::vector<Loop> loops;
    Point3 gap;
    // Exactly one loop is allowed per call. Two separate circles passed together raise, and each
    // needs a call of its own. The gap point tells the user where the boundary fails to close.
    if (!ChainLoops(curves, ContactTolerance(curves, kLoopTolerance), loops, &gap) || loops.size() != 1)
        Raise(
            err::kOpenLoop,
            loops.size() > 1
                ? QStringLiteral("The hatch boundary makes more than one loop")
                : QString("The hatch boundary is not closed near %1, %2").arg(gap.x, 0, 'f', 3).arg(gap.y, 0, 'f', 3));
    loops_.push_back({outer, std::move(loops.front()), std::move(sources)});
    evaluated_ = false;
    Touch();
}

// Accepts the hatch as complete. It needs at least one outer loop, so it comes after the loops
// have been appended.
void Hatch::Evaluate() {
    CheckAlive();
    if (std::none_of(loops_.begin(), loops_.end(), [](const LoopRecord& l) { return l.outer; }))
        Raise(err::kOpenLoop, "The hatch has no outer loop");
    evaluated_ = true;
    Touch();
}

// Counts nested loops alternately as filled and empty, by how deep they lie and not by their outer
// flag. A 10 by 10 square holding a 4 by 4 one, which holds a 2 by 2 one, gives 100 - 16 + 4 = 88.
double Hatch::Area() const {
    CheckAlive();
    double area = 0;
    for (size_t i = 0; i < loops_.size(); ++i) {
        const Point3 probe = loops_[i].loop.edges.front().StartPoint();
        int depth = 0;
        for (size_t j = 0; j < loops_.size(); ++j) {
            // Only a strictly larger loop can contain another, so two loops of equal size do not
            // count as inside each other.
            if (j != i && loops_[j].loop.Area() > loops_[i].loop.Area() && loops_[j].loop.ContainsPoint(probe)) ++depth;
        }
        area += (depth % 2 == 0 ? 1 : -1) * loops_[i].loop.Area();
    }
    return area;
}

std::unique_ptr<Entity> Hatch::Clone() const {
    auto c = std::make_unique<Hatch>();
    c->patternType_ = patternType_;
    c->patternName_ = patternName_;
    c->patternScale_ = patternScale_;
    c->patternAngle_ = patternAngle_;
    c->patternSpace_ = patternSpace_;
    c->patternDouble_ = patternDouble_;
    c->associative_ = associative_;
    c->evaluated_ = evaluated_;
    c->loops_ = loops_;
    return c;
}

void Hatch::DoTransform(const Transform2& m) {
    for (auto& l : loops_) {
        for (auto& e : l.loop.edges) e = e.Transformed(m);
    }
    // The pattern grows and turns with the edges, so the fill keeps its look relative to the
    // boundary.
    patternScale_ *= m.Scale();
    patternAngle_ = m.MapAngle(patternAngle_);
}

bool Hatch::DoExtents(Point3& min, Point3& max) const {
    bool any = false;
    for (const auto& l : loops_) {
        for (const auto& e : l.loop.edges) GrowCurve(min, max, any, e);
    }
    return any;
}

void Region::SetBoundary(const Loop& loop) {
    CheckAlive();
    if (loop.edges.empty()) RaiseInvalid("an empty region boundary");
    boundary_ = loop;
    Touch();
}

double Region::Perimeter() const {
    double s = 0;
    for (const auto& e : boundary_.edges) s += e.Length();
    return s;
}

std::unique_ptr<Entity> Region::Clone() const {
    auto c = std::make_unique<Region>();
    c->boundary_ = boundary_;
    return c;
}

void Region::DoTransform(const Transform2& m) {
    for (auto& e : boundary_.edges) e = e.Transformed(m);
}

// --- leader ---------------------------------------------------------------------

std::vector<double> Leader::Coordinates() const {
    std::vector<double> out;
    for (const auto& p : vertices_) {
        out.push_back(p.x);
        out.push_back(p.y);
        out.push_back(p.z);
    }
    return out;
}

void Leader::SetCoordinates(const std::vector<double>& xyz) {
    CheckAlive();
    // Points come as x, y, z triples, at least two of them: 6 or 9 numbers pass, 7 raises.
    if (xyz.size() < 6 || xyz.size() % 3) RaiseInvalid("leader points");
    for (double v : xyz) Finite(v, "coordinate");
    // The old points are cleared only after the whole list has passed its checks.
    vertices_.clear();
    for (size_t i = 0; i + 2 < xyz.size(); i += 3) vertices_.push_back({xyz[i], xyz[i + 1], xyz[i + 2]});
    Touch();
}

void Leader::SetLeaderType(int t) {
    CheckAlive();
    if (t < acLineNoArrow || t > acSplineWithArrow) RaiseInvalid("leader type");
    type_ = t;
    Touch();
}

void Leader::SetAnnotation(Entity* e) {
    CheckAlive();
    if (e) e->CheckAlive();
    // Only the handle is kept, so erasing the annotation leaves no dangling pointer here. Passing
    // null detaches it.
    annotation_ = e ? e->handle() : 0;
    Touch();
}

void Leader::SetStyleName(const QString& name) {
    CheckAlive();
    dimStyle_ = OwnerDatabase().DimStyles().Item(name).Name();
    Touch();
}

void Leader::SetArrowheadSize(double s) {
    CheckAlive();
    if (!(s >= 0) || !std::isfinite(s)) RaiseInvalid("arrowhead size");
    arrowSize_ = s;
    Touch();
}

std::vector<Curve> Leader::Curves() const {
    std::vector<Curve> out;
    // The segments run straight from point to point for every leader type, spline types included.
    for (size_t i = 0; i + 1 < vertices_.size(); ++i) out.push_back(Curve::Segment(vertices_[i], vertices_[i + 1]));
    return out;
}

std::unique_ptr<Entity> Leader::Clone() const {
    auto c = std::make_unique<Leader>();
    c->vertices_ = vertices_;
    c->type_ = type_;
    c->annotation_ = annotation_;
    c->dimStyle_ = dimStyle_;
    c->arrowSize_ = arrowSize_;
    return c;
}

void Leader::DoTransform(const Transform2& m) {
    for (auto& p : vertices_) p = m.Apply(p);
    arrowSize_ *= m.Scale();
}

// --- block reference ------------------------------------------------------------

BlockRecord& BlockReference::Block() const {
    // Raises when the block is erased or the handle belongs to something else. Curves and
    // DoExtents use Find instead, so that they can pass over such a reference without raising.
    CheckAlive();
    return OwnerDatabase().ObjectAs<BlockRecord>(block_);
}

QString BlockReference::Name() const { return Block().Name(); }
QString BlockReference::EffectiveName() const { return Block().Name(); }

void BlockReference::SetInsertionPoint(const Point3& p) {
    CheckAlive();
    CheckPoint(p);
    // The shift has to be taken before the old insertion point is overwritten. Attributes are
    // placed in drawing coordinates and do not follow the reference by themselves.
    const Point3 delta = p - insertion_;
    insertion_ = p;
    // Attributes travel with their reference.
    for (AttributeReference* a : GetAttributes()) a->Move({}, delta);
    Touch();
}

namespace {
// Unlike Positive this lets negative factors through, since they mirror the block. Zero would
// flatten it.
double ScaleFactor(double s) {
    if (s == 0 || !std::isfinite(s)) RaiseInvalid("scale factor");
    return s;
}
} // namespace

void BlockReference::SetXScaleFactor(double s) {
    CheckAlive();
    xs_ = ScaleFactor(s);
    Touch();
}
void BlockReference::SetYScaleFactor(double s) {
    CheckAlive();
    ys_ = ScaleFactor(s);
    Touch();
}
void BlockReference::SetZScaleFactor(double s) {
    CheckAlive();
    zs_ = ScaleFactor(s);
    Touch();
}

void BlockReference::SetBlock(BlockRecord& block) {
    CheckAlive();
    block.CheckAlive();
    // Model space and paper space are blocks too, but cannot be placed as a reference.
    if (block.IsLayout()) RaiseInvalid("a layout cannot be inserted");
    block_ = block.handle();
    Touch();
}

void BlockReference::SetRotation(double a) {
    CheckAlive();
    const double r = NormalizeAngle(Finite(a, "rotation"));
    // The attributes already stand at the old rotation, so they turn by the difference only: from
    // 30 to 90 degrees is 60. It must be worked out before rotation_ changes.
    const Transform2 turn = Transform2::Rotation(insertion_, r - rotation_);
    rotation_ = r;
    for (AttributeReference* att : GetAttributes()) att->TransformBy(turn);
    Touch();
}

// The handle list may still name erased attributes. They are passed over here, so callers get live
// ones in list order.
std::vector<AttributeReference*> BlockReference::GetAttributes() const {
    CheckAlive();
    std::vector<AttributeReference*> out;
    for (Handle h : attributes_) {
        auto* a = dynamic_cast<AttributeReference*>(OwnerDatabase().Find(h));
        if (a && !a->IsErased()) out.push_back(a);
    }
    return out;
}

// Maps block coordinates to the drawing by scaling, then turning, then moving so that the block's
// origin lands on the insertion point. With origin (1,0), scales 2, a turn of 90 degrees and
// insertion (10,10), c is 10 and f is 10 - 2 = 8, so (1,0) maps to (10,10) and (2,0) to (10,12).
Transform2 BlockReference::BlockTransform() const {
    Point3 o;
    if (auto* block = database() ? dynamic_cast<BlockRecord*>(database()->Find(block_)) : nullptr) o = block->Origin();
    const double cs = std::cos(rotation_), sn = std::sin(rotation_);
    Transform2 t;
    t.a = xs_ * cs;
    t.b = -ys_ * sn;
    t.d = xs_ * sn;
    t.e = ys_ * cs;
    t.c = insertion_.x - (t.a * o.x + t.b * o.y);
    t.f = insertion_.y - (t.d * o.x + t.e * o.y);
    return t;
}

namespace {
// The blocks being expanded right now: a reference to one of them is a cycle
// (only a damaged file can make one) and is left out.
thread_local std::vector<Handle> openBlocks;
// Marks a block as open for the guard's lifetime, on early returns and exceptions too. If A
// contains B and B contains A, the inner reference to A finds its handle in the list and does not
// enter. Two references to one block side by side are no cycle, as the first guard is gone before
// the second starts.
struct BlockGuard {
    explicit BlockGuard(Handle h) : entered(std::find(openBlocks.begin(), openBlocks.end(), h) == openBlocks.end()) {
        if (entered) openBlocks.push_back(h);
    }
    ~BlockGuard() {
        // Only a guard that pushed may pop, or a refused cycle would remove the entry of an outer
        // level. For the same reason guards cannot be copied.
        if (entered) openBlocks.pop_back();
    }
    BlockGuard(const BlockGuard&) = delete;
    BlockGuard& operator=(const BlockGuard&) = delete;
    const bool entered;
};
} // namespace

// Nested references expand themselves through their own Curves, so each level applies its own
// transform to curves already in its block's coordinates. A missing or erased block gives no
// curves.
std::vector<Curve> BlockReference::Curves() const {
    std::vector<Curve> out;
    const BlockGuard guard(block_);
    if (!guard.entered) return out;
    auto* block = dynamic_cast<BlockRecord*>(OwnerDatabase().Find(block_));
    if (!block || block->IsErased()) return out;
    const Transform2 m = BlockTransform();
    for (Entity* e : block->Entities()) {
        for (const Curve& c : e->Curves()) out.push_back(c.Transformed(m));
    }
    return out;
}

bool BlockReference::DoExtents(Point3& min, Point3& max) const {
    const BlockGuard guard(block_);
    if (!guard.entered) return false;
    bool any = false;
    auto* block = dynamic_cast<BlockRecord*>(OwnerDatabase().Find(block_));
    if (block && !block->IsErased()) {
        const Transform2 m = BlockTransform();
        for (Entity* e : block->Entities()) {
            // A definition is only the pattern for attributes; the reference's own attributes are
            // measured below.
            if (e->Type() == EntityType::AttributeDefinition) continue;
            Point3 a, b;
            // The box of each entity is transformed, not the entity itself, so under a rotation
            // the result can be larger than the tightest box.
            if (e->GetBoundingBox(a, b)) GrowTransformedBox(min, max, any, a, b, m);
        }
    }
    for (AttributeReference* att : GetAttributes()) {
        Point3 a, b;
        // Attributes already lie in drawing coordinates, so the block transform must not be
        // applied to them.
        if (!att->Invisible() && att->GetBoundingBox(a, b)) {
            Grow(min, max, any, a);
            Grow(min, max, any, b);
        }
    }
    return any;
}

// The attributes are left out on purpose of ownership: each belongs to one reference, and
// CloneInto gives the copy its own.
std::unique_ptr<Entity> BlockReference::Clone() const {
    auto c = std::make_unique<BlockReference>();
    c->block_ = block_;
    c->insertion_ = insertion_;
    c->xs_ = xs_;
    c->ys_ = ys_;
    c->zs_ = zs_;
    c->rotation_ = rotation_;
    return c;
}

void BlockReference::DoTransform(const Transform2& m) {
    insertion_ = m.Apply(insertion_);
    const double k = m.Scale();
    rotation_ = m.MapAngle(rotation_);
    xs_ *= k;
    // The rotation follows the block's x axis, and a negative y scale expresses the mirror.
    // Mirrored across a vertical line, rotation 0 becomes 180 degrees and a y scale of 1 becomes
    // -1, which together flip x and keep y.
    ys_ *= m.Mirrors() ? -k : k;
    zs_ *= k;
    for (AttributeReference* a : GetAttributes()) a->TransformBy(m);
}

// --- point ----------------------------------------------------------------------

void PointEntity::SetCoordinates(const Point3& p) {
    CheckAlive();
    CheckPoint(p);
    p_ = p;
    Touch();
}

std::unique_ptr<Entity> PointEntity::Clone() const {
    auto c = std::make_unique<PointEntity>();
    c->p_ = p_;
    return c;
}

void PointEntity::DoTransform(const Transform2& m) { p_ = m.Apply(p_); }

// --- dimensions -----------------------------------------------------------------

void Dimension::SetTextPosition(const Point3& p) {
    CheckAlive();
    CheckPoint(p);
    textPosition_ = p;
    Touch();
}
// Keeps the moved place apart from textPosition_, which for an angular dimension chooses the
// measured sector. ResetTextPlace then only has to clear the flag.
void Dimension::MoveText(const Point3& middle) {
    CheckAlive();
    CheckPoint(middle);
    movedText_ = middle;
    textMoved_ = true;
    Touch();
}
void Dimension::ResetTextPlace() {
    CheckAlive();
    textMoved_ = false;
    Touch();
}
void Dimension::SetTextOverride(const QString& t) {
    CheckAlive();
    textOverride_ = t;
    Touch();
}
void Dimension::SetTextRotation(double a) {
    CheckAlive();
    textRotation_ = NormalizeAngle(Finite(a, "text rotation"));
    Touch();
}

void Dimension::SetStyleName(const QString& name) {
    CheckAlive();
    dimStyle_ = OwnerDatabase().DimStyles().Item(name).Name();
    Touch();
}

double Dimension::TextHeight() const {
    const DimStyle* s = database() ? OwnerDatabase().DimStyles().Find(dimStyle_) : nullptr;
    // The style's text height is multiplied by its overall scale: 2.5 at scale 50 gives 125.
    // Without a database or a matching style the height is 2.5.
    return s ? s->TextHeight() * s->ScaleFactor() : 2.5;
}

// Builds the shown text from the measurement, the style and the override. 12.5 with two decimals
// and a comma reads "12,50"; the override "ca. <>" then shows "ca. 12,50", and an override without
// <> replaces the measurement altogether.
QString Dimension::DisplayText() const {
    const DimStyle* s = database() ? OwnerDatabase().DimStyles().Find(dimStyle_) : nullptr;
    const int decimals = s ? s->Decimals() : 2;
    const QChar sep = s ? s->DecimalSeparator() : QChar(',');
    const bool angular = Type() == EntityType::DimAngular;
    const double value = angular ? Measurement() * 180 / kPi : Measurement();
    // Angles in whole degrees, lengths with the style's decimals.
    QString measured = QString::number(value, 'f', angular ? 0 : decimals);
    // QString::number writes a point whatever the locale, so the style's separator can be put in
    // its place reliably.
    measured.replace('.', sep);
    if (angular) measured += QChar(0x00B0);
    if (Type() == EntityType::DimRadial) measured.prepend('R');
    if (Type() == EntityType::DimDiametric) measured.prepend(QChar(0x2205));
    if (textOverride_.isEmpty()) return measured;
    QString t = textOverride_;
    return t.replace("<>", measured);
}

void Dimension::CopyDimTo(Dimension& d) const {
    d.textPosition_ = textPosition_;
    d.textMoved_ = textMoved_;
    d.movedText_ = movedText_;
    d.textOverride_ = textOverride_;
    d.textRotation_ = textRotation_;
    d.dimStyle_ = dimStyle_;
}

// Each dimension type calls this from its DoTransform, so that the text travels with the points it
// belongs to.
void Dimension::TransformText(const Transform2& m) {
    textPosition_ = m.Apply(textPosition_);
    movedText_ = m.Apply(movedText_);
    textRotation_ = m.MapAngle(textRotation_);
}

// Covers the defining points and a text moved by hand. The size of the text itself is not counted.
bool Dimension::DoExtents(Point3& min, Point3& max) const {
    bool any = false;
    for (const Point3& p : DefiningPoints()) Grow(min, max, any, p);
    if (textMoved_) Grow(min, max, any, movedText_);
    return any;
}

void DimAligned::SetExtLine1Point(const Point3& p) {
    CheckAlive();
    CheckPoint(p);
    p1_ = p;
    Touch();
}
void DimAligned::SetExtLine2Point(const Point3& p) {
    CheckAlive();
    CheckPoint(p);
    p2_ = p;
    Touch();
}

std::unique_ptr<Entity> DimAligned::Clone() const {
    auto c = std::make_unique<DimAligned>();
    CopyDimTo(*c);
    c->p1_ = p1_;
    c->p2_ = p2_;
    return c;
}

void DimAligned::DoTransform(const Transform2& m) {
    p1_ = m.Apply(p1_);
    p2_ = m.Apply(p2_);
    TransformText(m);
}

void DimAngular::SetAngleVertex(const Point3& p) {
    CheckAlive();
    CheckPoint(p);
    vertex_ = p;
    Touch();
}
void DimAngular::SetExtLine1EndPoint(const Point3& p) {
    CheckAlive();
    CheckPoint(p);
    p1_ = p;
    Touch();
}
void DimAngular::SetExtLine2EndPoint(const Point3& p) {
    CheckAlive();
    CheckPoint(p);
    p2_ = p;
    Touch();
}

namespace {
// The two arms split the plane in the sector counter-clockwise from arm 1 to
// arm 2 and its complement; the text point chooses. A text point on the
// vertex takes the smaller sector.
std::pair<double, double> AngularSector(const Point3& v, const Point3& p1, const Point3& p2, const Point3& text) {
    const double a1 = AngleFromXAxis(v, p1), a2 = AngleFromXAxis(v, p2);
    // Normalising lets the sector run across 0 degrees: arms at 350 and 20 degrees give 30, not
    // -330.
    double sweep = NormalizeAngle(a2 - a1);
    // Arms in the same direction measure nothing, rather than a full turn.
    if (sweep == 0) return {a1, 0};
    bool first;
    if (Distance(v, text) <= Tolerance(std::max(Distance(v, p1), Distance(v, p2)))) {
        first = sweep <= kPi;
    } else {
        // With arms at 350 and 20 degrees, a text at 5 lies 15 past the first arm, within the
        // sweep of 30, and selects that sector. A text at 180 lies 190 past it and selects the
        // other, which starts at 20 and sweeps 330.
        first = NormalizeAngle(AngleFromXAxis(v, text) - a1) <= sweep;
    }
    return first ? std::pair{a1, sweep} : std::pair{a2, kTwoPi - sweep};
}
} // namespace

// The result is in radians; DisplayText turns it into degrees.
double DimAngular::Measurement() const { return AngularSector(vertex_, p1_, p2_, textPosition_).second; }
double DimAngular::SectorStartAngle() const { return AngularSector(vertex_, p1_, p2_, textPosition_).first; }

std::unique_ptr<Entity> DimAngular::Clone() const {
    auto c = std::make_unique<DimAngular>();
    CopyDimTo(*c);
    c->vertex_ = vertex_;
    c->p1_ = p1_;
    c->p2_ = p2_;
    return c;
}

void DimAngular::DoTransform(const Transform2& m) {
    vertex_ = m.Apply(vertex_);
    p1_ = m.Apply(p1_);
    p2_ = m.Apply(p2_);
    // The text point has to be mapped with the arms. A mirror reverses their counter-clockwise
    // order, and the mirrored text point is what makes AngularSector choose the same angle again.
    TransformText(m);
}

void DimDiametric::SetChordPoints(const Point3& chord, const Point3& farChord) {
    CheckAlive();
    CheckPoint(chord);
    CheckPoint(farChord);
    chord_ = chord;
    farChord_ = farChord;
    Touch();
}

void DimDiametric::SetLeaderLength(double l) {
    CheckAlive();
    // Any finite length is accepted, zero and negative ones included.
    leader_ = Finite(l, "leader length");
    Touch();
}

std::unique_ptr<Entity> DimDiametric::Clone() const {
    auto c = std::make_unique<DimDiametric>();
    CopyDimTo(*c);
    c->chord_ = chord_;
    c->farChord_ = farChord_;
    c->leader_ = leader_;
    return c;
}

void DimDiametric::DoTransform(const Transform2& m) {
    chord_ = m.Apply(chord_);
    farChord_ = m.Apply(farChord_);
    leader_ *= m.Scale();
    TransformText(m);
}

void DimRadial::SetPoints(const Point3& center, const Point3& chord) {
    CheckAlive();
    CheckPoint(center);
    CheckPoint(chord);
    // The centre and the chord point are both checked and then stored together, so the change is
    // reported once, with the two in agreement.
    center_ = center;
    chord_ = chord;
    Touch();
}

void DimRadial::SetLeaderLength(double l) {
    CheckAlive();
    leader_ = Finite(l, "leader length");
    Touch();
}

std::unique_ptr<Entity> DimRadial::Clone() const {
    auto c = std::make_unique<DimRadial>();
    CopyDimTo(*c);
    c->center_ = center_;
    c->chord_ = chord_;
    c->leader_ = leader_;
    return c;
}

void DimRadial::DoTransform(const Transform2& m) {
    center_ = m.Apply(center_);
    chord_ = m.Apply(chord_);
    // The leader is a plain length and not a point, so it takes the scale factor while the points
    // are mapped.
    leader_ *= m.Scale();
    TransformText(m);
}

} // namespace cadhost
