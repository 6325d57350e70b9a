#pragma once
// The synchronous hand-over from the receive thread to the GUI thread. The
// receive thread signals an eventfd that the GUI thread watches and blocks;
// the GUI thread accepts before it reads anything, so the receive thread is
// never held up by the handling of the data. Nothing else crosses the two threads.
#include <chrono>
#include <condition_variable>
#include <cstddef>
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

    // Receive thread: hands an event over, then sleeps until the GUI thread
    // has accepted it and read the queued bytes (not until it has handled
    // them: waiting for bytes before the read would hand the same bytes over
    // again), and for at least pause from now, so that a slow stream gathers.
    // During a pause the read does not wake the thread: one wake-up per
    // hand-over instead of two. deviceGone tells that the device has hung up
    // and the thread stops. Returns how many bytes the read took; returns
    // early on stop().
    std::size_t send(bool deviceGone, std::chrono::nanoseconds pause);
    void stop();

    // GUI thread: accepts the waiting hand-over. Returns its deviceGone flag,
    // or nothing when none was waiting.
    std::optional<bool> accept();
    // GUI thread: the accepted hand-over's bytes have been read (or will not be).
    void readDone(std::size_t bytesRead);

private:
    int fd;
    std::mutex mutex;
    std::condition_variable readFinished;
    bool waiting = false; // sent, not yet accepted
    bool reading = false; // accepted, its read not yet done
    bool gone = false;
    bool stopping = false;
    bool wakeOnRead = true; // the receive thread waits for the read alone
    std::size_t lastRead = 0;
};
