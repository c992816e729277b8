/*
 * Turns typed text into points, distances and angles, and numbers back into text. ParsePoint picks
 * the form from its marks ("@", "<", ",") and hands the pieces to Polar or Coordinates, which both
 * read their numbers through ParseNumber. ParseDistance and ParseAngle try a plain number first
 * and then a point measured from the last one. Input that does not fit gives an empty optional, so
 * callers must test the result before using it.
 */
#include "cadhost/gui/coordinput.h"

#include <QStringList>

#include <cmath>

namespace kyklodraw {

using cadhost::Point3;

std::optional<double> ParseNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (QChar c : t)
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E')) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

namespace {

std::optional<Point3> Coordinates(const QString& text) {
    const QStringList parts = text.split(u',');
    // A missing z stays 0. An empty part, as in "1,,2", fails in ParseNumber and refuses the whole
    // text.
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    double v[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        const auto n = ParseNumber(parts[i]);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    return Point3(v[0], v[1], v[2]);
}

std::optional<Point3> Polar(const QString& text, const Point3& from) {
    const int lt = text.indexOf(u'<');
    // Exactly one "<" is allowed. "10<90" gives distance 10 and angle 90 degrees, while "<90"
    // fails for want of a distance.
    if (lt < 0 || text.indexOf(u'<', lt + 1) >= 0) return std::nullopt;
    const auto d = ParseNumber(text.left(lt));
    const auto a = ParseNumber(text.mid(lt + 1));
    if (!d || !a) return std::nullopt;
    return cadhost::PolarPoint(from, *a * cadhost::kPi / 180.0, *d);
}

} // namespace

std::optional<Point3> ParsePoint(const QString& input, const PointContext& c) {
    QString text = input.trimmed();
    text.remove(u' ');
    if (text.isEmpty()) return std::nullopt;
    if (text.startsWith(u'@')) {
        // With no last point, relative input counts from the origin.
        const Point3 base = c.hasLast ? c.last : Point3();
        text.remove(0, 1);
        if (text.isEmpty()) return base; // "@": the last point itself
        if (text.contains(u'<')) return Polar(text, base);
        const auto d = Coordinates(text);
        if (!d) return std::nullopt;
        // With the last point at 10,10 the text "@3,4" gives 13,14.
        return Point3(base.x + d->x, base.y + d->y, base.z + d->z);
    }
    if (text.contains(u'<')) return Polar(text, Point3());
    if (text.contains(u',')) return Coordinates(text);
    // A distance along the cursor's direction from the base.
    const auto d = ParseNumber(text);
    if (!d || !c.hasLast || !c.hasCursor) return std::nullopt;
    // With the cursor on the base there is no direction to follow.
    if (cadhost::Distance(c.last, c.cursor) == 0) return std::nullopt;
    return cadhost::PolarPoint(c.last, cadhost::AngleFromXAxis(c.last, c.cursor), *d);
}

std::optional<double> ParseDistance(const QString& text, const PointContext& c) {
    if (const auto d = ParseNumber(text)) {
        // A negative number is refused at once and not tried as a point.
        if (*d < 0) return std::nullopt;
        return d;
    }
    if (!c.hasLast) return std::nullopt;
    PointContext noCursor = c;
    // ParsePoint drops inner blanks, so "1 2" reaches it as 12. Without a cursor it refuses such a
    // number instead of laying it off along the cursor's direction.
    noCursor.hasCursor = false;
    const auto p = ParsePoint(text, noCursor);
    if (!p) return std::nullopt;
    return cadhost::Distance(c.last, *p);
}

std::optional<double> ParseAngle(const QString& text, const PointContext& c) {
    QString t = text.trimmed();
    // "<45" and "45" mean the same angle. The point form below gets the untouched text.
    if (t.startsWith(u'<')) t.remove(0, 1);
    if (const auto a = ParseNumber(t)) return cadhost::NormalizeAngle(*a * cadhost::kPi / 180.0);
    if (!c.hasLast) return std::nullopt;
    PointContext noCursor = c;
    noCursor.hasCursor = false;
    const auto p = ParsePoint(text, noCursor);
    if (!p) return std::nullopt;
    return cadhost::AngleFromXAxis(c.last, *p);
}

QString NumberText(double v) {
    // Four decimals, then trailing zeros go: 12.5 passes through "12.5000" to "12.5". Once the
    // point itself is cut the loop stops, so 100 does not shrink to "1".
    QString s = QString::number(v, 'f', 4);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.'))) s.chop(1);
    // A tiny negative such as -0.00001 rounds to "-0.0000" and is cut down to "-0".
    if (s == u"-0") s = QStringLiteral("0");
    return s;
}

QString PointText(const Point3& p) { return NumberText(p.x) + u',' + NumberText(p.y); }

} // namespace kyklodraw
