#include "scope/streammonitor.h"

#include "base/streamformat.h"
#include "scope/voltscales.h"

#include <algorithm>

namespace {
// The figures that the sample rate for the frequency is averaged over.
constexpr std::int64_t RateWindowMs = 3000;
constexpr std::int64_t SecondMs = 1000;
// How many bytes of each arrival are looked at for the pairing hint.
constexpr std::size_t PairingLookBytes = 256;
// How long a stream must look like text lines before the status line says so.
constexpr std::int64_t TextHintMs = 2000;

// The channel the trigger tests, named with two channels.
QString sourceLabel(const SweepEngine& engine)
{
    if (!engine.twoChannels())
        return {};
    return defaultChannelName(engine.triggerChannel());
}
}

bool lostWhileRecording(
    const std::vector<LossCount>& counts, std::optional<double> samplesPerSecond, std::int32_t sweepLength)
{
    if (counts.empty())
        return false;
    if (counts.size() < 2 || !samplesPerSecond || *samplesPerSecond <= 0)
        return counts.back().lost > 0;
    const auto sweepMs = std::int64_t(double(SecondMs) * sweepLength / *samplesPerSecond) + 1;
    const std::int64_t earliestStart = counts[counts.size() - 2].ms - sweepMs;
    std::uint64_t before = 0; // Start's count, unless a later tick came before the sweep
    for (const LossCount& c : counts)
        if (c.ms <= earliestStart)
            before = c.lost;
    return counts.back().lost > before;
}

void StreamMonitor::bytesReceived(
    const std::uint8_t* data, std::size_t size, std::size_t bufferedAfter, std::optional<std::size_t> wireBytes)
{
    m_bytes += size;
    m_wireBytes += wireBytes.value_or(size);
    // A swapped pairing shows as constant samples and varying fillers; the
    // head of each arrival is enough to see it.
    const std::size_t looked = m_packetBytes == StreamFormat::PairBytes ? std::min(size, PairingLookBytes) : 0;
    m_sniffer.see(data, std::min(size, PairingLookBytes));
    std::size_t place = StreamFormat::placeInPair(0, size, bufferedAfter);
    for (std::size_t i = 0; i < looked; ++i) {
        const int b = data[i];
        const bool sample = place == StreamFormat::SampleByte;
        int& low = sample ? m_sampleLow : m_fillerLow;
        int& high = sample ? m_sampleHigh : m_fillerHigh;
        low = std::min(low, b);
        high = std::max(high, b);
        place = place + 1 == StreamFormat::PairBytes ? 0 : place + 1;
    }
}

void StreamMonitor::forgetSpans()
{
    m_sampleLow = m_fillerLow = 256;
    m_sampleHigh = m_fillerHigh = -1;
}

void StreamMonitor::connectionChanged(bool open, std::int64_t nowMs, std::optional<DriverLosses> driverCounts)
{
    m_ticks.clear();
    m_sweepEnds.clear();
    m_backlogPending = open;
    m_baseline = open ? driverCounts : std::nullopt;
    m_losses = {};
    forgetSpans();
    m_lastDataMs = nowMs; // "no data" only after a quiet second
    m_sniffer.reset();
}

void StreamMonitor::tick(std::int64_t nowMs, const EngineCounts& engine, std::optional<DriverLosses> driverCounts)
{
    if (!m_ticks.empty() && m_bytes != m_ticks.back().bytes)
        m_lastDataMs = nowMs;
    // What waited in the driver's queue at Start arrives at once: it is
    // no measure of the stream's rate, so the rates count from here.
    if (m_backlogPending && !m_ticks.empty()) {
        m_ticks.clear();
        m_backlogPending = false;
    }
    if (m_baseline && driverCounts)
        m_losses = *driverCounts - *m_baseline;
    if (!m_ticks.empty() && engine.sweeps != m_ticks.back().sweeps) {
        m_sweepEnds.emplace_back(nowMs, engine.sweeps);
        if (m_sweepEnds.size() > 2)
            m_sweepEnds.pop_front();
    }
    const bool idle = !engine.idle.empty();
    m_ticks.push_back({nowMs, m_bytes, m_wireBytes, engine.sweeps, engine.triggers, idle ? int(engine.idle.low) : -1,
        idle ? int(engine.idle.high) : -1, m_losses.total(), m_sampleHigh >= 0 ? m_sampleHigh - m_sampleLow : -1,
        m_fillerHigh >= 0 ? m_fillerHigh - m_fillerLow : -1,
        m_sniffer.looksLikeText() && (m_ticks.empty() || m_bytes != m_ticks.back().bytes)});
    forgetSpans();
    while (m_ticks.size() > 2 && m_ticks.front().ms < nowMs - RateWindowMs)
        m_ticks.pop_front();
    if (m_ticks.size() >= 2 && m_ticks.back().ms > m_ticks.front().ms)
        m_samplesPerSecond = double(m_ticks.back().bytes - m_ticks.front().bytes) / double(m_packetBytes)
            / (double(m_ticks.back().ms - m_ticks.front().ms) / double(SecondMs));
}

const StreamMonitor::Tick* StreamMonitor::secondAgo() const
{
    if (m_ticks.size() < 2)
        return nullptr;
    const std::int64_t since = m_ticks.back().ms - SecondMs - TickMs / 2;
    for (const Tick& t : m_ticks)
        if (t.ms >= since && &t != &m_ticks.back())
            return &t;
    return nullptr;
}

StreamMonitor::Figures StreamMonitor::figures(std::int64_t nowMs, bool open, const SweepEngine& engine) const
{
    Figures f;
    f.flow.open = open;
    f.flow.losses = m_losses;
    f.flow.dataInLastSecond = open && nowMs - m_lastDataMs <= SecondMs + TickMs / 2;
    const Tick* past = open ? secondAgo() : nullptr;
    if (past) {
        const Tick& latest = m_ticks.back();
        const double seconds = double(latest.ms - past->ms) / double(SecondMs);
        f.flow.bytesPerSecond = double(latest.wireBytes - past->wireBytes) / seconds;
        f.flow.sweepsPerSecond = double(latest.sweeps - past->sweeps) / seconds;
        // Sweeps slower than one a second: their pace from the last two
        // ends, while the next one is not overdue by half as much again.
        if (latest.sweeps - past->sweeps < 2 && m_sweepEnds.size() == 2) {
            const auto [firstMs, firstCount] = m_sweepEnds.front();
            const auto [lastMs, lastCount] = m_sweepEnds.back();
            const auto apart = double(lastMs - firstMs);
            if (apart > 0 && double(nowMs - lastMs) <= 1.5 * apart)
                f.flow.sweepsPerSecond = double(lastCount - firstCount) * double(SecondMs) / apart;
        }
    }
    f.trigger = triggerFigures(past, f.flow.dataInLastSecond, engine);
    if (!open)
        f.trigger.state = TriggerState::Closed;
    return f;
}

bool StreamMonitor::textForTwoSeconds() const
{
    int textTicks = 0;
    for (auto t = m_ticks.rbegin(); t != m_ticks.rend() && t->text; ++t)
        ++textTicks;
    return textTicks > int(TextHintMs / TickMs);
}

TriggerFigures StreamMonitor::triggerFigures(const Tick* past, bool dataInLastSecond, const SweepEngine& engine) const
{
    TriggerFigures trigger;
    trigger.level = int(engine.triggerLevel());
    trigger.mode = engine.triggerMode();
    trigger.source = sourceLabel(engine);
    trigger.autoRun = engine.autoRun();
    trigger.holdoff = engine.holdoff();
    trigger.roll = engine.roll();
    trigger.samplesPerSecond = m_samplesPerSecond;
    if (m_ticks.empty())
        return trigger;
    if (engine.isHeld()) {
        trigger.state = TriggerState::Held;
        return trigger;
    }
    // Over the last second: samples that never change beside fillers that do,
    // triggers, and the span of the idle samples.
    int samples = -1, fillers = -1, low = 256, high = -1;
    for (const Tick& t : m_ticks)
        if (past && t.ms > past->ms) {
            samples = std::max(samples, t.sampleSpan);
            fillers = std::max(fillers, t.fillerSpan);
            if (t.idleLow >= 0) {
                low = std::min(low, t.idleLow);
                high = std::max(high, t.idleHigh);
            }
        }
    // A sweep left half recorded when the stream stopped is no trigger now.
    const bool fired
        = (engine.isCapturing() && dataInLastSecond) || (past && m_ticks.back().triggers != past->triggers);
    // With two channels a constant A beside a varying B is a signal, no swap.
    if (textForTwoSeconds()) {
        trigger.state = TriggerState::TextLines;
    } else if (samples == 0 && fillers > 0 && !engine.twoChannels()) {
        trigger.state = TriggerState::Swapped;
    } else if (fired) {
        trigger.state = TriggerState::Triggered;
    } else if (engine.fillsPreTrigger() && dataInLastSecond) {
        trigger.state = TriggerState::Filling;
    } else if (dataInLastSecond && past) {
        trigger.state = TriggerState::Waiting;
        trigger.signalLow = high >= 0 ? low : 0;
        trigger.signalHigh = std::max(high, 0);
    } else {
        trigger.state = TriggerState::NoData;
    }
    return trigger;
}

bool StreamMonitor::newSweepIsLossy(std::int32_t sweepLength) const
{
    std::vector<LossCount> counts;
    counts.reserve(m_ticks.size());
    for (const Tick& t : m_ticks)
        counts.push_back({t.ms, t.lost});
    return lostWhileRecording(counts, m_samplesPerSecond, sweepLength);
}
