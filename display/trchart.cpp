#include "trchart.h"

#include "plotrender.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// Sweeps that end faster than this are shown at the next frame only.
constexpr int FrameMs = 16;
}

TRChart::TRChart(QWidget* parent) : QWidget(parent)
{
    WindColor = palette().color(QPalette::Window);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Movements without a button must arrive too: they end a zoom drag.
    setMouseTracking(true);
    frameTimer.setSingleShot(true);
    connect(&frameTimer, &QTimer::timeout, this, [this] { update(); });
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

void TRChart::append(ElementKind kind, double x, double y)
{
    DrawElement e;
    e.x = x;
    e.y = y;
    e.kind = kind;
    e.color = DataColor.rgba();
    e.fillColor = FillColor.rgba();
    e.penStyle = PenStyle;
    e.lineWidth = LineWidth;
    e.elementClass = ClassDefault;
    e.layer = static_cast<std::uint8_t>(CurrentLayer);
    elements_.append(e);
}

void TRChart::Clear()
{
    elements_.clear();
}

void TRChart::MoveTo(double x, double y)
{
    append(ElementKind::MoveTo, x, y);
}

void TRChart::LineTo(double x, double y)
{
    append(ElementKind::LineTo, x, y);
}

void TRChart::DrawNew()
{
    shownSweep.assign(elements_.all().begin(), elements_.all().end());
    plotStale = true;
    scheduleFrame();
}

void TRChart::ForgetSweep()
{
    shownSweep.clear();
    plotStale = true;
    scheduleFrame();
}

void TRChart::Refresh()
{
    chartStale = plotStale = true;
    frameTimer.stop();
    repaint();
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

const QImage& TRChart::ChartPicture()
{
    bringUpToDate();
    return chartPicture;
}

void TRChart::bringUpToDate()
{
    if (plotStale)
        renderPlot();
    if (chartStale) {
        composeChart();
    } else if (plotStale) {
        QPainter p(&chartPicture);
        p.drawImage(geometry.marginLeft, geometry.marginTop, plotPicture);
    }
    plotStale = chartStale = false;
}

void TRChart::renderPlot()
{
    const QSize size(geometry.plotWidth(), geometry.plotHeight());
    if (plotPicture.size() != size)
        plotPicture = QImage(size, QImage::Format_RGB32);
    erasePlot(plotPicture, ChartColor, ChartFrameColor);
    renderElements(plotPicture, shownSweep, geometry, [this](int layer, Range& x, Range& y) {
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
    p.drawImage(geometry.marginLeft, geometry.marginTop, plotPicture);
}

void TRChart::paintEvent(QPaintEvent*)
{
    bringUpToDate();
    QPainter p(this);
    p.drawImage(0, 0, chartPicture);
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
