#include "scope/sampleclock.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// How often a stretch's last seconds are held against the whole.
constexpr double RelockCheckSeconds = 0.5;
// The share of a span at either end whose reads show how late they came.
constexpr double EndShare = 0.25;
}

bool SampleClock::isPause(double silentSeconds) const
{
    if (m_silenceCount < 3)
        return silentSeconds > 1.0;
    std::array<double, 15> sorted = m_silences;
    const auto end = sorted.begin() + std::ptrdiff_t(m_silenceCount);
    const auto middle = sorted.begin() + std::ptrdiff_t(m_silenceCount / 2);
    std::nth_element(sorted.begin(), middle, end);
    return silentSeconds > std::max(MinPauseSeconds, 4 * *middle);
}

void SampleClock::arrived(double atSeconds, double samples, double silentSeconds)
{
    if (m_interrupted || m_stretches.empty() || isPause(silentSeconds)) {
        m_stretches.push_back({{atSeconds, 0}});
        m_interrupted = false;
    } else {
        Stretch& stretch = m_stretches.back();
        // Reads are handed over in order: a clock that seems to go back is a late stamp.
        stretch.push_back({std::max(atSeconds, stretch.back().t), stretch.back().n + samples});
    }
    m_silences[m_nextSilence] = silentSeconds;
    m_nextSilence = (m_nextSilence + 1) % m_silences.size();
    m_silenceCount = std::min(m_silenceCount + 1, m_silences.size());
    trim(atSeconds);
    if (atSeconds - m_lastCheck >= RelockCheckSeconds) {
        m_lastCheck = atSeconds;
        relockIfChanged(atSeconds);
    }
}

void SampleClock::trim(double now)
{
    while (!m_stretches.empty()) {
        Stretch& oldest = m_stretches.front();
        while (oldest.size() > 1 && oldest[1].t < now - BaselineSeconds)
            oldest.pop_front();
        if (m_stretches.size() == 1 || oldest.back().t >= now - BaselineSeconds)
            return;
        m_stretches.pop_front();
    }
}

void SampleClock::relockIfChanged(double now)
{
    const Stretch& stretch = m_stretches.back();
    if (stretch.back().t - stretch.front().t < 2 * RelockSeconds)
        return;
    std::size_t recent = stretch.size() - 1;
    while (recent > 0 && stretch[recent - 1].t >= now - RelockSeconds)
        --recent;
    const std::optional<Fit> last = fit(stretch, recent);
    const std::optional<Reading> lastReading = last ? combine(&*last, 1, 0) : std::nullopt;
    const std::optional<Reading> whole = steadyReading(0);
    if (!lastReading || !whole)
        return;
    const double change = std::fabs(lastReading->samplesPerSecond / whole->samplesPerSecond - 1);
    if (change <= RelockShare + lastReading->uncertainty + whole->uncertainty)
        return;
    // Where in those seconds it changed is not known: the baseline starts
    // afresh from the newest read.
    const Point newest = stretch.back();
    m_stretches.clear();
    m_stretches.push_back({{newest.t, 0}});
}

std::optional<SampleClock::Fit> SampleClock::fit(const Stretch& stretch, std::size_t first, std::size_t end)
{
    end = std::min(end, stretch.size());
    if (end < first + 2)
        return std::nullopt;
    // The lower hull of the points, time over samples.
    std::vector<Point> hull;
    for (std::size_t i = first; i < end; ++i) {
        const Point& p = stretch[i];
        if (!hull.empty() && p.n <= hull.back().n)
            continue; // no samples since: as late as the read before, or later
        while (hull.size() >= 2) {
            const Point& a = hull[hull.size() - 2];
            const Point& b = hull.back();
            if ((b.n - a.n) * (p.t - a.t) - (b.t - a.t) * (p.n - a.n) > 0)
                break;
            hull.pop_back();
        }
        hull.push_back(p);
    }
    if (hull.size() < 2)
        return std::nullopt;
    const Point& begin = stretch[first];
    const Point& last = stretch[end - 1];
    const double samples = last.n - begin.n;
    // The hull's corners are the reads that came soonest; the line through
    // those nearest a quarter and three quarters of the span leans on none
    // of them alone.
    const auto nearest = [&hull](double n) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < hull.size(); ++i)
            if (std::fabs(hull[i].n - n) < std::fabs(hull[best].n - n))
                best = i;
        return best;
    };
    std::size_t left = nearest(begin.n + EndShare * samples);
    std::size_t right = nearest(last.n - EndShare * samples);
    if (left == right) {
        left = left > 0 ? left - 1 : left;
        right = left + 1;
    }
    const Point& a = hull[left];
    const Point& b = hull[right];
    const double slope = (b.t - a.t) / (b.n - a.n);
    // How far from the line the reads nearest it came, at either end.
    double early = INFINITY, late = INFINITY;
    for (std::size_t i = first; i < end; ++i) {
        const Point& p = stretch[i];
        const double residual = p.t - (a.t + slope * (p.n - a.n));
        if (p.n <= begin.n + EndShare * samples)
            early = std::min(early, residual);
        if (p.n >= last.n - EndShare * samples)
            late = std::min(late, residual);
    }
    return Fit {slope, samples, slope * samples, std::fabs(early) + std::fabs(late)};
}

double SampleClock::drift(const Stretch& stretch)
{
    // A rate that moves makes the halves disagree: the whole reads it at the
    // middle of the baseline, and the source has moved on since by about
    // what the halves differ, as far again by the baseline's end: twice that.
    const std::size_t half = stretch.size() / 2;
    if (stretch.size() < 8 || stretch.back().t - stretch.front().t < 2 * RelockSeconds)
        return 0;
    const std::optional<Fit> early = fit(stretch, 0, half + 1);
    const std::optional<Fit> late = fit(stretch, half);
    if (!early || !late)
        return 0;
    return 2 * std::fabs(early->secondsPerSample / late->secondsPerSample - 1);
}

std::optional<SampleClock::Reading> SampleClock::combine(const Fit* fits, std::size_t count, double leastSeconds)
{
    double samples = 0, seconds = 0, lateness = 0;
    for (std::size_t i = 0; i < count; ++i) {
        samples += fits[i].samples;
        seconds += fits[i].seconds;
        // Two samples' time beside the lateness: a read's count is whole pairs.
        lateness += fits[i].lateness + 2 * fits[i].secondsPerSample;
    }
    if (!(seconds > 0) || seconds < leastSeconds)
        return std::nullopt;
    return Reading {samples / seconds, lateness / seconds};
}

std::optional<SampleClock::Reading> SampleClock::steadyReading(double leastSeconds) const
{
    std::vector<Fit> fits;
    for (const Stretch& stretch : m_stretches)
        if (const std::optional<Fit> f = fit(stretch))
            fits.push_back(*f);
    return combine(fits.data(), fits.size(), leastSeconds);
}

std::optional<SampleClock::Reading> SampleClock::reading(double leastSeconds) const
{
    std::optional<Reading> reading = steadyReading(leastSeconds);
    if (reading)
        reading->uncertainty += drift(m_stretches.back());
    return reading;
}
