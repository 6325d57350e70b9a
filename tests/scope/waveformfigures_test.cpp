// The measurement list's figures over synthetic sweeps with known answers,
// and their statistics over a run of sweeps.
#include "scope/figurestatistics.h"
#include "scope/waveformfigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {
using Samples = std::vector<Sample>;

// periods of: low at 20 for (period - high) samples, then high samples at 200.
Samples pulse(int periods, int period, int high)
{
    Samples s;
    for (int p = 0; p < periods; ++p)
        for (int i = 0; i < period; ++i)
            s.push_back(i < period - high ? 20 : 200);
    return s;
}

struct Expected {
    Figure figure;
    std::optional<double> value;
    double tolerance;
};

void check(const FigureValues& values, const std::vector<Expected>& expected, const char* name)
{
    for (const Expected& e : expected) {
        const std::optional<double>& v = valueOf(values, e.figure);
        ASSERT_EQ(v.has_value(), e.value.has_value()) << name << " figure " << int(e.figure);
        if (e.value) {
            EXPECT_NEAR(*v, *e.value, e.tolerance) << name << " figure " << int(e.figure);
        }
    }
}

TEST(WaveformFigures, APulseOfAQuarter)
{
    check(measureFigures(pulse(5, 100, 25)),
        {{Figure::Period, 100, 1e-9}, {Figure::Frequency, 0.01, 1e-12}, {Figure::PositiveWidth, 25, 1e-9},
            {Figure::NegativeWidth, 75, 1e-9}, {Figure::Duty, 25, 1e-9}, {Figure::Vpp, 180, 0}, {Figure::Min, 20, 0},
            {Figure::Max, 200, 0}, {Figure::Amplitude, 180, 0}, {Figure::Mean, 65, 1e-9},
            {Figure::Rms, std::sqrt(0.25 * 200 * 200 + 0.75 * 20 * 20), 1e-9},
            // A step from one sample to the next passes 10..90 % in 0.8 of a sample.
            {Figure::RiseTime, 0.8, 1e-9}, {Figure::FallTime, 0.8, 1e-9}},
        "pulse");

    // Noise of two bits on both levels changes neither the edges nor the widths.
    Samples noisy = pulse(5, 100, 25);
    std::mt19937 random(7);
    for (Sample& s : noisy)
        s = std::uint8_t(int(s) + int(random() % 5) - 2);
    check(measureFigures(noisy), {{Figure::Period, 100, 0.1}, {Figure::Duty, 25, 0.2}, {Figure::Amplitude, 180, 4}},
        "noisy pulse");
}

TEST(WaveformFigures, ARampEdgeGivesItsRiseTime)
{
    // 50 samples low, a ramp of 50 samples from 20 to 220, 50 high, a sheer fall.
    Samples s;
    for (int p = 0; p < 3; ++p) {
        s.insert(s.end(), 50, 20);
        for (int k = 0; k < 50; ++k)
            s.push_back(std::uint8_t(20 + 4 * k));
        s.insert(s.end(), 50, 220);
    }
    check(measureFigures(s),
        {{Figure::RiseTime, 40, 1e-9}, {Figure::FallTime, 0.8, 1e-9}, {Figure::Period, 150, 1e-9},
            {Figure::Amplitude, 200, 0}},
        "ramp");
}

TEST(WaveformFigures, ASine)
{
    Samples s;
    for (int i = 0; i < 500; ++i)
        s.push_back(std::uint8_t(std::lround(128 + 100 * std::sin(2 * M_PI * i / 50))));
    check(measureFigures(s),
        {{Figure::Period, 50, 0.02}, {Figure::Frequency, 0.02, 1e-5}, {Figure::Mean, 128, 0.1},
            {Figure::Rms, std::sqrt(128.0 * 128 + 100.0 * 100 / 2), 0.1}, {Figure::Duty, 50, 0.5},
            {Figure::Vpp, 200, 0}, {Figure::Amplitude, 200, 1}},
        "sine");
}

// A's sample i is signal(i); B is it shift samples later (negative: earlier).
TEST(WaveformFigures, DelayAndPhaseBetweenTwoChannels)
{
    auto sine = [](int i) { return std::uint8_t(std::lround(128 + 100 * std::sin(2 * M_PI * i / 80))); };
    auto pulseAt = [](int i) { return std::uint8_t(i >= 100 && i < 300 ? 200 : 20); };
    struct Case {
        const char* name;
        std::uint8_t (*signal)(int);
        int shift;
        std::optional<double> delay, phase;
        double tolerance;
    };
    const Case cases[] = {
        {"pulse, B 37 samples later", +pulseAt, 37, 37, std::nullopt, 1e-9},
        {"sine, B 90 degrees later", +sine, 20, 20, 90, 0.3},
        {"sine, B 45 degrees earlier", +sine, -10, -10, -45, 0.3},
        {"equal signals", +sine, 0, 0, 0, 1e-9},
    };
    for (const Case& c : cases) {
        Samples a, b;
        for (int i = 0; i < 500; ++i) {
            a.push_back(c.signal(i));
            b.push_back(c.signal(i - c.shift));
        }
        check(measureFigures(a, &b), {{Figure::Delay, c.delay, c.tolerance}, {Figure::Phase, c.phase, c.tolerance}},
            c.name);
        check(measureFigures(a), {{Figure::Delay, std::nullopt, 0}, {Figure::Phase, std::nullopt, 0}}, c.name);
    }
    // A flat B has no edge to be late by.
    const Samples flat(500, 90);
    Samples a;
    for (int i = 0; i < 500; ++i)
        a.push_back(sine(i));
    check(measureFigures(a, &flat), {{Figure::Delay, std::nullopt, 0}, {Figure::Phase, std::nullopt, 0}}, "flat B");
}

TEST(WaveformFigures, WhatASweepCannotGiveIsEmpty)
{
    check(measureFigures(Samples {}), {{Figure::Min, std::nullopt, 0}, {Figure::Mean, std::nullopt, 0}}, "empty");
    check(measureFigures(Samples(500, 77)),
        {{Figure::Mean, 77, 0}, {Figure::Amplitude, 0, 0}, {Figure::Frequency, std::nullopt, 0},
            {Figure::RiseTime, std::nullopt, 0}, {Figure::Duty, std::nullopt, 0}},
        "flat");
    // One edge and no full period: a width is there, a period is not.
    Samples step(250, 20);
    step.insert(step.end(), 250, 200);
    check(measureFigures(step),
        {{Figure::Period, std::nullopt, 0}, {Figure::PositiveWidth, std::nullopt, 0}, {Figure::RiseTime, 0.8, 1e-9}},
        "one edge");
}

TEST(WaveformFigures, AMathChannelIsMeasuredAsAChannelBeyondABytesRange)
{
    // The same signals as values: every figure as of the bytes.
    Samples noisy = pulse(5, 100, 25);
    std::mt19937 random(3);
    for (Sample& s : noisy)
        s = std::uint8_t(int(s) + int(random() % 5) - 2);
    for (const Samples& samples : {pulse(5, 100, 25), noisy, Samples(500, 77)}) {
        const FigureValues bytes = measureFigures(samples);
        const FigureValues values = measureFigures(std::vector<double>(samples.begin(), samples.end()));
        for (std::size_t i = 0; i < FigureCount; ++i) {
            ASSERT_EQ(values[i].has_value(), bytes[i].has_value()) << "figure " << i;
            if (bytes[i]) {
                EXPECT_DOUBLE_EQ(*values[i], *bytes[i]) << "figure " << i;
            }
        }
    }
    // A difference from -127.5 to 250 with its flat parts: levels below 0 and
    // between whole bits.
    std::vector<double> difference;
    for (const Sample s : pulse(5, 100, 25))
        difference.push_back(s == 200 ? 250 : -127.5);
    check(measureFigures(difference),
        {{Figure::Min, -127.5, 0}, {Figure::Max, 250, 0}, {Figure::Amplitude, 377.5, 0}, {Figure::Vpp, 377.5, 0},
            {Figure::Mean, 0.25 * 250 - 0.75 * 127.5, 1e-9}, {Figure::Period, 100, 1e-9}, {Figure::Duty, 25, 1e-9},
            {Figure::RiseTime, 0.8, 1e-9}},
        "difference");
}

TEST(FigureStatistics, OverARunOfSweeps)
{
    FigureStatistics statistics;
    auto values = [](std::optional<double> period) {
        FigureValues v;
        v[std::size_t(Figure::Period)] = period;
        return v;
    };
    for (double p : {1.0, 2.0, 3.0, 4.0})
        statistics.add(values(p), false);
    statistics.add(values(std::nullopt), false); // no period in this one
    statistics.add(values(1000), true); // lossy: left out
    const RunningFigure& period = statistics[Figure::Period];
    EXPECT_FALSE(period.current);
    EXPECT_EQ(period.count, 4u);
    EXPECT_DOUBLE_EQ(period.mean, 2.5);
    EXPECT_DOUBLE_EQ(period.min, 1);
    EXPECT_DOUBLE_EQ(period.max, 4);
    EXPECT_NEAR(period.sigma(), std::sqrt(1.25), 1e-12);
    EXPECT_EQ(statistics.sweeps(), 5u);
    EXPECT_EQ(statistics.lossyLeftOut(), 1u);
    statistics.reset();
    EXPECT_EQ(statistics[Figure::Period].count, 0u);
    EXPECT_EQ(statistics.lossyLeftOut(), 0u);
}
}
