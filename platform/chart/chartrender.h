#pragma once
// Drawing a chart model with Qt Charts, offscreen: into an image or a PNG
// file. The widget (chartview.h) paints the same image, so what a user sees
// is what a report saves.

#include "platform/chart/chartmodel.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace chart {

// The chart's own size where it sets one, else the fallback's.
QSize ChartSize(const Chart& chart, QSize fallback);

// How many pixels `text` takes across when the chart writes it in `style`.
double TextWidth(const Chart& chart, const TextStyle& style, const QString& text);

// The chart drawn at `size` pixels, 96 dpi.
QImage RenderChart(const Chart& chart, QSize size);

// Writes the chart drawn at `size` as a PNG file (replacing it whole). On
// failure returns false with the reason in `error`.
bool SaveChartPng(const Chart& chart, const QString& path, QSize size, QString* error = nullptr);
// The same for a chart already drawn by RenderChart.
bool SaveChartImagePng(const QImage& image, const QString& path, QString* error = nullptr);

} // namespace chart
