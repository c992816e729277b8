/*
 * Draws a chart model as a picture and writes pictures as PNG files. RenderChart builds one QChart
 * per region in a shared graphics scene, has Qt lay it out, then paints the caption bands, the
 * scene, and over it the value labels, legends and footers; the value labels need the layout, as
 * their places are read from it. Scenes of the simpler charts stay in a short list between calls,
 * and a later chart of the same kind and size has its data written into one of them before the
 * same layout and painting. Saving encodes the whole picture in memory first and only then touches
 * the file.
 */
#include "platform/chart/chartrender.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QSaveFile>
#include <QThread>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QHorizontalStackedBarSeries>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QStackedBarSeries>

#include <libdeflate.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <memory>

namespace chart {
namespace {

constexpr double kBarWidth = 0.75; // share of a category a bar group fills
constexpr int kTranslucentAlpha = 150;

QColor ToQColor(Rgb c, int alpha = 255) { return QColor(c.r, c.g, c.b, alpha); }
// Brightness as the eye weighs it, from 0 for black to 1 for white. The label code takes white
// text on fills below 0.5: red gives 0.299 and gets white, gold gives about 0.79 and keeps the
// label colour.
double Luminance(Rgb c) { return (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 255; }

// Qt Charts lays titles and labels out as rich text: escape markup and keep
// runs of blanks, which some titles use to push their second part aside.
QString RichText(const QString& text) {
    // Escaping comes first: done after the loop, it would turn the inserted tags into visible
    // text. A single blank stays a blank, so lines can still break there; "A  B" with two blanks
    // becomes "A&nbsp;&nbsp;B".
    const QString esc = text.toHtmlEscaped();
    QString out;
    out.reserve(esc.size());
    for (int i = 0; i < esc.size(); ++i) {
        if (esc[i] == QLatin1Char(' ') &&
            ((i > 0 && esc[i - 1] == QLatin1Char(' ')) || (i + 1 < esc.size() && esc[i + 1] == QLatin1Char(' '))))
            out += QStringLiteral("&nbsp;");
        else if (esc[i] == QLatin1Char('\n'))
            out += QStringLiteral("<br/>"); // a label of two lines
        else
            out += esc[i];
    }
    return out;
}

// The one place where a text style becomes a font, so texts are measured and drawn alike. 7 points
// give 9 pixels, 8.25 give 11 and 10 give 13; very small sizes stop at 6 pixels.
QFont FontFor(const Chart& chart, const TextStyle& style) {
    QFont f =
        chart.fontFamily.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(chart.fontFamily);
    // Points at 96 dpi, as the control measured them on screen.
    f.setPixelSize(std::max(6, static_cast<int>(std::lround(style.size * 96.0 / 72.0))));
    f.setBold(style.bold);
    return f;
}

Qt::Alignment ToAlignment(AxisSide s) {
    switch (s) {
    case AxisSide::Left: return Qt::AlignLeft;
    case AxisSide::Right: return Qt::AlignRight;
    case AxisSide::Top: return Qt::AlignTop;
    case AxisSide::Bottom: return Qt::AlignBottom;
    }
    return Qt::AlignLeft;
}

// QCategoryAxis wants distinct labels; zero-width spaces keep equal texts apart.
QString Distinct(const QString& text, QStringList& used) {
    // The caller keeps one list per axis. For three marks that read "10", the second gets one
    // invisible space and the third two; without them the axis would ignore the repeated label and
    // its mark would be lost.
    QString t = text;
    while (used.contains(t)) t += QChar(0x200B);
    used << t;
    return t;
}

void StyleAxis(const Chart& chart, QAbstractAxis* axis, const TextStyle& text, Rgb line, const QString& title) {
    const QFont font = FontFor(chart, text);
    axis->setLabelsFont(font);
    axis->setLabelsColor(ToQColor(text.color));
    axis->setLinePenColor(ToQColor(line));
    // The grid takes the axis line's colour, partly transparent, so it stays fainter than the axis
    // itself.
    axis->setGridLineColor(ToQColor(line, 170));
    axis->setTitleText(RichText(title));
    axis->setTitleFont(font);
    axis->setTitleBrush(ToQColor(text.color));
}

// The range and the marks of a value axis, which follow the data.
void SetValueAxisMarks(QCategoryAxis* axis, const Region& region, int index) {
    const ValueAxis& a = region.valueAxis(index);
    const Range r = EffectiveRange(region, index);
    const QStringList texts = TickTexts(region, index);
    // The old labels have to go before the new ones are added: the axis refuses a label it already
    // has and an end value that is not above the last one.
    for (const QString& label : axis->categoriesLabels()) axis->remove(label);
    axis->setRange(r.min, r.max);
    // Each mark is the end of a category, and the first one ends exactly at the minimum. Starting
    // the axis a hair lower gives that first category a length above zero.
    const double eps = (r.max - r.min) * 1e-9;
    axis->setStartValue(r.min - eps);
    QStringList used;
    // Two marks at the least, as the step divides by ticks - 1.
    const int ticks = std::max(2, a.tickCount);
    for (int i = 0; i < ticks; ++i) {
        // From 0 to 100 with 6 ticks the marks fall on 0, 20, 40, 60, 80 and 100. The last is set
        // to the maximum itself, so that rounding cannot move it past the end of the range.
        double v = r.min + (r.max - r.min) * i / (ticks - 1);
        if (i == ticks - 1) v = r.max;
        // value(i) gives an empty text when there are fewer texts than marks, so the mark stays,
        // without a label.
        axis->append(Distinct(RichText(texts.value(i)), used), v);
    }
}

QCategoryAxis* MakeValueAxis(const Chart& chart, const Region& region, int index) {
    auto* axis = new QCategoryAxis;
    SetValueAxisMarks(axis, region, index);
    // Puts the text at the mark where the category ends; the label axis below centres it between
    // two marks instead.
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const ValueAxis& a = region.valueAxis(index);
    StyleAxis(chart, axis, a.text, a.lineColor, a.title);
    return axis;
}

// Categories 0 .. n-1 sit at -0.5 .. n-0.5; each label is centred over the
// bars it spans, with a mark where its span ends.
QCategoryAxis* MakeLabelAxis(const Chart& chart, const LabelAxis& a, int count) {
    auto* axis = new QCategoryAxis;
    // With 2 values per label, 6 bars and 3 labels, the axis runs from -0.5 to 5.5 and the labels
    // end at 1.5, 3.5 and 5.5, so the first is centred at 0.5, between bars 0 and 1.
    const int span = std::max(1, a.valuesPerLabel);
    // Without any data the labels themselves set the length, so an empty chart still shows its
    // axis.
    const int n = count > 0 ? count : static_cast<int>(a.labels.size()) * span;
    axis->setRange(-0.5, std::max(n, 1) - 0.5);
    axis->setStartValue(-0.5);
    QStringList used;
    for (int k = 0; k < a.labels.size(); ++k) {
        const int first = k * span;
        // Labels beyond the last bar are dropped, and a last span that is cut short ends with the
        // bars: 5 bars at 2 per label end the third label at 4.5.
        if (first >= n) break;
        const int end = std::min(first + span, n);
        axis->append(Distinct(RichText(a.labels[k]), used), end - 0.5);
    }
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    axis->setLabelsAngle(a.labelAngle);
    StyleAxis(chart, axis, a.text, a.lineColor, a.title);
    if (!IsHorizontalSide(a.side)) axis->setReverse(true); // first label on top
    return axis;
}

// Stands in where the region has no label axis in the needed direction. Its range is that of
// MakeLabelAxis for the same count, so bars and points fall on the same places as with a visible
// axis.
QCategoryAxis* HiddenLabelAxis(int count, bool reverse) {
    auto* axis = new QCategoryAxis;
    axis->setRange(-0.5, std::max(count, 1) - 0.5);
    axis->setVisible(false);
    axis->setReverse(reverse);
    return axis;
}

// These are the keys of a sorted map in BuildRegion, so their order here is the order in which the
// bar groups join the chart.
enum class Group { Bars, Stacked, HBars, HStacked };

// Kinds that are not bars also end up in Bars; BuildRegion asks IsBarKind before it calls this.
Group GroupOf(SeriesKind k) {
    switch (k) {
    case SeriesKind::StackedBar: return Group::Stacked;
    case SeriesKind::HorizontalBar: return Group::HBars;
    case SeriesKind::HorizontalStackedBar: return Group::HStacked;
    default: return Group::Bars;
    }
}

// What painting needs to know of one built region. The scene owns the QChart, and the chart its
// axes and series. The region pointer and each request's series point into the caller's model and
// hold for that one drawing only: TakeData must renew them before a kept chart is painted again.
struct Built {
    const Region* region = nullptr;
    QChart* chart = nullptr;
    QRectF footerRect;
    // The region's own axes come first and in its order, so an index from ValueAxisFor fits here
    // too; hidden ones are added behind them.
    std::vector<QCategoryAxis*> valueAxes; // null for a hidden one
    // Value labels are placed after the layout, from these requests.
    struct Request {
        const Series* series;
        QAbstractSeries* qt;
        bool horizontal, bar;
        double offset; // of the bar centre from the category
        std::vector<double> bases; // stacked: where each bar starts
        // Lets TakeData find the matching series in another chart, where the pointer above is of
        // no use.
        size_t index = 0; // of the series in its region
        // Stays null for lines and for bars coloured one by one, which are spread over several
        // sets.
        QBarSet* set = nullptr; // its bars, one set for the series
    };
    std::vector<Request> requests;
    QRectF captionBand;
    std::optional<Rgb> captionBack;
    // One legend row: a short stroke for line and XY series, a filled box for the others.
    struct Entry {
        QString text;
        QColor color;
        bool line;
    };
    std::vector<Entry> legend;
    QRectF legendRect;
};

// The legend's entries: its texts name the slices of a pie, or else the
// series in order.
std::vector<Built::Entry> LegendEntries(const Region& region) {
    std::vector<Built::Entry> out;
    if (!region.legend) return out;
    // The first pie decides for the whole legend: from then on text i stands for slice i, and
    // other series in the region get no entry.
    const Series* pie = nullptr;
    for (const Series& s : region.series)
        if (s.kind == SeriesKind::Pie) {
            pie = &s;
            break;
        }
    for (int i = 0; i < region.legend->texts.size(); ++i) {
        const Series* s =
            pie ? pie : (i < static_cast<int>(region.series.size()) ? &region.series[static_cast<size_t>(i)] : nullptr);
        // Texts beyond the last series have nothing to name and are left out.
        if (!s) break;
        const Rgb c = pie ? pie->ColorAt(i) : s->color;
        const bool line = !pie && (s->kind == SeriesKind::Line || s->kind == SeriesKind::XY);
        out.push_back({region.legend->texts[i], ToQColor(c, s->translucent ? kTranslucentAlpha : 255), line});
    }
    return out;
}

// Pixels. PlaceLegend reserves room with these and PaintLegend spends it with the same ones, so a
// change reaches both.
constexpr double kMarker = 10, kGap = 4, kPad = 6;

// Takes the legend's room off the chart's rectangle.
QRectF PlaceLegend(const Chart& chart, const Region& region, const std::vector<Built::Entry>& entries,
                   QRectF& chartRect) {
    // An empty rectangle tells that no room was taken; chartRect then stays as it was.
    if (entries.empty()) return {};
    const QFontMetricsF fm(FontFor(chart, region.legend->text));
    // PaintLegend works out the row height by the same formula; the two must stay equal or the
    // rows leave the reserved room.
    const double row = std::max(kMarker, fm.height()) + 3;
    double widest = 0, total = 0;
    for (const auto& e : entries) {
        widest = std::max(widest, fm.horizontalAdvance(e.text));
        total += kMarker + kGap + fm.horizontalAdvance(e.text) + 2 * kPad;
    }
    const LegendSide side = region.legend->side;
    if (side == LegendSide::Right || side == LegendSide::Left) {
        // A widest text of 60 pixels asks for 12 + 10 + 4 + 60 = 86. The legend never takes more
        // than half the width, and PaintLegend shortens texts that do not fit.
        const double w = std::min(chartRect.width() / 2, 2 * kPad + kMarker + kGap + widest);
        const double h = std::min(chartRect.height(), row * entries.size());
        // The column of entries is centred on the height of the chart.
        const double top = chartRect.top() + (chartRect.height() - h) / 2;
        QRectF r(side == LegendSide::Right ? chartRect.right() - w : chartRect.left(), top, w, h);
        if (side == LegendSide::Right)
            chartRect.setRight(r.left());
        else
            chartRect.setLeft(r.right());
        return r;
    }
    // The rows follow from the length of all entries in one line: 500 pixels of entries in a chart
    // 300 wide make 2 rows. The inner max keeps a rectangle without width from dividing by zero.
    const int rows = std::max(1, static_cast<int>(std::ceil(total / std::max(1.0, chartRect.width()))));
    const double h = rows * row + 4;
    QRectF r(chartRect.left(), side == LegendSide::Top ? chartRect.top() : chartRect.bottom() - h, chartRect.width(),
             h);
    if (side == LegendSide::Top)
        chartRect.setTop(r.bottom());
    else
        chartRect.setBottom(r.top());
    return r;
}

void PaintLegend(QPainter& p, const Chart& chart, const Region& region, const Built& b) {
    if (b.legend.empty()) return;
    const QFont font = FontFor(chart, region.legend->text);
    const QFontMetricsF fm(font);
    p.setFont(font);
    const double row = std::max(kMarker, fm.height()) + 3;
    const bool vertical = region.legend->side == LegendSide::Right || region.legend->side == LegendSide::Left;
    double x = b.legendRect.left() + kPad, y = b.legendRect.top() + 2;
    for (const auto& e : b.legend) {
        const double tw = fm.horizontalAdvance(e.text);
        // Starts a new row when the entry would cross the right edge, except for the first of a
        // row: moving that one would only leave an empty row, so it stays and its text is
        // shortened.
        if (!vertical && x > b.legendRect.left() + kPad && x + kMarker + kGap + tw > b.legendRect.right()) {
            x = b.legendRect.left() + kPad;
            y += row;
        }
        const QRectF marker(x, y + (row - kMarker) / 2, kMarker, kMarker);
        if (e.line) {
            p.setPen(QPen(e.color, 2));
            p.drawLine(QPointF(marker.left(), marker.center().y()), QPointF(marker.right(), marker.center().y()));
        } else {
            p.setPen(QPen(e.color.darker(130), 1));
            p.setBrush(e.color);
            // Half a pixel inwards, so the border, one pixel wide, falls on whole pixels and stays
            // sharp under antialiasing.
            p.drawRect(marker.adjusted(0.5, 0.5, -0.5, -0.5));
        }
        const QRectF textRect(x + kMarker + kGap, y, b.legendRect.right() - (x + kMarker + kGap), row);
        p.setPen(ToQColor(region.legend->text.color));
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(e.text, Qt::ElideRight, textRect.width()));
        if (vertical)
            y += row;
        else
            x += kMarker + kGap + tw + 2 * kPad;
    }
}

// The plot area's margins, with room for the end labels of the value axes,
// which stand over the ends.
QMargins ValueAxisRoom(const Chart& chart, const Region& region) {
    const Insets& gm = region.gridMargins;
    QMargins room(gm.left, gm.top, gm.right, gm.bottom);
    for (size_t i = 0; i < region.valueAxes.size(); ++i) {
        const ValueAxis& a = region.valueAxes[i];
        const QFontMetricsF fm(FontFor(chart, a.text));
        const QStringList texts = TickTexts(region, static_cast<int>(i));
        if (IsHorizontalSide(a.side)) {
            // The last label is centred on the end of the axis, so half of it hangs over: a text
            // 40 pixels wide needs a right margin of at least 22.
            room.setRight(
                std::max(room.right(), static_cast<int>(std::ceil(fm.horizontalAdvance(texts.last()) / 2 + 2))));
        } else if (region.caption.isEmpty()) {
            // The top label of a vertical axis rises half its height above the plot. With a
            // caption there is already room, as the title stands above the plot.
            room.setTop(std::max(room.top(), static_cast<int>(std::ceil(fm.height() / 2 + 1))));
        }
    }
    return room;
}

// Compares addresses, not contents, as two series may be equal. The argument has to be an element
// of this region's own list; a copy would not be found.
size_t IndexOf(const Region& region, const Series& s) {
    for (size_t i = 0; i < region.series.size(); ++i)
        if (&region.series[i] == &s) return i;
    return 0;
}

// Cuts the region's rectangle from the outside in: the footer takes a strip at the bottom, the
// legend a side of what is left, and the QChart gets the rest. Axes are made before the series
// that attach to them. Both region and chart must outlive the painting, as the result points into
// them.
Built BuildRegion(QGraphicsScene& scene, const Chart& chart, const Region& region, QRectF rect) {
    Built out;
    out.region = &region;
    QRectF chartRect = rect;
    if (!region.footer.isEmpty()) {
        const QFontMetricsF fm(FontFor(chart, region.footerStyle));
        const double fh = fm.height() + 4;
        out.footerRect = QRectF(rect.left() + region.gridMargins.left, rect.bottom() - fh,
                                rect.width() - region.gridMargins.left - region.gridMargins.right, fh);
        chartRect.setBottom(rect.bottom() - fh);
    }
    out.legend = LegendEntries(region);
    out.legendRect = PlaceLegend(chart, region, out.legend, chartRect);
    auto* c = new QChart;
    out.chart = c;
    // The scene takes ownership, so the chart ends with the scene and is not deleted here.
    scene.addItem(c);
    // Kept clear so that the picture's back colour and the caption band, painted before the scene,
    // show through.
    c->setBackgroundVisible(false);
    c->setDropShadowEnabled(false);
    c->setAnimationOptions(QChart::NoAnimation);
    c->layout()->setContentsMargins(0, 0, 0, 0);
    const Insets& gm = region.gridMargins;
    c->setMargins(QMargins(gm.left, gm.top, gm.right, gm.bottom));
    c->setGeometry(chartRect);
    if (region.gridBack) {
        c->setPlotAreaBackgroundVisible(true);
        c->setPlotAreaBackgroundBrush(ToQColor(*region.gridBack));
        c->setPlotAreaBackgroundPen(Qt::NoPen);
    }
    if (!region.caption.isEmpty()) {
        c->setTitle(RichText(region.caption));
        const QFont f = FontFor(chart, region.captionStyle);
        c->setTitleFont(f);
        c->setTitleBrush(ToQColor(region.captionStyle.color));
        if (region.captionBack) {
            out.captionBack = region.captionBack;
            // Only noted here; RenderChart fills the band before the scene is drawn, so the title
            // lands on top of it.
            out.captionBand =
                QRectF(chartRect.left(), chartRect.top(), chartRect.width(), gm.top + QFontMetricsF(f).height() + 6);
        }
    }

    // Axes.
    std::vector<QCategoryAxis*>& valueAxes = out.valueAxes;
    for (size_t i = 0; i < region.valueAxes.size(); ++i) {
        QCategoryAxis* a = MakeValueAxis(chart, region, static_cast<int>(i));
        c->addAxis(a, ToAlignment(region.valueAxes[i].side));
        valueAxes.push_back(a);
    }
    c->setMargins(ValueAxisRoom(chart, region));
    // The label axis, the hidden axes and the length of the bar sets all use this one count, which
    // keeps bar i over label i.
    const int count = region.CategoryCount();
    QCategoryAxis* labelAxis = nullptr;
    if (region.labelAxis) {
        labelAxis = MakeLabelAxis(chart, *region.labelAxis, count);
        c->addAxis(labelAxis, ToAlignment(region.labelAxis->side));
    }
    // A series without an axis of its own is measured on a hidden one.
    const auto valueAxisFor = [&](SeriesKind kind, bool forX) -> QAbstractAxis* {
        const int i = region.ValueAxisFor(kind, forX);
        if (i >= 0) return valueAxes[static_cast<size_t>(i)];
        // The model may not be changed while drawing, so a copy gets the extra axis and
        // EffectiveRange fits that one to the data. Its index is the number of axes there were
        // before.
        Region probe = region;
        const bool horizontal = IsHorizontalKind(kind) || (kind == SeriesKind::XY && forX);
        const int added = static_cast<int>(probe.valueAxes.size());
        probe.AddValueAxis(horizontal ? AxisSide::Bottom : AxisSide::Left);
        const Range r = EffectiveRange(probe, added);
        auto* a = new QValueAxis;
        a->setRange(r.min, r.max);
        a->setVisible(false);
        c->addAxis(a, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
        // Keeps a slot for the axis, with null to show that it has no marks to renew.
        valueAxes.push_back(nullptr);
        return a;
    };
    // At most one hidden axis for each direction, made on first use and shared by the series that
    // need it.
    QCategoryAxis* hiddenH = nullptr;
    QCategoryAxis* hiddenV = nullptr;
    const auto categoryAxisFor = [&](bool horizontalBars) -> QAbstractAxis* {
        // Upright bars and lines need a label axis along the top or bottom, horizontal bars one
        // along the left or right. A label axis at the bottom therefore does not serve horizontal
        // bars, and they get a hidden one.
        if (labelAxis && IsHorizontalSide(region.labelAxis->side) != horizontalBars) return labelAxis;
        QCategoryAxis*& hidden = horizontalBars ? hiddenV : hiddenH;
        if (!hidden) {
            // Turned round for horizontal bars, so the first one is on top as with a visible label
            // axis.
            hidden = HiddenLabelAxis(count, horizontalBars);
            c->addAxis(hidden, horizontalBars ? Qt::AlignLeft : Qt::AlignBottom);
        }
        return hidden;
    };

    // Lines, areas, XY points, pies: areas go behind the bars, the rest in front.
    const auto addOther = [&](const Series& s) {
        if (s.kind == SeriesKind::Pie) {
            auto* pie = new QPieSeries;
            pie->setPieSize(0.85);
            double total = 0;
            // Negative values count as nothing in the total that the shares are taken from.
            for (double v : s.values) total += std::max(0.0, v);
            for (size_t i = 0; i < s.values.size(); ++i) {
                auto* slice = pie->append(ValueLabelText(s, static_cast<int>(i)), s.values[i]);
                slice->setColor(ToQColor(s.ColorAt(static_cast<int>(i)), s.translucent ? kTranslucentAlpha : 255));
                slice->setBorderColor(Qt::white);
                // A slice too thin for its text goes without (the legend names it).
                if (s.valueLabels != ValueLabels::None && total > 0 && s.values[i] / total >= 0.07) {
                    // Of a total of 100, a slice of 7 gets its text and one of 6 does not. With a
                    // total of 0 no slice has a text, and no share is divided by zero.
                    slice->setLabelVisible(true);
                    slice->setLabelFont(FontFor(chart, s.labelText));
                    const Rgb fill = s.ColorAt(static_cast<int>(i));
                    const double lum = Luminance(fill);
                    if (s.valueLabels == ValueLabels::Inside) {
                        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
                        // Inside, the text lies on the slice and has to stand out from it; outside
                        // it lies on the background and keeps its own colour.
                        slice->setLabelColor(lum < 0.5 ? Qt::white : ToQColor(s.labelText.color));
                    } else {
                        slice->setLabelPosition(QPieSlice::LabelOutside);
                        slice->setLabelColor(ToQColor(s.labelText.color));
                    }
                }
            }
            c->addSeries(pie);
            // A pie has no axes to attach, and no request either, because Qt draws its labels
            // itself.
            return;
        }
        auto* line = new QLineSeries;
        line->setName(s.name);
        const bool xy = s.kind == SeriesKind::XY;
        // An XY point needs both numbers, so the longer list is cut to the shorter. Other kinds
        // put value i at x = i, the centre of category i.
        const size_t n = xy ? std::min(s.values.size(), s.xValues.size()) : s.values.size();
        for (size_t i = 0; i < n; ++i) line->append(xy ? s.xValues[i] : static_cast<double>(i), s.values[i]);
        QPen pen(ToQColor(s.color));
        pen.setWidthF(s.lineWidth);
        line->setPen(pen);
        if (s.markers) {
            line->setPointsVisible(true);
            line->setMarkerSize(std::max(5.0, s.lineWidth * 3));
        }
        QAbstractSeries* qs = line;
        if (s.kind == SeriesKind::Area) {
            auto* area = new QAreaSeries(line);
            line->setParent(area); // the area does not own its upper line
            area->setName(s.name);
            area->setColor(ToQColor(s.color, s.translucent ? kTranslucentAlpha : 255));
            area->setBorderColor(ToQColor(s.color));
            qs = area;
        }
        // The series must be in the chart before an axis is attached; Qt refuses one that stands
        // outside. The same order holds for the bars below.
        c->addSeries(qs);
        if (xy)
            qs->attachAxis(valueAxisFor(s.kind, true));
        else
            qs->attachAxis(categoryAxisFor(false));
        qs->attachAxis(valueAxisFor(s.kind, false));
        out.requests.push_back({&s, line, false, false, 0, {}, IndexOf(region, s), nullptr});
    };
    for (const Series& s : region.series)
        if (s.kind == SeriesKind::Area) addOther(s);

    // Bars: one Qt series per group, one bar set per model series.
    std::map<Group, std::vector<const Series*>> groups;
    // Within a group the series keep their order in the region, which sets the order of the bars
    // side by side and of the layers in a stack.
    for (const Series& s : region.series)
        if (IsBarKind(s.kind)) groups[GroupOf(s.kind)].push_back(&s);
    for (auto& [group, members] : groups) {
        const bool horizontal = group == Group::HBars || group == Group::HStacked;
        bool stacked = group == Group::Stacked || group == Group::HStacked;
        // One bar series coloured bar by bar: a stack of one set per bar.
        const bool byPosition = !stacked && members.size() == 1 && !members[0]->colorsByPosition.empty();
        // Side by side, each set would take its own share of the category and a bar would turn
        // thin and off centre. Stacked, the zeros of the other sets take no room and each bar
        // keeps the full width.
        QAbstractBarSeries* qs = nullptr;
        if (horizontal)
            qs = (stacked || byPosition) ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries)
                                         : new QHorizontalBarSeries;
        else
            qs = (stacked || byPosition) ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries) : new QBarSeries;
        qs->setBarWidth(kBarWidth);
        // Stacks grow away from zero in both directions, so the two sides are summed apart: 3, -2
        // and 4 in one category start at 0, 0 and 3.
        std::vector<double> posBase(static_cast<size_t>(count), 0), negBase(static_cast<size_t>(count), 0);
        for (size_t m = 0; m < members.size(); ++m) {
            const Series& s = *members[m];
            const int alpha = s.translucent ? kTranslucentAlpha : 255;
            Built::Request req{&s, qs, horizontal, true, 0, {}, IndexOf(region, s), nullptr};
            if (byPosition) {
                // The values 5, 3 and 4 become the sets {5, 0, 0}, {0, 3, 0} and {0, 0, 4}, each
                // with a colour of its own.
                for (size_t i = 0; i < s.values.size(); ++i) {
                    auto* set = new QBarSet(s.name);
                    for (int j = 0; j < count; ++j) *set << (j == static_cast<int>(i) ? s.values[i] : 0.0);
                    set->setColor(ToQColor(s.ColorAt(static_cast<int>(i)), alpha));
                    set->setBorderColor(ToQColor(s.ColorAt(static_cast<int>(i)), 255));
                    qs->append(set);
                }
            } else {
                auto* set = new QBarSet(s.name);
                // A series shorter than the longest is filled up with zeros, so the sets of a
                // group are equally long.
                for (int j = 0; j < count; ++j)
                    *set << (j < static_cast<int>(s.values.size()) ? s.values[static_cast<size_t>(j)] : 0.0);
                set->setColor(ToQColor(s.color, alpha));
                set->setBorderColor(ToQColor(s.color, 255));
                qs->append(set);
                // One set holds the whole series here, so TakeData can later swap its values.
                req.set = set;
            }
            if (stacked) {
                req.bases.resize(s.values.size());
                // The base is noted before the value is added, so it is where this bar starts and
                // the next one in the stack goes on from its end.
                for (size_t i = 0; i < s.values.size() && i < posBase.size(); ++i) {
                    double& b = s.values[i] >= 0 ? posBase[i] : negBase[i];
                    req.bases[i] = b;
                    b += s.values[i];
                }
            } else if (!byPosition && members.size() > 1) {
                // The centre of bar m within the group, in parts of a category: three series get
                // 0.25 each and sit at -0.25, 0 and 0.25. It has to follow the width given to
                // setBarWidth, or the value labels drift off their bars.
                const double w = kBarWidth / static_cast<double>(members.size());
                req.offset = -kBarWidth / 2 + (static_cast<double>(m) + 0.5) * w;
            }
            out.requests.push_back(req);
        }
        c->addSeries(qs);
        qs->attachAxis(categoryAxisFor(horizontal));
        // The members of a group are of one kind, so the first one's axis holds for all of them.
        qs->attachAxis(valueAxisFor(members[0]->kind, false));
    }

    for (const Series& s : region.series)
        if (!IsBarKind(s.kind) && s.kind != SeriesKind::Area) addOther(s);

    c->legend()->setVisible(false); // drawn by PaintLegend, never cut short
    return out;
}

// Lays out the charts of a scene now, without running the event loop.
void LayOut(const std::vector<Built>& built) {
    // Type 0 delivers events of every type. The charts come first, then whatever waits for their
    // axes, then the charts again for what the axes may have asked of them. Without this the plot
    // area would still be the old one when the labels are placed.
    for (const Built& b : built) QCoreApplication::sendPostedEvents(b.chart, 0);
    for (const Built& b : built)
        for (QAbstractAxis* a : b.chart->axes()) QCoreApplication::sendPostedEvents(a, 0);
    for (const Built& b : built) QCoreApplication::sendPostedEvents(b.chart, 0);
}

// Must run after LayOut, as it asks the charts where each value lies. Sizes and gaps are in
// picture pixels, which match scene units.
void PaintValueLabels(QPainter& p, const Chart& chart, const Built& b) {
    // The plot area and the mapped points are relative to the chart item, so the item's position
    // is added to them; geometry() already includes it.
    const QRectF plot = b.chart->plotArea().translated(b.chart->pos());
    const QRectF bounds = b.chart->geometry();
    for (const Built::Request& req : b.requests) {
        const Series& s = *req.series;
        if (s.valueLabels == ValueLabels::None) continue;
        const QFont font = FontFor(chart, s.labelText);
        p.setFont(font);
        const QFontMetricsF fm(font);
        const bool xy = s.kind == SeriesKind::XY;
        const size_t n = xy ? std::min(s.values.size(), s.xValues.size()) : s.values.size();
        for (size_t i = 0; i < n; ++i) {
            const double v = s.values[i];
            // Bars that are not stacked have no bases and start at 0.
            const double base = i < req.bases.size() ? req.bases[i] : 0.0;
            const double pos = static_cast<double>(i) + req.offset;
            QPointF endPt, basePt;
            if (!req.bar) {
                // For a point the end and the base are the same, so it is never taken as negative
                // and its label goes above it.
                endPt = basePt = b.chart->mapToPosition(QPointF(xy ? s.xValues[i] : static_cast<double>(i), v), req.qt);
            } else if (req.horizontal) {
                endPt = b.chart->mapToPosition(QPointF(base + v, pos), req.qt);
                basePt = b.chart->mapToPosition(QPointF(base, pos), req.qt);
            } else {
                endPt = b.chart->mapToPosition(QPointF(pos, base + v), req.qt);
                basePt = b.chart->mapToPosition(QPointF(pos, base), req.qt);
            }
            endPt += b.chart->pos();
            basePt += b.chart->pos();
            // One pixel of tolerance keeps the label of a bar that ends exactly on the edge of the
            // range.
            if (!plot.adjusted(-1, -1, 1, 1).contains(endPt)) continue; // off the axis' range
            const QString text = ValueLabelText(s, static_cast<int>(i));
            // Written upwards, a label takes its height across and its length up.
            const bool upwards = s.labelAngle != 0 && !req.horizontal;
            // A turned label is measured as if it stood upright, whatever its angle. Horizontal
            // bars ignore the angle.
            const double tw = upwards ? fm.height() : fm.horizontalAdvance(text);
            const double th = upwards ? fm.horizontalAdvance(text) : fm.height();
            // Beyond the end: right of a horizontal bar, above a column or
            // point; inside: against the end, within the bar.
            QRectF outside, inside;
            if (req.bar && req.horizontal) {
                // Compared in pixels and not by the sign of the value, which also holds for bars
                // that start higher up in a stack. A bar that runs left has its label on the left.
                const bool neg = endPt.x() < basePt.x();
                outside = QRectF(neg ? endPt.x() - 3 - tw : endPt.x() + 3, endPt.y() - th / 2, tw, th);
                inside = QRectF(neg ? endPt.x() + 3 : endPt.x() - 3 - tw, endPt.y() - th / 2, tw, th);
            } else {
                const bool neg = endPt.y() > basePt.y();
                outside = QRectF(endPt.x() - tw / 2, neg ? endPt.y() + 2 : endPt.y() - 2 - th, tw, th);
                inside = QRectF(endPt.x() - tw / 2, neg ? endPt.y() - 2 - th : endPt.y() + 2, tw, th);
            }
            const double length = req.horizontal ? std::abs(endPt.x() - basePt.x()) : std::abs(endPt.y() - basePt.y());
            // The bar must hold the text and the gap at both ends: 3 pixels each along a
            // horizontal bar, 2 along an upright one.
            const bool insideFits = req.bar && length >= (req.horizontal ? tw + 6 : th + 4);
            const bool outsideFits = bounds.contains(outside);
            // Inside is used when asked for, or when the outer place would leave the chart, but
            // only if the bar is long enough. When neither place fits, the label still goes
            // outside.
            const bool useInside = insideFits && (s.valueLabels == ValueLabels::Inside || !outsideFits);
            QColor color = ToQColor(s.labelText.color);
            // A translucent bar looks lighter than its colour says, so its label keeps the normal
            // colour.
            if (useInside && !s.translucent && Luminance(s.ColorAt(static_cast<int>(i))) < 0.5) color = Qt::white;
            p.setPen(color);
            const QRectF box = useInside ? inside : outside;
            if (upwards) {
                p.save();
                // The turn is made about the centre of the box. The box was measured upright, so
                // its sides are swapped for the text drawn in the turned system.
                p.translate(box.center());
                p.rotate(s.labelAngle);
                p.drawText(QRectF(-box.height() / 2, -box.width() / 2, box.height(), box.width()), Qt::AlignCenter,
                           text);
                p.restore();
            } else {
                p.drawText(box, Qt::AlignCenter, text);
            }
        }
    }
}

// The results pages and their reports draw the same few kinds of chart over
// and over with other data: the last charts drawn are kept, and one of the
// same kind takes the new data in place instead of being built again (Qt
// Charts spends more time building and ending a chart than drawing it).

// Whether a region can take new data in place: bars side by side and lines
// over the label axis, each measured on one of the region's value axes.
bool TakesNewData(const Region& r) {
    // The limits follow from what TakeData renews: it does not recompute the bases of a stack, the
    // sets of bars coloured one by one, the points of an XY series or the range of a hidden axis.
    // To admit a further kind, extend TakeData first.
    if (!r.labelAxis || !IsHorizontalSide(r.labelAxis->side)) return false;
    for (const Series& s : r.series)
        if ((s.kind != SeriesKind::Bar && s.kind != SeriesKind::Line) || !s.colorsByPosition.empty() ||
            r.ValueAxisFor(s.kind, false) < 0)
            return false;
    return true;
}

// The chart less what TakeData sets: the data and the ranges and marks that
// follow it. Two charts of one kind have equal kinds.
Chart KindOf(const Chart& chart) {
    Chart k = chart;
    for (Region& r : k.regions) {
        for (ValueAxis& a : r.valueAxes) {
            a.min.reset();
            a.max.reset();
            a.tickLabels.clear();
        }
        for (Series& s : r.series) {
            // Set to zero, not removed: the number of values stays part of the kind. A chart with
            // 4 bars thus never takes the place of one with 3, whose axis and sets have another
            // length.
            std::fill(s.values.begin(), s.values.end(), 0.0);
            s.valueTexts.clear();
        }
    }
    return k;
}

// Works only with a region of the kind b was built from, as the indexes of axes and series are
// used without a check; Kept compares the kinds beforehand.
void TakeData(Built& b, const Chart& chart, const Region& region) {
    b.region = &region;
    for (size_t i = 0; i < b.valueAxes.size(); ++i)
        if (b.valueAxes[i]) SetValueAxisMarks(b.valueAxes[i], region, static_cast<int>(i));
    // Other data give other tick texts, and the last of them may need more or less room on the
    // right.
    b.chart->setMargins(ValueAxisRoom(chart, region));
    const int count = region.CategoryCount();
    for (Built::Request& req : b.requests) {
        const Series& s = region.series[req.index];
        // The series of the chart drawn before may be gone by now, so the pointer is renewed even
        // where the values are the same.
        req.series = &s;
        if (req.set) {
            // All at once: a bar set lays its bars out again on every value replaced.
            QList<qreal> values(count, 0.0);
            for (int j = 0; j < count && j < static_cast<int>(s.values.size()); ++j)
                values[j] = s.values[static_cast<size_t>(j)];
            req.set->remove(0, req.set->count());
            req.set->append(values);
        } else if (auto* line = qobject_cast<QLineSeries*>(req.qt)) {
            // The points are gathered first and swapped in one call, so the line is updated once
            // and not for each point.
            QList<QPointF> points;
            points.reserve(static_cast<qsizetype>(s.values.size()));
            for (size_t i = 0; i < s.values.size(); ++i) points.append(QPointF(static_cast<double>(i), s.values[i]));
            line->replace(points);
        }
    }
}

// A built scene with what is needed to recognise a chart that can reuse it. The pointers in built
// lead into scene, so the two stay together; moving the whole leaves the scene where it is in
// memory.
struct Drawn {
    QSize size;
    Chart kind;
    QFont desktopFont; // what an empty font family stood for
    std::unique_ptr<QGraphicsScene> scene;
    std::vector<Built> built;
    // Regions too small to draw are skipped, so the positions can differ: with the second of three
    // left out this holds 0 and 2.
    std::vector<size_t> regions; // of the chart, for each built region
};

constexpr size_t kKeptCharts = 8;

// A list, so that an entry keeps its address while others are moved, added or dropped around it.
std::list<Drawn>& KeptCharts() {
    static std::list<Drawn> kept; // the last drawn first
    return kept;
}

// Only the application's thread keeps charts, and only while it runs.
bool Keeps(const Chart& chart) {
    const QCoreApplication* app = QCoreApplication::instance();
    // Being tied to one thread also spares the list a lock; other threads build their scene afresh
    // and drop it after drawing.
    if (!app || QThread::currentThread() != app->thread()) return false;
    return std::all_of(chart.regions.begin(), chart.regions.end(), TakesNewData);
}

// A kept chart of this kind and size with the chart's data, or null.
Drawn* Kept(const Chart& chart, QSize size) {
    if (!Keeps(chart)) return nullptr;
    std::list<Drawn>& kept = KeptCharts();
    const Chart kind = KindOf(chart);
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        // Size goes first as the cheapest test. The desktop font is compared because it can change
        // while the program runs, and it is not part of the model.
        if (it->size != size || !(it->kind == kind) ||
            it->desktopFont != QFontDatabase::systemFont(QFontDatabase::GeneralFont))
            continue;
        // Moves the entry to the front without copying it, so the back of the list holds the one
        // unused for longest. The loop ends right after, so the changed order does no harm to it.
        kept.splice(kept.begin(), kept, it);
        Drawn& d = kept.front();
        for (size_t i = 0; i < d.built.size(); ++i) TakeData(d.built[i], chart, chart.regions[d.regions[i]]);
        return &d;
    }
    return nullptr;
}

// Keeps a chart just built, to take other data later.
Drawn* Keep(Drawn&& d, const Chart& chart) {
    d.kind = KindOf(chart);
    d.desktopFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The clean-up is registered when the list is empty, so once for each run of the application
    // and not for each chart; after it the list is empty again and a new application registers its
    // own.
    std::list<Drawn>& kept = KeptCharts();
    // Scenes end with the application that drew them.
    if (kept.empty()) qAddPostRoutine([] { KeptCharts().clear(); });
    kept.push_front(std::move(d));
    while (kept.size() > kKeptCharts) kept.pop_back();
    return &kept.front();
}

} // namespace

double TextWidth(const Chart& chart, const TextStyle& style, const QString& text) {
    return QFontMetricsF(FontFor(chart, style)).horizontalAdvance(text);
}

QSize ChartSize(const Chart& chart, QSize fallback) {
    // Each side is chosen by itself: a chart with width 0 and height 300 and a fallback of 640 by
    // 480 becomes 640 by 300.
    return QSize(chart.width > 0 ? chart.width : fallback.width(), chart.height > 0 ? chart.height : fallback.height());
}

QImage RenderChart(const Chart& chart, QSize size) {
    // At least one pixel each way, since an image without area cannot be painted on.
    const QSize sz(std::max(1, size.width()), std::max(1, size.height()));
    QImage img(sz, QImage::Format_ARGB32_Premultiplied);
    // 96 dots per inch are 96 / 0.0254, about 3780 per metre. The PNG writer passes this on as the
    // picture's resolution.
    img.setDotsPerMeterX(3780); // 96 dpi
    img.setDotsPerMeterY(3780);
    img.fill(ToQColor(chart.backColor));

    // Holds the scene of a chart that is not kept and ends with this call; d points either here or
    // into the kept list.
    Drawn fresh;
    Drawn* d = Kept(chart, sz);
    if (!d) {
        d = &fresh;
        d->size = sz;
        d->scene = std::make_unique<QGraphicsScene>(0, 0, sz.width(), sz.height());
        // Drawn whole every time: an index of the items would only cost.
        d->scene->setItemIndexMethod(QGraphicsScene::NoIndex);
        for (size_t i = 0; i < chart.regions.size(); ++i) {
            const Region& region = chart.regions[i];
            const Insets& m = region.margins;
            const QRectF rect(m.left, m.top, sz.width() - m.left - m.right, sz.height() - m.top - m.bottom);
            // Margins can use up the whole picture; a region left with less than 4 pixels is
            // skipped.
            if (rect.width() < 4 || rect.height() < 4) continue;
            d->built.push_back(BuildRegion(*d->scene, chart, region, rect));
            d->regions.push_back(i);
        }
        // Moving empties fresh, so d is set to the kept entry at once. Kept may have found nothing
        // just because no entry matched, hence the second question.
        if (Keeps(chart)) d = Keep(std::move(fresh), chart);
    }
    const std::vector<Built>& built = d->built;
    QGraphicsScene& scene = *d->scene;
    // Needed for a kept scene as well: its axes and margins have just been changed.
    LayOut(built);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const Built& b : built)
        if (b.captionBack) p.fillRect(b.captionBand, ToQColor(*b.captionBack));
    // Source and target are the same rectangle, so one scene unit is one pixel. PaintValueLabels
    // and PaintLegend rely on that when they paint straight on the picture.
    scene.render(&p, QRectF(0, 0, sz.width(), sz.height()), scene.sceneRect());
    for (const Built& b : built) {
        PaintValueLabels(p, chart, b);
        PaintLegend(p, chart, *b.region, b);
        if (!b.footerRect.isEmpty()) {
            const Region& region = *b.region;
            p.setFont(FontFor(chart, region.footerStyle));
            p.setPen(ToQColor(region.footerStyle.color));
            p.drawText(b.footerRect, Qt::AlignLeft | Qt::AlignVCenter, region.footer);
        }
    }
    // Painting is ended before the image is handed out, while the painter still has a device.
    p.end();
    return img;
}

bool SaveChartPng(const Chart& chart, const QString& path, QSize size, QString* error) {
    return SaveChartImagePng(RenderChart(chart, size), path, error);
}

namespace {

// A chart is opaque and drawn in flat colours: its picture is written as
// 8-bit RGB rows, unfiltered (libdeflate finds the runs of a flat colour
// itself: smaller and faster than with a filter), at libdeflate's fastest
// level, which takes a third of zlib's time for a smaller stream. The picture
// goes into a document, which is compressed again as a whole. The resolution
// is kept, as the document sizes the picture by it. The format is small
// enough to write here: the signature, then IHDR, pHYs, one IDAT and IEND,
// each with its CRC.
void AppendU32(QByteArray& out, quint32 v) {
    // PNG stores numbers with the highest byte first: 3780 becomes 00 00 0E C4, whatever the
    // machine's own order.
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 4);
}

void AppendChunk(QByteArray& out, const char (&type)[5], const char* data, qsizetype size) {
    AppendU32(out, quint32(size));
    // The CRC covers the four letters of the type and the data but not the length, so it starts
    // here and runs over size + 4 bytes. IEND comes with null and size 0 and has a CRC over its
    // type alone.
    const qsizetype at = out.size();
    out.append(type, 4);
    out.append(data, size);
    AppendU32(out, quint32(libdeflate_crc32(0, out.constData() + at, size_t(size + 4))));
}

// The rows of an opaque 32-bit picture as PNG scanlines: false at the first
// pixel that is not opaque.
bool OpaqueRows(const QImage& image, uchar* dst) {
    // In this format the alpha byte carries no meaning, so it is not looked at.
    const bool rgb32 = image.format() == QImage::Format_RGB32;
    for (int y = 0; y < image.height(); ++y) {
        const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        *dst++ = 0; // no filter
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = px[x];
            if (!rgb32 && qAlpha(p) != 255) return false;
            *dst++ = uchar(qRed(p));
            *dst++ = uchar(qGreen(p));
            *dst++ = uchar(qBlue(p));
        }
    }
    return true;
}

// Kept from one picture to the next: fresh pages for each picture cost more
// than filling them.
struct PngScratch {
    // The scanlines before and after compression. They are resized for each picture and keep their
    // memory until the thread ends.
    QByteArray raw, packed;
    // Can be null when memory is short; EncodePng checks that before using it.
    libdeflate_compressor* z = libdeflate_alloc_compressor(1);
    ~PngScratch() { libdeflate_free_compressor(z); }
};

bool EncodePng(const QImage& image, QByteArray& out) {
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0) return false;
    // One for each thread, as a compressor and its buffers can serve only one picture at a time.
    thread_local PngScratch scratch;
    if (!scratch.z) return false;
    const qsizetype row = qsizetype(w) * 3;
    QByteArray& raw = scratch.raw;
    // Each row has one filter byte in front of its pixels: 640 by 480 makes 480 * (1920 + 1) =
    // 922080 bytes.
    raw.resize(h * (row + 1));
    const QImage::Format f = image.format();
    // The formats whose pixels can be read as QRgb. Premultiplied ones qualify too, because at
    // full alpha their colours are the plain ones.
    const bool direct =
        f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
    if (!direct || !OpaqueRows(image, reinterpret_cast<uchar*>(raw.data()))) {
        // Pictures with other formats or with transparent pixels go through Qt, which drops the
        // alpha. Its rows may be padded at the end, so they are copied one by one at their true
        // length.
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        auto* dst = reinterpret_cast<uchar*>(raw.data());
        for (int y = 0; y < h; ++y) {
            *dst++ = 0; // no filter
            std::memcpy(dst, rgb.constScanLine(y), size_t(row));
            dst += row;
        }
    }
    QByteArray& idat = scratch.packed;
    // Sized for the worst case, so even a picture that does not shrink fits.
    idat.resize(qsizetype(libdeflate_zlib_compress_bound(scratch.z, size_t(raw.size()))));
    // The zlib form and not bare deflate, because PNG asks for the zlib header and checksum around
    // the data.
    const size_t packed =
        libdeflate_zlib_compress(scratch.z, raw.constData(), size_t(raw.size()), idat.data(), size_t(idat.size()));
    if (packed == 0) return false;

    out.clear();
    // The signature and the chunks around the data take 78 bytes: 8, then 25 for IHDR, 21 for
    // pHYs, and 12 each for the frames of IDAT and IEND. One allocation is enough.
    out.reserve(qsizetype(packed) + 128);
    out.append("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    AppendU32(header, quint32(w));
    AppendU32(header, quint32(h));
    // The length is given because the text holds zero bytes. With the two sizes it makes the 13
    // bytes of an IHDR.
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, adaptive filters, no interlace
    AppendChunk(out, "IHDR", header.constData(), header.size());
    // Written only when the image has a resolution, and before IDAT, as the format requires.
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        QByteArray phys;
        AppendU32(phys, quint32(image.dotsPerMeterX()));
        AppendU32(phys, quint32(image.dotsPerMeterY()));
        phys.append(char(1)); // per metre
        AppendChunk(out, "pHYs", phys.constData(), phys.size());
    }
    // packed is the true length; the buffer itself is larger.
    AppendChunk(out, "IDAT", idat.constData(), qsizetype(packed));
    AppendChunk(out, "IEND", nullptr, 0);
    return true;
}

} // namespace

bool SaveChartImagePng(const QImage& img, const QString& path, QString* error) {
    QByteArray bytes;
    // Encoding comes before the file is opened, so a picture that cannot be encoded leaves an
    // existing file as it is.
    if (!EncodePng(img, bytes)) {
        if (error) *error = QStringLiteral("PNG non scritto: ") + path;
        return false;
    }
    QSaveFile file(path);
    // QSaveFile writes beside the target and puts the result in its place at commit. If opening,
    // writing or committing fails, the old file stays; the checks stop at the first failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString().isEmpty() ? QStringLiteral("PNG non scritto: ") + path : file.errorString();
        return false;
    }
    return true;
}

} // namespace chart
