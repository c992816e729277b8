#pragma once
// System variables of a drawing: typed values with defaults, names compared
// without regard to case.
//
// The change listener is called on every successful set, also when the new
// value equals the old one: a client that sets USERI1 to the value it
// already holds still gets its SysVarChanged event.

#include "cadhost/engine/geometry.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace cadhost {

class SystemVariables {
public:
    enum class Kind { Int16, Int32, Real, Text, Point };
    struct Variable {
        QString name; // upper case
        Kind kind = Kind::Int16;
        QVariant value;
        bool readOnly = false;
        double minimum = 0, maximum = 0; // integer range when minimum < maximum
    };

    SystemVariables();

    bool Contains(const QString& name) const;
    // Raises on an unknown name.
    QVariant Get(const QString& name) const;
    Kind KindOf(const QString& name) const;
    // Raises on an unknown or read-only name and on a value of the wrong
    // kind: an integer variable takes a whole number in its range (a text
    // or a fraction raises), a real any number, a text a string, a point
    // three numbers.
    void Set(const QString& name, const QVariant& value);
    // The engine's own update of a read-only or derived variable.
    void SetInternal(const QString& name, const QVariant& value);
    std::vector<const Variable*> All() const;

    using Listener = std::function<void(const QString& name, const QVariant& value)>;
    void SetListener(Listener l) { listener_ = std::move(l); }
    // A check run before a set is stored (the database keeps CLAYER and the
    // tables in step through it); it raises to refuse, and returns the value
    // to store (a record's name as the table spells it).
    using Hook = std::function<QVariant(const QString& name, const QVariant& value)>;
    void SetHook(Hook h) { hook_ = std::move(h); }

private:
    void Define(const QString& name, Kind kind, const QVariant& value, bool readOnly = false, double min = 0,
                double max = 0);
    const Variable& Find(const QString& name) const;
    std::vector<Variable> vars_;
    QHash<QString, int> index_;
    Listener listener_;
    Hook hook_;
};

// Point value of a variable or an argument: a Point3, or a list of 2 or 3 numbers.
bool ToPoint(const QVariant& v, Point3& out);

} // namespace cadhost
