// The math channel's values and how they are drawn on the bit scale.
#include "scope/mathchannel.h"
#include "scope/sweepmeasurement.h"

#include <gtest/gtest.h>

namespace {
TEST(MathChannel, ValuesAndTheirPicture)
{
    Sweep sweep;
    sweep.samples = {0, 255, 200, 17};
    sweep.samplesB = {255, 0, 200, 16};
    struct Case {
        MathOperation operation;
        std::vector<double> values;
        std::vector<std::uint8_t> drawn;
    };
    const Case cases[] = {
        {MathOperation::Sum, {255, 255, 400, 33}, {127, 127, 200, 16}},
        {MathOperation::AMinusB, {-255, 255, 0, 1}, {1, 255, 128, 128}},
        {MathOperation::BMinusA, {255, -255, 0, -1}, {255, 1, 128, 128}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mathValues(sweep, c.operation), c.values) << mathName(c.operation);
        EXPECT_EQ(mathDrawn(c.values, c.operation), c.drawn) << mathName(c.operation);
    }
    // B with a reference half A's: its bits count half in A's.
    EXPECT_EQ(mathValues(sweep, MathOperation::AMinusB, 0.5), (std::vector<double> {-127.5, 255, 100, 9}));
    EXPECT_EQ(
        mathDrawn({-127.5, 255, 100, 9}, MathOperation::AMinusB), (std::vector<std::uint8_t> {65, 255, 178, 132}));
    EXPECT_TRUE(mathValues(sweep, MathOperation::Off).empty());
    sweep.samplesB.clear();
    EXPECT_TRUE(mathValues(sweep, MathOperation::Sum).empty()) << "no math without B";
    // Measured in true bits, beyond 0..255 and below 0.
    const std::optional<SweepMeasurement> m = measureValues({-255, 255, 0, 1});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->min, -255);
    EXPECT_EQ(m->max, 255);
    EXPECT_DOUBLE_EQ(m->mean, 0.25);
}
}
