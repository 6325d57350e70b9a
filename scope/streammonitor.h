#pragma once
// The rules behind the status line, over plain figures: the data rate over the
// last second, the sample rate over the last few, the skip of a backlog that
// waited at Start, the trigger's state (with the span of the signal while it
// waits, the hint at a swapped pairing and at text lines that a board prints
// where it should send bytes), the driver's losses since Start,
// and whether a new sweep may hold a loss. The caller reads the counters a few
// times a second (tick) and the clock; nothing here runs per sample.
#include "base/streamformat.h"
#include "base/textsniffer.h"
#include "scope/driverlosses.h"
#include "scope/statustexts.h"
#include "scope/sweepengine.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

// The driver's loss count at one tick, in ms of the monitor's clock.
struct LossCount {
    std::int64_t ms;
    std::uint64_t lost;
};
// Whether the count grew while a sweep first seen at the last tick can have
// been recording: it ended after the tick before, and began at most one
// sweep's duration (sweepLength samples at the sample rate) before that.
// Errs towards a mark.
bool lostWhileRecording(
    const std::vector<LossCount>& counts, std::optional<double> samplesPerSecond, std::int32_t sweepLength);

class StreamMonitor {
public:
    // How often the caller ticks.
    static constexpr std::int64_t TickMs = 250;

    // What the engine counted by a tick; the idle range since the tick before.
    struct EngineCounts {
        std::uint64_t sweeps = 0;
        std::uint64_t triggers = 0;
        SweepEngine::SampleRange idle;
    };
    struct Figures {
        FlowFigures flow;
        TriggerFigures trigger;
    };

    // The bytes of a packet: a pair of bytes, or of a word format's words,
    // whose bytes tell nothing of a swapped pairing.
    void setPacketBytes(std::size_t bytes) { m_packetBytes = bytes; }
    // Bytes as they arrive; bufferedAfter is what the packet splitter holds
    // after this arrival, which tells where its pairs begin. wireBytes: what
    // they were on the wire, where a wire format was read as pairs.
    void bytesReceived(const std::uint8_t* data, std::size_t size, std::size_t bufferedAfter,
        std::optional<std::size_t> wireBytes = std::nullopt);
    // The port opened, with the driver's counts at that moment where it keeps
    // any, or closed. Rates and states start afresh; losses count from here.
    void connectionChanged(bool open, std::int64_t nowMs, std::optional<DriverLosses> driverCounts);
    // Takes the counters at nowMs, at most TickMs apart while the port is open.
    void tick(std::int64_t nowMs, const EngineCounts& engine, std::optional<DriverLosses> driverCounts);

    // The figures of the latest tick; open says whether the port is.
    Figures figures(std::int64_t nowMs, bool open, const SweepEngine& engine) const;
    // Whether a sweep of sweepLength samples first seen now may hold a loss.
    bool newSweepIsLossy(std::int32_t sweepLength) const;
    // Samples a second over the last few seconds; kept after Stop, for the sweep still shown.
    std::optional<double> samplesPerSecond() const { return m_samplesPerSecond; }

private:
    struct Tick {
        std::int64_t ms;
        std::uint64_t bytes; // of pairs
        std::uint64_t wireBytes;
        std::uint64_t sweeps;
        std::uint64_t triggers;
        int idleLow; // -1: no idle sample in this tick
        int idleHigh;
        std::uint64_t lost; // the driver's losses since Start, all kinds
        // Spans of the sample and filler bytes looked at in this tick; -1: none.
        int sampleSpan;
        int fillerSpan;
        bool text; // the bytes looked at looked like text lines at this tick
    };
    // The oldest tick of the last second, or nullptr with fewer than two ticks.
    const Tick* secondAgo() const;
    TriggerFigures triggerFigures(const Tick* past, bool dataInLastSecond, const SweepEngine& engine) const;
    void forgetSpans();
    // The bytes looked at have looked like text lines for two seconds: a
    // sketch that prints its readings.
    bool textForTwoSeconds() const;

    std::uint64_t m_bytes = 0;
    std::uint64_t m_wireBytes = 0;
    std::deque<Tick> m_ticks; // the last few seconds, oldest first
    // The ticks that saw the latest two sweep counts change, for a pace of
    // fewer than two sweeps a second: ms and count, oldest first.
    std::deque<std::pair<std::int64_t, std::uint64_t>> m_sweepEnds;
    std::int64_t m_lastDataMs = 0;
    bool m_backlogPending = false; // the first tick after Start has not come yet
    std::optional<double> m_samplesPerSecond;
    std::optional<DriverLosses> m_baseline; // at Start, where the driver counts
    DriverLosses m_losses; // since Start; the last known after Stop
    // The extremes of the sample and filler bytes looked at since the last tick.
    int m_sampleLow = 256, m_sampleHigh = -1, m_fillerLow = 256, m_fillerHigh = -1;
    std::size_t m_packetBytes = StreamFormat::PairBytes;
    // The heads of the arrivals, for a board that prints text lines.
    TextSniffer m_sniffer;
};
