#pragma once
// The system's serial device with every call passed through, for tests that
// change one or two of its answers.
#include "acquisition/serialdevice.h"

class ForwardingDevice : public SerialDevice {
public:
    ForwardingDevice() : real(makeSystemSerialDevice()) {}
    int open(const std::string& path) override { return real->open(path); }
    int setupQueues(int in, int out) override { return real->setupQueues(in, out); }
    int applySettings(std::int32_t rate) override { return real->applySettings(rate); }
    int setTimeouts() override { return real->setTimeouts(); }
    int modemStatus(ModemLines& lines) override { return real->modemStatus(lines); }
    int abortTransfers() override { return real->abortTransfers(); }
    int discardQueues() override { return real->discardQueues(); }
    int queuedBytes(std::size_t& count) override { return real->queuedBytes(count); }
    int read(std::uint8_t* buffer, std::size_t size, std::size_t& got) override { return real->read(buffer, size, got); }
    int lineErrors(LineErrorCounters& counters) override { return real->lineErrors(counters); }
    void close() override { real->close(); }
    WaitResult waitForBytes(const WakeEvent& stop) override { return real->waitForBytes(stop); }

private:
    std::unique_ptr<SerialDevice> real;
};
