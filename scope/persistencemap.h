#pragma once
// Persistence, as a bench scope's screen keeps a trace glowing: a grid of
// columns across the sweep by 256 rows of sample values (a byte's each, a
// wider span's in 256 equal parts), in which every sweep
// marks the cells its trace crosses. Fading, a cell's shade falls to nothing
// over a number of sweeps since it was last crossed; unending, it grows with
// how many sweeps crossed it.
#include "scope/fullscale.h"
#include "scope/sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

class PersistenceMap {
public:
    static constexpr int Rows = 256;
    // Fading over this many sweeps; Unending counts instead.
    static constexpr int Unending = 0;

    // Empties the map, which from now on spans positions 0..length in columns.
    void reset(int columns, std::int32_t length, int depth);
    // The values the rows span, and in XY the columns; empties the map.
    void setSpan(const SampleSpan& span);
    const SampleSpan& span() const { return m_span; }
    // The values the rows span, each row centred on its own (for the picture).
    double rowHeight() const { return m_span.counts / Rows; }
    void clear();
    int columns() const { return m_columns; }
    std::int32_t length() const { return m_length; }
    int depth() const { return m_depth; }

    // Each sample at the position it is drawn at.
    void add(const Sweep& sweep);
    // XY: each sample of the channel across (A's index 0, B's 1, …) as the
    // position, the one up's beside it as the value, joined to the point
    // before; for a map whose columns span the values.
    void addXy(const Sweep& sweep, std::size_t across = 0, std::size_t up = 1);
    // 0 (never crossed, or faded) to 255 per cell, row by row from the span's
    // highest values down to its lowest (a byte's 255 to 0), each row
    // columns() wide.
    void shades(std::vector<std::uint8_t>& out) const;

private:
    // A sample's row, within the map.
    int rowValue(Sample s) const
    {
        return std::clamp(int(std::lround((double(s) - m_span.low) / rowHeight())), 0, Rows - 1);
    }
    void mark(int column, int low, int high);
    // The cells a line from (column0, value0) to (column1, value1) crosses.
    void markLine(int column0, int value0, int column1, int value1);

    SampleSpan m_span;
    int m_columns = 0;
    std::int32_t m_length = 1;
    int m_depth = Unending;
    std::uint32_t m_sweeps = 0; // sweeps added since the last clear
    std::vector<std::uint32_t> m_lastCrossed; // the sweep (1 for the first) that last crossed a cell
    std::vector<std::uint32_t> m_crossings; // unending: sweeps that crossed a cell
};
