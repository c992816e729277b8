#pragma once
// The drawing database: the tables, model space, paper space and blocks,
// every object by its handle, the system variables and the named selection
// sets of the drawing.
//
// A new database holds what every drawing has: layer "0", the linetypes
// ByBlock, ByLayer and Continuous, text style and dimension style
// "Standard", the application "ACAD", model space and paper space.

#include "cadhost/engine/entities.h"
#include "cadhost/engine/selection.h"
#include "cadhost/engine/sysvars.h"

#include <functional>
#include <memory>
#include <unordered_map>

namespace cadhost {

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The drawing's name ("Disegno1.dwg") and full path (empty until saved).
    const QString& Name() const { return name_; }
    void SetName(const QString& name);
    const QString& FullName() const { return fullName_; }
    void SetFullName(const QString& path);

    SymbolTable<Layer>& Layers() { return layers_; }
    SymbolTable<Linetype>& Linetypes() { return linetypes_; }
    SymbolTable<TextStyle>& TextStyles() { return textStyles_; }
    SymbolTable<DimStyle>& DimStyles() { return dimStyles_; }
    SymbolTable<AppId>& RegisteredApplications() { return appIds_; }
    SymbolTable<BlockRecord>& Blocks() { return blocks_; }
    const SymbolTable<Layer>& Layers() const { return layers_; }
    const SymbolTable<Linetype>& Linetypes() const { return linetypes_; }
    const SymbolTable<TextStyle>& TextStyles() const { return textStyles_; }
    const SymbolTable<DimStyle>& DimStyles() const { return dimStyles_; }
    const SymbolTable<AppId>& RegisteredApplications() const { return appIds_; }
    const SymbolTable<BlockRecord>& Blocks() const { return blocks_; }
    BlockRecord& ModelSpace() const;
    BlockRecord& PaperSpace() const;

    // Current settings for new entities. The current layer cannot be a
    // frozen one.
    Layer& ActiveLayer() const;
    void SetActiveLayer(Layer& layer);
    TextStyle& ActiveTextStyle() const;
    void SetActiveTextStyle(TextStyle& style);
    DimStyle& ActiveDimStyle() const;
    void SetActiveDimStyle(DimStyle& style);
    Linetype& ActiveLinetype() const; // ByLayer unless set
    void SetActiveLinetype(Linetype& lt);

    // Linetypes from a .lin file; "" or a file that does not exist reads the
    // engine's own file. Raises when the name is not in the file; an already
    // loaded linetype raises too, as a duplicate.
    void LoadLinetype(const QString& name, const QString& linFile = QString());
    // The engine's own .lin file text.
    static QString DefaultLinetypeFile();

    // Objects by handle. Find gives erased ones too (or null); Object raises
    // "object erased" for an erased object and a missing key for an unknown
    // handle.
    DbObject* Find(Handle h) const;
    DbObject& Object(Handle h) const;
    template <class T>
    T& ObjectAs(Handle h) const {
        T* p = dynamic_cast<T*>(&Object(h));
        if (!p) RaiseInvalid("object type");
        return *p;
    }
    Entity& EntityAt(Handle h) const { return ObjectAs<Entity>(h); }

    // Handles. Readers that keep a file's handles reserve them first.
    Handle NewHandle();
    Handle HandleSeed() const { return nextHandle_; }
    void ReserveHandles(Handle upTo); // the next new handle is above upTo
    Handle RootDictionaryHandle() const { return rootDictionary_; }

    SystemVariables& Variables() { return vars_; }
    const SystemVariables& Variables() const { return vars_; }
    // HANDSEED is read from the handle counter, so that adding entities
    // raises no variable changes.
    QVariant GetVariable(const QString& name) const;
    void SetVariable(const QString& name, const QVariant& value) { vars_.Set(name, value); }

    cadhost::SelectionSets& SelectionSets() { return sets_; }

    // The extents of the visible model space entities (frozen layers left
    // out, as a zoom to extents leaves them); false when empty.
    bool Extents(Point3& min, Point3& max) const;

    // Whether any live entity (in any block) uses the layer / references the block.
    bool IsLayerReferenced(const Layer& layer) const;
    bool IsBlockReferenced(const BlockRecord& block) const;

    // Brings another drawing in as the block `name`, with its nested blocks,
    // layers, linetypes, text and dimension styles and applications; what
    // this drawing already has of them is kept, an existing block `name`
    // too (then nothing is imported).
    BlockRecord& ImportAsBlock(const Database& other, const QString& name, const QString& sourcePath = QString());

    // How InsertBlock reads a drawing file: installed by the file layer.
    using DrawingReader = std::function<std::unique_ptr<Database>(const QString& path)>;
    static void SetDrawingReader(DrawingReader reader);
    static const DrawingReader& drawingReader();

    // Counts every change, so that views know when to draw again; the
    // observer (the view showing the drawing) hears of each change as it
    // happens, whoever makes it.
    quint64 Revision() const { return revision_; }
    void Touch() {
        ++revision_;
        if (changed_) changed_();
    }
    void SetChangeObserver(std::function<void()> observer) { changed_ = std::move(observer); }

    // Every live entity of model space, in drawing order.
    std::vector<Entity*> ModelSpaceEntities() const { return ModelSpace().Entities(); }

    // Erases an object (entities leave their block and every selection set).
    void Erase(DbObject& obj);

    // Room for `count` more objects, so that a reader adding many does not
    // grow the handle table step by step.
    void ReserveObjects(std::size_t count) { objects_.reserve(objects_.size() + count); }

    // Adds an entity to a block (used by BlockRecord and readers).
    Entity& AddEntity(BlockRecord& block, std::unique_ptr<Entity> e, Handle handle = 0);
    // Adds an attribute to a block reference.
    AttributeReference& AddAttribute(BlockReference& ref, std::unique_ptr<AttributeReference> a, Handle handle = 0);

    // Records: makes one with a given handle (readers) or a new handle.
    template <class T>
    T& AddRecord(SymbolTable<T>& table, const QString& name, Handle handle = 0) {
        if (table.Contains(name)) return table.Item(name);
        return table.Insert(name, handle);
    }

    // Pick distance of SelectAtPoint in drawing units (a view sets it).
    double PickTolerance() const { return pickTolerance_; }
    void SetPickTolerance(double d);

private:
    friend class DbObject;
    friend class SymbolRecord;
    friend class Entity;
    template <class T>
    friend class SymbolTable;
    friend class BlockRecord;
    Handle Register(std::unique_ptr<DbObject> obj, Handle handle, Handle owner);
    void RegisterApplication(const QString& name);
    void RenameRecord(SymbolRecord& rec, const QString& name);

    QString name_ = "Disegno1.dwg";
    QString fullName_;
    std::unordered_map<Handle, std::unique_ptr<DbObject>> objects_;
    Handle nextHandle_ = 1;
    Handle rootDictionary_ = 0;
    SymbolTable<Layer> layers_;
    SymbolTable<Linetype> linetypes_;
    SymbolTable<TextStyle> textStyles_;
    SymbolTable<DimStyle> dimStyles_;
    SymbolTable<AppId> appIds_;
    SymbolTable<BlockRecord> blocks_;
    Handle modelSpace_ = 0, paperSpace_ = 0;
    Handle activeLayer_ = 0, activeTextStyle_ = 0, activeDimStyle_ = 0, activeLinetype_ = 0;
    SystemVariables vars_;
    cadhost::SelectionSets sets_;
    quint64 revision_ = 0;
    std::function<void()> changed_;
    double pickTolerance_ = 0.01;
};

} // namespace cadhost
