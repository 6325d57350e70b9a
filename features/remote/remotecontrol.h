#pragma once
// "Fernsteuerung (SCPI)" in Extras → Schnittstelle (--scpi [PORT],
// --scpi-listen ADDR): a test bench drives the window over SCPI as it drives
// a bench scope. The server listens on loopback only, unless another address
// is given on the command line. The commands act on the window's own
// controls, so a change shows at once, and read what the window shows: the
// last whole sweep, never one still filling. Start, Stop and single shot run
// from the event loop after their command, never inside it, and what goes
// wrong there goes to the client's error queue and the status line, never to
// a box that waits for a person. No command reads or writes a file or runs
// anything. Not remembered with the settings: it is on only when asked for,
// each time.
#include "base/guard.h"
#include "features/shared/sweeppresenter.h"
#include "remote/scpiinstrument.h"
#include "scope/samplerate.h"
#include "scope/voltscales.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

class AutoSetItem;
class Averaging;
class CaptureTools;
class ExtraChannels;
class MaskTest;
class QAction;
class QMenu;
class ScpiServer;
class StatusLine;
class SweepEngine;
class TimeBaseMenu;

class RemoteControl : public QObject, private ScpiInstrument {
    Q_OBJECT
    Q_PROPERTY(int port READ port WRITE setPort)
    Q_PROPERTY(QString address READ address WRITE setAddress)
public:
    struct Parts {
        SweepEngine& engine;
        const std::optional<Sweep>& shown;
        const SampleRate& rate;
        const VoltScales& volts;
        CaptureTools& tools;
        TimeBaseMenu& timeBase;
        AutoSetItem& autoSet;
        StatusLine& status;
        MaskTest& mask;
        Averaging& averaging;
        const ExtraChannels& extraChannels; // the channels beside A and B
    };
    // What only the window can do: what its Start and Stop buttons do (each
    // throws Exception where it fails), its level slider, and whether a
    // stream comes.
    struct Window {
        std::function<void()> start;
        std::function<void()> stop;
        std::function<void(int)> setLevel;
        std::function<bool()> running;
    };
    RemoteControl(QMenu& menu, const Parts& parts, Window window, ErrorSink errors);
    ~RemoteControl() override;

    static const char* const Loopback;

    bool isOn() const;
    // Listens, or says why not in the error box and stays off.
    void setOn(bool on);
    // Where to listen from the next setOn(true) on.
    void setPort(int port) { m_port = port; }
    int port() const { return m_port; }
    void setAddress(const QString& address) { m_address = address; }
    const QString& address() const { return m_address; }
    // The port listened on (the system's choice for port 0); 0 while off.
    int listeningPort() const;
    std::size_t clientCount() const;
    // How long a client must have been quiet to give way to a new one.
    void setIdleLimit(std::chrono::milliseconds limit);

    // The sweep shown has become sweep, from source.
    void sweepShown(const Sweep& sweep, SweepPresenter::Source source);

private:
    std::string version() const override;
    void reset() override;
    ScpiActionTicket run() override;
    ScpiActionTicket stop() override;
    ScpiActionTicket single() override;
    void autoset() override;
    bool pending() const override;
    int triggerLevel() const override;
    void setTriggerLevel(int bits) override;
    double voltsPerBit(Channel channel) const override;
    SampleSpan span() const override;
    std::size_t channelCount() const override;
    std::string label(std::size_t channel) const override;
    Channel triggerSource() const override;
    ScpiSlope slope() const override;
    void setSlope(ScpiSlope slope) override;
    ScpiTriggerType triggerType() const override;
    void setTriggerType(ScpiTriggerType type) override;
    ScpiSweepMode sweepMode() const override;
    void setSweepMode(ScpiSweepMode mode) override;
    std::string triggerStatus() const override;
    int length() const override;
    void setLength(int samples) override;
    int preTrigger() const override;
    void setPreTrigger(int percent) override;
    std::optional<double> sampleRate() const override;
    std::optional<double> sweepRate() const override { return m_parts.rate.of(m_whole); }
    bool twoChannels() const override;
    const std::optional<Sweep>& shownSweep() const override;
    ScpiReading measure(Figure figure, std::size_t channel) const override;
    std::optional<double> counter() const override;
    std::uint64_t acquisitionErrors() const override;
    std::optional<Harmonics> harmonics(std::size_t channel) const override;
    ScpiAcquireType acquireType() const override;
    void setAcquireType(ScpiAcquireType type) override;
    int averageCount() const override;
    void setAverageCount(int sweeps) override;
    bool createMask() override;
    bool maskOn() const override;
    bool setMaskOn(bool on) override;
    int maskTolerance() const override;
    void setMaskTolerance(int bits) override;
    std::uint64_t maskTotal() const override;
    std::uint64_t maskFailed() const override;
    void resetMaskCounts() override;

    // Runs action from the event loop, after those asked for before it, its
    // error to the ticket and the status line.
    ScpiActionTicket later(std::function<void()> action);
    // Runs the actions asked for, one after the other: one that an action's
    // own event handling reaches waits for it to end (Start lets events run).
    void runActions();

    Parts m_parts;
    Window m_window;
    ErrorSink m_errors;
    QAction* m_item;
    std::unique_ptr<ScpiServer> m_server;
    int m_port;
    QString m_address;
    std::chrono::milliseconds m_idleLimit;
    std::optional<Sweep> m_whole; // the last whole sweep shown
    std::deque<std::pair<std::shared_ptr<ScpiAction>, std::function<void()>>> m_actions;
    bool m_acting = false;
    const std::optional<Sweep> m_none;
    // A single shot asked for remotely is pending until a sweep that ended
    // after this is shown.
    std::optional<std::chrono::steady_clock::time_point> m_singleArmed;
};
