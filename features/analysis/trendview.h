#pragma once
// The points joined by a line, the time across from the first to the last.
#include "features/analysis/plotlabels.h"

#include <QPointF>

#include <vector>

class TrendView : public LabelledPlot {
    Q_OBJECT
public:
    using LabelledPlot::LabelledPlot;
    void show(std::vector<QPointF> points, PlotLabels labels)
    {
        m_points = std::move(points);
        setLabels(std::move(labels));
    }

protected:
    bool hasContent() const override { return !m_points.empty(); }
    void paintPlot(QPainter& p, const QRectF& area) override;

private:
    std::vector<QPointF> m_points;
};
