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
};
constexpr std::size_t FigureCount = std::size_t(Figure::FallTime) + 1;

using FigureValues = std::array<std::optional<double>, FigureCount>;

FigureValues measureFigures(const std::vector<std::uint8_t>& samples);

inline const std::optional<double>& valueOf(const FigureValues& values, Figure figure)
{
    return values[std::size_t(figure)];
}
