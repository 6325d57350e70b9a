#pragma once
// The channels beyond A and B that a binary frame or text lines bring (C to
// H), kept beside the sweep engine, which triggers on A or B alone. Each
// packet the engine takes, their values go into a ring; a sweep the engine
// hands over ends with the packet taken last and holds as many samples as it
// spans, so its extra channels are the ring's latest that many.
#include "base/streamformat.h"
#include "scope/sweep.h"

#include <cstddef>
#include <string_view>
#include <vector>

class ExtraChannels {
public:
    // Channels beyond the first two, 0 to 6; what was kept is dropped.
    void setCount(std::size_t count);
    std::size_t count() const { return m_count; }
    // One packet's values beyond its first two, as the engine takes the
    // packet; keeps the latest capacity packets (at least a sweep's length).
    void add(std::string_view packet, const PacketLayout& layout, std::size_t capacity)
    {
        if (m_count == 0 || capacity == 0)
            return;
        if (m_ring.size() < capacity * m_count)
            grow(capacity);
        for (std::size_t channel = 0; channel < m_count; ++channel)
            m_ring[m_next * m_count + channel] = StreamFormat::valueOf(packet, 2 + channel, layout);
        m_next = m_next + 1 == m_ring.size() / m_count ? 0 : m_next + 1;
        if (m_filled < m_ring.size() / m_count)
            ++m_filled;
    }
    // The sweep's extra channels: the latest of its samples' count, oldest
    // first (none where fewer were kept, as after another count).
    void fill(Sweep& sweep) const;

private:
    void grow(std::size_t capacity);

    std::size_t m_count = 0;
    std::vector<Sample> m_ring; // packet after packet, m_count values each
    std::size_t m_next = 0; // the packet written next
    std::size_t m_filled = 0; // packets held
};
