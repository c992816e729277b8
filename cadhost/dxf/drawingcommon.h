#pragma once
// What the drawing writer, reader and renderer share: text alignments in
// DXF terms and the picture of a dimension from the database's entity.

#include "cadhost/dxf/dimgraphics.h"
#include "cadhost/dxf/hatchpatterns.h"

namespace cadhost {
class Dimension;
class Hatch;
} // namespace cadhost

namespace dxf {

// The Alignment property (0..14) as DXF's horizontal (72) and vertical (73)
// justification, and back.
void AlignmentToDxf(int alignment, int& horizontal, int& vertical);
int AlignmentFromDxf(int horizontal, int vertical);

// The lines, arrows and text of a dimension, drawn with its style.
DimPicture DimensionPicture(const cadhost::Dimension& d);
// The same with the look of its style already taken (DimensionLook), for
// many dimensions of few styles.
DimPicture DimensionPicture(const cadhost::Dimension& d, const DimLook& look);
DimLook DimensionLook(const cadhost::Dimension& d);

// The pattern lines of a hatch, scaled and turned: a predefined pattern's,
// or for another name parallel lines at the hatch's spacing (crossed when
// double). Empty for a solid fill.
std::vector<PatternLine> HatchPatternLines(const cadhost::Hatch& h);

} // namespace dxf
