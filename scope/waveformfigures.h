#pragma once
// The figures of a bench scope's measurement list, of one sweep: levels in
// bits, times in samples, the duty cycle in per cent. A figure the sweep
// cannot give (no full period, no edge) is empty.
//
// Top and base are the most frequent levels above and below the middle of
// the range where they hold a tenth of the samples there (the flat parts of a
// pulse), else the extremes (a sine's peaks). Edges cross
// the middle between them, counted with a hysteresis of a tenth of the
// amplitude (at least one bit) so that noise on a slow edge adds none; their
// times are interpolated between samples. Rise and fall times run from 10 %
// to 90 % of the amplitude, and each width and time is the mean over the
// sweep's edges.
//
// Of two channels, the delay A→B is the mean over A's edges of the time to
// B's nearest edge in the same direction (negative where B comes first). Where
// A has a period, the mean is taken as one of angles, giving the phase in
// degrees within ±180 and the delay within half a period.
#include "scope/sample.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

enum class Figure {
    Frequency, // cycles per sample
    Period,
    Vpp,
    Min,
    Max,
    Mean,
    Rms,
    Amplitude, // top - base
    PositiveWidth,
    NegativeWidth,
    Duty,
    RiseTime,
    FallTime,
    Delay, // A to B, with two channels
    Phase, // A to B in degrees, with two channels
};
constexpr std::size_t FigureCount = std::size_t(Figure::Phase) + 1;
// The figures between two channels, the last of the list.
constexpr bool isPairFigure(Figure figure)
{
    return figure == Figure::Delay || figure == Figure::Phase;
}

using FigureValues = std::array<std::optional<double>, FigureCount>;

// A channel's figures; with second (channel B beside samples as A), also the
// delay and phase between them.
FigureValues measureFigures(const std::vector<Sample>& samples, const std::vector<Sample>* second = nullptr);
// A math channel's figures, of values in bits that can lie beyond 0..255 and
// between whole bits.
FigureValues measureFigures(const std::vector<double>& values);

// The signal's edges as the figures count them: where it crosses the middle
// between base and top, in samples from its first, interpolated; in order.
std::vector<double> edgePositions(const std::vector<Sample>& samples);

inline const std::optional<double>& valueOf(const FigureValues& values, Figure figure)
{
    return values[std::size_t(figure)];
}
