/*
 * One mutex guards a two-step exchange: send() marks a hand-over as waiting and blocks, accept()
 * turns waiting into reading, and readDone() ends the reading so that send() can return its
 * result. An accept() that returns a value must be followed by readDone(), or send() sleeps until
 * stop().
 */
#include "acquisition/handover.h"

Handover::Read Handover::send(int waitError, std::chrono::nanoseconds silence, std::chrono::nanoseconds pause)
{
    const auto pauseEnd = std::chrono::steady_clock::now() + pause;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_waiting = true;
    m_error = waitError;
    m_silence = silence;
    m_notifyEvent.set();
    if (pause.count() > 0) {
        m_wakeOnRead = false;
        // m_lastRead is the previous read's until both flags are clear, so an old burst cannot end
        // this pause.
        m_readFinished.wait_until(lock, pauseEnd,
            [this] { return m_stopping || (!m_waiting && !m_reading && m_lastRead.bytes >= BurstBytes); });
        m_wakeOnRead = true;
    }
    m_readFinished.wait(lock, [this] { return (!m_waiting && !m_reading) || m_stopping; });
    return m_lastRead;
}

void Handover::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_readFinished.notify_all();
}

std::optional<int> Handover::accept()
{
    // Reset before m_waiting is checked: the other way round could wipe out the signal of a send()
    // in between.
    m_notifyEvent.reset();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_waiting)
        return std::nullopt;
    m_waiting = false;
    m_reading = true;
    m_acceptedSilence = m_silence;
    return m_error;
}

void Handover::readDone(std::size_t bytesRead)
{
    bool wake;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reading = false;
        m_lastRead = {bytesRead, std::chrono::steady_clock::now()};
        wake = m_wakeOnRead || bytesRead >= BurstBytes;
    }
    // Woken with the mutex free: woken inside, the thread would only wait
    // for it again.
    if (wake)
        m_readFinished.notify_all();
}
