/*
 * Looks up built-in hatch patterns by name and scales or turns their line families. The table is
 * kept in pattern-file form, and a lookup copies an entry and turns its offsets into drawing axes
 * before anything else touches it. TransformPattern expects offsets already in those axes, so it
 * must not be given raw table lines.
 */
#include "cadhost/dxf/hatchpatterns.h"

#include <cmath>

namespace dxf {

namespace {

struct Named {
    const char* name;
    std::vector<PatternLine> lines;
};

const std::vector<Named>& Patterns() {
    // Built once, on the first call, and shared by all later lookups, so callers must copy lines
    // before changing them.
    static const std::vector<Named> patterns = {
        {"ANSI31", {{45, 0, 0, 0, 3.175, {}}}},
        {"ANSI37", {{45, 0, 0, 0, 3.175, {}}, {135, 0, 0, 0, 3.175, {}}}},
        {"CROSS", {{0, 0, 0, 6.35, 6.35, {3.175, -9.525}}, {90, 1.5875, -1.5875, 6.35, 6.35, {3.175, -9.525}}}},
        {"AR-HBONE",
         {{45, 0, 0, 101.6, 101.6, {304.8, -101.6}}, {135, 71.84204897, 71.84204897, 101.6, -101.6, {304.8, -101.6}}}},
        // Herringbone in vertical rows: pairs of slanted strokes that meet on a vertical line.
        {"HERRING_V", {{60, 0, 0, 0, 10, {11.547, -11.547}}, {120, 0, 0, 0, 10, {11.547, -11.547}}}},
        // Small crosses on a square grid.
        {"CROSSES",
         {{45, 0, 0, 8.98026, 8.98026, {4.0, -8.70052}}, {135, 2.82843, 0, 8.98026, -8.98026, {4.0, -8.70052}}}},
        {"LINE", {{0, 0, 0, 0, 3.175, {}}}},
        {"NET", {{0, 0, 0, 0, 3.175, {}}, {90, 0, 0, 0, 3.175, {}}}},
    };
    return patterns;
}

} // namespace

bool IsSolidPattern(const QString& name) { return name.compare(QLatin1String("SOLID"), Qt::CaseInsensitive) == 0; }

bool IsKnownPattern(const QString& name) {
    // SOLID counts as known although it has no table entry, so a known name can still give an
    // empty definition.
    if (IsSolidPattern(name)) return true;
    for (const Named& n : Patterns())
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) return true;
    return false;
}

std::vector<PatternLine> PatternDefinition(const QString& name, bool metric) {
    for (const Named& n : Patterns()) {
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) != 0) continue;
        // The table gives offsets along and across each line, as pattern
        // files do; files and the renderer want them in drawing axes.
        std::vector<PatternLine> lines = n.lines;
        // Only the offset is turned; the base point is used as stored. AR-HBONE's first line,
        // 101.6 along and 101.6 across at 45 degrees, becomes about (0, 143.68).
        for (PatternLine& l : lines) {
            double a = l.angle * 3.14159265358979323846 / 180.0;
            double dx = l.offsetX, dy = l.offsetY;
            l.offsetX = dx * std::cos(a) - dy * std::sin(a);
            l.offsetY = dx * std::sin(a) + dy * std::cos(a);
        }
        // Millimetres to inches: ANSI31's spacing of 3.175 becomes 0.125, with directions
        // unchanged.
        return metric ? lines : TransformPattern(lines, 1.0 / 25.4, 0.0);
    }
    return {};
}

std::vector<PatternLine> TransformPattern(const std::vector<PatternLine>& lines, double scale, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    std::vector<PatternLine> out = lines;
    for (PatternLine& l : out) {
        // The parameter is in radians but the field is in degrees; the sum is not wrapped to 360.
        l.angle += angle * 180.0 / 3.14159265358979323846;
        double bx = l.baseX * scale, by = l.baseY * scale;
        l.baseX = bx * c - by * s;
        l.baseY = bx * s + by * c;
        double ox = l.offsetX * scale, oy = l.offsetY * scale;
        l.offsetX = ox * c - oy * s;
        l.offsetY = ox * s + oy * c;
        // Lengths ignore the turn, and a positive scale keeps the signs that tell dashes from
        // gaps.
        for (double& d : l.dashes) d *= scale;
    }
    return out;
}

} // namespace dxf
