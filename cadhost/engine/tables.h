#pragma once
// Named records of the drawing: layers, linetypes, text styles, dimension
// styles, registered applications and blocks, each kept in a table whose
// names compare without regard to case and keep the case they were given.

#include "cadhost/engine/cadobject.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

namespace cadhost {

class Entity;
class Line;
class Arc;
class Circle;
class LWPolyline;
class Text;
class MText;
class Hatch;
class Region;
class Leader;
class BlockReference;
class AttributeDefinition;
class PointEntity;
class DimAligned;
class DimAngular;
class DimDiametric;
class DimRadial;

class SymbolRecord : public DbObject {
public:
    const QString& Name() const { return name_; }
    // Renames the record; raises on an invalid or taken name.
    void SetName(const QString& name);

protected:
    friend class Database;
    template <class T>
    friend class SymbolTable;
    QString name_;
};

// Colours are AutoCAD colour indexes: 1..255, 7 white/black; 0 ByBlock and
// 256 ByLayer for entities.
constexpr int kColorByBlock = 0;
constexpr int kColorByLayer = 256;
// Lineweights in hundredths of a millimetre; -1 ByLayer, -2 ByBlock, -3 default.
constexpr int kLineweightByLayer = -1;
constexpr int kLineweightByBlock = -2;
constexpr int kLineweightDefault = -3;

class Layer : public SymbolRecord {
public:
    QString ObjectName() const override { return "AcDbLayerTableRecord"; }
    int Color() const { return color_; }
    void SetColor(int aci); // 1..255
    const QString& Linetype() const { return linetype_; }
    void SetLinetype(const QString& name); // a loaded linetype
    int Lineweight() const { return lineweight_; }
    void SetLineweight(int lw);
    bool LayerOn() const { return on_; }
    void SetLayerOn(bool on);
    bool Freeze() const { return frozen_; }
    void SetFreeze(bool frozen); // the current layer cannot be frozen
    bool Lock() const { return locked_; }
    void SetLock(bool locked);
    bool Plottable() const { return plottable_; }
    void SetPlottable(bool p);
    const QString& Description() const { return description_; }
    void SetDescription(const QString& d);
    // Shown and selectable in views: on and not frozen.
    bool IsVisible() const { return on_ && !frozen_; }
    // Raises when the layer is "0", the current layer, or referenced.
    void Delete();

private:
    friend class Database;
    int color_ = 7;
    QString linetype_ = "Continuous";
    int lineweight_ = kLineweightDefault;
    bool on_ = true, frozen_ = false, locked_ = false, plottable_ = true;
    QString description_;
};

class Linetype : public SymbolRecord {
public:
    QString ObjectName() const override { return "AcDbLinetypeTableRecord"; }
    const QString& Description() const { return description_; }
    void SetDescription(const QString& d);
    // Dash lengths: positive a dash, negative a gap, 0 a dot.
    const std::vector<double>& Pattern() const { return pattern_; }
    void SetPattern(const std::vector<double>& p);
    double PatternLength() const;

private:
    friend class Database;
    QString description_;
    std::vector<double> pattern_;
};

class TextStyle : public SymbolRecord {
public:
    QString ObjectName() const override { return "AcDbTextStyleTableRecord"; }
    const QString& FontFile() const { return fontFile_; }
    void SetFontFile(const QString& f);
    const QString& BigFontFile() const { return bigFontFile_; }
    void SetBigFontFile(const QString& f);
    double Height() const { return height_; } // 0: the text gives it
    void SetHeight(double h);
    double Width() const { return width_; }
    void SetWidth(double w);
    double ObliqueAngle() const { return oblique_; }
    void SetObliqueAngle(double a);

private:
    QString fontFile_ = "txt";
    QString bigFontFile_;
    double height_ = 0, width_ = 1, oblique_ = 0;
};

class DimStyle : public SymbolRecord {
public:
    QString ObjectName() const override { return "AcDbDimStyleTableRecord"; }
    double TextHeight() const { return textHeight_; }
    void SetTextHeight(double h);
    double ArrowSize() const { return arrowSize_; }
    void SetArrowSize(double s);
    double ExtensionOffset() const { return extOffset_; }
    void SetExtensionOffset(double v);
    double ExtensionExtend() const { return extExtend_; }
    void SetExtensionExtend(double v);
    double TextGap() const { return textGap_; }
    void SetTextGap(double v);
    int Decimals() const { return decimals_; }
    void SetDecimals(int d);
    double ScaleFactor() const { return scale_; }
    void SetScaleFactor(double s);
    const QString& TextStyleName() const { return textStyle_; }
    void SetTextStyleName(const QString& s);
    // Decimal separator of the dimension texts (DIMDSEP).
    QChar DecimalSeparator() const { return decimalSeparator_; }
    void SetDecimalSeparator(QChar c);

private:
    double textHeight_ = 2.5, arrowSize_ = 2.5, extOffset_ = 0.625, extExtend_ = 1.25, textGap_ = 0.625;
    int decimals_ = 2;
    double scale_ = 1;
    QString textStyle_ = "Standard";
    QChar decimalSeparator_ = ',';
};

class AppId : public SymbolRecord {
public:
    QString ObjectName() const override { return "AcDbRegAppTableRecord"; }
};

// A block: model space, paper space or a named block definition.
class BlockRecord : public SymbolRecord {
public:
    QString ObjectName() const override { return "AcDbBlockTableRecord"; }
    bool IsLayout() const { return layout_; }
    bool IsModelSpace() const;
    bool IsPaperSpace() const;
    const Point3& Origin() const { return origin_; }
    void SetOrigin(const Point3& p);
    const QString& Comments() const { return comments_; }
    void SetComments(const QString& c);
    // The drawing file the definition was loaded from, if any.
    const QString& SourcePath() const { return sourcePath_; }
    // Stable handles of the block's BLOCK and ENDBLK markers in a file.
    Handle BeginHandle() const { return beginHandle_; }
    Handle EndHandle() const { return endHandle_; }

    // The live entities, in drawing order.
    int Count() const;
    Entity& Item(int index) const;
    std::vector<Entity*> Entities() const;
    // Raises when the block is a layout or referenced by a block reference.
    void Delete();

    // Entity creation, as model space and blocks offer it. Angles in
    // radians; each new entity takes the current layer, colour and linetype.
    Line& AddLine(const Point3& start, const Point3& end);
    Arc& AddArc(const Point3& center, double radius, double startAngle, double endAngle);
    Circle& AddCircle(const Point3& center, double radius);
    // Flat list of x, y pairs.
    LWPolyline& AddLightWeightPolyline(const std::vector<double>& xy);
    Text& AddText(const QString& text, const Point3& insertion, double height);
    MText& AddMText(const Point3& insertion, double width, const QString& text);
    Hatch& AddHatch(int patternType, const QString& patternName, bool associative);
    // One region per closed loop the curves form; raises when they close none.
    std::vector<Region*> AddRegion(const std::vector<Entity*>& curves);
    // Flat list of x, y, z triples; the annotation may be null.
    Leader& AddLeader(const std::vector<double>& xyz, Entity* annotation, int leaderType);
    // `name` is a block of the drawing or the path of a drawing file, which
    // becomes a block named after the file (an existing definition is kept).
    BlockReference& InsertBlock(const Point3& insertion, const QString& name, double xScale, double yScale,
                                double zScale, double rotation);
    AttributeDefinition& AddAttribute(double height, int mode, const QString& prompt, const Point3& insertion,
                                      const QString& tag, const QString& value);
    PointEntity& AddPoint(const Point3& p);
    DimAligned& AddDimAligned(const Point3& ext1, const Point3& ext2, const Point3& textPosition);
    DimAngular& AddDimAngular(const Point3& vertex, const Point3& first, const Point3& second, const Point3& textPoint);
    DimDiametric& AddDimDiametric(const Point3& chord, const Point3& farChord, double leaderLength);
    DimRadial& AddDimRadial(const Point3& center, const Point3& chord, double leaderLength);

    // Adds an entity made elsewhere (a file reader); handle 0 takes a new one.
    Entity& Append(std::unique_ptr<Entity> entity, Handle handle = 0);

private:
    friend class Database;
    template <class T>
    T& Make();
    bool layout_ = false;
    Point3 origin_;
    QString comments_;
    QString sourcePath_;
    Handle beginHandle_ = 0, endHandle_ = 0;
    std::vector<Handle> entities_; // live entities in drawing order
};

// A table of named records. Add returns the existing record of that name
// (compared without regard to case); Item raises on a missing name.
template <class T>
class SymbolTable {
public:
    explicit SymbolTable(Database* db) : db_(db) {}
    int Count() const { return int(order_.size()); }
    T& Item(int index) const;
    T& Item(const QString& name) const;
    T* Find(const QString& name) const;
    bool Contains(const QString& name) const { return Find(name) != nullptr; }
    T& Add(const QString& name);
    std::vector<T*> Records() const;
    // Stable handle of the table itself in a file.
    Handle TableHandle() const { return tableHandle_; }

private:
    friend class Database;
    friend class SymbolRecord;
    T& Insert(const QString& name, Handle handle);
    void Rename(T& rec, const QString& name);
    void Remove(T& rec);
    Database* db_;
    Handle tableHandle_ = 0;
    std::vector<Handle> order_;
    QHash<QString, Handle> byName_; // upper-case name
};

} // namespace cadhost
