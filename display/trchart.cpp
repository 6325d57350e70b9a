#include "trchart.h"

#include "plotrender.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {
// At most 25 frames a second: sweeps that end faster are shown at the next
// frame only, the latest one.
constexpr int FrameMs = 40;
}

TRChart::TRChart(QWidget* parent) : QWidget(parent)
{
    WindColor = palette().color(QPalette::Window);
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

void TRChart::SetMargins(int left, int right, int top, int bottom)
{
    geometry.marginLeft = left;
    geometry.marginRight = right;
    geometry.marginTop = top;
    geometry.marginBottom = bottom;
    chartStale = plotStale = true;
    update();
}

void TRChart::resizeEvent(QResizeEvent*)
{
    geometry.width = width();
    geometry.height = height();
    chartStale = plotStale = true;
}

void TRChart::keepShownSweep()
{
    shownSweep.assign(elements_.all().begin(), elements_.all().end());
    shownIsList = false;
}

void TRChart::Clear()
{
    if (shownIsList) {
        // The sweep end's clear: the list's storage becomes the sweep shown.
        elements_.swapItems(shownSweep);
        shownIsList = false;
    }
    elements_.clear();
}

void TRChart::DrawNew()
{
    shownIsList = true;
    plotStale = true;
    scheduleFrame();
}

void TRChart::ForgetSweep()
{
    shownSweep.clear();
    shownIsList = false;
    plotStale = true;
    scheduleFrame();
}

void TRChart::Refresh()
{
    chartStale = plotStale = true;
    frameTimer.stop();
    repaint();
}

QRect TRChart::plotArea() const
{
    return {geometry.marginLeft, geometry.marginTop, geometry.plotWidth(), geometry.plotHeight()};
}

void TRChart::scheduleFrame()
{
    if (frameTimer.isActive())
        return;
    const qint64 waited = sinceFrame.elapsed();
    frameTimer.start(waited >= FrameMs ? 0 : FrameMs - static_cast<int>(waited));
}

const QImage& TRChart::PlotPicture()
{
    bringUpToDate();
    return plotPicture;
}

void TRChart::bringUpToDate()
{
    if (plotStale)
        renderPlot();
    if (chartStale)
        composeChart();
    plotStale = chartStale = false;
}

void TRChart::renderPlot()
{
    const QSize size = plotArea().size();
    if (plotPicture.size() != size)
        plotPicture = QImage(size, QImage::Format_RGB32);
    erasePlot(plotPicture, ChartColor, ChartFrameColor);
    renderElements(plotPicture, sweepShown(), geometry, [this](int layer, Range& x, Range& y) {
        x = ScaleX(layer).range();
        y = ScaleY(layer).range();
    });
}

void TRChart::composeChart()
{
    const QSize size(geometry.width, geometry.height);
    if (chartPicture.size() != size)
        chartPicture = QImage(size, QImage::Format_RGB32);
    chartPicture.fill(WindColor);
    QPainter p(&chartPicture);
    for (int layer = 1; layer <= LayerCount; ++layer) {
        drawScale(p, ScaleX(layer), geometry);
        drawScale(p, ScaleY(layer), geometry);
    }
}

void TRChart::paintEvent(QPaintEvent* event)
{
    bringUpToDate();
    QPainter p(this);
    // The plot picture goes straight onto the window, the chart picture only
    // around it: a frame that changes only the sweep copies the plot area once.
    const QRect plot = plotArea();
    for (const QRect& r : event->region() - plot)
        p.drawImage(r, chartPicture, r);
    if (event->region().intersects(plot))
        p.drawImage(plot.topLeft(), plotPicture);
    sinceFrame.restart();
}

void TRChart::mouseMoveEvent(QMouseEvent* event)
{
    if (MouseAction != TMouseAction::maZoomDrag)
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
        dragRefX = Scale1X().range();
        dragRefY = Scale1Y().range();
        return;
    }
    const ChartGeometry& g = geometry;
    if (at.x() < g.marginLeft || at.x() > g.plotRight() || at.y() < g.marginTop || at.y() > g.plotBottom())
        return;
    const double fx = 1.0 - double(at.x() - dragOrigin.x()) / g.width;
    const double fy = 1.0 + double(at.y() - dragOrigin.y()) / g.height;
    Range r;
    if (zoomedRange(dragRefX, fx, Scale1X().MinRange, r))
        Scale1X().setRange(r);
    if (zoomedRange(dragRefY, fy, Scale1Y().MinRange, r))
        Scale1Y().setRange(r);
    chartStale = plotStale = true;
    update();
}

void TRChart::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends the drag without touching the screen; a new press starts afresh.
    if (event->button() == Qt::LeftButton)
        dragging = false;
}
