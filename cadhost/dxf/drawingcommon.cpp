/*
 * Turns database entities into the terms DXF and the drawing routines use. Text alignments pass
 * through one table in both directions. A dimension's look is gathered from its style, its points
 * and text go to the picture routine of its type, and the finished picture is then adjusted for a
 * rotation or text point set on the dimension. No state is kept between calls.
 */
#include "cadhost/dxf/drawingcommon.h"

#include "cadhost/engine/database.h"

#include <cmath>

namespace dxf {

namespace {

// Horizontal and vertical justification codes of one alignment.
struct Justification {
    int h, v;
};
// Indexed by the Alignment property.
constexpr Justification kJustifications[15] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {0, 3}, {1, 3},
                                               {2, 3}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}};

} // namespace

void AlignmentToDxf(int alignment, int& horizontal, int& vertical) {
    // An alignment outside 0..14 becomes 0, so the table index stays in range.
    if (alignment < 0 || alignment > 14) alignment = 0;
    horizontal = kJustifications[alignment].h;
    vertical = kJustifications[alignment].v;
}

int AlignmentFromDxf(int horizontal, int vertical) {
    // Aligned, middle and fit ignore the vertical justification.
    if (horizontal >= 3 && horizontal <= 5) return horizontal;
    // After these two clamps each pair of 0..2 and 0..3 has an entry in the table, so the search
    // finds it: (2, 3) gives index 8.
    if (horizontal < 0 || horizontal > 2) horizontal = 0;
    if (vertical < 0 || vertical > 3) vertical = 0;
    for (int a = 0; a < 15; ++a)
        if (kJustifications[a].h == horizontal && kJustifications[a].v == vertical) return a;
    return 0;
}

// A dimension outside a database, or with a style name that is not found, keeps the defaults of
// DimLook.
DimLook DimensionLook(const cadhost::Dimension& d) {
    using namespace cadhost;
    DimLook look;
    if (Database* db = d.database()) {
        if (DimStyle* s = db->DimStyles().Find(d.StyleName())) {
            look.scale = s->ScaleFactor();
            look.arrowSize = s->ArrowSize();
            look.extOffset = s->ExtensionOffset();
            look.extExtend = s->ExtensionExtend();
            look.textHeight = s->TextHeight();
            look.gap = s->TextGap();
            look.decimals = s->Decimals();
            look.decimalSeparator = s->DecimalSeparator();
        }
    }
    return look;
}

DimPicture DimensionPicture(const cadhost::Dimension& d) { return DimensionPicture(d, DimensionLook(d)); }

DimPicture DimensionPicture(const cadhost::Dimension& d, const DimLook& look) {
    using namespace cadhost;
    const QString text = d.DisplayText();
    // For aligned and angular dimensions this point fixes where the line or arc runs; radius and
    // diameter do not use it.
    const Point3& t = d.TextPosition();
    DimPicture p;
    switch (d.Type()) {
    case EntityType::DimAligned: {
        const auto& a = static_cast<const DimAligned&>(d);
        p = AlignedPicture(a.ExtLine1Point().x, a.ExtLine1Point().y, a.ExtLine2Point().x, a.ExtLine2Point().y, t.x, t.y,
                           look, text);
        break;
    }
    case EntityType::DimAngular: {
        const auto& a = static_cast<const DimAngular&>(d);
        p = AngularPicture(a.AngleVertex().x, a.AngleVertex().y, a.ExtLine1EndPoint().x, a.ExtLine1EndPoint().y,
                           a.ExtLine2EndPoint().x, a.ExtLine2EndPoint().y, t.x, t.y, look, text);
        break;
    }
    case EntityType::DimDiametric: {
        const auto& a = static_cast<const DimDiametric&>(d);
        p = DiametricPicture(a.ChordPoint().x, a.ChordPoint().y, a.FarChordPoint().x, a.FarChordPoint().y, look, text);
        break;
    }
    case EntityType::DimRadial: {
        const auto& a = static_cast<const DimRadial&>(d);
        p = RadialPicture(a.Center().x, a.Center().y, a.ChordPoint().x, a.ChordPoint().y, look, text);
        break;
    }
    default: break;
    }
    // Zero keeps the rotation the picture routine chose.
    if (d.TextRotation() != 0) p.textRotation = d.TextRotation();
    if (d.TextMoved()) {
        // The dimension line: the last line of an aligned picture, the only one of a radius or a diameter.
        const int line = d.Type() == EntityType::DimAligned   ? int(p.lines.size()) - 1
                         : d.Type() == EntityType::DimAngular ? -1
                                                              : 0;
        // Comes last, because it needs the finished lines and the text already placed.
        MoveTextTo(p, d.MovedTextPoint().x, d.MovedTextPoint().y, line, look);
    }
    return p;
}

std::vector<PatternLine> HatchPatternLines(const cadhost::Hatch& h) {
    if (h.IsSolid()) return {};
    std::vector<PatternLine> lines = PatternDefinition(h.PatternName());
    if (!lines.empty()) return TransformPattern(lines, h.PatternScale(), h.PatternAngle());
    // A spacing of zero or less would put the lines on top of each other, so 1 is used.
    const double s = h.PatternSpace() > 0 ? h.PatternSpace() : 1.0;
    for (int k = 0; k < (h.PatternDouble() ? 2 : 1); ++k) {
        PatternLine l;
        // The pattern angle is in radians, the line's angle in degrees. The offset is
        // perpendicular to the line: angle 0 with spacing 2 gives (0, 2), and the crossing family
        // at 90 degrees gives (-2, 0).
        const double a = h.PatternAngle() + k * cadhost::kPi / 2;
        l.angle = a * 180.0 / cadhost::kPi;
        l.offsetX = -std::sin(a) * s;
        l.offsetY = std::cos(a) * s;
        lines.push_back(l);
    }
    return lines;
}

} // namespace dxf
