/*
 * Owns a device from makeSystemSerialDevice() and hands it each SerialDevice call unchanged,
 * results and reference arguments included. A test derives from the class and overrides the calls
 * whose answers it wants to change; the rest still reach the real device.
 */
#pragma once
// The system's serial device with every call passed through, for tests that
// change one or two of its answers.
#include "acquisition/serialdevice.h"

class ForwardingDevice : public SerialDevice {
public:
    ForwardingDevice()
        : m_real(makeSystemSerialDevice())
    {
    }
    int open(const std::string& path) override { return m_real->open(path); }
    int setupQueues(int in, int out) override { return m_real->setupQueues(in, out); }
    int applySettings(std::int32_t rate) override { return m_real->applySettings(rate); }
    int setTimeouts() override { return m_real->setTimeouts(); }
    int modemStatus(ModemLines& lines) override { return m_real->modemStatus(lines); }
    int abortTransfers() override { return m_real->abortTransfers(); }
    int discardQueues() override { return m_real->discardQueues(); }
    // An override can call this version first and then alter count, since the real device has
    // filled it by then.
    int queuedBytes(std::size_t& count) override { return m_real->queuedBytes(count); }
    int read(std::uint8_t* buffer, std::size_t size, std::size_t& got) override
    {
        return m_real->read(buffer, size, got);
    }
    int lineErrors(LineErrorCounters& counters) override { return m_real->lineErrors(counters); }
    void close() override { m_real->close(); }
    WaitResult waitForBytes(const WakeEvent& stop) override { return m_real->waitForBytes(stop); }

private:
    // Private, so a subclass reaches it only through the forwarding methods.
    std::unique_ptr<SerialDevice> m_real;
};
