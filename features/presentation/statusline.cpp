/*
 * Turns arriving blocks and a periodic tick into the texts of the status bar. bytesReceived()
 * feeds the monitor, the sample clock and the frequency counter; takeTick() reads the engine's and
 * the driver's counters into the monitor; refresh() then writes the fields from what these hold.
 * The timer runs while a stream comes, stops itself once a refresh finds nothing left to change,
 * and is started again by the next block. A block must have passed the splitter before it gets
 * here, since the bytes the splitter still holds tell where the block's pairs begin.
 */
#include "features/presentation/statusline.h"

#include "acquisition/packetsplitter.h"
#include "acquisition/serialport.h"
#include "base/streamformat.h"
#include "display/colorscheme.h"
#include "display/statusfield.h"
#include "display/textwrap.h"
#include "features/shared/screenplacement.h"
#include "features/trigger/timebase.h"
#include "scope/statustexts.h"
#include "scope/sweepengine.h"

#include <QEvent>
#include <QGridLayout>
#include <QStatusBar>

#include <algorithm>
#include <cmath>

namespace {
// The field is created without a parent; adding it to the grid hands it to the widget the grid
// lays out, which then owns it.
StatusField* field(QGridLayout& grid, const char* name, int row, int column, int columnSpan = 1)
{
    auto* field = new StatusField;
    field->setObjectName(QLatin1String(name));
    // Long texts never widen the fixed window.
    field->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid.addWidget(field, row, column, 1, columnSpan);
    return field;
}
}

StatusLine::StatusLine(QStatusBar& bar, SerialPort& serialPort, const PacketSplitter& packetSplitter,
    SweepEngine& sweepEngine, std::optional<Sweep>& shownSweep, SampleRate& sampleRate, const VoltScales& volts)
    : QObject(&bar),
      m_port(serialPort),
      m_splitter(packetSplitter),
      m_engine(sweepEngine),
      m_shown(shownSweep),
      m_rate(sampleRate),
      m_volts(volts),
      m_bar(bar)
{
    bar.setSizeGripEnabled(false);
    bar.setFixedHeight(Height);
    auto* fields = new QWidget;
    auto* grid = m_grid = new QGridLayout(fields);
    grid->setContentsMargins(4, 1, 4, 1);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(16);
    m_portField = field(*grid, "portField", 0, 0);
    m_flowField = field(*grid, "flowField", 0, 1);
    m_triggerField = field(*grid, "triggerField", 1, 0, 2);
    m_measurementField = field(*grid, "measurementField", 2, 0, 2);
    m_measurementFieldB = field(*grid, "measurementFieldB", 2, 1);
    m_measurementFieldB->hide();
    setColourB(QColor::fromRgb(ColorScheme::light(m_measurementFieldB->palette()).traceB));
    m_readoutField = field(*grid, "readoutField", 3, 0, 2);
    m_readoutField->installEventFilter(this);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    bar.addWidget(fields, 1);

    m_flashTimer.setSingleShot(true);
    m_flashTimer.setInterval(FlashMs);
    // A single-shot timer is no longer active when its timeout comes, so this refresh finds the
    // flash over and puts the readout back.
    connect(&m_flashTimer, &QTimer::timeout, this, &StatusLine::refresh);
    m_timer.setInterval(int(StreamMonitor::TickMs));
    connect(&m_timer, &QTimer::timeout, this, [this] {
        takeTick();
        refresh();
        // Silent for a second and nothing left to change: the ticks sleep
        // until bytes come, so an idle program does not wake.
        if (m_settled)
            m_timer.stop();
    });
    // The clock has to run before the calls below: refresh() asks figures() for the time elapsed.
    m_clock.start();
    listenTo(&m_port);
    refresh();
}

QStringList StatusLine::rows() const
{
    // isHidden() tells whether a field was hidden itself, not whether it can be seen, so the rows
    // are also complete while the window is not on screen.
    auto row = [](std::initializer_list<const StatusField*> fields) {
        QStringList texts;
        for (const StatusField* field : fields)
            if (!field->isHidden() && !field->text().isEmpty())
                texts << field->text();
        return texts.join(QStringLiteral("    "));
    };
    QStringList rows = {row({m_portField, m_flowField}), row({m_triggerField}),
        row({m_measurementField, m_measurementFieldB}), row({m_readoutField})};
    for (const StatusField* more : m_moreReadoutFields)
        rows << row({more});
    // A null QString equals an empty one, so this drops the rows whose fields were all hidden or
    // blank.
    rows.removeAll(QString());
    return rows;
}

namespace {
// The driver's counts (none from a device that keeps none) and the wire
// format's dropped frames.
DriverLosses lossesOf(SerialPort& port)
{
    const LineErrorCounters counters = port.lineErrors().value_or(LineErrorCounters {});
    return {counters.overrun + counters.bufferOverrun, counters.frame, counters.parity, port.droppedFrames(),
        port.skippedLines()};
}
}

void StatusLine::bytesReceived(const std::uint8_t* data, std::size_t size)
{
    if (m_streaming && !m_timer.isActive()) {
        // Woken from a silence: the tick it slept through is taken now,
        // before these bytes, so that the rates count from here.
        takeTick();
        m_timer.start();
    }
    // The splitter has cut this arrival already: what it holds is the start
    // of a pair, which places every byte before it.
    const std::size_t held = m_splitter.bufferedBytes();
    const PacketLayout& layout = m_port.packetLayout();
    m_monitor.setPacketBytes(layout.packetBytes());
    m_monitor.bytesReceived(
        data, size, held, m_port.isOpen() ? std::optional(m_port.wireBytesOfBlock()) : std::nullopt);
    // A playback hands its blocks over too; its rate is the file's.
    if (m_port.isOpen())
        m_rate.arrived(std::chrono::duration<double>(m_port.blockReadAt().time_since_epoch()).count(),
            double(size) / double(layout.packetBytes()),
            std::chrono::duration<double>(m_port.silenceBeforeBlock()).count());
    if (layout.wide()) {
        // A word format's packets come whole. The counter counts whole
        // counts, which a text line's value is rounded to.
        const auto* packets = reinterpret_cast<const char*>(data);
        // The bound leaves out an incomplete packet at the end, so valueOf() is never handed fewer
        // bytes than the layout needs. Only the first channel is counted.
        for (std::size_t i = 0; i + layout.packetBytes() <= size; i += layout.packetBytes()) {
            const float value = StreamFormat::valueOf({packets + i, layout.packetBytes()}, 0, layout);
            // The clamp comes before the rounding: 2e9 lies within 32 bits signed (2147483647), so
            // the cast cannot overflow.
            m_counter.add(std::int32_t(std::lround(std::clamp(value, -2e9F, 2e9F))));
        }
        return;
    }
    // The first byte in this block that carries a sample. Were a pair 2 bytes with the sample at
    // place 1, a block beginning at place 0 would give (2 + 1 - 0) % 2 = 1, and one beginning at
    // place 1 would give (2 + 1 - 1) % 2 = 0. Adding PairBytes first keeps the difference from
    // going below zero.
    const std::size_t first
        = (StreamFormat::PairBytes + StreamFormat::SampleByte - StreamFormat::placeInPair(0, size, held))
        % StreamFormat::PairBytes;
    for (std::size_t i = first; i < size; i += StreamFormat::PairBytes)
        m_counter.add(data[i]);
}

// The monitor gets the driver's counts at opening as its starting point, before the first tick is
// taken; the tick would otherwise be set against the previous connection. Closing takes no tick,
// it only stops the timer.
void StatusLine::connectionChanged(bool open)
{
    m_engine.takeIdleRange(); // what was seen before belongs to no second of this connection
    m_streaming = open;
    m_monitor.connectionChanged(open, m_clock.elapsed(), open ? std::optional(lossesOf(m_port)) : std::nullopt);
    if (open) {
        // Another device or bit rate is another source: its rate is measured afresh.
        const std::pair<std::string, std::int32_t> source {m_port.devicePath(), m_port.baudRate()};
        // m_source outlives a close, so stopping and starting the same device at the same bit rate
        // does not restart the rate. The frequency counter is reset at every opening.
        if (source != m_source)
            m_rate.restart();
        m_source = source;
        m_counter.reset();
        takeTick();
        m_timer.start();
    } else {
        m_rate.interrupt();
        m_timer.stop();
    }
    refresh();
}

// The one place besides connectionChanged() that takes the engine's idle range. Keep that out of
// refresh(), which also runs between ticks and would take away part of the next tick's range.
void StatusLine::takeTick()
{
    const StreamMonitor::EngineCounts counts {m_engine.sweepCount(), m_engine.triggerCount(), m_engine.takeIdleRange()};
    m_monitor.tick(m_clock.elapsed(), counts, lossesOf(m_port));
    // The rate settles before it is read below, so the counter follows the value this tick has
    // just produced.
    if (m_rate.settle())
        emit sampleRateChanged();
    if (const std::optional<double> rate = m_rate.value())
        m_counter.followRate(*rate);
}

std::optional<double> StatusLine::figuresRate() const
{
    return m_rate.of(m_shown);
}

void StatusLine::setShowsSampleRate(bool on)
{
    m_showsSampleRate = on;
    refresh();
}

// The function is kept and called at each refresh and each resize of the readout row, so whatever
// it refers to has to live as long as it is set.
void StatusLine::setReadout(std::function<QString()> readout)
{
    m_readout = std::move(readout);
    refresh();
}

bool StatusLine::newSweepIsLossy() const
{
    return m_monitor.newSweepIsLossy(m_engine.length());
}

// The notice is kept while the port is open and shows again when it closes, until another text
// replaces it.
void StatusLine::setPortNotice(const QString& text)
{
    m_portNotice = text;
    refresh();
}

// The sweep passed in is not used: refresh() reads m_shown, which must hold the sweep looked back
// at by then.
void StatusLine::sweepShown(const Sweep&, SweepPresenter::Source source)
{
    if (source == SweepPresenter::Source::History)
        refresh();
}

// Measures only when the sweep's number or size differs from the last time, so it can be called
// freely. Sweep 7 is measured at 200 samples and again at 400, but not twice at 400. No sweep
// counts as {0, 0}, which differs from the starting value of m_measuredSweep.
void StatusLine::remeasure()
{
    // A sweep shown as it fills keeps its number and grows.
    const std::pair<std::uint64_t, std::size_t> shown {
        m_shown ? m_shown->number : 0, m_shown ? m_shown->samples.size() : 0};
    if (shown == m_measuredSweep)
        return;
    m_measuredSweep = shown;
    m_measurement = m_shown ? measureSweep(*m_shown) : std::nullopt;
    m_measurementB = m_shown ? measureSweep(*m_shown, Channel::B) : std::nullopt;
    // m_shown refers to the window's own sweep, so the mark is seen by everyone who reads that
    // sweep.
    if (m_shown)
        m_shown->lossy = m_monitor.newSweepIsLossy(m_engine.length());
}

// A playback counts as open although the port is closed. Holding overrides the trigger's state
// here, so that the field and triggerState() agree.
StreamMonitor::Figures StatusLine::figures() const
{
    StreamMonitor::Figures figures = m_monitor.figures(m_clock.elapsed(), m_port.isOpen() || m_streaming, m_engine);
    if (m_holding)
        figures.trigger.state = TriggerState::Halted;
    return figures;
}

// The optional is filled at first and emptied when the counter has neither a period nor a spread;
// callers take an empty one as leave to use the sweep's own figures.
std::optional<FrequencyReading> StatusLine::counted() const
{
    // The stream's count where it has seen a signal, else the sweep's own.
    std::optional<FrequencyReading> counted = m_counter.reading();
    if (!counted->periodSamples && !counted->spread)
        counted.reset();
    return counted;
}

// Measures first, so that the levels belong to the sweep now shown. Where the stream's count
// exists it decides alone: with a spread but no period, no period is returned even if the sweep
// has one. Channel B has no stream count and always takes the sweep's.
StatusLine::ShownFigures StatusLine::shownFigures(Channel channel)
{
    remeasure();
    ShownFigures shown {channel == Channel::B ? m_measurementB : m_measurement, std::nullopt, figuresRate()};
    const std::optional<FrequencyReading> count = channel == Channel::A ? counted() : std::nullopt;
    shown.periodSamples = count ? count->periodSamples : shown.levels ? shown.levels->periodSamples : std::nullopt;
    return shown;
}

DriverLosses StatusLine::losses() const
{
    return figures().flow.losses;
}

TriggerState StatusLine::triggerState() const
{
    return figures().trigger.state;
}

void StatusLine::refresh()
{
    const bool open = m_port.isOpen();
    StreamMonitor::Figures figures = this->figures();
    // The trigger field names the stream's rate, the figures their sweep's,
    // and the source as the channels are named.
    figures.trigger.samplesPerSecond = m_rate.value();
    if (!figures.trigger.source.isEmpty())
        figures.trigger.source = m_volts.nameOf(m_engine.triggerChannel());
    figures.flow.unshownChannels = m_unshownChannels;
    if (m_engine.roll()) {
        figures.flow.rollSamples = m_engine.length();
        figures.flow.samplesPerSecond = m_rate.value();
    }
    if (TimeBase::showsFilling(m_engine, m_rate.value()))
        figures.flow.filledPercent = int(100 * m_engine.filled());
    figures.trigger.showRate = m_showsSampleRate;
    figures.trigger.rateSet = m_rate.fixedRate().has_value();
    figures.trigger.rateUncertainty = m_rate.uncertainty();
    remeasure();
    bool changed = m_portField->setText(
        !open && !m_portNotice.isEmpty() ? m_portNotice : portFieldText(open, m_port.devicePath(), m_port.baudRate()));
    // With |= every setText() runs whatever the ones before returned; a short-circuiting || would
    // leave later fields stale after the first change.
    changed |= m_flowField->setText(flowFieldText(figures.flow));
    changed |= m_triggerField->setText(triggerFieldText(figures.trigger, m_volts.of(m_engine.triggerSource())));
    const std::optional<FrequencyReading> counted = this->counted();
    // Two channels share the row, each in short.
    const bool two = m_measurementB.has_value();
    // True just when B's field is hidden but needed, or shown but no longer needed, so the grid is
    // touched only at a change. Adding a field the grid already holds moves it: A spans both
    // columns alone and one beside B.
    if (two == m_measurementFieldB->isHidden()) {
        m_grid->addWidget(m_measurementField, 2, 0, 1, two ? 1 : 2);
        m_measurementFieldB->setVisible(two);
    }
    changed |= m_measurementField->setText(two
            ? channelFieldText(m_volts.nameOf(Channel::A), m_measurement, m_volts.a(), figuresRate(), counted)
            : measurementFieldText(m_measurement, m_volts.a(), figuresRate(), m_shown && m_shown->lossy, counted));
    changed |= m_measurementFieldB->setText(
        channelFieldText(m_volts.nameOf(Channel::B), m_measurementB, m_volts.b(), figuresRate()));
    changed |= showReadout(readoutText());
    // The timer's handler reads this right after its refresh. Both parts are needed: a text may
    // still change after the data has stopped, for instance when a flash ends.
    m_settled = !figures.flow.dataInLastSecond && !changed;
}

QString StatusLine::readoutText() const
{
    return m_flashTimer.isActive() ? m_flash : m_readout ? m_readout() : QString();
}

// Extra fields are made when first needed and afterwards only hidden or shown, so the vector never
// shrinks and its index gives the grid row, from 4 on.
bool StatusLine::showReadout(const QString& text)
{
    // Before the row has its width, nothing is known to be cut.
    const int width = m_readoutField->width();
    QStringList rows = width > 1 ? wrappedAtSeparators(text, width, m_readoutField->fontMetrics()) : QStringList {text};
    while (rows.size() > MaxReadoutRows)
        rows[MaxReadoutRows - 1] += QStringLiteral(" · ") + rows.takeLast();
    bool changed = m_readoutField->setText(rows.front());
    const auto more = std::size_t(rows.size() - 1);
    if (more
        != std::size_t(std::count_if(m_moreReadoutFields.begin(), m_moreReadoutFields.end(),
            [](const StatusField* f) { return !f->isHidden(); }))) {
        while (m_moreReadoutFields.size() < more)
            m_moreReadoutFields.push_back(
                field(*m_grid, "moreReadoutField", 4 + int(m_moreReadoutFields.size()), 0, 2));
        for (std::size_t i = 0; i < m_moreReadoutFields.size(); ++i)
            m_moreReadoutFields[i]->setVisible(i < more);
        // With a row 15 high and the spacing of 2, two more rows make 76 + 2 * (15 + 2) = 110.
        // Going back to one row restores Height.
        m_bar.setFixedHeight(Height + int(more) * (m_readoutField->sizeHint().height() + m_grid->verticalSpacing()));
        // A window that grew stays on its screen, once its frame has the new size.
        QTimer::singleShot(0, &m_bar, [this] {
            if (m_bar.window()->isVisible())
                keepOnScreen(*m_bar.window());
        });
        changed = true;
    }
    // The first of the broken rows is in m_readoutField, so extra field i shows row i + 1.
    for (std::size_t i = 0; i < more; ++i)
        changed |= m_moreReadoutFields[i]->setText(rows[qsizetype(i) + 1]);
    return changed;
}

// The event is passed on, not swallowed, so the field still handles its own resize.
bool StatusLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_readoutField && event->type() == QEvent::Resize)
        showReadout(readoutText());
    return QObject::eventFilter(watched, event);
}

// Starts from the field's present palette, so only the text colour changes and the other roles
// stay.
void StatusLine::setColourB(const QColor& colour)
{
    QPalette palette = m_measurementFieldB->palette();
    palette.setColor(QPalette::WindowText, colour);
    m_measurementFieldB->setPalette(palette);
}

void StatusLine::setHolding(bool holding)
{
    m_holding = holding;
    refresh();
}

// The timer has to start before the refresh, because readoutText() shows the flash only while it
// is active. A second flash replaces the first and gets the full time again.
void StatusLine::flash(const QString& text)
{
    m_flash = text;
    m_flashTimer.start();
    refresh();
}
