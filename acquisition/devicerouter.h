#pragma once
// One serial device for the port whatever its name names: each open hands
// the period's calls to the local serial device or, for tcp:// and
// rfc2217:// names, to the network device.
#include "acquisition/serialdevice.h"

class DeviceRouter final : public SerialDevice {
public:
    DeviceRouter(std::unique_ptr<SerialDevice> local, std::unique_ptr<SerialDevice> network);

    int open(const std::string& path) override;
    int setupQueues(int inputSize, int outputSize) override { return m_active->setupQueues(inputSize, outputSize); }
    int applySettings(std::int32_t baudRate) override { return m_active->applySettings(baudRate); }
    int setTimeouts() override { return m_active->setTimeouts(); }
    int modemStatus(ModemLines& lines) override { return m_active->modemStatus(lines); }
    int abortTransfers() override { return m_active->abortTransfers(); }
    int discardQueues() override { return m_active->discardQueues(); }
    int queuedBytes(std::size_t& count) override { return m_active->queuedBytes(count); }
    int read(std::uint8_t* buffer, std::size_t size, std::size_t& got) override
    {
        return m_active->read(buffer, size, got);
    }
    int lineErrors(LineErrorCounters& counters) override { return m_active->lineErrors(counters); }
    void close() override { m_active->close(); }
    WaitResult waitForBytes(const WakeEvent& stop) override { return m_active->waitForBytes(stop); }

private:
    std::unique_ptr<SerialDevice> m_local;
    std::unique_ptr<SerialDevice> m_network;
    SerialDevice* m_active;
};
