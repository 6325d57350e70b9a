#pragma once
// The sample rate over the time a stream was flowing: a board that pauses
// (a reset, a debugger, its own wait) does not lower it. Each arrival brings
// the samples and the time since the previous one; a gap counts as flowing
// when it is no longer than four times the median of the recent gaps (at
// least MinPauseMs), so that a slow board's steady gaps count and a pause
// does not. The samples that end a pause are left out with it.
#include <array>
#include <cstdint>
#include <optional>

class FlowingRate {
public:
    static constexpr std::int64_t MinPauseMs = 50;
    // Until two seconds of flow are counted there is no rate: over a shorter
    // time, the backlog at Start and a busy window's first catch-up weigh too
    // much, and the monitor's rate over the last seconds serves better.
    static constexpr std::int64_t LeastCountedMs = 2000;

    // samples arrived at nowMs.
    void arrived(std::int64_t nowMs, double samples);
    std::optional<double> samplesPerSecond() const;

private:
    double medianGap() const;

    std::optional<std::int64_t> m_lastMs;
    std::array<std::int64_t, 15> m_gaps {};
    std::size_t m_gapCount = 0; // kept so far, at most m_gaps.size()
    std::size_t m_nextGap = 0;
    std::int64_t m_flowingMs = 0;
    double m_flowingSamples = 0;
};
