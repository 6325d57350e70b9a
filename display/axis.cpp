/*
 * Draws one chart axis, either below or left of the plot area. A single routine serves both sides:
 * it fixes the axis line's pixel, derives a tick step from the range's span, then places ticks,
 * labels and caption relative to that pixel. Values become pixels through the chart's own mapping,
 * so ticks line up with data drawn over the same range and geometry.
 */
#include "display/axis.h"

#include "display/tickmath.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {
constexpr int MajorTickBottom = 7;
constexpr int MajorTickLeft = 6;
constexpr int ShortTick = 4;
// Counted from the axis pixel like the tick lengths: a left tick covers axis - 5 to axis and its
// label ends at axis - 9, while a bottom label's top row, axis + 7, directly follows its tick's
// last row, axis + 6.
constexpr int LabelGapLeft = 8;
constexpr int LabelGapBottom = 7;
constexpr int EdgeGap = 2;

// A tick of the given length from the axis outward, the axis pixel included.
void drawTick(QPainter& p, bool bottom, int axis, int at, int length)
{
    // drawLine paints both end points, hence length - 1: axis 377 and length 4 give rows 377 to
    // 380.
    if (bottom)
        p.drawLine(at, axis, at, axis + length - 1);
    else
        p.drawLine(axis, at, axis - length + 1, at);
}

// Takes the text's top edge; QPainter wants the baseline, which lies one ascent lower.
void drawText(QPainter& p, const QFontMetrics& fm, int left, int top, const QString& text)
{
    p.drawText(left, top + fm.ascent(), text);
}
}

int bottomLabelLeft(int tickColumn, int labelWidth, int controlWidth)
{
    const int half = labelWidth / 2;
    // With a 673 pixel control, a 40 pixel label on column 653 would reach 673, so it starts at
    // 671 - 40 = 631 instead.
    if (tickColumn + half >= controlWidth - EdgeGap)
        return controlWidth - EdgeGap - 2 * half;
    return std::max(EdgeGap, tickColumn - half);
}

void drawAxis(QPainter& p, const AxisSettings& s, const ChartGeometry& g)
{
    if (!s.visible)
        return;
    const bool bottom = s.side == AxisSide::Bottom;
    const Range range = s.range;
    // Absolute, so that a range running from high to low still gives a positive span.
    const double span = std::abs(range.high - range.low);
    // The axis line: a row below the plot area or a column left of it.
    const int axis = bottom ? g.plotBottom() + s.offset : g.marginLeft - s.offset;
    auto place = [&](double v) { return bottom ? columnOf(v, range, g) : rowOf(v, range, g); };

    p.setFont(s.font);
    const QFontMetrics fm(s.font);
    const TickStep step = tickStep(span, s.minTicks);

    p.setPen(s.color);
    if (s.showShortTicks)
        for (double v : shortTicks(range, step))
            drawTick(p, bottom, axis, place(v), ShortTick);

    // A negative setting takes the count from the span.
    const int decimals = s.decimals >= 0 ? s.decimals : labelDecimals(span);
    for (double v : majorTicks(range, step)) {
        const int at = place(v);
        // The previous label left the pen in the font colour.
        p.setPen(s.color);
        drawTick(p, bottom, axis, at, bottom ? MajorTickBottom : MajorTickLeft);
        const QString label = QString::fromStdString(labelText(v, span, decimals));
        const int width = fm.horizontalAdvance(label);
        p.setPen(s.fontColor);
        if (bottom) {
            drawText(p, fm, bottomLabelLeft(at, width, g.width), axis + LabelGapBottom, label);
        } else {
            drawText(p, fm, axis - width - LabelGapLeft, at - fm.height() / 2, label);
        }
    }

    if (!s.caption.isEmpty()) {
        QPoint anchor = bottom ? QPoint(g.marginLeft, axis) : QPoint(axis, g.marginTop); // top or left end
        if (s.captionAnchor == CaptionAnchor::Center)
            anchor = bottom ? QPoint((g.marginLeft + g.plotRight()) / 2, axis)
                            : QPoint(axis, (g.marginTop + g.plotBottom()) / 2);
        // The alignment decides which part of the text meets ref.x(): its left end, middle or
        // right end. ref.y() is the text's top.
        const QPoint ref = anchor + QPoint(s.captionX, s.captionY);
        const int width = fm.horizontalAdvance(s.caption);
        int left = ref.x();
        if (s.captionAlignment == Alignment::Right)
            left -= width;
        else if (s.captionAlignment == Alignment::Center)
            left -= width / 2;
        p.setPen(s.fontColor);
        drawText(p, fm, left, ref.y(), s.caption);
    }

    // Drawn last, so the line stays unbroken where a caption overlaps it.
    p.setPen(s.color);
    if (bottom)
        p.drawLine(g.marginLeft, axis, g.plotRight(), axis);
    else
        p.drawLine(axis, g.marginTop, axis, g.plotBottom());
}
