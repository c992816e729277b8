/*
 * Works out which entities belong to a selection set, by wildcard filters and by geometry, and
 * manages the named sets. The Select methods gather candidates, drop those that fail the filter or
 * the geometric test, and pass the rest to Take, which adds their handles without duplicates and
 * reports them as the previous selection. Sets hold handles rather than pointers, so an entity is
 * looked up again when it is needed. A removed set is flagged and kept by its collection, so a
 * reference to it stays valid while the methods that call CheckAlive refuse to work.
 */
#include "cadhost/engine/database.h"

#include <algorithm>

namespace cadhost {

// --- wildcards --------------------------------------------------------------

namespace {

bool IsLetter(QChar c) { return c.isLetter(); }
bool IsDigit(QChar c) { return c.isDigit(); }

// Matches one alternative (no "," left in it) from position pi of the
// pattern against text from ti.
bool MatchHere(const QString& t, qsizetype ti, const QString& p, qsizetype pi) {
    while (pi < p.size()) {
        const QChar pc = p[pi];
        if (pc == '*') {
            while (pi < p.size() && p[pi] == '*') ++pi;
            // A star at the end takes whatever is left, even nothing, so the search below is not
            // needed.
            if (pi == p.size()) return true;
            // Tries the rest of the pattern at each remaining position, the empty tail included.
            // For "A*B" against "AXXB" the tries at 1 and 2 fail and the one at 3 succeeds.
            for (qsizetype k = ti; k <= t.size(); ++k) {
                if (MatchHere(t, k, p, pi)) return true;
            }
            return false;
        }
        // From here on each pattern item needs one character of text, so running out means no
        // match.
        if (ti >= t.size()) return false;
        const QChar tc = t[ti];
        // Takes any one character; the shared step at the end of the loop moves past it.
        if (pc == '?') {
        } else if (pc == '#') {
            if (!IsDigit(tc)) return false;
        } else if (pc == '@') {
            if (!IsLetter(tc)) return false;
        } else if (pc == '.') {
            if (IsLetter(tc) || IsDigit(tc)) return false;
        } else if (pc == '[') {
            qsizetype k = pi + 1;
            bool negate = false;
            if (k < p.size() && p[k] == '~') {
                negate = true;
                ++k;
            }
            bool hit = false;
            bool first = true;
            // A "]" right after "[" is one of the set.
            while (k < p.size() && (p[k] != ']' || first)) {
                QChar lo = p[k];
                // A backquote makes the next character a plain member of the set, which is how a
                // "]" can stand later in it.
                if (lo == '`' && k + 1 < p.size()) lo = p[++k];
                // A dash makes a range only with a character other than "]" after it, so "[A-]"
                // holds "A" and "-".
                if (k + 2 < p.size() && p[k + 1] == '-' && p[k + 2] != ']') {
                    const QChar hi = p[k + 2];
                    if (tc >= lo && tc <= hi) hit = true;
                    k += 3;
                } else {
                    if (tc == lo) hit = true;
                    ++k;
                }
                first = false;
            }
            if (k >= p.size()) return false; // an unclosed set matches nothing
            // Fails when the character is missing from a plain set or present in a negated one.
            if (hit == negate) return false;
            // Jumps past the "]" and skips the shared step below, which would move the pattern on
            // by one too many.
            pi = k + 1;
            ++ti;
            continue;
        } else if (pc == '`') {
            // A backquote as the very last character has nothing to escape and is compared as
            // itself.
            if (pi + 1 < p.size()) ++pi;
            if (tc != p[pi]) return false;
        } else if (tc != pc) {
            return false;
        }
        ++pi;
        ++ti;
    }
    // The whole text must be used up, so "AB" does not match the pattern "A".
    return ti == t.size();
}

// Cuts the pattern at commas outside brackets: "A,[B,C]" gives "A" and "[B,C]". Escapes are copied
// with their backquote because MatchHere still has to read them. An empty pattern gives one empty
// alternative, which matches only empty text.
QStringList SplitAlternatives(const QString& pattern) {
    QStringList out;
    QString cur;
    bool inSet = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == '`' && i + 1 < pattern.size()) {
            cur += c;
            cur += pattern[++i];
            continue;
        }
        if (c == '[')
            inSet = true;
        else if (c == ']')
            inSet = false;
        if (c == ',' && !inSet) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

} // namespace

bool WcMatch(const QString& text, const QString& pattern) {
    // Text and pattern are both raised to upper case, so matching ignores case, in sets and ranges
    // too.
    const QString t = text.toUpper();
    for (QString alt : SplitAlternatives(pattern.toUpper())) {
        bool negate = false;
        if (alt.startsWith('~')) {
            negate = true;
            alt.remove(0, 1);
        }
        // One accepting alternative is enough, so a negated one widens the match and does not
        // exclude: "A*,~AB" still accepts "AB" through its first part.
        if (MatchHere(t, 0, alt, 0) != negate) return true;
    }
    return false;
}

// Codes and values are paired by index and the conditions must hold together. A filter with no
// codes accepts any entity.
bool MatchesFilter(const Entity& e, const SelectionFilter& filter) {
    if (filter.codes.size() != filter.values.size()) RaiseInvalid("selection filter codes and values differ in number");
    for (size_t i = 0; i < filter.codes.size(); ++i) {
        const QVariant& v = filter.values[i];
        switch (filter.codes[i]) {
        case 0:
            if (!WcMatch(e.DxfName(), v.toString())) return false;
            break;
        case 2: {
            // Code 2 compares block names, so an entity that is not a block reference fails
            // whatever the pattern.
            auto* ref = dynamic_cast<const BlockReference*>(&e);
            if (!ref || !WcMatch(ref->Name(), v.toString())) return false;
            break;
        }
        case 6:
            if (!WcMatch(e.Linetype(), v.toString())) return false;
            break;
        case 8:
            if (!WcMatch(e.Layer(), v.toString())) return false;
            break;
        case 62: {
            bool ok = false;
            const int c = v.toInt(&ok);
            if (!ok) RaiseInvalid("selection filter colour");
            // Colour is compared as a number, without wildcards; a value that does not convert is
            // an error, not a mismatch.
            if (e.Color() != c) return false;
            break;
        }
        // An unknown code is reported rather than ignored, but only when the conditions before it
        // have passed, since a failed one returns first.
        default: RaiseInvalid(QString("selection filter code %1").arg(filter.codes[i]));
        }
    }
    return true;
}

// --- geometry of picks ------------------------------------------------------

namespace {

double DistanceToCurve(const Curve& c, const Point3& p) {
    switch (c.type) {
    case Curve::Type::Segment: {
        const Point3 d = c.p1 - c.p0;
        const double len2 = Dot(d, d);
        double t = len2 == 0 ? 0 : Dot(p - c.p0, d) / len2;
        // Keeps the nearest point on the segment. From (13, 4) to the segment (0,0)-(10,0), t
        // falls from 1.3 to 1 and the distance is 5.
        t = std::clamp(t, 0.0, 1.0);
        return Distance(p, c.p0 + d * t);
    }
    case Curve::Type::Circle: return std::abs(Distance(p, c.center) - c.radius);
    case Curve::Type::Arc: {
        const double da = NormalizeAngle(AngleFromXAxis(c.center, p) - c.a0);
        // Within the arc's sweep the nearest point lies on the ray from the centre; elsewhere it
        // is one of the two ends. The centre itself has no direction, so it takes the ends as
        // well.
        if (Distance(p, c.center) > 0 && da <= SweepAngle(c.a0, c.a1))
            return std::abs(Distance(p, c.center) - c.radius);
        return std::min(Distance(p, c.StartPoint()), Distance(p, c.EndPoint()));
    }
    }
    return 1e300;
}

// Even-odd test over the corners, with the side from the last back to the first implied by the
// starting value of j. The points need not repeat the first one.
bool PointInPolygon(const std::vector<Point3>& poly, const Point3& p) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point3& a = poly[i];
        const Point3& b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Points that stand for an entity's outline (sampled arcs), or its box corners.
std::vector<Point3> OutlinePoints(const Entity& e) {
    const std::vector<Curve> cs = e.Curves();
    std::vector<Point3> pts;
    if (cs.empty()) {
        Point3 a, b;
        // The corners go round the box in order, because Crosses joins them up as a polygon.
        // Without a box the list stays empty, and callers must allow for that.
        if (e.GetBoundingBox(a, b)) pts = {a, {b.x, a.y}, b, {a.x, b.y}};
        return pts;
    }
    for (const Curve& c : cs) {
        Loop l;
        l.edges = {c};
        for (const Point3& p : l.Sample(kPi / 36)) pts.push_back(p);
        // Loop::Sample leaves out the end of each edge, so it is added here; otherwise a segment
        // would be judged by its start alone.
        pts.push_back(c.EndPoint());
    }
    return pts;
}

std::vector<Curve> PolygonEdges(const std::vector<Point3>& poly, bool closed) {
    std::vector<Curve> edges;
    for (size_t i = 0; i + 1 < poly.size(); ++i) edges.push_back(Curve::Segment(poly[i], poly[i + 1]));
    // Two points get no closing edge, as it would only run back over the first.
    if (closed && poly.size() > 2) edges.push_back(Curve::Segment(poly.back(), poly.front()));
    return edges;
}

// Tells whether the outline touches or cuts one of the edges. An entity lying wholly inside a
// polygon gives false, so a crossing selection has to test for inside as well.
bool Crosses(const Entity& e, const std::vector<Curve>& edges) {
    std::vector<Curve> cs = e.Curves();
    if (cs.empty()) {
        const auto box = OutlinePoints(e);
        // An entity without curves is represented by the sides of its bounding box; with no box
        // either, nothing can cross.
        if (box.size() == 4) cs = PolygonEdges(box, true);
    }
    for (const Curve& c : cs) {
        for (const Curve& edge : edges) {
            if (!Intersect(c, edge).empty()) return true;
        }
    }
    return false;
}

std::vector<Point3> Rectangle(const Point3& p1, const Point3& p2) {
    // Sorting the coordinates lets the caller give two opposite corners in either order.
    const double x0 = std::min(p1.x, p2.x), x1 = std::max(p1.x, p2.x);
    const double y0 = std::min(p1.y, p2.y), y1 = std::max(p1.y, p2.y);
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

bool OnVisibleLayer(const Entity& e) {
    const Layer* l = e.database()->Layers().Find(e.Layer());
    // A layer name that is not found counts as visible, leaving the entity's own flag to decide.
    return e.Visible() && (!l || l->IsVisible());
}

} // namespace

// --- selection sets ---------------------------------------------------------

void SelectionSet::CheckAlive() const {
    if (deleted_) Raise(err::kObjectErased, "object erased");
}

int SelectionSet::Count() const {
    CheckAlive();
    return int(items_.size());
}

Entity& SelectionSet::Item(int index) const {
    CheckAlive();
    if (index < 0 || index >= Count()) RaiseInvalid(QString("selection index %1").arg(index));
    // The index refers to the stored handles, so it follows the order in which entities were first
    // added.
    return db_->EntityAt(items_[size_t(index)]);
}

std::vector<Entity*> SelectionSet::Items() const {
    CheckAlive();
    std::vector<Entity*> out;
    for (Handle h : items_) {
        // Handles that no longer lead to a live entity are skipped, so the list can be shorter
        // than Count().
        if (auto* e = dynamic_cast<Entity*>(db_->Find(h)); e && !e->IsErased()) out.push_back(e);
    }
    return out;
}

std::vector<Handle> SelectionSet::Handles() const { return items_; }

void SelectionSet::AddItems(const std::vector<Entity*>& items) {
    CheckAlive();
    // The whole list is checked before Take touches the set, so a null or erased entry is met
    // before anything has been added.
    for (Entity* e : items) {
        if (!e) RaiseInvalid("selection item");
        e->CheckAlive();
    }
    Take(items);
}

void SelectionSet::RemoveItems(const std::vector<Entity*>& items) {
    CheckAlive();
    for (Entity* e : items) {
        // Null entries and entities that are not in the set are passed over quietly.
        if (e) std::erase(items_, e->handle());
    }
}

void SelectionSet::Clear() {
    CheckAlive();
    items_.clear();
}

// The common end of the selecting methods and AddItems. The set grows in order of first arrival,
// while `taken` lists everything found, including what the set already held, so the previous
// selection is the full last pick.
void SelectionSet::Take(const std::vector<Entity*>& found) {
    std::vector<Handle> taken;
    for (Entity* e : found) {
        taken.push_back(e->handle());
        if (std::find(items_.begin(), items_.end(), e->handle()) == items_.end()) items_.push_back(e->handle());
    }
    db_->SelectionSets().RememberPrevious(taken);
}

void SelectionSet::Select(int mode, const Point3& p1, const Point3& p2, const SelectionFilter& filter) {
    CheckAlive();
    std::vector<Entity*> found;
    const std::vector<Entity*> all = db_->ModelSpaceEntities();
    switch (mode) {
    case acSelectionSetAll:
        // Only the filter applies here; unlike the polygon and point selections, this mode does
        // not ask whether the layer is visible.
        for (Entity* e : all) {
            if (MatchesFilter(*e, filter)) found.push_back(e);
        }
        break;
    case acSelectionSetLast:
        // Walks the list from its end and stops at the first entity that passes the filter, so it
        // finds at most one.
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (MatchesFilter(**it, filter)) {
                found.push_back(*it);
                break;
            }
        }
        break;
    case acSelectionSetPrevious:
        for (Handle h : db_->SelectionSets().previous_) {
            // The remembered handles may have gone stale since, so each is looked up and checked
            // again. Take runs only after this loop, when previous_ is no longer being read.
            if (auto* e = dynamic_cast<Entity*>(db_->Find(h)); e && !e->IsErased() && MatchesFilter(*e, filter))
                found.push_back(e);
        }
        break;
    case acSelectionSetWindow:
    case acSelectionSetCrossing:
        SelectByPolygon(mode == acSelectionSetWindow ? acSelectionSetWindowPolygon : acSelectionSetCrossingPolygon,
                        Rectangle(p1, p2), filter);
        // SelectByPolygon has already called Take. Going on to the one below would report an empty
        // list as the previous selection.
        return;
    default: RaiseInvalid(QString("selection mode %1").arg(mode));
    }
    Take(found);
}

void SelectionSet::SelectByPolygon(int mode, const std::vector<Point3>& points, const SelectionFilter& filter) {
    CheckAlive();
    if (mode != acSelectionSetFence && mode != acSelectionSetWindowPolygon && mode != acSelectionSetCrossingPolygon)
        RaiseInvalid(QString("selection mode %1").arg(mode));
    // A fence can be a single line of two points, but an area needs at least three corners.
    if (points.size() < (mode == acSelectionSetFence ? 2u : 3u)) RaiseInvalid("selection polygon");
    // The fence stays an open path, while a polygon gets its closing side.
    const std::vector<Curve> edges = PolygonEdges(points, mode != acSelectionSetFence);
    std::vector<Entity*> found;
    for (Entity* e : db_->ModelSpaceEntities()) {
        if (!OnVisibleLayer(*e) || !MatchesFilter(*e, filter)) continue;
        bool take = false;
        if (mode == acSelectionSetFence) {
            take = Crosses(*e, edges);
        } else {
            const auto outline = OutlinePoints(*e);
            // all_of is true for an empty range, so without this line an entity with no outline
            // would count as inside.
            if (outline.empty()) continue;
            const bool inside =
                std::all_of(outline.begin(), outline.end(), [&](const Point3& p) { return PointInPolygon(points, p); });
            // Window mode wants the whole outline inside, crossing mode any contact. With a square
            // from 0 to 10, a line from (-5, 5) to (15, 5) has no outline point inside, and only
            // Crosses finds it.
            take = inside || (mode == acSelectionSetCrossingPolygon &&
                              (Crosses(*e, edges) || std::any_of(outline.begin(), outline.end(), [&](const Point3& p) {
                                   return PointInPolygon(points, p);
                               })));
        }
        if (take) found.push_back(e);
    }
    Take(found);
}

void SelectionSet::SelectAtPoint(const Point3& p, const SelectionFilter& filter) {
    CheckAlive();
    const double tol = db_->PickTolerance();
    std::vector<Entity*> found;
    for (Entity* e : db_->ModelSpaceEntities()) {
        if (!OnVisibleLayer(*e) || !MatchesFilter(*e, filter)) continue;
        const std::vector<Curve> cs = e->Curves();
        bool hit = false;
        if (cs.empty()) {
            Point3 a, b;
            // Without curves the bounding box, widened by the tolerance on its four sides, is the
            // target, so a pick in its middle also hits.
            hit =
                e->GetBoundingBox(a, b) && p.x >= a.x - tol && p.x <= b.x + tol && p.y >= a.y - tol && p.y <= b.y + tol;
        } else {
            for (const Curve& c : cs) hit = hit || DistanceToCurve(c, p) <= tol;
        }
        // Each entity within reach is taken, not just the nearest one.
        if (hit) found.push_back(e);
    }
    Take(found);
}

void SelectionSet::Erase() {
    CheckAlive();
    // The entities are gathered and the handle list emptied before the first erase, so changes to
    // that list cannot disturb the loop. IsErased is asked again in case an earlier erase took the
    // entity along.
    const std::vector<Entity*> items = Items();
    items_.clear();
    for (Entity* e : items) {
        if (!e->IsErased()) db_->Erase(*e);
    }
}

void SelectionSet::Delete() {
    CheckAlive();
    // The name is passed by reference to the set's own field. It stays valid because Remove moves
    // the set to another list and does not destroy it.
    db_->SelectionSets().Remove(name_);
}

SelectionSet& SelectionSets::Item(int index) const {
    if (index < 0 || index >= Count()) RaiseInvalid(QString("selection set index %1").arg(index));
    return *sets_[size_t(index)];
}

// Names are compared without regard to case, so "Walls" and "WALLS" are the same set. Add relies
// on this to refuse duplicates, and a null result means there is no such set.
SelectionSet* SelectionSets::Find(const QString& name) const {
    for (const auto& s : sets_) {
        if (s->name_.compare(name, Qt::CaseInsensitive) == 0) return s.get();
    }
    return nullptr;
}

SelectionSet& SelectionSets::Item(const QString& name) const {
    SelectionSet* s = Find(name);
    if (!s) RaiseKeyNotFound(name);
    return *s;
}

SelectionSet& SelectionSets::Add(const QString& name) {
    if (name.trimmed().isEmpty() || !IsValidTableName(name))
        Raise(err::kInvalidName, QString("Invalid selection set name: \"%1\"").arg(name));
    if (Find(name)) Raise(err::kDuplicateKey, QString("Duplicate selection set name: %1").arg(name));
    auto s = std::make_unique<SelectionSet>();
    s->db_ = db_;
    s->name_ = name;
    sets_.push_back(std::move(s));
    // The set lives on the heap behind a unique_ptr, so the returned reference survives later
    // growth of the vector.
    return *sets_.back();
}

void SelectionSets::Remove(const QString& name) {
    const auto it = std::find_if(sets_.begin(), sets_.end(),
                                 [&](const auto& s) { return s->name_.compare(name, Qt::CaseInsensitive) == 0; });
    if (it == sets_.end()) RaiseKeyNotFound(name);
    (*it)->deleted_ = true;
    (*it)->items_.clear();
    // The set is moved to deleted_ before its emptied slot is erased. References held by callers
    // thus still point at a real object, whose flag makes CheckAlive raise an error.
    deleted_.push_back(std::move(*it));
    sets_.erase(it);
}

// Takes a handle out of the live sets and the previous selection. The sets in deleted_ need no
// visit, as Remove has already emptied them.
void SelectionSets::Forget(Handle h) {
    for (auto& s : sets_) std::erase(s->items_, h);
    std::erase(previous_, h);
}

} // namespace cadhost
