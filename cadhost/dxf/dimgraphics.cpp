/*
 * Turns the definition points of a dimension into plain geometry: lines, arcs, arrowheads and one
 * placed text. Each picture function measures, lays out its lines or arc, gets its label from
 * DimensionText and its text height and rotation from TextAbove. Sizes taken from the look are
 * multiplied by its scale, and angles are in radians until they are printed. MoveTextTo works on a
 * finished picture and relies on the text still standing where the picture function put it.
 */
#include "cadhost/dxf/dimgraphics.h"

#include <cmath>

namespace dxf {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Norm(double a) {
    // fmod keeps the sign of its input, so a negative rest needs a full turn added: -pi/2 becomes
    // 3pi/2.
    a = std::fmod(a, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    return a;
}

// Text reads from left to right or upwards.
double Readable(double a) {
    a = Norm(a);
    // Text at 135 degrees turns to -45. Exactly 90 stays and 270 becomes 90, so vertical text
    // reads upwards; the tolerance keeps rounding from flipping it. The result may be negative.
    if (a > kPi / 2 + 1e-9 && a <= 3 * kPi / 2 + 1e-9) a -= kPi;
    return a;
}

// The direction must have length 1, or the head is stretched. With the tip at 0,0, direction 1,0
// and size 6, the back corners are 6,1 and 6,-1.
DimPicture::Arrow ArrowAt(double tipX, double tipY, double dirX, double dirY, double size) {
    // dir points from the tip into the dimension line.
    double nx = -dirY, ny = dirX;
    double w = size / 6.0;
    DimPicture::Arrow a;
    a.x[0] = tipX;
    a.y[0] = tipY;
    a.x[1] = tipX + dirX * size + nx * w;
    a.y[1] = tipY + dirY * size + ny * w;
    a.x[2] = tipX + dirX * size - nx * w;
    a.y[2] = tipY + dirY * size - ny * w;
    return a;
}

// Places the text above a line through (mx, my) with direction angle `a`.
void TextAbove(DimPicture& p, double mx, double my, double a, const DimLook& look) {
    double r = Readable(a);
    double h = look.textHeight * look.scale;
    // The text position is the middle of the text, so half its height is added to keep its lower
    // edge one gap clear of the line.
    double off = look.gap * look.scale + h / 2;
    p.textX = mx - std::sin(r) * off;
    p.textY = my + std::cos(r) * off;
    p.textHeight = h;
    p.textRotation = r;
}

} // namespace

// An empty override gives the measured text, a single space gives no text, and in other overrides
// each <> is replaced by the measured text, prefix and suffix included.
QString DimensionText(double value, const DimLook& look, const QString& override, const QString& prefix,
                      const QString& suffix) {
    QString v = QString::number(value, 'f', std::max(0, look.decimals));
    // Without this check a whole number would lose its own zeros, 100 becoming 1.
    if (v.contains(QLatin1Char('.'))) {
        // Trailing zeros go, as the styles we write ask (DIMZIN 8).
        while (v.endsWith(QLatin1Char('0'))) v.chop(1);
        if (v.endsWith(QLatin1Char('.'))) v.chop(1);
    }
    // -0.001 with two decimals prints as -0.00 and is trimmed to -0.
    if (v == QLatin1String("-0")) v = QStringLiteral("0");
    // Comes after the trimming, which looks for the plain point.
    v.replace(QLatin1Char('.'), look.decimalSeparator);
    QString measured = prefix + v + suffix;
    if (override.isEmpty()) return measured;
    if (override == QLatin1String(" ")) return QString();
    QString o = override;
    o.replace(QLatin1String("<>"), measured);
    return o;
}

// Of lx, ly only the distance from the measured line counts. Points 0,0 and 10,0 with 3,5 give d =
// 5 and a dimension line from 0,5 to 10,5.
DimPicture AlignedPicture(double x1, double y1, double x2, double y2, double lx, double ly, const DimLook& look,
                          const QString& override) {
    DimPicture p;
    double dx = x2 - x1, dy = y2 - y1;
    double len = std::hypot(dx, dy);
    // Coinciding points have no direction; the x axis stands in and avoids a division by zero.
    double ux = 1, uy = 0;
    if (len > 0) {
        ux = dx / len;
        uy = dy / len;
    }
    double nx = -uy, ny = ux;
    double d = (lx - x1) * nx + (ly - y1) * ny;
    // Points from the measured line to the dimension line, so the extension lines grow the right
    // way on either side.
    double s = d >= 0 ? 1.0 : -1.0;
    double ax = x1 + nx * d, ay = y1 + ny * d;
    double bx = x2 + nx * d, by = y2 + ny * d;
    double exo = look.extOffset * look.scale, exe = look.extExtend * look.scale;
    // Too close, and the extension lines would start beyond the dimension line. The dimension line
    // is therefore at index 2 of the lines, or at 0 when they are left out.
    if (std::fabs(d) > exo) {
        p.lines.push_back({x1 + nx * s * exo, y1 + ny * s * exo, ax + nx * s * exe, ay + ny * s * exe});
        p.lines.push_back({x2 + nx * s * exo, y2 + ny * s * exo, bx + nx * s * exe, by + ny * s * exe});
    }
    p.lines.push_back({ax, ay, bx, by});
    double size = look.arrowSize * look.scale;
    p.arrows.push_back(ArrowAt(ax, ay, ux, uy, size));
    p.arrows.push_back(ArrowAt(bx, by, -ux, -uy, size));
    p.text = DimensionText(len, look, override);
    TextAbove(p, (ax + bx) / 2, (ay + by) / 2, std::atan2(uy, ux), look);
    return p;
}

double AngularMeasurement(double vx, double vy, double fx, double fy, double sx, double sy, double ax, double ay) {
    double a1 = Norm(std::atan2(fy - vy, fx - vx));
    double a2 = Norm(std::atan2(sy - vy, sx - vx));
    double at = Norm(std::atan2(ay - vy, ax - vx));
    double sweep = Norm(a2 - a1);
    double into = Norm(at - a1);
    // The point ax, ay picks the side. With rays at 0 and 90 degrees, a point at 45 gives 90 and
    // one at 200 gives 270, returned in radians.
    return into <= sweep ? sweep : 2 * kPi - sweep;
}

DimPicture AngularPicture(double vx, double vy, double fx, double fy, double sx, double sy, double ax, double ay,
                          const DimLook& look, const QString& override) {
    DimPicture p;
    double a1 = Norm(std::atan2(fy - vy, fx - vx));
    double a2 = Norm(std::atan2(sy - vy, sx - vx));
    double at = Norm(std::atan2(ay - vy, ax - vx));
    double sweep = Norm(a2 - a1);
    double start = a1, end = a2;
    // Swapping the ends keeps the arc counterclockwise and running through ax, ay: rays at 0 and
    // 90 with the point at 200 give an arc from 90 round to 0, sweep 270.
    if (Norm(at - a1) > sweep) {
        start = a2;
        end = a1;
        sweep = 2 * kPi - sweep;
    }
    double r = std::hypot(ax - vx, ay - vy);
    p.arcs.push_back({vx, vy, r, start, end});
    double exo = look.extOffset * look.scale, exe = look.extExtend * look.scale;
    auto ext = [&](double ang, double px, double py) {
        double rp = std::hypot(px - vx, py - vy);
        double ux = std::cos(ang), uy = std::sin(ang);
        if (r > rp + exo)
            p.lines.push_back({vx + ux * (rp + exo), vy + uy * (rp + exo), vx + ux * (r + exe), vy + uy * (r + exe)});
    };
    // Uses a1 and a2, not start and end, since each point belongs to its own ray even after a
    // swap.
    ext(a1, fx, fy);
    ext(a2, sx, sy);
    double size = look.arrowSize * look.scale;
    // Arrows along the arc's tangent, pointing at the rays.
    p.arrows.push_back(
        ArrowAt(vx + r * std::cos(start), vy + r * std::sin(start), -std::sin(start), std::cos(start), size));
    p.arrows.push_back(ArrowAt(vx + r * std::cos(end), vy + r * std::sin(end), std::sin(end), -std::cos(end), size));
    double degrees = sweep * 180.0 / kPi;
    DimLook angular = look;
    angular.decimals = 0;
    p.text = DimensionText(degrees, angular, override, {}, QString(QChar(0x00B0)));
    // Half the sweep from the start also holds across zero: from 350 to 10 the middle is 360,
    // where an average would give 180.
    double mid = start + sweep / 2;
    double mx = vx + r * std::cos(mid), my = vy + r * std::sin(mid);
    // Only the height and rotation are kept from this call; the position is set again below.
    TextAbove(p, mx, my, mid + kPi / 2, look);
    // Above the arc means away from the vertex.
    double h = look.textHeight * look.scale;
    double off = look.gap * look.scale + h / 2;
    p.textX = mx + std::cos(mid) * off;
    p.textY = my + std::sin(mid) * off;
    return p;
}

DimPicture DiametricPicture(double x1, double y1, double x2, double y2, const DimLook& look, const QString& override) {
    DimPicture p;
    double dx = x2 - x1, dy = y2 - y1;
    double len = std::hypot(dx, dy);
    double ux = len > 0 ? dx / len : 1, uy = len > 0 ? dy / len : 0;
    p.lines.push_back({x1, y1, x2, y2});
    double size = look.arrowSize * look.scale;
    // Both heads point outwards, with their bodies inside the line.
    p.arrows.push_back(ArrowAt(x1, y1, ux, uy, size));
    p.arrows.push_back(ArrowAt(x2, y2, -ux, -uy, size));
    p.text = DimensionText(len, look, override, QString(QChar(0x00D8)));
    TextAbove(p, (x1 + x2) / 2, (y1 + y2) / 2, std::atan2(uy, ux), look);
    return p;
}

DimPicture RadialPicture(double cx, double cy, double px, double py, const DimLook& look, const QString& override) {
    DimPicture p;
    double dx = px - cx, dy = py - cy;
    double len = std::hypot(dx, dy);
    double ux = len > 0 ? dx / len : 1, uy = len > 0 ? dy / len : 0;
    p.lines.push_back({cx, cy, px, py});
    double size = look.arrowSize * look.scale;
    // Only the end on the curve gets a head; the centre gets none.
    p.arrows.push_back(ArrowAt(px, py, -ux, -uy, size));
    p.text = DimensionText(len, look, override, QStringLiteral("R"));
    TextAbove(p, (cx + px) / 2, (cy + py) / 2, std::atan2(uy, ux), look);
    return p;
}

// The line is an index into p.lines. An index out of range, such as -1, means there is no straight
// line to stretch, and the leader then starts from the spot below the old text position.
void MoveTextTo(DimPicture& p, double tx, double ty, int line, const DimLook& look) {
    const double h = look.textHeight * look.scale;
    const double natural = look.gap * look.scale + h / 2;
    // The text's own axes: along its baseline and up from it.
    const double ux = std::cos(p.textRotation), uy = std::sin(p.textRotation);
    const double vx = -uy, vy = ux;
    // Where the text stood: on an arc, the leader goes back there.
    double footX = p.textX - vx * natural, footY = p.textY - vy * natural;
    double away = (tx - p.textX) * vx + (ty - p.textY) * vy;
    if (line >= 0 && line < int(p.lines.size())) {
        DimPicture::Segment& s = p.lines[size_t(line)];
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
        const double len = std::hypot(dx, dy);
        if (len > 0) {
            const double ax = dx / len, ay = dy / len;
            const double along = (tx - s.x1) * ax + (ty - s.y1) * ay;
            // The line reaches under the whole text, as far as its end.
            const double half = std::max<qsizetype>(1, p.text.size()) * h * 0.3;
            // The line can grow but not shrink: length 10, text at 12 and half width 3 make it run
            // from 0 to 15.
            const double lo = std::min(0.0, along - half), hi = std::max(len, along + half);
            const double x1 = s.x1, y1 = s.y1;
            s.x1 = x1 + ax * lo;
            s.y1 = y1 + ay * lo;
            s.x2 = x1 + ax * hi;
            s.y2 = y1 + ay * hi;
            footX = x1 + ax * along;
            footY = y1 + ay * along;
            // Above or below: the side of the line the text stands on.
            const double side = (tx - footX) * vx + (ty - footY) * vy;
            // Zero when the text stands at its usual distance, on either side of the line.
            away = std::fabs(side) - natural;
        }
    }
    // Left the line: a leader from the line to the near edge of the text.
    if (std::fabs(away) > h * 0.75) {
        const double dx = footX - tx, dy = footY - ty;
        const double d = std::hypot(dx, dy);
        // A foot this close to the middle of the text needs no leader; the check also keeps d from
        // being zero in the divisions.
        if (d > h / 2) {
            const double ex = tx + dx / d * (h / 2 + look.gap * look.scale / 2);
            const double ey = ty + dy / d * (h / 2 + look.gap * look.scale / 2);
            // Added at the end, so the indices of the earlier lines still hold.
            p.lines.push_back({footX, footY, ex, ey});
        }
    }
    // Set last, because the foot and the distance above are worked out from the old position. The
    // rotation stays as it was.
    p.textX = tx;
    p.textY = ty;
}

} // namespace dxf
