#pragma once
// The sample rate over the time a stream was flowing: a board that pauses (a
// reset, a debugger, its own wait) does not lower it. Each block brings its
// samples, when it was seen and how long the source was silent before it. A
// silence is a pause when it is longer than a few of the usual ones (a slow
// board's steady gaps keep flowing), and then only as far as the block's
// samples do not make it up at the rate so far (a board that fell behind and
// catches up keeps flowing too). Where the blocks are seen late (a busy
// window), the times between them still add up to the same whole, and where
// the block before a pause was seen late, the time its samples do not fill
// goes to the pause.
#include <array>
#include <cstddef>
#include <optional>

class FlowingRate {
public:
    // A silence is a pause from four times the median of the recent ones on,
    // and never under MinPauseSeconds; while fewer than three are known, from
    // a second on.
    static constexpr double MinPauseSeconds = 0.05;
    // A silence this long shows that the reads have caught up with the
    // source; without one the count starts after LongestBacklogSeconds.
    static constexpr double CaughtUpSilenceSeconds = 0.001;
    static constexpr double LongestBacklogSeconds = 1.0;
    // Until this much flow is counted, the rate so far is too rough to judge
    // a pause by: the caller's guess (a rate measured over the last seconds)
    // serves instead, and without one the whole silence is the pause.
    static constexpr double LeastJudgingSeconds = 0.1;
    // Until this much, the rate so far is too rough to state.
    static constexpr double LeastCountedSeconds = 1.0;

    // samples arrived at atSeconds, after silentSeconds without any. The block
    // that starts the count only sets its start: its samples came before it.
    void arrived(double atSeconds, double samples, double silentSeconds, std::optional<double> guess);
    // The stream stopped being read (its port closed): the time until the
    // next block is no flow, and that block starts the count anew, keeping
    // what was counted before.
    void interrupt();
    // None until leastSeconds of flow are counted.
    std::optional<double> samplesPerSecond(double leastSeconds = LeastCountedSeconds) const;

private:
    double pauseThreshold() const;

    struct Block {
        double interval; // as counted
        double samples;
    };
    // The time of block that its samples do not fill at rate.
    static double unfilled(const Block& block, double rate);

    std::optional<double> m_firstSeen;
    std::optional<double> m_last;
    Block m_previous {0, 0};
    double m_flowingSeconds = 0;
    double m_samples = 0;
    std::array<double, 15> m_silences {};
    std::size_t m_silenceCount = 0; // kept so far, at most m_silences.size()
    std::size_t m_nextSilence = 0;
};
