// The features beside the window as designed: each is made once with what it
// needs of the window (its port, engine, sweep shown, rate and scales, and
// the Extras menu's group it sits in), and tied to those it tells.
#include "acquisition/packetsplitter.h"
#include "acquisition/serialport.h"
#include "app/errorreporter.h"
#include "app/mainwindow.h"
#include "app/porthint.h"
#include "display/colorscheme.h"
#include "display/scopechart.h"
#include "display/stepslider.h"
#include "features/analysis/autosetitem.h"
#include "features/analysis/fftwindow.h"
#include "features/analysis/measurementswindow.h"
#include "features/channels/channels.h"
#include "features/channels/mathtrace.h"
#include "features/channels/xymode.h"
#include "features/connection/reconnect.h"
#include "features/connection/stophold.h"
#include "features/presentation/capturetools.h"
#include "features/presentation/darkscheme.h"
#include "features/presentation/freesize.h"
#include "features/presentation/languagemenu.h"
#include "features/presentation/readoutpicture.h"
#include "features/presentation/rememberitem.h"
#include "features/presentation/statusline.h"
#include "features/reading/cursors.h"
#include "features/reading/displayaids.h"
#include "features/reading/persistence.h"
#include "features/reading/referencetraces.h"
#include "features/reading/zoomframe.h"
#include "features/recording/filedrop.h"
#include "features/recording/historybrowser.h"
#include "features/recording/playback.h"
#include "features/recording/recorder.h"
#include "features/remote/remotecontrol.h"
#include "features/shared/extrasmenu.h"
#include "features/shared/sweeppresenter.h"
#include "features/trigger/timebase.h"
#include "features/trigger/timebasemenu.h"
#include "features/trigger/triggersettings.h"

#include <QMenuBar>
#include <QStatusBar>

void MainWindow::createFeatures(QWidget* client)
{
    m_statusLine = new StatusLine(
        *statusBar(), *m_serialPort, *m_packetSplitter, m_sweepEngine, m_shownSweep, m_sampleRate, m_volts);
    const ExtrasMenu extras(*menuBar());
    m_captureTools
        = new CaptureTools(extras, m_sweepEngine, *m_packetSplitter, *m_chart, m_shownSweep, m_volts, m_errors.sink());
    m_triggerSettings = new TriggerSettings(*extras.trigger, m_sweepEngine, *m_levelSlider, m_volts);
    connect(m_triggerSettings, &TriggerSettings::changed, m_statusLine, &StatusLine::refresh);
    m_timeBase = new TimeBase(this, m_sweepEngine, *m_chart, m_shownSweep, m_sampleRate, m_volts);
    m_timeBase->listenTo(m_serialPort.get());
    m_timeBaseMenu = new TimeBaseMenu(*extras.timeBase, *m_timeBase);
    m_autoSet = new AutoSetItem(*extras.menu, *m_statusLine, *m_levelSlider, *m_captureTools, *m_timeBaseMenu);
    connect(m_timeBase, &TimeBase::changed, m_statusLine,
        [this] { m_statusLine->setShowsSampleRate(m_timeBase->timeAxis() || m_timeBase->boardRate()); });
    connect(m_statusLine, &StatusLine::sampleRateChanged, m_timeBase, &TimeBase::sampleRateChanged);
    m_portHint = new PortHint(*m_portList, *m_serialPort, this);
    connect(m_portHint, &PortHint::changed, this, &MainWindow::showPortNotice);
    m_displayAids = new DisplayAids(*extras.display, *m_chart, m_volts);
    connect(m_levelSlider, &StepSlider::valueChanged, m_displayAids, &DisplayAids::levelMoved);
    m_cursors = new Cursors(*extras.display, *m_chart, m_sweepEngine, m_shownSweep, m_sampleRate, m_volts);
    connect(m_cursors, &Cursors::changed, m_statusLine, &StatusLine::refresh);
    m_zoomFrame = new ZoomFrame(*extras.display, *m_chart);
    m_measurements = new MeasurementsWindow(
        *extras.measure, *this, m_sampleRate, m_volts, [this] { return m_statusLine->newSweepIsLossy(); });
    m_spectrum = new FftWindow(*extras.measure, *this, m_shownSweep, m_sampleRate, m_volts);
    m_rememberItem = new RememberItem(*extras.connection);
    m_reconnect = new Reconnect(
        *extras.connection, *m_serialPort, [this] { return reopen(); },
        [this](const QString& port) { enterPort(port); });
    connect(m_reconnect, &Reconnect::waitingChanged, this, &MainWindow::showPortNotice);
    m_stopHold = new StopHold(*extras.connection, *m_serialPort);
    connect(m_stopHold, &StopHold::holdingChanged, this, [this](bool holding) {
        // Roll pictures freeze with the sweeps.
        m_timeBase->listenTo(holding ? nullptr : m_serialPort.get());
        m_statusLine->setHolding(holding);
    });
    connect(m_reconnect, &Reconnect::reconnected, this, [this] { m_errors.dismissSerialErrorBox(); });
    m_freeSize = new FreeSize(*extras.display, *this, *client, *m_chart, *m_levelSlider);
    m_history = new HistoryBrowser(*extras.historyAndRecording, m_shownSweep, [this] {
        return (!m_serialPort->isOpen() && !m_playback->isPlaying()) || m_sweepEngine.isHeld() || m_stopHold->holds();
    });
    connect(m_history, &HistoryBrowser::sweepChosen, this,
        [this] { guard([this] { m_presenter->present(SweepPresenter::Source::History); }); });
    m_persistence = new Persistence(*extras.display, *m_chart, m_sweepEngine);
    m_darkScheme = new DarkScheme(*extras.display, *m_chart, *m_persistence);
    connect(m_darkScheme, &DarkScheme::applied, m_statusLine,
        [this](const ColorScheme& scheme) { m_statusLine->setColourB(QColor::fromRgb(scheme.traceB)); });
    m_channels = new Channels(*extras.channels, *extras.trigger, m_sweepEngine, *m_chart, m_volts);
    connect(m_channels, &Channels::changed, m_statusLine, &StatusLine::refresh);
    m_xyMode = new XyMode(*extras.channels, *m_channels, *m_timeBase, *m_persistence);
    m_mathTrace = new MathTrace(*extras.channels, *m_chart, m_shownSweep, m_sampleRate, m_volts);
    connect(m_mathTrace, &MathTrace::changed, m_statusLine, &StatusLine::refresh);
    connect(m_mathTrace, &MathTrace::changed, m_measurements,
        [this] { m_measurements->setMathOperation(m_mathTrace->operation()); });
    // Either channel's reference: whatever reads volts follows.
    auto voltsChanged = [this] {
        m_timeBase->voltsChanged();
        m_channels->referenceVoltsChanged();
        m_mathTrace->voltsChanged();
        m_measurements->voltsChanged();
        m_statusLine->refresh();
    };
    connect(m_displayAids, &DisplayAids::changed, this, voltsChanged);
    connect(m_channels, &Channels::voltsChanged, this, voltsChanged);
    m_languageMenu = new LanguageMenu(*extras.display);
    connect(m_languageMenu, &LanguageMenu::chosen, m_statusLine, &StatusLine::flash);
    m_recorder = new Recorder(*extras.historyAndRecording, *m_serialPort, m_sweepEngine, m_sampleRate, m_errors.sink());
    connect(m_recorder, &Recorder::changed, m_statusLine, &StatusLine::refresh);
    connect(m_recorder, &Recorder::told, m_statusLine, &StatusLine::flash);
    m_playback = new Playback(
        *extras.historyAndRecording, {m_packetSplitter.get(), m_statusLine, m_timeBase}, m_sampleRate, m_errors.sink());
    connect(m_playback, &Playback::loaded, this, [this] { guard([this] { leavePort(); }); });
    connect(m_playback, &Playback::changed, this, [this] {
        showSource();
        showPortNotice();
        m_timeBase->sampleRateChanged(); // a recording's rate came or went
    });
    // Who hears of the sweep shown.
    m_presenter = new SweepPresenter(this, m_sweepEngine, *m_chart, m_shownSweep, m_sampleRate);
    connect(m_timeBase, &TimeBase::rolled, m_presenter, [this] { m_presenter->present(SweepPresenter::Source::Roll); });
    connect(
        m_timeBase, &TimeBase::filling, m_presenter, [this] { m_presenter->present(SweepPresenter::Source::Filling); });
    connect(m_presenter, &SweepPresenter::shown, m_measurements, &MeasurementsWindow::sweepShown);
    connect(m_presenter, &SweepPresenter::shown, m_spectrum, &FftWindow::sweepShown);
    connect(m_presenter, &SweepPresenter::shown, m_history, &HistoryBrowser::sweepShown);
    connect(m_presenter, &SweepPresenter::shown, m_persistence, &Persistence::sweepShown);
    connect(m_presenter, &SweepPresenter::shown, m_mathTrace, &MathTrace::sweepShown);
    connect(m_presenter, &SweepPresenter::shown, m_statusLine, &StatusLine::sweepShown);
    connect(m_presenter, &SweepPresenter::shown, m_timeBase, [this] { m_timeBase->sweepShown(); });
    new FileDrop(*this, [this](const QString& path) { replay(path); });
    m_captureTools->setSampleRate(&m_sampleRate);
    m_captureTools->setMath([this] { return m_mathTrace->operation(); });
    m_readoutPicture = new ReadoutPicture(*extras.file, *m_statusLine, m_sweepEngine);
    m_references = new ReferenceTraces(*extras.display, *m_chart, m_shownSweep, m_errors.sink());
    connect(m_references, &ReferenceTraces::changed, m_measurements, [this] {
        const ScopeChart::Reference* newest = m_references->newest();
        m_measurements->setReference(newest ? &newest->samples : nullptr,
            newest ? m_references->shortName(*newest) : QString(), newest ? newest->samplesPerSecond : std::nullopt);
    });
    m_captureTools->setPictureLines([this] { return m_readoutPicture->lines(); });
    m_remoteControl = new RemoteControl(*extras.connection,
        {m_sweepEngine, m_shownSweep, m_sampleRate, m_volts, *m_captureTools, *m_timeBaseMenu, *m_autoSet,
            *m_statusLine},
        {[this] { start(); }, [this] { stop(); }, [this](int level) { enterTriggerLevel(level); },
            [this] { return (m_serialPort->isOpen() && !m_stopHold->holds()) || m_playback->isPlaying(); }},
        m_errors.sink());
    connect(m_presenter, &SweepPresenter::shown, m_remoteControl, &RemoteControl::sweepShown);
    // The readout row: what is looked back at, the recording, the cursors.
    m_statusLine->setReadout([this] {
        QStringList parts;
        for (const QString& part :
            {m_history->statusText(), m_recorder->statusText(), m_cursors->readout(), m_mathTrace->readout()})
            if (!part.isEmpty())
                parts << part;
        return parts.join(QStringLiteral("  \u00B7  "));
    });
    showPortNotice();
    m_timeBase->voltsChanged();
}
