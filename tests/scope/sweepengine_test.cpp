// The trigger and sweep engine against a chart that records its calls.
#include "scope/sweepengine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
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
    void clear() { calls.push_back({'C', 0, 0}); }
    void moveTo(double x, double y) { calls.push_back({'M', x, y}); }
    void lineTo(double x, double y) { calls.push_back({'L', x, y}); }
    void drawNew() { calls.push_back({'D', 0, 0}); }
};

// An idle engine at level whose previous sample is prev.
SweepEngine engineWith(std::uint8_t level, Sample prev = 0)
{
    SweepEngine engine;
    engine.reset();
    engine.setTriggerLevel(255); // an idle sample never triggers at 255
    RecordingChart none;
    engine.step(prev, none);
    engine.setTriggerLevel(level);
    return engine;
}

struct TriggerCase {
    const char* name;
    std::uint8_t level;
    std::uint8_t prev;
    std::vector<Sample> samples;
    std::vector<Call> expected;
    bool capturing;
    std::uint8_t prevAfter;
};

class SweepEngineTriggerTest : public ::testing::TestWithParam<TriggerCase> { };

TEST_P(SweepEngineTriggerTest, ChartCallsAndState)
{
    const TriggerCase& c = GetParam();
    SweepEngine st = engineWith(c.level, c.prev);
    RecordingChart chart;
    for (const Sample s : c.samples)
        st.step(s, chart);
    EXPECT_EQ(chart.calls, c.expected);
    EXPECT_EQ(st.isCapturing(), c.capturing);
    EXPECT_EQ(st.previousSample(), c.prevAfter);
}

INSTANTIATE_TEST_SUITE_P(SweepEngine, SweepEngineTriggerTest,
    ::testing::Values(TriggerCase {"level255NeverTriggers", 255, 0, {255, 0, 254, 255}, {}, false, 255},
        TriggerCase {"level0SampleZeroDoesNot", 0, 0, {0, 0}, {}, false, 0},
        TriggerCase {"level0SampleOneDoes", 0, 0, {0, 1, 7}, {{'L', 1, 1}, {'L', 2, 7}}, true, 0},
        TriggerCase {"equalToLevelDoesNot", 128, 0, {128, 128}, {}, false, 128},
        TriggerCase {"oneAboveLevelDoes", 128, 0, {128, 129}, {{'L', 1, 129}}, true, 128},
        TriggerCase {"aboveLevelButBelowPrevious", 100, 220, {210, 200, 190, 195}, {{'L', 1, 195}}, true, 190},
        TriggerCase {"firstPacketAfterShow", 128, 0, {200}, {{'L', 1, 200}}, true, 0},
        TriggerCase {"idleTracksEverySample", 200, 0, {10, 250, 240}, {{'L', 1, 250}, {'L', 2, 240}}, true, 10}),
    [](const auto& p) { return std::string(p.param.name); });

std::vector<Call> sweepCalls(const std::vector<Sample>& samples)
{
    std::vector<Call> calls;
    for (std::size_t i = 0; i < samples.size(); ++i)
        calls.push_back({'L', double(i + 1), double(samples[i])});
    calls.push_back({'D', 0, 0});
    calls.push_back({'C', 0, 0});
    calls.push_back({'M', 0, double(samples.back())});
    return calls;
}

TEST(SweepEngine, ConstantSignalGivesBackToBackSweeps)
{
    SweepEngine st = engineWith(128);
    RecordingChart chart;
    for (int i = 0; i < 1000; ++i)
        st.step(150, chart);
    const std::vector<Call> one = sweepCalls(std::vector<Sample>(500, 150));
    std::vector<Call> two = one;
    two.insert(two.end(), one.begin(), one.end());
    EXPECT_EQ(chart.calls, two);
    EXPECT_FALSE(st.isCapturing());
    EXPECT_EQ(st.sampleIndex(), 0);
}

TEST(SweepEngine, FiveHundredthSampleEndsSweepAndBecomesPrevious)
{
    SweepEngine st = engineWith(50);
    RecordingChart chart;
    std::vector<Sample> samples(499, 100);
    samples.insert(samples.begin(), 60);
    samples.back() = 77; // the 500th
    for (const Sample s : samples)
        st.step(s, chart);
    EXPECT_EQ(chart.calls, sweepCalls(samples));
    EXPECT_EQ(st.previousSample(), 77);
    EXPECT_FALSE(st.isCapturing());

    // 76 is above the level but below the last sample of the sweep: no trigger.
    chart.calls.clear();
    st.step(76, chart);
    EXPECT_TRUE(chart.calls.empty());
    st.step(78, chart);
    EXPECT_EQ(chart.calls, (std::vector<Call> {{'L', 1, 78}}));
}

TEST(SweepEngine, LevelChangeMidSweepTakesEffectAtNextTrigger)
{
    SweepEngine st = engineWith(100);
    RecordingChart chart;
    st.step(150, chart);
    st.setTriggerLevel(255);
    for (int i = 0; i < 499; ++i)
        st.step(150, chart);
    EXPECT_EQ(std::count_if(chart.calls.begin(), chart.calls.end(), [](const Call& c) { return c.op == 'D'; }), 1);
    chart.calls.clear();
    st.step(200, chart);
    EXPECT_TRUE(chart.calls.empty());
}

TEST(SweepEngine, ResetRestoresTheStartValues)
{
    SweepEngine st = engineWith(7, 9);
    RecordingChart chart;
    for (int i = 0; i < 321; ++i)
        st.step(200, chart);
    ASSERT_TRUE(st.isCapturing());
    st.reset();
    EXPECT_EQ(st.triggerLevel(), 128);
    EXPECT_EQ(st.previousSample(), 0);
    EXPECT_FALSE(st.isCapturing());
    EXPECT_EQ(st.sampleIndex(), 0);
}
}

namespace {
// Where the sweeps of a stream start: the 1-based sample that triggered each.
struct ModeCase {
    const char* name;
    TriggerMode mode;
    bool autoRun;
    std::uint8_t level;
    std::vector<Sample> samples; // the first is fed at level 255, so it only becomes the previous sample
    std::vector<std::size_t> starts;
};

class SweepEngineModeTest : public ::testing::TestWithParam<ModeCase> { };

std::vector<Sample> repeat(std::initializer_list<std::pair<std::uint8_t, int>> runs)
{
    std::vector<Sample> v;
    for (const auto& [value, count] : runs)
        v.insert(v.end(), std::size_t(count), value);
    return v;
}

// Feeds samples from the second on; the indices at which a sweep started.
std::vector<std::size_t> sweepStarts(SweepEngine& engine, const std::vector<Sample>& samples)
{
    RecordingChart chart;
    std::vector<std::size_t> starts;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const bool wasIdle = !engine.isCapturing();
        engine.step(samples[i], chart);
        if (wasIdle && engine.isCapturing())
            starts.push_back(i);
    }
    return starts;
}

TEST_P(SweepEngineModeTest, SweepsStartWhereTheModeSays)
{
    const ModeCase& c = GetParam();
    SweepEngine engine = engineWith(c.level, c.samples.front());
    engine.setTriggerMode(c.mode);
    engine.setAutoRun(c.autoRun);
    EXPECT_EQ(sweepStarts(engine, c.samples), c.starts);
}

// A square wave of 400 samples a period, half high: a sweep of 500 that starts
// at a rising edge ends on a high plateau.
const std::vector<Sample> Square = repeat({{20, 1}, {200, 200}, {20, 200}, {200, 200}, {20, 200}, {200, 200}, {20, 200},
    {200, 200}, {20, 200}, {200, 200}, {20, 200}});

INSTANTIATE_TEST_SUITE_P(SweepEngine, SweepEngineModeTest,
    ::testing::Values(
        // The level trigger fires again on the plateau the sweep ended on: the frames alternate.
        ModeCase {"levelOnSquare", TriggerMode::Level, false, 128, Square, {1, 501, 1201, 1701}},
        // The edges fire only at their edge: every sweep starts at the same phase.
        ModeCase {"risingOnSquare", TriggerMode::Rising, false, 128, Square, {1, 801, 1601}},
        ModeCase {"fallingOnSquare", TriggerMode::Falling, false, 128, Square, {201, 1001, 1801}},
        ModeCase {"risingNotAtTheLevelItself", TriggerMode::Rising, false, 100, {50, 100, 100, 101}, {3}},
        ModeCase {"risingFromExactlyTheLevel", TriggerMode::Rising, false, 100, {100, 101}, {1}},
        ModeCase {"risingNotOnEqualSamples", TriggerMode::Rising, false, 100, {150, 150, 150}, {}},
        ModeCase {"fallingNotAtTheLevelItself", TriggerMode::Falling, false, 100, {150, 100, 100, 99}, {3}},
        ModeCase {"fallingFromExactlyTheLevel", TriggerMode::Falling, false, 100, {100, 99}, {1}},
        // After Start the previous sample is 0: a rising edge from it, no falling one.
        ModeCase {"risingFirstSampleAfterStart", TriggerMode::Rising, false, 100, {0, 150}, {1}},
        ModeCase {"fallingFirstSampleAfterStart", TriggerMode::Falling, false, 100, {0, 50}, {}},
        // Auto: a flat signal below the level starts a sweep after 500 idle samples.
        ModeCase {"autoOnFlatBelowTheLevel", TriggerMode::Level, true, 128, repeat({{50, 1502}}), {501, 1501}},
        ModeCase {"autoOnRisingMode", TriggerMode::Rising, true, 128, repeat({{200, 1002}}), {501}},
        // A trigger in time works as without Auto.
        ModeCase {"autoWithATriggerInTime", TriggerMode::Level, true, 128, repeat({{50, 11}, {200, 600}}), {11, 511}}),
    [](const auto& p) { return std::string(p.param.name); });

// Hysteresis against a ripple around the level after a sweep, and holdoff
// after each sweep: where the sweeps start (1-based, as above).
TEST(SweepEngine, HysteresisAndHoldoff)
{
    struct Case {
        const char* name;
        TriggerMode mode;
        bool autoRun;
        std::uint8_t hysteresis;
        std::int32_t holdoff;
        std::vector<Sample> samples; // the first only becomes the previous sample
        std::vector<std::size_t> starts;
    };
    // A sweep from a clean edge, a ripple of one bit around 128 (the level),
    // then the signal beyond the arming threshold and a clean edge again.
    auto rippleAfter = [](std::uint8_t low, std::uint8_t high) {
        std::vector<Sample> v = repeat({{low, 11}, {high, 500}});
        for (int i = 0; i < 20; ++i)
            v.insert(v.end(), {Sample(low < high ? 127 : 129), Sample(low < high ? 129 : 127)});
        const std::vector<Sample> again = repeat({{low, 5}, {high, 500}});
        v.insert(v.end(), again.begin(), again.end());
        return v;
    };
    const Case cases[] = {
        {"rising, no hysteresis: the ripple triggers", TriggerMode::Rising, false, 0, 0, rippleAfter(100, 200),
            {11, 512}},
        {"rising, hysteresis 10: the ripple does not", TriggerMode::Rising, false, 10, 0, rippleAfter(100, 200),
            {11, 556}},
        {"falling, no hysteresis", TriggerMode::Falling, false, 0, 0, rippleAfter(200, 20), {11, 512}},
        {"falling, hysteresis 10", TriggerMode::Falling, false, 10, 0, rippleAfter(200, 20), {11, 556}},
        // The level trigger also fires again on the plateau its sweep ended on.
        {"level, no hysteresis", TriggerMode::Level, false, 0, 0, rippleAfter(100, 200), {11, 512, 1012}},
        {"level, hysteresis 10: armed like a rising one", TriggerMode::Level, false, 10, 0, rippleAfter(100, 200),
            {11, 556}},
        {"holdoff 100 between back-to-back sweeps", TriggerMode::Level, false, 0, 100, repeat({{200, 1501}}),
            {1, 601, 1201}},
        {"holdoff before Auto counts", TriggerMode::Level, true, 0, 100, repeat({{50, 1701}}), {501, 1601}},
    };
    for (const Case& c : cases) {
        SweepEngine engine = engineWith(128, c.samples.front());
        engine.setTriggerMode(c.mode);
        engine.setAutoRun(c.autoRun);
        engine.setHysteresis(c.hysteresis);
        engine.setHoldoff(c.holdoff);
        EXPECT_EQ(sweepStarts(engine, c.samples), c.starts) << c.name;
    }
}

TEST(SweepEngine, SingleShotHoldsUntilStartOrUntilSwitchedOff)
{
    SweepEngine engine = engineWith(128);
    engine.setSingleShot(true);
    RecordingChart chart;
    auto feed = [&](int n) {
        for (int i = 0; i < n; ++i)
            engine.step(200, chart);
    };
    feed(500);
    EXPECT_EQ(engine.sweepCount(), 1u);
    EXPECT_TRUE(engine.isHeld());
    feed(2000); // held: the sweep stays on the screen
    EXPECT_EQ(engine.sweepCount(), 1u);
    EXPECT_FALSE(engine.isCapturing());

    engine.restartCount(); // Start arms for one more
    EXPECT_FALSE(engine.isHeld());
    feed(1500);
    EXPECT_EQ(engine.sweepCount(), 2u);
    EXPECT_TRUE(engine.isHeld());

    engine.setAutoRun(true); // Auto does not get past the hold either
    feed(1500);
    EXPECT_EQ(engine.sweepCount(), 2u);

    engine.setSingleShot(false); // unchecked: running again
    feed(1000);
    EXPECT_EQ(engine.sweepCount(), 4u);

    // Switched on during a sweep: that sweep is the one held.
    feed(100);
    ASSERT_TRUE(engine.isCapturing());
    engine.setSingleShot(true);
    feed(400);
    EXPECT_EQ(engine.sweepCount(), 5u);
    EXPECT_TRUE(engine.isHeld());
}
}

namespace {
// Each finished sweep holds its samples from the trigger on, numbered; after
// a restart (Start) it counts from the restart.
TEST(SweepEngine, EachFinishedSweepHoldsItsOwnSamples)
{
    SweepEngine engine;
    engine.reset();
    RecordingChart chart;
    auto sample = [](int i) { return std::uint8_t(200 + i % 50); };
    for (int i = 0; i < 499; ++i)
        ASSERT_FALSE(engine.step(sample(i), chart));
    ASSERT_TRUE(engine.step(sample(499), chart));
    Sweep first;
    engine.takeSweep(first);
    ASSERT_EQ(first.samples.size(), 500u);
    EXPECT_EQ(first.number, 1u);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(first.samples[std::size_t(i)], sample(i)) << i;

    engine.restartCount(); // idle: a trigger comes within the next 100 samples
    for (int i = 0; i < 100; ++i)
        ASSERT_FALSE(engine.step(sample(i), chart));
    engine.restartCount(); // recording: the sweep starts over from here
    for (int i = 7; i < 506; ++i)
        ASSERT_FALSE(engine.step(sample(i), chart));
    ASSERT_TRUE(engine.step(sample(506), chart));
    Sweep second;
    engine.takeSweep(second);
    EXPECT_EQ(second.number, 2u);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(second.samples[std::size_t(i)], sample(7 + i)) << i;
}

// Sweeps taken into the same value hand their storage back: a few buffers
// serve every sweep.
TEST(SweepEngine, StorageHandedBackIsReused)
{
    SweepEngine engine;
    engine.reset();
    RecordingChart chart;
    Sweep shown;
    std::vector<const Sample*> buffers;
    for (int sweep = 0; sweep < 10; ++sweep) {
        for (int i = 0; i < 500; ++i)
            engine.step(200, chart);
        engine.takeSweep(shown);
        EXPECT_EQ(shown.number, std::uint64_t(sweep + 1));
        if (std::find(buffers.begin(), buffers.end(), shown.samples.data()) == buffers.end())
            buffers.push_back(shown.samples.data());
    }
    EXPECT_LE(buffers.size(), 3u);
}

// Another length and pre-trigger: each sweep is the stream's samples from
// before its trigger on, all of the pre-trigger share: no trigger fires before
// that many samples were seen.
TEST(SweepEngine, LengthAndPreTrigger)
{
    struct Expected {
        std::size_t trigger; // index in the stream
        std::int32_t firstPosition;
    };
    struct Case {
        const char* name;
        TriggerMode mode;
        bool autoRun;
        std::int32_t length;
        int preTrigger;
        std::vector<Sample> samples;
        std::vector<Expected> sweeps; // the finished ones
    };
    const std::vector<Sample> bursts = repeat({{50, 3}, {200, 30}, {50, 40}, {200, 20}});
    const Case cases[] = {
        {"length 10", TriggerMode::Level, false, 10, 0, bursts, {{3, 0}, {13, 0}, {23, 0}, {73, 0}, {83, 0}}},
        // No trigger before five samples were seen; the second sweep's lead-up is the end of the first.
        {"length 20, 25 %: the trigger waits for the lead-up", TriggerMode::Level, false, 20, 25, bursts,
            {{5, 0}, {20, 0}, {73, 0}}},
        {"99 %: the edge with three before it is passed over", TriggerMode::Rising, false, 10, 99, bursts, {{73, 0}}},
        {"Auto counts the length once the lead-up is full", TriggerMode::Level, true, 10, 50, repeat({{50, 40}}),
            {{15, 0}, {30, 0}}},
    };
    for (const Case& c : cases) {
        SweepEngine engine;
        engine.reset();
        engine.setTriggerMode(c.mode);
        engine.setAutoRun(c.autoRun);
        engine.setLength(c.length);
        engine.setPreTrigger(c.preTrigger);
        const std::int32_t before = engine.preTriggerSamples();
        RecordingChart chart;
        std::vector<Expected> sweeps;
        std::size_t trigger = 0;
        for (std::size_t i = 0; i < c.samples.size(); ++i) {
            const bool wasIdle = !engine.isCapturing();
            const bool ended = engine.step(c.samples[i], chart);
            trigger = wasIdle && (engine.isCapturing() || ended) ? i : trigger;
            if (!ended)
                continue;
            Sweep sweep;
            engine.takeSweep(sweep);
            sweeps.push_back({trigger, sweep.firstPosition});
            EXPECT_EQ(sweep.triggerPosition, before) << c.name;
            ASSERT_EQ(sweep.samples.size(), std::size_t(c.length - sweep.firstPosition)) << c.name;
            EXPECT_TRUE(std::equal(sweep.samples.begin(), sweep.samples.end(),
                c.samples.begin() + std::ptrdiff_t(i + 1 - sweep.samples.size())))
                << c.name << ", sweep at " << trigger;
        }
        ASSERT_EQ(sweeps.size(), c.sweeps.size()) << c.name;
        for (std::size_t k = 0; k < sweeps.size(); ++k) {
            EXPECT_EQ(sweeps[k].trigger, c.sweeps[k].trigger) << c.name << ", sweep " << k;
            EXPECT_EQ(sweeps[k].firstPosition, c.sweeps[k].firstPosition) << c.name << ", sweep " << k;
        }
    }
}

// Start forgets the lead-up: the first trigger after it waits until the part
// before the trigger is full of what came since; a sweep under way is
// dropped, and a single shot waits as well.
TEST(SweepEngine, StartForgetsTheLeadUp)
{
    SweepEngine engine;
    engine.reset();
    engine.setLength(100);
    engine.setPreTrigger(50);
    RecordingChart chart;
    for (int i = 0; i < 80; ++i)
        engine.step(50, chart);
    engine.restartCount();
    EXPECT_TRUE(engine.fillsPreTrigger());
    for (int i = 0; i < 20; ++i)
        engine.step(60, chart);
    for (int i = 0; i < 30; ++i) {
        ASSERT_FALSE(engine.step(200, chart));
        ASSERT_FALSE(engine.isCapturing()) << i;
    }
    EXPECT_FALSE(engine.fillsPreTrigger());
    for (int i = 0; i < 49; ++i)
        ASSERT_FALSE(engine.step(200, chart));
    ASSERT_TRUE(engine.step(200, chart));
    Sweep sweep;
    engine.takeSweep(sweep);
    EXPECT_EQ(sweep.firstPosition, 0);
    EXPECT_EQ(sweep.samples, repeat({{60, 20}, {200, 80}}));

    engine.setSingleShot(true);
    for (int i = 0; i < 10; ++i)
        engine.step(200, chart);
    ASSERT_TRUE(engine.isCapturing());
    engine.restartCount();
    EXPECT_FALSE(engine.isCapturing());
    std::vector<Sample> rising;
    for (int i = 0; i < 50; ++i) {
        rising.push_back(std::uint8_t(100 + i)); // above the level from 129 on
        ASSERT_FALSE(engine.step(rising.back(), chart));
        ASSERT_FALSE(engine.isCapturing()) << i;
    }
    for (int i = 0; i < 49; ++i)
        ASSERT_FALSE(engine.step(200, chart));
    ASSERT_TRUE(engine.step(200, chart));
    engine.takeSweep(sweep);
    rising.insert(rising.end(), 50, 200);
    EXPECT_EQ(sweep.samples, rising);
    EXPECT_TRUE(engine.isHeld());
}

// Roll: no trigger; each picture is the latest samples, oldest first, the
// newest at the right end; nothing new, no picture.
TEST(SweepEngine, RollShowsTheLatestSamples)
{
    SweepEngine engine;
    engine.reset();
    engine.setLength(10);
    engine.setRoll(true);
    RecordingChart chart;
    Sweep picture;
    picture.samples.assign(50, 0); // storage of an earlier, longer sweep
    EXPECT_FALSE(engine.takeRoll(picture));
    for (std::uint8_t s = 1; s <= 3; ++s)
        EXPECT_FALSE(engine.step(std::uint8_t(200 + s), chart));
    ASSERT_TRUE(engine.takeRoll(picture));
    EXPECT_EQ(picture.samples, (std::vector<Sample> {201, 202, 203}));
    EXPECT_EQ(picture.firstPosition, 7);
    EXPECT_EQ(picture.triggerPosition, Sweep::NoTrigger);
    EXPECT_FALSE(engine.takeRoll(picture));
    for (int s = 4; s <= 25; ++s)
        engine.step(std::uint8_t(200 + s), chart);
    ASSERT_TRUE(engine.takeRoll(picture));
    EXPECT_EQ(picture.samples, (std::vector<Sample> {216, 217, 218, 219, 220, 221, 222, 223, 224, 225}));
    EXPECT_EQ(picture.firstPosition, 0);
    EXPECT_EQ(engine.triggerCount(), 0u);
    EXPECT_TRUE(chart.calls.empty());
    // Start goes on from the frozen picture.
    engine.restartCount();
    engine.step(226, chart);
    ASSERT_TRUE(engine.takeRoll(picture));
    EXPECT_EQ(picture.samples, (std::vector<Sample> {217, 218, 219, 220, 221, 222, 223, 224, 225, 226}));

    // Off again, the trigger works as before; a length change drops a sweep under way.
    engine.setRoll(false);
    engine.step(250, chart);
    EXPECT_TRUE(engine.isCapturing());
    EXPECT_FALSE(engine.takeRoll(picture));
    engine.setLength(20);
    EXPECT_FALSE(engine.isCapturing());
}

// One rule for where a sample is: each sample is where the sweep says it is
// drawn, and time 0 is the trigger sample's (in roll the newest sample's),
// checked at a pulse edge where a shift by one sample shows. The designed
// drawing's positions are the engine's own line segments.
TEST(SweepEngine, EverySampleIsWhereTheSweepSaysItIsDrawn)
{
    struct Case {
        const char* name;
        std::int32_t length;
        int preTrigger;
        bool roll;
        std::int32_t timeZero;
    };
    const Case cases[] = {
        {"designed", SweepEngine::DefaultLength, 0, false, 1},
        {"long", 2000, 0, false, 0},
        {"pre-trigger", 100, 30, false, 30},
        {"roll", 100, 0, true, 99},
    };
    for (const Case& c : cases) {
        SweepEngine engine;
        engine.reset();
        engine.setLength(c.length);
        engine.setPreTrigger(c.preTrigger);
        engine.setRoll(c.roll);
        RecordingChart chart;
        // Low, then a pulse of 7 samples at 200 that fires the trigger, then low.
        std::vector<Sample> stream(std::size_t(c.length), 20);
        stream.insert(stream.end(), 7, 200);
        stream.insert(stream.end(), std::size_t(c.length), 20);
        Sweep sweep;
        bool ended = false;
        for (std::size_t i = 0; i < stream.size() && !ended; ++i) {
            ended = engine.step(stream[i], chart);
            // In roll, the picture with the pulse's first sample as its newest.
            if (c.roll && i == std::size_t(c.length)) {
                ASSERT_TRUE(engine.takeRoll(sweep)) << c.name;
            }
        }
        if (!c.roll) {
            ASSERT_TRUE(ended) << c.name;
            engine.takeSweep(sweep);
        }
        EXPECT_EQ(sweep.timeZero(), c.timeZero) << c.name;
        EXPECT_EQ(engine.timeZero(), c.timeZero) << c.name;
        EXPECT_EQ(sweep.sampleAt(sweep.timeZero()), std::optional<std::uint8_t>(200)) << c.name;
        const std::optional<std::uint8_t> before = sweep.sampleAt(sweep.timeZero() - 1);
        EXPECT_EQ(before, c.preTrigger > 0 || c.roll ? std::optional<std::uint8_t>(20) : std::nullopt) << c.name;
        if (!c.roll) {
            EXPECT_EQ(sweep.sampleAt(sweep.timeZero() + 6), std::optional<std::uint8_t>(200)) << c.name;
            EXPECT_EQ(sweep.sampleAt(sweep.timeZero() + 7), std::optional<std::uint8_t>(20)) << c.name;
        }
        EXPECT_FALSE(sweep.sampleAt(c.length + 1)) << c.name;
        // Where the engine draws the sweep itself, its lines lie where the sweep says.
        if (engine.hasDesignedShape()) {
            for (const Call& call : chart.calls) {
                if (call.op == 'L') {
                    EXPECT_EQ(sweep.sampleAt(call.x), std::optional<std::uint8_t>(std::uint8_t(call.y))) << c.name;
                }
            }
        }
    }
}
}

// Two channels: A a pulse from sample 100, B the same pulse 37 samples later.
// Whichever channel is the source, its rising edge starts the sweep, and the
// sweep (finished, filling or rolled) holds both channels sample by sample.
TEST(SweepEngine, TwoChannelsTriggerOnTheirSourceAndKeepBoth)
{
    auto a = [](std::size_t i) { return std::uint8_t(i >= 100 && i < 300 ? 200 : 20 + i % 7); };
    auto b = [&a](std::size_t i) { return std::uint8_t(i >= 37 ? a(i - 37) : 20); };
    // A channel beside them, which only the trigger takes here.
    auto beside = [&a](std::size_t i) { return std::uint8_t(i >= 61 ? a(i - 61) : 20); };
    struct Case {
        const char* name;
        std::size_t source; // A, B, C
        int preTrigger;
        TriggerMode mode;
        std::size_t triggerSample;
    };
    const Case cases[] = {
        {"source A, plain", 0, 0, TriggerMode::Level, 100},
        {"source B, plain", 1, 0, TriggerMode::Level, 137},
        {"source B, rising, pre-trigger 20 %", 1, 20, TriggerMode::Rising, 137},
        {"source A, falling", 0, 0, TriggerMode::Falling, 300},
        {"source C beside them, rising, pre-trigger 10 %", 2, 10, TriggerMode::Rising, 161},
    };
    std::set<std::uint64_t> keys;
    for (const Case& c : cases) {
        SweepEngine engine;
        engine.reset();
        engine.setLength(100);
        engine.setTwoChannels(true);
        engine.setTriggerChannel(c.source);
        engine.setTriggerMode(c.mode);
        engine.setPreTrigger(c.preTrigger);
        if (c.mode == TriggerMode::Rising)
            keys.insert(engine.settingsKey().packed);
        NoChart none;
        Sweep sweep, filling;
        std::size_t ended = 0;
        for (std::size_t i = 0; i < 1000 && ended == 0; ++i) {
            if (c.source > 1 ? engine.step(a(i), b(i), beside(i), none) : engine.step(a(i), b(i), none)) {
                ended = i;
            } else if (i == c.triggerSample + 10) {
                ASSERT_TRUE(engine.takeFilling(filling)) << c.name;
            }
        }
        ASSERT_NE(ended, 0u) << c.name;
        engine.takeSweep(sweep);
        ASSERT_EQ(sweep.samples.size(), 100u) << c.name;
        ASSERT_EQ(sweep.samplesB.size(), 100u) << c.name;
        const std::size_t first = c.triggerSample - std::size_t(c.preTrigger);
        EXPECT_EQ(ended, first + 99) << c.name;
        for (std::size_t k = 0; k < 100; ++k) {
            EXPECT_EQ(sweep.samples[k], a(first + k)) << c.name << " A at " << k;
            EXPECT_EQ(sweep.samplesB[k], b(first + k)) << c.name << " B at " << k;
        }
        ASSERT_EQ(filling.samplesB.size(), filling.samples.size()) << c.name;
        EXPECT_TRUE(std::equal(filling.samplesB.begin(), filling.samplesB.end(), sweep.samplesB.begin())) << c.name;
    }
    EXPECT_EQ(keys.size(), 2u) << "a trigger on C takes other sweeps than one on B";
}

TEST(SweepEngine, TwoChannelsRollAndBackToOne)
{
    SweepEngine engine;
    engine.reset();
    engine.setLength(10);
    engine.setTwoChannels(true);
    engine.setRoll(true);
    NoChart none;
    for (int i = 0; i < 25; ++i)
        engine.step(std::uint8_t(i), std::uint8_t(100 + i), none);
    Sweep picture;
    ASSERT_TRUE(engine.takeRoll(picture));
    EXPECT_EQ(picture.samples, (std::vector<Sample> {15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
    EXPECT_EQ(picture.samplesB, (std::vector<Sample> {115, 116, 117, 118, 119, 120, 121, 122, 123, 124}));

    // One channel again: sweeps carry no B, also in storage that held one.
    engine.setRoll(false);
    engine.setTwoChannels(false);
    bool ended = false;
    for (int i = 0; i < 20 && !ended; ++i)
        ended = engine.step(200, none);
    ASSERT_TRUE(ended);
    engine.takeSweep(picture);
    EXPECT_EQ(picture.samples.size(), 10u);
    EXPECT_FALSE(picture.hasB());
}
