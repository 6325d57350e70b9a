#pragma once
// The SCPI server's session on arbitrary input, against an instrument that
// only keeps its settings. The input's first byte cuts it into chunks as a
// socket would deliver them; the rest is what a client sends.
#include "remote/scpiinstrument.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Settings as a fresh window has them, and a sweep of 500 samples (a ramp
// 0..249 on A, 255 down to 6 on B) once given; measure() answers each figure
// with its index + 0.5, none for the rise time, and the fall time as below
// the resolution. Run, Stop and Single are done at once, or, with
// actionsWait, only at finishActions() (failing with actionError when set).
class FakeInstrument : public ScpiInstrument {
    ScpiActionTicket act(int& count);

public:
    std::string version() const override { return "9.8.7"; }
    void reset() override;
    ScpiActionTicket run() override { return act(runs); }
    ScpiActionTicket stop() override { return act(stops); }
    ScpiActionTicket single() override;
    void autoset() override { ++autosets; }
    bool pending() const override { return singlePending; }
    int triggerLevel() const override { return level; }
    void setTriggerLevel(int bits) override { level = bits; }
    double voltsPerBit(Channel channel) const override { return channel == Channel::B ? 2.5 / 256 : 5.0 / 256; }
    Channel triggerSource() const override { return source; }
    ScpiSlope slope() const override { return edge; }
    void setSlope(ScpiSlope slope) override { edge = slope, type = ScpiTriggerType::Edge; }
    ScpiTriggerType triggerType() const override { return type; }
    void setTriggerType(ScpiTriggerType t) override { type = t; }
    ScpiSweepMode sweepMode() const override { return mode; }
    void setSweepMode(ScpiSweepMode m) override { mode = m; }
    std::string triggerStatus() const override { return "WAIT"; }
    int length() const override { return samples; }
    void setLength(int n) override { samples = n; }
    int preTrigger() const override { return percent; }
    void setPreTrigger(int p) override { percent = p; }
    std::optional<double> sampleRate() const override { return rate; }
    std::optional<double> sweepRate() const override { return rate; }
    bool twoChannels() const override { return two; }
    std::size_t channelCount() const override { return two ? 2 + beside : 1; }
    const std::optional<Sweep>& shownSweep() const override { return sweep; }
    ScpiReading measure(Figure figure, std::size_t channel) const override;
    std::optional<double> counter() const override { return 42.5; }
    std::uint64_t acquisitionErrors() const override { return 3; }
    // A fundamental of 100 bits, H2 at -20 dBc, H3 below the floor, nothing beyond.
    std::optional<Harmonics> harmonics(std::size_t channel) const override
    {
        const_cast<FakeInstrument*>(this)->measured = channel;
        return Harmonics {{{0.01, 100}, {0.02, 10}, {0.03, 0.001}}, 10.0, 20.0, 0.01};
    }

    ScpiAcquireType acquireType() const override { return acquisition; }
    void setAcquireType(ScpiAcquireType t) override { acquisition = t; }
    int averageCount() const override { return averages; }
    void setAverageCount(int sweeps) override { averages = sweeps; }
    bool createMask() override { return sweep && (maskMade = true); }
    bool maskOn() const override { return masking; }
    bool setMaskOn(bool on) override { return (masking = on && maskMade) == on; }
    int maskTolerance() const override { return tolerance; }
    void setMaskTolerance(int bits) override { tolerance = bits; }
    std::uint64_t maskTotal() const override { return maskSweeps; }
    std::uint64_t maskFailed() const override { return maskFailures; }
    void resetMaskCounts() override { maskSweeps = maskFailures = 0; }

    // A sweep as described above, or of count samples.
    void showSweep(std::size_t count = 500);
    void finishActions();

    int level = 128;
    ScpiSlope edge = ScpiSlope::Positive;
    ScpiTriggerType type = ScpiTriggerType::Level;
    ScpiSweepMode mode = ScpiSweepMode::Normal;
    int samples = 500;
    int percent = 0;
    Channel source = Channel::A;
    std::optional<double> rate = 1000.0;
    bool two = false;
    std::optional<Sweep> sweep;
    bool singlePending = false;
    int runs = 0;
    int stops = 0;
    int autosets = 0;
    int resets = 0;
    bool actionsWait = false;
    int actionError = 0;
    std::vector<std::shared_ptr<ScpiAction>> actions; // waiting to be done
    std::size_t beside = 0; // channels beside A and B, with two
    std::size_t measured = 0; // the channel of the last measure() or harmonics()
    ScpiAcquireType acquisition = ScpiAcquireType::Normal;
    int averages = 16;
    bool maskMade = false;
    bool masking = false;
    int tolerance = 8;
    std::uint64_t maskSweeps = 12;
    std::uint64_t maskFailures = 3;
};

// What went wrong, or nothing when every invariant held: the settings stay
// in their ranges, the unsent answers within the session's bound, and after
// the input a line "*IDN?" is still answered, last.
std::string checkScpi(const std::uint8_t* data, std::size_t size);
