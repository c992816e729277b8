// Entity kinds: their properties, extents, and how edits treat them.

#include "cadhost/engine/database.h"

#include <gtest/gtest.h>

using namespace cadhost;

namespace {
double Deg(double d) { return d * kPi / 180; }
} // namespace

TEST(LWPolyline, VerticesBulgesLengthAndArea) {
    Database db;
    // A half disc of radius 5: the base from (0, 0) to (10, 0), then back over
    // the top as a bulge of 1 (counter-clockwise half circle).
    LWPolyline& p = db.ModelSpace().AddLightWeightPolyline({0, 0, 10, 0});
    p.SetBulge(1, 1);
    p.SetClosed(true);
    EXPECT_EQ(p.NumberOfVertices(), 2);
    EXPECT_NEAR(p.Length(), 10 + kPi * 5, 1e-9);
    EXPECT_NEAR(p.Area(), kPi * 12.5, 1e-9);
    // A vertex in the middle of the base changes neither.
    p.AddVertex(1, {5, 0});
    EXPECT_EQ(p.Coordinates(), (std::vector<double>{0, 0, 5, 0, 10, 0}));
    EXPECT_EQ(p.GetBulge(1), 0);
    p.SetBulge(2, 1);
    EXPECT_NEAR(p.Area(), kPi * 12.5, 1e-9);
    EXPECT_NEAR(p.Length(), 10 + kPi * 5, 1e-9);
    p.SetElevation(2);
    EXPECT_EQ(p.Coordinate(1).z, 2);
    EXPECT_THROW(p.Coordinate(3), vb::Error);
    EXPECT_THROW(p.SetBulge(-1, 0), vb::Error);
    EXPECT_THROW(p.SetCoordinates({1, 2, 3}), vb::Error);
    EXPECT_THROW(db.ModelSpace().AddLightWeightPolyline({1, 2}), vb::Error);
    // Bulges keep their vertex when the coordinates change; a mirror turns them.
    p.SetCoordinates({0, 0, 5, 0, 10, 0, 10, -5});
    EXPECT_EQ(p.GetBulge(2), 1);
    EXPECT_EQ(p.GetBulge(3), 0);
    auto& m = dynamic_cast<LWPolyline&>(p.Mirror({0, 0}, {1, 0}));
    EXPECT_EQ(m.GetBulge(2), -1);
}

TEST(Text, AlignmentAndItsPoint) {
    Database db;
    Text& t = db.ModelSpace().AddText("Ramo 1", {0, 0}, 2);
    t.SetInsertionPoint({10, 10});
    EXPECT_EQ(t.AnchorPoint().x, 10);
    t.SetAlignment(acAlignmentMiddleLeft);
    // A text that leaves the left alignment stays where it stood...
    EXPECT_EQ(t.TextAlignmentPoint().x, 10);
    EXPECT_EQ(t.AnchorPoint().x, 10);
    // ...and from then on stands at its alignment point.
    t.SetTextAlignmentPoint({20, 5});
    EXPECT_EQ(t.AnchorPoint().x, 20);
    t.SetAlignment(acAlignmentMiddleRight);
    EXPECT_EQ(t.AnchorPoint().x, 20);
    Point3 a, b;
    ASSERT_TRUE(t.GetBoundingBox(a, b));
    EXPECT_NEAR(b.x, 20, 1e-9); // right aligned: ends at the point
    EXPECT_NEAR(a.y, 4, 1e-9); // middle: one half height below
    EXPECT_NEAR(b.y, 6, 1e-9);
    EXPECT_THROW(t.SetAlignment(15), vb::Error);
    EXPECT_THROW(t.SetHeight(0), vb::Error);
    EXPECT_THROW(t.SetStyleName("NONE"), vb::Error);
    db.TextStyles().Add("Romans");
    t.SetStyleName("ROMANS");
    EXPECT_EQ(t.StyleName(), "Romans");

    // Turned and scaled with the drawing; a mirrored copy still reads left to right.
    t.SetRotation(0);
    t.Rotate({0, 0}, Deg(90));
    EXPECT_NEAR(t.Rotation(), Deg(90), 1e-12);
    t.ScaleEntity({0, 0}, 2);
    EXPECT_NEAR(t.Height(), 4, 1e-12);
    Text& r = dynamic_cast<Text&>(db.ModelSpace().AddText("x", {0, 0}, 1).Mirror({5, 0}, {5, 1}));
    EXPECT_NEAR(r.InsertionPoint().x, 10, 1e-12);
    EXPECT_NEAR(r.Rotation(), 0, 1e-12);
}

// Every alignment stands the text one way: the baseline's start where the
// alignment puts it, the placement's insertion point there, the extents from
// that baseline up by the height (bottom alignments: the baseline the
// descenders' depth above the point, so the box too).
TEST(Text, EveryAlignmentStandsWhereItsPointPutsIt) {
    struct Caso {
        int allineamento;
        double lungo, su; // the offset in widths and heights
    };
    const Caso casi[] = {
        {acAlignmentLeft, 0, 0},          {acAlignmentCenter, -0.5, 0},          {acAlignmentRight, -1, 0},
        {acAlignmentAligned, 0, 0},       {acAlignmentMiddle, -0.5, -0.5},       {acAlignmentFit, 0, 0},
        {acAlignmentTopLeft, 0, -1},      {acAlignmentTopCenter, -0.5, -1},      {acAlignmentTopRight, -1, -1},
        {acAlignmentMiddleLeft, 0, -0.5}, {acAlignmentMiddleCenter, -0.5, -0.5}, {acAlignmentMiddleRight, -1, -0.5},
        {acAlignmentBottomLeft, 0, 0.2},  {acAlignmentBottomCenter, -0.5, 0.2},  {acAlignmentBottomRight, -1, 0.2},
    };
    const double h = 2, w = 6 * h * 0.6; // "Ramo 1": six characters
    for (const Caso& c : casi) {
        const Point3 o = TextBaselineOffset(c.allineamento, w, h);
        EXPECT_NEAR(o.x, c.lungo * w, 1e-12) << c.allineamento;
        EXPECT_NEAR(o.y, c.su * h, 1e-12) << c.allineamento;
        if (c.allineamento == acAlignmentAligned || c.allineamento == acAlignmentFit) continue;
        for (double gradi : {0.0, 30.0}) {
            Database db;
            Text& t = db.ModelSpace().AddText("Ramo 1", {0, 0}, h);
            t.SetRotation(Deg(gradi));
            t.SetAlignment(c.allineamento);
            if (c.allineamento == acAlignmentLeft)
                t.SetInsertionPoint({10, 5});
            else
                t.SetTextAlignmentPoint({10, 5});
            const double cs = std::cos(Deg(gradi)), sn = std::sin(Deg(gradi));
            const auto dal = [&](double x, double y) { return Point3(10 + x * cs - y * sn, 5 + x * sn + y * cs); };
            const Point3 base = dal(o.x, o.y);
            EXPECT_NEAR(t.InsertionPoint().x, base.x, 1e-9) << c.allineamento << " at " << gradi;
            EXPECT_NEAR(t.InsertionPoint().y, base.y, 1e-9) << c.allineamento << " at " << gradi;
            Point3 lo, hi;
            ASSERT_TRUE(t.GetBoundingBox(lo, hi));
            double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
            for (const Point3& p : {dal(o.x, o.y), dal(o.x + w, o.y), dal(o.x, o.y + h), dal(o.x + w, o.y + h)}) {
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
            EXPECT_NEAR(lo.x, x0, 1e-9) << c.allineamento << " at " << gradi;
            EXPECT_NEAR(lo.y, y0, 1e-9) << c.allineamento << " at " << gradi;
            EXPECT_NEAR(hi.x, x1, 1e-9) << c.allineamento << " at " << gradi;
            EXPECT_NEAR(hi.y, y1, 1e-9) << c.allineamento << " at " << gradi;
        }
    }
}

TEST(Extents, OfEveryOutline) {
    Database db;
    BlockRecord& ms = db.ModelSpace();
    struct Case {
        Entity* e;
        Point3 min, max;
    };
    const Case cases[] = {
        {&ms.AddLine({3, 1}, {-1, 4}), {-1, 1}, {3, 4}},
        {&ms.AddCircle({1, 1}, 2), {-1, -1}, {3, 3}},
        // From 300 to 60 degrees: through 0 degrees, so it reaches x = r.
        {&ms.AddArc({0, 0}, 2, Deg(300), Deg(60)), {1, -std::sqrt(3.0)}, {2, std::sqrt(3.0)}},
        {&ms.AddArc({0, 0}, 2, Deg(45), Deg(135)), {-std::sqrt(2.0), std::sqrt(2.0)}, {std::sqrt(2.0), 2}},
        {&ms.AddDimAligned({0, 0}, {10, 0}, {5, 3}), {0, 0}, {10, 3}},
        {&ms.AddPoint({7, 8}), {7, 8}, {7, 8}},
    };
    for (const Case& c : cases) {
        Point3 a, b;
        ASSERT_TRUE(c.e->GetBoundingBox(a, b)) << c.e->ObjectName().toStdString();
        EXPECT_NEAR(a.x, c.min.x, 1e-9) << c.e->ObjectName().toStdString();
        EXPECT_NEAR(a.y, c.min.y, 1e-9) << c.e->ObjectName().toStdString();
        EXPECT_NEAR(b.x, c.max.x, 1e-9) << c.e->ObjectName().toStdString();
        EXPECT_NEAR(b.y, c.max.y, 1e-9) << c.e->ObjectName().toStdString();
    }
    // The drawing's extents leave frozen layers out.
    db.Layers().Add("FAR");
    ms.AddLine({100, 100}, {200, 200}).SetLayer("FAR");
    Point3 a, b;
    ASSERT_TRUE(db.Extents(a, b));
    EXPECT_EQ(b.x, 200);
    db.Layers().Item("FAR").SetFreeze(true);
    ASSERT_TRUE(db.Extents(a, b));
    EXPECT_NEAR(b.x, 10, 1e-9);
    Database empty;
    EXPECT_FALSE(empty.Extents(a, b));
}

TEST(Region, FromCurvesWithTheirAreaAndPerimeter) {
    Database db;
    BlockRecord& ms = db.ModelSpace();
    std::vector<Entity*> sides = {&ms.AddLine({0, 0}, {4, 0}), &ms.AddLine({0, 3}, {4, 3}), &ms.AddLine({4, 3}, {4, 0}),
                                  &ms.AddLine({0, 0}, {0, 3})};
    const auto regions = ms.AddRegion(sides);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_NEAR(regions[0]->Area(), 12, 1e-12);
    EXPECT_NEAR(regions[0]->Perimeter(), 14, 1e-12);
    EXPECT_EQ(regions[0]->DxfName(), "REGION");
    // A region may bound a hatch.
    Hatch& h = ms.AddHatch(acHatchPatternTypeUserDefined, "ANSI31", true);
    h.AppendOuterLoop({regions[0]});
    EXPECT_NEAR(h.Area(), 12, 1e-12);
    EXPECT_THROW(ms.AddRegion({sides[0], sides[1]}), vb::Error);
}

TEST(Dimensions, MeasurementsAndTexts) {
    Database db;
    BlockRecord& ms = db.ModelSpace();
    DimAligned& al = ms.AddDimAligned({0, 0}, {3, 4}, {0, 5});
    EXPECT_DOUBLE_EQ(al.Measurement(), 5);
    EXPECT_EQ(al.DisplayText(), "5,00");
    al.SetTextOverride("L = <> m");
    EXPECT_EQ(al.DisplayText(), "L = 5,00 m");
    // Radial with leader -1: the text inside the circle, one unit from the chord point.
    DimRadial& rad = ms.AddDimRadial({0, 0}, {10, 0}, -1);
    EXPECT_DOUBLE_EQ(rad.Measurement(), 10);
    EXPECT_NEAR(rad.TextPosition().x, 9, 1e-12);
    DimDiametric& dia = ms.AddDimDiametric({-4, 0}, {4, 0}, 0);
    EXPECT_DOUBLE_EQ(dia.Measurement(), 8);
    DimAngular& ang = ms.AddDimAngular({0, 0}, {1, 0}, {0, 1}, {-1, -1});
    EXPECT_EQ(ang.DisplayText(), QString("270") + QChar(0x00B0));
    // Scaling a dimension scales what it measures.
    al.ScaleEntity({0, 0}, 2);
    EXPECT_DOUBLE_EQ(al.Measurement(), 10);
    EXPECT_THROW(al.SetStyleName("NOSTYLE"), vb::Error);
    EXPECT_TRUE(ang.IsDimension());
}

TEST(Leader, PointsTypeAndAnnotation) {
    Database db;
    BlockRecord& ms = db.ModelSpace();
    BlockRecord& sign = db.Blocks().Add("SEGNALE");
    sign.AddCircle({0, 0}, 0.5);
    BlockReference& ref = ms.InsertBlock({10, 10}, "SEGNALE", 1, 1, 1, 0);
    Leader& l = ms.AddLeader({0, 0, 0, 5, 5, 0, 10, 10, 0}, &ref, acLineWithArrow);
    EXPECT_EQ(l.Vertices().size(), 3u);
    EXPECT_TRUE(l.HasArrow());
    EXPECT_FALSE(l.IsSpline());
    EXPECT_EQ(l.Annotation(), ref.handle());
    EXPECT_EQ(l.StyleName(), "Standard");
    EXPECT_EQ(l.Curves().size(), 2u);
    for (int bad : {-1, 4}) EXPECT_THROW(ms.AddLeader({0, 0, 0, 1, 1, 0}, nullptr, bad), vb::Error);
    EXPECT_THROW(ms.AddLeader({0, 0, 0, 1, 1}, nullptr, 0), vb::Error);
    l.Move({0, 0}, {1, 0});
    EXPECT_EQ(l.Coordinates()[0], 1);
}

TEST(BlockReference, MirroredScaledAndTurned) {
    Database db;
    BlockRecord& blk = db.Blocks().Add("FRECCIA");
    blk.AddLine({0, 0}, {2, 0});
    blk.AddLine({2, 0}, {1.5, 0.5});
    BlockReference& r = db.ModelSpace().InsertBlock({1, 1}, "FRECCIA", 1, 1, 1, 0);
    auto& m = dynamic_cast<BlockReference&>(r.Mirror({0, 0}, {0, 1}));
    // The mirrored arrow points left and its barb stays above.
    const auto cs = m.Curves();
    ASSERT_EQ(cs.size(), 2u);
    EXPECT_NEAR(cs[0].p1.x, -3, 1e-12);
    EXPECT_NEAR(cs[1].p1.y, 1.5, 1e-12);
    r.ScaleEntity({1, 1}, 3);
    EXPECT_NEAR(r.XScaleFactor(), 3, 1e-12);
    EXPECT_NEAR(r.Curves()[0].p1.x, 7, 1e-12);
    r.SetRotation(Deg(90));
    EXPECT_NEAR(r.Curves()[0].p1.y, 7, 1e-12);
    EXPECT_THROW(r.SetXScaleFactor(0), vb::Error);
    // Intersections reach into the block.
    Line& cut = db.ModelSpace().AddLine({-5, 4}, {5, 4});
    const auto pts = cut.IntersectWith(r, acExtendNone);
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_NEAR(pts[0].x, 1, 1e-12);
}

TEST(Entities, CommonPropertiesAreChecked) {
    Database db;
    Line& l = db.ModelSpace().AddLine({0, 0}, {1, 0});
    EXPECT_EQ(l.Color(), kColorByLayer);
    EXPECT_EQ(l.Linetype(), "ByLayer");
    for (int c : {-1, 257}) EXPECT_THROW(l.SetColor(c), vb::Error);
    EXPECT_THROW(l.SetLayer("NOLAYER"), vb::Error);
    EXPECT_THROW(l.SetLinetypeScale(0), vb::Error);
    EXPECT_THROW(l.SetLineweight(300), vb::Error);
    EXPECT_THROW(l.SetStartPoint({std::nan(""), 0}), vb::Error);
    EXPECT_THROW(db.ModelSpace().AddArc({0, 0}, 0, 0, 1), vb::Error);
    EXPECT_THROW(db.ModelSpace().AddCircle({0, 0}, -1), vb::Error);
    EXPECT_THROW(l.Mirror({1, 1}, {1, 1}), vb::Error);
    // Angles are kept in 0..2 pi.
    Arc& a = db.ModelSpace().AddArc({0, 0}, 1, -kPi / 2, 5 * kPi);
    EXPECT_NEAR(a.StartAngle(), 1.5 * kPi, 1e-12);
    EXPECT_NEAR(a.EndAngle(), kPi, 1e-12);
    EXPECT_NEAR(a.TotalAngle(), 1.5 * kPi, 1e-12);
    Arc& full = db.ModelSpace().AddArc({0, 0}, 1, 1, 1);
    EXPECT_NEAR(full.TotalAngle(), kTwoPi, 1e-12);
    // The current layer's name as the table spells it.
    db.Layers().Add("Kyklo_Cad_Testo");
    db.SetVariable("CLAYER", "KYKLO_CAD_TESTO");
    EXPECT_EQ(db.GetVariable("clayer").toString(), "Kyklo_Cad_Testo");
}
