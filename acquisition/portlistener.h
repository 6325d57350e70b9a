#pragma once
// What a component listening to a port hears from it: received blocks and the
// connection going up or down. Each listener takes what it needs.
#include <cstddef>
#include <cstdint>

class SerialPort;

class PortListener {
public:
    virtual ~PortListener();
    virtual void bytesReceived(const std::uint8_t* data, std::size_t size)
    {
        (void)data;
        (void)size;
    }
    virtual void connectionChanged(bool open) { (void)open; }

    // Listens to port (or to none with nullptr); the port it already has changes nothing.
    void listenTo(SerialPort* port);
    SerialPort* port() const { return m_port; }

private:
    SerialPort* m_port = nullptr;
};
