/*
 * Keeps the variables in a vector in definition order, with a hash from upper-case name to
 * position; the constructor fills both and nothing is added later. Lookups trim and upper-case the
 * name and raise on a miss. A write first passes Coerce, which checks the value against the
 * variable's kind and returns it in one stored form. Set then lets the hook refuse or replace that
 * value before it is stored and handed to the listener. SetInternal skips the read-only check and
 * the hook, and tells the listener only about real changes.
 */
#include "cadhost/engine/sysvars.h"

#include "cadhost/engine/cadobject.h"

#include <QList>

namespace cadhost {

// Writes out only on success, so the caller's point keeps its value when false is returned. A list
// {3, 4} gives (3, 4, 0).
bool ToPoint(const QVariant& v, Point3& out) {
    if (v.canConvert<Point3>() && v.userType() == qMetaTypeId<Point3>()) {
        out = v.value<Point3>();
        return true;
    }
    const QVariantList list = v.toList();
    if (list.size() != 2 && list.size() != 3) return false;
    double c[3] = {0, 0, 0};
    for (int i = 0; i < list.size(); ++i) {
        bool ok = false;
        c[i] = list[i].toDouble(&ok);
        // A QVariant text such as "5" converts to a number without complaint, so the type has to
        // be tested as well.
        if (!ok || list[i].typeId() == QMetaType::QString) return false;
    }
    out = {c[0], c[1], c[2]};
    return true;
}

// In the integer rows the last two numbers are the inclusive range. DBMOD gives none and so gets
// the full 16-bit range in Define.
SystemVariables::SystemVariables() {
    using K = Kind;
    const QVariant origin = QVariant::fromValue(Point3{});
    Define("ACADVER", K::Text, "AC1015", true);
    Define("ANGBASE", K::Real, 0.0);
    Define("ANGDIR", K::Int16, 0, false, 0, 1);
    Define("ATTDIA", K::Int16, 0, false, 0, 1);
    Define("ATTREQ", K::Int16, 1, false, 0, 1);
    Define("AUNITS", K::Int16, 0, false, 0, 4);
    Define("AUPREC", K::Int16, 0, false, 0, 8);
    Define("CECOLOR", K::Text, "BYLAYER");
    Define("CELTSCALE", K::Real, 1.0);
    Define("CELTYPE", K::Text, "ByLayer");
    Define("CLAYER", K::Text, "0");
    Define("CMDECHO", K::Int16, 1, false, 0, 1);
    Define("DBMOD", K::Int16, 0, true);
    Define("DIMSCALE", K::Real, 1.0);
    Define("DIMSTYLE", K::Text, "Standard", true);
    Define("DWGNAME", K::Text, "Disegno1.dwg", true);
    Define("DWGPREFIX", K::Text, "", true);
    Define("EXTMAX", K::Point, origin, true);
    Define("EXTMIN", K::Point, origin, true);
    Define("FILEDIA", K::Int16, 1, false, 0, 1);
    Define("FILLMODE", K::Int16, 1, false, 0, 1);
    Define("HANDSEED", K::Text, "1", true);
    Define("HPNAME", K::Text, "ANSI31");
    Define("HPSCALE", K::Real, 1.0);
    Define("INSBASE", K::Point, origin);
    Define("INSUNITS", K::Int16, 6, false, 0, 20);
    Define("LTSCALE", K::Real, 1.0);
    Define("LUNITS", K::Int16, 2, false, 1, 5);
    Define("LUPREC", K::Int16, 4, false, 0, 8);
    Define("LWDISPLAY", K::Int16, 0, false, 0, 1);
    Define("MEASUREMENT", K::Int16, 1, false, 0, 1);
    Define("ORTHOMODE", K::Int16, 0, false, 0, 1);
    Define("OSMODE", K::Int16, 0, false, 0, 16383);
    Define("PDMODE", K::Int16, 0, false, 0, 100);
    Define("PDSIZE", K::Real, 0.0);
    Define("PICKBOX", K::Int16, 3, false, 0, 50);
    Define("REGENMODE", K::Int16, 1, false, 0, 1);
    Define("TEXTSIZE", K::Real, 2.5);
    Define("TEXTSTYLE", K::Text, "Standard", true);
    for (int i = 1; i <= 5; ++i) {
        Define(QString("USERI%1").arg(i), K::Int16, 0, false, -32768, 32767);
        Define(QString("USERR%1").arg(i), K::Real, 0.0);
        Define(QString("USERS%1").arg(i), K::Text, "");
    }
    Define("VIEWCTR", K::Point, origin, true);
    Define("VIEWSIZE", K::Real, 100.0, true);
}

void SystemVariables::Define(const QString& name, Kind kind, const QVariant& value, bool readOnly, double min,
                             double max) {
    Variable v{name.toUpper(), kind, value, readOnly, min, max};
    // The defaults 0 and 0 mean that no range was given; the limits of the type take their place,
    // so Coerce can compare against minimum and maximum without a special case.
    if (kind == Kind::Int16 && !(min < max)) {
        v.minimum = -32768;
        v.maximum = 32767;
    }
    if (kind == Kind::Int32 && !(min < max)) {
        v.minimum = -2147483648.0;
        v.maximum = 2147483647.0;
    }
    // The size before the push is the position the new variable is about to get.
    index_.insert(v.name, int(vars_.size()));
    vars_.push_back(v);
}

bool SystemVariables::Contains(const QString& name) const { return index_.contains(name.trimmed().toUpper()); }

// The reference points into vars_ and stays good because the vector does not grow after
// construction.
const SystemVariables::Variable& SystemVariables::Find(const QString& name) const {
    const auto it = index_.constFind(name.trimmed().toUpper());
    if (it == index_.constEnd()) Raise(err::kUnknownVariable, QString("Unknown system variable: %1").arg(name));
    return vars_[size_t(*it)];
}

QVariant SystemVariables::Get(const QString& name) const { return Find(name).value; }

SystemVariables::Kind SystemVariables::KindOf(const QString& name) const { return Find(name).kind; }

namespace {

QVariant Coerce(const SystemVariables::Variable& v, const QVariant& value) {
    using K = SystemVariables::Kind;
    const bool isText = value.typeId() == QMetaType::QString;
    switch (v.kind) {
    case K::Int16:
    case K::Int32: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        // 3.0 passes and is stored as the int 3, while 2.5 raises. NaN differs from its own floor
        // and raises here too; infinity is stopped by the range test below.
        if (isText || !ok || d != std::floor(d)) RaiseInvalid(QString("%1 takes a whole number").arg(v.name));
        if (d < v.minimum || d > v.maximum) RaiseInvalid(QString("%1 out of range").arg(v.name));
        return int(d);
    }
    case K::Real: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (isText || !ok || !std::isfinite(d)) RaiseInvalid(QString("%1 takes a number").arg(v.name));
        return d;
    }
    case K::Text:
        if (!isText) RaiseInvalid(QString("%1 takes a text").arg(v.name));
        return value.toString();
    case K::Point: {
        Point3 p;
        if (!ToPoint(value, p)) RaiseInvalid(QString("%1 takes a point").arg(v.name));
        return QVariant::fromValue(p);
    }
    }
    return value;
}

} // namespace

void SystemVariables::Set(const QString& name, const QVariant& value) {
    const Variable& v = Find(name);
    if (v.readOnly) Raise(err::kReadOnly, QString("System variable is read-only: %1").arg(v.name));
    QVariant canonical = Coerce(v, value);
    // Runs before the store, so a hook that raises leaves the old value in place. What it returns
    // is stored without passing Coerce again.
    if (hook_) canonical = hook_(v.name, canonical);
    vars_[size_t(index_.value(v.name))].value = canonical;
    if (listener_) listener_(v.name, canonical);
}

void SystemVariables::SetInternal(const QString& name, const QVariant& value) {
    const Variable& v = Find(name);
    const QVariant canonical = Coerce(v, value);
    // Must be worked out before the store, because v refers to the very element that is
    // overwritten next.
    const bool changed = !(v.value == canonical);
    vars_[size_t(index_.value(v.name))].value = canonical;
    if (changed && listener_) listener_(v.name, canonical);
}

// The pointers lead to the live variables, in definition order, so they show later sets as well.
std::vector<const SystemVariables::Variable*> SystemVariables::All() const {
    std::vector<const Variable*> out;
    for (const auto& v : vars_) out.push_back(&v);
    return out;
}

} // namespace cadhost
