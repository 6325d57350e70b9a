#include "statusline.h"

#include "packetsplitter.h"
#include "scopechart.h"
#include "serialport.h"
#include "statustexts.h"
#include "sweepengine.h"

#include <QGridLayout>
#include <QLabel>
#include <QStatusBar>

#include <algorithm>

namespace {
// The figures that the sample rate for the frequency is averaged over.
constexpr qint64 RateWindowMs = 3000;

// A field's text, and the same as its tooltip: a long text cut at the
// field's end can still be read.
void show(QLabel& field, const QString& text)
{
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
                       SweepEngine& sweepEngine, const ScopeChart& scopeChart)
    : QObject(&bar), port(serialPort), splitter(packetSplitter), engine(sweepEngine), chart(scopeChart)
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
    triggerField = field(*grid, "triggerField", 0, 2);
    measurementField = field(*grid, "measurementField", 1, 0, 3);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 3);
    bar.addWidget(fields, 1);

    timer.setInterval(RefreshMs);
    connect(&timer, &QTimer::timeout, this, [this] {
        takeTick();
        refresh();
    });
    clock.start();
    listenTo(&port);
    refresh();
}

void StatusLine::bytesReceived(const std::uint8_t* data, std::size_t size)
{
    bytes += size;
    // A swapped pairing shows as constant samples and varying fillers; the
    // head of each arrival is enough to see it. The splitter has cut this
    // arrival already: what it holds tells where the arrival's pairs begin.
    std::size_t phase = (splitter.bufferedBytes() + size) & 1;
    const std::size_t looked = std::min<std::size_t>(size, 256);
    for (std::size_t i = 0; i < looked; ++i, phase ^= 1) {
        const int b = data[i];
        int& low = phase == 0 ? sampleLow : fillerLow;
        int& high = phase == 0 ? sampleHigh : fillerHigh;
        low = std::min(low, b);
        high = std::max(high, b);
    }
}

void StatusLine::connectionChanged(bool open)
{
    ticks.clear();
    backlogPending = open;
    baseline = open ? port.lineErrors() : std::nullopt;
    losses = {};
    sampleLow = fillerLow = 256;
    sampleHigh = fillerHigh = -1;
    engine.takeIdleRange(); // what was seen before belongs to no second of this connection
    lastDataMs = clock.elapsed(); // "no data" only after a quiet second
    if (open) {
        takeTick();
        timer.start();
    } else {
        timer.stop();
    }
    refresh();
}

const StatusLine::Tick* StatusLine::secondAgo() const
{
    if (ticks.size() < 2)
        return nullptr;
    const qint64 since = ticks.back().ms - 1000 - RefreshMs / 2;
    for (const Tick& t : ticks)
        if (t.ms >= since && &t != &ticks.back())
            return &t;
    return nullptr;
}

void StatusLine::remeasure()
{
    if (chart.shownSweepNumber() == measuredSweep)
        return;
    measuredSweep = chart.shownSweepNumber();
    measurement = measureSweep(chart.shownValues());
    std::vector<LossCount> counts;
    for (const Tick& t : ticks)
        counts.push_back({t.ms, t.lost});
    measuredLossy = measurement && lostWhileRecording(counts, samplesPerSecond);
}

LineErrorCounters StatusLine::lossesSinceStart()
{
    const std::optional<LineErrorCounters> now = baseline ? port.lineErrors() : std::nullopt;
    if (!now)
        return losses; // the last known growth, after Stop as well
    losses.overrun = now->overrun - baseline->overrun;
    losses.bufferOverrun = now->bufferOverrun - baseline->bufferOverrun;
    losses.frame = now->frame - baseline->frame;
    losses.parity = now->parity - baseline->parity;
    return losses;
}

bool lostWhileRecording(const std::vector<LossCount>& counts, std::optional<double> samplesPerSecond)
{
    if (counts.empty())
        return false;
    if (counts.size() < 2 || !samplesPerSecond || *samplesPerSecond <= 0)
        return counts.back().lost > 0;
    const qint64 sweepMs = qint64(1000.0 * SweepEngine::SweepLength / *samplesPerSecond) + 1;
    const qint64 earliestStart = counts[counts.size() - 2].ms - sweepMs;
    std::uint64_t before = 0; // Start's count, unless a later refresh came before the sweep
    for (const LossCount& c : counts)
        if (c.ms <= earliestStart)
            before = c.lost;
    return counts.back().lost > before;
}

void StatusLine::takeTick()
{
    const qint64 now = clock.elapsed();
    const SweepEngine::SampleRange idle = engine.takeIdleRange();
    if (!ticks.empty() && bytes != ticks.back().bytes)
        lastDataMs = now;
    // What waited in the driver's queue at Start arrives at once: it is
    // no measure of the stream's rate, so the rates count from here.
    if (backlogPending && !ticks.empty()) {
        ticks.clear();
        backlogPending = false;
    }
    const LineErrorCounters lost = lossesSinceStart();
    ticks.push_back({now, bytes, engine.sweepCount(), engine.triggerCount(), idle.empty() ? -1 : idle.low,
                     idle.empty() ? -1 : idle.high,
                     lost.overrun + lost.bufferOverrun + lost.frame + lost.parity,
                     sampleHigh >= 0 ? sampleHigh - sampleLow : -1, fillerHigh >= 0 ? fillerHigh - fillerLow : -1});
    sampleLow = fillerLow = 256;
    sampleHigh = fillerHigh = -1;
    while (ticks.size() > 2 && ticks.front().ms < now - RateWindowMs)
        ticks.pop_front();
    if (ticks.size() >= 2 && ticks.back().ms > ticks.front().ms)
        samplesPerSecond = double(ticks.back().bytes - ticks.front().bytes) / 2 /
                           (double(ticks.back().ms - ticks.front().ms) / 1000);
}

void StatusLine::refresh()
{
    const bool open = port.isOpen();
    const qint64 now = clock.elapsed();
    FlowFigures flow;
    flow.open = open;
    flow.overruns = losses.overrun + losses.bufferOverrun;
    flow.frameErrors = losses.frame;
    flow.parityErrors = losses.parity;
    flow.dataInLastSecond = open && now - lastDataMs <= 1000 + RefreshMs / 2;
    TriggerFigures trigger;
    trigger.level = engine.triggerLevel();
    trigger.mode = engine.triggerMode();
    trigger.autoRun = engine.autoRun();
    const Tick* past = open ? secondAgo() : nullptr;
    if (past) {
        const Tick& latest = ticks.back();
        const double seconds = double(latest.ms - past->ms) / 1000;
        flow.bytesPerSecond = double(latest.bytes - past->bytes) / seconds;
        flow.sweepsPerSecond = double(latest.sweeps - past->sweeps) / seconds;
    }
    if (open && engine.isHeld()) {
        trigger.state = TriggerState::Held;
    } else if (open) {
        const Tick& latest = ticks.back();
        const bool fired = engine.isCapturing() || (past && latest.triggers != past->triggers);
        // Over the last second: samples that never change beside fillers that do.
        int samples = -1, fillers = -1;
        for (const Tick& t : ticks)
            if (past && t.ms > past->ms) {
                samples = std::max(samples, t.sampleSpan);
                fillers = std::max(fillers, t.fillerSpan);
            }
        if (samples == 0 && fillers > 0) {
            trigger.state = TriggerState::Swapped;
        } else if (fired) {
            trigger.state = TriggerState::Triggered;
        } else if (flow.dataInLastSecond && past) {
            trigger.state = TriggerState::Waiting;
            int low = 256, high = -1;
            for (const Tick& t : ticks)
                if (t.ms > past->ms && t.idleLow >= 0) {
                    low = std::min(low, t.idleLow);
                    high = std::max(high, t.idleHigh);
                }
            trigger.signalLow = high >= 0 ? low : 0;
            trigger.signalHigh = std::max(high, 0);
        } else {
            trigger.state = TriggerState::NoData;
        }
    }
    remeasure();

    show(*portField, portFieldText(open, port.devicePath(), port.baudRate()));
    show(*flowField, flowFieldText(flow));
    show(*triggerField, triggerFieldText(trigger));
    show(*measurementField, measurementFieldText(measurement, samplesPerSecond, measuredLossy));
}
