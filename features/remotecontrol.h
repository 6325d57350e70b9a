#pragma once
// "Fernsteuerung (SCPI)" in Extras → Schnittstelle (--scpi [PORT],
// --scpi-listen ADDR): a test bench drives the window over SCPI as it drives
// a bench scope. The server listens on loopback only, unless another address
// is given on the command line. The commands act on the window's own
// controls, so a change shows at once, and read what the window shows. No
// command reads or writes a file or runs anything. Not remembered with the
// settings: it is on only when asked for, each time.
#include "base/guard.h"
#include "remote/scpiinstrument.h"
#include "scope/samplerate.h"
#include "scope/voltscales.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class AutoSetItem;
class CaptureTools;
class QAction;
class QMenu;
class ScpiServer;
class StatusLine;
class SweepEngine;
class TimeBaseMenu;

class RemoteControl : public QObject, private ScpiInstrument {
    Q_OBJECT
public:
    struct Parts {
        SweepEngine& engine;
        const std::optional<Sweep>& shown;
        const VoltScales& volts;
        CaptureTools& tools;
        TimeBaseMenu& timeBase;
        AutoSetItem& autoSet;
        StatusLine& status;
    };
    // What only the window can do: its Start and Stop buttons, its level
    // slider, and whether a stream comes.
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
    void setAddress(const QString& address) { m_address = address; }
    // The port listened on (the system's choice for port 0); 0 while off.
    int listeningPort() const;
    std::size_t clientCount() const;

private:
    std::string version() const override;
    void reset() override;
    void run() override;
    void stop() override;
    void single() override;
    void autoset() override;
    bool pending() const override;
    int triggerLevel() const override;
    void setTriggerLevel(int bits) override;
    double voltsPerBit(Channel channel) const override;
    Channel triggerSource() const override;
    ScpiSlope slope() const override;
    void setSlope(ScpiSlope slope) override;
    ScpiSweepMode sweepMode() const override;
    void setSweepMode(ScpiSweepMode mode) override;
    std::string triggerStatus() const override;
    int length() const override;
    void setLength(int samples) override;
    int preTrigger() const override;
    void setPreTrigger(int percent) override;
    std::optional<double> sampleRate() const override;
    bool twoChannels() const override;
    const std::optional<Sweep>& shownSweep() const override;
    std::optional<double> measure(Figure figure, Channel channel) const override;

    Parts m_parts;
    Window m_window;
    ErrorSink m_errors;
    QAction* m_item;
    std::unique_ptr<ScpiServer> m_server;
    int m_port;
    QString m_address;
    // A single shot asked for remotely is pending until a sweep that ended
    // after this is shown.
    std::optional<std::chrono::steady_clock::time_point> m_singleArmed;
};
