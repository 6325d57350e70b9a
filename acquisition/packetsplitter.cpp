#include "acquisition/packetsplitter.h"

#include <algorithm>

// Inline in the cutting loops: it runs once per packet.
inline void PacketSplitter::deliver(const std::uint8_t* packet)
{
    if (onPacket)
        onPacket(std::string_view(reinterpret_cast<const char*>(packet), static_cast<std::size_t>(bytesPerPacket)));
}

void PacketSplitter::discardIfFull()
{
    if (buffer.size() >= MaxBufferSize)
        buffer.clear();
}

void PacketSplitter::skipNextByte()
{
    if (!buffer.empty())
        buffer.erase(buffer.begin());
    else
        ++bytesToSkip;
}

void PacketSplitter::bytesReceived(const std::uint8_t* data, std::size_t count)
{
    if (bytesToSkip > 0) {
        const std::size_t skipped = std::min(bytesToSkip, count);
        data += skipped;
        count -= skipped;
        bytesToSkip -= skipped;
    }
    const std::size_t packetSize = static_cast<std::size_t>(bytesPerPacket);
    std::size_t next = 0; // first byte of the arrival not yet cut
    std::size_t held = 0; // buffered bytes already cut
    try {
        // Bytes left from earlier arrivals come first: complete their last packet
        // from this arrival, then cut what the buffer holds.
        if (!buffer.empty()) {
            const std::size_t missing = (packetSize - buffer.size() % packetSize) % packetSize;
            next = std::min(missing, count);
            buffer.insert(buffer.end(), data, data + next);
            while (buffer.size() - held >= packetSize) {
                carried.assign(buffer.begin() + long(held), buffer.begin() + long(held + packetSize));
                held += packetSize;
                deliver(carried.data());
            }
            buffer.erase(buffer.begin(), buffer.begin() + long(held));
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
        buffer.erase(buffer.begin(), buffer.begin() + long(held));
        buffer.insert(buffer.end(), data + next, data + count);
        discardIfFull();
        throw;
    }
    buffer.insert(buffer.end(), data + next, data + count);
    discardIfFull();
}
