#pragma once
// Cuts the port's received stream into packets of packetSize() bytes by count alone
// and hands each to onPacket, in stream order. The pairing runs over the
// whole stream since creation: a leftover byte waits for the next arrival,
// also across closing and reopening the port.
#include "acquisition/portlistener.h"
#include "base/streamformat.h"

#include <functional>
#include <string_view>
#include <vector>

class PacketSplitter : public PortListener {
public:
    int packetSize() const { return m_packetSize; }
    void setPacketSize(int bytes) { m_packetSize = bytes > 0 ? bytes : 1; }
    // With this many bytes left in the buffer after an arrival, they are discarded.
    static constexpr std::size_t MaxBufferSize = 1024;
    std::function<void(std::string_view packet)> onPacket;

    // One arrival of received bytes.
    void bytesReceived(const std::uint8_t* data, std::size_t count) override;
    std::size_t bufferedBytes() const { return m_buffer.size(); }
    // Drops the next byte of the stream not yet cut (a byte waiting for its
    // pair, else the next one received), so that the pairing shifts by one:
    // for a stream joined on its second byte.
    void skipNextByte();

private:
    void deliver(const std::uint8_t* packet);
    void discardIfFull();

    int m_packetSize = int(StreamFormat::PairBytes);
    std::size_t m_bytesToSkip = 0;
    std::vector<std::uint8_t> m_buffer;
    std::vector<std::uint8_t> m_carried; // the packet completed from the buffer
};
