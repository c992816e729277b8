#pragma once
// The chart control of a form: code sets up `chart()`, then `Draw()` shows
// it. The control keeps showing what it last drew until it draws again, and
// `SavePng` writes that drawing.

#include "platform/chart/chartmodel.h"

#include <QImage>
#include <QWidget>

namespace chart {

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);

    // The setup being built by code; not shown until Draw().
    Chart& chart() { return chart_; }
    const Chart& chart() const { return chart_; }

    // Shows the current setup ("draw what it holds").
    void Draw();
    const Chart& drawnChart() const { return drawn_; }
    int drawCount() const { return drawCount_; }

    // The drawing's size: the chart's own, else the widget's.
    QSize chartSize() const;
    // The last drawing as an image of chartSize().
    QImage image() const;
    // Writes the last drawing to a PNG file of chartSize().
    bool SavePng(const QString& path, QString* error = nullptr) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Chart chart_;
    Chart drawn_;
    int drawCount_ = 0;
    mutable QImage cache_;
};

} // namespace chart
