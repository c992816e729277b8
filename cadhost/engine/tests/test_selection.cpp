// Named selection sets, their filters and the wildcard matching behind them.

#include "cadhost/engine/database.h"

#include <gtest/gtest.h>

using namespace cadhost;

TEST(WcMatch, Patterns) {
    struct Case {
        const char* text;
        const char* pattern;
        bool want;
    };
    const Case cases[] = {
        {"KYKLO_CAD_ASSI", "KYKLO_CAD_*", true},
        {"kyklo_cad_assi", "KYKLO_CAD_*", true},
        {"KYKLO_CAD", "KYKLO_CAD_*", false},
        {"LINE", "Line,Arc,Circle", true},
        {"CIRCLE", "Line,Arc,Circle", true},
        {"LWPOLYLINE", "Line,Arc,Circle", false},
        {"MTEXT", "TEXT", false},
        {"MTEXT", "*TEXT", true},
        {"A1", "A#", true},
        {"AB", "A#", false},
        {"AB", "A@", true},
        {"A-", "A.", true},
        {"A1", "A.", false},
        {"ABC", "A?C", true},
        {"AC", "A?C", false},
        {"B", "[ABC]", true},
        {"D", "[ABC]", false},
        {"D", "[~ABC]", true},
        {"M", "[A-Z]", true},
        {"5", "[A-Z]", false},
        {"ZZ", "~KYKLO*", true},
        {"KYKLO1", "~KYKLO*", false},
        {"A,B", "A`,B", true},
        {"A*", "A`*", true},
        {"AB", "A`*", false},
        {"", "*", true},
        {"", "", true},
        {"X", "", false},
        {"_zentrik_segnale", "_ZENTRIK_*", true},
    };
    for (const Case& c : cases) EXPECT_EQ(WcMatch(c.text, c.pattern), c.want) << c.text << " ~ " << c.pattern;
}

namespace {

struct Drawing {
    Database db;
    Drawing() {
        BlockRecord& ms = db.ModelSpace();
        db.Layers().Add("KYKLO_CAD_DISEGNO");
        db.Layers().Add("KYKLO_CAD_QUOTE").SetFreeze(true);
        db.Layers().Add("ALTRO").SetLayerOn(false);
        db.Blocks().Add("SEGNALE").AddLine({0, 0}, {1, 0});
        auto on = [](Entity& e, const char* layer) { e.SetLayer(layer); };
        on(ms.AddLine({0, 0}, {10, 0}), "KYKLO_CAD_DISEGNO");
        on(ms.AddArc({0, 0}, 5, 0, 1), "KYKLO_CAD_DISEGNO");
        on(ms.AddCircle({20, 20}, 2), "KYKLO_CAD_DISEGNO");
        on(ms.AddText("t", {1, 1}, 1), "KYKLO_CAD_DISEGNO");
        on(ms.AddMText({1, 1}, 5, "m"), "KYKLO_CAD_DISEGNO");
        on(ms.AddDimAligned({0, 0}, {10, 0}, {5, 2}), "KYKLO_CAD_QUOTE");
        on(ms.AddDimRadial({20, 20}, {22, 20}, -1), "KYKLO_CAD_QUOTE");
        on(ms.InsertBlock({3, 3}, "SEGNALE", 1, 1, 1, 0), "ALTRO");
        on(ms.AddLightWeightPolyline({0, 0, 1, 1}), "0");
    }
    int Count(const SelectionFilter& f) {
        SelectionSet& s = db.SelectionSets().Add("COUNT");
        s.Select(acSelectionSetAll, {}, {}, f);
        const int n = s.Count();
        s.Delete();
        return n;
    }
};

} // namespace

TEST(SelectionSets, FiltersByTypeAndLayer) {
    Drawing d;
    struct Case {
        std::vector<int16_t> codes;
        std::vector<QVariant> values;
        int want;
    };
    const Case cases[] = {
        {{}, {}, 9},
        {{0}, {"LINE"}, 1},
        {{0}, {"line"}, 1},
        {{0}, {"TEXT"}, 1}, // single-line text only
        {{0}, {"DIMENSION"}, 2}, // every kind of dimension
        {{0}, {"insert"}, 1},
        {{0}, {"Line,Arc,Circle,Dimension,Hatch,Text,Insert"}, 7},
        {{8}, {"KYKLO_CAD_*"}, 7}, // frozen layers too
        {{8}, {"kyklo_cad_disegno"}, 5},
        {{0, 8}, {"Line,Arc,Circle,Dimension,Hatch,Text,Insert", "KYKLO_CAD_*"}, 6}, // not the MTEXT
        {{0, 8}, {"INSERT", "KYKLO_CAD_*"}, 0},
        {{2}, {"SEGN*"}, 1},
        {{8}, {"~KYKLO*"}, 2},
        {{62}, {256}, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d.Count({c.codes, c.values}), c.want)
            << (c.values.empty() ? "" : c.values.back().toString().toStdString());
    }
    EXPECT_THROW(d.Count({{999}, {"x"}}), vb::Error);
    EXPECT_THROW(d.Count({{0, 8}, {"LINE"}}), vb::Error);
}

TEST(SelectionSets, NamesItemsAndErase) {
    Drawing d;
    auto& sets = d.db.SelectionSets();
    SelectionSet& s = sets.Add("SS01");
    EXPECT_THROW(sets.Add("ss01"), vb::Error);
    EXPECT_THROW(sets.Item("SS02"), vb::Error);
    EXPECT_EQ(&sets.Item("ss01"), &s);
    EXPECT_THROW(sets.Add(""), vb::Error);

    s.Select(acSelectionSetAll, {}, {}, {{8}, {"KYKLO_CAD_QUOTE"}});
    ASSERT_EQ(s.Count(), 2);
    EXPECT_TRUE(s.Item(0).IsDimension());
    EXPECT_THROW(s.Item(2), vb::Error);
    // Selecting again adds nothing twice.
    s.Select(acSelectionSetAll, {}, {}, {{8}, {"KYKLO_CAD_*"}});
    EXPECT_EQ(s.Count(), 7);
    // Erasing an entity drops it from every set.
    Entity& first = s.Item(0);
    first.Delete();
    EXPECT_EQ(s.Count(), 6);
    s.Erase();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(d.db.ModelSpace().Count(), 2);
    s.Delete();
    EXPECT_EQ(sets.Count(), 0);
    // A set held after its deletion answers "object erased", never a crash.
    EXPECT_THROW(s.Count(), vb::Error);
    EXPECT_THROW(s.Select(acSelectionSetAll), vb::Error);
    EXPECT_THROW(s.Delete(), vb::Error);
    EXPECT_NE(&sets.Add("SS01"), &s);
}

TEST(SelectionSets, WindowsCrossingsAndPicks) {
    Drawing d;
    SelectionSet& s = d.db.SelectionSets().Add("W");
    // The circle at (20, 20) lies wholly in the window; the line from 0 to 10 only crosses it.
    s.Select(acSelectionSetWindow, {15, 15}, {25, 25});
    EXPECT_EQ(s.Count(), 1); // the radial dimension is on a frozen layer
    s.Clear();
    s.Select(acSelectionSetCrossing, {9, -1}, {11, 1});
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.Item(0).ObjectName(), "AcDbLine");
    s.Clear();
    s.Select(acSelectionSetWindow, {9, -1}, {11, 1});
    EXPECT_EQ(s.Count(), 0);
    // At a point: only what passes there, on layers that are on and thawed.
    d.db.SetPickTolerance(0.1);
    s.SelectAtPoint({22.05, 20});
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.Item(0).ObjectName(), "AcDbCircle");
    s.Clear();
    s.SelectAtPoint({3.5, 3}); // the block reference's line, on a layer that is off
    EXPECT_EQ(s.Count(), 0);
    d.db.Layers().Item("ALTRO").SetLayerOn(true);
    s.SelectAtPoint({3.5, 3});
    EXPECT_EQ(s.Count(), 1);
    s.Clear();
    s.Select(acSelectionSetLast);
    EXPECT_EQ(s.Item(0).ObjectName(), "AcDbPolyline");
    s.Clear();
    s.Select(acSelectionSetPrevious);
    EXPECT_EQ(s.Count(), 1);
    EXPECT_THROW(s.Select(99), vb::Error);
}

TEST(SelectionSets, FencesAndPolygons) {
    Database db;
    BlockRecord& ms = db.ModelSpace();
    ms.AddLine({0, 0}, {10, 0});
    ms.AddCircle({5, 5}, 1);
    ms.AddArc({20, 0}, 2, 0, kPi);
    ms.AddText("t", {30, 30}, 1);
    SelectionSet& s = db.SelectionSets().Add("P");
    struct Case {
        int mode;
        std::vector<Point3> points;
        int want;
    };
    const Case cases[] = {
        {acSelectionSetFence, {{5, -1}, {5, 10}}, 2}, // the line and the circle
        {acSelectionSetFence, {{15, 1}, {25, 1}}, 1}, // the arc, twice crossed
        {acSelectionSetFence, {{15, -1}, {25, -1}}, 0}, // below the arc's half
        {acSelectionSetWindowPolygon, {{3, 3}, {7, 3}, {7, 7}, {3, 7}}, 1},
        {acSelectionSetWindowPolygon, {{-1, -1}, {11, -1}, {5, 6.5}}, 1}, // the circle pokes out
        {acSelectionSetCrossingPolygon, {{-1, -1}, {11, -1}, {5, 6.5}}, 2},
        {acSelectionSetCrossingPolygon, {{29, 29}, {29.5, 29}, {29.5, 29.5}}, 0},
        {acSelectionSetWindowPolygon, {{29, 29}, {40, 29}, {40, 40}, {29, 40}}, 1}, // the text by its box
    };
    for (const Case& c : cases) {
        s.Clear();
        s.SelectByPolygon(c.mode, c.points);
        EXPECT_EQ(s.Count(), c.want) << c.mode << " " << c.points[0].x;
    }
    EXPECT_THROW(s.SelectByPolygon(acSelectionSetWindowPolygon, {{0, 0}, {1, 1}}), vb::Error);
    EXPECT_THROW(s.SelectByPolygon(acSelectionSetAll, {{0, 0}, {1, 1}, {2, 0}}), vb::Error);
}
