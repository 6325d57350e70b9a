#include "scope/sweepmeasurement.h"

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <type_traits>

namespace {
template <class Value>
std::optional<SweepMeasurement> measure(const std::vector<Value>& samples)
{
    if (samples.empty())
        return std::nullopt;
    SweepMeasurement m;
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    m.min = *low;
    m.max = *high;
    // Bits add up exactly in an integer.
    using Sum = std::conditional_t<std::is_integral_v<Value>, std::int64_t, double>;
    m.mean = double(std::accumulate(samples.begin(), samples.end(), Sum(0))) / double(samples.size());

    const double mid = (m.min + m.max) / 2;
    const double h = std::max(1.0, (m.max - m.min) / 10);
    // Rising and falling crossings each give a period; a sweep that starts
    // on an edge has one fewer of its own kind, so both are used.
    struct Crossings {
        bool armed = false; // the signal has been beyond the far threshold since the last one
        std::size_t first = 0, last = 0, count = 0;
        void at(std::size_t i)
        {
            armed = false;
            if (count++ == 0)
                first = i;
            last = i;
        }
    } rising, falling;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] < mid - h) {
            rising.armed = true;
            if (falling.armed)
                falling.at(i);
        } else if (samples[i] > mid + h) {
            falling.armed = true;
            if (rising.armed)
                rising.at(i);
        }
    }
    double span = 0, periods = 0;
    for (const Crossings* c : {&rising, &falling})
        if (c->count >= 2) {
            span += double(c->last - c->first);
            periods += double(c->count - 1);
        }
    if (periods > 0)
        m.periodSamples = span / periods;
    return m;
}
}

std::optional<SweepMeasurement> measureSweep(const Sweep& sweep, Channel channel)
{
    const std::vector<float>& fine = sweep.fineOf(channel);
    return fine.empty() ? measure(sweep.samplesOf(channel)) : measure(fine);
}

FigureValues figuresOf(const Sweep& sweep, Channel channel, bool betweenChannels)
{
    const std::vector<float>& fine = sweep.fineOf(channel);
    const bool pair = betweenChannels && channel == Channel::A && sweep.hasB();
    FigureValues figures = fine.empty() ? measureFigures(sweep.samplesOf(channel), pair ? &sweep.samplesB : nullptr)
                                        : measureFigures(std::vector<double>(fine.begin(), fine.end()));
    // Between the channels the edges of the nearest bits are as good as the finer ones'.
    if (pair && !fine.empty()) {
        const FigureValues rounded = measureFigures(sweep.samples, &sweep.samplesB);
        for (const Figure figure : {Figure::Delay, Figure::Phase})
            figures[std::size_t(figure)] = rounded[std::size_t(figure)];
    }
    return figures;
}

std::optional<SweepMeasurement> measureValues(const std::vector<double>& values)
{
    return measure(values);
}
