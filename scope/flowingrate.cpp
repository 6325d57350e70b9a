#include "scope/flowingrate.h"

#include <algorithm>

double FlowingRate::medianGap() const
{
    std::array<std::int64_t, 15> sorted = m_gaps;
    const auto end = sorted.begin() + std::ptrdiff_t(m_gapCount);
    const auto middle = sorted.begin() + std::ptrdiff_t(m_gapCount / 2);
    std::nth_element(sorted.begin(), middle, end);
    return double(*middle);
}

void FlowingRate::arrived(std::int64_t nowMs, double samples)
{
    if (m_lastMs) {
        const std::int64_t gap = std::max<std::int64_t>(0, nowMs - *m_lastMs);
        // The first gaps, with nothing to compare them with, count unless they
        // are a second long.
        const double limit = m_gapCount == 0 ? 1000.0 : std::max(double(MinPauseMs), 4 * medianGap());
        if (double(gap) <= limit) {
            m_flowingMs += gap;
            m_flowingSamples += samples;
        }
        m_gaps[m_nextGap] = gap;
        m_nextGap = (m_nextGap + 1) % m_gaps.size();
        m_gapCount = std::min(m_gapCount + 1, m_gaps.size());
    }
    m_lastMs = nowMs;
}

std::optional<double> FlowingRate::samplesPerSecond() const
{
    if (m_flowingMs < LeastCountedMs || m_flowingSamples <= 0)
        return std::nullopt;
    return m_flowingSamples * 1000.0 / double(m_flowingMs);
}
