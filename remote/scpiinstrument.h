#pragma once
// What the remote commands read and set: the window's own controls, so that
// a change made remotely shows there at once, and one made there is read back.
#include "scope/sweep.h"
#include "scope/waveformfigures.h"

#include <optional>
#include <string>

enum class ScpiSlope { Positive, Negative };
enum class ScpiSweepMode { Auto, Normal, Single };

class ScpiInstrument {
public:
    virtual ~ScpiInstrument() = default;

    virtual std::string version() const = 0;
    // The settings the commands reach, as a fresh start has them.
    virtual void reset() = 0;
    virtual void run() = 0;
    virtual void stop() = 0;
    // Single shot, armed for the next trigger.
    virtual void single() = 0;
    virtual void autoset() = 0;
    // A single shot's sweep is still to come while the acquisition runs.
    virtual bool pending() const = 0;

    virtual int triggerLevel() const = 0; // bits
    virtual void setTriggerLevel(int bits) = 0;
    // Volts a bit of the channel counts, as its reference voltage says.
    virtual double voltsPerBit(Channel channel) const = 0;
    // The trigger's source.
    virtual Channel triggerSource() const = 0;
    virtual ScpiSlope slope() const = 0;
    virtual void setSlope(ScpiSlope slope) = 0;
    virtual ScpiSweepMode sweepMode() const = 0;
    virtual void setSweepMode(ScpiSweepMode mode) = 0;
    // TRIG, WAIT, NDAT, FILL, HELD, STOP or ROLL, as the status line's state.
    virtual std::string triggerStatus() const = 0;

    virtual int length() const = 0;
    virtual void setLength(int samples) = 0;
    virtual int preTrigger() const = 0; // per cent
    virtual void setPreTrigger(int percent) = 0;
    virtual std::optional<double> sampleRate() const = 0;
    virtual bool twoChannels() const = 0;

    // The sweep shown; none before the first.
    virtual const std::optional<Sweep>& shownSweep() const = 0;
    // A figure of the sweep shown, in V, s, Hz or per cent, as the window
    // shows it; none where it has none.
    virtual std::optional<double> measure(Figure figure, Channel channel) const = 0;
};
