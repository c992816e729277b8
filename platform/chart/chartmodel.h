#pragma once
// The chart model: what a form sets up on its chart control, filled by plain
// code without a GUI and drawn by chartrender.h / chartview.h.
//
// A chart has one or more regions; each region has a plot area, value axes,
// at most one label axis, series, an optional legend, a caption and a footer.
// Data and labels arrive as "*"-joined texts with "." as the decimal
// separator (one trailing "*" is allowed) or as lists.
//
// Calls that take input raise vb::Error on input they cannot use (13 for an
// unreadable number, 9 for a missing region or axis), so callers that ignore
// each statement's error and callers that log the first one both work.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace chart {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    // VB colour value: red + green * 256 + blue * 65536.
    static Rgb FromVB(int32_t value);
    int32_t ToVB() const { return r | (g << 8) | (b << 16); }
    // "F5F5F5" or "#F5F5F5" (red, green, blue); raises 13 on other text.
    static Rgb FromHex(const QString& hex);
};

namespace colors {
constexpr Rgb White{255, 255, 255};
constexpr Rgb Black{0, 0, 0};
constexpr Rgb WhiteSmoke{245, 245, 245};
constexpr Rgb Beige{245, 245, 220};
constexpr Rgb Lavender{230, 230, 250};
constexpr Rgb MidnightBlue{25, 25, 112};
constexpr Rgb Silver{192, 192, 192};
constexpr Rgb SlateGray{112, 128, 144};
constexpr Rgb DarkSalmon{233, 150, 122};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Orange{255, 165, 0};
constexpr Rgb Brown{165, 42, 42};
constexpr Rgb Khaki{240, 230, 140};
constexpr Rgb Maroon{128, 0, 0};
constexpr Rgb Firebrick{178, 34, 34};
constexpr Rgb IndianRed{205, 92, 92};
constexpr Rgb DarkGoldenrod{184, 134, 11};
constexpr Rgb Gold{255, 215, 0};
constexpr Rgb PaleGreen{152, 251, 152};
constexpr Rgb DarkGreen{0, 100, 0};
} // namespace colors

// "*"-joined numbers with "." decimals. One trailing "*" ends the list
// ("0*0*" is two values); an empty item inside counts as 0; an empty text is
// no value. Raises 13 on an item that is not a number.
std::vector<double> ParseDataText(const QString& text);
// The same split without reading numbers: the items as written.
QStringList SplitStarText(const QString& text);
// Labels: "*" separates them; one trailing "*" is dropped.
QStringList ParseLabelText(const QString& text);
// Values as a data text ("12.5*0*3").
QString JoinDataText(const std::vector<double>& values);

enum class AxisSide { Left, Right, Top, Bottom };
inline bool IsHorizontalSide(AxisSide s) { return s == AxisSide::Top || s == AxisSide::Bottom; }

// Distances in pixels from the edges of the enclosing rectangle.
struct Insets {
    int left = 5, top = 5, right = 5, bottom = 5;
    static Insets All(int px) { return {px, px, px, px}; }
    bool operator==(const Insets&) const = default;
};

// Font size in points (at 96 dpi) and colour of a text.
struct TextStyle {
    double size = 8.25;
    Rgb color = colors::MidnightBlue;
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

struct ValueAxis {
    AxisSide side = AxisSide::Left;
    std::optional<double> min, max; // unset: fitted to the data
    int tickCount = 6; // marks, both ends included
    int decimals = 2;
    QString title;
    QString unit; // written after each number
    QStringList tickLabels; // replace the numbers, one per mark
    TextStyle text{7, colors::MidnightBlue, false};
    Rgb lineColor = colors::Silver;

    void SetRange(double lo, double hi) {
        min = lo;
        max = hi;
    }
    void SetTickLabels(const QString& starText) { tickLabels = ParseLabelText(starText); }
    bool operator==(const ValueAxis&) const = default;
};

struct LabelAxis {
    AxisSide side = AxisSide::Bottom;
    QStringList labels;
    int valuesPerLabel = 1; // consecutive bars or points under one label
    int labelAngle = 0; // degrees: 0 across, -90 upwards
    QString title;
    TextStyle text{7, colors::MidnightBlue, false};
    Rgb lineColor = colors::Silver;

    void SetLabels(const QString& starText) { labels = ParseLabelText(starText); }
    bool operator==(const LabelAxis&) const = default;
};

enum class SeriesKind {
    Bar, // vertical bars; several bar series stand side by side
    StackedBar, // vertical bars stacked with the region's other stacked bars
    HorizontalBar,
    HorizontalStackedBar,
    Line,
    Area,
    XY, // points at (x, y) on two value axes
    Pie,
};
bool IsBarKind(SeriesKind k);
bool IsHorizontalKind(SeriesKind k);

// Values written on the chart: beyond the bar's end (or above the point), or
// inside the bar's end. A pie writes the share inside each slice.
enum class ValueLabels { None, Outside, Inside };

struct Series {
    SeriesKind kind = SeriesKind::Bar;
    QString name;
    std::vector<double> values; // Y values, bar lengths, slices
    std::vector<double> xValues; // XY only
    QStringList valueTexts; // as written in the data text, for the value labels
    Rgb color = colors::SlateGray;
    std::vector<Rgb> colorsByPosition; // bar or slice i takes entry i when present
    bool translucent = false;
    ValueLabels valueLabels = ValueLabels::None;
    TextStyle labelText{7, colors::MidnightBlue, false};
    int labelAngle = 0; // of the value labels: 0 across, -90 upwards
    double lineWidth = 2;
    bool markers = false; // a dot on every point of a line or XY series

    void SetData(const QString& starText);
    void SetData(const std::vector<double>& list);
    void SetXData(const QString& starText);
    void SetXData(const std::vector<double>& list) { xValues = list; }
    // Colour of bar or slice i.
    Rgb ColorAt(int i) const;
    bool operator==(const Series&) const = default;
};

enum class LegendSide { Right, Bottom, Top, Left };

struct Legend {
    QStringList texts; // one per series, or per slice of a pie
    TextStyle text{7, colors::MidnightBlue, false};
    LegendSide side = LegendSide::Right;
    bool operator==(const Legend&) const = default;
};

struct Region {
    Insets margins; // from the chart's edges
    QString caption;
    TextStyle captionStyle{10, colors::MidnightBlue, true};
    std::optional<Rgb> captionBack;
    QString footer;
    TextStyle footerStyle{7, colors::MidnightBlue, false};
    std::optional<Rgb> gridBack; // the plot area's fill; unset: none
    Insets gridMargins; // plot area (with its axes) inside the region
    // Deques, so that the references the Add calls return stay valid.
    std::deque<ValueAxis> valueAxes;
    std::optional<LabelAxis> labelAxis;
    std::deque<Series> series;
    std::optional<Legend> legend;

    void SetGrid(Rgb back) { gridBack = back; }
    ValueAxis& AddValueAxis(AxisSide side);
    LabelAxis& AddLabelAxis(AxisSide side);
    Series& AddSeries(SeriesKind kind);
    Legend& SetLegend(const QString& starText);

    ValueAxis& valueAxis(int i); // raises 9 when missing
    const ValueAxis& valueAxis(int i) const;
    Series& seriesAt(int i); // raises 9 when missing
    // The value axis a series of that orientation is measured on: the first
    // axis along the bottom/top for horizontal bars and XY X values, the first
    // along the left/right otherwise; -1 when there is none.
    int ValueAxisFor(SeriesKind kind, bool forX = false) const;
    // Bars or points along the label axis: the longest series.
    int CategoryCount() const;
    bool operator==(const Region&) const = default;
};

struct Chart {
    int width = 0, height = 0; // pixels; 0: the widget's size
    Rgb backColor = colors::White;
    QString fontFamily; // empty: the desktop's sans-serif
    std::deque<Region> regions;

    // Back to an empty chart; the size is kept, as a control keeps its own.
    void Clear();
    Region& AddRegion(Insets margins = {});
    Region& region(int i); // raises 9 when missing
    const Region& region(int i) const;
    int SeriesCount() const;
    // Every setting alike, to the last value.
    bool operator==(const Chart&) const = default;
};

// The range an axis is drawn with: the set bounds, or bounds fitted to the
// data of the series measured on it (bars and areas keep 0 in view), with
// round tick steps. A range without length becomes [min, min + ticks - 1].
struct Range {
    double min = 0, max = 0;
    bool operator==(const Range&) const = default;
};
Range EffectiveRange(const Region& region, int valueAxisIndex);
// The texts of an axis' marks, in order: its tick labels, else numbers with
// its decimals and unit in the program's number format.
QStringList TickTexts(const Region& region, int valueAxisIndex);
// The text written on bar or point i of a series.
QString ValueLabelText(const Series& series, int i);

} // namespace chart
