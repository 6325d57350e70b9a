// Auto-Set over the last second of a stream: the level, the sweep length and
// the reason where there is nothing to set.
#include "scope/autoset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace {
// Runs made-up signals through a frequency counter and checks what Auto-Set derives from its
// reading. A helper feeds the samples one by one and hands the reading to Auto-Set; a table of
// cases then compares trigger level, sweep length and German text. Each case gets a fresh counter,
// so no signal leaks into the next.
constexpr int Rate = 5760;

// Two seconds of signal through the counter, whose window is one second.
AutoSetOutcome autoSetOver(const std::function<int(int)>& signal, int samples = 2 * Rate)
{
    FrequencyCounter counter;
    counter.setWindow(Rate);
    // Values must stay within 0 to 255, since the cast would wrap others; the slow ramp ends at
    // 73. With 0 samples the signal is never called and the reading is that of an empty counter.
    for (int i = 0; i < samples; ++i)
        counter.add(std::uint8_t(signal(i)));
    return autoSet(counter.reading());
}

TEST(AutoSet, SetsTheLevelAndThreePeriodsOrSaysWhyNot)
{
    // Declared before the table because the noise case holds a reference to it; the fixed seed
    // repeats the same noise each run.
    std::mt19937 random(3);
    struct Case {
        const char* name;
        std::function<int(int)> signal;
        int level; // -1: nothing set
        int length;
        const char* text;
    };
    // Levels lie midway between the extremes, not at the mean: the pulse gives (220 + 20) / 2 =
    // 120, though its mean is 40. Lengths are three periods, rounded: 3 * 57.6 = 172.8, so 173.
    const Case cases[] = {
        {"sine, 250 samples a period", [](int i) { return int(std::lround(128 + 100 * std::sin(2 * M_PI * i / 250))); },
            128, 750, "Automatisch: Pegel 128, steigende Flanke, 750 Samples (3.0 Perioden), Vortrigger 10 %"},
        {"square, 57.6 samples a period", [](int i) { return std::fmod(i, 57.6) < 28.8 ? 200 : 40; }, 120, 173,
            nullptr},
        {"pulse, a tenth high, 100 samples a period", [](int i) { return i % 100 < 10 ? 220 : 20; }, 120, 300, nullptr},
        {"a fast square, 7.3 samples a period", [](int i) { return std::fmod(i, 7.3) < 3.65 ? 180 : 60; }, 120, 22,
            nullptr},
        {"a slow ramp: no period within a second", [](int i) { return i * 256 / 40000; }, 56, 500,
            "Automatisch: Pegel 56, steigende Flanke, 500 Samples (keine Periode gefunden), Vortrigger 10 %"},
        {"only the last second counts: a level of 250 before it",
            [](int i) { return i < Rate ? 250 : int(std::lround(128 + 100 * std::sin(2 * M_PI * i / 250))); }, 128, 750,
            nullptr},
        {"DC", [](int) { return 100; }, -1, 0,
            "Automatisch: nichts eingestellt, das Signal bleibt bei 100 Bit, keine Flanke zum Triggern"},
        {"noise", [&random](int) { return int(random() % 256); }, -1, 0,
            "Automatisch: nichts eingestellt, Rauschen ohne feste Periode, kein stabiles Bild"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AutoSetOutcome outcome = autoSetOver(c.signal);
        if (c.level < 0) {
            EXPECT_FALSE(outcome.setting);
        } else {
            // Fatal, because the next lines dereference the setting; a failure here also skips the
            // remaining cases.
            ASSERT_TRUE(outcome.setting);
            EXPECT_EQ(outcome.setting->level, c.level);
            // A period is measured to a fraction of a sample.
            EXPECT_NEAR(outcome.setting->length, c.length, 1);
        }
        // A null text leaves the wording unchecked.
        if (c.text) {
            EXPECT_EQ(autoSetText(outcome).toStdString(), c.text);
        }
    }
    EXPECT_EQ(autoSetText(autoSetOver([](int) { return 0; }, 0)).toStdString(),
        "Automatisch: nichts eingestellt, kein Datenstrom in der letzten Sekunde");
}
}
