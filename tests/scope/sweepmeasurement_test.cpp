// Measurements of a sweep, the status line's texts and the sweep as CSV.
#include "scope/statustexts.h"
#include "scope/sweepcsv.h"
#include "scope/sweepmeasurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace {
// Rounds to the nearest level before the cast; at() has to stay within 0 to 255, as the cast wraps
// anything else.
Sweep wave(int n, const std::function<double(int)>& at)
{
    Sweep sweep;
    for (int i = 0; i < n; ++i)
        sweep.samples.push_back(static_cast<std::uint8_t>(std::lround(at(i))));
    return sweep;
}

TEST(SweepMeasurement, Table)
{
    // The fixed seed gives the noisy row the same samples on each run.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> jitter(-6, 6);
    struct Case {
        const char* name;
        Sweep sweep;
        // NAN in min means that the row checks only the period, as the jitter leaves no exact
        // levels to expect.
        double min, max, mean;
        std::optional<double> period;
    };
    // The square's mean is (10 + 246) / 2 = 128 at equal halves. One crossing gives no period,
    // since a period needs two crossings in the same direction, and the one-bit noise must not
    // count as crossings at all.
    const Case cases[] = {
        {"square", wave(500, [](int i) { return i % 100 < 50 ? 10 : 246; }), 10, 246, 128, 100},
        // A sweep that starts on the rising edge has four falling and four rising crossings.
        {"sine", wave(500, [](int i) { return 128 + 100 * std::sin(i * 2 * M_PI / 125); }), 28, 228, 128, 125},
        {"flat", wave(500, [](int) { return 77; }), 77, 77, 77, std::nullopt},
        {"flat with one-bit noise", wave(500, [](int i) { return 100 + i % 2; }), 100, 101, 100.5, std::nullopt},
        {"one crossing", wave(500, [](int i) { return i < 250 ? 20 : 220; }), 20, 220, 120, std::nullopt},
        {"noisy slow square", wave(500, [&](int i) { return (i % 250 < 125 ? 60 : 200) + jitter(rng); }), NAN, NAN, NAN,
            250},
    };
    for (const Case& c : cases) {
        const auto m = measureSweep(c.sweep);
        ASSERT_TRUE(m) << c.name;
        if (!std::isnan(c.min)) {
            EXPECT_EQ(m->min, c.min) << c.name;
            EXPECT_EQ(m->max, c.max) << c.name;
            EXPECT_NEAR(m->mean, c.mean, 0.6) << c.name;
        }
        // Has to stop the test on a mismatch, because the period is dereferenced below.
        ASSERT_EQ(m->periodSamples.has_value(), c.period.has_value()) << c.name;
        if (c.period) {
            EXPECT_NEAR(*m->periodSamples, *c.period, 1.0) << c.name;
        }
    }
    EXPECT_FALSE(measureSweep(Sweep {}));
}

TEST(StatusTexts, Fields)
{
    EXPECT_EQ(portFieldText(false, "/dev/ttyACM0", 115200), "Geschlossen");
    EXPECT_EQ(portFieldText(true, "/dev/ttyACM0", 115200), QString::fromUtf8("/dev/ttyACM0 · 115200 Bd"));

    EXPECT_EQ(flowFieldText({false, true, 23000, 11.5, {}, {}, {}, {}}), "");
    EXPECT_EQ(flowFieldText({true, false, 0, 0, {}, {}, {}, {}}), "Keine Daten");
    EXPECT_EQ(flowFieldText({true, true, 23000, 11.5, {}, {}, {}, {}}), QString::fromUtf8("23.0 kB/s · 11.5 Sweeps/s"));
    // Roll: the window's span, not the pictures per second.
    EXPECT_EQ(flowFieldText({true, true, 92000, 52, {}, 161280, 46080.0, {}}),
        QString::fromUtf8("92.0 kB/s · Rollen · 3.5 s sichtbar"));
    EXPECT_EQ(flowFieldText({true, true, 92000, 52, {}, 100, 46080.0, {}}),
        QString::fromUtf8("92.0 kB/s · Rollen · 2.2 ms sichtbar"));
    EXPECT_EQ(flowFieldText({true, true, 92000, 0.0, {}, {}, {}, 37}),
        QString::fromUtf8("92.0 kB/s · 0.0 Sweeps/s · Sweep 37 %"));
    EXPECT_EQ(flowFieldText({true, true, 92000, 52, {}, 1000, std::nullopt, {}}),
        QString::fromUtf8("92.0 kB/s · Rollen · 1000 Samples sichtbar"));

    const std::pair<TriggerFigures, const char*> triggers[] = {
        {{128, TriggerState::Closed, 0, 0}, "Trigger 128 (2.50 V)"},
        {{128, TriggerState::Triggered, 0, 0}, "Trigger 128 (2.50 V) · ausgelöst"},
        {{128, TriggerState::Waiting, 12, 118}, "Trigger 128 (2.50 V) · wartet: Signal 12…118"},
        {{255, TriggerState::NoData, 0, 0}, "Trigger 255 (4.98 V) · wartet"},
        {{0, TriggerState::Triggered, 0, 0}, "Trigger 0 (0.00 V) · ausgelöst"},
        {{128, TriggerState::Filling, 0, 0}, "Trigger 128 (2.50 V) · füllt Vortrigger"},
        {{128, TriggerState::Closed, 0, 0, TriggerMode::Rising}, "Trigger ↑ 128 (2.50 V)"},
    };
    for (const auto& [figures, text] : triggers)
        EXPECT_EQ(triggerFieldText(figures, VoltScale {}), QString::fromUtf8(text));
    // With two channels, the channel tested is named before the edge.
    TriggerFigures fromB {128, TriggerState::Triggered, 0, 0, TriggerMode::Rising};
    fromB.source = QStringLiteral("B");
    EXPECT_EQ(triggerFieldText(fromB, VoltScale {}), QString::fromUtf8("Trigger B↑ 128 (2.50 V) · ausgelöst"));
    fromB.mode = TriggerMode::Level;
    fromB.source = QStringLiteral("A");
    EXPECT_EQ(triggerFieldText(fromB, VoltScale {}), QString::fromUtf8("Trigger A 128 (2.50 V) · ausgelöst"));
    TriggerFigures heldOff;
    heldOff.holdoff = 288;
    EXPECT_EQ(triggerFieldText(heldOff, VoltScale {}), QString::fromUtf8("Trigger 128 (2.50 V) · Holdoff 288 Samples"));
    // The rate every figure uses is named with where it comes from: measured
    // with its uncertainty rounded up, or set.
    heldOff.samplesPerSecond = 5760;
    EXPECT_EQ(triggerFieldText(heldOff, VoltScale {}),
        QString::fromUtf8("Trigger 128 (2.50 V) · Holdoff 50.0 ms · 5760.0 Samples/s gemessen"));
    heldOff.rateUncertainty = 0.00026;
    EXPECT_EQ(triggerFieldText(heldOff, VoltScale {}),
        QString::fromUtf8("Trigger 128 (2.50 V) · Holdoff 50.0 ms · 5760.0 Samples/s gemessen ±0.03 %"));
    heldOff.rateUncertainty = 0.002;
    EXPECT_TRUE(triggerFieldText(heldOff, VoltScale {}).endsWith(QString::fromUtf8("gemessen ±0.2 %")));
    heldOff.rateSet = true;
    EXPECT_EQ(triggerFieldText(heldOff, VoltScale {}),
        QString::fromUtf8("Trigger 128 (2.50 V) · Holdoff 50.0 ms · 5760 Samples/s eingestellt"));

    const SweepMeasurement m {10.24, 245.76, 128, 100};
    EXPECT_EQ(measurementFieldText(std::nullopt, VoltScale {}, 5760), "");
    EXPECT_EQ(measurementFieldText(m, VoltScale {}, 4610),
        QString::fromUtf8("Min 0.20 V  Max 4.80 V  Vpp 4.60 V  Mittel 2.50 V  f 46.1 Hz (100 Samples)"));
    EXPECT_EQ(measurementFieldText(SweepMeasurement {10, 20, 15, 62.5}, VoltScale {}, 5760),
        QString::fromUtf8("Min 0.20 V  Max 0.39 V  Vpp 0.20 V  Mittel 0.29 V  f 92.2 Hz (62.5 Samples)"));
    EXPECT_EQ(measurementFieldText(m, VoltScale {}, std::nullopt),
        QString::fromUtf8("Min 0.20 V  Max 4.80 V  Vpp 4.60 V  Mittel 2.50 V  f – (100 Samples)"));
    EXPECT_EQ(measurementFieldText(SweepMeasurement {77, 77, 77, std::nullopt}, VoltScale {}, 5760),
        QString::fromUtf8("Min 1.50 V  Max 1.50 V  Vpp 0.00 V  Mittel 1.50 V  f –"));
}

// The sample column is the sample axis's numbering: from 0, where the sweep
// is drawn.
TEST(SweepCsv, OneRowPerSampleWithItsVolts)
{
    Sweep sweep;
    sweep.samples = {150, 0, 255};
    EXPECT_EQ(sweepCsv(sweep, VoltScales {}), "sample,bit,volt\n0,150,2.930\n1,0,0.000\n2,255,4.980\n");
    EXPECT_EQ(sweepCsv(Sweep {}, VoltScales {}), "sample,bit,volt\n");
    // The volts are the given channel's scale, clamped to what can be set.
    VoltScales board;
    board.setA(3.3);
    EXPECT_EQ(sweepCsv(sweep, board), "sample,bit,volt\n0,150,1.934\n1,0,0.000\n2,255,3.287\n");
    board.setA(0);
    EXPECT_EQ(board.a().referenceVolts(), MinReferenceVolts);
    // Words: their counts, and the reference over the span's counts; read back as they are.
    VoltScales words;
    WireSettings signed12;
    signed12.format = WireFormat::S16le;
    signed12.bits = 12;
    words.setSpan(spanOf(signed12));
    sweep.samples = {2047, -2048, -1};
    const QByteArray csv = sweepCsv(sweep, words);
    EXPECT_EQ(csv, "sample,bit,volt\n0,2047,2.499\n1,-2048,-2.500\n2,-1,-0.001\n");
    EXPECT_EQ(sweepCsvBits(csv, 10), sweep.samples);
}

// A mean of sweeps keeps its finer values in the last columns; the bit
// columns stay its nearest bits, which the reference loader reads.
TEST(SweepCsv, AMeansFinerValuesComeLast)
{
    Sweep mean;
    mean.samples = {11, 12};
    mean.fine = {10.5f, 12.125f};
    const QByteArray one = sweepCsv(mean, VoltScales {});
    EXPECT_EQ(one, "sample,bit,volt,bit_fine\n0,11,0.215,10.5\n1,12,0.234,12.125\n");
    EXPECT_EQ(sweepCsvBits(one, 10), mean.samples);
    mean.samplesB = {200, 201};
    mean.fineB = {199.75f, 201};
    const QByteArray two = sweepCsv(mean, VoltScales {});
    EXPECT_TRUE(two.startsWith("sample,bit,volt,bit_b,volt_b,bit_fine,bit_b_fine\n0,11,0.215,200,3.906,10.5,199.75\n"))
        << two.toStdString();
}

// Text lines' values in their own unit, with their channels beyond B in
// columns of their own; read back as they are.
TEST(SweepCsv, TextLinesKeepTheirValuesAndEveryChannel)
{
    VoltScales own;
    own.setSpan({0, 64}, true);
    Sweep sweep;
    sweep.samples = {10.5F, 50};
    sweep.samplesB = {300, 100};
    sweep.more = {{21, 42}, {-3.25F, 7}};
    const QByteArray csv = sweepCsv(sweep, own);
    EXPECT_EQ(csv,
        "sample,bit,volt,bit_b,volt_b,bit_c,bit_d\n0,10.5,10.500,300,300.000,21,-3.25\n"
        "1,50,50.000,100,100.000,42,7\n");
    EXPECT_EQ(sweepCsvBits(csv, 10), sweep.samples);
}

TEST(SweepCsv, TimeCountsFromTheTriggerWhereARateIsKnown)
{
    Sweep sweep;
    sweep.samples = {1, 2, 3};
    sweep.triggerPosition = 1; // a pre-trigger: the second sample fired
    EXPECT_EQ(sweepCsv(sweep, VoltScales {}, 1000),
        "sample,bit,volt,time_s\n0,1,0.020,-0.001\n1,2,0.039,0\n2,3,0.059,0.001\n");
    // Roll: the newest sample is 0, a short first picture starts further right.
    sweep.triggerPosition = Sweep::NoTrigger;
    sweep.firstPosition = 7;
    EXPECT_EQ(
        sweepCsv(sweep, VoltScales {}, 4), "sample,bit,volt,time_s\n7,1,0.020,-0.5\n8,2,0.039,-0.25\n9,3,0.059,0\n");
    EXPECT_EQ(sweepCsv(sweep, VoltScales {}, std::nullopt).left(16), "sample,bit,volt\n");
    // Read back: the rate from the time column; none without it or a span.
    EXPECT_DOUBLE_EQ(sweepCsvRate(sweepCsv(sweep, VoltScales {}, 4)).value_or(0), 4);
    EXPECT_FALSE(sweepCsvRate(sweepCsv(sweep, VoltScales {})));
    EXPECT_FALSE(sweepCsvRate("sample,bit,volt,time_s\n0,1,0.020,0\n"));
    // Two channels: B's columns at the end, after the time where there is one.
    sweep.samplesB = {255, 0, 128};
    EXPECT_EQ(sweepCsv(sweep, VoltScales {}, 4),
        "sample,bit,volt,time_s,bit_b,volt_b\n7,1,0.020,-0.5,255,4.980\n8,2,0.039,-0.25,0,0.000\n"
        "9,3,0.059,0,128,2.500\n");
    EXPECT_EQ(sweepCsv(sweep, VoltScales {}).left(29), "sample,bit,volt,bit_b,volt_b\n");
    // The math channel after them, in true bits (here below 0).
    EXPECT_EQ(sweepCsv(sweep, VoltScales {}, std::nullopt, MathOperation::AMinusB),
        "sample,bit,volt,bit_b,volt_b,bit_math,volt_math\n7,1,0.020,255,4.980,-254,-4.961\n"
        "8,2,0.039,0,0.000,2,0.039\n9,3,0.059,128,2.500,-125,-2.441\n");
    // B with a reference of its own: B's volts on its scale, the math in A's
    // bits and volts (B's 2.5 V full scale is half A's).
    VoltScales own;
    own.setB(2.5);
    EXPECT_EQ(sweepCsv(sweep, own, std::nullopt, MathOperation::AMinusB),
        "sample,bit,volt,bit_b,volt_b,bit_math,volt_math\n7,1,0.020,255,2.490,-126.5,-2.471\n"
        "8,2,0.039,0,0.000,2,0.039\n9,3,0.059,128,1.250,-61,-1.191\n");
}
}

namespace {
// A gate's part of a sweep: the samples nearest both ends included, at their
// own positions, either way round, cut to the sweep; B cut alike.
TEST(SweepPart, KeepsThePositionsBetweenTwoPlaces)
{
    Sweep sweep;
    sweep.samples = {10, 11, 12, 13, 14, 15};
    sweep.samplesB = {20, 21, 22, 23, 24, 25};
    sweep.firstPosition = 100;
    sweep.triggerPosition = 102;
    const struct {
        double from, to;
        std::vector<Sample> samples;
        std::int32_t first;
    } cases[] = {
        {101, 103, {11, 12, 13}, 101}, {103.4, 100.6, {11, 12, 13}, 101}, // the other way round, to the nearest samples
        {90, 101, {10, 11}, 100}, {104, 500, {14, 15}, 104}, {102, 102, {12}, 102},
        {200, 300, {}, 100}, // beside the sweep
    };
    for (const auto& c : cases) {
        const Sweep part = sweep.between(c.from, c.to);
        EXPECT_EQ(part.samples, c.samples) << c.from << ".." << c.to;
        EXPECT_EQ(part.samplesB.size(), c.samples.size()) << c.from << ".." << c.to;
        EXPECT_EQ(part.firstPosition, c.first) << c.from << ".." << c.to;
        EXPECT_EQ(part.timeZero(), 102) << "time 0 stays the trigger's";
    }
    EXPECT_EQ(sweep.between(101, 102).samplesB, (std::vector<Sample> {21, 22}));
}
}
