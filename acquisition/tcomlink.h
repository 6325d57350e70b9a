#pragma once
// What a component linked to a port hears from it: received blocks and the
// connection going up or down. Each link takes what it needs.
#include <cstddef>
#include <cstdint>

class TComPort;

class TComLink {
public:
    virtual ~TComLink();
    virtual void rxBuf(const std::uint8_t* data, std::size_t size)
    {
        (void)data;
        (void)size;
    }
    virtual void connectionChanged(bool open) { (void)open; }

    // Links to port (or unlinks with nullptr); the port it already has changes nothing.
    void SetComPort(TComPort* port);
    TComPort* ComPort() const { return comPort; }

private:
    TComPort* comPort = nullptr;
};
