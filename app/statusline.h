#pragma once
// The status line under the client area: the open device, the data flow, the
// trigger's state and the measurements of the sweep shown. It reads counters
// four times a second while the port is open and adds nothing to the
// per-sample path; refresh() shows a change of level or sweep at once.
#include "portlistener.h"
#include "serialdevice.h"
#include "sweepmeasurement.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class PacketSplitter;
class QLabel;
class QStatusBar;
class ScopeChart;
class SweepEngine;

// The driver's loss count at one status refresh.
struct LossCount {
    qint64 ms;
    std::uint64_t lost;
};
// Whether the count grew while a sweep first seen at the last refresh can have
// been recording: it ended after the refresh before, and began at most one
// sweep's duration (at the sample rate) before that. Errs towards a mark.
bool lostWhileRecording(const std::vector<LossCount>& counts, std::optional<double> samplesPerSecond);

class StatusLine : public QObject, public PortListener {
public:
    // Height of the status bar: two rows of text.
    static constexpr int Height = 40;
    static constexpr int RefreshMs = 250;

    StatusLine(QStatusBar& bar, SerialPort& port, const PacketSplitter& splitter, SweepEngine& engine,
               const ScopeChart& chart);

    // Shows the figures of the latest tick and the sweep shown; reads no counter.
    void refresh();

    void bytesReceived(const std::uint8_t* data, std::size_t size) override;
    void connectionChanged(bool open) override;

private:
    struct Tick {
        qint64 ms;
        std::uint64_t bytes;
        std::uint64_t sweeps;
        std::uint64_t triggers;
        int idleLow; // -1: no idle sample in this tick
        int idleHigh;
        std::uint64_t lost; // the driver's error counts since Start, all kinds
        // Spans of the sample and filler bytes looked at in this tick; -1: none.
        int sampleSpan;
        int fillerSpan;
    };
    // The oldest tick of the last second, or nullptr with fewer than two ticks.
    const Tick* secondAgo() const;
    // Reads the counters (bytes, sweeps, the driver's errors) into a new tick:
    // at most RefreshMs apart, while the port is open.
    void takeTick();
    void remeasure();
    // The counters' growth since Start, when the device keeps any.
    LineErrorCounters lossesSinceStart();

    SerialPort& port;
    const PacketSplitter& splitter;
    SweepEngine& engine;
    const ScopeChart& chart;
    QLabel* portField;
    QLabel* flowField;
    QLabel* triggerField;
    QLabel* measurementField;
    QTimer timer;
    QElapsedTimer clock;

    std::uint64_t bytes = 0;
    std::deque<Tick> ticks; // the last few seconds, oldest first
    qint64 lastDataMs = 0;
    bool backlogPending = false; // the first refresh after Start has not come yet
    std::optional<double> samplesPerSecond; // kept after Stop, for the sweep still shown
    std::uint64_t measuredSweep = ~std::uint64_t(0);
    std::optional<SweepMeasurement> measurement;
    bool measuredLossy = false;
    std::optional<LineErrorCounters> baseline; // at Start
    LineErrorCounters losses;
    // The extremes of the sample and filler bytes looked at since the last tick.
    int sampleLow = 256, sampleHigh = -1, fillerLow = 256, fillerHigh = -1;
};
