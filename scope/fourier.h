#pragma once
// The magnitude spectrum of a sweep: the samples, less their mean, through a
// window function and a real FFT, zero-padded to the next power of two. Each
// bin holds the peak amplitude in bits that a sine at its frequency would
// have (the window's gain taken out), so a full-scale sine reads 128 bits,
// 0 dB relative to full scale.
#include <cstdint>
#include <vector>

enum class WindowFunction { Rectangle, Hann, Blackman };

struct Spectrum {
    std::vector<double> amplitude; // bins 0 .. padded / 2
    double binWidth = 0; // cycles per sample from one bin to the next
    std::size_t peak = 0; // the highest bin above 0 (0 when there is none)
    // The peak's frequency in cycles per sample, between bins: the top of the
    // parabola through the peak's level in dB and its neighbours'.
    double peakFrequency = 0;
};

// Amplitude in decibels relative to full scale (128 bits); -200 dB for nothing.
double decibelsFullScale(double amplitude);

Spectrum spectrumOf(const std::vector<std::uint8_t>& samples, WindowFunction window);

// The complex FFT in place over interleaved (re, im) pairs; size a power of two.
void fourierTransform(std::vector<double>& data);
