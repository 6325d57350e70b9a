/*
 * Checks how sweeps laid over each other become shades in a grid of columns and sample values.
 * Each test resets a map to its span and depth, adds sweeps built from plain samples, and reads
 * single cells back through a freshly made shade image. Order matters: with a finite depth, each
 * added sweep ages the marks of those before it.
 */
#include "scope/persistencemap.h"

#include <gtest/gtest.h>

namespace {
Sweep sweepOf(std::vector<Sample> samples, std::int32_t first = 0)
{
    Sweep sweep;
    sweep.samples = std::move(samples);
    sweep.firstPosition = first;
    return sweep;
}

// The shade of the cell at a column and a sample value.
int shade(const PersistenceMap& map, int column, int value)
{
    std::vector<std::uint8_t> shades;
    map.shades(shades);
    // The image is stored row by row with the highest value on top, so value 0 lies in the last
    // row. Column and value are not checked here and must lie within the map.
    return shades[std::size_t(PersistenceMap::Rows - 1 - value) * std::size_t(map.columns()) + std::size_t(column)];
}

TEST(PersistenceMap, ATraceMarksTheCellsItCrossesJoinedColumnToColumn)
{
    PersistenceMap map;
    map.reset(4, 4, 8);
    map.add(sweepOf({10, 20, 20, 15}));
    // Column 1 holds the step from 10 to 20, column 3 the fall to 15.
    const struct {
        // Column 2 marks 20 alone, since its sample equals the one before and there is no step to
        // join.
        int column, value;
        bool marked;
    } cells[] = {{0, 10, true}, {0, 11, false}, {1, 10, true}, {1, 15, true}, {1, 20, true}, {1, 21, false},
        {2, 20, true}, {2, 19, false}, {3, 15, true}, {3, 20, true}, {3, 14, false}};
    for (const auto& c : cells)
        EXPECT_EQ(shade(map, c.column, c.value) > 0, c.marked) << c.column << "," << c.value;
}

TEST(PersistenceMap, FadingTakesAsManySweepsAsItsDepth)
{
    PersistenceMap map;
    map.reset(2, 2, 8);
    map.add(sweepOf({100, 100}));
    EXPECT_EQ(shade(map, 0, 100), 255);
    int previous = 255;
    // Seven further sweeps elsewhere must each dim the cell without emptying it; the eighth, after
    // the loop, empties it.
    for (int later = 1; later < 8; ++later) {
        map.add(sweepOf({50, 50}));
        const int now = shade(map, 0, 100);
        EXPECT_LT(now, previous) << later;
        EXPECT_GT(now, 0) << later;
        previous = now;
    }
    map.add(sweepOf({50, 50}));
    EXPECT_EQ(shade(map, 0, 100), 0); // eight sweeps later: gone
    EXPECT_EQ(shade(map, 0, 50), 255);
    map.clear();
    EXPECT_EQ(shade(map, 0, 50), 0);
}

TEST(PersistenceMap, UnendingShadesByHowOftenACellWasCrossed)
{
    PersistenceMap map;
    map.reset(1, 1, PersistenceMap::Unending);
    for (int i = 0; i < 99; ++i)
        map.add(sweepOf({10}));
    map.add(sweepOf({200})); // the rare one
    // Crossed 99 times against once, the frequent cell gets the full shade although the rare one
    // was marked last.
    EXPECT_EQ(shade(map, 0, 10), 255);
    EXPECT_GT(shade(map, 0, 200), 0);
    EXPECT_LT(shade(map, 0, 200), shade(map, 0, 10));
    EXPECT_EQ(shade(map, 0, 100), 0);
}

TEST(PersistenceMap, PositionsOutsideTheSpanAreLeftOut)
{
    PersistenceMap map;
    map.reset(10, 10, 8);
    // A short first sweep starts further right.
    map.add(sweepOf({1, 2, 3}, 9));
    EXPECT_GT(shade(map, 9, 1), 0);
    // The samples lie at positions 9, 10 and 11, so only the first is inside; the step from 1 to 2
    // must not show in the last column either.
    EXPECT_EQ(shade(map, 9, 2), 0);
    for (int column = 0; column < 9; ++column)
        for (int value : {1, 2, 3})
            EXPECT_EQ(shade(map, column, value), 0) << column;
}
}
