#include "cadhost/render/cadpainter.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>

using namespace render;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A 200×200 image showing the world square 0..100 (2 px a unit, no margin).
struct Canvas {
    QImage image{200, 200, QImage::Format_ARGB32};
    Viewport view;
    // (x0, y0): where the square lies, e.g. at national-grid coordinates.
    explicit Canvas(double x0 = 0, double y0 = 0) : view(QRectF(x0, y0, 100, 100), QSize(200, 200), 0) {
        image.fill(Qt::white);
    }
    bool Ink(double x, double y) const { // world point
        QPointF d = view.Map(x, y);
        int px = int(d.x()), py = int(d.y());
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (image.valid(px + dx, py + dy) && image.pixelColor(px + dx, py + dy) != QColor(Qt::white))
                    return true;
        return false;
    }
    QRect InkBox() const {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != QColor(Qt::white)) box |= QRect(x, y, 1, 1);
        return box;
    }
    // Kept in the build tree for a look.
    void Save(const char* name) const {
        QDir().mkpath(KYKLO_BINARY_ROOT "/looks");
        SavePng(image, QStringLiteral(KYKLO_BINARY_ROOT "/looks/") + name);
    }
};

} // namespace

TEST(CadPainter, CurvesGoWhereTheGeometrySays) {
    Canvas c;
    {
        QPainter p(&c.image);
        CadPainter cp(p, c.view);
        cp.SetColor(Qt::red);
        cp.Line(10, 10, 90, 10);
        // Arc from 350° to 10° crosses the 0° direction: it passes (80, 50), not (20, 50).
        cp.Arc(50, 50, 30, 350 * kPi / 180, 10 * kPi / 180);
        // A half circle bulge (1) from (20,80) to (60,80) swings below the chord counter-clockwise.
        cp.Polyline({{20, 80, 1.0}, {60, 80, 0}}, false);
        // A negative bulge swings the other way.
        cp.Polyline({{20, 30, -1.0}, {40, 30, 0}}, false);
    }
    c.Save("cadpainter_curves.png");
    EXPECT_TRUE(c.Ink(50, 10));
    EXPECT_TRUE(c.Ink(80, 50));
    EXPECT_FALSE(c.Ink(20, 50));
    EXPECT_FALSE(c.Ink(50, 80 + 20)); // not above
    EXPECT_TRUE(c.Ink(40, 60)); // the bottom of the half circle
    EXPECT_TRUE(c.Ink(30, 40)); // clockwise from (20,30) to (40,30): above
    EXPECT_FALSE(c.Ink(30, 20));
}

TEST(CadPainter, HatchesFillTheirLoopsAndLeaveTheHoles) {
    struct Case {
        const char* pattern;
        bool solid;
        double scale;
        bool gapsInside;
        double x0, y0;
    };
    const Case cases[] = {{"SOLID", true, 1, false, 0, 0},          {"ANSI31", false, 1, true, 0, 0},
                          {"AR-HBONE", false, 0.05, true, 0, 0},    {"SOLID", true, 1, false, 1.5e6, 5.0e6},
                          {"ANSI31", false, 1, true, 1.5e6, 5.0e6}, {"AR-HBONE", false, 0.05, true, 1.5e6, 5.0e6}};
    for (const Case& k : cases) {
        Canvas c(k.x0, k.y0);
        const double X = k.x0, Y = k.y0;
        std::vector<Vertex> outer = {
            {X + 10, Y + 10, 0}, {X + 90, Y + 10, 0}, {X + 90, Y + 90, 0}, {X + 10, Y + 90, 0}};
        // A round hole: two half-circle bulges.
        std::vector<Vertex> hole = {{X + 40, Y + 50, 1}, {X + 60, Y + 50, 1}};
        {
            QPainter p(&c.image);
            CadPainter cp(p, c.view);
            cp.SetColor(Qt::blue);
            cp.Hatch({outer, hole}, k.solid,
                     dxf::TransformPattern(dxf::PatternDefinition(QString::fromLatin1(k.pattern)), k.scale, 0));
        }
        c.Save((std::string("cadpainter_hatch_") + k.pattern + (X ? "_far" : "") + ".png").c_str());
        const std::string what = std::string(k.pattern) + (X ? " far from the origin" : "");
        EXPECT_FALSE(c.Ink(X + 50, Y + 50)) << what; // the hole
        EXPECT_FALSE(c.Ink(X + 5, Y + 5)) << what; // outside
        int ink = 0, blank = 0;
        for (double x = 12; x < 35; x += 0.5)
            for (double y = 12; y < 35; y += 0.5) {
                QPointF d = c.view.Map(X + x, Y + y);
                (c.image.pixelColor(int(d.x()), int(d.y())) == QColor(Qt::white) ? blank : ink)++;
            }
        EXPECT_GT(ink, 0) << what;
        EXPECT_EQ(blank > 0, k.gapsInside) << what;
    }
}

TEST(CadPainter, TextsSitByTheirAlignment) {
    // Where the ink lies around the alignment point (50,50), in world units.
    struct Case {
        int h, v;
        bool leftOf, rightOf, above, below;
    };
    const Case cases[] = {
        {0, 0, false, true, true, false}, // left, baseline
        {2, 0, true, false, true, false}, // right
        {1, 2, true, true, true, true}, // middle centre
        {0, 3, false, true, false, true}, // top left
        {2, 2, true, false, true, true}, // middle right
    };
    for (const Case& k : cases) {
        Canvas c;
        {
            QPainter p(&c.image);
            CadPainter cp(p, c.view);
            cp.SetColor(Qt::black);
            TextItem t;
            t.text = QStringLiteral("HHHH");
            t.height = 10;
            t.hAlign = k.h;
            t.vAlign = k.v;
            t.x = t.ax = 50;
            t.y = t.ay = 50;
            cp.Text(t);
        }
        QRect box = c.InkBox();
        ASSERT_FALSE(box.isEmpty());
        QPointF a = c.view.Map(50, 50);
        EXPECT_EQ(box.left() < a.x() - 4, k.leftOf) << k.h << k.v;
        EXPECT_EQ(box.right() > a.x() + 4, k.rightOf) << k.h << k.v;
        EXPECT_EQ(box.top() < a.y() - 4, k.above) << k.h << k.v;
        EXPECT_EQ(box.bottom() > a.y() + 4, k.below) << k.h << k.v;
        // Cap height 10 units = 20 px, within a pixel or two.
        if (k.v == 0) {
            EXPECT_NEAR(box.height(), 20, 2.5) << k.h;
        }
    }
}

TEST(CadPainter, ExtentsOfArcsFollowTheSweep) {
    Extents e;
    e.AddArc(0, 0, 10, -kPi / 4, kPi / 4); // through 0°
    QRectF r = e.Rect();
    EXPECT_NEAR(r.right(), 10, 1e-9);
    EXPECT_NEAR(r.left(), 10 * std::cos(kPi / 4), 1e-9);
    EXPECT_NEAR(r.top(), -10 * std::sin(kPi / 4), 1e-9);
    Extents empty;
    EXPECT_TRUE(empty.IsEmpty());
    Extents one;
    one.Add(5, 5);
    EXPECT_GT(one.Rect().width(), 0);
}
