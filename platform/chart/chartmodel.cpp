/*
 * Holds the chart's data model and works out what its axes show. Star-separated text becomes
 * series values, labels and legend entries, and series are matched to value axes by orientation
 * rather than by a stored link. EffectiveRange gathers the data that fall on an axis, lets Fit
 * widen them to round marks and then puts back the ends the caller fixed. TickTexts builds on that
 * range, so marks and scale agree. Bad numbers and indexes outside a list raise VB errors.
 */
#include "platform/chart/chartmodel.h"

#include "common/regional.h"
#include "common/vbnum.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace chart {
namespace {

[[noreturn]] void Mismatch(const QString& what) {
    throw vb::Error(vb::kErrTypeMismatch, QStringLiteral("Type mismatch: ") + what);
}
[[noreturn]] void OutOfRange() { throw vb::Error(9, QStringLiteral("Subscript out of range")); }

template <class V>
auto& At(V& v, int i) {
    if (i < 0 || i >= static_cast<int>(v.size())) OutOfRange();
    return v[static_cast<size_t>(i)];
}

// The smallest step >= x among f times a power of ten, f from `factors`.
template <size_t N>
double NiceStep(double x, const double (&factors)[N]) {
    // Written as a negation so that a NaN is caught too, as well as zero and negatives, for which
    // the logarithm is no use.
    if (!(x > 0)) return 1;
    const double p = std::pow(10.0, std::floor(std::log10(x)));
    // The factors must be in ascending order, since the first that is large enough wins. For x =
    // 75, p is 10: the fine steps give 80, and the round ones run out after 50, so the result is
    // 100. The tolerance keeps rounding noise from pushing an exact match to the next step.
    for (double f : factors)
        if (f * p >= x * (1 - 1e-9)) return f * p;
    return 10 * p;
}

// The number of marks is the caller's, so the step decides how much of the
// axis the data fill. With 0 on the axis every mark is a multiple of the
// step, and the finer steps still give round marks (0, 150, 300 ...); off
// zero the marks start at a multiple of the step, and only 1, 2, 2.5 and 5
// keep them round (1000, 1020 ... rather than 1008, 1020 ...).
constexpr double kFineSteps[] = {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0};
constexpr double kRoundSteps[] = {1.0, 2.0, 2.5, 5.0};

template <size_t N>
std::optional<Range> FitWith(double lo, double hi, int steps, const double (&factors)[N]) {
    double step = NiceStep((hi - lo) / steps, factors);
    for (int guard = 0; guard < 40; ++guard) {
        // Moving the start down to a multiple of the step can leave the top uncovered. For 1 to 9
        // in 4 steps, step 2 starts at 0 and reaches just 8, so the next try uses 2.5 and reaches
        // 10.
        const double start = std::floor(lo / step + 1e-9) * step;
        if (start + step * steps >= hi - step * 1e-9) return Range{start, start + step * steps};
        // The slight increase makes the current step too small, so NiceStep has to return the next
        // larger one.
        step = NiceStep(step * 1.0001, factors);
    }
    return std::nullopt;
}

Range Fit(double lo, double hi, int ticks, bool keepZero) {
    // n marks enclose n - 1 intervals; at least one is kept so that FitWith never divides by zero.
    const int steps = std::max(1, ticks - 1);
    if (keepZero) {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
    }
    // Data without a spread need an artificial one: a lone 50 becomes 45 to 55, and all zeros give
    // one unit per step.
    if (!(hi > lo)) {
        if (lo == 0) return {0, static_cast<double>(steps)};
        const double pad = std::abs(lo) * 0.1;
        lo -= pad;
        hi += pad;
    }
    // The fine steps count only if their range contains zero; otherwise the fit is made again with
    // the round ones. Data from 0 to 300 with 5 marks get 0 to 320 rather than 0 to 400.
    if (auto fine = FitWith(lo, hi, steps, kFineSteps); fine && fine->min <= 0 && fine->max >= 0) return *fine;
    if (auto round = FitWith(lo, hi, steps, kRoundSteps)) return *round;
    return {lo, hi};
}

QString NumberPattern(int decimals) {
    if (decimals <= 0) return QStringLiteral("0");
    return QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
}

} // namespace

Rgb Rgb::FromVB(int32_t value) {
    // VB keeps red in the lowest byte, so 255 gives 255, 0, 0; FromHex reads the opposite order,
    // with red first.
    return {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF),
            static_cast<uint8_t>((value >> 16) & 0xFF)};
}

Rgb Rgb::FromHex(const QString& hex) {
    QString h = hex.trimmed();
    if (h.startsWith(QLatin1Char('#'))) h.remove(0, 1);
    bool ok = h.size() == 6;
    const uint v = ok ? h.toUInt(&ok, 16) : 0;
    if (!ok) Mismatch(hex);
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

QStringList SplitStarText(const QString& text) {
    if (text.isEmpty()) return {};
    QStringList items = text.split(QLatin1Char('*'));
    // One closing star ends the last item instead of starting another: "10*20*" has two items, but
    // "10**20" has three. A lone "*" leaves one empty item.
    if (items.size() > 1 && items.last().isEmpty()) items.removeLast();
    return items;
}

QStringList ParseLabelText(const QString& text) { return SplitStarText(text); }

std::vector<double> ParseDataText(const QString& text) {
    std::vector<double> out;
    const QStringList items = SplitStarText(text);
    out.reserve(static_cast<size_t>(items.size()));
    for (const QString& raw : items) {
        const QString item = raw.trimmed();
        if (item.isEmpty()) {
            // An empty item counts as 0 instead of being skipped, so later values keep their
            // positions.
            out.push_back(0);
            continue;
        }
        bool ok = false;
        const double v = item.toDouble(&ok); // C locale: "." only
        if (!ok || !std::isfinite(v)) Mismatch(item);
        out.push_back(v);
    }
    return out;
}

QString JoinDataText(const std::vector<double>& values) {
    QStringList parts;
    for (double v : values) parts << QString::number(v, 'g', 15);
    return parts.join(QLatin1Char('*'));
}

bool IsBarKind(SeriesKind k) {
    return k == SeriesKind::Bar || k == SeriesKind::StackedBar || k == SeriesKind::HorizontalBar ||
           k == SeriesKind::HorizontalStackedBar;
}

bool IsHorizontalKind(SeriesKind k) { return k == SeriesKind::HorizontalBar || k == SeriesKind::HorizontalStackedBar; }

void Series::SetData(const QString& starText) {
    // Parsing comes first because it can throw, and the series then keeps its old data. Both lists
    // are split by the same rule, so valueTexts[i] belongs to values[i].
    std::vector<double> v = ParseDataText(starText);
    QStringList texts = SplitStarText(starText);
    for (QString& t : texts) {
        t = t.trimmed();
        if (t.isEmpty()) t = QStringLiteral("0");
    }
    values = std::move(v);
    valueTexts = std::move(texts);
}

void Series::SetData(const std::vector<double>& list) {
    values = list;
    // Texts from an earlier star text would otherwise still label the new values.
    valueTexts.clear();
}

void Series::SetXData(const QString& starText) { xValues = ParseDataText(starText); }

Rgb Series::ColorAt(int i) const {
    // Positions without a colour of their own fall back to the series colour, so the list may be
    // shorter than the data.
    if (i >= 0 && i < static_cast<int>(colorsByPosition.size())) return colorsByPosition[static_cast<size_t>(i)];
    return color;
}

ValueAxis& Region::AddValueAxis(AxisSide side) {
    ValueAxis a;
    a.side = side;
    valueAxes.push_back(a);
    return valueAxes.back();
}

LabelAxis& Region::AddLabelAxis(AxisSide side) {
    // A region has one label axis: a second call discards the first with all its settings.
    labelAxis = LabelAxis{};
    labelAxis->side = side;
    return *labelAxis;
}

Series& Region::AddSeries(SeriesKind kind) {
    Series s;
    s.kind = kind;
    if (kind == SeriesKind::Line || kind == SeriesKind::XY) s.color = colors::Red;
    series.push_back(s);
    return series.back();
}

Legend& Region::SetLegend(const QString& starText) {
    legend = Legend{};
    legend->texts = ParseLabelText(starText);
    return *legend;
}

ValueAxis& Region::valueAxis(int i) { return At(valueAxes, i); }
const ValueAxis& Region::valueAxis(int i) const { return At(valueAxes, i); }
Series& Region::seriesAt(int i) { return At(series, i); }

int Region::ValueAxisFor(SeriesKind kind, bool forX) const {
    if (kind == SeriesKind::Pie) return -1;
    // Horizontal bars measure their values along a horizontal axis, other kinds along a vertical
    // one. XY needs both, and forX picks the one for its x values.
    const bool wantHorizontal = IsHorizontalKind(kind) || (kind == SeriesKind::XY && forX);
    for (size_t i = 0; i < valueAxes.size(); ++i)
        if (IsHorizontalSide(valueAxes[i].side) == wantHorizontal) return static_cast<int>(i);
    return -1;
}

int Region::CategoryCount() const {
    size_t n = 0;
    for (const Series& s : series)
        if (s.kind != SeriesKind::Pie && s.kind != SeriesKind::XY) n = std::max(n, s.values.size());
    // The longest series decides. Pie and XY are left out, as their values don't stand on shared
    // categories.
    return static_cast<int>(n);
}

void Chart::Clear() {
    regions.clear();
    backColor = colors::White;
}

Region& Chart::AddRegion(Insets margins) {
    Region r;
    r.margins = margins;
    regions.push_back(r);
    return regions.back();
}

Region& Chart::region(int i) { return At(regions, i); }
const Region& Chart::region(int i) const { return At(regions, i); }

int Chart::SeriesCount() const {
    int n = 0;
    for (const Region& r : regions) n += static_cast<int>(r.series.size());
    return n;
}

Range EffectiveRange(const Region& region, int valueAxisIndex) {
    const ValueAxis& axis = region.valueAxis(valueAxisIndex);
    const int ticks = std::max(2, axis.tickCount);
    if (axis.min && axis.max) {
        if (*axis.max > *axis.min) return {*axis.min, *axis.max};
        // Fixed ends that are equal or reversed would leave no span, so the minimum is kept and
        // the marks go up by one: 10 and 10 with 5 marks give 10 to 14.
        return {*axis.min, *axis.min + (ticks - 1)};
    }
    // Starting from reversed infinities makes the first value set both ends, and lo > hi
    // afterwards means that no data were found.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    bool keepZero = false;
    const auto take = [&](double v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    // Stacked bars reach the sum of their positive (or negative) parts.
    std::vector<double> stackPos, stackNeg;
    for (const Series& s : region.series) {
        // An XY series can feed two axes: its x values are taken here, its y values further down
        // if this axis is theirs.
        if (s.kind == SeriesKind::XY && region.ValueAxisFor(s.kind, true) == valueAxisIndex)
            for (double v : s.xValues) take(v);
        if (region.ValueAxisFor(s.kind) != valueAxisIndex) continue;
        if (IsBarKind(s.kind) || s.kind == SeriesKind::Area) keepZero = true;
        const bool stacked = s.kind == SeriesKind::StackedBar || s.kind == SeriesKind::HorizontalStackedBar;
        for (size_t i = 0; i < s.values.size(); ++i) {
            const double v = s.values[i];
            if (!stacked) {
                take(v);
                continue;
            }
            if (stackPos.size() <= i) {
                // Both sums grow together, so series of different lengths can stack and the two
                // lists keep equal size.
                stackPos.resize(i + 1, 0);
                stackNeg.resize(i + 1, 0);
            }
            (v >= 0 ? stackPos[i] : stackNeg[i]) += v;
        }
    }
    for (double v : stackPos) take(v);
    for (double v : stackNeg) take(v);
    if (lo > hi) lo = hi = 0;
    if (axis.min) lo = *axis.min;
    if (axis.max) hi = *axis.max;
    // Bars and areas grow from zero, so zero stays on the axis unless the caller fixed the
    // minimum.
    Range r = Fit(lo, hi, ticks, keepZero && !axis.min);
    // Fit may have moved a fixed end to a round mark, so the caller's value is put back; the marks
    // between are then spread evenly and need not be round.
    if (axis.min) r.min = *axis.min;
    if (axis.max) r.max = *axis.max;
    // If a fixed end closes the span, the maximum gives way, so the result always has a positive
    // length.
    if (!(r.max > r.min)) r.max = r.min + (ticks - 1);
    return r;
}

QStringList TickTexts(const Region& region, int valueAxisIndex) {
    const ValueAxis& axis = region.valueAxis(valueAxisIndex);
    const int ticks = std::max(2, axis.tickCount);
    QStringList out;
    if (!axis.tickLabels.isEmpty()) {
        // The caller's labels replace the numbers altogether; value(i) gives an empty text where
        // the list is too short, and surplus labels are dropped.
        for (int i = 0; i < ticks; ++i) out << axis.tickLabels.value(i);
        return out;
    }
    const Range r = EffectiveRange(region, valueAxisIndex);
    const QString pattern = NumberPattern(axis.decimals);
    for (int i = 0; i < ticks; ++i) {
        double v = r.min + (r.max - r.min) * i / (ticks - 1);
        // Rounding can leave a tiny remainder where zero is meant, and a negative one could show
        // as "-0".
        if (std::abs(v) < 1e-12 * std::max(1.0, std::abs(r.max - r.min))) v = 0;
        out << vb::Format(v, pattern) + axis.unit;
    }
    return out;
}

QString ValueLabelText(const Series& series, int i) {
    if (i < 0 || i >= static_cast<int>(series.values.size())) return {};
    if (i < series.valueTexts.size()) {
        QString t = series.valueTexts[i];
        // The text as typed keeps its digits, so "1.50" is not cut to 1.5; only the point changes
        // to the program's decimal separator.
        return t.replace(QLatin1Char('.'), ProgramSeparators().decimal);
    }
    return vb::CStr(series.values[static_cast<size_t>(i)]);
}

} // namespace chart
