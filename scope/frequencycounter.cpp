/*
 * Keeps the range and the crossings of a sample stream over a sliding window and turns them into a
 * period. add() calls takeBlock after each full block to renew the thresholds, and crossed once a
 * rise is confirmed. Positions are counts of samples since the start, so aging compares them with
 * m_count less m_window. followRate feeds the period read back into the window's length.
 */
#include "scope/frequencycounter.h"

#include <algorithm>

void FrequencyCounter::takeBlock()
{
    m_blockRanges.push_back({m_count, m_blockLow, m_blockHigh});
    // A block goes once its first sample is older than the window: at count 8192 with a window of
    // 4096, the block ending at 4096 goes and the one ending at 5120 stays.
    while (!m_blockRanges.empty() && m_blockRanges.front().end - BlockSamples + m_window < m_count)
        m_blockRanges.pop_front();
    // The thresholds follow the range over the window: a signal slower than
    // a block crosses them at one phase all the same.
    int low = std::numeric_limits<int>::max(), high = std::numeric_limits<int>::min();
    for (const BlockRange& block : m_blockRanges) {
        low = std::min<int>(low, block.low);
        high = std::max<int>(high, block.high);
    }
    const int swing = high - low;
    m_valid = swing >= MinSwing;
    if (m_valid) {
        m_middle = (low + high) / 2.0;
        // A range of 20 to 220 gives a middle of 120 and thresholds of 100 and 140.
        const double hysteresis = std::max(1.0, swing / 10.0);
        m_lowThreshold = m_middle - hysteresis;
        m_highThreshold = m_middle + hysteresis;
    }
    m_inBlock = 0;
    m_blockLow = std::numeric_limits<std::int32_t>::max();
    m_blockHigh = std::numeric_limits<std::int32_t>::min();
}

void FrequencyCounter::crossed()
{
    m_crossings.push_back(m_middlePassed);
    // In double, so that a count still below the window goes negative instead of wrapping.
    const double oldest = double(m_count) - double(m_window);
    while (!m_crossings.empty() && m_crossings.front() < oldest)
        m_crossings.pop_front();
}

void FrequencyCounter::followRate(double samplesPerSecond)
{
    if (!(samplesPerSecond >= 1))
        return;
    const double second = samplesPerSecond;
    const double longest = MaxWindowSeconds * samplesPerSecond;
    const std::optional<double> period = reading().periodSamples;
    // At 1000 samples a second, a period of 2000 samples asks for a window of 8000.
    const double wanted = period ? 4 * *period : 2 * double(m_window);
    setWindow(std::size_t(std::clamp(wanted, second, longest)));
}

FrequencyReading FrequencyCounter::reading() const
{
    FrequencyReading reading;
    if (m_inBlock > 0) {
        reading.low = m_blockLow;
        reading.high = m_blockHigh;
    }
    for (const BlockRange& block : m_blockRanges) {
        // Blocks are dropped only in takeBlock, so stale ones are passed over here.
        if (block.end - BlockSamples + m_window < m_count)
            continue;
        reading.low = std::min<int>(reading.low, block.low);
        reading.high = std::max<int>(reading.high, block.high);
    }
    const double oldest = double(m_count) - double(m_window);
    const auto first = std::lower_bound(m_crossings.begin(), m_crossings.end(), oldest);
    const auto n = std::size_t(m_crossings.end() - first);
    // Three crossings bound two periods, the fewest that can be compared.
    if (n < 3)
        return reading;
    const double mean = (m_crossings.back() - *first) / double(n - 1);
    double shortest = mean, longest = mean;
    for (auto it = first + 1; it != m_crossings.end(); ++it) {
        const double period = *it - *(it - 1);
        shortest = std::min(shortest, period);
        longest = std::max(longest, period);
    }
    reading.undersampled = mean < 4;
    // One sample of the difference is the sampling grid's, not the signal's.
    reading.spread = longest - shortest > 1.0 + MaxSpread * mean;
    if (!reading.spread)
        reading.periodSamples = mean;
    return reading;
}
