#pragma once
// One axis of the chart: the range of its layer's direction and how it is drawn.
#include "chartmapping.h"

#include <QColor>
#include <QFont>
#include <QString>

enum class TScaleLocation { slLeft, slRight, slTop, slBottom };
enum class TLabelType { ftNum };
enum class TCaptionAnchor { uaSclTopLft, uaSclCenter, uaSclBotRgt };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

struct TScale {
    TScaleLocation ScaleLocation = TScaleLocation::slLeft;
    double RangeLow = 0;
    double RangeHigh = 100;
    int ScalePos = 0;
    QColor ColorScale = Qt::black;
    int MinTicks = 3;
    bool ShortTicks = true;
    int DecPlaces = -2; // -2: decimals chosen from the span
    TLabelType LabelType = TLabelType::ftNum;
    bool Logarithmic = false;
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
