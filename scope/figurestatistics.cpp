/*
 * Folds each sweep's figures into a running mean, range and deviation without keeping the values.
 */
#include "scope/figurestatistics.h"

#include <algorithm>
#include <cmath>

double RunningFigure::sigma() const
{
    return count < 2 ? 0 : std::sqrt(m_squares / double(count));
}

void RunningFigure::add(const std::optional<double>& value)
{
    current = value;
    if (!value)
        return;
    const double v = *value;
    ++count;
    // The first value sets the range, or the initial zeros would count as measured.
    if (count == 1) {
        min = max = mean = v;
        m_squares = 0;
        return;
    }
    min = std::min(min, v);
    max = std::max(max, v);
    // delta is taken from the old mean, the second factor from the new: 2 then 4 give mean 3,
    // squares 2, sigma 1.
    const double delta = v - mean;
    mean += delta / double(count);
    m_squares += delta * (v - mean);
}

void FigureStatistics::add(const FigureValues& values, bool lossy)
{
    // Returns before the figures are touched, so current stays as it was.
    if (lossy) {
        ++m_lossy;
        return;
    }
    ++m_sweeps;
    for (std::size_t i = 0; i < FigureCount; ++i)
        m_figures[i].add(values[i]);
}

void FigureStatistics::setCurrent(const FigureValues& values)
{
    for (std::size_t i = 0; i < FigureCount; ++i)
        m_figures[i].current = values[i];
}

void FigureStatistics::reset()
{
    *this = FigureStatistics();
}
