#include "handover.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <system_error>

Handover::Handover() : fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
}

Handover::~Handover()
{
    ::close(fd);
}

std::size_t Handover::send(bool deviceGone, std::chrono::nanoseconds pause)
{
    const auto pauseEnd = std::chrono::steady_clock::now() + pause;
    std::unique_lock<std::mutex> lock(mutex);
    waiting = true;
    gone = deviceGone;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
    if (pause.count() > 0) {
        wakeOnRead = false;
        readFinished.wait_until(lock, pauseEnd, [this] { return stopping; });
        wakeOnRead = true;
    }
    readFinished.wait(lock, [this] { return (!waiting && !reading) || stopping; });
    return lastRead;
}

void Handover::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    readFinished.notify_all();
}

std::optional<bool> Handover::accept()
{
    std::uint64_t count;
    [[maybe_unused]] const ssize_t r = ::read(fd, &count, sizeof count);
    std::lock_guard<std::mutex> lock(mutex);
    if (!waiting)
        return std::nullopt;
    waiting = false;
    reading = true;
    return gone;
}

void Handover::readDone(std::size_t bytesRead)
{
    bool wake;
    {
        std::lock_guard<std::mutex> lock(mutex);
        reading = false;
        lastRead = bytesRead;
        wake = wakeOnRead;
    }
    // Woken with the mutex free: woken inside, the thread would only wait
    // for it again.
    if (wake)
        readFinished.notify_all();
}
