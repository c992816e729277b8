/*
 * Turns a cadhost Database into DXF text, either as one string in memory or streamed into a file
 * that is replaced atomically. WriteDrawing first lets Prepare walk the blocks and reserve handles
 * above the database's own, then copies the symbol tables and header values into a DocumentOut,
 * and finally hands that to WriteDocument. Entities are not copied: blocks carry callbacks that
 * run during WriteDocument and lead to WriteEntity or WriteDimPicture. Those callbacks share one
 * Context, which must therefore outlive WriteDocument and must have been through Prepare, since it
 * holds the reserved handles, hatch reactors and dimension pictures they look up.
 */
#include "cadhost/dxf/drawingcommon.h"
#include "cadhost/dxf/drawingfile.h"

#include "cadhost/dxf/dxfskeleton.h"
#include "cadhost/dxf/hatchpatterns.h"

#include "cadhost/engine/database.h"
#include "common/atomicfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace dxf {

namespace {

using namespace cadhost;

// Degrees per radian. Angles taken from the entities go through this factor on their way out, so
// 1.5708 becomes about 90.
constexpr double kDegrees = 180.0 / 3.14159265358979323846;

// Extra handles the file needs beyond the database's own objects: the
// SEQEND closing a reference's attributes, the dimension picture blocks.
struct DimBlock {
    // Name of the anonymous block, "*D1", "*D2" and so on, numbered by Prepare. WriteDimension
    // writes the same string in group 2, and that is what ties the dimension to its picture.
    QString name;
    DimPicture picture;
    Handle first = 0; // handles first .. first + count - 1 for its entities
};

// State of one write. Prepare fills reactors, seqend, dims and dimOf before the first entity is
// written; the maps further down are caches that fill themselves on first use. The database is
// held by reference and has to outlive the context.
struct Context {
    Context(const Database& d, Handle first) : db(d), next(first) {}
    const Database& db;
    // Next unused handle. It starts at the database's seed and only grows, so handles given out
    // here cannot collide with those of stored objects as long as these stay below the seed.
    Handle next;
    std::unordered_map<Handle, std::vector<Handle>> reactors; // entity -> hatches bound to it
    std::unordered_map<Handle, Handle> seqend; // reference -> its SEQEND
    // The dimensions' picture blocks in the order of their handles (and
    // names), and the dimensions' handles sorted, with their block: one
    // allocation for all rather than one each.
    std::vector<DimBlock> dims;
    std::vector<std::pair<Handle, std::size_t>> dimOf;

    // Binary search, so dimOf has to be sorted, which Prepare does as its last step. The probe
    // pairs the handle with index 0, the smallest possible index, so lower_bound cannot step past
    // the entry looked for. The pointer returned goes into dims and would dangle if dims grew
    // afterwards. Null means the dimension got no picture.
    const DimBlock* DimFor(Handle dimension) const {
        const auto it = std::lower_bound(dimOf.begin(), dimOf.end(), std::make_pair(dimension, std::size_t(0)));
        return it != dimOf.end() && it->first == dimension ? &dims[it->second] : nullptr;
    }
    Handle privateApp = 0;
    // Looked up once for the whole write: the entities of each block, the
    // name of each layer and whether an owner is the paper space.
    std::unordered_map<const BlockRecord*, std::vector<Entity*>> entities;
    // Keyed by the layer's handle, so a thousand entities on one layer cost a single name look-up.
    std::unordered_map<Handle, QString> layerNames;
    std::unordered_map<Handle, bool> paperOwner;

    // Asks the block for its entities once and answers later calls from the map. The reference
    // stays valid while other blocks are added, because an unordered_map does not move its
    // elements when it rehashes. Prepare and the writing callbacks thus walk the same list in the
    // same order.
    const std::vector<Entity*>& EntitiesOf(const BlockRecord* b) {
        auto it = entities.find(b);
        if (it == entities.end()) it = entities.emplace(b, b->Entities()).first;
        return it->second;
    }
};

// Writes one section per application: group 1001 with the name, then its items in stored order.
// Extended data belongs to the entity written just before it, so callers put this after the
// entity's own groups and before the next entity's head.
void WriteXData(DxfWriter& w, const DbObject& o) {
    for (const QString& app : o.XDataApplications()) {
        w.Text(1001, app);
        const XData items = o.GetXData(app);
        for (const XDataItem& it : items) {
            const int code = it.code;
            // The application's name has already gone out above; a second 1001 would open a new
            // section in the middle of this one.
            if (code == 1001) continue;
            if (code == 1002) {
                // Group 1002 may hold nothing but a brace, so whatever is not a closing brace
                // after trimming becomes an opening one.
                w.Raw(1002, it.value.toString().trimmed() == QLatin1String("}") ? "}" : "{");
            } else if (code == 1004) {
                // Binary chunks are text in DXF, two upper-case hex digits a byte: the bytes 10
                // and 255 become 0AFF.
                w.Raw(1004, it.value.toByteArray().toHex().toUpper().toStdString());
            } else if (code >= 1010 && code <= 1013) {
                Point3 p;
                ToPoint(it.value, p);
                w.Point(code, p.x, p.y, p.z);
            } else if (code >= 1040 && code <= 1042) {
                w.Real(code, it.value.toDouble());
            } else if (code == 1070 || code == 1071) {
                w.Int(code, it.value.toLongLong());
            } else {
                w.Text(code, it.value.toString());
            }
        }
    }
}

// Gathers the groups that entities have in common, leaving the actual writing to WriteEntityHead.
// The owner is passed in because it depends on where the entity is being written: a block's
// entities get the handle handed to the block's callback, an attribute gets its reference's.
EntityHead HeadOf(const Entity& e, const char* type, Handle owner, Context& c) {
    e.CheckAlive();
    EntityHead h;
    h.type = type;
    h.handle = e.handle();
    h.owner = owner;
    auto layer = c.layerNames.find(e.LayerHandle());
    if (layer == c.layerNames.end()) layer = c.layerNames.emplace(e.LayerHandle(), e.Layer()).first;
    h.layer = layer->second;
    h.linetype = e.Linetype();
    h.color = e.Color();
    h.lineweight = e.Lineweight();
    h.invisible = !e.Visible();
    h.linetypeScale = e.LinetypeScale();
    // Looked up by the entity's stored owner, not by the `owner` argument. The answer is cached
    // per owner handle, and an entity without an owner block counts as model space.
    auto paper = c.paperOwner.find(e.ownerHandle());
    if (paper == c.paperOwner.end()) {
        const BlockRecord* b = e.OwnerBlock();
        paper = c.paperOwner.emplace(e.ownerHandle(), b && b->IsPaperSpace()).first;
    }
    h.paperSpace = paper->second;
    // Prepare has listed here the associative hatches that use this entity as a boundary. Writing
    // them on the entity is the other half of the link; WriteHatch writes the handles pointing the
    // opposite way.
    auto r = c.reactors.find(e.handle());
    if (r != c.reactors.end()) h.reactors = r->second;
    return h;
}

// Groups shared by TEXT, ATTRIB and ATTDEF. TEXT repeats the AcDbText marker and puts its vertical
// alignment after it in group 73. The two attribute kinds pass false for secondMarker, since they
// continue with a marker of their own and write the vertical alignment there as group 74.
void TextBody(DxfWriter& w, const TextBase& t, bool secondMarker) {
    w.Raw(100, "AcDbText");
    const Point3& p = t.InsertionPoint();
    w.Point(10, p.x, p.y, p.z);
    w.Real(40, t.Height());
    w.Text(1, t.TextString());
    // Rotation, width factor and slant are left out at 0, 1 and 0, the values a DXF reader assumes
    // when the group is missing.
    if (t.Rotation() != 0) w.Real(50, t.Rotation() * kDegrees);
    if (t.ScaleFactor() != 1) w.Real(41, t.ScaleFactor());
    if (t.ObliqueAngle() != 0) w.Real(51, t.ObliqueAngle() * kDegrees);
    w.Text(7, t.StyleName());
    // Bit values of group 71: 2 for mirrored left to right, 4 for upside down, so text that is
    // both gets 6.
    int flags = (t.Backward() ? 2 : 0) | (t.UpsideDown() ? 4 : 0);
    if (flags) w.Int(71, flags);
    int h = 0, v = 0;
    AlignmentToDxf(t.Alignment(), h, v);
    if (h) w.Int(72, h);
    // Left-aligned text is placed by group 10 alone. The other alignments are placed by this
    // second point, so without it a reader could not put the text where it belongs.
    if (t.Alignment() != acAlignmentLeft) {
        const Point3& a = t.TextAlignmentPoint();
        w.Point(11, a.x, a.y, a.z);
    }
    if (secondMarker) {
        w.Raw(100, "AcDbText");
        if (v) w.Int(73, v);
    }
}

// The vertical half of the alignment, for the attribute kinds, which write it in group 74 after
// their own marker instead of through TextBody.
int VerticalOf(const TextBase& t) {
    int h = 0, v = 0;
    AlignmentToDxf(t.Alignment(), h, v);
    return v;
}

// MTEXT and other long strings: chunks of 250 bytes, the last under 1.
void LongText(DxfWriter& w, const QString& text) {
    // Encoding comes before cutting because the limit counts bytes in the file, and one character
    // outside the plain set can grow to the seven of an escape.
    std::string all = EncodeText(text);
    std::size_t pos = 0;
    // Text of exactly 250 bytes still goes whole into group 1. One of 600 plain bytes gives two
    // groups 3 of 250 and a group 1 of 100; an empty text gives just an empty group 1.
    while (all.size() - pos > 250) {
        std::size_t n = 250;
        // Never cut a \U+XXXX escape in two: only one starting in the last
        // six characters of the chunk can be cut.
        for (std::size_t esc = pos + n - 1; esc + 6 >= pos + n && esc > pos; --esc)
            if (all.compare(esc, 3, "\\U+") == 0) {
                // End the chunk before the escape, which then opens the next one. An escape has
                // seven characters, so one at offset 243 just fits, while one at offset 247
                // shortens the chunk to 247. The chunk keeps at least 244 bytes, so the loop
                // always advances.
                n = esc - pos;
                break;
            }
        w.Raw(3, std::string_view(all).substr(pos, n));
        pos += n;
    }
    w.Raw(1, std::string_view(all).substr(pos));
}

void Vertex3(DxfWriter& w, int code, const Point3& p) { w.Point(code, p.x, p.y, p.z); }

// Writes one boundary edge in the form hatches use: group 72 is 1 for a line and 2 for an arc. A
// full circle has no code of its own here and goes out as an arc from 0 to 360.
void WriteEdge(DxfWriter& w, const Curve& e) {
    switch (e.type) {
    case Curve::Type::Segment: {
        w.Int(72, 1);
        w.Point2(10, e.p0.x, e.p0.y);
        w.Point2(11, e.p1.x, e.p1.y);
        break;
    }
    case Curve::Type::Arc:
    case Curve::Type::Circle: {
        w.Int(72, 2);
        w.Point2(10, e.center.x, e.center.y);
        w.Real(40, e.radius);
        double a0 = e.type == Curve::Type::Circle ? 0.0 : e.a0 * kDegrees;
        double a1 = e.type == Curve::Type::Circle ? 360.0 : e.a1 * kDegrees;
        // The end angle has to lie beyond the start, or the sweep would be read backwards. An arc
        // from 350 to 10 degrees is written as 350 to 370, and equal angles become a full turn.
        if (e.type == Curve::Type::Arc && a1 <= a0) a1 += 360.0;
        // An arc from 30 to 90 degrees that is run backwards is written as 270 to 330 with group
        // 73 at 0. The two angles swap places as they are mirrored, so the start stays the smaller
        // one.
        if (e.reversed) {
            // A clockwise edge keeps its angles mirrored, as CAD programs store it.
            w.Real(50, 360.0 - a1);
            w.Real(51, 360.0 - a0);
            w.Int(73, 0);
        } else {
            w.Real(50, a0);
            w.Real(51, a1);
            w.Int(73, 1);
        }
        break;
    }
    }
}

// The order of the groups is fixed: a reader relies on the counts in 91, 93, 97, 78 and 79 to know
// how many loops, edges, sources, pattern lines and dashes follow. Each count has to match what is
// written after it.
void WriteHatch(DxfWriter& w, const Hatch& h) {
    w.Raw(100, "AcDbHatch");
    w.Point(10, 0.0, 0.0, 0.0);
    w.Point(210, 0.0, 0.0, 1.0);
    const bool solid = h.IsSolid();
    w.Text(2, solid ? QStringLiteral("SOLID") : h.PatternName());
    w.Int(70, solid ? 1 : 0);
    bool associative = h.AssociativeHatch();
    w.Int(71, associative ? 1 : 0);
    w.Int(91, h.NumberOfLoops());
    const Database* db = h.database();
    for (const Hatch::LoopRecord& l : h.Loops()) {
        w.Int(92, l.outer ? 1 : 0);
        w.Int(93, static_cast<long long>(l.loop.edges.size()));
        for (const Curve& e : l.loop.edges) WriteEdge(w, e);
        // Sources are gathered before anything is written because their number goes first. Objects
        // that have been erased or are no longer found are dropped, so the file holds no handle to
        // something that is not in the database; a hatch without a database lists none.
        std::vector<Handle> sources;
        if (db)
            for (Handle s : l.sources)
                if (DbObject* o = db->Find(s); o && !o->IsErased()) sources.push_back(s);
        w.Int(97, static_cast<long long>(sources.size()));
        for (Handle s : sources) w.Handle(330, s);
    }
    w.Int(75, 0);
    // Pattern types outside 0 to 2 are pulled to the nearest valid value.
    w.Int(76, std::clamp(h.PatternType(), 0, 2));
    if (!solid) {
        w.Real(52, h.PatternAngle() * kDegrees);
        // A pattern with a known definition is sized by its scale. For a name without one, the
        // same group 41 carries the line spacing instead.
        const bool known = !PatternDefinition(h.PatternName()).empty();
        w.Real(41, known ? h.PatternScale() : h.PatternSpace());
        w.Int(77, h.PatternDouble() ? 1 : 0);
        // The pattern's lines are written out in full, so a reader can draw the hatch without
        // having the pattern's definition. Their values go out as they come from
        // HatchPatternLines, with no conversion of the angle here.
        const std::vector<PatternLine> lines = HatchPatternLines(h);
        w.Int(78, static_cast<long long>(lines.size()));
        for (const PatternLine& l : lines) {
            w.Real(53, l.angle);
            w.Real(43, l.baseX);
            w.Real(44, l.baseY);
            w.Real(45, l.offsetX);
            w.Real(46, l.offsetY);
            w.Int(79, static_cast<long long>(l.dashes.size()));
            for (double d : l.dashes) w.Real(49, d);
        }
    }
    // One seed point inside the first loop's outline.
    Point3 seed;
    // The point used is the start of the first loop's first edge. With no loop, or an empty first
    // one, the default point is written, so the count of 1 in group 98 holds either way.
    if (!h.Loops().empty() && !h.Loops().front().loop.edges.empty())
        seed = h.Loops().front().loop.edges.front().StartPoint();
    w.Int(98, 1);
    w.Point2(10, seed.x, seed.y);
}

// The boundary of a region as private extended data: DXF keeps a region as
// modeller data that only the modeller that wrote it reads.
void WriteRegionData(DxfWriter& w, const Region& r) {
    // Each edge opens with its type in a 1070. A segment then has two points; other edges have a
    // centre, three 1040 values (radius, start, end) and a second 1070 for the direction. Items
    // are told apart by position alone, so the order must not change, and the numeric values of
    // Curve::Type are part of the file format. Angles stay as stored, not in degrees.
    w.Raw(1001, kPrivateApplication);
    w.Raw(1000, "REGION");
    for (const Curve& e : r.Boundary().edges) {
        w.Int(1070, static_cast<int>(e.type));
        if (e.type == Curve::Type::Segment) {
            w.Point(1010, e.p0.x, e.p0.y, e.p0.z);
            w.Point(1011, e.p1.x, e.p1.y, e.p1.z);
        } else {
            w.Point(1010, e.center.x, e.center.y, e.center.z);
            w.Real(1040, e.radius);
            w.Real(1040, e.a0);
            w.Real(1040, e.a1);
            w.Int(1070, e.reversed ? 1 : 0);
        }
    }
}

void WriteEntity(DxfWriter& w, const Entity& e, Handle owner, Context& c);

// Called by WriteEntity for the attributes that follow a reference, with the reference's handle as
// owner, and also for an attribute met directly. It writes its own extended data, so the caller
// must not add it again.
void WriteAttribute(DxfWriter& w, const AttributeReference& a, Handle owner, Context& c) {
    WriteEntityHead(w, HeadOf(a, "ATTRIB", owner, c));
    TextBody(w, a, false);
    w.Raw(100, "AcDbAttribute");
    w.Text(2, a.TagString());
    // Bits of group 70: 1 for invisible, 2 for constant, 3 for both.
    w.Int(70, (a.Invisible() ? 1 : 0) | (a.Constant() ? 2 : 0));
    int v = VerticalOf(a);
    if (v) w.Int(74, v);
    WriteXData(w, a);
}

// Writes the groups common to dimensions first and then the subclass's own marker and points. The
// kind is therefore switched on twice: once for the definition point and type number, once for the
// subclass part.
void WriteDimension(DxfWriter& w, const Dimension& d, Context& c) {
    w.Raw(100, "AcDbDimension");
    const DimBlock* picture = c.DimFor(d.handle());
    // Without a picture the block name is written empty.
    w.Text(2, picture ? picture->name : QString());
    const Point3& t = d.TextPosition();
    int kind = 0;
    Point3 def;
    switch (d.Type()) {
    case EntityType::DimAligned: {
        const auto& a = static_cast<const DimAligned&>(d);
        // The point of the dimension line beside the second extension point.
        Point3 u = a.ExtLine2Point() - a.ExtLine1Point();
        // The text's distance from the measured line is taken along the normal and added to the
        // second extension point. For extension points (0,0) and (10,0) with the text at (4,3),
        // the normal is (0,1), the distance 3 and the result (10,3). Coinciding points have no
        // direction, so the normal falls back to (0,1) instead of dividing by zero.
        double len = std::hypot(u.x, u.y);
        Point3 n = len > 0 ? Point3(-u.y / len, u.x / len) : Point3(0, 1);
        double off = Dot(t - a.ExtLine1Point(), n);
        def = a.ExtLine2Point() + n * off;
        kind = 1;
        break;
    }
    case EntityType::DimAngular:
        def = t;
        kind = 5;
        break;
    case EntityType::DimDiametric:
        // For a diameter, group 10 holds the far end of the chord and group 15, written further
        // down, the near one. A radius has its centre in group 10 instead.
        def = static_cast<const DimDiametric&>(d).FarChordPoint();
        kind = 3;
        break;
    case EntityType::DimRadial:
        def = static_cast<const DimRadial&>(d).Center();
        kind = 4;
        break;
    default: break;
    }
    Vertex3(w, 10, def);
    // Where the text stands, as every reader draws it.
    Point3 middle = t;
    // The picture's own text position wins, so that group 11 agrees with the MTEXT in the block;
    // the height above the plane still comes from the dimension.
    if (picture) middle = Point3(picture->picture.textX, picture->picture.textY, t.z);
    Vertex3(w, 11, middle);
    // The low bits are the kind. 32 says the picture block belongs to this dimension alone, which
    // holds because Prepare makes one for each, and 128 says the text was moved by hand. An
    // aligned dimension gives 33, or 161 with moved text.
    w.Int(70, kind | 32 | (d.TextMoved() ? 128 : 0));
    w.Int(71, 5);
    w.Real(42, d.Measurement());
    // Left out when empty, so that readers show the measured value from group 42.
    if (!d.TextOverride().isEmpty()) w.Text(1, d.TextOverride());
    if (d.TextRotation() != 0) w.Real(53, d.TextRotation() * kDegrees);
    w.Text(3, d.StyleName());
    switch (d.Type()) {
    case EntityType::DimAligned: {
        const auto& a = static_cast<const DimAligned&>(d);
        w.Raw(100, "AcDbAlignedDimension");
        Vertex3(w, 13, a.ExtLine1Point());
        Vertex3(w, 14, a.ExtLine2Point());
        break;
    }
    case EntityType::DimAngular: {
        const auto& a = static_cast<const DimAngular&>(d);
        w.Raw(100, "AcDb3PointAngularDimension");
        Vertex3(w, 13, a.ExtLine1EndPoint());
        Vertex3(w, 14, a.ExtLine2EndPoint());
        Vertex3(w, 15, a.AngleVertex());
        break;
    }
    case EntityType::DimDiametric: {
        const auto& a = static_cast<const DimDiametric&>(d);
        w.Raw(100, "AcDbDiametricDimension");
        Vertex3(w, 15, a.ChordPoint());
        w.Real(40, a.LeaderLength());
        break;
    }
    case EntityType::DimRadial: {
        const auto& a = static_cast<const DimRadial&>(d);
        w.Raw(100, "AcDbRadialDimension");
        Vertex3(w, 15, a.ChordPoint());
        w.Real(40, a.LeaderLength());
        break;
    }
    default: break;
    }
}

void WriteLeader(DxfWriter& w, const Leader& l) {
    w.Raw(100, "AcDbLeader");
    w.Text(3, l.StyleName());
    w.Int(71, l.HasArrow() ? 1 : 0);
    w.Int(72, l.IsSpline() ? 1 : 0);
    // Group 73 says what the leader points from: 0 for an MTEXT, 2 for a block reference, 3 for
    // nothing. It stays 3 for an annotation of another type, although its handle is still written.
    int creation = 3;
    const Database* db = l.database();
    // Stays 0 unless the annotation is found and not erased, which keeps a stale handle out of
    // group 340.
    Handle annotation = 0;
    if (l.Annotation() && db) {
        if (DbObject* o = db->Find(l.Annotation()); o && !o->IsErased()) {
            annotation = l.Annotation();
            if (dynamic_cast<const MText*>(o))
                creation = 0;
            else if (dynamic_cast<const BlockReference*>(o))
                creation = 2;
        }
    }
    w.Int(73, creation);
    w.Int(74, 0);
    w.Int(75, 0);
    w.Real(40, 0.0);
    w.Real(41, 0.0);
    w.Int(76, static_cast<long long>(l.Vertices().size()));
    for (const Point3& p : l.Vertices()) Vertex3(w, 10, p);
    if (annotation) w.Handle(340, annotation);
    w.Point(210, 0.0, 0.0, 1.0);
    w.Point(211, 1.0, 0.0, 0.0);
    w.Point(212, 0.0, 0.0, 0.0);
    w.Point(213, 0.0, 0.0, 0.0);
}

// The arrow size of a leader differs from its style's: kept as the style
// override other programs read.
bool LeaderArrowOverride(const Leader& l, double& size) {
    const Database* db = l.database();
    // False as well when an application name containing ACAD is already among the leader's
    // extended data, since WriteXData writes that and a second ACAD section would follow it.
    // `size` is left untouched on this path.
    if (!db || !l.XDataApplications().filter(QStringLiteral("ACAD"), Qt::CaseInsensitive).isEmpty()) return false;
    const DimStyle* s = const_cast<Database*>(db)->DimStyles().Find(l.StyleName());
    size = l.ArrowheadSize();
    // A leader whose style is not found gets the override too, as there is no style size to rely
    // on. With a style size of 2.5, a leader at 2.5 needs none and one at 3 does.
    return !s || std::fabs(s->ArrowSize() - size) > 1e-12;
}

// Writes one entity according to its type. Cases that end in break get their extended data from
// the last line of the function. Cases that return have already written it, because something has
// to follow it or, for an attribute, because WriteAttribute did; turning such a return into a
// break would write the data twice.
void WriteEntity(DxfWriter& w, const Entity& e, Handle owner, Context& c) {
    switch (e.Type()) {
    case EntityType::Line: {
        const auto& l = static_cast<const Line&>(e);
        WriteEntityHead(w, HeadOf(e, "LINE", owner, c));
        w.Raw(100, "AcDbLine");
        Vertex3(w, 10, l.StartPoint());
        Vertex3(w, 11, l.EndPoint());
        break;
    }
    case EntityType::Circle: {
        const auto& l = static_cast<const Circle&>(e);
        WriteEntityHead(w, HeadOf(e, "CIRCLE", owner, c));
        w.Raw(100, "AcDbCircle");
        Vertex3(w, 10, l.Center());
        w.Real(40, l.Radius());
        break;
    }
    case EntityType::Arc: {
        const auto& a = static_cast<const Arc&>(e);
        WriteEntityHead(w, HeadOf(e, "ARC", owner, c));
        w.Raw(100, "AcDbCircle");
        Vertex3(w, 10, a.Center());
        w.Real(40, a.Radius());
        w.Raw(100, "AcDbArc");
        w.Real(50, a.StartAngle() * kDegrees);
        w.Real(51, a.EndAngle() * kDegrees);
        break;
    }
    case EntityType::LWPolyline: {
        const auto& p = static_cast<const LWPolyline&>(e);
        WriteEntityHead(w, HeadOf(e, "LWPOLYLINE", owner, c));
        w.Raw(100, "AcDbPolyline");
        w.Int(90, p.NumberOfVertices());
        w.Int(70, p.Closed() ? 1 : 0);
        if (p.ConstantWidth() != 0) w.Real(43, p.ConstantWidth());
        if (p.Elevation() != 0) w.Real(38, p.Elevation());
        for (int i = 0; i < p.NumberOfVertices(); ++i) {
            Point3 v = p.Coordinate(i);
            w.Point2(10, v.x, v.y);
            double b = p.GetBulge(i);
            // A bulge belongs to the vertex written just before it, so it has to stay inside the
            // loop right after its group 10. Straight segments leave it out.
            if (b != 0) w.Real(42, b);
        }
        break;
    }
    case EntityType::Text: {
        const auto& t = static_cast<const Text&>(e);
        WriteEntityHead(w, HeadOf(e, "TEXT", owner, c));
        TextBody(w, t, true);
        break;
    }
    case EntityType::AttributeDefinition: {
        const auto& t = static_cast<const AttributeDefinition&>(e);
        WriteEntityHead(w, HeadOf(e, "ATTDEF", owner, c));
        TextBody(w, t, false);
        w.Raw(100, "AcDbAttributeDefinition");
        w.Text(3, t.PromptString());
        w.Text(2, t.TagString());
        // Keeps the four low bits of the mode, the ones group 70 defines for attribute
        // definitions: invisible, constant, verify and preset.
        w.Int(70, t.Mode() & 15);
        int v = VerticalOf(t);
        if (v) w.Int(74, v);
        break;
    }
    case EntityType::Attribute: WriteAttribute(w, static_cast<const AttributeReference&>(e), owner, c); return;
    case EntityType::MText: {
        const auto& t = static_cast<const MText&>(e);
        WriteEntityHead(w, HeadOf(e, "MTEXT", owner, c));
        w.Raw(100, "AcDbMText");
        Vertex3(w, 10, t.InsertionPoint());
        w.Real(40, t.Height());
        w.Real(41, t.Width());
        // DXF knows nine attachment points, numbered 1 to 9; other values are pulled to the nearer
        // end.
        w.Int(71, std::clamp(t.AttachmentPoint(), 1, 9));
        w.Int(72, 1);
        LongText(w, t.TextString());
        w.Text(7, t.StyleName());
        if (t.Rotation() != 0) w.Real(50, t.Rotation() * kDegrees);
        break;
    }
    case EntityType::Hatch:
        WriteEntityHead(w, HeadOf(e, "HATCH", owner, c));
        WriteHatch(w, static_cast<const Hatch&>(e));
        break;
    case EntityType::Region: {
        WriteEntityHead(w, HeadOf(e, "REGION", owner, c));
        w.Raw(100, "AcDbModelerGeometry");
        w.Int(70, 1);
        // The region's own extended data goes first, then the private section with the boundary.
        // Both must be the last groups of the entity.
        WriteXData(w, e);
        WriteRegionData(w, static_cast<const Region&>(e));
        return;
    }
    case EntityType::Leader: {
        const auto& l = static_cast<const Leader&>(e);
        WriteEntityHead(w, HeadOf(e, "LEADER", owner, c));
        WriteLeader(w, l);
        double size = 0;
        WriteXData(w, e);
        if (LeaderArrowOverride(l, size)) {
            w.Raw(1001, "ACAD");
            w.Raw(1000, "DSTYLE");
            w.Raw(1002, "{");
            // Inside a DSTYLE override, a 1070 names the dimension style's group code and the next
            // item gives its value. Code 41 is the arrow size.
            w.Int(1070, 41);
            w.Real(1040, size);
            w.Raw(1002, "}");
        }
        return;
    }
    case EntityType::BlockReference: {
        const auto& r = static_cast<const BlockReference&>(e);
        WriteEntityHead(w, HeadOf(e, "INSERT", owner, c));
        w.Raw(100, "AcDbBlockReference");
        std::vector<AttributeReference*> atts = r.GetAttributes();
        // Group 66 announces that attributes follow. It has to agree with the loop below, which
        // ends in a SEQEND; a reader keeps collecting attributes until it meets one.
        if (!atts.empty()) w.Int(66, 1);
        w.Text(2, r.Name());
        Vertex3(w, 10, r.InsertionPoint());
        if (r.XScaleFactor() != 1) w.Real(41, r.XScaleFactor());
        if (r.YScaleFactor() != 1) w.Real(42, r.YScaleFactor());
        if (r.ZScaleFactor() != 1) w.Real(43, r.ZScaleFactor());
        if (r.Rotation() != 0) w.Real(50, r.Rotation() * kDegrees);
        // Has to come before the attributes: after them, the data would be read as belonging to
        // the last attribute.
        WriteXData(w, e);
        if (!atts.empty()) {
            for (AttributeReference* a : atts) WriteAttribute(w, *a, r.handle(), c);
            EntityHead end;
            end.type = "SEQEND";
            // Prepare reserved this handle for references whose HasAttributes is true. That test
            // and the non-empty list here have to agree, because operator[] would quietly give 0
            // for a reference that was not prepared.
            end.handle = c.seqend[r.handle()];
            end.owner = r.handle();
            end.layer = r.Layer();
            // A whole head is built just to reuse the cached paper space flag; its empty type is
            // not written.
            end.paperSpace = HeadOf(e, "", owner, c).paperSpace;
            WriteEntityHead(w, end);
        }
        return;
    }
    case EntityType::Point: {
        const auto& p = static_cast<const PointEntity&>(e);
        WriteEntityHead(w, HeadOf(e, "POINT", owner, c));
        w.Raw(100, "AcDbPoint");
        Vertex3(w, 10, p.Coordinates());
        break;
    }
    case EntityType::DimAligned:
    case EntityType::DimAngular:
    case EntityType::DimDiametric:
    case EntityType::DimRadial:
        WriteEntityHead(w, HeadOf(e, "DIMENSION", owner, c));
        WriteDimension(w, static_cast<const Dimension&>(e), c);
        break;
    }
    WriteXData(w, e);
}

// The picture block of a dimension: lines and arcs, filled arrowheads, the
// text; colour and layer by block, so the picture follows the dimension.
void WriteDimPicture(DxfWriter& w, const DimBlock& b, Handle owner) {
    // Handles are taken one after another from the range Prepare reserved, one per call of head.
    // The entities written here must match PictureCount exactly: one more would use a handle that
    // belongs to something else.
    Handle h = b.first;
    auto head = [&](const char* type) {
        EntityHead e;
        e.type = type;
        e.handle = h++;
        e.owner = owner;
        e.color = 0;
        WriteEntityHead(w, e);
    };
    for (const auto& l : b.picture.lines) {
        head("LINE");
        w.Raw(100, "AcDbLine");
        w.Point(10, l.x1, l.y1, 0.0);
        w.Point(11, l.x2, l.y2, 0.0);
    }
    for (const auto& a : b.picture.arcs) {
        head("ARC");
        w.Raw(100, "AcDbCircle");
        w.Point(10, a.cx, a.cy, 0.0);
        w.Real(40, a.r);
        w.Raw(100, "AcDbArc");
        w.Real(50, a.start * kDegrees);
        w.Real(51, a.end * kDegrees);
    }
    for (const auto& a : b.picture.arrows) {
        head("SOLID");
        w.Raw(100, "AcDbTrace");
        w.Point(10, a.x[0], a.y[0], 0.0);
        w.Point(11, a.x[1], a.y[1], 0.0);
        w.Point(12, a.x[2], a.y[2], 0.0);
        // SOLID wants four corners; repeating the third makes the arrowhead a triangle.
        w.Point(13, a.x[2], a.y[2], 0.0);
    }
    if (!b.picture.text.isEmpty()) {
        head("MTEXT");
        w.Raw(100, "AcDbMText");
        w.Point(10, b.picture.textX, b.picture.textY, 0.0);
        // A missing or negative text height falls back to 2.5.
        w.Real(40, b.picture.textHeight > 0 ? b.picture.textHeight : 2.5);
        w.Real(41, 0.0);
        // Attachment 5 is middle centre, so the picture's text position is the middle of the text,
        // the same point WriteDimension puts in group 11.
        w.Int(71, 5);
        w.Int(72, 1);
        LongText(w, b.picture.text);
        if (b.picture.textRotation != 0) w.Real(50, b.picture.textRotation * kDegrees);
    }
}

// Number of handles WriteDimPicture will use: five lines, two arrowheads and a text make 8. An
// entity added there has to be counted here too.
int PictureCount(const DimPicture& p) {
    return static_cast<int>(p.lines.size() + p.arcs.size() + p.arrows.size()) + (p.text.isEmpty() ? 0 : 1);
}

// Walks the entities once before anything is written, because hatch links and handles must be
// known by then: an entity may be written before the hatch that refers to it. Handles are given
// out in walking order. With the next handle at 100, a dimension whose picture has 8 entities
// takes 100 to 107, and what comes after starts at 108.
void Prepare(Context& c, const std::vector<BlockRecord*>& blocks) {
    int dimCount = 0;
    std::map<QString, DimLook> looks;
    for (BlockRecord* b : blocks) {
        for (Entity* e : c.EntitiesOf(b)) {
            if (e->Type() == EntityType::Hatch) {
                const auto& h = static_cast<const Hatch&>(*e);
                // A hatch that is not associative does not follow its boundary, so its sources get
                // no link back to it.
                if (!h.AssociativeHatch()) continue;
                for (const auto& l : h.Loops())
                    for (Handle s : l.sources)
                        if (DbObject* o = c.db.Find(s); o && !o->IsErased()) c.reactors[s].push_back(h.handle());
            } else if (e->Type() == EntityType::BlockReference) {
                // One extra handle for the SEQEND that WriteEntity puts after the reference's
                // attributes.
                if (static_cast<const BlockReference&>(*e).HasAttributes()) c.seqend[e->handle()] = c.next++;
            } else if (e->IsDimension()) {
                DimBlock d;
                d.name = QStringLiteral("*D%1").arg(++dimCount);
                const auto& dim = static_cast<const Dimension&>(*e);
                // The look by the style's name as written: few styles, many dimensions.
                auto look = looks.find(dim.StyleName());
                // The look worked out for the first dimension of a style serves the others of that
                // style, so DimensionLook must depend on nothing that differs between them.
                if (look == looks.end()) look = looks.emplace(dim.StyleName(), DimensionLook(dim)).first;
                d.picture = DimensionPicture(dim, look->second);
                d.first = c.next;
                c.next += static_cast<Handle>(PictureCount(d.picture));
                // The index is read before the push_back below, so it is the position the block is
                // about to take.
                c.dimOf.emplace_back(e->handle(), c.dims.size());
                c.dims.push_back(std::move(d));
            }
        }
    }
    // DimFor searches by halves and needs this order; walking order need not be handle order.
    std::sort(c.dimOf.begin(), c.dimOf.end());
}

// The fallback serves just for a variable that is absent; one that is present is used whatever its
// value.
double VarReal(const Database& db, const char* name, double fallback) {
    const SystemVariables& v = db.Variables();
    return v.Contains(QLatin1String(name)) ? v.Get(QLatin1String(name)).toDouble() : fallback;
}

int VarInt(const Database& db, const char* name, int fallback) {
    const SystemVariables& v = db.Variables();
    return v.Contains(QLatin1String(name)) ? v.Get(QLatin1String(name)).toInt() : fallback;
}

// The whole file of the drawing into `w`.
void WriteDrawing(const Database& db, DxfWriter& w) {
    // Starts at 1 at the least, because 0 stands for no handle.
    Context c(db, std::max<Handle>(db.HandleSeed(), 1));
    const std::vector<BlockRecord*> blocks = db.Blocks().Records();
    // Has to run before the tables and blocks are set up: it moves c.next and builds the dims that
    // the picture blocks below point into.
    Prepare(c, blocks);

    DocumentOut doc;
    // A few hundred bytes an object: the text is not copied as it grows.
    doc.sizeHint = static_cast<std::size_t>(db.HandleSeed()) * 320;
    for (Linetype* l : db.Linetypes().Records())
        doc.linetypes.push_back(LinetypeRecord{l->Name(), l->Description(), l->Pattern(), l->handle()});
    for (Layer* l : db.Layers().Records()) {
        LayerRecord r;
        r.name = l->Name();
        r.color = l->Color();
        r.on = l->LayerOn();
        r.frozen = l->Freeze();
        r.locked = l->Lock();
        r.plot = l->Plottable();
        r.linetype = l->Linetype();
        r.lineweight = l->Lineweight();
        r.handle = l->handle();
        doc.layers.push_back(r);
    }
    for (TextStyle* s : db.TextStyles().Records()) {
        StyleRecord r;
        r.name = s->Name();
        r.font = s->FontFile();
        r.bigFont = s->BigFontFile();
        r.height = s->Height();
        r.widthFactor = s->Width();
        r.oblique = s->ObliqueAngle();
        r.handle = s->handle();
        doc.styles.push_back(r);
    }
    for (DimStyle* s : db.DimStyles().Records()) {
        DimStyleRecord r;
        r.name = s->Name();
        r.scale = s->ScaleFactor();
        r.arrowSize = s->ArrowSize();
        r.extOffset = s->ExtensionOffset();
        r.extExtend = s->ExtensionExtend();
        r.textHeight = s->TextHeight();
        r.gap = s->TextGap();
        r.decimals = s->Decimals();
        r.textStyle = s->TextStyleName();
        r.decimalSeparator = s->DecimalSeparator();
        r.handle = s->handle();
        doc.dimStyles.push_back(r);
    }
    bool regions = false;
    for (BlockRecord* b : blocks)
        for (Entity* e : c.EntitiesOf(b))
            if (e->Type() == EntityType::Region) regions = true;
    for (AppId* a : db.RegisteredApplications().Records()) doc.appIds.push_back(AppIdRecord{a->Name(), a->handle()});
    // Extended data needs its application in the APPID table. The private one is added just when a
    // region will use it and it is not registered yet, so the name does not appear twice.
    if (regions && !db.RegisteredApplications().Contains(QLatin1String(kPrivateApplication)))
        doc.appIds.push_back(AppIdRecord{QLatin1String(kPrivateApplication), c.next++});

    for (BlockRecord* b : blocks) {
        BlockOut o;
        o.name = b->Name();
        o.baseX = b->Origin().x;
        o.baseY = b->Origin().y;
        o.baseZ = b->Origin().z;
        o.description = b->Comments();
        o.record = b->handle();
        o.begin = b->BeginHandle();
        o.end = b->EndHandle();
        bool hasAttributes = false;
        for (Entity* e : c.EntitiesOf(b))
            if (e->Type() == EntityType::AttributeDefinition) hasAttributes = true;
        // Block flag 2 tells readers that the block contains attribute definitions.
        o.flags = hasAttributes ? 2 : 0;
        // Runs later, inside WriteDocument, which supplies the owner's handle. The block pointer
        // is copied because the loop variable will be gone by then; the context is captured by
        // reference and is still alive.
        o.entities = [b, &c](DxfWriter& w, Handle owner) {
            for (Entity* e : c.EntitiesOf(b)) WriteEntity(w, *e, owner, c);
        };
        doc.blocks.push_back(std::move(o));
    }
    // Dimension pictures, in the order of the dimensions' names.
    std::vector<const DimBlock*> pictures;
    // Pointers into c.dims are kept by the callbacks below, so nothing may be added to dims from
    // here on.
    for (const DimBlock& d : c.dims) pictures.push_back(&d);
    std::sort(pictures.begin(), pictures.end(),
              [](const DimBlock* a, const DimBlock* b) { return a->first < b->first; });
    for (const DimBlock* d : pictures) {
        BlockOut o;
        o.name = d->name;
        // Block flag 1 marks an anonymous block, one made by the program and not by the user.
        o.flags = 1;
        o.entities = [d](DxfWriter& w, Handle owner) { WriteDimPicture(w, *d, owner); };
        doc.blocks.push_back(std::move(o));
    }

    HeaderValues& h = doc.header;
    Point3 lo, hi;
    // A drawing without extents keeps the header's default limits and view.
    if (db.Extents(lo, hi)) {
        h.extMin[0] = lo.x;
        h.extMin[1] = lo.y;
        h.extMin[2] = lo.z;
        h.extMax[0] = hi.x;
        h.extMax[1] = hi.y;
        h.extMax[2] = hi.z;
        h.viewCenter[0] = (lo.x + hi.x) / 2;
        h.viewCenter[1] = (lo.y + hi.y) / 2;
        // The view must hold the drawing's height and also its width, taking a window one and a
        // half times as wide as high, with 5 percent to spare. A drawing 300 wide and 100 high
        // gives max(100, 200) * 1.05 = 210.
        h.viewHeight = std::max(hi.y - lo.y, (hi.x - lo.x) / 1.5) * 1.05;
        // A drawing that is a single point has no size, and a view of height 0 would show nothing.
        if (h.viewHeight <= 0) h.viewHeight = 100;
    }
    Point3 base;
    if (db.Variables().Contains(QStringLiteral("INSBASE")) &&
        ToPoint(db.GetVariable(QStringLiteral("INSBASE")), base)) {
        h.insBase[0] = base.x;
        h.insBase[1] = base.y;
        h.insBase[2] = base.z;
    }
    h.currentLayer = db.ActiveLayer().Name();
    h.currentStyle = db.ActiveTextStyle().Name();
    h.currentDimStyle = db.ActiveDimStyle().Name();
    h.currentLinetype = db.ActiveLinetype().Name();
    h.measurement = VarInt(db, "MEASUREMENT", 1);
    // Unitless, whatever the drawing says: LibreCAD scales its page by the
    // units and would print a metre drawing on a page a thousand times too big.
    h.insUnits = 0;
    h.textSize = VarReal(db, "TEXTSIZE", 2.5);
    h.ltScale = VarReal(db, "LTSCALE", 1.0);
    // Called back while WriteDocument writes the header, for variables that HeaderValues has no
    // field for. Absent ones are written with their defaults.
    h.extra = [&db](DxfWriter& w) {
        w.Raw(9, "$CELTSCALE");
        w.Real(40, VarReal(db, "CELTSCALE", 1.0));
        for (int i = 1; i <= 5; ++i) {
            const QString n = QStringLiteral("USERI%1").arg(i);
            w.Text(9, QLatin1Char('$') + n);
            // The Latin-1 copy is a temporary that lives until the end of this statement, long
            // enough for VarInt, which just wraps the pointer.
            w.Int(70, VarInt(db, n.toLatin1().constData(), 0));
        }
        for (int i = 1; i <= 5; ++i) {
            const QString n = QStringLiteral("USERR%1").arg(i);
            w.Text(9, QLatin1Char('$') + n);
            w.Real(40, VarReal(db, n.toLatin1().constData(), 0.0));
        }
    };
    // Read after the last c.next++ above. A handle taken later would fall in the range
    // WriteDocument believes to be free.
    doc.firstFreeHandle = c.next;
    WriteDocument(doc, w);
}

} // namespace

// Builds the whole text in memory and returns it; WriteDrawingFile avoids holding it all at once.
std::string DrawingToDxf(const Database& db) {
    DxfWriter w;
    WriteDrawing(db, w);
    return w.take();
}

void WriteDrawingFile(const Database& db, const QString& path) {
    // A drawing is saved into a folder that is there, never one made up.
    const QFileInfo fi(path);
    // Checked before any text is made, so that a missing folder gets its own message instead of a
    // general write error.
    if (!fi.absoluteDir().exists())
        throw DxfError(QStringLiteral("impossibile salvare il disegno %1: la cartella %2 non esiste")
                           .arg(fi.fileName(), fi.absolutePath()));
    QString error;
    // The text goes to the file as it is made.
    const bool written = WriteFileAtomicFrom(
        path,
        [&db](const AtomicFileAppend& append) {
            // This writer passes its text on through append, so it is closed with Finish, where
            // the in-memory one ends with take. That has to happen before the callback returns.
            DxfWriter w(append);
            WriteDrawing(db, w);
            w.Finish();
        },
        &error);
    // WriteFileAtomicFrom reports failure by its result and the error text; here it becomes the
    // same DxfError as for a missing folder, so callers have one kind to handle.
    if (!written)
        throw DxfError(QStringLiteral("impossibile salvare il disegno %1. %2").arg(QFileInfo(path).fileName(), error));
}

} // namespace dxf
