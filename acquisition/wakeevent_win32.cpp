#include "wakeevent.h"

#include <windows.h>

#include <system_error>

WakeEvent::WakeEvent() : native(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    if (!native)
        throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), "CreateEvent");
}

WakeEvent::~WakeEvent()
{
    ::CloseHandle(native);
}

void WakeEvent::set()
{
    ::SetEvent(native);
}

void WakeEvent::reset()
{
    ::ResetEvent(native);
}

bool WakeEvent::wait(std::chrono::milliseconds timeout) const
{
    return ::WaitForSingleObject(native, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

int waitForEither(const WakeEvent& first, const WakeEvent& second)
{
    // The lowest index wins when both are set.
    const HANDLE events[2] = {first.handle(), second.handle()};
    for (;;) {
        const DWORD r = ::WaitForMultipleObjects(2, events, FALSE, INFINITE);
        if (r == WAIT_OBJECT_0 || r == WAIT_OBJECT_0 + 1)
            return static_cast<int>(r - WAIT_OBJECT_0);
    }
}
