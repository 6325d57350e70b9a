#pragma once
// The receive thread of one open period of the port. It only waits: for bytes
// at the device or for its stop event (the stop wins when both are ready), and
// hands each wake-up over to the GUI thread. It never reads data.
#include "acquisition/wakeevent.h"

#include <atomic>
#include <thread>

class Handover;
class SerialDevice;

class ReceiveThread {
public:
    // Starts waiting at once on the open device. A steady stream is
    // gathered for at most gatherSeconds before each hand-over (it may change
    // while the thread runs), never longer than the stream takes to fill half
    // the driver's queue.
    ReceiveThread(SerialDevice& device, Handover& handover, const std::atomic<double>& gatherSeconds);
    // Stops and joins if that was not done.
    ~ReceiveThread();
    ReceiveThread(const ReceiveThread&) = delete;
    ReceiveThread& operator=(const ReceiveThread&) = delete;

    void requestStop();
    // Set once the thread has left its loop; then join() returns at once.
    const WakeEvent& doneEvent() const { return m_doneEvent; }
    void join();

private:
    void execute();

    SerialDevice& m_device;
    Handover& m_handover;
    const std::atomic<double>& m_gatherSeconds;
    WakeEvent m_stop;
    WakeEvent m_doneEvent;
    std::thread m_thread;
};
