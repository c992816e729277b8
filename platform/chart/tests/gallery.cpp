/*
 * Fills the Chart passed in by reference, one function per kind of test chart. The steps are much
 * the same throughout: clear the chart, add one region, give it a grid and axes, then add one
 * series and hand it its data as text. The pie goes without grid and axes, and the marginal
 * analysis uses two value axes. Axes gives the value axes their shared look, so a chart that
 * differs sets its own values after that call.
 */
#include "gallery.h"

using namespace chart;

namespace gallery {
namespace {

// Leaves the range to the caller. It overwrites decimals, text and line colour, so special
// settings must follow the call.
void Axes(ValueAxis& a, int ticks, const QString& title) {
    a.tickCount = ticks;
    a.decimals = 2;
    a.title = title;
    a.text = {7, colors::MidnightBlue, false};
    a.lineColor = colors::Silver;
}

} // namespace

void PerLegResult(Chart& c, const TimeOfDay& t) {
    c.Clear();
    c.width = 600;
    c.height = 300;
    c.backColor = colors::WhiteSmoke;
    Region& r = c.AddRegion(Insets::All(5));
    r.SetGrid(colors::Lavender);
    ValueAxis& v = r.AddValueAxis(AxisSide::Left);
    Axes(v, 6, t.valueTitle);
    v.SetRange(0, t.axisMax);
    LabelAxis& l = r.AddLabelAxis(AxisSide::Bottom);
    l.SetLabels(t.hourLabels);
    // With 15-minute segments an hour spans 60 / 15 = 4 values, so eight values go with two labels
    // such as 07:00*08:00.
    l.valuesPerLabel = t.valuesPerLabel;
    l.title = QStringLiteral("ora");
    Series& s = r.AddSeries(t.bars ? SeriesKind::Bar : SeriesKind::Line);
    // barColor counts for bars only; a line is red whatever the caller sets.
    s.color = t.bars ? t.barColor : colors::Red;
    s.valueLabels = t.values ? ValueLabels::Outside : ValueLabels::None;
    s.SetData(t.data);
}

void LevelOfService(Chart& c, const QString& codes, const QString& hourLabels, int valuesPerLabel, bool bars) {
    c.Clear();
    c.width = 600;
    c.height = 300;
    c.backColor = Rgb::FromHex(QStringLiteral("F5F5F5"));
    Region& r = c.AddRegion(Insets::All(5));
    r.footer = QStringLiteral("(*) L.O.S. (Level of service) - HCM Americano");
    r.SetGrid(Rgb::FromHex(QStringLiteral("E6E6FA")));
    ValueAxis& v = r.AddValueAxis(AxisSide::Left);
    // Seven ticks match the seven tick labels below, 0 and A to F; change both together.
    Axes(v, 7, QStringLiteral("L.O.S. (*)"));
    // The range is fixed, so codes must hold numbers on a scale of 0 to 30; the letters come from
    // the tick labels alone.
    v.SetRange(0, 30);
    v.SetTickLabels(QStringLiteral("0*A*B*C*D*E*F"));
    v.text.color = Rgb::FromHex(QStringLiteral("191970"));
    v.lineColor = Rgb::FromHex(QStringLiteral("C0C0C0"));
    LabelAxis& l = r.AddLabelAxis(AxisSide::Bottom);
    l.SetLabels(hourLabels);
    l.valuesPerLabel = valuesPerLabel;
    l.title = QStringLiteral("ora");
    Series& s = r.AddSeries(bars ? SeriesKind::Bar : SeriesKind::Line);
    s.color = bars ? Rgb{255, 102, 51} : colors::Red;
    s.SetData(codes);
}

void CompositionBars(Chart& c, const QString& shares) {
    c.Clear();
    c.width = 300;
    c.height = 200;
    Region& r = c.AddRegion(Insets::All(5));
    r.SetGrid(colors::Lavender);
    ValueAxis& v = r.AddValueAxis(AxisSide::Top);
    Axes(v, 6, QString());
    // Replaces the 2 decimals that Axes has just set, so it has to come after it.
    v.decimals = 0;
    v.SetRange(0, 100);
    LabelAxis& l = r.AddLabelAxis(AxisSide::Left);
    // The seven classes are fixed here, so shares must bring its values in matching order.
    l.SetLabels(QStringLiteral("Autoarticolati*Autotreni*Autobus*Camper*Roulotte*Veicoli a due ruote*Autovetture"));
    Series& s = r.AddSeries(SeriesKind::HorizontalBar);
    s.color = {51, 102, 102};
    s.translucent = true;
    s.SetData(shares);
}

void CompositionPie(Chart& c, const QString& legend, const QString& slices) {
    c.Clear();
    c.width = 300;
    c.height = 200;
    Region& r = c.AddRegion(Insets::All(5));
    Legend& L = r.SetLegend(legend);
    L.text = {7, colors::MidnightBlue, false};
    Series& s = r.AddSeries(SeriesKind::Pie);
    // Colours go by position, so the order of the slices decides which colour each gets.
    s.colorsByPosition = {colors::Maroon, colors::Firebrick, colors::IndianRed, colors::DarkGoldenrod,
                          colors::Gold,   colors::PaleGreen, colors::DarkGreen};
    s.valueLabels = ValueLabels::Inside;
    s.SetData(slices);
}

void MarginalAnalysis(Chart& c, const QString& caption, double minX, double maxX, const QString& xUnit,
                      const QString& yUnit, const QString& serieX, const QString& serieY) {
    c.Clear();
    c.width = 600;
    c.height = 300;
    c.backColor = colors::WhiteSmoke;
    Region& r = c.AddRegion(Insets::All(5));
    r.caption = caption;
    r.captionStyle = {10, colors::MidnightBlue, true};
    r.captionBack = colors::WhiteSmoke;
    r.SetGrid(colors::Lavender);
    ValueAxis& x = r.AddValueAxis(AxisSide::Bottom);
    Axes(x, 7, xUnit);
    x.text.size = 8;
    x.SetRange(minX, maxX);
    ValueAxis& y = r.AddValueAxis(AxisSide::Left);
    Axes(y, 7, yUnit);
    y.text.size = 8;
    Series& s = r.AddSeries(SeriesKind::XY);
    s.color = colors::DarkSalmon;
    s.markers = true;
    // Points pair up by position, so serieX and serieY need the same number of values.
    s.SetXData(serieX);
    s.SetData(serieY);
}

void LegComparison(Chart& c, const Comparison& k) {
    c.Clear();
    c.height = 370;
    c.backColor = colors::Beige;
    Region& r = c.AddRegion(Insets::All(5));
    if (k.levelOfService) r.footer = QStringLiteral("(*) L.O.S. (Level of service) - HCM Americano");
    r.SetGrid(colors::Lavender);
    ValueAxis& v = r.AddValueAxis(AxisSide::Bottom);
    // Seven ticks fit the labels 0 and A to F; numeric results get eleven.
    Axes(v, k.levelOfService ? 7 : 11, k.title);
    v.SetRange(0, k.axisMax);
    if (k.levelOfService) v.SetTickLabels(QStringLiteral("0*A*B*C*D*E*F"));
    LabelAxis& l = r.AddLabelAxis(AxisSide::Left);
    l.SetLabels(k.legs);
    Series& s = r.AddSeries(SeriesKind::HorizontalBar);
    s.color = k.color;
    s.translucent = true;
    s.valueLabels = k.levelOfService ? ValueLabels::None : k.labels;
    s.SetData(k.values);
}

// Sets no size or background colour, so the chart keeps whatever Clear leaves.
void SegmentFlows(Chart& c, const QString& segmentLabels, const QString& values, double axisMax,
                  const QString& valueTitle, bool valueLabels) {
    c.Clear();
    Region& r = c.AddRegion(Insets::All(5));
    r.SetGrid(colors::Lavender);
    ValueAxis& v = r.AddValueAxis(AxisSide::Bottom);
    Axes(v, 6, valueTitle);
    v.SetRange(0, axisMax);
    LabelAxis& l = r.AddLabelAxis(AxisSide::Left);
    l.SetLabels(segmentLabels);
    l.title = QStringLiteral("[ora]");
    Series& s = r.AddSeries(SeriesKind::HorizontalBar);
    s.color = {153, 204, 51};
    s.valueLabels = valueLabels ? ValueLabels::Inside : ValueLabels::None;
    s.SetData(values);
}

} // namespace gallery
