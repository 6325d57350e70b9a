// The math channel's values and how they are drawn on the bit scale.
#include "scope/mathchannel.h"
#include "scope/sweepmeasurement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
TEST(MathChannel, ValuesAndTheirPicture)
{
    Sweep sweep;
    sweep.samples = {0, 255, 200, 17};
    sweep.samplesB = {255, 0, 200, 16};
    struct Case {
        MathOperation operation;
        std::vector<double> values;
        std::vector<Sample> drawn;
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
    EXPECT_EQ(mathDrawn({-127.5, 255, 100, 9}, MathOperation::AMinusB), (std::vector<Sample> {65, 255, 178, 132}));
    EXPECT_TRUE(mathValues(sweep, MathOperation::Off).empty());
    // Other channels stand for A and B where chosen: D−C of those beside
    // them, in A's scale whatever B's reference; B then counts in A's bits as ever.
    sweep.more = {{10, 20, 30, 40}, {1, 2, 3, 4}};
    MathChoice others(MathOperation::BMinusA);
    others.first = 2;
    others.second = 3;
    EXPECT_EQ(mathValues(sweep, others, 0.5), (std::vector<double> {-9, -18, -27, -36}));
    EXPECT_EQ(mathLabel(others).toStdString(), "D\u2212C");
    others.operation = MathOperation::Sum;
    others.second = 1;
    EXPECT_EQ(mathValues(sweep, others, 0.5), (std::vector<double> {137.5, 20, 130, 48}));
    EXPECT_EQ(mathLabel(others).toStdString(), "C+B");
    MathChoice filtered(MathOperation::Average, 2, 1);
    filtered.first = 3;
    EXPECT_EQ(mathValues(sweep, filtered), (std::vector<double> {1, 1.5, 2.5, 3.5}));
    EXPECT_EQ(mathLabel(filtered).toStdString(), "D Mittel 2");
    others.second = 7;
    EXPECT_TRUE(mathValues(sweep, others).empty()) << "no math of a channel the sweep has not";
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

namespace {
// A step of 100 bits, from 50 to 150 at sample 10: each filter's response
// against its formula, sample by sample; a steady signal gives a steady trace.
TEST(MathChannel, FiltersStepResponsesAreTheFormulas)
{
    Sweep step;
    for (int i = 0; i < 200; ++i)
        step.samples.push_back(i < 10 ? 50 : 150);
    const double rate = 10000, corner = 200;
    const double alpha = 1 - std::exp(-2 * M_PI * corner / rate);
    const struct {
        MathOperation operation;
        std::function<double(int)> expected;
    } cases[] = {
        {MathOperation::Average, [](int i) { return i < 10 ? 50.0 : 50 + 100.0 * std::min(i - 9, 8) / 8; }},
        {MathOperation::LowPass, [&](int i) { return i < 10 ? 50.0 : 150 - 100 * std::pow(1 - alpha, i - 9); }},
        {MathOperation::HighPass, [&](int i) { return i < 10 ? 0.0 : 100 * std::pow(1 - alpha, i - 9); }},
    };
    for (const auto& c : cases) {
        const std::vector<double> values = mathValues(step, {c.operation, 8, corner}, 1, rate);
        ASSERT_EQ(values.size(), step.samples.size()) << mathName(c.operation);
        for (int i = 0; i < 200; ++i)
            ASSERT_NEAR(values[std::size_t(i)], c.expected(i), 1e-9) << mathName(c.operation) << " at " << i;
    }
    // The corner is where a sine falls to 1/√2 (within the sampled filter's 1 %).
    Sweep sine;
    for (int i = 0; i < 5000; ++i)
        sine.samples.push_back(std::uint8_t(std::lround(128 + 100 * std::sin(2 * M_PI * corner * i / rate))));
    const std::vector<double> low = mathValues(sine, {MathOperation::LowPass, 8, corner}, 1, rate);
    const auto [lowest, highest] = std::minmax_element(low.begin() + 2500, low.end());
    EXPECT_NEAR((*highest - *lowest) / 200, 1 / std::sqrt(2.0), 0.01);
    // Without a rate a corner means nothing; the moving average needs none,
    // nor channel B.
    EXPECT_TRUE(mathValues(step, MathOperation::LowPass).empty());
    EXPECT_EQ(mathValues(step, MathOperation::Average).size(), 200u);
    EXPECT_EQ(mathLabel({MathOperation::Average, 16, 1}).toStdString(), "Mittel 16");
    EXPECT_EQ(mathLabel({MathOperation::HighPass, 8, 2500}).toStdString(), "HP 2500 Hz");
    // A filter keeps A's scale: a low-pass as is, a high-pass about the middle.
    EXPECT_EQ(mathDrawn({50.4, 150}, MathOperation::LowPass), (std::vector<Sample> {50, 150}));
    // Values in their own unit keep what lies between whole counts.
    EXPECT_EQ(mathDrawn({50.4, 150}, MathOperation::LowPass, {}, false), (std::vector<Sample> {50.4F, 150}));
    EXPECT_EQ(mathDrawn({1.5, -3}, MathOperation::AMinusB, {0, 16}, false), (std::vector<Sample> {8.75F, 6.5F}));
    EXPECT_EQ(mathDrawn({-20, 100, 200}, MathOperation::HighPass), (std::vector<Sample> {108, 228, 255}));
}
}
