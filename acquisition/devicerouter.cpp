/*
 * Picks the local or the network device at each open; the calls that follow go to that choice
 * until the next open.
 */
#include "acquisition/devicerouter.h"

#include "acquisition/networkaddress.h"
#include "acquisition/networkdevice.h"

DeviceRouter::DeviceRouter(std::unique_ptr<SerialDevice> local, std::unique_ptr<SerialDevice> network)
    : m_local(std::move(local)),
      m_network(std::move(network)),
      m_active(m_local.get())
{
}

int DeviceRouter::open(const std::string& path)
{
    // Set before opening, so a close after a failed open reaches the same device.
    m_active = isNetworkPath(path) ? m_network.get() : m_local.get();
    return m_active->open(path);
}

std::unique_ptr<SerialDevice> makeSystemSerialDevice()
{
    return std::make_unique<DeviceRouter>(makeLocalSerialDevice(), std::make_unique<NetworkDevice>());
}
