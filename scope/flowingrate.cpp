#include "scope/flowingrate.h"

#include <algorithm>

double FlowingRate::pauseThreshold() const
{
    if (m_silenceCount < 3)
        return 1.0;
    std::array<double, 15> sorted = m_silences;
    const auto end = sorted.begin() + std::ptrdiff_t(m_silenceCount);
    const auto middle = sorted.begin() + std::ptrdiff_t(m_silenceCount / 2);
    std::nth_element(sorted.begin(), middle, end);
    return std::max(MinPauseSeconds, 4 * *middle);
}

void FlowingRate::arrived(double atSeconds, double samples, double silentSeconds, std::optional<double> guess)
{
    if (!m_last) {
        // The count starts once the reads have caught up with the source (a
        // wait found nothing): a backlog that was there at the start came over
        // a time before it. A source never silent has no backlog to wait for.
        if (!m_firstSeen)
            m_firstSeen = atSeconds;
        if (silentSeconds >= CaughtUpSilenceSeconds || atSeconds - *m_firstSeen >= LongestBacklogSeconds)
            m_last = atSeconds;
        return;
    }
    const double interval = std::max(0.0, atSeconds - *m_last);
    m_last = atSeconds;
    double flowing = interval;
    if (silentSeconds > pauseThreshold()) {
        const std::optional<double> rate
            = m_flowingSeconds >= LeastJudgingSeconds ? m_samples / m_flowingSeconds : guess;
        if (rate && *rate > 0) {
            // Around a pause, the flow is what the samples fill: the block
            // after it may have been read late, or the silence was a board
            // catching up. The block before it may have been read late when
            // the board had already gone quiet.
            flowing = std::min(interval, samples / *rate);
            m_flowingSeconds -= unfilled(m_previous, *rate);
        } else {
            flowing -= std::min(silentSeconds, interval);
        }
    }
    m_silences[m_nextSilence] = silentSeconds;
    m_nextSilence = (m_nextSilence + 1) % m_silences.size();
    m_silenceCount = std::min(m_silenceCount + 1, m_silences.size());
    m_flowingSeconds += flowing;
    m_samples += samples;
    m_previous = {flowing, samples};
}

double FlowingRate::unfilled(const Block& block, double rate)
{
    return std::clamp(block.interval - block.samples / rate, 0.0, block.interval);
}

void FlowingRate::interrupt()
{
    m_firstSeen.reset();
    m_last.reset();
}

std::optional<double> FlowingRate::samplesPerSecond(double leastSeconds) const
{
    if (m_flowingSeconds < leastSeconds || !(m_flowingSeconds > 0) || m_samples <= 0)
        return std::nullopt;
    // The stream may have gone quiet during the last block: a pause that has
    // not ended yet.
    return m_samples / (m_flowingSeconds - unfilled(m_previous, m_samples / m_flowingSeconds));
}
