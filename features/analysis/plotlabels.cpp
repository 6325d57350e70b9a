#include "features/analysis/plotlabels.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

QRectF drawPlotLabels(QPainter& painter, const QRectF& rect, const PlotLabels& labels)
{
    const QFontMetricsF metrics(painter.font());
    const double left = std::max(metrics.horizontalAdvance(labels.yHigh), metrics.horizontalAdvance(labels.yLow)) + 6;
    const double line = metrics.height();
    const QRectF area = rect.adjusted(left, line / 2, -4, -line - 2);
    painter.drawText(QRectF(rect.left(), area.top() - line / 2, left - 4, line), Qt::AlignRight, labels.yHigh);
    painter.drawText(QRectF(rect.left(), area.bottom() - line / 2, left - 4, line), Qt::AlignRight, labels.yLow);
    painter.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), line), Qt::AlignLeft, labels.xLow);
    painter.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), line), Qt::AlignRight, labels.xHigh);
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    return area.adjusted(1, 0, 0, -1);
}
