#include "acquisition/receivethread.h"

#include "acquisition/handover.h"
#include "acquisition/serialdevice.h"

#include <algorithm>
#include <chrono>

namespace {
// Each hand-over costs thread switches, so a stream is gathered for a moment
// before it is handed over again, never longer than the stream takes to fill
// half the driver's queue at its current rate, so a fast stream is not held
// back.
constexpr double GatherMinSeconds = 0.0002;
constexpr double HalfQueueBytes = 2048;
// A read of Handover::BurstBytes came later than the rate foretold: the next
// is not held back. A gathering of half a queue reads up to a chunk more
// than half, as an adapter hands its bytes on in chunks.
// The stream's rate is smoothed over about this long, so that one small read
// in a fast stream does not look like a slow stream.
constexpr double RateSmoothingSeconds = 0.05;
// A wait this long found nothing waiting; one that did returns within microseconds.
constexpr auto BlockedWait = std::chrono::microseconds(100);

class GatherPacer {
public:
    // After a read of bytesRead, how long to gather before waiting again.
    std::chrono::nanoseconds afterRead(std::size_t bytesRead, double maxSeconds)
    {
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::chrono::duration<double>(now - m_previous).count();
        m_previous = now;
        if (dt > 0) {
            const double weight = std::min(1.0, dt / RateSmoothingSeconds);
            m_bytesPerSecond += weight * (double(bytesRead) / dt - m_bytesPerSecond);
        }
        if (bytesRead >= Handover::BurstBytes)
            return {};
        const double gather
            = m_bytesPerSecond <= 0 ? maxSeconds : std::min(maxSeconds, HalfQueueBytes / m_bytesPerSecond);
        if (gather < GatherMinSeconds)
            return {};
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(gather));
    }

private:
    std::chrono::steady_clock::time_point m_previous = std::chrono::steady_clock::now();
    double m_bytesPerSecond = 0;
};
}

ReceiveThread::ReceiveThread(SerialDevice& dev, Handover& h, const std::atomic<double>& gatherSeconds)
    : m_device(dev),
      m_handover(h),
      m_gatherSeconds(gatherSeconds)
{
    m_thread = std::thread([this] { execute(); });
}

ReceiveThread::~ReceiveThread()
{
    requestStop();
    join();
}

void ReceiveThread::requestStop()
{
    m_stop.set();
    m_handover.stop();
}

void ReceiveThread::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void ReceiveThread::execute()
{
    GatherPacer pacer;
    std::chrono::nanoseconds gather {0};
    auto lastRead = std::chrono::steady_clock::now();
    for (;;) {
        const auto waitStart = std::chrono::steady_clock::now();
        const WaitResult woken = m_device.waitForBytes(m_stop);
        if (woken.stopped)
            break;
        // A wait that found nothing: the device has been silent since the last
        // read, as a byte after it would have ended the wait at once.
        const auto wokenAt = std::chrono::steady_clock::now();
        const std::chrono::nanoseconds silence
            = wokenAt - waitStart >= BlockedWait ? wokenAt - lastRead : std::chrono::nanoseconds {0};
        // A failed wait is handed over once, so that the GUI thread reads what
        // is left and reports it; waiting again would only fail again.
        const Handover::Read read = m_handover.send(woken.error, silence, gather);
        if (woken.error)
            break;
        lastRead = read.at;
        // Known only after this read: the gathering applies from the next hand-over on.
        gather = pacer.afterRead(read.bytes, m_gatherSeconds);
    }
    m_device.discardQueues();
    m_doneEvent.set();
}
