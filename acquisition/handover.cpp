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

void Handover::send(bool deviceGone)
{
    std::unique_lock<std::mutex> lock(mutex);
    waiting = true;
    gone = deviceGone;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
    accepted.wait(lock, [this] { return !waiting; });
}

void Handover::awaitRead()
{
    std::unique_lock<std::mutex> lock(mutex);
    accepted.wait(lock, [this] { return !reading || stopping; });
}

void Handover::stop()
{
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
    accepted.notify_all();
}

void Handover::readDone()
{
    std::lock_guard<std::mutex> lock(mutex);
    reading = false;
    accepted.notify_all();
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
    accepted.notify_all();
    return gone;
}
