/*
 * Packs arguments for late-bound calls, unpacks array results that carry more than one value, and
 * filters host events by name. Reads, lets and method calls end in AcadObject::Get or Let, which
 * refuse a Nothing proxy before they touch the connection. The event methods go past them and
 * subscribe on the connection directly, so they need a proxy that has one.
 */
#include "platform/cad/acad.h"

#include "platform/cad/bind.h"
#include "platform/cad/errors.h"

namespace cad {

namespace {
// VB's run-time error 91, so a call on an unset proxy reaches an error handler as it would in VB.
[[noreturn]] void Nothing() { throw vb::Error(91, "Object variable or With block variable not set"); }
} // namespace

Variant AcadObject::Get(const QString& member, const Arguments& args) const {
    if (IsNothing()) Nothing();
    return conn_->Invoke(ref_.id, member, false, args);
}

void AcadObject::Let(const QString& member, const Variant& value, Arguments index) const {
    if (IsNothing()) Nothing();
    // The value goes last, after the indices: SetCoordinate(2, p) sends {2, p}. `index` is a copy,
    // so the caller's list is not changed.
    index.push_back(value);
    conn_->Invoke(ref_.id, member, true, index);
}

Variant PointArg(const Point3& p) { return Variant(p); }

Variant ObjectsArg(const std::vector<AcadEntity>& list) {
    std::vector<Variant> a;
    a.reserve(list.size());
    for (const AcadEntity& e : list) a.emplace_back(e.Ref());
    return Variant(std::move(a));
}

Variant IntsArg(const std::vector<int>& list) {
    std::vector<Variant> a;
    a.reserve(list.size());
    for (int i : list) a.emplace_back(i);
    return Variant(std::move(a));
}

Variant ValuesArg(const std::vector<Variant>& list) { return Variant(list); }

void AcadEntity::GetBoundingBox(Point3& min, Point3& max) const {
    const std::vector<Variant> box = Get("GetBoundingBox").ToArray();
    // Tested before either output is written, so a reply of the wrong size leaves min and max as
    // they were.
    if (box.size() != 2) throw vb::Error(err::kInvalidInput, "bounding box");
    min = box[0].ToPoint();
    max = box[1].ToPoint();
}

void AcadEntity::GetXData(const QString& app, std::vector<int>& types, std::vector<Variant>& values) const {
    const std::vector<Variant> r = Get("GetXData", {app}).ToArray();
    // Cleared first, so a reply that is not a pair gives two empty lists instead of an error or
    // old contents.
    types.clear();
    values.clear();
    if (r.size() != 2) return;
    for (const Variant& t : r[0].ToArray()) types.push_back(int(t.ToInt()));
    values = r[1].ToArray();
}

namespace {
Variant FilterTypes(const std::vector<int>& types) { return types.empty() ? Variant() : IntsArg(types); }
// Tests the types, not the values: without types both filter arguments go out Empty, and values
// given alone are dropped.
Variant FilterValues(const std::vector<int>& types, const std::vector<Variant>& values) {
    return types.empty() ? Variant() : Variant(values);
}
} // namespace

void AcadSelectionSet::Select(int mode, const Variant& p1, const Variant& p2, const std::vector<int>& types,
                              const std::vector<Variant>& values) const {
    Call("Select", {mode, p1, p2, FilterTypes(types), FilterValues(types, values)});
}

void AcadSelectionSet::SelectAtPoint(const Point3& p, const std::vector<int>& types,
                                     const std::vector<Variant>& values) const {
    Call("SelectAtPoint", {PointArg(p), FilterTypes(types), FilterValues(types, values)});
}

void AcadSelectionSet::SelectOnScreen(const std::vector<int>& types, const std::vector<Variant>& values) const {
    Call("SelectOnScreen", {FilterTypes(types), FilterValues(types, values)});
}

void AcadUtility::GetEntity(AcadEntity& object, Point3& pickedPoint, const QString& prompt) const {
    const std::vector<Variant> r = Get("GetEntity", {prompt}).ToArray();
    if (r.size() != 2) throw vb::Error(err::kInvalidInput, "GetEntity");
    object = AcadEntity(conn_, r[0].ToObject());
    pickedPoint = r[1].ToPoint();
}

void AcadToolbarItem::GetBitmaps(QString& small, QString& large) const {
    // A short reply is no error here: with one element, small is set and large becomes empty.
    const std::vector<Variant> r = Get("GetBitmaps").ToArray();
    small = r.size() > 0 ? r[0].ToString() : QString();
    large = r.size() > 1 ? r[1].ToString() : QString();
}

// `c` is copied, not moved, because the second argument reads it too and the order of evaluation
// is not fixed. A null connection gives a Nothing application.
AcadApplication::AcadApplication(std::shared_ptr<Connection> c) : AcadObject(c, c ? c->Application() : ObjectRef{}) {}

int AcadApplication::OnBeginOpen(std::function<void(const QString&)> h) const {
    // The lambda keeps its own copy of the handler, which must outlive this call.
    return conn_->Subscribe([h](const QString& name, const Arguments& args) {
        if (name == u"BeginOpen") h(args.empty() ? QString() : args[0].ToString());
    });
}

int AcadApplication::OnNewDrawing(std::function<void()> h) const {
    return conn_->Subscribe([h](const QString& name, const Arguments&) {
        if (name == u"NewDrawing") h();
    });
}

int AcadApplication::OnBeginQuit(std::function<void(bool&)> h) const {
    return conn_->Subscribe([h](const QString& name, const Arguments&) {
        if (name == u"BeginQuit") {
            bool cancel = false;
            h(cancel);
        }
    });
}

int AcadApplication::OnSysVarChanged(std::function<void(const QString&, const Variant&)> h) const {
    return conn_->Subscribe([h](const QString& name, const Arguments& args) {
        // The size test comes first, so args[0] and args[1] exist when they are read.
        if (name == u"SysVarChanged" && args.size() == 2) h(args[0].ToString(), args[1]);
    });
}

int AcadApplication::OnHostLost(std::function<void()> h) const {
    return conn_->Subscribe([h](const QString& name, const Arguments&) {
        if (name == u"HostLost") h();
    });
}

AcadApplication GetObject(const QString& className) { return AcadApplication(BindRunning(className)); }

} // namespace cad
