// The trigger and sweep engine against a chart that records its calls.
#include "sweepengine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct Call {
    char op; // C clear, M move-to, L line-to, D draw-new
    double x;
    double y;
    bool operator==(const Call& o) const { return op == o.op && x == o.x && y == o.y; }
};

void PrintTo(const Call& c, std::ostream* os)
{
    *os << c.op << "(" << c.x << "," << c.y << ")";
}

struct RecordingChart {
    std::vector<Call> calls;
    void Clear() { calls.push_back({'C', 0, 0}); }
    void MoveTo(double x, double y) { calls.push_back({'M', x, y}); }
    void LineTo(double x, double y) { calls.push_back({'L', x, y}); }
    void DrawNew() { calls.push_back({'D', 0, 0}); }
};

SweepState stateWith(std::uint8_t level, std::uint8_t prev = 0)
{
    SweepState st;
    resetEngine(st);
    st.TriggerLevel = level;
    st.PrevSample = prev;
    return st;
}

struct TriggerCase {
    const char* name;
    std::uint8_t level;
    std::uint8_t prev;
    std::vector<std::uint8_t> samples;
    std::vector<Call> expected;
    bool capturing;
    std::uint8_t prevAfter;
};

class TriggerTest : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerTest, ChartCallsAndState)
{
    const TriggerCase& c = GetParam();
    SweepState st = stateWith(c.level, c.prev);
    RecordingChart chart;
    for (std::uint8_t s : c.samples)
        sweepPacket(st, s, chart);
    EXPECT_EQ(chart.calls, c.expected);
    EXPECT_EQ(st.Capturing, c.capturing);
    EXPECT_EQ(st.PrevSample, c.prevAfter);
}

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
    SweepState st = stateWith(128);
    RecordingChart chart;
    for (int i = 0; i < 1000; ++i)
        sweepPacket(st, 150, chart);
    const std::vector<Call> one = sweepCalls(std::vector<std::uint8_t>(500, 150));
    std::vector<Call> two = one;
    two.insert(two.end(), one.begin(), one.end());
    EXPECT_EQ(chart.calls, two);
    EXPECT_FALSE(st.Capturing);
    EXPECT_EQ(st.SampleIndex, 0);
}

TEST(Engine, FiveHundredthSampleEndsSweepAndBecomesPrevious)
{
    SweepState st = stateWith(50);
    RecordingChart chart;
    std::vector<std::uint8_t> samples(499, 100);
    samples.insert(samples.begin(), 60);
    samples.back() = 77; // the 500th
    for (std::uint8_t s : samples)
        sweepPacket(st, s, chart);
    EXPECT_EQ(chart.calls, sweepCalls(samples));
    EXPECT_EQ(st.PrevSample, 77);
    EXPECT_FALSE(st.Capturing);

    // 76 is above the level but below the last sample of the sweep: no trigger.
    chart.calls.clear();
    sweepPacket(st, 76, chart);
    EXPECT_TRUE(chart.calls.empty());
    sweepPacket(st, 78, chart);
    EXPECT_EQ(chart.calls, (std::vector<Call>{{'L', 1, 78}}));
}

TEST(Engine, LevelChangeMidSweepTakesEffectAtNextTrigger)
{
    SweepState st = stateWith(100);
    RecordingChart chart;
    sweepPacket(st, 150, chart);
    st.TriggerLevel = 255;
    for (int i = 0; i < 499; ++i)
        sweepPacket(st, 150, chart);
    EXPECT_EQ(std::count_if(chart.calls.begin(), chart.calls.end(), [](const Call& c) { return c.op == 'D'; }), 1);
    chart.calls.clear();
    sweepPacket(st, 200, chart);
    EXPECT_TRUE(chart.calls.empty());
}

TEST(Engine, ResetRestoresTheStartValues)
{
    SweepState st{7, 9, true, 321};
    resetEngine(st);
    EXPECT_EQ(st.TriggerLevel, 128);
    EXPECT_EQ(st.PrevSample, 0);
    EXPECT_FALSE(st.Capturing);
    EXPECT_EQ(st.SampleIndex, 0);
}
}
