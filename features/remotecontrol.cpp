/*
 * Lets SCPI clients operate the program: this object is the instrument that ScpiServer calls.
 * Settings go through the window, the tools and the time base menu, while queries read the engine,
 * the status line and the sweep shown. The server exists exactly while remote control is on, so
 * m_server is the state and the menu item follows it. Measurements mix the status line's figures
 * with ones computed from the shown sweep.
 */
#include "features/remotecontrol.h"

#include "base/exception.h"
#include "features/autosetitem.h"
#include "features/capturetools.h"
#include "features/statusline.h"
#include "features/timebasemenu.h"
#include "remote/scpiserver.h"
#include "scope/sweepengine.h"
#include "scope/sweepmeasurement.h"

#include <QAction>
#include <QMenu>

#include <cstdio>

const char* const RemoteControl::Loopback = "127.0.0.1";

RemoteControl::RemoteControl(QMenu& menu, const Parts& parts, Window window, ErrorSink errors)
    : QObject(&menu),
      m_parts(parts),
      m_window(std::move(window)),
      m_errors(std::move(errors)),
      m_port(ScpiServer::DefaultPort),
      m_address(QString::fromLatin1(Loopback))
{
    m_item = menu.addAction(tr("Fernsteuerung (SCPI)"));
    m_item->setObjectName(QStringLiteral("remoteControl"));
    m_item->setCheckable(true);
    // toggled also fires when setOn() itself changes the check; the comparison at the start of
    // setOn() ends that nested call.
    connect(m_item, &QAction::toggled, this, [this](bool on) { setOn(on); });
}

RemoteControl::~RemoteControl() = default;

bool RemoteControl::isOn() const
{
    return m_server != nullptr;
}

void RemoteControl::setOn(bool on)
{
    if (on == isOn())
        return;
    if (!on) {
        // The server goes before the check is cleared, so that the nested setOn(false) finds
        // remote control already off.
        m_server.reset();
        m_item->setChecked(false);
        return;
    }
    ScpiInstrument& instrument = *this;
    const auto log = [](const QString& line) {
        std::fprintf(stderr, "pellumbra: %s\n", qPrintable(tr("Fernsteuerung: %1").arg(line)));
    };
    // Held locally until it listens: after a failure m_server is still null, and clearing the
    // check causes no second attempt.
    auto server = std::make_unique<ScpiServer>(instrument, log);
    const QString failure = server->listen(m_address.toStdString(), m_port);
    if (!failure.isEmpty()) {
        m_item->setChecked(false);
        // Thrown inside guarded() so that the failure goes to m_errors and does not leave setOn().
        guarded(m_errors, [&] {
            throw Exception(tr("Fernsteuerung (SCPI): %1:%2 lässt sich nicht öffnen: %3")
                                .arg(m_address)
                                .arg(m_port)
                                .arg(failure)
                                .toStdString());
        });
        return;
    }
    m_server = std::move(server);
    m_item->setChecked(true);
    log(tr("hört auf %1:%2").arg(m_address).arg(m_server->port()));
    // The address is compared as text, so any spelling other than these two, even localhost, gets
    // the warning.
    if (m_address != QLatin1String(Loopback) && m_address != QLatin1String("::1"))
        log(tr("Warnung: %1 ist nicht nur von diesem Rechner aus erreichbar; wer diese Adresse erreicht, kann das "
               "Programm steuern")
                .arg(m_address));
    m_parts.status.flash(tr("Fernsteuerung (SCPI) auf %1:%2").arg(m_address).arg(m_server->port()));
}

int RemoteControl::listeningPort() const
{
    return m_server ? m_server->port() : 0;
}

std::size_t RemoteControl::clientCount() const
{
    return m_server ? m_server->clientCount() : 0;
}

std::string RemoteControl::version() const
{
    return PELLUMBRA_VERSION;
}

// Restores trigger, sweep and time base settings without starting or stopping the acquisition.
// Forgetting the armed single makes pending() false.
void RemoteControl::reset()
{
    m_window.setLevel(SweepEngine::StartLevel);
    m_parts.tools.setTriggerMode(TriggerMode::Level);
    m_parts.tools.setAutoRun(false);
    m_parts.tools.setSingleShot(false);
    m_parts.timeBase.setLength(SweepEngine::DefaultLength);
    m_parts.timeBase.setPreTrigger(0);
    m_singleArmed.reset();
}

void RemoteControl::run()
{
    m_window.start();
}

void RemoteControl::stop()
{
    m_window.stop();
}

void RemoteControl::single()
{
    m_parts.tools.setSingleShot(true);
    // The time is taken before the start, so that any sweep ending from here on satisfies
    // pending().
    m_singleArmed = std::chrono::steady_clock::now();
    m_window.start();
    // A bench scope's single waits for a trigger after it; Start alone
    // would count a sweep under way as this one.
    m_parts.engine.dropCapture();
}

void RemoteControl::autoset()
{
    m_parts.autoSet.run();
}

// True from single() until a sweep that ended at or after arming is shown. Armed at 10.0 s, a
// shown sweep that ended at 9.8 s keeps it pending, and one that ended at 10.4 s completes it.
// Leaving single shot or stopping also ends the wait, so a client is not held up for a sweep that
// will not come.
bool RemoteControl::pending() const
{
    if (!m_singleArmed || !m_parts.engine.singleShot() || !m_window.running())
        return false;
    return !(m_parts.shown && m_parts.shown->ended >= *m_singleArmed);
}

int RemoteControl::triggerLevel() const
{
    return m_parts.engine.triggerLevel();
}

void RemoteControl::setTriggerLevel(int bits)
{
    m_window.setLevel(bits);
}

double RemoteControl::voltsPerBit(Channel channel) const
{
    return m_parts.volts.of(channel).voltsOf(1);
}

Channel RemoteControl::triggerSource() const
{
    return m_parts.engine.triggerSource();
}

// Only Falling is negative; every other trigger mode, the level trigger included, reads as
// positive.
ScpiSlope RemoteControl::slope() const
{
    return m_parts.engine.triggerMode() == TriggerMode::Falling ? ScpiSlope::Negative : ScpiSlope::Positive;
}

void RemoteControl::setSlope(ScpiSlope slope)
{
    // The level trigger rises too: it stays as it is for a positive slope.
    if (slope == ScpiSlope::Negative)
        m_parts.tools.setTriggerMode(TriggerMode::Falling);
    else if (m_parts.engine.triggerMode() == TriggerMode::Falling)
        m_parts.tools.setTriggerMode(TriggerMode::Rising);
}

// Single shot wins over auto run if both are set.
ScpiSweepMode RemoteControl::sweepMode() const
{
    return m_parts.engine.singleShot() ? ScpiSweepMode::Single
        : m_parts.engine.autoRun()     ? ScpiSweepMode::Auto
                                       : ScpiSweepMode::Normal;
}

// Sets both switches each time, so Normal turns both off and Single also clears auto run.
void RemoteControl::setSweepMode(ScpiSweepMode mode)
{
    m_parts.tools.setSingleShot(mode == ScpiSweepMode::Single);
    m_parts.tools.setAutoRun(mode == ScpiSweepMode::Auto);
}

// Roll mode is tested first and hides the trigger state. Closed and Halted leave the switch and
// end as STOP.
std::string RemoteControl::triggerStatus() const
{
    if (m_parts.engine.roll())
        return "ROLL";
    switch (m_parts.status.triggerState()) {
    case TriggerState::Triggered: return "TRIG";
    case TriggerState::Waiting:
    case TriggerState::Swapped: return "WAIT";
    case TriggerState::NoData: return "NDAT";
    case TriggerState::Filling: return "FILL";
    case TriggerState::Held: return "HELD";
    case TriggerState::Closed:
    case TriggerState::Halted: break;
    }
    return "STOP";
}

int RemoteControl::length() const
{
    return m_parts.engine.length();
}

void RemoteControl::setLength(int samples)
{
    m_parts.timeBase.setLength(samples);
}

int RemoteControl::preTrigger() const
{
    return m_parts.engine.preTrigger();
}

void RemoteControl::setPreTrigger(int percent)
{
    m_parts.timeBase.setPreTrigger(percent);
}

// Channel A's rate stands for both channels.
std::optional<double> RemoteControl::sampleRate() const
{
    return m_parts.status.shownFigures(Channel::A).samplesPerSecond;
}

bool RemoteControl::twoChannels() const
{
    return m_parts.engine.twoChannels();
}

const std::optional<Sweep>& RemoteControl::shownSweep() const
{
    return m_parts.shown;
}

// Voltages are returned in volts and times in seconds. Empty means there is no sweep, no samples
// for the channel, no levels, or no value for the figure; figures that need time are also empty
// without a positive rate.
std::optional<double> RemoteControl::measure(Figure figure, Channel channel) const
{
    if (!m_parts.shown || m_parts.shown->samplesOf(channel).empty())
        return std::nullopt;
    const VoltScale& scale = m_parts.volts.of(channel);
    // The levels and the frequency as the status line shows them; the rest as Messungen.
    const StatusLine::ShownFigures shown = m_parts.status.shownFigures(channel);
    const std::optional<double> rate = shown.samplesPerSecond;
    // Guards the divisions by the rate below.
    const bool timed = rate && *rate > 0;
    // Applies to every figure, even those that do not use the levels.
    if (!shown.levels)
        return std::nullopt;
    switch (figure) {
    case Figure::Vpp: return scale.voltsOf(shown.levels->max - shown.levels->min);
    case Figure::Min: return scale.voltsOf(shown.levels->min);
    case Figure::Max: return scale.voltsOf(shown.levels->max);
    case Figure::Mean: return scale.voltsOf(shown.levels->mean);
    // At 5760 samples per second a period of 57.6 samples gives 100 Hz here and 0.01 s below.
    case Figure::Frequency:
        return timed && shown.periodSamples ? std::optional(*rate / *shown.periodSamples) : std::nullopt;
    case Figure::Period:
        return timed && shown.periodSamples ? std::optional(*shown.periodSamples / *rate) : std::nullopt;
    default: break;
    }
    // Only figures not answered above get here, so the samples are not measured for the others.
    const std::optional<double> value = valueOf(measureFigures(m_parts.shown->samplesOf(channel)), figure);
    if (!value)
        return std::nullopt;
    // Rms and amplitude are converted from bits to volts, and duty passes unchanged. The rest are
    // counted in samples: 288 at a rate of 5760 become 0.05 s.
    switch (figure) {
    case Figure::Rms:
    case Figure::Amplitude: return scale.voltsOf(*value);
    case Figure::Duty: return value;
    default: return timed ? std::optional(*value / *rate) : std::nullopt;
    }
}
