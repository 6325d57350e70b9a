/*
 * Answers an SCPI server's questions and commands by way of the window's own parts. setOn()
 * creates or destroys the server, which calls back through the privately inherited ScpiInstrument.
 * Settings go straight to the tools, time base, mask and averaging, while run, stop and single are
 * queued by later() and carried out by runActions() from the event loop, their outcome left in a
 * ticket. Measurements rest on m_whole, the copy that sweepShown() keeps of the last sweep that
 * was not still filling. m_singleArmed links single() to pending().
 */
#include "features/remote/remotecontrol.h"

#include "base/exception.h"
#include "features/analysis/autosetitem.h"
#include "features/analysis/masktest.h"
#include "features/presentation/capturetools.h"
#include "features/presentation/statusline.h"
#include "features/trigger/averaging.h"
#include "features/trigger/timebasemenu.h"
#include "remote/scpierrors.h"
#include "remote/scpiserver.h"
#include "scope/extrachannels.h"
#include "scope/figuretexts.h"
#include "scope/sweepengine.h"
#include "scope/sweepmeasurement.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <cstdio>

const char* const RemoteControl::Loopback = "127.0.0.1";

RemoteControl::RemoteControl(QMenu& menu, const Parts& parts, Window window, ErrorSink errors)
    : QObject(&menu),
      m_parts(parts),
      m_window(std::move(window)),
      m_errors(std::move(errors)),
      m_port(ScpiServer::DefaultPort),
      m_address(QString::fromLatin1(Loopback)),
      m_idleLimit(std::chrono::seconds(ScpiServer::IdleSeconds))
{
    setObjectName(QStringLiteral("remoteServer"));
    m_item = menu.addAction(tr("Fernsteuerung (SCPI)"));
    m_item->setObjectName(QStringLiteral("remoteControl"));
    m_item->setCheckable(true);
    connect(m_item, &QAction::toggled, this, [this](bool on) { setOn(on); });
}

RemoteControl::~RemoteControl() = default;

bool RemoteControl::isOn() const
{
    return m_server != nullptr;
}

void RemoteControl::setOn(bool on)
{
    // Also ends the recursion: setChecked() below emits toggled, which calls setOn() again.
    // m_server must therefore have its new state before the item is changed; otherwise switching
    // on would open a second server.
    if (on == isOn())
        return;
    if (!on) {
        m_server.reset();
        m_item->setChecked(false);
        return;
    }
    // The base is private, so the conversion has to happen inside a member; make_unique could not
    // do it.
    ScpiInstrument& instrument = *this;
    const auto log = [](const QString& line) {
        std::fprintf(stderr, "pellumbra: %s\n", qPrintable(tr("Fernsteuerung: %1").arg(line)));
    };
    // Held locally until listening has succeeded, so isOn() stays false on a failure.
    auto server = std::make_unique<ScpiServer>(instrument, log);
    server->setIdleLimit(m_idleLimit);
    const QString failure = server->listen(m_address.toStdString(), m_port);
    if (!failure.isEmpty()) {
        m_item->setChecked(false);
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
    // The server's port is named, not m_port, which may be 0 to let the system choose.
    log(tr("hört auf %1:%2").arg(m_address).arg(m_server->port()));
    // Compared as text: an address spelled differently from these two brings the warning.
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

void RemoteControl::setIdleLimit(std::chrono::milliseconds limit)
{
    // Kept for the next server as well as passed to a running one.
    m_idleLimit = limit;
    if (m_server)
        m_server->setIdleLimit(limit);
}

void RemoteControl::sweepShown(const Sweep& sweep, SweepPresenter::Source source)
{
    if (source == SweepPresenter::Source::Filling)
        return;
    m_whole = sweep;
}

// Returns before the action has run. The ticket is shared between the queue and the caller, so
// either may let go of it first.
ScpiActionTicket RemoteControl::later(std::function<void()> action)
{
    auto ticket = std::make_shared<ScpiAction>();
    m_actions.emplace_back(ticket, std::move(action));
    QTimer::singleShot(0, this, &RemoteControl::runActions);
    return ticket;
}

void RemoteControl::runActions()
{
    // An action that lets events run can bring a later timer in here. That call leaves its action
    // in the queue, and the loop already running picks it up.
    if (m_acting)
        return;
    m_acting = true;
    while (!m_actions.empty()) {
        // Taken off the queue before it runs, so commands that arrive meanwhile line up behind it.
        // One call empties the queue, and the timers of actions run this way then find nothing to
        // do.
        auto [ticket, action] = std::move(m_actions.front());
        m_actions.pop_front();
        try {
            action();
        } catch (const std::exception& error) {
            ticket->error = ScpiError::Execution;
            ticket->detail = error.what();
            m_parts.status.flash(tr("Fernsteuerung: %1").arg(QString::fromUtf8(error.what())));
        }
        // Set after success and failure alike, once error and detail are filled in, so a finished
        // ticket holds its outcome.
        ticket->done = true;
    }
    m_acting = false;
    // Checked because the server may have been switched off while an action let events run.
    if (m_server)
        m_server->resume();
}

std::string RemoteControl::version() const
{
    return PELLUMBRA_VERSION;
}

void RemoteControl::reset()
{
    m_window.setLevel(int(m_parts.volts.span().middle())); // 128 of a byte's
    m_parts.tools.setTriggerMode(TriggerMode::Level);
    m_parts.tools.setAutoRun(false);
    m_parts.tools.setSingleShot(false);
    m_parts.timeBase.setLength(SweepEngine::DefaultLength);
    m_parts.timeBase.setPreTrigger(0);
    m_parts.mask.setOn(false);
    m_parts.averaging.setOn(false);
    m_parts.mask.setTolerance(Mask::DefaultTolerance);
    // Without an armed time pending() answers false, so no earlier single shot is waited for after
    // a reset.
    m_singleArmed.reset();
}

ScpiAcquireType RemoteControl::acquireType() const
{
    return m_parts.averaging.isOn() ? ScpiAcquireType::Average : ScpiAcquireType::Normal;
}

void RemoteControl::setAcquireType(ScpiAcquireType type)
{
    m_parts.averaging.setOn(type == ScpiAcquireType::Average);
}

int RemoteControl::averageCount() const
{
    return m_parts.averaging.count();
}

void RemoteControl::setAverageCount(int sweeps)
{
    m_parts.averaging.setCount(sweeps);
}

bool RemoteControl::createMask()
{
    // False means that no whole sweep has come yet to build a mask from.
    if (!m_whole)
        return false;
    m_parts.mask.createFrom(*m_whole);
    return true;
}

bool RemoteControl::maskOn() const
{
    return m_parts.mask.isOn();
}

bool RemoteControl::setMaskOn(bool on)
{
    return m_parts.mask.setOn(on);
}

int RemoteControl::maskTolerance() const
{
    return m_parts.mask.tolerance();
}

void RemoteControl::setMaskTolerance(int bits)
{
    m_parts.mask.setTolerance(bits);
}

std::uint64_t RemoteControl::maskTotal() const
{
    return m_parts.mask.total();
}

std::uint64_t RemoteControl::maskFailed() const
{
    return m_parts.mask.failed();
}

void RemoteControl::resetMaskCounts()
{
    m_parts.mask.resetCounts();
}

ScpiActionTicket RemoteControl::run()
{
    return later([this] {
        // Both the armed time and the single-shot setting go before the start, so the stream runs
        // on instead of halting after one sweep.
        m_singleArmed.reset();
        m_parts.tools.setSingleShot(false);
        m_window.start();
    });
}

ScpiActionTicket RemoteControl::stop()
{
    return later([this] { m_window.stop(); });
}

ScpiActionTicket RemoteControl::single()
{
    return later([this] {
        m_parts.tools.setSingleShot(true);
        // Taken before the start, so that a sweep ending during it is not older than the request.
        // If the start throws, pending() still answers false while no stream runs.
        m_singleArmed = std::chrono::steady_clock::now();
        m_window.start();
        // A bench scope's single waits for a trigger after it; Start alone
        // would count a sweep under way as this one.
        m_parts.engine.dropCapture();
    });
}

void RemoteControl::autoset()
{
    m_parts.autoSet.run();
}

bool RemoteControl::pending() const
{
    // A single shot switched off or a stream that has stopped ends the wait too, even though the
    // armed time is still set.
    if (!m_singleArmed || !m_parts.engine.singleShot() || !m_window.running())
        return false;
    // Armed at 10.0 s, a sweep that ended at 9.8 s leaves the shot pending; one that ended at 10.3
    // s completes it.
    return !(m_whole && m_whole->ended >= *m_singleArmed);
}

int RemoteControl::triggerLevel() const
{
    return int(m_parts.engine.triggerLevel());
}

void RemoteControl::setTriggerLevel(int bits)
{
    m_window.setLevel(bits);
}

double RemoteControl::voltsPerBit(Channel channel) const
{
    return m_parts.volts.of(channel).voltsOf(1);
}

SampleSpan RemoteControl::span() const
{
    return m_parts.volts.span();
}

std::size_t RemoteControl::channelCount() const
{
    // Channels count from 0: A, B, then the extra ones. Three extra channels make 5; with one
    // channel chosen the extras are not counted.
    return twoChannels() ? 2 + m_parts.extraChannels.count() : 1;
}

std::string RemoteControl::label(std::size_t channel) const
{
    // Beyond the channels that can be named the label is empty, and nameOf() is not asked.
    return channel < VoltScales::MaxNamed ? m_parts.volts.nameOf(channel).toStdString() : std::string();
}

Channel RemoteControl::triggerSource() const
{
    return m_parts.engine.triggerSource();
}

ScpiSlope RemoteControl::slope() const
{
    // Level mode has no slope and reads as positive, like a rising edge.
    return m_parts.engine.triggerMode() == TriggerMode::Falling ? ScpiSlope::Negative : ScpiSlope::Positive;
}

void RemoteControl::setSlope(ScpiSlope slope)
{
    // Setting a slope also leaves level mode, so triggerType() then answers Edge.
    m_parts.tools.setTriggerMode(slope == ScpiSlope::Negative ? TriggerMode::Falling : TriggerMode::Rising);
}

ScpiTriggerType RemoteControl::triggerType() const
{
    return m_parts.engine.triggerMode() == TriggerMode::Level ? ScpiTriggerType::Level : ScpiTriggerType::Edge;
}

void RemoteControl::setTriggerType(ScpiTriggerType type)
{
    // An edge trigger already set keeps its slope: falling stays falling. Coming from level mode
    // the edge becomes rising.
    if (type == ScpiTriggerType::Level)
        m_parts.tools.setTriggerMode(TriggerMode::Level);
    else if (m_parts.engine.triggerMode() == TriggerMode::Level)
        m_parts.tools.setTriggerMode(TriggerMode::Rising);
}

ScpiSweepMode RemoteControl::sweepMode() const
{
    // Single shot is asked first, so it wins where auto run is on as well.
    return m_parts.engine.singleShot() ? ScpiSweepMode::Single
        : m_parts.engine.autoRun()     ? ScpiSweepMode::Auto
                                       : ScpiSweepMode::Normal;
}

void RemoteControl::setSweepMode(ScpiSweepMode mode)
{
    // Normal is neither of the two, so it clears both. This sets the mode without starting or
    // arming a shot.
    m_parts.tools.setSingleShot(mode == ScpiSweepMode::Single);
    m_parts.tools.setAutoRun(mode == ScpiSweepMode::Auto);
}

std::string RemoteControl::triggerStatus() const
{
    // Roll goes before the trigger states, whichever of them the status line holds.
    if (m_parts.engine.roll())
        return "ROLL";
    switch (m_parts.status.triggerState()) {
    case TriggerState::Triggered: return "TRIG";
    case TriggerState::Waiting:
    case TriggerState::Swapped:
    case TriggerState::TextLines: return "WAIT";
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

std::optional<double> RemoteControl::sampleRate() const
{
    return m_parts.rate.value();
}

bool RemoteControl::twoChannels() const
{
    return m_parts.engine.twoChannels();
}

// Whether a sweep is shown comes from the window, the sweep itself from m_whole, since the one
// shown may still be filling. m_none is a member so that the returned reference has a lasting
// empty object to refer to.
const std::optional<Sweep>& RemoteControl::shownSweep() const
{
    // Clr forgets the sweep shown.
    return m_parts.shown ? m_whole : m_none;
}

ScpiReading RemoteControl::measure(Figure figure, std::size_t channel) const
{
    const std::optional<Sweep>& sweep = shownSweep();
    // C on: the channels beside A and B, at A's scale, as the readout row reads them.
    const bool beside = channel >= 2;
    const Channel ab = abOf(channel);
    // Channel 3 reads more[1]. The subtraction is reached from channel 2 on, so it cannot wrap
    // round. A missing sweep or channel gives an empty reading.
    if (!sweep || (beside ? channel - 2 >= sweep->more.size() : sweep->samplesOf(ab).empty()))
        return {};
    const VoltScale& scale = m_parts.volts.scaleAt(channel);
    const FigureValues figures = beside ? measureFigures(sweep->more[channel - 2]) : figuresOf(*sweep, ab);
    const std::optional<double> rate = sweepRate();
    const std::optional<double> value = valueOf(figuresInUnits(figures, rate), figure);
    if (!value)
        return {};
    // Voltages are scaled and returned here, ahead of the rate check, so they are answered without
    // a known sample rate.
    switch (figure) {
    case Figure::Vpp:
    case Figure::Min:
    case Figure::Max:
    case Figure::Mean:
    case Figure::Rms:
    case Figure::Amplitude: return {scale.voltsOf(*value)};
    default: break;
    }
    // Times and the frequency are in samples where no rate is known: no answer in seconds.
    if (figure != Figure::Duty && !(rate && *rate > 0))
        return {};
    const double resolution = timeResolution(rate);
    // A time too short to resolve is answered with the resolution itself, its sign kept and the
    // flag set: -0.00002 s at a resolution of 0.0001 s becomes -0.0001 s.
    if (belowResolution(figure, *value, resolution))
        return {std::copysign(resolution, *value), true};
    return {value};
}

std::optional<Harmonics> RemoteControl::harmonics(std::size_t channel) const
{
    const std::optional<Sweep>& sweep = shownSweep();
    if (!sweep)
        return std::nullopt;
    // The fit reads the samples, whatever window the spectrum shows them through.
    const std::vector<Sample>& samples = sweep->samplesAt(channel);
    return harmonicsOf(samples, spectrumOf(samples, WindowFunction::Hann));
}

std::uint64_t RemoteControl::acquisitionErrors() const
{
    return m_parts.status.losses().droppedFrames;
}

std::optional<double> RemoteControl::counter() const
{
    // Works from the figures the status line shows for A, not from m_whole. 10000 samples a second
    // and a period of 20 samples give 500 Hz; a missing or zero rate or period gives no answer.
    const StatusLine::ShownFigures shown = m_parts.status.shownFigures(Channel::A);
    const std::optional<double> rate = shown.samplesPerSecond;
    if (!(rate && *rate > 0 && shown.periodSamples && *shown.periodSamples > 0))
        return std::nullopt;
    return *rate / *shown.periodSamples;
}
