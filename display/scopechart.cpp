#include "display/scopechart.h"

#include "display/plotrender.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {
// Frames follow the screen's refresh rate, and never more than this.
constexpr double MaxFrameRate = 240;
constexpr double UnknownRefreshRate = 60;

// A picture's size in device pixels for a size in logical pixels.
QSize devicePixels(QSize logical, qreal ratio)
{
    return {int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio))};
}
}

int ScopeChart::frameIntervalMs() const
{
    const QScreen* shown = screen();
    double rate = shown && shown->refreshRate() > 1 ? shown->refreshRate() : UnknownRefreshRate;
    rate = std::min({rate, MaxFrameRate, frameRateLimit > 0 ? frameRateLimit : MaxFrameRate});
    // Rounded down: a frame is never late for the screen's refresh.
    return std::max(1, int(1000.0 / rate));
}

ScopeChart::ScopeChart(QWidget* parent) : QWidget(parent)
{
    surroundColor = palette().color(QPalette::Window);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Movements without a button must arrive too: they end a zoom drag.
    setMouseTracking(true);
    frameTimer.setSingleShot(true);
    // Between frames only the sweep changes: the plot area is all that is repainted.
    connect(&frameTimer, &QTimer::timeout, this, [this] {
        update(plotArea());
    });
    sinceFrame.start();
}

void ScopeChart::setMargins(int left, int right, int top, int bottom)
{
    dimensions.marginLeft = left;
    dimensions.marginRight = right;
    dimensions.marginTop = top;
    dimensions.marginBottom = bottom;
    chartStale = plotStale = true;
    update();
}

void ScopeChart::resizeEvent(QResizeEvent*)
{
    dimensions.width = width();
    dimensions.height = height();
    chartStale = plotStale = true;
}

void ScopeChart::keepShownSweep()
{
    shownSweep.assign(elementList.all().begin(), elementList.all().end());
    shownIsList = false;
}

void ScopeChart::clear()
{
    if (shownIsList) {
        // The sweep end's clear: the list's storage becomes the sweep shown.
        elementList.swapItems(shownSweep);
        shownIsList = false;
    }
    elementList.clear();
}

void ScopeChart::drawNew()
{
    shownIsList = true;
    ++shownNumber;
    setHasShown(true);
    plotStale = true;
    scheduleFrame();
}

void ScopeChart::forgetSweep()
{
    shownSweep.clear();
    shownIsList = false;
    ++shownNumber;
    setHasShown(false);
    plotStale = true;
    scheduleFrame();
}

void ScopeChart::setHasShown(bool shown)
{
    if (shown == hasShown)
        return;
    hasShown = shown;
    emit shownSweepChanged(shown);
}

void ScopeChart::setRanges(int layer, Range x, Range y)
{
    axisX(layer).range = x;
    axisY(layer).range = y;
    applyAxisLinks();
    plotStale = true;
    update();
}

void ScopeChart::setYAxisFollows(int layer, int leader, double factor)
{
    yLinks.push_back({layer, leader, factor});
    applyAxisLinks();
}

void ScopeChart::applyAxisLinks()
{
    for (const AxisLink& link : yLinks) {
        const Range r = axisY(link.leader).range;
        axisY(link.follower).range = {r.low * link.factor, r.high * link.factor};
    }
    chartStale = true;
}

void ScopeChart::repaintNow()
{
    chartStale = plotStale = true;
    frameTimer.stop();
    repaint();
}

QRect ScopeChart::plotArea() const
{
    return {dimensions.marginLeft, dimensions.marginTop, dimensions.plotWidth(), dimensions.plotHeight()};
}

void ScopeChart::scheduleFrame()
{
    if (frameTimer.isActive())
        return;
    // Asked at every frame, so the pace follows the window to another screen.
    const int interval = frameIntervalMs();
    const qint64 waited = sinceFrame.elapsed();
    frameTimer.start(waited >= interval ? 0 : interval - static_cast<int>(waited));
}

const QImage& ScopeChart::plotPicture()
{
    bringUpToDate();
    return plotImage;
}

void ScopeChart::followPixelRatio()
{
    // On a screen of another pixel ratio both pictures are drawn anew at its resolution.
    if (devicePixelRatioF() != pictureRatio) {
        pictureRatio = devicePixelRatioF();
        plotStale = chartStale = true;
    }
}

void ScopeChart::bringUpToDate()
{
    bringChartUpToDate();
    if (plotStale)
        renderPlot();
}

void ScopeChart::bringChartUpToDate()
{
    followPixelRatio();
    if (chartStale)
        composeChart();
    chartStale = false;
}

LayerRanges ScopeChart::layerRanges() const
{
    return [this](int layer, Range& x, Range& y) {
        x = axesX.at(std::size_t(layer - 1)).range;
        y = axesY.at(std::size_t(layer - 1)).range;
    };
}

void ScopeChart::renderPlot()
{
    renderPlotPicture(plotImage, pictureRatio, dimensions, plotColor, frameColor, sweepShown(), layerRanges());
    plotStale = false;
}

bool ScopeChart::drawPlotInto(QPainter& painter, const QRect& plot)
{
    // The window's backing store, where a raster paint engine paints: drawn
    // there in place, the plot area costs no copy of a picture per frame.
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* window = static_cast<QImage*>(device);
    const QRect target = painter.deviceTransform().mapRect(QRectF(plot)).toAlignedRect();
    const QImage::Format format = window->format();
    if (target.size() != plotPixels(dimensions, pictureRatio) || !window->rect().contains(target) ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied))
        return false;
    QImage area(window->bits() + target.y() * window->bytesPerLine() + target.x() * 4, target.width(),
                target.height(), window->bytesPerLine(), format);
    drawPlot(area, pictureRatio, dimensions, plotColor, frameColor, sweepShown(), layerRanges());
    return true;
}

void ScopeChart::composeChart()
{
    const QSize size = devicePixels({dimensions.width, dimensions.height}, pictureRatio);
    if (chartImage.size() != size)
        chartImage = QImage(size, QImage::Format_RGB32);
    // Drawn in logical pixels, at the screen's resolution: sharp text and lines.
    chartImage.setDevicePixelRatio(pictureRatio);
    chartImage.fill(surroundColor);
    QPainter p(&chartImage);
    for (int layer = 1; layer <= LayerCount; ++layer) {
        drawAxis(p, axisX(layer), dimensions);
        drawAxis(p, axisY(layer), dimensions);
    }
}

void ScopeChart::paintEvent(QPaintEvent* event)
{
    // The plot area is drawn below, straight into the window where it can be.
    bringChartUpToDate();
    QPainter p(this);
    // The plot picture goes straight onto the window, the chart picture only
    // around it: a frame that changes only the sweep copies the plot area once.
    const QRect plot = plotArea();
    for (const QRect& r : event->region() - plot)
        p.drawImage(QRectF(r), chartImage,
                    QRectF(r.x() * pictureRatio, r.y() * pictureRatio, r.width() * pictureRatio,
                           r.height() * pictureRatio));
    if (event->region().intersects(plot)) {
        if (!drawPlotInto(p, plot)) {
            if (plotStale)
                renderPlot();
            p.drawImage(plot.topLeft(), plotImage);
        }
        ++frames;
    }
    sinceFrame.restart();
}

void ScopeChart::mouseMoveEvent(QMouseEvent* event)
{
    if (mouseAction != MouseAction::ZoomDrag)
        return;
    if (!(event->buttons() & Qt::LeftButton)) {
        dragging = false;
        return;
    }
    const QPoint at = event->position().toPoint();
    if (!dragging) {
        // The reference is this first movement, wherever the pointer is.
        dragging = true;
        dragOrigin = at;
        dragRefX = axisX(1).range;
        dragRefY = axisY(1).range;
        return;
    }
    const ChartGeometry& g = dimensions;
    if (at.x() < g.marginLeft || at.x() > g.plotRight() || at.y() < g.marginTop || at.y() > g.plotBottom())
        return;
    const double fx = 1.0 - double(at.x() - dragOrigin.x()) / g.width;
    const double fy = 1.0 + double(at.y() - dragOrigin.y()) / g.height;
    Range r;
    if (zoomedRange(dragRefX, fx, axisX(1).minRange, r))
        axisX(1).range = r;
    if (zoomedRange(dragRefY, fy, axisY(1).minRange, r))
        axisY(1).range = r;
    applyAxisLinks();
    chartStale = plotStale = true;
    update();
}

void ScopeChart::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends the drag without touching the screen; a new press starts afresh.
    if (event->button() == Qt::LeftButton)
        dragging = false;
}
