#pragma once
// A bench scope's frequency counter over the stream rather than one sweep:
// every sample passes, and the rising crossings of the middle of the range
// over the window (with a hysteresis of a tenth of it, at least one bit) over
// the last window of samples give the period: the periods counted over the time from
// the first to the last crossing. Sampling puts each crossing up to one sample
// late, so periods of 5 and 6 samples are a 5.76-sample signal; crossings
// that spread further (noise, a signal too fast for the sampling) give none,
// so that no falsely precise figure shows.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>

struct FrequencyReading {
    std::optional<double> periodSamples; // none without three crossings or where they spread
    bool spread = false; // the periods differ by more than one sample and MaxSpread of their mean
    bool undersampled = false; // fewer than four samples a period
    // The lowest and highest sample over the blocks within the window and the
    // block under way; low above high before any sample.
    int low = std::numeric_limits<int>::max();
    int high = std::numeric_limits<int>::min();
};

class FrequencyCounter {
public:
    static constexpr double MaxSpread = 0.05;
    // A block whose samples swing less has no signal to count, only noise.
    static constexpr int MinSwing = 4;
    // The thresholds follow the range over the window, taken in blocks of
    // this many samples.
    static constexpr std::size_t BlockSamples = 1024;

    static constexpr double MaxWindowSeconds = 10;

    // How far back the count looks, in samples.
    void setWindow(std::size_t samples) { m_window = samples > 0 ? samples : 1; }
    std::size_t window() const { return m_window; }
    // The window for a stream at samplesPerSecond: a second, or four periods
    // of a slower signal, up to MaxWindowSeconds; while no period is read,
    // twice the window before, so that a slow signal is counted rather than
    // given up. Called at the status line's ticks.
    void followRate(double samplesPerSecond);
    void reset() { *this = FrequencyCounter(); }

    // A sample's value in counts: a byte's, or a word's.
    void add(std::int32_t sample)
    {
        ++m_count;
        trackRange(sample);
        if (m_valid) {
            // Where the middle is passed counts, not where the hysteresis
            // confirms it a sample or more later.
            if (m_previous < m_middle && sample >= m_middle)
                m_middlePassed = double(m_count) - (sample - m_middle) / double(sample - m_previous);
            if (sample < m_lowThreshold) {
                m_armed = true;
            } else if (sample > m_highThreshold && m_armed) {
                m_armed = false;
                crossed();
            }
        }
        m_previous = sample;
    }

    FrequencyReading reading() const;

private:
    void trackRange(std::int32_t sample)
    {
        if (sample < m_blockLow)
            m_blockLow = sample;
        if (sample > m_blockHigh)
            m_blockHigh = sample;
        if (++m_inBlock == BlockSamples)
            takeBlock();
    }
    void takeBlock();
    void crossed();

    std::size_t m_window = 4096;
    std::uint64_t m_count = 0; // samples so far
    std::int32_t m_previous = 0;
    std::size_t m_inBlock = 0;
    std::int32_t m_blockLow = std::numeric_limits<std::int32_t>::max();
    std::int32_t m_blockHigh = std::numeric_limits<std::int32_t>::min();
    bool m_valid = false; // thresholds from a block with a swing
    double m_middle = 0;
    double m_lowThreshold = 0, m_highThreshold = 0;
    bool m_armed = false;
    double m_middlePassed = 0; // the latest upward pass of the middle, between two samples
    // Where the middle was crossed, in samples from the first, oldest first.
    std::deque<double> m_crossings;
    struct BlockRange {
        std::uint64_t end; // the count after its last sample
        std::int32_t low, high;
    };
    std::deque<BlockRange> m_blockRanges; // oldest first, those wholly within the window
};
