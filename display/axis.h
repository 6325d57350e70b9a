#pragma once
// One axis of the chart: the range of its layer's direction and how it is drawn.
#include "display/chartmapping.h"
#include "display/tickmath.h"

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

enum class AxisSide { Left, Bottom };
// Where a caption's offset counts from: the axis's top-left end or its centre.
enum class CaptionAnchor { TopLeft, Center };
enum class Alignment { Left, Right, Center };

struct AxisSettings {
    AxisSide side = AxisSide::Left;
    Range range {0, 100};
    int offset = 0; // pixels outward from the plot area
    QColor color = Qt::black;
    int minTicks = 3;
    bool showShortTicks = true;
    int decimals = DecimalsFromSpan; // or a fixed count
    double minRange = 1e-10;
    QString caption;
    CaptionAnchor captionAnchor = CaptionAnchor::Center;
    int captionX = 0;
    int captionY = 0;
    Alignment captionAlignment = Alignment::Center;
    QFont font;
    QColor fontColor = Qt::black;
    bool visible = false;

    bool operator==(const AxisSettings& o) const
    {
        return side == o.side && range == o.range && offset == o.offset && color == o.color && minTicks == o.minTicks
            && showShortTicks == o.showShortTicks && decimals == o.decimals && minRange == o.minRange
            && caption == o.caption && captionAnchor == o.captionAnchor && captionX == o.captionX
            && captionY == o.captionY && captionAlignment == o.captionAlignment && font == o.font
            && fontColor == o.fontColor && visible == o.visible;
    }
    bool operator!=(const AxisSettings& o) const { return !(*this == o); }
};

// Left edge of a bottom-axis label centred on its tick, kept 2 pixels inside
// the control at either end.
int bottomLabelLeft(int tickColumn, int labelWidth, int controlWidth);

// Draws a visible axis into the chart picture: ticks and labels, then the
// caption, then the axis line.
void drawAxis(QPainter& painter, const AxisSettings& axis, const ChartGeometry& geometry);
