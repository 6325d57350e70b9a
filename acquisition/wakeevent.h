#pragma once
// An event that one thread sets and another waits for, or that the GUI
// thread's event loop watches: an eventfd on Linux, a manual-reset event
// object on Windows. It stays set until reset.
#include <chrono>
#include <cstdint>

class WakeEvent {
public:
    // A file descriptor on Linux, a HANDLE on Windows.
    using NativeHandle = std::intptr_t;

    // Throws std::system_error when the system has no event to give.
    WakeEvent();
    ~WakeEvent();
    WakeEvent(const WakeEvent&) = delete;
    WakeEvent& operator=(const WakeEvent&) = delete;

    void set();
    void reset();
    // Whether the event is set, waiting for it for at most timeout.
    bool wait(std::chrono::milliseconds timeout) const;
    NativeHandle handle() const { return m_native; }

private:
    NativeHandle m_native;
};

// Waits without limit until first or second is set; 0 when first is set
// (also when both are), 1 when only second is, -1 when the wait itself fails
// (a retry would only fail again).
int waitForEither(const WakeEvent& first, const WakeEvent& second);
