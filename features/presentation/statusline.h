#pragma once
// The status line under the client area: the open device, the data flow, the
// trigger's state and the measurements of the sweep shown. Its labels show
// what the stream monitor makes of the counters, which it reads four times a
// second while the port is open, and the stream counter's frequency. Of each
// block it takes the sample clock's note (one a read) and hands the counter
// every sample, one add() each, the only work it does per sample;
// refresh() shows a change of level or sweep at once.
#include "acquisition/portlistener.h"
#include "features/shared/sweeppresenter.h"
#include "scope/frequencycounter.h"
#include "scope/samplerate.h"
#include "scope/streammonitor.h"
#include "scope/sweep.h"
#include "scope/sweepmeasurement.h"
#include "scope/voltscales.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

class PacketSplitter;
class QGridLayout;
class StatusField;
class QStatusBar;
class SerialPort;
class SweepEngine;

class StatusLine : public QObject, public PortListener {
    Q_OBJECT
public:
    // Height of the status bar: four rows of text (the port and the flow,
    // the trigger, the measurements, the cursors' and the pointer's readout).
    // A readout longer than its row takes up to MaxReadoutRows rows, broken
    // at its separators, and the bar grows by a row for each: enough for
    // eight channels read by both kinds of cursor and the pointer at 1.5×.
    static constexpr int Height = 76;
    static constexpr int MaxReadoutRows = 6;

    // shown is the window's sweep shown; the first refresh that sees a new
    // one measures it and marks it lossy where the driver lost bytes meanwhile.
    // rate takes the measured sample rate at every tick.
    StatusLine(QStatusBar& bar, SerialPort& port, const PacketSplitter& splitter, SweepEngine& engine,
        std::optional<Sweep>& shown, SampleRate& rate, const VoltScales& volts);

    // Shows the figures of the latest tick and the sweep shown; reads no counter.
    void refresh();
    // Whether the trigger field names the sample rate a time axis uses.
    void setShowsSampleRate(bool on);
    // Where the readout row's text comes from.
    void setReadout(std::function<QString()> readout);
    // Whether a sweep that has just ended may hold bytes the driver lost.
    bool newSweepIsLossy() const;
    // What the port field says while the port is closed, instead of
    // "Geschlossen"; empty for that.
    void setPortNotice(const QString& text);
    // Whether Stop holds the picture with the port kept open.
    void setHolding(bool holding);
    // The colour channel B's figures are written in: its trace's.
    void setColourB(const QColor& colour);
    // The stream's count and range over the last second.
    FrequencyReading streamReading() const { return m_counter.reading(); }
    // What the status line shows of a channel: the sweep's levels, the
    // period its frequency reads (for A the stream's count where there is
    // one) and the rate that turns it into hertz.
    struct ShownFigures {
        std::optional<SweepMeasurement> levels;
        std::optional<double> periodSamples;
        std::optional<double> samplesPerSecond;
    };
    ShownFigures shownFigures(Channel channel);
    TriggerState triggerState() const;
    // The readout row's text, whole however many rows it takes: a flash
    // while it lasts, else the readout.
    QString readoutText() const;
    // What the driver lost and the wire format dropped since Start.
    DriverLosses losses() const;
    // The rows as they read now, each field beside the one before it; empty
    // rows left out.
    QStringList rows() const;
    // Shows text in the readout row for FlashMs, then the readout again.
    // The channels a stream brings beyond those shown, named in the flow field.
    void setUnshownChannels(int count)
    {
        m_unshownChannels = count;
        refresh();
    }
    void flash(const QString& text);
    static constexpr int FlashMs = 6000;
    // A sweep looked back at is measured at once; live ones at the next tick.
    void sweepShown(const Sweep& sweep, SweepPresenter::Source source);

    void bytesReceived(const std::uint8_t* data, std::size_t size) override;
    void connectionChanged(bool open) override;

protected:
    // The readout is broken into rows anew when its row's width changes.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The rate's value changed with a measurement.
    void sampleRateChanged();

private:
    // Reads the counters (the engine's, the driver's errors) into the monitor.
    void takeTick();
    void remeasure();
    StreamMonitor::Figures figures() const;
    std::optional<FrequencyReading> counted() const;
    // The rate for the figures: the one the sweep shown was taken at.
    std::optional<double> figuresRate() const;
    // Shows text in as many readout rows as it needs; true when a row changed.
    bool showReadout(const QString& text);

    SerialPort& m_port;
    const PacketSplitter& m_splitter;
    SweepEngine& m_engine;
    std::optional<Sweep>& m_shown;
    SampleRate& m_rate;
    std::pair<std::string, std::int32_t> m_source; // the device and bit rate last opened
    const VoltScales& m_volts;
    bool m_showsSampleRate = false;
    bool m_holding = false;
    bool m_streaming = false; // a stream is coming: from the port, or a recording played back
    bool m_settled = false; // no data for a second, and the last refresh changed nothing
    QString m_portNotice;
    StreamMonitor m_monitor;
    FrequencyCounter m_counter;
    StatusField* m_portField;
    StatusField* m_flowField;
    StatusField* m_triggerField;
    StatusField* m_measurementField;
    StatusField* m_measurementFieldB; // with two channels, beside A's
    QGridLayout* m_grid;
    QStatusBar& m_bar;
    StatusField* m_readoutField;
    std::vector<StatusField*> m_moreReadoutFields; // the rows a long readout takes below the first
    std::function<QString()> m_readout;
    QString m_flash;
    int m_unshownChannels = 0;
    QTimer m_flashTimer;
    QTimer m_timer;
    QElapsedTimer m_clock;

    std::pair<std::uint64_t, std::size_t> m_measuredSweep {~std::uint64_t(0), 0}; // number and size
    std::optional<SweepMeasurement> m_measurement;
    std::optional<SweepMeasurement> m_measurementB;
};
