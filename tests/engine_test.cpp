// The trigger and sweep engine against a chart that records its calls.
#include "sweepengine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Feeds sample bytes to a SweepEngine and compares the chart calls it makes, in order, with
// expected lists. An idle engine starts a sweep at a sample above the level and not below the
// previous one. The sweep draws 500 samples at x = 1 to 500, then shows the drawing, clears the
// chart and moves to x = 0 at the last value, from where the next sweep goes on. RecordingChart
// takes the real chart's place in step().
struct Call {
    char op; // C clear, M move-to, L line-to, D draw-new
    double x;
    double y;
    bool operator==(const Call& o) const { return op == o.op && x == o.x && y == o.y; }
};

// googletest finds this by the type of its argument, so it has to stay in Call's namespace;
// failures then read L(1,129) instead of raw bytes.
void PrintTo(const Call& c, std::ostream* os)
{
    *os << c.op << "(" << c.x << "," << c.y << ")";
}

// clear() and drawNew() have no position and record zeros; expected lists have to do the same,
// since Call compares all three fields.
struct RecordingChart {
    std::vector<Call> calls;
    void clear() { calls.push_back({'C', 0, 0}); }
    void moveTo(double x, double y) { calls.push_back({'M', x, y}); }
    void lineTo(double x, double y) { calls.push_back({'L', x, y}); }
    void drawNew() { calls.push_back({'D', 0, 0}); }
};

// An idle engine at level whose previous sample is prev.
SweepEngine engineWith(std::uint8_t level, std::uint8_t prev = 0)
{
    SweepEngine engine;
    engine.reset();
    engine.setTriggerLevel(255); // an idle sample never triggers at 255
    RecordingChart none;
    engine.step(prev, none);
    // The real level comes last: with 100 set before the step, a prev of 220 would itself start a
    // sweep.
    engine.setTriggerLevel(level);
    return engine;
}

struct TriggerCase {
    const char* name;
    std::uint8_t level;
    std::uint8_t prev;
    std::vector<std::uint8_t> samples;
    std::vector<Call> expected;
    bool capturing;
    // During a sweep the previous sample stays at the last idle one: after 10, 250, 240 with level
    // 200 it is still 10.
    std::uint8_t prevAfter;
};

class TriggerTest : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerTest, ChartCallsAndState)
{
    const TriggerCase& c = GetParam();
    SweepEngine st = engineWith(c.level, c.prev);
    RecordingChart chart;
    for (std::uint8_t s : c.samples)
        st.step(s, chart);
    EXPECT_EQ(chart.calls, c.expected);
    EXPECT_EQ(st.isCapturing(), c.capturing);
    EXPECT_EQ(st.previousSample(), c.prevAfter);
}

// In aboveLevelButBelowPrevious all samples exceed the level of 100, but 210, 200 and 190 each
// fall below their predecessor. Only 195 after 190 triggers, and it is drawn at x = 1.
INSTANTIATE_TEST_SUITE_P(
    Engine, TriggerTest,
    ::testing::Values(
        TriggerCase{"level255NeverTriggers", 255, 0, {255, 0, 254, 255}, {}, false, 255},
        TriggerCase{"level0SampleZeroDoesNot", 0, 0, {0, 0}, {}, false, 0},
        TriggerCase{"level0SampleOneDoes", 0, 0, {0, 1, 7}, {{'L', 1, 1}, {'L', 2, 7}}, true, 0},
        TriggerCase{"equalToLevelDoesNot", 128, 0, {128, 128}, {}, false, 128},
        TriggerCase{"oneAboveLevelDoes", 128, 0, {128, 129}, {{'L', 1, 129}}, true, 128},
        TriggerCase{"aboveLevelButBelowPrevious", 100, 220, {210, 200, 190, 195}, {{'L', 1, 195}}, true, 190},
        TriggerCase{"firstPacketAfterShow", 128, 0, {200}, {{'L', 1, 200}}, true, 0},
        TriggerCase{"idleTracksEverySample", 200, 0, {10, 250, 240}, {{'L', 1, 250}, {'L', 2, 240}}, true, 10}),
    [](const auto& p) { return std::string(p.param.name); });

// The calls of one complete sweep. The samples must not be empty, as the closing move takes the
// last one.
std::vector<Call> sweepCalls(const std::vector<std::uint8_t>& samples)
{
    std::vector<Call> calls;
    for (std::size_t i = 0; i < samples.size(); ++i)
        calls.push_back({'L', double(i + 1), double(samples[i])});
    calls.push_back({'D', 0, 0});
    calls.push_back({'C', 0, 0});
    calls.push_back({'M', 0, double(samples.back())});
    return calls;
}

TEST(Engine, ConstantSignalGivesBackToBackSweeps)
{
    SweepEngine st = engineWith(128);
    RecordingChart chart;
    // After the first sweep the previous sample is 150, and an equal sample triggers again. So
    // 1000 samples make exactly two sweeps, with none lost between them.
    for (int i = 0; i < 1000; ++i)
        st.step(150, chart);
    const std::vector<Call> one = sweepCalls(std::vector<std::uint8_t>(500, 150));
    std::vector<Call> two = one;
    two.insert(two.end(), one.begin(), one.end());
    EXPECT_EQ(chart.calls, two);
    EXPECT_FALSE(st.isCapturing());
    EXPECT_EQ(st.sampleIndex(), 0);
}

TEST(Engine, FiveHundredthSampleEndsSweepAndBecomesPrevious)
{
    SweepEngine st = engineWith(50);
    RecordingChart chart;
    std::vector<std::uint8_t> samples(499, 100);
    // 499 and the 60 in front make 500. The 60 is above the level of 50 and starts the sweep, so
    // every sample is drawn.
    samples.insert(samples.begin(), 60);
    samples.back() = 77; // the 500th
    for (std::uint8_t s : samples)
        st.step(s, chart);
    EXPECT_EQ(chart.calls, sweepCalls(samples));
    EXPECT_EQ(st.previousSample(), 77);
    EXPECT_FALSE(st.isCapturing());

    // 76 is above the level but below the last sample of the sweep: no trigger.
    chart.calls.clear();
    st.step(76, chart);
    EXPECT_TRUE(chart.calls.empty());
    // 76 did not trigger but became the previous sample, so 78 is now high enough.
    st.step(78, chart);
    EXPECT_EQ(chart.calls, (std::vector<Call>{{'L', 1, 78}}));
}

TEST(Engine, LevelChangeMidSweepTakesEffectAtNextTrigger)
{
    SweepEngine st = engineWith(100);
    RecordingChart chart;
    st.step(150, chart);
    st.setTriggerLevel(255);
    // With the first sample these make 500: the sweep runs to its end although 150 is below the
    // new level.
    for (int i = 0; i < 499; ++i)
        st.step(150, chart);
    EXPECT_EQ(std::count_if(chart.calls.begin(), chart.calls.end(), [](const Call& c) { return c.op == 'D'; }), 1);
    chart.calls.clear();
    st.step(200, chart);
    EXPECT_TRUE(chart.calls.empty());
}

TEST(Engine, ResetRestoresTheStartValues)
{
    // Level 7 and previous 9 differ from the values after a reset, so one left behind would show.
    SweepEngine st = engineWith(7, 9);
    RecordingChart chart;
    for (int i = 0; i < 321; ++i)
        st.step(200, chart);
    // Without a sweep under way the checks after reset() would prove little.
    ASSERT_TRUE(st.isCapturing());
    st.reset();
    EXPECT_EQ(st.triggerLevel(), 128);
    EXPECT_EQ(st.previousSample(), 0);
    EXPECT_FALSE(st.isCapturing());
    EXPECT_EQ(st.sampleIndex(), 0);
}
}
