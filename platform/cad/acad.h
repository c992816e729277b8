/*
 * Turns typed C++ calls into late-bound ones and their Variant results back into numbers, texts,
 * points and further proxies. A proxy holds a shared connection and a reference (id and class
 * name) and keeps no property values, so each property read is a new call through Get. Navigation
 * starts at AcadApplication and goes through Obj and Objs to documents, tables and entities,
 * handing on the same connection. Setters are const because they change the host's object, not the
 * proxy. Events travel the other way, through subscriptions made on AcadApplication.
 */
#pragma once
// Client proxies of the drawing host's object model: the classes and
// members the CAD program calls, each a thin shell over one late-bound call
// (Connection::Invoke). Any member can also be reached by name through
// Get/Let/Call, as VB's late binding does.
//
// Points are cad::Point3 (platform/cad/point.h); arrays of doubles are std::vector<double>;
// errors are vb::Error (the engine's numbers, cad::err's, VB's 438 for a
// member the object lacks). An object whose drawing is closed or that was
// erased raises "object erased".

#include "platform/cad/connection.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace cad {

// A handle, not the data: copying a proxy shares the connection and copies the reference, so both
// copies act on the same host object. For a second entity in the drawing call AcadEntity::Copy.
class AcadObject {
public:
    // A default proxy is VB's Nothing. It has no connection, so Get, Let and Call raise error 91,
    // while IsNothing can still be asked.
    AcadObject() = default;
    AcadObject(std::shared_ptr<Connection> c, ObjectRef r) : conn_(std::move(c)), ref_(std::move(r)) {}

    // Nothing means a null connection or the id 0. It is a local test that does not ask the host:
    // the proxy of an erased entity keeps its id, so this stays false and only the next call
    // raises.
    bool IsNothing() const { return !conn_ || ref_.id == 0; }
    const ObjectRef& Ref() const { return ref_; }
    quint64 Id() const { return ref_.id; }
    // Class of the object in the host ("AcDbLine", "Document", "Layers").
    const QString& ClassName() const { return ref_.type; }
    // The proxy macro reads this to build a proxy of another class on the same connection.
    const std::shared_ptr<Connection>& connection() const { return conn_; }
    // Identity by id alone. An AcadEntity and an AcadLine on the same object are equal, and so are
    // two proxies with id 0. The connection is not compared, so use it between proxies of one
    // connection.
    bool operator==(const AcadObject& o) const { return ref_.id == o.ref_.id; }
    // Lets a proxy stand directly in an argument list. Only the reference goes into the Variant,
    // which is why Obj and Objs have to supply conn_ again when an object comes back.
    operator Variant() const { return Variant(ref_); }

    // Late binding: a property read or a method call, and a property let.
    Variant Get(const QString& member, const Arguments& args = {}) const;
    // Get under another name. Invoke is told only whether the call is a let, so a method call and
    // a property read go out alike.
    Variant Call(const QString& member, const Arguments& args = {}) const { return Get(member, args); }
    // `index` holds the arguments of an indexed property, such as the vertex number in
    // AcadLWPolyline::SetCoordinate, and stays empty for a plain one.
    void Let(const QString& member, const Variant& value, Arguments index = {}) const;

    // Re-types the same object without a host call and without looking at ClassName. A wrong T is
    // not refused here; it shows only when a member the object lacks is called. Test ClassName
    // first when the kind is not certain.
    template <class T>
    T As() const {
        return T(conn_, ref_);
    }
    // An object result as a proxy of type T.
    template <class T>
    T Obj(const QString& member, const Arguments& args = {}) const {
        return T(conn_, Get(member, args).ToObject());
    }
    // One call fetches the whole array, then each element becomes a proxy on this connection, in
    // the order of the reply. The vector is a snapshot: it does not follow later changes in the
    // host, and an empty array gives an empty vector.
    template <class T>
    std::vector<T> Objs(const QString& member, const Arguments& args = {}) const {
        std::vector<T> out;
        for (const Variant& v : Get(member, args).ToArray()) out.emplace_back(conn_, v.ToObject());
        return out;
    }

protected:
    // Shared ownership: the connection lives as long as a proxy made from it does, even after the
    // application proxy is gone.
    std::shared_ptr<Connection> conn_;
    // Set when the proxy is built; calls on the object do not refresh it.
    ObjectRef ref_;
};

// Helper for the proxies' one-line members.
#define KYKLO_CAD_PROXY(Class, Base) \
    using Base::Base;                \
    Class(const AcadObject& o) : Base(o.connection(), o.Ref()) {}

// ObjectsArg is declared before the AcadEntity class, and a reference to a vector of it needs only
// the name.
class AcadEntity;
class AcadLayer;
class AcadBlock;

// Point arrays the way the host takes them.
Variant PointArg(const Point3& p);
// The list helpers wrap each element in its own Variant and keep the order. An empty list goes out
// as an array without elements, not as Empty, so it differs from the selection filters, where no
// types means Empty.
Variant ObjectsArg(const std::vector<AcadEntity>& list);
Variant IntsArg(const std::vector<int>& list);
Variant ValuesArg(const std::vector<Variant>& list);

// What drawing entities have in common. Code that does not care about the kind can work with this
// class alone; members of one kind are reached by converting to its proxy, for instance with
// As<AcadLine>().
class AcadEntity : public AcadObject {
public:
    // Brings in the base constructors, which Obj and Objs need to build a proxy from a connection
    // and a reference. It also adds an implicit conversion from AcadObject, so `AcadLine line =
    // entity` compiles and, like As, checks nothing. A new proxy class needs both.
    KYKLO_CAD_PROXY(AcadEntity, AcadObject)
    QString ObjectName() const { return Get("ObjectName").ToString(); }
    QString TypeName() const { return Get("TypeName").ToString(); }
    QString Handle() const { return Get("Handle").ToString(); }
    QString Layer() const { return Get("Layer").ToString(); }
    void SetLayer(const QString& name) const { Let("Layer", name); }
    int Color() const { return int(Get("Color").ToInt()); }
    void SetColor(int aci) const { Let("Color", aci); }
    QString Linetype() const { return Get("Linetype").ToString(); }
    void SetLinetype(const QString& lt) const { Let("Linetype", lt); }
    double LinetypeScale() const { return Get("LinetypeScale").ToDouble(); }
    void SetLinetypeScale(double s) const { Let("LinetypeScale", s); }
    int Lineweight() const { return int(Get("Lineweight").ToInt()); }
    void SetLineweight(int lw) const { Let("Lineweight", lw); }
    bool Visible() const { return Get("Visible").ToBool(); }
    void SetVisible(bool v) const { Let("Visible", v); }
    // The proxy is not reset by Delete or Erase. It keeps its id, IsNothing still returns false,
    // and later calls on it raise, so drop it afterwards.
    void Delete() const { Call("Delete"); }
    void Erase() const { Call("Erase"); }
    // Copy and Mirror return the entity the host answers with as a proxy of its own, while this
    // proxy goes on naming the original. Keep the result if the new entity still needs a layer or
    // colour.
    AcadEntity Copy() const { return Obj<AcadEntity>("Copy"); }
    void Move(const Point3& from, const Point3& to) const { Call("Move", {PointArg(from), PointArg(to)}); }
    void Rotate(const Point3& base, double angle) const { Call("Rotate", {PointArg(base), angle}); }
    AcadEntity Mirror(const Point3& p1, const Point3& p2) const {
        return Obj<AcadEntity>("Mirror", {PointArg(p1), PointArg(p2)});
    }
    void ScaleEntity(const Point3& base, double factor) const { Call("ScaleEntity", {PointArg(base), factor}); }
    // The reply is an array even when the offset gives a single curve, so check for an empty
    // vector before taking element 0.
    std::vector<AcadEntity> Offset(double distance) const { return Objs<AcadEntity>("Offset", {distance}); }
    // Flat x, y, z list; empty when the entities do not meet.
    std::vector<double> IntersectWith(const AcadEntity& other, int extend) const {
        // Three numbers make a point: a reply of six holds two points, the second at indices 3, 4
        // and 5. Divide the size by 3 for the number of points.
        return Get("IntersectWith", {Variant(other), extend}).ToDoubles();
    }
    void GetBoundingBox(Point3& min, Point3& max) const;
    // The two lists run in parallel, types[i] telling what values[i] is, so build them together
    // and keep their lengths equal.
    void SetXData(const std::vector<int>& types, const std::vector<Variant>& values) const {
        Call("SetXData", {IntsArg(types), ValuesArg(values)});
    }
    // Both lists are replaced, not appended to, so the same vectors can be reused from entity to
    // entity.
    void GetXData(const QString& app, std::vector<int>& types, std::vector<Variant>& values) const;
    void Update() const { Call("Update"); }
};

// The property macros use one spelling for the C++ method and the host's member: KYKLO_PT(Center)
// gives Center(), which reads "Center", and SetCenter(p), which lets it. Renaming a property here
// therefore changes the name that is sent.
#define KYKLO_PT(Name)                                   \
    Point3 Name() const { return Get(#Name).ToPoint(); } \
    void Set##Name(const Point3& p) const { Let(#Name, PointArg(p)); }
// The parameter's type decides what goes out: SetRadius(5) converts 5 to a double before it is
// wrapped, so the host gets a double and not an integer.
#define KYKLO_D(Name)                                     \
    double Name() const { return Get(#Name).ToDouble(); } \
    void Set##Name(double v) const { Let(#Name, v); }
// The cast narrows the host's integer to int without a range check. A value that may need 64 bits
// should be written out by hand, as HWND is.
#define KYKLO_I(Name)                                    \
    int Name() const { return int(Get(#Name).ToInt()); } \
    void Set##Name(int v) const { Let(#Name, v); }
#define KYKLO_B(Name)                                 \
    bool Name() const { return Get(#Name).ToBool(); } \
    void Set##Name(bool v) const { Let(#Name, v); }
#define KYKLO_S(Name)                                      \
    QString Name() const { return Get(#Name).ToString(); } \
    void Set##Name(const QString& v) const { Let(#Name, v); }
// The RO forms make no setter, so SetLength on a line fails at compile time instead of in the
// host.
#define KYKLO_RO_D(Name) \
    double Name() const { return Get(#Name).ToDouble(); }
#define KYKLO_RO_PT(Name) \
    Point3 Name() const { return Get(#Name).ToPoint(); }

// The line is changed through its two end points. Angle, Length and Delta follow from them and can
// only be read.
class AcadLine : public AcadEntity {
public:
    KYKLO_CAD_PROXY(AcadLine, AcadEntity)
    KYKLO_PT(StartPoint)
    KYKLO_PT(EndPoint)
    KYKLO_RO_D(Angle)
    KYKLO_RO_D(Length)
    KYKLO_RO_PT(Delta)
};

// The opposite of a line: here the centre, radius and angles are written, and StartPoint and
// EndPoint are results. To move an end, change the angle or the radius.
class AcadArc : public AcadEntity {
public:
    KYKLO_CAD_PROXY(AcadArc, AcadEntity)
    KYKLO_PT(Center)
    KYKLO_D(Radius)
    KYKLO_D(StartAngle)
    KYKLO_D(EndAngle)
    KYKLO_RO_D(TotalAngle)
    KYKLO_RO_D(ArcLength)
    KYKLO_RO_D(Area)
    KYKLO_RO_PT(StartPoint)
    KYKLO_RO_PT(EndPoint)
};

// Radius and Diameter are two ways into one size, so set just one of them: a diameter of 10 is a
// radius of 5.
class AcadCircle : public AcadEntity {
public:
    KYKLO_CAD_PROXY(AcadCircle, AcadEntity)
    KYKLO_PT(Center)
    KYKLO_D(Radius)
    KYKLO_D(Diameter)
    KYKLO_RO_D(Circumference)
    KYKLO_RO_D(Area)
};

// Coordinates is a flat list of x, y pairs without z, so vertices (0,0), (4,0), (4,3) are the six
// numbers 0, 0, 4, 0, 4, 3. The height of the whole polyline is in Elevation. Leaders use x, y, z
// triples under the same member name, so the lists cannot be exchanged.
class AcadLWPolyline : public AcadEntity {
public:
    KYKLO_CAD_PROXY(AcadLWPolyline, AcadEntity)
    std::vector<double> Coordinates() const { return Get("Coordinates").ToDoubles(); }
    // Lets the whole list at once. To change one vertex use SetCoordinate, which sends only that
    // point.
    void SetCoordinates(const std::vector<double>& xy) const { Let("Coordinates", Variant::Doubles(xy)); }
    std::vector<double> Coordinate(int i) const { return Get("Coordinate", {i}).ToDoubles(); }
    // An indexed let: the vertex number goes in as Let's third argument but is sent ahead of the
    // point. Bulges have no such property and go through the GetBulge and SetBulge methods.
    void SetCoordinate(int i, const Point3& p) const { Let("Coordinate", PointArg(p), {i}); }
    void AddVertex(int i, const Point3& p) const { Call("AddVertex", {i, PointArg(p)}); }
    // By the usual CAD convention the bulge is the tangent of a quarter of the arc's angle: 0 is a
    // straight segment and 1 a half circle.
    double GetBulge(int i) const { return Get("GetBulge", {i}).ToDouble(); }
    void SetBulge(int i, double b) const { Call("SetBulge", {i, b}); }
    KYKLO_B(Closed)
    KYKLO_D(Elevation)
    KYKLO_D(ConstantWidth)
    KYKLO_RO_D(Length)
    KYKLO_RO_D(Area)
};

// TextBox gives half sizes around the middle: a text 8 wide and 2 high has 4 at index 2 and 1 at
// index 3, with the angle at index 4.
class AcadText : public AcadEntity {
public:
    KYKLO_CAD_PROXY(AcadText, AcadEntity)
    KYKLO_S(TextString)
    KYKLO_PT(InsertionPoint)
    KYKLO_PT(TextAlignmentPoint)
    KYKLO_I(Alignment)
    KYKLO_D(Height)
    KYKLO_D(Rotation)
    KYKLO_S(StyleName)
    KYKLO_D(ScaleFactor)
    KYKLO_D(ObliqueAngle)
    // KykloDraw: the box the text takes (middle x, y, half width, half height, angle).
    std::vector<double> TextBox() const { return Get("TextBox").ToDoubles(); }
};

// The attribute carried by one inserted block, obtained from AcadBlockReference::GetAttributes.
// Its value is the TextString inherited from AcadText, and TagString tells which attribute it is.
class AcadAttributeReference : public AcadText {
public:
    KYKLO_CAD_PROXY(AcadAttributeReference, AcadText)
    KYKLO_S(TagString)
    KYKLO_B(Invisible)
};

// The definition inside a block, made by AcadBlock::AddAttribute. It has the prompt and mode,
// which the attribute of an inserted block does not offer.
class AcadAttribute : public AcadText {
public:
    KYKLO_CAD_PROXY(AcadAttribute, AcadText)
    KYKLO_S(TagString)
    KYKLO_S(PromptString)
    KYKLO_I(Mode)
};

// Not derived from AcadText although both have TextString, Height and Rotation. It is placed by
// AttachmentPoint and Width, with no Alignment or TextAlignmentPoint, so tell the two kinds apart
// by ClassName before converting.
class AcadMText : public AcadEntity {
public:
    KYKLO_CAD_PROXY(AcadMText, AcadEntity)
    KYKLO_S(TextString)
    KYKLO_PT(InsertionPoint)
    KYKLO_D(Width)
    KYKLO_D(Height)
    KYKLO_D(Rotation)
    KYKLO_I(AttachmentPoint)
    KYKLO_S(StyleName)
};

// Built in order: AcadBlock::AddHatch makes it, AppendOuterLoop gives the boundary,
// AppendInnerLoop adds the holes, and Evaluate then works out the pattern lines. Holes need the
// outer loop to be there first.
class AcadHatch : public AcadEntity {
public:
    KYKLO_CAD_PROXY(AcadHatch, AcadEntity)
    int PatternType() const { return int(Get("PatternType").ToInt()); }
    QString PatternName() const { return Get("PatternName").ToString(); }
    // Type and name belong together and change in one call, so their getters have no setters of
    // their own.
    void SetPattern(int type, const QString& name) const { Call("SetPattern", {type, name}); }
    KYKLO_D(PatternScale)
    KYKLO_D(PatternAngle)
    KYKLO_D(PatternSpace)
    KYKLO_B(PatternDouble)
    KYKLO_B(AssociativeHatch)
    void AppendOuterLoop(const std::vector<AcadEntity>& loop) const { Call("AppendOuterLoop", {ObjectsArg(loop)}); }
    void AppendInnerLoop(const std::vector<AcadEntity>& loop) const { Call("AppendInnerLoop", {ObjectsArg(loop)}); }
    int NumberOfLoops() const { return int(Get("NumberOfLoops").ToInt()); }
    void Evaluate() const { Call("Evaluate"); }
    KYKLO_RO_D(Area)
};

// Made by AcadBlock::AddRegion. Area and Perimeter follow from its curves and have no setters.
class AcadRegion : public AcadEntity {
public:
    KYKLO_CAD_PROXY(AcadRegion, AcadEntity)
    KYKLO_RO_D(Area)
    KYKLO_RO_D(Perimeter)
};

// Coordinates are x, y, z triples: a leader from (0,0,0) to (5,5,0) is six numbers. It may have
// been made without an annotation, see AcadBlock::AddLeader.
class AcadLeader : public AcadEntity {
public:
    KYKLO_CAD_PROXY(AcadLeader, AcadEntity)
    std::vector<double> Coordinates() const { return Get("Coordinates").ToDoubles(); }
    void SetCoordinates(const std::vector<double>& xyz) const { Let("Coordinates", Variant::Doubles(xyz)); }
    KYKLO_I(Type)
    AcadEntity Annotation() const { return Obj<AcadEntity>("Annotation"); }
    KYKLO_S(StyleName)
    KYKLO_D(ArrowheadSize)
};

// One insertion of a block. Its position, rotation and scale along each axis are its own, while
// the entities it shows belong to the AcadBlock of that name.
class AcadBlockReference : public AcadEntity {
public:
    KYKLO_CAD_PROXY(AcadBlockReference, AcadEntity)
    KYKLO_S(Name)
    QString EffectiveName() const { return Get("EffectiveName").ToString(); }
    KYKLO_PT(InsertionPoint)
    KYKLO_D(XScaleFactor)
    KYKLO_D(YScaleFactor)
    KYKLO_D(ZScaleFactor)
    KYKLO_D(Rotation)
    bool HasAttributes() const { return Get("HasAttributes").ToBool(); }
    // Each element is a live proxy. Setting its TextString writes to the host at once, so the list
    // is never sent back.
    std::vector<AcadAttributeReference> GetAttributes() const { return Objs<AcadAttributeReference>("GetAttributes"); }
};

// Coordinates is a single point here, where polylines and leaders use the same name for a flat
// list of doubles.
class AcadPoint : public AcadEntity {
public:
    KYKLO_CAD_PROXY(AcadPoint, AcadEntity)
    KYKLO_PT(Coordinates)
};

// One class serves the aligned, angular, diametric and radial kinds, and the aliases after it are
// this same type. The compiler therefore lets an aligned dimension be asked for AngleVertex; it is
// the host that raises error 438 for a member the kind lacks.
class AcadDimension : public AcadEntity {
public:
    KYKLO_CAD_PROXY(AcadDimension, AcadEntity)
    KYKLO_PT(TextPosition)
    KYKLO_S(TextOverride)
    KYKLO_D(TextRotation)
    KYKLO_S(StyleName)
    KYKLO_RO_D(Measurement)
    // Aligned
    KYKLO_PT(ExtLine1Point)
    KYKLO_PT(ExtLine2Point)
    // Angular
    KYKLO_PT(AngleVertex)
    KYKLO_PT(ExtLine1EndPoint)
    KYKLO_PT(ExtLine2EndPoint)
    // Diametric and radial
    KYKLO_D(LeaderLength)
    // KykloDraw: the box the text takes (middle x, y, half width, half height, angle).
    std::vector<double> TextBox() const { return Get("TextBox").ToDoubles(); }
};
using AcadDimAligned = AcadDimension;
using AcadDim3PointAngular = AcadDimension;
using AcadDimDiametric = AcadDimension;
using AcadDimRadial = AcadDimension;

// A block definition, model space or paper space.
class AcadBlock : public AcadObject {
public:
    // Model space, paper space and named blocks share this class, so a drawing routine that takes
    // an AcadBlock works on each of them.
    KYKLO_CAD_PROXY(AcadBlock, AcadObject)
    KYKLO_S(Name)
    KYKLO_PT(Origin)
    int Count() const { return int(Get("Count").ToInt()); }
    // Item makes one host call for each element, Items one for the whole list. Items is also
    // complete before a loop starts, so entities can be deleted inside the loop without disturbing
    // it.
    AcadEntity Item(int i) const { return Obj<AcadEntity>("Item", {i}); }
    std::vector<AcadEntity> Items() const { return Objs<AcadEntity>("Items"); }
    void Delete() const { Call("Delete"); }
    QString Handle() const { return Get("Handle").ToString(); }

    // The Add methods draw into this block, whichever space is active. They take only the
    // geometry; layer, colour and linetype are set afterwards on the returned proxy.
    AcadLine AddLine(const Point3& a, const Point3& b) const {
        return Obj<AcadLine>("AddLine", {PointArg(a), PointArg(b)});
    }
    AcadArc AddArc(const Point3& c, double r, double a0, double a1) const {
        return Obj<AcadArc>("AddArc", {PointArg(c), r, a0, a1});
    }
    AcadCircle AddCircle(const Point3& c, double r) const { return Obj<AcadCircle>("AddCircle", {PointArg(c), r}); }
    // Takes the same x, y pairs as AcadLWPolyline::Coordinates. The call has no argument for
    // closing the polyline, so use SetClosed on the result.
    AcadLWPolyline AddLightWeightPolyline(const std::vector<double>& xy) const {
        return Obj<AcadLWPolyline>("AddLightWeightPolyline", {Variant::Doubles(xy)});
    }
    AcadText AddText(const QString& text, const Point3& at, double height) const {
        return Obj<AcadText>("AddText", {text, PointArg(at), height});
    }
    AcadMText AddMText(const Point3& at, double width, const QString& text) const {
        return Obj<AcadMText>("AddMText", {PointArg(at), width, text});
    }
    AcadHatch AddHatch(int patternType, const QString& name, bool associative) const {
        return Obj<AcadHatch>("AddHatch", {patternType, name, associative});
    }
    // Several closed outlines can be passed at once, so the result is a list. Do not count on
    // exactly one region.
    std::vector<AcadRegion> AddRegion(const std::vector<AcadEntity>& curves) const {
        return Objs<AcadRegion>("AddRegion", {ObjectsArg(curves)});
    }
    AcadDimension AddDimAligned(const Point3& e1, const Point3& e2, const Point3& text) const {
        return Obj<AcadDimension>("AddDimAligned", {PointArg(e1), PointArg(e2), PointArg(text)});
    }
    AcadDimension AddDimAngular(const Point3& vertex, const Point3& first, const Point3& second,
                                const Point3& text) const {
        return Obj<AcadDimension>("AddDimAngular",
                                  {PointArg(vertex), PointArg(first), PointArg(second), PointArg(text)});
    }
    // Takes both ends of a diameter, while AddDimRadial takes the centre and one point of the
    // curve. For a circle at (5,0) with radius 5 that is (0,0) and (10,0) here, but (5,0) and
    // (10,0) there.
    AcadDimension AddDimDiametric(const Point3& chord, const Point3& farChord, double leader) const {
        return Obj<AcadDimension>("AddDimDiametric", {PointArg(chord), PointArg(farChord), leader});
    }
    AcadDimension AddDimRadial(const Point3& center, const Point3& chord, double leader) const {
        return Obj<AcadDimension>("AddDimRadial", {PointArg(center), PointArg(chord), leader});
    }
    AcadLeader AddLeader(const std::vector<double>& xyz, const AcadEntity& annotation, int type) const {
        // A Nothing annotation goes out as Empty, not as a reference to object 0. Both branches
        // are written as Variant so that the conditional has one type.
        return Obj<AcadLeader>("AddLeader",
                               {Variant::Doubles(xyz), annotation.IsNothing() ? Variant() : Variant(annotation), type});
    }
    AcadBlockReference InsertBlock(const Point3& at, const QString& name, double xs, double ys, double zs,
                                   double rotation) const {
        return Obj<AcadBlockReference>("InsertBlock", {PointArg(at), name, xs, ys, zs, rotation});
    }
    // Prompt, tag and value are three texts, so two of them swapped still compile. The order is
    // the prompt before the point, then the tag and the value.
    AcadAttribute AddAttribute(double height, int mode, const QString& prompt, const Point3& at, const QString& tag,
                               const QString& value) const {
        return Obj<AcadAttribute>("AddAttribute", {height, mode, prompt, PointArg(at), tag, value});
    }
    AcadPoint AddPoint(const Point3& p) const { return Obj<AcadPoint>("AddPoint", {PointArg(p)}); }
};
using AcadModelSpace = AcadBlock;
using AcadPaperSpace = AcadBlock;

// Entities refer to a layer by text: AcadEntity::SetLayer takes its Name.
// AcadDocument::SetActiveLayer, in contrast, takes the layer's proxy.
class AcadLayer : public AcadObject {
public:
    KYKLO_CAD_PROXY(AcadLayer, AcadObject)
    KYKLO_S(Name)
    KYKLO_I(Color)
    KYKLO_S(Linetype)
    KYKLO_I(Lineweight)
    KYKLO_B(LayerOn)
    KYKLO_B(Freeze)
    KYKLO_B(Lock)
    KYKLO_B(Plottable)
    KYKLO_S(Description)
    void Delete() const { Call("Delete"); }
};

// A named record of the other tables (linetypes, styles, applications).
class AcadRecord : public AcadObject {
public:
    // Only the name has a typed member. Other properties of such a record go through the inherited
    // Get and Let.
    KYKLO_CAD_PROXY(AcadRecord, AcadObject)
    KYKLO_S(Name)
};

// The tables of a drawing: Item by name or index, Add returns the existing record.
template <class T>
class AcadTable : public AcadObject {
public:
    using AcadObject::AcadObject;
    // The same conversion the proxy macro gives, written out for the template.
    AcadTable(const AcadObject& o) : AcadObject(o.connection(), o.Ref()) {}
    int Count() const { return int(Get("Count").ToInt()); }
    // The C++ type of the argument decides the lookup: Item(3) sends a number and asks by
    // position, Item("3") sends a text and asks for the record with that name.
    T Item(int i) const { return Obj<T>("Item", {i}); }
    T Item(const QString& name) const { return Obj<T>("Item", {name}); }
    T Add(const QString& name) const { return Obj<T>("Add", {name}); }
    std::vector<T> Items() const { return Objs<T>("Items"); }
};
using AcadLayers = AcadTable<AcadLayer>;
using AcadBlocks = AcadTable<AcadBlock>;
using AcadTextStyles = AcadTable<AcadRecord>;
using AcadDimStyles = AcadTable<AcadRecord>;
using AcadRegisteredApplications = AcadTable<AcadRecord>;

// Inherits the table's constructors, so Obj can build it like the other tables.
class AcadLineTypes : public AcadTable<AcadRecord> {
public:
    using AcadTable<AcadRecord>::AcadTable;
    // Returns no record. After loading, get the linetype with Item(name).
    void Load(const QString& name, const QString& file) const { Call("Load", {name, file}); }
};

// Filled in two ways: the Select methods let the host choose entities, by area, point or user
// pick, and AddItems puts in entities the program already holds. Both change the set in the host,
// so read Count or Items afterwards.
class AcadSelectionSet : public AcadObject {
public:
    KYKLO_CAD_PROXY(AcadSelectionSet, AcadObject)
    QString Name() const { return Get("Name").ToString(); }
    int Count() const { return int(Get("Count").ToInt()); }
    AcadEntity Item(int i) const { return Obj<AcadEntity>("Item", {i}); }
    std::vector<AcadEntity> Items() const { return Objs<AcadEntity>("Items"); }
    // The points default to Empty for modes that need no corners. `types` and `values` are a
    // parallel filter, and the filter is sent only when `types` is not empty.
    void Select(int mode, const Variant& p1 = {}, const Variant& p2 = {}, const std::vector<int>& types = {},
                const std::vector<Variant>& values = {}) const;
    void SelectAtPoint(const Point3& p, const std::vector<int>& types = {},
                       const std::vector<Variant>& values = {}) const;
    void SelectOnScreen(const std::vector<int>& types = {}, const std::vector<Variant>& values = {}) const;
    void AddItems(const std::vector<AcadEntity>& items) const { Call("AddItems", {ObjectsArg(items)}); }
    void RemoveItems(const std::vector<AcadEntity>& items) const { Call("RemoveItems", {ObjectsArg(items)}); }
    void Clear() const { Call("Clear"); }
    // Three different endings: in this object model Clear empties the set, Erase erases the
    // entities in it from the drawing, and Delete removes the set but leaves the entities.
    void Erase() const { Call("Erase"); }
    void Delete() const { Call("Delete"); }
};

// Not an AcadTable, so do not assume that Add with a name in use returns the existing set, as Add
// of the tables does.
class AcadSelectionSets : public AcadObject {
public:
    KYKLO_CAD_PROXY(AcadSelectionSets, AcadObject)
    int Count() const { return int(Get("Count").ToInt()); }
    AcadSelectionSet Item(int i) const { return Obj<AcadSelectionSet>("Item", {i}); }
    AcadSelectionSet Item(const QString& name) const { return Obj<AcadSelectionSet>("Item", {name}); }
    AcadSelectionSet Add(const QString& name) const { return Obj<AcadSelectionSet>("Add", {name}); }
};

class AcadUtility : public AcadObject {
public:
    // The geometry helpers are host calls like the rest, so a loop over many points pays for one
    // call per point.
    KYKLO_CAD_PROXY(AcadUtility, AcadObject)
    Point3 PolarPoint(const Point3& p, double angle, double distance) const {
        return Get("PolarPoint", {PointArg(p), angle, distance}).ToPoint();
    }
    // The order of the points counts: swapping a and b turns the direction by half a turn.
    double AngleFromXAxis(const Point3& a, const Point3& b) const {
        return Get("AngleFromXAxis", {PointArg(a), PointArg(b)}).ToDouble();
    }
    // Picks: `base` Empty for none. Raise err::kUserCancel, err::kNoAnswer
    // or err::kHostLost, each its own.
    Point3 GetPoint(const Variant& base = {}, const QString& prompt = QString()) const {
        return Get("GetPoint", {base, prompt}).ToPoint();
    }
    double GetDistance(const Variant& base = {}, const QString& prompt = QString()) const {
        return Get("GetDistance", {base, prompt}).ToDouble();
    }
    double GetAngle(const Variant& base = {}, const QString& prompt = QString()) const {
        return Get("GetAngle", {base, prompt}).ToDouble();
    }
    // A cancelled pick raises before either output is written, so object and pickedPoint keep
    // their former values.
    void GetEntity(AcadEntity& object, Point3& pickedPoint, const QString& prompt = QString()) const;
    void Prompt(const QString& text) const { Call("Prompt", {text}); }
    // Prepared answers (see pickqueue.h for the lines).
    void QueueAnswers(const QString& script) const { Call("QueueAnswers", {script}); }
    int AnswerCount() const { return int(Get("AnswerCount").ToInt()); }
    void ClearAnswers() const { Call("ClearAnswers"); }
};

class AcadDocument;
class AcadApplication;

// Index and Type have no setters: an item's place is given to AddMenuItem or AddSeparator when it
// is made.
class AcadPopupMenuItem : public AcadObject {
public:
    KYKLO_CAD_PROXY(AcadPopupMenuItem, AcadObject)
    KYKLO_S(Label)
    KYKLO_S(Macro)
    KYKLO_B(Enable)
    KYKLO_B(Check)
    int Index() const { return int(Get("Index").ToInt()); }
    int Type() const { return int(Get("Type").ToInt()); }
    void Delete() const { Call("Delete"); }
};

class AcadPopupMenu : public AcadObject {
public:
    KYKLO_CAD_PROXY(AcadPopupMenu, AcadObject)
    QString Name() const { return Get("Name").ToString(); }
    int Count() const { return int(Get("Count").ToInt()); }
    AcadPopupMenuItem Item(int i) const { return Obj<AcadPopupMenuItem>("Item", {i}); }
    // `index` is a Variant and is passed on as it is, so the caller chooses whether to send a
    // number, a text or Empty.
    AcadPopupMenuItem AddMenuItem(const Variant& index, const QString& label, const QString& macro) const {
        return Obj<AcadPopupMenuItem>("AddMenuItem", {index, label, macro});
    }
    AcadPopupMenuItem AddSeparator(const Variant& index) const {
        return Obj<AcadPopupMenuItem>("AddSeparator", {index});
    }
    // Being on the menu bar is a separate state of a menu: it is entered and left with these two
    // calls, and OnMenuBar reports it.
    void InsertInMenuBar(const Variant& index) const { Call("InsertInMenuBar", {index}); }
    void RemoveFromMenuBar() const { Call("RemoveFromMenuBar"); }
    bool OnMenuBar() const { return Get("OnMenuBar").ToBool(); }
};

// Serves two collections: the menus of a group, from AcadMenuGroup::Menus, and those of
// AcadApplication::MenuBar. AcadMenuBar is only an alias, so the compiler does not tell them
// apart.
class AcadPopupMenus : public AcadObject {
public:
    KYKLO_CAD_PROXY(AcadPopupMenus, AcadObject)
    int Count() const { return int(Get("Count").ToInt()); }
    AcadPopupMenu Item(const Variant& index) const { return Obj<AcadPopupMenu>("Item", {index}); }
    AcadPopupMenu Add(const QString& name) const { return Obj<AcadPopupMenu>("Add", {name}); }
};
using AcadMenuBar = AcadPopupMenus;

class AcadToolbarItem : public AcadObject {
public:
    KYKLO_CAD_PROXY(AcadToolbarItem, AcadObject)
    KYKLO_S(Name)
    KYKLO_S(HelpString)
    KYKLO_S(Macro)
    int Index() const { return int(Get("Index").ToInt()); }
    int Type() const { return int(Get("Type").ToInt()); }
    // Both bitmaps go in one call. To change only one, read the pair with GetBitmaps and pass the
    // other back.
    void SetBitmaps(const QString& small, const QString& large) const { Call("SetBitmaps", {small, large}); }
    void GetBitmaps(QString& small, QString& large) const;
    void Delete() const { Call("Delete"); }
};

class AcadToolbar : public AcadObject {
public:
    KYKLO_CAD_PROXY(AcadToolbar, AcadObject)
    QString Name() const { return Get("Name").ToString(); }
    int Count() const { return int(Get("Count").ToInt()); }
    AcadToolbarItem Item(int i) const { return Obj<AcadToolbarItem>("Item", {i}); }
    // Name, help and macro are three texts in a row, so a wrong order still compiles. Bitmaps are
    // not part of the call; set them on the returned item.
    AcadToolbarItem AddToolbarButton(const Variant& index, const QString& name, const QString& help,
                                     const QString& macro, bool flyout = false) const {
        return Obj<AcadToolbarItem>("AddToolbarButton", {index, name, help, macro, flyout});
    }
    AcadToolbarItem AddSeparator(const Variant& index) const { return Obj<AcadToolbarItem>("AddSeparator", {index}); }
    KYKLO_B(Visible)
    KYKLO_I(Left)
    KYKLO_I(Top)
    int DockStatus() const { return int(Get("DockStatus").ToInt()); }
    // DockStatus has no setter; the state changes through Dock and Float.
    void Dock(int side) const { Call("Dock", {side}); }
    // Top comes before left, and since the arguments are all ints, a swap compiles.
    void Float(int top, int left, int rows) const { Call("Float", {top, left, rows}); }
    void Delete() const { Call("Delete"); }
};

class AcadToolbars : public AcadObject {
public:
    KYKLO_CAD_PROXY(AcadToolbars, AcadObject)
    int Count() const { return int(Get("Count").ToInt()); }
    AcadToolbar Item(const Variant& index) const { return Obj<AcadToolbar>("Item", {index}); }
    AcadToolbar Add(const QString& name) const { return Obj<AcadToolbar>("Add", {name}); }
};

// The way to the user interface: AcadApplication::MenuGroups, then Item for a group, then Menus or
// Toolbars. New menus and toolbars are added to the collections of a group.
class AcadMenuGroup : public AcadObject {
public:
    KYKLO_CAD_PROXY(AcadMenuGroup, AcadObject)
    QString Name() const { return Get("Name").ToString(); }
    AcadPopupMenus Menus() const { return Obj<AcadPopupMenus>("Menus"); }
    AcadToolbars Toolbars() const { return Obj<AcadToolbars>("Toolbars"); }
};

class AcadMenuGroups : public AcadObject {
public:
    KYKLO_CAD_PROXY(AcadMenuGroups, AcadObject)
    int Count() const { return int(Get("Count").ToInt()); }
    AcadMenuGroup Item(const Variant& index) const { return Obj<AcadMenuGroup>("Item", {index}); }
};

// The active profile is read and switched by its name, there is no proxy for a single profile.
class AcadPreferencesProfiles : public AcadObject {
public:
    KYKLO_CAD_PROXY(AcadPreferencesProfiles, AcadObject)
    KYKLO_S(ActiveProfile)
};

class AcadPreferences : public AcadObject {
public:
    KYKLO_CAD_PROXY(AcadPreferences, AcadObject)
    AcadPreferencesProfiles Profiles() const { return Obj<AcadPreferencesProfiles>("Profiles"); }
};

// A drawing and the root of its contents. Spaces, tables, selection sets and Utility are fetched
// by a host call at each access, so keep the proxy in a local variable when adding many entities.
class AcadDocument : public AcadObject {
public:
    KYKLO_CAD_PROXY(AcadDocument, AcadObject)
    QString Name() const { return Get("Name").ToString(); }
    QString FullName() const { return Get("FullName").ToString(); }
    QString Path() const { return Get("Path").ToString(); }
    AcadBlock ModelSpace() const { return Obj<AcadBlock>("ModelSpace"); }
    AcadBlock PaperSpace() const { return Obj<AcadBlock>("PaperSpace"); }
    AcadBlocks Blocks() const { return Obj<AcadBlocks>("Blocks"); }
    AcadLayers Layers() const { return Obj<AcadLayers>("Layers"); }
    AcadLineTypes Linetypes() const { return Obj<AcadLineTypes>("Linetypes"); }
    AcadTextStyles TextStyles() const { return Obj<AcadTextStyles>("TextStyles"); }
    AcadDimStyles DimStyles() const { return Obj<AcadDimStyles>("DimStyles"); }
    AcadRegisteredApplications RegisteredApplications() const {
        return Obj<AcadRegisteredApplications>("RegisteredApplications");
    }
    AcadLayer ActiveLayer() const { return Obj<AcadLayer>("ActiveLayer"); }
    // Sends the layer's reference, not its name. With only a name at hand, get the proxy first:
    // SetActiveLayer(Layers().Item(name)).
    void SetActiveLayer(const AcadLayer& l) const { Let("ActiveLayer", Variant(l)); }
    AcadRecord ActiveTextStyle() const { return Obj<AcadRecord>("ActiveTextStyle"); }
    void SetActiveTextStyle(const AcadRecord& r) const { Let("ActiveTextStyle", Variant(r)); }
    AcadRecord ActiveDimStyle() const { return Obj<AcadRecord>("ActiveDimStyle"); }
    void SetActiveDimStyle(const AcadRecord& r) const { Let("ActiveDimStyle", Variant(r)); }
    AcadRecord ActiveLinetype() const { return Obj<AcadRecord>("ActiveLinetype"); }
    void SetActiveLinetype(const AcadRecord& r) const { Let("ActiveLinetype", Variant(r)); }
    AcadUtility Utility() const { return Obj<AcadUtility>("Utility"); }
    AcadSelectionSets SelectionSets() const { return Obj<AcadSelectionSets>("SelectionSets"); }
    // Stays a Variant because the type depends on the variable asked for; the caller converts it.
    Variant GetVariable(const QString& name) const { return Get("GetVariable", {name}); }
    // A method with two arguments, not a let, so it goes through Call with the name first and the
    // value second.
    void SetVariable(const QString& name, const Variant& value) const { Call("SetVariable", {name, value}); }
    void SendCommand(const QString& text) const { Call("SendCommand", {text}); }
    void Regen(int which) const { Call("Regen", {which}); }
    // A handle can name an entity, a layer or another object, so the result is the plain base
    // class. Look at ClassName, then convert with As.
    AcadObject HandleToObject(const QString& handle) const { return Obj<AcadObject>("HandleToObject", {handle}); }
    void Save() const { Call("Save"); }
    void SaveAs(const QString& path) const { Call("SaveAs", {path}); }
    void Activate() const { Call("Activate"); }
    // Proxies taken from this drawing are not reset. They keep their ids, so IsNothing does not
    // show that the drawing is closed.
    void Close() const { Call("Close"); }
    AcadApplication Application() const;
};

class AcadDocuments : public AcadObject {
public:
    KYKLO_CAD_PROXY(AcadDocuments, AcadObject)
    int Count() const { return int(Get("Count").ToInt()); }
    AcadDocument Item(int i) const { return Obj<AcadDocument>("Item", {i}); }
    AcadDocument Add(const QString& templatePath = QString()) const {
        // An empty path is sent as Empty, meaning no template was given, rather than as a text
        // without characters.
        return Obj<AcadDocument>("Add", {templatePath.isEmpty() ? Variant() : Variant(templatePath)});
    }
    AcadDocument Open(const QString& path) const { return Obj<AcadDocument>("Open", {path}); }
};

// The application, and its events. Handlers run from ProcessEvents or the
// Qt event loop, never inside a call.
class AcadApplication : public AcadObject {
public:
    KYKLO_CAD_PROXY(AcadApplication, AcadObject)
    // The application of a connection.
    explicit AcadApplication(std::shared_ptr<Connection> c);

    AcadDocument ActiveDocument() const { return Obj<AcadDocument>("ActiveDocument"); }
    // Needs a proxy from this connection, since only the reference is sent.
    void SetActiveDocument(const AcadDocument& d) const { Let("ActiveDocument", Variant(d)); }
    AcadDocuments Documents() const { return Obj<AcadDocuments>("Documents"); }
    QString Name() const { return Get("Name").ToString(); }
    QString Path() const { return Get("Path").ToString(); }
    KYKLO_S(Caption)
    KYKLO_B(Visible)
    KYKLO_I(WindowState)
    // Opaque handle of the main window (0 without one).
    qint64 HWND() const { return Get("HWND").ToInt(); }
    // The main window on the desktop, frame included (screen pixels).
    int WindowLeft() const { return int(Get("WindowLeft").ToInt()); }
    int WindowTop() const { return int(Get("WindowTop").ToInt()); }
    int Width() const { return int(Get("Width").ToInt()); }
    int Height() const { return int(Get("Height").ToInt()); }
    KYKLO_B(MainWindowEnabled)
    KYKLO_B(Topmost)
    void Activate() const { Call("Activate"); }
    void ZoomCenter(const Point3& center, double magnify) const { Call("ZoomCenter", {PointArg(center), magnify}); }
    void ZoomExtents() const { Call("ZoomExtents"); }
    void ZoomAll() const { Call("ZoomAll"); }
    void ZoomWindow(const Point3& a, const Point3& b) const { Call("ZoomWindow", {PointArg(a), PointArg(b)}); }
    AcadMenuGroups MenuGroups() const { return Obj<AcadMenuGroups>("MenuGroups"); }
    AcadMenuBar MenuBar() const { return Obj<AcadMenuBar>("MenuBar"); }
    AcadPreferences Preferences() const { return Obj<AcadPreferences>("Preferences"); }
    void Update() const { Call("Update"); }

    // Events. Each returns a subscription id for Unsubscribe.
    int OnBeginOpen(std::function<void(const QString& fileName)> h) const;
    // The subscription holds a copy of the handler, and destroying this proxy does not end it.
    // Objects a lambda captures by reference must live until Unsubscribe is called with the
    // returned id.
    int OnNewDrawing(std::function<void()> h) const;
    // The cancel flag is not honoured: the host closes anyway.
    int OnBeginQuit(std::function<void(bool& cancel)> h) const;
    // Changes are not sorted by variable, so the handler has to test `name` itself.
    int OnSysVarChanged(std::function<void(const QString& name, const Variant& value)> h) const;
    // The host went away (closed after BeginQuit, or crashed): told once, by the client itself.
    int OnHostLost(std::function<void()> h) const;
    // Goes to conn_ directly, as the On methods and event calls do, so no error 91 stands in front
    // of it. Call these only on an application that is not Nothing.
    void Unsubscribe(int id) const { conn_->Unsubscribe(id); }
    // Delivers the events received so far; waits up to `ms` for one.
    void ProcessEvents() const { conn_->ProcessEvents(); }
    bool WaitForEvents(int ms) const { return conn_->WaitForEvents(ms); }
    // Tests conn_ first, so a Nothing application is simply not connected. Use this rather than
    // IsNothing to learn whether the host is still there, since the id outlives the host.
    bool Connected() const { return conn_ && conn_->Connected(); }
};

// Defined here because AcadApplication is still incomplete inside AcadDocument. The application
// comes from the connection, not from a call on the document, and a document without a connection
// gives a Nothing application.
inline AcadApplication AcadDocument::Application() const { return AcadApplication(conn_); }

// The running KykloDraw (or another registered class): VB's GetObject.
AcadApplication GetObject(const QString& className);
// A client over an in-process server: cadhost/automation/loopback.h.

} // namespace cad
