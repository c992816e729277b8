/*
 * Checks how typed text becomes points, distances and angles, and how a view turns drawing
 * coordinates into pixels and back. The parsers get everything they know about the drawing from a
 * PointContext: a last point for relative input and a cursor for direction, each with its own
 * flag. Text they can't use comes back as an empty optional. The view tests share no state; each
 * builds its own ViewState and sets the pixel size and world height from which the scale follows.
 */
#include "cadhost/gui/coordinput.h"
#include "cadhost/gui/viewstate.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kyklodraw;
using cadhost::Point3;

namespace {

// ASSERT_TRUE leaves only this helper, so the optional is not dereferenced when empty, while the
// calling test carries on with its next row.
void ExpectPoint(const std::optional<Point3>& p, double x, double y, double z = 0) {
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->x, x, 1e-9);
    EXPECT_NEAR(p->y, y, 1e-9);
    EXPECT_NEAR(p->z, z, 1e-9);
}

} // namespace

TEST(TypedInput, PointsAbsoluteRelativeAndPolar) {
    PointContext c;
    c.hasLast = true;
    // Rows with "@" count from this point and the others from the origin: "@2,-1" gives (10+2,
    // 5-1) = (12,4), while "2<0" gives (2,0).
    c.last = Point3(10, 5);
    struct Row {
        const char* text;
        double x, y, z;
    } rows[] = {
        {"12.5,3", 12.5, 3, 0}, {" 12.5 , 3 ", 12.5, 3, 0}, {"-1.5,-2,4", -1.5, -2, 4},
        {"1e2,0", 100, 0, 0},   {"@2,-1", 12, 4, 0},        {"@", 10, 5, 0},
        {"@10<90", 10, 15, 0},  {"@5<180", 5, 5, 0},        {"2<0", 2, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        ExpectPoint(ParsePoint(QString::fromLatin1(r.text), c), r.x, r.y, r.z);
    }
}

TEST(TypedInput, BadPointsAreRefused) {
    // With no last point and no cursor set, a bare "5" has neither base nor direction, so it is
    // refused here.
    PointContext c;
    for (const char* t :
         {"", "abc", "1,", ",2", "1,2,3,4", "1;2", "12,5;3", "@1<", "1<2<3", "5", "1,2a", "inf,0", "nan,1"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(ParsePoint(QString::fromLatin1(t), c).has_value());
    }
}

TEST(TypedInput, ADistanceAloneGoesTowardsTheCursor) {
    PointContext c;
    c.hasLast = true;
    c.last = Point3(1, 1);
    c.hasCursor = true;
    c.cursor = Point3(1, 20);
    // The cursor lies straight above the base, so 4 units go along y to (1,5); how far away the
    // cursor is does not matter.
    ExpectPoint(ParsePoint(QStringLiteral("4"), c), 1, 5);
    // With the cursor on the base the direction is unknown.
    c.cursor = c.last;
    EXPECT_FALSE(ParsePoint(QStringLiteral("4"), c).has_value());
}

TEST(TypedInput, DistancesAndAngles) {
    PointContext c;
    c.hasLast = true;
    c.last = Point3(0, 0);
    EXPECT_DOUBLE_EQ(*ParseDistance(QStringLiteral("7.25"), c), 7.25);
    // A point typed for a distance is measured from the last point: (3,4) from (0,0) gives 5.
    EXPECT_DOUBLE_EQ(*ParseDistance(QStringLiteral("3,4"), c), 5.0);
    EXPECT_DOUBLE_EQ(*ParseDistance(QStringLiteral("@0,2"), c), 2.0);
    EXPECT_FALSE(ParseDistance(QStringLiteral("-1"), c).has_value());
    EXPECT_FALSE(ParseDistance(QStringLiteral("x"), c).has_value());

    EXPECT_NEAR(*ParseAngle(QStringLiteral("90"), c), cadhost::kPi / 2, 1e-12);
    EXPECT_NEAR(*ParseAngle(QStringLiteral("<45"), c), cadhost::kPi / 4, 1e-12);
    // Negative angles come back within one positive turn, so -90 degrees reads as 270.
    EXPECT_NEAR(*ParseAngle(QStringLiteral("-90"), c), 1.5 * cadhost::kPi, 1e-12);
    EXPECT_NEAR(*ParseAngle(QStringLiteral("0,-3"), c), 1.5 * cadhost::kPi, 1e-12);
    PointContext none;
    EXPECT_FALSE(ParseAngle(QStringLiteral("0,-3"), none).has_value());
}

TEST(TypedInput, EchoOfAPoint) {
    EXPECT_EQ(PointText(Point3(12.5, 3)), "12.5,3");
    // Coordinates are rounded to four decimals, and one that rounds to zero must not keep its
    // minus sign.
    EXPECT_EQ(PointText(Point3(-0.00001, 1.23456)), "0,1.2346");
}

TEST(ViewState, ScreenAndWorldMapBothWays) {
    ViewState v;
    v.size = QSize(800, 600);
    v.center = Point3(100, 50);
    v.height = 60;
    const QPointF mid = v.ToScreen(Point3(100, 50));
    EXPECT_DOUBLE_EQ(mid.x(), 400);
    EXPECT_DOUBLE_EQ(mid.y(), 300);
    const QPointF top = v.ToScreen(Point3(100, 80));
    EXPECT_NEAR(top.y(), 0, 1e-9); // y grows upwards in the drawing
    const Point3 back = v.ToWorld(QPointF(123, 456));
    const QPointF again = v.ToScreen(back);
    EXPECT_NEAR(again.x(), 123, 1e-9);
    EXPECT_NEAR(again.y(), 456, 1e-9);
    // 600 pixels over 60 units is 10 pixels a unit, so 800 pixels show 80 units.
    EXPECT_NEAR(v.WorldRect().width(), 80, 1e-9);
}

TEST(ViewState, WheelZoomKeepsThePointUnderTheCursor) {
    ViewState v;
    v.size = QSize(640, 480);
    v.height = 100;
    const QPointF cursor(100, 400);
    const Point3 before = v.ToWorld(cursor);
    v.ZoomAbout(cursor, 2.0);
    EXPECT_DOUBLE_EQ(v.height, 50);
    const Point3 after = v.ToWorld(cursor);
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    // Nonsense factors change nothing.
    v.ZoomAbout(cursor, 0);
    v.ZoomAbout(cursor, -3);
    v.ZoomAbout(cursor, std::nan(""));
    EXPECT_DOUBLE_EQ(v.height, 50);
}

TEST(ViewState, PanWindowAndCentre) {
    ViewState v;
    v.size = QSize(400, 200);
    v.height = 20; // 10 pixels a unit
    v.Pan(QPointF(50, -20));
    // The drawing follows the pointer, so the centre moves the other way: 50 pixels right is 5
    // units left, 20 pixels up is 2 units down.
    EXPECT_NEAR(v.center.x, -5, 1e-9);
    EXPECT_NEAR(v.center.y, -2, 1e-9);
    // A wide window is fitted by its width.
    v.ZoomWindow(Point3(0, 0), Point3(100, 10));
    EXPECT_NEAR(v.center.x, 50, 1e-9);
    // The view is twice as wide as high, so 100 units of width need a height of 50.
    EXPECT_NEAR(v.height, 50, 1e-9);
    // A tall one by its height.
    v.ZoomWindow(Point3(0, 0), Point3(10, 100));
    EXPECT_NEAR(v.height, 100, 1e-9);
    // An empty window changes nothing.
    v.ZoomWindow(Point3(3, 3), Point3(3, 3));
    EXPECT_NEAR(v.height, 100, 1e-9);
    v.ZoomCenter(Point3(7, 8, 9), 30);
    // The centre keeps no z: the 9 is dropped.
    EXPECT_EQ(v.center, Point3(7, 8, 0));
    EXPECT_DOUBLE_EQ(v.height, 30);
    v.ZoomCenter(Point3(1, 1), -2); // a height of none keeps the height
    EXPECT_DOUBLE_EQ(v.height, 30);
}
