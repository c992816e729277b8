#pragma once
// Object snaps and picks on the entities a view shows: end, middle, centre,
// intersection and nearest points, the entity under a pick box, and window
// and crossing selections. Only entities on layers that are on and thawed
// count; picks also leave out locked layers.

#include "cadhost/engine/database.h"

#include <optional>
#include <vector>

namespace kyklodraw {

enum SnapMode : unsigned {
    SnapEnd = 1,
    SnapMid = 2,
    SnapCenter = 4,
    SnapIntersection = 8,
    SnapNearest = 16,
    SnapAll = 31
};

struct SnapHit {
    SnapMode mode = SnapEnd;
    cadhost::Point3 point;
};

// The snap point nearest the cursor within `aperture` (drawing units).
// End, middle, centre and intersection points win over a nearest point.
std::optional<SnapHit> FindSnap(const cadhost::Database& db, const cadhost::Point3& cursor, double aperture,
                                unsigned modes);

// Distance from a point to an entity's outline; texts, hatches and
// dimensions count by their box. Infinity when the entity has neither.
double DistanceToEntity(const cadhost::Entity& e, const cadhost::Point3& p);

// The entity under the pick box (the nearest within `tolerance`), or null.
cadhost::Entity* PickEntity(const cadhost::Database& db, const cadhost::Point3& p, double tolerance);

// Window: wholly inside the rectangle; crossing: inside or crossing it.
std::vector<cadhost::Entity*> SelectWindow(const cadhost::Database& db, const cadhost::Point3& a,
                                           const cadhost::Point3& b, bool crossing);

} // namespace kyklodraw
