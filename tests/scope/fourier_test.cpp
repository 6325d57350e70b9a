// The spectrum: our FFT against FFTW3 as the oracle, and a sine's peak bin
// and level through each window function.
#include "scope/fourier.h"
#include "tests/support/sox.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fftw3.h>
#include <random>

namespace {
TEST(Spectrum, TheTransformAgreesWithFftw)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> value(-100, 100);
    for (int n : {2, 8, 64, 4096}) {
        std::vector<double> ours(2 * std::size_t(n));
        for (double& v : ours)
            v = value(random);
        const auto size = static_cast<std::size_t>(n);
        std::vector<fftw_complex> in(size), out(size);
        for (int i = 0; i < n; ++i) {
            in[std::size_t(i)][0] = ours[2 * std::size_t(i)];
            in[std::size_t(i)][1] = ours[2 * std::size_t(i) + 1];
        }
        fftw_plan plan = fftw_plan_dft_1d(n, in.data(), out.data(), FFTW_FORWARD, FFTW_ESTIMATE);
        fftw_execute(plan);
        fftw_destroy_plan(plan);
        fourierTransform(ours);
        for (int k = 0; k < n; ++k) {
            EXPECT_NEAR(ours[2 * std::size_t(k)], out[std::size_t(k)][0], 1e-9 * n * 100) << n << " bin " << k;
            EXPECT_NEAR(ours[2 * std::size_t(k) + 1], out[std::size_t(k)][1], 1e-9 * n * 100) << n << " bin " << k;
        }
    }
}

TEST(Spectrum, TheRealSpectrumAgreesWithFftwOnAPaddedSweep)
{
    // 500 samples: padded to 512, as FFTW's real transform of the same zeros shows.
    std::mt19937 random(5);
    std::vector<Sample> samples(500);
    for (Sample& s : samples)
        s = std::uint8_t(random());
    const Spectrum ours = spectrumOf(samples, WindowFunction::Rectangle);
    ASSERT_EQ(ours.amplitude.size(), 257u);
    EXPECT_DOUBLE_EQ(ours.binWidth, 1.0 / 512);
    double mean = 0;
    for (const Sample s : samples)
        mean += s;
    mean /= 500;
    std::vector<double> in(512, 0.0);
    for (std::size_t i = 0; i < 500; ++i)
        in[i] = samples[i] - mean;
    std::vector<fftw_complex> out(257);
    fftw_plan plan = fftw_plan_dft_r2c_1d(512, in.data(), out.data(), FFTW_ESTIMATE);
    fftw_execute(plan);
    fftw_destroy_plan(plan);
    for (std::size_t k = 0; k <= 256; ++k) {
        const double scale = (k == 0 || k == 256) ? 1 : 2;
        EXPECT_NEAR(ours.amplitude[k], scale * std::hypot(out[k][0], out[k][1]) / 500, 1e-9) << k;
    }
}

TEST(Spectrum, ASinesPeakBinAndLevelThroughEachWindow)
{
    // A sine of 100 bits at bin 64 of 1024 samples (exactly on a bin), on 128.
    std::vector<Sample> samples(1024);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::uint8_t(std::lround(128 + 100 * std::sin(2 * M_PI * 64 * double(i) / 1024)));
    struct Case {
        WindowFunction window;
        double tolerance; // bits: the window's scalloping and the rounding to whole bits
    };
    for (const Case& c : {Case {WindowFunction::Rectangle, 0.2}, Case {WindowFunction::Hann, 0.3},
             Case {WindowFunction::Blackman, 0.3}}) {
        const Spectrum s = spectrumOf(samples, c.window);
        EXPECT_EQ(s.peak, 64u) << int(c.window);
        EXPECT_NEAR(s.amplitude[s.peak], 100, c.tolerance) << int(c.window);
        EXPECT_NEAR(decibelsFullScale(s.amplitude[s.peak]), 20 * std::log10(100.0 / 128), 0.03) << int(c.window);
        EXPECT_LT(s.amplitude[0], 0.01) << int(c.window); // the mean is taken out
    }
    // Between bins: a sine of period 50 in 500 samples (bin 10.24 of 512).
    std::vector<Sample> between(500);
    for (std::size_t i = 0; i < between.size(); ++i)
        between[i] = std::uint8_t(std::lround(128 + 100 * std::sin(2 * M_PI * double(i) / 50)));
    const Spectrum s = spectrumOf(between, WindowFunction::Hann);
    EXPECT_EQ(s.peak, 10u);
    EXPECT_NEAR(s.peakFrequency, 0.02, 0.0002);
    EXPECT_EQ(decibelsFullScale(0), -200);
    EXPECT_TRUE(spectrumOf({}, WindowFunction::Hann).amplitude.empty());
}

// A fundamental with a second harmonic 20 dB and a third 30 dB below it, at a
// period that falls between bins, read back through each tapering window: the
// levels within 0.2 dB, THD within 0.1 points of its 10.49 %.
TEST(Harmonics, LevelsThdAndSinadOfAKnownSignal)
{
    const double period = 37.3, a1 = 100, a2 = 10, a3 = 100 * std::pow(10, -30.0 / 20);
    std::vector<Sample> samples(5000);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = 2 * M_PI * double(i) / period;
        samples[i]
            = std::uint8_t(std::lround(128 + a1 * std::sin(t) + a2 * std::sin(2 * t + 1) + a3 * std::sin(3 * t)));
    }
    const double thd = 100 * std::sqrt(a2 * a2 + a3 * a3) / a1;
    for (WindowFunction window : {WindowFunction::Hann, WindowFunction::Blackman}) {
        SCOPED_TRACE(int(window));
        const std::optional<Harmonics> h = harmonicsOf(samples, spectrumOf(samples, window));
        ASSERT_TRUE(h);
        ASSERT_EQ(h->tones.size(), 10u);
        EXPECT_NEAR(h->tones[0].frequency, 1 / period, 1e-4);
        EXPECT_NEAR(h->tones[2].frequency, 3 / period, 3e-4);
        const double expected[] = {a1, a2, a3};
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(decibelsFullScale(h->tones[k].amplitude), decibelsFullScale(expected[k]), 0.2) << k + 1;
        EXPECT_LT(decibelsFullScale(h->tones[4].amplitude), decibelsFullScale(a3) - 20); // nothing at the 5th
        EXPECT_NEAR(h->thdPercent, thd, 0.1);
        // What is neither fundamental nor harmonic is the 8-bit rounding's noise.
        EXPECT_NEAR(h->sinadDecibels, -20 * std::log10(thd / 100), 1.0);
    }
    const std::vector<Sample> flat(500, 128);
    EXPECT_FALSE(harmonicsOf(flat, spectrumOf(flat, WindowFunction::Hann)));
}

// The same from sox, the outside reference: 154.4 Hz at 5760/s at 0.7 of full
// scale, its second harmonic at 0.07 (-20 dBc) and its third at -30 dBc,
// mixed by sox and brought to 8 bits by it.
TEST(Harmonics, ASoxMadeSignalReadsItsLevels)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("harmonics.wav"));
    ASSERT_EQ(
        sox({"-r", "5760", "-c", "3", "-n", "-b", "8", "-e", "unsigned-integer", "-c", "1", wav.toStdString(), "synth",
            "1", "sine", "154.4", "sine", "308.8", "sine", "463.2", "remix", "1v0.7,2v0.07,3v0.0221359"}),
        0);
    const QByteArray bytes = soxSamples(wav);
    ASSERT_EQ(bytes.size(), 5760);
    std::vector<Sample> samples;
    for (const char byte : bytes)
        samples.push_back(static_cast<unsigned char>(byte));
    const std::optional<Harmonics> h = harmonicsOf(samples, spectrumOf(samples, WindowFunction::Blackman));
    ASSERT_TRUE(h);
    EXPECT_NEAR(h->tones[0].frequency * 5760, 154.4, 0.2);
    const double fundamental = decibelsFullScale(h->tones[0].amplitude);
    EXPECT_NEAR(fundamental, 20 * std::log10(0.7), 0.2);
    EXPECT_NEAR(decibelsFullScale(h->tones[1].amplitude) - fundamental, -20, 0.2);
    EXPECT_NEAR(decibelsFullScale(h->tones[2].amplitude) - fundamental, -30, 0.2);
    EXPECT_NEAR(h->thdPercent, 100 * std::sqrt(0.01 + 0.001), 0.1);
}

// A signal of period samples a period as 8-bit samples: a sine, or a square,
// triangle or 20 % pulse between 28 and 228.
std::vector<Sample> shapeSamples(const std::string& shape, std::size_t count, double period)
{
    std::vector<Sample> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double phase = std::fmod(double(i), period) / period;
        double v = 128 + 100 * std::sin(2 * M_PI * phase);
        if (shape == "square")
            v = phase < 0.5 ? 228 : 28;
        else if (shape == "triangle")
            v = 28 + 200 * (phase < 0.5 ? 2 * phase : 2 - 2 * phase);
        else if (shape == "pulse")
            v = phase < 0.2 ? 228 : 28;
        samples[i] = std::uint8_t(std::lround(v));
    }
    return samples;
}

// The plain DFT's amplitude at bin, in bits.
double dftAmplitude(const std::vector<Sample>& samples, double bin)
{
    double re = 0, im = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double angle = 2 * M_PI * bin * double(i) / double(samples.size());
        re += samples[i] * std::cos(angle);
        im -= samples[i] * std::sin(angle);
    }
    return 2 * std::hypot(re, im) / double(samples.size());
}

// Coherent signals (whole periods in the block) against a reference DFT of
// the same block, without window or padding: each harmonic's level within
// 0.1 dB where the data holds it, and what it does not hold (a square's or a
// triangle's even harmonics) below -60 dBc or under the floor, through every
// window; the peak within half a bin of the true frequency.
TEST(Harmonics, CoherentSignalsReadAsTheirOwnDft)
{
    struct Case {
        const char* shape;
        std::size_t samples;
        double period;
    };
    const Case cases[] = {{"square", 500, 100}, {"square", 300, 100}, {"sine", 500, 250}, {"triangle", 500, 50},
        {"pulse", 600, 60}, {"square", 4096, 64}};
    for (const Case& c : cases) {
        const std::vector<Sample> samples = shapeSamples(c.shape, c.samples, c.period);
        const double cycles = double(c.samples) / c.period;
        const double fundamental = dftAmplitude(samples, cycles);
        for (WindowFunction window : {WindowFunction::Rectangle, WindowFunction::Hann, WindowFunction::Blackman}) {
            SCOPED_TRACE(
                std::string(c.shape) + " of " + std::to_string(c.samples) + ", window " + std::to_string(int(window)));
            const Spectrum spectrum = spectrumOf(samples, window);
            EXPECT_NEAR(spectrum.peakFrequency, 1 / c.period, spectrum.binWidth / 2);
            const std::optional<Harmonics> h = harmonicsOf(samples, spectrum);
            ASSERT_TRUE(h);
            EXPECT_NEAR(h->tones[0].amplitude, fundamental, 0.01 * fundamental);
            for (std::size_t k = 1; k < h->tones.size(); ++k) {
                const double truth = 20 * std::log10(dftAmplitude(samples, double(k + 1) * cycles) / fundamental);
                const double read = 20 * std::log10(h->tones[k].amplitude / h->tones[0].amplitude);
                const bool absent = read < -60 || h->tones[k].amplitude < h->floor;
                EXPECT_TRUE(truth > -60 ? std::fabs(read - truth) <= 0.1 : absent)
                    << "H" << k + 1 << ": " << read << " dBc for " << truth;
            }
        }
    }
}
}
