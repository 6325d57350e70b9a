#pragma once
// The bars, with the mean as a line and one σ either side dashed.
#include "features/analysis/plotlabels.h"
#include "scope/distribution.h"

class HistogramView : public LabelledPlot {
    Q_OBJECT
public:
    using LabelledPlot::LabelledPlot;
    void show(const Distribution& distribution, PlotLabels labels)
    {
        m_distribution = distribution;
        setLabels(std::move(labels));
    }

protected:
    bool hasContent() const override { return m_distribution.total > 0 && !m_distribution.counts.empty(); }
    void paintPlot(QPainter& p, const QRectF& area) override;

private:
    Distribution m_distribution;
};
