// The rate over the time a stream flowed: steady streams fast and slow, and
// pauses of any length that must not lower it.
#include "scope/flowingrate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
struct Burst {
    double samplesPerSecond;
    std::int64_t arrivalMs; // the driver's pace
    std::int64_t forMs;
    std::int64_t pauseMsAfter;
};

std::optional<double> flow(const std::vector<Burst>& bursts)
{
    FlowingRate rate;
    std::int64_t now = 0;
    for (const Burst& b : bursts) {
        for (std::int64_t t = 0; t < b.forMs; t += b.arrivalMs) {
            now += b.arrivalMs;
            rate.arrived(now, b.samplesPerSecond * double(b.arrivalMs) / 1000.0);
        }
        now += b.pauseMsAfter;
    }
    return rate.samplesPerSecond();
}

TEST(FlowingRate, PausesDoNotCount)
{
    struct Case {
        const char* name;
        std::vector<Burst> bursts;
        double expected;
    };
    const Case cases[] = {
        {"steady, 1 ms packets", {{46080, 1, 10000, 0}}, 46080},
        {"10 s, a pause of 5 s, the end", {{46080, 1, 10000, 5000}, {46080, 1, 100, 0}}, 46080},
        {"a pause of 3 s before the end", {{46080, 16, 7000, 3000}}, 46080},
        {"pauses of every length", {{5760, 4, 2000, 60}, {5760, 4, 2000, 700}, {5760, 4, 2000, 30000}}, 5760},
        {"a slow board: a sample every 200 ms", {{5, 200, 20000, 0}}, 5},
        {"a slow board that pauses", {{5, 200, 10000, 4000}, {5, 200, 10000, 0}}, 5},
    };
    for (const Case& c : cases) {
        const std::optional<double> measured = flow(c.bursts);
        ASSERT_TRUE(measured) << c.name;
        EXPECT_NEAR(*measured / c.expected, 1.0, 0.01) << c.name;
    }
    // Too little flowing time: no rate yet.
    EXPECT_FALSE(flow({{46080, 1, 1500, 0}}));
    EXPECT_FALSE(flow({}));
}
}
