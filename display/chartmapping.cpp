#include "display/chartmapping.h"

#include <algorithm>
#include <cmath>

namespace {
int roundAndLimit(double pixel)
{
    // nearbyint rounds half to even under the default rounding mode; limiting the
    // double first keeps the conversion defined for far-out or infinite values.
    const double limited = std::clamp(std::nearbyint(pixel), double(-PixelLimit), double(PixelLimit));
    return std::isnan(limited) ? 0 : static_cast<int>(limited);
}
}

int columnOf(double x, Range range, const ChartGeometry& g)
{
    const double span = g.width - g.marginLeft - g.marginRight;
    return roundAndLimit(g.marginLeft + (x - range.low) * span / (range.high - range.low));
}

int rowOf(double y, Range range, const ChartGeometry& g)
{
    const double span = g.height - g.marginTop - g.marginBottom;
    return roundAndLimit(g.plotBottom() - (y - range.low) * span / (range.high - range.low));
}

bool zoomedRange(Range reference, double factor, double minRange, Range& result)
{
    const double centre = (reference.low + reference.high) / 2;
    const double halfWidth = (reference.high - reference.low) * factor / 2;
    const Range candidate {centre - halfWidth, centre + halfWidth};
    if (!(candidate.high - candidate.low >= minRange))
        return false;
    result = candidate;
    return true;
}
