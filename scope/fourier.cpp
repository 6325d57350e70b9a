/*
 * Turns a sweep of real samples into a one-sided amplitude spectrum and reads tone and distortion
 * figures from it. spectrumOf windows the mean-free samples, sends them through fourierTransform
 * as half as many complex points and untangles the result into bins. Its highest bin gives a first
 * frequency, which fitHarmonics refines on the raw samples. harmonicsOf must get the same samples
 * together with their Spectrum, since its own fit starts from peakFrequency and binWidth.
 */
#include "scope/fourier.h"

#include "base/pi.h"
#include "scope/harmonicfit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

double windowAt(WindowFunction window, std::size_t i, std::size_t n)
{
    if (n < 2)
        return 1;
    // x runs from 0 at the first sample to 2 Pi at the last: with n = 5, i = 2 gives Pi, where
    // Hann reaches 1.
    const double x = 2 * Pi * double(i) / double(n - 1);
    switch (window) {
    case WindowFunction::Hann: return 0.5 - 0.5 * std::cos(x);
    case WindowFunction::Blackman: return 0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x);
    case WindowFunction::Rectangle: break;
    }
    return 1;
}
}

// With 256 counts an amplitude of 128 gives 0 dB and 64 about -6 dB. Zero never reaches the
// logarithm.
double decibelsFullScale(double amplitude, double counts)
{
    // A full-scale sine swings half the counts either way.
    return amplitude > 0 ? 20 * std::log10(amplitude / (counts / 2)) : -200;
}

// Radix-2 and unscaled: the caller divides the gain out. Both the bit reversal and the doubling
// stages rely on a power of two.
void fourierTransform(std::vector<double>& data)
{
    const std::size_t n = data.size() / 2;
    // Bit-reversed order first, then the butterflies stage by stage.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        // Adds one to j from the top bit down, carrying towards the low bits: for n = 8, j runs 4,
        // 2, 6, 1, 5, 3, 7.
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        // Swaps each pair once; a second swap, when i reaches the partner, would undo it.
        if (i < j) {
            std::swap(data[2 * i], data[2 * j]);
            std::swap(data[2 * i + 1], data[2 * j + 1]);
        }
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2 * Pi / double(length);
        const double stepRe = std::cos(angle), stepIm = std::sin(angle);
        for (std::size_t start = 0; start < n; start += length) {
            double wRe = 1, wIm = 0;
            for (std::size_t k = 0; k < length / 2; ++k) {
                double* a = &data[2 * (start + k)];
                double* b = &data[2 * (start + k + length / 2)];
                // The product is taken before either element changes, and b is written before a
                // because it needs the old a.
                const double tRe = b[0] * wRe - b[1] * wIm;
                const double tIm = b[0] * wIm + b[1] * wRe;
                b[0] = a[0] - tRe;
                b[1] = a[1] - tIm;
                a[0] += tRe;
                a[1] += tIm;
                // The new real part waits in next, as wIm still needs the old one.
                const double next = wRe * stepRe - wIm * stepIm;
                wIm = wRe * stepIm + wIm * stepRe;
                wRe = next;
            }
        }
    }
}

Spectrum spectrumOf(const std::vector<Sample>& samples, WindowFunction window)
{
    Spectrum spectrum;
    const std::size_t n = samples.size();
    if (n < 2)
        return spectrum;
    // 1000 samples pad to 1024, while 1024 stay as they are.
    std::size_t padded = 2;
    while (padded < n)
        padded <<= 1;
    // Left in, a constant offset would leak through the window into the low bins and could pass
    // for the peak.
    double mean = 0;
    for (const Sample s : samples)
        mean += s;
    mean /= double(n);
    // A real signal of 2m points as m complex ones, untangled after the transform.
    const std::size_t m = padded / 2;
    // Even samples fall on the real parts and odd ones on the imaginary parts; what lies past n
    // stays zero as the padding.
    std::vector<double> data(2 * m, 0.0);
    double gain = 0, power = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double w = windowAt(window, i, n);
        gain += w;
        power += w * w;
        data[i] = (samples[i] - mean) * w;
    }
    fourierTransform(data);
    spectrum.amplitude.assign(m + 1, 0.0);
    spectrum.binWidth = 1 / double(padded);
    // A rectangle without padding gives exactly 1; 1000 samples padded to 1024 give 1.024.
    spectrum.noiseBandwidthBins = double(padded) * power / (gain * gain);
    // The twiddle turns by one step a bin; exact again every 1024 bins.
    const double step = -Pi / double(m);
    const double stepRe = std::cos(step), stepIm = std::sin(step);
    double twRe = 1, twIm = 0;
    for (std::size_t k = 0; k <= m; ++k) {
        if (k % 1024 == 0) {
            twRe = std::cos(step * double(k));
            twIm = std::sin(step * double(k));
        }
        // The indices wrap so that bins 0 and m both read Z[0]; with m = 4, bin 1 pairs with 3.
        const std::size_t a = k % m, b = (m - k) % m;
        const double zRe = data[2 * a], zIm = data[2 * a + 1];
        const double cRe = data[2 * b], cIm = -data[2 * b + 1]; // conjugate of Z[m - k]
        const double evenRe = (zRe + cRe) / 2, evenIm = (zIm + cIm) / 2;
        const double oddRe = (zIm - cIm) / 2, oddIm = -(zRe - cRe) / 2;
        const double re = evenRe + oddRe * twRe - oddIm * twIm;
        const double im = evenIm + oddRe * twIm + oddIm * twRe;
        // A sine's amplitude is split between a bin and its mirror image; bins 0 and m have no
        // mirror, so they are not doubled.
        const double scale = (k == 0 || k == m) ? 1 : 2;
        spectrum.amplitude[k] = scale * std::sqrt(re * re + im * im) / gain;
        const double next = twRe * stepRe - twIm * stepIm;
        twIm = twRe * stepIm + twIm * stepRe;
        twRe = next;
    }
    // Bin 1 is taken whatever its level, so bin 0 never competes; on a tie the lower bin stays.
    for (std::size_t k = 1; k <= m; ++k)
        if (spectrum.amplitude[k] > spectrum.amplitude[spectrum.peak] || spectrum.peak == 0)
            spectrum.peak = k;
    double offset = 0;
    if (spectrum.peak > 0 && spectrum.peak < m) {
        const double a = decibelsFullScale(spectrum.amplitude[spectrum.peak - 1]);
        const double b = decibelsFullScale(spectrum.amplitude[spectrum.peak]);
        const double c = decibelsFullScale(spectrum.amplitude[spectrum.peak + 1]);
        // Levels of -10, -4 and -8 dB give a curve of -10 and an offset of 0.1 bin towards the
        // higher neighbour.
        if (const double curve = a - 2 * b + c; curve < 0)
            offset = std::clamp(0.5 * (a - c) / curve, -0.5, 0.5);
    }
    spectrum.peakFrequency = (double(spectrum.peak) + offset) * spectrum.binWidth;
    if (const std::optional<HarmonicFit> tone = fitHarmonics(samples, spectrum.peakFrequency, spectrum.binWidth, 1))
        spectrum.peakFrequency = tone->frequency;
    return spectrum;
}

std::optional<Harmonics> harmonicsOf(const std::vector<Sample>& samples, const Spectrum& spectrum, int highest)
{
    if (spectrum.peak == 0 || !(spectrum.peakFrequency > 0))
        return std::nullopt;
    // Half a bin either way is enough here, because spectrumOf has already refined the frequency.
    const std::optional<HarmonicFit> fit
        = fitHarmonics(samples, spectrum.peakFrequency, spectrum.binWidth / 2, highest);
    if (!fit || !(fit->amplitudes.front() > 0))
        return std::nullopt;
    Harmonics h;
    double harmonicPower = 0;
    for (std::size_t k = 0; k < fit->amplitudes.size(); ++k) {
        h.tones.push_back({double(k + 1) * fit->frequency, fit->amplitudes[k]});
        if (k > 0)
            harmonicPower += fit->amplitudes[k] * fit->amplitudes[k];
    }
    const double fundamental = fit->amplitudes.front();
    // Amplitudes of 100, 3 and 4 give 5 percent; the halves that turn squares into power cancel.
    h.thdPercent = 100 * std::sqrt(harmonicPower) / fundamental;
    // A sine's power is half its amplitude squared: amplitude 10 with an acRms of 7.2 leaves 51.84
    // - 50 = 1.84, about 14.3 dB.
    const double rest = fit->acRms * fit->acRms - fundamental * fundamental / 2;
    h.sinadDecibels = rest > 0 ? 10 * std::log10(fundamental * fundamental / 2 / rest) : 200;
    // A fitted amplitude of noise alone spreads as the residual times
    // sqrt(2 / n): three of those are no tone.
    h.floor = 3 * fit->residualRms * std::sqrt(2.0 / double(fit->fitted));
    return h;
}
