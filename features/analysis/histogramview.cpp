/*
 * Paints a distribution as bars scaled to its fullest bin, then draws the mean and one sigma to
 * either side over them.
 */
#include "features/analysis/histogramview.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

void HistogramView::paintPlot(QPainter& p, const QRectF& area)
{
    const Distribution& d = m_distribution;
    // Needs at least one bin and one count above zero, as hasContent() demands: the maximum is
    // dereferenced here and divides below.
    const std::uint64_t most = *std::max_element(d.counts.begin(), d.counts.end());
    const double span = d.high > d.low ? d.high - d.low : 1;
    const auto xOf = [&](double value) { return area.left() + (value - d.low) / span * area.width(); };
    const double bar = area.width() / double(d.counts.size());
    for (std::size_t i = 0; i < d.counts.size(); ++i) {
        const double height = area.height() * double(d.counts[i]) / double(most);
        // Bars are at least one unit wide: 256 bins on a width of 200 would get 0.78 each, so
        // neighbours overlap a little instead of fading.
        p.fillRect(QRectF(area.left() + double(i) * bar, area.bottom() - height, std::max(bar, 1.0), height),
            palette().color(QPalette::Highlight));
    }
    // One bin stands for all its values: the marks at the bins' own scale.
    const double at = d.high > d.low ? xOf(d.mean) : area.center().x();
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(QPointF(at, area.top()), QPointF(at, area.bottom()));
    p.setPen(QPen(Qt::red, 1, Qt::DashLine));
    for (const double side : {-1.0, 1.0}) {
        const double x = d.high > d.low ? xOf(d.mean + side * d.sigma) : at;
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
}
