#pragma once
// Rendering of drawing elements onto a plot picture, shared by the chart and
// its benchmark.
#include "display/chartmapping.h"
#include "display/elementlist.h"
#include "scope/sample.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// White area with a frame of frameWidth pixels along its outermost rows and columns.
void erasePlot(QImage& plot, QColor area, QColor frame, int frameWidth = 1);

// Draws the elements in list order. layerRanges(layer, x, y) gives a layer's
// current ranges. A segment with no pen position before it starts at its own
// point, so nothing is drawn where there is no data. Line widths are scaled
// by pixelsPerWidth.
using LayerRanges = std::function<void(int layer, Range& x, Range& y)>;
void renderElements(QImage& plot, const std::vector<DrawElement>& elements, const ChartGeometry& geometry,
    const LayerRanges& layerRanges, int pixelsPerWidth = 1);

// Samples drawn straight from their storage, in layer 1: sample i at
// x = firstX + i. Where more samples than pixel columns are in view, each
// column shows the extremes of its samples, so no spike is lost.
struct SampleTrace {
    const std::vector<Sample>* samples = nullptr;
    double firstX = 0;
    QRgb color = 0xFF000000;
    // Drawn in dashes along x, as a trace kept to compare with.
    bool dashed = false;
    // Values finer than a bit in place of the samples, as many (a mean of
    // sweeps); none: the samples are the values.
    const std::vector<float>* fine = nullptr;

    double valueAt(std::size_t i) const { return fine ? double((*fine)[i]) : double((*samples)[i]); }
};
// What the plot shows beside the elements, all in layer 1.
struct PlotExtras {
    SampleTrace trace;
    SampleTrace traceB; // a second channel's, drawn over the first
    std::vector<SampleTrace> more; // channels beyond the second, over it
    SampleTrace traceMath; // a math channel's, drawn over all
    // XY: the two traces' samples against each other, the first's across and
    // the second's up, in the first's colour, with no marks or cursors.
    bool xy = false;
    std::optional<double> triggerX; // a mark on the top edge
    std::optional<double> levelY; // a dashed line across
    QRgb markColor = 0xFF0000C0;
    // Cursors A and B: dashed lines from top to bottom.
    std::array<std::optional<double>, 2> cursorX;
    std::array<QRgb, 2> cursorColors = {0xFF008000, 0xFFC000C0};
    // Level cursors A and B: dashed lines across, in the cursors' colours.
    std::array<std::optional<double>, 2> levelCursorY;
    // Reference traces beneath the live ones, each in its colour.
    std::vector<SampleTrace> references;
    // A mask test's band: its lower and upper edges, dashed beneath the live
    // traces, and each sample found outside it (its position and value)
    // marked by a small square over them.
    std::array<SampleTrace, 2> maskEdges;
    std::vector<QPointF> maskFailures;
    QRgb failureColor = 0xFFE00000;
    // The sweep before, right of where a sweep being filled has got to.
    SampleTrace trail;
    // Persistence beneath everything: a picture whose columns span positions
    // underlayFirstX..underlayFirstX + underlaySpan and whose rows span the
    // values underlayValues, the top row the highest (a byte's 256 values by
    // default, each row centred on its value).
    const QImage* underlay = nullptr;
    double underlaySpan = 0;
    double underlayFirstX = 0;
    Range underlayValues {-0.5, 255.5};
};

// The pixels of a plot picture that a drawing set beyond its area and frame,
// column by column (rows top to bottom; none where top > bottom) and in bands
// (lines and marks across it), so that the next drawing into the same pixels
// erases those alone. whole: what the pixels hold is not known (nothing drawn
// yet, a painter drew, another hand drew over them): the next drawing erases
// everything.
struct PlotDamage {
    std::vector<int> top;
    std::vector<int> bottom;
    // Lines and marks across the picture, apart from the columns' spans.
    std::vector<QRect> bands;
    int height = 0;
    QRgb area = 0;
    QRgb frame = 0;
    int frameWidth = 0;
    bool whole = true;
};

// The plot area's picture drawn into plot, whose pixels are the plot area's
// device pixels at ratio: the area with a frame, and the lines, one logical
// pixel wide in whole device pixels, so that they stay sharp. With damage,
// the pixels are taken to hold what it says and only that is erased; it
// then says what this drawing set.
void drawPlot(QImage& plot, qreal ratio, const ChartGeometry& geometry, QColor area, QColor frame,
    const std::vector<DrawElement>& elements, const LayerRanges& layerRanges, const PlotExtras& extras = {},
    PlotDamage* damage = nullptr);
// What drawPlot() draws from, as pixels go, into footprint (its storage
// kept): where drawPlot() is given equal footprints it draws equal pictures,
// so a frame whose footprint equals the one on the screen need not be
// painted. Elements count by the pixels they map to, traces by their samples;
// an underlay counts by its place alone (its owner says when its pixels
// change). False where a trace is too long to compare for less than drawing
// it costs: such a plot is drawn anew.
bool plotFootprint(std::vector<std::uint64_t>& footprint, qreal ratio, const ChartGeometry& geometry, QColor area,
    QColor frame, const std::vector<DrawElement>& elements, const LayerRanges& layerRanges, const PlotExtras& extras);
// The plot area's size in device pixels.
QSize plotPixels(const ChartGeometry& geometry, qreal ratio);
// The plot picture as drawPlot() draws it, sized in device pixels first.
void renderPlotPicture(QImage& plot, qreal ratio, const ChartGeometry& geometry, QColor area, QColor frame,
    const std::vector<DrawElement>& elements, const LayerRanges& layerRanges, const PlotExtras& extras = {});
