#pragma once
// One axis of the chart: the range of its layer's direction and how it is drawn.
#include "chartmapping.h"

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

enum class TScaleLocation { slLeft, slBottom };
enum class TCaptionAnchor { uaSclTopLft, uaSclCenter };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

struct TScale {
    TScaleLocation ScaleLocation = TScaleLocation::slLeft;
    double RangeLow = 0;
    double RangeHigh = 100;
    int ScalePos = 0; // pixels outward from the plot area
    QColor ColorScale = Qt::black;
    int MinTicks = 3;
    bool ShortTicks = true;
    int DecPlaces = -2; // -2: decimals chosen from the span
    double MinRange = 1e-10;
    QString Caption;
    TCaptionAnchor CaptionAnchor = TCaptionAnchor::uaSclCenter;
    int CaptionPosX = 0;
    int CaptionPosY = 0;
    TAlignment CaptionAlignment = TAlignment::taCenter;
    QFont Font;
    QColor FontColor = Qt::black;
    bool Visible = false;

    Range range() const { return {RangeLow, RangeHigh}; }
    void setRange(Range r)
    {
        RangeLow = r.low;
        RangeHigh = r.high;
    }
};

// Left edge of a bottom-axis label centred on its tick, kept 2 pixels inside
// the control at either end.
int bottomLabelLeft(int tickColumn, int labelWidth, int controlWidth);

// Draws a visible axis into the chart picture: ticks and labels, then the
// caption, then the axis line.
void drawScale(QPainter& painter, const TScale& scale, const ChartGeometry& geometry);
