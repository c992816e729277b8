/*
 * Checks the chart model's numbers and texts without drawing a picture. Star-separated texts are
 * parsed into the values and labels of a region's series and axes, and the axis ranges, tick texts
 * and value labels are then computed from those. Failures are compared by error number, which
 * ErrorOf takes from the callable it runs. Expected texts with a decimal comma rely on the
 * program's separators, state shared by the tests, so the one test that changes them puts them
 * back.
 */
#include "platform/chart/chartmodel.h"
#include "common/testsupport/errorof.h"

#include "common/regional.h"
#include "common/vbnum.h"

#include <gtest/gtest.h>

using namespace chart;

TEST(ChartData, StarTextsReadAsTheFormsWriteThem) {
    struct Case {
        QString text;
        std::vector<double> values;
    };
    const std::vector<Case> cases = {
        {"630.00*512.40*75.00", {630, 512.4, 75}},
        {"0*0*0*0*0*0*0*", {0, 0, 0, 0, 0, 0, 0}}, // one trailing "*" ends the list
        {"5*10*10*15", {5, 10, 10, 15}},
        {"12.5", {12.5}},
        {"", {}},
        {"4.26* 3 *-1.5", {4.26, 3, -1.5}},
        {"5**10", {5, 0, 10}}, // an empty item inside is 0
        {"1e3*0.001", {1000, 0.001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ParseDataText(c.text), c.values);
    }
    // A comma is not the data texts' decimal separator, and words are no numbers.
    for (const QString bad : {"12,5", "abc", "5*x*7", "inf", "nan"})
        EXPECT_EQ(ErrorOf([&] { ParseDataText(bad); }), vb::kErrTypeMismatch) << bad.toStdString();

    EXPECT_EQ(ParseLabelText("Autoarticolati*Autotreni*Autobus*"),
              QStringList({"Autoarticolati", "Autotreni", "Autobus"}));
    EXPECT_EQ(ParseLabelText("Via * Roma*Viale"), QStringList({"Via ", " Roma", "Viale"})); // a "*" in a name splits it
    EXPECT_EQ(ParseLabelText("0*A*B*C*D*E*F").size(), 7);
    EXPECT_EQ(JoinDataText({12.5, 0, 3}), "12.5*0*3");
    // Exact equality, not nearness: the joined text must carry enough digits to give back the same
    // doubles, even for 1e-7.
    EXPECT_EQ(ParseDataText(JoinDataText({0.1, 987.6, 1e-7})), (std::vector<double>{0.1, 987.6, 1e-7}));
}

TEST(ChartData, ColoursFromTheFormsNotations) {
    EXPECT_EQ(Rgb::FromHex("F5F5F5"), colors::WhiteSmoke);
    EXPECT_EQ(Rgb::FromHex("#191970"), colors::MidnightBlue);
    EXPECT_EQ(Rgb::FromHex("FF6633"), (Rgb{255, 102, 51}));
    // The VB number holds red in its lowest byte, the reverse of the hex text: FF6633 is 255 + 102
    // * 256 + 51 * 65536 = 3368703.
    EXPECT_EQ(Rgb::FromVB(255 + 102 * 256 + 51 * 65536), (Rgb{255, 102, 51}));
    EXPECT_EQ((Rgb{165, 42, 42}).ToVB(), 165 + 42 * 256 + 42 * 65536);
    // Too few digits here, and below the right count with characters that are not hex: both must
    // raise the error rather than give some colour.
    EXPECT_EQ(ErrorOf([] { Rgb::FromHex("F5F5"); }), vb::kErrTypeMismatch);
    EXPECT_EQ(ErrorOf([] { Rgb::FromHex("GG0000"); }), vb::kErrTypeMismatch);
}

// The ranges the axes are drawn with: set bounds stay, bounds left unset fit
// the data (bars keep 0 in view, points fit their spread), stacked bars
// reach their sums, and a range without length still has one.
TEST(ChartAxes, EffectiveRangesFollowTheSetupOrTheData) {
    struct Case {
        const char* name;
        SeriesKind kind;
        AxisSide side;
        std::optional<double> min, max;
        int ticks;
        std::vector<std::vector<double>> data;
        Range expected;
    };
    // An axis with n marks has n - 1 equal gaps, and a fitted range is a round step times the
    // gaps. The stacked bars add up to 20 + 25 = 45 and 30 + 40 = 70; five gaps need at least 14
    // each, the step becomes 15 and the axis ends at 75. With nothing to measure each gap counts
    // 1, so 6 marks give 0 to 5 and 11 marks give 0 to 10.
    const std::vector<Case> cases = {
        {"set range", SeriesKind::Bar, AxisSide::Left, 0, 990, 6, {{987.6, 10}}, {0, 990}},
        {"level of service", SeriesKind::Bar, AxisSide::Left, 0, 30, 7, {{5, 10, 10, 15}}, {0, 30}},
        {"bars fitted from 0", SeriesKind::Bar, AxisSide::Left, {}, {}, 6, {{12, 37, 41}}, {0, 50}},
        {"horizontal bars", SeriesKind::HorizontalBar, AxisSide::Bottom, {}, {}, 11, {{630, 512.4, 75}}, {0, 800}},
        {"negative bars", SeriesKind::Bar, AxisSide::Left, {}, {}, 5, {{-3, 7}}, {-3, 9}},
        {"stacked sums", SeriesKind::StackedBar, AxisSide::Left, {}, {}, 6, {{20, 30}, {25, 40}}, {0, 75}},
        {"line fits its spread", SeriesKind::Line, AxisSide::Left, {}, {}, 7, {{1012.4, 1263.5}}, {1000, 1300}},
        // Off zero the marks stay round: 1000, 1020 ... rather than 1008, 1020 ...
        {"round marks off zero", SeriesKind::Line, AxisSide::Left, {}, {}, 7, {{1012.4, 1080}}, {1000, 1120}},
        {"round marks below zero", SeriesKind::Line, AxisSide::Left, {}, {}, 6, {{-31.5, -12.2}}, {-35, -10}},
        {"all zero", SeriesKind::Bar, AxisSide::Left, {}, {}, 6, {{0, 0, 0}}, {0, 5}},
        {"no data", SeriesKind::Line, AxisSide::Left, {}, {}, 7, {}, {0, 6}},
        {"empty set range", SeriesKind::Bar, AxisSide::Left, 0, 0, 11, {{0.2}}, {0, 10}},
        {"only a minimum", SeriesKind::Line, AxisSide::Left, 0, {}, 6, {{3, 48}}, {0, 50}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Region r;
        ValueAxis& a = r.AddValueAxis(k.side);
        a.min = k.min;
        a.max = k.max;
        a.tickCount = k.ticks;
        // Each inner list becomes a series of its own, so the "no data" case has a region without
        // series, not one with an empty series.
        for (const auto& d : k.data) r.AddSeries(k.kind).SetData(d);
        EXPECT_EQ(EffectiveRange(r, 0), k.expected);
    }

    // An XY series measures X on the bottom axis and Y on the left one.
    Region xy;
    xy.AddValueAxis(AxisSide::Bottom).SetRange(2.5, 5.5);
    // No bounds are set here, so the axis fits the Y values: 12.1 to 31.6 over six gaps takes a
    // step of 5, from 10 to 40.
    xy.AddValueAxis(AxisSide::Left).tickCount = 7;
    Series& s = xy.AddSeries(SeriesKind::XY);
    s.SetXData("2.50*3.00*3.50*4.00*4.50*5.00*5.50");
    s.SetData("12.1*14.8*17.5*21.0*24.2*27.9*31.6");
    // The flag asks for the axis of the X values. The result is an index in the order the axes
    // were added, which is why the bottom axis is 0.
    EXPECT_EQ(xy.ValueAxisFor(SeriesKind::XY, true), 0);
    EXPECT_EQ(xy.ValueAxisFor(SeriesKind::XY), 1);
    EXPECT_EQ(EffectiveRange(xy, 0), (Range{2.5, 5.5}));
    EXPECT_EQ(EffectiveRange(xy, 1), (Range{10, 40}));
}

TEST(ChartAxes, TickTextsAreLettersOrNumbersInTheProgramFormat) {
    Region r;
    // This reference is used again after two more axes are added, so the test relies on earlier
    // axes staying in place as the region grows.
    ValueAxis& los = r.AddValueAxis(AxisSide::Left);
    los.SetRange(0, 30);
    los.tickCount = 7;
    los.SetTickLabels("0*A*B*C*D*E*F");
    // Seven marks from 0 to 30 stand 5 apart, so each letter names one step: A at 5, F at 30.
    EXPECT_EQ(TickTexts(r, 0), QStringList({"0", "A", "B", "C", "D", "E", "F"}));

    ValueAxis& cap = r.AddValueAxis(AxisSide::Bottom);
    cap.SetRange(0, 40);
    cap.tickCount = 11;
    EXPECT_EQ(TickTexts(r, 1), QStringList({"0,00", "4,00", "8,00", "12,00", "16,00", "20,00", "24,00", "28,00",
                                            "32,00", "36,00", "40,00"}));

    ValueAxis& share = r.AddValueAxis(AxisSide::Top);
    share.SetRange(0, 100);
    share.decimals = 0;
    share.unit = "%";
    // No tick count was set, so these texts also pin the default of six marks: 100 over five gaps
    // is 20.
    EXPECT_EQ(TickTexts(r, 2), QStringList({"0%", "20%", "40%", "60%", "80%", "100%"}));

    // Fewer letters than marks leave the last marks bare.
    los.SetTickLabels("0*A*B");
    EXPECT_EQ(TickTexts(r, 0), QStringList({"0", "A", "B", "", "", "", ""}));

    // A user whose decimal separator is "." reads points.
    const NumberSeparators saved = ProgramSeparators();
    SetProgramSeparators({'.', ','});
    EXPECT_EQ(TickTexts(r, 1).at(1), "4.00");
    SetProgramSeparators(saved);
}

TEST(ChartSeries, ValueLabelsShowTheValuesAsWrittenInTheProgramFormat) {
    Series s;
    // Set from text, each value keeps the decimals it was written with: 630.00 shows two, 75 none.
    // Only the separator changes.
    s.SetData("630.00*512.4*75*");
    EXPECT_EQ(s.values.size(), 3u);
    EXPECT_EQ(ValueLabelText(s, 0), "630,00");
    EXPECT_EQ(ValueLabelText(s, 1), "512,4");
    EXPECT_EQ(ValueLabelText(s, 2), "75");
    EXPECT_EQ(ValueLabelText(s, 3), "");
    // Plain numbers replace the written texts too, so label 0 no longer reads 630,00. Widened to
    // double, 0.1f is not quite 0.1, hence the expected text comes from CStr.
    s.SetData(std::vector<double>{12.5, 0.1f});
    EXPECT_EQ(ValueLabelText(s, 0), "12,5");
    EXPECT_EQ(ValueLabelText(s, 1), vb::CStr(static_cast<double>(0.1f)));

    // Colours by position, the series' colour past the list.
    s.color = colors::SlateGray;
    s.colorsByPosition = {colors::Maroon, colors::Firebrick};
    EXPECT_EQ(s.ColorAt(0), colors::Maroon);
    EXPECT_EQ(s.ColorAt(1), colors::Firebrick);
    EXPECT_EQ(s.ColorAt(2), colors::SlateGray);

    // A failed data text leaves the previous data in place.
    EXPECT_EQ(ErrorOf([&] { s.SetData(QStringLiteral("1*due*3")); }), vb::kErrTypeMismatch);
    EXPECT_EQ(s.values, (std::vector<double>{12.5, static_cast<double>(0.1f)}));
}

TEST(ChartModel, ClearKeepsTheSizeAndMissingPartsRaiseSubscriptErrors) {
    Chart c;
    c.width = 600;
    c.height = 300;
    c.backColor = colors::Beige;
    Region& r = c.AddRegion(Insets::All(5));
    r.AddValueAxis(AxisSide::Left);
    r.AddSeries(SeriesKind::Bar).SetData("1*2");
    c.AddRegion({0, 150, 0, 0}).AddSeries(SeriesKind::Pie).SetData("3*4");
    EXPECT_EQ(c.SeriesCount(), 2);
    EXPECT_EQ(c.region(1).margins, (Insets{0, 150, 0, 0}));
    EXPECT_EQ(c.region(0).CategoryCount(), 2);
    // A pie has no value axis, and -1 says so without raising an error.
    EXPECT_EQ(c.region(1).ValueAxisFor(SeriesKind::Pie), -1);

    // Error 9 is VB's "Subscript out of range". The cases cover one past the end, a negative index
    // and a region with no axes at all.
    EXPECT_EQ(ErrorOf([&] { c.region(2); }), 9);
    EXPECT_EQ(ErrorOf([&] { c.region(0).valueAxis(1); }), 9);
    EXPECT_EQ(ErrorOf([&] { c.region(0).seriesAt(-1); }), 9);
    EXPECT_EQ(ErrorOf([&] { EffectiveRange(c.region(1), 0); }), 9);

    // Clearing drops the regions and turns the beige background back to white; only the size set
    // above survives.
    c.Clear();
    EXPECT_TRUE(c.regions.empty());
    EXPECT_EQ(c.backColor, colors::White);
    EXPECT_EQ(c.width, 600);
    EXPECT_EQ(c.height, 300);
}
