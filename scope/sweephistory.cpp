/*
 * Keeps copies of sweeps in arrival order with a running byte total; adding one or lowering a
 * limit ends in the same trimming from the front.
 */
#include "scope/sweephistory.h"

#include <algorithm>
#include <utility>

void SweepHistory::setCount(std::size_t count)
{
    m_count = std::min(count, MaxCount);
    trim();
}

void SweepHistory::setBudget(std::size_t bytes)
{
    m_budget = bytes;
    trim();
}

void SweepHistory::add(const Sweep& sweep, std::int64_t wallClockMs)
{
    if (m_count == 0)
        return;
    Entry entry;
    std::swap(entry.sweep.samples, m_spare.samples);
    entry.sweep = sweep; // into the spare's storage where it is large enough
    entry.wallClockMs = wallClockMs;
    m_bytes += sweep.bytes();
    m_entries.push_back(std::move(entry));
    trim();
}

void SweepHistory::clear()
{
    m_entries.clear();
    m_bytes = 0;
}

void SweepHistory::trim()
{
    // The size guard applies to the budget only, so a count of 0 still empties the history.
    while (m_entries.size() > m_count || (m_bytes > m_budget && m_entries.size() > 1)) {
        // Subtracted before the swap, which changes the samples this entry holds.
        m_bytes -= m_entries.front().sweep.bytes();
        std::swap(m_spare.samples, m_entries.front().sweep.samples);
        m_entries.pop_front();
    }
}
