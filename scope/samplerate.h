#pragma once
// The one sample rate every readout uses (the axis, the cursors, the status
// line, Messungen, the spectrum, the files, the remote control): the one the
// user set, else the one the stream states (a recording's header), else the
// stream's own as the sample clock measures it. The clock's reading is taken
// at the status line's ticks and kept until it moves by more than
// SettleShare, so that every readout reads the same figure at any moment.
// A sweep keeps the rate it was taken at: its figures stay as they were
// shown while the stream's rate moves on, unless the user sets the board's.
#include "scope/sampleclock.h"
#include "scope/sweep.h"

#include <cmath>
#include <optional>

class SampleRate {
public:
    static constexpr double SettleShare = 1e-4;

    // What the port brings, for the clock (SampleClock::arrived).
    void arrived(double atSeconds, double samples, double silentSeconds)
    {
        m_clock.arrived(atSeconds, samples, silentSeconds);
    }
    // The port closed: the time until it brings more is no flow.
    void interrupt() { m_clock.interrupt(); }
    // Another source (a port or bit rate changed): what was measured is forgotten.
    void restart()
    {
        m_clock = SampleClock();
        m_measured.reset();
    }
    // Takes the clock's reading; true when the rate in use changed by it.
    bool settle()
    {
        // After the source changed, the clock counts afresh: what it read
        // before holds until then.
        const std::optional<SampleClock::Reading> reading = m_clock.reading();
        if (!reading)
            return false;
        if (m_measured && std::abs(reading->samplesPerSecond / m_measured->samplesPerSecond - 1) <= SettleShare) {
            m_measured->uncertainty = reading->uncertainty;
            return false;
        }
        m_measured = reading;
        return !m_set && !m_declared;
    }
    // The board's own pace, or none to use the measured one.
    void set(std::optional<double> perSecond) { m_set = perSecond && *perSecond > 0 ? perSecond : std::nullopt; }
    const std::optional<double>& setRate() const { return m_set; }
    // The rate the stream itself states (a recording's header), which wins
    // over the measured one; none while it states none.
    void declare(std::optional<double> perSecond)
    {
        m_declared = perSecond && *perSecond > 0 ? perSecond : std::nullopt;
    }
    // The rate that no measurement moves: the one set, else the one stated.
    std::optional<double> fixedRate() const { return m_set ? m_set : m_declared; }
    std::optional<double> value() const
    {
        if (const std::optional<double> fixed = fixedRate())
            return fixed;
        return m_measured ? std::optional(m_measured->samplesPerSecond) : std::nullopt;
    }
    // The rate of a sweep's (or a reference's) samples: the one set, else the
    // one it was taken at, else (taken before any was known) the one in use.
    std::optional<double> of(std::optional<double> takenAt) const
    {
        if (m_set)
            return m_set;
        return takenAt ? takenAt : value();
    }
    std::optional<double> of(const Sweep& sweep) const { return of(sweep.samplesPerSecond); }
    std::optional<double> of(const std::optional<Sweep>& sweep) const { return sweep ? of(*sweep) : value(); }
    // The measured rate's relative uncertainty, while it is the one in use.
    std::optional<double> uncertainty() const
    {
        return !fixedRate() && m_measured ? std::optional(m_measured->uncertainty) : std::nullopt;
    }
    // The clock's rate over whatever it has counted, even too little to settle.
    std::optional<double> roughRate() const
    {
        const std::optional<SampleClock::Reading> reading = m_clock.reading(0);
        return reading ? std::optional(reading->samplesPerSecond) : std::nullopt;
    }

private:
    SampleClock m_clock;
    std::optional<SampleClock::Reading> m_measured;
    std::optional<double> m_set;
    std::optional<double> m_declared;
};
