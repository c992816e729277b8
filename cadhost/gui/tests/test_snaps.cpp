/*
 * Checks object snaps and entity picking against one small drawing with known geometry. FindSnap
 * takes a cursor, an aperture in drawing units and a mask of modes; PickEntity and SelectWindow
 * return pointers to entities in the database, compared with those the fixture kept. Each test
 * builds its own Fixture, so changes to layers don't reach the others.
 */
#include "cadhost/gui/osnap.h"

#include <gtest/gtest.h>

using namespace kyklodraw;
using cadhost::Point3;

namespace {

// The pointers refer to entities held by db, so they are good only while the fixture lives. The
// two lines cross at (5,0), which is also the middle of both; rows aimed at that spot therefore
// switch on a single mode.
struct Fixture {
    cadhost::Database db;
    cadhost::Entity* line; // (0,0)-(10,0)
    cadhost::Entity* cross; // (5,-5)-(5,5)
    cadhost::Entity* circle; // centre (30,0), r 5
    cadhost::Entity* arc; // centre (60,0), r 10, 0..90 degrees
    Fixture() {
        auto& ms = db.ModelSpace();
        line = &ms.AddLine(Point3(0, 0), Point3(10, 0));
        cross = &ms.AddLine(Point3(5, -5), Point3(5, 5));
        circle = &ms.AddCircle(Point3(30, 0), 5);
        arc = &ms.AddArc(Point3(60, 0), 10, 0, cadhost::kPi / 2);
    }
};

} // namespace

TEST(ObjectSnaps, EachModeFindsItsPoint) {
    Fixture f;
    struct Row {
        const char* what;
        Point3 cursor;
        unsigned modes;
        SnapMode mode;
        Point3 expected;
    } rows[] = {
        {"line end", {9.7, 0.2}, SnapAll, SnapEnd, {10, 0}},
        {"vertical end", {5.1, 4.8}, SnapAll, SnapEnd, {5, 5}},
        {"line middle", {4.6, 0.1}, SnapMid, SnapMid, {5, 0}},
        {"intersection", {5.3, 0.3}, SnapIntersection, SnapIntersection, {5, 0}},
        {"circle centre, pointing at the circle", {35.2, 0.1}, SnapCenter, SnapCenter, {30, 0}},
        {"circle centre, pointing at it", {30.2, 0.3}, SnapCenter, SnapCenter, {30, 0}},
        {"arc end", {60.1, 9.8}, SnapEnd, SnapEnd, {60, 10}},
        {"arc middle",
         {67.2, 7.0},
         SnapMid,
         SnapMid,
         {60 + 10 * std::cos(cadhost::kPi / 4), 10 * std::sin(cadhost::kPi / 4)}},
        {"nearest on the line", {7.5, 0.4}, SnapNearest, SnapNearest, {7.5, 0}},
        {"nearest on the circle", {30, 5.5}, SnapNearest, SnapNearest, {30, 5}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The centre is found from the circle as well: a cursor at (35.2,0.1) is over 5 units from
        // the centre but only about 0.2 from the curve, within the aperture of 1.
        const auto hit = FindSnap(f.db, r.cursor, 1.0, r.modes);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->mode, r.mode);
        EXPECT_NEAR(hit->point.x, r.expected.x, 1e-9);
        EXPECT_NEAR(hit->point.y, r.expected.y, 1e-9);
    }
}

TEST(ObjectSnaps, ExactPointsWinOverNearestAndNothingOutsideTheAperture) {
    Fixture f;
    // Near an end with every mode on: the end, not a nearest point.
    auto hit = FindSnap(f.db, Point3(0.3, 0.1), 1.0, SnapAll);
    ASSERT_TRUE(hit);
    // The nearest point on the line, (0.3,0), is closer to the cursor than the end at (0,0), yet
    // the end wins: kind goes before distance.
    EXPECT_EQ(hit->mode, SnapEnd);
    EXPECT_EQ(hit->point, Point3(0, 0));
    // Far from everything.
    EXPECT_FALSE(FindSnap(f.db, Point3(20, 20), 1.0, SnapAll));
    // No modes, no snap.
    EXPECT_FALSE(FindSnap(f.db, Point3(10, 0), 1.0, 0));
    // Points on layers that are off or frozen are not offered.
    auto& off = f.db.Layers().Add(QStringLiteral("Spento"));
    f.line->SetLayer(QStringLiteral("Spento"));
    f.cross->SetLayer(QStringLiteral("Spento"));
    off.SetLayerOn(false);
    EXPECT_FALSE(FindSnap(f.db, Point3(9.9, 0), 1.0, SnapAll));
    // Switched on again so that freezing alone must hide the points.
    off.SetLayerOn(true);
    off.SetFreeze(true);
    EXPECT_FALSE(FindSnap(f.db, Point3(9.9, 0), 1.0, SnapAll));
}

TEST(Picks, PickBoxWindowAndCrossing) {
    Fixture f;
    EXPECT_EQ(PickEntity(f.db, Point3(2, 0.05), 0.1), f.line);
    EXPECT_EQ(PickEntity(f.db, Point3(30, 5.05), 0.1), f.circle);
    EXPECT_EQ(PickEntity(f.db, Point3(30, 0), 0.1), nullptr); // inside a circle is not on it
    EXPECT_EQ(PickEntity(f.db, Point3(2, 1), 0.1), nullptr);

    // Sorting makes the comparison independent of the order in which entities are found.
    auto handles = [](const std::vector<cadhost::Entity*>& v) {
        std::vector<cadhost::Entity*> s = v;
        std::sort(s.begin(), s.end());
        return s;
    };
    // Window: only what lies wholly inside.
    auto w = SelectWindow(f.db, Point3(-1, -1), Point3(11, 1), false);
    // The other line runs from y -5 to 5 and sticks out of the window, so it is left out.
    EXPECT_EQ(handles(w), handles({f.line}));
    // Crossing: what the window touches too.
    auto c = SelectWindow(f.db, Point3(4, -1), Point3(20, 1), true);
    EXPECT_EQ(handles(c), handles({f.line, f.cross}));
    // The circle's box is met, the circle is not.
    EXPECT_TRUE(SelectWindow(f.db, Point3(25.5, 4.5), Point3(26, 5), true).empty());
    // This window holds (25,0), a point on the circle. The corner of the one above that lies
    // closest to the centre, (26,4.5), is about 6.02 away, outside the radius of 5.
    c = SelectWindow(f.db, Point3(24, -1), Point3(26, 1), true);
    EXPECT_EQ(handles(c), handles({f.circle}));

    // A locked layer shows but refuses picks.
    auto& locked = f.db.Layers().Add(QStringLiteral("Bloccato"));
    f.line->SetLayer(QStringLiteral("Bloccato"));
    locked.SetLock(true);
    // The same pick found the line at the start of the test, so only the lock can account for the
    // null.
    EXPECT_EQ(PickEntity(f.db, Point3(2, 0.05), 0.1), nullptr);
}
