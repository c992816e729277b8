#pragma once
// Inside the automation server: object ids and argument helpers.

#include "cadhost/automation/server.h"

#include "cadhost/engine/cadobject.h"
#include "platform/cad/errors.h"

#include <type_traits>

namespace cadserver {

namespace err = cad::err;

// Points between the wire's type and the engine's.
inline cadhost::Point3 EnginePoint(const Point3& p) { return {p.x, p.y, p.z}; }
inline Point3 WirePoint(const cadhost::Point3& p) { return {p.x, p.y, p.z}; }
inline cadhost::Point3 ArgPoint(const Variant& v) { return EnginePoint(v.ToPoint()); }
// An engine value (a point as the engine's Point3, lists of them) for the wire.
Variant EngineValue(const QVariant& v);
// A value for the wire: an engine point as the wire's, anything else as it is.
inline Variant Value(const cadhost::Point3& p) { return Variant(WirePoint(p)); }
template <class T>
requires(!std::is_same_v<std::remove_cvref_t<T>, cadhost::Point3>) Variant Value(T&& v) {
    return Variant(std::forward<T>(v));
}

} // namespace cadserver

namespace cadserver::detail {

// The client traps the engine's errors under its own copy of their numbers.
static_assert(err::kKeyNotFound == cadhost::err::kKeyNotFound && err::kDuplicateKey == cadhost::err::kDuplicateKey &&
              err::kObjectErased == cadhost::err::kObjectErased && err::kInvalidInput == cadhost::err::kInvalidInput &&
              err::kInvalidName == cadhost::err::kInvalidName && err::kInUse == cadhost::err::kInUse &&
              err::kLayerFrozen == cadhost::err::kLayerFrozen && err::kReadOnly == cadhost::err::kReadOnly &&
              err::kUnknownVariable == cadhost::err::kUnknownVariable && err::kOpenLoop == cadhost::err::kOpenLoop &&
              err::kNotApplicable == cadhost::err::kNotApplicable &&
              err::kFileNotFound == cadhost::err::kFileNotFound && err::kTooLong == cadhost::err::kTooLong);

// Engine objects: document serial in the top 16 bits, the handle below.
// Other objects: the top bit, a kind, the document serial and an index.
enum class Kind : quint64 {
    Application = 1,
    Documents,
    Document,
    Utility,
    Layers,
    Blocks,
    Linetypes,
    TextStyles,
    DimStyles,
    RegisteredApplications,
    SelectionSets,
    SelectionSet,
    Preferences,
    Profiles,
    MenuGroups,
    MenuGroup,
    PopupMenus,
    PopupMenu,
    PopupMenuItem,
    Toolbars,
    Toolbar,
    ToolbarItem,
    MenuBar
};

constexpr quint64 kSpecial = quint64(1) << 63;

inline quint64 EngineId(quint32 serial, cadhost::Handle h) { return (quint64(serial) << 48) | (h & 0xFFFFFFFFFFFFull); }
inline quint64 SpecialId(Kind k, quint32 serial = 0, quint32 index = 0) {
    return kSpecial | (quint64(k) << 40) | (quint64(serial & 0xFFFF) << 24) | (index & 0xFFFFFF);
}
inline bool IsSpecial(quint64 id) { return id & kSpecial; }
inline Kind KindOf(quint64 id) { return Kind((id >> 40) & 0x7FFFFF); }
inline quint32 SerialOf(quint64 id) { return IsSpecial(id) ? quint32((id >> 24) & 0xFFFF) : quint32(id >> 48); }
inline quint32 IndexOf(quint64 id) { return quint32(id & 0xFFFFFF); }
inline cadhost::Handle HandleOf(quint64 id) { return id & 0xFFFFFFFFFFFFull; }

[[noreturn]] void NoMember(const QString& type, const QString& member);

// One call: the member in lower case, whether it is a property let, and the
// arguments (a let's value last).
struct Call {
    QString m;
    bool put = false;
    const Arguments& a;
    QString type;

    bool Is(const char16_t* name) const { return m == QStringView(name); }
    bool Get(const char16_t* name) const { return !put && Is(name); }
    bool Let(const char16_t* name) const { return put && Is(name); }
    int Count() const { return int(a.size()); }
    const Variant& Arg(int i) const;
    bool Has(int i) const { return i < Count() && !a[size_t(i)].IsEmpty(); }
    const Variant& Value() const { return Arg(Count() - 1); }
    double D(int i) const;
    qint64 I(int i) const { return Arg(i).ToInt(); }
    int N(int i) const;
    QString S(int i) const { return Arg(i).ToString(); }
    bool B(int i) const { return Arg(i).ToBool(); }
    cadhost::Point3 P(int i) const;
    std::vector<double> Ds(int i) const { return Arg(i).ToDoubles(); }
    [[noreturn]] void Unknown() const { NoMember(type, m); }
};

} // namespace cadserver::detail

namespace cadserver {
struct AutomationServer::Impl {
    AutomationServer& s;
    quint32 serial; // document of the object called
    cadhost::Database* db; // its database (null for application-wide objects)
    AutomationServer::ClientId caller;

    ObjectRef Ref(const cadhost::DbObject& o) const;
    ObjectRef Ref(detail::Kind k, quint32 index = 0, quint32 docSerial = 0) const;
    Variant RefOrEmpty(const cadhost::DbObject* o) const { return o ? Variant(Ref(*o)) : Variant(); }
    cadhost::Entity& EntityArg(const detail::Call& c, int i) const;
    std::vector<cadhost::Entity*> EntitiesArg(const detail::Call& c, int i) const;
    Variant Entities(const std::vector<cadhost::Entity*>& list) const;

    Variant Application(detail::Call& c);
    Variant Documents(detail::Call& c);
    Variant Document(detail::Call& c);
    Variant Utility(detail::Call& c);
    Variant Table(detail::Kind k, detail::Call& c);
    Variant SelectionSets(detail::Call& c);
    Variant SelectionSet(quint32 index, detail::Call& c);
    Variant Preferences(detail::Kind k, detail::Call& c);
    Variant Menus(detail::Kind k, quint32 index, detail::Call& c);
    Variant Object(cadhost::DbObject& o, detail::Call& c);
    Variant Record(cadhost::SymbolRecord& r, detail::Call& c);
    Variant Block(cadhost::BlockRecord& b, detail::Call& c);
    Variant Entity(cadhost::Entity& e, detail::Call& c);
    Variant EntityKind(cadhost::Entity& e, detail::Call& c);
    Variant XData(cadhost::DbObject& o, detail::Call& c);
    void Zoom(const cadhost::Point3& center, double height);
};
} // namespace cadserver
