#pragma once
// Averaging, as on a bench scope: each triggered sweep is shown as the mean
// of the last N sweeps, so that noise falls by √N and a signal below one bit
// shows. The mean begins again with a sweep of another shape (another
// length, pre-trigger or channels) or after restart(), which the trigger's
// and the time base's changes call. The last N sweeps are kept while they
// fit in MostBytes; longer ones are averaged exponentially once N have come,
// each new sweep weighing 1/N, which a bench scope calls a stable average.
#include "scope/sweep.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class SweepAverage {
public:
    static constexpr int MinCount = 2;
    static constexpr int MaxCount = 256;
    static constexpr std::size_t MostBytes = 64 << 20;

    // Sweeps in the mean, within MinCount..MaxCount; the mean begins again.
    void setCount(int sweeps);
    int count() const { return m_count; }
    void restart();
    // The sweeps the mean now holds, up to count().
    int averaged() const { return m_averaged; }

    // sweep into the mean, and the mean into sweep: its finer values in
    // fine (and fineB), its samples the nearest bits. settings: the
    // acquisition's (SweepEngine::settingsKey()); others begin the mean again.
    void average(Sweep& sweep, const SweepSettings& settings = {});

private:
    struct Channel {
        std::vector<double> sum; // of the sweeps kept, or the mean itself once exponential
        std::deque<std::vector<Sample>> kept;
    };
    void add(Channel& channel, const std::vector<Sample>& samples, bool keeps);
    void meanInto(const Channel& channel, std::vector<float>& fine, std::vector<Sample>& samples, bool keeps) const;

    int m_count = 16;
    int m_averaged = 0;
    std::int32_t m_firstPosition = 0;
    std::int32_t m_triggerPosition = 0;
    std::size_t m_length = 0;
    bool m_two = false;
    SweepSettings m_settings;
    Channel m_a;
    Channel m_b;
};
