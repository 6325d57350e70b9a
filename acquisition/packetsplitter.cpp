#include "acquisition/packetsplitter.h"

#include <algorithm>

// Inline in the cutting loops: it runs once per packet.
inline void PacketSplitter::deliver(const std::uint8_t* packet)
{
    if (onPacket)
        onPacket(std::string_view(reinterpret_cast<const char*>(packet), static_cast<std::size_t>(m_packetSize)));
}

void PacketSplitter::discardIfFull()
{
    if (m_buffer.size() >= MaxBufferSize)
        m_buffer.clear();
}

void PacketSplitter::skipNextByte()
{
    if (!m_buffer.empty())
        m_buffer.erase(m_buffer.begin());
    else
        ++m_bytesToSkip;
}

void PacketSplitter::bytesReceived(const std::uint8_t* data, std::size_t count)
{
    if (m_bytesToSkip > 0) {
        const std::size_t skipped = std::min(m_bytesToSkip, count);
        data += skipped;
        count -= skipped;
        m_bytesToSkip -= skipped;
    }
    const std::size_t packetSize = static_cast<std::size_t>(m_packetSize);
    std::size_t next = 0; // first byte of the arrival not yet cut
    std::size_t held = 0; // buffered bytes already cut
    try {
        // Bytes left from earlier arrivals come first: complete their last packet
        // from this arrival, then cut what the buffer holds.
        if (!m_buffer.empty()) {
            const std::size_t missing = (packetSize - m_buffer.size() % packetSize) % packetSize;
            next = std::min(missing, count);
            m_buffer.insert(m_buffer.end(), data, data + next);
            while (m_buffer.size() - held >= packetSize) {
                m_carried.assign(m_buffer.begin() + long(held), m_buffer.begin() + long(held + packetSize));
                held += packetSize;
                deliver(m_carried.data());
            }
            m_buffer.erase(m_buffer.begin(), m_buffer.begin() + long(held));
            held = 0;
        }
        // Then cut straight from the arrival: the packet in hand is out of the
        // stream before its handler runs.
        while (count - next >= packetSize) {
            const std::uint8_t* packet = data + next;
            next += packetSize;
            deliver(packet);
        }
    } catch (...) {
        // A failing handler ends this arrival; the bytes not yet cut wait for the next one.
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + long(held));
        m_buffer.insert(m_buffer.end(), data + next, data + count);
        discardIfFull();
        throw;
    }
    m_buffer.insert(m_buffer.end(), data + next, data + count);
    discardIfFull();
}
