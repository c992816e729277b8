#pragma once
// What the user types on the command line when a point, a distance or an
// angle is asked for. Numbers take "." as the decimal mark, since "," parts
// the coordinates ("12.5,3"); angles are typed in degrees.
//
//   x,y  x,y,z          absolute point
//   @dx,dy  @dx,dy,dz   relative to the last point
//   @d<a                polar, relative to the last point
//   d<a                 polar from the origin
//   d                   a distance; for a point with a base, along the
//                       direction from the base to the cursor

#include "cadhost/engine/geometry.h"

#include <QString>

#include <optional>

namespace kyklodraw {

struct PointContext {
    bool hasLast = false;
    cadhost::Point3 last; // the base point or the last point given
    bool hasCursor = false;
    cadhost::Point3 cursor; // where the cursor stands, for a typed distance
};

std::optional<double> ParseNumber(const QString& text);
std::optional<cadhost::Point3> ParsePoint(const QString& text, const PointContext& context);
// A distance >= 0, or a point (the distance from the base to it).
std::optional<double> ParseDistance(const QString& text, const PointContext& context);
// Degrees, or a point (the angle from the base to it); radians out.
std::optional<double> ParseAngle(const QString& text, const PointContext& context);

// "12.5,3" as the command line echoes a point; "12.5" a number.
QString PointText(const cadhost::Point3& p);
QString NumberText(double v);

} // namespace kyklodraw
