/*
 * Builds the event on a Windows event object, which stays signalled until reset, so the waits
 * leave it set. The handle is stored as the header's integer type, and eventOf() turns it back for
 * the system calls.
 */
#include "acquisition/wakeevent.h"

#include <windows.h>

#include <system_error>

namespace {
HANDLE eventOf(const WakeEvent& event)
{
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a HANDLE kept in the shared header's integer
    return reinterpret_cast<HANDLE>(event.handle());
}
}

// TRUE asks for manual reset and FALSE for an unset start; with automatic reset a satisfied wait
// would clear the event.
WakeEvent::WakeEvent()
    : m_native(reinterpret_cast<NativeHandle>(::CreateEventW(nullptr, TRUE, FALSE, nullptr)))
{
    if (!m_native)
        throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), "CreateEvent");
}

WakeEvent::~WakeEvent()
{
    ::CloseHandle(eventOf(*this));
}

void WakeEvent::set()
{
    ::SetEvent(eventOf(*this));
}

void WakeEvent::reset()
{
    ::ResetEvent(eventOf(*this));
}

bool WakeEvent::wait(std::chrono::milliseconds timeout) const
{
    // A timeout and a failed wait both give false.
    return ::WaitForSingleObject(eventOf(*this), static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

int waitForEither(const WakeEvent& first, const WakeEvent& second)
{
    // The lowest index wins when both are set.
    const HANDLE events[2] = {eventOf(first), eventOf(second)};
    for (;;) {
        const DWORD r = ::WaitForMultipleObjects(2, events, FALSE, INFINITE);
        if (r == WAIT_OBJECT_0 || r == WAIT_OBJECT_0 + 1)
            return static_cast<int>(r - WAIT_OBJECT_0);
        if (r == WAIT_FAILED)
            return -1;
    }
}
