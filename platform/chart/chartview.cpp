/*
 * Callers edit one chart while sizing, painting and saving read the copy Draw() takes of it;
 * sizeHint alone reads the edited one. The picture is rendered on first need and kept until the
 * next Draw() or a change of size.
 */
#include "platform/chart/chartview.h"

#include "platform/chart/chartrender.h"

#include <QPaintEvent>
#include <QPainter>

namespace chart {

ChartView::ChartView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void ChartView::Draw() {
    drawn_ = chart_;
    ++drawCount_;
    cache_ = QImage();
    update();
}

QSize ChartView::chartSize() const { return ChartSize(drawn_, size()); }

QImage ChartView::image() const {
    const QSize sz = chartSize();
    if (cache_.isNull() || cache_.size() != sz) cache_ = RenderChart(drawn_, sz);
    return cache_;
}

bool ChartView::SavePng(const QString& path, QString* error) const {
    // The picture the widget shows (or will show) is the one saved: drawn
    // once for both.
    return SaveChartImagePng(image(), path, error);
}

QSize ChartView::sizeHint() const {
    const QSize own(chart_.width > 0 ? chart_.width : 400, chart_.height > 0 ? chart_.height : 300);
    return own;
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QImage img = image();
    // WA_OpaquePaintEvent stops Qt clearing the widget first, so this fill must cover what a
    // smaller picture leaves bare.
    p.fillRect(rect(), QColor(drawn_.backColor.r, drawn_.backColor.g, drawn_.backColor.b));
    p.drawImage(0, 0, img);
}

} // namespace chart
