/*
 * Builds a drawing in memory through a fixed series of engine calls, and turns a drawing into
 * plain text, so two drawings can be compared as strings. The builder fills the tables first, then
 * model space, because entities name layers, styles and blocks that must already exist. The
 * describer walks the tables, then each block, and hands every entity to one function that prints
 * the shared properties, the geometry of its kind and its extended data. Handles are printed too,
 * so the order of creation shows in the text.
 */
#include "testdrawing.h"

#include "cadhost/dxf/drawingcommon.h"

#include <QStringList>

#include <cmath>

using namespace cadhost;

// The vector is built on the first call and lives until the program ends, so callers may keep the
// reference. The off layer and the frozen layer that MakeTestDrawing adds itself are not listed
// here.
const std::vector<TestLayer>& TestDrawingLayers() {
    static const std::vector<TestLayer> layers = {{"KYKLO_CAD_ASSI", 1},     {"KYKLO_CAD_CORDOLI", 41},
                                                  {"KYKLO_CAD_TESTI", 5},    {"KYKLO_CAD_QUOTE", 3},
                                                  {"KYKLO_CAD_RETINI", 180}, {"KYKLO_CAD_SEGNALI", 6}};
    return layers;
}

// The caller owns the result. Handles are given out in the order of the calls below, so moving a
// call changes the handles, and with them the text of DescribeDrawing.
std::unique_ptr<Database> MakeTestDrawing() {
    auto db = std::make_unique<Database>();
    for (const TestLayer& l : TestDrawingLayers()) db->Layers().Add(QString::fromLatin1(l.name)).SetColor(l.color);
    Layer& hidden = db->Layers().Add(QStringLiteral("KYKLO_CAD_SPENTO"));
    hidden.SetColor(2);
    hidden.SetLayerOn(false);
    Layer& frozen = db->Layers().Add(QStringLiteral("KYKLO_CAD_GELATO"));
    frozen.SetColor(4);
    frozen.SetFreeze(true);
    frozen.SetLock(true);
    // The linetype must be in the table before the layer names it. LoadLinetype raises when the
    // name is already there, so it can run once per drawing.
    db->LoadLinetype(QStringLiteral("DASHED"));
    // Item raises on an unknown name, whereas Add would quietly create a new layer.
    db->Layers().Item(QStringLiteral("KYKLO_CAD_ASSI")).SetLinetype(QStringLiteral("DASHED"));
    TextStyle& style = db->TextStyles().Add(QStringLiteral("KykloCAD"));
    style.SetFontFile(QStringLiteral("arial.ttf"));
    style.SetWidth(0.9);
    DimStyle& dims = db->DimStyles().Add(QStringLiteral("KykloQuote"));
    dims.SetTextHeight(1.5);
    dims.SetArrowSize(1.0);
    dims.SetDecimals(2);
    db->SetVariable(QStringLiteral("USERI1"), 4);
    db->SetVariable(QStringLiteral("MEASUREMENT"), 1);

    BlockRecord& ms = db->ModelSpace();
    // Sets the layer and hands the entity back, so that a call can be chained. It returns the base
    // type, so entities that need setters of their own kind are kept in typed references. Those
    // stay valid while more entities are added, because the database holds each object through its
    // own pointer.
    auto on = [&](Entity& e, const char* layer) -> Entity& {
        e.SetLayer(QString::fromLatin1(layer));
        return e;
    };

    // Ring and legs.
    on(ms.AddCircle({0, 0}, 30), "KYKLO_CAD_CORDOLI");
    on(ms.AddCircle({0, 0}, 22), "KYKLO_CAD_CORDOLI");
    on(ms.AddLine({-60, 0}, {60, 0}), "KYKLO_CAD_ASSI");
    Entity& axis = on(ms.AddLine({0, -60}, {0, 60}), "KYKLO_CAD_ASSI");
    // Codes and values pair up by position, seven of each. The second 1001 starts a second record:
    // the first application gets four items, the other one. The snowman lies outside code page
    // 1252 and counts as seven characters, so that string measures 13 + 7 = 20.
    axis.SetXData({1001, 1000, 1040, 1070, 1010, 1001, 1000},
                  {QStringLiteral("KykloCAD - Progetto"), QString::fromUtf8("Ramo 1 città ☃"), 4.5, 3,
                   QVariant::fromValue(Point3(1, 2, 0)), QStringLiteral("KykloCAD"), QStringLiteral("ASSE")});
    on(ms.AddArc({0, 0}, 40, 0.25, 1.3), "KYKLO_CAD_CORDOLI");
    // The flat list holds x,y pairs: eight numbers give four vertices, a square of side 20.
    LWPolyline& island = ms.AddLightWeightPolyline({35, -10, 55, -10, 55, 10, 35, 10});
    island.SetClosed(true);
    // A bulge belongs to the segment that starts at its vertex, and its arc rises by the bulge
    // times half the chord. Segment 1 runs from (55,-10) to (55,10) and swells outward by 0.5 * 10
    // = 5. Segment 3 is the closing one, so it exists only because the polyline is closed; its
    // negative bulge bends 3 units inward.
    island.SetBulge(1, 0.5);
    island.SetBulge(3, -0.3);
    on(island, "KYKLO_CAD_CORDOLI");
    on(ms.AddPoint({-50, -50}), "KYKLO_CAD_ASSI");

    // Texts.
    Text& title = ms.AddText(QString::fromUtf8("Rotatoria via Roma – città"), {-55, 50}, 3);
    on(title, "KYKLO_CAD_TESTI");
    title.SetStyleName(QStringLiteral("KykloCAD"));
    Text& centred = ms.AddText(QStringLiteral("CENTRO"), {0, 0}, 2.5);
    centred.SetAlignment(acAlignmentMiddleCenter);
    centred.SetTextAlignmentPoint({0, 0});
    on(centred, "KYKLO_CAD_TESTI");
    Text& left = ms.AddText(QStringLiteral("Ramo 1"), {-58, 5}, 2);
    left.SetAlignment(acAlignmentMiddleLeft);
    left.SetTextAlignmentPoint({-58, 5});
    left.SetRotation(0.1);
    on(left, "KYKLO_CAD_TESTI");
    Text& right = ms.AddText(QStringLiteral("Ramo 2"), {58, 5}, 2);
    right.SetAlignment(acAlignmentMiddleRight);
    right.SetTextAlignmentPoint({58, 5});
    on(right, "KYKLO_CAD_TESTI");
    // The doubled backslash leaves \P in the string, the MText code for a new paragraph.
    on(ms.AddMText({-55, -40}, 40, QStringLiteral("Note:\\Pdiametro esterno 60 m")), "KYKLO_CAD_TESTI");

    // Hatches: a solid ring between two circles, the island in ANSI31, a
    // square in AR-HBONE.
    Circle& outer = ms.AddCircle({-35, 35}, 8);
    Circle& inner = ms.AddCircle({-35, 35}, 4);
    on(outer, "KYKLO_CAD_RETINI");
    on(inner, "KYKLO_CAD_RETINI");
    // The loops refer to the two circles, so these are made first, and Evaluate comes after both
    // loops are appended. Between radius 8 and radius 4 the ring covers 64π - 16π, about 150.8.
    Hatch& ring = ms.AddHatch(acHatchPatternTypePreDefined, QStringLiteral("SOLID"), true);
    ring.AppendOuterLoop({&outer});
    ring.AppendInnerLoop({&inner});
    ring.Evaluate();
    on(ring, "KYKLO_CAD_RETINI");
    Hatch& lines = ms.AddHatch(acHatchPatternTypeUserDefined, QStringLiteral("ANSI31"), false);
    // The boundary is the island drawn above, so this hatch has curved edges as well as straight
    // ones.
    lines.AppendOuterLoop({&island});
    lines.SetPatternScale(0.5);
    lines.Evaluate();
    on(lines, "KYKLO_CAD_RETINI");
    // The outline is 20 wide and 15 high.
    LWPolyline& square = ms.AddLightWeightPolyline({20, 35, 40, 35, 40, 50, 20, 50});
    square.SetClosed(true);
    on(square, "KYKLO_CAD_RETINI");
    Hatch& bone = ms.AddHatch(acHatchPatternTypePreDefined, QStringLiteral("AR-HBONE"), false);
    bone.AppendOuterLoop({&square});
    bone.SetPatternScale(0.02);
    bone.SetPatternAngle(0.5);
    bone.Evaluate();
    on(bone, "KYKLO_CAD_RETINI");

    // A region from a closed polyline.
    LWPolyline& tri = ms.AddLightWeightPolyline({-20, -50, -5, -50, -12, -38});
    tri.SetClosed(true);
    on(tri, "KYKLO_CAD_CORDOLI");
    // AddRegion returns a list, so the layer is set on each region it made.
    for (Region* r : ms.AddRegion({&tri})) on(*r, "KYKLO_CAD_CORDOLI");

    // A block with an attribute, referenced with a value, and a leader to it.
    BlockRecord& sign = db->Blocks().Add(QStringLiteral("SEGNALE"));
    sign.SetOrigin({0, 0});
    // By AutoCAD's rules, block content on layer 0 takes the layer of the reference, and a
    // by-block colour takes the colour of the reference.
    on(sign.AddCircle({0, 0}, 2), "0").SetColor(kColorByBlock);
    on(sign.AddLine({-1.4, -1.4}, {1.4, 1.4}), "0");
    // In order: height, mode, prompt, position, tag and default value.
    on(sign.AddAttribute(1, 0, QStringLiteral("Numero"), {2.5, 0}, QStringLiteral("NUMERO"), QStringLiteral("1")), "0");
    BlockReference& ref = ms.InsertBlock({45, -35}, QStringLiteral("SEGNALE"), 1.5, 1.5, 1, 0.3);
    on(ref, "KYKLO_CAD_SEGNALI");
    // The reference now holds 7 while the definition keeps 1, so the two can be told apart in the
    // description.
    for (AttributeReference* a : ref.GetAttributes()) a->SetTextString(QStringLiteral("7"));
    // Leader points come as x,y,z triples, unlike the pairs of a polyline: nine numbers give three
    // vertices. The block reference is passed as the leader's annotation and must exist by now.
    Leader& leader = ms.AddLeader({30, -50, 0, 38, -50, 0, 43, -37, 0}, &ref, acLineWithArrow);
    leader.SetArrowheadSize(1.2);
    on(leader, "KYKLO_CAD_SEGNALI");

    // The four dimension kinds.
    DimAligned& da = ms.AddDimAligned({-30, -60}, {30, -60}, {0, -66});
    da.SetStyleName(QStringLiteral("KykloQuote"));
    on(da, "KYKLO_CAD_QUOTE");
    // The vertex comes first, then the two end points and the text position. The sides lie along
    // the axes, so the angle is a right one.
    DimAngular& dg = ms.AddDimAngular({0, 0}, {50, 0}, {0, 50}, {30, 30});
    dg.SetStyleName(QStringLiteral("KykloQuote"));
    on(dg, "KYKLO_CAD_QUOTE");
    DimDiametric& dd = ms.AddDimDiametric({-22, 0}, {22, 0}, 0);
    dd.SetStyleName(QStringLiteral("KykloQuote"));
    on(dd, "KYKLO_CAD_QUOTE");
    // 21.2132 is 30 / √2, so the second point lies on the circle of radius 30 and the measured
    // radius is 30.
    DimRadial& dr = ms.AddDimRadial({0, 0}, {21.2132, -21.2132}, -1);
    dr.SetStyleName(QStringLiteral("KykloQuote"));
    on(dr, "KYKLO_CAD_QUOTE");

    // Hidden: on a layer that is off, on one that is frozen.
    on(ms.AddLine({-60, 60}, {60, 60}), "KYKLO_CAD_SPENTO");
    on(ms.AddLine({-60, -70}, {60, -70}), "KYKLO_CAD_GELATO");
    return db;
}

namespace {

// Rounds away noise that would make equal drawings read differently. Anything closer to zero than
// 5e-10 prints as 0, so -1e-12 and negative zero give the same text, and ten significant digits
// turn 0.1 + 0.2 into 0.3.
QString Num(double v) {
    if (std::fabs(v) < 5e-10) v = 0;
    return QString::number(v, 'g', 10);
}
QString Pt(const Point3& p) { return QStringLiteral("(%1 %2 %3)").arg(Num(p.x), Num(p.y), Num(p.z)); }

// The empty name asks for the records of all applications. The code decides how a value prints:
// points through Pt, reals through Num, the rest as plain text. The second record of the axis in
// MakeTestDrawing reads 1001=KykloCAD,1000=ASSE.
QString XDataText(const DbObject& o) {
    QStringList out;
    for (const XDataItem& it : o.GetXData(QString())) {
        QString v = it.value.canConvert<Point3>() && it.code >= 1010 && it.code <= 1013 ? Pt(it.value.value<Point3>())
                    : it.code >= 1040 && it.code <= 1042                                ? Num(it.value.toDouble())
                                                                                        : it.value.toString();
        out << QStringLiteral("%1=%2").arg(it.code).arg(v);
    }
    return out.join(QLatin1Char(','));
}

// Serves texts, attributes and attribute definitions, which share this base. The alignment point
// is printed only for a nonzero alignment; otherwise its place stays empty.
QString TextOf(const TextBase& t) {
    return QStringLiteral("'%1' %2 h%3 r%4 w%5 o%6 a%7 %8 %9")
        .arg(t.TextString(), Pt(t.InsertionPoint()), Num(t.Height()), Num(t.Rotation()), Num(t.ScaleFactor()),
             Num(t.ObliqueAngle()))
        .arg(t.Alignment())
        .arg(t.Alignment() ? Pt(t.TextAlignmentPoint()) : QString(), t.StyleName());
}

// The letter gives the kind of edge: S, A or C. An arc that runs backwards gets a final r, without
// which it would read the same as a forward arc with equal angles.
QString CurveText(const Curve& c) {
    switch (c.type) {
    case Curve::Type::Segment: return QStringLiteral("S%1%2").arg(Pt(c.p0), Pt(c.p1));
    case Curve::Type::Arc:
        return QStringLiteral("A%1 %2 %3 %4%5")
            .arg(Pt(c.center), Num(c.radius), Num(c.a0), Num(c.a1), c.reversed ? "r" : "");
    case Curve::Type::Circle: return QStringLiteral("C%1 %2").arg(Pt(c.center), Num(c.radius));
    }
    return {};
}

// Prints the common properties, then the part that depends on the kind, then extended data if
// there is any. A kind without a case below would show just the common part, so a new entity kind
// needs its own case. The casts rely on Type() agreeing with the real class.
QString EntityText(const Entity& e) {
    QString s = QStringLiteral("%1 %2 L=%3 c%4 lt=%5 lw%6 lts%7 v%8")
                    .arg(e.DxfName(), e.HandleString(), e.Layer())
                    .arg(e.Color())
                    .arg(e.Linetype())
                    .arg(e.Lineweight())
                    .arg(Num(e.LinetypeScale()))
                    .arg(e.Visible());
    switch (e.Type()) {
    case EntityType::Line: {
        auto& l = static_cast<const Line&>(e);
        s += Pt(l.StartPoint()) + Pt(l.EndPoint());
        break;
    }
    case EntityType::Arc: {
        auto& a = static_cast<const Arc&>(e);
        s += Pt(a.Center()) + Num(a.Radius()) + " " + Num(a.StartAngle()) + " " + Num(a.EndAngle());
        break;
    }
    case EntityType::Circle: {
        auto& c = static_cast<const Circle&>(e);
        s += Pt(c.Center()) + Num(c.Radius());
        break;
    }
    case EntityType::LWPolyline: {
        auto& p = static_cast<const LWPolyline&>(e);
        for (int i = 0; i < p.NumberOfVertices(); ++i) s += Pt(p.Coordinate(i)) + "b" + Num(p.GetBulge(i));
        s += p.Closed() ? " closed" : " open";
        break;
    }
    case EntityType::Text:
    case EntityType::Attribute: s += TextOf(static_cast<const TextBase&>(e)); break;
    case EntityType::AttributeDefinition: {
        auto& a = static_cast<const AttributeDefinition&>(e);
        s += TextOf(a) + " " + a.TagString() + " " + a.PromptString() + " m" + QString::number(a.Mode());
        break;
    }
    case EntityType::MText: {
        auto& t = static_cast<const MText&>(e);
        s += QStringLiteral("'%1' %2 h%3 w%4 a%5 %6")
                 .arg(t.TextString(), Pt(t.InsertionPoint()), Num(t.Height()), Num(t.Width()))
                 .arg(t.AttachmentPoint())
                 .arg(t.StyleName());
        break;
    }
    case EntityType::Hatch: {
        auto& h = static_cast<const Hatch&>(e);
        s += QStringLiteral("%1 %2 s%3 a%4 assoc%5")
                 .arg(h.PatternName())
                 .arg(h.PatternType())
                 .arg(Num(h.PatternScale()), Num(h.PatternAngle()))
                 .arg(h.AssociativeHatch());
        // Prints the edges of each loop, but of its source entities only their number, not which
        // ones they are.
        for (const auto& l : h.Loops()) {
            s += l.outer ? " outer[" : " inner[";
            for (const Curve& c : l.loop.edges) s += CurveText(c);
            s += QStringLiteral("] src%1").arg(l.sources.size());
        }
        s += QStringLiteral(" area%1").arg(Num(h.Area()));
        break;
    }
    case EntityType::Region:
        for (const Curve& c : static_cast<const Region&>(e).Boundary().edges) s += CurveText(c);
        break;
    case EntityType::Leader: {
        auto& l = static_cast<const Leader&>(e);
        for (const Point3& p : l.Vertices()) s += Pt(p);
        s += QStringLiteral(" t%1 ann%2 %3 as%4")
                 .arg(l.LeaderType())
                 .arg(l.Annotation() ? "yes" : "no", l.StyleName(), Num(l.ArrowheadSize()));
        break;
    }
    case EntityType::BlockReference: {
        auto& r = static_cast<const BlockReference&>(e);
        s += QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(r.Name(), Pt(r.InsertionPoint()), Num(r.XScaleFactor()), Num(r.YScaleFactor()),
                      Num(r.ZScaleFactor()), Num(r.Rotation()));
        // Attributes are held by their reference and not by the block's entity list, so they would
        // go unprinted without this loop.
        for (AttributeReference* a : r.GetAttributes()) s += " {" + EntityText(*a) + "}";
        break;
    }
    case EntityType::Point: s += Pt(static_cast<const PointEntity&>(e).Coordinates()); break;
    case EntityType::DimAligned:
    case EntityType::DimAngular:
    case EntityType::DimDiametric:
    case EntityType::DimRadial: {
        auto& d = static_cast<const Dimension&>(e);
        // What a reader sees: the dimension's lines and where its text stands.
        const dxf::DimPicture p = dxf::DimensionPicture(d);
        QString lines;
        for (const auto& l : p.lines) lines += Pt(Point3(l.x1, l.y1)) + "-" + Pt(Point3(l.x2, l.y2)) + " ";
        // DXF calls all four kinds DIMENSION; the object name tells them apart.
        s += QStringLiteral("%1 m%2 '%3' %4 %5 %6%7")
                 .arg(e.ObjectName(), Num(d.Measurement()), d.DisplayText(), Pt(Point3(p.textX, p.textY)),
                      d.StyleName(), lines, d.TextMoved() ? QStringLiteral("moved") : QString());
        break;
    }
    }
    const QString x = XDataText(e);
    if (!x.isEmpty()) s += " x[" + x + "]";
    return s;
}

} // namespace

// Records appear in table order, unsorted, so the same layers added in another order give another
// text.
QString DescribeDrawing(const Database& db) {
    QStringList out;
    for (Layer* l : db.Layers().Records())
        out << QStringLiteral("LAYER %1 c%2 on%3 fr%4 lk%5 %6")
                   .arg(l->Name())
                   .arg(l->Color())
                   .arg(l->LayerOn())
                   .arg(l->Freeze())
                   .arg(l->Lock())
                   .arg(l->Linetype());
    // A linetype without a pattern, such as Continuous, gives a line that ends after its name.
    for (Linetype* l : db.Linetypes().Records()) {
        QStringList p;
        for (double d : l->Pattern()) p << Num(d);
        out << QStringLiteral("LTYPE %1 %2").arg(l->Name(), p.join(QLatin1Char(' ')));
    }
    for (TextStyle* t : db.TextStyles().Records())
        out << QStringLiteral("STYLE %1 %2 %3").arg(t->Name(), t->FontFile(), Num(t->Width()));
    for (DimStyle* d : db.DimStyles().Records())
        out << QStringLiteral("DIMSTYLE %1 %2 %3 %4")
                   .arg(d->Name(), Num(d->TextHeight()), Num(d->ArrowSize()))
                   .arg(d->Decimals());
    QStringList apps;
    for (AppId* a : db.RegisteredApplications().Records()) apps << a->Name();
    out << "APPID " + apps.join(QLatin1Char(','));
    // Layout blocks are in this table too, so the model space entities are printed here, indented
    // under their block.
    for (BlockRecord* b : db.Blocks().Records()) {
        out << QStringLiteral("BLOCK %1 %2").arg(b->Name(), Pt(b->Origin()));
        for (Entity* e : b->Entities()) out << "  " + EntityText(*e);
    }
    // For the drawing made above this reads CLAYER 0 USERI1 4, as the active layer is never
    // changed there.
    out << QStringLiteral("CLAYER %1 USERI1 %2")
               .arg(db.ActiveLayer().Name(), db.GetVariable(QStringLiteral("USERI1")).toString());
    return out.join(QLatin1Char('\n'));
}
