// Distributions of values and of samples, and a trend whose memory stays
// bounded while it spans the whole time.
#include "scope/distribution.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
TEST(Distribution, BinsMeanAndSigmaOfValues)
{
    const struct {
        const char* name;
        std::vector<double> values;
        std::size_t bins;
        std::vector<std::uint64_t> counts;
        double low, high, mean, sigma;
    } cases[] = {
        {"two values", {1, 3}, 2, {1, 1}, 1, 3, 2, 1},
        {"the highest in the last bin", {0, 1, 2, 3, 4}, 4, {1, 1, 1, 2}, 0, 4, 2, std::sqrt(2.0)},
        {"all equal: one bin", {5, 5, 5}, 10, {3}, 5, 5, 5, 0},
        {"far from 0, moving by little", {1000000.001, 1000000.003}, 2, {1, 1}, 1000000.001, 1000000.003, 1000000.002,
            0.001},
        {"none", {}, 4, {}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const Distribution d = distributionOf(c.values, c.bins);
        EXPECT_EQ(d.counts, c.counts) << c.name;
        EXPECT_EQ(d.total, c.values.size()) << c.name;
        EXPECT_DOUBLE_EQ(d.low, c.low) << c.name;
        EXPECT_DOUBLE_EQ(d.high, c.high) << c.name;
        EXPECT_NEAR(d.mean, c.mean, 1e-9) << c.name;
        EXPECT_NEAR(d.sigma, c.sigma, 1e-9) << c.name;
    }
}

TEST(Distribution, SampleValuesAreTheirOwnBins)
{
    std::array<std::uint64_t, 256> counts {};
    counts[28] = 250; // a square's two levels, half the time each
    counts[228] = 250;
    const Distribution d = distributionOf(counts);
    EXPECT_EQ(d.counts.size(), 256u);
    EXPECT_EQ(d.counts[228], 250u);
    EXPECT_EQ(d.total, 500u);
    EXPECT_DOUBLE_EQ(d.mean, 128);
    EXPECT_DOUBLE_EQ(d.sigma, 100);
}

// An hour of a figure every 10 ms: the trend holds at most its capacity,
// still from the first seconds to the last, and each point the mean of the
// values it stands for (here a ramp, so the mean is the middle one's).
TEST(Trend, AnHourStaysInBoundedMemory)
{
    Trend trend;
    const int count = 360000;
    for (int i = 0; i < count; ++i)
        trend.add(i * 0.01, i);
    ASSERT_LE(trend.points().size(), Trend::Capacity);
    EXPECT_GE(trend.points().size(), Trend::Capacity / 2);
    EXPECT_LT(trend.points().front().seconds, 60);
    EXPECT_GT(trend.points().back().seconds, 3540);
    for (const Trend::Point& p : trend.points())
        ASSERT_NEAR(p.value, p.seconds * 100, 1e-6) << p.seconds;
    EXPECT_EQ(trend.merged(), 256u);
    trend.clear();
    EXPECT_TRUE(trend.points().empty());
    trend.add(1, 2);
    EXPECT_EQ(trend.points().size(), 1u) << "after a clear, each value its own point again";
}
}
