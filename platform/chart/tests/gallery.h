#pragma once
// The charts of the traffic program's forms, set up the way those forms set
// up their chart controls. The tests draw them and read back what was drawn.

#include "platform/chart/chartmodel.h"

#include <QString>

namespace gallery {

// A per-leg result over the time of day: bars (or a red line) per segment,
// hourly labels each spanning 60 / segment-minutes values.
struct TimeOfDay {
    QString valueTitle = QStringLiteral("veic/h");
    chart::Rgb barColor = chart::colors::Brown;
    QString data; // "*"-joined, "." decimals
    QString hourLabels; // "07:00*08:00"
    int valuesPerLabel = 4;
    double axisMax = 5;
    bool bars = true;
    bool values = false;
};
void PerLegResult(chart::Chart& c, const TimeOfDay& t);

// The level of service per segment: letters on the value axis, footer note.
void LevelOfService(chart::Chart& c, const QString& codes, const QString& hourLabels, int valuesPerLabel, bool bars);

// The composition of one leg's traffic: translucent horizontal bars and a pie.
void CompositionBars(chart::Chart& c, const QString& shares);
void CompositionPie(chart::Chart& c, const QString& legend, const QString& slices);

// The marginal analysis: seven points of a result against a parameter.
void MarginalAnalysis(chart::Chart& c, const QString& caption, double minX, double maxX, const QString& xUnit,
                      const QString& yUnit, const QString& serieX, const QString& serieY);

// The comparison of the legs: one translucent horizontal bar per leg.
struct Comparison {
    QString title;
    QString legs; // "*"-joined leg names
    QString values;
    double axisMax = 60;
    chart::Rgb color = chart::colors::Brown;
    bool levelOfService = false;
    chart::ValueLabels labels = chart::ValueLabels::Outside;
};
void LegComparison(chart::Chart& c, const Comparison& k);

// The flow of one leg per time segment: horizontal bars, one label per segment.
void SegmentFlows(chart::Chart& c, const QString& segmentLabels, const QString& values, double axisMax,
                  const QString& valueTitle, bool valueLabels);

} // namespace gallery
