/*
 * Stretches the points so that their extremes touch the edges of the area, and joins them in
 * stored order. The extremes are dereferenced unchecked, which relies on LabelledPlot calling
 * paintPlot only when hasContent is true.
 */
#include "features/analysis/trendview.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>

void TrendView::paintPlot(QPainter& p, const QRectF& area)
{
    const auto [left, right]
        = std::minmax_element(m_points.begin(), m_points.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    const auto [low, high]
        = std::minmax_element(m_points.begin(), m_points.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
    // Avoids a division by zero: a single point lands in the bottom left corner.
    const double width = right->x() > left->x() ? right->x() - left->x() : 1;
    const double height = high->y() > low->y() ? high->y() - low->y() : 1;
    QPolygonF line;
    line.reserve(int(m_points.size()));
    for (const QPointF& point : m_points)
        line << QPointF(area.left() + (point.x() - left->x()) / width * area.width(),
            area.bottom() - (point.y() - low->y()) / height * area.height());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
    p.drawPolyline(line);
}
