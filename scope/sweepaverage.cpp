/*
 * Turns each sweep into the mean of itself and those before it, in place. average() begins again
 * when shape or settings differ, counts the sweep, adds its samples to the running sums, and only
 * then writes the mean over them. One choice, whether sweeps are kept, decides if a sum is a total
 * or already the mean.
 */
#include "scope/sweepaverage.h"

#include <algorithm>
#include <cmath>

void SweepAverage::setCount(int sweeps)
{
    m_count = std::clamp(sweeps, MinCount, MaxCount);
    restart();
}

void SweepAverage::restart()
{
    m_averaged = 0;
    m_a = {};
    m_b = {};
}

void SweepAverage::add(Channel& channel, const std::vector<Sample>& samples, bool keeps)
{
    if (channel.sum.size() != samples.size())
        channel.sum.assign(samples.size(), 0);
    if (keeps) {
        for (std::size_t i = 0; i < samples.size(); ++i)
            channel.sum[i] += samples[i];
        channel.kept.push_back(samples);
        // One sweep over the count: its samples must leave the sum before its storage goes.
        if (int(channel.kept.size()) > m_count) {
            const std::vector<Sample>& oldest = channel.kept.front();
            for (std::size_t i = 0; i < oldest.size(); ++i)
                channel.sum[i] -= oldest[i];
            channel.kept.pop_front();
        }
        return;
    }
    // The mean itself: cumulative up to count sweeps, then each new one at 1/count.
    const double weight = 1.0 / std::min(m_averaged, m_count);
    for (std::size_t i = 0; i < samples.size(); ++i)
        channel.sum[i] += (samples[i] - channel.sum[i]) * weight;
}

void SweepAverage::meanInto(
    const Channel& channel, std::vector<float>& fine, std::vector<Sample>& samples, bool keeps) const
{
    const double divisor = keeps ? double(channel.kept.size()) : 1;
    fine.resize(channel.sum.size());
    for (std::size_t i = 0; i < channel.sum.size(); ++i) {
        const double mean = channel.sum[i] / divisor;
        fine[i] = float(mean);
        samples[i] = Sample(std::round(mean)); // within the samples' span, as they are
    }
}

void SweepAverage::average(Sweep& sweep, const SweepSettings& settings)
{
    const bool two = sweep.hasB();
    if (sweep.samples.size() != m_length || sweep.firstPosition != m_firstPosition
        || sweep.triggerPosition != m_triggerPosition || two != m_two || settings != m_settings) {
        restart();
        m_settings = settings;
        m_length = sweep.samples.size();
        m_firstPosition = sweep.firstPosition;
        m_triggerPosition = sweep.triggerPosition;
        m_two = two;
    }
    // Fixed until the next restart, so a sum never changes meaning midway. One channel of 1000000
    // samples is kept at 67 sweeps, not at 68.
    const bool keeps = m_length * std::size_t(m_count) * (two ? 2 : 1) <= MostBytes;
    // Counted before add(), which divides by it.
    m_averaged = std::min(m_averaged + 1, m_count);
    add(m_a, sweep.samples, keeps);
    meanInto(m_a, sweep.fine, sweep.samples, keeps);
    if (two) {
        add(m_b, sweep.samplesB, keeps);
        meanInto(m_b, sweep.fineB, sweep.samplesB, keeps);
    } else {
        sweep.fineB.clear();
    }
}
