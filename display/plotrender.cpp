#include "display/plotrender.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
Qt::PenStyle qtStyle(PenStyle style)
{
    switch (style) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::Clear: return Qt::NoPen;
    }
    return Qt::SolidLine;
}

QPen penOf(const DrawElement& e)
{
    QPen pen(QColor::fromRgba(e.color));
    pen.setWidth(e.lineWidth);
    pen.setStyle(qtStyle(e.penStyle));
    return pen;
}

bool samePen(const DrawElement& a, const DrawElement& b)
{
    return a.color == b.color && a.penStyle == b.penStyle && a.lineWidth == b.lineWidth;
}

// The trace's usual pen: one pixel, solid, opaque, on a 32-bit picture. Such
// lines are set straight into the pixels, far cheaper than a painter.
bool directPen(const QImage& image, const DrawElement& e)
{
    return e.lineWidth <= 1 && e.penStyle == PenStyle::Solid && qAlpha(e.color) == 255
        && (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
            || image.format() == QImage::Format_ARGB32_Premultiplied);
}

// A 32-bit picture's pixels, taken once: QImage::bits() checks for sharing
// at every call.
struct Pixels {
    QRgb* bits;
    qsizetype stride; // in pixels
    int width;
    int height;

    explicit Pixels(QImage& image)
        : bits(reinterpret_cast<QRgb*>(image.bits())),
          stride(image.bytesPerLine() / qsizetype(sizeof(QRgb))),
          width(image.width()),
          height(image.height())
    {
    }
    bool contains(QPoint p) const { return p.x() >= 0 && p.y() >= 0 && p.x() < width && p.y() < height; }
};

// Bresenham's rule from one pixel of the picture to another, both end points set.
void stepLine(const Pixels& px, int x, int y, int xEnd, int yEnd, QRgb color)
{
    const int ax = std::abs(xEnd - x), ay = std::abs(yEnd - y);
    const int sx = x < xEnd ? 1 : -1, sy = y < yEnd ? 1 : -1;
    int error = ax - ay;
    for (;;) {
        px.bits[y * px.stride + x] = color;
        if (x == xEnd && y == yEnd)
            break;
        const int e2 = 2 * error;
        if (e2 > -ay) {
            error -= ay;
            x += sx;
        }
        if (e2 < ax) {
            error += ax;
            y += sy;
        }
    }
}

// A line with both end points set, cut to the picture first (Liang-Barsky)
// unless it lies inside, as a trace in the designed ranges does.
void setLine(const Pixels& px, QPoint from, QPoint to, QRgb color)
{
    if (px.contains(from) && px.contains(to)) {
        stepLine(px, from.x(), from.y(), to.x(), to.y(), color);
        return;
    }
    double t0 = 0, t1 = 1;
    const double x0 = from.x(), y0 = from.y();
    const double dx = to.x() - x0, dy = to.y() - y0;
    auto cut = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!cut(-dx, x0) || !cut(dx, px.width - 1 - x0) || !cut(-dy, y0) || !cut(dy, px.height - 1 - y0))
        return;
    stepLine(px, static_cast<int>(std::lround(x0 + t0 * dx)), static_cast<int>(std::lround(y0 + t0 * dy)),
        static_cast<int>(std::lround(x0 + t1 * dx)), static_cast<int>(std::lround(y0 + t1 * dy)), color);
}
}

void erasePlot(QImage& plot, QColor area, QColor frame, int frameWidth)
{
    plot.fill(area);
    const QRgb f = frame.rgba();
    const Pixels px(plot);
    for (int i = 0; i < frameWidth; ++i) {
        const int right = plot.width() - 1 - i, bottom = plot.height() - 1 - i;
        setLine(px, {i, i}, {right, i}, f);
        setLine(px, {i, bottom}, {right, bottom}, f);
        setLine(px, {i, i}, {i, bottom}, f);
        setLine(px, {right, i}, {right, bottom}, f);
    }
}

void renderElements(QImage& plot, const std::vector<DrawElement>& elements, const ChartGeometry& geometry,
    const LayerRanges& layerRanges)
{
    // Consecutive segments with the same pen are drawn as one polyline.
    std::unique_ptr<QPainter> painter; // made only for pens the direct path does not take
    std::vector<QPoint> run;
    run.reserve(elements.size() + 1);
    const DrawElement* runStyle = nullptr;
    auto flush = [&] {
        if (run.size() >= 2) {
            if (directPen(plot, *runStyle)) {
                const Pixels px(plot);
                const QRgb color = runStyle->color;
                for (std::size_t i = 1; i < run.size(); ++i)
                    setLine(px, run[i - 1], run[i], color);
            } else {
                if (!painter)
                    painter = std::make_unique<QPainter>(&plot);
                painter->setPen(penOf(*runStyle));
                painter->drawPolyline(run.data(), static_cast<int>(run.size()));
            }
        }
        run.clear();
    };

    int cachedLayer = 0;
    Range xr, yr;
    bool havePen = false;
    QPoint pen;
    for (const DrawElement& e : elements) {
        if (e.layer != cachedLayer) {
            cachedLayer = e.layer;
            layerRanges(cachedLayer, xr, yr);
        }
        const QPoint at(
            columnOf(e.x, xr, geometry) - geometry.marginLeft, rowOf(e.y, yr, geometry) - geometry.marginTop);
        if (e.kind == ElementKind::MoveTo || !havePen) {
            flush();
            pen = at;
            havePen = true;
            continue;
        }
        if (!run.empty() && !samePen(*runStyle, e))
            flush();
        if (run.empty()) {
            run.push_back(pen);
            runStyle = &e;
        }
        run.push_back(at);
        pen = at;
    }
    flush();
}

void drawPlot(QImage& plot, qreal ratio, const ChartGeometry& geometry, QColor area, QColor frame,
    const std::vector<DrawElement>& elements, const LayerRanges& layerRanges)
{
    erasePlot(plot, area, frame, std::max(1, int(std::lround(ratio))));
    if (ratio == 1) {
        renderElements(plot, elements, geometry, layerRanges);
    } else {
        // The plot area in device pixels, its corners on the picture's corners.
        renderElements(plot, elements, {plot.width() - 1, plot.height() - 1, 0, 0, 0, 0}, layerRanges);
    }
}

QSize plotPixels(const ChartGeometry& geometry, qreal ratio)
{
    return {int(std::lround(geometry.plotWidth() * ratio)), int(std::lround(geometry.plotHeight() * ratio))};
}

void renderPlotPicture(QImage& plot, qreal ratio, const ChartGeometry& geometry, QColor area, QColor frame,
    const std::vector<DrawElement>& elements, const LayerRanges& layerRanges)
{
    const QSize size = plotPixels(geometry, ratio);
    if (plot.size() != size)
        plot = QImage(size, QImage::Format_RGB32);
    // The renderer works in the picture's own pixels.
    plot.setDevicePixelRatio(1);
    drawPlot(plot, ratio, geometry, area, frame, elements, layerRanges);
    plot.setDevicePixelRatio(ratio);
}
