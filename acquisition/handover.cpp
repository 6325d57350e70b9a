#include "acquisition/handover.h"

std::size_t Handover::send(int waitError, std::chrono::nanoseconds pause)
{
    const auto pauseEnd = std::chrono::steady_clock::now() + pause;
    std::unique_lock<std::mutex> lock(mutex);
    waiting = true;
    error = waitError;
    notify.set();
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

std::optional<int> Handover::accept()
{
    notify.reset();
    std::lock_guard<std::mutex> lock(mutex);
    if (!waiting)
        return std::nullopt;
    waiting = false;
    reading = true;
    return error;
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
