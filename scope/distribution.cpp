/*
 * Counts values into equal bins with their mean and standard deviation, maps a sample to its bin,
 * and keeps a figure's history in bounded memory. One distributionOf() takes its range from the
 * values themselves, the other gets ready counts and a fixed span. Trend averages m_merged values
 * into each point and halves its points when full.
 */
#include "scope/distribution.h"

#include <algorithm>
#include <cmath>

namespace {
void addMoments(Distribution& d, double sum, double squares)
{
    if (d.total == 0)
        return;
    const auto n = double(d.total);
    d.mean = sum / n;
    // Rounding can push this difference just below 0 where the values are equal, and its root
    // would be NaN.
    d.sigma = std::sqrt(std::max(squares / n - d.mean * d.mean, 0.0));
}
}

Distribution distributionOf(const std::vector<double>& values, std::size_t bins)
{
    Distribution d;
    if (values.empty() || bins == 0)
        return d;
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    d.low = *lowest;
    d.high = *highest;
    d.counts.assign(d.high > d.low ? bins : 1, 0);
    const double width = (d.high - d.low) / double(d.counts.size());
    // The mean first: the squares about it keep their digits where the
    // values lie far from 0 (a frequency of kHz that moves by mHz).
    double sum = 0;
    for (const double v : values)
        sum += v;
    const double mean = sum / double(values.size());
    double squares = 0;
    for (const double v : values) {
        // The highest value would land one past the end: from 0 to 10 in 5 bins, 10 / 2 gives 5,
        // held to 4.
        const std::size_t bin
            = width > 0 ? std::min(std::size_t((v - d.low) / width), d.counts.size() - 1) : std::size_t(0);
        ++d.counts[bin];
        squares += (v - mean) * (v - mean);
    }
    d.total = values.size();
    d.mean = mean;
    d.sigma = std::sqrt(squares / double(values.size()));
    return d;
}

Distribution distributionOf(const std::array<std::uint64_t, 256>& counts, const SampleSpan& span)
{
    Distribution d;
    d.low = span.low;
    d.high = span.low + span.counts;
    d.counts.assign(counts.begin(), counts.end());
    const double width = span.counts / double(counts.size());
    double sum = 0, squares = 0;
    for (std::size_t v = 0; v < counts.size(); ++v) {
        // With 1024 counts the width is 4: bin 1 covers 4 to 7 above low and stands for 5.5. At
        // width 1 nothing is added.
        const double value = span.low + double(v) * width + (width - 1) / 2;
        d.total += counts[v];
        sum += value * double(counts[v]);
        squares += value * value * double(counts[v]);
    }
    addMoments(d, sum, squares);
    return d;
}

void Trend::add(double seconds, double value)
{
    m_pending.seconds += seconds;
    m_pending.value += value;
    if (++m_pendingCount < m_merged)
        return;
    m_points.push_back({m_pending.seconds / double(m_merged), m_pending.value / double(m_merged)});
    m_pending = {};
    m_pendingCount = 0;
    if (m_points.size() < Capacity)
        return;
    // Works in place because i never passes the pair it reads. Each point holds equally many
    // values, so the plain mean weighs them rightly.
    for (std::size_t i = 0; i < Capacity / 2; ++i) {
        const Point& a = m_points[2 * i];
        const Point& b = m_points[2 * i + 1];
        m_points[i] = {(a.seconds + b.seconds) / 2, (a.value + b.value) / 2};
    }
    m_points.resize(Capacity / 2);
    m_merged *= 2;
}

std::size_t binOf(Sample value, const SampleSpan& span)
{
    // Clamped before the cast, since converting a negative double to an unsigned type is
    // undefined.
    return std::size_t(std::clamp((double(value) - span.low) * 256 / span.counts, 0.0, 255.0));
}
