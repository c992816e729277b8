/*
 * Draws the entities of a block onto an image by walking them twice with the same code: once into
 * a bounding box, once onto a painter. The box from the first pass fixes the mapping from drawing
 * units to pixels that the second pass draws through, so both passes must skip and transform
 * entities alike. References recurse into their blocks, handing down a composed transform and the
 * layer, colour and linetype already resolved at their level. DrawModelSpace leaves out the
 * measuring and takes its window from the caller instead.
 */
#include "cadhost/render/drawingrenderer.h"

#include "cadhost/dxf/drawingcommon.h"
#include "cadhost/dxf/drawingfile.h"
#include "cadhost/engine/database.h"
#include "cadhost/render/aci.h"
#include "cadhost/render/cadpainter.h"

#include <QPainter>

#include <cmath>

namespace render {

namespace {

using namespace cadhost;

// What an entity inherits from the references it is drawn through.
struct Inherited {
    Transform2 m; // block to drawing
    // Null at the top level, where an entity on "0" simply keeps that layer.
    const Layer* layer = nullptr; // of the outermost reference, for entities on "0"
    int color = 7; // for ByBlock
    QString linetype = QStringLiteral("Continuous");
    // 0 for the block being drawn itself; it limits the recursion and decides whether attribute
    // tags are shown.
    int depth = 0;
};

// (a, d) and (b, e) are the images of the x and y axes, so their lengths are the two scales and
// their dot product is zero when they stay perpendicular. A mirrored placement such as a = 1, e =
// -1 passes too, which is why Curve1 handles mirroring itself.
bool Similar(const Transform2& m) {
    // Equal scales on both axes and no shear: circles stay circles.
    double sx = std::hypot(m.a, m.d), sy = std::hypot(m.b, m.e);
    // The tolerances are relative, so a scale of 1000 is judged as strictly as one of 0.001.
    // Scales 2 and 1 differ by 1, far above 2e-9, and fail.
    return std::fabs(sx - sy) <= 1e-9 * std::max(sx, sy) && std::fabs(m.a * m.b + m.d * m.e) <= 1e-9 * sx * sy;
}

// Walks a block's entities, in drawing coordinates, either measuring the
// extents or drawing.
class Walker {
public:
    // Either pointer may be null, and each use tests its own. The database is held by reference
    // and must outlive the walker.
    Walker(const Database& db, CadPainter* painter, Extents* extents, double ltScale, bool showTags)
        : db_(db), p_(painter), ext_(extents), ltScale_(ltScale), showTags_(showTags) {}

    void Block(const BlockRecord& block, const Inherited& in) {
        // Depths 0 to 16 are walked; a reference met at depth 16 hands down 17 and its block
        // returns here at once.
        if (in.depth > 16) return; // a block that holds itself through others
        for (Entity* e : block.Entities()) Entity1(*e, in);
    }

private:
    const Layer* EffectiveLayer(const Entity& e, const Inherited& in) const {
        const Layer* l = db_.Layers().Find(e.Layer());
        // A layer name that is not found is treated like "0". As references hand down their own
        // effective layer, a line on "0" inside a reference on "0" inside one on layer A ends up
        // on A, but if the inner reference is on B the line takes B. At the top level the result
        // can be null, so callers test it.
        if (in.layer && (!l || l->Name() == QLatin1String("0"))) return in.layer;
        return l;
    }

    bool Shown(const Entity& e, const Inherited& in, const Layer* layer) const {
        if (!e.Visible()) return false;
        // An entity whose layer cannot be found counts as shown.
        if (layer && !layer->IsVisible()) return false;
        // The layer "0" of a block shows through the reference's layer, but a
        // reference on a hidden layer hides everything in it.
        if (in.layer && !in.layer->IsVisible()) return false;
        return true;
    }

    int ColorOf(const Entity& e, const Inherited& in, const Layer* layer) const {
        int c = e.Color();
        // The inherited colour was resolved when the reference was met: a ByBlock line in a
        // ByLayer reference on a layer of colour 3 gets 3. With no reference around it, it gets
        // the default 7.
        if (c == kColorByBlock) return in.color;
        if (c == kColorByLayer) return layer ? layer->Color() : 7;
        return c;
    }

    QString LinetypeOf(const Entity& e, const Inherited& in, const Layer* layer) const {
        const QString& lt = e.Linetype();
        if (lt.compare(QLatin1String("ByBlock"), Qt::CaseInsensitive) == 0) return in.linetype;
        if (lt.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) == 0)
            return layer ? layer->Linetype() : QString();
        return lt;
    }

    void Style(const Entity& e, const Inherited& in, const Layer* layer) {
        // Colour and dashes do not affect the extents, so the measuring pass has nothing to set.
        if (!p_) return;
        p_->SetColor(AciColor(ColorOf(e, in, layer)));
        std::vector<double> dashes;
        // A linetype that is not found leaves the list empty, which the painter draws as
        // continuous.
        if (const Linetype* lt = db_.Linetypes().Find(LinetypeOf(e, in, layer))) {
            // The three scales multiply: with LTSCALE 2, an entity scale of 0.5 and a reference
            // scaled by 10, a dash of 1 becomes 10 drawing units.
            const double s = ltScale_ * e.LinetypeScale() * in.m.Scale();
            for (double d : lt->Pattern()) dashes.push_back(d * s);
        }
        p_->SetDashes(dashes);
    }

    // --- primitives in drawing coordinates ---------------------------------

    void Segment(const Point3& a, const Point3& b) {
        // The points arrive already transformed, and the two ends are enough to bound a straight
        // line.
        if (ext_) {
            ext_->Add(a.x, a.y);
            ext_->Add(b.x, b.y);
        }
        if (p_) p_->Line(a.x, a.y, b.x, b.y);
    }

    void Curve1(const Curve& c, const Transform2& m) {
        if (c.type == Curve::Type::Segment) {
            Segment(m.Apply(c.p0), m.Apply(c.p1));
            return;
        }
        // With equal scales the curve stays a true circle or arc, so mapping its centre, radius
        // and angles is exact and no sampling is needed.
        if (Similar(m)) {
            Point3 o = m.Apply(c.center);
            double r = c.radius * m.Scale();
            if (c.type == Curve::Type::Circle) {
                if (ext_) ext_->AddCircle(o.x, o.y, r);
                if (p_) p_->Circle(o.x, o.y, r);
                return;
            }
            double a0 = m.MapAngle(c.a0), a1 = m.MapAngle(c.a1);
            // Arcs run counter-clockwise from start to end, and a mirror reverses that sense.
            // Mirrored left to right, an arc from 0° to 90° maps to 180° and 90°; swapped, it runs
            // from 90° to 180°, while unswapped it would sweep the other 270°.
            if (m.Mirrors()) std::swap(a0, a1);
            if (ext_) ext_->AddArc(o.x, o.y, r, a0, a1);
            if (p_) p_->Arc(o.x, o.y, r, a0, a1);
            return;
        }
        // Scaled unequally: the curve as a fine polyline.
        Loop l;
        l.edges.push_back(c);
        std::vector<Point3> pts = l.Sample();
        // Repeating the first point adds the chord that closes the circle.
        if (c.type == Curve::Type::Circle && !pts.empty()) pts.push_back(pts.front());
        // Sampling happens in block coordinates and each point is mapped afterwards, which turns a
        // circle into the right ellipse. Writing k + 1 < size keeps an empty list from wrapping
        // the unsigned count.
        for (std::size_t k = 0; k + 1 < pts.size(); ++k) Segment(m.Apply(pts[k]), m.Apply(pts[k + 1]));
    }

    // The string is passed apart from the entity because an attribute definition shows its tag
    // instead of its text.
    void Text1(const TextBase& t, const QString& text, const Entity& e, const Inherited& in) {
        const Transform2& m = in.m;
        TextItem item;
        item.text = text;
        Point3 ins = m.Apply(t.InsertionPoint()), al = m.Apply(t.TextAlignmentPoint());
        item.x = ins.x;
        item.y = ins.y;
        item.ax = al.x;
        item.ay = al.y;
        item.height = t.Height() * m.Scale();
        item.rotation = m.MapAngle(t.Rotation());
        item.widthFactor = t.ScaleFactor();
        item.oblique = t.ObliqueAngle();
        int h = 0, v = 0;
        dxf::AlignmentToDxf(t.Alignment(), h, v);
        item.hAlign = h;
        item.vAlign = v;
        if (const TextStyle* s = db_.TextStyles().Find(t.StyleName())) item.font = s->FontFile();
        if (ext_) {
            // The text's box, as far as its height and length tell.
            const Point3 at = t.Alignment() == acAlignmentLeft ? ins : al;
            const double len = CadPainter::TextWidth(text, item.font, item.height) * item.widthFactor;
            // The share of the length that lies before the anchor: all of it for right, half for
            // centre and middle, none otherwise. A centred text 20 long thus reaches from -10 to
            // 10.
            const double from = h == 2 ? -1.0 : h == 1 || h == 4 ? -0.5 : 0.0;
            const double c = std::cos(item.rotation), s = std::sin(item.rotation);
            for (double along : {from, from + 1.0})
                for (double up : {-0.3, 1.0}) {
                    // u runs along the baseline and w across it, and the next line rotates them
                    // about the anchor. At 90° the corner u = 20, w = 0 lands 20 units above it.
                    const double u = along * len, w = up * item.height;
                    ext_->Add(at.x + c * u - s * w, at.y + s * u + c * w);
                }
        }
        if (p_) p_->Text(item);
        (void)e;
    }

    void Dimension1(const Dimension& d, const Inherited& in) {
        // The picture is built in the dimension's own coordinates, so each piece is mapped through
        // the reference below.
        dxf::DimPicture pic = dxf::DimensionPicture(d);
        const Transform2& m = in.m;
        for (auto& l : pic.lines) Segment(m.Apply({l.x1, l.y1}), m.Apply({l.x2, l.y2}));
        for (auto& a : pic.arcs) Curve1(Curve::Arc({a.cx, a.cy}, a.r, a.start, a.end), m);
        for (auto& a : pic.arrows) {
            Point3 p[3];
            for (int k = 0; k < 3; ++k) {
                p[k] = m.Apply({a.x[k], a.y[k]});
                if (ext_) ext_->Add(p[k].x, p[k].y);
            }
            if (p_) p_->Arrow(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
        }
        if (!pic.text.isEmpty()) {
            Point3 c = m.Apply({pic.textX, pic.textY});
            pic.textX = c.x;
            pic.textY = c.y;
            pic.textHeight *= m.Scale();
            pic.textRotation = m.MapAngle(pic.textRotation);
            if (ext_) ext_->Add(c.x, c.y);
            if (p_) {
                // Lines, arcs and arrows are already drawn above; a picture holding just the text
                // keeps the painter from drawing them a second time, untransformed.
                dxf::DimPicture textOnly;
                textOnly.text = pic.text;
                textOnly.textX = pic.textX;
                textOnly.textY = pic.textY;
                textOnly.textHeight = pic.textHeight;
                textOnly.textRotation = pic.textRotation;
                QString font;
                // The font is reached through the dimension style's text style; if either lookup
                // fails it stays empty.
                if (const DimStyle* s = db_.DimStyles().Find(d.StyleName()))
                    if (const TextStyle* t = db_.TextStyles().Find(s->TextStyleName())) font = t->FontFile();
                p_->Dimension(textOnly, font);
            }
        }
    }

    void Hatch1(const Hatch& h, const Inherited& in) {
        const Transform2& m = in.m;
        std::vector<std::vector<Vertex>> loops;
        for (const Hatch::LoopRecord& l : h.Loops()) {
            std::vector<Vertex> v;
            for (const Point3& p : l.loop.Sample()) {
                Point3 q = m.Apply(p);
                v.push_back({q.x, q.y, 0});
                if (ext_) ext_->Add(q.x, q.y);
            }
            // Fewer than three points enclose no area, so such a loop is not filled.
            if (v.size() >= 3) loops.push_back(std::move(v));
        }
        if (!p_ || loops.empty()) return;
        std::vector<dxf::PatternLine> lines = dxf::HatchPatternLines(h);
        // Into drawing coordinates with the reference's placement.
        for (dxf::PatternLine& l : lines) {
            Point3 b = m.Apply({l.baseX, l.baseY});
            // The offset is a displacement between neighbouring lines, so it must not pick up the
            // translation. With a block moved by (100, 0), a base of (0, 0) becomes (100, 0) while
            // an offset of (0, 3) stays as it is.
            Point3 o = m.ApplyVector({l.offsetX, l.offsetY});
            l.baseX = b.x;
            l.baseY = b.y;
            l.offsetX = o.x;
            l.offsetY = o.y;
            // Pattern angles are in degrees and MapAngle works in radians, hence the conversion
            // both ways.
            l.angle = m.MapAngle(l.angle * kPi / 180.0) * 180.0 / kPi;
            for (double& d : l.dashes) d *= m.Scale();
        }
        // Style has just set the entity's linetype; it is cleared because pattern lines carry
        // their own dashes.
        p_->SetDashes({});
        p_->Hatch(loops, h.IsSolid(), lines);
    }

    void Entity1(const Entity& e, const Inherited& in) {
        const Layer* layer = EffectiveLayer(e, in);
        if (!Shown(e, in, layer)) return;
        // The painter keeps its colour and dashes from one entity to the next, so they are set
        // anew before anything is drawn.
        Style(e, in, layer);
        const Transform2& m = in.m;
        // The casts below rely on Type() matching the class. A type without a case is neither
        // measured nor drawn.
        switch (e.Type()) {
        case EntityType::Line:
        case EntityType::Arc:
        case EntityType::Circle:
        case EntityType::LWPolyline:
        case EntityType::Region:
            for (const Curve& c : e.Curves()) Curve1(c, m);
            break;
        case EntityType::Point: {
            Point3 p = m.Apply(static_cast<const PointEntity&>(e).Coordinates());
            if (ext_) ext_->Add(p.x, p.y);
            if (p_) p_->Point(p.x, p.y);
            break;
        }
        case EntityType::Text:
        case EntityType::Attribute: {
            const auto& t = static_cast<const TextBase&>(e);
            if (e.Type() == EntityType::Attribute && static_cast<const AttributeReference&>(e).Invisible()) break;
            Text1(t, t.TextString(), e, in);
            break;
        }
        case EntityType::AttributeDefinition:
            // Shown only in the block itself, by its tag; references show their attributes.
            if (showTags_ && in.depth == 0)
                Text1(static_cast<const TextBase&>(e), static_cast<const AttributeDefinition&>(e).TagString(), e, in);
            break;
        case EntityType::MText: {
            const auto& t = static_cast<const MText&>(e);
            MTextItem item;
            item.text = t.TextString();
            Point3 p = m.Apply(t.InsertionPoint());
            item.x = p.x;
            item.y = p.y;
            item.height = t.Height() * m.Scale();
            item.rotation = m.MapAngle(t.Rotation());
            item.attachment = t.AttachmentPoint();
            if (const TextStyle* s = db_.TextStyles().Find(t.StyleName())) item.font = s->FontFile();
            if (ext_) {
                ext_->Add(p.x, p.y);
                const QStringList lines = MTextLines(item.text);
                double w = t.Width() * m.Scale();
                // The box is as wide as the stated width or the longest line, whichever is
                // greater.
                for (const QString& l : lines) w = std::max(w, CadPainter::TextWidth(l, item.font, item.height));
                // Lines are spaced 5/3 of the text height, so two lines of height 3 take 10 units.
                const double h = item.height * 5.0 / 3.0 * lines.size();
                // Attachments count row by row from the top left: 5 gives column 1 and row 1,
                // which moves the box left by half its width and up by half its height, centring
                // it on the point.
                const int col = (item.attachment - 1) % 3, row = (item.attachment - 1) / 3;
                const double x0 = p.x - w * col / 2.0, y0 = p.y + h * row / 2.0;
                ext_->Add(x0, y0);
                ext_->Add(x0 + w, y0 - h);
            }
            if (p_) p_->MText(item);
            break;
        }
        case EntityType::Hatch: Hatch1(static_cast<const Hatch&>(e), in); break;
        case EntityType::Leader: {
            const auto& l = static_cast<const Leader&>(e);
            const auto& v = l.Vertices();
            for (std::size_t k = 0; k + 1 < v.size(); ++k) Segment(m.Apply(v[k]), m.Apply(v[k + 1]));
            if (l.HasArrow() && v.size() >= 2) {
                Point3 a = m.Apply(v[0]), b = m.Apply(v[1]);
                double len = std::hypot(b.x - a.x, b.y - a.y);
                double scale = 1.0;
                if (const DimStyle* s = db_.DimStyles().Find(l.StyleName())) scale = s->ScaleFactor();
                double size = l.ArrowheadSize() * scale * m.Scale();
                // Coinciding first vertices give no direction, and dividing by their distance of
                // zero would spoil the unit vector.
                if (len > 0 && size > 0) {
                    // The tip sits on the first vertex and the base lies `size` along the first
                    // segment. A size of 6 gives w = 1, so the base corners stand 1 unit to either
                    // side.
                    double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len, w = size / 6.0;
                    double bx = a.x + ux * size, by = a.y + uy * size;
                    if (p_) p_->Arrow(a.x, a.y, bx - uy * w, by + ux * w, bx + uy * w, by - ux * w);
                }
            }
            break;
        }
        case EntityType::BlockReference: {
            const auto& r = static_cast<const BlockReference&>(e);
            Inherited inner;
            // The block's own placement applies first and the outer transform after it; the
            // reverse order would misplace nested references.
            inner.m = r.BlockTransform().Then(m);
            inner.layer = layer;
            inner.color = ColorOf(e, in, layer);
            inner.linetype = LinetypeOf(e, in, layer);
            inner.depth = in.depth + 1;
            Block(r.Block(), inner);
            // Attributes stand in the reference's own coordinates but, like
            // the block, take its layer and colour where they have none.
            Inherited atts = inner;
            // Only the transform and depth go back to the reference's level; keeping the inner
            // transform would apply the placement twice.
            atts.m = m;
            atts.depth = in.depth;
            for (AttributeReference* a : r.GetAttributes()) Entity1(*a, atts);
            break;
        }
        case EntityType::DimAligned:
        case EntityType::DimAngular:
        case EntityType::DimDiametric:
        case EntityType::DimRadial:
            if (p_) p_->SetDashes({});
            Dimension1(static_cast<const Dimension&>(e), in);
            break;
        }
    }

    const Database& db_;
    CadPainter* p_;
    Extents* ext_;
    double ltScale_;
    bool showTags_;
};

double LtScale(const Database& db) {
    const SystemVariables& v = db.Variables();
    // A missing, non-numeric, zero or negative value ends up as 1, so dashes never collapse or
    // change sign through it.
    double s = v.Contains(QStringLiteral("LTSCALE")) ? v.Get(QStringLiteral("LTSCALE")).toDouble() : 1.0;
    return s > 0 ? s : 1.0;
}

QRectF Measure(const Database& db, const BlockRecord& block, bool tags) {
    Extents ext;
    Walker(db, nullptr, &ext, LtScale(db), tags).Block(block, Inherited{});
    // Rect() gives even a single point a size, so a null rectangle means that nothing is visible,
    // and Render tests for exactly that.
    return ext.IsEmpty() ? QRectF() : ext.Rect();
}

QImage Render(const Database& db, const BlockRecord& block, const QSize& size, const RenderOptions& o, bool tags) {
    // A size without area falls back to 800 by 600.
    QImage image(size.isValid() && !size.isEmpty() ? size : QSize(800, 600), QImage::Format_ARGB32_Premultiplied);
    image.fill(o.background);
    QRectF world = Measure(db, block, tags);
    if (world.isNull()) return image;
    QPainter painter(&image);
    Viewport view(world, image.size(), o.margin);
    CadPainter cad(painter, view);
    cad.SetLineWidth(o.lineWidth);
    Walker(db, &cad, nullptr, LtScale(db), tags).Block(block, Inherited{});
    // Painting must finish before the image is returned, since the painter is still alive when the
    // return value is made.
    painter.end();
    return image;
}

} // namespace

// Tags count for block definitions but not for layouts, matching what RenderBlock and
// RenderDrawing draw.
QRectF VisibleExtents(const Database& db, const BlockRecord& block) { return Measure(db, block, !block.IsLayout()); }

QImage RenderDrawing(const Database& db, const QSize& size, const RenderOptions& options) {
    return Render(db, db.ModelSpace(), size, options, false);
}

QImage RenderBlock(const Database& db, const QString& blockName, const QSize& size, const RenderOptions& options) {
    return Render(db, db.Blocks().Item(blockName), size, options, true);
}

void DrawModelSpace(QPainter& painter, const Database& db, const QRectF& world, const QSize& size,
                    const RenderOptions& options) {
    if (world.isEmpty() || size.isEmpty()) return;
    // With no margin the window maps to the whole device; the margin and background in the options
    // are not used here.
    Viewport view(world, size, 0);
    CadPainter cad(painter, view);
    cad.SetLineWidth(options.lineWidth);
    Walker(db, &cad, nullptr, LtScale(db), false).Block(db.ModelSpace(), Inherited{});
}

QImage RenderDxfFile(const QString& path, const QSize& size, const RenderOptions& options) {
    std::unique_ptr<Database> db = dxf::ReadDrawingFile(path);
    return RenderDrawing(*db, size, options);
}

} // namespace render
