#pragma once
// The latest sweeps, kept to look back at: at most a count of them and a
// budget of bytes (every channel's samples and a mean's finer values), the
// oldest going first. A sweep that leaves hands its storage to the next one
// kept, so a full history allocates nothing more.
#include "scope/sweep.h"

#include <cstddef>
#include <cstdint>
#include <deque>

class SweepHistory {
public:
    static constexpr std::size_t DefaultCount = 1000;
    static constexpr std::size_t MaxCount = 1000000;
    static constexpr std::size_t DefaultBudget = std::size_t(64) * 1024 * 1024;

    struct Entry {
        Sweep sweep;
        std::int64_t wallClockMs = 0; // when it ended, ms since 1970 (UTC)
    };

    // 0 keeps nothing. Drops the oldest sweeps beyond it.
    void setCount(std::size_t count);
    std::size_t count() const { return m_count; }
    void setBudget(std::size_t bytes);

    // Keeps a copy of sweep; the oldest go while count or budget is exceeded,
    // but the newest is always kept.
    void add(const Sweep& sweep, std::int64_t wallClockMs);
    void clear();

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    // 0 is the oldest kept.
    const Entry& at(std::size_t index) const { return m_entries[index]; }
    // The values held, in bytes.
    std::size_t bytes() const { return m_bytes; }

private:
    void trim();

    std::deque<Entry> m_entries;
    std::size_t m_count = DefaultCount;
    std::size_t m_budget = DefaultBudget;
    std::size_t m_bytes = 0;
    Sweep m_spare; // storage of the latest that left
};
