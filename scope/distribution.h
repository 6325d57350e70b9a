#pragma once
// Distributions and trends of what a sweep gives: how often each sample
// value came, how a figure's values spread, and a figure over time in
// bounded memory, for the histogram and trend windows.
#include "scope/fullscale.h"
#include "scope/sample.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Values counted into equal bins from low to high, with their mean and
// standard deviation (of the values themselves, not of the bins).
struct Distribution {
    double low = 0;
    double high = 0;
    std::vector<std::uint64_t> counts;
    std::uint64_t total = 0;
    double mean = 0;
    double sigma = 0;
};
// The values in bins over their own range; one bin where all are equal.
Distribution distributionOf(const std::vector<double>& values, std::size_t bins);
// Sample values in 256 bins over the span: a byte's values each its own
// bin, a wider span's counts in 256 equal parts (each at its counts' middle).
Distribution distributionOf(const std::array<std::uint64_t, 256>& counts, const SampleSpan& span = {});
// The bin of counts that a sample of the span falls in.
std::size_t binOf(Sample value, const SampleSpan& span);

// A figure's values over time, in at most Capacity points: when full, each
// two neighbours become one at their mean time and mean value, so that an
// hour takes no more memory than a minute and still spans the whole time.
class Trend {
public:
    static constexpr std::size_t Capacity = 2048;
    struct Point {
        double seconds; // since the trend began
        double value;
    };

    void add(double seconds, double value);
    void clear() { m_points.clear(), m_merged = 1, m_pending = {}, m_pendingCount = 0; }
    const std::vector<Point>& points() const { return m_points; }
    // How many values each point now stands for.
    std::size_t merged() const { return m_merged; }

private:
    std::vector<Point> m_points;
    std::size_t m_merged = 1;
    // Values gathered toward the next point while points are merged.
    Point m_pending {};
    std::size_t m_pendingCount = 0;
};
