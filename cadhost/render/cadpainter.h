#pragma once
// Drawing primitives of the renderer on QPainter: world coordinates in
// drawing units (y up) mapped onto an image, lines of one device pixel,
// polylines with bulges, texts with CAD alignments, hatches (solid or
// pattern lines clipped to their loops) and dimension pictures.

#include "cadhost/dxf/dimgraphics.h"
#include "cadhost/dxf/hatchpatterns.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <vector>

namespace render {

struct Vertex {
    double x = 0, y = 0, bulge = 0;
};

// World window and its mapping onto a device of `size` with a margin.
class Viewport {
public:
    Viewport(const QRectF& world, const QSize& size, int margin = 8);
    QPointF Map(double x, double y) const { return transform_.map(QPointF(x, y)); }
    const QTransform& transform() const { return transform_; }
    double scale() const { return scale_; } // pixels per drawing unit
private:
    QTransform transform_;
    double scale_ = 1;
};

// Bounding box of what a drawing holds.
class Extents {
public:
    void Add(double x, double y);
    void AddCircle(double cx, double cy, double r);
    void AddArc(double cx, double cy, double r, double start, double end);
    void AddPolyline(const std::vector<Vertex>& v, bool closed);
    void Add(const Extents& other);
    bool IsEmpty() const { return empty_; }
    QRectF Rect() const; // a degenerate box grows to a unit square
private:
    bool empty_ = true;
    double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
};

// Path of a polyline with bulges (world coordinates).
QPainterPath PolylinePath(const std::vector<Vertex>& v, bool closed);
// Path of an arc, counter-clockwise from start to end (radians).
QPainterPath ArcPath(double cx, double cy, double r, double start, double end);

// A single-line text as CAD programs place it.
struct TextItem {
    QString text;
    double x = 0, y = 0; // insertion point (left, baseline)
    double ax = 0, ay = 0; // alignment point, used unless left/baseline
    double height = 2.5;
    double rotation = 0; // radians
    double widthFactor = 1.0;
    double oblique = 0; // radians
    int hAlign = 0; // 0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fit
    int vAlign = 0; // 0 baseline, 1 bottom, 2 middle, 3 top
    QString font; // the style's font file
};

// A paragraph text: lines split on \P, placed by its attachment (1..9).
struct MTextItem {
    QString text;
    double x = 0, y = 0;
    double height = 2.5;
    double rotation = 0;
    int attachment = 1;
    QString font;
};

// The text of a paragraph text without its formatting codes, one entry a line.
QStringList MTextLines(const QString& raw);

class CadPainter {
public:
    CadPainter(QPainter& painter, const Viewport& viewport);

    void SetColor(const QColor& c);
    // Dashes in drawing units (positive dash, negative gap); empty = continuous.
    void SetDashes(const std::vector<double>& dashes);
    void SetLineWidth(double pixels);

    void Line(double x1, double y1, double x2, double y2);
    void Arc(double cx, double cy, double r, double start, double end);
    void Circle(double cx, double cy, double r);
    void Polyline(const std::vector<Vertex>& v, bool closed);
    void Point(double x, double y);
    void Text(const TextItem& t);
    void MText(const MTextItem& t);
    // Loops are closed outlines; inner loops make holes (even-odd).
    void Hatch(const std::vector<std::vector<Vertex>>& loops, bool solid, const std::vector<dxf::PatternLine>& lines);
    void Dimension(const dxf::DimPicture& picture, const QString& font = {});
    void Arrow(double x1, double y1, double x2, double y2, double x3, double y3);

    // Fonts by a style's font file: our one sans font for shape and
    // TrueType fonts alike, a monospaced one where asked.
    static QFont FontFor(const QString& fontFile);
    // The length of a single-line text of cap height `height` in that font.
    static double TextWidth(const QString& text, const QString& fontFile, double height);

private:
    void StrokeWorld(const QPainterPath& world);
    QPainter& p_;
    const Viewport& v_;
    QColor color_ = Qt::black;
    std::vector<double> dashes_;
    double width_ = 1.0;
};

// Writes `image` as PNG; false when it cannot be written.
bool SavePng(const QImage& image, const QString& path);

} // namespace render
