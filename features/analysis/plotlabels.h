#pragma once
// The labels of a plain plot in a window of its own: the values at the top
// and the bottom of its left edge, and those at the ends of its bottom edge.
#include <QRectF>
#include <QString>

class QPainter;

struct PlotLabels {
    QString yHigh;
    QString yLow;
    QString xLow;
    QString xHigh;
};

// Draws the labels around rect's edges in the painter's pen and returns the
// rectangle left for the plot inside them.
QRectF drawPlotLabels(QPainter& painter, const QRectF& rect, const PlotLabels& labels);
