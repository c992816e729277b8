#pragma once
// What a dimension looks like: its lines, arcs, arrowheads and text, from
// its definition points and style. The file writer stores these as the
// dimension's picture block (other programs show that block) and the
// renderer draws the same primitives.

#include <QString>

#include <vector>

namespace dxf {

struct DimLook {
    double scale = 1.0;
    double arrowSize = 2.5;
    double extOffset = 0.625;
    double extExtend = 1.25;
    double textHeight = 2.5;
    double gap = 0.625;
    int decimals = 2;
    QChar decimalSeparator = QLatin1Char(',');
};

struct DimPicture {
    struct Segment {
        double x1, y1, x2, y2;
    };
    struct ArcPiece {
        double cx, cy, r, start, end;
    }; // radians, counter-clockwise
    struct Arrow {
        double x[3], y[3];
    };
    std::vector<Segment> lines;
    std::vector<ArcPiece> arcs;
    std::vector<Arrow> arrows;
    QString text;
    double textX = 0, textY = 0, textHeight = 0, textRotation = 0; // middle-centre of the text
};

// The text of a measurement: the override if there is one ("<>" in it
// stands for the measured value), else the value with the style's decimals.
QString DimensionText(double value, const DimLook& look, const QString& override, const QString& prefix = {},
                      const QString& suffix = {});

// Aligned: extension points, and a point of the dimension line.
DimPicture AlignedPicture(double x1, double y1, double x2, double y2, double lx, double ly, const DimLook& look,
                          const QString& override = {});
// Angular between the rays vertex→first and vertex→second; the arc passes
// through the arc point and spans the sector that contains it.
DimPicture AngularPicture(double vx, double vy, double fx, double fy, double sx, double sy, double ax, double ay,
                          const DimLook& look, const QString& override = {});
// The sector an angular dimension measures (radians, 0..2π).
double AngularMeasurement(double vx, double vy, double fx, double fy, double sx, double sy, double ax, double ay);
// Diametric: the two ends of the diameter.
DimPicture DiametricPicture(double x1, double y1, double x2, double y2, const DimLook& look,
                            const QString& override = {});
// The text moved to the middle point (tx, ty), as a drafter moves a text
// that has no room: along its dimension line, the line reaching under a
// text beyond the extension lines; away from it, with a leader from the
// line to the text. `line` is the index of the dimension line in
// p.lines; -1 for an arc, which gets the leader only.
void MoveTextTo(DimPicture& p, double tx, double ty, int line, const DimLook& look);

// Radial: centre and the point on the curve.
DimPicture RadialPicture(double cx, double cy, double px, double py, const DimLook& look, const QString& override = {});

} // namespace dxf
