#pragma once
// The trigger and sweep engine: one sample per packet. Idle, it waits for the
// trigger; then it records SweepLength samples, each as a line segment for the
// chart and into the Sweep that step() hands over at the last one, when the
// chart shows it. The trigger is by default a sample above the level
// that is not below the previous idle sample; the edge modes, Auto (free run),
// single shot, hysteresis and holdoff are options beside it.
// Chart is anything with clear(), moveTo(x, y), lineTo(x, y) and drawNew().
#include "scope/sweep.h"

#include <chrono>
#include <cstdint>
#include <utility>

enum class TriggerMode : std::uint8_t {
    Level, // above the level and not below the previous sample
    Rising, // previous <= level < sample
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
        m_sampleIndex = 0;
        m_previousSample = 0;
        m_triggerLevel = StartLevel;
        m_capturing = false;
        m_idleSamples = 0;
        m_holdoffLeft = 0;
        m_armed = false;
    }

    std::uint8_t triggerLevel() const { return m_triggerLevel; }
    // Takes effect at the next trigger test; a sweep under way goes on.
    void setTriggerLevel(std::uint8_t value) { m_triggerLevel = value; }
    TriggerMode triggerMode() const { return m_triggerMode; }
    // Takes effect at the next trigger test, like a level change.
    void setTriggerMode(TriggerMode value)
    {
        m_triggerMode = value;
        m_armed = false;
        updatePlainLevel();
    }
    // Noise reject, in bits: a rising or level trigger arms only once the
    // signal has been at or below level - hysteresis, a falling one at or
    // above level + hysteresis, and fires once per arming. 0: as without.
    static constexpr std::uint8_t MaxHysteresis = 127;
    std::uint8_t hysteresis() const { return m_hysteresis; }
    void setHysteresis(int bits)
    {
        m_hysteresis = static_cast<std::uint8_t>(bits < 0 ? 0 : bits > MaxHysteresis ? MaxHysteresis : bits);
        m_armed = false;
        updatePlainLevel();
    }
    // After a sweep ends, no trigger fires (and Auto does not count) for this
    // many samples.
    static constexpr std::int32_t MaxHoldoff = 1000000;
    std::int32_t holdoff() const { return m_holdoff; }
    void setHoldoff(std::int32_t samples)
    {
        m_holdoff = samples < 0 ? 0 : samples > MaxHoldoff ? MaxHoldoff : samples;
        updatePlainLevel();
    }
    // Free run: after SweepLength idle samples without a trigger since the
    // last sweep ended (or since Start), the next sample starts a sweep anyway.
    bool autoRun() const { return m_autoRun; }
    void setAutoRun(bool on)
    {
        m_autoRun = on;
        updatePlainLevel();
    }
    // Single shot: once a sweep has been shown, no trigger fires until Start
    // arms again; switching it off resumes at once.
    bool singleShot() const { return m_singleShot; }
    void setSingleShot(bool on)
    {
        m_singleShot = on;
        m_held = false;
        updatePlainLevel();
    }
    // A single shot's sweep has been shown and the engine waits for Start.
    bool isHeld() const { return m_held; }

    // The sample of the latest packet that left the engine idle.
    std::uint8_t previousSample() const { return m_previousSample; }
    bool isCapturing() const { return m_capturing; }
    // Samples recorded in this sweep: the x of the latest segment.
    std::int32_t sampleIndex() const { return m_sampleIndex; }
    // Start: counts the sweep under way from its start again, and arms a
    // single shot for one more sweep.
    void restartCount()
    {
        m_sampleIndex = 0;
        m_idleSamples = 0;
        m_held = false;
        updatePlainLevel();
    }

    // Counters for the status line, read a few times a second; they only grow.
    std::uint64_t triggerCount() const { return m_triggerCount; }
    std::uint64_t sweepCount() const { return m_sweepCount; }
    // The lowest and highest idle sample since the last call; low > high when none.
    struct SampleRange {
        std::uint8_t low = 255;
        std::uint8_t high = 0;
        bool empty() const { return low > high; }
    };
    SampleRange takeIdleRange()
    {
        const SampleRange seen = m_idleRange;
        m_idleRange = {};
        return seen;
    }

    // Takes one sample; true when it ended a sweep, which takeSweep() then holds.
    template <class Chart>
    bool step(std::uint8_t s, Chart& chart)
    {
        if (!m_capturing && (m_plainLevel ? s > m_triggerLevel && s >= m_previousSample : fires(s))) {
            m_capturing = true;
            m_sampleIndex = 0;
            ++m_triggerCount;
            m_recording.resize(SweepLength);
        }
        if (m_capturing) {
            m_recording.data()[m_sampleIndex] = s;
            ++m_sampleIndex;
            chart.lineTo(double(m_sampleIndex), double(s));
        }
        const bool ended = m_sampleIndex >= SweepLength;
        if (ended) {
            chart.drawNew();
            ++m_sweepCount;
            // The finished sweep's storage is taken over for the next one:
            // no allocation per sweep once the owner hands storage back.
            std::swap(m_finished.samples, m_recording);
            m_finished.number = m_sweepCount;
            m_finished.ended = std::chrono::steady_clock::now();
            m_finished.lossy = false;
            m_sampleIndex = 0;
            m_capturing = false;
            m_idleSamples = 0;
            m_held = m_singleShot;
            m_holdoffLeft = m_holdoff;
            updatePlainLevel();
            chart.clear();
            chart.moveTo(0.0, double(s));
        }
        if (!m_capturing) {
            m_previousSample = s;
            m_idleRange.low = s < m_idleRange.low ? s : m_idleRange.low;
            m_idleRange.high = s > m_idleRange.high ? s : m_idleRange.high;
        }
        return ended;
    }

    // The sweep that the latest step() returning true ended, into sweep,
    // whose storage the engine keeps for a later sweep.
    void takeSweep(Sweep& sweep) { std::swap(sweep, m_finished); }

private:
    // The trigger as at start, with nothing beside it: the test of most samples.
    void updatePlainLevel()
    {
        m_plainLevel
            = m_triggerMode == TriggerMode::Level && !m_autoRun && !m_held && m_hysteresis == 0 && m_holdoff == 0;
    }
    // Hysteresis: whether s arms the trigger. No sample both arms and fires.
    bool arms(std::uint8_t s) const
    {
        const int level = m_triggerLevel;
        return m_triggerMode == TriggerMode::Falling ? s >= level + m_hysteresis : s <= level - m_hysteresis;
    }
    // The trigger test of an idle sample, against the previous idle sample.
    bool fires(std::uint8_t s)
    {
        if (m_held)
            return false;
        if (m_hysteresis > 0 && arms(s))
            m_armed = true;
        if (m_holdoffLeft > 0) {
            --m_holdoffLeft;
            return false;
        }
        bool edge;
        switch (m_triggerMode) {
        case TriggerMode::Rising: edge = m_previousSample <= m_triggerLevel && s > m_triggerLevel; break;
        case TriggerMode::Falling: edge = m_previousSample >= m_triggerLevel && s < m_triggerLevel; break;
        default: edge = s > m_triggerLevel && s >= m_previousSample; break;
        }
        if (m_hysteresis > 0)
            edge = edge && m_armed;
        // Auto counts the idle samples; the one after SweepLength of them starts a sweep.
        const bool fire = edge || (m_autoRun && ++m_idleSamples > SweepLength);
        if (fire)
            m_armed = false;
        return fire;
    }

    std::uint8_t m_triggerLevel = 0;
    std::uint8_t m_previousSample = 0;
    bool m_capturing = false;
    bool m_plainLevel = true;
    TriggerMode m_triggerMode = TriggerMode::Level;
    bool m_autoRun = false;
    bool m_singleShot = false;
    bool m_held = false;
    std::uint8_t m_hysteresis = 0;
    bool m_armed = false; // hysteresis: the signal has been beyond the arming threshold
    std::int32_t m_holdoff = 0;
    std::int32_t m_holdoffLeft = 0; // samples still held off since the last sweep ended
    std::int32_t m_sampleIndex = 0;
    std::int32_t m_idleSamples = 0;
    std::uint64_t m_triggerCount = 0;
    std::uint64_t m_sweepCount = 0;
    SampleRange m_idleRange;
    std::vector<std::uint8_t> m_recording; // the sweep under way, SweepLength long
    Sweep m_finished;
};
