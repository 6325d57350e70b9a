#pragma once
// The synchronous hand-over from the receive thread to the GUI thread. The
// receive thread sets an event that the GUI thread watches and blocks;
// the GUI thread accepts before it reads anything, so the receive thread is
// never held up by the handling of the data. Nothing else crosses the two threads.
#include "acquisition/wakeevent.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>

class Handover {
public:
    // A read this full found the driver's queue piled up (a burst, or a
    // stream faster than foretold): more bytes are on their way at once.
    static constexpr std::size_t BurstBytes = 3072;

    Handover() = default;
    Handover(const Handover&) = delete;
    Handover& operator=(const Handover&) = delete;

    // Set while a hand-over waits to be accepted.
    const WakeEvent& notifyEvent() const { return m_notifyEvent; }

    // Receive thread: hands an event over, then sleeps until the GUI thread
    // has accepted it and read the queued bytes (not until it has handled
    // them: waiting for bytes before the read would hand the same bytes over
    // again), and for at least pause from now, so that a slow stream gathers.
    // During a pause the read does not wake the thread (one wake-up per
    // hand-over instead of two), except a read of at least BurstBytes, which
    // ends the pause: the rest of the burst is right behind it. waitError is
    // the system error code of a wait that failed (the device has hung up)
    // and after which the thread stops; 0 for bytes. silence is how long the
    // device was silent before it (for the rate over the time a stream
    // flows). Returns how many bytes the read took and when; returns early on
    // stop().
    struct Read {
        std::size_t bytes = 0;
        std::chrono::steady_clock::time_point at; // when the read was done
    };
    Read send(int waitError, std::chrono::nanoseconds silence, std::chrono::nanoseconds pause);
    void stop();

    // GUI thread: accepts the waiting hand-over. Returns its waitError, or
    // nothing when none was waiting.
    std::optional<int> accept();
    // GUI thread: the accepted hand-over's silence.
    std::chrono::nanoseconds acceptedSilence() const { return m_acceptedSilence; }
    // GUI thread: the accepted hand-over's bytes have been read (or will not be).
    void readDone(std::size_t bytesRead);

private:
    WakeEvent m_notifyEvent;
    std::mutex m_mutex;
    std::condition_variable m_readFinished;
    bool m_waiting = false; // sent, not yet accepted
    bool m_reading = false; // accepted, its read not yet done
    int m_error = 0;
    std::chrono::nanoseconds m_silence {0};
    std::chrono::nanoseconds m_acceptedSilence {0}; // GUI thread
    bool m_stopping = false;
    bool m_wakeOnRead = true; // the receive thread waits for the read alone
    Read m_lastRead;
};
