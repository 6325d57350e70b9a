#pragma once
// The stream's sample rate as a bench counter's time base reads it: a line
// fitted to when each read completed against the samples counted up to it,
// over a baseline that grows to BaselineSeconds.
//
// A read is never early, only late: a busy window, a USB frame, a block of a
// pseudo-terminal or a board that sends in bursts all hand samples over after
// they came. So the fit leans on the reads that came soonest, the corners of
// the line below every point (the lower hull, time over samples), through
// those nearest a quarter and three quarters of the baseline: no late read
// moves it;
// its uncertainty is how late the reads nearest that line at either end of
// the baseline were, and two samples' time, over the baseline, and twice how
// far the rates of its two halves are apart (a drifting source).
//
// A silence longer than a pause (four times the median of the recent ones,
// never under MinPauseSeconds; a second while fewer than three are known)
// or a closed port ends a stretch: the next block starts a new one, its
// samples having come before it, and the rate is that of the stretches
// together. Where the last RelockSeconds of a stretch disagree with it by
// more than RelockShare beyond both their uncertainties, the source has
// changed: the baseline starts again there.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

class SampleClock {
public:
    static constexpr double BaselineSeconds = 60;
    static constexpr double LeastSeconds = 1;
    static constexpr double RelockSeconds = 2;
    static constexpr double RelockShare = 0.0025;
    static constexpr double MinPauseSeconds = 0.05;

    struct Reading {
        double samplesPerSecond;
        double uncertainty; // relative: 0.0002 for ±0.02 %
    };

    // samples were read at atSeconds, after silentSeconds without any.
    void arrived(double atSeconds, double samples, double silentSeconds);
    // The stream stopped being read (its port closed).
    void interrupt() { m_interrupted = true; }
    // None until leastSeconds of stretches are counted.
    std::optional<Reading> reading(double leastSeconds = LeastSeconds) const;

private:
    struct Point {
        double t; // seconds
        double n; // samples since the stretch began
    };
    using Stretch = std::deque<Point>;
    struct Fit {
        double secondsPerSample;
        double samples; // the span counted
        double seconds; // the span, along the line
        double lateness; // of the reads nearest the line at either end, summed
    };
    // The fit of stretch's points from first up to end (all from first on
    // by default); none without a span.
    static std::optional<Fit> fit(const Stretch& stretch, std::size_t first = 0, std::size_t end = SIZE_MAX);
    static std::optional<Reading> combine(const Fit* fits, std::size_t count, double leastSeconds);
    // The reading as if the source held its rate, without drift's share.
    std::optional<Reading> steadyReading(double leastSeconds) const;
    // How far the rate of the stretch's first half is from its second's, relative.
    static double drift(const Stretch& stretch);
    bool isPause(double silentSeconds) const;
    void trim(double now);
    void relockIfChanged(double now);

    std::deque<Stretch> m_stretches;
    bool m_interrupted = true; // the next block starts a stretch
    std::array<double, 15> m_silences {};
    std::size_t m_silenceCount = 0; // kept so far, at most m_silences.size()
    std::size_t m_nextSilence = 0;
    double m_lastCheck = 0;
};
