/*
 * Edits the symbol table records of a drawing and creates the entities of its blocks. A setter
 * that stores a field first makes sure the record is alive and the value acceptable, then stores
 * it and calls Touch, so a refused value changes nothing. Questions that reach beyond one record,
 * such as whether a layer is current or a block is referenced, go to the owning Database. New
 * entities pass through Make, which gives them the current layer and linetype and hands them to
 * the database; the Add methods then fill in the geometry through the reference they get back.
 * InsertBlock builds on this and may first import a drawing file as a block definition.
 */
#include "cadhost/engine/database.h"

#include <QFileInfo>

namespace cadhost {

void SymbolRecord::SetName(const QString& name) {
    CheckAlive();
    database()->RenameRecord(*this, name);
}

// --- layers -------------------------------------------------------------------

void Layer::SetColor(int aci) {
    CheckAlive();
    // Colour numbers 0 (ByBlock) and 256 (ByLayer) fall outside the range: a layer needs a colour
    // of its own, since it is what ByLayer refers to.
    if (aci < 1 || aci > 255) RaiseInvalid(QString("layer colour %1").arg(aci));
    color_ = aci;
    Touch();
}

// Stores the name as the linetype table spells it, not as the caller typed it. ByLayer is refused
// because it would make the layer refer to itself.
void Layer::SetLinetype(const QString& name) {
    CheckAlive();
    cadhost::Linetype& lt = database()->Linetypes().Item(name);
    if (lt.Name().compare("ByLayer", Qt::CaseInsensitive) == 0 ||
        lt.Name().compare("ByBlock", Qt::CaseInsensitive) == 0)
        RaiseInvalid("a layer's linetype cannot be ByLayer or ByBlock");
    linetype_ = lt.Name();
    Touch();
}

void Layer::SetLineweight(int lw) {
    CheckAlive();
    if (lw < kLineweightDefault || lw > 211) RaiseInvalid(QString("lineweight %1").arg(lw));
    lineweight_ = lw;
    Touch();
}

void Layer::SetLayerOn(bool on) {
    CheckAlive();
    on_ = on;
    Touch();
}

void Layer::SetFreeze(bool frozen) {
    CheckAlive();
    // Only freezing is refused for the current layer. Thawing it passes, and SetLayerOn has no
    // such check, so the current layer may be turned off.
    if (frozen && database()->ActiveLayer().handle() == handle())
        Raise(err::kInUse, QString("The current layer cannot be frozen: %1").arg(Name()));
    frozen_ = frozen;
    Touch();
}

void Layer::SetLock(bool locked) {
    CheckAlive();
    locked_ = locked;
    Touch();
}
void Layer::SetPlottable(bool p) {
    CheckAlive();
    plottable_ = p;
    Touch();
}
void Layer::SetDescription(const QString& d) {
    CheckAlive();
    description_ = d;
    Touch();
}

// Every refusal comes before Erase, so a layer that cannot go is left untouched. The reference
// check keeps entities from being left on an erased layer.
void Layer::Delete() {
    CheckAlive();
    Database& db = *database();
    if (Name() == "0") Raise(err::kInUse, "Layer 0 cannot be deleted");
    if (Name().compare("Defpoints", Qt::CaseInsensitive) == 0) Raise(err::kInUse, "Layer Defpoints cannot be deleted");
    if (db.ActiveLayer().handle() == handle())
        Raise(err::kInUse, QString("The current layer cannot be deleted: %1").arg(Name()));
    if (db.IsLayerReferenced(*this)) Raise(err::kInUse, QString("The layer is in use: %1").arg(Name()));
    db.Erase(*this);
}

// --- linetypes, styles ------------------------------------------------------------

void Linetype::SetDescription(const QString& d) {
    CheckAlive();
    description_ = d;
    Touch();
}
void Linetype::SetPattern(const std::vector<double>& p) {
    CheckAlive();
    pattern_ = p;
    Touch();
}

// Gaps are stored as negative lengths, so absolute values are summed: {12, -3, 0, -3} gives 18. An
// empty pattern gives 0.
double Linetype::PatternLength() const {
    double s = 0;
    for (double d : pattern_) s += std::abs(d);
    return s;
}

void TextStyle::SetFontFile(const QString& f) {
    CheckAlive();
    fontFile_ = f;
    Touch();
}
void TextStyle::SetBigFontFile(const QString& f) {
    CheckAlive();
    bigFontFile_ = f;
    Touch();
}

void TextStyle::SetHeight(double h) {
    CheckAlive();
    // Written as a negated comparison so that NaN is refused too; h < 0 would let it through. Zero
    // is accepted here, unlike for the width.
    if (!(h >= 0)) RaiseInvalid("text style height");
    height_ = h;
    Touch();
}

void TextStyle::SetWidth(double w) {
    CheckAlive();
    if (!(w > 0)) RaiseInvalid("text style width");
    width_ = w;
    Touch();
}

void TextStyle::SetObliqueAngle(double a) {
    CheckAlive();
    oblique_ = a;
    Touch();
}

namespace {
// Returns the checked value so that a setter can wrap its assignment in the call; when it raises,
// the member has not been written yet. NaN and infinity are refused.
double Positive(double v, const char* what) {
    if (!(v > 0) || !std::isfinite(v)) RaiseInvalid(what);
    return v;
}
// Same as Positive but lets zero through, so an arrow size, offset or gap may be 0 while a text
// height or scale factor may not.
double NonNegative(double v, const char* what) {
    if (!(v >= 0) || !std::isfinite(v)) RaiseInvalid(what);
    return v;
}
} // namespace

void DimStyle::SetTextHeight(double h) {
    CheckAlive();
    textHeight_ = Positive(h, "dimension text height");
    Touch();
}
void DimStyle::SetArrowSize(double s) {
    CheckAlive();
    arrowSize_ = NonNegative(s, "arrow size");
    Touch();
}
void DimStyle::SetExtensionOffset(double v) {
    CheckAlive();
    extOffset_ = NonNegative(v, "extension offset");
    Touch();
}
void DimStyle::SetExtensionExtend(double v) {
    CheckAlive();
    extExtend_ = NonNegative(v, "extension extend");
    Touch();
}
void DimStyle::SetTextGap(double v) {
    CheckAlive();
    textGap_ = NonNegative(v, "text gap");
    Touch();
}

void DimStyle::SetDecimals(int d) {
    CheckAlive();
    if (d < 0 || d > 8) RaiseInvalid("dimension decimals");
    decimals_ = d;
    Touch();
}

void DimStyle::SetScaleFactor(double s) {
    CheckAlive();
    scale_ = Positive(s, "dimension scale");
    Touch();
}
void DimStyle::SetTextStyleName(const QString& s) {
    CheckAlive();
    textStyle_ = s;
    Touch();
}
void DimStyle::SetDecimalSeparator(QChar c) {
    CheckAlive();
    decimalSeparator_ = c;
    Touch();
}

// --- blocks -------------------------------------------------------------------------

bool BlockRecord::IsModelSpace() const { return database() && database()->ModelSpace().handle() == handle(); }
// Compares handles, and answers false for a record that has no database.
bool BlockRecord::IsPaperSpace() const { return database() && database()->PaperSpace().handle() == handle(); }

void BlockRecord::SetOrigin(const Point3& p) {
    CheckAlive();
    origin_ = p;
    Touch();
}
void BlockRecord::SetComments(const QString& c) {
    CheckAlive();
    comments_ = c;
    Touch();
}

int BlockRecord::Count() const { return int(entities_.size()); }

// Indexes start at 0: with three entities, 0 to 2 are valid, and 3 or -1 raises.
Entity& BlockRecord::Item(int index) const {
    if (index < 0 || index >= Count()) RaiseKeyNotFound(QString::number(index));
    return database()->EntityAt(entities_[size_t(index)]);
}

// Gives a separate list of pointers, so adding entities to the block while looping over the result
// does not disturb the loop. The cast is unchecked and relies on entities_ holding nothing but
// handles of entities.
std::vector<Entity*> BlockRecord::Entities() const {
    std::vector<Entity*> out;
    out.reserve(entities_.size());
    for (Handle h : entities_) out.push_back(static_cast<Entity*>(database()->Find(h)));
    return out;
}

// A block that is still referenced is refused, since its references would otherwise point to an
// erased definition.
void BlockRecord::Delete() {
    CheckAlive();
    if (layout_) Raise(err::kInUse, "A layout block cannot be deleted");
    if (database()->IsBlockReferenced(*this)) Raise(err::kInUse, QString("The block is in use: %1").arg(Name()));
    database()->Erase(*this);
}

// Sets no layer or linetype, unlike Make: the entity goes in as the caller prepared it, under the
// handle passed along.
Entity& BlockRecord::Append(std::unique_ptr<Entity> entity, Handle handle) {
    return database()->AddEntity(*this, std::move(entity), handle);
}

// Layer and linetype are set before the entity goes to the database, the geometry only after this
// returns. Ownership moves to the database, and the reference is how the Add methods reach the
// entity from then on.
template <class T>
T& BlockRecord::Make() {
    CheckAlive();
    Database& db = *database();
    auto e = std::make_unique<T>();
    Entity& base = *e;
    base.layer_ = db.ActiveLayer().handle();
    const QString lt = db.ActiveLinetype().Name();
    base.linetype_ = lt;
    return static_cast<T&>(db.AddEntity(*this, std::move(e)));
}

namespace {
void CheckPoint(const Point3& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) RaiseInvalid("point");
}
void CheckNumber(double v, const char* what) {
    if (!std::isfinite(v)) RaiseInvalid(what);
}
} // namespace

// The points are checked before Make because the entity belongs to the block as soon as Make
// returns; a later raise would leave a half-filled line in the drawing. The same order matters in
// the other Add methods.
Line& BlockRecord::AddLine(const Point3& start, const Point3& end) {
    CheckPoint(start);
    CheckPoint(end);
    Line& l = Make<Line>();
    l.p0_ = start;
    l.p1_ = end;
    return l;
}

Arc& BlockRecord::AddArc(const Point3& center, double radius, double startAngle, double endAngle) {
    CheckPoint(center);
    CheckNumber(startAngle, "angle");
    CheckNumber(endAngle, "angle");
    if (!(radius > 0) || !std::isfinite(radius)) RaiseInvalid("arc radius");
    Arc& a = Make<Arc>();
    a.center_ = center;
    a.radius_ = radius;
    a.a0_ = NormalizeAngle(startAngle);
    a.a1_ = NormalizeAngle(endAngle);
    return a;
}

Circle& BlockRecord::AddCircle(const Point3& center, double radius) {
    CheckPoint(center);
    if (!(radius > 0) || !std::isfinite(radius)) RaiseInvalid("circle radius");
    Circle& c = Make<Circle>();
    c.center_ = center;
    c.radius_ = radius;
    return c;
}

LWPolyline& BlockRecord::AddLightWeightPolyline(const std::vector<double>& xy) {
    // Expects a flat list of x, y pairs with at least two vertices: {0, 0, 10, 0} makes a polyline
    // of two points, while three or five numbers raise.
    if (xy.size() < 4 || xy.size() % 2) RaiseInvalid("polyline coordinates");
    for (double v : xy) CheckNumber(v, "coordinate");
    LWPolyline& p = Make<LWPolyline>();
    for (size_t i = 0; i + 1 < xy.size(); i += 2) p.vertices_.push_back({xy[i], xy[i + 1], 0});
    return p;
}

Text& BlockRecord::AddText(const QString& text, const Point3& insertion, double height) {
    CheckPoint(insertion);
    if (!(height > 0) || !std::isfinite(height)) RaiseInvalid("text height");
    Text& t = Make<Text>();
    t.text_ = text;
    t.insertion_ = insertion;
    // Both points start out equal, so the text has a defined alignment point before any alignment
    // is chosen.
    t.alignmentPoint_ = insertion;
    t.height_ = height;
    t.style_ = database()->ActiveTextStyle().Name();
    return t;
}

MText& BlockRecord::AddMText(const Point3& insertion, double width, const QString& text) {
    CheckPoint(insertion);
    // Zero is a valid width here; negative numbers and NaN raise.
    if (!(width >= 0)) RaiseInvalid("text width");
    MText& t = Make<MText>();
    t.insertion_ = insertion;
    t.width_ = width;
    t.text_ = text;
    t.style_ = database()->ActiveTextStyle().Name();
    // There is no height argument, so the value of TEXTSIZE at this moment is used. Changing the
    // variable later does not alter this text.
    t.height_ = database()->GetVariable("TEXTSIZE").toDouble();
    return t;
}

Hatch& BlockRecord::AddHatch(int patternType, const QString& patternName, bool associative) {
    Hatch& h = Make<Hatch>();
    h.SetPattern(patternType, patternName);
    h.associative_ = associative;
    return h;
}

// The curves of all the given entities go into one pool, so a loop may be made up of pieces from
// several entities. Each loop found becomes a region of its own, and the source entities are not
// erased here.
std::vector<Region*> BlockRecord::AddRegion(const std::vector<Entity*>& curves) {
    std::vector<Curve> all;
    for (Entity* e : curves) {
        e->CheckAlive();
        for (const Curve& c : e->Curves()) all.push_back(c);
    }
    std::vector<Loop> loops;
    ChainLoops(all, ContactTolerance(all, kLoopTolerance), loops);
    // Raised before the first Make, so a failed call adds no region.
    if (loops.empty()) Raise(err::kOpenLoop, "The curves do not form a closed region");
    std::vector<Region*> out;
    for (auto& l : loops) {
        Region& r = Make<Region>();
        r.boundary_ = l;
        out.push_back(&r);
    }
    return out;
}

Leader& BlockRecord::AddLeader(const std::vector<double>& xyz, Entity* annotation, int leaderType) {
    // Expects a flat list of x, y, z triples with at least two points: {0, 0, 0, 5, 5, 0} gives
    // two vertices.
    if (xyz.size() < 6 || xyz.size() % 3) RaiseInvalid("leader points");
    if (leaderType < 0 || leaderType > 3) RaiseInvalid("leader type");
    for (double v : xyz) CheckNumber(v, "coordinate");
    Leader& l = Make<Leader>();
    for (size_t i = 0; i + 2 < xyz.size(); i += 3) l.vertices_.push_back({xyz[i], xyz[i + 1], xyz[i + 2]});
    l.type_ = leaderType;
    l.dimStyle_ = database()->ActiveDimStyle().Name();
    // The arrow size is copied as a number, while the style itself is kept by name.
    l.arrowSize_ = database()->ActiveDimStyle().ArrowSize();
    if (annotation) {
        annotation->CheckAlive();
        l.annotation_ = annotation->handle();
    }
    return l;
}

namespace {
// Whether `from` is the block `target` or references it, however deeply.
bool BlockReaches(const BlockRecord& from, Handle target) {
    // Walks the definitions with an explicit stack instead of recursion. If A holds B and B holds
    // C, a search from A for C visits A, B, then C and returns true, so A cannot be inserted into
    // C.
    std::vector<const BlockRecord*> todo{&from};
    std::vector<Handle> seen;
    while (!todo.empty()) {
        const BlockRecord* b = todo.back();
        todo.pop_back();
        // Tested before the contents are looked at, so a block also reaches itself; this is what
        // refuses inserting a block directly into its own definition.
        if (b->handle() == target) return true;
        // A definition used in several places is walked once, and the loop ends even if the
        // references form a cycle.
        if (std::find(seen.begin(), seen.end(), b->handle()) != seen.end()) continue;
        seen.push_back(b->handle());
        for (Entity* e : b->Entities()) {
            auto* ref = dynamic_cast<BlockReference*>(e);
            if (!ref) continue;
            // A cast of a null or of another kind of object gives null, so a reference whose block
            // is missing or erased is passed over.
            if (auto* next = dynamic_cast<BlockRecord*>(b->database()->Find(ref->BlockHandle()));
                next && !next->IsErased())
                todo.push_back(next);
        }
    }
    return false;
}
} // namespace

// Works in three stages: find or import the definition, refuse what may not be inserted, then
// create the reference with its attributes.
BlockReference& BlockRecord::InsertBlock(const Point3& insertion, const QString& name, double xScale, double yScale,
                                         double zScale, double rotation) {
    CheckPoint(insertion);
    for (double s : {xScale, yScale, zScale}) {
        // Negative factors are allowed and mirror the block; zero would flatten it and raises.
        if (s == 0 || !std::isfinite(s)) RaiseInvalid("scale factor");
    }
    CheckNumber(rotation, "rotation");
    Database& db = *database();
    BlockRecord* block = nullptr;
    // A slash, a backslash or a drawing suffix makes the name a file path; anything else is looked
    // up as a block name.
    const bool isPath = name.contains('/') || name.contains('\\') || name.endsWith(".dwg", Qt::CaseInsensitive) ||
                        name.endsWith(".dxf", Qt::CaseInsensitive);
    if (isPath) {
        // Backslashes are turned into slashes so that QFileInfo splits a Windows path on every
        // platform. Only the last suffix is dropped: "parts\Door.v2.dwg" gives the block name
        // "Door.v2".
        const QString file = QString(name).replace('\\', '/');
        const QString blockName = QFileInfo(file).completeBaseName();
        // A definition already in the drawing under that name wins. The file is then not read and
        // need not even exist.
        block = db.Blocks().Find(blockName);
        if (!block) {
            if (!QFileInfo(file).isFile()) Raise(err::kFileNotFound, QString("File not found: %1").arg(name));
            if (!Database::drawingReader()) Raise(err::kNotApplicable, "No drawing reader is installed");
            std::unique_ptr<Database> other = Database::drawingReader()(file);
            if (!other) Raise(err::kFileNotFound, QString("Cannot read the drawing %1").arg(name));
            block = &db.ImportAsBlock(*other, blockName, file);
        }
    } else {
        block = &db.Blocks().Item(name);
    }
    if (block->IsLayout()) RaiseInvalid("a layout cannot be inserted");
    // Has to wait until the definition is known, since it searches its contents, but must precede
    // Make so that a refused insertion leaves no reference behind.
    if (BlockReaches(*block, handle())) RaiseInvalid("a block cannot hold a reference to itself");
    BlockReference& ref = Make<BlockReference>();
    // The placement is filled in completely before BlockTransform is called below, so that the
    // attributes are placed with the final values.
    ref.block_ = block->handle();
    ref.insertion_ = insertion;
    ref.xs_ = xScale;
    ref.ys_ = yScale;
    ref.zs_ = zScale;
    ref.rotation_ = NormalizeAngle(rotation);
    // Attributes from the definition's non-constant attribute definitions.
    const Transform2 m = ref.BlockTransform();
    for (Entity* e : block->Entities()) {
        auto* def = dynamic_cast<AttributeDefinition*>(e);
        if (!def || def->Constant()) continue;
        auto att = std::make_unique<AttributeReference>();
        def->CopyTextTo(*att);
        att->tag_ = def->TagString();
        att->invisible_ = def->Invisible();
        // The attribute goes on the layer of the reference, not on that of its definition.
        att->layer_ = ref.LayerHandle();
        // The text was copied in the definition's coordinates; this moves it to where the
        // reference stands, so it must follow CopyTextTo.
        att->DoTransform(m);
        db.AddAttribute(ref, std::move(att));
    }
    return ref;
}

AttributeDefinition& BlockRecord::AddAttribute(double height, int mode, const QString& prompt, const Point3& insertion,
                                               const QString& tag, const QString& value) {
    CheckPoint(insertion);
    if (!(height > 0)) RaiseInvalid("attribute height");
    // An empty tag or one with a space raises. Below, the tag is stored in upper case, "door_no"
    // as "DOOR_NO", and InsertBlock passes it on to the attributes of each reference.
    if (tag.isEmpty() || tag.contains(' ')) RaiseInvalid("attribute tag");
    AttributeDefinition& a = Make<AttributeDefinition>();
    a.height_ = height;
    a.mode_ = mode;
    a.prompt_ = prompt;
    a.insertion_ = insertion;
    a.alignmentPoint_ = insertion;
    a.tag_ = tag.toUpper();
    a.text_ = value;
    a.style_ = database()->ActiveTextStyle().Name();
    return a;
}

PointEntity& BlockRecord::AddPoint(const Point3& p) {
    CheckPoint(p);
    PointEntity& e = Make<PointEntity>();
    e.p_ = p;
    return e;
}

DimAligned& BlockRecord::AddDimAligned(const Point3& ext1, const Point3& ext2, const Point3& textPosition) {
    CheckPoint(ext1);
    CheckPoint(ext2);
    CheckPoint(textPosition);
    DimAligned& d = Make<DimAligned>();
    d.p1_ = ext1;
    d.p2_ = ext2;
    d.textPosition_ = textPosition;
    d.dimStyle_ = database()->ActiveDimStyle().Name();
    return d;
}

DimAngular& BlockRecord::AddDimAngular(const Point3& vertex, const Point3& first, const Point3& second,
                                       const Point3& textPoint) {
    CheckPoint(vertex);
    CheckPoint(first);
    CheckPoint(second);
    CheckPoint(textPoint);
    // One tolerance, taken from the longer arm, serves both. An arm no longer than that has no
    // usable direction, and without one there is no angle to measure.
    const double tol = Tolerance(std::max(Distance(vertex, first), Distance(vertex, second)));
    if (Distance(vertex, first) <= tol || Distance(vertex, second) <= tol) RaiseInvalid("angular dimension arm");
    DimAngular& d = Make<DimAngular>();
    d.vertex_ = vertex;
    d.p1_ = first;
    d.p2_ = second;
    d.textPosition_ = textPoint;
    d.dimStyle_ = database()->ActiveDimStyle().Name();
    return d;
}

DimDiametric& BlockRecord::AddDimDiametric(const Point3& chord, const Point3& farChord, double leaderLength) {
    CheckPoint(chord);
    CheckPoint(farChord);
    CheckNumber(leaderLength, "leader length");
    DimDiametric& d = Make<DimDiametric>();
    d.chord_ = chord;
    d.farChord_ = farChord;
    d.leader_ = leaderLength;
    // The text starts midway between the two chord points, which is the centre when they are
    // opposite ends of a diameter: (0, 0) and (10, 0) give (5, 0).
    d.textPosition_ = (chord + farChord) * 0.5;
    d.dimStyle_ = database()->ActiveDimStyle().Name();
    return d;
}

DimRadial& BlockRecord::AddDimRadial(const Point3& center, const Point3& chord, double leaderLength) {
    CheckPoint(center);
    CheckPoint(chord);
    CheckNumber(leaderLength, "leader length");
    DimRadial& d = Make<DimRadial>();
    d.center_ = center;
    d.chord_ = chord;
    d.leader_ = leaderLength;
    // Puts the text on the ray from the centre through the chord point, leaderLength past it:
    // centre (0, 0), chord point (5, 0) and length 3 give (8, 0).
    d.textPosition_ = PolarPoint(chord, AngleFromXAxis(center, chord), leaderLength);
    d.dimStyle_ = database()->ActiveDimStyle().Name();
    return d;
}

} // namespace cadhost
