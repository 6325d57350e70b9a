// The stream's frequency counter: a held square slower than a sweep, noise,
// and a signal too fast for the sampling.
#include "scope/frequencycounter.h"
#include "scope/statustexts.h"
#include "scope/sweepmeasurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {
constexpr double Pi = 3.14159265358979323846;

FrequencyReading count(const std::function<std::uint8_t(int)>& signal, int samples = 5760)
{
    FrequencyCounter counter;
    counter.setWindow(5760);
    for (int i = 0; i < samples; ++i)
        counter.add(signal(i));
    return counter.reading();
}

TEST(FrequencyCounter, ASlowSquareNoiseAndUndersampling)
{
    // 17 Hz at 5760 samples a second: 338.8 samples a period, more than half a sweep.
    const FrequencyReading square = count([](int i) { return std::fmod(i, 5760 / 17.0) < 5760 / 34.0 ? 200 : 40; });
    ASSERT_TRUE(square.periodSamples);
    EXPECT_NEAR(*square.periodSamples, 5760 / 17.0, 0.3);
    EXPECT_FALSE(square.undersampled);
    EXPECT_EQ(measurementFieldText(SweepMeasurement {40, 200, 120, std::nullopt}, VoltScale {}, 5760.0, false, square)
                  .toStdString(),
        "Min 0.78 V  Max 3.91 V  Vpp 3.13 V  Mittel 2.34 V  f 17.0 Hz (338.8 Samples)");

    // Noise: crossings at uneven distances give no figure.
    std::mt19937 random(3);
    const FrequencyReading noise = count([&random](int) { return std::uint8_t(random()); });
    EXPECT_FALSE(noise.periodSamples);
    EXPECT_TRUE(noise.spread);

    // 2700 Hz at 5760 samples a second: about two samples a period.
    const FrequencyReading fast
        = count([](int i) { return std::uint8_t(std::lround(128 + 100 * std::sin(2 * Pi * 2700 * i / 5760))); });
    EXPECT_TRUE(fast.undersampled);
    EXPECT_TRUE(measurementFieldText(SweepMeasurement {28, 228, 128, std::nullopt}, VoltScale {}, 5760.0, false, fast)
                    .contains(QStringLiteral("Unterabtastung?")));

    // A flat line and too few crossings: nothing.
    EXPECT_FALSE(count([](int) { return std::uint8_t(99); }).periodSamples);
    EXPECT_FALSE(count([](int i) { return i < 3000 ? 20 : 200; }).periodSamples);
}

// As a bench counter: a 1 kHz square at 5.76 samples a period within
// 0.05 %, and a 2.88 Hz sine (2000 samples a period, under three a second)
// counted at every tick once the window has grown to four periods.
TEST(FrequencyCounter, TheWindowFollowsTheSignal)
{
    const auto run = [](const std::function<std::uint8_t(int)>& signal, int seconds) {
        FrequencyCounter counter;
        std::vector<std::optional<double>> periods;
        for (int i = 0; i < seconds * 5760; ++i) {
            counter.add(signal(i));
            if ((i + 1) % 1440 == 0) { // a tick every 0.25 s
                counter.followRate(5760);
                periods.push_back(counter.reading().periodSamples);
            }
        }
        return std::make_pair(periods, counter.window());
    };
    const auto [square, squareWindow] = run([](int i) { return std::fmod(i, 5.76) < 2.88 ? 228 : 28; }, 4);
    EXPECT_EQ(squareWindow, 5760u) << "a fast signal: a second";
    for (std::size_t tick = 4; tick < square.size(); ++tick) {
        ASSERT_TRUE(square[tick]) << tick;
        EXPECT_NEAR(*square[tick] / 5.76, 1, 0.0005) << tick;
    }
    const auto [slow, slowWindow]
        = run([](int i) { return std::uint8_t(std::lround(128 + 100 * std::sin(2 * Pi * i / 2000))); }, 20);
    EXPECT_EQ(slowWindow, 8000u) << "four periods";
    for (std::size_t tick = 40; tick < slow.size(); ++tick) {
        ASSERT_TRUE(slow[tick]) << tick;
        EXPECT_NEAR(*slow[tick] / 2000, 1, 0.0005) << tick;
    }
}

// Clean periodic signals at periods that are no whole number of samples: the
// sampling grid makes the periods between crossings one sample apart, which
// is no spread. The count holds from 2.5 samples a period up, and agrees with
// the figure the sweep's own measurement gives.
TEST(FrequencyCounter, HoldsOnTheSamplingGrid)
{
    struct Case {
        const char* shape;
        double samplesPerPeriod;
    };
    const Case cases[]
        = {{"square", 5.76}, {"square", 2.5}, {"square", 3.3}, {"square", 17.3}, {"square", 338.8}, {"sine", 2.5},
            {"sine", 3.3}, {"sine", 5.76}, {"sine", 41.7}, {"pulse", 5.76}, {"pulse", 7.3}, {"pulse", 123.4}};
    for (const Case& c : cases) {
        const std::string shape = c.shape;
        const double p = c.samplesPerPeriod;
        auto signal = [&shape, p](int i) -> std::uint8_t {
            const double phase = std::fmod(i, p) / p;
            if (shape == "square")
                return phase < 0.5 ? 200 : 40;
            if (shape == "pulse")
                return phase < 0.25 ? 230 : 20;
            return std::uint8_t(std::lround(128 + 100 * std::sin(2 * Pi * phase)));
        };
        const std::string name = shape + " at " + std::to_string(p) + " samples a period";
        const FrequencyReading reading = count(signal);
        ASSERT_TRUE(reading.periodSamples) << name;
        EXPECT_FALSE(reading.spread) << name;
        EXPECT_NEAR(*reading.periodSamples / p, 1.0, 0.001) << name;
        // The sweep of the same signal, as Messungen measures it.
        Sweep sweep;
        for (int i = 0; i < 500; ++i)
            sweep.samples.push_back(signal(i + 7));
        const std::optional<double> swept = measureSweep(sweep)->periodSamples;
        if (p < 250) {
            ASSERT_TRUE(swept) << name;
            EXPECT_NEAR(*reading.periodSamples / *swept, 1.0, 0.002) << name;
        }
    }
    // The case that read "f –": 1 kHz at 5760 samples a second reads 1000 Hz.
    const FrequencyReading kilohertz = count([](int i) { return std::fmod(i, 5.76) < 2.88 ? 200 : 40; });
    EXPECT_TRUE(
        measurementFieldText(SweepMeasurement {40, 200, 120, std::nullopt}, VoltScale {}, 5760.0, false, kilohertz)
            .contains(QStringLiteral("f 1000.0 Hz")));
}
}
