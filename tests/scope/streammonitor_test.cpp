// The status line's rules over plain figures: rates, the backlog at Start,
// the trigger's states, the pairing hint, losses since Start and the loss mark.
#include "scope/streammonitor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A monitor fed as the status line feeds it: a tick every 250 ms, the
// engine stepped with the samples of each arrival.
struct Stream {
    StreamMonitor monitor;
    SweepEngine engine;
    NoChart chart;
    std::int64_t now = 0;
    std::optional<DriverLosses> driver;

    Stream()
    {
        engine.reset();
        monitor.connectionChanged(true, now, driver);
        tick();
    }
    void tick() { monitor.tick(now, {engine.sweepCount(), engine.triggerCount(), engine.takeIdleRange()}, driver); }
    // pairs (sample, filler) arriving in one block, then the next tick.
    void arrive(const std::vector<std::pair<std::uint8_t, std::uint8_t>>& pairs)
    {
        std::vector<std::uint8_t> bytes;
        for (const auto& [sample, filler] : pairs) {
            bytes.push_back(sample);
            bytes.push_back(filler);
            if (engine.twoChannels())
                engine.step(sample, filler, chart);
            else
                engine.step(sample, chart);
        }
        monitor.bytesReceived(bytes.data(), bytes.size(), 0);
        now += StreamMonitor::TickMs;
        tick();
    }
    StreamMonitor::Figures figures() const { return monitor.figures(now, true, engine); }
};

std::vector<std::pair<std::uint8_t, std::uint8_t>> pairs(
    int n, std::uint8_t (*sample)(int), std::uint8_t (*filler)(int))
{
    std::vector<std::pair<std::uint8_t, std::uint8_t>> p;
    p.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        p.emplace_back(sample(i), filler(i));
    return p;
}

TEST(StreamMonitor, RatesCountFromTheFirstTickAfterStart)
{
    Stream s;
    // 8 KiB waited in the driver at Start and arrives at once.
    s.arrive(pairs(
        4096, [](int) -> std::uint8_t { return 20; }, [](int) -> std::uint8_t { return 0; }));
    for (int i = 0; i < 8; ++i) // then 1000 samples a second
        s.arrive(pairs(
            250, [](int) -> std::uint8_t { return 20; }, [](int) -> std::uint8_t { return 0; }));
    const auto f = s.figures();
    EXPECT_TRUE(f.flow.dataInLastSecond);
    EXPECT_DOUBLE_EQ(f.flow.bytesPerSecond, 2000);
    ASSERT_TRUE(s.monitor.samplesPerSecond());
    EXPECT_DOUBLE_EQ(*s.monitor.samplesPerSecond(), 1000);
}

// Sweeps slower than one a second read their own pace, not 0 or 1 by the
// second they fall in; once they stop coming, the pace goes.
TEST(StreamMonitor, ASlowSweepsPaceIsItsOwn)
{
    Stream s;
    s.engine.setLength(1750); // 3.5 s of 500 samples a second
    const auto square = [](int i) -> std::uint8_t { return i % 1750 < 10 ? 20 : 200; };
    int index = 0;
    std::vector<double> paces;
    for (int tick = 0; tick < 60; ++tick) {
        std::vector<std::pair<std::uint8_t, std::uint8_t>> block;
        for (int i = 0; i < 125; ++i, ++index)
            block.emplace_back(square(index), 0);
        s.arrive(block);
        if (tick >= 32)
            paces.push_back(s.figures().flow.sweepsPerSecond);
    }
    for (const double pace : paces)
        EXPECT_NEAR(pace, 1 / 3.5, 0.03);
    for (int tick = 0; tick < 24; ++tick) // silence, the port open: 6 s without a sweep
        s.arrive({});
    EXPECT_EQ(s.figures().flow.sweepsPerSecond, 0);
}

// Twelve ticks of crossing pairs: what a pairs stream says, however long.
TriggerState stateAfterTwelveTicks(const std::vector<std::pair<std::uint8_t, std::uint8_t>>& each)
{
    Stream s;
    for (int i = 0; i < 12; ++i)
        s.arrive(each);
    return s.figures().trigger.state;
}

TEST(StreamMonitor, TriggerStates)
{
    using Pairs = std::vector<std::pair<std::uint8_t, std::uint8_t>>;
    struct Case {
        const char* name;
        Pairs each; // what arrives in each of six ticks
        bool singleShot; // held once a sweep is shown
        TriggerState state;
        int low, high; // the signal's span while waiting
    };
    const auto below = pairs(
        250, [](int i) -> std::uint8_t { return std::uint8_t(12 + i % 107); }, [](int) -> std::uint8_t { return 0; });
    const auto crossing = pairs(
        250, [](int i) -> std::uint8_t { return std::uint8_t(i % 2 ? 200 : 10); },
        [](int) -> std::uint8_t { return 0; });
    const auto swapped = pairs(
        250, [](int) -> std::uint8_t { return 10; }, [](int i) -> std::uint8_t { return std::uint8_t(i * 7); });
    const Case cases[] = {
        {"nothing arrives", {}, false, TriggerState::NoData, 0, 0},
        {"flows below the level", below, false, TriggerState::Waiting, 12, 118},
        {"crosses the level", crossing, false, TriggerState::Triggered, 0, 0},
        {"single shot shown", crossing, true, TriggerState::Held, 0, 0},
        {"samples constant, fillers vary", swapped, false, TriggerState::Swapped, 0, 0},
    };
    for (const Case& c : cases) {
        Stream s;
        s.engine.setSingleShot(c.singleShot);
        for (int i = 0; i < 6; ++i)
            s.arrive(c.each);
        const TriggerFigures t = s.figures().trigger;
        EXPECT_EQ(t.state, c.state) << c.name;
        EXPECT_EQ(t.signalLow, c.low) << c.name;
        EXPECT_EQ(t.signalHigh, c.high) << c.name;
        EXPECT_EQ(s.monitor.figures(s.now, false, s.engine).trigger.state, TriggerState::Closed) << c.name;
    }
    // A pre-trigger not yet full: no trigger fires, though the signal crosses.
    Stream filling;
    filling.engine.setLength(100000);
    filling.engine.setPreTrigger(50);
    for (int i = 0; i < 6; ++i)
        filling.arrive(crossing);
    EXPECT_EQ(filling.figures().trigger.state, TriggerState::Filling);
    // With two channels the second byte is a signal of its own: no swap hint.
    Stream two;
    two.engine.setTwoChannels(true);
    for (int i = 0; i < 6; ++i)
        two.arrive(swapped);
    EXPECT_EQ(two.figures().trigger.state, TriggerState::Waiting);
    // A sketch that prints its readings: text lines, read as pairs, say so
    // once they have come for two seconds, and not before.
    std::string lines;
    for (int i = 0; lines.size() < 500; ++i)
        lines += std::to_string(100 + i * 37 % 900) + "\r\n";
    Pairs text;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
        text.emplace_back(std::uint8_t(lines[i]), std::uint8_t(lines[i + 1]));
    Stream printing;
    for (int i = 0; i < 8; ++i)
        printing.arrive(text);
    EXPECT_NE(printing.figures().trigger.state, TriggerState::TextLines);
    for (int i = 0; i < 2; ++i)
        printing.arrive(text);
    EXPECT_EQ(printing.figures().trigger.state, TriggerState::TextLines);
    EXPECT_EQ(stateAfterTwelveTicks(crossing), TriggerState::Triggered);
}

TEST(StreamMonitor, LossesCountFromStartAndStayWhenTheDriverIsSilent)
{
    Stream s;
    s.driver = DriverLosses {5, 1, 0};
    s.monitor.connectionChanged(true, s.now, s.driver);
    s.tick();
    EXPECT_EQ(s.figures().flow.losses.total(), 0u);
    s.driver = DriverLosses {8, 1, 2};
    s.arrive({});
    const DriverLosses grown = s.figures().flow.losses;
    EXPECT_EQ(grown.overruns, 3u);
    EXPECT_EQ(grown.frameErrors, 0u);
    EXPECT_EQ(grown.parityErrors, 2u);
    s.driver.reset(); // a tick where the counters could not be read
    s.arrive({});
    EXPECT_EQ(s.figures().flow.losses.total(), 5u);
    EXPECT_TRUE(s.monitor.newSweepIsLossy(SweepEngine::DefaultLength));
}

TEST(StreamMonitor, ASweepIsMarkedWhenTheCountGrewWhileItCanHaveBeenRecording)
{
    // Refreshes every 250 ms; at 5000 samples a second a sweep takes 100 ms.
    struct Case {
        const char* name;
        std::vector<LossCount> counts;
        std::optional<double> rate;
        bool marked;
    };
    const Case cases[] = {
        {"none", {{0, 0}, {250, 0}, {500, 0}}, 5000, false},
        {"grew in the sweep's tick", {{0, 0}, {250, 0}, {500, 2}}, 5000, true},
        {"grew before the sweep began", {{0, 0}, {250, 2}, {500, 2}, {750, 2}}, 5000, false},
        {"grew in the tick the sweep may have begun in", {{0, 0}, {250, 0}, {500, 2}, {750, 2}}, 5000, true},
        {"slow sweep reaches back further", {{0, 0}, {250, 2}, {500, 2}, {750, 2}}, 1000, true},
        {"no rate known yet", {{0, 3}}, std::nullopt, true},
        {"nothing yet", {}, 5000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lostWhileRecording(c.counts, c.rate, SweepEngine::DefaultLength), c.marked) << c.name;
}

}
