#pragma once
// The status line under the client area: the open device, the data flow, the
// trigger's state and the measurements of the sweep shown. Its labels show
// what the stream monitor makes of the counters, which it reads four times a
// second while the port is open; it adds nothing to the per-sample path, and
// refresh() shows a change of level or sweep at once.
#include "acquisition/portlistener.h"
#include "scope/streammonitor.h"
#include "scope/sweep.h"
#include "scope/sweepmeasurement.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <optional>

class PacketSplitter;
class QLabel;
class QStatusBar;
class SerialPort;
class SweepEngine;

class StatusLine : public QObject, public PortListener {
    Q_OBJECT
public:
    // Height of the status bar: three rows of text (the port and the flow,
    // the trigger, the measurements), each wide enough for its longest text.
    static constexpr int Height = 58;

    // shown is the window's sweep shown; the first refresh that sees a new
    // one measures it and marks it lossy where the driver lost bytes meanwhile.
    StatusLine(QStatusBar& bar, SerialPort& port, const PacketSplitter& splitter, SweepEngine& engine,
        std::optional<Sweep>& shown);

    // Shows the figures of the latest tick and the sweep shown; reads no counter.
    void refresh();

    void bytesReceived(const std::uint8_t* data, std::size_t size) override;
    void connectionChanged(bool open) override;

private:
    // Reads the counters (the engine's, the driver's errors) into the monitor.
    void takeTick();
    void remeasure();

    SerialPort& m_port;
    const PacketSplitter& m_splitter;
    SweepEngine& m_engine;
    std::optional<Sweep>& m_shown;
    StreamMonitor m_monitor;
    QLabel* m_portField;
    QLabel* m_flowField;
    QLabel* m_triggerField;
    QLabel* m_measurementField;
    QTimer m_timer;
    QElapsedTimer m_clock;

    std::uint64_t m_measuredSweep = ~std::uint64_t(0);
    std::optional<SweepMeasurement> m_measurement;
};
