#pragma once
// The trigger and sweep engine: one sample per packet, a trigger when a sample
// is above the trigger level and not below the previous idle sample, then
// SweepLength samples recorded as line segments, shown at the last one.
// Chart is anything with clear(), moveTo(x, y), lineTo(x, y) and drawNew().
#include <cstdint>

class SweepEngine {
public:
    static constexpr std::int32_t SweepLength = 500;

    // The start values: level 128, idle, nothing recorded.
    void reset()
    {
        recorded = 0;
        previous = 0;
        level = 128;
        capturing = false;
    }

    std::uint8_t triggerLevel() const { return level; }
    // Takes effect at the next trigger test; a sweep under way goes on.
    void setTriggerLevel(std::uint8_t value) { level = value; }
    // The sample of the latest packet that left the engine idle.
    std::uint8_t previousSample() const { return previous; }
    bool isCapturing() const { return capturing; }
    // Samples recorded in this sweep: the x of the latest segment.
    std::int32_t sampleIndex() const { return recorded; }
    // Counts the sweep under way from its start again.
    void restartCount() { recorded = 0; }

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

    template <class Chart>
    void step(std::uint8_t s, Chart& chart)
    {
        if (s > level && s >= previous && !capturing) {
            capturing = true;
            recorded = 0;
            ++triggers;
        }
        if (capturing) {
            ++recorded;
            chart.lineTo(double(recorded), double(s));
        }
        if (recorded >= SweepLength) {
            chart.drawNew();
            ++sweeps;
            recorded = 0;
            capturing = false;
            chart.clear();
            chart.moveTo(0.0, double(s));
        }
        if (!capturing) {
            previous = s;
            idleRange.low = s < idleRange.low ? s : idleRange.low;
            idleRange.high = s > idleRange.high ? s : idleRange.high;
        }
    }

private:
    std::uint8_t level = 0;
    std::uint8_t previous = 0;
    bool capturing = false;
    std::int32_t recorded = 0;
    std::uint64_t triggers = 0;
    std::uint64_t sweeps = 0;
    SampleRange idleRange;
};
