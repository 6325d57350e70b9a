#pragma once
// What the remote commands read and set: the window's own controls, so that
// a change made remotely shows there at once, and one made there is read back.
#include "scope/fourier.h"
#include "scope/fullscale.h"
#include "scope/sweep.h"
#include "scope/voltscales.h"
#include "scope/waveformfigures.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

enum class ScpiSlope { Positive, Negative };
enum class ScpiSweepMode { Auto, Normal, Single };
// Edge: the rising or falling edge, as the slope says; Level: the designed
// trigger, a sample at or above the level.
enum class ScpiTriggerType { Edge, Level };
// Normal: each sweep as it came; Average: each the mean of the last count.
enum class ScpiAcquireType { Normal, Average };
// :WAVeform:DATA?'s samples: a byte each, the nearest bit; or a word each,
// unsigned, its most significant byte first, 256 times the value (a mean's
// finer value: the high byte the bit, the low byte the fraction). Samples of
// a wider span are scaled to the byte's or the word's 8 or 16 bits, in two's
// complement where the span is signed; the preamble's increment is a unit's.
enum class ScpiWaveformFormat { Byte, Word };

// An action that has to run from the event loop (opening a port pumps
// events, and may meet an error): the command that asked for it returns at
// once with this, and the session waits until it is done. The instrument
// keeps its own share, so a session that goes away meanwhile leaves nothing
// dangling.
struct ScpiAction {
    bool done = false;
    int error = 0; // an ScpiError number; 0 for none
    std::string detail; // what went wrong, for the error queue
};
using ScpiActionTicket = std::shared_ptr<const ScpiAction>;

// A figure as a bench scope answers it: the value, and whether it lies below
// what the sampling resolves, in which case the value is that resolution.
struct ScpiReading {
    std::optional<double> value;
    bool belowResolution = false;
};

class ScpiInstrument {
public:
    virtual ~ScpiInstrument() = default;

    virtual std::string version() const = 0;
    // The settings the commands reach, as a fresh start has them.
    virtual void reset() = 0;
    // Start, leaving single shot.
    virtual ScpiActionTicket run() = 0;
    virtual ScpiActionTicket stop() = 0;
    // Single shot, armed for the next trigger.
    virtual ScpiActionTicket single() = 0;
    virtual void autoset() = 0;
    // A single shot's sweep is still to come while the acquisition runs.
    virtual bool pending() const = 0;

    virtual int triggerLevel() const = 0; // bits
    virtual void setTriggerLevel(int bits) = 0;
    // Volts a bit of the channel counts, as its reference voltage says.
    virtual double voltsPerBit(Channel channel) const = 0;
    // The counts the samples span: a byte's unless a word format is chosen.
    virtual SampleSpan span() const { return {}; }
    // A channel by its index: 0 for A (CHANnel1), 1 for B, 2 on for those
    // beside them that a binary frame or text lines bring. The channels a
    // query may name: A, B while two channels are on, and those beside them.
    virtual std::size_t channelCount() const { return twoChannels() ? 2 : 1; }
    // The channel's name: "A", "B", … or the label its text lines give it.
    virtual std::string label(std::size_t channel) const { return defaultChannelName(channel).toStdString(); }
    // The trigger's source.
    virtual Channel triggerSource() const = 0;
    virtual ScpiSlope slope() const = 0;
    // Selects that edge (a level trigger becomes an edge trigger).
    virtual void setSlope(ScpiSlope slope) = 0;
    virtual ScpiTriggerType triggerType() const = 0;
    virtual void setTriggerType(ScpiTriggerType type) = 0;
    virtual ScpiSweepMode sweepMode() const = 0;
    virtual void setSweepMode(ScpiSweepMode mode) = 0;
    // TRIG, WAIT, NDAT, FILL, HELD, STOP or ROLL, as the status line's state.
    virtual std::string triggerStatus() const = 0;

    virtual int length() const = 0;
    virtual void setLength(int samples) = 0;
    virtual int preTrigger() const = 0; // per cent
    virtual void setPreTrigger(int percent) = 0;
    // The acquisition's rate now, and the one the last whole sweep was taken
    // at, which its figures keep while it is shown.
    virtual std::optional<double> sampleRate() const = 0;
    virtual std::optional<double> sweepRate() const = 0;
    virtual bool twoChannels() const = 0;
    // Frames the wire format dropped (a bad check, a lost byte) since Start,
    // as the status line counts them.
    virtual std::uint64_t acquisitionErrors() const = 0;

    // The last whole sweep shown (never one still filling); none before the
    // first.
    virtual const std::optional<Sweep>& shownSweep() const = 0;
    // A figure of that sweep, in V, s, Hz or per cent, as Messungen shows
    // it; none where it has none.
    virtual ScpiReading measure(Figure figure, std::size_t channel) const = 0;
    // The stream's frequency counter, as the status line shows it; in Hz.
    virtual std::optional<double> counter() const = 0;
    // The harmonics of that sweep's channel, as the spectrum window reads them.
    virtual std::optional<Harmonics> harmonics(std::size_t channel) const = 0;

    virtual ScpiAcquireType acquireType() const = 0;
    virtual void setAcquireType(ScpiAcquireType type) = 0;
    // Sweeps in the mean, MinCount..MaxCount of SweepAverage.
    virtual int averageCount() const = 0;
    virtual void setAverageCount(int sweeps) = 0;

    // Mask testing of channel A: a mask made around that sweep (false
    // without one); testing on needs a mask (false without one).
    virtual bool createMask() = 0;
    virtual bool maskOn() const = 0;
    virtual bool setMaskOn(bool on) = 0;
    virtual int maskTolerance() const = 0; // bits up and down
    virtual void setMaskTolerance(int bits) = 0;
    // The sweeps tested and those that failed since the counts were reset.
    virtual std::uint64_t maskTotal() const = 0;
    virtual std::uint64_t maskFailed() const = 0;
    virtual void resetMaskCounts() = 0;
};
