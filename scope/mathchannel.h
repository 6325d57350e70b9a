#pragma once
// The math channel of a two-channel sweep: A+B, A−B or B−A, sample by sample,
// in A's bits (a sum 0..510, a difference −255..255 while B's volts follow
// A's); where B has a reference of its own, its samples count in A's bits.
#include "scope/sweep.h"

#include <cstdint>
#include <vector>

enum class MathOperation : std::uint8_t { Off, Sum, AMinusB, BMinusA };

// Empty when off or without channel B. bInA: what one bit of B counts in A's.
std::vector<double> mathValues(const Sweep& sweep, MathOperation operation, double bInA = 1);
// The values as drawn on the chart's 0..255 bit scale: at half scale, a sum
// from 0, a difference about the middle (128 is 0), so that either fits.
std::vector<std::uint8_t> mathDrawn(const std::vector<double>& values, MathOperation operation);
// "A+B", "A−B" or "B−A"; empty when off.
const char* mathName(MathOperation operation);
