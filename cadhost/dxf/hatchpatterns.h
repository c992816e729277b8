#pragma once
// The hatch patterns the drawings use, in metric units (the drawings are in
// metres with MEASUREMENT 1). A file stores each hatch's pattern lines
// already scaled and turned; the renderer draws from the same lines.

#include <QString>

#include <vector>

namespace dxf {

struct PatternLine {
    double angle = 0; // degrees
    double baseX = 0, baseY = 0; // a point of the first line
    double offsetX = 0, offsetY = 0; // from one line to the next, in drawing axes
    std::vector<double> dashes; // dash > 0, gap < 0, dot 0; empty = continuous
};

// The definition of a predefined pattern ("ANSI31", "AR-HBONE", ...), names
// compared without regard to case; empty for SOLID and unknown names.
std::vector<PatternLine> PatternDefinition(const QString& name, bool metric = true);
bool IsKnownPattern(const QString& name);
bool IsSolidPattern(const QString& name);

// The lines scaled by `scale` and turned by `angle` (radians) about the origin.
std::vector<PatternLine> TransformPattern(const std::vector<PatternLine>& lines, double scale, double angle);

} // namespace dxf
