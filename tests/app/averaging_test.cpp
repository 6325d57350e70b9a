// "Mittelwert über N Sweeps" through the pseudo-terminal: a square with
// uniform noise of ±20 bits, averaged over 16 sweeps, whose plateaus' σ falls
// to a quarter; the mean begins again when the trigger changes and at Start.
#include "display/statusfield.h"
#include "features/presentation/statusline.h"
#include "features/trigger/averaging.h"
#include "tests/support/stream.h"
#include "tests/support/windowfixture.h"

#include <cmath>

namespace {
struct AveragingTest : WindowFixture {
    Averaging& averaging() const { return *window->findChild<Averaging*>(); }
    // 80 and 180 bits, 50 samples each, and noise from −20 to 20 keyed by the
    // index: every period has its own, so sweeps differ, while the trigger
    // (at 128) fires only on the rising edges.
    static std::pair<int, int> noisySquare(int index)
    {
        std::uint32_t h = std::uint32_t(index) * 2654435761U;
        h ^= h >> 15;
        h *= 2246822519U;
        h ^= h >> 13;
        return {(index % 100 < 50 ? 180 : 80) + int(h % 41) - 20, 0};
    }
    // The standard deviation of the shown sweep's plateaus about their own
    // means, edges left out; of the finer values where there are.
    double plateauSigma() const
    {
        const Sweep& sweep = *window->shownSweep();
        double squares = 0;
        int count = 0;
        for (int start = 5; start + 40 <= int(sweep.samples.size()); start += 50) {
            std::vector<double> plateau;
            for (int i = start; i < start + 40; ++i)
                plateau.push_back(*sweep.valueAt(sweep.firstPosition + i));
            double mean = 0;
            for (const double v : plateau)
                mean += v / double(plateau.size());
            for (const double v : plateau)
                squares += (v - mean) * (v - mean);
            count += int(plateau.size());
        }
        return std::sqrt(squares / count);
    }
    int index = 0;
};

TEST_F(AveragingTest, SixteenSweepsQuarterTheNoiseAndChangesBeginAgain)
{
    press(startButton);
    ASSERT_TRUE(streamUntil(*pty, index, noisySquare, [&] { return window->shownSweep().has_value(); }));
    const double single = plateauSigma();
    EXPECT_NEAR(single, std::sqrt((41.0 * 41 - 1) / 12), 1.0) << "uniform ±20 bits";
    EXPECT_TRUE(window->shownSweep()->fine.empty());

    averaging().setCount(16);
    window->findChild<QAction*>("average")->trigger();
    ASSERT_TRUE(streamUntil(*pty, index, noisySquare, [&] { return averaging().averaged() == 16; }));
    EXPECT_FALSE(window->shownSweep()->fine.empty()) << "finer than a bit";
    EXPECT_NEAR(plateauSigma() / single, 0.25, 0.05) << plateauSigma() << " of " << single;
    window->statusLine().refresh(); // as its next tick does
    EXPECT_TRUE(window->findChild<StatusField*>("readoutField")->text().contains("Mittelwert 16 von 16 Sweeps"));

    // Another trigger level: other sweeps, the mean begins again.
    window->enterTriggerLevel(130);
    const std::uint64_t before = window->shownSweep()->number;
    ASSERT_TRUE(streamUntil(*pty, index, noisySquare, [&] { return window->shownSweep()->number > before; }));
    EXPECT_LE(averaging().averaged(), 2);
    ASSERT_TRUE(streamUntil(*pty, index, noisySquare, [&] { return averaging().averaged() >= 4; }));
    press(startButton);
    EXPECT_LE(averaging().averaged(), 1) << "Start begins it again (a sweep may come in its own events)";

    // Off: each sweep as it came.
    window->findChild<QAction*>("average")->trigger();
    const std::uint64_t last = window->shownSweep() ? window->shownSweep()->number : 0;
    ASSERT_TRUE(streamUntil(
        *pty, index, noisySquare, [&] { return window->shownSweep() && window->shownSweep()->number > last + 1; }));
    EXPECT_TRUE(window->shownSweep()->fine.empty());
    EXPECT_NEAR(plateauSigma(), single, 1.5);
    press(stopButton);
}
}
