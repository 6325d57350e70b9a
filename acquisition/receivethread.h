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
    // Hand-overs of a steady stream gather for a moment, at most this long
    // (under a frame at 60 Hz: nobody sees it), or UnwatchedGatherSeconds
    // while nobody watches the stream's frames; never longer than the
    // stream takes to fill half the driver's queue.
    static constexpr double GatherSeconds = 0.015;
    static constexpr double UnwatchedGatherSeconds = 0.1;

    // Starts waiting at once on the open device; unwatched may change while
    // the thread runs.
    ReceiveThread(SerialDevice& device, Handover& handover, const std::atomic<bool>& unwatched);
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
    const std::atomic<bool>& m_unwatched;
    WakeEvent m_stop;
    WakeEvent m_doneEvent;
    std::thread m_thread;
};
