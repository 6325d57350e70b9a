#pragma once
// A periodic signal's harmonics read from its samples rather than from a
// window's bins: a least-squares fit of a constant and the cosine and sine
// of the fundamental and each harmonic, all at once, so that no tone leaks
// into another and a harmonic that is not in the data reads as good as
// nothing. The fundamental is refined about a first guess as the frequency
// whose harmonics explain most of the signal. Twice as many harmonics as
// asked for (as far as half the rate) are fitted, so that those above do not
// pull the ones read. At most MaxFitted samples, the middle ones, are fitted.
#include "scope/sample.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct HarmonicFit {
    double frequency = 0; // the fundamental, cycles per sample
    // In bits: the fundamental's first, then each harmonic's below half the rate.
    std::vector<double> amplitudes;
    double residualRms = 0; // of what no harmonic explains, in bits
    double acRms = 0; // of the samples less their mean, in bits
    std::size_t fitted = 0; // samples
};

constexpr std::size_t MaxFitted = 2048;
// Fewer periods than this leave the harmonics to the fit's guesswork.
constexpr double MinPeriods = 1.5;

// The fit about guess (cycles per sample), refined within guess ± spread, up
// to the highest harmonic (1: the fundamental alone). None with fewer than
// MinPeriods periods, or where the fit cannot be solved.
std::optional<HarmonicFit> fitHarmonics(const std::vector<Sample>& samples, double guess, double spread, int highest);
