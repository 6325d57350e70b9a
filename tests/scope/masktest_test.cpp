// Mask testing: the band around a good sweep, and sweeps held against it.
#include "scope/masktest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using Samples = std::vector<Sample>;

// Each limit is the lowest or highest sample within timeTolerance positions either side, then
// moved out by the tolerance and cut to 0..255. With {2, 250} and tolerance 10, the low of 2 stops
// at 0 and the high of 250 at 255.
TEST(Mask, TheBandIsTheNeighboursExtremesWidenedByTheTolerance)
{
    const struct {
        const char* name;
        Samples samples;
        int tolerance;
        int timeTolerance;
        Samples low;
        Samples high;
    } cases[] = {
        {"tolerance alone", {10, 20, 30}, 5, 0, {5, 15, 25}, {15, 25, 35}},
        {"cut to 0..255", {2, 250}, 10, 0, {0, 240}, {12, 255}},
        {"a step spread by one sample each way", {0, 0, 100, 100, 0}, 0, 1, {0, 0, 0, 0, 0}, {0, 100, 100, 100, 100}},
        {"a spike spread by two", {50, 50, 50, 200, 50, 50, 50}, 1, 2, {49, 49, 49, 49, 49, 49, 49},
            {51, 201, 201, 201, 201, 201, 51}},
        {"a reach beyond the sweep", {1, 9, 5}, 0, 50, {1, 1, 1}, {9, 9, 9}},
        {"none", {}, 3, 3, {}, {}},
    };
    for (const auto& c : cases) {
        // The first position, 7 here, must come through unchanged, as it shifts no limit.
        const Mask mask = Mask::around(c.samples, 7, c.tolerance, c.timeTolerance);
        EXPECT_EQ(mask.firstPosition, 7) << c.name;
        EXPECT_EQ(mask.low, c.low) << c.name;
        EXPECT_EQ(mask.high, c.high) << c.name;
    }
}

// The band over a long noisy sweep equals the plain definition at every
// sample: the sliding extremes lose nothing at the window's edges.
TEST(Mask, AWideTimeToleranceIsTheWindowsExtremes)
{
    Samples samples(2000);
    // A fixed formula instead of random numbers, so a failing index comes back on every run.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::uint8_t((i * 7919 + (i * i) % 251) % 256);
    const int reach = 37;
    const Mask mask = Mask::around(samples, 0, 4, reach);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The index is unsigned: i - reach would wrap for the first 37 samples, so the window is
        // cut at the start before subtracting.
        const auto from = samples.begin() + std::ptrdiff_t(i >= std::size_t(reach) ? i - reach : 0);
        // One more than the reach because the end is exclusive; a full window holds 75 samples.
        const auto to = samples.begin() + std::ptrdiff_t(std::min(samples.size(), i + reach + 1));
        ASSERT_EQ(mask.low[i], std::max(int(*std::min_element(from, to)) - 4, 0)) << i;
        ASSERT_EQ(mask.high[i], std::min(int(*std::max_element(from, to)) + 4, 255)) << i;
    }
}

TEST(Mask, ASweepPassesInsideAndFailsWhereItLeavesTheBand)
{
    const Samples good = {100, 120, 140, 160, 180, 200};
    // The band covers positions 10 to 15 and, at position 12, accepts 137 to 143, limits included.
    const Mask mask = Mask::around(good, 10, 3, 0);
    const struct {
        const char* name;
        Samples samples;
        std::int32_t firstPosition;
        std::size_t tested;
        // Positions on the band's scale, not indexes into the sweep: the third sample of a sweep
        // starting at 10 fails as 12.
        std::vector<std::int32_t> failing;
    } cases[] = {
        {"the same sweep", good, 10, 6, {}},
        {"within the tolerance", {103, 117, 140, 163, 177, 200}, 10, 6, {}},
        {"a one-sample glitch up", {100, 120, 144, 160, 180, 200}, 10, 6, {12}},
        {"one down, one up", {96, 120, 140, 160, 180, 204}, 10, 6, {10, 15}},
        {"shifted: only where both are", {120, 140, 160}, 12, 3, {12, 13, 14}},
        {"before the band: nothing tested", {1, 2, 3}, 0, 0, {}},
        {"longer than the band", {100, 120, 140, 160, 180, 200, 0, 0}, 10, 6, {}},
    };
    // One verdict serves all rows, so testAgainst must replace the earlier result; the row before
    // the band would otherwise still show 12, 13 and 14.
    MaskVerdict verdict;
    for (const auto& c : cases) {
        testAgainst(mask, c.samples, c.firstPosition, verdict);
        EXPECT_EQ(verdict.tested, c.tested) << c.name;
        EXPECT_EQ(verdict.failing, c.failing) << c.name;
        // A sweep that shares no position with the band has no failures, yet must not count as
        // passed.
        EXPECT_EQ(verdict.passed(), c.tested > 0 && c.failing.empty()) << c.name;
    }
}
}
