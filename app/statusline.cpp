/*
 * Fills the four labels of the status bar from the stream monitor and the sweep shown. Received
 * bytes go straight to the monitor, while the timer's ticks hand it the engine's and the driver's
 * counters. refresh() then turns its figures into texts. The timer runs only between
 * connectionChanged(true) and connectionChanged(false).
 */
#include "app/statusline.h"

#include "acquisition/packetsplitter.h"
#include "acquisition/serialport.h"
#include "scope/statustexts.h"
#include "scope/sweepengine.h"

#include <QGridLayout>
#include <QLabel>
#include <QStatusBar>


namespace {
// A field's text, and the same as its tooltip: a long text cut at the
// field's end can still be read.
void show(QLabel& field, const QString& text)
{
    // Most refreshes change little, so a label with the same text is left alone.
    if (field.text() == text)
        return;
    field.setText(text);
    field.setToolTip(text);
}

QLabel* field(QGridLayout& grid, const char* name, int row, int column, int columnSpan = 1)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    // Long texts never widen the fixed window.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid.addWidget(label, row, column, 1, columnSpan);
    return label;
}
}

StatusLine::StatusLine(QStatusBar& bar, SerialPort& serialPort, const PacketSplitter& packetSplitter,
                       SweepEngine& sweepEngine, std::optional<Sweep>& shownSweep)
    : QObject(&bar), port(serialPort), splitter(packetSplitter), engine(sweepEngine), shown(shownSweep)
{
    bar.setSizeGripEnabled(false);
    bar.setFixedHeight(Height);
    auto* fields = new QWidget;
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(4, 1, 4, 1);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(16);
    portField = field(*grid, "portField", 0, 0);
    flowField = field(*grid, "flowField", 0, 1);
    triggerField = field(*grid, "triggerField", 1, 0, 2);
    measurementField = field(*grid, "measurementField", 2, 0, 2);
    // Extra width is shared 2 to 3: of 500 pixels, about 200 go to the port and 300 to the flow.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    bar.addWidget(fields, 1);

    timer.setInterval(int(StreamMonitor::TickMs));
    connect(&timer, &QTimer::timeout, this, [this] {
        takeTick();
        refresh();
    });
    // Started before listenTo() and refresh(): elapsed() is undefined on a clock that was never
    // started.
    clock.start();
    listenTo(&port);
    refresh();
}

namespace {
// No counters stay "none" rather than becoming zero losses. Both kinds of overrun are summed: 2
// and 3 give 5.
std::optional<DriverLosses> driverLossesOf(const std::optional<LineErrorCounters>& counters)
{
    if (!counters)
        return std::nullopt;
    return DriverLosses{counters->overrun + counters->bufferOverrun, counters->frame, counters->parity};
}
}

void StatusLine::bytesReceived(const std::uint8_t* data, std::size_t size)
{
    // The splitter has cut this arrival already.
    monitor.bytesReceived(data, size, splitter.bufferedBytes());
}

void StatusLine::connectionChanged(bool open)
{
    engine.takeIdleRange(); // what was seen before belongs to no second of this connection
    monitor.connectionChanged(open, clock.elapsed(), open ? driverLossesOf(port.lineErrors()) : std::nullopt);
    if (open) {
        // Hands over the first counts at once instead of one timer interval later.
        takeTick();
        timer.start();
    } else {
        timer.stop();
    }
    refresh();
}

void StatusLine::takeTick()
{
    // takeIdleRange() empties what it returns, so each tick gets the idle samples since the last
    // take. Another caller would take samples away from the next tick.
    const StreamMonitor::EngineCounts counts{engine.sweepCount(), engine.triggerCount(), engine.takeIdleRange()};
    monitor.tick(clock.elapsed(), counts, driverLossesOf(port.lineErrors()));
}

void StatusLine::remeasure()
{
    // 0 stands for no sweep. The stored number starts with all bits set, so the first call gets
    // past the test even when nothing is shown.
    const std::uint64_t number = shown ? shown->number : 0;
    if (number == measuredSweep)
        return;
    measuredSweep = number;
    measurement = shown ? measureSweep(*shown) : std::nullopt;
    // Asked once per new sweep, because the test above returns early for one already measured.
    if (shown)
        shown->lossy = monitor.newSweepIsLossy();
}

void StatusLine::refresh()
{
    const bool open = port.isOpen();
    const StreamMonitor::Figures figures = monitor.figures(clock.elapsed(), open, engine);
    // Must come before the measurement field is written, which uses both measurement and the lossy
    // mark set here.
    remeasure();
    show(*portField, portFieldText(open, port.devicePath(), port.baudRate()));
    show(*flowField, flowFieldText(figures.flow));
    show(*triggerField, triggerFieldText(figures.trigger));
    show(*measurementField,
         measurementFieldText(measurement, monitor.samplesPerSecond(), shown && shown->lossy));
}
