// Plane geometry: intersections with their contacts and extend modes,
// constructions, offsets and loop areas.

#include "cadhost/engine/database.h"

#include <gtest/gtest.h>

using namespace cadhost;

namespace {

double Deg(double d) { return d * kPi / 180; }

void ExpectPoints(const std::vector<Point3>& got, const std::vector<Point3>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-7) << what << " point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-7) << what << " point " << i;
    }
}

} // namespace

TEST(Intersect, PrimitivePairs) {
    struct Case {
        const char* what;
        Curve a, b;
        std::vector<Point3> want;
    };
    const Case cases[] = {
        {"crossing segments", Curve::Segment({0, 0}, {10, 10}), Curve::Segment({0, 10}, {10, 0}), {{5, 5}}},
        {"segments meeting at an end", Curve::Segment({0, 0}, {5, 0}), Curve::Segment({5, 0}, {5, 5}), {{5, 0}}},
        {"parallel segments", Curve::Segment({0, 0}, {10, 0}), Curve::Segment({0, 1}, {10, 1}), {}},
        {"coincident segments", Curve::Segment({0, 0}, {10, 0}), Curve::Segment({2, 0}, {8, 0}), {}},
        {"segments that would cross if longer", Curve::Segment({0, 0}, {1, 0}), Curve::Segment({5, -1}, {5, 1}), {}},
        {"segment through a circle", Curve::Segment({-10, 0}, {10, 0}), Curve::Circle({0, 0}, 5), {{-5, 0}, {5, 0}}},
        {"segment tangent to a circle", Curve::Segment({-10, 5}, {10, 5}), Curve::Circle({0, 0}, 5), {{0, 5}}},
        {"segment almost tangent to a circle",
         Curve::Segment({-10, 5 - 1e-10}, {10, 5 - 1e-10}),
         Curve::Circle({0, 0}, 5),
         {{0, 5}}},
        {"segment missing a circle", Curve::Segment({-10, 5.001}, {10, 5.001}), Curve::Circle({0, 0}, 5), {}},
        {"segment inside a circle", Curve::Segment({-1, 0}, {1, 0}), Curve::Circle({0, 0}, 5), {}},
        {"circles crossing", Curve::Circle({0, 0}, 5), Curve::Circle({8, 0}, 5), {{4, 3}, {4, -3}}},
        {"circles touching outside", Curve::Circle({0, 0}, 5), Curve::Circle({8, 0}, 3), {{5, 0}}},
        {"circles touching inside", Curve::Circle({0, 0}, 5), Curve::Circle({2, 0}, 3), {{5, 0}}},
        {"circle inside a circle", Curve::Circle({0, 0}, 5), Curve::Circle({1, 0}, 1), {}},
        {"concentric circles", Curve::Circle({0, 0}, 5), Curve::Circle({0, 0}, 3), {}},
        {"equal circles", Curve::Circle({3, 4}, 5), Curve::Circle({3, 4}, 5), {}},
        // The arc from 300 to 60 degrees passes the 0 direction.
        {"arc across 0 degrees and a segment",
         Curve::Arc({0, 0}, 5, Deg(300), Deg(60)),
         Curve::Segment({4, -10}, {4, 10}),
         {{4, -3}, {4, 3}}},
        {"arc across 0 degrees misses the far side",
         Curve::Arc({0, 0}, 5, Deg(300), Deg(60)),
         Curve::Segment({-4, -10}, {-4, 10}),
         {}},
        {"arcs of one circle", Curve::Arc({0, 0}, 5, 0, Deg(90)), Curve::Arc({0, 0}, 5, Deg(45), Deg(180)), {}},
        {"arc end on a segment", Curve::Arc({0, 0}, 5, 0, Deg(90)), Curve::Segment({0, 5}, {0, 10}), {{0, 5}}},
        {"point on a segment", Curve::Segment({3, 0}, {3, 0}), Curve::Segment({0, 0}, {10, 0}), {{3, 0}}},
        {"point off a segment", Curve::Segment({3, 1}, {3, 1}), Curve::Segment({0, 0}, {10, 0}), {}},
        {"coincident points", Curve::Segment({3, 1}, {3, 1}), Curve::Segment({3, 1}, {3, 1}), {{3, 1}}},
    };
    for (const Case& c : cases) {
        ExpectPoints(Intersect(c.a, c.b), c.want, c.what);
    }
}

TEST(Intersect, PointsAreOrderedAlongTheFirstCurve) {
    const auto ab = Intersect(Curve::Segment({10, 0}, {-10, 0}), Curve::Circle({0, 0}, 5));
    ExpectPoints(ab, {{5, 0}, {-5, 0}}, "segment run leftwards");
    // Counter-clockwise from the arc's start at 300 degrees: the lower point first.
    const auto arc = Intersect(Curve::Arc({0, 0}, 5, Deg(300), Deg(60)), Curve::Segment({4, 10}, {4, -10}));
    ExpectPoints(arc, {{4, -3}, {4, 3}}, "arc across 0 degrees");
}

TEST(IntersectWith, ExtendModes) {
    Database db;
    BlockRecord& ms = db.ModelSpace();
    Line& a = ms.AddLine({0, 0}, {2, 0});
    Line& b = ms.AddLine({5, 1}, {5, 3});
    Arc& arc = ms.AddArc({0, 0}, 5, Deg(10), Deg(80));
    struct Case {
        const Entity* self;
        const Entity* other;
        int mode;
        std::vector<Point3> want;
    };
    const Case cases[] = {
        {&a, &b, acExtendNone, {}},
        {&a, &b, acExtendThisEntity, {}}, // b still stops at y = 1
        {&a, &b, acExtendOtherEntity, {}}, // a still stops at x = 2
        {&a, &b, acExtendBoth, {{5, 0}}},
        {&b, &a, acExtendBoth, {{5, 0}}},
        {&a, &arc, acExtendNone, {}},
        {&a, &arc, acExtendThisEntity, {}}, // the arc does not reach the x axis
        {&a, &arc, acExtendBoth, {{-5, 0}, {5, 0}}},
        {&arc, &a, acExtendThisEntity, {}}, // the line stops at x = 2
        {&arc, &a, acExtendBoth, {{5, 0}, {-5, 0}}}, // along the arc from 10 degrees
    };
    for (const Case& c : cases) {
        ExpectPoints(c.self->IntersectWith(*c.other, c.mode), c.want, "extend mode");
    }
    EXPECT_THROW(a.IntersectWith(b, 4), vb::Error);
    EXPECT_TRUE(a.IntersectWith(a, acExtendBoth).empty());
}

TEST(IntersectWith, PolylineCornerIsReportedOnce) {
    Database db;
    LWPolyline& p = db.ModelSpace().AddLightWeightPolyline({0, 0, 5, 0, 5, 5});
    Line& l = db.ModelSpace().AddLine({0, -5}, {10, 5}); // through the corner (5, 0)
    ExpectPoints(p.IntersectWith(l, acExtendNone), {{5, 0}}, "corner");
    // A bulge of 1 is a half circle on the right of the travel (up the x = 5
    // side), of -1 on the left.
    p.SetBulge(1, 1);
    Line& v = db.ModelSpace().AddLine({7, -1}, {7, 6});
    const auto pts = p.IntersectWith(v, acExtendNone);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[0].y, 2.5 - std::sqrt(2.5 * 2.5 - 4), 1e-9);
    p.SetBulge(1, -1);
    EXPECT_TRUE(p.IntersectWith(v, acExtendNone).empty());
    // x = 3 crosses the first piece as well.
    EXPECT_EQ(p.IntersectWith(db.ModelSpace().AddLine({3, -1}, {3, 6}), acExtendNone).size(), 3u);
}

TEST(Constructions, ArcsAndPolarPoints) {
    const auto arc = ArcThrough({5, 0}, {0, 5}, {-5, 0});
    ASSERT_TRUE(arc);
    EXPECT_NEAR(arc->center.x, 0, 1e-12);
    EXPECT_NEAR(arc->radius, 5, 1e-12);
    EXPECT_NEAR(arc->a0, 0, 1e-12);
    EXPECT_NEAR(arc->a1, kPi, 1e-12);
    // Clockwise through the points: the arc runs counter-clockwise from the last.
    const auto cw = ArcThrough({-5, 0}, {0, 5}, {5, 0});
    ASSERT_TRUE(cw);
    EXPECT_NEAR(cw->a0, 0, 1e-12);
    EXPECT_NEAR(cw->a1, kPi, 1e-12);
    // Across 0 degrees.
    const auto across = ArcThrough(PolarPoint({}, Deg(330), 2), {2, 0}, PolarPoint({}, Deg(30), 2));
    ASSERT_TRUE(across);
    EXPECT_NEAR(SweepAngle(across->a0, across->a1), Deg(60), 1e-12);
    EXPECT_FALSE(ArcThrough({0, 0}, {1, 1}, {2, 2}));
    EXPECT_FALSE(ArcThrough({0, 0}, {0, 0}, {2, 2}));

    const Curve c = ArcFromCenterStartEnd({1, 1}, {4, 1}, {1, 10});
    EXPECT_NEAR(c.radius, 3, 1e-12);
    EXPECT_NEAR(c.a1, kPi / 2, 1e-12);

    const Point3 p = PolarPoint({1, 2, 3}, Deg(90), 2);
    EXPECT_NEAR(p.x, 1, 1e-12);
    EXPECT_NEAR(p.y, 4, 1e-12);
    EXPECT_EQ(p.z, 3);
    EXPECT_NEAR(AngleFromXAxis({0, 0}, {0, -1}), Deg(270), 1e-12);
    EXPECT_EQ(AngleFromXAxis({2, 2}, {2, 2}), 0);
    EXPECT_NEAR(Distance({0, 0, 7}, {3, 4, 0}), 5, 1e-12);
}

TEST(Offset, ArcsCirclesLinesAndPolylines) {
    Database db;
    BlockRecord& ms = db.ModelSpace();
    Arc& arc = ms.AddArc({0, 0}, 5, Deg(300), Deg(60));
    arc.SetXData({{1001, "APP"}, {1000, "kept"}});
    const auto out = arc.Offset(2);
    ASSERT_EQ(out.size(), 1u);
    auto* bigger = dynamic_cast<Arc*>(out[0]);
    ASSERT_TRUE(bigger);
    EXPECT_NEAR(bigger->Radius(), 7, 1e-12);
    EXPECT_NEAR(bigger->StartAngle(), Deg(300), 1e-12);
    EXPECT_EQ(bigger->GetXData("APP").size(), 2u);
    EXPECT_NEAR(dynamic_cast<Arc*>(arc.Offset(-4.5)[0])->Radius(), 0.5, 1e-12);

    // Inward past the centre: nothing is drawn.
    const int before = ms.Count();
    for (double d : {-5.0, -6.0}) EXPECT_THROW(arc.Offset(d), vb::Error) << d;
    Circle& c = ms.AddCircle({1, 1}, 2);
    EXPECT_THROW(c.Offset(-2), vb::Error);
    EXPECT_EQ(ms.Count(), before + 1);

    // A line goes to the right of its direction.
    Line& l = ms.AddLine({0, 0}, {10, 0});
    auto* right = dynamic_cast<Line*>(l.Offset(1)[0]);
    EXPECT_NEAR(right->StartPoint().y, -1, 1e-12);
    auto* left = dynamic_cast<Line*>(l.Offset(-1)[0]);
    EXPECT_NEAR(left->EndPoint().y, 1, 1e-12);

    // A counter-clockwise square grows by the distance on every side.
    LWPolyline& sq = ms.AddLightWeightPolyline({0, 0, 10, 0, 10, 10, 0, 10});
    sq.SetClosed(true);
    auto* grown = dynamic_cast<LWPolyline*>(sq.Offset(1)[0]);
    ASSERT_TRUE(grown);
    EXPECT_TRUE(grown->Closed());
    EXPECT_NEAR(grown->Area(), 144, 1e-9);
    EXPECT_NEAR(dynamic_cast<LWPolyline*>(sq.Offset(-2)[0])->Area(), 36, 1e-9);

    EXPECT_THROW(ms.AddText("x", {0, 0}, 1).Offset(1), vb::Error);
    EXPECT_THROW(l.Offset(0), vb::Error);
}

TEST(Transforms, MoveRotateMirrorScaleCopy) {
    Database db;
    BlockRecord& ms = db.ModelSpace();
    Arc& arc = ms.AddArc({1, 0}, 1, 0, Deg(90));
    arc.Move({0, 0}, {1, 1});
    EXPECT_NEAR(arc.Center().x, 2, 1e-12);
    arc.Rotate({0, 0}, Deg(90));
    EXPECT_NEAR(arc.Center().x, -1, 1e-12);
    EXPECT_NEAR(arc.Center().y, 2, 1e-12);
    EXPECT_NEAR(arc.StartAngle(), Deg(90), 1e-12);
    arc.ScaleEntity({0, 0}, 2);
    EXPECT_NEAR(arc.Radius(), 2, 1e-12);
    EXPECT_THROW(arc.ScaleEntity({0, 0}, 0), vb::Error);

    // A mirrored arc is a new arc; its start and end swap so it still runs
    // counter-clockwise.
    Arc& q = ms.AddArc({0, 0}, 1, Deg(10), Deg(80));
    auto& m = dynamic_cast<Arc&>(q.Mirror({0, -1}, {0, 1}));
    EXPECT_NE(&m, &q);
    EXPECT_NEAR(m.StartAngle(), Deg(100), 1e-12);
    EXPECT_NEAR(m.EndAngle(), Deg(170), 1e-12);

    Line& l = ms.AddLine({0, 0}, {1, 0});
    l.SetColor(1);
    Entity& copy = l.Copy();
    EXPECT_NE(copy.handle(), l.handle());
    EXPECT_EQ(copy.Color(), 1);
    EXPECT_EQ(copy.OwnerBlock(), &ms);
}

TEST(Hatch, AreasOfARingAndOfAnIslandWithAHole) {
    Database db;
    BlockRecord& ms = db.ModelSpace();
    // Ring: outer radius 10, inner radius 6: pi (100 - 36).
    Circle& outer = ms.AddCircle({0, 0}, 10);
    Circle& inner = ms.AddCircle({0, 0}, 6);
    Hatch& ring = ms.AddHatch(acHatchPatternTypePreDefined, "ANSI31", true);
    ring.AppendOuterLoop({&outer});
    ring.AppendInnerLoop({&inner});
    ring.Evaluate();
    EXPECT_NEAR(ring.Area(), kPi * 64, 1e-9);

    // A 20 x 20 square, a hole of 10 x 10 in it and an island of radius 2 in
    // the hole: 400 - 100 + 4 pi.
    LWPolyline& sq = ms.AddLightWeightPolyline({-10, -10, 10, -10, 10, 10, -10, 10});
    sq.SetClosed(true);
    std::vector<Entity*> hole = {&ms.AddLine({-5, -5}, {5, -5}), &ms.AddLine({5, 5}, {5, -5}),
                                 &ms.AddLine({-5, 5}, {5, 5}), &ms.AddLine({-5, -5}, {-5, 5})};
    Circle& island = ms.AddCircle({0, 0}, 2);
    Hatch& h = ms.AddHatch(acHatchPatternTypePreDefined, "SOLID", false);
    h.AppendOuterLoop({&sq});
    h.AppendInnerLoop(hole);
    h.AppendInnerLoop({&island});
    h.Evaluate();
    EXPECT_NEAR(h.Area(), 300 + 4 * kPi, 1e-9);
}

TEST(Hatch, LoopsFromUnorderedArcsAndLines) {
    Database db;
    BlockRecord& ms = db.ModelSpace();
    // A half disc of radius 5 cut into two quarter arcs, given out of order,
    // one of them ending a hair away from where the next starts.
    Arc& left = ms.AddArc({0, 0}, 5, Deg(90), Deg(180));
    Line& base = ms.AddLine({5, 0}, {-5, 0});
    Arc& right = ms.AddArc({0, 0}, 5, 0, Deg(90) + 1e-9);
    Hatch& h = ms.AddHatch(acHatchPatternTypePreDefined, "AR-HBONE", false);
    h.AppendOuterLoop({&left, &base, &right});
    h.Evaluate();
    EXPECT_NEAR(h.Area(), kPi * 12.5, 1e-6);

    // An open boundary raises and leaves the hatch as it was.
    Hatch& open = ms.AddHatch(acHatchPatternTypePreDefined, "SOLID", false);
    EXPECT_THROW(open.AppendOuterLoop({&left, &right}), vb::Error);
    EXPECT_EQ(open.NumberOfLoops(), 0);
    EXPECT_THROW(open.Evaluate(), vb::Error);
    EXPECT_THROW(open.AppendOuterLoop({&ms.AddText("a", {0, 0}, 1)}), vb::Error);
}

TEST(DimAngular, TheTextPointChoosesTheSector) {
    Database db;
    BlockRecord& ms = db.ModelSpace();
    struct Case {
        Point3 text;
        double degrees;
    };
    // Arms at 0 and 90 degrees from the origin.
    const Case cases[] = {
        {{1, 1}, 90}, {{-1, -1}, 270}, {{-1, 1}, 270}, {{1, -0.01}, 270}, {{0, 0}, 90},
    };
    for (const Case& c : cases) {
        DimAngular& d = ms.AddDimAngular({0, 0}, {3, 0}, {0, 3}, c.text);
        EXPECT_NEAR(d.Measurement() * 180 / kPi, c.degrees, 1e-9) << c.text.x << "," << c.text.y;
    }
    // Arms across 0 degrees (at 330 and 30): the small sector holds (2, 0).
    DimAngular& across = ms.AddDimAngular({0, 0}, PolarPoint({}, Deg(330), 2), PolarPoint({}, Deg(30), 2), {2, 0});
    EXPECT_NEAR(across.Measurement(), Deg(60), 1e-9);
    EXPECT_NEAR(across.SectorStartAngle(), Deg(330), 1e-9);
    EXPECT_THROW(ms.AddDimAngular({0, 0}, {0, 0}, {0, 3}, {1, 1}), vb::Error);
}

TEST(Intersect, FarFromTheOrigin) {
    // National grid coordinates: millions of metres from the origin.
    const Point3 c{1520345.678, 5034567.891};
    struct Case {
        const char* what;
        Curve a, b;
        size_t want;
    };
    const double t = 0.7; // an arbitrary direction
    const Point3 foot = PolarPoint(c, t, 30);
    const Point3 along{-std::sin(t), std::cos(t)};
    const Case cases[] = {
        // Built tangent: one point despite the rounding of such coordinates.
        {"tangent line", Curve::Segment(foot - along * 50, foot + along * 50), Curve::Circle(c, 30), 1},
        {"circles touching", Curve::Circle(c, 30), Curve::Circle(PolarPoint(c, t, 45), 15), 1},
        // A millimetre is no contact.
        {"line a millimetre off",
         Curve::Segment(PolarPoint(foot, t, 0.001) - along * 50, PolarPoint(foot, t, 0.001) + along * 50),
         Curve::Circle(c, 30), 0},
        {"circles a millimetre apart", Curve::Circle(c, 30), Curve::Circle(PolarPoint(c, t, 45.001), 15), 0},
        {"crossing", Curve::Segment(c - Point3(100, 0), c + Point3(100, 0)), Curve::Circle(c, 30), 2},
    };
    for (const Case& k : cases) EXPECT_EQ(Intersect(k.a, k.b).size(), k.want) << k.what;

    // Hatch loops there chain ends that meet roughly, not ends a centimetre apart.
    Database db;
    BlockRecord& ms = db.ModelSpace();
    Arc& top = ms.AddArc(c, 10, 0, kPi);
    Line& base = ms.AddLine(PolarPoint(c, kPi, 10), PolarPoint(c, 0, 10) + Point3(1e-7, 0));
    Hatch& h = ms.AddHatch(acHatchPatternTypePreDefined, "SOLID", false);
    h.AppendOuterLoop({&top, &base});
    EXPECT_NEAR(h.Area(), kPi * 50, 1e-5);
    Line& shortBase = ms.AddLine(PolarPoint(c, kPi, 10), PolarPoint(c, 0, 9.99));
    EXPECT_THROW(ms.AddHatch(1, "SOLID", false).AppendOuterLoop({&top, &shortBase}), vb::Error);
}

TEST(Offset, OpenPolylinesMeetAtTheirCorners) {
    Database db;
    BlockRecord& ms = db.ModelSpace();
    struct Case {
        const char* what;
        std::vector<double> xy;
        std::vector<double> bulges;
        double distance;
        std::vector<double> want;
        std::vector<double> wantBulges;
    };
    const Case cases[] = {
        // Travel +x then +y: the right side is below, then beyond x = 10.
        {"corner", {0, 0, 10, 0, 10, 10}, {0, 0, 0}, 1, {0, -1, 11, -1, 11, 10}, {0, 0, 0}},
        {"corner inwards", {0, 0, 10, 0, 10, 10}, {0, 0, 0}, -1, {0, 1, 9, 1, 9, 10}, {0, 0, 0}},
        // A counter-clockwise half circle below (0,0)-(10,0) grows to radius 6.
        {"half circle", {0, 0, 10, 0}, {1, 0}, 1, {-1, 0, 11, 0}, {1, 0}},
        // A line then a tangent quarter arc: the pieces still meet, no corner needed.
        {"tangent arc",
         {0, 0, 10, 0, 15, 5},
         {0, std::tan(kPi / 8), 0},
         -1,
         {0, 1, 10, 1, 14, 5},
         {0, std::tan(kPi / 8), 0}},
    };
    for (const Case& c : cases) {
        LWPolyline& p = ms.AddLightWeightPolyline(c.xy);
        for (size_t i = 0; i < c.bulges.size(); ++i) p.SetBulge(int(i), c.bulges[i]);
        auto* o = dynamic_cast<LWPolyline*>(p.Offset(c.distance)[0]);
        ASSERT_TRUE(o) << c.what;
        const auto got = o->Coordinates();
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-9) << c.what << " " << i;
        for (size_t i = 0; i < c.wantBulges.size(); ++i)
            EXPECT_NEAR(o->GetBulge(int(i)), c.wantBulges[i], 1e-9) << c.what;
    }
    // A half circle of radius 5 offset 5 inwards would vanish.
    LWPolyline& p = ms.AddLightWeightPolyline({0, 0, 10, 0});
    p.SetBulge(0, 1);
    EXPECT_THROW(p.Offset(-5), vb::Error);
}
