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

class TComPort;

class TComDataPacket : public QObject, public TComLink {
public:
    explicit TComDataPacket(QObject* parent = nullptr) : QObject(parent) {}
    ~TComDataPacket() override;

    // Links to port (or unlinks with nullptr); the port it already has changes nothing.
    void SetComPort(TComPort* port);
    TComPort* ComPort() const { return comPort; }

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

    TComPort* comPort = nullptr;
    std::vector<std::uint8_t> buffer;
    std::vector<std::uint8_t> carried; // the packet completed from the buffer
};
