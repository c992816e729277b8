/*
 * Paints CAD entities given in drawing units, y up, onto a QPainter whose pixels run y down.
 * Viewport holds the mapping, and Extents gathers the world box that such a mapping can be built
 * from. Lines, arcs, circles and polylines become world paths that StrokeWorld() maps and strokes
 * with the colour, width and dashes set before. Text, arrows and hatches do their own mapping,
 * MText() splits into Text() calls, and Dimension() is put together from the other calls. Angles
 * are in radians, except those of hatch patterns, which are in degrees.
 */
#include "cadhost/render/cadpainter.h"

#include <QFontMetricsF>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Counter-clockwise turn from start to end, above 0 and up to a full turn. From 350 to 10 degrees
// the difference is -340, which becomes 20; equal angles give a whole circle, not an empty arc.
double Sweep(double start, double end) {
    double s = std::fmod(end - start, 2 * kPi);
    if (s <= 0) s += 2 * kPi;
    return s;
}

// Cap height of the font as a share of its pixel size: CAD text heights are
// cap heights.
double CapRatio(const QFont& family) {
    QFont f = family;
    // Measured at a large size so that pixel rounding hardly affects the ratio; the fixed share
    // stands in when the font reports no cap height.
    f.setPixelSize(1000);
    QFontMetricsF fm(f);
    double cap = fm.capHeight();
    return cap > 0 ? cap / 1000.0 : 0.72;
}

} // namespace

Viewport::Viewport(const QRectF& world, const QSize& size, int margin) {
    double w = std::max(1, size.width() - 2 * margin), h = std::max(1, size.height() - 2 * margin);
    double ww = std::max(world.width(), 1e-9), wh = std::max(world.height(), 1e-9);
    // The tighter direction decides, so the whole world rectangle fits undistorted. A world of 200
    // x 100 on 800 x 600 pixels without margin gives min(4, 6) = 4 pixels per unit.
    scale_ = std::min(w / ww, h / wh);
    double cx = world.center().x(), cy = world.center().y();
    transform_ = QTransform();
    // QTransform applies the last call first: a point is moved by the world centre, then scaled
    // with y flipped, then moved to the middle of the page. Another order would scale the offsets
    // as well.
    transform_.translate(size.width() / 2.0, size.height() / 2.0);
    transform_.scale(scale_, -scale_);
    transform_.translate(-cx, -cy);
}

void Extents::Add(double x, double y) {
    // One infinite or NaN coordinate would otherwise spoil the box for the entire drawing.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (empty_) {
        x0_ = x1_ = x;
        y0_ = y1_ = y;
        empty_ = false;
        return;
    }
    x0_ = std::min(x0_, x);
    x1_ = std::max(x1_, x);
    y0_ = std::min(y0_, y);
    y1_ = std::max(y1_, y);
}

void Extents::AddCircle(double cx, double cy, double r) {
    Add(cx - r, cy - r);
    Add(cx + r, cy + r);
}

void Extents::AddArc(double cx, double cy, double r, double start, double end) {
    double sweep = Sweep(start, end);
    Add(cx + r * std::cos(start), cy + r * std::sin(start));
    Add(cx + r * std::cos(start + sweep), cy + r * std::sin(start + sweep));
    // The quadrant points the arc passes.
    for (int k = 0; k < 8; ++k) {
        double q = k * kPi / 2;
        // Turns each quadrant direction into its angle past the start, from 0 to below a full
        // turn, and keeps it if the sweep reaches it. For an arc from 45 to 135 degrees, 90 is 45
        // past the start and counts; 180 is 135 past and doesn't.
        double into = std::fmod(q - start, 2 * kPi);
        if (into < 0) into += 2 * kPi;
        if (into <= sweep) Add(cx + r * std::cos(q), cy + r * std::sin(q));
    }
}

void Extents::AddPolyline(const std::vector<Vertex>& v, bool closed) {
    // Takes the box of the drawn path rather than of the vertices, because a bulged segment can
    // reach beyond both its ends.
    QRectF r = PolylinePath(v, closed).boundingRect();
    // Without this, the null rectangle of an empty path would pull the origin into the extents.
    if (v.empty()) return;
    Add(r.left(), r.top());
    Add(r.right(), r.bottom());
}

void Extents::Add(const Extents& o) {
    if (o.empty_) return;
    Add(o.x0_, o.y0_);
    Add(o.x1_, o.y1_);
}

QRectF Extents::Rect() const {
    if (empty_) return QRectF(0, 0, 1, 1);
    double w = x1_ - x0_, h = y1_ - y0_;
    double pad = 0;
    // A single point gets a box of 1 x 1 around it. A straight horizontal or vertical line gets a
    // thin side instead: 100 long becomes 0.1 high. Neither comes out with a zero side.
    if (w <= 0 && h <= 0) pad = 0.5;
    QRectF r(x0_ - pad, y0_ - pad, w + 2 * pad, h + 2 * pad);
    if (r.width() <= 0) r.setWidth(r.height() * 1e-3);
    if (r.height() <= 0) r.setHeight(r.width() * 1e-3);
    return r;
}

QPainterPath ArcPath(double cx, double cy, double r, double start, double end) {
    QPainterPath path;
    double sweep = Sweep(start, end);
    QRectF box(cx - r, cy - r, 2 * r, 2 * r);
    // Starts exactly on the arc; arcTo() would otherwise draw a line from the path's current
    // position to the arc's start.
    path.moveTo(cx + r * std::cos(start), cy + r * std::sin(start));
    // Qt's angles run counter-clockwise with y down; world y is up, so the
    // sign flips once here and once more in the view's mirror.
    path.arcTo(box, -start * 180.0 / kPi, -sweep * 180.0 / kPi);
    return path;
}

QPainterPath PolylinePath(const std::vector<Vertex>& v, bool closed) {
    QPainterPath path;
    if (v.empty()) return path;
    path.moveTo(v[0].x, v[0].y);
    std::size_t n = v.size();
    // A closed polyline has one more segment, from the last vertex back to the first, and the last
    // vertex's bulge shapes it. The empty list has returned already, so n - 1 can't wrap around.
    std::size_t segs = closed ? n : n - 1;
    for (std::size_t i = 0; i < segs; ++i) {
        const Vertex& a = v[i];
        const Vertex& b = v[(i + 1) % n];
        if (std::fabs(a.bulge) < 1e-12) {
            path.lineTo(b.x, b.y);
            continue;
        }
        double dx = b.x - a.x, dy = b.y - a.y;
        double chord = std::hypot(dx, dy);
        // Coinciding ends define no radius, and the normal below divides by the chord.
        if (chord < 1e-12) continue;
        // The bulge is the tangent of a quarter of the included angle. A bulge of 1 gives 180
        // degrees, so r is half the chord and d is 0: the centre lies on the chord. About 0.414
        // gives 90 degrees; a chord of 10 then has r = 7.07 and d = 5.
        double theta = 4 * std::atan(a.bulge); // signed included angle
        double r = chord / (2 * std::sin(std::fabs(theta) / 2));
        // Centre: from the chord's midpoint along its normal.
        double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
        double d = r * std::cos(std::fabs(theta) / 2);
        double nx = -dy / chord, ny = dx / chord;
        // d turns negative past a half circle, which moves the centre across.
        double sgn = a.bulge > 0 ? 1.0 : -1.0;
        double cx = mx + nx * d * sgn, cy = my + ny * d * sgn;
        double start = std::atan2(a.y - cy, a.x - cx);
        QRectF box(cx - r, cy - r, 2 * r, 2 * r);
        // The sign of theta is kept, so a negative bulge runs clockwise. Sweep() isn't used here
        // because it would turn that into the counter-clockwise rest of the circle.
        path.arcTo(box, -start * 180.0 / kPi, -theta * 180.0 / kPi);
    }
    if (closed) path.closeSubpath();
    return path;
}

// Strips the inline codes of MText and splits it into plain lines: \H2.5;AB\PC gives AB and C.
// Braces only group formatting and are dropped unless escaped.
QStringList MTextLines(const QString& raw) {
    QStringList lines;
    QString cur;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QChar c = raw[i];
        if (c == QLatin1Char('{') || c == QLatin1Char('}')) continue;
        // A backslash at the very end has no code after it and is kept as text.
        if (c != QLatin1Char('\\') || i + 1 >= raw.size()) {
            cur += c;
            continue;
        }
        QChar k = raw[++i];
        switch (k.toLatin1()) {
        case 'P':
            lines << cur;
            cur.clear();
            break;
        case '~': cur += QLatin1Char(' '); break;
        case '\\':
        case '{':
        case '}': cur += k; break;
        case 'L':
        case 'l':
        case 'O':
        case 'o':
        case 'K':
        case 'k': break;
        case 'f':
        case 'F':
        case 'H':
        case 'C':
        case 'c':
        case 'T':
        case 'Q':
        case 'W':
        case 'A':
        case 'p': {
            // Formatting up to the next ';'.
            qsizetype semi = raw.indexOf(QLatin1Char(';'), i);
            // With no closing semicolon the rest of the string counts as formatting, and the loop
            // ends.
            if (semi < 0) semi = raw.size() - 1;
            i = semi;
            break;
        }
        case 'S': {
            qsizetype semi = raw.indexOf(QLatin1Char(';'), i);
            if (semi < 0) semi = raw.size() - 1;
            // Stacked text is written on one line with a slash, so \S1^2; comes out as 1/2.
            QString stack = raw.mid(i + 1, semi - i - 1);
            stack.replace(QLatin1Char('^'), QLatin1Char('/'));
            stack.replace(QLatin1Char('#'), QLatin1Char('/'));
            cur += stack;
            i = semi;
            break;
        }
        // An unknown code loses its backslash but keeps its letter, so no text vanishes unnoticed.
        default: cur += k;
        }
    }
    // Added even when empty, so the result has at least one line, and blank lines at the end keep
    // their place.
    lines << cur;
    return lines;
}

// Picks one of two families from the font file's name: names containing "mono" or starting with
// "cour" get fixed-width letters, all others the proportional face. Measuring and drawing both go
// through here, so their widths agree.
QFont CadPainter::FontFor(const QString& fontFile) {
    QString f = fontFile.toLower();
    QFont font(f.contains(QLatin1String("mono")) || f.startsWith(QLatin1String("cour"))
                   ? QStringLiteral("DejaVu Sans Mono")
                   : QStringLiteral("DejaVu Sans"));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

double CadPainter::TextWidth(const QString& text, const QString& fontFile, double height) {
    QFont font = FontFor(fontFile);
    font.setPixelSize(1000);
    QFontMetricsF fm(font);
    const double cap = fm.capHeight() > 0 ? fm.capHeight() : 720.0;
    // Scales the advance so that the cap height equals the wanted height; the result is in the
    // unit of that height. An advance of 1458 with a cap height of 729 and a height of 2.5 gives
    // 5.
    return fm.horizontalAdvance(text) / cap * height;
}

CadPainter::CadPainter(QPainter& painter, const Viewport& viewport) : p_(painter), v_(viewport) {
    p_.setRenderHint(QPainter::Antialiasing, true);
    p_.setRenderHint(QPainter::TextAntialiasing, true);
}

void CadPainter::SetColor(const QColor& c) { color_ = c; }
void CadPainter::SetDashes(const std::vector<double>& dashes) { dashes_ = dashes; }
// The floor keeps the width above zero, since StrokeWorld() divides the dash lengths by it.
void CadPainter::SetLineWidth(double pixels) { width_ = std::max(0.5, pixels); }

void CadPainter::StrokeWorld(const QPainterPath& world) {
    QPen pen(color_, width_);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // Dashes in drawing units become a pattern in pen widths; a pattern
    // finer than the pixels is drawn continuous.
    if (!dashes_.empty()) {
        double total = 0;
        for (double d : dashes_) total += std::fabs(d);
        if (total * v_.scale() > 4.0) {
            QList<qreal> pattern;
            bool dashNext = true;
            for (double d : dashes_) {
                // Qt measures dash patterns in pen widths. A dash of 5 units at 2 pixels per unit
                // with a pen 2 wide becomes 5. Anything under a pixel, such as a zero-length dot,
                // is raised to one pixel.
                double px = std::max(1.0, std::fabs(d) * v_.scale()) / width_;
                bool isDash = d >= 0;
                // Qt reads the pattern as dash, gap, dash and so on. A leading gap or two
                // neighbours of one kind would swap all that follows, so a nearly invisible entry
                // goes between them.
                if (isDash != dashNext) pattern << 0.0001; // keep dash/gap alternation
                pattern << px;
                dashNext = !isDash;
            }
            // Qt needs an even number of entries, so a pattern ending in a dash gets a tiny gap.
            if (pattern.size() % 2) pattern << 0.0001;
            pen.setDashPattern(pattern);
        }
    }
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
    // The path is mapped before it is stroked, which keeps the pen width in pixels at every zoom.
    p_.drawPath(v_.transform().map(world));
}

void CadPainter::Line(double x1, double y1, double x2, double y2) {
    QPainterPath path;
    path.moveTo(x1, y1);
    path.lineTo(x2, y2);
    StrokeWorld(path);
}

void CadPainter::Arc(double cx, double cy, double r, double start, double end) {
    StrokeWorld(ArcPath(cx, cy, r, start, end));
}

void CadPainter::Circle(double cx, double cy, double r) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    StrokeWorld(path);
}

void CadPainter::Polyline(const std::vector<Vertex>& v, bool closed) { StrokeWorld(PolylinePath(v, closed)); }

void CadPainter::Point(double x, double y) {
    QPointF d = v_.Map(x, y);
    p_.setPen(QPen(color_, width_));
    p_.drawPoint(d);
}

void CadPainter::Text(const TextItem& t) {
    if (t.text.isEmpty() || t.height <= 0) return;
    QFont font = FontFor(t.font);
    double s = v_.scale();
    double hPx = t.height * s;
    if (hPx < 0.5) {
        // Too small to read: a stroke where the text lies.
        return;
    }
    double pixel = hPx / CapRatio(font);
    font.setPixelSize(std::max(1, int(std::lround(pixel))));
    QFontMetricsF fm(font);
    // Pixel sizes are whole numbers, so the remainder is made up by scaling: a wanted 13.4 is set
    // as 13 and stretched by about 1.03. Without it text would jump in size while zooming.
    double scaleFix = pixel / font.pixelSize(); // rounding of the pixel size
    double width = fm.horizontalAdvance(t.text) * scaleFix;
    double cap = fm.capHeight() * scaleFix, descent = fm.descent() * scaleFix;

    double rotation = t.rotation, wf = t.widthFactor > 0 ? t.widthFactor : 1.0, hScale = 1.0;
    double px = t.x, py = t.y;
    // Both kinds fit the text between (x, y) and (ax, ay) and take their rotation from those
    // points. Kind 5 stretches only the width; kind 3 scales the height along with it. With 50
    // pixels of text over 100 pixels and a width factor of 1, 5 doubles the width and 3 doubles
    // both.
    bool twoPoints = t.hAlign == 3 || t.hAlign == 5;
    if (twoPoints) {
        double dist = std::hypot(t.ax - t.x, t.ay - t.y);
        // Coinciding points give neither direction nor length, so the text keeps its own rotation
        // and size.
        if (dist > 0 && width > 0) {
            rotation = std::atan2(t.ay - t.y, t.ax - t.x);
            if (t.hAlign == 5)
                wf = dist * s / width;
            else {
                hScale = dist * s / (width * wf);
            }
        }
    } else if (!(t.hAlign == 0 && t.vAlign == 0)) {
        // Any alignment other than left on the baseline is placed by the second point instead of
        // the first.
        px = t.ax;
        py = t.ay;
    }
    double dx = 0, dy = 0;
    switch (t.hAlign) {
    case 1:
    case 4: dx = -width / 2; break;
    case 2: dx = -width; break;
    default: break;
    }
    // Kind 4 centres both ways, so it overrides the vertical alignment.
    int v = t.hAlign == 4 ? 2 : t.vAlign;
    switch (v) {
    case 1: dy = -descent; break;
    // Device y grows downwards, so a positive dy lowers the baseline and brings the middle or top
    // of the capitals to the point.
    case 2: dy = cap / 2; break;
    case 3: dy = cap; break;
    default: break;
    }
    QPointF d = v_.Map(px, py);
    p_.save();
    p_.translate(d);
    // The painter turns clockwise for positive angles on a y-down page, while text rotation is
    // counter-clockwise.
    p_.rotate(-rotation * 180.0 / kPi);
    // Above the baseline y is negative, so the negative shear moves the tops of the letters to the
    // right.
    if (t.oblique != 0) p_.shear(-std::tan(t.oblique), 0);
    p_.scale(wf * hScale, hScale);
    p_.scale(scaleFix, scaleFix);
    p_.setFont(font);
    p_.setPen(color_);
    // The offsets were worked out in corrected pixels, so they are divided by the factor that the
    // painter now applies.
    p_.drawText(QPointF(dx / scaleFix, dy / scaleFix), t.text);
    p_.restore();
}

void CadPainter::MText(const MTextItem& t) {
    QStringList lines = MTextLines(t.text);
    if (t.height <= 0 || lines.isEmpty()) return;
    double spacing = t.height * 5.0 / 3.0;
    // Attachment points count 1 to 9 by rows from the top left: 5 gives column 1 and row 1, the
    // middle of the block.
    int col = (t.attachment - 1) % 3; // 0 left, 1 centre, 2 right
    int row = (t.attachment - 1) / 3; // 0 top, 1 middle, 2 bottom
    // Height of the block from the top of the first line to the last baseline. Three lines of
    // height 3 are 5 apart and make 13; attached at the middle, their baselines lie at 3.5, -1.5
    // and -6.5.
    double total = t.height + spacing * (lines.size() - 1);
    // Baseline of the first line below the attachment point, in text axes.
    double first = row == 0 ? -t.height : row == 1 ? -t.height + total / 2 : -t.height + total;
    double c = std::cos(t.rotation), s = std::sin(t.rotation);
    for (int i = 0; i < lines.size(); ++i) {
        double off = first - i * spacing;
        TextItem item;
        item.text = lines[i];
        item.height = t.height;
        item.rotation = t.rotation;
        item.font = t.font;
        item.hAlign = col;
        item.vAlign = 0;
        double bx = t.x - s * off, by = t.y + c * off;
        // Both points are set because Text() reads the first for left-aligned lines and the second
        // for the others.
        item.x = item.ax = bx;
        item.y = item.ay = by;
        Text(item);
    }
}

void CadPainter::Arrow(double x1, double y1, double x2, double y2, double x3, double y3) {
    QPolygonF poly;
    poly << v_.Map(x1, y1) << v_.Map(x2, y2) << v_.Map(x3, y3);
    p_.setPen(QPen(color_, width_));
    p_.setBrush(color_);
    p_.drawPolygon(poly);
    p_.setBrush(Qt::NoBrush);
}

void CadPainter::Hatch(const std::vector<std::vector<Vertex>>& loops, bool solid,
                       const std::vector<dxf::PatternLine>& lines) {
    QPainterPath world;
    world.setFillRule(Qt::OddEvenFill);
    // With the odd-even rule a loop inside another becomes a hole, whichever way either one runs.
    for (const auto& loop : loops) world.addPath(PolylinePath(loop, true));
    if (world.isEmpty()) return;
    QPainterPath device = v_.transform().map(world);
    device.setFillRule(Qt::OddEvenFill);
    if (solid) {
        p_.fillPath(device, color_);
        return;
    }
    QRectF box = world.boundingRect();
    const double corners[4][2] = {
        {box.left(), box.top()}, {box.right(), box.top()}, {box.left(), box.bottom()}, {box.right(), box.bottom()}};
    // Pattern lines, clipped to the loops; a pattern too fine for the pixels
    // (or too costly) is shown as a light fill of its colour.
    long budget = 200000;
    std::vector<QLineF> segments;
    bool tooFine = false;
    for (const dxf::PatternLine& l : lines) {
        double a = l.angle * kPi / 180.0;
        double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
        // The part of the offset that lies across the lines, which is their real distance. For
        // horizontal lines with an offset of (2, 5) it is 5; the 2 only shifts the dashes from one
        // line to the next.
        double spacing = l.offsetX * nx + l.offsetY * ny;
        double shift = l.offsetX * ux + l.offsetY * uy;
        // Also keeps a zero spacing from reaching the division below.
        if (std::fabs(spacing) * v_.scale() < 1.5) {
            tooFine = true;
            break;
        }
        double kmin = 1e300, kmax = -1e300, tmin = 1e300, tmax = -1e300;
        for (const auto& c : corners) {
            double rx = c[0] - l.baseX, ry = c[1] - l.baseY;
            // Number of the parallel line that passes through this corner. The smallest and
            // largest over the four corners bound the lines that can cross the box.
            double k = (rx * nx + ry * ny) / spacing;
            kmin = std::min(kmin, k);
            kmax = std::max(kmax, k);
        }
        double patternLength = 0;
        for (double d : l.dashes) patternLength += std::fabs(d);
        for (long k = long(std::floor(kmin)); k <= long(std::ceil(kmax)); ++k) {
            double ox = l.baseX + k * l.offsetX, oy = l.baseY + k * l.offsetY;
            // From here on these hold the stretch of this one line that covers the box, measured
            // from the line's own origin.
            tmin = 1e300;
            tmax = -1e300;
            for (const auto& c : corners) {
                double t = (c[0] - ox) * ux + (c[1] - oy) * uy;
                tmin = std::min(tmin, t);
                tmax = std::max(tmax, t);
            }
            if (l.dashes.empty() || patternLength <= 0) {
                segments.emplace_back(QPointF(ox + ux * tmin, oy + uy * tmin), QPointF(ox + ux * tmax, oy + uy * tmax));
                if (--budget < 0) break;
                continue;
            }
            (void)shift;
            // Starts on a whole pattern length from the line's origin, so the dashes keep their
            // phase wherever the box begins: with a length of 3 and tmin at 7 it starts at 6.
            double t = std::floor(tmin / patternLength) * patternLength;
            while (t < tmax && budget > 0) {
                for (double d : l.dashes) {
                    double len = std::fabs(d);
                    if (d >= 0 && t + len >= tmin) {
                        // A zero dash is a dot, drawn one pixel long at the present scale.
                        double e = d == 0 ? t + 1.0 / v_.scale() : t + len;
                        segments.emplace_back(QPointF(ox + ux * t, oy + uy * t), QPointF(ox + ux * e, oy + uy * e));
                        --budget;
                    }
                    t += len;
                }
            }
            if (budget <= 0) break;
        }
        if (budget <= 0) {
            // Once the budget is spent, the segments gathered so far are dropped for the light
            // fill, so a half-drawn pattern never shows.
            tooFine = true;
            break;
        }
    }
    if (tooFine || lines.empty()) {
        QColor light = color_;
        light.setAlphaF(0.35);
        p_.fillPath(device, light);
        return;
    }
    p_.save();
    // The segments run across the whole bounding box; this clip cuts them to the loops. The save
    // and restore around it keep it off whatever is drawn next.
    p_.setClipPath(device, Qt::IntersectClip);
    QPen pen(color_, width_);
    p_.setPen(pen);
    std::vector<QLineF> mapped;
    mapped.reserve(segments.size());
    for (const QLineF& s : segments) mapped.push_back(v_.transform().map(s));
    p_.drawLines(mapped.data(), int(mapped.size()));
    p_.restore();
}

void CadPainter::Dimension(const dxf::DimPicture& d, const QString& font) {
    for (const auto& l : d.lines) Line(l.x1, l.y1, l.x2, l.y2);
    for (const auto& a : d.arcs) Arc(a.cx, a.cy, a.r, a.start, a.end);
    for (const auto& a : d.arrows) Arrow(a.x[0], a.y[0], a.x[1], a.y[1], a.x[2], a.y[2]);
    if (!d.text.isEmpty()) {
        TextItem t;
        t.text = d.text;
        t.height = d.textHeight;
        t.rotation = d.textRotation;
        // Centres the text on its point in both directions.
        t.hAlign = 4;
        t.x = t.ax = d.textX;
        t.y = t.ay = d.textY;
        t.font = font;
        Text(t);
    }
}

bool SavePng(const QImage& image, const QString& path) {
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an earlier image as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (!image.save(&f, "PNG")) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace render
