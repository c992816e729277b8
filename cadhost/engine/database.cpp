/*
 * Owns all objects of a drawing in one map from handle to object; tables, blocks and references
 * hold handles into it. New objects enter through Register, which assigns handle, owner and
 * database, and the caller then lists them in their table, block or reference. Erasing takes an
 * object off its list and marks it, but leaves it in the map, so its handle still resolves.
 * Layers, styles and the layout blocks must exist before entities are added, which the constructor
 * sees to. Import copies another drawing's tables first, then its blocks and their contents.
 */
#include "cadhost/engine/database.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>

namespace cadhost {

// --- symbol tables ----------------------------------------------------------

template <class T>
T& SymbolTable<T>::Item(int index) const {
    if (index < 0 || index >= Count()) RaiseKeyNotFound(QString::number(index));
    return db_->template ObjectAs<T>(order_[size_t(index)]);
}

// Names are looked up in upper case, so case does not matter. Returns null for an unknown name,
// where Item raises.
template <class T>
T* SymbolTable<T>::Find(const QString& name) const {
    const auto it = byName_.constFind(name.toUpper());
    if (it == byName_.constEnd()) return nullptr;
    return dynamic_cast<T*>(db_->Find(*it));
}

template <class T>
T& SymbolTable<T>::Item(const QString& name) const {
    T* p = Find(name);
    if (!p) RaiseKeyNotFound(name);
    return *p;
}

// Returns the existing record when the name is taken, while Insert raises. Handle 0 asks for a new
// one.
template <class T>
T& SymbolTable<T>::Add(const QString& name) {
    if (T* p = Find(name)) return *p;
    return Insert(name, 0);
}

// Checks name and duplicates before anything is created. A reader can pass the handle its file
// gives; 0 takes the next free one.
template <class T>
T& SymbolTable<T>::Insert(const QString& name, Handle handle) {
    // Layout and anonymous blocks have names that begin with "*".
    const bool special = std::is_same_v<T, BlockRecord> && name.startsWith('*') && IsValidTableName(name.mid(1));
    if (!special && !IsValidTableName(name)) Raise(err::kInvalidName, QString("Invalid name: \"%1\"").arg(name));
    if (Find(name)) Raise(err::kDuplicateKey, QString("Duplicate record name: %1").arg(name));
    auto rec = std::unique_ptr<T>(new T());
    rec->name_ = name;
    T* raw = rec.get();
    // Register raises when the handle is in use. It runs before the two lists change, so a failure
    // leaves the table as it was.
    const Handle h = db_->Register(std::move(rec), handle, tableHandle_);
    order_.push_back(h);
    byName_.insert(name.toUpper(), h);
    db_->Touch();
    return *raw;
}

template <class T>
std::vector<T*> SymbolTable<T>::Records() const {
    std::vector<T*> out;
    for (Handle h : order_) out.push_back(&db_->template ObjectAs<T>(h));
    return out;
}

// The record keeps its handle and its place in the order. Finding the record itself is allowed, so
// a name can change in case alone.
template <class T>
void SymbolTable<T>::Rename(T& rec, const QString& name) {
    if (!IsValidTableName(name)) Raise(err::kInvalidName, QString("Invalid name: \"%1\"").arg(name));
    T* other = Find(name);
    if (other && other != &rec) Raise(err::kDuplicateKey, QString("Duplicate record name: %1").arg(name));
    // The old key must go before the new one is added: when just the case changes both keys are
    // equal, and the other order would delete the new entry.
    byName_.remove(rec.name_.toUpper());
    rec.name_ = name;
    byName_.insert(name.toUpper(), rec.handle());
    db_->Touch();
}

// Only takes the record off the lists. The object stays in the database, and Erase marks it.
template <class T>
void SymbolTable<T>::Remove(T& rec) {
    byName_.remove(rec.name_.toUpper());
    std::erase(order_, rec.handle());
}

// The template bodies are in this source file, so each record type used elsewhere has to be
// instantiated here, or linking fails.
template class SymbolTable<Layer>;
template class SymbolTable<Linetype>;
template class SymbolTable<TextStyle>;
template class SymbolTable<DimStyle>;
template class SymbolTable<AppId>;
template class SymbolTable<BlockRecord>;

// --- database -----------------------------------------------------------------

namespace {
// The static is made on first use, so a reader can be set even while other globals are still being
// initialised.
Database::DrawingReader& ReaderSlot() {
    static Database::DrawingReader reader;
    return reader;
}
} // namespace

void Database::SetDrawingReader(DrawingReader reader) { ReaderSlot() = std::move(reader); }
const Database::DrawingReader& Database::drawingReader() { return ReaderSlot(); }

Database::Database()
    : layers_(this), linetypes_(this), textStyles_(this), dimStyles_(this), appIds_(this), blocks_(this), sets_(this) {
    // Fixed objects first, so that a new drawing always has the same handles.
    rootDictionary_ = NewHandle();
    // Table handles come before any record, because Insert passes them to Register as the owner.
    blocks_.tableHandle_ = NewHandle();
    layers_.tableHandle_ = NewHandle();
    textStyles_.tableHandle_ = NewHandle();
    linetypes_.tableHandle_ = NewHandle();
    appIds_.tableHandle_ = NewHandle();
    dimStyles_.tableHandle_ = NewHandle();

    linetypes_.Insert("ByBlock", 0);
    linetypes_.Insert("ByLayer", 0);
    Linetype& cont = linetypes_.Insert("Continuous", 0);
    cont.description_ = "Solid line";
    Layer& zero = layers_.Insert("0", 0);
    textStyles_.Insert("Standard", 0);
    dimStyles_.Insert("Standard", 0);
    appIds_.Insert("ACAD", 0);
    BlockRecord& ms = blocks_.Insert("*Model_Space", 0);
    ms.layout_ = true;
    BlockRecord& ps = blocks_.Insert("*Paper_Space", 0);
    ps.layout_ = true;
    modelSpace_ = ms.handle();
    paperSpace_ = ps.handle();
    activeLayer_ = zero.handle();
    activeTextStyle_ = textStyles_.Item("Standard").handle();
    activeDimStyle_ = dimStyles_.Item("Standard").handle();
    activeLinetype_ = linetypes_.Item("ByLayer").handle();

    // CLAYER, TEXTSTYLE and DIMSTYLE follow the tables: a set checks the name.
    vars_.SetHook([this](const QString& name, const QVariant& value) -> QVariant {
        if (name == "CLAYER") {
            Layer& l = layers_.Item(value.toString());
            if (l.Freeze()) Raise(err::kLayerFrozen, QString("The layer is frozen: %1").arg(l.Name()));
            activeLayer_ = l.handle();
            return l.Name();
        }
        if (name == "CELTYPE") {
            Linetype& lt = linetypes_.Item(value.toString());
            activeLinetype_ = lt.handle();
            return lt.Name();
        }
        return value;
    });
}

Database::~Database() = default;

void Database::SetName(const QString& name) {
    name_ = name;
    vars_.SetInternal("DWGNAME", name);
}

// "/a/b/c.dxf" gives the name "c.dxf" and the prefix "/a/b/". A file in the root already has its
// slash and gets no second one.
void Database::SetFullName(const QString& path) {
    fullName_ = path;
    const QFileInfo fi(path);
    SetName(fi.fileName());
    QString prefix = fi.absolutePath();
    if (!prefix.endsWith('/')) prefix += '/';
    vars_.SetInternal("DWGPREFIX", path.isEmpty() ? QString() : prefix);
}

QVariant Database::GetVariable(const QString& name) const {
    // The handle seed is computed from the counter on each request, so it cannot fall behind.
    if (name.trimmed().compare("HANDSEED", Qt::CaseInsensitive) == 0) return HandleText(nextHandle_);
    return vars_.Get(name);
}

BlockRecord& Database::ModelSpace() const { return ObjectAs<BlockRecord>(modelSpace_); }
BlockRecord& Database::PaperSpace() const { return ObjectAs<BlockRecord>(paperSpace_); }

Handle Database::NewHandle() {
    const Handle h = nextHandle_++;
    return h;
}

// Moves the counter past a handle that came from outside, so NewHandle cannot give it out again.
// With the next handle at 20, reserving 50 moves it to 51 and reserving 10 changes nothing.
void Database::ReserveHandles(Handle upTo) {
    if (upTo >= nextHandle_) nextHandle_ = upTo + 1;
}

// Takes ownership of the object. A given handle also clashes with that of an erased object, since
// erased objects stay in the map.
Handle Database::Register(std::unique_ptr<DbObject> obj, Handle handle, Handle owner) {
    if (handle == 0)
        handle = NewHandle();
    else if (objects_.count(handle))
        Raise(err::kDuplicateKey, QString("Handle in use: %1").arg(HandleText(handle)));
    else
        ReserveHandles(handle);
    obj->handle_ = handle;
    obj->db_ = this;
    obj->owner_ = owner;
    objects_[handle] = std::move(obj);
    return handle;
}

// Also returns erased objects; callers that need a live one test IsErased or use Object, which
// raises.
DbObject* Database::Find(Handle h) const {
    const auto it = objects_.find(h);
    return it == objects_.end() ? nullptr : it->second.get();
}

DbObject& Database::Object(Handle h) const {
    DbObject* o = Find(h);
    if (!o) RaiseKeyNotFound(HandleText(h));
    o->CheckAlive();
    return *o;
}

void Database::RegisterApplication(const QString& name) {
    if (!appIds_.Contains(name)) appIds_.Insert(name, 0);
}

// Entities refer to layers and blocks by handle, so renaming those needs no change in the
// entities. A linetype is referred to by name, so its new name has to be written into every entity
// and layer that uses it.
void Database::RenameRecord(SymbolRecord& rec, const QString& name) {
    if (auto* p = dynamic_cast<Layer*>(&rec)) {
        if (p->name_ == "0") Raise(err::kInUse, "Layer 0 cannot be renamed");
        layers_.Rename(*p, name);
        // The active handle still fits after a rename; the variable holds the name and must be
        // updated.
        if (p->handle() == activeLayer_) vars_.SetInternal("CLAYER", name);
    } else if (auto* p = dynamic_cast<Linetype*>(&rec)) {
        if (p->name_.compare("ByLayer", Qt::CaseInsensitive) == 0 ||
            p->name_.compare("ByBlock", Qt::CaseInsensitive) == 0 ||
            p->name_.compare("Continuous", Qt::CaseInsensitive) == 0)
            Raise(err::kInUse, QString("Linetype cannot be renamed: %1").arg(p->name_));
        // Copied before Rename overwrites it, as the loop below compares against the old name.
        const QString old = p->name_;
        linetypes_.Rename(*p, name);
        for (auto& [h, o] : objects_) {
            if (auto* e = dynamic_cast<Entity*>(o.get()); e && e->linetype_.compare(old, Qt::CaseInsensitive) == 0)
                e->linetype_ = name;
            if (auto* l = dynamic_cast<Layer*>(o.get()); l && l->linetype_.compare(old, Qt::CaseInsensitive) == 0)
                l->linetype_ = name;
        }
    } else if (auto* p = dynamic_cast<TextStyle*>(&rec)) {
        textStyles_.Rename(*p, name);
        if (p->handle() == activeTextStyle_) vars_.SetInternal("TEXTSTYLE", name);
    } else if (auto* p = dynamic_cast<DimStyle*>(&rec)) {
        dimStyles_.Rename(*p, name);
        if (p->handle() == activeDimStyle_) vars_.SetInternal("DIMSTYLE", name);
    } else if (auto* p = dynamic_cast<BlockRecord*>(&rec)) {
        if (p->layout_) Raise(err::kInUse, "A layout block cannot be renamed");
        blocks_.Rename(*p, name);
    } else if (auto* p = dynamic_cast<AppId*>(&rec)) {
        appIds_.Rename(*p, name);
    }
}

Layer& Database::ActiveLayer() const { return ObjectAs<Layer>(activeLayer_); }

// The layer is checked first, so a frozen one raises and leaves the active layer as it was.
void Database::SetActiveLayer(Layer& layer) {
    layer.CheckAlive();
    if (layer.Freeze()) Raise(err::kLayerFrozen, QString("The layer is frozen: %1").arg(layer.Name()));
    activeLayer_ = layer.handle();
    vars_.SetInternal("CLAYER", layer.Name());
}

TextStyle& Database::ActiveTextStyle() const { return ObjectAs<TextStyle>(activeTextStyle_); }

void Database::SetActiveTextStyle(TextStyle& style) {
    style.CheckAlive();
    activeTextStyle_ = style.handle();
    vars_.SetInternal("TEXTSTYLE", style.Name());
}

DimStyle& Database::ActiveDimStyle() const { return ObjectAs<DimStyle>(activeDimStyle_); }

void Database::SetActiveDimStyle(DimStyle& style) {
    style.CheckAlive();
    activeDimStyle_ = style.handle();
    vars_.SetInternal("DIMSTYLE", style.Name());
}

Linetype& Database::ActiveLinetype() const { return ObjectAs<Linetype>(activeLinetype_); }

void Database::SetActiveLinetype(Linetype& lt) {
    lt.CheckAlive();
    activeLinetype_ = lt.handle();
    vars_.SetInternal("CELTYPE", lt.Name());
}

void Database::SetPickTolerance(double d) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(d > 0)) RaiseInvalid("pick distance");
    pickTolerance_ = d;
}

// --- linetypes ----------------------------------------------------------------

void Database::LoadLinetype(const QString& name, const QString& linFile) {
    if (linetypes_.Contains(name)) Raise(err::kDuplicateKey, QString("Duplicate record name: %1").arg(name));
    QString text;
    QFile f(linFile);
    // A file that does not exist falls back to the default definitions; one that exists but cannot
    // be opened raises.
    if (!linFile.isEmpty() && f.exists()) {
        if (!f.open(QIODevice::ReadOnly)) Raise(err::kFileNotFound, QString("Cannot read %1").arg(linFile));
        text = QString::fromUtf8(f.readAll());
    } else {
        text = DefaultLinetypeFile();
    }
    // *NAME,description followed by A,dash,gap,... (complex elements in
    // brackets are skipped).
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString head = lines[i].trimmed();
        if (!head.startsWith('*')) continue;
        const int comma = head.indexOf(',');
        // Takes what stands between the star and the comma: in "*DASHED,Dashed line" the comma is
        // at 7, so six characters from position 1 give DASHED. Without a comma the whole rest is
        // the name.
        const QString ltName = head.mid(1, comma < 0 ? -1 : comma - 1).trimmed();
        if (ltName.compare(name, Qt::CaseInsensitive) != 0) continue;
        std::vector<double> pattern;
        if (i + 1 < lines.size()) {
            QString def = lines[i + 1].trimmed();
            // Brackets are removed before the split, because the commas inside them would break
            // the element into parts that could be read as dashes. A,.5,-.2,[X,S=.1],-.25 leaves
            // .5, -.2 and -.25; the count starts at 1 to pass over the A.
            def.remove(QRegularExpression("\\[[^\\]]*\\]"));
            const QStringList parts = def.split(',', Qt::SkipEmptyParts);
            for (int k = 1; k < parts.size(); ++k) {
                bool ok = false;
                const double v = parts[k].trimmed().toDouble(&ok);
                if (ok) pattern.push_back(v);
            }
        }
        // The record takes the spelling of the definition, not that of the request.
        Linetype& lt = linetypes_.Insert(ltName, 0);
        lt.description_ = comma < 0 ? QString() : head.mid(comma + 1).trimmed();
        lt.pattern_ = pattern;
        return;
    }
    RaiseKeyNotFound(name);
}

// --- queries ----------------------------------------------------------------

bool Database::Extents(Point3& min, Point3& max) const {
    bool any = false;
    for (Entity* e : ModelSpace().Entities()) {
        // The layer by its handle; by name only where the handle names none.
        const Layer* layer = dynamic_cast<const Layer*>(Find(e->LayerHandle()));
        if (!layer || layer->IsErased()) layer = layers_.Find(e->Layer());
        if (!e->Visible() || (layer && layer->Freeze())) continue;
        Point3 a, b;
        if (!e->GetBoundingBox(a, b)) continue;
        // The first box sets both corners. Starting from zero instead would pull the origin into
        // every result.
        if (!any) {
            min = a;
            max = b;
            any = true;
            continue;
        }
        min = {std::min(min.x, a.x), std::min(min.y, a.y), std::min(min.z, a.z)};
        max = {std::max(max.x, b.x), std::max(max.y, b.y), std::max(max.z, b.z)};
    }
    return any;
}

// Looks through all objects, so entities inside block definitions count as well as those in model
// space. Erased entities do not.
bool Database::IsLayerReferenced(const Layer& layer) const {
    for (const auto& [h, o] : objects_) {
        if (o->IsErased()) continue;
        if (auto* e = dynamic_cast<const Entity*>(o.get()); e && e->layer_ == layer.handle()) return true;
    }
    return false;
}

bool Database::IsBlockReferenced(const BlockRecord& block) const {
    for (const auto& [h, o] : objects_) {
        if (o->IsErased()) continue;
        if (auto* r = dynamic_cast<const BlockReference*>(o.get()); r && r->block_ == block.handle()) return true;
    }
    return false;
}

// --- entities -----------------------------------------------------------------

Entity& Database::AddEntity(BlockRecord& block, std::unique_ptr<Entity> e, Handle handle) {
    block.CheckAlive();
    Entity* raw = e.get();
    // An entity without a layer gets the active one; a layer set beforehand, as in ImportAsBlock,
    // is kept.
    if (raw->layer_ == 0) raw->layer_ = ActiveLayer().handle();
    const Handle h = Register(std::move(e), handle, block.handle());
    block.entities_.push_back(h);
    Touch();
    return *raw;
}

// An attribute is listed by its reference, not by the block, and has the reference as its owner.
// Without a layer of its own it takes the reference's, so the reference must have its layer by
// then.
AttributeReference& Database::AddAttribute(BlockReference& ref, std::unique_ptr<AttributeReference> a, Handle handle) {
    AttributeReference* raw = a.get();
    if (raw->layer_ == 0) raw->layer_ = ref.layer_;
    const Handle h = Register(std::move(a), handle, ref.handle());
    ref.attributes_.push_back(h);
    Touch();
    return *raw;
}

// Raises when the object is already erased. It does not ask whether a layer or block is still in
// use; IsLayerReferenced and IsBlockReferenced answer that.
void Database::Erase(DbObject& obj) {
    obj.CheckAlive();
    if (auto* e = dynamic_cast<Entity*>(&obj)) {
        if (auto* owner = dynamic_cast<BlockRecord*>(Find(e->ownerHandle()))) {
            // Construction entities are erased soon after they are drawn:
            // look from the end.
            auto& list = owner->entities_;
            const auto it = std::find(list.rbegin(), list.rend(), e->handle());
            // The base of a reverse iterator points one element further on, so it is advanced
            // first. For a match at index 1, it.base() is index 2 and next(it).base() is index 1,
            // the one to erase.
            if (it != list.rend()) list.erase(std::next(it).base());
        }
        if (auto* ref = dynamic_cast<BlockReference*>(e)) {
            // The attributes are in no block list, so marking them is all that is needed for them
            // to go with their reference.
            for (Handle a : ref->attributes_) {
                if (DbObject* att = Find(a)) att->erased_ = true;
            }
        }
        sets_.Forget(e->handle());
    } else if (auto* l = dynamic_cast<Layer*>(&obj)) {
        layers_.Remove(*l);
    } else if (auto* b = dynamic_cast<BlockRecord*>(&obj)) {
        for (Handle h : b->entities_) {
            if (DbObject* o = Find(h)) o->erased_ = true;
        }
        blocks_.Remove(*b);
    } else if (auto* t = dynamic_cast<TextStyle*>(&obj)) {
        textStyles_.Remove(*t);
    } else if (auto* d = dynamic_cast<DimStyle*>(&obj)) {
        dimStyles_.Remove(*d);
    } else if (auto* lt = dynamic_cast<Linetype*>(&obj)) {
        linetypes_.Remove(*lt);
    } else if (auto* ap = dynamic_cast<AppId*>(&obj)) {
        appIds_.Remove(*ap);
    }
    obj.erased_ = true;
    Touch();
}

// --- import -------------------------------------------------------------------

namespace {

// A record that already exists here wins: a layer of the same name keeps its own colour and the
// other drawing's settings are dropped.
template <class T, class Copy>
void ImportTable(const SymbolTable<T>& from, SymbolTable<T>& to, Database& db, Copy copy) {
    for (T* rec : from.Records()) {
        if (to.Contains(rec->Name())) continue;
        T& mine = db.AddRecord(to, rec->Name());
        copy(*rec, mine);
    }
}

} // namespace

// When the block exists already, it is returned at once and nothing is imported, so a second call
// does not refresh it. The tables come first, because the entity copies look up their layers by
// name and Item raises on a missing one.
BlockRecord& Database::ImportAsBlock(const Database& other, const QString& name, const QString& sourcePath) {
    if (BlockRecord* existing = blocks_.Find(name)) return *existing;
    ImportTable(other.Linetypes(), linetypes_, *this, [](const Linetype& a, Linetype& b) {
        b.description_ = a.description_;
        b.pattern_ = a.pattern_;
    });
    ImportTable(other.Layers(), layers_, *this, [](const Layer& a, Layer& b) {
        b.color_ = a.color_;
        // Copying the name is enough, since the linetypes were imported just before.
        b.linetype_ = a.linetype_;
        b.lineweight_ = a.lineweight_;
        b.on_ = a.on_;
        b.frozen_ = a.frozen_;
        b.locked_ = a.locked_;
        b.plottable_ = a.plottable_;
        b.description_ = a.description_;
    });
    ImportTable(other.TextStyles(), textStyles_, *this, [](const TextStyle& a, TextStyle& b) {
        b.SetFontFile(a.FontFile());
        b.SetBigFontFile(a.BigFontFile());
        b.SetHeight(a.Height());
        b.SetWidth(a.Width());
        b.SetObliqueAngle(a.ObliqueAngle());
    });
    ImportTable(other.DimStyles(), dimStyles_, *this, [](const DimStyle& a, DimStyle& b) {
        b.SetTextHeight(a.TextHeight());
        b.SetArrowSize(a.ArrowSize());
        b.SetExtensionOffset(a.ExtensionOffset());
        b.SetExtensionExtend(a.ExtensionExtend());
        b.SetTextGap(a.TextGap());
        b.SetDecimals(a.Decimals());
        b.SetScaleFactor(a.ScaleFactor());
        b.SetTextStyleName(a.TextStyleName());
        b.SetDecimalSeparator(a.DecimalSeparator());
    });
    for (AppId* a : other.RegisteredApplications().Records()) RegisterApplication(a->Name());

    // Blocks: every named block of the other drawing that this one lacks, then
    // the other drawing's model space as the block `name`. References are
    // mapped by block name after all definitions exist.
    std::vector<std::pair<const BlockRecord*, BlockRecord*>> copies;
    for (BlockRecord* b : other.Blocks().Records()) {
        // A block that exists here is not copied, so imported references to that name use this
        // drawing's definition.
        if (b->IsLayout() || blocks_.Contains(b->Name())) continue;
        BlockRecord& mine = blocks_.Insert(b->Name(), 0);
        mine.origin_ = b->origin_;
        mine.comments_ = b->comments_;
        copies.emplace_back(b, &mine);
    }
    BlockRecord& target = blocks_.Insert(name, 0);
    target.origin_ = Point3{};
    // The other drawing's insertion base becomes the block's origin; without that variable the
    // origin is zero.
    if (other.vars_.Contains("INSBASE")) target.origin_ = other.vars_.Get("INSBASE").value<Point3>();
    target.sourcePath_ = sourcePath;
    copies.emplace_back(&other.ModelSpace(), &target);

    // All definitions exist by now, still empty, so a block may contain a reference to one that is
    // filled later.
    for (auto [from, to] : copies) {
        for (Entity* e : from->Entities()) {
            std::unique_ptr<Entity> c = e->Clone();
            e->CopyEntityTo(*c);
            // The layer handle of the source belongs to the other database and could name a
            // different object here, so it is looked up again by name.
            c->layer_ = layers_.Item(e->Layer()).handle();
            auto* ref = dynamic_cast<BlockReference*>(c.get());
            std::vector<AttributeReference*> atts;
            if (ref) {
                const auto* srcRef = static_cast<const BlockReference*>(e);
                ref->block_ = blocks_.Item(srcRef->Name()).handle();
                // These handles also belong to the other drawing. The source attributes are
                // remembered here and copied below.
                ref->attributes_.clear();
                atts = srcRef->GetAttributes();
            }
            // Ownership moves to the database, but ref still points to the same object. Attributes
            // can be added only now, as they need the reference's new handle for their owner.
            Entity& added = AddEntity(*to, std::move(c));
            if (ref) {
                for (AttributeReference* a : atts) {
                    std::unique_ptr<Entity> ac = a->Clone();
                    a->CopyEntityTo(*ac);
                    // Clone returns the base type while AddAttribute wants an attribute, so the
                    // pointer is released and wrapped again with its real type.
                    auto* acr = static_cast<AttributeReference*>(ac.release());
                    acr->layer_ = layers_.Item(a->Layer()).handle();
                    AddAttribute(static_cast<BlockReference&>(added), std::unique_ptr<AttributeReference>(acr));
                }
            }
        }
    }
    return target;
}

} // namespace cadhost
