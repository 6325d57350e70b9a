/*
 * Runs a blocking send on a second thread against an accepting side on the test's own thread, and
 * checks when the send comes back. The accept follows the send's signal, and readDone then reports
 * the byte count that send returns. A pause given to send can hold it beyond the read, until stop
 * or a read of at least BurstBytes ends it.
 */
#include "acquisition/handover.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace std::chrono_literals;

namespace {
// The GUI side: waits for the hand-over's signal and accepts it.
std::optional<int> acceptWhenSignalled(Handover& h)
{
    h.notifyEvent().wait(10s);
    return h.accept();
}
}

TEST(Handover, TheSenderWaitsForTheReadAndForItsPause)
{
    for (const auto pause : {0ms, 30ms}) {
        SCOPED_TRACE(pause.count());
        Handover h;
        EXPECT_FALSE(h.accept()) << "nothing was sent";
        std::atomic<bool> returned {false};
        const auto start = std::chrono::steady_clock::now();
        auto sender = std::async(std::launch::async, [&] {
            const std::size_t n = h.send(5, 42ms, pause).bytes;
            returned = true;
            return n;
        });
        EXPECT_EQ(acceptWhenSignalled(h), std::optional<int>(5)) << "the wait's error goes along";
        EXPECT_EQ(h.acceptedSilence(), 42ms) << "and so does the silence before it";
        // 50 ms outlast the longer pause of 30 ms, so a send still blocked here is held by the
        // missing read.
        std::this_thread::sleep_for(50ms);
        EXPECT_FALSE(returned) << "released before the read";
        h.readDone(7);
        EXPECT_EQ(sender.get(), 7u);
        EXPECT_GE(std::chrono::steady_clock::now() - start, pause);
    }
}

TEST(Handover, StopEndsThePauseAndTheWait)
{
    Handover h;
    auto paused = std::async(std::launch::async, [&] { return h.send(0, 0ms, 1h); });
    // The optional holds 0 here; the assertion asks whether it has a value, not what the value is.
    ASSERT_TRUE(acceptWhenSignalled(h));
    h.readDone(1);
    h.stop();
    EXPECT_EQ(paused.wait_for(10s), std::future_status::ready) << "the pause outlived the stop";

    Handover unread;
    auto waiting = std::async(std::launch::async, [&] { return unread.send(0, 0ms, 0ms); });
    ASSERT_TRUE(acceptWhenSignalled(unread));
    unread.stop(); // a disconnect while the read is still to come
    EXPECT_EQ(waiting.wait_for(10s), std::future_status::ready);
}

TEST(Handover, OnlyABurstsReadEndsThePause)
{
    for (const std::size_t bytes : {Handover::BurstBytes - 1, Handover::BurstBytes}) {
        SCOPED_TRACE(bytes);
        const bool burst = bytes >= Handover::BurstBytes;
        Handover h;
        auto paused = std::async(std::launch::async, [&] { return h.send(0, 0ms, 1h).bytes; });
        ASSERT_TRUE(acceptWhenSignalled(h));
        h.readDone(bytes);
        // The smaller read is expected to use up its 50 ms; the burst's 10 s are an upper limit,
        // left as soon as send returns.
        EXPECT_EQ(paused.wait_for(burst ? 10s : 50ms), burst ? std::future_status::ready : std::future_status::timeout)
            << "the rest of a burst is behind its read; a smaller read gathers on";
        // Without this, get would sit out the smaller read's hour.
        h.stop();
        EXPECT_EQ(paused.get(), bytes);
    }
}
