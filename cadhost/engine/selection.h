#pragma once
// Named selection sets of a drawing and the AutoCAD wildcard matching their
// filters use.

#include "cadhost/engine/geometry.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace cadhost {

class Database;
class Entity;
using Handle = quint64;

// Wildcards: * any run, ? one character, # a digit, @ a letter, . a
// character that is neither, [..] a set ([~..] its complement, a-z ranges),
// ~ at the start negates, ` takes the next character literally, and ","
// separates alternatives. Case is ignored.
bool WcMatch(const QString& text, const QString& pattern);

// Selection modes.
enum SelectMode {
    acSelectionSetWindow = 0,
    acSelectionSetCrossing = 1,
    acSelectionSetFence = 2,
    acSelectionSetPrevious = 3,
    acSelectionSetLast = 4,
    acSelectionSetAll = 5,
    acSelectionSetWindowPolygon = 6,
    acSelectionSetCrossingPolygon = 7
};

// A filter: pairs of DXF group code and value, all of which must hold.
// Codes: 0 entity type ("DIMENSION" takes every kind of dimension, "TEXT"
// single-line text only), 2 block name of a block reference, 6 linetype,
// 8 layer (wildcards for the texts), 62 colour number.
struct SelectionFilter {
    std::vector<int16_t> codes;
    std::vector<QVariant> values;
    bool Empty() const { return codes.empty(); }
};
bool MatchesFilter(const Entity& e, const SelectionFilter& filter);

class SelectionSet {
public:
    const QString& Name() const { return name_; }
    int Count() const;
    Entity& Item(int index) const; // raises out of range
    std::vector<Entity*> Items() const;
    std::vector<Handle> Handles() const;
    void AddItems(const std::vector<Entity*>& items);
    void RemoveItems(const std::vector<Entity*>& items);
    void Clear();
    // Selects model space entities. Window: wholly inside the rectangle p1-p2;
    // crossing: inside or crossing it; all: every entity (frozen and off
    // layers included); last: the entity drawn last; previous: what the last
    // selection took. Polygon and fence modes take the point list.
    void Select(int mode, const Point3& p1 = {}, const Point3& p2 = {}, const SelectionFilter& filter = {});
    void SelectByPolygon(int mode, const std::vector<Point3>& points, const SelectionFilter& filter = {});
    // Entities whose outline passes within the database's pick distance of
    // the point, on layers that are on and thawed, in drawing order.
    void SelectAtPoint(const Point3& p, const SelectionFilter& filter = {});
    // Erases every entity of the set.
    void Erase();
    // Removes the set from its collection. A client that still holds it gets
    // "object erased" from then on.
    void Delete();
    bool IsDeleted() const { return deleted_; }

private:
    friend class SelectionSets;
    friend class Database;
    void Take(const std::vector<Entity*>& found);
    void CheckAlive() const;
    Database* db_ = nullptr;
    QString name_;
    std::vector<Handle> items_;
    bool deleted_ = false;
};

class SelectionSets {
public:
    explicit SelectionSets(Database* db) : db_(db) {}
    int Count() const { return int(sets_.size()); }
    SelectionSet& Item(int index) const;
    // Names compare without regard to case; a missing name raises.
    SelectionSet& Item(const QString& name) const;
    SelectionSet* Find(const QString& name) const;
    // Raises when a set of that name exists.
    SelectionSet& Add(const QString& name);
    void Remove(const QString& name);

private:
    friend class Database;
    friend class SelectionSet;
    void Forget(Handle h);
    void RememberPrevious(const std::vector<Handle>& items) { previous_ = items; }
    Database* db_;
    std::vector<std::unique_ptr<SelectionSet>> sets_;
    std::vector<std::unique_ptr<SelectionSet>> deleted_; // kept for clients that hold them
    std::vector<Handle> previous_;
};

} // namespace cadhost
