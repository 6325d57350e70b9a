#pragma once
// The magnitude spectrum of a sweep: the samples, less their mean, through a
// window function and a real FFT, zero-padded to the next power of two. Each
// bin holds the peak amplitude in bits that a sine at its frequency would
// have (the window's gain taken out), so a full-scale sine reads half its span (128 bits of a byte),
// 0 dB relative to full scale.
#include "scope/fullscale.h"
#include "scope/sample.h"

#include <cstdint>
#include <optional>
#include <vector>

enum class WindowFunction { Rectangle, Hann, Blackman };

struct Spectrum {
    std::vector<double> amplitude; // bins 0 .. padded / 2
    double binWidth = 0; // cycles per sample from one bin to the next
    std::size_t peak = 0; // the highest bin above 0 (0 when there is none)
    // The peak's frequency in cycles per sample, between bins: the tone that
    // fits the samples best within a bin of it (whatever the window), or
    // where there is none to fit, the top of the parabola through the peak's
    // level in dB and its neighbours'.
    double peakFrequency = 0;
    // The window's noise bandwidth in bins: a sine of amplitude A puts A²
    // times this into the sum of its bins' squares, however it falls
    // between them.
    double noiseBandwidthBins = 1;
};

// Amplitude in decibels relative to full scale (a sine of half the counts
// either way, 128 bits of a byte); -200 dB for nothing.
double decibelsFullScale(double amplitude, double counts = FullScaleBits);

Spectrum spectrumOf(const std::vector<Sample>& samples, WindowFunction window);

// A tone read from the spectrum: its frequency in cycles per sample and its
// amplitude in bits, from the power of the bins around it.
struct Tone {
    double frequency = 0;
    double amplitude = 0;
};

// The fundamental (the spectrum's peak, refined) and its harmonics up to the
// given one, as far as half the sample rate reaches, read from the samples by
// a fit of all of them at once (harmonicfit.h), so that neither the window
// nor the padding adds what the data does not hold. THD: the harmonics'
// amplitude (root sum of squares) over the fundamental's, H2 to the highest;
// SINAD: the fundamental's power over everything else but the mean. floor:
// the amplitude below which a harmonic is not told from what no harmonic
// explains. None without a peak or two periods.
struct Harmonics {
    std::vector<Tone> tones; // the fundamental first
    double thdPercent = 0;
    double sinadDecibels = 0;
    double floor = 0; // bits
};
std::optional<Harmonics> harmonicsOf(const std::vector<Sample>& samples, const Spectrum& spectrum, int highest = 10);

// The complex FFT in place over interleaved (re, im) pairs; size a power of two.
void fourierTransform(std::vector<double>& data);
