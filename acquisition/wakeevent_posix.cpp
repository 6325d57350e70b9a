/*
 * Builds the event on an eventfd counter: set() adds one, reset() reads the count back to zero,
 * and the waits poll for a non-zero count without reading it, so waiting leaves the event set.
 */
#include "acquisition/wakeevent.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

WakeEvent::WakeEvent()
    : m_native(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (m_native < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
}

WakeEvent::~WakeEvent()
{
    ::close(static_cast<int>(m_native));
}

void WakeEvent::set()
{
    const std::uint64_t one = 1;
    // Several sets before a reset only raise the count, and one read clears them all.
    [[maybe_unused]] const ssize_t written = ::write(static_cast<int>(m_native), &one, sizeof one);
}

void WakeEvent::reset()
{
    std::uint64_t count;
    // The descriptor is non-blocking, so resetting an event that is not set returns at once.
    [[maybe_unused]] const ssize_t r = ::read(static_cast<int>(m_native), &count, sizeof count);
}

bool WakeEvent::wait(std::chrono::milliseconds timeout) const
{
    pollfd p {static_cast<int>(m_native), POLLIN, 0};
    int r;
    do
        r = ::poll(&p, 1, static_cast<int>(timeout.count()));
    while (r < 0 && errno == EINTR);
    // A timeout gives 0 and a failed poll -1; both count as not set.
    return r > 0;
}

int waitForEither(const WakeEvent& first, const WakeEvent& second)
{
    pollfd fds[2] = {{static_cast<int>(first.handle()), POLLIN, 0}, {static_cast<int>(second.handle()), POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (fds[0].revents & POLLIN)
            return 0;
        if (fds[1].revents & POLLIN)
            return 1;
    }
}
