/*
 * Keeps the extra channels' packets in a ring that grows without losing them, and copies the
 * latest into a sweep. That copy counts back from m_next, so fill() must run before further
 * packets are added.
 */
#include "scope/extrachannels.h"

#include <algorithm>

void ExtraChannels::setCount(std::size_t count)
{
    m_count = count;
    m_ring.clear();
    m_next = 0;
    m_filled = 0;
}

void ExtraChannels::grow(std::size_t capacity)
{
    // The packets held, oldest first, at the start of the larger ring.
    std::vector<Sample> ring(capacity * m_count);
    const std::size_t held = m_ring.empty() ? 0 : m_ring.size() / m_count;
    for (std::size_t i = 0; i < m_filled; ++i) {
        // Adding held first keeps the unsigned subtraction from wrapping: with held 4, m_filled 4
        // and m_next 1, the oldest is at 1.
        const std::size_t from = (m_next + held - m_filled + i) % held;
        std::copy_n(
            m_ring.begin() + std::ptrdiff_t(from * m_count), m_count, ring.begin() + std::ptrdiff_t(i * m_count));
    }
    m_ring.swap(ring);
    m_next = m_filled % capacity;
}

void ExtraChannels::fill(Sweep& sweep) const
{
    const std::size_t samples = sweep.samples.size();
    // Past this test m_filled is above 0, so held below is no zero divisor.
    if (m_count == 0 || samples == 0 || samples > m_filled) {
        sweep.more.clear();
        return;
    }
    sweep.more.resize(m_count);
    const std::size_t held = m_ring.size() / m_count;
    const std::size_t first = (m_next + held - samples) % held;
    for (std::size_t channel = 0; channel < m_count; ++channel) {
        std::vector<Sample>& values = sweep.more[channel];
        values.resize(samples);
        for (std::size_t i = 0; i < samples; ++i)
            values[i] = m_ring[((first + i) % held) * m_count + channel];
    }
}
