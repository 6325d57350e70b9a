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

    template <class Chart>
    void step(std::uint8_t s, Chart& chart)
    {
        if (s > level && s >= previous && !capturing) {
            capturing = true;
            recorded = 0;
        }
        if (capturing) {
            ++recorded;
            chart.lineTo(double(recorded), double(s));
        }
        if (recorded >= SweepLength) {
            chart.drawNew();
            recorded = 0;
            capturing = false;
            chart.clear();
            chart.moveTo(0.0, double(s));
        }
        if (!capturing)
            previous = s;
    }

private:
    std::uint8_t level = 0;
    std::uint8_t previous = 0;
    bool capturing = false;
    std::int32_t recorded = 0;
};
