// The spectrum's frequency axis: ticks at round values, labelled as read.
#include "display/fftview.h"

#include <gtest/gtest.h>

TEST(FftView, FrequencyTicksStandAtRoundValues)
{
    struct Case {
        std::optional<double> rate;
        const char* labels; // joined by "|"
        double lastPlace; // the last tick's share of the axis
    };
    const Case cases[] = {
        {5760.0, "0|500|1 k|1.5 k|2 k|2.5 k", 2500 / 2880.0},
        {1000.0, "0|100|200|300|400|500", 1.0},
        {921600 / 20.0, "0|5 k|10 k|15 k|20 k", 20000 / 23040.0},
        {std::nullopt, "0|0.1|0.2|0.3|0.4|0.5", 1.0},
        {33.3, "0|2|4|6|8|10|12|14|16", 16 / 16.65},
    };
    for (const Case& c : cases) {
        QStringList labels;
        const auto ticks = frequencyTicks(c.rate);
        for (const auto& [place, label] : ticks)
            labels << label;
        EXPECT_EQ(labels.join('|').toStdString(), c.labels);
        EXPECT_DOUBLE_EQ(ticks.front().first, 0);
        EXPECT_NEAR(ticks.back().first, c.lastPlace, 1e-12) << c.labels;
    }
}
