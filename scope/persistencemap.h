#pragma once
// Persistence, as a bench scope's screen keeps a trace glowing: a grid of
// columns across the sweep by the 256 sample values, in which every sweep
// marks the cells its trace crosses. Fading, a cell's shade falls to nothing
// over a number of sweeps since it was last crossed; unending, it grows with
// how many sweeps crossed it.
#include "scope/sweep.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class PersistenceMap {
public:
    static constexpr int Rows = 256;
    // Fading over this many sweeps; Unending counts instead.
    static constexpr int Unending = 0;

    // Empties the map, which from now on spans positions 0..length in columns.
    void reset(int columns, std::int32_t length, int depth);
    void clear();
    int columns() const { return m_columns; }
    std::int32_t length() const { return m_length; }
    int depth() const { return m_depth; }

    // Each sample at the position it is drawn at.
    void add(const Sweep& sweep);
    // XY: each sample of A as the position, B's beside it as the value, joined
    // to the point before; for a map that spans the 256 values of A.
    void addXy(const Sweep& sweep);
    // 0 (never crossed, or faded) to 255 per cell, row by row from the value
    // 255 down to 0, each row columns() wide.
    void shades(std::vector<std::uint8_t>& out) const;

private:
    // A sample's row, within the map.
    static int rowValue(Sample s) { return std::clamp(int(s), 0, Rows - 1); }
    void mark(int column, int low, int high);
    // The cells a line from (column0, value0) to (column1, value1) crosses.
    void markLine(int column0, int value0, int column1, int value1);

    int m_columns = 0;
    std::int32_t m_length = 1;
    int m_depth = Unending;
    std::uint32_t m_sweeps = 0; // sweeps added since the last clear
    std::vector<std::uint32_t> m_lastCrossed; // the sweep (1 for the first) that last crossed a cell
    std::vector<std::uint32_t> m_crossings; // unending: sweeps that crossed a cell
};
