/*
 * Keeps a grid of cells that remembers which sweep last crossed each one and, when unending, how
 * many did. add and addXy turn samples into columns and rows and mark cells through mark, while
 * shades reads the grid out as brightness. The sweep counter ties them together: it rises once for
 * each sweep drawn, and a cell's age is its distance from it. reset has to come first, as a map
 * without columns takes no sweeps.
 */
#include "scope/persistencemap.h"

#include <algorithm>
#include <cmath>

void PersistenceMap::reset(int columns, std::int32_t length, int depth)
{
    // At least one column and a length of at least 1 keep the grid from being empty and add from
    // dividing by zero.
    m_columns = std::max(columns, 1);
    m_length = std::max<std::int32_t>(length, 1);
    m_depth = std::max(depth, 0);
    clear();
}

void PersistenceMap::setSpan(const SampleSpan& span)
{
    // Marks made under the old span would stand for other values, so they go.
    m_span = span;
    clear();
}

void PersistenceMap::clear()
{
    m_sweeps = 0;
    const auto cells = std::size_t(m_columns) * Rows;
    // 0 stands for never crossed, which works because add and addXy raise the counter to 1 before
    // they mark.
    m_lastCrossed.assign(cells, 0);
    // The counts exist only when unending; mark goes by their being empty.
    m_crossings.assign(m_depth == Unending ? cells : 0, 0);
}

// Bounds aren't checked here: callers pass a column within the grid and values from 0 to 255.
void PersistenceMap::mark(int column, int low, int high)
{
    for (int value = low; value <= high; ++value) {
        // Row 0 is the top, so value 255 goes there and value 0 to row 255.
        const std::size_t cell = std::size_t(Rows - 1 - value) * std::size_t(m_columns) + std::size_t(column);
        // A cell counts once a sweep, however often the trace passes it.
        if (m_lastCrossed[cell] == m_sweeps)
            continue;
        m_lastCrossed[cell] = m_sweeps;
        if (!m_crossings.empty())
            ++m_crossings[cell];
    }
}

void PersistenceMap::add(const Sweep& sweep)
{
    // Leaving before the counter rises means an empty sweep doesn't age the trace.
    if (m_columns == 0 || sweep.samples.empty())
        return;
    ++m_sweeps;
    const double perPosition = double(m_columns) / double(m_length);
    int previous = -1;
    for (std::size_t i = 0; i < sweep.samples.size(); ++i) {
        const auto position = double(sweep.firstPosition) + double(i);
        const int column = int(position * perPosition);
        // With 500 columns over a length of 1000, position 999 falls in column 499 and position
        // 1000 is left out.
        if (column < 0 || column >= m_columns)
            continue;
        const int value = rowValue(sweep.samples[i]);
        // Joined to the sample before, so that a steep edge leaves no gap.
        const int from = previous < 0 ? value : previous;
        mark(column, std::min(from, value), std::max(from, value));
        previous = value;
    }
}

void PersistenceMap::addXy(const Sweep& sweep, std::size_t across, std::size_t up)
{
    const std::vector<Sample>& xs = sweep.samplesAt(across);
    const std::vector<Sample>& ys = sweep.samplesAt(up);
    const std::size_t count = std::min(xs.size(), ys.size());
    if (m_columns == 0 || count == 0)
        return;
    ++m_sweeps;
    const double perValue = double(m_columns) / m_span.counts;
    auto columnOf = [this, perValue](Sample value) {
        // Values beyond the span collect in the edge columns instead of being dropped as in add.
        return std::clamp(int((double(value) - m_span.low) * perValue), 0, m_columns - 1);
    };
    // Starting at the first point makes the first line a single cell.
    int column = columnOf(xs[0]), value = rowValue(ys[0]);
    for (std::size_t i = 0; i < count; ++i) {
        const int nextColumn = columnOf(xs[i]), nextValue = rowValue(ys[i]);
        markLine(column, value, nextColumn, nextValue);
        column = nextColumn;
        value = nextValue;
    }
}

void PersistenceMap::markLine(int column0, int value0, int column1, int value1)
{
    // A vertical line has no slope to divide by, so it is marked whole.
    if (column0 == column1) {
        mark(column0, std::min(value0, value1), std::max(value0, value1));
        return;
    }
    // Column by column, each with the values the line passes there.
    const int step = column1 > column0 ? 1 : -1;
    const double slope = double(value1 - value0) / double(column1 - column0);
    int previous = value0;
    // From (10, 0) to (12, 10) the columns get 0, 0 to 5 and 5 to 10. Each begins at the value the
    // last one ended on, so the line has no gaps.
    for (int column = column0; column != column1 + step; column += step) {
        const auto at = int(std::lround(value0 + slope * (column - column0)));
        mark(column, std::min(previous, at), std::max(previous, at));
        previous = at;
    }
}

void PersistenceMap::shades(std::vector<std::uint8_t>& out) const
{
    out.resize(m_lastCrossed.size());
    if (m_depth != Unending) {
        for (std::size_t cell = 0; cell < out.size(); ++cell) {
            const std::uint32_t crossed = m_lastCrossed[cell];
            const std::uint32_t age = m_sweeps - crossed;
            // With a depth of 4, a cell fades through 255, 191, 127 and 63 to 0. The test for 0 is
            // needed because an untouched cell would look recent during the first sweeps.
            out[cell] = crossed == 0 || age >= std::uint32_t(m_depth)
                ? 0
                : std::uint8_t(255 * (std::uint32_t(m_depth) - age) / std::uint32_t(m_depth));
        }
        return;
    }
    // By the logarithm of the count, so that rare paths stay visible beside
    // the one crossed by every sweep.
    const std::uint32_t most = m_crossings.empty() ? 0 : *std::max_element(m_crossings.begin(), m_crossings.end());
    // Crossed cells range from 40 to 255: where the most is 999, a count of 9 gives 112. With no
    // crossings the scale is 0, which avoids dividing by the logarithm of 1.
    const double scale = most > 0 ? 215.0 / std::log1p(double(most)) : 0;
    for (std::size_t cell = 0; cell < out.size(); ++cell) {
        const std::uint32_t count = m_crossings[cell];
        out[cell] = count == 0 ? 0 : std::uint8_t(40 + std::lround(scale * std::log1p(double(count))));
    }
}
