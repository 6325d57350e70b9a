#pragma once
// The math channel of a sweep. A+B, A−B or B−A of a two-channel sweep,
// sample by sample, in A's bits (a sum 0..510, a difference −255..255 while
// B's volts follow A's); where B has a reference of its own, its samples
// count in A's bits. Or a filter of channel A alone, in A's bits: a moving
// average over the last window samples, or a first-order low- or high-pass
// at a corner frequency, which takes the sweep's sample rate. Other
// channels than A and B where chosen: "A" is the first, "B" the second.
#include "scope/fullscale.h"
#include "scope/sweep.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

enum class MathOperation : std::uint8_t { Off, Sum, AMinusB, BMinusA, Average, LowPass, HighPass };

struct MathChoice {
    static constexpr int MinWindow = 2;
    static constexpr int MaxWindow = 10000;

    MathChoice(MathOperation chosen = MathOperation::Off)
        : operation(chosen)
    {
    }
    MathChoice(MathOperation chosen, int samples, double hz)
        : operation(chosen),
          window(samples),
          cornerHz(hz)
    {
    }

    MathOperation operation;
    int window = 8; // samples the moving average takes
    double cornerHz = 100; // the low- and high-pass's corner
    // The channels by index (A's 0) that stand for A and for B; a filter takes the first.
    std::size_t first = 0;
    std::size_t second = 1;

    bool operator==(const MathChoice& other) const
    {
        return operation == other.operation && window == other.window && cornerHz == other.cornerHz
            && first == other.first && second == other.second;
    }
    bool operator!=(const MathChoice& other) const { return !(*this == other); }
};

// A filter of channel A, which needs no channel B.
bool isFilter(MathOperation operation);

// Empty when off, without channel B for the sums and differences, and
// without a rate (samples a second) for a corner. bInA: what one bit of B
// counts in A's. The filters start settled on the sweep's first sample, so
// that a steady signal gives a steady trace from its first sample on.
std::vector<double> mathValues(const Sweep& sweep, const MathChoice& choice, double bInA = 1,
    std::optional<double> samplesPerSecond = std::nullopt);
// The values as drawn on the chart's scale of the span's counts (0..255 for
// bytes): a sum at half scale from 0, a difference at half scale about the
// middle (128 is 0), so that either fits; a moving average and a low-pass at
// A's own scale, a high-pass at A's scale about the middle. Drawn in whole
// counts, but for values in their own unit (text lines'), which may lie
// between them.
std::vector<Sample> mathDrawn(
    const std::vector<double>& values, MathOperation operation, const SampleSpan& span = {}, bool wholeCounts = true);
// "A+B", "A−B" or "B−A", or a filter's name to translate in the context
// "MathChannel" ("Mittel", "TP" or "HP"); empty when off.
const char* mathName(MathOperation operation);
// The trace's label: the name, translated, and a filter's length or
// corner ("Mittel 8", "TP 100 Hz"); empty when off. Of other channels,
// their letters ("C−D", "C Mittel 8").
QString mathLabel(const MathChoice& choice);
