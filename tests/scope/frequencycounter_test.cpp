// The stream's frequency counter: a held square slower than a sweep, noise,
// and a signal too fast for the sampling.
#include "scope/frequencycounter.h"
#include "scope/statustexts.h"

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
    EXPECT_EQ(measurementFieldText(SweepMeasurement {40, 200, 120, std::nullopt}, 5760.0, false, square).toStdString(),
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
    EXPECT_TRUE(measurementFieldText(SweepMeasurement {28, 228, 128, std::nullopt}, 5760.0, false, fast)
                    .contains(QStringLiteral("Unterabtastung?")));

    // A flat line and too few crossings: nothing.
    EXPECT_FALSE(count([](int) { return std::uint8_t(99); }).periodSamples);
    EXPECT_FALSE(count([](int i) { return i < 3000 ? 20 : 200; }).periodSamples);
}
}
