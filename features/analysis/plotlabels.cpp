/*
 * Draws the frame of a plot, four labels and two axis lines, and leaves the rectangle between them
 * to a subclass. paintEvent asks hasContent first and stops at the blank background if there is
 * nothing; otherwise it hands the remaining area to paintPlot last.
 */
#include "features/analysis/plotlabels.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

LabelledPlot::LabelledPlot(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(320, 160);
}

void LabelledPlot::setLabels(PlotLabels labels)
{
    m_labels = std::move(labels);
    update();
}

void LabelledPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (!hasContent())
        return;
    painter.setPen(palette().color(QPalette::Text));
    const QRectF inside = QRectF(rect()).adjusted(4, 4, -4, -4);
    const QFontMetricsF metrics(painter.font());
    const double left
        = std::max(metrics.horizontalAdvance(m_labels.yHigh), metrics.horizontalAdvance(m_labels.yLow)) + 6;
    const double line = metrics.height();
    // The top label is centred on the area's upper edge, hence half a line above. With a line
    // height of 16 the area ends 18 above the bottom, which fits the lower labels.
    const QRectF area = inside.adjusted(left, line / 2, -4, -line - 2);
    painter.drawText(QRectF(inside.left(), area.top() - line / 2, left - 4, line), Qt::AlignRight, m_labels.yHigh);
    painter.drawText(QRectF(inside.left(), area.bottom() - line / 2, left - 4, line), Qt::AlignRight, m_labels.yLow);
    painter.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), line), Qt::AlignLeft, m_labels.xLow);
    painter.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), line), Qt::AlignRight, m_labels.xHigh);
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    paintPlot(painter, area.adjusted(1, 0, 0, -1));
}
