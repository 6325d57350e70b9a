#pragma once
// Cuts the port's received stream into packets of Size bytes by count alone
// and hands each to OnPacket, in stream order. The pairing runs over the
// whole stream since creation: a leftover byte waits for the next arrival,
// also across closing and reopening the port.
#include "tcomlink.h"

#include <QObject>

#include <functional>
#include <string_view>
#include <vector>

class TComDataPacket : public QObject, public TComLink {
public:
    explicit TComDataPacket(QObject* parent = nullptr) : QObject(parent) {}

    int Size = 2;
    // With this many bytes left in the buffer after an arrival, they are discarded.
    int MaxBufferSize = 1024;
    std::function<void(QObject* Sender, std::string_view Str)> OnPacket;

    // One arrival of received bytes.
    void rxBuf(const std::uint8_t* data, std::size_t size) override;
    std::size_t BufferedBytes() const { return buffer.size(); }

private:
    void deliver(const std::uint8_t* packet);
    void discardIfFull();

    std::vector<std::uint8_t> buffer;
    std::vector<std::uint8_t> carried; // the packet completed from the buffer
};
