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

    // Receive thread: hands an event over. deviceGone tells that the device has
    // hung up and the thread stops. The accept releases the hand-over; the
    // thread itself sleeps on until the GUI thread has also taken the queued
    // bytes (not until it has handled them), since waiting for bytes before
    // that would only hand the same bytes over again, and for at least pause
    // from now, so that a slow stream gathers. A pause spares the GUI thread
    // waking it at the read: one wake-up per hand-over instead of two.
    // Returns how many bytes that read took; returns early on stop().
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
