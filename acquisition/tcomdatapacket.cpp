#include "tcomdatapacket.h"

#include "tcomport.h"

TComDataPacket::~TComDataPacket()
{
    SetComPort(nullptr);
}

void TComDataPacket::SetComPort(TComPort* port)
{
    if (port == comPort)
        return;
    if (comPort)
        comPort->UnregisterLink(this);
    comPort = port;
    if (comPort)
        comPort->RegisterLink(this);
}

void TComDataPacket::deliver(const std::uint8_t* packet)
{
    if (OnPacket)
        OnPacket(this, std::string_view(reinterpret_cast<const char*>(packet), static_cast<std::size_t>(Size)));
}

void TComDataPacket::discardIfFull()
{
    if (MaxBufferSize > 0 && buffer.size() >= static_cast<std::size_t>(MaxBufferSize))
        buffer.clear();
}

void TComDataPacket::rxBuf(const std::uint8_t* data, std::size_t size)
{
    const std::size_t packetSize = static_cast<std::size_t>(Size);
    std::size_t next = 0;
    try {
        // Complete the packet begun by an earlier arrival first.
        if (!buffer.empty()) {
            while (buffer.size() < packetSize && next < size)
                buffer.push_back(data[next++]);
            if (buffer.size() < packetSize)
                return;
            carried.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(packetSize));
            buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(packetSize));
            deliver(carried.data());
        }
        // Then cut straight from the arrival: the packet in hand is out of the
        // stream before its handler runs.
        while (size - next >= packetSize) {
            const std::uint8_t* packet = data + next;
            next += packetSize;
            deliver(packet);
        }
    } catch (...) {
        // A failing handler ends this arrival; the bytes not yet cut wait for the next one.
        buffer.insert(buffer.end(), data + next, data + size);
        discardIfFull();
        throw;
    }
    buffer.insert(buffer.end(), data + next, data + size);
    discardIfFull();
}
