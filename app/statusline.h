#pragma once
// The status line under the client area: the open device, the data flow, the
// trigger's state and the measurements of the sweep shown. It reads counters
// a few times a second while the port is open and adds nothing to the
// per-sample path; refresh() updates it at once.
#include "portlistener.h"
#include "sweepmeasurement.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <optional>

class QLabel;
class QStatusBar;
class ScopeChart;
class SweepEngine;

class StatusLine : public QObject, public PortListener {
public:
    // Height of the status bar: two rows of text.
    static constexpr int Height = 40;
    static constexpr int RefreshMs = 250;

    StatusLine(QStatusBar& bar, SerialPort& port, SweepEngine& engine, const ScopeChart& chart);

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
    };
    // The oldest tick of the last second, or nullptr with fewer than two ticks.
    const Tick* secondAgo() const;
    void remeasure();

    SerialPort& port;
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
    std::optional<double> samplesPerSecond; // kept after Stop, for the sweep still shown
    std::uint64_t measuredSweep = ~std::uint64_t(0);
    std::optional<SweepMeasurement> measurement;
};
