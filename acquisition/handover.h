#pragma once
// The synchronous hand-over from the receive thread to the GUI thread. The
// receive thread signals an eventfd that the GUI thread watches, then blocks
// until the GUI thread accepts; the GUI thread accepts before it reads
// anything, so the receive thread never waits for the data to be handled.
// Nothing else crosses the two threads.
#include <condition_variable>
#include <mutex>
#include <optional>

class Handover {
public:
    Handover();
    ~Handover();
    Handover(const Handover&) = delete;
    Handover& operator=(const Handover&) = delete;

    // Polls readable while a hand-over waits to be accepted.
    int notifyHandle() const { return fd; }

    // Receive thread: hands an event over and waits until it is accepted.
    // deviceGone tells that the device has hung up and the thread stops.
    void send(bool deviceGone);
    // Receive thread: before waiting for bytes again, waits until the GUI
    // thread has taken the queued bytes of the accepted hand-over (not until it
    // has handled them), so the same bytes are not handed over twice; or until stop().
    void awaitRead();
    void stop();

    // GUI thread: accepts the waiting hand-over, releasing its sender. Returns
    // its deviceGone flag, or nothing when none was waiting.
    std::optional<bool> accept();
    // GUI thread: the accepted hand-over's bytes have been read (or will not be).
    void readDone();

private:
    int fd;
    std::mutex mutex;
    std::condition_variable accepted;
    bool waiting = false;
    bool gone = false;
    bool reading = false;
    bool stopping = false;
};
