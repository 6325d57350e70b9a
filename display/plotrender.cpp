#include "display/plotrender.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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
bool directPen(const DrawElement& e)
{
    return e.lineWidth <= 1 && e.penStyle == PenStyle::Solid && qAlpha(e.color) == 255;
}

bool rawPixels(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
        || image.format() == QImage::Format_ARGB32_Premultiplied;
}

// A 32-bit picture's pixels, taken once: QImage::bits() checks for sharing
// at every call.
// What is set through it is marked in damage, when given.
struct Pixels {
    QRgb* bits;
    qsizetype stride; // in pixels
    int width;
    int height;
    PlotDamage* damage;

    explicit Pixels(QImage& image, PlotDamage* drawnOn = nullptr)
        : bits(reinterpret_cast<QRgb*>(image.bits())),
          stride(image.bytesPerLine() / qsizetype(sizeof(QRgb))),
          width(image.width()),
          height(image.height()),
          damage(drawnOn)
    {
    }
    bool contains(QPoint p) const { return p.x() >= 0 && p.y() >= 0 && p.x() < width && p.y() < height; }
    // A band across the picture (a level line, a cursor line, a mark) from
    // (left, top) to (right, bottom), cut to the picture, is drawn on: kept
    // as a rectangle, so that it does not stretch the columns' spans. Returns
    // the pixels to draw it through, which mark nothing more.
    Pixels band(int left, int top, int right, int bottom) const
    {
        Pixels unmarked = *this;
        unmarked.damage = nullptr;
        if (!damage)
            return unmarked;
        const QRect r = QRect(QPoint(left, top), QPoint(right, bottom)) & QRect(0, 0, width, height);
        if (!r.isEmpty())
            damage->bands.push_back(r);
        return unmarked;
    }
    // The rectangle from (left, top) to (right, bottom), inside the picture, is drawn on.
    void mark(int left, int top, int right, int bottom) const
    {
        if (!damage)
            return;
        for (int column = left; column <= right; ++column) {
            int& t = damage->top[std::size_t(column)];
            int& b = damage->bottom[std::size_t(column)];
            t = std::min(t, top);
            b = std::max(b, bottom);
        }
    }
};

// The pixels from (left, top) to (right, bottom) inclusive, cut to the picture.
void setRect(const Pixels& px, int left, int top, int right, int bottom, QRgb color)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, px.width - 1);
    bottom = std::min(bottom, px.height - 1);
    if (left > right || top > bottom)
        return;
    px.mark(left, top, right, bottom);
    for (int row = top; row <= bottom; ++row)
        std::fill(px.bits + row * px.stride + left, px.bits + row * px.stride + right + 1, color);
}

// Bresenham's rule from one pixel of the picture to another, both end
// points set through set(x, y).
template <class SetPixel>
void stepLine(int x, int y, int xEnd, int yEnd, SetPixel set)
{
    const int ax = std::abs(xEnd - x), ay = std::abs(yEnd - y);
    const int sx = x < xEnd ? 1 : -1, sy = y < yEnd ? 1 : -1;
    int error = ax - ay;
    for (;;) {
        set(x, y);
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

// A line inside the picture; a width above 1 sets a square of that width at
// each pixel, from the line's own pixel right and down, so that the line
// keeps sharp edges.
void stepLine(const Pixels& px, int x, int y, int xEnd, int yEnd, QRgb color, int width)
{
    QRgb* const bits = px.bits;
    const qsizetype stride = px.stride;
    // The line's box: a trace's segments span a column or two each.
    if (px.damage)
        px.mark(std::min(x, xEnd), std::min(y, yEnd), std::min(std::max(x, xEnd) + width - 1, px.width - 1),
            std::min(std::max(y, yEnd) + width - 1, px.height - 1));
    if (width == 1) {
        stepLine(x, y, xEnd, yEnd, [=](int column, int row) { bits[row * stride + column] = color; });
    } else if (std::max(x, xEnd) + width <= px.width && std::max(y, yEnd) + width <= px.height) {
        stepLine(x, y, xEnd, yEnd, [=](int column, int row) {
            for (int r = 0; r < width; ++r)
                std::fill_n(bits + (row + r) * stride + column, width, color);
        });
    } else {
        stepLine(x, y, xEnd, yEnd,
            [&](int column, int row) { setRect(px, column, row, column + width - 1, row + width - 1, color); });
    }
}

// A line with both end points set, cut to the picture first (Liang-Barsky)
// unless it lies inside, as a trace in the designed ranges does.
void setLine(const Pixels& px, QPoint from, QPoint to, QRgb color, int width = 1)
{
    if (px.contains(from) && px.contains(to)) {
        stepLine(px, from.x(), from.y(), to.x(), to.y(), color, width);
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
        static_cast<int>(std::lround(x0 + t1 * dx)), static_cast<int>(std::lround(y0 + t1 * dy)), color, width);
}

// A picture's pixel for a position of layer 1: the range's low end on the
// first column (last row), its high end on the last column (first row).
struct PictureMapping {
    double xLow, xScale, yHigh, yScale;
    PictureMapping(const QImage& plot, Range x, Range y)
        : xLow(x.low),
          xScale((plot.width() - 1) / (x.high - x.low)),
          yHigh(y.high),
          yScale((plot.height() - 1) / (y.high - y.low))
    {
    }
    static int limited(double pixel)
    {
        return static_cast<int>(std::lround(std::clamp(pixel, double(-PixelLimit), double(PixelLimit))));
    }
    int column(double x) const { return limited((x - xLow) * xScale); }
    int row(double y) const { return limited((yHigh - y) * yScale); }
    // The position at the left edge of a column.
    double positionAt(double column) const { return xLow + column / xScale; }
};

// One pixel column's share of a trace: the extremes of its samples, joined to
// the previous column's last sample so that the trace has no gaps.
// Whether column lies in a gap between a dashed trace's dashes.
bool inGap(const SampleTrace& trace, int column, int width)
{
    const int dash = 6 * width;
    return trace.dashed && (column / dash) % 2 == 1;
}

// values: the trace's samples, or its finer values; each column's extremes
// are found in their own type, which keeps a long sweep's scan fast.
template <class Value>
void drawEnvelopeOf(const Pixels& px, const SampleTrace& trace, const Value* values, const PictureMapping& map,
    std::size_t first, std::size_t last, int width)
{
    std::size_t i = first;
    std::optional<Value> previous; // the last value of the column before
    for (int column = std::max(0, map.column(trace.firstX + double(first))); column < px.width && i <= last; ++column) {
        // The samples that round to this column: positions below its right edge.
        const double edge = map.positionAt(column + 0.5) - trace.firstX;
        const std::size_t end = std::min(last + 1, edge <= 0 ? std::size_t(0) : std::size_t(std::ceil(edge)));
        if (end <= i)
            continue;
        Value low = values[i], high = values[i];
        for (std::size_t k = i + 1; k < end; ++k) {
            low = std::min(low, values[k]);
            high = std::max(high, values[k]);
        }
        if (previous) {
            low = std::min(low, *previous);
            high = std::max(high, *previous);
        }
        previous = values[end - 1];
        i = end;
        if (!inGap(trace, column, width))
            setRect(px, column, map.row(high), column + width - 1, map.row(low) + width - 1, trace.color);
    }
}

void drawEnvelope(const Pixels& px, const SampleTrace& trace, const PictureMapping& map, std::size_t first,
    std::size_t last, int width)
{
    if (trace.fine)
        drawEnvelopeOf(px, trace, trace.fine->data(), map, first, last, width);
    else
        drawEnvelopeOf(px, trace, trace.samples->data(), map, first, last, width);
}

void drawSampleTrace(QImage& plot, const Pixels& px, const SampleTrace& trace, Range x, Range y, int width)
{
    const std::vector<Sample>& samples = *trace.samples;
    if (samples.empty())
        return;
    const PictureMapping map(plot, x, y);
    // The samples in the range, and one beyond each end for the lines that leave it.
    const double from = std::floor(x.low - trace.firstX) - 1, to = std::ceil(x.high - trace.firstX) + 1;
    if (to < 0 || from > double(samples.size() - 1))
        return;
    const auto first = std::size_t(std::max(from, 0.0));
    const auto last = std::size_t(std::min(to, double(samples.size() - 1)));
    if (last - first + 1 > std::size_t(plot.width())) {
        drawEnvelope(px, trace, map, first, last, width);
        return;
    }
    QPoint pen(map.column(trace.firstX + double(first)), map.row(trace.valueAt(first)));
    if (first == last)
        setLine(px, pen, pen, trace.color, width);
    for (std::size_t i = first + 1; i <= last; ++i) {
        const QPoint at(map.column(trace.firstX + double(i)), map.row(trace.valueAt(i)));
        if (!inGap(trace, pen.x(), width))
            setLine(px, pen, at, trace.color, width);
        pen = at;
    }
}

// Sample i of a against sample i of b, each joined to the one before.
void drawXyTrace(QImage& plot, const Pixels& px, const std::vector<Sample>& a, const std::vector<Sample>& b, Range x,
    Range y, QRgb color, int width)
{
    const std::size_t count = std::min(a.size(), b.size());
    if (count == 0)
        return;
    const PictureMapping map(plot, x, y);
    QPoint pen(map.column(a[0]), map.row(b[0]));
    setLine(px, pen, pen, color, width);
    for (std::size_t i = 1; i < count; ++i) {
        const QPoint at(map.column(a[i]), map.row(b[i]));
        if (at != pen)
            setLine(px, pen, at, color, width);
        pen = at;
    }
}

// The underlay stretched over its positions and values, inside the frame.
void drawUnderlay(QImage& plot, const PlotExtras& extras, Range x, Range y, int frameWidth)
{
    const PictureMapping map(plot, x, y);
    const double left = (extras.underlayFirstX - map.xLow) * map.xScale;
    const double right = (extras.underlayFirstX + extras.underlaySpan - map.xLow) * map.xScale;
    const double top = (map.yHigh - extras.underlayValues.high) * map.yScale;
    const double bottom = (map.yHigh - extras.underlayValues.low) * map.yScale;
    QPainter painter(&plot);
    painter.setClipRect(plot.rect().adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth));
    painter.drawImage(QRectF(left, top, right - left, bottom - top), *extras.underlay);
}

// Where the trigger fired: a small triangle hanging from the top edge.
void drawTriggerMark(const Pixels& px, int column, QRgb color, int scale)
{
    const int size = 6 * scale;
    const Pixels mark = px.band(column - size + 1, 0, column + size - 1, size - 1);
    for (int row = 0; row < size; ++row)
        setRect(mark, column - (size - row - 1), row, column + (size - row - 1), row, color);
}

// A sample outside a mask: an open square around it.
void drawFailureMark(const Pixels& px, QPoint at, QRgb color, int width)
{
    const int r = 3 * width;
    const int left = at.x() - r, top = at.y() - r, right = at.x() + r, bottom = at.y() + r;
    setRect(px, left, top, right, top + width - 1, color);
    setRect(px, left, bottom - width + 1, right, bottom, color);
    setRect(px, left, top, left + width - 1, bottom, color);
    setRect(px, right - width + 1, top, right, bottom, color);
}

void drawLevelLine(const Pixels& px, int row, QRgb color, int width)
{
    const int dash = 4 * width;
    const Pixels line = px.band(0, row, px.width - 1, row + width - 1);
    for (int x = 0; x < px.width; x += 2 * dash)
        setRect(line, x, row, x + dash - 1, row + width - 1, color);
}

void drawCursorLine(const Pixels& px, int column, QRgb color, int width)
{
    const int dash = 3 * width;
    const Pixels line = px.band(column, 0, column + width - 1, px.height - 1);
    for (int y = 0; y < px.height; y += 2 * dash)
        setRect(line, column, y, column + width - 1, y + dash - 1, color);
}

// The geometry renderElements() maps with in a picture of plot's size: the
// chart's at ratio 1, else the picture's own corners.
ChartGeometry elementGeometry(QSize plot, qreal ratio, const ChartGeometry& geometry)
{
    return ratio == 1 ? geometry : ChartGeometry {plot.width() - 1, plot.height() - 1, 0, 0, 0, 0};
}

// An element's pixel in the plot picture.
QPoint elementPixel(const DrawElement& e, Range x, Range y, const ChartGeometry& geometry)
{
    return {columnOf(e.x, x, geometry) - geometry.marginLeft, rowOf(e.y, y, geometry) - geometry.marginTop};
}
}

namespace {
void drawFrame(const Pixels& px, QRgb frame, int frameWidth)
{
    for (int i = 0; i < frameWidth; ++i) {
        const int right = px.width - 1 - i, bottom = px.height - 1 - i;
        setLine(px, {i, i}, {right, i}, frame);
        setLine(px, {i, bottom}, {right, bottom}, frame);
        setLine(px, {i, i}, {i, bottom}, frame);
        setLine(px, {right, i}, {right, bottom}, frame);
    }
}

// Where damage tells what the pixels hold: the area erased where the last
// drawing set pixels, and the frame drawn again over what reached it.
bool eraseDamage(QImage& plot, const PlotDamage& damage, QRgb area, QRgb frame, int frameWidth)
{
    if (damage.whole || damage.top.size() != std::size_t(plot.width()) || damage.height != plot.height()
        || damage.area != area || damage.frame != frame || damage.frameWidth != frameWidth)
        return false;
    const Pixels px(plot);
    for (int column = 0; column < px.width; ++column)
        for (int row = damage.top[std::size_t(column)]; row <= damage.bottom[std::size_t(column)]; ++row)
            px.bits[row * px.stride + column] = area;
    for (const QRect& r : damage.bands)
        setRect(px, r.left(), r.top(), r.right(), r.bottom(), area);
    drawFrame(px, frame, frameWidth);
    return true;
}

void renderElementsInto(QImage& plot, const Pixels& px, const std::vector<DrawElement>& elements,
    const ChartGeometry& geometry, const LayerRanges& layerRanges, int pixelsPerWidth)
{
    // Segments of the usual pen are set straight into the pixels; consecutive
    // segments of another pen are drawn by a painter as one polyline.
    std::unique_ptr<QPainter> painter; // made only for pens the direct path does not take
    std::vector<QPoint> run;
    const DrawElement* runStyle = nullptr;
    const bool raw = rawPixels(plot);
    auto flush = [&] {
        if (run.size() >= 2) {
            if (!painter)
                painter = std::make_unique<QPainter>(&plot);
            QPen pen = penOf(*runStyle);
            pen.setWidth(runStyle->lineWidth * pixelsPerWidth);
            painter->setPen(pen);
            painter->drawPolyline(run.data(), static_cast<int>(run.size()));
            // What a painter set is not known pixel by pixel.
            if (px.damage)
                px.damage->whole = true;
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
        const QPoint at = elementPixel(e, xr, yr, geometry);
        if (e.kind == ElementKind::MoveTo || !havePen) {
            flush();
            pen = at;
            havePen = true;
            continue;
        }
        if (!run.empty() && !samePen(*runStyle, e))
            flush();
        // After a run of another pen, which the check above has ended.
        if (raw && directPen(e)) {
            setLine(px, pen, at, e.color, pixelsPerWidth);
            pen = at;
            continue;
        }
        if (run.empty()) {
            run.push_back(pen);
            runStyle = &e;
        }
        run.push_back(at);
        pen = at;
    }
    flush();
}
}

void erasePlot(QImage& plot, QColor area, QColor frame, int frameWidth)
{
    plot.fill(area);
    drawFrame(Pixels(plot), frame.rgba(), frameWidth);
}

namespace {
// What is drawn over the traces: the samples outside a mask, the level line,
// the trigger mark and the cursors.
void drawMarks(const Pixels& px, const PictureMapping& map, const PlotExtras& extras, int width)
{
    for (const QPointF& failure : extras.maskFailures)
        drawFailureMark(px, {map.column(failure.x()), map.row(failure.y())}, extras.failureColor, width);
    if (extras.levelY)
        drawLevelLine(px, map.row(*extras.levelY), extras.markColor, width);
    if (extras.triggerX)
        drawTriggerMark(px, map.column(*extras.triggerX), extras.markColor, width);
    for (std::size_t i = 0; i < extras.cursorX.size(); ++i)
        if (extras.cursorX[i])
            drawCursorLine(px, map.column(*extras.cursorX[i]), extras.cursorColors[i], width);
    for (std::size_t i = 0; i < extras.levelCursorY.size(); ++i)
        if (extras.levelCursorY[i])
            drawLevelLine(px, map.row(*extras.levelCursorY[i]), extras.cursorColors[i], width);
}
}

void renderElements(QImage& plot, const std::vector<DrawElement>& elements, const ChartGeometry& geometry,
    const LayerRanges& layerRanges, int pixelsPerWidth)
{
    renderElementsInto(plot, Pixels(plot), elements, geometry, layerRanges, pixelsPerWidth);
}

void drawPlot(QImage& plot, qreal ratio, const ChartGeometry& geometry, QColor area, QColor frame,
    const std::vector<DrawElement>& elements, const LayerRanges& layerRanges, const PlotExtras& extras,
    PlotDamage* damage)
{
    // Lines one logical pixel wide: as sharp as one device pixel, and as strong as the axes.
    const int width = std::max(1, int(std::lround(ratio)));
    if (!damage || !eraseDamage(plot, *damage, area.rgba(), frame.rgba(), width))
        erasePlot(plot, area, frame, width);
    if (damage) {
        // Kept storage: nothing is allocated per frame.
        damage->top.assign(std::size_t(plot.width()), plot.height());
        damage->bottom.assign(std::size_t(plot.width()), -1);
        damage->bands.clear();
        damage->height = plot.height();
        damage->area = area.rgba();
        damage->frame = frame.rgba();
        damage->frameWidth = width;
        damage->whole = false;
    }
    const Pixels px(plot, damage);
    Range x, y;
    layerRanges(1, x, y);
    if (extras.underlay && !extras.underlay->isNull()) {
        drawUnderlay(plot, extras, x, y, width);
        if (damage)
            damage->whole = true;
    }
    if (extras.xy) {
        if (extras.trace.samples && extras.traceB.samples)
            drawXyTrace(plot, px, *extras.trace.samples, *extras.traceB.samples, x, y, extras.trace.color, width);
        return;
    }
    for (const SampleTrace& reference : extras.references)
        drawSampleTrace(plot, px, reference, x, y, width);
    for (const SampleTrace& edge : extras.maskEdges)
        if (edge.samples)
            drawSampleTrace(plot, px, edge, x, y, width);
    if (extras.trail.samples && !extras.trail.samples->empty())
        drawSampleTrace(plot, px, extras.trail, x, y, width);
    renderElementsInto(plot, px, elements, elementGeometry(plot.size(), ratio, geometry), layerRanges, width);
    for (const SampleTrace* trace : {&extras.trace, &extras.traceB})
        if (trace->samples)
            drawSampleTrace(plot, px, *trace, x, y, width);
    for (const SampleTrace& trace : extras.more)
        drawSampleTrace(plot, px, trace, x, y, width);
    if (extras.traceMath.samples)
        drawSampleTrace(plot, px, extras.traceMath, x, y, width);
    drawMarks(px, PictureMapping(plot, x, y), extras, width);
}

namespace {
// A trace is compared by its samples up to this many a pixel column; a
// longer one is drawn as an envelope, a scan about as dear as a comparison.
constexpr std::size_t ComparedSamplesPerColumn = 8;

std::uint64_t bitsOf(double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

void addOptional(std::vector<std::uint64_t>& footprint, const std::optional<double>& v)
{
    footprint.push_back(v.has_value());
    footprint.push_back(v ? bitsOf(*v) : 0);
}

bool addTrace(std::vector<std::uint64_t>& footprint, const SampleTrace& trace, int columns)
{
    const std::size_t count = trace.samples ? trace.samples->size() : 0;
    if (count > ComparedSamplesPerColumn * std::size_t(std::max(columns, 1)))
        return false;
    footprint.insert(footprint.end(), {count, bitsOf(trace.firstX), trace.color, trace.dashed, trace.fine != nullptr});
    if (count == 0)
        return true;
    // Two samples a word, or two finer values.
    const auto* bytes = trace.fine ? reinterpret_cast<const unsigned char*>(trace.fine->data())
                                   : reinterpret_cast<const unsigned char*>(trace.samples->data());
    const std::size_t size = count * (trace.fine ? sizeof(float) : sizeof(Sample));
    for (std::size_t i = 0; i < size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, std::min<std::size_t>(8, size - i));
        footprint.push_back(word);
    }
    return true;
}
}

bool plotFootprint(std::vector<std::uint64_t>& footprint, qreal ratio, const ChartGeometry& geometry, QColor area,
    QColor frame, const std::vector<DrawElement>& elements, const LayerRanges& layerRanges, const PlotExtras& extras)
{
    footprint.clear();
    const QSize size = plotPixels(geometry, ratio);
    Range x, y;
    layerRanges(1, x, y);
    footprint.insert(footprint.end(),
        {std::uint64_t(size.width()), std::uint64_t(size.height()), bitsOf(ratio), area.rgba(), frame.rgba(),
            bitsOf(x.low), bitsOf(x.high), bitsOf(y.low), bitsOf(y.high), extras.xy, extras.markColor,
            std::uint64_t(reinterpret_cast<std::uintptr_t>(extras.underlay)), bitsOf(extras.underlaySpan),
            bitsOf(extras.underlayFirstX), bitsOf(extras.underlayValues.low), bitsOf(extras.underlayValues.high)});
    // The elements as renderElements() maps them.
    const ChartGeometry mapped = elementGeometry(size, ratio, geometry);
    int cachedLayer = 0;
    Range xr, yr;
    for (const DrawElement& e : elements) {
        if (e.layer != cachedLayer) {
            cachedLayer = e.layer;
            layerRanges(cachedLayer, xr, yr);
        }
        const QPoint at = elementPixel(e, xr, yr, mapped);
        footprint.push_back((std::uint64_t(std::uint32_t(at.x())) << 32) | std::uint32_t(at.y()));
        footprint.push_back((std::uint64_t(e.color) << 32) | (std::uint64_t(e.kind) << 16)
            | (std::uint64_t(e.penStyle) << 8) | e.lineWidth);
    }
    for (const SampleTrace* trace :
        {&extras.trace, &extras.traceB, &extras.traceMath, &extras.trail, &extras.maskEdges[0], &extras.maskEdges[1]})
        if (!addTrace(footprint, *trace, size.width()))
            return false;
    footprint.push_back(extras.maskFailures.size());
    for (const QPointF& failure : extras.maskFailures)
        footprint.insert(footprint.end(), {bitsOf(failure.x()), bitsOf(failure.y())});
    footprint.push_back(extras.failureColor);
    for (const std::vector<SampleTrace>* traces : {&extras.references, &extras.more}) {
        footprint.push_back(traces->size());
        for (const SampleTrace& trace : *traces)
            if (!addTrace(footprint, trace, size.width()))
                return false;
    }
    addOptional(footprint, extras.triggerX);
    addOptional(footprint, extras.levelY);
    for (std::size_t i = 0; i < extras.cursorX.size(); ++i) {
        addOptional(footprint, extras.cursorX[i]);
        addOptional(footprint, extras.levelCursorY[i]);
        footprint.push_back(extras.cursorColors[i]);
    }
    return true;
}

QSize plotPixels(const ChartGeometry& geometry, qreal ratio)
{
    return {int(std::lround(geometry.plotWidth() * ratio)), int(std::lround(geometry.plotHeight() * ratio))};
}

void renderPlotPicture(QImage& plot, qreal ratio, const ChartGeometry& geometry, QColor area, QColor frame,
    const std::vector<DrawElement>& elements, const LayerRanges& layerRanges, const PlotExtras& extras)
{
    const QSize size = plotPixels(geometry, ratio);
    if (plot.size() != size)
        plot = QImage(size, QImage::Format_RGB32);
    // The renderer works in the picture's own pixels.
    plot.setDevicePixelRatio(1);
    drawPlot(plot, ratio, geometry, area, frame, elements, layerRanges, extras);
    plot.setDevicePixelRatio(ratio);
}
