#pragma once
// Ticks and labels of a chart axis, from its range alone: no widget code.
#include "display/chartmapping.h"

#include <string>
#include <vector>

struct TickStep {
    double step; // between major ticks: 1, 2 or 5 times a power of ten
    int subdivisions; // short ticks per step
};

// The largest of 1, 2 or 5 times a power of ten not above span / minTicks.
TickStep tickStep(double span, int minTicks);

// Major ticks: multiples of the step from Low to High, each end with a
// tolerance of 0.001 step.
std::vector<double> majorTicks(Range range, TickStep step);
// Short ticks: every step / subdivisions, from one step below the first major
// tick, none below Low, up to High plus 0.001 of their own spacing.
std::vector<double> shortTicks(Range range, TickStep step);

// Decimals of the labels for a span; ExponentForm for very large or small spans.
constexpr int ExponentForm = -1;
int labelDecimals(double span);
// An axis's decimals when they follow the span through labelDecimals().
constexpr int DecimalsFromSpan = -2;

// The label of a tick value: fixed point with a "." whatever the locale, or
// exponent form; a value within 1e-14 of the span from zero is zero; at most
// 14 characters.
std::string labelText(double value, double span, int decimals);
