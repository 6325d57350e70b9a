// The board sketch's pace on the host, with a stand-in for micros(): the
// loop polls the clock, and each sample costs the board's reading and sending.
#include "examples/arduino/pellumbra_sender/sample_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {
struct Board {
    SampleClock clock;
    std::uint64_t now; // microseconds, wider than the board's clock
    std::uint32_t sampleCost; // analogRead() and Serial.write()
    std::uint32_t pollCost = 4; // one turn of the waiting loop
    std::uint64_t samples = 0;
    std::uint64_t longestGap = 0;
    std::uint64_t lastSample = 0;

    Board(std::uint32_t baud, std::uint64_t start, std::uint32_t cost)
        : clock(baud),
          now(start),
          sampleCost(cost)
    {
        clock.start(std::uint32_t(now));
        lastSample = now;
    }
    // Runs the sketch's loop() until until; a stall of stallFor at stallAt.
    void run(std::uint64_t until, std::uint64_t stallAt = 0, std::uint64_t stallFor = 0)
    {
        while (now < until) {
            if (stallFor > 0 && now >= stallAt) {
                now += stallFor;
                stallFor = 0;
            }
            if (!clock.due(std::uint32_t(now))) {
                now += pollCost;
                continue;
            }
            ++samples;
            longestGap = std::max(longestGap, now - lastSample);
            lastSample = now;
            now += sampleCost;
        }
    }
};

constexpr std::uint64_t Second = 1000000;

TEST(SampleClock, HoldsTheExactRateForAnHour)
{
    // 115200 baud: 5760 samples a second, a period of 173.6 us.
    Board uno(115200, 0, 120);
    uno.run(3600 * Second);
    EXPECT_NEAR(double(uno.samples), 5760.0 * 3600, 1);
    EXPECT_EQ(uno.clock.restarts(), 0u);
    // 9600 baud, a period of 2083.3 us, from a clock near its wrap.
    Board slow(9600, 0xFFFF0000u, 120);
    slow.run(0xFFFF0000u + 3600 * Second);
    EXPECT_NEAR(double(slow.samples), 480.0 * 3600, 1);
}

// Two inputs at 5760 samples a second: at the ADC's default clock two
// readings (2 x 112 us) and the writes outrun the 173.6 us period and the
// rate falls to the board's best; at prescaler 64 (2 x 56 us) it stays exact.
TEST(SampleClock, TwoInputsHoldTheRateOnlyAtTheFasterAdcClock)
{
    Board defaultClock(115200, 0, 2 * 112 + 8);
    defaultClock.run(10 * Second);
    EXPECT_GT(defaultClock.clock.restarts(), 0u);
    EXPECT_LT(double(defaultClock.samples), 5760.0 * 10 * 0.8);
    Board faster(115200, 0, 2 * 56 + 8);
    faster.run(10 * Second);
    EXPECT_EQ(faster.clock.restarts(), 0u);
    EXPECT_NEAR(double(faster.samples), 5760.0 * 10, 1);
}

TEST(SampleClock, CatchesUpAfterASlowReading)
{
    // A 2 ms stall (about 11 periods) loses no sample over the second.
    Board board(115200, 0, 120);
    board.run(Second, Second / 2, 2000);
    EXPECT_NEAR(double(board.samples), 5760, 1);
    EXPECT_EQ(board.clock.restarts(), 0u);
}

TEST(SampleClock, ABoardTooSlowForTheRateSendsAtItsBestAndNeverFallsSilent)
{
    // 1 MBd asks for 50000 samples a second; each takes 120 us. A schedule
    // that only fell further behind passed 2^31 us of lag after about 43
    // minutes, and its signed test then kept the board silent for 36 more.
    // Over 80 minutes the 32-bit clock also wraps.
    Board board(1000000, 0xFF000000u, 120);
    board.run(0xFF000000u + Second * 80 * 60);
    EXPECT_GT(board.clock.restarts(), 0u);
    EXPECT_LE(board.longestGap, 200u);
    EXPECT_NEAR(double(board.samples) / (80.0 * 60), double(Second) / 120, 1); // back to back
    // Long stalls (an interrupt storm, a debugger) start afresh too: the
    // second after 1.5 s of silence runs at the rate again.
    Board stalled(115200, 0, 120);
    stalled.run(3 * Second, Second, 3 * Second / 2);
    EXPECT_EQ(stalled.clock.restarts(), 1u);
    EXPECT_NEAR(double(stalled.samples), 5760 * 1.5, 2);
}
}
