#pragma once
// The trigger and sweep engine: one sample per packet. Idle, it waits for the
// trigger; then it records SweepLength samples, each as a line segment for the
// chart and into the Sweep that step() hands over at the last one, when the
// chart shows it. The trigger is by default a sample above the level
// that is not below the previous idle sample; the edge modes, Auto (free run)
// and single shot are options beside it.
// Chart is anything with clear(), moveTo(x, y), lineTo(x, y) and drawNew().
#include "scope/sweep.h"

#include <chrono>
#include <cstdint>
#include <utility>

enum class TriggerMode : std::uint8_t {
    Level,   // above the level and not below the previous sample
    Rising,  // previous <= level < sample
    Falling, // previous >= level > sample
};

class SweepEngine {
public:
    static constexpr std::int32_t SweepLength = 500;
    static constexpr std::uint8_t StartLevel = 128;

    // The start values: level StartLevel, idle, nothing recorded. The mode, Auto and
    // single shot are the user's settings and stay.
    void reset()
    {
        recorded = 0;
        previous = 0;
        level = StartLevel;
        capturing = false;
        idleSamples = 0;
    }

    std::uint8_t triggerLevel() const { return level; }
    // Takes effect at the next trigger test; a sweep under way goes on.
    void setTriggerLevel(std::uint8_t value) { level = value; }
    TriggerMode triggerMode() const { return mode; }
    // Takes effect at the next trigger test, like a level change.
    void setTriggerMode(TriggerMode value)
    {
        mode = value;
        updatePlainLevel();
    }
    // Free run: after SweepLength idle samples without a trigger since the
    // last sweep ended (or since Start), the next sample starts a sweep anyway.
    bool autoRun() const { return freeRun; }
    void setAutoRun(bool on)
    {
        freeRun = on;
        updatePlainLevel();
    }
    // Single shot: once a sweep has been shown, no trigger fires until Start
    // arms again; switching it off resumes at once.
    bool singleShot() const { return single; }
    void setSingleShot(bool on)
    {
        single = on;
        held = false;
        updatePlainLevel();
    }
    // A single shot's sweep has been shown and the engine waits for Start.
    bool isHeld() const { return held; }

    // The sample of the latest packet that left the engine idle.
    std::uint8_t previousSample() const { return previous; }
    bool isCapturing() const { return capturing; }
    // Samples recorded in this sweep: the x of the latest segment.
    std::int32_t sampleIndex() const { return recorded; }
    // Start: counts the sweep under way from its start again, and arms a
    // single shot for one more sweep.
    void restartCount()
    {
        recorded = 0;
        idleSamples = 0;
        held = false;
        updatePlainLevel();
    }

    // Counters for the status line, read a few times a second; they only grow.
    std::uint64_t triggerCount() const { return triggers; }
    std::uint64_t sweepCount() const { return sweeps; }
    // The lowest and highest idle sample since the last call; low > high when none.
    struct SampleRange {
        std::uint8_t low = 255;
        std::uint8_t high = 0;
        bool empty() const { return low > high; }
    };
    SampleRange takeIdleRange()
    {
        const SampleRange seen = idleRange;
        idleRange = {};
        return seen;
    }

    // Takes one sample; true when it ended a sweep, which takeSweep() then holds.
    template <class Chart>
    bool step(std::uint8_t s, Chart& chart)
    {
        if (!capturing && (plainLevel ? s > level && s >= previous : fires(s))) {
            capturing = true;
            recorded = 0;
            ++triggers;
            recording.resize(SweepLength);
        }
        if (capturing) {
            recording[static_cast<std::size_t>(recorded)] = s;
            ++recorded;
            chart.lineTo(double(recorded), double(s));
        }
        const bool ended = recorded >= SweepLength;
        if (ended) {
            chart.drawNew();
            ++sweeps;
            finished.samples = std::move(recording);
            recording = {};
            finished.number = sweeps;
            finished.ended = std::chrono::steady_clock::now();
            finished.lossy = false;
            recorded = 0;
            capturing = false;
            idleSamples = 0;
            held = single;
            updatePlainLevel();
            chart.clear();
            chart.moveTo(0.0, double(s));
        }
        if (!capturing) {
            previous = s;
            idleRange.low = s < idleRange.low ? s : idleRange.low;
            idleRange.high = s > idleRange.high ? s : idleRange.high;
        }
        return ended;
    }

    // The sweep that the latest step() returning true ended, moved out.
    Sweep takeSweep() { return std::move(finished); }

private:
    // The trigger as at start, with nothing beside it: the test of most samples.
    void updatePlainLevel() { plainLevel = mode == TriggerMode::Level && !freeRun && !held; }
    // The trigger test of an idle sample, against the previous idle sample.
    bool fires(std::uint8_t s)
    {
        if (held)
            return false;
        bool edge;
        switch (mode) {
        case TriggerMode::Rising: edge = previous <= level && s > level; break;
        case TriggerMode::Falling: edge = previous >= level && s < level; break;
        default: edge = s > level && s >= previous; break;
        }
        // Auto counts the idle samples; the one after SweepLength of them starts a sweep.
        return edge || (freeRun && ++idleSamples > SweepLength);
    }

    std::uint8_t level = 0;
    std::uint8_t previous = 0;
    bool capturing = false;
    bool plainLevel = true;
    TriggerMode mode = TriggerMode::Level;
    bool freeRun = false;
    bool single = false;
    bool held = false;
    std::int32_t recorded = 0;
    std::int32_t idleSamples = 0;
    std::uint64_t triggers = 0;
    std::uint64_t sweeps = 0;
    SampleRange idleRange;
    std::vector<std::uint8_t> recording; // the sweep under way, SweepLength long
    Sweep finished;
};
