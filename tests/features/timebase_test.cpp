// The time base on a real chart: the axes and zoom that follow the length,
// the pre-trigger, roll and the sample rate.
#include "display/scopechart.h"
#include "display/tickmath.h"
#include "features/trigger/timebase.h"
#include "scope/sweepengine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
struct TimeBaseTest : ::testing::Test {
    ScopeChart chart;
    SweepEngine engine;
    std::optional<Sweep> shown;
    SampleRate rate;
    VoltScales volts;
    TimeBase timeBase {nullptr, engine, chart, shown, rate, volts};

    // The labels of the time axis as drawn: its major ticks' texts.
    std::vector<std::string> timeLabels()
    {
        const AxisSettings& time = chart.axisX(2);
        const double span = time.range.high - time.range.low;
        std::vector<std::string> labels;
        for (double tick : majorTicks(time.range, tickStep(span, time.minTicks)))
            labels.push_back(labelText(tick, span, labelDecimals(span)));
        return labels;
    }
};

TEST_F(TimeBaseTest, TheTimeAxisReadsInAUnitThatFits)
{
    struct Case {
        std::int32_t length;
        int preTrigger;
        bool roll;
        double rate;
        const char* caption;
        Range time;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        // The designed drawing puts the trigger sample at 1: time 0 is there.
        {500, 0, false, 5760, "Zeit in ms", {-0.1736, 86.6319}, {"0", "20", "40", "60", "80"}},
        {50000, 25, false, 5760, "Zeit in s", {-2.1701, 6.5104}, {"-2.0", "0.0", "2.0", "4.0", "6.0"}},
        {100, 50, false, 1e6, "Zeit in \u00B5s", {-50, 50}, {"-40", "-20", "0", "20", "40"}},
        {1000, 0, true, 1000, "Zeit in s", {-0.999, 0.001}, {"-0.80", "-0.60", "-0.40", "-0.20", "0.00"}},
    };
    timeBase.setTimeAxis(true);
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.length) + " at " + std::to_string(c.rate);
        timeBase.setRoll(c.roll);
        timeBase.setLength(c.length);
        timeBase.setPreTrigger(c.preTrigger);
        timeBase.setSampleRate(c.rate);
        EXPECT_EQ(chart.axisX(1).range, (Range {0, double(c.length)})) << name;
        EXPECT_FALSE(chart.axisX(1).visible) << name;
        EXPECT_TRUE(chart.axisX(2).visible) << name;
        EXPECT_EQ(chart.axisX(2).caption.toStdString(), c.caption) << name;
        EXPECT_NEAR(chart.axisX(2).range.low, c.time.low, 1e-3) << name;
        EXPECT_NEAR(chart.axisX(2).range.high, c.time.high, 1e-3) << name;
        EXPECT_EQ(timeLabels(), c.labels) << name;
        EXPECT_TRUE(!engine.hasDesignedShape() == (c.length != 500 || c.preTrigger > 0 || c.roll)) << name;
    }

    // A zoom moves the time axis with the samples.
    chart.setRanges(1, {250, 500}, {0, 256});
    EXPECT_NEAR(chart.axisX(2).range.low, -0.749, 1e-9);

    // Off, or with no rate: the samples axis as designed.
    timeBase.setSampleRate(std::nullopt);
    EXPECT_TRUE(chart.axisX(1).visible);
    EXPECT_FALSE(chart.axisX(2).visible);
}

// A measured rate moves the axis when the clock's reading moves by more than
// its settling share, not at every tick.
TEST_F(TimeBaseTest, AMeasuredRateSettles)
{
    // Blocks of 4 ms at perSecond, for seconds from at.
    double at = 0;
    const auto stream = [&](double perSecond, double seconds) {
        for (const double end = at + seconds; at < end; at += 0.004)
            rate.arrived(at, perSecond * 0.004, 0);
    };
    timeBase.setTimeAxis(true);
    EXPECT_TRUE(chart.axisX(1).visible); // nothing measured yet
    stream(5760, 0.5);
    EXPECT_FALSE(rate.settle()) << "under a second: no rate yet";
    stream(5760, 1);
    ASSERT_TRUE(rate.settle());
    timeBase.sampleRateChanged();
    ASSERT_TRUE(chart.axisX(2).visible);
    const Range settled = chart.axisX(2).range;
    EXPECT_NEAR(*rate.value(), 5760, 1e-6);
    stream(5760, 1);
    EXPECT_FALSE(rate.settle());
    EXPECT_NEAR(*rate.value(), 5760, 1e-6);
    // A set rate wins over any measurement.
    timeBase.setSampleRate(10000);
    stream(7000, 3);
    EXPECT_FALSE(rate.settle());
    EXPECT_EQ(rate.value(), 10000.0);
    EXPECT_FALSE(chart.axisX(2).range == settled);
}
}
