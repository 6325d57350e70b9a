#pragma once
// Rendering of drawing elements onto a plot picture, shared by the chart and
// its benchmark.
#include "display/chartmapping.h"
#include "display/elementlist.h"

#include <QColor>
#include <QImage>
#include <QtGlobal>

#include <functional>
#include <vector>

// White area with a frame of frameWidth pixels along its outermost rows and columns.
void erasePlot(QImage& plot, QColor area, QColor frame, int frameWidth = 1);

// Draws the elements in list order. layerRanges(layer, x, y) gives a layer's
// current ranges. A segment with no pen position before it starts at its own
// point, so nothing is drawn where there is no data.
using LayerRanges = std::function<void(int layer, Range& x, Range& y)>;
void renderElements(QImage& plot, const std::vector<DrawElement>& elements, const ChartGeometry& geometry,
    const LayerRanges& layerRanges);

// The plot area's picture drawn into plot, whose pixels are the plot area's
// device pixels at ratio: the area with a frame one logical pixel wide, and
// the elements one device pixel wide, so that lines stay sharp.
void drawPlot(QImage& plot, qreal ratio, const ChartGeometry& geometry, QColor area, QColor frame,
    const std::vector<DrawElement>& elements, const LayerRanges& layerRanges);
// The plot area's size in device pixels.
QSize plotPixels(const ChartGeometry& geometry, qreal ratio);
// The plot picture as drawPlot() draws it, sized in device pixels first.
void renderPlotPicture(QImage& plot, qreal ratio, const ChartGeometry& geometry, QColor area, QColor frame,
    const std::vector<DrawElement>& elements, const LayerRanges& layerRanges);
