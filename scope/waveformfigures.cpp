#include "scope/waveformfigures.h"

#include "base/pi.h"

#include <algorithm>
#include <cmath>

namespace {
struct Levels {
    double min = 0, max = 0;
    double mean = 0, rms = 0;
    double base = 0, top = 0;
};

// A value the signal takes and how often; a histogram lists them ascending.
struct Level {
    double value;
    std::uint32_t count;
};
using Histogram = std::vector<Level>;

// The most frequent level of [first, last) where it holds a tenth of the
// samples there (a flat part); else extreme, the end of the range (a sine's
// peak, a ramp's end).
double levelBetween(Histogram::const_iterator first, Histogram::const_iterator last, double extreme)
{
    std::uint64_t all = 0;
    auto mode = first;
    for (auto level = first; level != last; ++level) {
        all += level->count;
        if (level->count > mode->count)
            mode = level;
    }
    return first != last && 10 * std::uint64_t(mode->count) >= all ? mode->value : extreme;
}

// Values beyond a byte's (a math channel's): sorted and counted.
Histogram histogramOf(const std::vector<double>& values)
{
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    Histogram histogram;
    for (double v : sorted)
        if (!histogram.empty() && histogram.back().value == v)
            ++histogram.back().count;
        else
            histogram.push_back({v, 1});
    return histogram;
}

// Whole counts within a 16-bit converter's range counted in place, anything
// else (text's values) sorted.
Histogram histogramOf(const std::vector<Sample>& samples)
{
    if (samples.empty())
        return {};
    Sample lowest = samples[0], highest = samples[0];
    bool whole = true;
    for (const Sample s : samples) {
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
        whole = whole && std::abs(s) < Sample(1 << 24) && std::trunc(s) == s;
    }
    if (!whole || highest - lowest >= 65536)
        return histogramOf(std::vector<double>(samples.begin(), samples.end()));
    const auto base = std::int32_t(lowest);
    thread_local std::vector<std::uint32_t> tally;
    tally.assign(std::size_t(std::int32_t(highest) - base) + 1, 0);
    for (const Sample s : samples)
        ++tally[std::size_t(std::int32_t(s) - base)];
    Histogram histogram;
    for (std::size_t v = 0; v < tally.size(); ++v)
        if (tally[v] > 0)
            histogram.push_back({double(base) + double(v), tally[v]});
    return histogram;
}

template <class Value>
Levels levelsOf(const std::vector<Value>& samples)
{
    Levels levels;
    const Histogram histogram = histogramOf(samples);
    // Whole bits add up exactly in integers, and as doubles.
    double sum = 0, squares = 0;
    for (const Level& level : histogram) {
        sum += level.value * level.count;
        squares += level.value * level.value * level.count;
    }
    levels.min = histogram.front().value;
    levels.max = histogram.back().value;
    const auto n = double(samples.size());
    levels.mean = sum / n;
    levels.rms = std::sqrt(squares / n);
    // The lower half takes the middle itself.
    const double middle = (levels.min + levels.max) / 2;
    const auto upper = std::find_if(
        histogram.begin(), histogram.end(), [middle](const Level& level) { return level.value > middle; });
    levels.base = levelBetween(histogram.begin(), upper, levels.min);
    levels.top = levelBetween(upper, histogram.end(), levels.max);
    return levels;
}

struct Edge {
    double at; // where it crosses the middle, in samples
    bool rising;
};

// Where the signal passes level between samples i - 1 and i.
template <class Value>
double between(const std::vector<Value>& s, std::size_t i, double level)
{
    if (i == 0)
        return 0;
    const double a = s[i - 1], b = s[i];
    return b == a ? double(i) : double(i - 1) + (level - a) / (b - a);
}

template <class Value>
std::vector<Edge> edgesOf(const std::vector<Value>& s, double middle, double hysteresis)
{
    std::vector<Edge> edges;
    bool low = false, high = false; // beyond the far threshold since the last edge of each kind
    std::size_t lastBelow = 0, lastAbove = 0; // the latest samples on each side of the middle
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] < middle)
            lastBelow = i;
        else
            lastAbove = i;
        if (s[i] < middle - hysteresis) {
            if (high)
                edges.push_back({between(s, lastAbove + 1, middle), false});
            high = false;
            low = true;
        } else if (s[i] > middle + hysteresis) {
            if (low)
                edges.push_back({between(s, lastBelow + 1, middle), true});
            low = false;
            high = true;
        }
    }
    return edges;
}

// From the edge at index e, the time the signal takes from from to to: back
// to where it was last beyond from, on to where it first reaches to, both
// within the neighbouring edges.
template <class Value>
std::optional<double> transition(
    const std::vector<Value>& s, const std::vector<Edge>& edges, std::size_t e, double from, double to)
{
    const bool rising = edges[e].rising;
    auto beyondFrom = [&](std::size_t i) { return rising ? s[i] <= from : s[i] >= from; };
    auto reached = [&](std::size_t i) { return rising ? s[i] >= to : s[i] <= to; };
    const auto lower = e > 0 ? std::size_t(std::max(0.0, std::floor(edges[e - 1].at))) : std::size_t(0);
    const std::size_t upper = e + 1 < edges.size() ? std::size_t(std::ceil(edges[e + 1].at)) : s.size() - 1;
    auto start = std::size_t(std::floor(edges[e].at));
    while (start > lower && !beyondFrom(start))
        --start;
    auto end = std::size_t(std::ceil(edges[e].at));
    while (end < upper && !reached(end))
        ++end;
    if (!beyondFrom(start) || !reached(end) || end >= s.size() || start + 1 >= s.size())
        return std::nullopt;
    return between(s, end, to) - between(s, start + 1, from);
}

double meanOf(const std::vector<double>& values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum / double(values.size());
}

// A signal's edges through the middle between base and top; none where it
// has no swing.
template <class Value>
std::vector<Edge> edgesOf(const std::vector<Value>& samples, const Levels& levels)
{
    const double amplitude = levels.top - levels.base;
    if (samples.empty() || amplitude < 1)
        return {};
    return edgesOf(samples, levels.base + amplitude / 2, std::max(1.0, amplitude / 10));
}

// The time from each of a's edges to b's nearest edge of its direction.
std::vector<double> delaysOf(const std::vector<Edge>& a, const std::vector<Edge>& b)
{
    std::array<std::vector<double>, 2> times; // b's falling and rising edges, in order
    for (const Edge& e : b)
        times[e.rising ? 1 : 0].push_back(e.at);
    std::vector<double> delays;
    for (const Edge& e : a) {
        const std::vector<double>& t = times[e.rising ? 1 : 0];
        const auto after = std::lower_bound(t.begin(), t.end(), e.at);
        std::optional<double> nearest;
        if (after != t.end())
            nearest = *after - e.at;
        if (after != t.begin() && (!nearest || e.at - *(after - 1) < *nearest))
            nearest = *(after - 1) - e.at;
        if (nearest)
            delays.push_back(*nearest);
    }
    return delays;
}

// The delays' mean as a phase of period, in degrees within ±180: a mean of
// angles, so that an edge near the sweep's end whose partner lies beyond it
// (a delay a period off) counts as what it is.
double phaseOf(const std::vector<double>& delays, double period)
{
    double sine = 0, cosine = 0;
    for (double d : delays) {
        sine += std::sin(2 * Pi * d / period);
        cosine += std::cos(2 * Pi * d / period);
    }
    const double degrees = std::atan2(sine, cosine) * 180 / Pi;
    return degrees == -180 ? 180 : degrees;
}

// The delay and phase to second from the signal of these edges and periods.
void measureBetween(FigureValues& values, const std::vector<Edge>& edges, const std::vector<double>& periods,
    const std::vector<Sample>& second)
{
    if (second.empty())
        return;
    const std::vector<double> delays = delaysOf(edges, edgesOf(second, levelsOf(second)));
    if (delays.empty())
        return;
    if (periods.empty()) {
        values[std::size_t(Figure::Delay)] = meanOf(delays);
        return;
    }
    const double period = meanOf(periods);
    const double phase = phaseOf(delays, period);
    values[std::size_t(Figure::Phase)] = phase;
    values[std::size_t(Figure::Delay)] = phase / 360 * period;
}

template <class Value>
FigureValues measureOne(const std::vector<Value>& samples, const std::vector<Sample>* second)
{
    FigureValues values;
    if (samples.empty())
        return values;
    auto set = [&values](Figure figure, double value) { values[std::size_t(figure)] = value; };
    const Levels levels = levelsOf(samples);
    set(Figure::Min, levels.min);
    set(Figure::Max, levels.max);
    set(Figure::Vpp, levels.max - levels.min);
    set(Figure::Mean, levels.mean);
    set(Figure::Rms, levels.rms);
    const double amplitude = levels.top - levels.base;
    set(Figure::Amplitude, amplitude);
    if (amplitude < 1)
        return values;

    const std::vector<Edge> edges = edgesOf(samples, levels);
    std::vector<double> periods, high, low, rises, falls;
    for (std::size_t e = 0; e < edges.size(); ++e) {
        if (e + 2 < edges.size())
            periods.push_back(edges[e + 2].at - edges[e].at);
        if (e + 1 < edges.size())
            (edges[e].rising ? high : low).push_back(edges[e + 1].at - edges[e].at);
        const std::optional<double> t = edges[e].rising
            ? transition(samples, edges, e, levels.base + 0.1 * amplitude, levels.base + 0.9 * amplitude)
            : transition(samples, edges, e, levels.base + 0.9 * amplitude, levels.base + 0.1 * amplitude);
        if (t)
            (edges[e].rising ? rises : falls).push_back(*t);
    }
    if (!periods.empty()) {
        const double period = meanOf(periods);
        set(Figure::Period, period);
        set(Figure::Frequency, 1 / period);
    }
    if (!high.empty())
        set(Figure::PositiveWidth, meanOf(high));
    if (!low.empty())
        set(Figure::NegativeWidth, meanOf(low));
    if (!high.empty() && !low.empty())
        set(Figure::Duty, 100 * meanOf(high) / (meanOf(high) + meanOf(low)));
    if (!rises.empty())
        set(Figure::RiseTime, meanOf(rises));
    if (!falls.empty())
        set(Figure::FallTime, meanOf(falls));
    if (second)
        measureBetween(values, edges, periods, *second);
    return values;
}
}

FigureValues measureFigures(const std::vector<Sample>& samples, const std::vector<Sample>* second)
{
    return measureOne(samples, second);
}

FigureValues measureFigures(const std::vector<double>& values)
{
    return measureOne(values, nullptr);
}

std::vector<double> edgePositions(const std::vector<Sample>& samples)
{
    std::vector<double> positions;
    if (samples.empty())
        return positions;
    for (const Edge& edge : edgesOf(samples, levelsOf(samples)))
        positions.push_back(edge.at);
    return positions;
}
