// The chart's mapping from data to pixels, its zoom step, its element store
// and where the axis labels go.
#include "display/axis.h"
#include "display/chartmapping.h"
#include "display/elementlist.h"

#include <gtest/gtest.h>

namespace {
// Checks the display's arithmetic with fixed numbers and no window: values to pixels, the zoom
// step, the growth of the element store and the place of axis labels. The cases are independent of
// each other.
TEST(ChartMapping, DesignedSizeAndRanges)
{
    const ChartGeometry g;
    const Range x {0, 500}, y {0, 256};
    EXPECT_EQ(columnOf(0, x, g), 100);
    EXPECT_EQ(columnOf(500, x, g), 653);
    // Rows count downwards, so 256 is at the top: 377 - 128 * 347 / 256 = 203.5, rounded to 204.
    const std::pair<double, int> rows[] = {{0, 377}, {128, 204}, {255, 31}, {256, 30}};
    for (const auto& [value, row] : rows)
        EXPECT_EQ(rowOf(value, y, g), row) << value;
    // Far outside the ranges: limited, never wrapped.
    EXPECT_EQ(columnOf(500, {0, 1e-9}, g), 30000);
    EXPECT_EQ(columnOf(-1e300, x, g), -30000);
    EXPECT_EQ(rowOf(1e300, y, g), -30000);
}

TEST(ChartMapping, ZoomStepRefusesRangesNarrowerThanTheMinimum)
{
    Range r {0, 500};
    EXPECT_TRUE(zoomedRange({0, 500}, 573.0 / 673, 1e-10, r));
    // 500 * 573 / 673 = 425.706 remains, half of it on either side of 250.
    EXPECT_NEAR(r.low, 37.147, 1e-3);
    EXPECT_NEAR(r.high, 462.853, 1e-3);
    const Range before = r;
    // Would leave 5e-12, less than the minimum of 1e-10; r must stay untouched.
    EXPECT_FALSE(zoomedRange({0, 500}, 1e-14, 1e-10, r));
    EXPECT_FALSE(zoomedRange({0, 500}, -0.5, 1e-10, r));
    EXPECT_EQ(r, before);
}

TEST(ElementList, GrowsInBlocksAndIgnoresBadBlockSizes)
{
    ElementList list;
    list.setAllocSize(100000);
    list.setAllocSize(0);
    list.setAllocSize(1000001);
    EXPECT_EQ(list.allocSize(), 100000);
    list.append({});
    EXPECT_EQ(list.capacity(), 100000u);
    for (int i = 0; i < 100000; ++i)
        list.append({});
    // Element 100001 opens a second block.
    EXPECT_EQ(list.capacity(), 200000u);
}

TEST(Axis, BottomLabelsStayInsideTheControl)
{
    // Centred, 300 - 24 / 2 = 288; near the edges the label is pushed inwards, to 2 on the left
    // and 647 on the right.
    const int cases[][4] = {// tick column, label width, control width, left edge
        {300, 24, 673, 288}, {5, 24, 673, 2}, {653, 24, 673, 641}, {660, 24, 673, 647}, {670, 25, 673, 647},
        {659, 20, 673, 649}};
    for (const auto& c : cases)
        EXPECT_EQ(bottomLabelLeft(c[0], c[1], c[2]), c[3]) << c[0] << " " << c[1];
}

}
