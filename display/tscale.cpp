/*
 * Paints one axis of the chart, along the bottom or up the left side, with ticks and labels
 * measured from one axis pixel. drawScale takes the span from the range and the tick step from the
 * span, then places each value through columnOf or rowOf. The painter's pen is shared state that
 * changes between scale and font colour on the way, so each part sets the pen it needs.
 */
#include "tscale.h"

#include "tickmath.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {
constexpr int MajorTickBottom = 7;
constexpr int MajorTickLeft = 6;
constexpr int ShortTick = 4;
constexpr int LabelGapLeft = 8;
constexpr int LabelGapBottom = 7;
constexpr int EdgeGap = 2;

// A tick of the given length from the axis outward, the axis pixel included.
void drawTick(QPainter& p, bool bottom, int axis, int at, int length)
{
    // drawLine includes both end points, hence the one less: length 4 at axis 100 covers 100 to
    // 103 downward or 100 to 97 leftward.
    if (bottom)
        p.drawLine(at, axis, at, axis + length - 1);
    else
        p.drawLine(axis, at, axis - length + 1, at);
}

void drawText(QPainter& p, const QFontMetrics& fm, int left, int top, const QString& text)
{
    p.drawText(left, top + fm.ascent(), text);
}
}

int bottomLabelLeft(int tickColumn, int labelWidth, int controlWidth)
{
    const int half = labelWidth / 2;
    // In a control 200 wide, a label 30 wide starts at 85 on tick 100, is pushed back to 168 on
    // tick 190 and held at 2 on tick 5. The right end is tested first, so it wins when both ends
    // are too close.
    if (tickColumn + half >= controlWidth - EdgeGap)
        return controlWidth - EdgeGap - 2 * half;
    return std::max(EdgeGap, tickColumn - half);
}

void drawScale(QPainter& p, const TScale& s, const ChartGeometry& g)
{
    if (!s.Visible)
        return;
    const bool bottom = s.ScaleLocation == TScaleLocation::slBottom;
    const Range range = s.range();
    const double span = std::abs(range.high - range.low);
    // The axis line: a row below the plot area or a column left of it.
    const int axis = bottom ? g.plotBottom() + s.ScalePos : g.marginLeft - s.ScalePos;
    auto place = [&](double v) { return bottom ? columnOf(v, range, g) : rowOf(v, range, g); };

    p.setFont(s.Font);
    const QFontMetrics fm(s.Font);
    const TickStep step = tickStep(span, s.MinTicks);

    p.setPen(s.ColorScale);
    if (s.ShortTicks)
        for (double v : shortTicks(range, step))
            drawTick(p, bottom, axis, place(v), ShortTick);

    const int decimals = s.DecPlaces >= 0 ? s.DecPlaces : labelDecimals(span);
    for (double v : majorTicks(range, step)) {
        const int at = place(v);
        // The label leaves the pen in the font colour, so each round sets it back for its tick.
        p.setPen(s.ColorScale);
        drawTick(p, bottom, axis, at, bottom ? MajorTickBottom : MajorTickLeft);
        const QString label = QString::fromStdString(labelText(v, span, decimals));
        const int width = fm.horizontalAdvance(label);
        p.setPen(s.FontColor);
        if (bottom) {
            drawText(p, fm, bottomLabelLeft(at, width, g.width), axis + LabelGapBottom, label);
        } else {
            drawText(p, fm, axis - width - LabelGapLeft, at - fm.height() / 2, label);
        }
    }

    if (!s.Caption.isEmpty()) {
        QPoint anchor = bottom ? QPoint(g.marginLeft, axis) : QPoint(axis, g.marginTop); // top or left end
        if (s.CaptionAnchor == TCaptionAnchor::uaSclCenter)
            anchor = bottom ? QPoint((g.marginLeft + g.plotRight()) / 2, axis)
                            : QPoint(axis, (g.marginTop + g.plotBottom()) / 2);
        const QPoint ref = anchor + QPoint(s.CaptionPosX, s.CaptionPosY);
        const int width = fm.horizontalAdvance(s.Caption);
        // Alignment shifts the caption sideways only; ref.y() stays the top of the text. With
        // ref.x() 200 and a width of 40, left becomes 200, 160 or 180 for left, right and centre.
        int left = ref.x();
        if (s.CaptionAlignment == TAlignment::taRightJustify)
            left -= width;
        else if (s.CaptionAlignment == TAlignment::taCenter)
            left -= width / 2;
        p.setPen(s.FontColor);
        drawText(p, fm, left, ref.y(), s.Caption);
    }

    p.setPen(s.ColorScale);
    if (bottom)
        p.drawLine(g.marginLeft, axis, g.plotRight(), axis);
    else
        p.drawLine(axis, g.marginTop, axis, g.plotBottom());
}
