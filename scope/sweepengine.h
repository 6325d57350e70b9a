#pragma once
// The trigger and sweep engine: one sample per packet. Idle, it waits for the
// trigger; then it records length() samples, each as a line segment for the
// chart and into the Sweep that step() hands over at the last one, when the
// chart shows it. The trigger is by default a sample above the level
// that is not below the previous idle sample; the edge modes, Auto (free run),
// single shot, hysteresis, holdoff, another length, pre-trigger and roll are
// options beside it. With two channels each packet brings a sample of A and
// of B; the trigger tests its source's, and a sweep holds both.
// Chart is anything with clear(), moveTo(x, y), lineTo(x, y) and drawNew().
#include "scope/sweep.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

enum class TriggerMode : std::uint8_t {
    Level, // above the level and not below the previous sample
    Rising, // previous <= level < sample
    Falling, // previous >= level > sample
};

// A chart that draws nothing: for sweeps drawn from their samples instead, and
// for callers that want only the sweeps.
struct NoChart {
    void clear() { }
    void moveTo(double, double) { }
    void lineTo(double, double) { }
    void drawNew() { }
};

class SweepEngine {
public:
    static constexpr std::int32_t DefaultLength = 500;
    static constexpr std::int32_t MinLength = 10;
    static constexpr std::int32_t MaxLength = 1000000;
    static constexpr Sample StartLevel = 128;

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
        m_historyFilled = 0;
        m_rollTaken = true;
        updatePlainLevel();
    }

    Sample triggerLevel() const { return m_triggerLevel; }
    // Takes effect at the next trigger test; a sweep under way goes on.
    void setTriggerLevel(Sample value) { m_triggerLevel = value; }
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
    // Samples a sweep; a sweep under way is dropped. Clamped to MinLength..MaxLength.
    std::int32_t length() const { return m_length; }
    void setLength(std::int32_t samples)
    {
        m_length = samples < MinLength ? MinLength : samples > MaxLength ? MaxLength : samples;
        dropSweep();
    }
    // The share of a sweep, in per cent (0..99), recorded before the trigger
    // sample; a sweep under way is dropped.
    static constexpr int MaxPreTrigger = 99;
    int preTrigger() const { return m_preTriggerPercent; }
    void setPreTrigger(int percent)
    {
        m_preTriggerPercent = percent < 0 ? 0 : percent > MaxPreTrigger ? MaxPreTrigger : percent;
        dropSweep();
    }
    // Where the trigger sample sits in a full sweep: the samples before it.
    std::int32_t preTriggerSamples() const
    {
        return static_cast<std::int32_t>(std::int64_t(m_length) * m_preTriggerPercent / 100);
    }
    // Where the trigger sample is drawn: the designed drawing puts a sweep's
    // first sample at 1, a sweep drawn from its samples at 0.
    std::int32_t triggerPosition() const { return preTriggerSamples() + (m_designedShape ? 1 : 0); }
    // Where time 0 is drawn: at the trigger sample, in roll at the newest sample.
    std::int32_t timeZero() const { return m_roll ? m_length - 1 : triggerPosition(); }
    // Time 0 of what is shown, for the time axis and the cursors alike: the
    // sweep's own (a looked-back one's may lie elsewhere), else the next one's.
    double timeZeroOf(const std::optional<Sweep>& shown) const { return shown ? shown->timeZero() : timeZero(); }
    // Roll: no trigger and no sweeps; takeRoll() gives the latest length() samples.
    bool roll() const { return m_roll; }
    // DefaultLength samples from the trigger on, no roll: the sweep as designed,
    // which a chart of one element per sample fits.
    bool hasDesignedShape() const { return m_designedShape; }
    void setRoll(bool on)
    {
        m_roll = on;
        dropSweep();
    }

    // Two channels: step() takes A's and B's sample of each pair; a sweep
    // under way is dropped.
    bool twoChannels() const { return m_twoChannels; }
    void setTwoChannels(bool on)
    {
        m_twoChannels = on;
        dropSweep();
    }
    // The channel the trigger tests (with two channels); takes effect at the
    // next trigger test. A channel beside A and B reads as A, whose scale it has.
    Channel triggerSource() const { return abOf(m_triggerChannel); }
    void setTriggerSource(Channel source) { setTriggerChannel(source == Channel::B ? 1 : 0); }
    // The same by index: 0 for A, 1 for B, 2 on for those beside them (C to
    // H), whose value the step() with a trigger value is given.
    std::size_t triggerChannel() const { return m_triggerChannel; }
    void setTriggerChannel(std::size_t channel)
    {
        m_triggerChannel = std::uint8_t(channel);
        m_armed = false;
    }

    // Free run: after length() idle samples without a trigger since the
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
    // With pre-trigger, no trigger fires until the part before it is full
    // since Start or a change of shape, so that every sweep shows all of it.
    // (Out of roll the history is the pre-trigger part: no division per sample.)
    bool fillsPreTrigger() const { return !m_roll && m_historyFilled < std::int32_t(m_history.size()); }

    // The sample of the latest packet that left the engine idle.
    Sample previousSample() const { return m_previousSample; }
    bool isCapturing() const { return m_capturing; }
    // Samples recorded in this sweep: the x of the latest segment.
    std::int32_t sampleIndex() const { return m_sampleIndex; }
    // Start: counts the sweep under way from its start again (with pre-trigger
    // it is dropped, as its lead-up is gone), and arms a single shot for one
    // more sweep. Roll goes on from the picture it froze.
    void restartCount()
    {
        if (preTriggerSamples() > 0 && !m_roll)
            m_capturing = false;
        m_sampleIndex = 0;
        m_idleSamples = 0;
        m_held = false;
        // What came before a Stop is no lead-up to what comes after it.
        if (!m_roll)
            m_historyFilled = 0;
        m_sweepEnd = m_length - preTriggerSamples();
        m_finished.firstPosition = triggerPosition();
        m_finished.triggerPosition = triggerPosition();
        updatePlainLevel();
    }

    // A sweep under way is dropped: the next one begins at a trigger still to
    // come, as a remote single shot asks.
    void dropCapture()
    {
        m_capturing = false;
        m_sampleIndex = 0;
    }

    // Counters for the status line, read a few times a second; they only grow.
    std::uint64_t triggerCount() const { return m_triggerCount; }
    std::uint64_t sweepCount() const { return m_sweepCount; }
    // The lowest and highest idle sample since the last call; low > high when none.
    struct SampleRange {
        Sample low = std::numeric_limits<Sample>::max();
        Sample high = std::numeric_limits<Sample>::lowest();
        bool empty() const { return low > high; }
    };
    SampleRange takeIdleRange()
    {
        const SampleRange seen = m_idleRange;
        m_idleRange = {};
        return seen;
    }

    // Takes one sample; true when it ended a sweep, which takeSweep() then holds.
    // (A value of any arithmetic type: a byte is stored and drawn without a
    // detour through the stored type.)
    template <class Chart, class Value>
    bool step(Value s, Chart& chart)
    {
        const auto taken = As<Value>(s);
        return advance<false>(taken, taken, As<Value>(0), chart);
    }
    // With two channels: one pair's samples, A's drawn on the chart.
    template <class Chart, class Value>
    bool step(Value a, Value b, Chart& chart)
    {
        return advance<true>(As<Value>(m_triggerChannel == 1 ? b : a), As<Value>(a), As<Value>(b), chart);
    }
    // Likewise, the trigger testing a channel beside them, whose value trigger is.
    template <class Chart, class Value>
    bool step(Value a, Value b, Value trigger, Chart& chart)
    {
        return advance<true>(As<Value>(trigger), As<Value>(a), As<Value>(b), chart);
    }

    // The sweep that the latest step() returning true ended, into sweep,
    // whose storage the engine keeps for a later sweep.
    // What the sweeps are taken with, as one number: the trigger (mode,
    // level, hysteresis, holdoff, source, free run) and the time base
    // (length, pre-trigger, channels). Another number, other sweeps: a mean
    // of sweeps begins again.
    SweepSettings settingsKey() const
    {
        return {std::uint64_t(m_triggerMode) << 8 | std::uint64_t(m_hysteresis) << 10 | std::uint64_t(m_autoRun) << 18
                | std::uint64_t(m_twoChannels) << 19 | std::uint64_t(m_preTriggerPercent) << 20
                | std::uint64_t(std::uint32_t(m_length)) << 27 | std::uint64_t(m_roll) << 47
                | (std::uint64_t(std::uint32_t(m_holdoff)) & 0xFFFF) << 48 | std::uint64_t(m_triggerChannel),
            m_triggerLevel};
    }
    // A sweep as it came has no finer values: those a mean made of the one
    // handed back are dropped.
    void takeSweep(Sweep& sweep)
    {
        std::swap(sweep, m_finished);
        m_finished.fine.clear();
        m_finished.fineB.clear();
    }

    // The sweep under way as recorded so far into sweep, with the number it
    // will have; false, and sweep untouched, when none is under way.
    bool takeFilling(Sweep& sweep) const
    {
        if (!m_capturing)
            return false;
        sweep.samples.assign(m_recording.begin(), m_recording.begin() + m_sampleIndex);
        if (m_twoChannels)
            sweep.samplesB.assign(m_recordingB.begin(), m_recordingB.begin() + m_sampleIndex);
        else
            sweep.samplesB.clear();
        sweep.firstPosition = m_finished.firstPosition;
        sweep.triggerPosition = m_finished.triggerPosition;
        sweep.number = m_sweepCount + 1;
        sweep.ended = std::chrono::steady_clock::now();
        sweep.lossy = false;
        sweep.fine.clear();
        sweep.fineB.clear();
        return true;
    }
    // The share of the sweep under way recorded so far, 0 to 1.
    double filled() const { return m_capturing ? double(m_sampleIndex) / double(m_length) : 0; }

    // Roll: the latest length() samples (fewer since Start) into sweep, oldest
    // first, ending at position length() - 1; false, and sweep untouched, when
    // no sample came since the last call.
    bool takeRoll(Sweep& sweep)
    {
        if (m_rollTaken || !m_roll)
            return false;
        m_rollTaken = true;
        sweep.samples.resize(std::size_t(m_historyFilled));
        copyHistory(m_history, sweep.samples, m_historyFilled);
        sweep.samplesB.resize(m_twoChannels ? std::size_t(m_historyFilled) : 0);
        if (m_twoChannels)
            copyHistory(m_historyB, sweep.samplesB, m_historyFilled);
        sweep.firstPosition = m_length - m_historyFilled;
        sweep.triggerPosition = Sweep::NoTrigger;
        sweep.number = ++m_sweepCount;
        sweep.ended = std::chrono::steady_clock::now();
        sweep.lossy = false;
        sweep.fine.clear();
        sweep.fineB.clear();
        return true;
    }

private:
    // What a value is taken as: a byte as it is, anything else as a Sample.
    template <class Value>
    using As = std::conditional_t<std::is_same_v<Value, std::uint8_t>, std::uint8_t, Sample>;
    // One packet: t is the trigger source's sample, a and b the channels'
    // (b only with Two).
    template <bool Two, class Chart, class Value>
    bool advance(Value t, Value a, Value b, Chart& chart)
    {
        if (!m_capturing && (m_plainLevel ? t > m_triggerLevel && t >= m_previousSample : fires(t)))
            beginSweep();
        if (m_capturing) {
            m_recording.data()[m_sampleIndex] = a;
            if constexpr (Two)
                m_recordingB.data()[m_sampleIndex] = b;
            ++m_sampleIndex;
            chart.lineTo(double(m_sampleIndex), double(a));
        }
        const bool ended = m_sampleIndex >= m_sweepEnd;
        if (ended) {
            chart.drawNew();
            finishSweep();
            chart.clear();
            chart.moveTo(0.0, double(a));
        }
        if (!m_capturing) {
            m_previousSample = t;
            m_idleRange.low = t < m_idleRange.low ? t : m_idleRange.low;
            m_idleRange.high = t > m_idleRange.high ? t : m_idleRange.high;
        }
        if (m_keepsHistory) {
            m_history[std::size_t(m_historyNext)] = a;
            if constexpr (Two)
                m_historyB[std::size_t(m_historyNext)] = b;
            advanceHistory();
        }
        return ended;
    }
    // The trigger as at start, with nothing beside it: the test of most samples.
    void updatePlainLevel()
    {
        m_plainLevel = m_triggerMode == TriggerMode::Level && !m_autoRun && !m_held && m_hysteresis == 0
            && m_holdoff == 0 && !m_roll && m_preTriggerPercent == 0;
    }
    // After a change of the sweep's shape: idle again, the history sized anew.
    void dropSweep()
    {
        m_capturing = false;
        m_sampleIndex = 0;
        m_sweepEnd = m_length;
        m_idleSamples = 0;
        const std::int32_t kept = m_roll ? m_length : preTriggerSamples();
        m_keepsHistory = kept > 0;
        m_history.assign(std::size_t(kept), 0);
        m_historyB.assign(m_twoChannels ? std::size_t(kept) : 0, 0);
        m_historyNext = 0;
        m_historyFilled = 0;
        m_rollTaken = true;
        m_designedShape = m_length == DefaultLength && m_preTriggerPercent == 0 && !m_roll;
        updatePlainLevel();
    }
    void beginSweep()
    {
        m_capturing = true;
        ++m_triggerCount;
        m_recording.resize(std::size_t(m_length));
        m_recordingB.resize(m_twoChannels ? std::size_t(m_length) : 0);
        // The lead-up comes from the history, which is full by now.
        const std::int32_t before = preTriggerSamples();
        if (before > 0) {
            copyHistory(m_history, m_recording, before);
            if (m_twoChannels)
                copyHistory(m_historyB, m_recordingB, before);
        }
        m_sampleIndex = before;
        m_sweepEnd = before + m_length - preTriggerSamples();
        m_finished.firstPosition = triggerPosition() - before;
        m_finished.triggerPosition = triggerPosition();
    }
    void finishSweep()
    {
        ++m_sweepCount;
        m_recording.resize(std::size_t(m_sampleIndex));
        // The finished sweep's storage is taken over for the next one:
        // no allocation per sweep once the owner hands storage back.
        std::swap(m_finished.samples, m_recording);
        m_recordingB.resize(m_twoChannels ? std::size_t(m_sampleIndex) : 0);
        std::swap(m_finished.samplesB, m_recordingB);
        m_finished.number = m_sweepCount;
        m_finished.ended = std::chrono::steady_clock::now();
        m_finished.lossy = false;
        m_sampleIndex = 0;
        m_capturing = false;
        m_idleSamples = 0;
        m_held = m_singleShot;
        m_holdoffLeft = m_holdoff;
        updatePlainLevel();
    }
    // The history's ring after a sample went in at m_historyNext.
    void advanceHistory()
    {
        m_historyNext = m_historyNext + 1 == std::int32_t(m_history.size()) ? 0 : m_historyNext + 1;
        m_historyFilled += m_historyFilled < std::int32_t(m_history.size()) ? 1 : 0;
        m_rollTaken = false;
    }
    // The latest count samples of a channel's history ring, oldest first, to
    // the front of target, which holds at least count.
    void copyHistory(const std::vector<Sample>& ring, std::vector<Sample>& target, std::int32_t count) const
    {
        const auto size = std::int32_t(ring.size());
        const std::int32_t first = (m_historyNext - count + size) % size;
        const std::int32_t tail = first + count <= size ? count : size - first;
        std::copy_n(ring.begin() + first, tail, target.begin());
        std::copy_n(ring.begin(), count - tail, target.begin() + tail);
    }
    // Hysteresis: whether s arms the trigger. No sample both arms and fires.
    bool arms(Sample s) const
    {
        const double level = m_triggerLevel;
        return m_triggerMode == TriggerMode::Falling ? s >= level + m_hysteresis : s <= level - m_hysteresis;
    }
    // The trigger test of an idle sample, against the previous idle sample.
    bool fires(Sample s)
    {
        if (m_held || m_roll || fillsPreTrigger())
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
        // Auto counts the idle samples; the one after length() of them starts a sweep.
        const bool fire = edge || (m_autoRun && ++m_idleSamples > m_length);
        if (fire)
            m_armed = false;
        return fire;
    }

    Sample m_triggerLevel = 0;
    Sample m_previousSample = 0;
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
    std::int32_t m_length = DefaultLength;
    std::int32_t m_sweepEnd = DefaultLength; // m_sampleIndex at which the sweep under way ends
    int m_preTriggerPercent = 0;
    bool m_roll = false;
    bool m_designedShape = true;
    bool m_twoChannels = false;
    std::uint8_t m_triggerChannel = 0; // A
    // Pre-trigger and roll: the latest samples, a ring that m_historyNext goes round.
    bool m_keepsHistory = false;
    bool m_rollTaken = true; // no sample since the last takeRoll()
    std::vector<Sample> m_history;
    std::vector<Sample> m_historyB; // channel B's, beside it, with two channels
    std::int32_t m_historyNext = 0;
    std::int32_t m_historyFilled = 0;
    std::int32_t m_idleSamples = 0;
    std::uint64_t m_triggerCount = 0;
    std::uint64_t m_sweepCount = 0;
    SampleRange m_idleRange;
    std::vector<Sample> m_recording; // the sweep under way, length() long
    std::vector<Sample> m_recordingB; // channel B's, with two channels
    Sweep m_finished;
};
