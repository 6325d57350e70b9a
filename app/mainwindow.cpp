/*
 * Runs the main window: it builds the controls, connects them to their handlers and carries the
 * received samples to the chart. The port's bytes are cut into packets by the splitter;
 * handlePacket turns each packet into sample values, gives them to a running recording and steps
 * the sweep engine, and a finished sweep goes to the presenter. Start, Stop, Clr and the two boxes
 * act on the same port, engine and chart, with guard handing their exceptions to the error
 * reporter. The port is created before the controls that listen to it and is destroyed while those
 * still exist.
 */
#include "app/mainwindow.h"

#include "acquisition/devicename.h"
#include "acquisition/packetsplitter.h"
#include "acquisition/serialport.h"
#include "app/controlhelp.h"
#include "app/errorreporter.h"
#include "app/eventloop.h"
#include "app/parseinteger.h"
#include "app/porthint.h"
#include "app/portlist.h"
#include "app/windowlayout.h"
#include "base/exception.h"
#include "base/guard.h"
#include "base/streamformat.h"
#include "display/portlamp.h"
#include "display/scopechart.h"
#include "display/stepslider.h"
#include "features/analysis/measurementswindow.h"
#include "features/connection/reconnect.h"
#include "features/connection/stophold.h"
#include "features/connection/textlinesfollower.h"
#include "features/presentation/statusline.h"
#include "features/reading/persistence.h"
#include "features/reading/referencetraces.h"
#include "features/recording/historybrowser.h"
#include "features/recording/playback.h"
#include "features/recording/recorder.h"
#include "features/shared/screenplacement.h"
#include "features/trigger/timebase.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <array>

// createControls translates this text first and replaces the line ends afterwards: the lookup uses
// the literal as its key, so the \r\n has to stay in it.
const char* const MainWindow::InfoText = QT_TRANSLATE_NOOP("MainWindow",
    "Rudimentäre Testversion \r\nPellumbra\r\nV0,01\r\n\r\nErwartet 1 Byte vom MC\r\nno CRLF\r\n"
    "no other Delimiter\r\n8 Datenbit\r\n1 Stopbit\r\nno Parity\r\n\r\n");

MainWindow::MainWindow(const ErrorReporter& errorReporter, QWidget* parent)
    : QMainWindow(parent),
      m_errors(errorReporter)
{
    setWindowTitle(tr("   Pellumbra"));
    setFont(designedFont());
    move(434, 239);

    auto* client = new QWidget(this);
    client->setFixedSize(958, 421);
    setCentralWidget(client);
    // A fixed frame: the window takes the size of its client area and menu.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Port and splitter come before createControls, which registers listeners with the port. The
    // error sink is set before anything can open it.
    m_serialPort = std::make_unique<SerialPort>();
    m_serialPort->setErrorSink(m_errors.sink());
    m_packetSplitter = std::make_unique<PacketSplitter>();
    createControls(client);
    wireEvents();
    // Finds the controls and menu items by the names they got in createControls, so it has to come
    // after it.
    addControlHelp(*this);
    m_startButton->setFocus();
}

MainWindow::~MainWindow()
{
    // Reverse order of creation: the splitter and the lamp leave the port
    // before it closes, so closing delivers nothing and pumps nothing.
    m_packetSplitter.reset();
    listenTo(nullptr);
    m_statusLine->listenTo(nullptr);
    m_timeBase->listenTo(nullptr);
    m_reconnect->listenTo(nullptr);
    m_stopHold->listenTo(nullptr);
    m_textLines->listenTo(nullptr);
    // A recording ends while the rate it states is still there: the
    // window's members go before its children do.
    delete m_recorder;
    m_serialPort.reset();
}

void MainWindow::createControls(QWidget* client)
{
    m_chart = named(new ScopeChart(client), "chart");
    m_chart->setGeometry(8, 8, 673, 417);
    m_chart->setMargins(100, 20, 30, 40);
    m_chart->setAllocSize(100000);
    m_chart->mouseAction = MouseAction::ZoomDrag;
    m_chart->surroundColor = palette().color(QPalette::Window);
    setUpDesignedAxes(*m_chart);

    // The names given here are the ones addControlHelp searches for; another spelling costs the
    // control its tooltip and the button its key.
    m_startButton = named(makeButton(client, tr("Start"), QRect(816, 128, 75, 25)), "startButton");
    const QStringList ports = designedPorts();
    m_portBox = named(makeBox(client, ports, QStringLiteral("3"), QRect(842, 41, 100, 24)), "portBox");
    m_portList = new PortList(*m_portBox, int(ports.size()));
    m_baudBox
        = named(makeBox(client, designedBaudRates(), QStringLiteral("115200"), QRect(842, 73, 100, 24)), "baudBox");
    m_lamp = named(new PortLamp(client), "lamp");
    m_lamp->setGeometry(784, 128, 25, 25);
    // Before every other listener: each block's burst state reaches the chart first.
    listenTo(m_serialPort.get());
    m_stopButton = named(makeButton(client, tr("Stop"), QRect(816, 160, 75, 25)), "stopButton");
    m_clearButton = named(makeButton(client, tr("Clr"), QRect(896, 128, 46, 57)), "clearButton");
    m_portCaption = named(makeLabel(client, tr("ComPort"), 768, 48), "portCaption");
    m_baudCaption = named(makeLabel(client, tr("Baudrate "), 768, 80), "baudCaption");
    m_infoLabel = named(
        makeLabel(client, tr(InfoText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), 768, 216), "infoLabel");
    m_levelSlider = named(new StepSlider(client), "levelSlider");
    m_levelSlider->setGeometry(688, 40, 40, 353);
    m_levelSlider->setRange(0, 255);
    m_levelSlider->setIncrement(10);
    // wireEvents has not connected valueChanged yet, so this does not run applyTriggerLevel. The
    // value is the engine's own constant, which keeps the slider from showing another level than
    // the engine starts with.
    m_levelSlider->setValue(int(SweepEngine::StartLevel));
    m_levelCaption = named(makeLabel(client, tr("Trigger"), 680, 16), "levelCaption");

    QMenuBar* menu = menuBar();
    m_quitAction = named(menu->addAction(tr("Ende")), "quitAction");
    m_infoAction = named(menu->addAction(tr("Info")), "infoAction");

    // Starts with the pair format, which the last lines of handlePacket read: a sample and its
    // second byte.
    m_packetSplitter->setPacketSize(int(StreamFormat::PairBytes));
    m_packetSplitter->listenTo(m_serialPort.get());

    createFeatures(client);

    // Each call puts the second widget right behind the first, so the pairs have to run in chain
    // order; otherwise a later call tears apart what an earlier one joined.
    setTabOrder(m_startButton, m_portBox);
    setTabOrder(m_portBox, m_baudBox);
    setTabOrder(m_baudBox, m_stopButton);
    setTabOrder(m_stopButton, m_clearButton);
    setTabOrder(m_clearButton, m_levelSlider);
}

// An exception ends the handler where it is thrown, and what was done before stays done: when the
// port fails to open in start(), the chart is already cleared.
void MainWindow::guard(const std::function<void()>& handler)
{
    guarded(m_errors.sink(), handler);
}

void MainWindow::wireEvents()
{
    // Wraps a member function so that it runs inside guard. The inner lambda holds the handler by
    // value, as it outlives this function, and takes no parameters, so Qt drops the signal's
    // arguments such as the slider's value.
    auto on = [this](void (MainWindow::*handler)()) { return [this, handler] { guard([&] { (this->*handler)(); }); }; };
    connect(m_startButton, &QPushButton::clicked, this, on(&MainWindow::start));
    connect(m_stopButton, &QPushButton::clicked, this, on(&MainWindow::stop));
    connect(m_clearButton, &QPushButton::clicked, this, on(&MainWindow::clear));
    connect(m_quitAction, &QAction::triggered, this, on(&MainWindow::quit));
    connect(m_levelSlider, &StepSlider::valueChanged, this, on(&MainWindow::applyTriggerLevel));
    // Packets come from the port's hand-over, which is guarded itself.
    m_packetSplitter->onPacket = [this](std::string_view packet) { handlePacket(packet); };
    // The stream comes a frame apart, so that a frame rides on its wake-up;
    // nobody sees the frames of a minimized window: in longer gatherings then.
    connect(m_chart, &ScopeChart::watchedChanged, this, [this](bool watched) {
        // The port takes seconds, the chart gives milliseconds: an interval of 16 ms becomes
        // 0.016. An empty optional means that no frame pace applies.
        m_serialPort->setFramePace(watched ? std::optional<double>(m_chart->frameIntervalMs() / 1000.0) : std::nullopt);
    });
    m_portBox->installEventFilter(this);
    m_baudBox->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A box applies its text when the focus leaves it for another control of
    // the window; not when its list drops down or another window takes over.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Tab from the port box to the baud box passes this test and applies the port's text,
        // while opening the box's own list does not.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (watched == m_portBox)
                guard([this] { applyPortBox(); });
            else if (watched == m_baudBox)
                guard([this] { applyBaudBox(); });
        }
    }
    // The event is passed on, so the box still handles its loss of focus itself.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimized window is
    // restored; preparing again then would reset the engine in the middle of a run.
    if (!event->spontaneous()) {
        keepOnScreen(*this);
        guard([this] { prepare(); });
    }
}

void MainWindow::prepare()
{
    // The same rate as the text the baud box starts with. A box hands its text to the port only
    // when it loses the focus or a text is entered by code, so the first value has to be set here.
    m_serialPort->setBaudRate(115200);
    m_sweepEngine.reset();
    m_statusLine->refresh();
}

void MainWindow::endProgram()
{
    guard([this] { quit(); });
}

void MainWindow::enterPort(const QString& text)
{
    if (!m_portBox->isEnabled()) {
        m_portTextKept = text; // applied when the playback ends
        return;
    }
    // Setting the text by code moves no focus, so the event filter does not see it and the box is
    // applied directly.
    m_portBox->setEditText(text);
    guard([this] { applyPortBox(); });
}

void MainWindow::enterBaudRate(const QString& text)
{
    m_baudBox->setEditText(text);
    guard([this] { applyBaudBox(); });
}

void MainWindow::pressStart()
{
    // Goes through the clicked signal and so through the guard and the same handler as a click by
    // the user.
    m_startButton->click();
}

void MainWindow::recordTo(const QString& path)
{
    guard([this, &path] { m_recorder->start(path); });
}

void MainWindow::replay(const QString& path)
{
    guard([this, &path] { m_playback->open(path); });
}

void MainWindow::loadReference(const QString& path)
{
    guard([this, &path] { m_references->load(path); });
}

void MainWindow::enterTriggerLevel(int level)
{
    m_levelSlider->setValue(level);
}

QString MainWindow::portText() const
{
    // While a file plays the box shows the file's name, so the port's text is taken from where
    // showSource or enterPort kept it.
    return m_portBox->isEnabled() ? m_portBox->currentText() : m_portTextKept;
}

int MainWindow::triggerLevel() const
{
    return m_levelSlider->value();
}

void MainWindow::quit()
{
    // Closed while the main loop still runs. If closing throws, the loop is not ended and the
    // guard reports the error.
    m_serialPort->close();
    quitEventLoop();
}

void MainWindow::start()
{
    m_stopHold->start();
    // A reconnect still waiting must not open the port alongside this start.
    m_reconnect->cancel();
    m_history->returnToLive();
    m_measurements->reset();
    m_sweepEngine.restartCount();
    m_chart->clear();
    m_chart->moveTo(0, 0);
    processEvents();
    // A loaded recording takes the place of the port: Start then goes on with the file, and the
    // port is not opened.
    if (m_playback->isLoaded()) {
        m_playback->resume();
        return;
    }
    // Attached before the port opens, so that the first bytes already have a receiver.
    m_packetSplitter->listenTo(m_serialPort.get());
    m_serialPort->setOpen(true);
}

// The attempt made for a device that went away. Unlike start() it answers a failure with false
// instead of an error box, so the caller can try again; exceptions of types other than Exception
// still pass through.
bool MainWindow::reopen()
{
    // The sweep shown and the zoom stay until the first new sweep.
    m_sweepEngine.restartCount();
    m_packetSplitter->listenTo(m_serialPort.get());
    try {
        m_serialPort->setOpen(true);
    } catch (const Exception&) {
        // Not back yet, or not ready (its access rights come a moment later).
    }
    return m_serialPort->isOpen();
}

void MainWindow::showPortNotice()
{
    // One notice at a time, by rank: the playback's state first, then a waiting reconnect, then
    // the hint about the port.
    m_statusLine->setPortNotice(m_playback->isLoaded() ? m_playback->statusText()
            : !m_reconnect->notice().isEmpty()         ? m_reconnect->notice()
                                                       : m_portHint->text());
}

void MainWindow::showSource()
{
    // The port's text is kept, and applied as it was, while a file plays.
    if (m_playback->isLoaded()) {
        // The box's enabled state tells whether the port's text has been kept yet. Without this
        // test a second file opened during a playback would keep the first file's name as the
        // port.
        if (m_portBox->isEnabled()) {
            m_portTextKept = m_portBox->currentText();
            m_portBox->setEnabled(false);
        }
        m_portBox->setEditText(m_playback->fileName());
    } else if (!m_portBox->isEnabled()) {
        m_portBox->setEditText(m_portTextKept);
        m_portBox->setEnabled(true);
        applyPortBox();
    }
}

void MainWindow::leavePort()
{
    m_reconnect->cancel();
    m_serialPort->setOpen(false);
    m_history->returnToLive();
    m_measurements->reset();
    m_sweepEngine.restartCount();
    m_chart->clear();
    m_chart->moveTo(0, 0);
    showPortNotice();
}

void MainWindow::stop()
{
    m_reconnect->cancel();
    m_playback->pause();
    // stop() returning true leaves the port open; packets then still arrive and can be recorded,
    // but step() and stepOn() ignore them while holds() is true.
    if (!m_stopHold->stop())
        m_serialPort->setOpen(false);
    processEvents();
}

void MainWindow::clear()
{
    m_history->clear();
    m_persistence->clear();
    m_playback->rewind();
    m_chart->clear();
    m_chart->forgetSweep();
    // The next sweep that ends finds no storage here, and takeEndedSweep makes it anew.
    m_shownSweep.reset();
    m_chart->repaintNow();
    processEvents();
    m_statusLine->refresh();
}

void MainWindow::applyTriggerLevel()
{
    m_sweepEngine.setTriggerLevel(Sample(m_levelSlider->value()));
    m_statusLine->refresh();
}

// Called for each packet. The samples are recorded before the engine steps, so a recording does
// not depend on triggers or on a held stop.
void MainWindow::handlePacket(std::string_view packet)
{
    const PacketLayout& layout = m_serialPort->packetLayout();
    if (layout.wide()) {
        const auto a = Sample(StreamFormat::valueOf(packet, 0, layout));
        const auto b = Sample(StreamFormat::valueOf(packet, 1, layout));
        // Kept in step with the engine: a sweep it ends here spans the latest.
        if (m_extraChannels.count() > 0 && !m_stopHold->holds())
            m_extraChannels.add(packet, layout, std::size_t(m_sweepEngine.length()));
        if (WavWriter* recording = m_recorder->writer(); recording && recording->channels() > 2)
            recordAll(packet, layout, *recording);
        else if (recording)
            record(pcmOf(a, m_volts.span()), pcmOf(b, m_volts.span()));
        // A trigger on a channel beside A and B, where the stream brings it (else on A).
        if (const std::size_t source = m_sweepEngine.triggerChannel();
            source > 1 && source < 2 + m_extraChannels.count())
            stepOn(a, b, Sample(StreamFormat::valueOf(packet, source, layout)));
        else
            step(a, b);
        return;
    }
    // The pair format carries plain bytes, which are recorded as they come, without the conversion
    // by pcmOf that wide values need.
    const std::uint8_t a = StreamFormat::sampleOf(packet), b = StreamFormat::secondOf(packet);
    record(a, b);
    step(a, b);
}

void MainWindow::recordAll(std::string_view packet, const PacketLayout& layout, WavWriter& recording)
{
    // Zeroed because the stream may bring fewer channels than the recording has: with 4 in the
    // recording and 3 in the packet, the loop fills three and the fourth is written as 0.
    std::array<std::int16_t, WireFormats::MaxChannels> frame {};
    const auto channels = std::min(std::size_t(recording.channels()), std::min(layout.channels, frame.size()));
    for (std::size_t channel = 0; channel < channels; ++channel)
        frame[channel] = pcmOf(StreamFormat::valueOf(packet, channel, layout), m_volts.span());
    recording.add(frame.data());
}

// Bytes and 16-bit values share this path, and the type of the arguments picks the writer's
// overload. A recording with one channel gets A alone.
template <class Value>
void MainWindow::record(Value a, Value b)
{
    if (WavWriter* recording = m_recorder->writer()) {
        if (recording->channels() == 2)
            recording->add(a, b);
        else
            recording->add(a);
    }
}

template <class Value>
void MainWindow::step(Value a, Value b)
{
    if (m_stopHold->holds())
        return;
    // Where sweeps are drawn from their samples, the engine draws nothing.
    NoChart none;
    // With two channels the engine gets both values and draws nothing. With one it draws into the
    // chart as samples arrive if the presenter leaves that to it; otherwise it gets NoChart, and
    // the presenter shows the ended sweep.
    const bool ended = m_sweepEngine.twoChannels() ? m_sweepEngine.step(a, b, none)
        : m_presenter->engineDraws()               ? m_sweepEngine.step(a, *m_chart)
                                                   : m_sweepEngine.step(a, none);
    if (ended)
        takeEndedSweep();
}

// Used for a trigger source beyond A and B, which have the indices 0 and 1: with two extra
// channels, the sources 2 and 3 come here and any other goes to step().
void MainWindow::stepOn(Sample a, Sample b, Sample trigger)
{
    NoChart none;
    if (!m_stopHold->holds() && m_sweepEngine.step(a, b, trigger, none))
        takeEndedSweep();
}

void MainWindow::takeEndedSweep()
{
    // The sweep shown before hands its storage back to the engine.
    if (!m_shownSweep)
        m_shownSweep.emplace();
    m_sweepEngine.takeSweep(*m_shownSweep);
    m_presenter->present(SweepPresenter::Source::Live);
}

void MainWindow::connectionChanged(bool open)
{
    m_lamp->setLit(open);
    m_chart->setBurstContinues(false);
    // The new picture reaches the screen before the connect or disconnect goes
    // on. User input stays queued, so a click cannot close the port in the
    // middle of opening it.
    processPendingOutput();
}

// The bytes themselves are not needed, as the splitter gets them from the port too. The window
// registered first, so the flag is set before this block's packets reach the chart.
void MainWindow::bytesReceived(const std::uint8_t* /*data*/, std::size_t /*size*/)
{
    m_chart->setBurstContinues(m_serialPort->burstContinues());
}

void MainWindow::applyPortBox()
{
    m_serialPort->setPortName(portNameOf(m_portBox->currentText().toStdString()));
    m_portHint->update();
}

void MainWindow::applyBaudBox()
{
    // The text is parsed before the port is touched, so if parsing throws, the port keeps its rate
    // and the caller's guard shows the error.
    m_serialPort->setBaudRate(parseInteger(m_baudBox->currentText()));
}
