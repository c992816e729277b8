#pragma once
// Drawing entities with their properties and the edits the clients call.
//
// Aliases (the clients' names for the same things): Delete = Erase,
// ScaleEntity = Scale, PointEntity is the AutoCAD "Point" entity.

#include "cadhost/engine/tables.h"

#include <memory>

namespace cadhost {

enum class EntityType {
    Line,
    Arc,
    Circle,
    LWPolyline,
    Text,
    MText,
    Hatch,
    Region,
    Leader,
    BlockReference,
    Attribute,
    AttributeDefinition,
    Point,
    DimAligned,
    DimAngular,
    DimDiametric,
    DimRadial
};

// IntersectWith modes.
enum ExtendOption { acExtendNone = 0, acExtendThisEntity = 1, acExtendOtherEntity = 2, acExtendBoth = 3 };

class Entity : public DbObject {
public:
    virtual EntityType Type() const = 0;
    virtual QString TypeName() const = 0; // "IAcadLine"
    virtual QString DxfName() const = 0; // "LINE"
    bool IsDimension() const;

    QString Layer() const;
    // Takes the layer of that name (any case); raises when there is none.
    void SetLayer(const QString& name);
    void SetLayer(const cadhost::Layer& layer); // a layer of this drawing
    Handle LayerHandle() const { return layer_; }
    int Color() const { return color_; }
    void SetColor(int aci); // 0..256
    const QString& Linetype() const { return linetype_; }
    void SetLinetype(const QString& name); // ByLayer, ByBlock or a loaded linetype
    double LinetypeScale() const { return ltscale_; }
    void SetLinetypeScale(double s);
    int Lineweight() const { return lineweight_; }
    void SetLineweight(int lw);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    BlockRecord* OwnerBlock() const;

    // Edits. Angles in radians.
    Entity& Copy() const; // in the same block, with the extended data
    void Move(const Point3& from, const Point3& to);
    void Rotate(const Point3& base, double angle);
    Entity& Mirror(const Point3& p1, const Point3& p2) const; // a mirrored copy
    void ScaleEntity(const Point3& base, double factor); // factor > 0
    void TransformBy(const Transform2& m);
    // New curves at that distance, added to the same block. A positive
    // distance offsets to the right of the curve's direction of travel, so
    // arcs and circles (counter-clockwise) grow and a counter-clockwise
    // closed polyline grows; a negative one offsets to the left. Raises when
    // the result would not exist (a radius down to 0 or below) or the entity
    // is no curve, and then adds nothing.
    std::vector<Entity*> Offset(double distance) const;
    // Points where this entity meets the other, ordered along this entity.
    std::vector<Point3> IntersectWith(const Entity& other, int extendOption) const;
    void Delete();
    bool GetBoundingBox(Point3& min, Point3& max) const;

    // The entity's outline as primitive curves (none for texts, hatches,
    // dimensions); extended as IntersectWith extends it.
    virtual std::vector<Curve> Curves() const { return {}; }
    std::vector<Curve> ExtendedCurves(bool extend) const;
    virtual std::unique_ptr<Entity> Clone() const = 0;

protected:
    friend class Database;
    friend class BlockRecord;
    Entity() = default;
    void CopyEntityTo(Entity& e) const;
    virtual void DoTransform(const Transform2& m) = 0;
    virtual std::vector<std::unique_ptr<Entity>> DoOffset(double distance) const;
    virtual bool DoExtents(Point3& min, Point3& max) const;
    // Whether an open curve's ends may be extended (lines, arcs, open polylines).
    virtual bool IsOpenCurve() const { return false; }

private:
    // A copy of this entity (attributes included) appended to a block.
    Entity& CloneInto(BlockRecord& block) const;
    Handle layer_ = 0;
    int color_ = kColorByLayer;
    QString linetype_ = "ByLayer";
    double ltscale_ = 1;
    int lineweight_ = kLineweightByLayer;
    bool visible_ = true;
};

class Line : public Entity {
public:
    EntityType Type() const override { return EntityType::Line; }
    QString ObjectName() const override { return "AcDbLine"; }
    QString TypeName() const override { return "IAcadLine"; }
    QString DxfName() const override { return "LINE"; }
    const Point3& StartPoint() const { return p0_; }
    void SetStartPoint(const Point3& p);
    const Point3& EndPoint() const { return p1_; }
    void SetEndPoint(const Point3& p);
    double Angle() const { return AngleFromXAxis(p0_, p1_); }
    double Length() const { return Distance(p0_, p1_); }
    Point3 Delta() const { return p1_ - p0_; }
    std::vector<Curve> Curves() const override { return {Curve::Segment(p0_, p1_)}; }
    std::unique_ptr<Entity> Clone() const override;

protected:
    void DoTransform(const Transform2& m) override;
    std::vector<std::unique_ptr<Entity>> DoOffset(double d) const override;
    bool IsOpenCurve() const override { return true; }

private:
    friend class BlockRecord;
    Point3 p0_, p1_;
};

class Arc : public Entity {
public:
    EntityType Type() const override { return EntityType::Arc; }
    QString ObjectName() const override { return "AcDbArc"; }
    QString TypeName() const override { return "IAcadArc"; }
    QString DxfName() const override { return "ARC"; }
    const Point3& Center() const { return center_; }
    void SetCenter(const Point3& c);
    double Radius() const { return radius_; }
    void SetRadius(double r); // > 0
    // Angles in radians, counter-clockwise; kept in 0..2 pi.
    double StartAngle() const { return a0_; }
    void SetStartAngle(double a);
    double EndAngle() const { return a1_; }
    void SetEndAngle(double a);
    double TotalAngle() const { return SweepAngle(a0_, a1_); }
    double ArcLength() const { return radius_ * TotalAngle(); }
    Point3 StartPoint() const { return PolarPoint(center_, a0_, radius_); }
    Point3 EndPoint() const { return PolarPoint(center_, a1_, radius_); }
    double Area() const; // of the segment between the arc and its chord
    std::vector<Curve> Curves() const override { return {Curve::Arc(center_, radius_, a0_, a1_)}; }
    std::unique_ptr<Entity> Clone() const override;

protected:
    void DoTransform(const Transform2& m) override;
    std::vector<std::unique_ptr<Entity>> DoOffset(double d) const override;
    bool IsOpenCurve() const override { return true; }

private:
    friend class BlockRecord;
    Point3 center_;
    double radius_ = 1, a0_ = 0, a1_ = 0;
};

class Circle : public Entity {
public:
    EntityType Type() const override { return EntityType::Circle; }
    QString ObjectName() const override { return "AcDbCircle"; }
    QString TypeName() const override { return "IAcadCircle"; }
    QString DxfName() const override { return "CIRCLE"; }
    const Point3& Center() const { return center_; }
    void SetCenter(const Point3& c);
    double Radius() const { return radius_; }
    void SetRadius(double r); // > 0
    double Diameter() const { return 2 * radius_; }
    void SetDiameter(double d) { SetRadius(d / 2); }
    double Circumference() const { return kTwoPi * radius_; }
    double Area() const { return kPi * radius_ * radius_; }
    std::vector<Curve> Curves() const override { return {Curve::Circle(center_, radius_)}; }
    std::unique_ptr<Entity> Clone() const override;

protected:
    void DoTransform(const Transform2& m) override;
    std::vector<std::unique_ptr<Entity>> DoOffset(double d) const override;

private:
    friend class BlockRecord;
    Point3 center_;
    double radius_ = 1;
};

// Light-weight polyline: plane vertices with a bulge per segment.
class LWPolyline : public Entity {
public:
    EntityType Type() const override { return EntityType::LWPolyline; }
    QString ObjectName() const override { return "AcDbPolyline"; }
    QString TypeName() const override { return "IAcadLWPolyline"; }
    QString DxfName() const override { return "LWPOLYLINE"; }
    int NumberOfVertices() const { return int(vertices_.size()); }
    // Flat x, y list.
    std::vector<double> Coordinates() const;
    void SetCoordinates(const std::vector<double>& xy);
    Point3 Coordinate(int index) const;
    void SetCoordinate(int index, const Point3& p);
    void AddVertex(int index, const Point3& p);
    double GetBulge(int index) const;
    void SetBulge(int index, double bulge);
    bool Closed() const { return closed_; }
    void SetClosed(bool c);
    double Elevation() const { return elevation_; }
    void SetElevation(double z);
    double ConstantWidth() const { return width_; }
    void SetConstantWidth(double w);
    double Length() const;
    double Area() const; // of the polygon closed by its last segment
    std::vector<Curve> Curves() const override;
    std::unique_ptr<Entity> Clone() const override;

protected:
    void DoTransform(const Transform2& m) override;
    std::vector<std::unique_ptr<Entity>> DoOffset(double d) const override;
    bool IsOpenCurve() const override { return !closed_; }

private:
    friend class BlockRecord;
    struct Vertex {
        double x = 0, y = 0, bulge = 0;
    };
    void CheckIndex(int index) const;
    std::vector<Vertex> vertices_;
    bool closed_ = false;
    double elevation_ = 0, width_ = 0;
};

// Text alignments (the Alignment property).
enum TextAlignment {
    acAlignmentLeft = 0,
    acAlignmentCenter = 1,
    acAlignmentRight = 2,
    acAlignmentAligned = 3,
    acAlignmentMiddle = 4,
    acAlignmentFit = 5,
    acAlignmentTopLeft = 6,
    acAlignmentTopCenter = 7,
    acAlignmentTopRight = 8,
    acAlignmentMiddleLeft = 9,
    acAlignmentMiddleCenter = 10,
    acAlignmentMiddleRight = 11,
    acAlignmentBottomLeft = 12,
    acAlignmentBottomCenter = 13,
    acAlignmentBottomRight = 14
};

// Where a single-line text of `alignment`, `width` long and `height` high,
// stands: the start of its baseline seen from the point it is placed by
// (TextBase::AnchorPoint), along the text (x) and up it (y). Centred and
// right alignments end half or all of the width before the point; top ones
// hang the text below it, middle ones centre it on it, bottom ones stand the
// baseline the descenders' depth (0.2 of the height) above it. Left, aligned
// and fit texts start at their point. The engine's placement, its extents and
// the automation's text box all stand a text here.
Point3 TextBaselineOffset(int alignment, double width, double height);

// Single-line text, and the base of attributes. With the left alignment the
// text stands at InsertionPoint; with any other it stands at
// TextAlignmentPoint (aligned and fit use both points).
class TextBase : public Entity {
public:
    const QString& TextString() const { return text_; }
    void SetTextString(const QString& s);
    const Point3& InsertionPoint() const { return insertion_; }
    void SetInsertionPoint(const Point3& p);
    const Point3& TextAlignmentPoint() const { return alignmentPoint_; }
    void SetTextAlignmentPoint(const Point3& p);
    int Alignment() const { return alignment_; }
    void SetAlignment(int a); // 0..14
    double Height() const { return height_; }
    void SetHeight(double h); // > 0
    double Rotation() const { return rotation_; }
    void SetRotation(double a);
    QString StyleName() const { return style_; }
    void SetStyleName(const QString& name); // an existing text style
    double ScaleFactor() const { return widthFactor_; }
    void SetScaleFactor(double w);
    double ObliqueAngle() const { return oblique_; }
    void SetObliqueAngle(double a);
    bool Backward() const { return backward_; }
    void SetBackward(bool b);
    bool UpsideDown() const { return upsideDown_; }
    void SetUpsideDown(bool u);
    // The point the text is placed by: the alignment point unless left aligned.
    const Point3& AnchorPoint() const { return alignment_ == acAlignmentLeft ? insertion_ : alignmentPoint_; }

protected:
    friend class BlockRecord;
    void CopyTextTo(TextBase& t) const;
    // A text placed by its alignment point starts where that point puts it:
    // the insertion point follows (other programs read both).
    void Realign();
    // Without font metrics: a character is 0.6 of the height wide.
    double NominalWidth() const;
    void DoTransform(const Transform2& m) override;
    bool DoExtents(Point3& min, Point3& max) const override;
    QString text_;
    Point3 insertion_, alignmentPoint_;
    int alignment_ = acAlignmentLeft;
    double height_ = 2.5, rotation_ = 0, widthFactor_ = 1, oblique_ = 0;
    QString style_ = "Standard";
    bool backward_ = false, upsideDown_ = false;
};

class Text : public TextBase {
public:
    EntityType Type() const override { return EntityType::Text; }
    QString ObjectName() const override { return "AcDbText"; }
    QString TypeName() const override { return "IAcadText"; }
    QString DxfName() const override { return "TEXT"; }
    std::unique_ptr<Entity> Clone() const override;
};

// Attribute definition inside a block: the tag, prompt and default value.
class AttributeDefinition : public TextBase {
public:
    // Attribute modes (bit flags).
    enum {
        acAttributeModeInvisible = 1,
        acAttributeModeConstant = 2,
        acAttributeModeVerify = 4,
        acAttributeModePreset = 8
    };
    EntityType Type() const override { return EntityType::AttributeDefinition; }
    QString ObjectName() const override { return "AcDbAttributeDefinition"; }
    QString TypeName() const override { return "IAcadAttribute"; }
    QString DxfName() const override { return "ATTDEF"; }
    const QString& TagString() const { return tag_; }
    void SetTagString(const QString& t); // no blanks
    const QString& PromptString() const { return prompt_; }
    void SetPromptString(const QString& p);
    int Mode() const { return mode_; }
    void SetMode(int m);
    bool Constant() const { return mode_ & acAttributeModeConstant; }
    bool Invisible() const { return mode_ & acAttributeModeInvisible; }
    std::unique_ptr<Entity> Clone() const override;

private:
    friend class BlockRecord;
    QString tag_, prompt_;
    int mode_ = 0;
};

// Attribute of a block reference; owned by the reference, not by a block.
class AttributeReference : public TextBase {
public:
    EntityType Type() const override { return EntityType::Attribute; }
    QString ObjectName() const override { return "AcDbAttribute"; }
    QString TypeName() const override { return "IAcadAttributeReference"; }
    QString DxfName() const override { return "ATTRIB"; }
    const QString& TagString() const { return tag_; }
    void SetTagString(const QString& t);
    bool Invisible() const { return invisible_; }
    void SetInvisible(bool i);
    bool Constant() const { return constant_; }
    void SetConstant(bool c);
    std::unique_ptr<Entity> Clone() const override;

private:
    friend class BlockReference;
    friend class BlockRecord;
    QString tag_;
    bool invisible_ = false, constant_ = false;
};

class MText : public Entity {
public:
    EntityType Type() const override { return EntityType::MText; }
    QString ObjectName() const override { return "AcDbMText"; }
    QString TypeName() const override { return "IAcadMText"; }
    QString DxfName() const override { return "MTEXT"; }
    const QString& TextString() const { return text_; }
    void SetTextString(const QString& s);
    const Point3& InsertionPoint() const { return insertion_; }
    void SetInsertionPoint(const Point3& p);
    double Width() const { return width_; }
    void SetWidth(double w);
    double Height() const { return height_; }
    void SetHeight(double h);
    double Rotation() const { return rotation_; }
    void SetRotation(double a);
    int AttachmentPoint() const { return attachment_; } // 1 top left .. 9 bottom right
    void SetAttachmentPoint(int a);
    QString StyleName() const { return style_; }
    void SetStyleName(const QString& name);
    std::unique_ptr<Entity> Clone() const override;

protected:
    void DoTransform(const Transform2& m) override;
    bool DoExtents(Point3& min, Point3& max) const override;

private:
    friend class BlockRecord;
    QString text_;
    Point3 insertion_;
    double width_ = 0, height_ = 2.5, rotation_ = 0;
    int attachment_ = 1;
    QString style_ = "Standard";
};

// Hatch pattern types.
enum { acHatchPatternTypeUserDefined = 0, acHatchPatternTypePreDefined = 1, acHatchPatternTypeCustomDefined = 2 };

class Hatch : public Entity {
public:
    struct LoopRecord {
        bool outer = true;
        Loop loop;
        std::vector<Handle> sources; // boundary entities, for associativity
    };
    EntityType Type() const override { return EntityType::Hatch; }
    QString ObjectName() const override { return "AcDbHatch"; }
    QString TypeName() const override { return "IAcadHatch"; }
    QString DxfName() const override { return "HATCH"; }
    int PatternType() const { return patternType_; }
    const QString& PatternName() const { return patternName_; }
    void SetPattern(int type, const QString& name);
    bool IsSolid() const;
    double PatternScale() const { return patternScale_; }
    void SetPatternScale(double s); // > 0
    double PatternAngle() const { return patternAngle_; }
    void SetPatternAngle(double a);
    double PatternSpace() const { return patternSpace_; } // user-defined spacing
    void SetPatternSpace(double s);
    bool PatternDouble() const { return patternDouble_; }
    void SetPatternDouble(bool d);
    bool AssociativeHatch() const { return associative_; }
    void SetAssociativeHatch(bool a);
    // Boundary loops from lines, arcs, circles and polylines given in any
    // order and direction; their ends are chained within a tolerance. Raises
    // when they do not close into one loop (and appends nothing).
    void AppendOuterLoop(const std::vector<Entity*>& boundary);
    void AppendInnerLoop(const std::vector<Entity*>& boundary);
    // A loop already chained (a file reader), with its boundary objects.
    void AddLoop(bool outer, const Loop& loop, const std::vector<Handle>& sources = {});
    int NumberOfLoops() const { return int(loops_.size()); }
    const std::vector<LoopRecord>& Loops() const { return loops_; }
    // Computes the hatch from its loops; raises without an outer loop.
    void Evaluate();
    bool IsEvaluated() const { return evaluated_; }
    // Filled area: loops nested an even number of times count, the others
    // are holes (so a ring is the outer disc less the inner one).
    double Area() const;
    std::unique_ptr<Entity> Clone() const override;

protected:
    void DoTransform(const Transform2& m) override;
    bool DoExtents(Point3& min, Point3& max) const override;

private:
    friend class BlockRecord;
    void AppendLoop(bool outer, const std::vector<Entity*>& boundary);
    int patternType_ = acHatchPatternTypePreDefined;
    QString patternName_ = "SOLID";
    double patternScale_ = 1, patternAngle_ = 0, patternSpace_ = 1;
    bool patternDouble_ = false, associative_ = false, evaluated_ = false;
    std::vector<LoopRecord> loops_;
};

class Region : public Entity {
public:
    EntityType Type() const override { return EntityType::Region; }
    QString ObjectName() const override { return "AcDbRegion"; }
    QString TypeName() const override { return "IAcadRegion"; }
    QString DxfName() const override { return "REGION"; }
    const Loop& Boundary() const { return boundary_; }
    void SetBoundary(const Loop& loop); // a closed loop (a file reader)
    double Area() const { return boundary_.Area(); }
    double Perimeter() const;
    std::vector<Curve> Curves() const override { return boundary_.edges; }
    std::unique_ptr<Entity> Clone() const override;

protected:
    void DoTransform(const Transform2& m) override;

private:
    friend class BlockRecord;
    Loop boundary_;
};

// Leader types.
enum { acLineNoArrow = 0, acSplineNoArrow = 1, acLineWithArrow = 2, acSplineWithArrow = 3 };

class Leader : public Entity {
public:
    EntityType Type() const override { return EntityType::Leader; }
    QString ObjectName() const override { return "AcDbLeader"; }
    QString TypeName() const override { return "IAcadLeader"; }
    QString DxfName() const override { return "LEADER"; }
    const std::vector<Point3>& Vertices() const { return vertices_; }
    std::vector<double> Coordinates() const;
    void SetCoordinates(const std::vector<double>& xyz); // at least two points
    int LeaderType() const { return type_; }
    void SetLeaderType(int t); // 0..3
    bool HasArrow() const { return type_ == acLineWithArrow || type_ == acSplineWithArrow; }
    bool IsSpline() const { return type_ == acSplineNoArrow || type_ == acSplineWithArrow; }
    Handle Annotation() const { return annotation_; }
    void SetAnnotation(Entity* e);
    QString StyleName() const { return dimStyle_; }
    void SetStyleName(const QString& name); // a dimension style
    double ArrowheadSize() const { return arrowSize_; }
    void SetArrowheadSize(double s);
    std::vector<Curve> Curves() const override;
    std::unique_ptr<Entity> Clone() const override;

protected:
    void DoTransform(const Transform2& m) override;

private:
    friend class BlockRecord;
    std::vector<Point3> vertices_;
    int type_ = acLineNoArrow;
    Handle annotation_ = 0;
    QString dimStyle_ = "Standard";
    double arrowSize_ = 2.5;
};

class BlockReference : public Entity {
public:
    EntityType Type() const override { return EntityType::BlockReference; }
    QString ObjectName() const override { return "AcDbBlockReference"; }
    QString TypeName() const override { return "IAcadBlockReference"; }
    QString DxfName() const override { return "INSERT"; }
    QString Name() const; // the block's name
    QString EffectiveName() const; // the same: the engine has no dynamic blocks
    Handle BlockHandle() const { return block_; }
    BlockRecord& Block() const;
    // Points the reference at another block of the drawing (a file reader).
    void SetBlock(BlockRecord& block);
    const Point3& InsertionPoint() const { return insertion_; }
    void SetInsertionPoint(const Point3& p);
    double XScaleFactor() const { return xs_; }
    double YScaleFactor() const { return ys_; }
    double ZScaleFactor() const { return zs_; }
    void SetXScaleFactor(double s);
    void SetYScaleFactor(double s);
    void SetZScaleFactor(double s);
    double Rotation() const { return rotation_; }
    void SetRotation(double a);
    bool HasAttributes() const { return !attributes_.empty(); }
    std::vector<AttributeReference*> GetAttributes() const;
    // Block coordinates to drawing coordinates.
    Transform2 BlockTransform() const;
    // The block's curves placed by this reference.
    std::vector<Curve> Curves() const override;
    std::unique_ptr<Entity> Clone() const override;

protected:
    void DoTransform(const Transform2& m) override;
    bool DoExtents(Point3& min, Point3& max) const override;

private:
    friend class BlockRecord;
    friend class Database;
    friend class Entity;
    Handle block_ = 0;
    Point3 insertion_;
    double xs_ = 1, ys_ = 1, zs_ = 1, rotation_ = 0;
    std::vector<Handle> attributes_;
};

class PointEntity : public Entity {
public:
    EntityType Type() const override { return EntityType::Point; }
    QString ObjectName() const override { return "AcDbPoint"; }
    QString TypeName() const override { return "IAcadPoint"; }
    QString DxfName() const override { return "POINT"; }
    const Point3& Coordinates() const { return p_; }
    void SetCoordinates(const Point3& p);
    std::vector<Curve> Curves() const override { return {Curve::Segment(p_, p_)}; }
    std::unique_ptr<Entity> Clone() const override;

protected:
    void DoTransform(const Transform2& m) override;

private:
    friend class BlockRecord;
    Point3 p_;
};

class Dimension : public Entity {
public:
    QString DxfName() const override { return "DIMENSION"; }
    const Point3& TextPosition() const { return textPosition_; }
    void SetTextPosition(const Point3& p);
    // A text moved off the place the style gives it (its middle point): the
    // dimension line reaches under it, a leader joins it when it left the line.
    bool TextMoved() const { return textMoved_; }
    const Point3& MovedTextPoint() const { return movedText_; }
    void MoveText(const Point3& middle);
    void ResetTextPlace();
    const QString& TextOverride() const { return textOverride_; }
    void SetTextOverride(const QString& t);
    double TextRotation() const { return textRotation_; }
    void SetTextRotation(double a);
    QString StyleName() const { return dimStyle_; }
    void SetStyleName(const QString& name); // an existing dimension style
    double TextHeight() const; // from the style
    // Measured value: a length, or an angle in radians.
    virtual double Measurement() const = 0;
    // The text the dimension shows (the override, or the measurement).
    QString DisplayText() const;

protected:
    void CopyDimTo(Dimension& d) const;
    void TransformText(const Transform2& m);
    bool DoExtents(Point3& min, Point3& max) const override;
    virtual std::vector<Point3> DefiningPoints() const = 0;
    Point3 textPosition_;
    bool textMoved_ = false;
    Point3 movedText_;
    QString textOverride_;
    double textRotation_ = 0;
    QString dimStyle_ = "Standard";
};

class DimAligned : public Dimension {
public:
    EntityType Type() const override { return EntityType::DimAligned; }
    QString ObjectName() const override { return "AcDbAlignedDimension"; }
    QString TypeName() const override { return "IAcadDimAligned"; }
    const Point3& ExtLine1Point() const { return p1_; }
    void SetExtLine1Point(const Point3& p);
    const Point3& ExtLine2Point() const { return p2_; }
    void SetExtLine2Point(const Point3& p);
    double Measurement() const override { return Distance(p1_, p2_); }
    std::unique_ptr<Entity> Clone() const override;

protected:
    void DoTransform(const Transform2& m) override;
    std::vector<Point3> DefiningPoints() const override { return {p1_, p2_, textPosition_}; }

private:
    friend class BlockRecord;
    Point3 p1_, p2_;
};

// Angle through three points: the vertex and one point on each arm. It
// measures the sector of the two arms that holds the text point, which may
// exceed pi.
class DimAngular : public Dimension {
public:
    EntityType Type() const override { return EntityType::DimAngular; }
    QString ObjectName() const override { return "AcDb3PointAngularDimension"; }
    QString TypeName() const override { return "IAcadDim3PointAngular"; }
    const Point3& AngleVertex() const { return vertex_; }
    void SetAngleVertex(const Point3& p);
    const Point3& ExtLine1EndPoint() const { return p1_; }
    void SetExtLine1EndPoint(const Point3& p);
    const Point3& ExtLine2EndPoint() const { return p2_; }
    void SetExtLine2EndPoint(const Point3& p);
    double Measurement() const override;
    // The measured sector: counter-clockwise from StartAngle by Measurement.
    double SectorStartAngle() const;
    std::unique_ptr<Entity> Clone() const override;

protected:
    void DoTransform(const Transform2& m) override;
    std::vector<Point3> DefiningPoints() const override { return {vertex_, p1_, p2_, textPosition_}; }

private:
    friend class BlockRecord;
    Point3 vertex_, p1_, p2_;
};

class DimDiametric : public Dimension {
public:
    EntityType Type() const override { return EntityType::DimDiametric; }
    QString ObjectName() const override { return "AcDbDiametricDimension"; }
    QString TypeName() const override { return "IAcadDimDiametric"; }
    const Point3& ChordPoint() const { return chord_; }
    const Point3& FarChordPoint() const { return farChord_; }
    void SetChordPoints(const Point3& chord, const Point3& farChord);
    double LeaderLength() const { return leader_; }
    void SetLeaderLength(double l);
    double Measurement() const override { return Distance(chord_, farChord_); }
    std::unique_ptr<Entity> Clone() const override;

protected:
    void DoTransform(const Transform2& m) override;
    std::vector<Point3> DefiningPoints() const override { return {chord_, farChord_, textPosition_}; }

private:
    friend class BlockRecord;
    Point3 chord_, farChord_;
    double leader_ = 0;
};

class DimRadial : public Dimension {
public:
    EntityType Type() const override { return EntityType::DimRadial; }
    QString ObjectName() const override { return "AcDbRadialDimension"; }
    QString TypeName() const override { return "IAcadDimRadial"; }
    const Point3& Center() const { return center_; }
    const Point3& ChordPoint() const { return chord_; }
    void SetPoints(const Point3& center, const Point3& chord);
    // Distance of the text from the chord point; negative puts the text
    // inside the circle.
    double LeaderLength() const { return leader_; }
    void SetLeaderLength(double l);
    double Measurement() const override { return Distance(center_, chord_); }
    std::unique_ptr<Entity> Clone() const override;

protected:
    void DoTransform(const Transform2& m) override;
    std::vector<Point3> DefiningPoints() const override { return {center_, chord_, textPosition_}; }

private:
    friend class BlockRecord;
    Point3 center_, chord_;
    double leader_ = 0;
};

} // namespace cadhost
