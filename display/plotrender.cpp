#include "plotrender.h"

#include <QPainter>
#include <QPen>

namespace {
Qt::PenStyle qtStyle(TPenStyle style)
{
    switch (style) {
    case TPenStyle::psSolid: return Qt::SolidLine;
    case TPenStyle::psDash: return Qt::DashLine;
    case TPenStyle::psDot: return Qt::DotLine;
    case TPenStyle::psDashDot: return Qt::DashDotLine;
    case TPenStyle::psDashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::psClear: return Qt::NoPen;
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
}

void erasePlot(QImage& plot, QColor area, QColor frame)
{
    plot.fill(area);
    QPainter p(&plot);
    p.setPen(frame);
    p.drawRect(0, 0, plot.width() - 1, plot.height() - 1);
}

void renderElements(QImage& plot, const std::vector<DrawElement>& elements, const ChartGeometry& geometry,
                    const LayerRanges& layerRanges)
{
    QPainter p(&plot);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Consecutive segments with the same pen are drawn as one polyline: one
    // rasteriser call for a whole sweep instead of 500.
    std::vector<QPoint> run;
    run.reserve(elements.size() + 1);
    const DrawElement* runStyle = nullptr;
    auto flush = [&] {
        if (run.size() >= 2) {
            p.setPen(penOf(*runStyle));
            p.drawPolyline(run.data(), static_cast<int>(run.size()));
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
        const QPoint at(columnOf(e.x, xr, geometry) - geometry.marginLeft, rowOf(e.y, yr, geometry) - geometry.marginTop);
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
