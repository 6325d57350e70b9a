#pragma once
// Data-to-pixel mapping and zoom arithmetic of the chart, free of widgets.
// Pixel figures are control pixels: column 0 is the control's left edge.

struct Range {
    double low = 0;
    double high = 1;
    bool operator==(const Range& o) const { return low == o.low && high == o.high; }
};

struct ChartGeometry {
    int width = 673; // W
    int height = 417; // H
    int marginLeft = 100;
    int marginRight = 20;
    int marginTop = 30;
    int marginBottom = 40;

    int plotWidth() const { return width - marginLeft - marginRight + 1; } // both ends included
    int plotHeight() const { return height - marginTop - marginBottom + 1; }
    int plotRight() const { return width - marginRight; }
    int plotBottom() const { return height - marginBottom; }
    bool operator==(const ChartGeometry& o) const
    {
        return width == o.width && height == o.height && marginLeft == o.marginLeft && marginRight == o.marginRight
            && marginTop == o.marginTop && marginBottom == o.marginBottom;
    }
    bool operator!=(const ChartGeometry& o) const { return !(*this == o); }
};

// Pixel coordinates are limited to this band before drawing.
constexpr int PixelLimit = 30000;

// Column of x: the range's low end on the plot area's left column, its high end
// on the right column; rounded half to even, then limited to the pixel band.
int columnOf(double x, Range range, const ChartGeometry& g);
// Row of y: the low end on the plot area's bottom row, the high end on its top row.
int rowOf(double y, Range range, const ChartGeometry& g);

// A zoom step: the range scaled by factor about its centre. Returns false and
// leaves result alone when the new width would be below minRange.
bool zoomedRange(Range reference, double factor, double minRange, Range& result);
