/*
 * Checks which sweeps a history still holds once its count or its byte budget is exceeded, judged
 * only through size(), at() and bytes(). Most sweeps carry a running number, so the number found
 * at an index shows which ones were dropped. The limits are set before adding in one test and the
 * count is lowered after adding in another, so both paths have to trim from the oldest end.
 */
#include "scope/sweephistory.h"

#include <gtest/gtest.h>

namespace {
Sweep sweepOf(std::size_t length, std::uint64_t number)
{
    Sweep sweep;
    // The fill value wraps above 255, so number, not the samples, identifies a sweep in longer
    // runs.
    sweep.samples.assign(length, std::uint8_t(number));
    sweep.number = number;
    sweep.triggerPosition = 3;
    return sweep;
}

TEST(SweepHistory, KeepsTheLatestWithinCountAndBudget)
{
    struct Case {
        const char* what;
        std::size_t count, budget, length, added;
        std::size_t kept; // the newest this many, oldest first
    };
    // The budget row has room for exactly ten sweeps of 500 samples, so reaching the budget must
    // not drop one yet.
    const Case cases[] = {
        {"below both", 10, 1u << 20, 500, 7, 7},
        {"the count", 10, 1u << 20, 500, 25, 10},
        {"the budget", 100, std::size_t(10) * 500 * sizeof(Sample), 500, 25, 10},
        {"a sweep above the budget stays alone", 100, 1000, 5000, 3, 1},
        {"nothing kept", 0, 1u << 20, 500, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SweepHistory history;
        history.setCount(c.count);
        history.setBudget(c.budget);
        for (std::uint64_t n = 1; n <= c.added; ++n)
            history.add(sweepOf(c.length, n), std::int64_t(n) * 10);
        ASSERT_EQ(history.size(), c.kept);
        EXPECT_EQ(history.bytes(), c.kept * c.length * sizeof(Sample));
        for (std::size_t i = 0; i < c.kept; ++i) {
            const SweepHistory::Entry& entry = history.at(i);
            // With 25 added and 10 kept, index 0 is sweep 16 and index 9 is sweep 25.
            const std::uint64_t number = c.added - c.kept + 1 + i;
            EXPECT_EQ(entry.sweep.number, number);
            EXPECT_EQ(entry.sweep.samples, std::vector<Sample>(c.length, std::uint8_t(number)));
            EXPECT_EQ(entry.sweep.triggerPosition, 3);
            EXPECT_EQ(entry.wallClockMs, std::int64_t(number) * 10);
        }
    }
}

TEST(SweepHistory, ASmallerCountDropsTheOldestAndClearEmpties)
{
    SweepHistory history;
    for (std::uint64_t n = 1; n <= 20; ++n)
        history.add(sweepOf(100, n), 0);
    history.setCount(5);
    ASSERT_EQ(history.size(), 5u);
    EXPECT_EQ(history.at(0).sweep.number, 16u);
    // Sweeps of another length after the storage was taken over.
    history.add(sweepOf(30, 21), 0);
    // Adding sweep 21 pushes out 16, leaving four sweeps of 100 samples and this one at the end.
    EXPECT_EQ(history.at(4).sweep.samples.size(), 30u);
    EXPECT_EQ(history.bytes(), (4 * 100u + 30u) * sizeof(Sample));
    history.clear();
    EXPECT_TRUE(history.empty());
    EXPECT_EQ(history.bytes(), 0u);
}

TEST(SweepHistory, TheDefaultKeepsAThousandSweepsOfFiveHundred)
{
    SweepHistory history;
    for (std::uint64_t n = 1; n <= 1200; ++n)
        history.add(sweepOf(500, n), 0);
    EXPECT_EQ(history.size(), 1000u);
    EXPECT_EQ(history.at(0).sweep.number, 201u);
}
}

namespace {
// The budget counts what a sweep holds: both channels, and a mean's finer values.
TEST(SweepHistory, TheBudgetCountsEveryChannelAndFinerValues)
{
    SweepHistory history;
    history.setCount(10);
    history.setBudget(2000);
    Sweep mean;
    mean.samples.assign(100, 1);
    mean.samplesB.assign(100, 2);
    mean.fine.assign(100, 1.5f);
    history.add(mean, 0);
    EXPECT_EQ(history.bytes(), (100u + 100) * sizeof(Sample) + 100 * sizeof(float));
    history.add(mean, 0);
    // The count of 10 is not reached, so only the 2000 byte budget can have dropped the first.
    EXPECT_EQ(history.size(), 1u) << "two are 2400 bytes";
}
}
