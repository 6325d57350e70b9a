// Averaging sweeps: the mean of the last N, finer than a bit, begun again by
// a sweep of another shape, and stable beyond what fits in memory.
#include "scope/sweepaverage.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {
Sweep flat(Sample value, std::size_t length = 4, std::int32_t first = 0)
{
    Sweep sweep;
    sweep.samples.assign(length, value);
    sweep.firstPosition = first;
    return sweep;
}

TEST(SweepAverage, TheMeanOfTheLastSweepsFinerThanABit)
{
    SweepAverage average;
    average.setCount(4);
    const struct {
        std::uint8_t value;
        float mean;
        std::uint8_t shown;
        int averaged;
    } steps[] = {
        {10, 10, 10, 1},
        {11, 10.5f, 11, 2}, // the nearest bit, halves up
        {12, 11, 11, 3},
        {13, 11.5f, 12, 4},
        {30, 16.5f, 17, 4}, // the first, 10, has left the mean
        {30, 21.25f, 21, 4},
    };
    for (const auto& step : steps) {
        Sweep sweep = flat(step.value);
        average.average(sweep);
        EXPECT_EQ(sweep.fine, std::vector<float>(4, step.mean)) << int(step.value);
        EXPECT_EQ(sweep.samples, std::vector<Sample>(4, step.shown)) << int(step.value);
        EXPECT_EQ(average.averaged(), step.averaged);
        EXPECT_TRUE(sweep.fineB.empty());
    }
    // Another length, another first position, a second channel: begun again.
    for (Sweep other : {flat(100, 5), flat(100, 4, 3)}) {
        average.average(other);
        EXPECT_EQ(average.averaged(), 1);
        EXPECT_EQ(other.fine.front(), 100);
    }
    Sweep two = flat(100, 4, 3);
    two.samplesB.assign(4, 7);
    average.average(two);
    EXPECT_EQ(average.averaged(), 1);
    EXPECT_EQ(two.fineB, std::vector<float>(4, 7));
    // Other settings (another trigger level, say), or a restart: begun again.
    Sweep level = flat(60, 4, 3);
    average.average(level, {0, 42});
    EXPECT_EQ(average.averaged(), 1);
    average.restart();
    Sweep again = flat(50, 4, 3);
    average.average(again, {0, 42});
    EXPECT_EQ(again.fine.front(), 50);
}

// Sweeps too long to keep N of: exact up to N, then each new one at 1/N.
// A word's means are its own counts, beyond a byte's and below 0.
TEST(SweepAverage, AWordsMeanKeepsItsCounts)
{
    for (const auto& [first, second, mean, shown] :
        {std::tuple {4000.0f, 4003.0f, 4001.5f, 4002.0f}, std::tuple {-20000.0f, -20001.0f, -20000.5f, -20001.0f}}) {
        SweepAverage average;
        average.setCount(2);
        Sweep sweep = flat(first);
        average.average(sweep);
        sweep = flat(second);
        average.average(sweep);
        EXPECT_EQ(sweep.fine, std::vector<float>(4, mean)) << first;
        EXPECT_EQ(sweep.samples, std::vector<Sample>(4, shown)) << first;
    }
}

TEST(SweepAverage, BeyondMemoryTheAverageIsStable)
{
    SweepAverage average;
    average.setCount(SweepAverage::MaxCount);
    const std::size_t length = SweepAverage::MostBytes / SweepAverage::MaxCount + 1;
    double expected = 0;
    for (int k = 1; k <= SweepAverage::MaxCount + 2; ++k) {
        const auto value = std::uint8_t(k % 2 ? 200 : 100);
        Sweep sweep = flat(value, length);
        average.average(sweep);
        expected += (value - expected) / std::min(k, SweepAverage::MaxCount);
        ASSERT_NEAR(sweep.fine[length / 2], expected, 1e-3) << k;
    }
    EXPECT_NEAR(expected, 150, 1);
}
}
